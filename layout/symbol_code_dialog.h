#pragma once

// "Symbol Code": the kind of symbol and its text, with record fields put in as marks.
#include "layout/dialog_frame.h"
#include "layout/layout_enums.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace layout {

class TGetSymbolCode : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 40020;
    // `fields`: the descriptions offered to put into the text.
    TGetSymbolCode(TSymbolCodeType type, const QString& text, const QStringList& fields,
                   QWidget* parent = nullptr);
    QComboBox* SymbologyCombo = nullptr;
    QPlainTextEdit* CodeText = nullptr;
    QComboBox* FieldList = nullptr;
    QPushButton* InsertFieldButton = nullptr;
    QPushButton* VCardButton = nullptr;
    DialogButtons buttons;

    TSymbolCodeType Symbology() const;
    QString Text() const;
};

} // namespace layout
