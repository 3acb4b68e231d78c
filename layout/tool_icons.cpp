#include "layout/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace layout
