#pragma once

// Intelligent Mail bars read back from a printed page as a scanner reads them: by how far each
// bar reaches above and below the tracker band.
#include <QImage>

#include <string>

namespace testing_layout {

inline bool DarkPixel(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// The bars crossing row `y` (the tracker band's middle) of a page rendered at `dpi`, between
// the columns `from` and `to` (the page's width when negative), as F, A, D and T.
inline std::string ImbLettersInRow(const QImage& image, int y, double dpi, int from = 0,
                                   int to = -1) {
    if (to < 0)
        to = image.width();
    // Trackers reach 0.024 inch from the band's middle, the longer bars 0.072 inch.
    const int reach = int(dpi / 30);
    std::string letters;
    for (int x = from; x < to; ++x) {
        if (!DarkPixel(image, x, y))
            continue;
        int end = x;
        while (end < to && DarkPixel(image, end, y))
            ++end;
        const int middle = (x + end) / 2;
        int top = y, bottom = y;
        while (DarkPixel(image, middle, top - 1))
            --top;
        while (DarkPixel(image, middle, bottom + 1))
            ++bottom;
        const bool up = y - top > reach, down = bottom - y > reach;
        letters += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
        x = end;
    }
    return letters;
}

} // namespace testing_layout
