// corvane-tool reports print / record print: the list reports (and the designed reports) of an
// address file, and one record with its memo, printed into a PDF through the "PDF file"
// printer by the same selection and print loops as the report dialogs.
#include "tools/command.h"
#include "tools/common_options.h"
#include "tools/console_dialogs.h"
#include "tools/gui_application.h"
#include "tools/terminal_gauge.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "reports/builtin_report_run.h"
#include "reports/builtin_reports.h"
#include "reports/designed_report_run.h"
#include "reports/loaded_report.h"
#include "reports/report_selection.h"
#include "reports/report_store.h"
#include "reports/single_record_run.h"

#include <QFileInfo>

#include <optional>
#include <ostream>

namespace tool {
namespace {

struct ReportOptions {
    QString db, filter, out, home, definition, title, fields;
    int builtin = 0;
    unsigned record = 0;
    bool memo = false, codes = false, titleGiven = false, fieldsGiven = false;
};

// Reads the options both commands know; `extra` takes the others and answers false for an
// option it does not know.
bool parseOptions(const Arguments& given, ReportOptions& o, std::ostream& err,
                  const std::function<bool(const std::string&, const std::string*)>& extra) {
    const Arguments args = TakeHome(given, o.home);
    bool usage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (args[i] == "--out" && value) {
            o.out = QString::fromStdString(*value);
            ++i;
        } else if (args[i].starts_with("--")) {
            if (!extra(args[i], value))
                usage = true;
            else if (value && args[i] != "--memo" && args[i] != "--codes")
                ++i;
        } else if (o.db.isEmpty()) {
            o.db = QString::fromStdString(args[i]);
        } else {
            usage = true;
        }
    }
    // Names on the command line are relative to the working folder, not the program's home.
    for (QString* name : {&o.db, &o.filter, &o.out})
        if (!name->isEmpty())
            *name = QFileInfo(*name).absoluteFilePath();
    if (o.db.isEmpty() || o.out.isEmpty() || QFileInfo(o.out).suffix().toLower() != "pdf")
        usage = true;
    (void)err;
    return !usage;
}

// A printer job onto the "PDF file" printer writing `out`.
void choosePdf(const QString& out) {
    platform::PrinterDevice& printer = platform::SharedPrinter();
    printer.selectPrinterByName(platform::PdfPrinterName);
    printer.pdfFileName = out;
}

// Runs the job; false after a message on `err` when it failed or wrote nothing.
bool runJob(pageout::TPagePrinter& job, const QString& out, TerminalGauge& gauge,
            std::ostream& err) {
    bool done = false;
    try {
        done = job.RunJob();
    } catch (const std::exception& error) {
        gauge.finish();
        err << "corvane-tool: " << error.what() << '\n';
        return false;
    }
    gauge.finish();
    if (!done || !QFileInfo::exists(out)) {
        err << "corvane-tool: cannot write " << out.toStdString() << '\n';
        return false;
    }
    return true;
}

// A designed report of REPORT.DBF, found by its description, over the records of the run.
int printDesigned(const ReportOptions& o, AddressRun& records, std::ostream& out,
                  std::ostream& err) {
    data::TTable list;
    data::TDataSource listSource;
    data::TXbEngine listEngine;
    listSource.setDataSet(&list);
    listEngine.DataSource = &listSource;
    if (!reports::OpenReports(list, listEngine))
        return ExitFailure;
    if (!reports::FindReport(list, o.definition)) {
        err << "corvane-tool: there is no report \"" << o.definition.toStdString()
            << "\" in REPORT.DBF\n";
        return ExitFailure;
    }
    reports::LoadedReport report;
    report.load(list, &records.engine);
    reports::DesignedRun run = report.run();
    choosePdf(o.out);
    pageout::TPagePrinter job;
    reports::ChooseReportPaper(job, run.variables, run.ppi);
    TerminalGauge gauge(err, "printing the report");
    run.afterRecord = [&](int printed) {
        gauge.show(int(std::min<qint64>(100, 100LL * printed / records.total)));
    };
    int printed = 0;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        printed = reports::PrintDesignedReport(page, records.table, run);
    };
    if (!runJob(job, o.out, gauge, err))
        return ExitFailure;
    out << "wrote " << o.out.toStdString() << ": " << printed << " records\n";
    return ExitOk;
}

const char* const ReportsUsage =
    "usage: corvane-tool reports print ADDRESS.DBF (--builtin 1..4 | --definition NAME) "
    "[--filter FILE.FLT] [--title TEXT] [--memo] [--codes] [--home DIR] --out FILE.pdf\n";

int printReport(const Arguments& args, std::ostream& out, std::ostream& err) {
    ReportOptions o;
    const bool parsed =
        parseOptions(args, o, err, [&o](const std::string& name, const std::string* value) {
            if (name == "--memo")
                o.memo = true;
            else if (name == "--codes")
                o.codes = true;
            else if (name == "--builtin" && value) {
                bool ok = false;
                o.builtin = QString::fromStdString(*value).toInt(&ok);
                return ok;
            } else if (name == "--definition" && value)
                o.definition = QString::fromStdString(*value);
            else if (name == "--filter" && value)
                o.filter = QString::fromStdString(*value);
            else if (name == "--title" && value) {
                o.title = QString::fromStdString(*value);
                o.titleGiven = true;
            } else
                return false;
            return true;
        });
    if (!parsed || (o.builtin == 0) == o.definition.isEmpty()) {
        err << ReportsUsage;
        return ExitUsage;
    }
    if (o.builtin < 0 || o.builtin > int(reports::BuiltInReports().size())) {
        err << "corvane-tool: --builtin takes a list report from 1 to "
            << reports::BuiltInReports().size() << '\n';
        return ExitUsage;
    }
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(o.home);
    AddressRun records;
    if (!records.open(o.db, o.filter, "print", err))
        return ExitFailure;
    if (!o.definition.isEmpty())
        return printDesigned(o, records, out, err);
    try {
        reports::StartBuiltInRun(records.table, records.engine, o.builtin, {}, 0);
    } catch (const std::exception& error) {
        err << "corvane-tool: " << error.what() << '\n';
        return ExitFailure;
    }

    choosePdf(o.out);
    pageout::TPagePrinter job;
    TerminalGauge gauge(err, "printing the report");
    reports::BuiltInRun run;
    run.report = o.builtin;
    run.title = o.titleGiven ? o.title : reports::DefaultReportTitle(o.builtin);
    run.printMemo = o.memo;
    run.printCodes = o.codes;
    run.afterRecord = [&](int printed) {
        gauge.show(int(std::min<qint64>(100, 100LL * printed / records.total)));
    };
    int printed = 0;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        printed = reports::PrintBuiltInReport(page, records.table, run);
    };
    if (!runJob(job, o.out, gauge, err))
        return ExitFailure;
    out << "wrote " << o.out.toStdString() << ": " << printed << " records\n";
    return ExitOk;
}

const char* const RecordUsage = "usage: corvane-tool record print ADDRESS.DBF --record N "
                                "[--fields LIST] [--home DIR] --out FILE.pdf\n";

// The rows and the memo that a list of field names (LNAME,CITY,MEMO or the box captions)
// chooses; nullopt after a message for a name that is neither.
std::optional<reports::SingleRecordRun> chosenFields(const QString& list, std::ostream& err) {
    reports::SingleRecordRun run;
    const QList<reports::RecordRow>& rows = reports::RecordRows();
    run.rows = QList<bool>(rows.size(), false);
    run.memo = false;
    for (const QString& given : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = given.trimmed();
        bool known = false;
        if (name.compare(QLatin1String("MEMO"), Qt::CaseInsensitive) == 0) {
            run.memo = known = true;
        } else if (name.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
            run.rows.fill(true);
            run.memo = known = true;
        }
        for (int i = 0; i < rows.size() && !known; ++i) {
            if (name.compare(QLatin1String(rows[i].field), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String(rows[i].box), Qt::CaseInsensitive) == 0) {
                run.rows[i] = known = true;
            }
        }
        if (!known) {
            err << "corvane-tool: \"" << name.toStdString()
                << "\" is no field of the record print; the fields are";
            for (const reports::RecordRow& row : rows)
                err << ' ' << row.field;
            err << " MEMO and ALL\n";
            return std::nullopt;
        }
    }
    return run;
}

int printRecord(const Arguments& args, std::ostream& out, std::ostream& err) {
    ReportOptions o;
    bool badNumber = false;
    const bool parsed =
        parseOptions(args, o, err, [&](const std::string& name, const std::string* value) {
            if (name == "--record" && value) {
                bool ok = false;
                o.record = QString::fromStdString(*value).toUInt(&ok);
                badNumber = !ok || o.record == 0;
            } else if (name == "--fields" && value) {
                o.fields = QString::fromStdString(*value);
                o.fieldsGiven = true;
            } else
                return false;
            return true;
        });
    if (!parsed || o.record == 0) {
        if (badNumber)
            err << "corvane-tool: --record takes a record number from 1 on\n";
        err << RecordUsage;
        return ExitUsage;
    }
    reports::SingleRecordRun run;
    if (o.fieldsGiven) {
        const auto chosen = chosenFields(o.fields, err);
        if (!chosen)
            return ExitUsage;
        run = *chosen;
    }
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(o.home);
    AddressRun records;
    if (!records.open(o.db, QString(), "print", err))
        return ExitFailure;
    if (o.record > records.engine.recCount()) {
        err << "corvane-tool: " << o.db.toStdString() << " has no record " << o.record
            << " (it has " << records.engine.recCount() << ")\n";
        return ExitFailure;
    }
    records.engine.go(o.record);
    if (records.engine.recNo() != o.record || records.table.fieldBool(QStringLiteral("ISDEL"))) {
        err << "corvane-tool: record " << o.record << " of " << o.db.toStdString()
            << " is deleted\n";
        return ExitFailure;
    }
    choosePdf(o.out);
    pageout::TPagePrinter job;
    TerminalGauge gauge(err, "printing the record");
    int pages = 0;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        pages = reports::PrintSingleRecord(page, records.table, run);
    };
    if (!runJob(job, o.out, gauge, err))
        return ExitFailure;
    out << "wrote " << o.out.toStdString() << ": record " << o.record << ", " << pages
        << (pages == 1 ? " page\n" : " pages\n");
    return ExitOk;
}

const Registration registrations[] = {
    Registration({"reports", "print",
                  "ADDRESS.DBF (--builtin 1..4 | --definition NAME) [--filter FILE.FLT] "
                  "[--title TEXT] [--memo] [--codes] [--home DIR] --out FILE.pdf",
                  "prints a list report (or a designed report) of every record, or of the "
                  "filter's records, into one PDF",
                  printReport}),
    Registration(
        {"record", "print", "ADDRESS.DBF --record N [--fields LIST] [--home DIR] --out FILE.pdf",
         "prints one record's fields, each under its label, and its memo into a PDF", printRecord}),
};

} // namespace
} // namespace tool
