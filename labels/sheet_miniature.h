#pragma once

#include "labels/label_run.h"
#include "labels/sheet_geometry.h"

#include <QRect>
#include <QWidget>

namespace labels {

// Pixels per inch of the sheet miniature: a fifth of 96.
inline constexpr double MiniatureScale = 19.2;
// The sheet's corner lies this far into the miniature.
inline constexpr int MiniatureBorder = 10;

// The sheet in the miniature: from (10, 10) to the sheet's size in whole pixels, plus 10.
QRect MiniatureSheetRect(const SheetGeometry& sheet);
// A position's rectangle in the miniature: margins, pitches, extra gaps and label size each
// made whole pixels (truncated) before they are added, 10 pixels in from the corner.
QRect MiniaturePositionRect(const SheetGeometry& sheet, int column, int row);
// The size the miniature needs: a Letter sheet's room, widened or lengthened for a larger
// sheet.
QSize MiniatureSize(const SheetGeometry& sheet);

// The miniature of the page setup dialog: the sheet in white, each position red when it is
// marked and white when not; a click on a position toggles it.
class TSheetMiniature : public QWidget {
    Q_OBJECT
public:
    TSheetMiniature(const SheetGeometry& sheet, PositionMask& mask, QWidget* parent = nullptr);

    // Marks or clears every position of the sheet.
    void SetAll(bool marked);
    // The position under a point, -1 when none.
    int PositionAt(QPoint point) const;
    // The centre of a position, where a click toggles it.
    QPoint PositionCentre(int index) const;

    QSize sizeHint() const override { return MiniatureSize(sheet_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SheetGeometry sheet_;
    PositionMask& mask_;
};

} // namespace labels
