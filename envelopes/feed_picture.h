#pragma once

#include "envelopes/envelope_feed.h"

#include <QRect>
#include <QWidget>

class QPainter;

namespace envelopes {

// Where the envelope's picture lies on the page outline of the feed picture (page outline
// coordinates): 2 pixels from the top, 2 from the left or right edge, or centred.
QRect FeedEnvelopeRect(const EnvelopeFeed& feed, QSize page, QSize envelope);

// The feed picture: a page outline with the envelope at its top, placed as fed; its front
// (stamp and address) face up, its back (the flap) face down; lying as printed in portrait,
// and turned a quarter one way or the other by the rotation in landscape.
void PaintFeedPicture(QPainter& painter, const QRect& area, const EnvelopeFeed& feed);

// A control that shows the feed picture of a feed.
class TFeedPicture : public QWidget {
    Q_OBJECT
public:
    explicit TFeedPicture(QWidget* parent = nullptr);
    const EnvelopeFeed& Feed() const { return feed_; }
    void SetFeed(const EnvelopeFeed& feed);
    QSize sizeHint() const override { return {110, 130}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnvelopeFeed feed_;
};

} // namespace envelopes
