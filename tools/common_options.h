#pragma once

// Options that several commands share: the program's home and the records of a filter file.
#include "tools/command.h"

#include <QString>

#include <iosfwd>

namespace data {
class TXbEngine;
}

namespace tool {

// Takes "--home DIR" wherever it stands; answers the other arguments.
Arguments TakeHome(const Arguments& args, QString& home);
// Makes DIR (when given) the program's home, and keeps deleted records out of every walk, as
// in the program.
void UseHome(const QString& home);

// Sets the query of an open address table: the records a filter file admits, or every record
// not deleted when no file is named. False after a message on `err` when the file cannot be
// read, no record matches it or the engine cannot use it.
bool SelectFilterRecords(const QString& filterFile, data::TXbEngine& engine, std::ostream& err);

} // namespace tool
