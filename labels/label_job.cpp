#include "labels/label_job.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "labels/label_definition.h"
#include "labels/label_store.h"
#include "layout/label_panel.h"
#include "layout/layout_format.h"

namespace labels {

void StartLabelRun(data::TTable& addresses, data::TXbEngine& engine,
                   const selection::RunRecords& records, unsigned record) {
    selection::StartWalkingRun(addresses, engine, records, record);
}

namespace {

void applyExact(data::TXbEngine& engine, bool exact) {
    data::TXbEnv::instance().Exact = exact;
    if (auto* table = engine.DataSource ? engine.DataSource->dataSet() : nullptr)
        table->applySettings();
}

} // namespace

ZipOrder::ZipOrder(data::TXbEngine& engine)
    : engine_(engine), exact_(data::TXbEnv::instance().Exact) {
    const int zip = engine.tagArea(QStringLiteral("ZIP"));
    if (zip == 0)
        throw data::TableError(data::TableError::Kind::General,
                               QStringLiteral("The address file has no ZIP index to presort by; "
                                              "rebuild its indexes"));
    applyExact(engine, false);
    engine.setOrderNumber(zip);
}

ZipOrder::~ZipOrder() {
    try {
        applyExact(engine_, exact_);
    } catch (const std::exception&) {
        // The table takes the settings again when it next opens.
    }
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
