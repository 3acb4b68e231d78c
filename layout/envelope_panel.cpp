#include "layout/envelope_panel.h"

#include "layout/barcode_objects.h"
#include "layout/image_object.h"
#include "layout/imb_barcode.h"
#include "layout/multiline_labels.h"
#include "layout/shape_objects.h"
#include "layout/symbol_code.h"
#include "layout/text_labels.h"

#include <QHash>
#include <QPainter>

namespace layout {

TEnvelopePanel::TEnvelopePanel(QWidget* parent) : TGDataPanel(parent) {
    SetShape(TLabelShapeType::lsRectangle); // an envelope has square corners
    MakeClassKnown(QStringLiteral("TGLineShape"), [] { return new TGLineShape; });
    MakeClassKnown(QStringLiteral("TGPostNetBarCode"), [] { return new TGPostNetBarCode; });
    MakeClassKnown(QStringLiteral("TGFIMBarCode"), [] { return new TGFIMBarCode; });
    MakeClassKnown(QStringLiteral("TGIMBarCode"), [] { return new TGIMBarCode; });
    MakeClassKnown(QStringLiteral("TGSymbolCode"), [] { return new TGSymbolCode; });
    MakeClassKnown(QStringLiteral("TGImage"), [] { return new TGImage; });
    MakeClassKnown(QStringLiteral("TGLabelShapes"), [] { return new TGLabelShapes; });
    MakeClassKnown(QStringLiteral("TGPLabel"), [] { return new TGPLabel; });
    MakeClassKnown(QStringLiteral("TGPDLabel"), [] { return new TGPDLabel; });
    MakeClassKnown(QStringLiteral("TGMultiLineLabel"), [] { return new TGMultiLineLabel; });
    MakeClassKnown(QStringLiteral("TGDMultiLineAddressLabel"),
                   [] { return new TGDMultiLineAddressLabel; });
}

void TEnvelopePanel::SetPanelState(TLPanelState state) {
    state_ = state;
    SetPointing(state == TLPanelState::psPointing);
}

TGGraphicControl* TEnvelopePanel::CreateObjectAt(const Edges& rect) {
    const PlacingTool* tool = ToolFor(state_);
    return tool ? PlaceToolObject(*this, *tool, rect) : nullptr;
}

const PlacingTool* TEnvelopePanel::ToolFor(TLPanelState state) {
    using S = TLPanelState;
    constexpr int edit = PlacingTool::InitialEdit, refresh = PlacingTool::RefreshAll,
                  size = PlacingTool::SizeToContent;
    static const QHash<S, PlacingTool> tools{
        {S::psLabel, {"TGPLabel", {{"Caption", "<text>"}}, true, edit | size}},
        {S::psDataLabel,
         {"TGPDLabel", {{"DataFieldName", "<field>"}}, true, edit | refresh | size}},
        {S::psMultiLineLabel, {"TGMultiLineLabel", {}, true, edit | size}},
        {S::psAddressLabel, {"TGDMultiLineAddressLabel", {}, true, refresh | size}},
        {S::psRectangle, {"TGLabelShapes", {{"Shape", "stRectangle"}}, false, 0}},
        {S::psEllipse, {"TGLabelShapes", {{"Shape", "stEllipse"}}, false, 0}},
        {S::psRoundRectangle, {"TGLabelShapes", {{"Shape", "stRoundRect"}}, false, 0}},
        {S::psLine, {"TGLineShape", {{"LineStyle", "stVertical"}}, false, 0}},
        {S::psImage, {"TGImage", {}, false, 0}},
        {S::psPostNetBarCode,
         {"TGPostNetBarCode",
          {{"ZipCodeField", "ZIP"}, {"AddressField", "STREET"}},
          false,
          refresh}},
        {S::psFIMBarCode, {"TGFIMBarCode", {}, false, 0}},
        {S::psIMBarCode,
         {"TGIMBarCode", {{"ZipCodeField", "ZIP"}, {"AddressField", "STREET"}}, false, refresh}},
        {S::psSymbolCode, {"TGSymbolCode", {}, false, edit | refresh | size}},
    };
    const auto tool = tools.constFind(state);
    return tool == tools.constEnd() ? nullptr : &*tool;
}

void TEnvelopePanel::SetPage(const PrinterPage& page) {
    if (page == page_)
        return;
    page_ = page;
    if (showMargins_)
        BackgroundChanged();
}

void TEnvelopePanel::SetShowMargins(bool show) {
    if (show == showMargins_)
        return;
    showMargins_ = show;
    BackgroundChanged();
}

Edges TEnvelopePanel::MarginOutline() const {
    const double zoom = Zoom();
    const auto at = [zoom](int pixels) { return int(pixels * zoom); };
    return {at(page_.unprintableLeft), at(page_.unprintableTop),
            at(page_.pageWidth - page_.unprintableRight),
            at(page_.pageHeight - page_.unprintableBottom)};
}

void TEnvelopePanel::DecorateBackground(QImage& background) const {
    if (!showMargins_)
        return;
    const Edges outline = MarginOutline();
    QPainter painter(&background);
    QPen pen(QColor(255, 0, 0), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline's right and bottom lines lie on the last pixel inside the area.
    painter.drawRect(QRect(outline.left, outline.top, outline.right - outline.left - 1,
                           outline.bottom - outline.top - 1));
}

} // namespace layout
