// Runs the built corvane-tool's labels commands as a user runs them, and reads the PDF they
// write back with pdftotext: where each label's text lies, and what it says.
#include "labels/sheet_geometry.h"
#include "labels_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_labels::AddressFixture;

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

struct Word {
    int page = 0;
    double x = 0, y = 0; // inches from the page's top-left corner
    QString text;
};

class LabelsToolTest : public AddressFixture, public ::testing::Test {
protected:
    ToolRun run(const QStringList& args) { return runTool(QStringList{"labels"} + args); }
    ToolRun runTool(const QStringList& args) {
        table.close(); // the tool opens the address file itself
        QProcess tool;
        tool.start(CORVANE_TOOL, args + QStringList{"--home", home.path()});
        if (!tool.waitForFinished(300000))
            return {};
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
    // The words of a PDF with their top-left corners, page by page.
    QList<Word> words(const QString& pdf) {
        QProcess text;
        text.start("pdftotext", {"-bbox", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(120000));
        QList<Word> found;
        int page = 0;
        static const QRegularExpression word(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
            if (line.contains("<page "))
                ++page;
            const auto m = word.match(line);
            if (m.hasMatch())
                found << Word{page, m.captured(1).toDouble() / 72, m.captured(2).toDouble() / 72,
                              m.captured(3)};
        }
        return found;
    }
    QString pdf() const { return home.filePath("labels.pdf"); }
};

TEST_F(LabelsToolTest, ANewHomeListsTheReadyDefinitions) {
    const ToolRun listed = run({"list"});
    EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out,
              "Avery 5160 Address Labels\tAvery 5160  Address\t3 x 10\tLTR\tBIN00001.L\n"
              "Avery 5163 Shipping Labels\tAvery 5163  Shipping\t2 x 5\tLTR\tBIN00002.L\n"
              "Avery L7160 Address Labels (A4)\tAvery L7160  Address\t3 x 7\tA4\t"
              "BIN00003.L\n");
}

TEST_F(LabelsToolTest, TenSheetsOf5160LabelsSitWhereThePlacementRulePutsThem) {
    for (int i = 0; i < 300; ++i)
        add({{"FNAME", QString("F%1").arg(i, 3, 10, QChar('0'))},
             {"LNAME", QString("L%1").arg(i, 3, 10, QChar('0'))},
             {"STREET", QString("%1 Main St").arg(i + 1)},
             {"CITY", "Springfield"},
             {"STATE", "IL"},
             {"ZIP", "62704"}});
    const ToolRun printed =
        run({"print", path, "--definition", "Avery 5160 Address Labels", "--out", pdf()});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out.trimmed(), "wrote " + pdf() + ": 300 labels, 10 pages");
    // The catalog's 5160: 3 across from 0.156 at a pitch of 2.781, 10 down from 0.5 at 1.
    const labels::SheetGeometry sheet{1, 2.625, 3, 10, 0.5, 0.156, 2.781, 1, 8.5, 11, 0, 0};
    QList<Word> names;
    for (const Word& w : words(pdf()))
        if (w.text.startsWith('F'))
            names << w;
    ASSERT_EQ(names.size(), 300);
    // Records print in last-name order, each its first name at the block's corner, which lies
    // the same way in every label.
    const double dx = names[0].x - labels::LabelOrigin(sheet, 0, 0).x();
    const double dy = names[0].y - labels::LabelOrigin(sheet, 0, 0).y();
    EXPECT_NEAR(dx, 0.15, 0.03);
    EXPECT_NEAR(dy, 0.05, 0.05);
    for (int i = 0; i < 300; ++i) {
        const QPointF at = labels::LabelOrigin(sheet, i % 3, i / 3 % 10);
        EXPECT_EQ(names[i].text, QString("F%1").arg(i, 3, 10, QChar('0')));
        EXPECT_EQ(names[i].page, i / 30 + 1);
        EXPECT_NEAR(names[i].x - at.x(), dx, 0.01) << i;
        EXPECT_NEAR(names[i].y - at.y(), dy, 0.01) << i;
    }
}

TEST_F(LabelsToolTest, PositionsCopiesAndAStartRecord) {
    add("Able");
    const unsigned baker = add("Baker");
    add("Cole");
    const ToolRun printed =
        run({"print", path, "--definition", "avery 5163 shipping labels", "--positions", "2,4-5",
             "--copies", "2", "--start-record", QString::number(baker), "--out", pdf()});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    QStringList seen;
    for (const Word& w : words(pdf()))
        seen << QString("%1:%2@%3").arg(w.text).arg(w.page).arg(std::lround(w.y));
    // Positions 2, 4 and 5 of a 2 x 5 sheet: the right ones of the first two rows, then the
    // left one of the third; the next sheet starts at position 2 again.
    EXPECT_EQ(seen, (QStringList{"Baker:1@1", "Baker:1@3", "Cole:1@5", "Cole:2@1"}));
}

// A layout designed in the program names its data fields by the labels the address window
// shows ("Last Name", "Full Name"); the tool shows the same fields under the same labels.
TEST_F(LabelsToolTest, DataFieldsDesignedInTheProgramPrintTheirValues) {
    add({{"FNAME", "Ann"}, {"LNAME", "Zephyr"}});
    ASSERT_EQ(run({"list"}).code, 0); // the home gets its ready definitions
    auto st = [](const QByteArray& text) { return char(text.size()) + text; };
    auto field = [&](const QByteArray& name, const QByteArray& label, char top) {
        return "TPF0" + st("TGPDLabel") + st(name) + st("Left") + "\x02\x10" + st("Top") +
               QByteArray("\x02") + top + st("Width") + "\x02\x60" + st("Height") + "\x02\x14" +
               st("DataFieldName") + "\x06" + st(name) + st("DataFieldDescript") + "\x06" +
               st(label) + QByteArray(2, '\0');
    };
    QFile layout(home.filePath("sysdata/BIN00002.L"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layout.write("\x01" + field("LNAME", "Last Name", '\x10') +
                 field("FullName", "Full Name", '\x30') + QByteArray(1, '\0'));
    layout.close();
    const ToolRun printed =
        run({"print", path, "--definition", "Avery 5163 Shipping Labels", "--out", pdf()});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    QStringList seen;
    for (const Word& w : words(pdf()))
        seen << w.text;
    EXPECT_EQ(seen, (QStringList{"Zephyr", "Ann", "Zephyr"}));
}

TEST_F(LabelsToolTest, APresortedRunLeadsEachGroupWithItsMarkerLabel) {
    for (int i = 0; i < 10; ++i)
        add(QString("York%1").arg(i), "10001");
    add("Bost", "02108");
    add("Canada", "K1A 0B1");
    const ToolRun presorted = run({"presort", path, "--out", home.filePath("out.psl")});
    ASSERT_EQ(presorted.code, 0) << presorted.err.toStdString();
    EXPECT_EQ(presorted.out.trimmed(),
              "wrote " + home.filePath("out.psl") + ": 2 ZIP codes in 2 groups");
    QFile file(home.filePath("out.psl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "** 5-digit 10001\r\n10001\r\n** ADC BOSTON MA 021\r\n02108\r\n");

    const ToolRun printed = run(
        {"print", path, "--definition", "Avery 5160 Address Labels", "--presort", "--out", pdf()});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-raw", pdf(), "-"}); // in the order the labels were drawn
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    const qsizetype fiveDigit = all.indexOf("** 5-digit 10001");
    const qsizetype adc = all.indexOf("** ADC BOSTON MA 021");
    ASSERT_GE(fiveDigit, 0);
    EXPECT_LT(fiveDigit, all.indexOf("York0"));
    EXPECT_LT(all.indexOf("York9"), adc);
    EXPECT_LT(adc, all.indexOf("Bost"));
    EXPECT_FALSE(all.contains("Canada"));
}

TEST_F(LabelsToolTest, ZipCountsListTheCountsAndWriteTheReport) {
    for (const char* zip : {"62704", "62704-1234", "", "1234", "02108"})
        add("Name", zip);
    add({{"LNAME", "Gone"}, {"ZIP", "55555"}, {"ISDEL", "T"}});
    const ToolRun counted = runTool({"zip-counts", path, "--out", pdf()});
    EXPECT_EQ(counted.code, 0) << counted.err.toStdString();
    EXPECT_EQ(counted.out, "02108     1\n62704     2\n\n\n1234      1\nBLANK     1\n");
    QProcess text;
    text.start("pdftotext", {"-layout", pdf(), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains("Zip Code Count Report")) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression("62704\\s+2"))) << page.toStdString();
    EXPECT_TRUE(page.contains("Page 1"));

    const ToolRun usage = runTool({"zip-counts", "--out", pdf()});
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.err.startsWith("usage: corvane-tool zip-counts")) << usage.err.toStdString();
    const ToolRun missing = runTool({"zip-counts", home.filePath("none.dbf")});
    EXPECT_EQ(missing.code, 1);
}

TEST_F(LabelsToolTest, FailuresSayWhatIsWrong) {
    add("Able");
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"print", path, "--definition", "Nothing", "--out", pdf()},
         1,
         "there is no label definition \"Nothing\""},
        {{"print", path, "--definition", "Avery 5160 Address Labels", "--positions", "31", "--out",
          pdf()},
         2,
         "--positions names positions from 1 to 30"},
        {{"print", path, "--definition", "Avery 5160 Address Labels", "--presort", "--copies", "2",
          "--out", pdf()},
         2,
         "a presorted run prints one label a record"},
        {{"print", home.filePath("none.DBF"), "--definition", "Avery 5160 Address Labels", "--out",
          pdf()},
         1,
         "not found"},
        {{"print", path, "--definition", "Avery 5160 Address Labels", "--out", "x.txt"},
         2,
         "usage:"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.says;
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    ASSERT_TRUE(QFile::remove(home.filePath("sysdata/BIN00001.L")));
    const ToolRun removed =
        run({"print", path, "--definition", "Avery 5160 Address Labels", "--out", pdf()});
    EXPECT_EQ(removed.code, 1);
    EXPECT_TRUE(
        removed.err.contains("Label definition file has been removed from the sysdata directory"));
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace
