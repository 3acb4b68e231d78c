#include "envelopes/envelope_printer.h"

#include "platform/printer_device.h"
#include "platform/settings_file.h"

namespace envelopes {

namespace {

const QString PrinterSection = QStringLiteral("Envelope Printer");

QString entryAt(const QStringList& list, int index) {
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

} // namespace

EnvelopePrinter CurrentEnvelopePrinter(const platform::PrinterDevice& device) {
    return {entryAt(device.printerNames(), device.printerIndex()),
            entryAt(device.binNames(), device.currentBin()),
            entryAt(device.paperNames(), device.currentPaper()),
            device.orientation() == QPageLayout::Landscape ? 1 : 0};
}

EnvelopePrinter ReadEnvelopePrinter(const platform::SettingsFile& settings,
                                    const platform::PrinterDevice& device) {
    const EnvelopePrinter current = CurrentEnvelopePrinter(device);
    const auto text = [&settings](const char* key, const QString& fallback) {
        const QString value = settings.readString(PrinterSection, QString::fromLatin1(key));
        return value.isEmpty() ? fallback : value;
    };
    return {
        text("Printer", current.printer), text("Bin", current.bin), text("Paper", current.paper),
        settings.readInteger(PrinterSection, QStringLiteral("Orientation"), current.orientation)};
}

void ApplyEnvelopePrinter(platform::PrinterDevice& device, const EnvelopePrinter& saved) {
    // The entry's name is what stands before its " on " and the port (a name may hold " on "
    // itself). An empty name would be found in every entry: it selects nothing instead.
    const int on = saved.printer.lastIndexOf(QStringLiteral(" on "));
    const QString printer = on >= 0 ? saved.printer.left(on) : saved.printer;
    if (!printer.isEmpty())
        device.selectPrinterByName(printer);
    if (!saved.bin.isEmpty())
        device.selectBinByName(saved.bin);
    if (!saved.paper.isEmpty())
        device.selectPaperByName(saved.paper);
    device.setOrientation(saved.orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool WriteEnvelopePrinter(platform::SettingsFile& settings, const platform::PrinterDevice& device) {
    const EnvelopePrinter current = CurrentEnvelopePrinter(device);
    return settings.writeString(PrinterSection, QStringLiteral("Printer"), current.printer) &&
           settings.writeString(PrinterSection, QStringLiteral("Bin"), current.bin) &&
           settings.writeString(PrinterSection, QStringLiteral("Paper"), current.paper) &&
           settings.writeInteger(PrinterSection, QStringLiteral("Orientation"),
                                 current.orientation);
}

} // namespace envelopes
