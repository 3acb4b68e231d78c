/*
 * Turns report font sizes into screen fonts and splits a memo into the wrapped lines a report
 * prints, by hard breaks and then by width.
 */
#include "reports/memo_lines.h"

#include "layout/display_resolution.h"
#include "layout/line_wrapping.h"

#include <algorithm>
#include <cmath>

namespace reports {

QFont ScreenFont(const QString& name, double points, bool bold, bool italic) {
    QFont font(name);
    // 10 points at 96 pixels per inch makes 13 pixels; the size is never below 1.
    font.setPixelSize(
        std::max(1, int(std::lround(points * layout::DisplayPixelsPerInch() / 72.0))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QStringList MemoLines(const QString& memo, const QFont& screenFont, int widthPixels) {
    QStringList lines =
        layout::WrapLines(layout::HardLines(memo), screenFont, std::max(1, widthPixels));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace reports
