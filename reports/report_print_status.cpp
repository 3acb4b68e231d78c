/*
 * Builds the report status form on the stoppable status form, handing it the cancel question and
 * four ending messages. RunReportStatus shows a form and, only for a preview that finished with
 * pages, then opens the preview window on the same page stream.
 */
#include "reports/report_print_status.h"

#include "pageout/preview_form.h"
#include "platform/dialogs.h"
#include "platform/help.h"

namespace reports {

// The base form asks the cancel question through this callback and shows one of the four closing
// texts.
TReportPrintStatus::TReportPrintStatus(Drawing drawing, pageout::PageStream* stream,
                                       QWidget* parent)
    : TStoppableStatusForm(
          std::move(drawing), stream,
          {[] { return platform::ConfirmToolkitYesNo(QStringLiteral("Cancel Report Printing?")); },
           QStringLiteral("\rReport Preview Canceled!"), QStringLiteral("\rReport Print Canceled!"),
           QStringLiteral("\rReport Preview Ready!"), QStringLiteral("\rReport Print Completed!")},
          parent) {
    setObjectName(QStringLiteral("ReportPrintStatus"));
}

void RunReportStatus(TReportPrintStatus& status, pageout::PageStream& stream, QWidget* parent) {
    platform::CenterOnMainForm(status);
    platform::CurrentDialogs().exec(status);
    status.FormActivate(); // a form answered without showing still runs its job
    // The preview opens only for a preview run that completed on its own and produced pages; an
    // abort, a stop or an empty stream ends here.
    if (!status.Previewing() || status.Aborted() || status.Stopped() || !status.Completed() ||
        stream.isEmpty())
        return;
    pageout::TPreviewForm preview(parent);
    // The preview starts at page width, and its Help shows topic 1087.
    preview.setWindowTitle(QStringLiteral("Preview Report"));
    preview.SetStream(&stream);
    preview.ZoomMode = pageout::TPreviewForm::PageWidth;
    preview.OnHelp = [] { platform::ShowHelpTopic(1087); };
    platform::CenterOnMainForm(preview);
    platform::CurrentDialogs().exec(preview);
}

} // namespace reports
