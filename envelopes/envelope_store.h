#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace envelopes {

// The longest description the design screen keeps.
inline constexpr int MaxDescription = 50;

// One envelope definition of ENVELOPE.DBF: its record, its name, its size as a paper-size code
// and the file name, within sysdata\, of its layout.
struct EnvelopeDefinition {
    unsigned record = 0;
    QString description;
    int code = 0;
    QString binary;
};

// Opens ENVELOPE.DBF (made, with its index, when missing) in the order of its descriptions, at
// the first definition. False after the message.
bool OpenEnvelopes(data::TTable& table, data::TXbEngine& engine);
// The definitions in the order of their descriptions (deleted ones left out); the table is left
// at its first definition.
QList<EnvelopeDefinition> ListEnvelopes(data::TTable& table, data::TXbEngine& engine);
// The definition the table stands on.
EnvelopeDefinition CurrentEnvelope(const data::TTable& table);
// The definition with this description (letter case and outer blanks ignored), or none.
std::optional<EnvelopeDefinition> FindEnvelope(data::TTable& table, data::TXbEngine& engine,
                                               const QString& description);

// The path of a layout file named in a definition: within the program's sysdata\ folder.
QString LayoutPath(const QString& binary);
// A name for a new envelope layout file, "BIN" + five digits + ".E"; empty when every name is
// taken.
QString NewEnvelopeLayoutName();
// Said when NewEnvelopeLayoutName finds no name.
inline const QString NoLayoutNameMessage =
    QStringLiteral("There is no free name left for a new envelope layout in the sysdata folder.");

// Writes the three fields of the record being edited or appended and posts it.
void WriteEnvelope(data::TTable& table, const QString& description, int code,
                   const QString& binary);
// Appends "Clone of " and the description with the same size and a byte-for-byte copy of the
// layout under a new name (no file when the layout is missing). False after the message when
// no name is left or the copy cannot be written. The table stands on the clone afterwards.
bool CloneEnvelope(data::TTable& table, const EnvelopeDefinition& source);
// Deletes the definition the table stands on, then its layout file when it exists.
void DeleteEnvelope(data::TTable& table, const EnvelopeDefinition& definition);

} // namespace envelopes
