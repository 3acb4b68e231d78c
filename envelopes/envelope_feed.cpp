#include "envelopes/envelope_feed.h"

#include "platform/settings_file.h"

#include <cmath>
#include <cstdlib>

namespace envelopes {

namespace {

const QString FeedSection = QStringLiteral("Envelope Feed");

// trunc(inches x scale), as the page and the envelope are compared.
long long truncated(double inches, double scale) {
    return static_cast<long long>(std::trunc(inches * scale));
}

} // namespace

EnvelopeFeed ReadEnvelopeFeed(const platform::SettingsFile& settings) {
    EnvelopeFeed feed;
    feed.orientation = settings.readInteger(FeedSection, QStringLiteral("Orientation"), 1) != 0
                           ? EnvelopeFeed::Landscape
                           : EnvelopeFeed::Portrait;
    feed.facing = settings.readInteger(FeedSection, QStringLiteral("Facing"), 1) != 0
                      ? EnvelopeFeed::FaceDown
                      : EnvelopeFeed::FaceUp;
    switch (settings.readInteger(FeedSection, QStringLiteral("Position"), 2)) {
    case 0:
        feed.position = EnvelopeFeed::Left;
        break;
    case 1:
        feed.position = EnvelopeFeed::Right;
        break;
    default: // a value the dialog never writes centres, as the default does
        feed.position = EnvelopeFeed::Centre;
    }
    // Written as 1 or 0; a file edited by hand may say true or false.
    const QString rotation =
        settings.readString(FeedSection, QStringLiteral("ClockWiseRotation")).trimmed();
    feed.clockwiseRotation =
        rotation.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || rotation.toInt() != 0;
    return feed;
}

bool WriteEnvelopeFeed(platform::SettingsFile& settings, const EnvelopeFeed& feed) {
    return settings.writeInteger(FeedSection, QStringLiteral("Orientation"), feed.orientation) &&
           settings.writeInteger(FeedSection, QStringLiteral("Facing"), feed.facing) &&
           settings.writeInteger(FeedSection, QStringLiteral("Position"), feed.position) &&
           settings.writeBool(FeedSection, QStringLiteral("ClockWiseRotation"),
                              feed.clockwiseRotation);
}

QPointF EnvelopeOffsets(double width, double height, double pageWidth, double pageHeight,
                        const EnvelopeFeed& feed) {
    if (truncated(pageWidth, 10) == truncated(width, 10) &&
        truncated(pageHeight, 10) == truncated(height, 10))
        return {0, 0};
    // The free space across the feed direction, placed by the position; face down the printer
    // sees the envelope mirrored, so left and right trade places.
    const auto across = [&feed](double space) {
        if (feed.position == EnvelopeFeed::Centre)
            return space / 2;
        const bool atFar =
            (feed.position == EnvelopeFeed::Right) == (feed.facing == EnvelopeFeed::FaceUp);
        return atFar ? space : 0.0;
    };
    double x = 0;
    double y = 0;
    if (feed.orientation == EnvelopeFeed::Portrait) {
        x = across(pageWidth - width);
    } else {
        x = feed.clockwiseRotation ? 0 : pageWidth - width;
        y = across(pageHeight - height);
    }
    return {std::max(x, 0.0), std::max(y, 0.0)};
}

QString FeedDescriptionText(const EnvelopeFeed& feed) {
    QString text;
    switch (feed.position) {
    case EnvelopeFeed::Left:
        text = QStringLiteral("Position: Left\r\n");
        break;
    case EnvelopeFeed::Right:
        text = QStringLiteral("Position: Right\r\n");
        break;
    case EnvelopeFeed::Centre:
        text = QStringLiteral("Position: Center\r\n");
        break;
    }
    text += feed.orientation == EnvelopeFeed::Portrait ? QStringLiteral("Orientation : Portrait")
                                                       : QStringLiteral("Orientation : Landscape");
    text += QStringLiteral("\r\n");
    if (feed.clockwiseRotation)
        text += QStringLiteral("Clockwise Rotation\r\n");
    text += feed.facing == EnvelopeFeed::FaceDown ? QStringLiteral("Facing Down")
                                                  : QStringLiteral("Facing Up");
    return text;
}

QString PaperMismatchWarning(double width, double height, double pageWidth, double pageHeight) {
    const bool off = std::llabs(truncated(width, 100) - truncated(pageWidth, 100)) > 100 ||
                     std::llabs(truncated(height, 100) - truncated(pageHeight, 100)) > 100;
    return off ? QStringLiteral("WARNING: Printer PAPER SIZE and ORIENTATION do not match "
                                "selected Envelope.\r\nUse Printer Setup to correct this.")
               : QString();
}

} // namespace envelopes
