#pragma once

// Where a report run starts on the address table: the report's order, the records chosen in
// "What to Print", and for the lists by name or organization the first record that has one.
#include "select/run_records.h"

namespace reports {

// Selects a list report's order (tag LNAME or ORG) and sets up its records. A run that starts
// at the first record begins at the first key at or after "0" for reports 1 to 3: records
// without a name (or organization) sort before it and are passed over. Only the current
// record is printed as it is, whatever its name.
void StartBuiltInRun(data::TTable& table, data::TXbEngine& engine, int report,
                     const selection::RunRecords& records, unsigned record);

// Goes to the first key at or after "0" of the table's order (the end when there is none).
void PassOverUnkeyed(data::TTable& table, data::TXbEngine& engine);

} // namespace reports
