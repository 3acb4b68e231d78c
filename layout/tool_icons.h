#pragma once

#include <QIcon>

namespace layout {

// The pictures of the design screens' tool buttons, drawn rather than loaded.
enum class ToolGlyph {
    Pointer,
    Text,
    Counter,
    Symbol,
    DataField,
    MultiLine,
    Memo,
    Address,
    Rectangle,
    Ellipse,
    RoundRectangle,
    Line,
    Image,
    PostNet,
    Fim,
    IMBarCode,
    SymbolCode,
    Grid,
    Snap,
    FieldNames,
    PrinterMargins,
    Art,
};

QIcon ToolIcon(ToolGlyph glyph);

} // namespace layout
