#pragma once

#include "labels/label_definition.h"

#include <QList>
#include <QString>

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace labels {

// One definition of LABEL.DBF: its record and its description.
struct DefinitionEntry {
    unsigned record = 0;
    QString description;
};

// Opens LABEL.DBF in sysdata (creating it when it cannot be opened, its DESCRIPT tag when the
// index file is missing) with the query "not DELETED()" in the DESCRIPT order, at its first
// record. False after the message.
bool OpenLabels(data::TTable& table, data::TXbEngine& engine);

// The definitions the table shows, in its order; the table is left at its first record.
QList<DefinitionEntry> ListDefinitions(data::TTable& table);
// The record of the definition with this description (letter case and outer blanks ignored),
// 0 when none.
unsigned FindDefinition(data::TTable& table, const QString& description);

// The path of a layout file named in BINARY: in the program's sysdata folder. Empty when the
// name is empty or leaves that folder.
QString LayoutPath(const QString& layoutFile);
// Whether the layout file of a definition is there.
bool LayoutExists(const QString& layoutFile);

// Appends a record holding the definition (see WriteDefinition); the table shows it.
void AppendDefinition(data::TTable& table, const LabelDefinition& definition);
// Writes the definition over the table's current record.
void UpdateDefinition(data::TTable& table, const LabelDefinition& definition);

// The description of a clone: "Clone of :" and the old description, cut to 50 characters.
QString CloneDescription(const QString& description);

} // namespace labels
