#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace labels {

// A count with a comma between each group of three digits ("1,234").
QString GroupedCount(unsigned count);
// One line of the count list: the key left-justified and cut to 10 characters, then the count
// with its thousands separators.
QString ZipCountLine(const QString& key, unsigned count);

// The records per ZIP code beginning: the first five characters of each ZIP field (trailing
// blanks left off). A five-character beginning that starts with a digit and lies, in plain
// byte order, between "00000" and "99999-999" is a five-digit ZIP; any other is listed apart;
// an empty ZIP counts as "BLANK".
class ZipCounts {
public:
    void add(std::string_view zipField);

    // The count list: the five-digit ZIPs in order, two empty lines, the other beginnings in
    // order, then the "BLANK" line when a ZIP was empty. `decode` makes a key into text (the
    // table's code page).
    QStringList lines(const std::function<QString(std::string_view)>& decode) const;

private:
    std::map<std::string, unsigned> fiveDigits_;
    std::map<std::string, unsigned> others_;
    unsigned blank_ = 0;
};

enum class ZipCountOutcome { Completed, Cancelled, Failed };

struct ZipCountResult {
    ZipCountOutcome outcome = ZipCountOutcome::Cancelled;
    QString error; // why it failed
    QStringList lines;
};

// Counts the ZIP codes of the records the address table's query admits. The table's order and
// current record are given back afterwards, whatever happened. `status` gets "Reading database
// records...", "Reading record N" every 100th record number and "Sorting Zip Codes...";
// `afterRecord` answering false cancels.
ZipCountResult CountZipCodes(data::TTable& table, data::TXbEngine& engine,
                             const std::function<void(const QString& status)>& status,
                             const std::function<bool()>& afterRecord);

} // namespace labels
