#pragma once

#include "layout/tool_icons.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace data {
class TTable;
}

namespace layout {

class TGDataPanel;
class THRuler;

// The zoom factor after one step of a design screen's zoom buttons, kept in tenths: an up step
// adds 0.1 while the factor is at most upTo tenths, a down step subtracts 0.1 while it is at
// least downTo tenths; otherwise the factor stays.
float SteppedZoom(float zoom, bool up, int upTo, int downTo);
// The zoom read-out: the factor as a whole percentage ("110%").
QString ZoomText(float zoom);
// The default font button's caption: "Default Font: Arial, 10 pt " and ", bold", ", italic".
QString DefaultFontText(const QFont& font);

// The screen around a design surface that the label and envelope design screens share: the
// tool buttons (one group), the grid, snap and field-name toggles, the description edit, the
// default font button, the position read-outs, the zoom buttons, the record buttons, and
// Save (hidden until something changes), Cancel and Help. The surface lies in a scroll box,
// with inch rulers along its top and left edges.
// A screen adds its own tools and buttons and attaches its surface.
class TDesignScreen : public QDialog {
    Q_OBJECT
public:
    // The zoom limits in tenths (see SteppedZoom), the help topic of the screen and the longest
    // description it keeps.
    TDesignScreen(int zoomUpTo, int zoomDownTo, int helpTopic, QWidget* parent = nullptr,
                  int maxDescription = 50);
    ~TDesignScreen() override;

    QLineEdit* DescriptionEdit = nullptr;
    QPushButton* FontButton = nullptr;
    QLabel* LeftLabel = nullptr;
    QLabel* TopLabel = nullptr;
    QToolButton* ZoomUpButton = nullptr;
    QToolButton* ZoomDownButton = nullptr;
    QLabel* ZoomLabel = nullptr;
    QToolButton* ShowGridButton = nullptr;
    QToolButton* SnapToGridButton = nullptr;
    QToolButton* FieldNamesButton = nullptr;
    QPushButton* FirstButton = nullptr;
    QPushButton* PriorButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* LastButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QScrollArea* ScrollBox = nullptr;
    THRuler* TopRuler = nullptr;
    THRuler* LeftRuler = nullptr;
    QButtonGroup* Tools = nullptr;

    // The description, cut to the longest kept, as Save takes it.
    QString Description() const;
    void SetDescription(const QString& description);
    // The address table whose records the record buttons walk.
    void SetAddressTable(data::TTable* table) { addresses_ = table; }

    // One zoom step, as the buttons and the keypad's plus and minus make it.
    void StepZoom(bool up);

protected:
    // Puts the surface into the scroll box and takes its changes, mouse and keys.
    void attachSurface(TGDataPanel& surface);
    // A tool button of the group; the first one added is the selection tool.
    QToolButton* addTool(ToolGlyph glyph, const QString& hint, const std::function<void()>& chosen,
                         const QString& text = {});
    // A toggle of the tool row, after the shared ones.
    QToolButton* addToggle(ToolGlyph glyph, const QString& hint, const QString& name);
    // A button of the bottom row, left of Save.
    QPushButton* addBottomButton(const QString& text, const QString& name);
    // Presses the selection tool again (after an object was dropped, or a tool was refused).
    void selectPointer();
    // Changes of the surface made by the screen itself (resizing, zooming) leave Save hidden.
    void beginAdjusting() { ++adjusting_; }
    void endAdjusting() { --adjusting_; }
    void showSave();
    // Paints the surface at once, while the screen's own changes are not taken for the user's.
    void paintSurface();
    // The record buttons moved the address table; `toFirst` for the first record.
    virtual void recordMoved(bool toFirst) = 0;
    // Runs once, when the screen is first shown.
    virtual void FormActivate();
    // "Save": drops the objects outside the surface and closes with OK.
    virtual void saveClick();
    // The default font button: the font dialog for the surface's font.
    virtual void fontClick();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void moveRecord(int step);
    void updateFontButton();
    void showPosition(QPoint surfacePoint);
    // The surface's pixels of an inch at its zoom.
    double surfacePixelsPerInch() const;
    // Scales the rulers to the surface's zoom and lines their inch 0 up with its corner.
    void updateRulers();
    // The mouse's place on the rulers.
    void markRulers(QPoint surfacePoint);
    // The screen's own keys: Page Up, Page Down, Home and End scroll the scroll box.
    bool scrollKey(int key);

    TGDataPanel* surface_ = nullptr;
    data::TTable* addresses_ = nullptr;
    QHBoxLayout* toolRow_ = nullptr;
    QHBoxLayout* bottomRow_ = nullptr;
    int toggleAt_ = 0;
    int bottomAt_ = 0;
    int zoomUpTo_;
    int zoomDownTo_;
    int maxDescription_;
    int adjusting_ = 0;
    bool activated_ = false;
};

} // namespace layout
