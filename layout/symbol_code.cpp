#include "layout/symbol_code.h"

#include "layout/barcode_printing.h"
#include "layout/base_panel.h"
#include "layout/display_resolution.h"
#include "layout/record_fields.h"
#include "layout/symbol_code_dialog.h"

#include "data/address_schema.h"
#include "data/table_object.h"

#include <QMenu>
#include <QPainter>

namespace layout {

TGSymbolCode::TGSymbolCode(QObject* parent) : TGGraphicControl(parent) {
    const int side = InchesToPixels(1.0);
    SetBounds({0, 0, side, side});
}

void TGSymbolCode::SetSymbology(TSymbolCodeType type) {
    if (type == type_)
        return;
    type_ = type;
    Repaint();
}

void TGSymbolCode::SetText(const QString& text) {
    text_ = shown_ = text;
    Repaint();
}

const SymbolMatrix& TGSymbolCode::Matrix() const {
    // Painting asks often; a print run once per record.
    if (!matrixValid_ || matrixText_ != shown_ || matrixType_ != type_) {
        matrix_ = EncodeSymbol(type_, shown_);
        matrixText_ = shown_;
        matrixType_ = type_;
        matrixValid_ = true;
    }
    return matrix_;
}

void TGSymbolCode::RefreshData() {
    const data::TTable* table = OpenRecordSource(*this);
    shown_ = table && ShowsRecordValues(*this) ? FillFieldMarks(text_, *table) : text_;
    if (!SurfacePrinting(*this))
        Repaint();
}

void TGSymbolCode::EditCode() {
    const data::TTable* table = OpenRecordSource(*this);
    QStringList fields;
    if (table) {
        fields = FieldDescriptions(*table, data::FieldKind::Text);
    } else {
        for (const data::FieldSpec& field : data::AddressFields())
            if (field.type == 'C' && *field.label)
                fields << QString::fromLatin1(field.label);
    }
    TGetSymbolCode dialog(type_, text_, fields);
    if (RunDialog(dialog)) {
        NotifyChanged();
        SetSymbology(dialog.Symbology());
        SetText(dialog.Text());
    }
    if (TGBasePanel* surface = Surface())
        surface->RefreshDataValues();
}

void TGSymbolCode::SizeToContent() {
    const double p = DisplayPixelsPerInch() * double(Zoom());
    const QSize least =
        type_ == scCode128 ? QSize(int(2 * p), int(0.5 * p)) : QSize(int(1 * p), int(1 * p));
    SetBounds(
        {Left(), Top(), std::max(Width(), least.width()), std::max(Height(), least.height())});
}

void TGSymbolCode::Paint(QPainter& painter) {
    const SymbolMatrix& matrix = Matrix();
    const QRectF box(0, 0, Width(), Height());
    if (!matrix.Empty()) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        for (const QRectF& rect : matrix.Rects(box))
            area.addRect(rect);
        painter.drawPath(area);
        painter.restore();
        return;
    }
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(9 * Zoom())));
    painter.setFont(font);
    painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                     SymbolName(type_) + u'\n' + matrix.error);
}

void TGSymbolCode::PrintTo(pageout::TBasePageJob& engine, double originX, double originY) {
    const SymbolMatrix& matrix = Matrix();
    if (matrix.Empty())
        return; // an empty field gives no symbol
    const double p = DisplayPixelsPerInch();
    PrintSymbol(engine, matrix,
                QRectF(originX + Left() / p, originY + Top() / p, Width() / p, Height() / p));
}

void TGSymbolCode::BuildMenu(QMenu& menu) {
    TGGraphicControl::BuildMenu(menu);
    menu.addSeparator();
    addCommand(menu, QStringLiteral("Symbol Text"), &TGSymbolCode::EditCode);
    QMenu* kinds = menu.addMenu(QStringLiteral("Symbol"));
    for (const TSymbolCodeType type : {scQRCode, scDataMatrix, scCode128})
        typeItems_[type] =
            addChoice(*kinds, SymbolName(type), [this, type] { SetSymbology(type); });
}

void TGSymbolCode::UpdateMenuChecks() {
    for (int type = scQRCode; type <= scCode128; ++type)
        if (typeItems_[type])
            typeItems_[type]->setChecked(type == type_);
}

QString VCardOfRecordMarks() {
    // The marks are the address file's field descriptions.
    return QStringLiteral("BEGIN:VCARD\n"
                          "VERSION:3.0\n"
                          "N:[Last Name];[First Name];[Middle];[Prefix];\n"
                          "FN:[First Name] [Last Name]\n"
                          "ORG:[Organization]\n"
                          "TITLE:[Title]\n"
                          "ADR:;[Address 2];[Address 1];[City];[State];[Zip/Postal Code];"
                          "[Country]\n"
                          "TEL;TYPE=VOICE:[Phone 1]\n"
                          "TEL;TYPE=FAX:[Fax]\n"
                          "EMAIL:[Email]\n"
                          "END:VCARD");
}

} // namespace layout
