#include "labels/presort_pass.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "xbase/table.h"

namespace labels {

std::optional<ZipTally> ReadZipTally(data::TTable& addresses, data::TXbEngine& engine,
                                     const std::function<bool(unsigned recno)>& afterRecord) {
    engine.setOrderNumber(0);
    engine.TurboRead = true;
    xbase::Table& table = addresses.engineTable();
    const std::size_t zip = table.structure().indexOf("ZIP");
    ZipTally tally;
    bool cancelled = false;
    // The engine is walked directly: only the ZIP is read, no record is made into values.
    table.top();
    while (!table.eof()) {
        tally.add(table.fieldBytes(zip));
        table.skip();
        if (afterRecord && !afterRecord(table.recno())) {
            cancelled = true;
            break;
        }
    }
    engine.TurboRead = false;
    addresses.first();
    if (cancelled)
        return std::nullopt;
    return tally;
}

PresortResult MakePresort(data::TTable& addresses, data::TXbEngine& engine,
                          const std::function<void(const QString& status)>& status,
                          const std::function<bool()>& afterRecord) {
    PresortResult result;
    auto show = [&](const QString& text) {
        if (status)
            status(text);
    };
    try {
        show(QStringLiteral("Reading database records..."));
        const std::optional<ZipTally> tally = ReadZipTally(addresses, engine, [&](unsigned recno) {
            if (recno % 100 == 0)
                show(QStringLiteral("Reading record %1").arg(recno));
            return !afterRecord || afterRecord();
        });
        if (!tally)
            return result;
        show(QStringLiteral("Sorting Zip Codes..."));
        result.lines = PresortLines(*tally);
        result.outcome = PresortOutcome::Completed;
    } catch (const std::exception& error) {
        result.outcome = PresortOutcome::Failed;
        result.error = QString::fromLocal8Bit(error.what());
    }
    return result;
}

PresortResult RunPresort(data::TTable& addresses, data::TXbEngine& engine, const QString& path,
                         const std::function<void(const QString& status)>& status,
                         const std::function<bool()>& afterRecord) {
    PresortResult result = MakePresort(addresses, engine, status, afterRecord);
    if (result.outcome != PresortOutcome::Completed)
        return result;
    result.error = WritePresortFile(path, result.lines);
    if (!result.error.isEmpty())
        result.outcome = PresortOutcome::Failed;
    return result;
}

} // namespace labels
