#include "layout/barcode_width_rule.h"

#include "layout/base_panel.h"
#include "layout/graphic_control.h"
#include "layout/handle.h"

#include "platform/dialogs.h"

namespace layout {

namespace {

struct WidthNeed {
    TLPanelState tool;
    const char* className;
    const char* article; // "a" or "an" before the name
    const char* name;
    double inches;
    const char* shownInches;
};

constexpr WidthNeed Needs[] = {
    {TLPanelState::psPostNetBarCode, "TGPostNetBarCode", "a", "postnet", 2.85, "2.85"},
    {TLPanelState::psIMBarCode, "TGIMBarCode", "an", "Intelligent Mail", 3.0, "3"},
};

QString refusal(const WidthNeed& need) {
    return QStringLiteral("This label is not wide enough for %1 \r%2 barcode. At least %3 inches "
                          "are needed")
        .arg(QLatin1String(need.article), QLatin1String(need.name),
             QLatin1String(need.shownInches));
}

} // namespace

QString NarrowLabelRefusal(TLPanelState tool, double width) {
    for (const WidthNeed& need : Needs)
        if (need.tool == tool && width < need.inches)
            return refusal(need);
    return {};
}

bool RemoveBarcodesTooWide(TGBasePanel& surface, double width) {
    bool removed = false;
    for (const WidthNeed& need : Needs) {
        if (width >= need.inches)
            continue;
        for (TGGraphicControl* object : surface.Objects()) {
            if (object->ClassName() != QLatin1String(need.className))
                continue;
            platform::ShowInfo(QStringLiteral("Warning: ") + refusal(need));
            surface.Handle().DeselectObject(object);
            delete object;
            surface.NotifyLabelChanged();
            removed = true;
            break;
        }
    }
    return removed;
}

} // namespace layout
