#pragma once

#include <QString>

#include <span>

namespace labels {

// A paper code of a label definition: how the manual entry dialog names it, the sheet size it
// fills in (inches, as the sheet is read; 0 for the user-defined sizes, which keep what was
// entered), the paper asked of the printer (a Windows paper-size code, 0 for a custom size)
// and whether the sheet is printed in landscape.
struct PaperCode {
    const char* code;
    const char* caption;
    double width;
    double height;
    int printerPaper;
    bool landscape;
};

// The seven codes in the order of the manual entry dialog's list.
std::span<const PaperCode> PaperCodes();
// The entry of a code (letter case ignored); null for a code outside the list, which prints as
// a custom size in portrait.
const PaperCode* FindPaperCode(const QString& code);

bool LandscapePaper(const QString& code);
// The Windows paper-size code asked of the printer: 1 Letter, 9 A4, 11 A5, 0 a custom size.
int PrinterPaperFor(const QString& code);

} // namespace labels
