#pragma once

// The print loop of the list reports: a page header with the title, the page number, the date
// and the column titles, then each record's lines, its codes and its memo.
#include "reports/builtin_reports.h"

#include <functional>

namespace data {
class TTable;
}
namespace pageout {
class TBasePageJob;
}

namespace reports {

struct BuiltInRun {
    int report = 1; // list item 1 to 4
    QString title;
    bool printMemo = false;
    bool printCodes = false;
    // Tested before each record: true ends the run there (a stopped preview).
    std::function<bool()> stopRequested;
    // After each record, with the records printed so far.
    std::function<void(int records)> afterRecord;
};

// The fields of the record the table shows.
ReportRecord RecordOf(const data::TTable& addresses);

// Prints the records from where the table stands to its end. Answers the records printed.
int PrintBuiltInReport(pageout::TBasePageJob& job, data::TTable& addresses, const BuiltInRun& run);

} // namespace reports
