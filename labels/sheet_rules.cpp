#include "labels/sheet_rules.h"

#include <cmath>

namespace labels {

QString SheetProblem(const SheetGeometry& s) {
    if (s.labelHeight < 0.3)
        return QStringLiteral("Label Height must be at least .3 inches (or 7mm)");
    if (s.labelWidth < 0.5)
        return QStringLiteral("Label Width must be at least .5 inch (or 13mm)");
    if (s.across >= 2 && s.labelWidth > s.horizontalPitch)
        return QStringLiteral("Horizontal Pitch must be at least = Label Width");
    if (s.down >= 2 && s.labelHeight > s.verticalPitch)
        return QStringLiteral("Vertical Pitch must be at least = Label Height");
    if (s.sheetWidth < 0.3)
        return QStringLiteral("Page Width must be at least .3 inch");
    if (s.sheetDepth < 0.3)
        return QStringLiteral("Page Height must be at least .3 inches");
    if (PositionCount(s) > MaxPositions)
        return QStringLiteral("A sheet may hold at most %1 labels (# across x # down)")
            .arg(MaxPositions);
    return {};
}

double RoundToThousandths(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

double MillimetresToInches(double millimetres) {
    return RoundToThousandths(millimetres / MillimetresPerInch);
}

QString InchesText(double inches, bool afterSwitch) {
    QString text = QString::number(RoundToThousandths(inches), 'f', 3);
    if (afterSwitch) {
        while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2)
            text.chop(1);
    }
    return text;
}

QString MillimetresText(double millimetres) {
    return QString::number(std::llround(millimetres));
}

} // namespace labels
