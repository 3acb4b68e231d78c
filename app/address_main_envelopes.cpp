// Envelopes from the main window: the envelope screen gets the address table, its engine and
// the current record; the window stops following the table while the screen walks its
// records, shows the extra name fields for the layouts meanwhile, and afterwards discards the
// printer settings the screen chose and selects its printer again.
#include "app/address_main.h"

#include "data/address_file.h"
#include "envelopes/envelopes_dialog.h"
#include "envelopes/ready_envelopes.h"
#include "platform/dialogs.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

void TAddressMain::EnvelopesMenuClick() {
    if (!platform::CheckPrinters())
        return;
    if (!TableCVW.active() || Engine1.queryRecCount() == 0)
        return;
    platform::PrinterDevice& printer = platform::SharedPrinter();
    const int printerIndex = printer.printerIndex();
    TableCVW.disableControls();
    FollowTableEvents = false;
    data::SetExtraFields(TableCVW, true);
    {
        envelopes::TCVEnvelopes dialog(TableCVW, Engine1, this);
        if (dialog.OpenEnvelopeTable()) {
            platform::CenterOnMainForm(dialog);
            platform::CurrentDialogs().exec(dialog);
        }
    }
    data::SetExtraFields(TableCVW, false);
    FollowTableEvents = true;
    TableCVW.enableControls();
    printer.discard();
    printer.setPrinterIndex(printerIndex);
    SetButtons();
}

void TAddressMain::installReadyEnvelopes() {
    envelopes::InstallReadyEnvelopes();
}
