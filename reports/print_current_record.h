#pragma once

// "Print Current Record": the fields of the current record to print, each under its label,
// printed at once or previewed.
#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;

namespace data {
class TTable;
}

namespace reports {

struct SingleRecordRun;

class TPrintCurrentRecord : public QDialog {
    Q_OBJECT
public:
    explicit TPrintCurrentRecord(data::TTable& addresses, QWidget* parent = nullptr);

    // One box per printed row, in print order, then "Memo" and "All".
    QList<QCheckBox*> FieldBoxes;
    QCheckBox* MemoBox = nullptr;
    QCheckBox* AllBox = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // What the boxes choose.
    SingleRecordRun Choice() const;

private:
    void run(bool preview);

    data::TTable& addresses_;
};

} // namespace reports
