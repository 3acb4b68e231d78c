// Envelopes printed to PDF from the ready #10 definition: one page an envelope, the address
// block's text, the FIM and the POSTNET bars measured where the postal rules put them and the
// bars read back, the Intelligent Mail serial numbers of a run, the placement on a larger page
// by the feed, and the run's own ends.
#include "tests/envelopes/envelope_fixture.h"

#include "envelopes/envelope_form.h"
#include "envelopes/envelope_run.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_store.h"
#include "envelopes/ready_envelopes.h"

#include "data/address_file.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "layout/envelope_panel.h"
#include "pageout/canvas_job.h"
#include "pageout/page_filer.h"
#include "platform/printer_device.h"
#include "platform/printers.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using envelopes::EnvelopeFeed;
using testing_envelopes::BarsInRow;
using testing_envelopes::Dark;

constexpr int Dpi = 200;
int px(double inches) {
    return int(std::lround(inches * Dpi));
}

// The digits of POSTNET bars: between the frame bars, five bars a digit weighted 7, 4, 2, 1, 0
// by their tall bars, 11 standing for 0.
QString DecodePostNet(const QList<bool>& tall) {
    if (tall.size() < 7 || !tall.first() || !tall.last())
        return {};
    QString digits;
    const int weights[] = {7, 4, 2, 1, 0};
    for (int at = 1; at + 5 <= tall.size() - 1; at += 5) {
        int value = 0;
        for (int i = 0; i < 5; ++i)
            value += tall[at + i] ? weights[i] : 0;
        digits += QString::number(value == 11 ? 0 : value);
    }
    return digits;
}

class EnvelopePrint : public ::testing::Test {
protected:
    void SetUp() override {
        data::TXbEnv::instance().Deleted = true;
        ASSERT_TRUE(envelopes::InstallReadyEnvelopes());
        testing_envelopes::EnvelopeTable definitions;
        ASSERT_TRUE(definitions.open());
        ready = *definitions.find("#10 envelope");
        ASSERT_TRUE(envelopes::LoadEnvelopeLayout(surface, ready.binary));

        ASSERT_TRUE(data::OpenAddressTable(home.db, addresses));
        source.setDataSet(&addresses);
        engine.DataSource = &source;
        engine.setQuery("NOT ISDEL");
        addresses.first();
        printers.printers = {{platform::PdfPrinterName, "PDF", true}};
        printers.defaultName = platform::PdfPrinterName;
        platform::SharedPrinter().discard();
        platform::SharedPrinter().pdfFileName = pdf;
    }
    void TearDown() override { platform::SharedPrinter().discard(); }

    // Prints onto the paper of `code` in the feed's orientation; answers the envelopes.
    int print(int code, const EnvelopeFeed& feed, bool onlyCurrent = false) {
        pageout::TPagePrinter job;
        EXPECT_TRUE(job.ChoosePaper(code, 0, 0));
        job.SetOrientation(feed.orientation == EnvelopeFeed::Landscape
                               ? pageout::Orientation::Landscape
                               : pageout::Orientation::Portrait);
        envelopes::EnvelopeRun run;
        run.envelope = envelopes::EnvelopeSize(ready.code);
        run.feed = feed;
        run.onlyCurrent = onlyCurrent;
        int printed = 0;
        job.OnPrint = [&](pageout::TBasePageJob& page) {
            printed = envelopes::PrintEnvelopes(page, surface, addresses, run);
        };
        EXPECT_TRUE(job.RunJob());
        EXPECT_FALSE(surface.Printing());
        return printed;
    }
    QString info() { return testing_envelopes::RunProgram("pdfinfo", {pdf}); }

    testing_envelopes::EnvelopeHome home;
    platform::ScriptedDialogs dialogs;
    platform::FakePrinters printers;
    QString pdf = home.path("envelopes.pdf");
    envelopes::EnvelopeDefinition ready;
    layout::TEnvelopePanel surface;
    data::TTable addresses;
    data::TDataSource source;
    data::TXbEngine engine;
};

TEST_F(EnvelopePrint, TheReadyEnvelopeCarriesItsMarksWhereThePostalRulesPutThem) {
    EXPECT_EQ(print(20, EnvelopeFeed()), 2); // Kim Lee is deleted
    EXPECT_TRUE(info().contains(QRegularExpression("Pages:\\s+2\\b"))) << info().toStdString();
    EXPECT_TRUE(info().contains(QRegularExpression("Page size:\\s+684 x 297 pts")));
    const QString first =
        testing_envelopes::RunProgram("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
    for (const char* text : {"Your Name", "Baker", "12 Main St", "Springfield"})
        EXPECT_TRUE(first.contains(text)) << text << "\n" << first.toStdString();
    EXPECT_FALSE(first.contains("M\u00fcller"));

    const QImage page = testing_envelopes::RenderPage(pdf, 1, Dpi);
    ASSERT_EQ(page.width(), px(9.5));
    // FIM A: five bars, the rightmost 2 inches from the right edge, from 1/16 to 5/8 inch.
    const auto fim = BarsInRow(page, px(0.3), px(6.5), px(8.5));
    ASSERT_EQ(fim.size(), 5);
    EXPECT_NEAR(fim.last().second, px(9.5 - 2), 2);
    EXPECT_NEAR(fim.first().first, px(6.96875), 2);
    int top = 0;
    while (top < page.height() && !Dark(page, fim.first().first + 1, top))
        ++top;
    int bottom = top;
    while (bottom < page.height() && Dark(page, fim.first().first + 1, bottom))
        ++bottom;
    EXPECT_NEAR(top, px(0.0625), 2);
    EXPECT_NEAR(bottom, px(0.625), 2);

    // POSTNET in the clear zone: the first bar 4 inches from the right edge, the bars' foot
    // 1/4 inch above the bottom edge; read back, the ZIP+4, the delivery point 12 and the
    // check digit 8.
    const auto bars = BarsInRow(page, px(4.125 - 0.26), px(4.5), px(9.5));
    ASSERT_EQ(bars.size(), 62);
    EXPECT_NEAR(bars.first().first, px(5.5), 2);
    QList<bool> tall;
    for (const auto& bar : bars)
        tall << Dark(page, (bar.first + bar.second) / 2, px(3.77));
    EXPECT_EQ(DecodePostNet(tall), "627041234128");
    int foot = px(3.8);
    while (Dark(page, (bars.first().first + bars.first().second) / 2, foot))
        ++foot;
    EXPECT_NEAR(foot, px(4.125 - 0.25), 2);

    // The second envelope carries the second record's ZIP code.
    const QImage second = testing_envelopes::RenderPage(pdf, 2, Dpi);
    tall.clear();
    for (const auto& bar : BarsInRow(second, px(4.125 - 0.26), px(4.5), px(9.5)))
        tall << Dark(second, (bar.first + bar.second) / 2, px(3.77));
    EXPECT_TRUE(DecodePostNet(tall).startsWith("62704"));
}

TEST_F(EnvelopePrint, CountedSerialNumbersMoveOnEachEnvelopeAndStartAgainEachRun) {
    layout::InstallImbSettings(testing_envelopes::Mailer);
    testing_envelopes::PlaceImb(surface);
    const std::string ann = layout::EncodeImb("00700123456000000041", "62704123412").letters;
    const std::string jurgen = layout::EncodeImb("00700123456000000042", "62704").letters;
    for (int run = 0; run < 2; ++run) {
        addresses.first();
        EXPECT_EQ(print(20, EnvelopeFeed()), 2);
        EXPECT_EQ(testing_envelopes::ImbOnPage(pdf, 1), ann) << "run " << run;
        EXPECT_EQ(testing_envelopes::ImbOnPage(pdf, 2), jurgen) << "run " << run;
    }
    layout::InstallImbSettings({});
}

TEST_F(EnvelopePrint, OnALargerPageTheFeedPlacesTheEnvelope) {
    // Face down, landscape, left, on Letter turned to 11 x 8.5: the envelope lies 1.5 inches
    // in and 4.375 down; only the current record prints.
    EnvelopeFeed feed;
    feed.position = EnvelopeFeed::Left;
    EXPECT_EQ(print(1, feed, true), 1);
    EXPECT_TRUE(info().contains(QRegularExpression("Pages:\\s+1\\b")));
    EXPECT_TRUE(info().contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
    const QImage page = testing_envelopes::RenderPage(pdf, 1, Dpi);
    const auto fim = BarsInRow(page, px(4.375 + 0.3), 0, page.width());
    ASSERT_EQ(fim.size(), 5);
    EXPECT_NEAR(fim.last().second, px(1.5 + 7.5), 2);
}

TEST_F(EnvelopePrint, TheRunEndsAtTheStopFlagAndAnAbortLeavesTheSurfaceIdle) {
    pageout::PageStream stream;
    pageout::TPageFiler filer;
    filer.SetStream(&stream);
    ASSERT_TRUE(filer.ChoosePaper(20, 0, 0));
    filer.SetOrientation(pageout::Orientation::Landscape);
    envelopes::EnvelopeRun run;
    run.envelope = envelopes::EnvelopeSize(20);
    run.preview = true;
    int stops = 0;
    run.stopRequested = [&stops] { return ++stops > 1; };
    int printed = 0;
    filer.OnPrint = [&](pageout::TBasePageJob& page) {
        printed = envelopes::PrintEnvelopes(page, surface, addresses, run);
    };
    ASSERT_TRUE(filer.RunJob());
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(stream.count(), 1);

    addresses.first();
    run.stopRequested = {};
    run.afterEnvelope = [&filer](int) { filer.AbortJob(); };
    EXPECT_FALSE(filer.RunJob());
    EXPECT_TRUE(filer.Aborted());
    EXPECT_FALSE(surface.Printing());
}

TEST_F(EnvelopePrint, TheStatusFormSaysHowTheRunEnded) {
    envelopes::TEnvelopeForm* running = nullptr;
    envelopes::EnvelopeRun run;
    run.envelope = envelopes::EnvelopeSize(20);
    // The user presses the form's button after the first envelope.
    run.afterEnvelope = [&running](int) { running->CancelButton->click(); };
    const auto status = [](const pageout::TPrintStatusForm& form) {
        return form.StatusLabel->text().trimmed();
    };
    {
        // "Cancel" aborts the print at once; the form stays with the final status.
        envelopes::TEnvelopeForm form(surface, addresses, run, nullptr);
        running = &form;
        EXPECT_EQ(form.windowTitle(), "Print Status");
        EXPECT_EQ(form.CancelButton->text(), "Cancel");
        ASSERT_TRUE(form.Job().ChoosePaper(20, 0, 0));
        form.FormActivate();
        EXPECT_TRUE(form.Aborted());
        EXPECT_EQ(form.Envelopes(), 0); // the run never came back to say
        EXPECT_EQ(status(form), "Envelope Print Canceled!");
        EXPECT_EQ(form.CancelButton->text(), "Ok");
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_FALSE(QFile::exists(pdf)); // an aborted PDF is thrown away
    }
    addresses.first();
    pageout::PageStream stream;
    {
        // "Stop" ends a preview after the current envelope; the form closes itself.
        envelopes::TEnvelopeForm form(surface, addresses, run, &stream);
        running = &form;
        EXPECT_EQ(form.windowTitle(), "Preview Status");
        EXPECT_EQ(form.CancelButton->text(), "Stop");
        form.FormActivate();
        EXPECT_FALSE(form.Aborted());
        EXPECT_TRUE(form.StopRequested());
        EXPECT_EQ(form.Envelopes(), 1);
        EXPECT_EQ(stream.count(), 1);
        EXPECT_EQ(status(form), "Preview Stopped!");
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
}

} // namespace
