#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace layout {

// One tick of an inch ruler: where it stands along the ruler, how far it reaches across from
// the ruler's edge (starting at 1), and the whole inches written beside it (empty for none).
struct RulerTick {
    int at = 0;
    int reach = 0;
    QString number;
    bool operator==(const RulerTick&) const = default;
};

// The ticks of a ruler `length` pixels long and `breadth` across at `pixelsPerInch`, whose
// start stands at `startInch` (negative when inch 0 lies further along): one at every
// sixteenth of an inch from inch 0 on, each at its own nearest pixel so that the inches do not
// drift at any resolution, a quarter of the breadth long, half of it at every half inch, the
// full breadth at every inch, where the inch is written unless it is 0. None when a sixteenth
// is less than a pixel.
QList<RulerTick> RulerTicks(int length, int breadth, double pixelsPerInch, double startInch);

// An inch ruler: across the top of the report bands, or along the top or the left edge of a
// design surface. A horizontal ruler docks at the top or the bottom of its parent when aligned
// there, and keeps its own size otherwise.
class THRuler : public QWidget {
    Q_OBJECT
public:
    enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    static constexpr int DefaultColor = 65535; // yellow, as a stored colour number

    explicit THRuler(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    Qt::Orientation Orientation() const { return orientation_; }
    TAlign AlignHRuler() const { return align_; }
    // Only alNone, alTop and alBottom are taken; other values are ignored.
    void SetAlignHRuler(TAlign align);
    // The background as a stored colour number (red in the low byte).
    int Color() const { return color_; }
    void SetColor(int color);
    double StartInch() const { return startInch_; }
    void SetStartInch(double inch);
    // The pixels of an inch; 0, the default, follows the display.
    double PixelsPerInch() const;
    void SetPixelsPerInch(double pixelsPerInch);
    // Where the measured thing ends, in inches: no ticks beyond it, and the ruler's colour
    // only between inch 0 and there. 0, the default, measures the whole ruler.
    double EndInch() const { return endInch_; }
    void SetEndInch(double inch);
    // A thin line across the ruler at this pixel along it (the mouse's place); -1 for none.
    int Mark() const { return mark_; }
    void SetMark(int at);

    // The ticks as painted now.
    QList<RulerTick> Ticks() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dock();
    int length() const;
    int breadth() const;
    // The pixel along the ruler where this inch lies.
    int pixelOf(double inch) const;

    Qt::Orientation orientation_;
    TAlign align_ = TAlign::alNone;
    int color_ = DefaultColor;
    double startInch_ = 0;
    double pixelsPerInch_ = 0;
    double endInch_ = 0;
    int mark_ = -1;
};

} // namespace layout
