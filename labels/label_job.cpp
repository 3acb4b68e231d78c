#include "labels/label_job.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "labels/label_definition.h"
#include "labels/label_store.h"
#include "layout/label_panel.h"
#include "layout/layout_format.h"

namespace labels {

AddressTableState::AddressTableState(data::TTable& addresses, data::TXbEngine& engine)
    : addresses_(addresses), engine_(engine), query_(engine.queryText()), order_(engine.indexOrd()),
      record_(addresses.recordNumber()), exact_(data::TXbEnv::instance().Exact) {}

void AddressTableState::restore() {
    data::TXbEnv& env = data::TXbEnv::instance();
    if (env.Exact != exact_) {
        env.Exact = exact_;
        addresses_.applySettings();
    }
    try {
        engine_.setQuery(query_);
        engine_.setOrderNumber(order_);
        if (record_ > 0 && record_ <= engine_.recCount())
            engine_.go(record_);
    } catch (const std::exception&) {
        // The table stays where it is; the main window shows its record.
    }
}

void SelectRecordSet(data::TXbEngine& engine, RecordChoice choice, unsigned current) {
    switch (choice) {
    case RecordChoice::All:
        engine.setQuery(QStringLiteral("NOT ISDEL"));
        break;
    case RecordChoice::OnlyCurrent:
        engine.setQuery(QStringLiteral("Recno()=") + QString::number(current));
        break;
    case RecordChoice::MatchingFilter:
        break;
    }
}

bool GoToStart(data::TTable& addresses, data::TXbEngine& engine, unsigned start) {
    if (start == 0) {
        addresses.first();
        return true;
    }
    // Going to a record ignores the query: the record must also be one the query admits.
    bool inSet = false;
    if (start <= engine.recCount()) {
        engine.go(start);
        const QString query = engine.queryText();
        inSet = engine.recNo() == start && !engine.deleted() &&
                (query.isEmpty() || engine.evalLogical(query));
    }
    if (!inSet)
        addresses.first();
    return inSet;
}

void UseZipOrder(data::TXbEngine& engine) {
    data::TXbEnv::instance().Exact = false;
    if (auto* table = engine.DataSource ? engine.DataSource->dataSet() : nullptr)
        table->applySettings();
    const int zip = engine.tagArea(QStringLiteral("ZIP"));
    if (zip == 0)
        throw data::TableError(data::TableError::Kind::General,
                               QStringLiteral("The address file has no ZIP index to presort by; "
                                              "rebuild its indexes"));
    engine.setOrderNumber(zip);
}

QString LayoutRemovedMessage() {
    return QStringLiteral("Label definition file has been removed from the sysdata directory");
}

QString LoadLabelLayout(layout::TGLabelPanel& surface, const LabelDefinition& definition) {
    surface.ClearObjects();
    if (!LayoutExists(definition.layoutFile))
        return LayoutRemovedMessage();
    try {
        surface.LoadFromFile(LayoutPath(definition.layoutFile));
    } catch (const layout::LayoutError& error) {
        surface.ClearObjects();
        return LayoutPath(definition.layoutFile) + QStringLiteral(": ") + error.message();
    }
    return {};
}

QString SheetNotPrintable(const LabelDefinition& definition) {
    const SheetGeometry& sheet = definition.sheet;
    if (sheet.across < 1 || sheet.down < 1)
        return QStringLiteral("The label definition \"%1\" has no rows or columns of labels")
            .arg(definition.description);
    if (PositionCount(sheet) > MaxPositions)
        return QStringLiteral("The label definition \"%1\" has %2 labels a sheet; at most %3 "
                              "can be printed")
            .arg(definition.description)
            .arg(PositionCount(sheet))
            .arg(MaxPositions);
    return {};
}

QString PresortOrderMessage() {
    return QStringLiteral("Labels will print/preview in the following order:\r\n"
                          "  1. 5-Digit presort\r\n  2. 3-Digit presort\r\n  3. ADC presort");
}

} // namespace labels
