#include "envelopes/envelope_preprint.h"

#include "envelopes/envelope_feed_dialog.h"
#include "envelopes/envelope_printer.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/feed_picture.h"

#include "layout/dialog_frame.h"
#include "pageout/page_job.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/whats_this.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace envelopes {

void SetFeedOrientation(pageout::TBasePageJob& job, const EnvelopeFeed& feed) {
    job.SetOrientation(feed.orientation == EnvelopeFeed::Landscape
                           ? pageout::Orientation::Landscape
                           : pageout::Orientation::Portrait);
}

TEnvelopePrePrint::TEnvelopePrePrint(pageout::TBasePageJob& job, const EnvelopeFeed& feed, int code,
                                     QWidget* parent)
    : QDialog(parent), job_(job), feed_(feed), code_(code) {
    setObjectName(QStringLiteral("EnvelopePrePrint"));
    setWindowTitle(QStringLiteral("Envelope Print"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;

    auto* printerBox = new QGroupBox(QStringLiteral("Printer Setup"), this);
    auto* printerForm = new QFormLayout(printerBox);
    auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    PrinterLabel = value("PrinterLabel");
    SourceLabel = value("SourceLabel");
    PaperLabel = value("PaperLabel");
    OrientationLabel = value("OrientationLabel");
    printerForm->addRow(QStringLiteral("Printer:"), PrinterLabel);
    printerForm->addRow(QStringLiteral("Source:"), SourceLabel);
    printerForm->addRow(QStringLiteral("Paper:"), PaperLabel);
    printerForm->addRow(QStringLiteral("Orientation:"), OrientationLabel);
    panels->addWidget(printerBox, 1);

    auto* feedBox = new QGroupBox(QStringLiteral("Paper Feed"), this);
    auto* feedRow = new QHBoxLayout(feedBox);
    Picture = new TFeedPicture(feedBox);
    Picture->setObjectName(QStringLiteral("Picture"));
    FeedText = new QLabel(feedBox);
    FeedText->setObjectName(QStringLiteral("FeedText"));
    feedRow->addWidget(Picture);
    feedRow->addWidget(FeedText);
    panels->addWidget(feedBox);
    layout->addLayout(panels);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, const char* name) {
        return platform::AddButton(this, buttons, text, name);
    };
    PrinterSetupButton = button(QStringLiteral("Printer Setup"), "PrinterSetupButton");
    FeedButton = button(QStringLiteral("Paper Feed Method"), "FeedButton");
    buttons->addStretch();
    OkButton = button(QStringLiteral("Ok"), "OkButton");
    OkButton->setDefault(true);
    CancelButton = button(QStringLiteral("Cancel"), "CancelButton");
    HelpButton = button(QStringLiteral("Help"), "HelpButton");
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);
    WarningLabel = new QLabel(this);
    WarningLabel->setObjectName(QStringLiteral("WarningLabel"));
    WarningLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    WarningLabel->hide();
    layout->addWidget(WarningLabel);

    platform::GiveWhatsThisTexts(
        *this, {{"PrinterLabel", tr("The printer the envelopes go to")},
                {"SourceLabel", tr("The paper tray the printer takes the envelopes from")},
                {"PaperLabel", tr("The paper size the printer is set to")},
                {"OrientationLabel", tr("How the printer turns the page")},
                {"Picture", tr("How the envelopes go into the printer")},
                {"FeedText", tr("How the envelopes go into the printer")},
                {"WarningLabel", tr("The printer's paper does not fit the envelope")},
                {"PrinterSetupButton", tr("Chooses the printer, its tray, paper and orientation")},
                {"FeedButton", tr("Tells how you feed envelopes into the printer")},
                {"OkButton", tr("Prints the envelopes")},
                {"CancelButton", tr("Prints nothing")},
                {"HelpButton", tr("Explains printing envelopes")}});

    connect(PrinterSetupButton, &QPushButton::clicked, this, &TEnvelopePrePrint::printerSetupClick);
    connect(FeedButton, &QPushButton::clicked, this, &TEnvelopePrePrint::feedClick);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    refreshPrinter();
    refreshFeed();
    adjustSize(); // its size is known before it is centred
}

void TEnvelopePrePrint::refreshPrinter() {
    const EnvelopePrinter current = CurrentEnvelopePrinter(platform::SharedPrinter());
    PrinterLabel->setText(current.printer);
    SourceLabel->setText(current.bin);
    PaperLabel->setText(current.paper);
    bool landscape = current.orientation != 0;
    if (job_.orientation() != pageout::Orientation::Default)
        landscape = job_.orientation() == pageout::Orientation::Landscape;
    OrientationLabel->setText(landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    const QSizeF envelope = EnvelopeSize(code_);
    const QString warning = PaperMismatchWarning(envelope.width(), envelope.height(),
                                                 job_.PageWidth(), job_.PageHeight());
    WarningLabel->setText(QString(warning).remove(QLatin1Char('\r')));
    WarningLabel->setVisible(!warning.isEmpty());
}

void TEnvelopePrePrint::refreshFeed() {
    Picture->SetFeed(feed_);
    FeedText->setText(FeedDescriptionText(feed_).remove(QLatin1Char('\r')));
}

void TEnvelopePrePrint::printerSetupClick() {
    platform::SharedPrinter().showPrinterSetup();
    refreshPrinter();
}

void TEnvelopePrePrint::feedClick() {
    TEnvelopeFeed dialog(feed_, this);
    if (layout::RunDialog(dialog)) {
        feed_ = dialog.Feed();
        SetFeedOrientation(job_, feed_);
    }
    refreshPrinter();
    refreshFeed();
}

} // namespace envelopes
