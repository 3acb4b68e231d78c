#include "labels/label_definition.h"

#include "data/table_object.h"

namespace labels {

namespace {

struct Measure {
    const char* field;
    double SheetGeometry::*value;
};

// The ten measures and the two extra gaps, by field.
constexpr Measure measures[] = {
    {"LBLHEIGHT", &SheetGeometry::labelHeight},      {"LBLWIDTH", &SheetGeometry::labelWidth},
    {"TOPMARG", &SheetGeometry::topMargin},          {"LEFTMARG", &SheetGeometry::leftMargin},
    {"HORIZPITCH", &SheetGeometry::horizontalPitch}, {"VERTPITCH", &SheetGeometry::verticalPitch},
    {"SHEETWIDTH", &SheetGeometry::sheetWidth},      {"SHEETDEPTH", &SheetGeometry::sheetDepth},
    {"MIDEXTRAX", &SheetGeometry::midExtraX},        {"MIDEXTRAY", &SheetGeometry::midExtraY},
};

double number(const data::TTable& table, const char* field) {
    return table.fieldText(QLatin1String(field)).trimmed().toDouble();
}

int count(const data::TTable& table, const char* field) {
    return int(number(table, field));
}

QString text(const data::TTable& table, const char* field) {
    return table.fieldText(QLatin1String(field));
}

void readSheet(SheetGeometry& sheet, const data::TTable& table) {
    for (const Measure& m : measures)
        sheet.*m.value = number(table, m.field);
    sheet.across = count(table, "NBRACROSS");
    sheet.down = count(table, "NBRDOWN");
}

} // namespace

LabelDefinition DefaultDefinition() {
    LabelDefinition d;
    d.description = QStringLiteral("Default Label Setup");
    d.printer = QStringLiteral("LJ");
    d.sheet = {1, 2.625, 3, 10, 0.5, 0.188, 2.75, 1, 8.5, 11, 0, 0};
    d.paperSize = QStringLiteral("LTR");
    d.templateDescription = QStringLiteral("Avery 5160  Address");
    d.maker = QStringLiteral("AVERY");
    d.productType = QStringLiteral("ADDRESS LABELS");
    d.shape = QStringLiteral("RR");
    return d;
}

QString SheetName(const LabelDefinition& definition) {
    return definition.templateDescription.isEmpty() ? QStringLiteral("[User Defined]")
                                                    : definition.templateDescription;
}

LabelDefinition ReadDefinition(const data::TTable& table) {
    LabelDefinition d;
    d.description = text(table, "DESCRIPT").left(MaxDescription);
    d.printer = text(table, "PRINTER");
    readSheet(d.sheet, table);
    d.paperSize = text(table, "PAPERSIZE");
    d.shape = text(table, "LBLSHAPE");
    d.templateDescription = text(table, "TPLDESCRIP");
    d.maker = text(table, "MANUFAC");
    d.productType = text(table, "PRODTYPE");
    d.art = text(table, "ART");
    d.layoutFile = text(table, "BINARY");
    return d;
}

void WriteDefinition(data::TTable& table, const LabelDefinition& d) {
    table.setFieldText("DESCRIPT", d.description.left(MaxDescription));
    table.setFieldText("PRINTER", d.printer);
    for (const Measure& m : measures)
        table.setFieldText(QLatin1String(m.field), QString::number(d.sheet.*m.value, 'f', 3));
    table.setFieldText("NBRACROSS", QString::number(d.sheet.across));
    table.setFieldText("NBRDOWN", QString::number(d.sheet.down));
    table.setFieldText("PAPERSIZE", d.paperSize);
    table.setFieldText("LBLSHAPE", d.shape);
    table.setFieldText("TPLDESCRIP", d.templateDescription);
    table.setFieldText("MANUFAC", d.maker);
    table.setFieldText("PRODTYPE", d.productType);
    table.setFieldText("ART", d.art);
    table.setFieldText("BINARY", d.layoutFile);
}

void TakeCatalogRow(LabelDefinition& d, const data::TTable& catalog) {
    readSheet(d.sheet, catalog);
    d.paperSize = text(catalog, "PAPERSIZE");
    d.printer = text(catalog, "PRINTER");
    d.maker = text(catalog, "MANUFAC");
    d.productType = text(catalog, "PRODTYPE");
    d.shape = text(catalog, "LBLSHAPE");
    d.art = text(catalog, "ART");
    d.templateDescription = text(catalog, "DESCRIPT");
}

void MakeUserDefined(LabelDefinition& d) {
    d.templateDescription.clear();
    d.printer.clear();
    d.maker = QStringLiteral("USER");
    d.productType.clear();
    d.sheet.midExtraX = 0;
    d.sheet.midExtraY = 0;
    d.art.clear();
}

} // namespace labels
