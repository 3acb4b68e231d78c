// corvane-tool envelopes ...: the envelope definitions of ENVELOPE.DBF, listed or printed for
// the records of an address file into one PDF, by the same layout loading, placement and
// envelope loop as the envelope screen.
#include "tools/command.h"
#include "tools/common_options.h"
#include "tools/console_dialogs.h"
#include "tools/gui_application.h"
#include "tools/terminal_gauge.h"

#include "data/address_file.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "envelopes/envelope_run.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_store.h"
#include "envelopes/ready_envelopes.h"
#include "layout/envelope_panel.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/settings_file.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <ostream>

namespace tool {
namespace {

// The definitions of the program's home, ENVELOPE.DBF made (with the ready one) when missing.
struct EnvelopeFile {
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;

    bool open() {
        envelopes::InstallReadyEnvelopes();
        source.setDataSet(&table);
        engine.DataSource = &source;
        return envelopes::OpenEnvelopes(table, engine);
    }
};

QString sizeText(int code) {
    for (const envelopes::EnvelopeSizeItem& item : envelopes::EnvelopeSizeItems())
        if (item.code == code)
            return item.text.simplified();
    return QStringLiteral("paper code %1").arg(code);
}

int list(const Arguments& given, std::ostream& out, std::ostream& err) {
    QString home;
    const Arguments args = TakeHome(given, home);
    if (!args.empty()) {
        err << "usage: corvane-tool envelopes list [--home DIR]\n";
        return ExitUsage;
    }
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(home);
    EnvelopeFile file;
    if (!file.open())
        return ExitFailure;
    for (const envelopes::EnvelopeDefinition& definition :
         envelopes::ListEnvelopes(file.table, file.engine))
        out << definition.description.toStdString() << '\t'
            << sizeText(definition.code).toStdString() << '\t' << definition.binary.toStdString()
            << '\n';
    return ExitOk;
}

struct PrintOptions {
    QString db, definition, filter, out, home, feed;
    int paper = 0; // 0: the envelope's own paper
};

// Changes the feed by the words of --feed: left, centre (center), right; face-up, face-down;
// portrait, landscape; rotate, no-rotate. False for any other word.
bool applyFeedWords(const QString& words, envelopes::EnvelopeFeed& feed) {
    using F = envelopes::EnvelopeFeed;
    for (const QString& word : words.split(',', Qt::SkipEmptyParts)) {
        const QString w = word.trimmed().toLower();
        if (w == "left")
            feed.position = F::Left;
        else if (w == "centre" || w == "center")
            feed.position = F::Centre;
        else if (w == "right")
            feed.position = F::Right;
        else if (w == "face-up")
            feed.facing = F::FaceUp;
        else if (w == "face-down")
            feed.facing = F::FaceDown;
        else if (w == "portrait")
            feed.orientation = F::Portrait;
        else if (w == "landscape")
            feed.orientation = F::Landscape;
        else if (w == "rotate")
            feed.clockwiseRotation = true;
        else if (w == "no-rotate")
            feed.clockwiseRotation = false;
        else
            return false;
    }
    return true;
}

const char* const PrintUsage =
    "usage: corvane-tool envelopes print ADDRESS.DBF --definition NAME [--filter FILE.FLT] "
    "[--feed left|centre|right,face-up|face-down,portrait|landscape,rotate|no-rotate] "
    "[--paper CODE] --out FILE.pdf [--home DIR]\n";

std::optional<PrintOptions> parsePrint(const Arguments& given, std::ostream& err) {
    PrintOptions o;
    const Arguments args = TakeHome(given, o.home);
    bool usage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        if (args[i] == "--definition" && value)
            o.definition = QString::fromStdString(args[++i]);
        else if (args[i] == "--filter" && value)
            o.filter = QString::fromStdString(args[++i]);
        else if (args[i] == "--out" && value)
            o.out = QString::fromStdString(args[++i]);
        else if (args[i] == "--feed" && value)
            o.feed = QString::fromStdString(args[++i]);
        else if (args[i] == "--paper" && value) {
            bool ok = false;
            o.paper = QString::fromStdString(args[++i]).toInt(&ok);
            if (!ok || o.paper <= 0) {
                err << "corvane-tool: --paper takes a paper-size code (1 Letter, 9 A4, 20 "
                       "Envelope #10, ...)\n";
                usage = true;
            }
        } else if (o.db.isEmpty() && !args[i].starts_with("--"))
            o.db = QString::fromStdString(args[i]);
        else
            usage = true;
    }
    // Names on the command line are relative to the working folder, not the program's home.
    for (QString* name : {&o.db, &o.filter, &o.out}) {
        if (!name->isEmpty())
            *name = QFileInfo(*name).absoluteFilePath();
    }
    if (o.db.isEmpty() || o.definition.isEmpty() || o.out.isEmpty() ||
        QFileInfo(o.out).suffix().toLower() != "pdf")
        usage = true;
    if (usage) {
        err << PrintUsage;
        return std::nullopt;
    }
    return o;
}

int print(const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::optional<PrintOptions> o = parsePrint(args, err);
    if (!o)
        return ExitUsage;
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(o->home);

    envelopes::EnvelopeFeed feed = envelopes::ReadEnvelopeFeed(platform::SettingsFile::program());
    if (!applyFeedWords(o->feed, feed)) {
        err << "corvane-tool: --feed takes words from left, centre, right, face-up, face-down, "
               "portrait, landscape, rotate and no-rotate, separated by commas\n";
        return ExitUsage;
    }

    AddressRun records;
    if (!records.open(o->db, o->filter, "print", err))
        return ExitFailure;

    EnvelopeFile file;
    if (!file.open())
        return ExitFailure;
    const auto definition = envelopes::FindEnvelope(file.table, file.engine, o->definition);
    if (!definition) {
        err << "corvane-tool: there is no envelope definition \"" << o->definition.toStdString()
            << "\"; corvane-tool envelopes list names them\n";
        return ExitFailure;
    }
    const QSizeF size = envelopes::EnvelopeSize(definition->code);
    if (size.width() < 0) {
        err << "corvane-tool: the definition \"" << definition->description.toStdString()
            << "\" has the paper code " << definition->code << ", which is no envelope size\n";
        return ExitFailure;
    }
    layout::TEnvelopePanel surface;
    surface.SetMemoReader(&records.engine);
    if (!envelopes::LoadEnvelopeLayout(surface, definition->binary))
        return ExitFailure;

    platform::PrinterDevice& printer = platform::SharedPrinter();
    printer.selectPrinterByName(platform::PdfPrinterName);
    printer.pdfFileName = o->out;
    pageout::TPagePrinter job;
    if (!job.ChoosePaper(o->paper > 0 ? o->paper : definition->code, 0, 0)) {
        err << "corvane-tool: " << o->paper << " is no paper-size code the PDF printer knows\n";
        return ExitFailure;
    }
    job.SetOrientation(feed.orientation == envelopes::EnvelopeFeed::Landscape
                           ? pageout::Orientation::Landscape
                           : pageout::Orientation::Portrait);

    TerminalGauge gauge(err, "printing envelopes");
    envelopes::EnvelopeRun run;
    run.envelope = size;
    run.feed = feed;
    run.afterEnvelope = [&](int printed) { gauge.show(int(100.0 * printed / records.total)); };
    int printed = 0;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        printed = envelopes::PrintEnvelopes(page, surface, records.table, run);
    };
    bool done = false;
    try {
        done = job.RunJob();
    } catch (const std::exception& error) {
        gauge.finish();
        err << "corvane-tool: " << error.what() << '\n';
        return ExitFailure;
    }
    gauge.finish();
    if (!done || !QFileInfo::exists(o->out)) {
        err << "corvane-tool: cannot write " << o->out.toStdString() << '\n';
        return ExitFailure;
    }
    out << "wrote " << o->out.toStdString() << ": " << printed << " envelopes\n";
    return ExitOk;
}

const Registration registrations[] = {
    Registration({"envelopes", "list", "[--home DIR]",
                  "the envelope definitions of ENVELOPE.DBF: description, size and layout file",
                  list}),
    Registration({"envelopes", "print",
                  "ADDRESS.DBF --definition NAME [--filter FILE.FLT] [--feed WORDS] "
                  "[--paper CODE] --out FILE.pdf [--home DIR]",
                  "prints a definition's envelope for every record (or the filter's records) "
                  "into one PDF, placed on the page as the feed says",
                  print}),
};

} // namespace
} // namespace tool
