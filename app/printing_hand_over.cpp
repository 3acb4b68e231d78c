#include "app/printing_hand_over.h"

#include "app/address_main.h"
#include "data/address_file.h"
#include "platform/printers.h"

#include <exception>

bool PrintingHandOver::CanStart(TAddressMain& window) {
    if (!platform::CheckPrinters())
        return false;
    return window.TableCVW.active() && window.Engine1.queryRecCount() > 0;
}

PrintingHandOver::PrintingHandOver(TAddressMain& window, Options options)
    : window_(window), options_(options), printer_(platform::SharedPrinter().choice()) {
    if (options_.restorePosition) {
        record_ = window_.TableCVW.recordNumber();
        query_ = window_.Engine1.queryText();
    }
    window_.TableCVW.disableControls();
    window_.FollowTableEvents = false;
    if (options_.showNameFields)
        data::SetExtraFields(window_.TableCVW, true);
}

PrintingHandOver::~PrintingHandOver() {
    if (options_.showNameFields)
        data::SetExtraFields(window_.TableCVW, false);
    if (options_.restorePosition)
        restorePosition();
    window_.FollowTableEvents = true;
    window_.TableCVW.enableControls();
    platform::SharedPrinter().restore(printer_);
}

void PrintingHandOver::restorePosition() {
    try {
        window_.Engine1.setQuery(query_);
        window_.Engine1.clearScope();
        if (record_ > 0 && record_ <= window_.Engine1.recCount())
            window_.Engine1.go(record_);
    } catch (const std::exception&) {
        // The window shows where the table stands.
    }
}
