#pragma once

#include "tools/command.h"

#include <QString>

#include <iosfwd>

namespace data {
class TXbEngine;
}

namespace tool {

// Takes "--home DIR" wherever it stands; answers the other arguments.
Arguments TakeHome(const Arguments& args, QString& home);
// Makes DIR the program's home when one is given; deleted records stay out of every walk, as
// in the program.
void UseHome(const QString& home);
// Sets the query of an address table: the records of a filter file, or, without one, every
// record not deleted. False after saying why the filter cannot be used or admits no record.
bool SelectRecords(const QString& filterFile, data::TXbEngine& engine, std::ostream& err);

} // namespace tool
