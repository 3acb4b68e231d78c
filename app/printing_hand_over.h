#pragma once

// What the main window does around a printing dialog that walks the address records: it stops
// its controls following the table meanwhile and afterwards gives the printer back as it was
// (printer, tray, paper and orientation), so one dialog's choices never reach the next one.
// Dialogs that set their own query and scope also get the window's query and record back, and
// those whose layouts show the calculated name fields get them shown while they run.
#include "platform/printer_device.h"

#include <QString>

class TAddressMain;

class PrintingHandOver {
public:
    struct Options {
        bool restorePosition = false;
        bool showNameFields = false;
    };

    // True when a printing dialog may open: a printer exists and the selection holds records.
    static bool CanStart(TAddressMain& window);

    PrintingHandOver(TAddressMain& window, Options options);
    ~PrintingHandOver();
    PrintingHandOver(const PrintingHandOver&) = delete;
    PrintingHandOver& operator=(const PrintingHandOver&) = delete;

private:
    void restorePosition();

    TAddressMain& window_;
    Options options_;
    platform::PrinterDevice::Choice printer_;
    QString query_;
    unsigned record_ = 0;
};
