// The list reports' rules without printing: the composed name, city and phone texts, the
// reports' columns and orders, and the memo broken into lines.
#include "reports/builtin_reports.h"
#include "reports/designed_report_run.h"
#include "reports/memo_lines.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using reports::ReportRecord;

// A record with every part used by the composed texts filled in; each case copies it and clears
// what it needs.
ReportRecord baker() {
    ReportRecord r;
    r.prefix = "Dr";
    r.fname = "Ann";
    r.middle = "B";
    r.lname = "Baker";
    r.title = "Manager";
    r.org = "Acme";
    r.city = "Springfield";
    r.state = "IL";
    r.zip = "62704";
    r.phone = "555-0100";
    r.fax = "555-0101";
    return r;
}

TEST(ReportTexts, NamesCitiesAndPhonesAreComposedFromThePartsPresent) {
    // Each variant below leaves out or changes one part, so every case shows the effect of that
    // part alone.
    ReportRecord noLast = baker();
    noLast.lname.clear();
    ReportRecord cityOnly;
    cityOnly.city = "Dover";
    ReportRecord stateZip;
    stateZip.state = "MA";
    stateZip.zip = "02101";
    ReportRecord titleOnly = baker();
    titleOnly.org.clear();
    ReportRecord orgOnly = baker();
    orgOnly.title.clear();
    ReportRecord faxOnly;
    faxOnly.fax = "555-0101";
    ReportRecord leading = baker();
    leading.lname = "  Baker";
    leading.fname = " Ann";
    leading.middle.clear();
    ReportRecord noPrefixNoFirst = baker();
    noPrefixNoFirst.prefix.clear();
    noPrefixNoFirst.fname.clear();
    // Each text is worked out when the array is built; what names the case in a failure message.
    const struct {
        const char* what;
        QString text;
        const char* expected;
    } cases[] = {
        {"name A", reports::NameA(baker()), "Baker, Ann B."},
        {"name A without middle, leading blanks", reports::NameA(leading), "Baker, Ann"},
        {"name A without last name", reports::NameA(noLast), "Ann B."},
        {"city line A", reports::CityLineA(baker()), "Springfield, IL  62704"},
        {"city line A, city alone", reports::CityLineA(cityOnly), "Dover"},
        {"city line A, no city", reports::CityLineA(stateZip), "MA  02101"},
        {"name B", reports::NameB(baker()), "Baker, Dr Ann B."},
        {"name B without last name", reports::NameB(noLast), ""},
        {"name B, middle only", reports::NameB(noPrefixNoFirst), "Baker, B."},
        {"title and organization", reports::TitleAndOrganization(baker()), "Manager, Acme"},
        {"title without organization", reports::TitleAndOrganization(titleOnly), ""},
        {"organization alone", reports::TitleAndOrganization(orgOnly), "Acme"},
        {"city line B", reports::CityLineB(baker()), "Springfield, IL, 62704"},
        {"city line B, no city", reports::CityLineB(stateZip), "MA, 02101"},
        {"phone and fax", reports::PhoneAndFax(baker()), "Ph: 555-0100  Fax: 555-0101"},
        {"fax alone", reports::PhoneAndFax(faxOnly), "Fax: 555-0101"},
    };
    // Compared as std::string so a failure prints both texts.
    for (const auto& c : cases)
        EXPECT_EQ(c.text.toStdString(), c.expected) << c.what;
}

TEST(ReportTexts, TheFourListReportsKeepTheirTextsOrdersFontsAndColumns) {
    // One row per report in report-number order; widths is the sum of the report's tab widths in
    // inches.
    const struct {
        const char* list;
        const char* order;
        double font;
        QStringList titles;
        double widths;
    } expected[] = {
        {"1. Name,Address,City,State,Zip,Phone",
         "LNAME",
         9,
         {"Name", "Address", "City/St/Zip", "Phone"},
         7.4},
        {"2. Name,Organization,Phone,Fax",
         "LNAME",
         9,
         {"Name", "Organization", "Phone", "Fax"},
         7.35},
        {"3. Organization,Name,Phone,Fax ",
         "ORG",
         9,
         {"Organization", "Name", "Phone", "Fax"},
         7.35},
        {"4. All major fields (takes several lines)",
         "LNAME",
         8,
         {"Name", "Title and Organization", "Street", "City/State/Zip", "Country", "Phone,Fax",
          "Email", "Date"},
         7.25},
    };
    // Exactly four built-in reports; BuiltInReportOf counts from 1, so i + 1 is the report number.
    ASSERT_EQ(reports::BuiltInReports().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const reports::BuiltInReport& report = reports::BuiltInReportOf(i + 1);
        EXPECT_EQ(report.listText.toStdString(), expected[i].list);
        EXPECT_EQ(report.orderTag.toStdString(), expected[i].order);
        EXPECT_EQ(report.fontSize, expected[i].font);
        QStringList titles;
        // Titles are gathered line by line and cell by cell, so report 4's eight titles come from
        // its three lines in order.
        for (const auto& line : report.lines)
            for (const auto& cell : line)
                titles << cell.title;
        EXPECT_EQ(titles, expected[i].titles) << i + 1;
        // Summed widths, for example report 1's tabs adding to 7.4.
        double width = 0;
        for (double w : report.tabs)
            width += w;
        EXPECT_DOUBLE_EQ(width, expected[i].widths) << i + 1;
        // The default title carries the report number, counting from 1.
        EXPECT_EQ(reports::DefaultReportTitle(i + 1), QString("Corvane Report %1").arg(i + 1));
    }
    // Report 4: three lines a record; the name runs over two tab stops, the organization too.
    const reports::BuiltInReport& four = reports::BuiltInReportOf(4);
    ASSERT_EQ(four.linesPerRecord(), 3);
    // The first cell of line one is 2.75 wide and the next one starts at tab stop 2 with a width
    // of 4.5.
    EXPECT_EQ(four.lines[0][0].width, 2.75);
    EXPECT_EQ(four.lines[0][1].tab, 2);
    EXPECT_EQ(four.lines[0][1].width, 4.5);
}

TEST(ReportMemo, ABlankMemoMakesNoLineAndALongOneBreaksAtTheWidth) {
    // The memo width below is measured in this font's horizontal advance.
    const QFont font = reports::ScreenFont("Arial", 9);
    EXPECT_TRUE(reports::MemoLines("", font, 600).isEmpty());
    EXPECT_TRUE(reports::MemoLines("    ", font, 600).isEmpty());
    // A memo of blanks and a single CR LF also gives no lines, while an empty line between two
    // text lines is kept as "".
    EXPECT_TRUE(reports::MemoLines("   \r\n", font, 600).isEmpty());
    EXPECT_EQ(reports::MemoLines("one\r\n\r\ntwo", font, 600), (QStringList{"one", "", "two"}));
    // 200 copies of "word " give 1000 characters, more than ten lines at a width of 200.
    const QString words = QString("word ").repeated(200);
    const QStringList lines = reports::MemoLines(words, font, 200);
    EXPECT_GT(lines.size(), 10);
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line.trimmed()), 200);
}

TEST(DesignedReport, DetailBandsFillThePrintableHeightAndShadesMixWithWhite) {
    const struct {
        double printable, detail;
        int records;
    } pages[] = {{9, 2, 4}, {9, 3, 3}, {9, 9.5, 1}, {9, 0, 0}};
    for (const auto& p : pages)
        EXPECT_EQ(reports::RecordsPerPage(p.printable, p.detail), p.records)
            << p.printable << " / " << p.detail;
    reports::BandStyle style;
    style.shadeColor = 0x0000ff; // red in the low byte
    style.shadePercent = 100;
    // The shade is mixed with white by percent: 100 gives the colour itself and 0 gives white; at
    // 40, each of green and blue is 255 - 0.4 × 255 = 153.
    EXPECT_EQ(reports::ShadeColour(style), QColor(255, 0, 0));
    style.shadePercent = 0;
    EXPECT_EQ(reports::ShadeColour(style), QColor(255, 255, 255));
    style.shadePercent = 40;
    EXPECT_EQ(reports::ShadeColour(style), QColor(255, 153, 153));
}

} // namespace
