// corvane-tool barcode: the marks are read back from the PDF page as a scanner would read them,
// at 1000 dots per inch, so that one pixel is a thousandth of an inch.
#include "tests/tools/tool_run.h"
#include "tests/xbase/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace xbase::test {
namespace {

constexpr int Dpi = 1000;

// A grey page cut from the PDF: the area from (1, 1) inch, 3.2 inches wide and 1 high.
struct Scan {
    int width = 0, height = 0;
    std::string pixels;
    bool dark(int x, int y) const { return (unsigned char)pixels[size_t(y) * width + x] < 128; }
};

Scan scan(const TempDir& dir, const std::filesystem::path& pdf) {
    const std::string prefix = (dir / "scan").string();
    const std::string command = "pdftoppm -r " + std::to_string(Dpi) +
                                " -x 1000 -y 1000 -W 3200 -H 1000 -gray -singlefile " +
                                quoted(pdf.string()) + " " + quoted(prefix);
    if (std::system(command.c_str()) != 0)
        return {};
    const std::string data = slurp(prefix + ".pgm");
    Scan s;
    int maxValue = 0, used = 0;
    if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &s.width, &s.height, &maxValue, &used) != 3)
        return {};
    s.pixels = data.substr(size_t(used) + 1);
    return s;
}

struct DarkRun {
    int start, length;
};
// The dark runs of one row.
std::vector<DarkRun> rowRuns(const Scan& s, int y) {
    std::vector<DarkRun> runs;
    for (int x = 0; x < s.width; ++x) {
        if (!s.dark(x, y))
            continue;
        int end = x;
        while (end < s.width && s.dark(end, y))
            ++end;
        runs.push_back({x, end - x});
        x = end;
    }
    return runs;
}
// The height of the dark run of one column that reaches the row `y`.
int columnRun(const Scan& s, int x, int y, int* top) {
    int first = y, last = y;
    while (first > 0 && s.dark(x, first - 1))
        --first;
    while (last + 1 < s.height && s.dark(x, last + 1))
        ++last;
    *top = first;
    return last - first + 1;
}

// The bars drawn at (1.25, 1.25) inch: '|' full, '.' half, with their geometry checked to
// 0.002 inch on the way.
std::string readPostNet(const Scan& s) {
    const std::vector<DarkRun> bars = rowRuns(s, 250 + 110); // through every bar
    std::string text;
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].start, 250 + 46 * int(i), 2) << "bar " << i;
        EXPECT_NEAR(bars[i].length, 15, 2) << "bar " << i;
        int top = 0;
        const int height = columnRun(s, bars[i].start + bars[i].length / 2, 250 + 110, &top);
        const bool full = height > 90;
        EXPECT_NEAR(height, full ? 125 : 55, 2) << "bar " << i;
        EXPECT_NEAR(top + height, 375, 2) << "bar " << i; // bottoms in line
        text += full ? '|' : '.';
    }
    return text;
}

TEST(BarcodeTool, PostNetBarsOnThePage) {
    TempDir dir;
    const auto pdf = dir / "postnet.pdf";
    const struct {
        std::vector<std::string> args;
        std::string digits, bars;
    } cases[] = {
        {{"12345"}, "123455", "|...||..|.|..||..|..|.|.|..|.|.|"},
        {{"12345-6789"},
         "1234567895",
         "|...||..|.|..||..|..|.|.|..||..|...|"
         "|..|.|.|...|.|.|"},
        {{"12345-6789", "--address", "123 1/2 MAIN ST"},
         "123456789230",
         "|...||..|.|..||..|..|.|.|..||..|...||..|.|.|....|.|..||.||...|"},
        {{"12345-6789", "--address", "PSC 3 BOX 12 APO AE", "--type", "11"},
         "123456789997",
         "|...||..|.|..||..|..|.|.|..||..|...||..|.|.|..|.|..|.|..|...||"},
        {{"12345-6789", "--type", "5"}, "123455", "|...||..|.|..||..|..|.|.|..|.|.|"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"barcode", "postnet"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", pdf.string(), "--at", "1.25,1.25"});
        const ToolRun run = tool(dir, args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.digits + "\n");
        const Scan s = scan(dir, pdf);
        ASSERT_GT(s.width, 0);
        EXPECT_EQ(readPostNet(s), c.bars) << c.args[0];
    }
}

TEST(BarcodeTool, FimSlotsOnThePage) {
    TempDir dir;
    const auto pdf = dir / "fim.pdf";
    const struct {
        const char* type;
        std::vector<int> barSlots;
    } cases[] = {
        {"A", {1, 3, 9, 15, 17}}, {"b", {1, 5, 7, 11, 13, 17}}, {"C", {1, 3, 7, 11, 15, 17}}};
    for (const auto& c : cases) {
        const ToolRun run =
            tool(dir, {"barcode", "fim", c.type, "--out", pdf.string(), "--at", "1.25,1.25"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, std::string(1, char(std::toupper(c.type[0]))) + "\n");
        const Scan s = scan(dir, pdf);
        ASSERT_GT(s.width, 0);
        const std::vector<DarkRun> bars = rowRuns(s, 500);
        ASSERT_EQ(bars.size(), c.barSlots.size()) << c.type;
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].start, 250 + 31.25 * (c.barSlots[i] - 1), 2) << c.type << i;
            EXPECT_NEAR(bars[i].length, 31.25, 2) << c.type << i;
            int top = 0;
            EXPECT_NEAR(columnRun(s, bars[i].start + 10, 500, &top), 562.5, 2) << c.type << i;
            EXPECT_NEAR(top, 250, 2);
        }
    }
}

// The Intelligent Mail bars drawn at (1.25, 1.25) inch, read by their tops and bottoms as
// F, A, D and T, each within the published tolerances: bar width 0.015 to 0.025 inch, 20 to 24
// bars an inch, full bars 0.125 to 0.165 high, ascenders and descenders 0.0825 to 0.1095,
// trackers 0.039 to 0.057.
std::string readImb(const Scan& s) {
    const int top = 250, trackerMiddle = top + 72;
    const std::vector<DarkRun> bars = rowRuns(s, trackerMiddle); // every bar crosses it
    std::string letters;
    int highest = INT_MAX, lowest = 0;
    for (const DarkRun& bar : bars) {
        EXPECT_GE(bar.length, 15);
        EXPECT_LE(bar.length, 25);
        int barTop = 0;
        const int height = columnRun(s, bar.start + bar.length / 2, trackerMiddle, &barTop);
        highest = std::min(highest, barTop);
        lowest = std::max(lowest, barTop + height);
        letters += height > 120 ? 'F' : height < 70 ? 'T' : barTop < trackerMiddle - 40 ? 'A' : 'D';
        const auto [least, most] = letters.back() == 'F'   ? std::pair{125, 165}
                                   : letters.back() == 'T' ? std::pair{39, 57}
                                                           : std::pair{83, 109};
        EXPECT_GE(height, least) << letters.size();
        EXPECT_LE(height, most) << letters.size();
    }
    if (bars.size() > 1) {
        const double pitch = double(bars.back().start - bars.front().start) / (bars.size() - 1);
        EXPECT_GE(pitch, 1000.0 / 24);
        EXPECT_LE(pitch, 1000.0 / 20);
    }
    // Ascenders share the full bars' top, descenders their bottom.
    EXPECT_NEAR(highest, top, 2);
    EXPECT_NEAR(lowest, top + 144, 2);
    return letters;
}

TEST(BarcodeTool, IntelligentMailBarsOnThePage) {
    TempDir dir;
    const auto pdf = dir / "imb.pdf";
    // The examples the postal service publishes with the barcode.
    const struct {
        std::vector<std::string> codes;
        std::string bars;
    } cases[] = {
        {{"01234567094987654321"},
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {{"01234567094987654321", "01234"},
         "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {{"01234567094987654321", "012345678"},
         "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {{"01234567094987654321", "01234567891"},
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"barcode", "imb"};
        args.insert(args.end(), c.codes.begin(), c.codes.end());
        args.insert(args.end(), {"--out", pdf.string(), "--at", "1.25,1.25"});
        const ToolRun run = tool(dir, args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.bars + "\n");
        const Scan s = scan(dir, pdf);
        ASSERT_GT(s.width, 0);
        EXPECT_EQ(readImb(s), c.bars) << c.codes.back();
    }
    const ToolRun wrong = tool(dir, {"barcode", "imb", "01234567094987654321", "1234", "--out",
                                     (dir / "none.pdf").string()});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.err, "corvane-tool: The routing code is 0, 5, 9 or 11 digits.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.pdf"));
}

// What a barcode reader finds on the page; nothing when the reader is not installed.
std::optional<std::string> decoded(const TempDir& dir, const std::filesystem::path& pdf) {
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string png = (dir / "symbol").string();
    const std::string render =
        "pdftoppm -r 300 -png -singlefile " + quoted(pdf.string()) + " " + quoted(png);
    if (std::system(render.c_str()) != 0)
        return std::string("(not rendered)");
    const std::string read = "zbarimg --raw -q " + quoted(png + ".png") + " >" +
                             quoted((dir / "read.txt").string()) + " 2>/dev/null";
    std::system(read.c_str());
    return slurp(dir / "read.txt");
}

TEST(BarcodeTool, SymbolsReadBack) {
    TempDir dir;
    const auto pdf = dir / "symbol.pdf";
    const struct {
        const char* kind;
        std::string text;
        std::string size;
    } cases[] = {
        {"qr",
         "BEGIN:VCARD\nVERSION:3.0\nFN:Zo\u00eb M\u00fcller\nEMAIL:zoe@example.com\nEND:VCARD",
         "37 x 37 modules"},
        {"qr", "mailto:jane@example.com", "25 x 25 modules"},
        {"code128", "ABC-123", "112 x 1 modules"},
    };
    for (const auto& c : cases) {
        const ToolRun run = tool(dir, {"barcode", c.kind, c.text, "--out", pdf.string(), "--at",
                                       "1.5,2", "--size", "1.5,1.2"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.size + "\n");
        const auto read = decoded(dir, pdf);
        if (!read)
            GTEST_SKIP() << "zbarimg is not installed";
        EXPECT_EQ(*read, c.text + "\n") << c.kind;
    }
    const ToolRun latin = tool(dir, {"barcode", "code128", "\u03a9", "--out", pdf.string()});
    EXPECT_EQ(latin.code, 1);
    EXPECT_NE(latin.err.find("8859-1"), std::string::npos) << latin.err;
    EXPECT_EQ(tool(dir, {"barcode", "qr", "x", "--out", pdf.string(), "--size", "0,1"}).code, 2);
}

TEST(BarcodeTool, CalibrationSheetCrossesAtWholeInches) {
    TempDir dir;
    const auto pdf = dir / "sheet.pdf";
    const ToolRun run = tool(dir, {"pageout", "calibration-sheet", "--out", pdf.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string prefix = (dir / "sheet").string();
    ASSERT_EQ(std::system(("pdftoppm -r 100 -gray -singlefile " + quoted(pdf.string()) + " " +
                           quoted(prefix))
                              .c_str()),
              0);
    const std::string data = slurp(prefix + ".pgm");
    int width = 0, height = 0, maxValue = 0, used = 0;
    ASSERT_EQ(std::sscanf(data.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &used), 3);
    const auto dark = [&](int x, int y) {
        return (unsigned char)data[size_t(used) + 1 + size_t(y) * width + x] < 128;
    };
    ASSERT_EQ(width, 850); // Letter
    for (const auto& [x, y] : {std::pair{1, 1}, {7, 10}, {4, 5}}) {
        EXPECT_TRUE(dark(100 * x, 100 * y)) << x << "," << y;      // the centre
        EXPECT_TRUE(dark(100 * x + 10, 100 * y)) << x << "," << y; // an arm
        EXPECT_FALSE(dark(100 * x + 30, 100 * y - 30)) << x << "," << y;
    }
    EXPECT_EQ(tool(dir, {"pageout", "calibration-sheet"}).code, 2);
}

TEST(BarcodeTool, RefusesWhatGivesNoMark) {
    TempDir dir;
    const std::string pdf = (dir / "none.pdf").string();
    const ToolRun shortZip = tool(dir, {"barcode", "postnet", "1234", "--out", pdf});
    EXPECT_EQ(shortZip.code, 1);
    EXPECT_NE(shortZip.err.find("gives no barcode"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(tool(dir, {"barcode", "fim", "D", "--out", pdf}).code, 2);
    EXPECT_EQ(tool(dir, {"barcode", "postnet", "12345"}).code, 2);
    EXPECT_EQ(tool(dir, {"barcode", "postnet", "12345", "--out", pdf, "--at", "x"}).code, 2);
}

} // namespace
} // namespace xbase::test
