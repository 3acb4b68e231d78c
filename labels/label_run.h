#pragma once

#include "labels/sheet_geometry.h"

#include <QStringList>

#include <array>
#include <functional>

namespace data {
class TTable;
class TXbEngine;
} // namespace data
namespace layout {
class TGLabelPanel;
}
namespace pageout {
class TBasePageJob;
}

namespace labels {

// One flag per position index (column + row x across): true prints on that position. The same
// mask applies to every sheet of a run.
using PositionMask = std::array<bool, MaxPositions>;

PositionMask AllPositions();
// Whether any position of the sheet is marked (a run with none would never place a label).
bool AnyPositionMarked(const PositionMask& mask, const SheetGeometry& sheet);

// What a label run prints and how: the layout's surface (loaded, bound to the address table,
// Printing set), the address table at the record the run starts with (its query chosen, and
// for a presorted run its ZIP order), the sheet, the positions and copies, and for a presorted
// run the lines of the presort file.
struct LabelRun {
    layout::TGLabelPanel* surface = nullptr;
    data::TTable* addresses = nullptr;
    data::TXbEngine* engine = nullptr;
    SheetGeometry sheet;
    PositionMask mask = AllPositions();
    int copies = 1;
    bool presort = false;
    QStringList presortLines;
    // Tested before each position; true ends the run after the label in hand (a stopped
    // preview).
    std::function<bool()> stopRequested;
    // After each record (and each marker label): lets the window's events run.
    std::function<void()> afterRecord;
};

// The print loop: fills the marked positions of each sheet with the records' labels, `copies`
// of each, starting a new page when a sheet is full. In a presorted run the groups come in the
// order of the presort lines, each found by one seek on the ZIP order and led by a marker label
// that carries its marker line; records of no line are not printed. Answers the labels printed,
// marker labels included.
int PrintLabels(pageout::TBasePageJob& job, LabelRun& run);

} // namespace labels
