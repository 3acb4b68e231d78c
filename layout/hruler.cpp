#include "layout/hruler.h"

#include "layout/display_resolution.h"
#include "layout/layout_font.h"

#include "platform/whats_this.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace layout {

QList<RulerTick> RulerTicks(int width, int height, int pixelsPerInch, double startInch) {
    const int step = pixelsPerInch / 16;
    const int quarter = height / 4;
    QList<RulerTick> ticks;
    if (step <= 0)
        return ticks;
    int sixteenth = int(std::trunc(startInch * 16));
    for (int x = 0; x < width; x += step, ++sixteenth) {
        RulerTick tick{x, quarter, {}};
        if (sixteenth % 8 == 0)
            tick.bottom = 2 * quarter;
        if (sixteenth % 16 == 0) {
            tick.bottom = height;
            if (sixteenth != 0)
                tick.number = QString::number(sixteenth / 16);
        }
        ticks.append(tick);
    }
    return ticks;
}

THRuler::THRuler(QWidget* parent) : QWidget(parent) {
    resize(768, 33);
    platform::GiveQuestionMarkText(*this, tr("The ruler shows the inches across the page."));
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
    startInch_ = inch;
    update();
}

QList<RulerTick> THRuler::Ticks() const {
    return RulerTicks(width(), height(), int(DisplayPixelsPerInch()), startInch_);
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
    painter.fillRect(rect(), ColorOf(color_));
    const QColor grey = ColorOf(8421504);
    painter.setPen(grey);
    QFont font(QStringLiteral("SmallFonts"));
    font.setPointSize(7);
    painter.setFont(font);
    const int quarter = height() / 4;
    for (const RulerTick& tick : Ticks()) {
        painter.drawLine(tick.x, 1, tick.x, tick.bottom);
        if (!tick.number.isEmpty())
            painter.drawText(QPoint(tick.x + 3, quarter + painter.fontMetrics().ascent()),
                             tick.number);
    }
}

} // namespace layout
