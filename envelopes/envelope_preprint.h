#pragma once

#include "envelopes/envelope_feed.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pageout {
class TBasePageJob;
}

namespace envelopes {

class TFeedPicture;

// "Envelope Print": the printer, bin, paper and orientation the envelopes will print with,
// the feed description with its picture, and a warning when the page does not match the
// envelope. "Paper Feed Method" changes the feed (and the job's orientation with it); "Ok"
// returns the feed.
class TEnvelopePrePrint : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1062;

    TEnvelopePrePrint(pageout::TBasePageJob& job, const EnvelopeFeed& feed, int code,
                      QWidget* parent = nullptr);

    QLabel* PrinterLabel = nullptr;
    QLabel* SourceLabel = nullptr;
    QLabel* PaperLabel = nullptr;
    QLabel* OrientationLabel = nullptr;
    TFeedPicture* Picture = nullptr;
    QLabel* FeedText = nullptr;
    QLabel* WarningLabel = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QPushButton* FeedButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    const EnvelopeFeed& Feed() const { return feed_; }

private:
    void refreshPrinter();
    void refreshFeed();
    void printerSetupClick();
    void feedClick();

    pageout::TBasePageJob& job_;
    EnvelopeFeed feed_;
    int code_;
};

// The orientation of the job for a feed.
void SetFeedOrientation(pageout::TBasePageJob& job, const EnvelopeFeed& feed);

} // namespace envelopes
