#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace labels {

// "Count Zip Codes": counts the records of the address table's selection per ZIP code as it
// opens (Cancel stops after a question and closes the form), then prints or previews the
// counts as the "Zip Code Count Report".
class TCountZipCodes : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1064;

    TCountZipCodes(data::TTable& addresses, data::TXbEngine& engine, QWidget* parent = nullptr);

    QLabel* CountingLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // The count list once counted: "10001     1,234" and the like.
    const QStringList& Counts() const { return counts_; }
    bool Counted() const { return counted_; }

    // Counts, unless a count is held.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // Counts the records; false when cancelled or failed.
    bool count();
    void showCounting(bool counting);
    void cancelClick();
    void report(bool preview);
    void printerSetupClick();

    data::TTable& addresses_;
    data::TXbEngine& engine_;
    QStringList counts_;
    bool counted_ = false;
    bool counting_ = false;
    bool cancelled_ = false;
    bool activated_ = false;
};

} // namespace labels
