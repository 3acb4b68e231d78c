#include "envelopes/envelope_feed_dialog.h"

#include "envelopes/feed_picture.h"

#include "layout/dialog_frame.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace envelopes {

TEnvelopeFeed::TEnvelopeFeed(const EnvelopeFeed& feed, QWidget* parent)
    : QDialog(parent), feed_(feed) {
    setObjectName(QStringLiteral("EnvelopeFeed"));
    setWindowTitle(QStringLiteral("Paper Feed Method"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* column = new QVBoxLayout(this);
    auto* please = new QLabel(
        QStringLiteral("Please indicate how you normally feed envelopes into your printer:"), this);
    column->addWidget(please);

    auto* middle = new QHBoxLayout;
    auto* choices = new QVBoxLayout;
    auto group = [&](const QString& title,
                     std::initializer_list<std::pair<const char*, const char*>> buttons) {
        auto* box = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(box);
        auto* exclusive = new QButtonGroup(box);
        QList<QPushButton*> made;
        for (const auto& [text, name] : buttons) {
            auto* button = new QPushButton(QString::fromLatin1(text), box);
            button->setObjectName(QString::fromLatin1(name));
            button->setCheckable(true);
            button->setAutoDefault(false);
            exclusive->addButton(button);
            row->addWidget(button);
            made << button;
        }
        choices->addWidget(box);
        return made;
    };
    const auto position =
        group(QStringLiteral("Position"),
              {{"&Left", "LeftButton"}, {"&Right", "RightButton"}, {"&Center", "CenterButton"}});
    LeftButton = position[0];
    RightButton = position[1];
    CenterButton = position[2];
    const auto orientation =
        group(QStringLiteral("Orientation"),
              {{"&Portrait", "PortraitButton"}, {"&Landscape", "LandscapeButton"}});
    PortraitButton = orientation[0];
    LandscapeButton = orientation[1];
    const auto facing =
        group(QStringLiteral("Facing"), {{"&Up", "UpButton"}, {"&Down", "DownButton"}});
    UpButton = facing[0];
    DownButton = facing[1];
    RotationCheck = new QCheckBox(QStringLiteral("Clock&wise Rotation"), this);
    RotationCheck->setObjectName(QStringLiteral("RotationCheck"));
    // Hidden in portrait, it keeps its place so that the buttons stay where they were.
    QSizePolicy keepPlace = RotationCheck->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    RotationCheck->setSizePolicy(keepPlace);
    choices->addWidget(RotationCheck);
    middle->addLayout(choices);
    Picture = new TFeedPicture(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    middle->addWidget(Picture);
    column->addLayout(middle);

    auto* note = new QLabel(QStringLiteral("(note: there are many printers and many ways to feed "
                                           "envelopes - this may take some experimenting)"),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    const layout::DialogButtons buttons = layout::AddDialogButtons(*this, *column, HelpTopic);
    OkButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;

    platform::GiveWhatsThisTexts(
        *this, {{"LeftButton", tr("The envelope goes in at the left of the paper tray")},
                {"RightButton", tr("The envelope goes in at the right of the paper tray")},
                {"CenterButton", tr("The envelope goes in at the middle of the paper tray")},
                {"PortraitButton", tr("The envelope goes in with its short edge first")},
                {"LandscapeButton", tr("The envelope goes in with its long edge first")},
                {"UpButton", tr("The envelope's front faces up in the tray")},
                {"DownButton", tr("The envelope's front faces down in the tray")},
                {"RotationCheck", tr("The printer turns landscape pages clockwise")},
                {"Picture", tr("How the envelope lies in the printer")},
                {"OKButton", tr("Takes this way of feeding envelopes")},
                {"CancelButton", tr("Keeps the way of feeding as it was")}});

    const auto choose = [this](QPushButton* button, auto change) {
        connect(button, &QPushButton::clicked, this, [this, change] {
            EnvelopeFeed feed = feed_;
            change(feed);
            showFeed(feed);
        });
    };
    using F = EnvelopeFeed;
    choose(LeftButton, [](F& f) { f.position = F::Left; });
    choose(RightButton, [](F& f) { f.position = F::Right; });
    choose(CenterButton, [](F& f) { f.position = F::Centre; });
    choose(PortraitButton, [](F& f) { f.orientation = F::Portrait; });
    choose(LandscapeButton, [](F& f) { f.orientation = F::Landscape; });
    choose(UpButton, [](F& f) { f.facing = F::FaceUp; });
    choose(DownButton, [](F& f) { f.facing = F::FaceDown; });
    connect(RotationCheck, &QCheckBox::toggled, this, [this](bool on) {
        EnvelopeFeed feed = feed_;
        feed.clockwiseRotation = on;
        showFeed(feed);
    });
    showFeed(feed_);
}

void TEnvelopeFeed::showFeed(const EnvelopeFeed& feed) {
    feed_ = feed;
    LeftButton->setChecked(feed.position == EnvelopeFeed::Left);
    RightButton->setChecked(feed.position == EnvelopeFeed::Right);
    CenterButton->setChecked(feed.position == EnvelopeFeed::Centre);
    PortraitButton->setChecked(feed.orientation == EnvelopeFeed::Portrait);
    LandscapeButton->setChecked(feed.orientation == EnvelopeFeed::Landscape);
    UpButton->setChecked(feed.facing == EnvelopeFeed::FaceUp);
    DownButton->setChecked(feed.facing == EnvelopeFeed::FaceDown);
    const QSignalBlocker quiet(RotationCheck);
    RotationCheck->setChecked(feed.clockwiseRotation);
    RotationCheck->setVisible(feed.orientation == EnvelopeFeed::Landscape);
    Picture->SetFeed(feed);
}

} // namespace envelopes
