#pragma once

// The status forms of report runs: the run goes to the printer ("Print Status", its button
// "Cancel" asks "Cancel Report Printing?") or into a page stream for the preview ("Preview
// Status", its button "Stop" ends the run before the next record), and says how it ended.
#include "pageout/stoppable_status_form.h"

#include <functional>

namespace reports {

class TReportPrintStatus : public pageout::TStoppableStatusForm {
    Q_OBJECT
public:
    using Drawing = pageout::TStoppableStatusForm::Drawing;

    // For a preview `stream` receives the pages; the caller keeps it.
    TReportPrintStatus(Drawing drawing, pageout::PageStream* stream, QWidget* parent = nullptr);
};

// The list reports' status form.
class TBuiltInReportPrint : public TReportPrintStatus {
    Q_OBJECT
public:
    using TReportPrintStatus::TReportPrintStatus;
};

// The designed reports' status form.
class TUserDefinedReportPrint : public TReportPrintStatus {
    Q_OBJECT
public:
    using TReportPrintStatus::TReportPrintStatus;
};

// The current record's status form.
class TSingleRecordPrint : public TReportPrintStatus {
    Q_OBJECT
public:
    using TReportPrintStatus::TReportPrintStatus;
};

// Shows a status form and runs its job; after a preview that was not aborted nor stopped, the
// preview window "Preview Report" at page width on the stream.
void RunReportStatus(TReportPrintStatus& status, pageout::PageStream& stream, QWidget* parent);

} // namespace reports
