// Count Zip Codes from the Utilities menu: the count form walks the window's selection; the
// window's views wait meanwhile and the sort order is chosen again afterwards.
#include "app/address_main.h"

#include "labels/count_zip_codes.h"
#include "platform/dialogs.h"
#include "platform/printers.h"

void TAddressMain::CountZipCodes1Click() {
    if (!TableCVW.active() || !platform::CheckPrinters())
        return;
    beginUtility();
    {
        labels::TCountZipCodes dialog(TableCVW, Engine1, this);
        platform::CenterOnMainForm(dialog);
        platform::CurrentDialogs().exec(dialog);
    }
    SetCurrentOrder(CurrentOrder);
    endUtility();
}
