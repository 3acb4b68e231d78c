#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TEnterEdit;
class TImbSettingsBox;

// "Preferences": the options for adding new records, how numbers are dialled and what the
// Intelligent Mail barcode carries, kept in the settings file; and the way to the printers'
// calibration.
class TPreferences : public QDialog {
    Q_OBJECT
public:
    explicit TPreferences(QWidget* parent = nullptr);

    QCheckBox* PlugDate = nullptr;
    QCheckBox* PlugCityState = nullptr;
    QCheckBox* UseZipTable = nullptr;
    QCheckBox* AutoDupCheck = nullptr;
    TEnterEdit* DefCountry = nullptr;
    QCheckBox* CarryOrg = nullptr;
    QCheckBox* CarrySA1 = nullptr;
    QCheckBox* CarrySA2 = nullptr;
    QCheckBox* CarryCity = nullptr;
    QCheckBox* CarryState = nullptr;
    QCheckBox* CarryZip = nullptr;
    QCheckBox* CarryCountry = nullptr;
    // How the dial buttons dial: through a modem, or by the desktop's telephone program.
    QRadioButton* DialModem = nullptr;
    QRadioButton* DialTelLink = nullptr;
    TImbSettingsBox* ImbSettings = nullptr;
    QPushButton* CalibrationButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    static constexpr int HelpTopic = 1038;

private:
    void LoadPreferences();
    // False, after telling the user, when a setting is wrong; nothing is written then.
    bool SavePreferences();
};
