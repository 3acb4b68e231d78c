// The print loop: positions, copies, sheets and presort groups, seen by a layout object that
// notes where it printed each record.
#include "labels/label_job.h"
#include "labels/label_printer.h"
#include "labels/label_run.h"
#include "labels/presort_pass.h"
#include "labels_fixture.h"
#include "layout/label_panel.h"
#include "pageout/page_filer.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/scripted_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace labels;
using testing_labels::AddressFixture;
using testing_labels::TProbeObject;

SheetGeometry sheet3x10() {
    return {1, 2.625, 3, 10, 0.5, 0.156, 2.781, 1, 8.5, 11, 0, 0};
}

struct RunFixture : AddressFixture, ::testing::Test {
    RunFixture() {
        probe = new TProbeObject(&table);
        probe->Loaded();
        surface.AddObject(probe, layout::Edges::Of(QRect(0, 0, 20, 20)));
        surface.SetRecordSource(&table);
        surface.SetPrinting(true);
        run.surface = &surface;
        run.addresses = &table;
        run.engine = &engine;
        run.sheet = sheet3x10();
    }
    // Runs the loop from the table's first record; answers the labels printed.
    int print() {
        table.first();
        return printFromHere();
    }
    int printFromHere() {
        int printed = 0;
        filer.SetStream(&stream);
        filer.OnPrint = [&](pageout::TBasePageJob& job) { printed = PrintLabels(job, run); };
        EXPECT_TRUE(filer.RunJob());
        return printed;
    }
    QPointF at(int position) const {
        return LabelOrigin(run.sheet, position % run.sheet.across, position / run.sheet.across);
    }
    QStringList names() const {
        QStringList list;
        for (const auto& [origin, name] : probe->printed)
            list << name;
        return list;
    }

    layout::TGLabelPanel surface;
    TProbeObject* probe = nullptr;
    LabelRun run;
    pageout::PageStream stream;
    pageout::TPageFiler filer;
};

TEST_F(RunFixture, OnlyTheMarkedPositionsOfEverySheetReceiveLabels) {
    for (int i = 0; i < 7; ++i)
        add(QString("N%1").arg(i));
    run.mask.fill(false);
    for (int position : {6, 7, 8}) // the third row
        run.mask[std::size_t(position)] = true;
    EXPECT_EQ(print(), 7);
    EXPECT_EQ(stream.count(), 3);
    ASSERT_EQ(probe->printed.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(probe->printed[i].first, at(6 + i % 3)) << i;
}

TEST_F(RunFixture, CopiesFillTheFollowingPositionsAndARunEndingOnASheetsLastPositionStopsThere) {
    add("A");
    add("B");
    run.copies = 2;
    EXPECT_EQ(print(), 4);
    EXPECT_EQ(names(), (QStringList{"A", "A", "B", "B"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(probe->printed[i].first, at(i));

    for (int i = 0; i < 28; ++i)
        add(QString("C%1").arg(i, 2, 10, QChar('0')));
    probe->printed.clear();
    run.copies = 1;
    EXPECT_EQ(print(), 30);
    EXPECT_EQ(stream.count(), 1);
}

TEST_F(RunFixture, TheMiddleGapsAndAStartOtherThanTheFirstRecord) {
    run.sheet.midExtraX = 0.25;
    run.sheet.midExtraY = 0.5;
    for (const char* name : {"A", "B", "C", "D", "E"})
        add(name);
    selection::RunRecords fromCurrent;
    fromCurrent.startFromCurrent = true;
    StartLabelRun(table, engine, fromCurrent, 3);
    EXPECT_EQ(printFromHere(), 3);
    EXPECT_EQ(names(), (QStringList{"C", "D", "E"}));
    EXPECT_EQ(probe->printed[1].first, QPointF(0.156 + 2.781 + 0.25, 0.5));
    EXPECT_EQ(probe->printed[2].first, QPointF(0.156 + 2 * 2.781 + 0.25, 0.5));
}

TEST_F(RunFixture, AStopEndsTheRunAfterTheLabelInHand) {
    for (int i = 0; i < 10; ++i)
        add(QString("N%1").arg(i));
    int asked = 0;
    run.stopRequested = [&] { return ++asked > 4; };
    EXPECT_EQ(print(), 4);
}

TEST_F(RunFixture, OnlyTheCurrentRecordAndRecordsOutsideTheSet) {
    add("A");
    const unsigned b = add("B");
    add({{"LNAME", "C"}, {"ISDEL", "T"}});
    selection::RunRecords records;
    records.onlyCurrent = true;
    StartLabelRun(table, engine, records, b);
    run.copies = 3;
    EXPECT_EQ(printFromHere(), 3);
    EXPECT_EQ(names(), (QStringList{"B", "B", "B"}));

    platform::ScriptedDialogs dialogs;
    records = {};
    records.allRecords = true;
    records.startFromCurrent = true;
    StartLabelRun(table, engine, records, 3); // deleted: out of range, the first record
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Current record is out of range. Starting with first record"});
    EXPECT_EQ(table.fieldText("LNAME"), "A");
}

TEST_F(RunFixture, APresortedRunPrintsEachGroupBehindItsMarkerLabel) {
    // Inserted out of ZIP order: the ZIP order and the groups' seeks put them in place.
    add("Letter", "K1A 0B1");
    add("Boston1", "02108");
    for (int i = 0; i < 10; ++i)
        add(QString("York%1").arg(i), "10001");
    add("Boston2", "02108-1234");
    add("Gone", "02108");
    add({{"LNAME", "Deleted"}, {"ZIP", "02108"}, {"ISDEL", "T"}});
    add("Nowhere", "00012");
    engine.setQuery("!ISDEL .and. LNAME <> \"Gone\"");
    const PresortResult presort = MakePresort(engine, {}, {});
    ASSERT_EQ(presort.outcome, PresortOutcome::Completed);
    EXPECT_EQ(presort.lines, (QStringList{"** 5-digit 10001", "10001", "** ADC BOSTON MA 021",
                                          "02108", "** Unknown", "00012"}));
    run.presort = true;
    run.presortLines = presort.lines;
    ZipOrder zipOrder(engine);
    EXPECT_EQ(print(), 3 + 13);
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << QString("York%1").arg(i);
    expected << "Boston1"
             << "Boston2"
             << "Nowhere";
    EXPECT_EQ(names(), expected);
    // Each marker took the position in front of its group.
    EXPECT_EQ(probe->printed[0].first, at(1));
    EXPECT_EQ(probe->printed[10].first, at(12));
    EXPECT_EQ(probe->printed[12].first, at(15));
}

TEST_F(RunFixture, APresortReadsEveryRecordOfTheSetAndCanBeCancelled) {
    for (int i = 0; i < 250; ++i)
        add(QString("N%1").arg(i), "10001");
    int after = 0;
    EXPECT_EQ(MakePresort(engine, {}, [&] { return ++after < 120; }).outcome,
              PresortOutcome::Cancelled);
    EXPECT_EQ(after, 120);
    QStringList status;
    const PresortResult done =
        MakePresort(engine, [&](const QString& text) { status << text; }, {});
    EXPECT_EQ(done.lines, (QStringList{"** 5-digit 10001", "10001"}));
    EXPECT_EQ(status, (QStringList{"Reading database records...", "Reading record 100",
                                   "Reading record 200", "Sorting Zip Codes..."}));
}

TEST_F(RunFixture, AStoppedPreviewKeepsItsPagesAndSaysWhereItStopped) {
    for (int i = 0; i < 120; ++i)
        add(QString("N%1").arg(i, 3, 10, QChar('0')));
    table.first();
    TLabelPrinter status(run, &stream);
    probe->onPrint = [&](int labels) {
        if (labels == 95) // on the fourth sheet
            status.CancelButton->click();
    };
    EXPECT_EQ(status.windowTitle(), "Preview Status");
    EXPECT_EQ(status.CancelButton->text(), "Stop");
    status.FormActivate();
    EXPECT_TRUE(status.Stopped());
    EXPECT_EQ(probe->printed.size(), 95);
    EXPECT_EQ(stream.count(), 4);
    EXPECT_EQ(status.StatusLabel->text(), "\nPreview Stopped at page 4!");
    EXPECT_EQ(status.CancelButton->text(), "Ok");
}

TEST_F(RunFixture, CancellingAPrintAsksAndLeavesNoFile) {
    for (int i = 0; i < 40; ++i)
        add(QString("N%1").arg(i, 3, 10, QChar('0')));
    table.first();
    platform::ScriptedDialogs dialogs;
    dialogs.answerMessage(platform::MessageAnswer::Yes);
    platform::PrinterDevice& printer = platform::SharedPrinter();
    printer.selectPrinterByName(platform::PdfPrinterName);
    printer.pdfFileName = home.filePath("cancelled.pdf");
    TLabelPrinter status(run, nullptr);
    probe->onPrint = [&](int labels) {
        if (labels == 5)
            status.CancelButton->click();
    };
    EXPECT_EQ(status.windowTitle(), "Print Status ");
    status.FormActivate();
    printer.pdfFileName.clear();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Cancel Label Printing?"});
    EXPECT_EQ(probe->printed.size(), 5);
    EXPECT_EQ(status.StatusLabel->text(), "\nLabel Print Canceled!");
    EXPECT_FALSE(QFile::exists(home.filePath("cancelled.pdf")));
}

} // namespace
