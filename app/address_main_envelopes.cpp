// Envelopes from the main window: the envelope screen gets the address table, its engine and
// the current record, with the calculated name fields shown for its layouts; the window gets
// its printer back afterwards, whatever envelope printer, bin and paper the screen chose.
#include "app/address_main.h"

#include "app/printing_hand_over.h"
#include "envelopes/envelopes_dialog.h"
#include "envelopes/ready_envelopes.h"
#include "platform/dialogs.h"

void TAddressMain::EnvelopesMenuClick() {
    if (!PrintingHandOver::CanStart(*this))
        return;
    {
        PrintingHandOver handOver(*this, {.showNameFields = true});
        envelopes::TCVEnvelopes dialog(TableCVW, Engine1, this);
        if (dialog.OpenEnvelopeTable()) {
            platform::CenterOnMainForm(dialog);
            platform::CurrentDialogs().exec(dialog);
        }
    }
    SetButtons();
}

void TAddressMain::installReadyEnvelopes() {
    envelopes::InstallReadyEnvelopes();
}
