// corvane-tool reports print and record print, run as a user runs them on a home with a small
// address file: the list reports read back from the PDF, a filter's records, one record with
// chosen fields, and the mistakes.
#include "tests/reports/reports_fixture.h"

#include "select/filter_file.h"

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

class ReportsTool : public ::testing::Test {
protected:
    ToolRun run(const QStringList& args) {
        QProcess tool;
        tool.start(CORVANE_TOOL, args + QStringList{"--home", home.home.path()});
        if (!tool.waitForFinished(120000))
            return {};
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    testing_reports::AddressHome home;
    QString pdf = home.path("out.pdf");
};

TEST_F(ReportsTool, PrintsAListReportOfEveryRecordOrOfAFilter) {
    ToolRun printed = run({"reports", "print", home.db, "--builtin", "1", "--title", "Members",
                           "--codes", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": 2 records\n");
    QStringList lines = testing_reports::PdfLines(pdf);
    EXPECT_EQ(lines.value(0), "Members Page 1");
    EXPECT_EQ(lines.mid(2), (QStringList{"Name Address City/St/Zip Phone",
                                         "Baker, Ann B. 12 Main St Springfield, IL 62704 555-0100",
                                         "Codes: VIP", "Cole, Bob 5 Elm Rd Boston, MA 02101"}));

    selection::QueryVars vars;
    vars[selection::Criterion::LastName] = "Cole";
    ASSERT_TRUE(selection::SaveFilterTo(home.path("cole.flt"), vars));
    printed = run({"reports", "print", home.db, "--builtin", "4", "--filter", home.path("cole.flt"),
                   "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": 1 records\n");
    lines = testing_reports::PdfLines(pdf);
    EXPECT_EQ(lines.value(0), "Corvane Report 4 Page 1");
    EXPECT_EQ(lines.mid(5), (QStringList{"Cole, Bob", "5 Elm Rd Boston, MA, 02101"}));
}

TEST_F(ReportsTool, PrintsADesignedReportByItsDescription) {
    {
        data::TTable list;
        data::TDataSource source;
        data::TXbEngine engine;
        source.setDataSet(&list);
        engine.DataSource = &source;
        ASSERT_TRUE(reports::OpenReports(list, engine));
        ASSERT_TRUE(testing_reports::SaveMembersReport(list));
    }
    ToolRun printed = run({"reports", "print", home.db, "--definition", "MEMBERS", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": 4 records\n");
    EXPECT_EQ(testing_reports::PdfLines(pdf),
              (QStringList{"Members List", "Ann", "Bob", "Nora", "Joan", "End of page"}));

    printed = run({"reports", "print", home.db, "--definition", "Others", "--out", pdf});
    EXPECT_EQ(printed.code, 1);
    EXPECT_TRUE(printed.err.contains("there is no report \"Others\"")) << printed.err.toStdString();
}

TEST_F(ReportsTool, PrintsOneRecordWithTheFieldsChosen) {
    ToolRun printed = run(
        {"record", "print", home.db, "--record", "1", "--fields", "lname,City,memo", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": record 1, 1 page\n");
    EXPECT_EQ(testing_reports::PdfLines(pdf).mid(2),
              (QStringList{"Last Baker", "City Springfield", "Prefers mail in the morning."}));
}

TEST_F(ReportsTool, MistakesGiveAClearMessageAndNoSuccess) {
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"reports", "print", home.db, "--builtin", "5", "--out", pdf}, 2, "from 1 to 4"},
        {{"reports", "print", home.db, "--out", pdf}, 2, "usage:"},
        {{"reports", "print", home.db, "--builtin", "1", "--out", home.path("x.txt")}, 2, "usage:"},
        {{"reports", "print", home.path("none.dbf"), "--builtin", "1", "--out", pdf},
         1,
         "not found"},
        {{"record", "print", home.db, "--record", "9", "--out", pdf}, 1, "has no record 9"},
        {{"record", "print", home.db, "--record", "5", "--out", pdf}, 1, "is deleted"},
        {{"record", "print", home.db, "--record", "x", "--out", pdf}, 2, "record number"},
        {{"record", "print", home.db, "--record", "1", "--fields", "LNAME,SHOE", "--out", pdf},
         2,
         "\"SHOE\" is no field"},
    };
    for (const auto& c : cases) {
        QFile::remove(pdf);
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
