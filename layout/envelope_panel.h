#pragma once

#include "layout/label_panel.h"

namespace layout {

// The envelope surface: the label surface's editing with the envelope's own tool set (the FIM
// among it, no counters, symbols or memo blocks), and an optional outline of the area the
// selected printer can reach on its page. Envelopes are wide enough for every barcode, so its
// tools place them without a width rule.
class TEnvelopePanel : public TGDataPanel {
    Q_OBJECT
public:
    // The current tool of an envelope surface.
    enum class TLPanelState {
        psPointing,
        psLabel,
        psDataLabel,
        psMultiLineLabel,
        psAddressLabel,
        psRectangle,
        psEllipse,
        psRoundRectangle,
        psLine,
        psImage,
        psPostNetBarCode,
        psFIMBarCode,
        psIMBarCode,
        psSymbolCode,
    };

    // Knows the line, the POSTNET, FIM and Intelligent Mail barcodes, the symbol codes, the
    // picture, the shapes, the text and data labels, the multi-line text and the address
    // block.
    explicit TEnvelopePanel(QWidget* parent = nullptr);

    TLPanelState PanelState() const { return state_; }
    // Pointing for psPointing; any other tool places its object.
    void SetPanelState(TLPanelState state);

    TGGraphicControl* CreateObjectAt(const Edges& rect) override;
    // The object each tool makes.
    static const PlacingTool* ToolFor(TLPanelState state);

    // The printer's page and the strips along its edges that the printer cannot reach, in
    // display pixels at zoom 1.0, as the envelope screen hands them in.
    struct PrinterPage {
        int unprintableLeft = 0;
        int unprintableTop = 0;
        int unprintableRight = 0;
        int unprintableBottom = 0;
        int pageWidth = 0;
        int pageHeight = 0;
        bool operator==(const PrinterPage&) const = default;
    };
    const PrinterPage& Page() const { return page_; }
    void SetPage(const PrinterPage& page);
    // Draws the outline of the printable area (red, dotted) under the objects.
    bool ShowMargins() const { return showMargins_; }
    void SetShowMargins(bool show);
    // The printable area's outline in surface pixels at the current zoom, right and bottom
    // exclusive.
    Edges MarginOutline() const;

protected:
    void DecorateBackground(QImage& background) const override;

private:
    TLPanelState state_ = TLPanelState::psPointing;
    PrinterPage page_;
    bool showMargins_ = false;
};

} // namespace layout
