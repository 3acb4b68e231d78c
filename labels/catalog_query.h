#pragma once

#include <QString>
#include <QStringList>

namespace labels {

// The catalog picker's two lists, in their order.
const QStringList& ManufacturerItems();
const QStringList& ProductTypeItems();

// The engine query on LBLTPL.DBF for a Manufacturer item, the position of a Product Type item
// ("All", the last, adds nothing) and the European paper check box; empty for no query.
QString CatalogQuery(const QString& manufacturerItem, int productType, bool europeanOnly);

// Where the picker starts: the two list positions and whether the row of the starting
// description is looked for.
struct PickerStart {
    int manufacturer = 0;
    int productType = 0;
    bool findRow = false;
};

// The start for a description, printer kind, maker and product type, or for a reset (also
// taken for a user-defined layout): Avery laser address labels, no row looked for. A maker
// and kind that name no item keep `currentManufacturer`.
PickerStart PickerStartFor(const QString& printer, const QString& maker, const QString& productType,
                           bool reset, int currentManufacturer);

} // namespace labels
