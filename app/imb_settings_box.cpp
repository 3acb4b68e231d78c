#include "app/imb_settings_box.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit* digits(QGroupBox* box, const char* name, int length, const QString& help) {
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(length)), edit));
    edit->setWhatsThis(help);
    return edit;
}

QRadioButton* mode(QGroupBox* box, QLayout* layout, const QString& caption, const char* name,
                   const QString& help) {
    auto* button = new QRadioButton(caption, box);
    button->setObjectName(QString::fromLatin1(name));
    button->setWhatsThis(help);
    layout->addWidget(button);
    return button;
}

} // namespace

TImbSettingsBox::TImbSettingsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Intelligent Mail barcode"), parent) {
    setObjectName(QStringLiteral("ImbSettings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    BarcodeIdEdit = digits(this, "BarcodeIdEdit", 2,
                           QStringLiteral("Two digits for the presort level of the mailing, the "
                                          "second 0 to 4; 00 when there is none."));
    ServiceTypeEdit = digits(this, "ServiceTypeEdit", 3,
                             QStringLiteral("Three digits for the class of mail and its "
                                            "services, as the postal service lists them."));
    MailerIdEdit = digits(this, "MailerIdEdit", 9,
                          QStringLiteral("The 6 or 9 digits the postal service gave you. "
                                         "Without it no Intelligent Mail barcode prints."));
    SerialNumberEdit = digits(this, "SerialNumberEdit", 9,
                              QStringLiteral("The serial number: up to 9 digits beside a "
                                             "6-digit mailer ID, up to 6 beside a 9-digit one."));
    form->addRow(QStringLiteral("Barcode identifier"), BarcodeIdEdit);
    form->addRow(QStringLiteral("Service type"), ServiceTypeEdit);
    form->addRow(QStringLiteral("Mailer ID"), MailerIdEdit);
    form->addRow(QStringLiteral("Serial number"), SerialNumberEdit);
    layout->addLayout(form);
    SerialFixed = mode(this, layout, QStringLiteral("The same serial number on every piece"),
                       "SerialFixed", QStringLiteral("Every piece carries the number above."));
    SerialCounted = mode(this, layout, QStringLiteral("Count on from it for each piece of a run"),
                         "SerialCounted",
                         QStringLiteral("The first piece of each run carries the number "
                                        "above, the next one more, and so on."));
    SerialRecord =
        mode(this, layout, QStringLiteral("The record number of the address"), "SerialRecord",
             QStringLiteral("Each piece carries the number of its address record."));
}

void TImbSettingsBox::Show(const layout::IntelligentMailSettings& s) {
    BarcodeIdEdit->setText(s.barcodeId);
    ServiceTypeEdit->setText(s.serviceType);
    MailerIdEdit->setText(s.mailerId);
    SerialNumberEdit->setText(s.serialNumber);
    SerialFixed->setChecked(s.serialMode == layout::ImbSerialMode::Fixed);
    SerialCounted->setChecked(s.serialMode == layout::ImbSerialMode::Counted);
    SerialRecord->setChecked(s.serialMode == layout::ImbSerialMode::RecordNumber);
}

layout::IntelligentMailSettings TImbSettingsBox::Settings() const {
    layout::IntelligentMailSettings s;
    s.barcodeId = BarcodeIdEdit->text();
    s.serviceType = ServiceTypeEdit->text();
    s.mailerId = MailerIdEdit->text();
    s.serialNumber = SerialNumberEdit->text();
    s.serialMode = SerialFixed->isChecked()    ? layout::ImbSerialMode::Fixed
                   : SerialRecord->isChecked() ? layout::ImbSerialMode::RecordNumber
                                               : layout::ImbSerialMode::Counted;
    return s;
}

QString TImbSettingsBox::Problem() const {
    const layout::IntelligentMailSettings s = Settings();
    return s.mailerId.isEmpty() ? QString() : layout::ImbSettingsProblem(s);
}
