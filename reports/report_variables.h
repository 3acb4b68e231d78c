#pragma once

#include <QString>

namespace reports {

// How one band is framed and shaded: which edges are drawn, the line width in points (1 to 3),
// the shade in percent (0 to 100 in steps of 20, 0 for none) and the shade colour as a stored
// colour number (red in the low byte).
struct BandStyle {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    int lineWidth = 0;
    int shadePercent = 0;
    int shadeColor = 0;
    bool operator==(const BandStyle&) const = default;
};

// A font as a report stores it: name, size in points, bold and italic.
struct ReportFont {
    QString name = QStringLiteral("Arial");
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const ReportFont&) const = default;
};

// How the memo band aligns its text.
enum class MemoAlignment { Left = 0, Right = 1, Centred = 2 };

// The page, the bands and the fonts of the report being designed or printed. Lengths are
// screen pixels at the screen's pixels per inch.
struct ReportVariables {
    int pageWidth = 0;
    int pageHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int headerHeight = 33;
    int detailHeight = 33;
    int footerHeight = 33;
    BandStyle headerStyle;
    BandStyle detailStyle;
    BandStyle memoStyle;
    BandStyle footerStyle;
    bool useHeader = true;
    bool useDetail = true;
    bool useMemo = false;
    bool useFooter = false;
    ReportFont memoFont;
    MemoAlignment memoAlignment = MemoAlignment::Left;
    ReportFont defaultFont;
    bool operator==(const ReportVariables&) const = default;
};

// A new report's values at `ppi`: a Letter page in portrait with half-inch margins, header
// and detail used, bands 33 pixels high, the fonts Arial 10. The band styles stay as they were:
// a new report takes the styles last loaded or edited.
void ResetForNewReport(ReportVariables& variables, double ppi);

// The one set the designer, the layout dialog and the print run share while the program runs.
ReportVariables& SharedReportVariables();

// Lengths in a report file are thousandths of an inch; both directions truncate, so 33 pixels
// at 96 go out as 343 and come back as 32.
int PixelsToThousandths(int pixels, double ppi);
int ThousandthsToPixels(int thousandths, double ppi);

} // namespace reports
