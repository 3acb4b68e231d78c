#include "layout/report_panel.h"

#include "layout/handle.h"
#include "layout/image_object.h"
#include "layout/multiline_labels.h"
#include "layout/shape_objects.h"
#include "layout/text_labels.h"

#include "platform/dialogs.h"
#include "platform/system_services.h"

#include <QHash>

namespace layout {

TReportPanel::TReportPanel(QWidget* parent) : TGDataPanel(parent) {
    SetShape(TLabelShapeType::lsRectangle); // a band has square corners
    MakeClassKnown(QStringLiteral("TGLineShape"), [] { return new TGLineShape; });
    MakeClassKnown(QStringLiteral("TGImage"), [] { return new TGImage; });
    MakeClassKnown(QStringLiteral("TGPLabel"), [] { return new TGPLabel; });
    MakeClassKnown(QStringLiteral("TGPDLabel"), [] { return new TGPDLabel; });
    MakeClassKnown(QStringLiteral("TGDMultiLineLabel"), [] { return new TGDMultiLineLabel; });
    MakeClassKnown(QStringLiteral("TGDateTimeLabel"), [] { return new TGDateTimeLabel; });
    MakeClassKnown(QStringLiteral("TGPageNumberLabel"), [] { return new TGPageNumberLabel; });
    MakeClassKnown(QStringLiteral("Trpshapes"), [] { return new Trpshapes; });
    MakeClassKnown(QStringLiteral("TGSymbolLabel"), [] { return new TGSymbolLabel; });
}

void TReportPanel::SetPanelState(TRPanelState state) {
    state_ = state;
    SetPointing(state == TRPanelState::psPointing);
}

QString TReportPanel::Refusal(TRPanelState state, TRPanelKind kind) {
    using S = TRPanelState;
    using K = TRPanelKind;
    switch (state) {
    case S::psMultiLineDataLabel:
        return kind == K::rpkMemo ? QString()
                                  : QStringLiteral("This object may only be used in the memo band");
    case S::psDataLabel:
        return kind == K::rpkDetail
                   ? QString()
                   : QStringLiteral("This object may only be used in the detail band");
    case S::psDateTime:
    case S::psPageNumber:
        return kind == K::rpkHeader || kind == K::rpkFooter
                   ? QString()
                   : QStringLiteral("This object may only be used in the header or footer bands");
    case S::psImage:
        return kind == K::rpkHeader
                   ? QString()
                   : QStringLiteral("This object may only be used in the header band");
    default:
        return {};
    }
}

TGGraphicControl* TReportPanel::CreateObjectAt(const Edges& rect) {
    if (const QString refusal = Refusal(state_, kind_); !refusal.isEmpty()) {
        platform::Beep();
        platform::ShowInfo(refusal);
        return nullptr;
    }
    const PlacingTool* tool = ToolFor(state_);
    return tool ? PlaceToolObject(*this, *tool, rect) : nullptr;
}

const PlacingTool* TReportPanel::ToolFor(TRPanelState state) {
    using S = TRPanelState;
    constexpr int edit = PlacingTool::InitialEdit, refresh = PlacingTool::RefreshAll,
                  size = PlacingTool::SizeToContent;
    static const QHash<S, PlacingTool> tools{
        {S::psLabel, {"TGPLabel", {{"Caption", "<text>"}}, true, edit | size}},
        {S::psDataLabel,
         {"TGPDLabel", {{"DataFieldName", "<field>"}}, true, edit | refresh | size}},
        {S::psMultiLineDataLabel,
         {"TGDMultiLineLabel",
          {{"DataFieldName", "Memo"}, {"DataFieldDescript", "MEMO"}},
          true,
          refresh}},
        {S::psLine, {"TGLineShape", {{"LineStyle", "stHorizontal"}}, false, 0}},
        {S::psImage, {"TGImage", {}, false, 0}},
        {S::psDateTime, {"TGDateTimeLabel", {}, true, size}},
        {S::psPageNumber, {"TGPageNumberLabel", {}, true, size}},
        {S::psSymbolLabel, {"TGSymbolLabel", {}, false, edit | size}},
        {S::psRectangle, {"Trpshapes", {{"Shape", "stRectangle"}}, false, 0}},
        {S::psEllipse, {"Trpshapes", {{"Shape", "stEllipse"}}, false, 0}},
        {S::psRoundRectangle, {"Trpshapes", {{"Shape", "stRoundRect"}}, false, 0}},
    };
    const auto tool = tools.constFind(state);
    return tool == tools.constEnd() ? nullptr : &*tool;
}

void TReportPanel::ClampObjects() {
    Handle().DeselectAll();
    for (TGGraphicControl* object : Objects()) {
        if (object->Top() > height())
            object->SetTop(height());
        if (object->Left() > width())
            object->SetLeft(width());
    }
}

void TReportPanel::RemoveOutsideObjects() {
    Handle().DeselectAll();
    const QList<TGGraphicControl*> objects = Objects();
    for (TGGraphicControl* object : objects)
        if (object->Top() > height() + 10 || object->Left() > width() + 10)
            delete object;
}

void TReportPanel::ObjectMouseDown(TGGraphicControl& object, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, QPoint point,
                                   QPoint globalPoint) {
    TGDataPanel::ObjectMouseDown(object, button, modifiers, point, globalPoint);
    if (ControlMouseDownEvent)
        ControlMouseDownEvent(*this);
}

void TReportPanel::SurfaceMouseDown(Qt::MouseButton button, QPoint point, QPoint globalPoint) {
    if (!acceptsPresses_) {
        platform::Beep();
        return;
    }
    TGDataPanel::SurfaceMouseDown(button, point, globalPoint);
}

} // namespace layout
