#pragma once

#include "reports/report_store.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"

#include <QList>
#include <QWidget>

#include <optional>

class QListWidget;
class QPushButton;

namespace reports {

// The page "Report Designer" of the print dialog: the reports of REPORT.DBF by description with
// "Modify", "New", "Delete" and "Clone". The page opens REPORT.DBF itself, in its own table
// (ReportTable), when OpenReportTable() is called, and closes it when it goes. Editing a report
// opens the designer on the address table, data source and engine object handed in, with the
// address table's display updates resumed while it is open. The page tells through
// ListChanged() whenever the list or the chosen report changed, so that the dialog can refresh
// its own buttons. (The address data source is taken as every print dialog takes it; the bands
// read the address table itself, so the page does not keep it.)
class TReportListPage : public QWidget {
    Q_OBJECT
public:
    TReportListPage(data::TTable& addresses, data::TDataSource& addressSource,
                    data::TXbEngine& addressEngine, QWidget* parent = nullptr);
    ~TReportListPage() override;

    // Opens REPORT.DBF (made when missing) without deleted reports, in description order;
    // false after the message.
    bool OpenReportTable();

    data::TTable ReportTable;
    data::TDataSource ReportSource;
    data::TXbEngine ReportEngine;

    QListWidget* ReportGrid = nullptr;
    QPushButton* ModifyButton = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* CloneButton = nullptr;

    // True while REPORT.DBF has a report to modify, print or preview.
    bool HasReport() const;
    // The chosen report, with ReportTable standing on its record (for LoadReport); none when
    // the list is empty.
    std::optional<ReportDefinition> CurrentReport();
    // Reads the list again and sets the buttons; keeps `select` chosen when it is listed.
    void RefreshList(unsigned select = 0);

    // The buttons' actions, as the user starts them.
    void ModifyClick();
    void NewClick();
    void DeleteClick();
    void CloneClick();

signals:
    void ListChanged();

private:
    void edit(bool isNew);
    void setButtons();

    data::TTable& addresses_;
    data::TXbEngine& addressEngine_;
    QList<ReportDefinition> entries_;
};

} // namespace reports
