/*
 * Keeps designed reports as records of a report table (DESCRIPT, LAYOUT, BINARY), each paired with
 * a layout file in sysdata named by BINARY. Save and clone write the file before posting the
 * record, and remove a new file when the post fails. Delete removes the record first, then its
 * file. ReportPath maps a BINARY value to a path inside sysdata and gives an empty path for a name
 * it rejects. Save, delete and clone show any failure as a message and return false; load shows a
 * damaged file and still returns the definition.
 */
#include "reports/report_store.h"

#include "data/address_file.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/base_panel.h"
#include "layout/layout_file_names.h"
#include "layout/layout_format.h"
#include "platform/dialogs.h"
#include "platform/path_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace reports {

namespace {

// Writes the three fields of the record being edited or appended and posts it; a failure
// leaves the table as it was and throws.
void writeRecord(data::TTable& table, const ReportDefinition& definition) {
    try {
        // A longer description is cut to MaxDescription characters.
        table.setFieldText(QStringLiteral("DESCRIPT"), definition.description.left(MaxDescription));
        table.setFieldText(QStringLiteral("LAYOUT"), definition.layout);
        table.setFieldText(QStringLiteral("BINARY"), definition.binary);
        table.post();
    } catch (...) {
        // Cancel drops the pending insert or edit, so no half-written record stays open.
        table.cancel();
        throw;
    }
}

// Copies a file in blocks of 2048 bytes; the copy is complete or not there.
bool copyFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return true; // nothing to copy
    // QSaveFile writes to a temporary file and replaces the target only on commit; an early return
    // leaves the target untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char block[2048];
    for (;;) {
        const qint64 read = in.read(block, sizeof block);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(block, read) != read)
            return false;
    }
    return out.commit();
}

void removeFile(const QString& binary) {
    const QString path = ReportPath(binary);
    // An empty path from a rejected name removes nothing.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
}

QString errorText(const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
}

} // namespace

bool OpenReports(data::TTable& table, data::TXbEngine& engine) {
    return data::OpenReportTable(table, engine) &&
           data::ShowDefinitionsByDescription(table, engine);
}

bool HasReport(const data::TTable& table) {
    // The record number must lie in 1 to recordCount; an empty table, with a count of 0, never has
    // a report.
    return table.active() && !table.eof() && table.recordNumber() >= 1 &&
           table.recordNumber() <= table.recordCount();
}

ReportDefinition CurrentReport(const data::TTable& table) {
    // The record number is kept so that the same report can be edited later.
    return {table.recordNumber(), table.fieldText(QStringLiteral("DESCRIPT")).trimmed(),
            table.fieldText(QStringLiteral("LAYOUT")).trimmed(),
            table.fieldText(QStringLiteral("BINARY")).trimmed()};
}

QString ReportPath(const QString& binary) {
    const QString name = binary.trimmed();
    // Separators and "." or ".." are rejected, so a BINARY value such as "..\\X" gives an empty
    // path instead of one outside sysdata.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return platform::RealPathIn(platform::RealPath(QStringLiteral("sysdata\\")), name);
}

QString NextReportBinaryName() {
    const QString name = layout::NewLayoutFileName(QStringLiteral("R"));
    if (!name.isEmpty())
        return name;
    // Every numbered name is taken: the one name left over, unless a report has it already.
    const QString last = QStringLiteral("BIN00000.R");
    // An empty result means no name is left.
    return platform::PathExists(QStringLiteral("sysdata\\") + last) ? QString() : last;
}

bool SaveReport(data::TTable& table, bool isNew, ReportDefinition& definition,
                const ReportBands& bands, const ReportVariables& variables, double ppi) {
    if (!isNew && !HasReport(table))
        isNew = true; // the record went away meanwhile: keep the work as a new report
    ReportDefinition saving = definition;
    // An existing report whose BINARY gives no usable path is given a fresh file name.
    if (isNew || ReportPath(saving.binary).isEmpty()) {
        saving.binary = NextReportBinaryName();
        if (saving.binary.isEmpty()) {
            platform::ShowInfo(NoReportNameMessage);
            return false;
        }
    }
    try {
        // The folder is created if missing, so the first save can write its file.
        QDir().mkpath(platform::RealPath(QStringLiteral("sysdata\\")));
        // Only layout errors are caught here; any other exception from the write leaves this
        // function.
        SaveReportFile(ReportPath(saving.binary), bands, variables, ppi);
    } catch (const layout::LayoutError& error) {
        platform::ShowInfo(error.message());
        return false;
    }
    try {
        if (isNew)
            table.insert();
        else
            table.edit();
        writeRecord(table, saving);
    } catch (const std::exception& error) {
        if (isNew)
            removeFile(saving.binary);
        platform::ShowInfo(errorText(error));
        return false;
    }
    saving.record = table.recordNumber();
    // The caller's definition changes only after both the file and the record are saved.
    definition = saving;
    return true;
}

ReportDefinition LoadReport(const data::TTable& table, bool isNew, QObject& owner,
                            const ReportBands& bands, ReportVariables& variables, double ppi) {
    // The panels are cleared before anything is loaded, so a new report or one without a file
    // starts with empty bands.
    for (layout::TGBasePanel* band : {bands.header, bands.detail, bands.footer})
        band->ClearObjects();
    if (isNew || !HasReport(table)) {
        ResetForNewReport(variables, ppi);
        return {0, NewReportDescription, NewReportLayout, {}};
    }
    const ReportDefinition definition = CurrentReport(table);
    const QString path = ReportPath(definition.binary);
    // A report whose file is missing keeps its record; the bands stay empty and the variables
    // unchanged.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return definition;
    try {
        LoadReportFile(path, owner, bands, variables, ppi);
    } catch (const layout::LayoutError& error) {
        platform::ShowInfo(QStringLiteral("The report file %1 is damaged: %2")
                               .arg(QDir::toNativeSeparators(path), error.message()));
    }
    // A damaged file still returns the definition, with whatever the load put into the bands.
    return definition;
}

bool DeleteReport(data::TTable& table, const ReportDefinition& definition) {
    try {
        // The record goes first; if deleting it fails, the file is kept as well.
        table.deleteRecord();
    } catch (const std::exception& error) {
        platform::ShowInfo(errorText(error));
        return false;
    }
    removeFile(definition.binary);
    return true;
}

bool CloneReport(data::TTable& table, const ReportDefinition& source) {
    // The clone's description may be longer than the source's; writeRecord cuts it to
    // MaxDescription.
    ReportDefinition clone{0, QStringLiteral("Clone of ") + source.description, source.layout,
                           NextReportBinaryName()};
    if (clone.binary.isEmpty()) {
        platform::ShowInfo(NoReportNameMessage);
        return false;
    }
    // The copy is written first, so that a failure leaves no record without its file.
    const QString from = ReportPath(source.binary);
    // A source without a file clones only the record.
    if (!from.isEmpty() && QFileInfo(from).isFile() && !copyFile(from, ReportPath(clone.binary))) {
        // Removes whatever the failed copy may have left under the clone's name.
        removeFile(clone.binary);
        platform::ShowInfo(QStringLiteral("Unable to copy the report file %1")
                               .arg(QDir::toNativeSeparators(from)));
        return false;
    }
    try {
        table.insert();
        writeRecord(table, clone);
    } catch (const std::exception& error) {
        removeFile(clone.binary);
        platform::ShowInfo(errorText(error));
        return false;
    }
    return true;
}

} // namespace reports
