#pragma once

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

// What a label run does to the address table and gives back at its end: the query, the index
// order and the current record, and the engine's exact matching.
class AddressTableState {
public:
    AddressTableState(data::TTable& addresses, data::TXbEngine& engine);
    // Puts the query, order and record back (the record when it is still there).
    void restore();
    unsigned record() const { return record_; }

private:
    data::TTable& addresses_;
    data::TXbEngine& engine_;
    QString query_;
    int order_ = 0;
    unsigned record_ = 0;
    bool exact_ = false;
};

// The records a run prints.
enum class RecordChoice { All, MatchingFilter, OnlyCurrent };

// Sets the query of the record set: every record not deleted ("NOT ISDEL"), the filter's
// records (the query as it is), or only the record `current` ("Recno()=" and its number).
void SelectRecordSet(data::TXbEngine& engine, RecordChoice choice, unsigned current);

// Goes to the record the run starts with: `start` when given (not 0) and the record set holds
// it, else the first record. False when `start` was given but is not in the record set.
bool GoToStart(data::TTable& addresses, data::TXbEngine& engine, unsigned start);

// The order a presorted run walks the groups in: the ZIP tag, keys matched on their first
// characters (exact matching off). A TableError when the address file has no ZIP tag.
void UseZipOrder(data::TXbEngine& engine);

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
