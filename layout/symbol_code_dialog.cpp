#include "layout/symbol_code_dialog.h"

#include "layout/symbol_code.h"
#include "layout/symbol_encoding.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace layout {

TGetSymbolCode::TGetSymbolCode(TSymbolCodeType type, const QString& text, const QStringList& fields,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GetSymbolCode"));
    setWindowTitle(QStringLiteral("Symbol Code"));
    auto* layout = new QVBoxLayout(this);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("Symbol"), this));
    SymbologyCombo = Named(new QComboBox(this), "SymbologyCombo",
                           "QR Code and Data Matrix hold a long text such as a vCard; Code 128 "
                           "a short line of Latin letters and digits.");
    for (const TSymbolCodeType each : {scQRCode, scDataMatrix, scCode128})
        SymbologyCombo->addItem(SymbolName(each));
    SymbologyCombo->setCurrentIndex(int(type));
    kindRow->addWidget(SymbologyCombo, 1);
    layout->addLayout(kindRow);

    layout->addWidget(new QLabel(QStringLiteral("Text to encode"), this));
    CodeText = Named(new QPlainTextEdit(text, this), "CodeText",
                     "What the symbol holds. A field's name in square brackets, such as "
                     "[Email], is replaced by the field of each record printed.");
    layout->addWidget(CodeText, 1);

    auto* fieldRow = new QHBoxLayout;
    FieldList = Named(new QComboBox(this), "FieldList", "The fields of the address file.");
    FieldList->addItems(fields);
    InsertFieldButton = Named(new QPushButton(QStringLiteral("Insert Field"), this),
                              "InsertFieldButton", "Puts the chosen field into the text.");
    InsertFieldButton->setEnabled(!fields.isEmpty());
    VCardButton = Named(new QPushButton(QStringLiteral("vCard of the Record"), this), "VCardButton",
                        "Replaces the text by a contact card of the record, which telephones "
                        "read from a QR code.");
    fieldRow->addWidget(FieldList, 1);
    fieldRow->addWidget(InsertFieldButton);
    fieldRow->addWidget(VCardButton);
    layout->addLayout(fieldRow);
    buttons = AddDialogButtons(*this, *layout, HelpTopic);

    connect(InsertFieldButton, &QPushButton::clicked, this, [this] {
        CodeText->insertPlainText(u'[' + FieldList->currentText() + u']');
        CodeText->setFocus();
    });
    connect(VCardButton, &QPushButton::clicked, this,
            [this] { CodeText->setPlainText(VCardOfRecordMarks()); });
}

TSymbolCodeType TGetSymbolCode::Symbology() const {
    return TSymbolCodeType(SymbologyCombo->currentIndex());
}

QString TGetSymbolCode::Text() const {
    return CodeText->toPlainText();
}

} // namespace layout
