/*
 * Builds a dialog that frames a design surface with a tool row, a description/font/position/zoom
 * row, a scroll box bordered by inch rulers, and a bottom row of record and dialog buttons. A
 * subclass adds its own tools, toggles and bottom buttons, whose insertion indexes the screen
 * keeps so they land in fixed places, then calls attachSurface. attachSurface filters the
 * surface's and its handle's events, so mouse moves feed the position labels and ruler marks, and
 * moves and resizes rescale the rulers. Zoom steps and the first paint run between beginAdjusting
 * and endAdjusting, so refits they cause do not reveal Save. FormActivate runs once, from a zero
 * timer after the first show.
 */
#include "layout/design_screen.h"

#include "layout/data_panel.h"
#include "layout/display_resolution.h"
#include "layout/handle.h"
#include "layout/hruler.h"

#include "data/table_object.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/whats_this.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace layout {

namespace {

// Pixels of the top ruler's height and of the left ruler's width.
constexpr int RulerBreadth = 22;

} // namespace

float SteppedZoom(float zoom, bool up, int upTo, int downTo) {
    // Rounding to whole tenths absorbs float drift, so 1.0999 counts as 11 and each step lands on
    // an exact tenth. E.g. zoom 1.0, up, upTo 19: tenths 10 <= 19 gives 1.1; at 2.0, tenths 20 >
    // 19 and 2.0 is returned unchanged.
    const int tenths = int(std::lround(double(zoom) * 10));
    if (up && tenths <= upTo)
        return float(tenths + 1) / 10;
    if (!up && tenths >= downTo)
        return float(tenths - 1) / 10;
    return zoom;
}

QString ZoomText(float zoom) {
    // Rounds to a whole percent, e.g. 0.95 gives 95 and "95%".
    return QString::number(std::lround(double(zoom) * 100)) + QLatin1Char('%');
}

QString DefaultFontText(const QFont& font) {
    QString text =
        QStringLiteral("Default Font: %1, %2 pt ").arg(font.family()).arg(font.pointSize());
    if (font.bold())
        text += QStringLiteral(", bold");
    if (font.italic())
        text += QStringLiteral(", italic");
    return text;
}

// Rows are built top to bottom. Each fixed widget gets an object name, and those names are the
// keys of the What's This texts given further down.
TDesignScreen::TDesignScreen(int zoomUpTo, int zoomDownTo, int helpTopic, QWidget* parent,
                             int maxDescription)
    : QDialog(parent), zoomUpTo_(zoomUpTo), zoomDownTo_(zoomDownTo),
      maxDescription_(maxDescription) {
    // No title-bar help button; What's This is reached through the button added to the bottom row.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);

    toolRow_ = new QHBoxLayout;
    toolRow_->setSpacing(1);
    Tools = new QButtonGroup(this);
    // Exclusive, so checking one tool unchecks the one before.
    Tools->setExclusive(true);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    toolRow_->addWidget(separator);
    auto toggle = [this](ToolGlyph glyph, const QString& hint, const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(ToolIcon(glyph));
        button->setIconSize({24, 24});
        button->setCheckable(true);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        toolRow_->addWidget(button);
        return button;
    };
    ShowGridButton = toggle(ToolGlyph::Grid, tr("Show grid"), "ShowGridButton");
    SnapToGridButton = toggle(ToolGlyph::Snap, tr("Snap to Grid"), "SnapToGridButton");
    FieldNamesButton =
        toggle(ToolGlyph::FieldNames, tr("Toggle display of field names or field values"),
               "FieldNamesButton");
    // The index just before the stretch: the separator and three toggles make it 4. addTool
    // inserts before the separator and bumps it, so subclass toggles always follow the shared
    // ones.
    toggleAt_ = toolRow_->count();
    toolRow_->addStretch();
    layout->addLayout(toolRow_);

    auto* infoRow = new QHBoxLayout;
    auto* descriptionLabel = new QLabel(tr("Description:"), this);
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    // Description() and SetDescription cut to the same length, so text taken or given never
    // exceeds it.
    DescriptionEdit->setMaxLength(maxDescription_);
    descriptionLabel->setBuddy(DescriptionEdit);
    infoRow->addWidget(descriptionLabel);
    infoRow->addWidget(DescriptionEdit, 1);
    FontButton = new QPushButton(this);
    FontButton->setObjectName(QStringLiteral("FontButton"));
    // Not an auto-default, so Enter in the description edit does not press this button.
    FontButton->setAutoDefault(false);
    infoRow->addWidget(FontButton);
    LeftLabel = new QLabel(QStringLiteral("Left: 0.00"), this);
    LeftLabel->setObjectName(QStringLiteral("LeftLabel"));
    TopLabel = new QLabel(QStringLiteral("Top: 0.00"), this);
    TopLabel->setObjectName(QStringLiteral("TopLabel"));
    LeftLabel->setMinimumWidth(70);
    TopLabel->setMinimumWidth(70);
    infoRow->addWidget(LeftLabel);
    infoRow->addWidget(TopLabel);
    auto* zoomButtons = new QVBoxLayout;
    zoomButtons->setSpacing(0);
    ZoomUpButton = new QToolButton(this);
    ZoomUpButton->setObjectName(QStringLiteral("ZoomUpButton"));
    ZoomUpButton->setArrowType(Qt::UpArrow);
    ZoomDownButton = new QToolButton(this);
    ZoomDownButton->setObjectName(QStringLiteral("ZoomDownButton"));
    ZoomDownButton->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {ZoomUpButton, ZoomDownButton}) {
        b->setFixedSize(18, 11);
        zoomButtons->addWidget(b);
    }
    infoRow->addLayout(zoomButtons);
    ZoomLabel = new QLabel(QStringLiteral("100%"), this);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    ZoomLabel->setMinimumWidth(40);
    infoRow->addWidget(ZoomLabel);
    layout->addLayout(infoRow);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScrollBox->setFocusPolicy(Qt::NoFocus); // its page keys are the screen's
    // The rulers lie along the scroll box's top and left; they follow the surface as it
    // scrolls, zooms and changes its size, and show once there is one surface to follow (a
    // screen of several surfaces brings its own ruler).
    TopRuler = new THRuler(nullptr, Qt::Horizontal);
    TopRuler->setObjectName(QStringLiteral("TopRuler"));
    TopRuler->setFixedHeight(RulerBreadth);
    LeftRuler = new THRuler(nullptr, Qt::Vertical);
    LeftRuler->setObjectName(QStringLiteral("LeftRuler"));
    LeftRuler->setFixedWidth(RulerBreadth);
    // Row 0 column 1 and row 1 column 0 put the rulers flush with the scroll box's top and left;
    // cell 0,0 stays empty as the corner.
    auto* surfaceGrid = new QGridLayout;
    surfaceGrid->setSpacing(0);
    surfaceGrid->addWidget(TopRuler, 0, 1);
    surfaceGrid->addWidget(LeftRuler, 1, 0);
    surfaceGrid->addWidget(ScrollBox, 1, 1);
    layout->addLayout(surfaceGrid, 1);
    // Hidden until attachSurface gives them a surface to measure.
    TopRuler->hide();
    LeftRuler->hide();

    bottomRow_ = new QHBoxLayout;
    auto recordButton = [this](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setFixedWidth(32);
        bottomRow_->addWidget(button);
        return button;
    };
    FirstButton = recordButton("|<", "FirstButton");
    PriorButton = recordButton("<", "PriorButton");
    NextButton = recordButton(">", "NextButton");
    LastButton = recordButton(">|", "LastButton");
    bottomRow_->addSpacing(12);
    // Bottom buttons added later go here, after the record buttons and the gap and before the
    // stretch; addBottomButton bumps it, so they keep the order they were added in.
    bottomAt_ = bottomRow_->count();
    bottomRow_->addStretch();
    auto button = [this](const QString& text, const char* name) {
        return platform::AddButton(this, bottomRow_, text, name);
    };
    SaveButton = button(tr("Save"), "SaveButton");
    // Shown by showSave once the user changes something.
    SaveButton->hide();
    CancelButton = button(tr("Cancel"), "CancelButton");
    HelpButton = button(tr("Help"), "HelpButton");
    bottomRow_->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(bottomRow_);

    platform::GiveWhatsThisTexts(
        *this, {{"DescriptionEdit", tr("The name of this layout in the list of layouts")},
                {"FontButton", tr("The font new text objects get; click to choose another")},
                {"LeftLabel", tr("Where the mouse or the selection is, in inches from the left")},
                {"TopLabel", tr("Where the mouse or the selection is, in inches from the top")},
                {"ZoomUpButton", tr("Shows the layout larger")},
                {"ZoomDownButton", tr("Shows the layout smaller")},
                {"ZoomLabel", tr("How large the layout is shown")},
                {"ShowGridButton", tr("Shows or hides the grid dots")},
                {"SnapToGridButton", tr("Makes moved and resized objects snap to the grid")},
                {"FieldNamesButton",
                 tr("Shows the names of the database fields instead of the current record's "
                    "values")},
                {"FirstButton", tr("Shows the first record's values")},
                {"PriorButton", tr("Shows the previous record's values")},
                {"NextButton", tr("Shows the next record's values")},
                {"LastButton", tr("Shows the last record's values")},
                {"SaveButton", tr("Keeps the layout and closes this screen")},
                {"CancelButton", tr("Closes this screen without keeping the changes")},
                {"HelpButton", tr("Explains this screen")},
                {"ScrollBox", tr("The layout, at its real size when the zoom is 100%")},
                {"TopRuler", tr("The inches across the layout from its left edge")},
                {"LeftRuler", tr("The inches down the layout from its top edge")}});

    connect(ZoomUpButton, &QToolButton::clicked, this, [this] { StepZoom(true); });
    connect(ZoomDownButton, &QToolButton::clicked, this, [this] { StepZoom(false); });
    // The steps -2, -1, 1 and 2 are the codes moveRecord turns into first, prior, next and last.
    connect(FirstButton, &QPushButton::clicked, this, [this] { moveRecord(-2); });
    connect(PriorButton, &QPushButton::clicked, this, [this] { moveRecord(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { moveRecord(1); });
    connect(LastButton, &QPushButton::clicked, this, [this] { moveRecord(2); });
    connect(SaveButton, &QPushButton::clicked, this, &TDesignScreen::saveClick);
    // Cancel bypasses saveClick, so objects outside the surface are not removed.
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this,
            [helpTopic] { platform::ShowHelpTopic(helpTopic); });
    connect(FontButton, &QPushButton::clicked, this, &TDesignScreen::fontClick);
    // textEdited fires only on the user's typing, not on setText, so SetDescription leaves Save
    // hidden.
    connect(DescriptionEdit, &QLineEdit::textEdited, this, [this] { showSave(); });
}

TDesignScreen::~TDesignScreen() = default;

QString TDesignScreen::Description() const {
    return DescriptionEdit->text().left(maxDescription_);
}

void TDesignScreen::SetDescription(const QString& description) {
    DescriptionEdit->setText(description.left(maxDescription_));
}

// Sets surface_ first: every slot connected below dereferences it without a check.
void TDesignScreen::attachSurface(TGDataPanel& surface) {
    surface_ = &surface;
    ScrollBox->setWidget(&surface);
    // Both the surface and its handle are filtered, so the mouse over a selection still updates
    // the position and the ruler marks.
    surface.installEventFilter(this);
    surface.Handle().installEventFilter(this);
    TopRuler->show();
    LeftRuler->show();
    updateRulers();
    // Changes before the first activation (loading the layout) are ignored, and showSave also
    // ignores the screen's own adjustments.
    surface.LabelChangedEvent = [this](TGBasePanel&) {
        if (activated_)
            showSave();
    };
    // After an object is dropped, the tool returns to the pointer.
    surface.DroppedObjectEvent = [this](const QRect&) { selectPointer(); };
    connect(ShowGridButton, &QToolButton::toggled, this,
            [this](bool on) { surface_->SetShowGrid(on); });
    connect(SnapToGridButton, &QToolButton::toggled, this,
            [this](bool on) { surface_->SetSnapToGrid(on); });
    // A checked button means field names, so data values are shown only while it is unchecked;
    // values are refreshed and repainted at once.
    connect(FieldNamesButton, &QToolButton::toggled, this, [this](bool names) {
        surface_->SetDisplayDataValues(!names);
        surface_->RefreshDataValues();
        surface_->update();
    });
    updateFontButton();
}

QToolButton* TDesignScreen::addTool(ToolGlyph glyph, const QString& hint,
                                    const std::function<void()>& chosen, const QString& text) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    platform::GiveWhatsThis(*button, hint + tr(": click it, then click or drag on the layout"));
    button->setIcon(ToolIcon(glyph));
    button->setIconSize({24, 24});
    // With a text, the button shows only the text, not the icon.
    if (!text.isEmpty()) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumSize(30, 30);
    }
    // The count of tools so far is both the group id and the row position, as tools fill the row's
    // first slots ahead of the separator. E.g. with two tools, the third gets id 2 at index 2 and
    // toggleAt_ goes from 6 to 7.
    const int index = int(Tools->buttons().size());
    Tools->addButton(button, index);
    toolRow_->insertWidget(index, button);
    ++toggleAt_;
    // The first tool starts checked; it is the one selectPointer clicks.
    if (index == 0)
        button->setChecked(true);
    // clicked rather than toggled, so the callback runs even when an already checked tool is
    // pressed, and also when selectPointer calls click().
    connect(button, &QToolButton::clicked, this, [chosen] { chosen(); });
    return button;
}

QToolButton* TDesignScreen::addToggle(ToolGlyph glyph, const QString& hint, const QString& name) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(ToolIcon(glyph));
    button->setIconSize({24, 24});
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    // Post-increment keeps later toggles after earlier ones.
    toolRow_->insertWidget(toggleAt_++, button);
    return button;
}

QPushButton* TDesignScreen::addBottomButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    bottomRow_->insertWidget(bottomAt_++, button);
    return button;
}

void TDesignScreen::selectPointer() {
    // click() rather than setChecked, so the pointer's callback runs too; with no tools added,
    // nothing happens.
    if (QAbstractButton* pointer = Tools->button(0))
        pointer->click();
}

void TDesignScreen::showSave() {
    // adjusting_ counts nested begin/end pairs; any nonzero value means the change came from the
    // screen itself.
    if (adjusting_ == 0)
        SaveButton->show();
}

void TDesignScreen::StepZoom(bool up) {
    if (!surface_)
        return;
    // Every zoom step clears the selection first.
    surface_->Handle().DeselectAll();
    const float zoom = SteppedZoom(surface_->Zoom(), up, zoomUpTo_, zoomDownTo_);
    // The paint lets objects refit at the new zoom inside the bracket, so those refits do not show
    // Save.
    beginAdjusting();
    surface_->SetZoom(zoom);
    paintSurface();
    endAdjusting();
    // The label reads the zoom back from the surface rather than using the stepped value.
    ZoomLabel->setText(ZoomText(surface_->Zoom()));
    updateRulers();
}

double TDesignScreen::surfacePixelsPerInch() const {
    // E.g. 96 display pixels per inch at zoom 1.5 gives 144.
    return DisplayPixelsPerInch() * double(surface_->Zoom());
}

void TDesignScreen::updateRulers() {
    if (!surface_)
        return;
    // Where the surface's corner lies on each ruler.
    const double pixelsPerInch = surfacePixelsPerInch();
    const QPoint corner = surface_->mapTo(this, QPoint(0, 0));
    // Offsets of the surface corner from each ruler's origin in dialog coordinates. E.g. a corner
    // 48 px right of the top ruler's start at 96 pixels per inch starts that ruler at -0.5 inch,
    // so its inch 0 sits at the corner; once the surface is scrolled left the offset turns
    // negative and the start inch positive.
    const int left = corner.x() - TopRuler->mapTo(this, QPoint(0, 0)).x();
    const int top = corner.y() - LeftRuler->mapTo(this, QPoint(0, 0)).y();
    TopRuler->SetPixelsPerInch(pixelsPerInch);
    TopRuler->SetStartInch(-left / pixelsPerInch);
    // The ruler ends at the surface's far edge, in inches at the current zoom.
    TopRuler->SetEndInch(surface_->width() / pixelsPerInch);
    LeftRuler->SetPixelsPerInch(pixelsPerInch);
    LeftRuler->SetStartInch(-top / pixelsPerInch);
    LeftRuler->SetEndInch(surface_->height() / pixelsPerInch);
}

void TDesignScreen::markRulers(QPoint surfacePoint) {
    // Turns a surface point into pixels along each ruler, measured the same way as the offsets in
    // updateRulers.
    const QPoint at = surface_->mapTo(this, surfacePoint);
    TopRuler->SetMark(at.x() - TopRuler->mapTo(this, QPoint(0, 0)).x());
    LeftRuler->SetMark(at.y() - LeftRuler->mapTo(this, QPoint(0, 0)).y());
}

void TDesignScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer lets the show finish first. The second check keeps FormActivate to one run
    // even if several shows queued a timer before the first one fired.
    if (!activated_)
        QTimer::singleShot(0, this, [this] {
            if (!activated_)
                FormActivate();
        });
}

void TDesignScreen::FormActivate() {
    if (surface_) {
        // The first paint's refits happen inside the adjusting bracket.
        beginAdjusting();
        surface_->show();
        paintSurface();
        endAdjusting();
    }
    // From here on, label changes reported by the surface show Save; whatever showed it before is
    // hidden again.
    activated_ = true;
    SaveButton->hide();
}

void TDesignScreen::paintSurface() {
    // Objects fit themselves to what they show at the zoom when they are painted (a barcode
    // to its picture, a text to its lines); that is no change the user made.
    // Rendered off the screen, as the window may not be on it yet.
    if (surface_)
        surface_->grab();
}

void TDesignScreen::moveRecord(int step) {
    // With no table set, or an inactive one, the buttons do nothing.
    if (!addresses_ || !addresses_->active())
        return;
    switch (step) {
    case -2:
        addresses_->first();
        break;
    case -1:
        addresses_->prior();
        break;
    case 1:
        addresses_->next();
        break;
    // Step 2 and any other value go to the last record.
    default:
        addresses_->last();
    }
    // true only for the First button.
    recordMoved(step == -2);
}

void TDesignScreen::saveClick() {
    // Objects outside the surface are dropped before closing with OK.
    if (surface_)
        surface_->RemoveOutsideObjects();
    done(platform::ResultOk);
}

void TDesignScreen::fontClick() {
    if (!surface_)
        return;
    // An empty result (the dialog cancelled) leaves the font as it was; the dialog opens on the
    // surface's current font.
    if (const std::optional<QFont> font = platform::CurrentDialogs().font(surface_->font())) {
        surface_->setFont(*font);
        updateFontButton();
    }
}

void TDesignScreen::updateFontButton() {
    if (surface_)
        FontButton->setText(DefaultFontText(surface_->font()));
}

void TDesignScreen::showPosition(QPoint surfacePoint) {
    QPoint at = surfacePoint;
    // While something is selected, the labels show the handle's top-left instead of the mouse.
    if (surface_->Handle().SelectedCount() > 0)
        at = surface_->Handle().geometry().topLeft();
    // Inches of the layout, whatever the zoom: the rulers beside the surface say the same.
    const double pixelsPerInch = surfacePixelsPerInch();
    // E.g. 96 pixels per inch at zoom 2 gives 192, so x 288 reads "Left: 1.50".
    LeftLabel->setText(QStringLiteral("Left: ") + QString::number(at.x() / pixelsPerInch, 'f', 2));
    TopLabel->setText(QStringLiteral("Top: ") + QString::number(at.y() / pixelsPerInch, 'f', 2));
}

// Scrolls only the vertical bar; Page Up and Page Down move one single step, not a page. true
// means the key was used and the caller consumes it.
bool TDesignScreen::scrollKey(int key) {
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    switch (key) {
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return false;
    }
}

bool TDesignScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only events of the attached surface and its handle are acted on; everything else passes
    // straight to QDialog.
    if (surface_ && (watched == surface_ || watched == &surface_->Handle())) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* widget = static_cast<QWidget*>(watched);
            const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Handle coordinates are mapped into the surface, so both widgets report positions in
            // one space.
            const QPoint surfacePoint = widget == surface_ ? point : widget->mapTo(surface_, point);
            showPosition(surfacePoint);
            markRulers(surfacePoint);
            break;
        }
        // -1 goes to both rulers as the mark once the mouse leaves either widget.
        case QEvent::Leave:
            TopRuler->SetMark(-1);
            LeftRuler->SetMark(-1);
            break;
        // Scrolling moves the surface inside the scroll box and zooming resizes it; either way the
        // rulers are realigned. The handle's moves are ignored.
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == surface_)
                updateRulers();
            break;
        // Scroll keys pressed over the surface are consumed; other keys go on as usual.
        case QEvent::KeyPress:
            if (scrollKey(static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        // Zoom reacts on release, and only to plus and minus carrying the keypad modifier, not the
        // main keyboard's.
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & Qt::KeypadModifier &&
                (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
                StepZoom(key->key() == Qt::Key_Plus);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDesignScreen::keyPressEvent(QKeyEvent* event) {
    // Keys the focused child leaves unhandled arrive here; while the description edit has focus
    // they are not used for scrolling.
    if (focusWidget() != DescriptionEdit && scrollKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void TDesignScreen::keyReleaseEvent(QKeyEvent* event) {
    // As with scrolling, keypad zoom is skipped while the description edit has focus.
    if (focusWidget() != DescriptionEdit && event->modifiers() & Qt::KeypadModifier &&
        (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        StepZoom(event->key() == Qt::Key_Plus);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

} // namespace layout
