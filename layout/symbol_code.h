#pragma once

// A QR Code, Data Matrix or Code 128 symbol of a text that may hold record fields as data
// labels name them ("[Email]"), drawn as vectors filling the object, quiet zone included.
#include "layout/graphic_control.h"
#include "layout/layout_enums.h"
#include "layout/symbol_encoding.h"

namespace layout {

class TGSymbolCode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(layout::TSymbolCodeType Symbology READ Symbology WRITE SetSymbology)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit TGSymbolCode(QObject* parent = nullptr);

    TSymbolCodeType Symbology() const { return type_; }
    void SetSymbology(TSymbolCodeType type);
    // The text with its field marks, as stored.
    QString Text() const { return text_; }
    void SetText(const QString& text);
    // What the symbol encodes now: the text with the record's values while the surface shows
    // them or prints, else with its marks.
    QString ShownText() const { return shown_; }
    // The symbol of ShownText, or why there is none.
    const SymbolMatrix& Matrix() const;

    void RefreshData() override;
    // The symbol dialog.
    void EditCode();
    void InitialEdit() override { EditCode(); }
    // A new object grows to a size the symbol reads at: an inch square, or 2 by 0.5 inch for
    // Code 128.
    void SizeToContent() override;
    // The symbol, or a frame with the reason there is none.
    void Paint(QPainter& painter) override;
    void PrintTo(pageout::TBasePageJob& engine, double originX, double originY) override;
    void UpdateMenuChecks() override;

protected:
    void BuildMenu(QMenu& menu) override;

private:
    TSymbolCodeType type_ = scQRCode;
    QString text_;
    QString shown_;
    mutable SymbolMatrix matrix_;
    mutable QString matrixText_;
    mutable TSymbolCodeType matrixType_ = scQRCode;
    mutable bool matrixValid_ = false;
    QAction* typeItems_[3] = {};
};

// A vCard of the address record in field marks, for a QR code a telephone reads as a contact.
QString VCardOfRecordMarks();

} // namespace layout
