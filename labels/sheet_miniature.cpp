#include "labels/sheet_miniature.h"

#include <QMouseEvent>
#include <QPainter>

namespace labels {

namespace {

int pixels(double inches) {
    return int(inches * MiniatureScale);
}

// A Letter sheet's room in the miniature.
constexpr double RoomWidth = 8.5;
constexpr double RoomDepth = 11;

} // namespace

QRect MiniatureSheetRect(const SheetGeometry& sheet) {
    return QRect(QPoint(MiniatureBorder, MiniatureBorder),
                 QPoint(pixels(sheet.sheetWidth) + MiniatureBorder,
                        pixels(sheet.sheetDepth) + MiniatureBorder));
}

QRect MiniaturePositionRect(const SheetGeometry& sheet, int column, int row) {
    int left = pixels(sheet.leftMargin) + column * pixels(sheet.horizontalPitch) + MiniatureBorder;
    if (column + 1 > sheet.across / 2 && sheet.midExtraX > 0)
        left += pixels(sheet.midExtraX);
    int top = pixels(sheet.topMargin) + row * pixels(sheet.verticalPitch) + MiniatureBorder;
    if (row + 1 > sheet.down / 2 && sheet.midExtraY > 0)
        top += pixels(sheet.midExtraY);
    return {left, top, pixels(sheet.labelWidth), pixels(sheet.labelHeight)};
}

QSize MiniatureSize(const SheetGeometry& sheet) {
    return {pixels(std::max(sheet.sheetWidth, RoomWidth)) + 2 * MiniatureBorder,
            pixels(std::max(sheet.sheetDepth, RoomDepth)) + 2 * MiniatureBorder};
}

TSheetMiniature::TSheetMiniature(const SheetGeometry& sheet, PositionMask& mask, QWidget* parent)
    : QWidget(parent), sheet_(sheet), mask_(mask) {
    setObjectName("SheetMiniature");
    setFixedSize(MiniatureSize(sheet));
}

void TSheetMiniature::SetAll(bool marked) {
    for (int i = 0; i < std::min(PositionCount(sheet_), MaxPositions); ++i)
        mask_[std::size_t(i)] = marked;
    update();
}

int TSheetMiniature::PositionAt(QPoint point) const {
    for (int row = 0; row < sheet_.down; ++row) {
        for (int column = 0; column < sheet_.across; ++column) {
            const int index = PositionIndex(sheet_, column, row);
            if (index < MaxPositions && MiniaturePositionRect(sheet_, column, row).contains(point))
                return index;
        }
    }
    return -1;
}

QPoint TSheetMiniature::PositionCentre(int index) const {
    return MiniaturePositionRect(sheet_, index % sheet_.across, index / sheet_.across).center();
}

void TSheetMiniature::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(MiniatureSheetRect(sheet_));
    for (int row = 0; row < sheet_.down; ++row) {
        for (int column = 0; column < sheet_.across; ++column) {
            const int index = PositionIndex(sheet_, column, row);
            if (index >= MaxPositions)
                return;
            painter.setBrush(mask_[std::size_t(index)] ? Qt::red : Qt::white);
            painter.drawRect(MiniaturePositionRect(sheet_, column, row));
        }
    }
}

void TSheetMiniature::mousePressEvent(QMouseEvent* event) {
    const int index = PositionAt(event->position().toPoint());
    if (index < 0)
        return;
    mask_[std::size_t(index)] = !mask_[std::size_t(index)];
    update(MiniaturePositionRect(sheet_, index % sheet_.across, index / sheet_.across)
               .adjusted(-1, -1, 1, 1));
}

} // namespace labels
