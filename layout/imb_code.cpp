#include "layout/imb_code.h"

#include "layout/postnet_code.h"

#include "platform/settings_file.h"

#include <algorithm>

namespace layout {

namespace {

const QString Section = QStringLiteral("Intelligent Mail");

bool digitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::function<IntelligentMailSettings()>& installedSource() {
    static std::function<IntelligentMailSettings()> source;
    return source;
}

} // namespace

IntelligentMailSettings IntelligentMailSettings::read(const platform::SettingsFile& settings) {
    IntelligentMailSettings s;
    s.barcodeId = settings.readString(Section, QStringLiteral("BarcodeId"), s.barcodeId);
    s.serviceType = settings.readString(Section, QStringLiteral("ServiceType"), s.serviceType);
    s.mailerId = settings.readString(Section, QStringLiteral("MailerId"), s.mailerId);
    s.serialNumber = settings.readString(Section, QStringLiteral("SerialNumber"), s.serialNumber);
    const int mode = settings.readInteger(Section, QStringLiteral("SerialMode"), int(s.serialMode));
    if (mode >= int(ImbSerialMode::Fixed) && mode <= int(ImbSerialMode::RecordNumber))
        s.serialMode = ImbSerialMode(mode);
    return s;
}

bool IntelligentMailSettings::write(platform::SettingsFile& settings) const {
    bool ok = settings.writeString(Section, QStringLiteral("BarcodeId"), barcodeId);
    ok = settings.writeString(Section, QStringLiteral("ServiceType"), serviceType) && ok;
    ok = settings.writeString(Section, QStringLiteral("MailerId"), mailerId) && ok;
    ok = settings.writeString(Section, QStringLiteral("SerialNumber"), serialNumber) && ok;
    return settings.writeInteger(Section, QStringLiteral("SerialMode"), int(serialMode)) && ok;
}

QString ImbSettingsProblem(const IntelligentMailSettings& s) {
    if (s.barcodeId.size() != 2 || !digitsOnly(s.barcodeId) || s.barcodeId[1] > u'4')
        return QStringLiteral("The barcode identifier is two digits, the second 0 to 4.");
    if (s.serviceType.size() != 3 || !digitsOnly(s.serviceType))
        return QStringLiteral("The service type is three digits.");
    if ((s.mailerId.size() != 6 && s.mailerId.size() != 9) || !digitsOnly(s.mailerId))
        return QStringLiteral("The mailer ID is 6 or 9 digits.");
    if (s.serialNumber.size() > ImbSerialDigits(s) || !digitsOnly(s.serialNumber))
        return QStringLiteral("The serial number is at most %1 digits beside a %2-digit mailer ID.")
            .arg(ImbSerialDigits(s))
            .arg(s.mailerId.size());
    return {};
}

int ImbSerialDigits(const IntelligentMailSettings& s) {
    return s.mailerId.size() == 9 ? 6 : 9;
}

unsigned long long ImbFirstSerial(const IntelligentMailSettings& s) {
    return s.serialNumber.toULongLong();
}

std::string ImbTrackingCode(const IntelligentMailSettings& s, unsigned long long serial) {
    const int digits = ImbSerialDigits(s);
    unsigned long long limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    const QString number = QStringLiteral("%1").arg(serial % limit, digits, 10, QLatin1Char('0'));
    return (s.barcodeId + s.serviceType + s.mailerId + number).toStdString();
}

std::optional<std::string> ImbRoutingCode(std::string_view zip, std::string_view address,
                                          TPostNetBarCodeType type) {
    std::string digits = PostalRoutingDigits(zip, address, type);
    if (digits.empty())
        return std::nullopt;
    return digits;
}

IntelligentMailSettings CurrentImbSettings() {
    if (const auto& source = installedSource())
        return source();
    return IntelligentMailSettings::read(platform::SettingsFile::program());
}

void InstallImbSettings(std::function<IntelligentMailSettings()> source) {
    installedSource() = std::move(source);
}

} // namespace layout
