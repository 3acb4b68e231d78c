#pragma once

// The Intelligent Mail barcode's part of the preferences: the mailer's identifiers and where
// each piece's serial number comes from.
#include "layout/imb_code.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

class TImbSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TImbSettingsBox(QWidget* parent = nullptr);

    QLineEdit* BarcodeIdEdit = nullptr;
    QLineEdit* ServiceTypeEdit = nullptr;
    QLineEdit* MailerIdEdit = nullptr;
    QLineEdit* SerialNumberEdit = nullptr;
    QRadioButton* SerialFixed = nullptr;
    QRadioButton* SerialCounted = nullptr;
    QRadioButton* SerialRecord = nullptr;

    void Show(const layout::IntelligentMailSettings& settings);
    layout::IntelligentMailSettings Settings() const;
    // What is wrong with the settings typed; empty when they are right, or when no mailer ID
    // is given (the barcode is not used).
    QString Problem() const;
};
