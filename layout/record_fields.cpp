#include "layout/record_fields.h"

#include "layout/data_panel.h"
#include "layout/graphic_control.h"

namespace layout {

QString FieldDescription(const data::FieldInfo& field) {
    return field.label.isEmpty() ? field.name : field.label;
}

const data::FieldInfo* FieldByDescription(const data::TTable& table, const QString& description) {
    if (description.isEmpty())
        return nullptr;
    const data::FieldInfo* found = nullptr;
    for (const data::FieldInfo& field : table.fields())
        if (FieldDescription(field) == description)
            found = &field;
    return found;
}

QStringList FieldDescriptions(const data::TTable& table, data::FieldKind kind, bool visibleOnly) {
    QStringList descriptions;
    for (const data::FieldInfo& field : table.fields())
        if (field.kind == kind && (field.visible || !visibleOnly))
            descriptions << FieldDescription(field);
    return descriptions;
}

QString FillFieldMarks(const QString& text, const data::TTable& table) {
    QString filled;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        const QString mark = text.mid(open + 1, close - open - 1);
        const data::FieldInfo* field = FieldByDescription(table, mark);
        if (!field && !mark.isEmpty())
            for (const data::FieldInfo& each : table.fields())
                if (each.name.compare(mark, Qt::CaseInsensitive) == 0)
                    field = &each;
        filled += text.mid(from, open - from);
        if (field) {
            filled += table.fieldText(field->name);
            from = close + 1;
        } else {
            // Not a field: keep the bracket; a mark may still start inside ("[[Email]").
            filled += u'[';
            from = open + 1;
        }
    }
    return filled + text.mid(from);
}

TGDataPanel* DataSurfaceOf(const TGGraphicControl& object) {
    return qobject_cast<TGDataPanel*>(object.parent());
}

data::TTable* OpenRecordSource(const TGGraphicControl& object) {
    const TGDataPanel* surface = DataSurfaceOf(object);
    data::TTable* table = surface ? surface->RecordSource() : nullptr;
    return table && table->active() ? table : nullptr;
}

bool SurfacePrinting(const TGGraphicControl& object) {
    const TGBasePanel* surface = object.Surface();
    return surface && surface->Printing();
}

bool ShowsRecordValues(const TGGraphicControl& object) {
    const TGDataPanel* surface = DataSurfaceOf(object);
    return surface && (surface->DisplayDataValues() || surface->Printing());
}

} // namespace layout
