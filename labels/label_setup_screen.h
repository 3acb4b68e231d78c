#pragma once

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "labels/label_definition.h"
#include "labels/label_run.h"
#include "labels/label_store.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace layout {
class TGLabelPanel;
}

namespace labels {

// "Print Labels": the label definitions of LABEL.DBF with New, Modify, Clone and Delete, and
// the printing of the chosen definition's labels for the main window's records: which records
// ("All records", "Records matching filter", "Only current record"), from where, presorted for
// bulk mail or not, on which printer, printed or previewed.
class TLabelSetupScreen : public QDialog {
    Q_OBJECT
public:
    TLabelSetupScreen(data::TTable& addresses, data::TXbEngine& addressEngine,
                      data::TDataSource& addressSource, QWidget* parent = nullptr);
    ~TLabelSetupScreen() override;

    static constexpr int HelpTopic = 1065;

    // Opens LABEL.DBF in the screen's own table (creating it when missing); false after
    // "Unable to Open or Create LABEL.DBF".
    bool OpenLabelTable();

    data::TTable LabelTable;
    data::TDataSource LabelSource;
    data::TXbEngine LabelEngine;

    // The working copy of the highlighted definition.
    LabelDefinition Working;
    // The positions of each sheet that receive labels; kept while the screen is open.
    PositionMask Mask = AllPositions();
    // Whether a presort completed since the record choice last changed.
    bool PresortDone = false;

    QTableWidget* LabelGrid = nullptr;
    QLineEdit* LabelHeightEdit = nullptr;
    QLineEdit* LabelWidthEdit = nullptr;
    QLineEdit* SheetNameEdit = nullptr;
    QLineEdit* AcrossEdit = nullptr;
    QLineEdit* DownEdit = nullptr;
    QLineEdit* PaperSizeEdit = nullptr;
    QLineEdit* PaperWidthEdit = nullptr;
    QLineEdit* PaperHeightEdit = nullptr;
    QPushButton* ModifyButton = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* CloneButton = nullptr;
    QGroupBox* WhatToPrint = nullptr;
    QRadioButton* rbQAll = nullptr;
    QRadioButton* rbQFilter = nullptr;
    QRadioButton* rbOnlyThis = nullptr;
    QCheckBox* StartCurrentCheck = nullptr;
    QCheckBox* PresortCheck = nullptr;
    QGroupBox* PrinterPanel = nullptr;
    QComboBox* PrinterList = nullptr;
    QPushButton* CalibrationButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDefinitionPart();
    void buildPrintingPart();
    void FormActivate();
    // Lists the definitions again, highlighting the one of `record` (else the first).
    void refreshGrid(unsigned record = 0);
    void showHighlighted();
    void setButtons();
    // Reads the highlighted definition into the working copy; false when none is highlighted.
    bool readHighlighted();
    void showPrinter();
    void whatToPrintClicked();

    void newClick();
    void modifyClick();
    void cloneClick();
    void deleteClick();
    // Opens the design screen on the working copy with the layout in `layoutPath` (an empty
    // surface when the file is not there) and stores both on OK: over the highlighted record,
    // or as a new record. Answers the record stored, 0 when nothing was.
    unsigned design(bool newDefinition);
    // Print or Preview.
    void runLabels(bool preview);

    data::TTable& addresses_;
    data::TXbEngine& addressEngine_;
    data::TDataSource& addressSource_;
    QList<DefinitionEntry> entries_;
    // The hidden surface print runs and clones load layouts into.
    std::unique_ptr<layout::TGLabelPanel> surface_;
    bool activated_ = false;
};

} // namespace labels
