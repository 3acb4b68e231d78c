#pragma once

// A label too narrow for a postal barcode refuses it: choosing the barcode's tool tells why
// and places nothing, and a label made narrower loses its first barcode of that kind after a
// warning. A POSTNET barcode needs 2.85 inches, an Intelligent Mail barcode 3. Envelopes have
// no such limit.
#include "layout/label_panel.h"

#include <QString>

namespace layout {

class TGBasePanel;

// The message for choosing `tool` on a label `width` inches wide; empty when the barcode fits
// and for every tool that places no postal barcode.
QString NarrowLabelRefusal(TLPanelState tool, double width);

// After the label became `width` inches wide: for each kind of postal barcode it is now too
// narrow for, the warning is shown and the first such object deselected and deleted. True when
// an object went.
bool RemoveBarcodesTooWide(TGBasePanel& surface, double width);

} // namespace layout
