#include "labels/label_design.h"

#include "labels/choose_label_layout.h"
#include "labels/label_art.h"
#include "labels/label_edit.h"
#include "labels/select_label.h"

#include "layout/barcode_width_rule.h"
#include "layout/display_resolution.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace labels {

namespace {

LabelDesignFactory& installedFactory() {
    static LabelDesignFactory factory;
    return factory;
}

layout::TLabelShapeType surfaceShape(const QString& code) {
    const QString shape = code.trimmed().toUpper();
    if (shape == QLatin1String("SR"))
        return layout::TLabelShapeType::lsRectangle;
    if (shape == QLatin1String("EL"))
        return layout::TLabelShapeType::lsEllipse;
    return layout::TLabelShapeType::lsRoundRect;
}

} // namespace

std::unique_ptr<LabelDesignScreen> MakeLabelDesignScreen(const DesignContext& context,
                                                         QWidget* parent) {
    if (installedFactory())
        return installedFactory()(context, parent);
    return std::make_unique<TLabelDesignScreen>(context, parent);
}

void SetLabelDesignFactory(LabelDesignFactory factory) {
    installedFactory() = std::move(factory);
}

QImage FadedLabelArt(const QString& art, QSize size) {
    const QImage picture = LabelArt(art);
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage faded = picture.convertToFormat(QImage::Format_Grayscale8)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // Black becomes 192 and white stays white, so the art never hides the objects.
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const int v = 192 + qGray(line[x]) * 63 / 255;
            line[x] = qRgb(v, v, v);
        }
    }
    return faded;
}

TLabelDesignScreen::TLabelDesignScreen(const DesignContext& context, QWidget* parent)
    : layout::TDesignScreen(15, 5, HelpTopic, parent) {
    setObjectName(QStringLiteral("LabelDesignScreen"));
    setWindowTitle(QStringLiteral("Label Design Screen"));
    DescriptionEdit->setObjectName(QStringLiteral("LabelSetupDescription"));
    LabelPanel = new layout::TGLabelPanel;
    LabelPanel->setObjectName(QStringLiteral("LabelPanel"));
    LabelPanel->SetRecordSource(context.addresses);
    LabelPanel->SetMemoReader(context.addressEngine);
    LabelPanel->DefinitionTable = context.definitions;
    LabelPanel->DefinitionEngine = context.definitionEngine;
    LabelPanel->SetOwner(this);
    LabelPanel->SetDrawOutline(true);
    SetAddressTable(context.addresses);

    using S = layout::TLPanelState;
    using G = layout::ToolGlyph;
    const struct {
        G glyph;
        const char* hint;
        S state;
    } tools[] = {
        {G::Pointer, "Selection tool", S::psPointing},
        {G::Text, "Text tool", S::psLabel},
        {G::Counter, "Counter tool", S::psCounterLabel},
        {G::Symbol, "Symbol tool", S::psSymbolLabel},
        {G::DataField, "Database Field tool", S::psDataLabel},
        {G::MultiLine, "Multi-line text tool", S::psMultiLineLabel},
        {G::Memo, "Database Memo Field tool", S::psMultiLineDataLabel},
        {G::Address, "Database Mailing Address tool", S::psAddressLabel},
        {G::Rectangle, "Rectangle tool", S::psRectangle},
        {G::Ellipse, "Ellipse tool", S::psEllipse},
        {G::RoundRectangle, "Round Rectangle tool", S::psRoundRectangle},
        {G::Line, "Line Tool", S::psLine},
        {G::Image, "Clip Art Tool", S::psImage},
        {G::PostNet, "Postnet Barcode tool", S::psPostNetBarCode},
        {G::IMBarCode, "Intelligent Mail Barcode", S::psIMBarCode},
        {G::SymbolCode, "Symbol Code", S::psSymbolCode},
    };
    for (const auto& tool : tools) {
        const S state = tool.state;
        ToolButtons << addTool(tool.glyph, QString::fromLatin1(tool.hint),
                               [this, state] { chooseTool(state); });
    }
    ShowArtButton =
        addToggle(layout::ToolGlyph::Art, tr("Show art"), QStringLiteral("ShowArtButton"));
    ChangeLayoutButton = addBottomButton(tr("Change Layout"), QStringLiteral("ChangeLayoutButton"));
    TemplateType = new QLabel(this);
    TemplateType->setObjectName(QStringLiteral("TemplateType"));
    // The template line stands under the description.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(2, TemplateType);
    platform::GiveWhatsThisTexts(
        *this, {{"ShowArtButton", tr("Shows the label stock's picture behind the layout")},
                {"ChangeLayoutButton",
                 tr("Chooses other label stock, or measures typed by hand, for this label")},
                {"TemplateType", tr("The label stock the label's measures come from")}});
    platform::GiveQuestionMarkText(*LabelPanel,
                                   tr("One label at its real size, with what prints on it"));
    connect(ShowArtButton, &QToolButton::toggled, this, [this] { showArt(); });
    connect(ChangeLayoutButton, &QPushButton::clicked, this,
            &TLabelDesignScreen::ChangeLayoutClick);
    attachSurface(*LabelPanel);
    resize(900, 520);
}

void TLabelDesignScreen::SetWorking(const LabelDefinition& working) {
    working_ = working;
    SizeSurface();
    showTemplate();
}

int TLabelDesignScreen::Edit(LabelDefinition& working, bool newDefinition) {
    SetWorking(working);
    SetDescription(newDefinition ? NewDescription : working.description);
    LabelPanel->RefreshDataValues();
    platform::CenterOnMainForm(*this);
    if (platform::CurrentDialogs().exec(*this) != platform::ResultOk)
        return platform::ResultCancel;
    const QString layoutFile = working.layoutFile;
    working = working_;
    working.layoutFile = layoutFile;
    working.description = Description();
    return platform::ResultOk;
}

void TLabelDesignScreen::SizeSurface() {
    const SheetGeometry& sheet = working_.sheet;
    if (sheet.labelWidth <= 0 || sheet.labelHeight <= 0)
        return;
    const double p = layout::DisplayPixelsPerInch();
    const QSize pixels(int(std::lround(sheet.labelWidth * p)),
                       int(std::lround(sheet.labelHeight * p)));
    const layout::TLabelShapeType shape = surfaceShape(working_.shape);
    const float zoom = LabelPanel->Zoom();
    if (zoom == 1.0f && LabelPanel->size() == pixels && LabelPanel->Shape() == shape)
        return;
    beginAdjusting();
    if (zoom != 1.0f)
        LabelPanel->SetZoom(1.0f);
    LabelPanel->resize(pixels);
    LabelPanel->SetShape(shape);
    showArt();
    if (zoom != 1.0f)
        LabelPanel->SetZoom(zoom);
    paintSurface();
    endAdjusting();
}

void TLabelDesignScreen::showArt() {
    layout::Graphic art;
    if (ShowArtButton->isChecked() && ShowArtButton->isEnabled()) {
        const double p = layout::DisplayPixelsPerInch();
        art.bitmap =
            FadedLabelArt(working_.art, QSize(int(std::lround(working_.sheet.labelWidth * p)),
                                              int(std::lround(working_.sheet.labelHeight * p))));
    }
    beginAdjusting();
    LabelPanel->SetPicture(art);
    LabelPanel->update();
    endAdjusting();
}

void TLabelDesignScreen::showTemplate() {
    TemplateType->setText(
        working_.maker.trimmed().compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("User Defined Label Layout")
            : working_.templateDescription);
}

void TLabelDesignScreen::chooseTool(layout::TLPanelState state) {
    const QString refusal = layout::NarrowLabelRefusal(state, working_.sheet.labelWidth);
    if (!refusal.isEmpty()) {
        platform::ShowInfo(refusal);
        selectPointer();
        return;
    }
    LabelPanel->SetPanelState(state);
}

bool TLabelDesignScreen::takeTemplate() {
    TSelectLabel picker(working_.templateDescription, working_.printer, working_.maker,
                        working_.productType, false, this);
    if (!picker.OpenCatalog())
        return false;
    platform::CenterOnMainForm(picker);
    if (platform::CurrentDialogs().exec(picker) != platform::ResultOk)
        return false;
    return picker.TakeSelection(working_);
}

bool TLabelDesignScreen::takeManual() {
    TLabelEdit edit(working_.sheet, working_.paperSize, working_.shape, this);
    platform::CenterOnMainForm(edit);
    if (platform::CurrentDialogs().exec(edit) != platform::ResultOk)
        return false;
    working_.sheet = edit.Sheet();
    working_.paperSize = edit.PaperCode();
    working_.shape = edit.Shape();
    MakeUserDefined(working_);
    return true;
}

void TLabelDesignScreen::ChangeLayoutClick() {
    TChooseLabelLayout choose(this);
    platform::CenterOnMainForm(choose);
    if (platform::CurrentDialogs().exec(choose) != platform::ResultOk)
        return;
    const double widthBefore = working_.sheet.labelWidth;
    const bool taken =
        choose.choice() == TChooseLabelLayout::Choice::Template ? takeTemplate() : takeManual();
    if (!taken)
        return;
    const bool art = !working_.art.trimmed().isEmpty();
    ShowArtButton->setEnabled(art);
    {
        const QSignalBlocker quiet(ShowArtButton);
        ShowArtButton->setChecked(art);
    }
    SizeSurface();
    showArt();
    showSave();
    beginAdjusting();
    LabelPanel->ClampObjects();
    endAdjusting();
    showTemplate();
    // A barcode that was placed on this label before stays while the label keeps its width;
    // one the label became too narrow for goes, after a warning.
    if (working_.sheet.labelWidth < widthBefore)
        layout::RemoveBarcodesTooWide(*LabelPanel, working_.sheet.labelWidth);
}

void TLabelDesignScreen::FormActivate() {
    SizeSurface();
    const bool art = !working_.art.trimmed().isEmpty();
    ShowArtButton->setEnabled(art);
    {
        const QSignalBlocker quiet(ShowArtButton);
        ShowArtButton->setChecked(art);
    }
    showArt();
    showTemplate();
    layout::TDesignScreen::FormActivate();
}

void TLabelDesignScreen::recordMoved(bool toFirst) {
    // Counters start again at the first record and advance one step for any other move.
    if (toFirst)
        LabelPanel->ResetCounter();
    else
        LabelPanel->AfterItemPrinted();
    LabelPanel->RefreshDataValues();
    LabelPanel->update();
}

} // namespace labels
