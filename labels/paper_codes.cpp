#include "labels/paper_codes.h"

namespace labels {

namespace {

constexpr PaperCode codes[] = {
    {"LTR", "Letter (8.5 x 11\")", 8.5, 11, 1, false},
    {"LTRL", "Letter Landscape (11 x 8.5\")", 11, 8.5, 1, true},
    {"A4", "A4 (210 x 297mm)", 8.27, 11.69, 9, false},
    {"A4L", "A4 Landscape ( 297 x 210mm)", 11.69, 8.27, 9, true},
    {"A5", "A5 (148 x 210mm)", 5.82, 8.27, 11, false},
    {"USERP", "Other Portrait (User Defined)", 0, 0, 0, false},
    {"USERL", "Other Landscape (User Defined)", 0, 0, 0, true},
};

} // namespace

std::span<const PaperCode> PaperCodes() {
    return codes;
}

const PaperCode* FindPaperCode(const QString& code) {
    for (const PaperCode& paper : codes) {
        if (code.trimmed().compare(QLatin1String(paper.code), Qt::CaseInsensitive) == 0)
            return &paper;
    }
    return nullptr;
}

bool LandscapePaper(const QString& code) {
    const PaperCode* paper = FindPaperCode(code);
    return paper && paper->landscape;
}

int PrinterPaperFor(const QString& code) {
    const PaperCode* paper = FindPaperCode(code);
    return paper ? paper->printerPaper : 0;
}

} // namespace labels
