#pragma once

// Draws the postal marks through the page output engine as filled rectangles whose sizes are
// fixed in inches, whatever the size of the object that prints them.
#include "layout/layout_enums.h"

#include <QRectF>

#include <string_view>

namespace pageout {
class TBasePageJob;
}

namespace layout {

// The POSTNET bars of a code (PostNetCode), the first bar's top-left corner at (x0, y0) inches.
void PrintPostNetBars(pageout::TBasePageJob& engine, double x0, double y0, std::string_view code);

// The bars of a FIM, slot 1's top-left corner at (x0, y0) inches.
void PrintFimBars(pageout::TBasePageJob& engine, double x0, double y0, TFIMBarCodeType type);

// The bars of an Intelligent Mail barcode given as its letters F, A, D and T, the first bar's
// top-left corner at (x0, y0) inches (the top of the full and ascender bars).
void PrintImbBars(pageout::TBasePageJob& engine, double x0, double y0, std::string_view letters);
// Where each bar of an Intelligent Mail barcode lies, in inches from the first bar's top-left
// corner; screen and paper draw the same rectangles.
QRectF ImbBarRect(char letter, int index);

struct SymbolMatrix;
// A symbol with its quiet zone fitted into a box in inches on the page.
void PrintSymbol(pageout::TBasePageJob& engine, const SymbolMatrix& symbol, const QRectF& box);

} // namespace layout
