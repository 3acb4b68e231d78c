// The report dialogs from the main window, driven as a user drives them with the dialogs
// answered through the seam: a list report previewed and printed to the "PDF file" printer,
// the designer tab's states, and the current record printed with the boxes chosen.
#include "reports/print_current_record.h"
#include "reports/report_list_page.h"
#include "reports/report_page_header.h"
#include "reports/report_print_status.h"
#include "reports/report_setup.h"
#include "tests/reports/reports_fixture.h"

#include "pageout/preview_form.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/user_actions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

using user::click;
using user::shown;

QStringList pdfLines(const QString& pdf) {
    // Runs pdftotext on the PATH with -layout, writing to standard output ("-"), and waits up to
    // 60 seconds.
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(60000);
    QStringList lines;
    // Only non-blank lines are kept, each with its white space simplified.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}

// The status form runs its job as it shows; "Ok" closes it once the job ended.
platform::ScriptedDialogs::DialogHandler closeStatus(QString* status = nullptr) {
    // The label is read before the button is clicked, so it holds the text shown when the job
    // ended.
    return [status](QDialog& dialog) -> int {
        auto& form = shown<reports::TReportPrintStatus>(dialog);
        if (status)
            *status = form.StatusLabel->text();
        click(form, "CancelButton");
        return dialog.result();
    };
}

} // namespace

// Q_INIT_RESOURCE must be called outside any namespace; the help resources are registered before
// their path is checked.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

// QtTest runs each private slot as a test case, calling init before and cleanup after each one.
class ReportScreensTest : public QObject, MainWindowFixture {
    Q_OBJECT
private slots:
    void theHelpButtonHasItsPage() {
        initResources();
        // The help page named by the setup dialog's HelpTopic must exist among the compiled
        // resources.
        QVERIFY(
            QFile::exists(QStringLiteral(":/help/%1.html").arg(reports::TReportSetup::HelpTopic)));
    }

    void init() {
        setUp();
        // The PDF printer is chosen by name and given this file before start, so every print in
        // the case writes there.
        pdf = home->filePath("report.pdf");
        platform::SharedPrinter().selectPrinterByName(platform::PdfPrinterName);
        platform::SharedPrinter().pdfFileName = pdf;
        start();
        // Three records: one with organization and phone, one with only a city, and one with no
        // last name.
        addRecord({{"FNAME", "Ann"},
                   {"LNAME", "Baker"},
                   {"ORG", "Acme"},
                   {"CITY", "Springfield"},
                   {"STATE", "IL"},
                   {"ZIP", "62704"},
                   {"PHONE", "555-0100"}});
        addRecord({{"FNAME", "Bob"}, {"LNAME", "Cole"}, {"CITY", "Boston"}});
        addRecord({{"FNAME", "Nora"}, {"ORG", "Zeta Corp"}});
        // Each case starts on the first record.
        form->TableCVW.first();
    }
    void cleanup() {
        // The file name is cleared before teardown so no later case writes to this home's file.
        platform::SharedPrinter().pdfFileName.clear();
        tearDown();
    }

    void printReportsPreviewsThenPrintsAListReport() {
        QString title, previewStatus, printStatus;
        bool perPageOnBuiltIn = true, perPageOnDesigner = false, printOnEmptyDesigner = true;
        int previewPages = 0;
        const unsigned record = form->TableCVW.recordNumber();
        // Handlers are queued in the order the dialogs appear (setup, preview status, preview,
        // print dialog, print status), since each dialog opens modally inside the menu command.
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& setup = shown<reports::TReportSetup>(dialog);
            QListWidget* list = setup.ReportList;
            // Clicking the second entry picks report 2, whose default title fills the title field.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            title = setup.TitleField->text();
            // One-record-per-page is hidden on the built-in tab, shown on the designer tab, and
            // Print is disabled while no designed report exists.
            perPageOnBuiltIn = setup.OneRecordPerPage->isVisible();
            QTabBar* tabs = setup.Notebook->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            perPageOnDesigner = setup.OneRecordPerPage->isVisible();
            printOnEmptyDesigner = setup.PrintButton->isEnabled();
            // Back on the first tab, Preview and Print use the built-in report chosen above.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            click(setup, "PreviewButton");
            click(setup, "PrintButton");
            click(setup, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog(closeStatus(&previewStatus));
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& preview = shown<pageout::TPreviewForm>(dialog);
            previewPages = preview.Preview.PageCount();
            return platform::ResultOk;
        });
        dialogs->answerDialog([](QDialog&) { return int(QDialog::Accepted); }); // print dialog
        dialogs->answerDialog(closeStatus(&printStatus));
        QVERIFY(user::chooseMenuItem(*form, "ReportsMenuClick"));

        QCOMPARE(dialogs->dialogTitles().first(), QStringLiteral("Print Report"));
        QVERIFY(dialogs->dialogTitles().contains("Preview Status"));
        QVERIFY(dialogs->dialogTitles().contains("Preview Report"));
        QCOMPARE(dialogs->dialogTitles().last(), QStringLiteral("Print Status"));
        QCOMPARE(title, QStringLiteral("Corvane Report 2"));
        QVERIFY(!perPageOnBuiltIn);
        QVERIFY(perPageOnDesigner);
        QVERIFY(!printOnEmptyDesigner);
        QCOMPARE(previewStatus, QStringLiteral("\nReport Preview Ready!"));
        QCOMPARE(previewPages, 1);
        QCOMPARE(printStatus, QStringLiteral("\nReport Print Completed!"));
        // Report 2 prints the two records with a last name; with no middle name the name ends at
        // "Ann", and with no fax the row ends at the phone.
        QCOMPARE(pdfLines(pdf), (QStringList{"Corvane Report 2 Page 1", reports::TodayText(),
                                             "Name Organization Phone Fax",
                                             "Baker, Ann Acme 555-0100", "Cole, Bob"}));
        // The window has its record back.
        QCOMPARE(form->TableCVW.recordNumber(), record);
    }

    void theToolbarButtonOpensTheDialogWithoutAFilterOnAllRecords() {
        bool filterEnabled = true, allChosen = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& setup = shown<reports::TReportSetup>(dialog);
            // From the toolbar, the filter choice is disabled and "all records" is chosen.
            filterEnabled = setup.rbQFilter->isEnabled();
            allChosen = setup.rbQAll->isChecked();
            return platform::ResultOk;
        });
        user::click(*form, "ReportsButton");
        QCOMPARE(dialogs->dialogTitles(), QStringList{"Print Report"});
        QVERIFY(!filterEnabled);
        QVERIFY(allChosen);
    }

    void aDesignedReportPreviewsOneRecordAPage() {
        {
            data::TTable list;
            data::TDataSource source;
            data::TXbEngine engine;
            source.setDataSet(&list);
            engine.DataSource = &source;
            QVERIFY(reports::OpenReports(list, engine));
            QVERIFY(testing_reports::SaveMembersReport(list));
        }
        QStringList listed;
        bool printable = false;
        QList<QStringList> pages;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& setup = shown<reports::TReportSetup>(dialog);
            QTabBar* tabs = setup.Notebook->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            // The designer tab lists the saved reports; only "Members" is saved.
            for (int i = 0; i < setup.DesignerPage->ReportGrid->count(); ++i)
                listed << setup.DesignerPage->ReportGrid->item(i)->text();
            printable = setup.PreviewButton->isEnabled();
            // With one record per page, the three records preview as three pages.
            click(setup, "OneRecordPerPage");
            click(setup, "PreviewButton");
            click(setup, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog(closeStatus());
        int previewPages = 0;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            previewPages = shown<pageout::TPreviewForm>(dialog).Preview.PageCount();
            return platform::ResultOk;
        });
        QVERIFY(user::chooseMenuItem(*form, "ReportsMenuClick"));
        QCOMPARE(listed, QStringList{"Members"});
        QVERIFY(printable);
        QCOMPARE(dialogs->dialogTitles(),
                 (QStringList{"Print Report", "Preview Status", "Preview Report"}));
        QCOMPARE(previewPages, 3);
    }

    void theCurrentRecordPrintsTheBoxesTicked() {
        // Moves to record 1 through the window's engine, and the next line checks which record
        // that is.
        form->Engine1.go(1); // Ann Baker
        QCOMPARE(form->TableCVW.fieldText("LNAME"), QStringLiteral("Baker"));
        bool memoAfterAll = true;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& print = shown<reports::TPrintCurrentRecord>(dialog);
            // "All" clears every box, the memo box as well.
            click(print, "All"); // clears every box, the memo too
            memoAfterAll = print.MemoBox->isChecked();
            click(print, "Last");
            click(print, "City");
            // Print runs the status form, whose handler is queued below, and Cancel then closes
            // the dialog.
            click(print, "PrintButton");
            click(print, "CancelButton");
            return dialog.result();
        });
        dialogs->answerDialog(closeStatus());
        QVERIFY(user::chooseMenuItem(*form, "CurrentRecordMenuClick"));
        QCOMPARE(dialogs->dialogTitles(), (QStringList{"Print Current Record", "Print Status"}));
        QVERIFY(!memoAfterAll);
        // Only the ticked rows print, each as its label and the record's value.
        QCOMPARE(pdfLines(pdf),
                 (QStringList{"Page 1", reports::TodayText(), "Last Baker", "City Springfield"}));
    }

private:
    // Set in init for each case from that case's home directory.
    QString pdf;
};

QTEST_MAIN(ReportScreensTest)
#include "report_screens_test.moc"
