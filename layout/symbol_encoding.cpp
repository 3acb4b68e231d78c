#include "layout/symbol_encoding.h"

#include <zint.h>

#include <QRegularExpression>

#include <memory>

namespace layout {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol newSymbol(int symbology) {
    Symbol symbol(ZBarcode_Create());
    if (symbol)
        symbol->symbology = symbology;
    return symbol;
}

// The library keeps a symbol's modules one bit each, eight to a byte, lowest bit first.
bool moduleSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

bool allDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The library's message without its number ("Error 452: Invalid length" -> "Invalid length").
QString messageOf(const zint_symbol& symbol) {
    static const QRegularExpression number(QStringLiteral("^(Error|Warning) \\d+: "));
    return QString::fromUtf8(symbol.errtxt).remove(number);
}

// Whether an encoding failed; warnings (a symbol made with an option changed) are not failures.
bool failed(int result) {
    return result >= ZINT_ERROR;
}

} // namespace

ImbBars EncodeImb(std::string_view tracking, std::string_view routing) {
    if (tracking.size() != 20 || !allDigits(tracking))
        return {{}, QStringLiteral("The tracking code is 20 digits.")};
    if (tracking[1] > '4')
        return {{}, QStringLiteral("The second digit of the barcode identifier is 0 to 4.")};
    if (!allDigits(routing) ||
        (routing.size() != 0 && routing.size() != 5 && routing.size() != 9 && routing.size() != 11))
        return {{}, QStringLiteral("The routing code is 0, 5, 9 or 11 digits.")};
    const Symbol symbol = newSymbol(BARCODE_USPS_IMAIL);
    if (!symbol)
        return {{}, QStringLiteral("Out of memory.")};
    std::string data(tracking);
    if (!routing.empty())
        data += '-' + std::string(routing);
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    if (failed(result))
        return {{}, messageOf(*symbol)};
    // Three rows: ascenders, trackers, descenders; a bar in every other column.
    ImbBars bars;
    for (int column = 0; column < symbol->width; column += 2) {
        const bool up = moduleSet(*symbol, 0, column), down = moduleSet(*symbol, 2, column);
        bars.letters += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
    }
    if (symbol->rows != 3 || bars.letters.size() != 65)
        return {{}, QStringLiteral("The barcode library gave no Intelligent Mail barcode.")};
    return bars;
}

SymbolMatrix EncodeSymbol(TSymbolCodeType type, const QString& text) {
    SymbolMatrix matrix;
    if (text.isEmpty()) {
        matrix.error = QStringLiteral("There is no text to encode.");
        return matrix;
    }
    struct Kind {
        int symbology, quietZone;
        bool linear;
    };
    const Kind kind = type == scDataMatrix ? Kind{BARCODE_DATAMATRIX, 1, false}
                      : type == scCode128  ? Kind{BARCODE_CODE128, 10, true}
                                           : Kind{BARCODE_QRCODE, 4, false};
    const Symbol symbol = newSymbol(kind.symbology);
    if (!symbol) {
        matrix.error = QStringLiteral("Out of memory.");
        return matrix;
    }
    symbol->input_mode = UNICODE_MODE;
    if (type == scQRCode)
        symbol->option_1 = 2; // error correction level M: a printed label gets scuffed
    if (type == scDataMatrix)
        symbol->option_3 = DM_SQUARE; // square, as the object is drawn
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    if (failed(result)) {
        matrix.error = messageOf(*symbol);
        return matrix;
    }
    matrix.rows = kind.linear ? 1 : symbol->rows;
    matrix.columns = symbol->width;
    matrix.quietZone = kind.quietZone;
    matrix.linear = kind.linear;
    matrix.dark.resize(size_t(matrix.rows) * matrix.columns);
    for (int row = 0; row < matrix.rows; ++row)
        for (int column = 0; column < matrix.columns; ++column)
            matrix.dark[size_t(row) * matrix.columns + column] = moduleSet(*symbol, row, column);
    return matrix;
}

QList<QRectF> SymbolMatrix::Rects(const QRectF& box) const {
    QList<QRectF> rects;
    if (Empty() || box.width() <= 0 || box.height() <= 0)
        return rects;
    const double across = columns + 2.0 * quietZone;
    double module = box.width() / across;
    double moduleHeight = box.height();
    if (!linear) {
        module = std::min(module, box.height() / (rows + 2.0 * quietZone));
        moduleHeight = module;
    }
    const double left = box.left() + (box.width() - module * across) / 2 + module * quietZone;
    const double top = linear ? box.top()
                              : box.top() + (box.height() - module * (rows + 2.0 * quietZone)) / 2 +
                                    module * quietZone;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!Dark(row, column))
                continue;
            int end = column;
            while (end < columns && Dark(row, end))
                ++end;
            rects.append(QRectF(left + column * module, top + row * moduleHeight,
                                (end - column) * module, moduleHeight));
            column = end;
        }
    }
    return rects;
}

QString SymbolName(TSymbolCodeType type) {
    switch (type) {
    case scQRCode:
        return QStringLiteral("QR Code");
    case scDataMatrix:
        return QStringLiteral("Data Matrix");
    case scCode128:
        return QStringLiteral("Code 128");
    }
    return {};
}

} // namespace layout
