// Mailing labels from the main window: the label setup screen gets the address table, its
// engine and data source; the window stops following the table while the screen walks its
// records, and afterwards restores its query and record and selects the printer again.
#include "app/address_main.h"

#include "data/address_file.h"
#include "labels/label_setup_screen.h"
#include "labels/ready_labels.h"
#include "platform/dialogs.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

#include <QRadioButton>

void TAddressMain::LabelsMenuClick() {
    if (!platform::CheckPrinters())
        return;
    if (!TableCVW.active() || Engine1.queryRecCount() == 0)
        return;
    platform::PrinterDevice& printer = platform::SharedPrinter();
    const int printerIndex = printer.printerIndex();
    const unsigned record = TableCVW.recordNumber();
    const QString query = Engine1.queryText();
    TableCVW.disableControls();
    FollowTableEvents = false;
    {
        labels::TLabelSetupScreen screen(TableCVW, Engine1, DataSourceCVW, this);
        if (QueryString.isEmpty()) {
            screen.rbQFilter->setEnabled(false);
            screen.rbQAll->setChecked(true);
        }
        if (screen.OpenLabelTable()) {
            data::SetExtraFields(TableCVW, true);
            platform::CenterOnMainForm(screen);
            platform::CurrentDialogs().exec(screen);
            data::SetExtraFields(TableCVW, false);
        }
    }
    try {
        Engine1.setQuery(query);
        Engine1.clearScope();
        if (record > 0 && record <= Engine1.recCount())
            Engine1.go(record);
    } catch (const std::exception&) {
        // The window shows where the table stands.
    }
    FollowTableEvents = true;
    TableCVW.enableControls();
    printer.discard();
    printer.setPrinterIndex(-1);
    if (printerIndex >= 0)
        printer.setPrinterIndex(printerIndex);
    SetButtons();
}

void TAddressMain::installReadyLabels() {
    labels::InstallReadyLabels();
}
