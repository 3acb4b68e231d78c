// The list reports and the current record printed to PDF through the "PDF file" printer and
// read back as text: the columns of each report, where a run starts, the codes and memos, a
// memo continued over pages, and a stopped preview.
#include "tests/reports/reports_fixture.h"

#include "reports/builtin_report_run.h"
#include "reports/designed_report_run.h"
#include "reports/loaded_report.h"
#include "reports/report_page_header.h"
#include "reports/report_print_status.h"
#include "reports/report_selection.h"
#include "reports/single_record_run.h"

#include "pageout/canvas_job.h"
#include "pageout/page_stream.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/scripted_dialogs.h"
#include "platform/short_date.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using testing_reports::PdfLines;

class ReportPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // Every print in this fixture needs the address table open, so each test stops here if it
        // did not open.
        ASSERT_TRUE(addresses.opened);
        // The fake printer list holds only the PDF printer and makes it the default, so every job
        // goes to the file named by pdf.
        printers.printers = {{platform::PdfPrinterName, "PDF", true}};
        printers.defaultName = platform::PdfPrinterName;
        // Any job the shared printer kept from an earlier test is discarded before this test's PDF
        // file name is set, so the read-back sees only this test's output.
        platform::SharedPrinter().discard();
        platform::SharedPrinter().pdfFileName = pdf;
    }
    // Discarding again after each test keeps a half-built job from reaching the next one.
    void TearDown() override { platform::SharedPrinter().discard(); }

    // Prints a list report of the records chosen; answers the records printed.
    int print(int report, const selection::RunRecords& records = {}, unsigned current = 0,
              bool memo = false, bool codes = false) {
        // The kept place lives until print returns, around both the start of the run and the job;
        // one test checks afterwards that the record number and the query text are back.
        const selection::KeptPlace place(addresses.table, addresses.engine);
        // The table is positioned from the report number, the records chosen and the current
        // record before the job starts, because PrintBuiltInReport reads the table from wherever
        // this left it.
        reports::StartBuiltInRun(addresses.table, addresses.engine, report, records, current);
        reports::BuiltInRun run;
        run.report = report;
        run.title = "Members";
        run.printMemo = memo;
        run.printCodes = codes;
        // Starts at -1, so a job that never calls OnPrint makes print answer -1 and fails any
        // count expected.
        int printed = -1;
        pageout::TPagePrinter job;
        // The callback captures run and the table by reference and runs only inside RunJob, while
        // both are still alive.
        job.OnPrint = [&](pageout::TBasePageJob& page) {
            printed = reports::PrintBuiltInReport(page, addresses.table, run);
        };
        // RunJob writes the PDF; print answers the count that PrintBuiltInReport returned inside
        // the callback.
        EXPECT_TRUE(job.RunJob());
        return printed;
    }

    // The lines below the page header of the first page (title, page, date, column titles).
    QStringList detail(int headerLines) {
        // For example, detail(2) drops the title-and-page line and the date, so the column titles
        // come first; detail(3) drops the column titles too.
        QStringList lines = PdfLines(pdf);
        return lines.mid(headerLines);
    }

    platform::ScriptedDialogs dialogs;
    platform::FakePrinters printers;
    testing_reports::AddressHome home;
    // Declared after home because it opens home.db, and members are built in declaration order.
    testing_reports::OpenAddresses addresses{home.db};
    // Each test writes to one report.pdf under its own home, and a later print replaces the
    // earlier file.
    QString pdf = home.path("report.pdf");
};

TEST_F(ReportPrint, EachListReportPrintsItsColumnsInItsOrder) {
    const QString date = reports::TodayText();
    EXPECT_EQ(print(1), 2); // Nora has no last name, 't Hart sorts before "0"
    QStringList lines = PdfLines(pdf);
    // At least four lines are needed before the first three lines are indexed and the fourth
    // onwards are compared.
    ASSERT_GE(lines.size(), 4);
    // The report's title and its page number come out on one line of text.
    EXPECT_EQ(lines[0], "Members Page 1");
    EXPECT_EQ(lines[1], date);
    EXPECT_EQ(lines[2], "Name Address City/St/Zip Phone");
    EXPECT_EQ(lines.mid(3), (QStringList{"Baker, Ann B. 12 Main St Springfield, IL 62704 555-0100",
                                         "Cole, Bob 5 Elm Rd Boston, MA 02101"}));

    // The row for a record with no organization, phone or fax ends right after the name.
    EXPECT_EQ(print(2), 2);
    EXPECT_EQ(detail(2), (QStringList{"Name Organization Phone Fax",
                                      "Baker, Ann B. Acme 555-0100 555-0101", "Cole, Bob"}));

    // By organization: records without one are passed over, Nora's has one.
    EXPECT_EQ(print(3), 2);
    // Report 3 is in organization order, so "Acme" comes before "Zeta Corp".
    EXPECT_EQ(detail(2),
              (QStringList{"Organization Name Phone Fax", "Acme Baker, Ann B. 555-0100 555-0101",
                           "Zeta Corp Nora 555-0199"}));

    // Every record not deleted, three lines each; no name line for Nora, no title alone.
    EXPECT_EQ(print(4), 4);
    // Three lines of column titles come first; records with no last name or one sorting before "0"
    // come before the named records here.
    EXPECT_EQ(detail(2),
              (QStringList{"Name Title and Organization", "Street City/State/Zip Country",
                           "Phone,Fax Email Date", "Zeta Corp", "Dover", "Ph: 555-0199",
                           "'t Hart, Joan", "Leiden", "Baker, Dr Ann B. Manager, Acme",
                           "12 Main St Springfield, IL, 62704 USA",
                           "Ph: 555-0100 Fax: 555-0101 ann@acme.example 19970428", "Cole, Bob",
                           "5 Elm Rd Boston, MA, 02101"}));
}

TEST_F(ReportPrint, TheRecordsChosenDecideWhereTheRunStartsAndEnds) {
    // Record numbers in table order, passed to print as the current record.
    const unsigned hart = 4, cole = 2;
    // Only the current record prints it alone, also one whose name sorts before "0".
    EXPECT_EQ(print(1, {.onlyCurrent = true}, cole), 1);
    // detail(3) also drops the column titles, leaving only the rows.
    EXPECT_EQ(detail(3), QStringList{"Cole, Bob 5 Elm Rd Boston, MA 02101"});
    EXPECT_EQ(print(2, {.onlyCurrent = true}, hart), 1);
    EXPECT_EQ(detail(3), QStringList{"'t Hart, Joan"});
    // Starting from the current record runs on from it in the report's order.
    EXPECT_EQ(print(1, {.startFromCurrent = true}, cole), 1);
    // The run gave the table its place back.
    EXPECT_EQ(addresses.table.recordNumber(), 1u);
    EXPECT_EQ(addresses.engine.queryText(), "NOT ISDEL");
}

TEST_F(ReportPrint, CodesAndMemoPrintUnderTheRecordOnlyWhenThereAreAny) {
    // Memo and codes are both on; only the first named record has codes and a memo, so only its
    // row gets extra lines.
    EXPECT_EQ(print(1, {}, 0, true, true), 2);
    EXPECT_EQ(detail(3),
              (QStringList{"Baker, Ann B. 12 Main St Springfield, IL 62704 555-0100", "Codes: VIP",
                           "Prefers mail in the morning.", "Cole, Bob 5 Elm Rd Boston, MA 02101"}));
}

TEST_F(ReportPrint, ALongMemoGoesOnOnTheNextPageUnderItsHeader) {
    // edit applies to the record that first() moved to.
    addresses.table.first(); // Baker in record order
    addresses.table.edit();
    QStringList memo;
    for (int i = 1; i <= 80; ++i)
        memo << QString("Memo line %1").arg(i);
    // The lines are joined with CR LF, the separator the memo splitter breaks on, which gives 80
    // lines.
    addresses.table.setFieldText("MEMO", memo.join("\r\n"));
    addresses.table.post();
    // The count stays at two records even though the output now runs over two pages.
    EXPECT_EQ(print(1, {}, 0, true), 2);
    // Form feeds separate the pages; SkipEmptyParts drops the empty text after the last one.
    const QStringList pages = testing_reports::PdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    // The second page repeats the full header block, then goes straight on with the memo before
    // the next record; the first 120 characters are printed on failure.
    EXPECT_TRUE(pages[1].simplified().startsWith("Members Page 2 " + reports::TodayText() +
                                                 " Name Address City/St/Zip Phone Memo line"))
        << pages[1].simplified().left(120).toStdString();
    // The memo ends on the second page and the next record follows it there.
    EXPECT_TRUE(pages[1].contains("Memo line 80"));
    EXPECT_TRUE(pages[1].contains("Cole, Bob"));
}

TEST_F(ReportPrint, TheCurrentRecordPrintsTheTickedRowsAndItsMemoOverPages) {
    // Only "Last": the header and one row.
    reports::SingleRecordRun lastOnly;
    // One flag per entry of RecordRows, all off, then only the entry at index 1 is set.
    lastOnly.rows = QList<bool>(reports::RecordRows().size(), false);
    lastOnly.rows[1] = true;
    lastOnly.memo = false;
    // Answers the page count that PrintSingleRecord returned inside the job.
    auto printRecord = [&](const reports::SingleRecordRun& run) {
        pageout::TPagePrinter job;
        int pages = 0;
        job.OnPrint = [&](pageout::TBasePageJob& page) {
            pages = reports::PrintSingleRecord(page, addresses.table, run);
        };
        EXPECT_TRUE(job.RunJob());
        return pages;
    };
    EXPECT_EQ(printRecord(lastOnly), 1);
    // The single-record header has no title line, only the page number and the date, then one
    // label-and-value row.
    EXPECT_EQ(PdfLines(pdf), (QStringList{"Page 1", reports::TodayText(), "Last Baker"}));

    // Every row, an empty STREET2 under its label, and a memo of three pages.
    addresses.table.edit();
    QStringList memo;
    for (int i = 1; i <= 130; ++i)
        memo << QString("Note %1").arg(i);
    addresses.table.setFieldText("MEMO", memo.join("\r\n"));
    addresses.table.post();
    // A default run prints every row and the memo; 130 note lines fill three pages.
    EXPECT_EQ(printRecord({}), 3);
    const QStringList pages = testing_reports::PdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    // Splitting on newlines lets "Address 2" match as a whole line: its label prints even though
    // STREET2 is empty.
    const QStringList first = pages[0].split(u'\n');
    EXPECT_TRUE(first.contains("Address 2")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].simplified().contains("State IL Zip/Postal 62704"));
    // The stored date is shown through the system short-date pattern, so the text expected follows
    // the machine's settings.
    EXPECT_TRUE(pages[0].simplified().contains(
        "Date " + data::DisplayDate("19970428", platform::SystemShortDatePattern())));
    // Pages 2 and 3 hold only the header and more notes, with no rows repeated.
    for (int page = 1; page < 3; ++page)
        EXPECT_TRUE(pages[page].simplified().startsWith(
            QString("Page %1 %2 Note").arg(page + 1).arg(reports::TodayText())));
    EXPECT_TRUE(pages[2].contains("Note 130"));
}

TEST_F(ReportPrint, ADesignedReportPrintsTheRecordsThatFitBetweenHeaderAndFooter) {
    for (const char* first : {"Dan", "Eve"}) {
        // Two records with only a first name bring the table to six records.
        addresses.table.insert();
        addresses.table.setFieldText("FNAME", first);
        addresses.table.post();
    }
    // The saved reports sit in a table of their own, with its own data source and engine, apart
    // from the address table.
    data::TTable list;
    data::TDataSource listSource;
    data::TXbEngine listEngine;
    listSource.setDataSet(&list);
    listEngine.DataSource = &listSource;
    // The engine is linked to the source and the source to the list table before OpenReports opens
    // it.
    ASSERT_TRUE(reports::OpenReports(list, listEngine));
    // Stores the "Members" designed report in the list table so that load can find it.
    ASSERT_TRUE(testing_reports::SaveMembersReport(list));
    auto printDesigned = [&](bool perPage) {
        reports::LoadedReport report;
        // The report is read from the list table and bound to the address engine that supplies the
        // records.
        report.load(list, &addresses.engine);
        reports::DesignedRun run = report.run();
        run.oneRecordPerPage = perPage;
        // Both prints start from the first record in record order.
        addresses.table.first();
        pageout::TPagePrinter job;
        // The paper is chosen from the report's own variables and ppi before the job runs, so the
        // bands are laid out on that page size.
        reports::ChooseReportPaper(job, run.variables, run.ppi);
        int printed = 0;
        job.OnPrint = [&](pageout::TBasePageJob& page) {
            printed = reports::PrintDesignedReport(page, addresses.table, run);
        };
        EXPECT_TRUE(job.RunJob());
        return printed;
    };
    // Splits the PDF into pages on form feeds and keeps only each page's non-blank lines,
    // simplified.
    const auto pageLines = [this] {
        QList<QStringList> pages;
        for (const QString& page : testing_reports::PdfText(pdf).split(u'\f', Qt::SkipEmptyParts)) {
            QStringList lines;
            for (const QString& line : page.split(u'\n'))
                if (!line.simplified().isEmpty())
                    lines << line.simplified();
            pages << lines;
        }
        return pages;
    };
    // Four detail bands fit on page one between the header and the footer, and the other two go on
    // page two.
    EXPECT_EQ(printDesigned(false), 6);
    EXPECT_EQ(pageLines(),
              (QList<QStringList>{{"Members List", "Ann", "Bob", "Nora", "Joan", "End of page"},
                                  {"Members List", "Dan", "Eve", "End of page"}}));
    // One record per page gives six pages; the count printed is still six.
    EXPECT_EQ(printDesigned(true), 6);
    const QList<QStringList> pages = pageLines();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages[2], (QStringList{"Members List", "Nora", "End of page"}));
}

TEST_F(ReportPrint, ADesignedReportsMemoGoesOnBetweenHeaderAndFooterOfTheNextPage) {
    QStringList memo;
    for (int i = 1; i <= 80; ++i)
        memo << QString("Memo line %1").arg(i);
    // Without a first() call, edit changes the record the table is already on.
    addresses.table.edit(); // Ann Baker, the first record
    addresses.table.setFieldText("MEMO", memo.join("\r\n"));
    addresses.table.post();
    data::TTable list;
    data::TDataSource listSource;
    data::TXbEngine listEngine;
    listSource.setDataSet(&list);
    listEngine.DataSource = &listSource;
    ASSERT_TRUE(reports::OpenReports(list, listEngine));
    ASSERT_TRUE(testing_reports::SaveMembersReport(list, true));
    reports::LoadedReport report;
    report.load(list, &addresses.engine);
    reports::DesignedRun run = report.run();
    addresses.table.first();
    pageout::TPagePrinter job;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        reports::PrintDesignedReport(page, addresses.table, run);
    };
    // ASSERT here because the page checks below read the PDF that this job wrote.
    ASSERT_TRUE(job.RunJob());
    QStringList printedMemo;
    const QStringList pages = testing_reports::PdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        // Every page, the continued one included, starts with the header band's text and ends with
        // the footer band's text.
        EXPECT_EQ(lines.value(0), "Members List");
        EXPECT_EQ(lines.value(lines.size() - 1), "End of page");
        for (const QString& line : lines)
            if (line.startsWith("Memo line"))
                printedMemo << line;
    }
    // The memo lines gathered from all pages in order equal the 80 written, so none is lost or
    // repeated at the page break.
    EXPECT_EQ(printedMemo, memo);
    EXPECT_TRUE(pages[1].contains("Memo line 80"));
}

TEST_F(ReportPrint, StoppingAPreviewSaysWhereItStoppedAndShowsNoPreview) {
    pageout::PageStream stream;
    reports::TBuiltInReportPrint* form = nullptr;
    int printed = 0;
    // The status form gets the job to run and a page stream; the job is handed a stopped() check
    // to poll.
    reports::TBuiltInReportPrint status(
        [&](pageout::TBasePageJob& job, const std::function<bool()>& stopped) {
            reports::BuiltInRun run;
            run.report = 4;
            // Polled by the report between records: once two are printed it clicks the form's
            // button, then returns what stopped() says after that click.
            run.stopRequested = [&] {
                if (printed == 2)
                    form->CancelButton->click(); // the user presses "Stop"
                return stopped();
            };
            // Receives the running count of records printed.
            run.afterRecord = [&](int records) { printed = records; };
            reports::PrintBuiltInReport(job, addresses.table, run);
        },
        &stream);
    // Set only after the form exists; the lambdas read it by reference and run only inside
    // RunReportStatus.
    form = &status;
    EXPECT_EQ(status.windowTitle(), "Preview Status");
    EXPECT_EQ(status.CancelButton->text(), "Stop");
    // Runs the job under the status form; a stopped preview names the page it stopped on and then
    // shows no preview form.
    reports::RunReportStatus(status, stream, nullptr);
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(status.Stopped());
    EXPECT_EQ(status.StatusLabel->text(), "\nPreview Stopped at page 1!");
    EXPECT_EQ(status.CancelButton->text(), "Ok");
    EXPECT_FALSE(dialogs.dialogTitles().contains("Preview Report"));
}

TEST_F(ReportPrint, CancellingAPrintAsksFirstAndSaysItWasCanceled) {
    pageout::PageStream unused;
    reports::TBuiltInReportPrint* form = nullptr;
    // No page stream is given, so the form prints instead of previewing and takes the "Print
    // Status" title.
    reports::TBuiltInReportPrint status(
        [&](pageout::TBasePageJob& job, const std::function<bool()>& stopped) {
            reports::BuiltInRun run;
            run.report = 1;
            run.stopRequested = [&] { return stopped(); };
            // After every record the button is clicked, which asks for confirmation; the scripted
            // Yes answer confirms it.
            run.afterRecord = [&](int) { form->CancelButton->click(); }; // "Cancel", then Yes
            reports::PrintBuiltInReport(job, addresses.table, run);
        },
        nullptr);
    form = &status;
    EXPECT_EQ(status.windowTitle(), "Print Status");
    // The answer is queued before the run, because the question comes up while the job is running.
    dialogs.answerMessage(platform::MessageAnswer::Yes);
    reports::RunReportStatus(status, unused, nullptr);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Cancel Report Printing?"});
    EXPECT_TRUE(status.Aborted());
    EXPECT_EQ(status.StatusLabel->text(), "\nReport Print Canceled!");
    // The unfinished document is gone after the cancel, so no PDF file exists.
    EXPECT_FALSE(QFile::exists(pdf)); // the unfinished document is thrown away
}

} // namespace
