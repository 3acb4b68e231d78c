#pragma once

#include "labels/sheet_geometry.h"

#include <QString>

namespace labels {

// The checks of hand-entered sheet measures, first failure first: the message to show, or an
// empty text when the measures pass. Beyond the label and paper sizes and the pitches, a sheet
// may hold at most MaxPositions labels, as many as a print run can mark.
QString SheetProblem(const SheetGeometry& sheet);

inline constexpr double MillimetresPerInch = 25.4;

// Millimetres entered by hand, as inches rounded to three decimals (25 mm is 0.984 in).
double MillimetresToInches(double millimetres);
// Three decimals at most, rounded half away from zero as the fixed-point text does.
double RoundToThousandths(double value);

// How the manual entry dialog shows a measure: inches with three decimals at first ("2.625",
// "1.000"), after a switch of units with one to three ("1.0", "2.625"); millimetres as whole
// numbers ("67").
QString InchesText(double inches, bool afterSwitch);
QString MillimetresText(double millimetres);

} // namespace labels
