// corvane-tool barcode ...: one postal mark or symbol drawn onto a Letter page through the page
// output engine and the "PDF file" printer, as the envelopes and labels print it.
#include "tools/command.h"
#include "tools/gui_application.h"

#include "layout/barcode_printing.h"
#include "layout/fim_code.h"
#include "layout/postnet_code.h"
#include "layout/symbol_encoding.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"

#include <QFileInfo>
#include <QStringList>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What a command draws; each takes its own options.
enum class Mark { PostNet, Fim, Imb, Symbol };

struct BarcodeRequest {
    std::vector<std::string> data;
    QString pdf;
    double x = 1, y = 1;
    std::optional<std::pair<double, double>> size;
    std::string address;
    bool hasAddress = false;
    std::optional<layout::TPostNetBarCodeType> type;
};

std::optional<layout::TPostNetBarCodeType> typeOf(const std::string& digits) {
    if (digits == "5")
        return layout::pnbc5Digit;
    if (digits == "9")
        return layout::pnbc9Digit;
    if (digits == "11")
        return layout::pnbc11Digit;
    return std::nullopt;
}

// Two numbers of inches, "X,Y"; nothing when the text is not that.
std::optional<std::pair<double, double>> twoInches(const std::string& text) {
    const QStringList xy = QString::fromStdString(text).split(u',');
    bool okX = false, okY = false;
    if (xy.size() != 2)
        return std::nullopt;
    const double x = xy[0].trimmed().toDouble(&okX), y = xy[1].trimmed().toDouble(&okY);
    if (!okX || !okY || x < 0 || y < 0)
        return std::nullopt;
    return std::pair{x, y};
}

// Reads the arguments; an error message when they are wrong.
std::optional<std::string> parse(const tool::Arguments& args, Mark mark, BarcodeRequest& r) {
    const bool postnet = mark == Mark::PostNet;
    const size_t positionals = mark == Mark::Imb ? 2 : 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue) {
            r.pdf = QString::fromStdString(args[++i]);
        } else if (a == "--at" && hasValue) {
            const auto at = twoInches(args[++i]);
            if (!at)
                return "--at wants two positive numbers of inches, X,Y";
            std::tie(r.x, r.y) = *at;
        } else if (mark == Mark::Symbol && a == "--size" && hasValue) {
            r.size = twoInches(args[++i]);
            if (!r.size || r.size->first <= 0 || r.size->second <= 0)
                return "--size wants two positive numbers of inches, WIDTH,HEIGHT";
        } else if (postnet && a == "--address" && hasValue) {
            r.address = args[++i];
            r.hasAddress = true;
        } else if (postnet && a == "--type" && hasValue) {
            r.type = typeOf(args[++i]);
            if (!r.type)
                return "--type is 5, 9 or 11";
        } else if (r.data.size() < positionals && (a.empty() || a[0] != '-')) {
            r.data.push_back(a);
        } else {
            return "unexpected argument '" + a + "'";
        }
    }
    if (r.data.empty() || r.pdf.isEmpty())
        return "";
    return std::nullopt;
}

// Draws onto one Letter page of the PDF printer; false when the file was not written.
bool drawPage(const QString& pdf, const std::function<void(pageout::TBasePageJob&)>& draw) {
    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    device.pdfFileName = pdf;
    pageout::TPagePrinter printer;
    printer.SetTitle(QStringLiteral("Corvane barcode"));
    printer.ChoosePaper(1, 11, 8.5);
    printer.OnPrint = draw;
    return printer.RunJob() && QFileInfo::exists(pdf);
}

const char* usageOf(Mark mark) {
    switch (mark) {
    case Mark::PostNet:
        return "usage: corvane-tool barcode postnet ZIP --out FILE.pdf [--at X,Y] "
               "[--address LINE] [--type 5|9|11]\n";
    case Mark::Fim:
        return "usage: corvane-tool barcode fim A|B|C --out FILE.pdf [--at X,Y]\n";
    case Mark::Imb:
        return "usage: corvane-tool barcode imb TRACKING [ROUTING] --out FILE.pdf [--at X,Y]\n";
    case Mark::Symbol:
        break;
    }
    return "usage: corvane-tool barcode qr|datamatrix|code128 TEXT --out FILE.pdf [--at X,Y] "
           "[--size WIDTH,HEIGHT]\n";
}

int run(const tool::Arguments& args, std::ostream& out, std::ostream& err, Mark mark,
        layout::TSymbolCodeType symbology = layout::scQRCode) {
    const char* usage = usageOf(mark);
    BarcodeRequest r;
    if (const auto problem = parse(args, mark, r)) {
        if (!problem->empty())
            err << "corvane-tool: " << *problem << '\n';
        err << usage;
        return tool::ExitUsage;
    }
    const std::string& data = r.data.front();
    std::string drawn;
    std::function<void(pageout::TBasePageJob&)> draw;
    if (mark == Mark::PostNet) {
        // With an address line the delivery point is encoded too; else every digit found.
        const auto type = r.type.value_or(r.hasAddress ? layout::pnbc11Digit : layout::pnbc9Digit);
        drawn = layout::PostNetCode(data, r.address, type);
        if (drawn.empty()) {
            err << "corvane-tool: the ZIP code '" << data
                << "' gives no barcode (it needs at least 5 characters from 00000 to "
                   "99999-9999)\n";
            return tool::ExitFailure;
        }
        draw = [&](pageout::TBasePageJob& job) { layout::PrintPostNetBars(job, r.x, r.y, drawn); };
    } else if (mark == Mark::Fim) {
        const char letter = data.size() == 1 ? char(std::toupper((unsigned char)data[0])) : 0;
        if (letter < 'A' || letter > 'C') {
            err << "corvane-tool: the FIM type is A, B or C\n" << usage;
            return tool::ExitUsage;
        }
        const auto type = layout::TFIMBarCodeType(letter - 'A');
        drawn = std::string(1, layout::FimLetter(type));
        draw = [&r, type](pageout::TBasePageJob& job) {
            layout::PrintFimBars(job, r.x, r.y, type);
        };
    } else if (mark == Mark::Imb) {
        const layout::ImbBars bars = layout::EncodeImb(data, r.data.size() > 1 ? r.data[1] : "");
        if (bars.letters.empty()) {
            err << "corvane-tool: " << bars.error.toStdString() << '\n';
            return tool::ExitFailure;
        }
        drawn = bars.letters;
        draw = [&](pageout::TBasePageJob& job) { layout::PrintImbBars(job, r.x, r.y, drawn); };
    } else {
        const layout::SymbolMatrix symbol =
            layout::EncodeSymbol(symbology, QString::fromStdString(data));
        if (symbol.Empty()) {
            err << "corvane-tool: " << symbol.error.toStdString() << '\n';
            return tool::ExitFailure;
        }
        const auto [width, height] = r.size.value_or(
            symbology == layout::scCode128 ? std::pair{2.0, 0.5} : std::pair{1.0, 1.0});
        drawn = std::to_string(symbol.columns) + " x " + std::to_string(symbol.rows) + " modules";
        draw = [&r, symbol, width, height](pageout::TBasePageJob& job) {
            layout::PrintSymbol(job, symbol, QRectF(r.x, r.y, width, height));
        };
    }
    const auto app = tool::MakeGuiApplication();
    if (!drawPage(r.pdf, draw)) {
        err << "corvane-tool: could not write " << r.pdf.toStdString() << '\n';
        return tool::ExitFailure;
    }
    out << drawn << '\n';
    return tool::ExitOk;
}

const tool::Registration postnetCommand(
    {"barcode", "postnet", "ZIP --out FILE.pdf [--at X,Y] [--address LINE] [--type 5|9|11]",
     "draw the POSTNET barcode of a ZIP code (with the delivery point of an address line) on a "
     "Letter page at X,Y inches (default 1,1); prints the digits drawn, check digit included",
     [](const tool::Arguments& a, std::ostream& o, std::ostream& e) {
         return run(a, o, e, Mark::PostNet);
     }});

const tool::Registration fimCommand(
    {"barcode", "fim", "A|B|C --out FILE.pdf [--at X,Y]",
     "draw a facing identification mark on a Letter page at X,Y inches (default 1,1); prints "
     "its letter",
     [](const tool::Arguments& a, std::ostream& o, std::ostream& e) {
         return run(a, o, e, Mark::Fim);
     }});

const tool::Registration imbCommand(
    {"barcode", "imb", "TRACKING [ROUTING] --out FILE.pdf [--at X,Y]",
     "draw the Intelligent Mail barcode of a 20-digit tracking code and a routing code of 0, 5, "
     "9 or 11 digits on a Letter page at X,Y inches (default 1,1); prints its bars as the "
     "letters F, A, D and T",
     [](const tool::Arguments& a, std::ostream& o, std::ostream& e) {
         return run(a, o, e, Mark::Imb);
     }});

// The 2-D and linear symbols, one command each.
struct SymbolCommand {
    const char* name;
    layout::TSymbolCodeType type;
    const char* summary;
};
constexpr SymbolCommand SymbolCommands[] = {
    {"qr", layout::scQRCode, "draw the QR Code of a text (1 inch square by default)"},
    {"datamatrix", layout::scDataMatrix,
     "draw the Data Matrix symbol of a text (1 inch square by default)"},
    {"code128", layout::scCode128,
     "draw the Code 128 barcode of a text (2 by 0.5 inch by default)"},
};

const bool symbolCommandsRegistered = [] {
    for (const SymbolCommand& command : SymbolCommands)
        tool::Registration(
            {"barcode", command.name, "TEXT --out FILE.pdf [--at X,Y] [--size WIDTH,HEIGHT]",
             std::string(command.summary) +
                 ", quiet zone included, on a Letter page at X,Y inches (default 1,1); prints "
                 "its size in modules",
             [type = command.type](const tool::Arguments& a, std::ostream& o, std::ostream& e) {
                 return run(a, o, e, Mark::Symbol, type);
             }});
    return true;
}();

} // namespace
