#pragma once

// The paper of a report, its text in REPORT.DBF, and how bands are shaded.
#include "reports/report_variables.h"

#include <QFont>
#include <QString>

namespace reports {

enum class PaperSize { Letter, A4 };
enum class Orientation { Portrait, Landscape };

struct Paper {
    PaperSize size = PaperSize::Letter;
    Orientation orientation = Orientation::Portrait;
    bool operator==(const Paper&) const = default;
};

// "Letter Size, Portrait", "Letter Size, Landscape", "A4 Size, Portrait", "A4 Size, Landscape".
QString PaperText(const Paper& paper);
// Sets the page width and height for the paper: Letter 8.5 by 11 inches, A4 8.27 by 11.68,
// the shorter side across in portrait, each truncate(ppi × inches).
void SetPage(ReportVariables& variables, const Paper& paper, double ppi);
// The paper whose page in pixels at `ppi` the variables hold; Letter in portrait when none.
Paper PaperOf(const ReportVariables& variables, double ppi);
// truncate(ppi × inches): how margins and pages go from inches to pixels.
int InchesToReportPixels(double inches, double ppi);

// A shade colour mixed with white: each of red, green and blue becomes
// c + (100 − p) × (255 − c) / 100 in whole numbers, p capped to 0..100, so that 0 % is white and
// 100 % the colour itself. Colours are stored numbers (red in the low byte).
int MixedShade(int color, int percent);

// The largest font size drawn, in points.
inline constexpr int MaxFontSize = 1638;
// A report font as a screen font and back; a size below 1 point is taken as 10, one above
// MaxFontSize as MaxFontSize.
QFont ToQFont(const ReportFont& font);
ReportFont FromQFont(const QFont& font);

} // namespace reports
