#pragma once

// "Print Report": the list reports on the tab "Built In Reports" and the designed reports on
// the tab "Report Designer", printed or previewed for the records chosen in "What to Print".
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "select/run_records.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace reports {

class TReportListPage;

class TReportSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1087;

    TReportSetup(data::TTable& addresses, data::TXbEngine& engine, data::TDataSource& source,
                 QWidget* parent = nullptr);

    // Opens REPORT.DBF (made when missing) in description order at its first report; false
    // after the message when it can be neither opened nor created.
    bool OpenReportTable();
    // Whether REPORT.DBF has a report to print.
    bool HasReport() const;

    QTabWidget* Notebook = nullptr;
    QWidget* BuiltInPage = nullptr;
    TReportListPage* DesignerPage = nullptr;
    QListWidget* ReportList = nullptr;
    QLineEdit* TitleField = nullptr;
    QCheckBox* PrintMemoBox = nullptr;
    QCheckBox* PrintCodesBox = nullptr;
    QGroupBox* WhatToPrint = nullptr;
    QRadioButton* rbQAll = nullptr;
    QRadioButton* rbQFilter = nullptr;
    QRadioButton* rbOnlyThis = nullptr;
    QCheckBox* StartCurrentCheck = nullptr;
    QCheckBox* OneRecordPerPage = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* OkButton = nullptr;

    // Print (after the print dialog) or preview the report of the tab that is showing.
    void PrintButtonClick();
    void PreviewButtonClick();
    // Enables Print, Preview and "What to Print", and shows "One Record Per Page", by the tab.
    void SetButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run(bool preview);
    void runBuiltIn(bool preview);
    void runDesigned(bool preview);
    selection::RunRecords chosenRecords() const;

    data::TTable& addresses_;
    data::TXbEngine& engine_;
    data::TDataSource& source_;
};

} // namespace reports
