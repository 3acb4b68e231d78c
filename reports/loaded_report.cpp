#include "reports/loaded_report.h"

#include "data/table_object.h"
#include "layout/display_resolution.h"

namespace reports {

LoadedReport::LoadedReport() {
    header.SetPAnelKind(layout::TReportPanel::TRPanelKind::rpkHeader);
    detail.SetPAnelKind(layout::TReportPanel::TRPanelKind::rpkDetail);
    footer.SetPAnelKind(layout::TReportPanel::TRPanelKind::rpkFooter);
}

ReportDefinition LoadedReport::load(const data::TTable& reports, data::TXbEngine* memoReader) {
    for (layout::TReportPanel* band : {&header, &detail, &footer})
        band->SetMemoReader(memoReader);
    return LoadReport(reports, false, owner, {&header, &detail, &footer}, SharedReportVariables(),
                      layout::DisplayPixelsPerInch());
}

DesignedRun LoadedReport::run() {
    DesignedRun run;
    run.variables = SharedReportVariables();
    run.bands = {&header, &detail, &footer};
    run.ppi = layout::DisplayPixelsPerInch();
    return run;
}

bool FindReport(data::TTable& reports, const QString& description) {
    for (reports.first(); !reports.eof(); reports.next())
        if (CurrentReport(reports).description.trimmed().compare(description.trimmed(),
                                                                 Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace reports
