#pragma once

// REPORT.DBF, the list of the user's reports, and the report files its records name.
#include "reports/report_file.h"

#include <QString>

class QObject;

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace reports {

// The longest description REPORT.DBF keeps.
inline constexpr int MaxDescription = 60;
// What a report not yet saved is called.
inline const QString NewReportDescription = QStringLiteral("<new report>");
// The paper of a new report.
inline const QString NewReportLayout = QStringLiteral("Letter Size, Portrait");

// One record of REPORT.DBF: its name, its paper text and the report file's name in sysdata\.
struct ReportDefinition {
    unsigned record = 0;
    QString description;
    QString layout;
    QString binary;
};

// Opens REPORT.DBF (made, with its index, when missing) without its deleted records, in the
// order of the descriptions, at the first report. False after the message.
bool OpenReports(data::TTable& table, data::TXbEngine& engine);
// True while the table stands on a report (not past the last one).
bool HasReport(const data::TTable& table);
// The report the table stands on.
ReportDefinition CurrentReport(const data::TTable& table);

// The path of a report file in sysdata\; empty for a name that is no plain file name.
QString ReportPath(const QString& binary);
// "BIN00001.R" to "BIN99999.R": the first whose file is not in sysdata\; "BIN00000.R" when all
// are there, and empty when that one is taken too.
QString NextReportBinaryName();
// Said when NextReportBinaryName finds no name.
inline const QString NoReportNameMessage =
    QStringLiteral("There is no free name left for a new report file in the sysdata folder.");

// Saves the report: a new one is appended under a new file name, otherwise the current record
// is changed (a record without a usable file name gets a new one). The report file is written
// first, so that a record never names a file that failed to be written. `definition` takes the
// record and file name. False after the message.
bool SaveReport(data::TTable& table, bool isNew, ReportDefinition& definition,
                const ReportBands& bands, const ReportVariables& variables, double ppi);
// Loads the current report (or a new one) into the bands and variables and returns its
// definition. A new report is "<new report>" on Letter paper in portrait with the new-report
// variables. For a stored one the bands are emptied and its file read into them; a missing
// file leaves them empty and the variables as they were. A damaged file shows why and keeps
// what was read before the damage.
ReportDefinition LoadReport(const data::TTable& table, bool isNew, QObject& owner,
                            const ReportBands& bands, ReportVariables& variables, double ppi);
// Deletes the current report's record, then its file when there is one. False after the
// message.
bool DeleteReport(data::TTable& table, const ReportDefinition& definition);
// Appends "Clone of " + the description on the same paper with a byte-for-byte copy of the
// report file under a new name (no file when the old one cannot be read). False after the
// message; the table stands on the clone afterwards.
bool CloneReport(data::TTable& table, const ReportDefinition& source);

} // namespace reports
