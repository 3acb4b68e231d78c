#include "envelopes/envelope_form.h"

#include "layout/envelope_panel.h"

#include <QLabel>

namespace envelopes {

TEnvelopeForm::TEnvelopeForm(layout::TEnvelopePanel& surface, data::TTable& addresses,
                             const EnvelopeRun& run, pageout::PageStream* stream, QWidget* parent)
    : pageout::TPrintStatusForm(parent), TestPagePrinter(Printer), TestPageFiler(Filer),
      surface_(surface), addresses_(addresses), run_(run) {
    setObjectName(QStringLiteral("EnvelopeForm"));
    if (stream)
        SetupPreview(QStringLiteral("Preview Status"), *stream);
    else
        SetupPrint(QStringLiteral("Print Status"));
    run_.preview = stream != nullptr;
    run_.stopRequested = [this] { return stop_; };
    SetDrawing(
        [this](pageout::TBasePageJob& job) {
            envelopes_ = PrintEnvelopes(job, surface_, addresses_, run_);
        },
        [](pageout::TBasePageJob& job) { PrepareEnvelopeStatus(job); });
    OnCancel = [this](pageout::TPrintStatusForm& form) {
        if (form.Previewing()) {
            stop_ = true;
        } else {
            cancelled_ = true;
            form.Job().AbortJob();
        }
    };
    FinalStatus = [this](pageout::TPrintStatusForm&) { return finalStatus(); };
}

QString TEnvelopeForm::finalStatus() {
    pageout::TBasePageJob& job = Job();
    // The form closes itself unless "Cancel" aborted the print.
    CloseWhenDone = !(job.Aborted() && cancelled_);
    if (job.Aborted())
        return Previewing() ? QStringLiteral("\rEnvelope Preview Canceled!")
                            : QStringLiteral("\rEnvelope Print Canceled!");
    if (Previewing() && stop_)
        return QStringLiteral("\rPreview Stopped!");
    return job.StatusFormat; // the last status stays
}

} // namespace envelopes
