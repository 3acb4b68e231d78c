#pragma once

namespace labels {

// The definitions a new home starts with, so that labels print before anything is designed:
// Avery 5160 address labels (an address block and a POSTNET barcode), Avery 5163 shipping
// labels (a larger block and a delivery-point barcode) and Avery L7160 address labels on A4.
// Each takes its sheet from the label stock catalog and gets its layout file. Made only when
// LABEL.DBF does not exist yet; an existing table is never touched. False when they could not
// all be made.
bool InstallReadyLabels();

// What a new home needs for labels: the label stock catalog LBLTPL.DBF made from the rows the
// program carries, then the ready definitions. False when either could not be made.
bool InstallShippedLabels();

} // namespace labels
