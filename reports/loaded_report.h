#pragma once

// A designed report ready to print: its three drawn bands, hidden, loaded from its report file
// with the report's settings, for one print run.
#include "reports/designed_report_run.h"
#include "reports/report_store.h"

#include "layout/report_panel.h"

#include <QWidget>

namespace reports {

class LoadedReport {
public:
    LoadedReport();

    // Loads the report REPORT.DBF stands on into the bands and the shared report settings; the
    // data objects read the memo through `memoReader`.
    ReportDefinition load(const data::TTable& reports, data::TXbEngine* memoReader);
    // The run of the loaded report.
    DesignedRun run();

    // The bands lie on the owner, so that the names of their objects are unique among all.
    QWidget owner;
    layout::TReportPanel& header = *new layout::TReportPanel(&owner);
    layout::TReportPanel& detail = *new layout::TReportPanel(&owner);
    layout::TReportPanel& footer = *new layout::TReportPanel(&owner);
};

// Finds a report by its description, ignoring case, and leaves the table on it; false when
// there is none.
bool FindReport(data::TTable& reports, const QString& description);

} // namespace reports
