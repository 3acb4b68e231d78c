#include "envelopes/envelope_design.h"

#include "envelopes/envelope_size_dialog.h"
#include "envelopes/envelope_sizes.h"

#include "layout/display_resolution.h"
#include "platform/whats_this.h"

#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace envelopes {

TEnvelopeDesignScreen::TEnvelopeDesignScreen(QWidget* parent)
    : layout::TDesignScreen(14, 6, HelpTopic, parent) {
    setObjectName(QStringLiteral("EnvelopeDesignScreen"));
    setWindowTitle(QStringLiteral("Envelope Design Screen"));
    EnvelopePanel = new layout::TEnvelopePanel;
    EnvelopePanel->setObjectName(QStringLiteral("EnvelopePanel"));
    using S = layout::TEnvelopePanel::TLPanelState;
    using G = layout::ToolGlyph;
    const struct {
        G glyph;
        const char* hint;
        S state;
        const char* text;
    } tools[] = {
        {G::Pointer, "Selection tool", S::psPointing, ""},
        {G::Text, "Text tool", S::psLabel, ""},
        {G::DataField, "Database Field tool", S::psDataLabel, ""},
        {G::MultiLine, "Multi-line text tool", S::psMultiLineLabel, ""},
        {G::Address, "Database Mailing Address tool", S::psAddressLabel, ""},
        {G::Rectangle, "Rectangle tool", S::psRectangle, ""},
        {G::Ellipse, "Ellipse tool", S::psEllipse, ""},
        {G::RoundRectangle, "Round Rectangle tool", S::psRoundRectangle, ""},
        {G::Line, "Line Tool", S::psLine, ""},
        {G::Image, "Clip Art Tool", S::psImage, ""},
        {G::PostNet, "Postnet Barcode tool", S::psPostNetBarCode, ""},
        {G::Fim, "FIM Barcode tool", S::psFIMBarCode, "FIM"},
        {G::IMBarCode, "Intelligent Mail Barcode", S::psIMBarCode, ""},
        {G::SymbolCode, "Symbol Code", S::psSymbolCode, ""},
    };
    for (const auto& tool : tools) {
        const S state = tool.state;
        ToolButtons << addTool(
            tool.glyph, QString::fromLatin1(tool.hint),
            [this, state] { EnvelopePanel->SetPanelState(state); }, QString::fromLatin1(tool.text));
    }
    ShowPrinterMarginsButton =
        addToggle(layout::ToolGlyph::PrinterMargins,
                  tr("Shows the current printer's unprintable areas as a red dotted line"),
                  QStringLiteral("ShowPrinterMarginsButton"));
    ChangeSizeButton = addBottomButton(tr("Change Size"), QStringLiteral("ChangeSizeButton"));
    platform::GiveWhatsThisTexts(
        *this, {{"ShowPrinterMarginsButton",
                 tr("Shows, as a red dotted line, where the current printer cannot print")},
                {"ChangeSizeButton", tr("Chooses another envelope size")}});
    connect(ShowPrinterMarginsButton, &QToolButton::toggled, this,
            [this](bool show) { EnvelopePanel->SetShowMargins(show); });
    connect(ChangeSizeButton, &QPushButton::clicked, this, &TEnvelopeDesignScreen::ChangeSizeClick);
    attachSurface(*EnvelopePanel);
    SetCode(code_);
    resize(980, 560);
}

void TEnvelopeDesignScreen::SetCode(int code) {
    code_ = code;
    size_ = EnvelopeSize(code);
    SizeSurface();
}

void TEnvelopeDesignScreen::SetPrinterPage(const layout::TEnvelopePanel::PrinterPage& page) {
    EnvelopePanel->SetPage(page);
}

void TEnvelopeDesignScreen::SetAddresses(data::TTable* table, data::TXbEngine* engine) {
    SetAddressTable(table);
    EnvelopePanel->SetRecordSource(table);
    EnvelopePanel->SetMemoReader(engine);
}

void TEnvelopeDesignScreen::SizeSurface() {
    // A code that is no envelope leaves the surface as it is.
    if (size_.width() <= 0 || size_.height() <= 0)
        return;
    const double p = layout::DisplayPixelsPerInch();
    const QSize pixels(int(std::lround(size_.width() * p)), int(std::lround(size_.height() * p)));
    beginAdjusting();
    const float zoom = EnvelopePanel->Zoom();
    if (zoom != 1.0f)
        EnvelopePanel->SetZoom(1.0f);
    EnvelopePanel->resize(pixels);
    if (zoom != 1.0f)
        EnvelopePanel->SetZoom(zoom);
    paintSurface();
    endAdjusting();
}

void TEnvelopeDesignScreen::ChangeSizeClick() {
    const std::optional<int> chosen = ChooseEnvelopeSize(code_, this);
    if (!chosen)
        return;
    SetCode(*chosen);
    SizeSurface();
    beginAdjusting();
    EnvelopePanel->ClampObjects();
    endAdjusting();
    showSave();
}

void TEnvelopeDesignScreen::FormActivate() {
    SizeSurface();
    layout::TDesignScreen::FormActivate();
}

void TEnvelopeDesignScreen::recordMoved(bool) {
    EnvelopePanel->RefreshDataValues();
}

} // namespace envelopes
