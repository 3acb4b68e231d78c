#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

namespace envelopes {

// One row of the size list: the text the list shows and the paper-size code it stands for.
struct EnvelopeSizeItem {
    QString text;
    int code = 0;
};

// The envelope sizes in the order the size dialog lists them.
const QList<EnvelopeSizeItem>& EnvelopeSizeItems();

// The envelope of a paper-size code in inches, the long side as the width: the published size
// of the paper that code names. Width and height -1 for a code that is no envelope.
QSizeF EnvelopeSize(int code);

// The size a new definition starts from while no definition exists: Envelope #10.
inline constexpr int DefaultEnvelopeCode = 20;

} // namespace envelopes
