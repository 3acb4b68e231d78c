#pragma once

// What the barcode library encodes for the layout objects: the bar states of an Intelligent
// Mail barcode, and the modules of a QR Code, Data Matrix or Code 128 symbol. Only this file's
// code talks to the library; drawing is ours.
#include "layout/layout_enums.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace layout {

// The 65 bars of an Intelligent Mail barcode, left to right, as the letters F (full),
// A (ascender), D (descender) and T (tracker); or why there are none.
struct ImbBars {
    std::string letters;
    QString error;
};

// The bars for a tracking code of 20 digits (the second digit 0 to 4) and a routing code of
// 0, 5, 9 or 11 digits.
ImbBars EncodeImb(std::string_view tracking, std::string_view routing);

// The modules of a symbol, row by row. A linear symbol (Code 128) has one row whose dark
// modules are bars over the symbol's whole height.
struct SymbolMatrix {
    int rows = 0;
    int columns = 0;
    // The light margin the symbol needs on each side, in modules.
    int quietZone = 0;
    bool linear = false;
    std::vector<bool> dark; // rows × columns
    QString error;          // why there is no symbol

    bool Empty() const { return rows == 0 || columns == 0; }
    bool Dark(int row, int column) const { return dark[size_t(row) * columns + column]; }
    // The dark areas when the symbol and its quiet zone are fitted into `box` (any unit),
    // centred, with square modules for a 2-D symbol and bars of the box's height for a linear
    // one. Neighbouring dark modules of a row make one rectangle.
    QList<QRectF> Rects(const QRectF& box) const;
};

// The symbol of a text (UTF-8 for QR Code and Data Matrix; Code 128 takes the Latin-1
// characters). An empty text, a text too long for the symbol or characters it cannot hold
// give an empty matrix and the error.
SymbolMatrix EncodeSymbol(TSymbolCodeType type, const QString& text);

// "QR Code", "Data Matrix", "Code 128".
QString SymbolName(TSymbolCodeType type);

} // namespace layout
