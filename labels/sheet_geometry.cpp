#include "labels/sheet_geometry.h"

namespace labels {

QPointF LabelOrigin(const SheetGeometry& sheet, int column, int row) {
    double x = sheet.leftMargin + column * sheet.horizontalPitch;
    if (column + 1 > sheet.across / 2 && sheet.midExtraX > 0)
        x += sheet.midExtraX;
    double y = sheet.topMargin + row * sheet.verticalPitch;
    if (row + 1 > sheet.down / 2 && sheet.midExtraY > 0)
        y += sheet.midExtraY;
    return {x, y};
}

QRectF LabelRect(const SheetGeometry& sheet, int column, int row) {
    return {LabelOrigin(sheet, column, row), QSizeF(sheet.labelWidth, sheet.labelHeight)};
}

bool PrintableSheet(const SheetGeometry& sheet) {
    return sheet.across >= 1 && sheet.down >= 1 && PositionCount(sheet) <= MaxPositions;
}

} // namespace labels
