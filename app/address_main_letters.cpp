// Form letters from the main window: the letters dialog gets the address table, its engine and
// the filter; the window gets its printer back afterwards.
#include "app/address_main.h"

#include "app/printing_hand_over.h"
#include "letters/letter_store.h"
#include "letters/letters_dialog.h"
#include "platform/dialogs.h"

#include <QRadioButton>

void TAddressMain::LettersMenuClick() {
    if (!PrintingHandOver::CanStart(*this))
        return;
    {
        PrintingHandOver handOver(*this, {});
        letters::TcVLetters dialog(TableCVW, Engine1, this);
        if (dialog.OpenLetterTable()) {
            if (QueryString.isEmpty())
                dialog.MatchingFilter->setEnabled(false);
            platform::CenterOnMainForm(dialog);
            platform::CurrentDialogs().exec(dialog);
        }
    }
    SetButtons();
}

void TAddressMain::installSampleLetters() {
    letters::InstallShippedLetters();
}
