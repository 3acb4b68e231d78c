#pragma once

// One record printed as a list of its fields, each under its label, with its memo below; a
// long memo goes on over further pages, each with the page number and date.
#include <QList>
#include <QString>

namespace data {
class TTable;
}
namespace pageout {
class TBasePageJob;
}

namespace reports {

// A field box of the current-record dialog: its caption, the label printed and the field
// printed ("DATE" prints in the short date format).
struct RecordRow {
    const char* box;
    const char* label;
    const char* field;
};

// The rows in print order (the memo is not a row: it prints below them).
const QList<RecordRow>& RecordRows();

struct SingleRecordRun {
    QList<bool> rows; // one flag per row of RecordRows(); missing flags count as ticked
    bool memo = true;
};

// The value a row prints for the record the table shows, trailing blanks removed.
QString RowValue(const data::TTable& record, const RecordRow& row);

// Prints the record the table shows. Answers the pages drawn.
int PrintSingleRecord(pageout::TBasePageJob& job, const data::TTable& record,
                      const SingleRecordRun& run);

} // namespace reports
