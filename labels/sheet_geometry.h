#pragma once

#include <QPointF>
#include <QRectF>

namespace labels {

// How labels lie on a sheet, in inches: the size of one label, the rows and columns, the
// margins to the first label, the pitches between labels, the sheet itself, and the extra gaps
// before the right half of the columns and the lower half of the rows.
struct SheetGeometry {
    double labelHeight = 0;
    double labelWidth = 0;
    int across = 0;
    int down = 0;
    double topMargin = 0;
    double leftMargin = 0;
    double horizontalPitch = 0;
    double verticalPitch = 0;
    double sheetWidth = 0;
    double sheetDepth = 0;
    double midExtraX = 0;
    double midExtraY = 0;
};

// A print run marks positions in a mask of this many flags, so a sheet may hold no more.
inline constexpr int MaxPositions = 200;

// Positions are numbered row by row from the top left: column + row x across.
inline int PositionIndex(const SheetGeometry& sheet, int column, int row) {
    return column + row * sheet.across;
}
inline int PositionCount(const SheetGeometry& sheet) {
    return sheet.across * sheet.down;
}

// The top-left corner of the label at (column, row): the margins and pitches, plus the extra
// gap for the columns past the first half (column + 1 > across div 2) and the rows past the
// first half. With one column the half is 0, so an extra gap shifts that column.
QPointF LabelOrigin(const SheetGeometry& sheet, int column, int row);
// The label at (column, row).
QRectF LabelRect(const SheetGeometry& sheet, int column, int row);

// Whether a sheet can be printed: at least one row and column, and at most MaxPositions.
bool PrintableSheet(const SheetGeometry& sheet);

} // namespace labels
