#pragma once

// The Intelligent Mail barcode's rules as plain functions: the mailer's settings and the
// tracking code they make, the routing code of a record's ZIP code, and the bar geometry.
#include "layout/layout_enums.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SettingsFile;
}

namespace layout {

// Bar geometry on paper, in inches, each near the middle of its published tolerance: bar
// width 0.015 to 0.025, 20 to 24 bars an inch, tracker 0.039 to 0.057 high, ascender and
// descender bars (tracker included) 0.0825 to 0.1095, full bars 0.125 to 0.165. Ascenders
// share the full bars' top, descenders their bottom; the tracker is centred.
inline constexpr double kImbBarWidth = 0.020;
inline constexpr double kImbPitch = 1.0 / 22;
inline constexpr double kImbTrackerHeight = 0.048;
inline constexpr double kImbAscenderHeight = 0.096;
inline constexpr double kImbFullHeight = 0.144;
inline constexpr int kImbBarCount = 65;
// From the first bar's left edge to the last bar's right edge.
inline constexpr double kImbLength = (kImbBarCount - 1) * kImbPitch + kImbBarWidth;

// Where the serial number of each piece comes from.
enum class ImbSerialMode {
    Fixed,        // the number of the settings on every piece
    Counted,      // the number of the settings on the first piece of a run, counted up after each
    RecordNumber, // the record number of the piece's address
};

// The mailer's part of every barcode, kept in the settings file's "Intelligent Mail" section.
struct IntelligentMailSettings {
    QString barcodeId = QStringLiteral("00");    // 2 digits, the second 0 to 4
    QString serviceType = QStringLiteral("700"); // 3 digits
    QString mailerId;                            // 6 or 9 digits, given by the postal service
    QString serialNumber = QStringLiteral("1");  // up to 9 digits (6 with a 9-digit mailer ID)
    ImbSerialMode serialMode = ImbSerialMode::Counted;

    static IntelligentMailSettings read(const platform::SettingsFile& settings);
    // False when the settings file cannot be written.
    bool write(platform::SettingsFile& settings) const;
};

// What is wrong with the settings, for the user; empty when they make tracking codes.
QString ImbSettingsProblem(const IntelligentMailSettings& settings);
// The serial number's digits: 9 beside a 6-digit mailer ID, 6 beside a 9-digit one.
int ImbSerialDigits(const IntelligentMailSettings& settings);
// The 20-digit tracking code with the serial number `serial`, padded with zeros; a serial that
// has outgrown its digits starts again from 0 (its last digits are kept). The settings must
// have no problem.
std::string ImbTrackingCode(const IntelligentMailSettings& settings, unsigned long long serial);
// The serial number of the settings as a number (0 when it is none).
unsigned long long ImbFirstSerial(const IntelligentMailSettings& settings);

// The routing code of an address: the first 5 digits of its ZIP code, or for ZIP+4 its first
// 9, followed for pnbc11Digit by the delivery point of the address line as the POSTNET barcode
// takes it. A ZIP code of fewer than 9 digits routes by its 5. Nothing when the ZIP text does
// not print as a POSTNET barcode either, or holds fewer than 5 digits.
std::optional<std::string> ImbRoutingCode(std::string_view zip, std::string_view address,
                                          TPostNetBarCodeType type);

// The settings the barcode objects print with: the program's settings file unless a test or a
// command installed another source (an empty function restores the settings file).
IntelligentMailSettings CurrentImbSettings();
void InstallImbSettings(std::function<IntelligentMailSettings()> source);

} // namespace layout
