// Mailing labels from the main window: the label setup screen gets the address table, its
// engine and data source, and sets its own query; the window gets its query, record and
// printer back afterwards.
#include "app/address_main.h"

#include "app/printing_hand_over.h"
#include "labels/label_setup_screen.h"
#include "labels/ready_labels.h"
#include "platform/dialogs.h"

#include <QRadioButton>

void TAddressMain::LabelsMenuClick() {
    if (!PrintingHandOver::CanStart(*this))
        return;
    {
        PrintingHandOver handOver(*this, {.restorePosition = true, .showNameFields = true});
        labels::TLabelSetupScreen screen(TableCVW, Engine1, DataSourceCVW, this);
        if (QueryString.isEmpty()) {
            screen.rbQFilter->setEnabled(false);
            screen.rbQAll->setChecked(true);
        }
        if (screen.OpenLabelTable()) {
            platform::CenterOnMainForm(screen);
            platform::CurrentDialogs().exec(screen);
        }
    }
    SetButtons();
}

void TAddressMain::installReadyLabels() {
    labels::InstallReadyLabels();
}
