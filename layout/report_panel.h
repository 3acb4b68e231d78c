#pragma once

#include "layout/label_panel.h"

#include <functional>

namespace layout {

// A band of the report designer's page (header, detail, memo or footer): a data surface whose
// tools make the report objects, each allowed only in the bands where it makes sense.
class TReportPanel : public TGDataPanel {
    Q_OBJECT
public:
    // The current tool of a report band.
    enum class TRPanelState {
        psPointing,
        psLabel,
        psDataLabel,
        psMultiLineDataLabel,
        psLine,
        psImage,
        psDateTime,
        psPageNumber,
        psSymbolLabel,
        psRectangle,
        psEllipse,
        psRoundRectangle,
    };
    // Which band the surface is.
    enum class TRPanelKind { rpkHeader, rpkDetail, rpkMemo, rpkFooter };

    // Knows the line, the picture, the text and data labels, the memo block, the date and
    // page number, the report shapes and the symbol.
    explicit TReportPanel(QWidget* parent = nullptr);

    TRPanelState PanelState() const { return state_; }
    // Pointing for psPointing; any other tool places its object.
    void SetPanelState(TRPanelState state);
    TRPanelKind PAnelKind() const { return kind_; }
    void SetPAnelKind(TRPanelKind kind) { kind_ = kind; }

    // Fired with the band after one of its objects was pressed.
    std::function<void(TReportPanel& sender)> ControlMouseDownEvent;
    // Cleared by the designer on the bands where the current tool may not be used: a press on
    // the empty band then only beeps.
    bool AcceptsPresses() const { return acceptsPresses_; }
    void SetAcceptsPresses(bool accepts) { acceptsPresses_ = accepts; }

    // Beeps and shows why when the tool may not be used in this band, and places nothing.
    TGGraphicControl* CreateObjectAt(const Edges& rect) override;
    // The object each tool makes.
    static const PlacingTool* ToolFor(TRPanelState state);
    // Why a tool may not be used in a band; empty when it may.
    static QString Refusal(TRPanelState state, TRPanelKind kind);

    // Objects beyond the band are moved onto its edge: a top below the height to the height, a
    // left beyond the width to the width.
    void ClampObjects() override;
    // Objects more than 10 pixels beyond the band's height or width are freed.
    void RemoveOutsideObjects() override;

protected:
    void ObjectMouseDown(TGGraphicControl& object, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers, QPoint point,
                         QPoint globalPoint) override;
    void SurfaceMouseDown(Qt::MouseButton button, QPoint point, QPoint globalPoint) override;

private:
    TRPanelState state_ = TRPanelState::psPointing;
    TRPanelKind kind_ = TRPanelKind::rpkDetail;
    bool acceptsPresses_ = true;
};

} // namespace layout
