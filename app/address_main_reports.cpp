// Reports from the main window: the report dialog gets the address table, its engine and data
// source and sets its own order and query; the window gets its query, record and printer back
// afterwards. The current record prints from a dialog of its own.
#include "app/address_main.h"

#include "app/printing_hand_over.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "reports/print_current_record.h"
#include "reports/report_setup.h"

#include <QRadioButton>

void TAddressMain::ReportsMenuClick() {
    if (!PrintingHandOver::CanStart(*this))
        return;
    {
        PrintingHandOver handOver(*this, {.restorePosition = true, .showNameFields = true});
        reports::TReportSetup setup(TableCVW, Engine1, DataSourceCVW, this);
        if (QueryString.isEmpty()) {
            setup.rbQFilter->setEnabled(false);
            setup.rbQAll->setChecked(true);
        }
        if (setup.OpenReportTable()) {
            platform::CenterOnMainForm(setup);
            platform::CurrentDialogs().exec(setup);
        }
    }
    SetButtons();
}

void TAddressMain::CurrentRecordMenuClick() {
    if (!platform::CheckPrinters())
        return;
    {
        PrintingHandOver handOver(*this, {});
        reports::TPrintCurrentRecord dialog(TableCVW, this);
        platform::CenterOnMainForm(dialog);
        platform::CurrentDialogs().exec(dialog);
    }
    SetButtons();
}
