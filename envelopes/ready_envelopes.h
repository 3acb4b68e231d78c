#pragma once

#include <QStringList>

namespace platform {
class SettingsFile;
}

namespace envelopes {

// The name of the definition a new home gets.
inline const QString ReadyEnvelopeName = QStringLiteral("#10 envelope");

// The sender's lines for the return address: the settings file's "Return Address" section,
// keys Line1 to Line5 (empty ones left out); lines to replace when it has none.
QStringList ReturnAddressLines(const platform::SettingsFile& settings);

// Where the ready #10 definition puts its objects, in inches from the envelope's top-left
// corner (9.5 x 4.125 inches).
namespace ready10 {
// The return address in the upper left corner, clear of the printers' unprintable strips.
inline constexpr double ReturnLeft = 0.375, ReturnTop = 0.375;
// The address block inside the area the postal scanners read (1/2 inch from the sides,
// between 5/8 and 2 3/4 inches above the bottom edge).
inline constexpr double AddressLeft = 4.0, AddressTop = 1.75, AddressWidth = 4.75,
                        AddressHeight = 1.5;
// The POSTNET barcode in the barcode clear zone of the lower right corner: its first bar 4
// inches from the right edge, the bars' bottom 1/4 inch above the bottom edge.
inline constexpr double PostNetLeft = 5.5, PostNetTop = 3.75;
// FIM A with its rightmost bar 2 inches from the right edge, the bars ending 5/8 inch below
// the top edge.
inline constexpr double FimLeft = 6.96875, FimTop = 0.0625;
} // namespace ready10

// Makes ENVELOPE.DBF with the ready "#10 envelope" definition and its layout when the table
// does not exist yet; an existing table is never touched. False when it could not be made.
// Needs a GUI application (the layout is made on a surface).
bool InstallReadyEnvelopes();

} // namespace envelopes
