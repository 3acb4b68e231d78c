#include "select/run_records.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "platform/dialogs.h"

namespace selection {

namespace {

// The query that admits every record the user has not deleted, whatever the filter.
const char* const AllRecordsQuery = "NOT ISDEL";

} // namespace

KeptPlace::KeptPlace(data::TTable& table, data::TXbEngine& engine)
    : table_(table), engine_(engine), record_(table.recordNumber()), query_(engine.queryText()),
      order_(engine.indexOrd()) {
    table_.disableControls();
}

KeptPlace::~KeptPlace() {
    try {
        engine_.setQuery(query_);
        engine_.setOrderNumber(order_);
        if (record_ > 0 && record_ <= engine_.recCount())
            engine_.go(record_);
    } catch (const std::exception&) {
        // The views show where the table stands.
    }
    table_.enableControls();
}

bool StandsOnRecord(const data::TTable& table) {
    const unsigned record = table.recordNumber();
    return table.active() && !(table.bof() && table.eof()) && record >= 1 &&
           record <= table.recordCount();
}

void StartRun(data::TTable& table, data::TXbEngine& engine, const RunRecords& records,
              unsigned record) {
    if (records.onlyCurrent)
        return;
    if (records.allRecords)
        engine.setQuery(AllRecordsQuery);
    if (!records.startFromCurrent) {
        table.first();
        return;
    }
    engine.go(record);
    // A record the query no longer admits cannot start the run.
    const QString query = engine.queryText();
    if (engine.recNo() != record || (!query.isEmpty() && !engine.evalLogical(query))) {
        platform::ShowInfo(
            QStringLiteral("Current record is out of range. Starting with first record"));
        table.first();
    }
}

void StartWalkingRun(data::TTable& table, data::TXbEngine& engine, const RunRecords& records,
                     unsigned record) {
    RunRecords start = records;
    if (records.onlyCurrent) {
        engine.setQuery(QStringLiteral("Recno()=") + QString::number(record));
        start = {};
        start.startFromCurrent = records.startFromCurrent;
    }
    StartRun(table, engine, start, record);
}

} // namespace selection
