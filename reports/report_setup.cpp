/*
 * Builds the "Print Report" dialog and runs a print or preview from it. The constructor lays out
 * the built-in list tab, a TReportListPage for designed reports, the "What to Print" group and the
 * button row, then connects their signals. SetButtons keeps Print, Preview and the group enabled
 * only while the tab showing has something to print. Print and Preview both go through run, which
 * picks runBuiltIn or runDesigned by tab and shows any std::exception as a message. Each runner
 * places the address table by chosenRecords and hands a print callback to a status object that
 * RunReportStatus drives.
 */
#include "reports/report_setup.h"

#include "reports/builtin_report_run.h"
#include "reports/builtin_reports.h"
#include "reports/loaded_report.h"
#include "reports/report_list_page.h"
#include "reports/report_print_status.h"
#include "reports/report_selection.h"

#include "pageout/page_stream.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/whats_this.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

// The table, engine and data source are held by reference, so all three must outlive the dialog.
TReportSetup::TReportSetup(data::TTable& addresses, data::TXbEngine& engine,
                           data::TDataSource& source, QWidget* parent)
    : QDialog(parent), addresses_(addresses), engine_(engine), source_(source) {
    setObjectName(QStringLiteral("ReportSetup"));
    setWindowTitle(QStringLiteral("Print Report"));
    auto* layout = new QVBoxLayout(this);

    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    BuiltInPage = new QWidget(Notebook);
    BuiltInPage->setObjectName(QStringLiteral("BuiltInPage"));
    auto* builtIn = new QVBoxLayout(BuiltInPage);
    auto* listLabel = new QLabel(QStringLiteral("Select Report:"), BuiltInPage);
    ReportList = new QListWidget(BuiltInPage);
    ReportList->setObjectName(QStringLiteral("ReportList"));
    // Rows follow BuiltInReports order, so row + 1 is the report number used for the title and the
    // run.
    for (const BuiltInReport& report : BuiltInReports())
        ReportList->addItem(report.listText);
    ReportList->setCurrentRow(0);
    listLabel->setBuddy(ReportList);
    builtIn->addWidget(listLabel);
    builtIn->addWidget(ReportList);
    auto* titleLabel = new QLabel(QStringLiteral("Report Title"), BuiltInPage);
    // The title of report 1 matches row 0 chosen above, so list and title agree before any change.
    TitleField = new QLineEdit(DefaultReportTitle(1), BuiltInPage);
    TitleField->setObjectName(QStringLiteral("TitleField"));
    titleLabel->setBuddy(TitleField);
    builtIn->addWidget(titleLabel);
    builtIn->addWidget(TitleField);
    PrintMemoBox = new QCheckBox(QStringLiteral("Print Memo"), BuiltInPage);
    PrintMemoBox->setObjectName(QStringLiteral("PrintMemoBox"));
    PrintCodesBox = new QCheckBox(QStringLiteral("Print Codes"), BuiltInPage);
    PrintCodesBox->setObjectName(QStringLiteral("PrintCodesBox"));
    builtIn->addWidget(PrintMemoBox);
    builtIn->addWidget(PrintCodesBox);
    Notebook->addTab(BuiltInPage, QStringLiteral("Built In Reports"));
    // The designer tab works on the same address table, data source and engine as the built-in
    // runs.
    DesignerPage = new TReportListPage(addresses_, source_, engine_, Notebook);
    DesignerPage->setObjectName(QStringLiteral("DesignerPage"));
    Notebook->addTab(DesignerPage, QStringLiteral("Report Designer"));
    layout->addWidget(Notebook);

    WhatToPrint = new QGroupBox(QStringLiteral("What to Print"), this);
    WhatToPrint->setObjectName(QStringLiteral("WhatToPrint"));
    auto* what = new QVBoxLayout(WhatToPrint);
    rbQAll = new QRadioButton(QStringLiteral("All records"), WhatToPrint);
    rbQAll->setObjectName(QStringLiteral("rbQAll"));
    rbQFilter = new QRadioButton(QStringLiteral("Records matching filter"), WhatToPrint);
    rbQFilter->setObjectName(QStringLiteral("rbQFilter"));
    // The filter choice is the default; chosenRecords reads it as neither all records nor only the
    // current one.
    rbQFilter->setChecked(true);
    rbOnlyThis = new QRadioButton(QStringLiteral("Only current record"), WhatToPrint);
    rbOnlyThis->setObjectName(QStringLiteral("rbOnlyThis"));
    StartCurrentCheck = new QCheckBox(QStringLiteral("Start from current record"), WhatToPrint);
    StartCurrentCheck->setObjectName(QStringLiteral("StartCurrentCheck"));
    OneRecordPerPage = new QCheckBox(QStringLiteral("One Record Per Page"), WhatToPrint);
    OneRecordPerPage->setObjectName(QStringLiteral("OneRecordPerPage"));
    // The casts give the initializer list one element type, so the different widget classes can
    // share the loop.
    for (QWidget* w : {static_cast<QWidget*>(rbQAll), static_cast<QWidget*>(rbQFilter),
                       static_cast<QWidget*>(rbOnlyThis), static_cast<QWidget*>(StartCurrentCheck),
                       static_cast<QWidget*>(OneRecordPerPage)})
        what->addWidget(w);
    layout->addWidget(WhatToPrint);

    auto* bottom = new QHBoxLayout;
    // Each button is added to the bottom row in call order, so Help and the What's This button sit
    // left of the stretch.
    auto button = [&](const char* text, const char* name) {
        return platform::AddButton(this, bottom, QString::fromLatin1(text), name);
    };
    HelpButton = button("Help", "HelpButton");
    bottom->addWidget(platform::NewWhatsThisButton(this));
    bottom->addStretch();
    PrinterSetupButton = button("Printer Setup", "PrinterSetupButton");
    PreviewButton = button("Pre&view", "PreviewButton");
    PrintButton = button("&Print", "PrintButton");
    OkButton = button("Ok", "OkButton");
    // As the default button, Ok is the one pressed by Enter.
    OkButton->setDefault(true);
    layout->addLayout(bottom);

    // Each text is keyed by an object name set above.
    platform::GiveWhatsThisTexts(
        *this, {{"Notebook", tr("The ready list reports, or the reports you design")},
                {"ReportList", tr("The ready list reports; the title follows the one you choose")},
                {"TitleField", tr("The title printed at the top of every page of a list report")},
                {"PrintMemoBox", tr("Prints each record's memo under its lines")},
                {"PrintCodesBox", tr("Prints each record's codes under its lines")},
                {"rbQAll", tr("Prints every record, whatever the filter")},
                {"rbQFilter", tr("Prints the records the filter shows")},
                {"rbOnlyThis", tr("Prints the current record alone")},
                {"StartCurrentCheck", tr("Starts with the current record instead of the first")},
                {"OneRecordPerPage", tr("Starts a new page for every record of a designed report")},
                {"HelpButton", tr("Explains printing reports")},
                {"PrinterSetupButton", tr("Chooses the printer and its settings")},
                {"PreviewButton", tr("Shows the report on screen before it prints")},
                {"PrintButton", tr("Prints the report for the records chosen")},
                {"OkButton", tr("Closes this window")}});

    connect(ReportList, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged sends -1 when no row is current; the title is then left as it is.
        if (row >= 0)
            TitleField->setText(DefaultReportTitle(row + 1));
    });
    // Changing tabs or the designer's list can change whether anything is printable, so both
    // recompute the buttons.
    connect(Notebook, &QTabWidget::currentChanged, this, [this] { SetButtons(); });
    connect(DesignerPage, &TReportListPage::ListChanged, this, [this] { SetButtons(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    connect(PrinterSetupButton, &QPushButton::clicked, this,
            [] { platform::SharedPrinter().showPrinterSetup(); });
    connect(PreviewButton, &QPushButton::clicked, this, &TReportSetup::PreviewButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TReportSetup::PrintButtonClick);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    // Called once here so the buttons match the first tab before the dialog is shown.
    SetButtons();
    adjustSize();
}

bool TReportSetup::OpenReportTable() {
    // On failure the buttons are left as they were.
    if (!DesignerPage->OpenReportTable())
        return false;
    SetButtons();
    return true;
}

bool TReportSetup::HasReport() const {
    return DesignerPage->HasReport();
}

void TReportSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Recomputed on each showing, so the buttons follow the report table as it is then.
    SetButtons();
}

void TReportSetup::SetButtons() {
    const bool designer = Notebook->currentWidget() == DesignerPage;
    // The built-in tab is always printable; the designer tab only when HasReport is true.
    const bool printable = !designer || HasReport();
    for (QWidget* w : {static_cast<QWidget*>(PrintButton), static_cast<QWidget*>(PreviewButton),
                       static_cast<QWidget*>(WhatToPrint)})
        w->setEnabled(printable);
    // Only runDesigned reads this box, so it shows only on the designer tab.
    OneRecordPerPage->setVisible(designer);
}

void TReportSetup::PrintButtonClick() {
    run(false);
}

void TReportSetup::PreviewButtonClick() {
    run(true);
}

selection::RunRecords TReportSetup::chosenRecords() const {
    // rbQFilter is not read: with all records and only current both false, the run keeps to the
    // filter.
    selection::RunRecords records;
    records.allRecords = rbQAll->isChecked();
    records.onlyCurrent = rbOnlyThis->isChecked();
    records.startFromCurrent = StartCurrentCheck->isChecked();
    return records;
}

void TReportSetup::run(bool preview) {
    // The click handlers are public and callable directly, so a disabled Print button still blocks
    // the run.
    if (!PrintButton->isEnabled())
        return;
    // The print dialog chooses the printer, the copies and the pages; cancelled, nothing prints.
    if (!preview && !platform::SharedPrinter().showPrinterSetup())
        return;
    try {
        if (Notebook->currentWidget() == DesignerPage)
            runDesigned(preview);
        else
            runBuiltIn(preview);
    } catch (const std::exception& error) {
        // Errors from either runner end here as a message, so neither run throws out of the
        // dialog.
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
    }
}

void TReportSetup::runBuiltIn(bool preview) {
    // place is made before the walk starts, and its record() is what StartBuiltInRun compares with
    // the position it reaches.
    const selection::KeptPlace place(addresses_, engine_);
    BuiltInRun run;
    // The row maps to the report number, e.g. row 0 gives report 1 and row 3 gives report 4.
    run.report = ReportList->currentRow() + 1;
    run.title = TitleField->text();
    run.printMemo = PrintMemoBox->isChecked();
    run.printCodes = PrintCodesBox->isChecked();
    StartBuiltInRun(addresses_, engine_, run.report, chosenRecords(), place.record());
    // The stream is handed to the status object only for a preview; a print passes nullptr.
    pageout::PageStream stream;
    TBuiltInReportPrint status(
        [this, &run](pageout::TBasePageJob& job, const std::function<bool()>& stopped) {
            BuiltInRun r = run;
            r.stopRequested = stopped;
            PrintBuiltInReport(job, addresses_, r);
        },
        preview ? &stream : nullptr, this);
    RunReportStatus(status, stream, this);
}

void TReportSetup::runDesigned(bool preview) {
    // With no report selected on the designer tab, nothing is run.
    if (!DesignerPage->CurrentReport())
        return;
    LoadedReport report;
    report.load(DesignerPage->ReportTable, &engine_);
    // The run takes the loaded report's settings; the box below then overrides oneRecordPerPage.
    DesignedRun run = report.run();
    run.oneRecordPerPage = OneRecordPerPage->isChecked();
    const selection::KeptPlace place(addresses_, engine_);
    // Designed runs walk the chosen records without the order or unkeyed pass of the list reports.
    selection::StartWalkingRun(addresses_, engine_, chosenRecords(), place.record());
    pageout::PageStream stream;
    TUserDefinedReportPrint status(
        [this, &run](pageout::TBasePageJob& job, const std::function<bool()>& stopped) {
            DesignedRun r = run;
            r.stopRequested = stopped;
            PrintDesignedReport(job, addresses_, r);
        },
        preview ? &stream : nullptr, this);
    // The job's paper is set from the report's variables and ppi before the status runs it.
    ChooseReportPaper(status.Job(), run.variables, run.ppi);
    RunReportStatus(status, stream, this);
}

} // namespace reports
