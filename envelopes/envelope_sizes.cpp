#include "envelopes/envelope_sizes.h"

#include "platform/printer_papers.h"

#include <algorithm>

namespace envelopes {

const QList<EnvelopeSizeItem>& EnvelopeSizeItems() {
    // The texts are the list's own, spacing included.
    static const QList<EnvelopeSizeItem> items{
        {QStringLiteral("Envelope #9 3 7/8 x 8 7/8 inches"), 19},
        {QStringLiteral("Envelope #10 4 1/8 x 9 1/2 inches"), 20},
        {QStringLiteral("Envelope #11 4 1/2 x 10 3/8 inches"), 21},
        {QStringLiteral("Envelope #12 4 3/4 x 11 inches"), 22},
        {QStringLiteral("Envelope #14 5 x 11 1/2 inches"), 23},
        {QStringLiteral("Envelope DL 110 x 220 mm"), 27},
        {QStringLiteral("Envelope C5 162 x 229 mm "), 28},
        {QStringLiteral("Envelope C4  229 x 324 mm"), 30},
        {QStringLiteral("Envelope C6  114 x 162 mm"), 31},
        {QStringLiteral("Envelope C65 114 x 229 mm"), 32},
        {QStringLiteral("Envelope B4  250 x 353 mm"), 33},
        {QStringLiteral("Envelope B5  176 x 250 mm"), 34},
        {QStringLiteral("Envelope B6  176 x 125 mm"), 35},
        {QStringLiteral("Envelope 110 x 230 mm"), 36},
        {QStringLiteral("Envelope Monarch 3 7/8 x 7 1/2 inches"), 37},
        {QStringLiteral("6 3/4 Envelope 3 5/8 x 6 1/2 inches"), 38},
    };
    return items;
}

QSizeF EnvelopeSize(int code) {
    const bool listed =
        std::any_of(EnvelopeSizeItems().begin(), EnvelopeSizeItems().end(),
                    [code](const EnvelopeSizeItem& item) { return item.code == code; });
    const auto paper = listed ? platform::PaperForCode(code) : std::nullopt;
    if (!paper)
        return {-1, -1};
    return {std::max(paper->width, paper->height), std::min(paper->width, paper->height)};
}

} // namespace envelopes
