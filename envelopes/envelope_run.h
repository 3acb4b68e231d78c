#pragma once

#include "envelopes/envelope_feed.h"

#include <QSizeF>
#include <QString>

#include <functional>

namespace data {
class TTable;
}
namespace layout {
class TEnvelopePanel;
}
namespace pageout {
class TBasePageJob;
}

namespace envelopes {

// Said when a definition's layout file is not in sysdata\.
inline const QString LayoutRemovedMessage =
    QStringLiteral("Envelope definition file has been removed from the sysdata directory");

// Empties the surface and loads a layout file into it. False after the message when the file
// is missing or cannot be read (the surface is left empty then).
bool LoadEnvelopeLayout(layout::TEnvelopePanel& surface, const QString& binary);

// One run of envelopes: the surface holding the layout, bound to the address table whose
// records it walks from where the table stands.
struct EnvelopeRun {
    QSizeF envelope; // width (the long side) and height, inches
    EnvelopeFeed feed;
    bool onlyCurrent = false;
    // A preview also draws the area the printer can reach, as a red dotted outline.
    bool preview = false;
    // The stop flag, tested before each envelope.
    std::function<bool()> stopRequested;
    // Called after each envelope with the number printed so far.
    std::function<void(int envelopes)> afterEnvelope;
};

// What a job shows while it prints envelopes: the page, and two lines below.
void PrepareEnvelopeStatus(pageout::TBasePageJob& job);

// The envelope loop, the job's drawing routine: one envelope a page, placed on the page by the
// feed description, until the table's end, the stop flag, or after one with onlyCurrent. The
// surface prints (data objects show raw values) for the loop only. Its counters start again
// with the run and move on after each envelope. Answers the envelopes drawn.
int PrintEnvelopes(pageout::TBasePageJob& job, layout::TEnvelopePanel& surface,
                   data::TTable& addresses, const EnvelopeRun& run);

} // namespace envelopes
