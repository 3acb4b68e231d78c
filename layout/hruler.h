#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace layout {

// One tick of an inch ruler: its x, how far down it reaches from y = 1, and the whole inches
// written beside it (empty for none).
struct RulerTick {
    int x = 0;
    int bottom = 0;
    QString number;
    bool operator==(const RulerTick&) const = default;
};

// The ticks of a ruler `width` by `height` pixels at `pixelsPerInch`, whose left edge stands
// at `startInch`: one every sixteenth of an inch (P div 16 pixels apart), a quarter of the
// height long, half the height at every half inch, the full height at every inch, where the
// inch is written unless it is 0.
QList<RulerTick> RulerTicks(int width, int height, int pixelsPerInch, double startInch);

// The inch ruler above the report bands. It docks at the top or the bottom of its parent when
// aligned there, and keeps its own size otherwise.
class THRuler : public QWidget {
    Q_OBJECT
public:
    enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    static constexpr int DefaultColor = 65535; // yellow, as a stored colour number

    explicit THRuler(QWidget* parent = nullptr);

    TAlign AlignHRuler() const { return align_; }
    // Only alNone, alTop and alBottom are taken; other values are ignored.
    void SetAlignHRuler(TAlign align);
    // The background as a stored colour number (red in the low byte).
    int Color() const { return color_; }
    void SetColor(int color);
    double StartInch() const { return startInch_; }
    void SetStartInch(double inch);

    // The ticks as painted now.
    QList<RulerTick> Ticks() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dock();

    TAlign align_ = TAlign::alNone;
    int color_ = DefaultColor;
    double startInch_ = 0;
};

} // namespace layout
