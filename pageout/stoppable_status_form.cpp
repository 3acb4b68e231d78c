#include "pageout/stoppable_status_form.h"

#include "platform/event_pump.h"

namespace pageout {

TStoppableStatusForm::TStoppableStatusForm(Drawing drawing, PageStream* stream, Texts texts,
                                           QWidget* parent)
    : TPrintStatusForm(parent), drawing_(std::move(drawing)), texts_(std::move(texts)) {
    if (stream)
        SetupPreview(QStringLiteral("Preview Status"), *stream);
    else
        SetupPrint(QStringLiteral("Print Status"));
    SetDrawing(
        [this](TBasePageJob& job) {
            platform::EventPump pump;
            drawing_(job, [this, &pump] {
                pump.Run();
                return stopped_;
            });
        },
        [](TBasePageJob& job) {
            job.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
            job.StatusText << QString() << QString();
        });
    OnCancel = [this](TPrintStatusForm& form) {
        if (form.Previewing())
            stopped_ = true;
        else if (!texts_.confirmCancel || texts_.confirmCancel())
            form.Job().AbortJob();
    };
    FinalStatus = [this](TPrintStatusForm&) { return FinalMessage(); };
}

QString TStoppableStatusForm::FinalMessage() {
    if (Job().Aborted())
        return Previewing() ? texts_.previewCanceled : texts_.printCanceled;
    if (Previewing() && stopped_)
        return QStringLiteral("\rPreview Stopped at page %p!");
    return Previewing() ? texts_.previewReady : texts_.printCompleted;
}

} // namespace pageout
