/*
 * Builds the report designer's page: an inch ruler over four stacked bands, each with a caption
 * bar holding its use box and a bar below it. Header, detail and footer are drawn on report
 * panels, and the memo is shown as a wrapped label. DoLayout sets all geometry from the designer's
 * copy of the report variables and runs again after each change to them, whether from use boxes,
 * bar drags, memo font and alignment or the layout dialog. Tools set one state on all three
 * panels. Save drops empty bands, refuses a report with none, then trims or clears band objects.
 */
#include "reports/report_designer.h"

#include "reports/report_paper.h"
#include "reports/report_properties.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/display_resolution.h"
#include "layout/hruler.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace reports {

namespace {

// Fixed pixel sizes, independent of the display's pixels per inch: the caption bar, the bar below
// each band, the memo band's shown height and the ruler.
constexpr int CaptionHeight = 20;
constexpr int BarHeight = 5;
constexpr int MemoHeight = 33;
constexpr int RulerHeight = 33;

int ppi() {
    return int(layout::DisplayPixelsPerInch());
}

} // namespace

TBandBar::TBandBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    setCursor(Qt::SizeVerCursor);
}

// Only a left press on an enabled bar starts a drag, and DoLayout disables the memo bar and the
// bars of unused bands. The start is kept in global coordinates because the bar itself moves as
// the band above it grows.
void TBandBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    dragging_ = true;
    startY_ = event->globalPosition().toPoint().y();
    emit dragStarted();
}

// Each move reports the whole distance since the press, not since the last move, so the band
// height is the start height plus dy rather than a running sum.
void TBandBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        emit dragged(event->globalPosition().toPoint().y() - startY_);
}

void TBandBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    emit dragEnded();
}

TReportDesigner::TReportDesigner(QWidget* parent)
    : layout::TDesignScreen(10, 10, HelpTopic, parent, 60) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Report Designer"));
    // The bands are shown at their real size only.
    for (QWidget* w : {static_cast<QWidget*>(ZoomUpButton), static_cast<QWidget*>(ZoomDownButton),
                       static_cast<QWidget*>(ZoomLabel), static_cast<QWidget*>(LeftLabel),
                       static_cast<QWidget*>(TopLabel)})
        w->hide();

    PageArea = new QWidget;
    PageArea->setObjectName(QStringLiteral("PageArea"));
    PageArea->setAutoFillBackground(true);
    Ruler = new layout::THRuler(PageArea);
    Ruler->setObjectName(QStringLiteral("Ruler"));
    // Rows are in Band order, so the caption bars, use boxes and band bars appended by the loop
    // are indexed by Header, Detail, Memo and Footer.
    const struct {
        const char* caption;
        const char* box;
        const char* panel;
        const char* bar;
        layout::TReportPanel::TRPanelKind kind;
    } bands[] = {
        {"Header", "HeaderCheck", "HeaderPanel", "HeaderSizer",
         layout::TReportPanel::TRPanelKind::rpkHeader},
        {"Detail", "DetailCheck", "DetailPanel", "DetailSizer",
         layout::TReportPanel::TRPanelKind::rpkDetail},
        {"Memo", "MemoCheck", "MemoBand", "MemoBar", layout::TReportPanel::TRPanelKind::rpkMemo},
        {"Footer", "FooterCheck", "FooterPanel", "FooterSizer",
         layout::TReportPanel::TRPanelKind::rpkFooter},
    };
    for (const auto& band : bands) {
        auto* caption = new QWidget(PageArea);
        caption->setAutoFillBackground(true);
        caption->setBackgroundRole(QPalette::Button);
        auto* row = new QHBoxLayout(caption);
        row->setContentsMargins(4, 0, 4, 0);
        auto* box = new QCheckBox(QString::fromLatin1(band.caption), caption);
        box->setObjectName(QString::fromLatin1(band.box));
        row->addWidget(box);
        row->addStretch();
        captionBars_ << caption;
        UseBoxes << box;
        // The memo band is a word-wrapped label with a Properties button on its caption bar; the
        // other three bands are report panels.
        if (band.kind == layout::TReportPanel::TRPanelKind::rpkMemo) {
            MemoPropertiesButton = new QPushButton(tr("Properties"), caption);
            MemoPropertiesButton->setObjectName(QStringLiteral("MemoPropertiesButton"));
            MemoPropertiesButton->setAutoDefault(false);
            MemoPropertiesButton->setFixedHeight(CaptionHeight - 2);
            row->addWidget(MemoPropertiesButton);
            MemoBand = new QLabel(PageArea);
            MemoBand->setObjectName(QString::fromLatin1(band.panel));
            MemoBand->setAutoFillBackground(true);
            MemoBand->setBackgroundRole(QPalette::Base);
            MemoBand->setWordWrap(true);
        } else {
            auto* panel = new layout::TReportPanel(PageArea);
            panel->setObjectName(QString::fromLatin1(band.panel));
            panel->SetPAnelKind(band.kind);
            panel->DroppedObjectEvent = [this](const QRect&) { selectPointer(); };
            (band.kind == layout::TReportPanel::TRPanelKind::rpkHeader   ? HeaderPanel
             : band.kind == layout::TReportPanel::TRPanelKind::rpkDetail ? DetailPanel
                                                                         : FooterPanel) = panel;
        }
        auto* bar = new TBandBar(PageArea);
        bar->setObjectName(QString::fromLatin1(band.bar));
        BandBars << bar;
    }
    ScrollBox->setWidget(PageArea);

    MemoMenu = new QMenu(this);
    MemoFontItem = MemoMenu->addAction(tr("Font"));
    // The group makes the three alignment items exclusive, and DoLayout ticks the one that matches
    // the variables.
    auto* alignments = new QActionGroup(this);
    LeftAlignedItem = MemoMenu->addAction(tr("Left Aligned"));
    CenteredItem = MemoMenu->addAction(tr("Centered"));
    RightAlignedItem = MemoMenu->addAction(tr("Right Aligned"));
    for (QAction* item : {LeftAlignedItem, CenteredItem, RightAlignedItem}) {
        item->setCheckable(true);
        alignments->addAction(item);
    }
    MemoPropertiesButton->setMenu(MemoMenu);

    using S = layout::TReportPanel::TRPanelState;
    using G = layout::ToolGlyph;
    // A tool puts every panel in its state but lets only its listed bands take presses. The field
    // tool works in the detail band only, and the image, date and page tools work in the header
    // only.
    const QList<Band> all{Header, Detail, Footer};
    const struct {
        G glyph;
        const char* name;
        const char* hint;
        S state;
        QList<Band> bands;
        const char* text;
    } tools[] = {
        {G::Pointer, "Pointerbutton", "Selection tool", S::psPointing, all, ""},
        {G::Text, "DrawLabelButton", "Text tool", S::psLabel, all, ""},
        {G::DataField, "DrawFieldButton", "Database Field tool", S::psDataLabel, {Detail}, ""},
        {G::Line, "DrawLinebutton", "Line Tool", S::psLine, all, ""},
        {G::Image, "DrawImageButton", "Clip Art Tool", S::psImage, {Header}, ""},
        {G::Text, "DrawDateTimebutton", "Date Time Tool", S::psDateTime, {Header}, "Date"},
        {G::Text, "DrawPagebutton", "Page Number Tool", S::psPageNumber, {Header}, "Page"},
        {G::Symbol, "DrawSymbolButton", "Symbol tool", S::psSymbolLabel, all, ""},
        {G::Rectangle, "DrawRectanglebutton", "Rectangle tool", S::psRectangle, all, ""},
        {G::Ellipse, "DrawEllipseButton", "Ellipse tool", S::psEllipse, all, ""},
        {G::RoundRectangle, "DrawRoundrectbutton", "Round Rectangle tool", S::psRoundRectangle, all,
         ""},
    };
    for (const auto& tool : tools) {
        // State and bands are copied out of the table row so the click handler holds its own
        // values.
        const S state = tool.state;
        const QList<Band> allowed = tool.bands;
        QToolButton* button = addTool(
            tool.glyph, QString::fromLatin1(tool.hint),
            [this, state, allowed] { chooseTool(state, allowed); }, QString::fromLatin1(tool.text));
        button->setObjectName(QString::fromLatin1(tool.name));
        ToolButtons << button;
    }

    LayoutLabel = new QLabel(this);
    LayoutLabel->setObjectName(QStringLiteral("LayoutLabel"));
    ChangeLayoutButton = addBottomButton(tr("Change Layout"), QStringLiteral("ChangeLayoutButton"));
    ChangeLayoutButton->setToolTip(tr("Page size, margins, band borders and shading"));
    // The paper text stands above the page.
    static_cast<QBoxLayout*>(layout())->insertWidget(2, LayoutLabel);

    platform::GiveWhatsThisTexts(
        *this,
        {{"HeaderCheck", tr("Prints the header band at the top of every page")},
         {"DetailCheck", tr("Prints the detail band once for every record")},
         {"MemoCheck", tr("Prints each record's memo below its detail band")},
         {"FooterCheck", tr("Prints the footer band at the bottom of every page")},
         {"HeaderPanel", tr("What prints at the top of every page")},
         {"DetailPanel", tr("What prints for every record")},
         {"MemoBand", tr("The current record's memo, in the memo font and alignment")},
         {"FooterPanel", tr("What prints at the bottom of every page")},
         {"HeaderSizer", tr("Drag it up or down to make the header band shorter or taller")},
         {"DetailSizer", tr("Drag it up or down to make the detail band shorter or taller")},
         {"FooterSizer", tr("Drag it up or down to make the footer band shorter or taller")},
         {"MemoPropertiesButton", tr("The memo band's font and alignment")},
         {"Ruler", tr("Inches across the page, from the left margin")},
         {"LayoutLabel", tr("The paper the report prints on")},
         {"ChangeLayoutButton", tr("Changes the paper, the margins and the bands' borders and "
                                   "shading")},
         {"SaveButton", tr("Keeps the report and closes the designer")},
         {"DescriptionEdit", tr("The name of this report in the list of reports")}});

    // There is one use box per band, indexed by Band. The drag handlers are for the drawn bands
    // only, since the memo band has a fixed height and its bar stays disabled.
    for (int band = Header; band <= Footer; ++band) {
        connect(UseBoxes[band], &QCheckBox::toggled, this, [this, band](bool on) {
            // DoLayout sets the boxes itself, and each setChecked would fire this handler and lay
            // out again; laying_ above zero marks those calls to be ignored.
            if (laying_ > 0)
                return;
            bool* use[] = {&variables_.useHeader, &variables_.useDetail, &variables_.useMemo,
                           &variables_.useFooter};
            *use[band] = on;
            DoLayout();
        });
        if (band == Memo)
            continue;
        // The band's height at the press is the base that every dragged() adds its distance to.
        connect(BandBars[band], &TBandBar::dragStarted, this,
                [this, band] { dragStart_ = height(Band(band)); });
        connect(BandBars[band], &TBandBar::dragged, this,
                [this, band](int dy) { DragBand(Band(band), dragStart_, dy); });
        connect(BandBars[band], &TBandBar::dragEnded, this,
                [this, band] { BandDragEnded(Band(band)); });
    }
    connect(ShowGridButton, &QToolButton::toggled, this, [this](bool on) {
        for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel})
            panel->SetShowGrid(on);
    });
    connect(SnapToGridButton, &QToolButton::toggled, this, [this](bool on) {
        for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel})
            panel->SetSnapToGrid(on);
    });
    // With the button ticked, the detail band shows field names; with it cleared, the band shows
    // the current record's values.
    connect(FieldNamesButton, &QToolButton::toggled, this, [this](bool names) {
        DetailPanel->SetDisplayDataValues(!names);
        DetailPanel->RefreshDataValues();
        DetailPanel->update();
    });
    connect(MemoFontItem, &QAction::triggered, this, &TReportDesigner::memoFontClick);
    connect(LeftAlignedItem, &QAction::triggered, this,
            [this] { setMemoAlignment(MemoAlignment::Left); });
    connect(CenteredItem, &QAction::triggered, this,
            [this] { setMemoAlignment(MemoAlignment::Centred); });
    connect(RightAlignedItem, &QAction::triggered, this,
            [this] { setMemoAlignment(MemoAlignment::Right); });
    connect(ChangeLayoutButton, &QPushButton::clicked, this, &TReportDesigner::ChangeLayoutClick);

    // A new report's variables at this display's resolution; the paper text, the font button and
    // the page then follow from them.
    ResetForNewReport(variables_, layout::DisplayPixelsPerInch());
    SetLayoutText(PaperText({}));
    showDefaultFont();
    DoLayout();
    resize(std::min(variables_.pageWidth + 80, 1100), 700);
}

layout::TReportPanel* TReportDesigner::Panel(Band band) const {
    switch (band) {
    case Header:
        return HeaderPanel;
    case Detail:
        return DetailPanel;
    case Footer:
        return FooterPanel;
    default:
        return nullptr;
    }
}

// Returns the stored height by reference so callers set it in place; any band besides header and
// detail maps to the footer height.
int& TReportDesigner::height(Band band) {
    switch (band) {
    case Header:
        return variables_.headerHeight;
    case Detail:
        return variables_.detailHeight;
    default:
        return variables_.footerHeight;
    }
}

// The new variables replace the whole copy, the panels take the default font, and the page is laid
// out again.
void TReportDesigner::SetVariables(const ReportVariables& variables) {
    variables_ = variables;
    const QFont font = ToQFont(variables_.defaultFont);
    for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel})
        panel->setFont(font);
    showDefaultFont();
    DoLayout();
}

void TReportDesigner::SetLayoutText(const QString& text) {
    layoutText_ = text;
    LayoutLabel->setText(text);
}

// Both the base screen and the designer keep the table. The panels read record values and memos
// through it, and the memo band shows the current record at once.
void TReportDesigner::SetAddresses(data::TTable* table, data::TXbEngine* engine) {
    SetAddressTable(table);
    addressTable_ = table;
    addressEngine_ = engine;
    for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel}) {
        panel->SetRecordSource(table);
        panel->SetMemoReader(engine);
    }
    showMemo();
}

int TReportDesigner::PageAreaHeight() const {
    const ReportVariables& v = variables_;
    // Example: a 1056-pixel page with 48-pixel margins and the memo used gives 1056 - 96 + 33 +
    // 100 = 1093.
    return v.pageHeight - v.topMargin - v.bottomMargin + (v.useMemo ? MemoHeight : 0) + 100;
}

void TReportDesigner::DoLayout() {
    // Kept above zero while the boxes are set below, so their toggled handlers do nothing.
    ++laying_;
    ReportVariables& v = variables_;
    const bool use[] = {v.useHeader, v.useDetail, v.useMemo, v.useFooter};
    const int memoHeight = v.useMemo ? MemoHeight : 0;
    // An unused band keeps no height. A used band with no height gets 20, cut by however much the
    // three drawn bands then overrun the printable height.
    for (Band band : {Header, Detail, Footer}) {
        int& h = height(band);
        if (!use[band]) {
            h = 0;
        } else if (h == 0) {
            h = 20;
            // The terms beyond the three heights cancel against PageAreaHeight, so excess is the
            // drawn heights minus the printable height. With 960 printable, header 100 and detail
            // 850, a new footer of 20 overruns by 10 and keeps 10.
            const int excess = v.headerHeight + v.detailHeight + v.footerHeight + memoHeight + 100 -
                               PageAreaHeight();
            if (excess > 0)
                h = std::max(0, h - excess);
        }
    }
    // The band width is the printable width less a quarter inch: at 96 pixels per inch, an
    // 816-pixel page with 48-pixel margins gives 696.
    const int width = std::max(1, v.pageWidth - v.leftMargin - v.rightMargin - ppi() / 4);
    Ruler->setGeometry(0, 0, width, RulerHeight);
    // The ruler counts from the left margin: 48 pixels at 96 per inch starts it at 0.5.
    Ruler->SetStartInch(ppi() > 0 ? double(v.leftMargin) / ppi() : 0);
    int y = RulerHeight;
    // The memo band takes its fixed height when used and no height otherwise.
    const int heights[] = {v.headerHeight, v.detailHeight, memoHeight, v.footerHeight};
    // Each band stacks its caption bar, body and bar from top to bottom, and y moves down past
    // each one.
    for (int band = Header; band <= Footer; ++band) {
        UseBoxes[band]->setChecked(use[band]);
        captionBars_[band]->setGeometry(0, y, width, CaptionHeight);
        y += CaptionHeight;
        QWidget* body = band == Memo ? static_cast<QWidget*>(MemoBand) : Panel(Band(band));
        body->setGeometry(0, y, width, heights[band]);
        // A band of zero height is hidden, while its caption and bar stay in place.
        body->setVisible(heights[band] > 0);
        y += heights[band];
        BandBars[band]->setGeometry(0, y, width, BarHeight);
        // The memo bar never takes a drag, and neither do the bars of unused bands.
        BandBars[band]->setEnabled(band != Memo && use[band]);
        y += BarHeight;
    }
    MemoPropertiesButton->setVisible(v.useMemo);
    QFont memoFont = ToQFont(v.memoFont);
    MemoBand->setFont(memoFont);
    MemoBand->setAlignment(Qt::AlignTop |
                           (v.memoAlignment == MemoAlignment::Right     ? Qt::AlignRight
                            : v.memoAlignment == MemoAlignment::Centred ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft));
    LeftAlignedItem->setChecked(v.memoAlignment == MemoAlignment::Left);
    CenteredItem->setChecked(v.memoAlignment == MemoAlignment::Centred);
    RightAlignedItem->setChecked(v.memoAlignment == MemoAlignment::Right);
    // The page area is at least the ruler plus PageAreaHeight, so the scroll area covers the whole
    // page even when the bands are short.
    PageArea->resize(width, std::max(y, RulerHeight + PageAreaHeight()));
    --laying_;
}

void TReportDesigner::DragBand(Band band, int startHeight, int dy) {
    ReportVariables& v = variables_;
    int& h = height(band);
    // Dragged above its own top the band keeps no height rather than a negative one.
    h = std::max(0, startHeight + dy);
    const int excess = v.headerHeight + v.detailHeight + v.footerHeight +
                       (v.useMemo ? MemoHeight : 0) + 100 - PageAreaHeight();
    // Only the dragged band gives way: with 960 printable, header 100 and footer 60, a detail
    // dragged to 850 is cut to 800.
    if (excess > 0)
        h = std::max(0, h - excess);
    DoLayout();
}

void TReportDesigner::BandDragEnded(Band band) {
    if (layout::TReportPanel* panel = Panel(band))
        panel->ClampObjects();
}

void TReportDesigner::chooseTool(layout::TReportPanel::TRPanelState state, QList<Band> allowed) {
    for (Band band : {Header, Detail, Footer}) {
        // Every panel takes the tool's state, and SetAcceptsPresses is turned on only for the
        // bands the tool lists.
        Panel(band)->SetPanelState(state);
        Panel(band)->SetAcceptsPresses(allowed.contains(band));
    }
}

void TReportDesigner::setMemoAlignment(MemoAlignment alignment) {
    variables_.memoAlignment = alignment;
    DoLayout();
}

void TReportDesigner::memoFontClick() {
    // When the dialog gives no font back, the memo font stays unchanged.
    if (const std::optional<QFont> font =
            platform::CurrentDialogs().font(ToQFont(variables_.memoFont))) {
        variables_.memoFont = FromQFont(*font);
        DoLayout();
    }
}

void TReportDesigner::fontClick() {
    if (const std::optional<QFont> font =
            platform::CurrentDialogs().font(ToQFont(variables_.defaultFont))) {
        // The default font changes only the panels and the font button, so no new layout is run.
        variables_.defaultFont = FromQFont(*font);
        for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel})
            panel->setFont(*font);
        showDefaultFont();
    }
}

void TReportDesigner::showDefaultFont() {
    FontButton->setText(layout::DefaultFontText(ToQFont(variables_.defaultFont)));
}

void TReportDesigner::showMemo() {
    QString memo;
    // The memo is read only when an engine and a table are set, the table is open, it is not past
    // its end and it holds records.
    if (addressEngine_ && addressTable_ && addressTable_->active() && !addressTable_->eof() &&
        addressTable_->recordCount() > 0) {
        try {
            memo = addressEngine_->getMemo(QStringLiteral("MEMO"));
        } catch (const std::exception&) {
            // A memo that cannot be read shows as empty; the record itself is unharmed.
        }
    }
    MemoBand->setText(memo);
}

// Moving to another record changes the detail band's values and the memo shown.
void TReportDesigner::recordMoved(bool) {
    DetailPanel->RefreshDataValues();
    DetailPanel->update();
    showMemo();
}

void TReportDesigner::FormActivate() {
    layout::TDesignScreen::FormActivate();
    SaveButton->show(); // a report can be kept as it is
    // On each activation the page is laid out again and the panels reread the current record's
    // values.
    DoLayout();
    for (layout::TReportPanel* panel : {HeaderPanel, DetailPanel, FooterPanel})
        panel->RefreshDataValues();
    showMemo();
}

void TReportDesigner::ChangeLayoutClick() {
    // The dialog gets its own copy; a result other than OK keeps the designer's variables as they
    // were.
    TReportProperties properties(variables_, this);
    if (platform::CurrentDialogs().exec(properties) != platform::ResultOk)
        return;
    variables_ = properties.Variables();
    SetLayoutText(PaperText(properties.CurrentPaper()));
    DoLayout();
}

void TReportDesigner::saveClick() {
    bool* use[] = {&variables_.useHeader, &variables_.useDetail, &variables_.useMemo,
                   &variables_.useFooter};
    // A drawn band left with no height counts as unused. The memo flag is not touched here, so a
    // used memo band alone lets the report be saved.
    for (Band band : {Header, Detail, Footer})
        if (height(band) == 0)
            *use[band] = false;
    DoLayout();
    if (!variables_.useHeader && !variables_.useDetail && !variables_.useMemo &&
        !variables_.useFooter) {
        platform::ShowInfo(NoBandsMessage);
        return;
    }
    for (Band band : {Header, Detail, Footer}) {
        // Used bands lose the objects lying outside them; unused bands lose all their objects.
        if (*use[band])
            Panel(band)->RemoveOutsideObjects();
        else
            Panel(band)->ClearObjects();
    }
    done(platform::ResultOk);
}

} // namespace reports
