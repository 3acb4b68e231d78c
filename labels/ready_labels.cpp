#include "labels/ready_labels.h"

#include "data/address_file.h"
#include "data/data_source.h"
#include "data/shipped_tables.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "labels/label_definition.h"
#include "labels/label_store.h"
#include "layout/barcode_objects.h"
#include "layout/display_resolution.h"
#include "layout/label_panel.h"
#include "layout/layout_file_names.h"
#include "layout/multiline_labels.h"
#include "platform/path_lookup.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

// The catalog's rows are compiled into the resources library, which must be set up from
// outside any namespace.
static void initCatalogResources() {
    Q_INIT_RESOURCE(resources);
}

namespace labels {

namespace {

struct Block {
    double left, top, width, height; // inches on the label
    int fontSize;
    bool title, country;
};

struct Barcode {
    double left, top; // inches on the label
    layout::TPostNetBarCodeType type;
};

struct ReadyLabel {
    const char* description;
    const char* product; // DESCRIPT in the catalog
    Block block;
    std::optional<Barcode> barcode;
};

// A 5160 label is 2.625 inches wide: too narrow for a delivery-point barcode (2.85 inches),
// wide enough for the ZIP+4 one (2.4 inches).
const ReadyLabel readyLabels[] = {
    {"Avery 5160 Address Labels",
     "Avery 5160  Address",
     {0.15, 0.05, 2.4, 0.76, 9, false, false},
     Barcode{0.15, 0.82, layout::pnbc9Digit}},
    {"Avery 5163 Shipping Labels",
     "Avery 5163  Shipping",
     {0.3, 0.25, 3.5, 1.3, 12, true, true},
     Barcode{0.3, 1.65, layout::pnbc11Digit}},
    {"Avery L7160 Address Labels (A4)",
     "Avery L7160  Address",
     {0.15, 0.15, 2.25, 1.25, 10, false, true},
     std::nullopt},
};

QRect inches(double left, double top, double width, double height) {
    return {layout::InchesToPixels(left), layout::InchesToPixels(top),
            layout::InchesToPixels(width), layout::InchesToPixels(height)};
}

void buildLayout(layout::TGLabelPanel& surface, const ReadyLabel& ready) {
    auto* block = new layout::TGDMultiLineAddressLabel;
    layout::AddressOptions options;
    options.useTitle = ready.block.title;
    options.useCountry = ready.block.country;
    block->SetOptions(options);
    layout::TLayoutFont font;
    font.name = QStringLiteral("Arial");
    font.size = ready.block.fontSize;
    block->SetFont(font);
    block->Loaded();
    surface.AddObject(block, layout::Edges::Of(inches(ready.block.left, ready.block.top,
                                                      ready.block.width, ready.block.height)));
    if (ready.barcode) {
        auto* barcode = new layout::TGPostNetBarCode;
        barcode->SetZipCodeField(QStringLiteral("ZIP"));
        barcode->SetAddressField(QStringLiteral("STREET"));
        barcode->SetBarCodeType(ready.barcode->type);
        barcode->Loaded();
        const QRect at = inches(ready.barcode->left, ready.barcode->top, 0, 0);
        surface.AddObject(barcode,
                          layout::Edges::Of(QRect(at.topLeft(), barcode->BoundsRect().size())));
    }
}

} // namespace

bool InstallReadyLabels() {
    if (platform::PathExists(QStringLiteral("sysdata\\LABEL.DBF")))
        return true;
    data::TTable catalog, definitions;
    data::TDataSource catalogSource, definitionSource;
    data::TXbEngine catalogEngine, definitionEngine;
    catalogSource.setDataSet(&catalog);
    catalogEngine.DataSource = &catalogSource;
    definitionSource.setDataSet(&definitions);
    definitionEngine.DataSource = &definitionSource;
    // Without the catalog there is no sheet to take; a later start tries again.
    if (!QFileInfo::exists(platform::RealPath(QStringLiteral("sysdata\\LBLTPL.DBF"))) ||
        !data::OpenLabelStockTable(catalog, catalogEngine) ||
        !OpenLabels(definitions, definitionEngine))
        return false;
    try {
        catalogEngine.setOrderNumber(catalogEngine.tagArea(QStringLiteral("DESCRIPT")));
        for (const ReadyLabel& ready : readyLabels) {
            if (!catalogEngine.seek(QString::fromLatin1(ready.product).toUpper()) ||
                catalog.fieldText(QStringLiteral("DESCRIPT")) != QLatin1String(ready.product))
                return false;
            LabelDefinition definition = DefaultDefinition();
            TakeCatalogRow(definition, catalog);
            definition.description = QString::fromLatin1(ready.description);
            definition.layoutFile = layout::NewLayoutFileName(QStringLiteral("L"));
            layout::TGLabelPanel surface;
            surface.resize(layout::InchesToPixels(definition.sheet.labelWidth),
                           layout::InchesToPixels(definition.sheet.labelHeight));
            buildLayout(surface, ready);
            const QString path = LayoutPath(definition.layoutFile);
            surface.SaveToFile(path);
            AppendDefinition(definitions, definition);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool InstallShippedLabels() {
    initCatalogResources();
    QFile rows(QStringLiteral(":/data/label-stock.csv"));
    const bool catalog =
        rows.open(QIODevice::ReadOnly) && data::InstallLabelStockTable(rows.readAll());
    return InstallReadyLabels() && catalog;
}

} // namespace labels
