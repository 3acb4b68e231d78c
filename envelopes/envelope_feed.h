#pragma once

#include <QPointF>
#include <QString>

namespace platform {
class SettingsFile;
}

namespace envelopes {

// How the user feeds envelopes into the printer.
struct EnvelopeFeed {
    enum Orientation { Portrait = 0, Landscape = 1 };
    enum Facing { FaceUp = 0, FaceDown = 1 };
    enum Position { Left = 0, Right = 1, Centre = 2 };

    Orientation orientation = Landscape;
    Facing facing = FaceDown;
    Position position = Centre;
    // Which way a landscape envelope is turned; only meaningful in landscape.
    bool clockwiseRotation = false;

    bool operator==(const EnvelopeFeed&) const = default;
};

// The settings file's "Envelope Feed" section; a missing or unreadable value takes its default
// (landscape, face down, centre, no rotation).
EnvelopeFeed ReadEnvelopeFeed(const platform::SettingsFile& settings);
// False when the file cannot be written.
bool WriteEnvelopeFeed(platform::SettingsFile& settings, const EnvelopeFeed& feed);

// Where the envelope's top-left corner lies on the printer's page, in inches, for an envelope
// `width` x `height` on a page `pageWidth` x `pageHeight` as the job has it (orientation
// applied). A page that matches the envelope to the tenth of an inch gets (0, 0); otherwise the
// feed description places it. Negative offsets become 0.
QPointF EnvelopeOffsets(double width, double height, double pageWidth, double pageHeight,
                        const EnvelopeFeed& feed);

// The feed as the print dialog describes it: position, orientation, rotation, facing, a line
// each.
QString FeedDescriptionText(const EnvelopeFeed& feed);

// The warning of the print dialog when the page is more than an inch away from the envelope in
// either direction (compared in hundredths, truncated); empty otherwise.
QString PaperMismatchWarning(double width, double height, double pageWidth, double pageHeight);

} // namespace envelopes
