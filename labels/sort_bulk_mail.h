#pragma once

#include "labels/presort_pass.h"
#include "select/work_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace data {
class TXbEngine;
}

namespace labels {

// "Bulk Mail Presorting": runs the presort of the label run's records once it is on screen,
// with its status line and a "Cancel" that asks first. It closes itself with OK when
// PRESORT.PSL is written, else with Cancel.
class TSortBulkMail : public TWorkDialog {
    Q_OBJECT
public:
    // The records of the address table that `engine` works on, under its query.
    explicit TSortBulkMail(data::TXbEngine& engine, QWidget* parent = nullptr);

    // Whether the presort completed.
    bool Done() const;
    const PresortResult& Result() const { return result_; }

    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    QCheckBox* DoneCheck = nullptr; // hidden: holds the answer

protected:
    void work() override;
    void cancelWork() override;

private:
    data::TXbEngine& engine_;
    PresortResult result_;
    bool cancelled_ = false;
};

} // namespace labels
