#pragma once

#include "labels/label_run.h"
#include "pageout/print_status_form.h"

namespace labels {

// The status form of a label run: runs the print loop on the printer ("Print Status ", its
// button "Cancel", which asks "Cancel Label Printing?") or into a page stream for the preview
// ("Preview Status", its button "Stop", which ends the run after the label in hand), and shows
// how the run ended. A preview that ran to its end closes the form itself.
class TLabelPrinter : public pageout::TPrintStatusForm {
    Q_OBJECT
public:
    // For a preview `stream` receives the pages; the caller keeps it.
    TLabelPrinter(LabelRun& run, pageout::PageStream* stream, QWidget* parent = nullptr);

    bool Stopped() const { return stopped_; }
    bool Aborted() { return Job().Aborted(); }
    int LabelsPrinted() const { return printed_; }

private:
    QString finalStatus();

    LabelRun& run_;
    bool stopped_ = false;
    int printed_ = 0;
};

} // namespace labels
