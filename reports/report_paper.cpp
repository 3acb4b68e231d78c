/*
 * Converts between a report's paper choice and its page size in pixels, turns report fonts into
 * screen fonts and back, and mixes band shade colours with white.
 */
#include "reports/report_paper.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

struct Inches {
    double shorter;
    double longer;
};

Inches inchesOf(PaperSize size) {
    return size == PaperSize::A4 ? Inches{8.27, 11.68} : Inches{8.5, 11};
}

} // namespace

QString PaperText(const Paper& paper) {
    return QStringLiteral("%1 Size, %2")
        .arg(paper.size == PaperSize::A4 ? QStringLiteral("A4") : QStringLiteral("Letter"),
             paper.orientation == Orientation::Landscape ? QStringLiteral("Landscape")
                                                         : QStringLiteral("Portrait"));
}

int InchesToReportPixels(double inches, double ppi) {
    // Example: 8.27 inches at 96 ppi is 793.92, kept as 793 pixels.
    return int(std::trunc(ppi * inches));
}

void SetPage(ReportVariables& variables, const Paper& paper, double ppi) {
    const Inches inches = inchesOf(paper.size);
    const int shorter = InchesToReportPixels(inches.shorter, ppi);
    const int longer = InchesToReportPixels(inches.longer, ppi);
    const bool portrait = paper.orientation == Orientation::Portrait;
    variables.pageWidth = portrait ? shorter : longer;
    variables.pageHeight = portrait ? longer : shorter;
}

Paper PaperOf(const ReportVariables& variables, double ppi) {
    // Each of the four papers is sized at the same ppi and compared exactly; at 96 ppi Letter
    // portrait is 816 by 1056 pixels and A4 portrait 793 by 1121.
    for (PaperSize size : {PaperSize::Letter, PaperSize::A4}) {
        for (Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
            ReportVariables page;
            SetPage(page, {size, orientation}, ppi);
            if (page.pageWidth == variables.pageWidth && page.pageHeight == variables.pageHeight)
                return {size, orientation};
        }
    }
    // A page matching none, such as one sized at another resolution, reads as Letter portrait.
    return {};
}

int MixedShade(int color, int percent) {
    const int p = std::clamp(percent, 0, 100);
    int mixed = 0;
    for (int shift : {0, 8, 16}) {
        const int c = (color >> shift) & 0xFF;
        // Each byte moves toward 255 by (100 − p) percent: c = 0 at p = 40 gives 0 + 60 × 255 /
        // 100 = 153.
        mixed |= (c + (100 - p) * (255 - c) / 100) << shift;
    }
    return mixed;
}

QFont ToQFont(const ReportFont& font) {
    // A damaged file may hold any number; no font is drawn larger than 1638 points.
    QFont qfont(font.name, font.size >= 1 ? std::min(font.size, MaxFontSize) : 10);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

ReportFont FromQFont(const QFont& font) {
    // A font sized in pixels has no point size (pointSize() is -1), so it comes back as 10 points.
    return {font.family(), font.pointSize() > 0 ? font.pointSize() : 10, font.bold(),
            font.italic()};
}

} // namespace reports
