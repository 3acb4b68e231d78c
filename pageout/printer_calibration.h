#pragma once

// A printer's calibration: how far its pages are to be shifted and how much stretched so that
// what it prints lands where the layout says. Kept per printer name in the settings file and
// applied by printer jobs; previews never take it.
#include <QString>
#include <QTransform>

#include <optional>

namespace platform {
class PrinterDevice;
class SettingsFile;
} // namespace platform

namespace pageout {

// The correction of one axis: a point meant for x inches from the sheet's edge is drawn at
// x × scale + offset.
struct AxisCalibration {
    double offset = 0;
    double scale = 1;
    bool operator==(const AxisCalibration&) const = default;
};

// What the correction may be; anything beyond comes from a misread ruler, not a printer.
inline constexpr double kMaxCalibrationOffset = 1.0;
inline constexpr double kMinCalibrationScale = 0.9;
inline constexpr double kMaxCalibrationScale = 1.1;

struct PrinterCalibration {
    AxisCalibration x, y;
    // The "PDF file" printer is calibrated only when asked; other printers always.
    bool applyToPdf = false;

    bool IsIdentity() const { return x == AxisCalibration() && y == AxisCalibration(); }
    // The correction in device pixels of `dpi` dots per inch.
    QTransform DeviceTransform(double dpi) const;

    // The section "Printer Calibration " + the printer's name. Missing or unusable values read
    // as no correction.
    static PrinterCalibration read(const platform::SettingsFile& settings, const QString& printer);
    // False when the settings file cannot be written.
    bool write(platform::SettingsFile& settings, const QString& printer) const;
};

// The calibration a job on the device's selected printer takes from the program's settings
// file: none for the "PDF file" printer unless its calibration says so.
PrinterCalibration CalibrationInEffect(const platform::PrinterDevice& device);

// The correction of one axis worked out from two crosses printed without calibration at
// `nominal1` and `nominal2` inches and measured on the paper at `measured1` and `measured2`;
// or why it cannot be.
struct AxisFit {
    AxisCalibration axis;
    QString error;
};
AxisFit AxisFromCrosses(double nominal1, double measured1, double nominal2, double measured2);

} // namespace pageout
