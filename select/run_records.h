#pragma once

#include <QString>

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace selection {

// Which records a printing run walks, as its dialog's "What to Print" chooses them.
struct RunRecords {
    bool allRecords = false;       // every record not deleted, whatever the filter
    bool onlyCurrent = false;      // the current record alone
    bool startFromCurrent = false; // from the current record on instead of the first
};

// The address table's place while a run walks it: the record, the query and the order are
// remembered and the bound views stop following the table; when the place goes out of scope,
// however the run ended, they are put back (the record when its number is positive) and the
// views follow the table again.
class KeptPlace {
public:
    KeptPlace(data::TTable& table, data::TXbEngine& engine);
    ~KeptPlace();
    KeptPlace(const KeptPlace&) = delete;
    KeptPlace& operator=(const KeptPlace&) = delete;

    unsigned record() const { return record_; }

private:
    data::TTable& table_;
    data::TXbEngine& engine_;
    unsigned record_;
    QString query_;
    int order_;
};

// Whether the table shows a record. It may stand on its last record with its end flag already
// set (after a move to the last record): a run prints that record all the same.
bool StandsOnRecord(const data::TTable& table);

// Sets up the records of a run on the address table: "All records" makes the query every
// record not deleted; unless only the current record prints, the run starts at `record` with
// "Start from current record" (at the first record, after the message "Current record is out
// of range. Starting with first record", when the query no longer admits it), else at the
// first record. With only the current record the query and the position stay.
void StartRun(data::TTable& table, data::TXbEngine& engine, const RunRecords& records,
              unsigned record);

// The same for a run that walks its records to the table's end: only the current record makes
// the query "Recno()=" and its number, so that the walk finds that record alone.
void StartWalkingRun(data::TTable& table, data::TXbEngine& engine, const RunRecords& records,
                     unsigned record);

} // namespace selection
