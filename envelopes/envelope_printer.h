#pragma once

#include <QString>

namespace platform {
class PrinterDevice;
class SettingsFile;
} // namespace platform

namespace envelopes {

// The printer envelopes go to, as the settings file's "Envelope Printer" section keeps it: the
// printer's entry ("name on port"), its bin and paper by name, and the orientation (0 portrait,
// 1 landscape).
struct EnvelopePrinter {
    QString printer;
    QString bin;
    QString paper;
    int orientation = 0;
};

// What the device uses now, as it would be saved.
EnvelopePrinter CurrentEnvelopePrinter(const platform::PrinterDevice& device);
// The saved choice; an empty or missing value takes what the device uses now.
EnvelopePrinter ReadEnvelopePrinter(const platform::SettingsFile& settings,
                                    const platform::PrinterDevice& device);
// Selects the saved printer (the entry containing the saved text before " on "), then the bin
// and the paper by name, then the orientation. A name that no longer exists selects nothing
// and leaves the current setting.
void ApplyEnvelopePrinter(platform::PrinterDevice& device, const EnvelopePrinter& saved);
// Writes what the device uses now; false when the file cannot be written.
bool WriteEnvelopePrinter(platform::SettingsFile& settings, const platform::PrinterDevice& device);

} // namespace envelopes
