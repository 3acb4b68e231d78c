#include "labels/zip_counts.h"

#include "labels/presort_pass.h"

#include "data/table_object.h"
#include "data/xb_engine.h"

namespace labels {

namespace {

constexpr std::size_t KeyLength = 5;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

QString GroupedCount(unsigned count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString ZipCountLine(const QString& key, unsigned count) {
    return key.left(10).leftJustified(10) + GroupedCount(count);
}

void ZipCounts::add(std::string_view zipField) {
    while (!zipField.empty() && zipField.back() == ' ')
        zipField.remove_suffix(1);
    const std::string_view key = zipField.substr(0, KeyLength);
    if (key.empty())
        ++blank_;
    else if (key.size() == KeyLength && isDigit(key.front()) && key >= "00000" &&
             key <= "99999-999")
        ++fiveDigits_[std::string(key)];
    else
        ++others_[std::string(key)];
}

QStringList ZipCounts::lines(const std::function<QString(std::string_view)>& decode) const {
    QStringList list;
    for (const auto& [key, count] : fiveDigits_)
        list << ZipCountLine(decode(key), count);
    list << QString() << QString();
    for (const auto& [key, count] : others_)
        list << ZipCountLine(decode(key), count);
    if (blank_ > 0)
        list << ZipCountLine(QStringLiteral("BLANK"), blank_);
    return list;
}

ZipCountResult CountZipCodes(data::TTable& table, data::TXbEngine& engine,
                             const std::function<void(const QString& status)>& status,
                             const std::function<bool()>& afterRecord) {
    auto show = [&](const QString& text) {
        if (status)
            status(text);
    };
    ZipCountResult result;
    const int order = engine.indexOrd();
    const unsigned record = table.recordNumber();
    try {
        show(QStringLiteral("Reading database records..."));
        ZipCounts counts;
        const bool read = ReadZipFields(
            engine, [&](std::string_view zip) { counts.add(zip); },
            [&](unsigned recno) {
                if (recno % 100 == 0)
                    show(QStringLiteral("Reading record %1").arg(recno));
                return !afterRecord || afterRecord();
            });
        if (read) {
            show(QStringLiteral("Sorting Zip Codes..."));
            result.lines = counts.lines([&table](std::string_view key) { return table.text(key); });
            result.outcome = ZipCountOutcome::Completed;
        }
    } catch (const std::exception& error) {
        result.outcome = ZipCountOutcome::Failed;
        result.error = QString::fromLocal8Bit(error.what());
    }
    try {
        engine.setOrderNumber(order);
        if (record > 0 && record <= engine.recCount())
            engine.go(record);
    } catch (const std::exception&) {
        // The table shows where it stands.
    }
    return result;
}

} // namespace labels
