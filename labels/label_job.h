#pragma once

#include "select/run_records.h"

#include <QString>

namespace data {
class TTable;
class TXbEngine;
} // namespace data
namespace layout {
class TGLabelPanel;
}

namespace labels {

struct LabelDefinition;

// Sets up the records of a label run as the other printing runs do (selection::StartRun),
// except that only the current record makes the query "Recno()=" and its number: a label run
// walks its record set to the end, copies and positions and all.
void StartLabelRun(data::TTable& addresses, data::TXbEngine& engine,
                   const selection::RunRecords& records, unsigned record);

// The order a presorted run walks the groups in, while it lives: the ZIP tag, keys matched on
// their first characters (exact matching off, as it was again afterwards; the order is the
// run's to give back). A TableError when the address file has no ZIP tag.
class ZipOrder {
public:
    explicit ZipOrder(data::TXbEngine& engine);
    ~ZipOrder();
    ZipOrder(const ZipOrder&) = delete;
    ZipOrder& operator=(const ZipOrder&) = delete;

private:
    data::TXbEngine& engine_;
    bool exact_;
};

// Empties the surface and loads a definition's layout into it. The message to show when the
// layout file is missing or cannot be read (nothing is then left on the surface), else empty.
QString LoadLabelLayout(layout::TGLabelPanel& surface, const LabelDefinition& definition);

// The message for a layout file that is not there.
QString LayoutRemovedMessage();

// Why a definition's sheet cannot be printed (no rows or columns, more positions than a run
// can mark); empty when it can.
QString SheetNotPrintable(const LabelDefinition& definition);

// The message shown before a presorted run.
QString PresortOrderMessage();

} // namespace labels
