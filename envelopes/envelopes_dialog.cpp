#include "envelopes/envelopes_dialog.h"

#include "envelopes/envelope_design.h"
#include "envelopes/envelope_form.h"
#include "envelopes/envelope_preprint.h"
#include "envelopes/envelope_printer.h"
#include "envelopes/envelope_run.h"
#include "envelopes/envelope_size_dialog.h"
#include "envelopes/envelope_sizes.h"

#include "layout/display_resolution.h"
#include "layout/envelope_panel.h"
#include "layout/layout_format.h"
#include "pageout/preview_form.h"
#include "pageout/printer_calibration_dialog.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/settings_file.h"
#include "platform/whats_this.h"
#include "select/run_records.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace envelopes {

TCVEnvelopes::TCVEnvelopes(data::TTable& addresses, data::TXbEngine& addressEngine, QWidget* parent)
    : QDialog(parent), addresses_(addresses), addressEngine_(addressEngine),
      surface_(std::make_unique<layout::TEnvelopePanel>()), workingCode_(DefaultEnvelopeCode) {
    setObjectName(QStringLiteral("Envelopes"));
    setWindowTitle(QStringLiteral("Print Envelope"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    EnvelopeSource.setDataSet(&EnvelopeTable);
    EnvelopeEngine.DataSource = &EnvelopeSource;
    surface_->SetRecordSource(&addresses_);
    surface_->SetMemoReader(&addressEngine_);

    auto* layout = new QGridLayout(this);
    auto* gridLabel = new QLabel(QStringLiteral("&Select Envelope Setup"), this);
    EnvelopeGrid = new QListWidget(this);
    EnvelopeGrid->setObjectName(QStringLiteral("EnvelopeGrid"));
    EnvelopeGrid->setMinimumWidth(280);
    gridLabel->setBuddy(EnvelopeGrid);
    layout->addWidget(gridLabel, 0, 0);
    layout->addWidget(EnvelopeGrid, 1, 0);

    auto* side = new QVBoxLayout;
    auto sideButton = [&](const char* text, const char* name) {
        return platform::AddButton(this, side, QString::fromLatin1(text), name);
    };
    ModifyButton = sideButton("Modify", "ModifyButton");
    NewButton = sideButton("New", "NewButton");
    DeleteButton = sideButton("Delete", "DeleteButton");
    CloneButton = sideButton("Clone", "CloneButton");
    side->addStretch();
    layout->addLayout(side, 1, 1);

    auto* record = new QGroupBox(QStringLiteral("Current Record"), this);
    auto* recordLayout = new QVBoxLayout(record);
    auto* fields = new QFormLayout;
    auto value = [&](const char* name) {
        auto* label = new QLabel(record);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(160);
        return label;
    };
    FirstText = value("FirstText");
    LastText = value("LastText");
    OrgText = value("OrgText");
    CityText = value("CityText");
    fields->addRow(QStringLiteral("First"), FirstText);
    fields->addRow(QStringLiteral("Last"), LastText);
    fields->addRow(QStringLiteral("Org"), OrgText);
    fields->addRow(QStringLiteral("City"), CityText);
    recordLayout->addLayout(fields);
    auto* navigator = new QHBoxLayout;
    auto navButton = [&](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), record);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        navigator->addWidget(b);
        return b;
    };
    RecordFirstButton = navButton("|<", "RecordFirstButton");
    RecordPriorButton = navButton("<", "RecordPriorButton");
    RecordNextButton = navButton(">", "RecordNextButton");
    RecordLastButton = navButton(">|", "RecordLastButton");
    navigator->addStretch();
    recordLayout->addLayout(navigator);
    layout->addWidget(record, 0, 2, 2, 1);

    auto* what = new QGroupBox(QStringLiteral("What to Print"), this);
    what->setObjectName(QStringLiteral("WhatToPrint"));
    auto* whatLayout = new QVBoxLayout(what);
    AllRecords = new QRadioButton(QStringLiteral("All records"), what);
    AllRecords->setObjectName(QStringLiteral("AllRecords"));
    MatchingFilter = new QRadioButton(QStringLiteral("Records matching filter"), what);
    MatchingFilter->setObjectName(QStringLiteral("MatchingFilter"));
    CurrentRecord = new QRadioButton(QStringLiteral("Only current record"), what);
    CurrentRecord->setObjectName(QStringLiteral("CurrentRecord"));
    CurrentRecord->setChecked(true);
    StartFromCurrent = new QCheckBox(QStringLiteral("Start from current record"), what);
    StartFromCurrent->setObjectName(QStringLiteral("StartFromCurrent"));
    for (QWidget* w :
         {static_cast<QWidget*>(AllRecords), static_cast<QWidget*>(MatchingFilter),
          static_cast<QWidget*>(CurrentRecord), static_cast<QWidget*>(StartFromCurrent)})
        whatLayout->addWidget(w);
    layout->addWidget(what, 2, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    auto bottomButton = [&](const char* text, const char* name) {
        return platform::AddButton(this, bottom, QString::fromLatin1(text), name);
    };
    HelpButton = bottomButton("Help", "HelpButton");
    bottom->addWidget(platform::NewWhatsThisButton(this));
    bottom->addStretch();
    PrinterSetupButton = bottomButton("Printer Setup", "PrinterSetupButton");
    CalibrationButton = bottomButton("Printer Calibration...", "CalibrationButton");
    PreviewButton = bottomButton("Pre&view", "PreviewButton");
    PrintButton = bottomButton("&Print", "PrintButton");
    PrintButton->setDefault(true);
    OkButton = bottomButton("Ok", "OkButton");
    layout->addLayout(bottom, 3, 0, 1, 3);

    platform::GiveWhatsThisTexts(
        *this,
        {{"EnvelopeGrid", tr("Your envelope layouts; choose one to modify, print or preview")},
         {"ModifyButton", tr("Opens the chosen envelope in the envelope design screen")},
         {"NewButton", tr("Designs a new envelope, starting with its size")},
         {"DeleteButton", tr("Deletes the chosen envelope and its layout")},
         {"CloneButton", tr("Makes a copy of the chosen envelope")},
         {"FirstText", tr("The first name of the current record")},
         {"LastText", tr("The last name of the current record")},
         {"OrgText", tr("The organization of the current record")},
         {"CityText", tr("The city of the current record")},
         {"RecordFirstButton", tr("Goes to the first record")},
         {"RecordPriorButton", tr("Goes to the previous record")},
         {"RecordNextButton", tr("Goes to the next record")},
         {"RecordLastButton", tr("Goes to the last record")},
         {"AllRecords", tr("Prints an envelope for every record, whatever the filter")},
         {"MatchingFilter", tr("Prints an envelope for each record the filter shows")},
         {"CurrentRecord", tr("Prints one envelope, for the current record")},
         {"StartFromCurrent", tr("Starts with the current record instead of the first")},
         {"HelpButton", tr("Explains printing envelopes")},
         {"PrinterSetupButton", tr("Chooses the printer envelopes go to and its settings")},
         {"CalibrationButton",
          tr("Shifts and stretches what a printer prints so that envelopes come out where "
             "they were designed")},
         {"PreviewButton", tr("Shows the envelopes on screen before they print")},
         {"PrintButton", tr("Prints the chosen envelope for the records chosen below")},
         {"OkButton", tr("Closes this window")}});

    connect(EnvelopeGrid, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < entries_.size())
            workingCode_ = entries_[row].code;
    });
    connect(EnvelopeGrid, &QListWidget::itemDoubleClicked, this, [this] { design(false); });
    connect(ModifyButton, &QPushButton::clicked, this, [this] { design(false); });
    connect(NewButton, &QPushButton::clicked, this, &TCVEnvelopes::newClick);
    connect(CloneButton, &QPushButton::clicked, this, &TCVEnvelopes::cloneClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TCVEnvelopes::deleteClick);
    connect(RecordFirstButton, &QPushButton::clicked, this, [this] { moveRecord(-2); });
    connect(RecordPriorButton, &QPushButton::clicked, this, [this] { moveRecord(-1); });
    connect(RecordNextButton, &QPushButton::clicked, this, [this] { moveRecord(1); });
    connect(RecordLastButton, &QPushButton::clicked, this, [this] { moveRecord(2); });
    connect(PrinterSetupButton, &QPushButton::clicked, this, &TCVEnvelopes::printerSetupClick);
    connect(CalibrationButton, &QPushButton::clicked, this, &TCVEnvelopes::calibrationClick);
    connect(PreviewButton, &QPushButton::clicked, this, [this] { run(true); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { run(false); });
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    showRecord();
    adjustSize(); // its size is known before it is centred
}

TCVEnvelopes::~TCVEnvelopes() {
    EnvelopeTable.close();
}

bool TCVEnvelopes::OpenEnvelopeTable() {
    if (!OpenEnvelopes(EnvelopeTable, EnvelopeEngine))
        return false;
    refreshList();
    return true;
}

void TCVEnvelopes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (firstActivation_)
        QTimer::singleShot(0, this, &TCVEnvelopes::FormActivate);
}

void TCVEnvelopes::FormActivate() {
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    LoadPreferences();
}

void TCVEnvelopes::LoadPreferences() {
    const platform::SettingsFile settings = platform::SettingsFile::program();
    feed_ = ReadEnvelopeFeed(settings);
    platform::PrinterDevice& device = platform::SharedPrinter();
    ApplyEnvelopePrinter(device, ReadEnvelopePrinter(settings, device));
}

void TCVEnvelopes::SavePreferences() {
    platform::SettingsFile settings = platform::SettingsFile::program();
    // A settings file that cannot be written leaves the choices for this session only.
    WriteEnvelopeFeed(settings, feed_);
    WriteEnvelopePrinter(settings, platform::SharedPrinter());
}

void TCVEnvelopes::refreshList(unsigned select) {
    entries_ = ListEnvelopes(EnvelopeTable, EnvelopeEngine);
    EnvelopeGrid->clear();
    int row = entries_.isEmpty() ? -1 : 0;
    for (int i = 0; i < entries_.size(); ++i) {
        EnvelopeGrid->addItem(entries_[i].description);
        if (entries_[i].record == select)
            row = i;
    }
    EnvelopeGrid->setCurrentRow(row);
    setButtons();
}

void TCVEnvelopes::setButtons() {
    const bool any = !entries_.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(ModifyButton), static_cast<QWidget*>(CloneButton),
                       static_cast<QWidget*>(PrintButton), static_cast<QWidget*>(PreviewButton),
                       static_cast<QWidget*>(DeleteButton), static_cast<QWidget*>(EnvelopeGrid)})
        w->setEnabled(any);
}

void TCVEnvelopes::showRecord() {
    const bool shown = selection::StandsOnRecord(addresses_);
    const auto text = [&](const char* field) {
        return shown ? addresses_.fieldText(QString::fromLatin1(field)) : QString();
    };
    FirstText->setText(text("FNAME"));
    LastText->setText(text("LNAME"));
    OrgText->setText(text("ORG"));
    CityText->setText(text("CITY"));
}

void TCVEnvelopes::moveRecord(int step) {
    if (!addresses_.active())
        return;
    try {
        switch (step) {
        case -2:
            addresses_.first();
            break;
        case -1:
            addresses_.prior();
            break;
        case 1:
            addresses_.next();
            break;
        default:
            addresses_.last();
        }
    } catch (const std::exception& error) {
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
    }
    showRecord();
}

std::optional<EnvelopeDefinition> TCVEnvelopes::selectedEnvelope() {
    const int row = EnvelopeGrid->currentRow();
    if (row < 0 || row >= entries_.size())
        return std::nullopt;
    EnvelopeEngine.go(entries_[row].record);
    return CurrentEnvelope(EnvelopeTable);
}

void TCVEnvelopes::newClick() {
    if (const std::optional<int> chosen = ChooseEnvelopeSize(workingCode_, this))
        workingCode_ = *chosen;
    design(true);
}

void TCVEnvelopes::design(bool newDefinition) {
    std::optional<EnvelopeDefinition> definition;
    if (!newDefinition && !(definition = selectedEnvelope()))
        return;
    newDefinition_ = newDefinition;
    TEnvelopeDesignScreen screen(this);
    screen.SetAddresses(&addresses_, &addressEngine_);
    // The printer's page and strips in screen pixels, each truncated.
    const double p = layout::DisplayPixelsPerInch();
    const auto pixels = [p](double inches) { return int(std::trunc(inches * p)); };
    screen.SetPrinterPage({pixels(setupJob_.UnprintableLeft()), pixels(setupJob_.UnprintableTop()),
                           pixels(setupJob_.UnprintableRight()),
                           pixels(setupJob_.UnprintableBottom()), pixels(setupJob_.PageWidth()),
                           pixels(setupJob_.PageHeight())});
    QString binary;
    if (newDefinition_) {
        screen.SetDescription(TEnvelopeDesignScreen::NewDescription);
        screen.SetCode(workingCode_);
        screen.EnvelopePanel->ClearObjects();
    } else {
        screen.SetDescription(definition->description);
        screen.SetCode(definition->code);
        binary = definition->binary;
        const QString path = binary.isEmpty() ? QString() : LayoutPath(binary);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            binary.clear();
        } else {
            try {
                screen.EnvelopePanel->LoadFromFile(path);
            } catch (const layout::LayoutError& error) {
                // What was read before the damage stays on the surface to work on.
                platform::ShowInfo(QStringLiteral("The envelope layout %1 cannot be read whole: %2")
                                       .arg(QDir::toNativeSeparators(path), error.message()));
            }
        }
    }
    if (binary.isEmpty())
        binary = NewEnvelopeLayoutName();
    if (binary.isEmpty()) {
        platform::ShowInfo(NoLayoutNameMessage);
        newDefinition_ = false;
        return;
    }
    platform::CenterOnMainForm(screen);
    const bool keep = platform::CurrentDialogs().exec(screen) == platform::ResultOk;
    const bool appended = newDefinition_;
    newDefinition_ = false;
    if (!keep) {
        refreshList(definition ? definition->record : 0);
        return;
    }
    // The layout is written first, so that a record never names a layout that failed.
    try {
        screen.EnvelopePanel->SaveToFile(LayoutPath(binary));
    } catch (const layout::LayoutError& error) {
        platform::ShowInfo(error.message());
        refreshList(definition ? definition->record : 0);
        return;
    }
    try {
        if (appended) {
            EnvelopeTable.insert();
        } else {
            EnvelopeEngine.go(definition->record);
            EnvelopeTable.edit();
        }
        WriteEnvelope(EnvelopeTable, screen.Description(), screen.Code(), binary);
    } catch (const std::exception& error) {
        EnvelopeTable.cancel();
        if (appended)
            QFile::remove(LayoutPath(binary));
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
        refreshList();
        return;
    }
    refreshList(EnvelopeTable.recordNumber());
}

void TCVEnvelopes::cloneClick() {
    const std::optional<EnvelopeDefinition> definition = selectedEnvelope();
    if (!definition)
        return;
    if (!platform::ConfirmYesNo(QStringLiteral("Clone \"%1\"?").arg(definition->description),
                                QStringLiteral("CLONE")))
        return;
    if (CloneEnvelope(EnvelopeTable, *definition))
        refreshList(EnvelopeTable.recordNumber());
}

void TCVEnvelopes::deleteClick() {
    const std::optional<EnvelopeDefinition> definition = selectedEnvelope();
    if (!definition)
        return;
    if (!platform::ConfirmYesNo(QStringLiteral("Delete \"%1\"?").arg(definition->description),
                                QStringLiteral("DELETE")))
        return;
    try {
        DeleteEnvelope(EnvelopeTable, *definition);
    } catch (const std::exception& error) {
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
    }
    refreshList();
}

void TCVEnvelopes::printerSetupClick() {
    if (platform::SharedPrinter().showPrinterSetup())
        SavePreferences();
}

void TCVEnvelopes::calibrationClick() {
    pageout::TPrinterCalibration calibration;
    calibration.adjustSize(); // its size is known before it is centred
    platform::CenterOnMainForm(calibration);
    platform::CurrentDialogs().exec(calibration);
}

void TCVEnvelopes::run(bool preview) {
    const std::optional<EnvelopeDefinition> definition = selectedEnvelope();
    if (!definition)
        return;
    LoadPreferences();
    if (!LoadEnvelopeLayout(*surface_, definition->binary))
        return;
    setupJob_.ChoosePaper(definition->code, 0, 0);
    SetFeedOrientation(setupJob_, feed_);
    {
        TEnvelopePrePrint prePrint(setupJob_, feed_, definition->code, this);
        platform::CenterOnMainForm(prePrint);
        if (platform::CurrentDialogs().exec(prePrint) != platform::ResultOk)
            return;
        feed_ = prePrint.Feed();
    }
    SavePreferences();

    EnvelopeRun run;
    run.envelope = EnvelopeSize(definition->code);
    run.feed = feed_;
    run.onlyCurrent = CurrentRecord->isChecked();
    pageout::PageStream stream;
    bool showPreview = false;
    {
        const selection::KeptPlace place(addresses_, addressEngine_);
        try {
            selection::StartRun(
                addresses_, addressEngine_,
                {AllRecords->isChecked(), run.onlyCurrent, StartFromCurrent->isChecked()},
                place.record());
            TEnvelopeForm form(*surface_, addresses_, run, preview ? &stream : nullptr, this);
            SetFeedOrientation(form.Job(), feed_);
            platform::CenterOnMainForm(form);
            platform::CurrentDialogs().exec(form);
            form.FormActivate(); // a form answered without showing still runs its job
            showPreview = preview && form.Completed() && !form.Aborted();
        } catch (const std::exception& error) {
            platform::ShowInfo(QString::fromLocal8Bit(error.what()));
        }
    }
    showRecord();
    if (showPreview) {
        pageout::TPreviewForm previewForm(this);
        previewForm.setWindowTitle(QStringLiteral("Preview Envelope"));
        previewForm.SetStream(&stream);
        previewForm.ZoomMode = pageout::TPreviewForm::WholePage;
        previewForm.OnHelp = [] { platform::ShowHelpTopic(HelpTopic); };
        platform::CenterOnMainForm(previewForm);
        platform::CurrentDialogs().exec(previewForm);
    }
}

} // namespace envelopes
