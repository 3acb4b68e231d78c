#pragma once

#include "labels/label_run.h"
#include "labels/sheet_geometry.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace labels {

class TSheetMiniature;

// "Labels Print": which positions of each sheet receive labels (a miniature of the sheet where
// a click toggles a position), how many labels each record gets, and the printer.
class TSelectSpecificLabels : public QDialog {
    Q_OBJECT
public:
    // The mask to start from, the sheet, the printer list with its selection, and whether the
    // run is presorted (a presorted run prints one label a record: the copies are hidden).
    TSelectSpecificLabels(const PositionMask& mask, const SheetGeometry& sheet,
                          const QStringList& printers, int printerIndex, bool presort,
                          QWidget* parent = nullptr);

    // What "Ok" took.
    const PositionMask& Mask() const { return mask_; }
    int Copies() const;
    int PrinterIndex() const;

    TSheetMiniature* Miniature = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* NoneButton = nullptr;
    QComboBox* PrinterList = nullptr;
    QLabel* CopiesLabel = nullptr;
    QSpinBox* CopiesEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void okClick();

    SheetGeometry sheet_;
    PositionMask mask_;
};

} // namespace labels
