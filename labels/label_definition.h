#pragma once

#include "labels/sheet_geometry.h"

#include <QString>

namespace data {
class TTable;
}

namespace labels {

// The longest description the screens keep.
inline constexpr int MaxDescription = 50;

// The working copy of a label definition, as the setup screen and the design screen hold it:
// the sheet (geometry and paper), where the geometry came from, and the layout file.
struct LabelDefinition {
    QString description;
    QString printer; // "LJ", "IJ", "DM", "LP"; empty for a user-defined layout
    SheetGeometry sheet;
    QString paperSize;           // paper code, see paper_codes.h
    QString templateDescription; // the catalog product it was made from; empty: user-defined
    QString maker;               // "AVERY", "COSTAR", "USER"
    QString productType;
    QString shape;      // "RR", "SR", "EL"
    QString art;        // artwork name, empty for none
    QString layoutFile; // BINARY: the name of the layout file in the sysdata folder
};

// The working copy when the table holds no definition.
LabelDefinition DefaultDefinition();

// The sheet name the setup screen shows: the template description, or "[User Defined]".
QString SheetName(const LabelDefinition& definition);

// Reads the current record of LABEL.DBF.
LabelDefinition ReadDefinition(const data::TTable& table);
// Writes every field of the current record (in edit or insert state): each measure rounded to
// three decimals through its fixed-point text, counts as integers, texts cut to their widths.
void WriteDefinition(data::TTable& table, const LabelDefinition& definition);

// Takes the geometry and stock of a row of the label stock catalog LBLTPL.DBF, the row's
// description becoming the template description.
void TakeCatalogRow(LabelDefinition& definition, const data::TTable& catalog);

// Makes the definition user-defined after its measures were entered by hand: no template, no
// printer kind, maker "USER", no product type, no extra gaps and no art.
void MakeUserDefined(LabelDefinition& definition);

} // namespace labels
