/*
 * Sets up where a list report run starts on the address table. StartBuiltInRun selects the
 * report's order by tag and lets StartWalkingRun place the chosen records. Then, unless the run
 * began at the current record, PassOverUnkeyed seeks to "0" with the shared seek settings changed
 * for that one seek.
 */
#include "reports/report_selection.h"

#include "reports/builtin_reports.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"

namespace reports {

void PassOverUnkeyed(data::TTable& table, data::TXbEngine& engine) {
    data::TXbEnv& env = data::TXbEnv::instance();
    const bool softSeek = env.SoftSeek;
    const bool exact = env.Exact;
    // Soft seek with Exact off lets "0" land on the first key at or after it, not only an equal
    // one.
    env.SoftSeek = true;
    env.Exact = false;
    table.applySettings();
    try {
        // The shared settings are restored on both the throwing and the normal path, so later
        // seeks keep their own settings.
        engine.seek(QStringLiteral("0"));
    } catch (...) {
        env.SoftSeek = softSeek;
        env.Exact = exact;
        table.applySettings();
        throw;
    }
    env.SoftSeek = softSeek;
    env.Exact = exact;
    table.applySettings();
}

void StartBuiltInRun(data::TTable& table, data::TXbEngine& engine, int report,
                     const selection::RunRecords& records, unsigned record) {
    const QString tag = BuiltInReportOf(report).orderTag;
    const int order = engine.tagArea(tag);
    // A tag area of 0 means the tag is not among the indexes, so no order can be set.
    if (order == 0)
        throw data::TableError(data::TableError::Kind::General,
                               QStringLiteral("The address file has no index order %1; rebuild "
                                              "its indexes first")
                                   .arg(tag));
    engine.setOrderNumber(order);
    selection::StartWalkingRun(table, engine, records, record);
    if (records.onlyCurrent || report == 4)
        return;
    // A run started at the current record keeps it even when it has no key.
    const bool startedAtCurrent = records.startFromCurrent && engine.recNo() == record;
    if (!startedAtCurrent)
        PassOverUnkeyed(table, engine);
}

} // namespace reports
