#pragma once

#include "envelopes/envelope_feed.h"
#include "envelopes/envelope_store.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "pageout/canvas_job.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace layout {
class TEnvelopePanel;
}

namespace envelopes {

// "Print Envelope": the envelope definitions of ENVELOPE.DBF with New, Modify, Clone and
// Delete, the current record with its navigator, the records to print ("All records",
// "Records matching filter", "Only current record", "Start from current record"), the printer
// setup and calibration, print and preview. It works on the main window's address table and engine,
// keeps ENVELOPE.DBF open in its own table while it lives, and remembers the feed and the envelope
// printer in the settings file.
class TCVEnvelopes : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1060;

    TCVEnvelopes(data::TTable& addresses, data::TXbEngine& addressEngine,
                 QWidget* parent = nullptr);
    ~TCVEnvelopes() override;

    // Opens ENVELOPE.DBF, creating it when missing; false after the message.
    bool OpenEnvelopeTable();

    data::TTable EnvelopeTable;
    data::TDataSource EnvelopeSource;
    data::TXbEngine EnvelopeEngine;

    QListWidget* EnvelopeGrid = nullptr;
    QPushButton* ModifyButton = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* CloneButton = nullptr;
    QLabel* FirstText = nullptr;
    QLabel* LastText = nullptr;
    QLabel* OrgText = nullptr;
    QLabel* CityText = nullptr;
    QPushButton* RecordFirstButton = nullptr;
    QPushButton* RecordPriorButton = nullptr;
    QPushButton* RecordNextButton = nullptr;
    QPushButton* RecordLastButton = nullptr;
    QRadioButton* AllRecords = nullptr;
    QRadioButton* MatchingFilter = nullptr;
    QRadioButton* CurrentRecord = nullptr;
    QCheckBox* StartFromCurrent = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QPushButton* CalibrationButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* OkButton = nullptr;

    // The feed as the screen holds it.
    const EnvelopeFeed& Feed() const { return feed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void LoadPreferences();
    void SavePreferences();
    void refreshList(unsigned select = 0);
    void setButtons();
    void showRecord();
    void moveRecord(int step);
    // Makes the highlighted definition the table's current record; none when nothing is
    // highlighted.
    std::optional<EnvelopeDefinition> selectedEnvelope();
    void design(bool newDefinition);
    void newClick();
    void cloneClick();
    void deleteClick();
    void printerSetupClick();
    void calibrationClick();
    void run(bool preview);

    data::TTable& addresses_;
    data::TXbEngine& addressEngine_;
    QList<EnvelopeDefinition> entries_;
    // The hidden surface envelopes print from.
    std::unique_ptr<layout::TEnvelopePanel> surface_;
    // The job the print dialog shows the page of.
    pageout::TPagePrinter setupJob_;
    EnvelopeFeed feed_;
    // The size New starts from: the definition last highlighted, #10 while there is none.
    int workingCode_;
    bool newDefinition_ = false;
    bool firstActivation_ = true;
};

} // namespace envelopes
