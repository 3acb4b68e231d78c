#pragma once

#include "envelopes/envelope_feed.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace envelopes {

class TFeedPicture;

// "Paper Feed Method": how envelopes go into the printer, chosen with the position, orientation
// and facing buttons while the picture shows the choice; "Ok" returns the four values.
class TEnvelopeFeed : public QDialog {
    Q_OBJECT
public:
    // Feeding envelopes is explained on the print dialog's page.
    static constexpr int HelpTopic = 1062;

    explicit TEnvelopeFeed(const EnvelopeFeed& feed, QWidget* parent = nullptr);

    QPushButton* LeftButton = nullptr;
    QPushButton* RightButton = nullptr;
    QPushButton* CenterButton = nullptr;
    QPushButton* PortraitButton = nullptr;
    QPushButton* LandscapeButton = nullptr;
    QPushButton* UpButton = nullptr;
    QPushButton* DownButton = nullptr;
    QCheckBox* RotationCheck = nullptr;
    TFeedPicture* Picture = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    const EnvelopeFeed& Feed() const { return feed_; }

private:
    void showFeed(const EnvelopeFeed& feed);

    EnvelopeFeed feed_;
};

} // namespace envelopes
