// corvane-tool zip-counts ...: the records of an address file per ZIP code, as text lines and,
// when asked, as the "Zip Code Count Report" in a PDF, by the same count and report as the
// Count Zip Codes form.
#include "tools/command.h"
#include "tools/common_options.h"
#include "tools/console_dialogs.h"
#include "tools/gui_application.h"
#include "tools/terminal_gauge.h"

#include "labels/zip_counts.h"
#include "labels/zip_report.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

#include <QFileInfo>

#include <algorithm>
#include <ostream>

namespace tool {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

int countZips(const QString& db, const QString& filter, const QString& home, const QString& pdf,
              std::ostream& out, std::ostream& err) {
    const auto app = MakeGuiApplication();
    ConsoleDialogs dialogs(err);
    UseHome(home);
    AddressRun addresses;
    if (!addresses.open(db, filter, "count", err))
        return ExitFailure;
    const unsigned total = addresses.total;
    labels::ZipCountResult counted;
    {
        TerminalGauge gauge(err, "counting");
        unsigned read = 0;
        counted = labels::CountZipCodes(addresses.table, addresses.engine, {}, [&] {
            gauge.show(int(std::min<unsigned>(100, ++read * 100 / total)));
            return true;
        });
        gauge.finish();
    }
    if (counted.outcome != labels::ZipCountOutcome::Completed) {
        err << "corvane-tool: the count failed: " << text(counted.error) << '\n';
        return ExitFailure;
    }
    for (const QString& line : counted.lines)
        out << text(line) << '\n';
    if (pdf.isEmpty())
        return ExitOk;

    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    device.pdfFileName = pdf;
    pageout::TPagePrinter job;
    job.OnPrint = [&counted](pageout::TBasePageJob& j) {
        labels::DrawZipReport(j, counted.lines, {});
    };
    if (!job.RunJob() || !QFileInfo::exists(pdf)) {
        err << "corvane-tool: could not write " << text(pdf) << '\n';
        return ExitFailure;
    }
    err << "wrote " << text(pdf) << ": " << job.CurrentPage() << " pages\n";
    return ExitOk;
}

int zipCounts(const Arguments& given, std::ostream& out, std::ostream& err) {
    QString home;
    const std::optional<AddressFilterOut> parsed = ParseAddressFilterOut(TakeHome(given, home));
    const QString pdf = parsed ? parsed->out : QString();
    bool usage = !parsed;
    if (!pdf.isEmpty() && QFileInfo(pdf).suffix().compare("pdf", Qt::CaseInsensitive) != 0)
        usage = true;
    if (usage) {
        err << "usage: corvane-tool zip-counts ADDRESS.DBF [--filter FILE.FLT] [--out FILE.pdf] "
               "[--home DIR]\n";
        return ExitUsage;
    }
    try {
        return countZips(parsed->db, parsed->filter, home, pdf, out, err);
    } catch (const std::exception& error) {
        err << "corvane-tool: " << error.what() << '\n';
        return ExitFailure;
    }
}

const Registration registration({"zip-counts", "",
                                 "ADDRESS.DBF [--filter FILE.FLT] [--out FILE.pdf] [--home DIR]",
                                 "the records per ZIP code, one line each (ZIP, then the count); "
                                 "with --out also the Zip Code Count Report as a PDF",
                                 zipCounts});

} // namespace
} // namespace tool
