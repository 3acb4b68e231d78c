// Counting records per ZIP code and the four-column report of the counts.
#include "labels/zip_counts.h"
#include "labels/zip_report.h"
#include "tests/labels/labels_fixture.h"

#include "pageout/canvas_job.h"
#include "platform/dialogs.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace labels;
using testing_labels::AddressFixture;

QString pdfText(const QString& pdf, int page) {
    QProcess text;
    text.start("pdftotext",
               {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST(ZipCounts, CountsGetThousandsSeparatorsAndKeysTenColumns) {
    const struct {
        unsigned count;
        const char* grouped;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {1234567, "1,234,567"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupedCount(c.count), c.grouped) << c.count;
    ZipCounts counts;
    for (int i = 0; i < 1234; ++i)
        counts.add("10001     ");
    const QStringList lines =
        counts.lines([](std::string_view key) { return QString::fromLatin1(key); });
    EXPECT_EQ(lines, (QStringList{"10001     1,234", "", ""}));
    EXPECT_EQ(ZipCountLine("ABCDEFGHIJKL", 2), "ABCDEFGHIJ2");
}

struct CountFixture : AddressFixture, ::testing::Test {};

TEST_F(CountFixture, ShortAndOtherBeginningsFollowTheFiveDigitZipsAndBlanksComeLast) {
    for (const char* zip : {"10001", "10001-1234", "02108", "1234", "", "K1A 0B1", "10001 ",
                            "1234-5678", "", "02108", "99999", " 2345"})
        add("Name", zip);
    add({{"LNAME", "Gone"}, {"ZIP", "55555"}, {"ISDEL", "T"}});
    engine.setOrderNumber(engine.tagArea("LNAME"));
    table.first();
    table.next();
    const unsigned standing = table.recordNumber();
    QStringList shown;
    const ZipCountResult result =
        CountZipCodes(table, engine, [&](const QString& status) { shown << status; }, {});
    ASSERT_EQ(result.outcome, ZipCountOutcome::Completed);
    // "1234-5678" begins with the five characters "1234-", a ZIP of its own among the 1s.
    EXPECT_EQ(result.lines,
              (QStringList{"02108     2", "10001     3", "1234-     1", "99999     1", "", "",
                           " 2345     1", "1234      1", "K1A 0     1", "BLANK     2"}));
    EXPECT_EQ(shown, (QStringList{"Reading database records...", "Sorting Zip Codes..."}));
    EXPECT_EQ(table.recordNumber(), standing);
    EXPECT_EQ(engine.indexOrd(), engine.tagArea("LNAME"));

    int asked = 0;
    const ZipCountResult cancelled =
        CountZipCodes(table, engine, {}, [&asked] { return ++asked < 3; });
    EXPECT_EQ(cancelled.outcome, ZipCountOutcome::Cancelled);
    EXPECT_TRUE(cancelled.lines.isEmpty());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(table.recordNumber(), standing);
}

TEST(ZipReport, AListLongerThanFourColumnsGoesOnToAPageWithItsHeaderAndFooter) {
    QTemporaryDir home;
    QStringList lines;
    for (int i = 0; i < 240; ++i)
        lines << ZipCountLine(QString("%1").arg(10000 + i * 7), unsigned(1 + i * 13));
    platform::PrinterDevice& printer = platform::SharedPrinter();
    printer.selectPrinterByName(platform::PdfPrinterName);
    const QString pdf = home.filePath("zips.pdf");
    printer.pdfFileName = pdf;
    TZipReport status(lines, nullptr);
    EXPECT_EQ(status.windowTitle(), "Print Status");
    status.FormActivate();
    printer.pdfFileName.clear();
    // With CORVANE_SHOT_DIR set the report is kept there to look at.
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOT_DIR"); !shots.isEmpty())
        QFile::copy(pdf, QDir(shots).filePath("zip-report.pdf"));
    EXPECT_EQ(status.StatusLabel->text(), "\nPrint Completed!");
    EXPECT_EQ(status.CancelButton->text(), "Ok");

    const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
    EXPECT_TRUE(pdfText(pdf, 3).trimmed().isEmpty());
    for (const QString& page : {first, second})
        EXPECT_TRUE(page.contains("Zip Code Count Report")) << page.toStdString();
    EXPECT_TRUE(first.contains("Page 1"));
    EXPECT_TRUE(second.contains("Page 2"));
    // Every ZIP is on exactly one page, and the last one on the second page with its count.
    int onFirst = 0;
    for (const QString& line : lines) {
        const QString zip = line.left(5);
        const bool a = first.contains(zip), b = second.contains(zip);
        EXPECT_NE(a, b) << zip.toStdString();
        onFirst += a ? 1 : 0;
    }
    EXPECT_GT(onFirst, 4 * 40);
    EXPECT_LT(onFirst, 240);
    EXPECT_TRUE(second.contains(QRegularExpression("11673\\s+3,108")));
}

} // namespace
