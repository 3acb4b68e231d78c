#include "pageout/printer_calibration.h"

#include "platform/printer_device.h"
#include "platform/settings_file.h"

#include <cmath>

namespace pageout {

namespace {

QString sectionOf(const QString& printer) {
    return QStringLiteral("Printer Calibration ") + printer;
}

bool usable(const AxisCalibration& axis) {
    return std::isfinite(axis.offset) && std::isfinite(axis.scale) &&
           std::abs(axis.offset) <= kMaxCalibrationOffset && axis.scale >= kMinCalibrationScale &&
           axis.scale <= kMaxCalibrationScale;
}

AxisCalibration readAxis(const platform::SettingsFile& settings, const QString& section,
                         const QString& name) {
    AxisCalibration axis;
    bool offsetOk = false, scaleOk = false;
    const double offset =
        settings.readString(section, QStringLiteral("Offset") + name).toDouble(&offsetOk);
    const double scale =
        settings.readString(section, QStringLiteral("Scale") + name).toDouble(&scaleOk);
    if (offsetOk)
        axis.offset = offset;
    if (scaleOk)
        axis.scale = scale;
    return usable(axis) ? axis : AxisCalibration();
}

} // namespace

QTransform PrinterCalibration::DeviceTransform(double dpi) const {
    return QTransform(x.scale, 0, 0, y.scale, x.offset * dpi, y.offset * dpi);
}

PrinterCalibration PrinterCalibration::read(const platform::SettingsFile& settings,
                                            const QString& printer) {
    const QString section = sectionOf(printer);
    PrinterCalibration calibration;
    calibration.x = readAxis(settings, section, QStringLiteral("X"));
    calibration.y = readAxis(settings, section, QStringLiteral("Y"));
    calibration.applyToPdf = settings.readBool(section, QStringLiteral("ApplyToPdf"));
    return calibration;
}

bool PrinterCalibration::write(platform::SettingsFile& settings, const QString& printer) const {
    const QString section = sectionOf(printer);
    const auto number = [](double value) { return QString::number(value, 'f', 4); };
    bool ok = settings.writeString(section, QStringLiteral("OffsetX"), number(x.offset));
    ok = settings.writeString(section, QStringLiteral("OffsetY"), number(y.offset)) && ok;
    ok = settings.writeString(section, QStringLiteral("ScaleX"), number(x.scale)) && ok;
    ok = settings.writeString(section, QStringLiteral("ScaleY"), number(y.scale)) && ok;
    return settings.writeBool(section, QStringLiteral("ApplyToPdf"), applyToPdf) && ok;
}

PrinterCalibration CalibrationInEffect(const platform::PrinterDevice& device) {
    if (device.printerIndex() < 0)
        return {};
    const PrinterCalibration calibration =
        PrinterCalibration::read(platform::SettingsFile::program(), device.deviceName());
    if (device.isPdfPrinter() && !calibration.applyToPdf)
        return {};
    return calibration;
}

AxisFit AxisFromCrosses(double nominal1, double measured1, double nominal2, double measured2) {
    if (!(std::abs(nominal2 - nominal1) >= 1.0))
        return {{}, QStringLiteral("The two crosses must lie at least an inch apart.")};
    // The printer put x at a × x + b; drawing at (x − b) / a brings it back.
    const double a = (measured2 - measured1) / (nominal2 - nominal1);
    if (!(a > 0))
        return {{},
                QStringLiteral("The measures put the crosses in the wrong order: please "
                               "measure both from the same edge again.")};
    if (!(a >= 1 / kMaxCalibrationScale && a <= 1 / kMinCalibrationScale))
        return {{},
                QStringLiteral("The measures put the crosses %1 inches apart instead of %2: "
                               "please measure both from the same edge again.")
                    .arg(std::abs(measured2 - measured1), 0, 'f', 3)
                    .arg(std::abs(nominal2 - nominal1), 0, 'f', 3)};
    const double b = measured1 - a * nominal1;
    const AxisCalibration axis{-b / a, 1 / a};
    if (!usable(axis))
        return {{},
                QStringLiteral("The measures put the crosses more than an inch from their "
                               "places: please measure from the edge of the sheet again.")};
    return {axis, {}};
}

} // namespace pageout
