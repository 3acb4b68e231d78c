// corvane-tool labels ...: the label definitions of LABEL.DBF, label runs of an address file
// into a PDF through the "PDF file" printer, and the bulk-mail presort, by the same loop,
// layouts and presort as the label setup screen.
#include "tools/command.h"
#include "tools/common_options.h"
#include "tools/console_dialogs.h"
#include "tools/gui_application.h"
#include "tools/terminal_gauge.h"

#include "data/address_file.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "labels/label_definition.h"
#include "labels/label_job.h"
#include "labels/label_paper.h"
#include "labels/label_run.h"
#include "labels/label_store.h"
#include "labels/presort_pass.h"
#include "labels/ready_labels.h"
#include "layout/label_panel.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <ostream>

namespace tool {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

// LABEL.DBF of the program's home, made with the catalog and the ready definitions when the
// home is new.
struct DefinitionFile {
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;

    bool open() {
        labels::InstallShippedLabels();
        source.setDataSet(&table);
        engine.DataSource = &source;
        return labels::OpenLabels(table, engine);
    }
};

int list(const Arguments& given, std::ostream& out, std::ostream& err) {
    QString home;
    const Arguments args = TakeHome(given, home);
    if (!args.empty()) {
        err << "usage: corvane-tool labels list [--home DIR]\n";
        return ExitUsage;
    }
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(home);
    DefinitionFile definitions;
    if (!definitions.open())
        return ExitFailure;
    for (const labels::DefinitionEntry& entry : labels::ListDefinitions(definitions.table)) {
        definitions.engine.go(entry.record);
        const labels::LabelDefinition d = labels::ReadDefinition(definitions.table);
        out << text(d.description) << '\t' << text(labels::SheetName(d)) << '\t' << d.sheet.across
            << " x " << d.sheet.down << '\t' << text(d.paperSize) << '\t' << text(d.layoutFile)
            << '\n';
    }
    return ExitOk;
}

struct PrintOptions {
    QString db, definition, filter, positions, out, home;
    bool presort = false;
    int copies = 1;
    unsigned startRecord = 0;
};

// A number from `low` to `high`, or nothing.
std::optional<int> number(const std::string& given, int low, int high) {
    bool ok = false;
    const int value = QString::fromStdString(given).toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<PrintOptions> parsePrint(const Arguments& given, std::ostream& err) {
    PrintOptions o;
    const Arguments args = TakeHome(given, o.home);
    bool usage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        const std::string& a = args[i];
        if (a == "--definition" && value) {
            o.definition = QString::fromStdString(args[++i]);
        } else if (a == "--filter" && value) {
            o.filter = QString::fromStdString(args[++i]);
        } else if (a == "--positions" && value) {
            o.positions = QString::fromStdString(args[++i]);
        } else if (a == "--out" && value) {
            o.out = QString::fromStdString(args[++i]);
        } else if (a == "--presort") {
            o.presort = true;
        } else if (a == "--copies" && value) {
            const auto copies = number(args[++i], 1, 99);
            if (!copies)
                err << "corvane-tool: --copies takes a number from 1 to 99\n";
            o.copies = copies.value_or(1);
            usage = usage || !copies;
        } else if (a == "--start-record" && value) {
            const auto start = number(args[++i], 1, 2147483647);
            if (!start)
                err << "corvane-tool: --start-record takes a record number from 1\n";
            o.startRecord = unsigned(start.value_or(0));
            usage = usage || !start;
        } else if (o.db.isEmpty() && !a.starts_with("--")) {
            o.db = QString::fromStdString(a);
        } else {
            usage = true;
        }
    }
    if (o.presort && o.copies > 1) {
        err << "corvane-tool: a presorted run prints one label a record; leave out --copies\n";
        usage = true;
    }
    // Names on the command line are relative to the working folder, not the program's home.
    for (QString* name : {&o.db, &o.filter, &o.out})
        if (!name->isEmpty())
            *name = QFileInfo(*name).absoluteFilePath();
    if (o.db.isEmpty() || o.definition.isEmpty() ||
        QFileInfo(o.out).suffix().compare("pdf", Qt::CaseInsensitive) != 0)
        usage = true;
    if (usage) {
        err << "usage: corvane-tool labels print ADDRESS.DBF --definition NAME [--filter FILE.FLT] "
               "[--presort] [--positions MASK] [--copies N] [--start-record N] --out FILE.pdf "
               "[--home DIR]\n";
        return std::nullopt;
    }
    return o;
}

// Positions as the user counts them, from 1 row by row: "1-3,7" (all when empty). Nothing
// when the text names no position of the sheet or one past it.
std::optional<labels::PositionMask> parsePositions(const QString& given,
                                                   const labels::SheetGeometry& sheet) {
    if (given.trimmed().isEmpty())
        return labels::AllPositions();
    labels::PositionMask mask{};
    const int count = std::min(labels::PositionCount(sheet), labels::MaxPositions);
    for (const QString& part : given.split(u',')) {
        const QStringList ends = part.split(u'-');
        bool okFirst = false, okLast = true;
        const int first = ends.value(0).trimmed().toInt(&okFirst);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&okLast) : first;
        if (ends.size() > 2 || !okFirst || !okLast || first < 1 || last < first || last > count)
            return std::nullopt;
        for (int position = first; position <= last; ++position)
            mask[std::size_t(position - 1)] = true;
    }
    return mask;
}

int printLabels(const std::optional<PrintOptions>& o, std::ostream& out, std::ostream& err) {
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(o->home);

    AddressRun addresses;
    if (!addresses.open(o->db, o->filter, "print", err))
        return ExitFailure;
    if (o->startRecord > addresses.table.recordCount()) {
        err << "corvane-tool: " << text(o->db) << " has " << addresses.table.recordCount()
            << " records, no record " << o->startRecord << '\n';
        return ExitFailure;
    }
    DefinitionFile definitions;
    if (!definitions.open())
        return ExitFailure;
    const unsigned record = labels::FindDefinition(definitions.table, o->definition);
    if (record == 0) {
        err << "corvane-tool: there is no label definition \"" << text(o->definition)
            << "\"; corvane-tool labels list names them\n";
        return ExitFailure;
    }
    definitions.engine.go(record);
    const labels::LabelDefinition definition = labels::ReadDefinition(definitions.table);
    if (const QString problem = labels::SheetNotPrintable(definition); !problem.isEmpty()) {
        err << "corvane-tool: " << text(problem) << '\n';
        return ExitFailure;
    }
    const auto mask = parsePositions(o->positions, definition.sheet);
    if (!mask) {
        err << "corvane-tool: --positions names positions from 1 to "
            << std::min(labels::PositionCount(definition.sheet), labels::MaxPositions)
            << ", as in 1-3,7\n";
        return ExitUsage;
    }

    layout::TGLabelPanel surface;
    if (const QString problem = labels::LoadLabelLayout(surface, definition); !problem.isEmpty()) {
        err << "corvane-tool: " << text(problem) << '\n';
        return ExitFailure;
    }
    surface.SetRecordSource(&addresses.table);
    surface.SetMemoReader(&addresses.engine);

    const unsigned total = addresses.total;
    selection::RunRecords records;
    records.startFromCurrent = o->startRecord > 0;
    labels::StartLabelRun(addresses.table, addresses.engine, records, o->startRecord);

    labels::LabelRun run;
    run.surface = &surface;
    run.addresses = &addresses.table;
    run.engine = &addresses.engine;
    run.sheet = definition.sheet;
    run.mask = *mask;
    run.copies = o->copies;
    run.presort = o->presort;
    std::optional<labels::ZipOrder> zipOrder;
    if (o->presort) {
        TerminalGauge gauge(err, "presorting");
        unsigned read = 0;
        const labels::PresortResult presort = labels::MakePresort(addresses.engine, {}, [&] {
            gauge.show(int(std::min<unsigned>(100, ++read * 100 / total)));
            return true;
        });
        if (presort.outcome != labels::PresortOutcome::Completed) {
            err << "corvane-tool: the presort failed: " << text(presort.error) << '\n';
            return ExitFailure;
        }
        run.presortLines = presort.lines;
        zipOrder.emplace(addresses.engine);
    }

    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    device.pdfFileName = o->out;
    pageout::TPagePrinter job;
    if (!labels::SetLabelPaper(job, definition).isEmpty()) {
        const labels::ExpectedPaper paper = labels::ExpectedPaperOf(definition);
        err << "corvane-tool: the page cannot be set to " << paper.width << " x " << paper.length
            << " inches\n";
        return ExitFailure;
    }
    TerminalGauge gauge(err, "printing");
    unsigned done = 0;
    run.afterRecord = [&] { gauge.show(int(std::min<unsigned>(100, ++done * 100 / total))); };
    int printed = 0;
    job.OnPrint = [&](pageout::TBasePageJob& j) { printed = labels::PrintLabels(j, run); };
    surface.SetPrinting(true);
    const bool ran = job.RunJob();
    surface.SetPrinting(false);
    gauge.finish();
    if (!ran || !QFileInfo::exists(o->out)) {
        err << "corvane-tool: could not write " << text(o->out) << '\n';
        return ExitFailure;
    }
    out << "wrote " << text(o->out) << ": " << printed << " labels, " << job.CurrentPage()
        << " pages\n";
    return ExitOk;
}

int print(const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::optional<PrintOptions> o = parsePrint(args, err);
    if (!o)
        return ExitUsage;
    try {
        return printLabels(o, out, err);
    } catch (const std::exception& error) {
        err << "corvane-tool: " << error.what() << '\n';
        return ExitFailure;
    }
}

int presort(const Arguments& given, std::ostream& out, std::ostream& err) {
    QString home;
    const std::optional<AddressFilterOut> parsed = ParseAddressFilterOut(TakeHome(given, home));
    if (!parsed || parsed->out.isEmpty()) {
        err << "usage: corvane-tool labels presort ADDRESS.DBF [--filter FILE.FLT] --out FILE.PSL "
               "[--home DIR]\n";
        return ExitUsage;
    }
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(home);
    AddressRun addresses;
    if (!addresses.open(parsed->db, parsed->filter, "presort", err))
        return ExitFailure;
    const unsigned total = addresses.total;
    TerminalGauge gauge(err, "presorting");
    unsigned read = 0;
    const labels::PresortResult result = labels::RunPresort(addresses.engine, parsed->out, {}, [&] {
        gauge.show(int(std::min<unsigned>(100, ++read * 100 / total)));
        return true;
    });
    gauge.finish();
    if (result.outcome != labels::PresortOutcome::Completed) {
        err << "corvane-tool: the presort failed: " << text(result.error) << '\n';
        return ExitFailure;
    }
    const auto groups =
        std::count_if(result.lines.begin(), result.lines.end(),
                      [](const QString& line) { return labels::IsMarkerLine(line); });
    out << "wrote " << text(parsed->out) << ": " << result.lines.size() - groups << " ZIP codes in "
        << groups << " groups\n";
    return ExitOk;
}

const Registration registrations[] = {
    Registration({"labels", "list", "[--home DIR]",
                  "the label definitions of LABEL.DBF: description, sheet, labels across x down, "
                  "paper and layout file, tab-separated",
                  list}),
    Registration({"labels", "print",
                  "ADDRESS.DBF --definition NAME [--filter FILE.FLT] [--presort] "
                  "[--positions MASK] [--copies N] [--start-record N] --out FILE.pdf [--home DIR]",
                  "prints the labels of every record (or the filter's records) into a PDF; "
                  "MASK names the positions of each sheet to use, from 1 row by row, as 1-3,7",
                  print}),
    Registration({"labels", "presort",
                  "ADDRESS.DBF [--filter FILE.FLT] --out FILE.PSL [--home DIR]",
                  "the bulk-mail presort of the records: ZIP codes in 5-digit, 3-digit and area "
                  "distribution centre groups, each led by its marker line",
                  presort}),
};

} // namespace
} // namespace tool
