#include "labels/catalog_query.h"

namespace labels {

const QStringList& ManufacturerItems() {
    static const QStringList items = {"Avery Laserjet", "Avery Inkjet", "Avery Dot Matrix",
                                      "Costar LabelPrinter"};
    return items;
}

const QStringList& ProductTypeItems() {
    static const QStringList items = {"Address/Shipping Labels",
                                      "Card Products",
                                      "Diskette Labels",
                                      "File Folder Labels",
                                      "Index Products",
                                      "Miscellaneous",
                                      "All"};
    return items;
}

QString CatalogQuery(const QString& manufacturerItem, int productType, bool europeanOnly) {
    QString query;
    QString joiner;
    auto add = [&](const QString& clause) {
        query += joiner + clause;
        joiner = QStringLiteral(" and ");
    };
    const QString item = manufacturerItem.toUpper();
    if (item.contains(QLatin1String("AVERY")))
        add(QStringLiteral(" UPPER(manufac)=\"AVERY\" "));
    else if (item.contains(QLatin1String("COSTAR")))
        add(QStringLiteral(" UPPER(manufac)=\"COSTAR\" "));
    const struct {
        const char* word;
        const char* kind;
    } kinds[] = {
        {"LASERJET", "LJ"}, {"INKJET", "IJ"}, {"DOT MATRIX", "DM"}, {"LABELPRINTER", "LP"}};
    for (const auto& k : kinds) {
        if (item.contains(QLatin1String(k.word))) {
            add(QStringLiteral(" UPPER(printer)=\"%1\" ").arg(QLatin1String(k.kind)));
            break;
        }
    }
    if (productType >= 0 && productType < ProductTypeItems().size() - 1)
        add(QStringLiteral(" UPPER(PRODTYPE)=\"%1\" ")
                .arg(ProductTypeItems()[productType].toUpper()));
    if (europeanOnly)
        add(QStringLiteral(" (\"A4\"$UPPER(PAPERSIZE) OR \"A5\"$UPPER(PAPERSIZE))"));
    return query;
}

PickerStart PickerStartFor(const QString& printer, const QString& maker, const QString& productType,
                           bool reset, int currentManufacturer) {
    QString kind = printer.toUpper();
    QString stock = maker.toUpper();
    QString type = productType;
    PickerStart start;
    start.findRow = !reset;
    if (stock == QLatin1String("USER") || reset) {
        stock = QStringLiteral("AVERY");
        kind = QStringLiteral("LJ");
        type = QStringLiteral("ADDRESS/SHIPPING LABELS");
        start.findRow = false;
    }
    const QStringList& makers = ManufacturerItems();
    start.manufacturer = currentManufacturer;
    if (stock == QLatin1String("AVERY")) {
        if (kind == QLatin1String("LJ"))
            start.manufacturer = makers.indexOf(QStringLiteral("Avery Laserjet"));
        else if (kind == QLatin1String("IJ"))
            start.manufacturer = makers.indexOf(QStringLiteral("Avery Inkjet"));
        else if (kind == QLatin1String("DM"))
            start.manufacturer = makers.indexOf(QStringLiteral("Avery Dot Matrix"));
    } else if (stock == QLatin1String("COSTAR")) {
        start.manufacturer = makers.indexOf(QStringLiteral("Costar LabelPrinter"));
    } else {
        start.manufacturer = makers.indexOf(QStringLiteral("Avery Laserjet"));
    }
    const QStringList& types = ProductTypeItems();
    start.productType = int(types.size()) - 1;
    for (int i = 0; i < types.size(); ++i) {
        if (types[i].compare(type, Qt::CaseInsensitive) == 0)
            start.productType = i;
    }
    return start;
}

} // namespace labels
