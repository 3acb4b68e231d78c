// corvane-tool envelopes list and print, run as a user runs them, on a new home: the ready
// definition, the feed and paper choices, an Intelligent Mail barcode added to the layout, and
// the mistakes.
#include "tests/envelopes/envelope_fixture.h"

#include "platform/settings_file.h"
#include "select/filter_file.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

class EnvelopesTool : public ::testing::Test {
protected:
    ToolRun run(const QStringList& args) {
        QProcess tool;
        tool.start(CORVANE_TOOL,
                   QStringList{"envelopes"} + args + QStringList{"--home", home.home.path()});
        if (!tool.waitForFinished(120000))
            return {};
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
    QString pdfInfo(const QString& pdf) { return testing_envelopes::RunProgram("pdfinfo", {pdf}); }

    testing_envelopes::EnvelopeHome home;
    QString pdf = home.path("out.pdf");
};

TEST_F(EnvelopesTool, ANewHomeListsAndPrintsTheReadyEnvelope) {
    const ToolRun listed = run({"list"});
    EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "#10 envelope\tEnvelope #10 4 1/8 x 9 1/2 inches\tBIN00001.E\n");

    ToolRun printed = run({"print", home.db, "--definition", "#10 ENVELOPE", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": 2 envelopes\n");
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression("Page size:\\s+684 x 297 pts")));

    // A filter's records, and a feed that turns the page upright.
    selection::QueryVars vars;
    vars[selection::Criterion::LastName] = "Baker";
    ASSERT_TRUE(selection::SaveFilterTo(home.path("baker.flt"), vars));
    printed = run({"print", home.db, "--definition", "#10 envelope", "--filter",
                   home.path("baker.flt"), "--feed", "face-up,portrait,left", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.endsWith(": 1 envelopes\n")) << printed.out.toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression("Page size:\\s+297 x 684 pts")));

    // The feed is the home's own unless --feed says otherwise: face down, landscape, left, on
    // Letter paper (11 x 8.5 turned).
    platform::SettingsFile settings(home.path("CORVAN.ini"));
    ASSERT_TRUE(settings.writeInteger("Envelope Feed", "Position", 0));
    printed = run({"print", home.db, "--definition", "#10 envelope", "--paper", "1", "--out", pdf});
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
    const QImage page = testing_envelopes::RenderPage(pdf, 1, 100);
    const auto fim = testing_envelopes::BarsInRow(page, 438 + 30, 0, page.width());
    ASSERT_EQ(fim.size(), 5);
    EXPECT_NEAR(fim.last().second, 900, 2); // 1.5 + 7.5 inches
}

TEST_F(EnvelopesTool, EachEnvelopeCarriesItsIntelligentMailBarcode) {
    ASSERT_EQ(run({"list"}).code, 0); // a new home's ready definition
    platform::SettingsFile settings(home.path("CORVAN.ini"));
    ASSERT_TRUE(testing_envelopes::Mailer().write(settings));
    {
        // The user adds the barcode to the ready layout.
        layout::TEnvelopePanel surface;
        const QString layoutFile = envelopes::LayoutPath("BIN00001.E");
        surface.LoadFromFile(layoutFile);
        testing_envelopes::PlaceImb(surface);
        surface.SaveToFile(layoutFile);
    }
    const ToolRun printed = run({"print", home.db, "--definition", "#10 envelope", "--out", pdf});
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, "wrote " + pdf + ": 2 envelopes\n");
    // Ann Baker's ZIP+4 and delivery point with the first serial number, Jürgen Müller's
    // five-digit ZIP with the next.
    EXPECT_EQ(testing_envelopes::ImbOnPage(pdf, 1),
              layout::EncodeImb("00700123456000000041", "62704123412").letters);
    EXPECT_EQ(testing_envelopes::ImbOnPage(pdf, 2),
              layout::EncodeImb("00700123456000000042", "62704").letters);
}

TEST_F(EnvelopesTool, MistakesAreSaidAndFailTheCommand) {
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"print", "--definition", "#10 envelope", "--out", "x.pdf"}, 2, "usage:"},
        {{"print", "A.DBF", "--definition", "x", "--out", "x.txt"}, 2, "usage:"},
        {{"print", "A.DBF", "--definition", "x", "--feed", "sideways", "--out", "x.pdf"},
         2,
         "--feed takes words"},
        {{"print", "A.DBF", "--definition", "x", "--paper", "letter", "--out", "x.pdf"},
         2,
         "--paper takes a paper-size code"},
        {{"print", "{db}", "--definition", "Garden", "--out", "{pdf}"},
         1,
         "there is no envelope definition \"Garden\""},
        {{"print", "{db}", "--definition", "#10 envelope", "--paper", "4711", "--out", "{pdf}"},
         1,
         "4711 is no paper-size code"},
        {{"print", "{home}/NONE.DBF", "--definition", "#10 envelope", "--out", "{pdf}"},
         1,
         "not found"},
        {{"list", "extra"}, 2, "usage:"},
    };
    for (const auto& c : cases) {
        QStringList args;
        for (QString arg : c.args)
            args << arg.replace("{db}", home.db)
                        .replace("{pdf}", pdf)
                        .replace("{home}", home.home.path());
        const ToolRun result = run(args);
        EXPECT_EQ(result.code, c.code) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.says))) << result.err.toStdString();
    }
    // A definition whose layout file was removed prints nothing.
    ASSERT_TRUE(QFile::remove(home.path("sysdata/BIN00001.E")));
    const ToolRun missing = run({"print", home.db, "--definition", "#10 envelope", "--out", pdf});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(
        "Envelope definition file has been removed from the sysdata directory"));
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
