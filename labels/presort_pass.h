#pragma once

#include "labels/presort.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace data {
class TXbEngine;
}

namespace labels {

// Reads the ZIP field of every record the address table's query admits, in record order (the
// table's order becomes record order), handing each to `take` as the table stores it. After
// each record `afterRecord` gets its record number; answering false cancels (false). The table
// shows its first record afterwards.
bool ReadZipFields(data::TXbEngine& engine, const std::function<void(std::string_view zip)>& take,
                   const std::function<bool(unsigned recno)>& afterRecord);

// Reads the ZIP of every record the address table's query admits, in record order (the
// table's order becomes record order), and tallies it. After each record `afterRecord` gets
// its record number; answering false cancels, and nothing is answered. The table shows its
// first record afterwards.
std::optional<ZipTally> ReadZipTally(data::TXbEngine& engine,
                                     const std::function<bool(unsigned recno)>& afterRecord);

enum class PresortOutcome { Completed, Cancelled, Failed };

struct PresortResult {
    PresortOutcome outcome = PresortOutcome::Cancelled;
    QString error; // why it failed
    QStringList lines;
};

// The presort of the records the address table's query admits: the reading pass and the
// groups. `status` gets the texts the presort form shows: "Reading database records...",
// "Reading record N" every 100th record number and "Sorting Zip Codes..."; `afterRecord`
// answering false cancels.
PresortResult MakePresort(data::TXbEngine& engine,
                          const std::function<void(const QString& status)>& status,
                          const std::function<bool()>& afterRecord);
// The same, its lines then written to `path` (PRESORT.PSL in the program folder for a label
// run) replacing an earlier file; a cancelled or failed presort leaves any earlier file as it
// was.
PresortResult RunPresort(data::TXbEngine& engine, const QString& path,
                         const std::function<void(const QString& status)>& status,
                         const std::function<bool()>& afterRecord);

} // namespace labels
