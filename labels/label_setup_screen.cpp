#include "labels/label_setup_screen.h"

#include "labels/choose_label_layout.h"
#include "labels/label_design_seam.h"
#include "labels/label_edit.h"
#include "labels/label_job.h"
#include "labels/paper_codes.h"
#include "labels/presort.h"
#include "labels/select_label.h"
#include "layout/label_panel.h"
#include "layout/layout_file_names.h"
#include "layout/layout_format.h"
#include "pageout/printer_calibration_dialog.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/whats_this.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

namespace {

QString measureText(double value) {
    return QString::number(value, 'f', 3);
}

// The hourglass while the design screen is prepared.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void showError(const std::exception& error) {
    platform::ShowInfo(QString::fromLocal8Bit(error.what()));
}

} // namespace

TLabelSetupScreen::TLabelSetupScreen(data::TTable& addresses, data::TXbEngine& addressEngine,
                                     data::TDataSource& addressSource, QWidget* parent)
    : QDialog(parent), addresses_(addresses), addressEngine_(addressEngine),
      addressSource_(addressSource), surface_(std::make_unique<layout::TGLabelPanel>()) {
    setObjectName("LabelSetupScreen");
    setWindowTitle("Print Labels");
    LabelSource.setDataSet(&LabelTable);
    LabelEngine.DataSource = &LabelSource;
    surface_->SetRecordSource(&addresses_);
    surface_->SetMemoReader(&addressEngine_);
    surface_->DefinitionTable = &LabelTable;
    surface_->DefinitionEngine = &LabelEngine;
    surface_->SetOwner(this);
    Working = DefaultDefinition();
    buildDefinitionPart();
    buildPrintingPart();
    auto* layout = new QGridLayout(this);
    layout->addWidget(findChild<QGroupBox*>("SelectLabel"), 0, 0, 1, 2);
    layout->addWidget(WhatToPrint, 1, 0);
    layout->addWidget(PrinterPanel, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {ModifyButton, NewButton, DeleteButton, CloneButton})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {PreviewButton, PrintButton, OkButton, HelpButton})
        buttons->addWidget(button);
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons, 2, 0, 1, 2);
    adjustSize(); // its size is known before it is centred
}

TLabelSetupScreen::~TLabelSetupScreen() {
    surface_.reset();
    LabelTable.close();
}

void TLabelSetupScreen::buildDefinitionPart() {
    auto* box = new QGroupBox("Select Label", this);
    box->setObjectName("SelectLabel");
    auto* layout = new QHBoxLayout(box);
    LabelGrid = new QTableWidget(0, 1, box);
    LabelGrid->setObjectName("LabelGrid");
    LabelGrid->setHorizontalHeaderLabels({"Description"});
    LabelGrid->horizontalHeader()->setStretchLastSection(true);
    LabelGrid->verticalHeader()->hide();
    LabelGrid->verticalHeader()->setDefaultSectionSize(LabelGrid->fontMetrics().height() + 6);
    LabelGrid->setWordWrap(false);
    LabelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LabelGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LabelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    LabelGrid->setMinimumSize(300, 220);
    layout->addWidget(LabelGrid, 1);

    auto* fields = new QFormLayout;
    auto field = [&](const char* caption, const char* name) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setMinimumWidth(200);
        fields->addRow(caption, edit);
        return edit;
    };
    LabelHeightEdit = field("Label Height", "LabelHeightEdit");
    LabelWidthEdit = field("Label Width", "LabelWidthEdit");
    SheetNameEdit = field("Sheet Name", "SheetNameEdit");
    AcrossEdit = field("# Across", "AcrossEdit");
    DownEdit = field("# Down", "DownEdit");
    PaperSizeEdit = field("Paper Size", "PaperSizeEdit");
    PaperWidthEdit = field("Paper Width", "PaperWidthEdit");
    PaperHeightEdit = field("Paper Height", "PaperHeightEdit");
    layout->addLayout(fields);

    auto button = [&](const char* text, const char* name) {
        return platform::AddButton(this, nullptr, QString::fromLatin1(text), name);
    };
    ModifyButton = button("Modify", "ModifyButton");
    NewButton = button("New", "NewButton");
    DeleteButton = button("Delete", "DeleteButton");
    CloneButton = button("Clone", "CloneButton");
    PreviewButton = button("Preview", "PreviewButton");
    PrintButton = button("Print", "PrintButton");
    OkButton = button("Ok", "OkButton");
    HelpButton = button("Help", "HelpButton");

    platform::GiveWhatsThisTexts(
        *this, {{"LabelGrid", "Your label definitions; choose the one to print, change or copy"},
                {"LabelHeightEdit", "The height of one label, in inches"},
                {"LabelWidthEdit", "The width of one label, in inches"},
                {"SheetNameEdit", "The label stock the sheet was taken from, or [User Defined]"},
                {"AcrossEdit", "How many labels lie side by side in a row"},
                {"DownEdit", "How many rows of labels the sheet holds"},
                {"PaperSizeEdit", "The paper code of the sheet (LTR Letter, A4, ...)"},
                {"PaperWidthEdit", "The width of the sheet, in inches"},
                {"PaperHeightEdit", "The height of the sheet, in inches"},
                {"ModifyButton", "Opens the chosen label in the label design screen"},
                {"NewButton", "Makes a new label from a label product or from measures you type"},
                {"DeleteButton", "Deletes the chosen label and its layout"},
                {"CloneButton", "Makes a copy of the chosen label and its layout"},
                {"PreviewButton", "Shows the labels page by page before they print"},
                {"PrintButton", "Prints the labels of the records chosen below"},
                {"OkButton", "Closes this window"},
                {"HelpButton", "Explains printing labels"}});

    connect(LabelGrid, &QTableWidget::itemSelectionChanged, this,
            &TLabelSetupScreen::showHighlighted);
    connect(LabelGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (ModifyButton->isEnabled())
            ModifyButton->click();
    });
    connect(ModifyButton, &QPushButton::clicked, this, &TLabelSetupScreen::modifyClick);
    connect(NewButton, &QPushButton::clicked, this, &TLabelSetupScreen::newClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TLabelSetupScreen::deleteClick);
    connect(CloneButton, &QPushButton::clicked, this, &TLabelSetupScreen::cloneClick);
    connect(PreviewButton, &QPushButton::clicked, this, [this] { runLabels(true); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { runLabels(false); });
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
}

void TLabelSetupScreen::buildPrintingPart() {
    WhatToPrint = new QGroupBox("What to Print", this);
    WhatToPrint->setObjectName("WhatToPrint");
    auto* what = new QVBoxLayout(WhatToPrint);
    rbQAll = new QRadioButton("All records", WhatToPrint);
    rbQAll->setObjectName("rbQAll");
    rbQFilter = new QRadioButton("Records matching filter", WhatToPrint);
    rbQFilter->setObjectName("rbQFilter");
    rbQFilter->setChecked(true);
    rbOnlyThis = new QRadioButton("Only current record", WhatToPrint);
    rbOnlyThis->setObjectName("rbOnlyThis");
    StartCurrentCheck = new QCheckBox("Start from current record", WhatToPrint);
    StartCurrentCheck->setObjectName("StartCurrentCheck");
    PresortCheck = new QCheckBox("Presort for Bulk Mail", WhatToPrint);
    PresortCheck->setObjectName("PresortCheck");
    for (QWidget* w : {static_cast<QWidget*>(rbQAll), static_cast<QWidget*>(rbQFilter),
                       static_cast<QWidget*>(rbOnlyThis), static_cast<QWidget*>(StartCurrentCheck),
                       static_cast<QWidget*>(PresortCheck)})
        what->addWidget(w);

    PrinterPanel = new QGroupBox("Printer", this);
    PrinterPanel->setObjectName("PrinterPanel");
    auto* printer = new QVBoxLayout(PrinterPanel);
    PrinterList = new QComboBox(PrinterPanel);
    PrinterList->setObjectName("PrinterList");
    PrinterList->addItems(platform::SharedPrinter().printerNames());
    printer->addWidget(PrinterList);
    CalibrationButton = new QPushButton("Printer Calibration...", PrinterPanel);
    CalibrationButton->setObjectName("CalibrationButton");
    CalibrationButton->setAutoDefault(false);
    printer->addWidget(CalibrationButton);
    printer->addStretch();

    platform::GiveWhatsThisTexts(
        *this,
        {{"rbQAll", "Prints a label for every record, whatever the filter"},
         {"rbQFilter", "Prints a label for each record the filter shows"},
         {"rbOnlyThis", "Prints labels for the current record alone"},
         {"StartCurrentCheck", "Starts with the current record instead of the first"},
         {"PresortCheck", "Sorts the labels into 5-digit, 3-digit and area distribution centre "
                          "groups for bulk mail, each group led by a marker label"},
         {"PrinterList", "The printer the labels go to"},
         {"CalibrationButton", "Corrects where the printer prints, when it shifts or stretches "
                               "what it prints"}});

    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(rbQAll), static_cast<QAbstractButton*>(rbQFilter),
          static_cast<QAbstractButton*>(rbOnlyThis),
          static_cast<QAbstractButton*>(StartCurrentCheck)})
        connect(button, &QAbstractButton::clicked, this, &TLabelSetupScreen::whatToPrintClicked);
    connect(PrinterList, &QComboBox::activated, this,
            [](int index) { platform::SharedPrinter().setPrinterIndex(index); });
    connect(CalibrationButton, &QPushButton::clicked, this, [this] {
        pageout::TPrinterCalibration calibration(this);
        calibration.adjustSize(); // its size is known before it is centred
        platform::CenterOnMainForm(calibration);
        platform::CurrentDialogs().exec(calibration);
    });
}

bool TLabelSetupScreen::OpenLabelTable() {
    if (!OpenLabels(LabelTable, LabelEngine))
        return false;
    refreshGrid();
    return true;
}

void TLabelSetupScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TLabelSetupScreen::FormActivate() {
    // A presort made before this screen opened may list other records.
    QFile::remove(PresortFilePath());
    PresortDone = false;
    readHighlighted();
    showPrinter();
    whatToPrintClicked();
    setButtons();
}

void TLabelSetupScreen::showPrinter() {
    const int index = platform::SharedPrinter().printerIndex();
    if (index >= 0)
        PrinterList->setCurrentIndex(index);
}

void TLabelSetupScreen::whatToPrintClicked() {
    PresortDone = false;
    if (rbOnlyThis->isChecked()) {
        PresortCheck->setChecked(false);
        PresortCheck->setEnabled(false);
    } else {
        PresortCheck->setEnabled(true);
    }
}

void TLabelSetupScreen::refreshGrid(unsigned record) {
    entries_ = ListDefinitions(LabelTable);
    const QSignalBlocker blocker(LabelGrid);
    LabelGrid->setRowCount(0);
    int row = entries_.isEmpty() ? -1 : 0;
    for (int i = 0; i < entries_.size(); ++i) {
        LabelGrid->insertRow(i);
        LabelGrid->setItem(i, 0, new QTableWidgetItem(entries_[i].description));
        if (entries_[i].record == record)
            row = i;
    }
    if (row >= 0)
        LabelGrid->selectRow(row);
    showHighlighted();
    setButtons();
}

void TLabelSetupScreen::showHighlighted() {
    const bool any = readHighlighted();
    const LabelDefinition& d = Working;
    LabelHeightEdit->setText(any ? measureText(d.sheet.labelHeight) : QString());
    LabelWidthEdit->setText(any ? measureText(d.sheet.labelWidth) : QString());
    SheetNameEdit->setText(any ? SheetName(d) : QString());
    AcrossEdit->setText(any ? QString::number(d.sheet.across) : QString());
    DownEdit->setText(any ? QString::number(d.sheet.down) : QString());
    PaperSizeEdit->setText(any ? d.paperSize : QString());
    PaperWidthEdit->setText(any ? measureText(d.sheet.sheetWidth) : QString());
    PaperHeightEdit->setText(any ? measureText(d.sheet.sheetDepth) : QString());
    SheetNameEdit->setCursorPosition(0);
}

void TLabelSetupScreen::setButtons() {
    const bool any = !entries_.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(ModifyButton), static_cast<QWidget*>(PrintButton),
                       static_cast<QWidget*>(PreviewButton), static_cast<QWidget*>(DeleteButton),
                       static_cast<QWidget*>(CloneButton), static_cast<QWidget*>(LabelGrid)})
        w->setEnabled(any);
    WhatToPrint->setVisible(any);
    PrinterPanel->setVisible(any);
    NewButton->setEnabled(true);
}

bool TLabelSetupScreen::readHighlighted() {
    const int row = LabelGrid->currentRow();
    if (row < 0 || row >= entries_.size())
        return false;
    try {
        LabelEngine.go(entries_[row].record);
        Working = ReadDefinition(LabelTable);
    } catch (const std::exception& error) {
        showError(error);
        return false;
    }
    return true;
}

unsigned TLabelSetupScreen::design(bool newDefinition) {
    DesignContext context{&addresses_, &addressEngine_, &addressSource_, &LabelTable, &LabelEngine};
    std::unique_ptr<LabelDesignScreen> screen;
    {
        WaitCursor wait;
        screen = MakeLabelDesignScreen(context, this);
        screen->Surface().ClearObjects();
        if (newDefinition) {
            Working.description = QStringLiteral("<New Label>");
            Working.layoutFile.clear();
        } else if (LayoutExists(Working.layoutFile)) {
            try {
                screen->Surface().LoadFromFile(LayoutPath(Working.layoutFile));
            } catch (const layout::LayoutError& error) {
                // What was read before the damage stays on the surface to be saved again.
                platform::ShowInfo(error.message());
            }
        } else {
            Working.layoutFile.clear();
        }
        if (Working.layoutFile.isEmpty()) {
            Working.layoutFile = layout::NewLayoutFileName(QStringLiteral("L"));
            if (Working.layoutFile.isEmpty()) {
                platform::ShowInfo(QStringLiteral("There is no free layout file name left in "
                                                  "the sysdata directory"));
                return 0;
            }
        }
    }
    LabelDefinition working = Working;
    if (screen->Edit(working, newDefinition) != platform::ResultOk)
        return 0;
    const QString path = LayoutPath(working.layoutFile);
    const bool hadLayout = QFile::exists(path);
    try {
        screen->Surface().SaveToFile(path);
        if (newDefinition)
            AppendDefinition(LabelTable, working);
        else
            UpdateDefinition(LabelTable, working);
    } catch (const layout::LayoutError& error) {
        platform::ShowInfo(error.message());
        return 0;
    } catch (const std::exception& error) {
        if (!hadLayout)
            QFile::remove(path); // no record names it
        showError(error);
        return 0;
    }
    Working = working;
    return LabelTable.recordNumber();
}

void TLabelSetupScreen::modifyClick() {
    if (!readHighlighted())
        return;
    const unsigned stored = design(false);
    refreshGrid(stored ? stored : entries_.value(LabelGrid->currentRow()).record);
    showPrinter();
}

void TLabelSetupScreen::newClick() {
    TChooseLabelLayout choose(this);
    platform::CenterOnMainForm(choose);
    if (platform::CurrentDialogs().exec(choose) != platform::ResultOk)
        return;
    LabelDefinition working = Working;
    if (choose.choice() == TChooseLabelLayout::Choice::Template) {
        TSelectLabel picker(QStringLiteral("<new label>"), QStringLiteral("LJ"),
                            QStringLiteral("AVERY"), QStringLiteral("ALL"), true, this);
        if (!picker.OpenCatalog())
            return;
        platform::CenterOnMainForm(picker);
        if (platform::CurrentDialogs().exec(picker) != platform::ResultOk ||
            !picker.TakeSelection(working))
            return;
    } else {
        TLabelEdit edit(working.sheet, working.paperSize, working.shape, this);
        platform::CenterOnMainForm(edit);
        if (platform::CurrentDialogs().exec(edit) != platform::ResultOk)
            return;
        working.sheet = edit.Sheet();
        working.paperSize = edit.PaperCode();
        working.shape = edit.Shape();
        MakeUserDefined(working);
    }
    const LabelDefinition before = Working;
    Working = working;
    const unsigned stored = design(true);
    if (!stored)
        Working = before;
    refreshGrid(stored ? stored : entries_.value(LabelGrid->currentRow()).record);
}

void TLabelSetupScreen::cloneClick() {
    if (!readHighlighted())
        return;
    if (!platform::ConfirmYesNo("Clone \"" + Working.description + "\"?", "CLONE"))
        return;
    if (!LayoutExists(Working.layoutFile)) {
        platform::ShowInfo(LayoutRemovedMessage());
        return;
    }
    LabelDefinition clone = Working;
    clone.description = CloneDescription(Working.description);
    clone.layoutFile = layout::NewLayoutFileName(QStringLiteral("L"));
    if (clone.layoutFile.isEmpty()) {
        platform::ShowInfo(
            QStringLiteral("There is no free layout file name left in the sysdata directory"));
        return;
    }
    const QString path = LayoutPath(clone.layoutFile);
    try {
        surface_->ClearObjects();
        surface_->LoadFromFile(LayoutPath(Working.layoutFile));
        surface_->SaveToFile(path);
        AppendDefinition(LabelTable, clone);
    } catch (const layout::LayoutError& error) {
        QFile::remove(path);
        platform::ShowInfo(error.message());
        return;
    } catch (const std::exception& error) {
        QFile::remove(path);
        showError(error);
        return;
    }
    surface_->ClearObjects();
    refreshGrid(LabelTable.recordNumber());
}

void TLabelSetupScreen::deleteClick() {
    if (!readHighlighted())
        return;
    if (!platform::ConfirmYesNo("Delete \"" + Working.description + "\"?", "DELETE"))
        return;
    try {
        LabelTable.deleteRecord();
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    if (LayoutExists(Working.layoutFile))
        QFile::remove(LayoutPath(Working.layoutFile));
    refreshGrid();
    if (entries_.isEmpty())
        Working = DefaultDefinition();
}

} // namespace labels
