#include "labels/label_printer.h"

#include "platform/dialogs.h"
#include "platform/event_pump.h"

namespace labels {

TLabelPrinter::TLabelPrinter(LabelRun& run, pageout::PageStream* stream, QWidget* parent)
    : TPrintStatusForm(parent), run_(run) {
    setObjectName("LabelPrinter");
    if (stream)
        SetupPreview(QStringLiteral("Preview Status"), *stream);
    else
        SetupPrint(QStringLiteral("Print Status "));
    const bool preview = stream != nullptr;
    SetDrawing(
        [this](pageout::TBasePageJob& job) {
            platform::EventPump pump;
            LabelRun run = run_;
            run.stopRequested = [this] { return stopped_; };
            run.afterRecord = [&pump] { pump.Run(); };
            printed_ = PrintLabels(job, run);
        },
        [preview](pageout::TBasePageJob& job) {
            job.StatusFormat = preview ? QStringLiteral("Preparing Preview Page %p\r%0\r%1")
                                       : QStringLiteral("Printing Page %p\r%0\r%1");
            job.StatusText << QString() << QString();
        });
    OnCancel = [this](pageout::TPrintStatusForm& form) {
        if (form.Previewing()) {
            stopped_ = true;
        } else if (platform::ConfirmYesNo(QStringLiteral("Cancel Label Printing?"),
                                          QStringLiteral("Cancel"))) {
            form.Job().AbortJob();
        }
    };
    FinalStatus = [this](pageout::TPrintStatusForm&) { return finalStatus(); };
}

QString TLabelPrinter::finalStatus() {
    if (Job().Aborted())
        return Previewing() ? QStringLiteral("\rLabel Preview Canceled!")
                            : QStringLiteral("\rLabel Print Canceled!");
    if (Previewing() && stopped_)
        return QStringLiteral("\rPreview Stopped at page %p!");
    if (!Previewing())
        return QStringLiteral("\rLabel Print Completed!");
    CloseWhenDone = true;
    return Job().StatusFormat;
}

} // namespace labels
