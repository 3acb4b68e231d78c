#pragma once

// Options that several commands share: the program's home and the records of a filter file.
#include "tools/command.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"

#include <QString>

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tool {

// Takes "--home DIR" wherever it stands; answers the other arguments.
Arguments TakeHome(const Arguments& args, QString& home);
// Makes DIR (when given) the program's home, and keeps deleted records out of every walk, as
// in the program.
void UseHome(const QString& home);

// A command's arguments: options of the form --name VALUE, flags of the form --name, and the
// rest in order. Nothing when an option lacks its value or an unknown --name is given.
struct ParsedOptions {
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
    std::vector<std::string> positional;
    bool has(const std::string& flag) const;
    std::optional<std::string> option(const std::string& name) const;
};
std::optional<ParsedOptions> ParseOptions(const Arguments& args,
                                          const std::vector<std::string>& withValue,
                                          const std::vector<std::string>& flags);

// The arguments of a command over an address file's records that writes one file:
// ADDRESS.DBF [--filter FILE.FLT] [--out FILE], the paths made absolute (empty when not
// given). Nothing when another argument is given or the address file is missing.
struct AddressFilterOut {
    QString db, filter, out;
};
std::optional<AddressFilterOut> ParseAddressFilterOut(const Arguments& args);

// Opens an address file as the program does; false after a message on `err` when the file is
// missing, is not an address file or another program holds it.
bool OpenAddressFile(const QString& path, data::TTable& table, std::ostream& err);
// Gives the open address file the field labels and the calculated name fields of the address
// window, through which layouts designed in the program find their fields.
void ShowAsTheAddressWindow(data::TTable& table);

// Sets the query of an open address table: the records a filter file admits, or every record
// not deleted when no file is named. False after a message on `err` when the file cannot be
// read, no record matches it or the engine cannot use it.
bool SelectFilterRecords(const QString& filterFile, data::TXbEngine& engine, std::ostream& err);

// An address file opened read-only for a run over the records of a filter file (every record
// not deleted without one), standing on the first of them.
struct AddressRun {
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
    unsigned total = 1; // the records of the run, at least 1

    // False after a message on `err` when the file cannot be opened, the filter cannot be used
    // or no record is left ("has no records to" and `work`).
    bool open(const QString& db, const QString& filter, const char* work, std::ostream& err);
};

} // namespace tool
