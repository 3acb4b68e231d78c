#include "envelopes/feed_picture.h"

#include <QPainter>

namespace envelopes {

namespace {

// The envelope's front or back, drawn into a wide rectangle at the origin.
void paintEnvelope(QPainter& painter, QSize size, bool front) {
    const int w = size.width();
    const int h = size.height();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 240));
    painter.drawRect(0, 0, w - 1, h - 1);
    if (front) {
        painter.setBrush(QColor(200, 40, 40)); // the stamp
        painter.drawRect(w - 1 - w / 7, 2, w / 8, h / 3);
        painter.setPen(QPen(Qt::darkGray, 1));
        for (int line = 0; line < 2; ++line) // the return address
            painter.drawLine(3, 4 + 3 * line, w / 4, 4 + 3 * line);
        for (int line = 0; line < 3; ++line) // the address
            painter.drawLine(w * 2 / 5, h / 2 + 3 * line, w * 4 / 5, h / 2 + 3 * line);
    } else {
        painter.drawLine(0, 0, w / 2, h * 3 / 5); // the flap
        painter.drawLine(w / 2, h * 3 / 5, w - 1, 0);
    }
}

} // namespace

QRect FeedEnvelopeRect(const EnvelopeFeed& feed, QSize page, QSize envelope) {
    int x = (page.width() - envelope.width()) / 2;
    if (feed.position == EnvelopeFeed::Left)
        x = 2;
    else if (feed.position == EnvelopeFeed::Right)
        x = page.width() - envelope.width() - 2;
    return {QPoint(x, 2), envelope};
}

void PaintFeedPicture(QPainter& painter, const QRect& area, const EnvelopeFeed& feed) {
    painter.save();
    // The page: a portrait sheet as tall as the area allows.
    const int pageHeight = area.height() - 1;
    const int pageWidth = std::min(area.width() - 1, pageHeight * 85 / 110);
    const QRect page(area.x() + (area.width() - pageWidth) / 2, area.y(), pageWidth, pageHeight);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    // The envelope, 19 by 8 in proportion, lying across the page or turned along it, narrower
    // than the page so that its position shows.
    const int longSide = pageWidth * 7 / 10;
    const int shortSide = longSide * 8 / 19;
    const bool turned = feed.orientation == EnvelopeFeed::Landscape;
    const QSize upright(longSide, shortSide);
    const QSize shown = turned ? upright.transposed() : upright;
    const QRect at = FeedEnvelopeRect(feed, page.size(), shown).translated(page.topLeft());
    painter.translate(at.topLeft());
    if (turned) {
        // Clockwise the envelope's top edge ends on the right, otherwise on the left.
        if (feed.clockwiseRotation) {
            painter.translate(shown.width(), 0);
            painter.rotate(90);
        } else {
            painter.translate(0, shown.height());
            painter.rotate(-90);
        }
    }
    paintEnvelope(painter, upright, feed.facing == EnvelopeFeed::FaceUp);
    painter.restore();
}

TFeedPicture::TFeedPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(sizeHint());
}

void TFeedPicture::SetFeed(const EnvelopeFeed& feed) {
    feed_ = feed;
    update();
}

void TFeedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFeedPicture(painter, rect().adjusted(2, 2, -2, -2), feed_);
}

} // namespace envelopes
