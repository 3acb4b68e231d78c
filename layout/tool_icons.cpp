#include "layout/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <utility>

namespace layout {

namespace {

void drawText(QPainter& p, const QString& text, int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
}

void drawLines(QPainter& p, int count, int left, int top, int width) {
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + 4 * i, left + width - (i % 2) * 4, top + 4 * i);
}

void drawBars(QPainter& p, const char* pattern, int top, int bottom, int step) {
    int x = 3;
    for (const char* c = pattern; *c; ++c, x += step) {
        const int barTop = *c == '1' ? top : (top + bottom) / 2;
        p.fillRect(x, barTop, 1, bottom - barTop, Qt::black);
    }
}

// Four-state bars: F full, A rising above the tracker band, D reaching below it, T the band only.
void drawFourStateBars(QPainter& p, const char* pattern, int top, int bottom, int step) {
    const int bandTop = top + (bottom - top) / 3, bandBottom = bottom - (bottom - top) / 3;
    int x = 2;
    for (const char* c = pattern; *c; ++c, x += step) {
        const int barTop = *c == 'F' || *c == 'A' ? top : bandTop;
        const int barBottom = *c == 'F' || *c == 'D' ? bottom : bandBottom;
        p.fillRect(x, barTop, 1, barBottom - barTop, Qt::black);
    }
}

// A square symbol: its three corner marks and a few modules between them.
void drawMatrixSymbol(QPainter& p) {
    for (const auto& [x, y] : {std::pair{3, 3}, {14, 3}, {3, 14}}) {
        p.fillRect(x, y, 7, 7, Qt::black);
        p.fillRect(x + 1, y + 1, 5, 5, Qt::white);
        p.fillRect(x + 2, y + 2, 3, 3, Qt::black);
    }
    for (const auto& [x, y] : {std::pair{11, 5},
                               {12, 11},
                               {14, 12},
                               {17, 14},
                               {11, 17},
                               {15, 16},
                               {19, 18},
                               {13, 19},
                               {5, 11},
                               {8, 12},
                               {18, 11}})
        p.fillRect(x, y, 2, 2, Qt::black);
}

} // namespace

QIcon ToolIcon(ToolGlyph glyph) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    switch (glyph) {
    case ToolGlyph::Pointer: {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 21);
        arrow.lineTo(16, 20);
        arrow.lineTo(13, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case ToolGlyph::Text:
        drawText(p, QStringLiteral("A"), 18, true);
        break;
    case ToolGlyph::Counter:
        drawText(p, QStringLiteral("123"), 10, true);
        break;
    case ToolGlyph::Symbol:
        drawText(p, QStringLiteral("\u263A"), 18);
        break;
    case ToolGlyph::DataField:
        p.drawRect(2, 6, 19, 11);
        drawText(p, QStringLiteral("ab"), 10, true);
        break;
    case ToolGlyph::MultiLine:
        drawLines(p, 4, 4, 6, 16);
        break;
    case ToolGlyph::Memo:
        p.drawRect(2, 3, 19, 17);
        drawLines(p, 3, 5, 8, 13);
        break;
    case ToolGlyph::Address:
        p.drawRect(1, 4, 21, 15);
        drawLines(p, 3, 8, 9, 11);
        break;
    case ToolGlyph::Rectangle:
        p.drawRect(3, 6, 17, 11);
        break;
    case ToolGlyph::Ellipse:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(3, 6, 17, 11);
        break;
    case ToolGlyph::RoundRectangle:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(3, 6, 17, 11, 4, 4);
        break;
    case ToolGlyph::Line:
        p.drawLine(11, 3, 11, 20);
        break;
    case ToolGlyph::Image: {
        p.drawRect(2, 4, 19, 15);
        QPainterPath hills;
        hills.moveTo(3, 18);
        hills.lineTo(9, 10);
        hills.lineTo(13, 15);
        hills.lineTo(16, 12);
        hills.lineTo(20, 18);
        hills.closeSubpath();
        p.setBrush(Qt::darkGreen);
        p.drawPath(hills);
        break;
    }
    case ToolGlyph::PostNet:
        drawBars(p, "10101100110", 7, 17, 2);
        break;
    case ToolGlyph::Fim:
        drawText(p, QStringLiteral("FIM"), 9, true);
        break;
    case ToolGlyph::IMBarCode:
        drawFourStateBars(p, "FADTAFTDAFDT", 6, 18, 2);
        break;
    case ToolGlyph::SymbolCode:
        drawMatrixSymbol(p);
        break;
    case ToolGlyph::Grid:
        for (int y = 4; y < 22; y += 4)
            for (int x = 4; x < 22; x += 4)
                p.drawPoint(x, y);
        break;
    case ToolGlyph::Snap:
        for (int y = 4; y < 22; y += 8)
            for (int x = 4; x < 22; x += 8)
                p.drawPoint(x, y);
        p.drawRect(4, 4, 8, 8);
        break;
    case ToolGlyph::FieldNames:
        drawText(p, QStringLiteral("[f]"), 11, true);
        break;
    case ToolGlyph::PrinterMargins: {
        p.drawRect(2, 2, 19, 19);
        QPen dotted(Qt::red, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(5, 5, 13, 13);
        break;
    }
    case ToolGlyph::Art: {
        // A sheet of round-cornered labels, the stock's picture behind the layout.
        p.setPen(Qt::gray);
        p.drawRect(2, 2, 19, 19);
        p.setPen(Qt::black);
        p.setBrush(QColor(192, 192, 192));
        for (int y = 4; y < 20; y += 6)
            p.drawRoundedRect(4, y, 15, 4, 2, 2);
        break;
    }
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace layout
