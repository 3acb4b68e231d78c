// The report variables and their lengths in thousandths, report files with objects in every
// band, damaged report files, and REPORT.DBF with its files: new names, save, load, clone and
// delete.
#include "reports/report_file.h"
#include "reports/report_paper.h"
#include "reports/report_store.h"
#include "reports/report_variables.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/layout_format.h"
#include "layout/report_panel.h"
#include "layout/shape_objects.h"
#include "layout/stream_values.h"
#include "layout/text_labels.h"
#include "platform/path_lookup.h"
#include "platform/program_dir.h"
#include "platform/scripted_dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace reports;
using layout::TReportPanel;

namespace {

// A fixed resolution keeps pixel values exact: Letter at 8.5 by 11 inches is 816 by 1056.
constexpr double Ppi = 96;

// A missing or unreadable file reads as an empty array, so comparing it with another file's bytes
// fails instead of stopping the test.
QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening write-only replaces any earlier contents, so the file holds exactly the given bytes. On
// failure ASSERT_TRUE leaves only this helper, and the calling test goes on.
void writeBytes(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The three drawn bands of a report, owned by one object as the designer owns them.
struct Bands {
    // Header, detail and footer, in the order the report functions take them.
    ReportBands bands() { return {&header, &detail, &footer}; }
    // Each band's objects as class names.
    QList<QStringList> classes() const {
        // One list per band, in header, detail and footer order, so two sets of bands compare as
        // one value.
        QList<QStringList> all;
        for (const TReportPanel* band : {&header, &detail, &footer}) {
            QStringList names;
            for (const layout::TGGraphicControl* object : band->Objects())
                names << object->ClassName();
            all << names;
        }
        return all;
    }
    // The bands lie on the owner, so that names are unique among all their objects.
    QWidget owner;
    // Made as children of owner, which is declared first and so already exists. Owner deletes them
    // when the Bands is destroyed.
    TReportPanel& header = *new TReportPanel(&owner);
    TReportPanel& detail = *new TReportPanel(&owner);
    TReportPanel& footer = *new TReportPanel(&owner);
};

void place(TReportPanel& band, layout::TGGraphicControl* object, QRect at) {
    band.AddObject(object, layout::Edges::Of(at));
}

// A report with objects in every band and variables that differ from every default.
void fill(Bands& b, ReportVariables& v) {
    // Two header objects, one data label in the detail and an ellipse in the footer: four objects
    // in all.
    auto* title = new layout::TGPLabel;
    title->SetCaption(QStringLiteral("Members"));
    place(b.header, title, {10, 4, 120, 20});
    place(b.header, new layout::TGDateTimeLabel, {300, 4, 100, 20});
    auto* name = new layout::TGPDLabel;
    name->SetDataFieldName(QStringLiteral("LNAME"));
    place(b.detail, name, {20, 2, 150, 20});
    auto* box = new layout::Trpshapes;
    box->SetShape(layout::TShapeType::stEllipse);
    place(b.footer, box, {5, 5, 40, 20});

    // Reset first, so every value not set below has its new-report default. The page set here is
    // Letter on its side at 96 pixels per inch.
    ResetForNewReport(v, Ppi);
    v.pageWidth = 1056;
    v.pageHeight = 816;
    v.leftMargin = 96;
    v.headerHeight = 48;
    v.detailHeight = 24;
    // The footer holds an object, yet it is out of use with no height.
    v.footerHeight = 0;
    v.useMemo = true;
    v.useFooter = false;
    v.memoFont = {QStringLiteral("Times New Roman"), 12, true, false};
    v.memoAlignment = MemoAlignment::Centred;
    v.defaultFont = {QStringLiteral("Courier New"), 9, false, true};
    v.headerStyle = {true, false, true, false, 2, 40, 0x0000FF};
    v.memoStyle = {false, true, false, true, 3, 100, 0x123456};
    v.footerStyle = {true, true, true, true, 1, 20, 0xFFFFFF};
}

// Each test gets its own program directory with an empty sysdata folder, where report files go,
// and a table wired to a source and an engine. Tests that need the report table open it with
// OpenReports.
class ReportHome : public ::testing::Test {
protected:
    ReportHome() {
        platform::SetProgramDir(home.path());
        QDir(home.path()).mkdir(QStringLiteral("sysdata"));
        source.setDataSet(&table);
        engine.DataSource = &source;
    }
    QString sysdata(const QString& name) const { return home.filePath("sysdata/" + name); }

    QTemporaryDir home;
    platform::ScriptedDialogs dialogs;
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
};

} // namespace

// Each direction truncates, so a round trip may lose a pixel. 33 px at 96 is 343.75 thousandths,
// kept as 343, and 343 × 96 / 1000 = 32.9 comes back as 32. At 120 pixels per inch, 33 px is
// exactly 275 and survives.
TEST(ReportLengths, BothDirectionsTruncate) {
    const struct {
        int pixels;
        double ppi;
        int thousandths;
        int back;
    } cases[] = {
        {33, 96, 343, 32},    // a band height loses a pixel
        {816, 96, 8500, 816}, // a Letter page's width survives
        {1056, 96, 11000, 1056}, {48, 96, 500, 48},       {0, 96, 0, 0},
        {33, 120, 275, 33},      {1121, 96, 11677, 1120},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelsToThousandths(c.pixels, c.ppi), c.thousandths) << c.pixels;
        EXPECT_EQ(ThousandthsToPixels(c.thousandths, c.ppi), c.back) << c.pixels;
    }
}

TEST(ReportPaperTest, EachPaperHasItsPageAndText) {
    const struct {
        Paper paper;
        int width, height;
        const char* text;
    } cases[] = {
        {{PaperSize::Letter, Orientation::Portrait}, 816, 1056, "Letter Size, Portrait"},
        {{PaperSize::Letter, Orientation::Landscape}, 1056, 816, "Letter Size, Landscape"},
        {{PaperSize::A4, Orientation::Portrait}, 793, 1121, "A4 Size, Portrait"},
        {{PaperSize::A4, Orientation::Landscape}, 1121, 793, "A4 Size, Landscape"},
    };
    // SetPage sets the pixel size, PaperText gives the label, and PaperOf recognises the paper
    // from the size again.
    for (const auto& c : cases) {
        ReportVariables v;
        SetPage(v, c.paper, Ppi);
        EXPECT_EQ(v.pageWidth, c.width) << c.text;
        EXPECT_EQ(v.pageHeight, c.height) << c.text;
        EXPECT_EQ(PaperText(c.paper), QString::fromLatin1(c.text));
        EXPECT_EQ(PaperOf(v, Ppi), c.paper) << c.text;
    }
    ReportVariables odd;
    odd.pageWidth = 700;
    odd.pageHeight = 900;
    EXPECT_EQ(PaperOf(odd, Ppi), Paper{}); // a page of no known paper shows as Letter upright
}

// A size of 0 becomes 10 points and a huge size is capped at 1638, so both come out drawable.
// Family, size, bold and italic survive a trip through QFont.
TEST(ReportPaperTest, FontSizesFromAFileAreKeptDrawable) {
    EXPECT_EQ(ToQFont({QStringLiteral("Arial"), 0, false, false}).pointSize(), 10);
    EXPECT_EQ(ToQFont({QStringLiteral("Arial"), 2000000000, false, false}).pointSize(), 1638);
    const QFont font = ToQFont({QStringLiteral("Times New Roman"), 12, true, true});
    EXPECT_EQ(FromQFont(font), (ReportFont{QStringLiteral("Times New Roman"), 12, true, true}));
}

// Page, margins, band heights, bands in use, memo font and alignment return to their defaults: 816
// by 1056 pixels, 48-pixel margins and 33-pixel bands at 96 pixels per inch. The header style set
// before the reset remains.
TEST(ReportVariablesTest, ANewReportKeepsTheLastStyles) {
    ReportVariables v;
    v.headerStyle = {true, true, false, false, 2, 60, 0xFF};
    v.useFooter = true;
    v.pageWidth = 5;
    v.headerHeight = 0;
    v.memoFont.bold = true;
    ResetForNewReport(v, Ppi);
    EXPECT_EQ(v.pageWidth, 816);
    EXPECT_EQ(v.pageHeight, 1056);
    EXPECT_EQ(v.leftMargin, 48);
    EXPECT_EQ(v.bottomMargin, 48);
    EXPECT_EQ(v.headerHeight, 33);
    EXPECT_TRUE(v.useHeader && v.useDetail && !v.useMemo && !v.useFooter);
    EXPECT_EQ(v.memoFont, ReportFont{});
    EXPECT_EQ(v.memoAlignment, MemoAlignment::Left);
    EXPECT_EQ(v.headerStyle, (BandStyle{true, true, false, false, 2, 60, 0xFF}));
}

// The settings are a single list of 50 values. The first nine are lengths in thousandths of an
// inch: the page's 8500 by 11000, four margins of 500, and three band heights of 343, each from 33
// pixels.
TEST(ReportFileTest, TheSettingsListHoldsLengthsInThousandthsInItsOrder) {
    ReportVariables v;
    ResetForNewReport(v, Ppi);
    v.memoStyle.shadeColor = 0x030201;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    WriteReportSettings(out, v, Ppi);
    out.close();
    out.open(QIODevice::ReadOnly);
    const layout::StreamValue list = layout::StreamReader(out).Value();
    ASSERT_EQ(list.tag, layout::ValueTag::List);
    ASSERT_EQ(list.list.size(), 50);
    const QList<qint64> lengths = {8500, 11000, 500, 500, 500, 500, 343, 343, 343};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(list.list[i].integer, lengths[i]) << i;
    EXPECT_EQ(list.list[9].tag, layout::ValueTag::True);   // use header
    EXPECT_EQ(list.list[11].tag, layout::ValueTag::False); // use memo
    EXPECT_EQ(list.list[13].text, QStringLiteral("Arial"));
    EXPECT_EQ(list.list[14].integer, 10);
    EXPECT_EQ(list.list[17].integer, 0); // memo alignment
    // The memo style is the third group of seven, its colour the last of them.
    EXPECT_EQ(list.list[22 + 2 * 7 + 6].integer, 0x030201);
    // Nothing follows the list in the stream.
    EXPECT_EQ(out.bytesAvailable(), 0);
}

// Saving and loading keeps each band's objects, their bounds and every variable, and fill has set
// each of them away from its default.
TEST_F(ReportHome, AReportFileReadsBackObjectsInEveryBandAndItsVariables) {
    Bands written;
    ReportVariables v;
    fill(written, v);
    const QString path = sysdata("BIN00001.R");
    SaveReportFile(path, written.bands(), v, Ppi);

    Bands read;
    ReportVariables back;
    LoadReportFile(path, read.owner, read.bands(), back, Ppi);
    EXPECT_EQ(read.classes(), written.classes());
    EXPECT_EQ(read.classes()[0], (QStringList{"TGPLabel", "TGDateTimeLabel"}));
    EXPECT_EQ(read.header.Objects()[0]->BoundsRect(), written.header.Objects()[0]->BoundsRect());
    EXPECT_EQ(read.footer.Objects()[0]->BoundsRect(), written.footer.Objects()[0]->BoundsRect());
    EXPECT_EQ(back, v);
    // Names are unique among the owner's objects across the three bands.
    QStringList names;
    // The four objects placed by fill all have different names after loading.
    for (const TReportPanel* band : {&read.header, &read.detail, &read.footer})
        for (const layout::TGGraphicControl* object : band->Objects())
            names << object->Name();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);
}

// The object part is everything before the settings, since the settings list is the file's tail.
// In each damaged case the load throws LayoutError, keeps the header objects read before the
// damage, and leaves the variables as they were.
TEST_F(ReportHome, ADamagedReportFileSaysWhyAndKeepsWhatWasRead) {
    Bands written;
    ReportVariables v;
    fill(written, v);
    const QString path = sysdata("BIN00001.R");
    SaveReportFile(path, written.bands(), v, Ppi);
    const QByteArray whole = bytes(path);
    QBuffer settings;
    settings.open(QIODevice::WriteOnly);
    WriteReportSettings(settings, v, Ppi);
    // The settings are written here only to learn their length, which splits the saved file in
    // two.
    const QByteArray objects = whole.left(whole.size() - settings.data().size());

    const struct {
        const char* what;
        QByteArray data;
        int headerObjects;
    } cases[] = {
        {"empty", QByteArray(), 0},
        {"no list", QByteArray("\x07junk", 5), 0},
        {"cut in the header band", whole.left(20), 0},
        {"cut in the settings", whole.left(objects.size() + 5), 2},
        {"no settings", objects, 2},
        {"a boolean where a length belongs", objects + QByteArray("\x01\x08\x00", 3), 2},
        {"a negative page width", objects + QByteArray("\x01\x02\xff\x00", 4), 2},
        {"a value too many", whole.left(whole.size() - 1) + QByteArray("\x09\x00", 2), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.data);
        Bands read;
        ReportVariables back;
        // Reset and then copied, so that any variable changed before the failure shows up in the
        // comparison.
        ResetForNewReport(back, Ppi);
        const ReportVariables before = back;
        EXPECT_THROW(LoadReportFile(path, read.owner, read.bands(), back, Ppi),
                     layout::LayoutError);
        EXPECT_EQ(read.header.Objects().size(), c.headerObjects);
        EXPECT_EQ(back, before);
    }
}

// The directory is emptied for each case. The lowest number with no .R file of that number is
// chosen, gaps first, and a file counts whatever its letter case.
TEST_F(ReportHome, NewNamesTakeTheFirstNumberWithoutAFile) {
    const struct {
        QStringList present;
        const char* expected;
    } cases[] = {
        {{}, "BIN00001.R"},
        {{"BIN00001.R", "BIN00002.R"}, "BIN00003.R"},
        {{"BIN00002.R"}, "BIN00001.R"},
        {{"bin00001.r", "BIN00001.L"}, "BIN00002.R"}, // letter case does not count; .L does not
    };
    for (const auto& c : cases) {
        QDir dir(home.filePath("sysdata"));
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
        for (const QString& name : c.present)
            writeBytes(dir.filePath(name), "x");
        EXPECT_EQ(NextReportBinaryName(), QString::fromLatin1(c.expected))
            << c.present.join(',').toStdString();
    }
}

// Records and files are kept in step. Numbering skips a file already present; clone, load and
// delete cope with a missing file; and a file without a record is left alone.
TEST_F(ReportHome, SaveLoadCloneAndDeleteKeepRecordsAndFilesTogether) {
    ASSERT_TRUE(OpenReports(table, engine));
    EXPECT_FALSE(HasReport(table));
    // This name is taken although no record names it, so the saved report gets BIN00002.R.
    writeBytes(sysdata("BIN00001.R"), "someone else's"); // a file without a record

    Bands bands;
    ReportVariables v;
    fill(bands, v);
    ReportDefinition members{
        0, QStringLiteral("Members"), QStringLiteral("Letter Size, Landscape"), {}};
    // members has no binary name yet; SaveReport gives it one.
    ASSERT_TRUE(SaveReport(table, true, members, bands.bands(), v, Ppi));
    EXPECT_EQ(members.binary, QStringLiteral("BIN00002.R"));
    EXPECT_TRUE(HasReport(table));
    EXPECT_EQ(CurrentReport(table).layout, QStringLiteral("Letter Size, Landscape"));

    // Loading the stored report empties the bands first and reads its file.
    Bands loaded;
    // A stray object that the load must clear.
    place(loaded.detail, new layout::TGPLabel, {0, 0, 20, 20});
    ReportVariables back;
    const ReportDefinition definition =
        LoadReport(table, false, loaded.owner, loaded.bands(), back, Ppi);
    EXPECT_EQ(definition.description, QStringLiteral("Members"));
    EXPECT_EQ(definition.binary, QStringLiteral("BIN00002.R"));
    EXPECT_EQ(loaded.classes(), bands.classes());
    EXPECT_EQ(back, v);

    ASSERT_TRUE(CloneReport(table, definition));
    const ReportDefinition clone = CurrentReport(table);
    EXPECT_EQ(clone.description, QStringLiteral("Clone of Members"));
    EXPECT_EQ(clone.layout, definition.layout);
    EXPECT_EQ(clone.binary, QStringLiteral("BIN00003.R"));
    EXPECT_EQ(bytes(sysdata("BIN00003.R")), bytes(sysdata("BIN00002.R")));

    // A clone of a report whose file is missing gets a record and no file; it loads empty with
    // the variables as they were.
    QFile::remove(sysdata("BIN00003.R"));
    // BIN00003.R is free again, so the second clone takes that number.
    ASSERT_TRUE(CloneReport(table, clone));
    const ReportDefinition second = CurrentReport(table);
    EXPECT_EQ(second.description, QStringLiteral("Clone of Clone of Members"));
    EXPECT_EQ(second.binary, QStringLiteral("BIN00003.R"));
    EXPECT_FALSE(QFile::exists(sysdata("BIN00003.R")));
    ReportVariables kept = v;
    // With false, LoadReport reads the record the table stands on, here the second clone.
    LoadReport(table, false, loaded.owner, loaded.bands(), kept, Ppi);
    EXPECT_EQ(loaded.classes(), (QList<QStringList>{{}, {}, {}}));
    EXPECT_EQ(kept, v);

    // Deleting removes the record, and the file only when there is one.
    ASSERT_TRUE(DeleteReport(table, second));
    table.first();
    QStringList left;
    for (; !table.eof(); table.next())
        left << CurrentReport(table).description;
    EXPECT_EQ(left, (QStringList{"Clone of Members", "Members"}));
    // The original is found by its description, since its position is not assumed.
    for (table.first(); !table.eof() && CurrentReport(table).description != "Members";)
        table.next();
    ASSERT_FALSE(table.eof());
    ASSERT_TRUE(DeleteReport(table, CurrentReport(table)));
    EXPECT_FALSE(QFile::exists(sysdata("BIN00002.R")));
    EXPECT_TRUE(QFile::exists(sysdata("BIN00001.R")));
    // No step showed a message, not even loading the clone that has no file.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Loading with true gives the new-report definition and clears the bands. The variables are reset
// but keep their styles, as the footer line width of 3 shows.
TEST_F(ReportHome, ANewReportStartsFromTheNewReportValues) {
    ASSERT_TRUE(OpenReports(table, engine));
    Bands bands;
    place(bands.header, new layout::TGPLabel, {0, 0, 20, 20});
    ReportVariables v;
    v.footerStyle.lineWidth = 3;
    const ReportDefinition definition = LoadReport(table, true, bands.owner, bands.bands(), v, Ppi);
    EXPECT_EQ(definition.description, QStringLiteral("<new report>"));
    EXPECT_EQ(definition.layout, QStringLiteral("Letter Size, Portrait"));
    EXPECT_TRUE(definition.binary.isEmpty());
    EXPECT_TRUE(bands.header.Objects().isEmpty());
    EXPECT_EQ(v.pageWidth, 816);
    EXPECT_EQ(v.footerStyle.lineWidth, 3);
}

// Cutting the last ten bytes damages only the settings, so the objects still load, and a single
// message begins with the report file and gives the reason.
TEST_F(ReportHome, LoadingADamagedReportShowsWhy) {
    ASSERT_TRUE(OpenReports(table, engine));
    Bands bands;
    ReportVariables v;
    fill(bands, v);
    ReportDefinition definition{0, QStringLiteral("Broken"), NewReportLayout, {}};
    ASSERT_TRUE(SaveReport(table, true, definition, bands.bands(), v, Ppi));
    const QByteArray whole = bytes(sysdata(definition.binary));
    writeBytes(sysdata(definition.binary), whole.left(whole.size() - 10));

    Bands loaded;
    ReportVariables back;
    LoadReport(table, false, loaded.owner, loaded.bands(), back, Ppi);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("The report file "))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.contains("Error reading the report settings"));
    EXPECT_EQ(loaded.classes(), bands.classes());
}
