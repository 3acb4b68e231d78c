#include "envelopes/envelope_store.h"

#include "data/address_file.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/layout_file_names.h"
#include "platform/dialogs.h"
#include "platform/path_lookup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace envelopes {

bool OpenEnvelopes(data::TTable& table, data::TXbEngine& engine) {
    if (!data::OpenEnvelopeTable(table, engine))
        return false;
    engine.setOrderNumber(engine.tagArea(QStringLiteral("DESCRIPT")));
    table.first();
    return true;
}

EnvelopeDefinition CurrentEnvelope(const data::TTable& table) {
    return {table.recordNumber(), table.fieldText(QStringLiteral("DESCRIPT")),
            table.fieldText(QStringLiteral("NUMBER")).trimmed().toInt(),
            table.fieldText(QStringLiteral("BINARY")).trimmed()};
}

QList<EnvelopeDefinition> ListEnvelopes(data::TTable& table, data::TXbEngine& engine) {
    QList<EnvelopeDefinition> list;
    if (!table.active())
        return list;
    table.first();
    while (!table.eof()) {
        if (!engine.deleted())
            list.append(CurrentEnvelope(table));
        table.next();
    }
    table.first();
    return list;
}

std::optional<EnvelopeDefinition> FindEnvelope(data::TTable& table, data::TXbEngine& engine,
                                               const QString& description) {
    for (const EnvelopeDefinition& definition : ListEnvelopes(table, engine)) {
        if (definition.description.trimmed().compare(description.trimmed(), Qt::CaseInsensitive) ==
            0)
            return definition;
    }
    return std::nullopt;
}

QString LayoutPath(const QString& binary) {
    return platform::RealPathIn(platform::RealPath(QStringLiteral("sysdata\\")), binary);
}

QString NewEnvelopeLayoutName() {
    return layout::NewLayoutFileName(QStringLiteral("E"));
}

void WriteEnvelope(data::TTable& table, const QString& description, int code,
                   const QString& binary) {
    table.setFieldText(QStringLiteral("DESCRIPT"), description);
    table.setFieldText(QStringLiteral("NUMBER"), QString::number(code));
    table.setFieldText(QStringLiteral("BINARY"), binary);
    table.post();
}

bool CloneEnvelope(data::TTable& table, const EnvelopeDefinition& source) {
    const QString binary = NewEnvelopeLayoutName();
    if (binary.isEmpty()) {
        platform::ShowInfo(NoLayoutNameMessage);
        return false;
    }
    // The copy is written first, so that a failure leaves no record without its layout.
    const QString from = LayoutPath(source.binary);
    if (!source.binary.isEmpty() && QFileInfo(from).isFile()) {
        QFile in(from);
        QSaveFile out(LayoutPath(binary));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(in.readAll()) < 0 || !out.commit()) {
            platform::ShowInfo(QStringLiteral("Unable to copy the layout file %1").arg(from));
            return false;
        }
    }
    try {
        table.insert();
        WriteEnvelope(table, QStringLiteral("Clone of ") + source.description, source.code, binary);
    } catch (const std::exception& error) {
        table.cancel();
        QFile::remove(LayoutPath(binary));
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

void DeleteEnvelope(data::TTable& table, const EnvelopeDefinition& definition) {
    table.deleteRecord();
    if (!definition.binary.isEmpty()) {
        const QString path = LayoutPath(definition.binary);
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

} // namespace envelopes
