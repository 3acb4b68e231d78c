/*
 * The "Report Layout" dialog edits its own copy of a report's variables: a Page tab for
 * orientation, paper size and margins in inches, and one tab per band for borders, line width and
 * shade. Every control change goes through takePage or takeBand, which write into variables_ and
 * redraw TReportMiniature, a drawing of the page, its printable area and its bands laid out by
 * MiniatureOf. showValues copies variables_ into the controls, with showing_ keeping those changes
 * from writing back. Clicking a band in the miniature opens its tab, and Save or Cancel ends the
 * dialog with ResultOk or ResultCancel.
 */
#include "reports/report_properties.h"

#include "layout/display_resolution.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/whats_this.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// The miniature is drawn at 20 pixels per inch whatever the screen's resolution.
constexpr double MiniatureScale = 20; // pixels per inch
// The memo band's height in report pixels, scaled like the others; it is not taken from the
// variables.
constexpr int MemoHeight = 33;

int scaled(int pixels, double ppi) {
    // Report pixels to miniature pixels, rounded: 816 pixels at 96 ppi give 816 × 20 / 96 = 170. A
    // resolution of zero or less gives 0 instead of dividing by it.
    return ppi > 0 ? int(std::lround(pixels * MiniatureScale / ppi)) : 0;
}

// Stored colours hold red in the low byte, green in the next and blue in the third; storedOf packs
// them back the same way.
QColor stored(int color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int storedOf(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Index order header, detail, memo, footer, shared by the miniature's bands, the styles and the
// band tabs, which sit at tab index band + 1.
const char* const BandNames[] = {"Header", "Detail", "Memo", "Footer"};

} // namespace

MiniaturePage MiniatureOf(const ReportVariables& v, double ppi) {
    MiniaturePage m;
    m.page = QRect(0, 0, scaled(v.pageWidth, ppi), scaled(v.pageHeight, ppi));
    // QRect's right and bottom are inclusive, hence the −1: at 96 ppi a Letter page with 48-pixel
    // margins runs from 10 to scaled(768) − 1 = 159, 150 pixels wide.
    m.printable = QRect(QPoint(scaled(v.leftMargin, ppi), scaled(v.topMargin, ppi)),
                        QPoint(scaled(v.pageWidth - v.rightMargin, ppi) - 1,
                               scaled(v.pageHeight - v.bottomMargin, ppi) - 1));
    const int x = m.printable.left();
    const int width = m.printable.width();
    int y = m.printable.top();
    // An unused band keeps a zero-height rectangle, so bands always has four entries indexed like
    // the styles.
    const int heights[] = {v.useHeader ? v.headerHeight : 0, v.useDetail ? v.detailHeight : 0,
                           v.useMemo ? MemoHeight : 0};
    for (int h : heights) {
        m.bands << QRect(x, y, width, scaled(h, ppi));
        y += scaled(h, ppi);
    }
    // The footer stands at the bottom of the printable area.
    const int footer = scaled(v.useFooter ? v.footerHeight : 0, ppi);
    // Its top is bottom + 1 − height, so its last row is the printable area's last row; a
    // zero-height footer sits just below it.
    m.bands << QRect(x, m.printable.bottom() + 1 - footer, width, footer);
    return m;
}

TReportMiniature::TReportMiniature(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Miniature"));
}

void TReportMiniature::Show(const ReportVariables& variables, double ppi) {
    // The variables are kept for their band styles, which paintEvent reads.
    variables_ = variables;
    page_ = MiniatureOf(variables, ppi);
    setMinimumSize(page_.page.size() + QSize(2, 2));
    update();
}

QSize TReportMiniature::sizeHint() const {
    return page_.page.size() + QSize(2, 2);
}

void TReportMiniature::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(page_.page, Qt::white);
    painter.setPen(Qt::black);
    // Shrunk by one because a one-pixel pen draws a rectangle one pixel wider and taller than the
    // QRect.
    painter.drawRect(page_.page.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRect(page_.printable);
    const BandStyle* styles[] = {&variables_.headerStyle, &variables_.detailStyle,
                                 &variables_.memoStyle, &variables_.footerStyle};
    for (int band = 0; band < page_.bands.size(); ++band) {
        const QRect r = page_.bands[band];
        // Unused bands have no height and are not drawn.
        if (r.height() <= 0)
            continue;
        const BandStyle& s = *styles[band];
        painter.fillRect(r, stored(MixedShade(s.shadeColor, s.shadePercent)));
        // Borders use the style's line width in miniature pixels, at least one, and each lies
        // inside the band's rectangle.
        const int w = std::max(1, s.lineWidth);
        if (s.top)
            painter.fillRect(r.left(), r.top(), r.width(), w, Qt::black);
        if (s.bottom)
            painter.fillRect(r.left(), r.bottom() + 1 - w, r.width(), w, Qt::black);
        if (s.left)
            painter.fillRect(r.left(), r.top(), w, r.height(), Qt::black);
        if (s.right)
            painter.fillRect(r.right() + 1 - w, r.top(), w, r.height(), Qt::black);
    }
}

void TReportMiniature::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Every band whose rectangle holds the point is reported; an unused band's empty rectangle
    // holds none.
    for (int band = 0; band < page_.bands.size(); ++band)
        if (page_.bands[band].contains(at))
            emit bandClicked(band);
}

// variables_ is written by the controls, so the caller's variables stay untouched; the display
// resolution is taken once here.
TReportProperties::TReportProperties(const ReportVariables& variables, QWidget* parent)
    : QDialog(parent), variables_(variables), ppi_(layout::DisplayPixelsPerInch()) {
    setObjectName(QStringLiteral("ReportProperties"));
    setWindowTitle(QStringLiteral("Report Layout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    top->addWidget(Tabs, 1);
    Miniature = new TReportMiniature(this);
    top->addWidget(Miniature, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    // Each pair shares a QButtonGroup, so checking one button unchecks the other.
    auto radioGroup = [&](const QString& title, const char* first, const char* firstName,
                          const char* second, const char* secondName) {
        auto* box = new QGroupBox(title, page);
        auto* column = new QVBoxLayout(box);
        auto* a = new QRadioButton(tr(first), box);
        a->setObjectName(QString::fromLatin1(firstName));
        auto* b = new QRadioButton(tr(second), box);
        b->setObjectName(QString::fromLatin1(secondName));
        column->addWidget(a);
        column->addWidget(b);
        auto* group = new QButtonGroup(box);
        group->addButton(a);
        group->addButton(b);
        pageLayout->addWidget(box);
        return std::pair{a, b};
    };
    std::tie(PortraitButton, LandscapeButton) =
        radioGroup(tr("Orientation"), "Portrait", "PortraitButton", "Landscape", "LandscapeButton");
    std::tie(LetterButton, A4Button) =
        radioGroup(tr("Size"), "Letter", "LetterButton", "A4", "A4Button");
    auto* margins = new QGroupBox(tr("Margins"), page);
    auto* marginForm = new QFormLayout(margins);
    auto margin = [&](const char* label, const char* name) {
        auto* spin = new QDoubleSpinBox(margins);
        spin->setObjectName(QString::fromLatin1(name));
        // Margins run from half an inch to two and a half in steps of 0.05; a stored margin
        // outside that range shows clamped to it.
        spin->setRange(0.5, 2.5);
        spin->setDecimals(2);
        spin->setSingleStep(0.05);
        marginForm->addRow(tr(label), spin);
        return spin;
    };
    LeftMargin = margin("Left", "LeftMargin");
    TopMargin = margin("Top", "TopMargin");
    RightMargin = margin("Right", "RightMargin");
    BottomMargin = margin("Bottom", "BottomMargin");
    pageLayout->addWidget(margins);
    Tabs->addTab(page, tr("Page"));

    for (int band = 0; band < 4; ++band) {
        const QString name = QString::fromLatin1(BandNames[band]);
        auto* tab = new QWidget;
        auto* row = new QHBoxLayout(tab);
        auto* borders = new QGroupBox(tr("Borders"), tab);
        auto* edges = new QVBoxLayout(borders);
        BandControls c;
        auto edge = [&](const char* text) {
            auto* box = new QCheckBox(tr(text), borders);
            // Names such as HeaderTopCheck, from the band and the edge.
            box->setObjectName(name + QString::fromLatin1(text) + QStringLiteral("Check"));
            edges->addWidget(box);
            return box;
        };
        c.Top = edge("Top");
        c.Left = edge("Left");
        c.Bottom = edge("Bottom");
        c.Right = edge("Right");
        row->addWidget(borders);
        auto* form = new QFormLayout;
        c.LineWidth = new QSpinBox(tab);
        c.LineWidth->setObjectName(name + QStringLiteral("LineWidth"));
        c.LineWidth->setRange(1, 3);
        form->addRow(tr("Line Width"), c.LineWidth);
        c.ShadePercent = new QSpinBox(tab);
        c.ShadePercent->setObjectName(name + QStringLiteral("ShadePercent"));
        c.ShadePercent->setRange(0, 100);
        // Steps of 20 match takeBand, which rounds a typed percent down to a multiple of 20.
        c.ShadePercent->setSingleStep(20);
        form->addRow(tr("Shade Percent"), c.ShadePercent);
        c.ShadeColor = new QPushButton(tr("Shade Color"), tab);
        c.ShadeColor->setObjectName(name + QStringLiteral("ShadeColor"));
        // Not auto-default, so Enter in the dialog does not open the colour chooser.
        c.ShadeColor->setAutoDefault(false);
        form->addRow(c.ShadeColor);
        row->addLayout(form);
        BandTabs << c;
        Tabs->addTab(tab, tr(BandNames[band]));
    }

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, const char* name) {
        return platform::AddButton(this, buttons, text, name);
    };
    DefaultsButton = button(tr("Defaults"), "DefaultsButton");
    buttons->addStretch();
    SaveButton = button(tr("Save"), "SaveButton");
    CancelButton = button(tr("Cancel"), "CancelButton");
    HelpButton = button(tr("Help"), "HelpButton");
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);

    platform::GiveWhatsThisTexts(
        *this, {{"PortraitButton", tr("The page stands upright")},
                {"LandscapeButton", tr("The page lies on its side")},
                {"LetterButton", tr("Letter paper, 8.5 by 11 inches")},
                {"A4Button", tr("A4 paper, 8.27 by 11.68 inches")},
                {"LeftMargin", tr("Inches left blank at the left edge")},
                {"TopMargin", tr("Inches left blank at the top")},
                {"RightMargin", tr("Inches left blank at the right edge")},
                {"BottomMargin", tr("Inches left blank at the bottom")},
                {"Miniature", tr("The page and its bands; click a band to change its borders")},
                {"DefaultsButton", tr("Letter paper upright, half-inch margins, no borders or "
                                      "shading")},
                {"SaveButton", tr("Keeps these settings for the report")},
                {"CancelButton", tr("Closes without keeping any change")},
                {"HelpButton", tr("Explains this window")}});

    // The controls are filled before any signal is connected, so the first values write nothing
    // back.
    showValues();
    // A radio change toggles two buttons and so runs takePage twice; each run reads every page
    // control, so the result is the same.
    for (QRadioButton* b : {PortraitButton, LandscapeButton, LetterButton, A4Button})
        connect(b, &QRadioButton::toggled, this, [this] { takePage(); });
    for (QDoubleSpinBox* s : {LeftMargin, TopMargin, RightMargin, BottomMargin})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { takePage(); });
    for (int band = 0; band < 4; ++band) {
        const BandControls& c = BandTabs[band];
        for (QCheckBox* box : {c.Top, c.Left, c.Bottom, c.Right})
            connect(box, &QCheckBox::toggled, this, [this, band] { takeBand(band); });
        for (QSpinBox* spin : {c.LineWidth, c.ShadePercent})
            connect(spin, &QSpinBox::valueChanged, this, [this, band] { takeBand(band); });
        connect(c.ShadeColor, &QPushButton::clicked, this,
                [this, band] { chooseShadeColor(band); });
    }
    connect(Miniature, &TReportMiniature::bandClicked, this,
            [this](int band) { Tabs->setCurrentIndex(band + 1); });
    connect(DefaultsButton, &QPushButton::clicked, this, &TReportProperties::DefaultsClick);
    connect(SaveButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
}

Paper TReportProperties::CurrentPaper() const {
    return {A4Button->isChecked() ? PaperSize::A4 : PaperSize::Letter,
            LandscapeButton->isChecked() ? Orientation::Landscape : Orientation::Portrait};
}

BandStyle& TReportProperties::style(int band) {
    BandStyle* styles[] = {&variables_.headerStyle, &variables_.detailStyle, &variables_.memoStyle,
                           &variables_.footerStyle};
    return *styles[band];
}

void TReportProperties::showValues() {
    // While showing_ is above zero, takePage and takeBand ignore the controls' signals; otherwise
    // setting the orientation would write a page size from a size button not yet set. A count
    // instead of a flag lets calls nest.
    ++showing_;
    // A page size matching no paper shows as Letter portrait, while variables_ keep their own size
    // until a page control changes.
    const Paper paper = PaperOf(variables_, ppi_);
    (paper.orientation == Orientation::Landscape ? LandscapeButton : PortraitButton)
        ->setChecked(true);
    (paper.size == PaperSize::A4 ? A4Button : LetterButton)->setChecked(true);
    const int pixels[] = {variables_.leftMargin, variables_.topMargin, variables_.rightMargin,
                          variables_.bottomMargin};
    QDoubleSpinBox* spins[] = {LeftMargin, TopMargin, RightMargin, BottomMargin};
    for (int i = 0; i < 4; ++i)
        spins[i]->setValue(ppi_ > 0 ? pixels[i] / ppi_ : 0.5);
    for (int band = 0; band < 4; ++band) {
        const BandStyle& s = style(band);
        const BandControls& c = BandTabs[band];
        c.Top->setChecked(s.top);
        c.Left->setChecked(s.left);
        c.Bottom->setChecked(s.bottom);
        c.Right->setChecked(s.right);
        c.LineWidth->setValue(s.lineWidth);
        c.ShadePercent->setValue(s.shadePercent);
    }
    --showing_;
    // The miniature is redrawn once, after all controls hold the new values.
    Miniature->Show(variables_, ppi_);
}

void TReportProperties::takePage() {
    if (showing_ > 0)
        return;
    // Page size and all four margins are taken again from the controls on any change; margins
    // truncate, so 0.55 inches at 96 ppi is stored as 52 pixels.
    SetPage(variables_, CurrentPaper(), ppi_);
    variables_.leftMargin = InchesToReportPixels(LeftMargin->value(), ppi_);
    variables_.topMargin = InchesToReportPixels(TopMargin->value(), ppi_);
    variables_.rightMargin = InchesToReportPixels(RightMargin->value(), ppi_);
    variables_.bottomMargin = InchesToReportPixels(BottomMargin->value(), ppi_);
    Miniature->Show(variables_, ppi_);
}

void TReportProperties::takeBand(int band) {
    if (showing_ > 0)
        return;
    BandStyle& s = style(band);
    const BandControls& c = BandTabs[band];
    s.top = c.Top->isChecked();
    s.left = c.Left->isChecked();
    s.bottom = c.Bottom->isChecked();
    s.right = c.Right->isChecked();
    s.lineWidth = c.LineWidth->value();
    // Rounded down to a multiple of 20: a typed 55 is stored as 40.
    s.shadePercent = c.ShadePercent->value() / 20 * 20;
    Miniature->Show(variables_, ppi_);
}

void TReportProperties::chooseShadeColor(int band) {
    // The colour chooser starts from the band's colour; when it gives no colour the style stays as
    // it was.
    if (const std::optional<QColor> color =
            platform::CurrentDialogs().colour(stored(style(band).shadeColor))) {
        style(band).shadeColor = storedOf(*color);
        Miniature->Show(variables_, ppi_);
    }
}

void TReportProperties::DefaultsClick() {
    // A default Paper is Letter portrait; each margin becomes half an inch.
    SetPage(variables_, {}, ppi_);
    variables_.leftMargin = variables_.topMargin = variables_.rightMargin =
        variables_.bottomMargin = InchesToReportPixels(0.5, ppi_);
    for (int band = 0; band < 4; ++band)
        style(band) = {false, false, false, false, 1, 0, 0xFFFFFF};
    // showValues puts the defaults into the controls; its guard keeps their signals from writing
    // back.
    showValues();
}

} // namespace reports
