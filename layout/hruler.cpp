#include "layout/hruler.h"

#include "layout/display_resolution.h"
#include "layout/layout_font.h"

#include "platform/whats_this.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace layout {

QList<RulerTick> RulerTicks(int length, int breadth, double pixelsPerInch, double startInch) {
    const int quarter = breadth / 4;
    QList<RulerTick> ticks;
    if (pixelsPerInch / 16 < 1)
        return ticks;
    // The first sixteenth on the ruler, inch 0 at the earliest; the small allowance keeps a
    // start that is a sixteenth but for rounding on that sixteenth.
    int sixteenth = std::max(0, int(std::ceil(startInch * 16 - 1e-9)));
    for (;; ++sixteenth) {
        const int at = int(std::lround((sixteenth / 16.0 - startInch) * pixelsPerInch));
        if (at >= length)
            break;
        RulerTick tick{at, quarter, {}};
        if (sixteenth % 8 == 0)
            tick.reach = 2 * quarter;
        if (sixteenth % 16 == 0) {
            tick.reach = breadth;
            if (sixteenth != 0)
                tick.number = QString::number(sixteenth / 16);
        }
        ticks.append(tick);
    }
    return ticks;
}

THRuler::THRuler(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), orientation_(orientation) {
    resize(orientation == Qt::Horizontal ? QSize(768, 33) : QSize(33, 768));
    platform::GiveQuestionMarkText(*this, orientation == Qt::Horizontal
                                              ? tr("The ruler shows the inches across the page.")
                                              : tr("The ruler shows the inches down the page."));
    if (parent)
        parent->installEventFilter(this);
}

void THRuler::SetAlignHRuler(TAlign align) {
    if (align != TAlign::alNone && align != TAlign::alTop && align != TAlign::alBottom)
        return;
    align_ = align;
    dock();
}

void THRuler::SetColor(int color) {
    color_ = color;
    update();
}

void THRuler::SetStartInch(double inch) {
    if (inch == startInch_)
        return;
    startInch_ = inch;
    update();
}

double THRuler::PixelsPerInch() const {
    return pixelsPerInch_ > 0 ? pixelsPerInch_ : DisplayPixelsPerInch();
}

void THRuler::SetPixelsPerInch(double pixelsPerInch) {
    if (pixelsPerInch == pixelsPerInch_)
        return;
    pixelsPerInch_ = pixelsPerInch;
    update();
}

void THRuler::SetEndInch(double inch) {
    if (inch == endInch_)
        return;
    endInch_ = inch;
    update();
}

void THRuler::SetMark(int at) {
    if (at == mark_)
        return;
    mark_ = at;
    update();
}

int THRuler::length() const {
    return orientation_ == Qt::Horizontal ? width() : height();
}

int THRuler::breadth() const {
    return orientation_ == Qt::Horizontal ? height() : width();
}

int THRuler::pixelOf(double inch) const {
    return int(std::lround((inch - startInch_) * PixelsPerInch()));
}

QList<RulerTick> THRuler::Ticks() const {
    // Ticks reach the end inch itself, which may be the last pixel past the measured thing.
    const int measured = endInch_ > 0 ? std::min(length(), pixelOf(endInch_) + 1) : length();
    return RulerTicks(measured, breadth(), PixelsPerInch(), startInch_);
}

void THRuler::dock() {
    QWidget* parent = parentWidget();
    if (!parent || align_ == TAlign::alNone)
        return;
    const int top = align_ == TAlign::alTop ? 0 : parent->height() - height();
    setGeometry(0, top, parent->width(), height());
}

bool THRuler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        dock();
    return QWidget::eventFilter(watched, event);
}

void THRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool across = orientation_ == Qt::Horizontal;
    // The band of the ruler from `from` to `to` pixels along it.
    auto band = [&](int from, int to) {
        return across ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from);
    };
    if (endInch_ > 0) {
        painter.fillRect(rect(), palette().window());
        painter.fillRect(band(std::max(0, pixelOf(0)), pixelOf(endInch_) + 1), ColorOf(color_));
    } else {
        painter.fillRect(rect(), ColorOf(color_));
    }
    const QColor grey = ColorOf(8421504);
    painter.setPen(grey);
    QFont font(QStringLiteral("SmallFonts"));
    font.setPointSize(7);
    painter.setFont(font);
    const int quarter = breadth() / 4;
    const QFontMetrics metrics = painter.fontMetrics();
    const int ascent = metrics.ascent();
    const int end = endInch_ > 0 ? pixelOf(endInch_) + 1 : length();
    for (const RulerTick& tick : Ticks()) {
        // The inch is written after its tick, or before it where it would run off the end.
        const int extent = across ? metrics.horizontalAdvance(tick.number) : ascent;
        const int gap = across ? 3 : 2;
        const int start = tick.at + gap + extent <= end ? tick.at + gap : tick.at - gap - extent;
        if (across) {
            painter.drawLine(tick.at, 1, tick.at, tick.reach);
            if (!tick.number.isEmpty())
                painter.drawText(QPoint(start, quarter + ascent), tick.number);
        } else {
            painter.drawLine(1, tick.at, tick.reach, tick.at);
            if (!tick.number.isEmpty())
                painter.drawText(QPoint(quarter + 3, start + ascent), tick.number);
        }
    }
    if (mark_ >= 0) {
        painter.setPen(Qt::black);
        if (across)
            painter.drawLine(mark_, 0, mark_, height());
        else
            painter.drawLine(0, mark_, width(), mark_);
    }
}

} // namespace layout
