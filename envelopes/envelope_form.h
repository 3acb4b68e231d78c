#pragma once

#include "envelopes/envelope_run.h"

#include "pageout/print_status_form.h"

namespace data {
class TTable;
}
namespace layout {
class TEnvelopePanel;
}

namespace envelopes {

// The status form of an envelope run: it prints onto the printer ("Print Status", "Cancel"
// aborts at once) or records a preview into the caller's stream ("Preview Status", "Stop"
// ends after the current envelope), shows the page being printed, and closes itself when the
// run has ended, except after "Cancel", when it stays with "Envelope Print Canceled!" until
// its button is pressed.
class TEnvelopeForm : public pageout::TPrintStatusForm {
    Q_OBJECT
public:
    // `stream` receives the preview pages; null prints.
    TEnvelopeForm(layout::TEnvelopePanel& surface, data::TTable& addresses, const EnvelopeRun& run,
                  pageout::PageStream* stream, QWidget* parent = nullptr);

    pageout::TPagePrinter& TestPagePrinter;
    pageout::TPageFiler& TestPageFiler;

    bool StopRequested() const { return stop_; }
    bool Aborted() { return Job().Aborted(); }
    int Envelopes() const { return envelopes_; }

private:
    QString finalStatus();

    layout::TEnvelopePanel& surface_;
    data::TTable& addresses_;
    EnvelopeRun run_;
    bool stop_ = false;
    bool cancelled_ = false;
    int envelopes_ = 0;
};

} // namespace envelopes
