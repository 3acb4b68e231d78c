#include "labels/count_zip_codes.h"

#include "labels/zip_counts.h"
#include "labels/zip_report.h"

#include "pageout/preview_form.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/whats_this.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

TCountZipCodes::TCountZipCodes(data::TTable& addresses, data::TXbEngine& engine, QWidget* parent)
    : QDialog(parent), addresses_(addresses), engine_(engine) {
    setObjectName(QStringLiteral("CountZipCodes"));
    setWindowTitle(QStringLiteral("Count Zip Codes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    CountingLabel =
        new QLabel(QStringLiteral("Counting the number of occurrences of each zip code:"), this);
    CountingLabel->setObjectName(QStringLiteral("CountingLabel"));
    layout->addWidget(CountingLabel);
    StatusLabel = new QLabel(QStringLiteral("Status:"), this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setMinimumWidth(320);
    layout->addWidget(StatusLabel);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* text, const char* name) {
        return platform::AddButton(this, buttons, QString::fromLatin1(text), name);
    };
    CancelButton = button("Cancel", "CancelButton");
    PrintButton = button("Print", "PrintButton");
    PreviewButton = button("Preview", "PreviewButton");
    PrinterSetupButton = button("Printer Setup", "PrinterSetupButton");
    OkButton = button("Ok", "OkButton");
    HelpButton = button("Help", "HelpButton");
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);
    platform::GiveWhatsThisTexts(
        *this, {{"CountingLabel", "The records of the selection are counted per ZIP code"},
                {"StatusLabel", "How far the count has come"},
                {"CancelButton", "Stops counting and closes this window"},
                {"PrintButton", "Prints the ZIP code count report"},
                {"PreviewButton", "Shows the ZIP code count report before it prints"},
                {"PrinterSetupButton", "Chooses the printer the report goes to"},
                {"OkButton", "Closes this window"},
                {"HelpButton", "Explains the ZIP code count"}});
    connect(CancelButton, &QPushButton::clicked, this, &TCountZipCodes::cancelClick);
    connect(PrintButton, &QPushButton::clicked, this, [this] { report(false); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { report(true); });
    connect(PrinterSetupButton, &QPushButton::clicked, this, &TCountZipCodes::printerSetupClick);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    showCounting(false);
    adjustSize(); // its size is known before it is centred
}

void TCountZipCodes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TCountZipCodes::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    if (!counted_ && !count())
        done(platform::ResultCancel);
}

void TCountZipCodes::showCounting(bool counting) {
    StatusLabel->setVisible(counting);
    CancelButton->setVisible(counting);
    for (QPushButton* b : {PrintButton, PreviewButton, PrinterSetupButton, OkButton, HelpButton})
        b->setVisible(!counting);
}

bool TCountZipCodes::count() {
    counting_ = true;
    cancelled_ = false;
    showCounting(true);
    platform::EventPump pump;
    const ZipCountResult result = CountZipCodes(
        addresses_, engine_, [this](const QString& status) { StatusLabel->setText(status); },
        [this, &pump] {
            pump.Run();
            return !cancelled_;
        });
    showCounting(false);
    counting_ = false;
    switch (result.outcome) {
    case ZipCountOutcome::Completed:
        counts_ = result.lines;
        counted_ = true;
        QApplication::beep();
        platform::ShowInfo(
            QStringLiteral("Finished counting. Press Print or Preview for the report"));
        return true;
    case ZipCountOutcome::Failed:
        platform::ShowInfo(result.error);
        return false;
    case ZipCountOutcome::Cancelled:
        return false;
    }
    return false;
}

void TCountZipCodes::cancelClick() {
    if (counting_ &&
        platform::ConfirmYesNo(QStringLiteral("Cancel Count?"), QStringLiteral("CANCEL")))
        cancelled_ = true;
}

void TCountZipCodes::reject() {
    // Escape while counting asks as Cancel does; the count ends the form itself.
    if (counting_)
        cancelClick();
    else
        QDialog::reject();
}

void TCountZipCodes::report(bool preview) {
    if (!counted_ && !count()) {
        done(platform::ResultCancel);
        return;
    }
    if (!platform::CheckPrinters())
        return;
    try {
        pageout::PageStream stream;
        TZipReport status(counts_, preview ? &stream : nullptr, this);
        platform::CenterOnMainForm(status);
        platform::CurrentDialogs().exec(status);
        status.FormActivate(); // a form answered without showing still runs its job
        if (preview && !status.Job().Aborted() && !stream.isEmpty()) {
            pageout::TPreviewForm previewForm(this);
            previewForm.setWindowTitle(QStringLiteral("Preview Zipcode Count"));
            previewForm.SetStream(&stream);
            previewForm.ZoomMode = 100;
            previewForm.OnHelp = [] { platform::ShowHelpTopic(HelpTopic); };
            platform::CenterOnMainForm(previewForm);
            platform::CurrentDialogs().exec(previewForm);
        }
    } catch (const std::exception& error) {
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
    }
}

void TCountZipCodes::printerSetupClick() {
    if (platform::SharedPrinter().printerNames().isEmpty()) {
        platform::ShowInfo(QStringLiteral("There are no printers installed"));
        return;
    }
    platform::SharedPrinter().showPrinterSetup();
}

} // namespace labels
