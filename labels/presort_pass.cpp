#include "labels/presort_pass.h"

#include "data/xb_engine.h"

namespace labels {

bool ReadZipFields(data::TXbEngine& engine, const std::function<void(std::string_view zip)>& take,
                   const std::function<bool(unsigned recno)>& afterRecord) {
    engine.setOrderNumber(0);
    engine.TurboRead = true;
    bool cancelled = false;
    try {
        engine.scanField(QStringLiteral("ZIP"), [&](std::string_view zip, unsigned recno) {
            take(zip);
            cancelled = afterRecord && !afterRecord(recno);
            return !cancelled;
        });
    } catch (...) {
        engine.TurboRead = false;
        throw;
    }
    engine.TurboRead = false;
    return !cancelled;
}

std::optional<ZipTally> ReadZipTally(data::TXbEngine& engine,
                                     const std::function<bool(unsigned recno)>& afterRecord) {
    ZipTally tally;
    if (!ReadZipFields(
            engine, [&tally](std::string_view zip) { tally.add(zip); }, afterRecord))
        return std::nullopt;
    return tally;
}

PresortResult MakePresort(data::TXbEngine& engine,
                          const std::function<void(const QString& status)>& status,
                          const std::function<bool()>& afterRecord) {
    PresortResult result;
    auto show = [&](const QString& text) {
        if (status)
            status(text);
    };
    try {
        show(QStringLiteral("Reading database records..."));
        const std::optional<ZipTally> tally = ReadZipTally(engine, [&](unsigned recno) {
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

PresortResult RunPresort(data::TXbEngine& engine, const QString& path,
                         const std::function<void(const QString& status)>& status,
                         const std::function<bool()>& afterRecord) {
    PresortResult result = MakePresort(engine, status, afterRecord);
    if (result.outcome != PresortOutcome::Completed)
        return result;
    result.error = WritePresortFile(path, result.lines);
    if (!result.error.isEmpty())
        result.outcome = PresortOutcome::Failed;
    return result;
}

} // namespace labels
