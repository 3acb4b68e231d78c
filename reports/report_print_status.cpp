#include "reports/report_print_status.h"

#include "pageout/preview_form.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/help.h"

namespace reports {

TReportPrintStatus::TReportPrintStatus(Drawing drawing, pageout::PageStream* stream,
                                       QWidget* parent)
    : TPrintStatusForm(parent), drawing_(std::move(drawing)) {
    setObjectName(QStringLiteral("ReportPrintStatus"));
    if (stream)
        SetupPreview(QStringLiteral("Preview Status"), *stream);
    else
        SetupPrint(QStringLiteral("Print Status"));
    SetDrawing(
        [this](pageout::TBasePageJob& job) {
            platform::EventPump pump;
            drawing_(job, [this, &pump] {
                pump.Run();
                return stopped_;
            });
        },
        [](pageout::TBasePageJob& job) {
            job.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
            job.StatusText << QString() << QString();
        });
    OnCancel = [this](pageout::TPrintStatusForm& form) {
        if (form.Previewing())
            stopped_ = true;
        else if (platform::ConfirmToolkitYesNo(QStringLiteral("Cancel Report Printing?")))
            form.Job().AbortJob();
    };
    FinalStatus = [this](pageout::TPrintStatusForm&) { return FinalMessage(); };
}

QString TReportPrintStatus::FinalMessage() {
    if (Job().Aborted())
        return Previewing() ? QStringLiteral("\rReport Preview Canceled!")
                            : QStringLiteral("\rReport Print Canceled!");
    if (Previewing() && stopped_)
        return QStringLiteral("\rPreview Stopped at page %p!");
    return Previewing() ? QStringLiteral("\rReport Preview Ready!")
                        : QStringLiteral("\rReport Print Completed!");
}

void RunReportStatus(TReportPrintStatus& status, pageout::PageStream& stream, QWidget* parent) {
    platform::CenterOnMainForm(status);
    platform::CurrentDialogs().exec(status);
    status.FormActivate(); // a form answered without showing still runs its job
    if (!status.Previewing() || status.Aborted() || status.Stopped() || !status.Completed() ||
        stream.isEmpty())
        return;
    pageout::TPreviewForm preview(parent);
    preview.setWindowTitle(QStringLiteral("Preview Report"));
    preview.SetStream(&stream);
    preview.ZoomMode = pageout::TPreviewForm::PageWidth;
    preview.OnHelp = [] { platform::ShowHelpTopic(1087); };
    platform::CenterOnMainForm(preview);
    platform::CurrentDialogs().exec(preview);
}

} // namespace reports
