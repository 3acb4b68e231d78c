#include "labels/label_store.h"

#include "data/address_file.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "platform/path_lookup.h"

#include <QFileInfo>

namespace labels {

bool OpenLabels(data::TTable& table, data::TXbEngine& engine) {
    return data::OpenLabelTable(table, engine) && data::ShowDefinitionsByDescription(table, engine);
}

QList<DefinitionEntry> ListDefinitions(data::TTable& table) {
    QList<DefinitionEntry> list;
    if (!table.active())
        return list;
    for (table.first(); !table.eof(); table.next())
        list.append({table.recordNumber(), table.fieldText(QStringLiteral("DESCRIPT"))});
    table.first();
    return list;
}

unsigned FindDefinition(data::TTable& table, const QString& description) {
    for (const DefinitionEntry& entry : ListDefinitions(table)) {
        if (entry.description.trimmed().compare(description.trimmed(), Qt::CaseInsensitive) == 0)
            return entry.record;
    }
    return 0;
}

QString LayoutPath(const QString& layoutFile) {
    const QString name = layoutFile.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return platform::RealPath(QStringLiteral("sysdata\\") + name);
}

bool LayoutExists(const QString& layoutFile) {
    const QString path = LayoutPath(layoutFile);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void AppendDefinition(data::TTable& table, const LabelDefinition& definition) {
    table.insert();
    try {
        WriteDefinition(table, definition);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

void UpdateDefinition(data::TTable& table, const LabelDefinition& definition) {
    table.edit();
    try {
        WriteDefinition(table, definition);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

QString CloneDescription(const QString& description) {
    return (QStringLiteral("Clone of :") + description).left(MaxDescription);
}

} // namespace labels
