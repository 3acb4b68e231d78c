/*
 * Builds a dialog with one ticked check box per printed record row, plus Memo and All, and prints
 * or previews the current record with the ticked rows. The boxes are laid out in columns and given
 * What's This texts keyed by their object names. Choice() reads them, and run() hands that choice
 * by value into a print job that RunReportStatus carries out.
 */
#include "reports/print_current_record.h"

#include "reports/report_print_status.h"
#include "reports/report_setup.h"
#include "reports/single_record_run.h"

#include "pageout/page_stream.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/whats_this.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

TPrintCurrentRecord::TPrintCurrentRecord(data::TTable& addresses, QWidget* parent)
    : QDialog(parent), addresses_(addresses) {
    setObjectName(QStringLiteral("PrintCurrentRecord"));
    setWindowTitle(QStringLiteral("Print Current Record"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGroupBox(QStringLiteral("Fields to Print"), this);
    fields->setObjectName(QStringLiteral("FieldsToPrint"));
    auto* grid = new QGridLayout(fields);
    const QList<RecordRow>& rows = RecordRows();
    // Boxes fill a column of 11 rows before the next column starts, so index 12 lands in row 1 of
    // column 1.
    constexpr int PerColumn = 11;
    auto addBox = [&](const QString& caption, int index) {
        auto* box = new QCheckBox(caption, fields);
        box->setObjectName(caption);
        box->setChecked(true);
        grid->addWidget(box, index % PerColumn, index / PerColumn);
        return box;
    };
    for (int i = 0; i < rows.size(); ++i)
        FieldBoxes << addBox(QString::fromLatin1(rows[i].box), i);
    // Memo and All take the next two grid places after the field boxes, so they follow the fields
    // in the same columns.
    MemoBox = addBox(QStringLiteral("Memo"), int(rows.size()));
    AllBox = addBox(QStringLiteral("All"), int(rows.size()) + 1);
    layout->addWidget(fields);

    auto* bottom = new QHBoxLayout;
    auto button = [&](const char* text, const char* name) {
        return platform::AddButton(this, bottom, QString::fromLatin1(text), name);
    };
    HelpButton = button("Help", "HelpButton");
    bottom->addWidget(platform::NewWhatsThisButton(this));
    bottom->addStretch();
    PrinterSetupButton = button("Printer &Setup", "PrinterSetupButton");
    PreviewButton = button("Pre&view", "PreviewButton");
    PrintButton = button("&Print", "PrintButton");
    CancelButton = button("&Cancel", "CancelButton");
    PrintButton->setDefault(true);
    layout->addLayout(bottom);

    QHash<QString, QString> texts = {
        {"Memo", tr("Prints the record's memo below the fields")},
        {"All", tr("Ticks or clears every box at once")},
        {"HelpButton", tr("Explains printing the current record")},
        {"PrinterSetupButton", tr("Chooses the printer and its settings")},
        {"PreviewButton", tr("Shows the page on screen before it prints")},
        {"PrintButton", tr("Prints the ticked fields of the current record at once")},
        {"CancelButton", tr("Closes this window without printing")}};
    // Each field box is named by its caption, so its What's This text is keyed by the same text as
    // the box's object name.
    for (const RecordRow& row : rows)
        texts.insert(QString::fromLatin1(row.box),
                     tr("Prints the field \"%1\" of the current record").arg(row.label));
    platform::GiveWhatsThisTexts(*this, texts);

    // All sets every field box and Memo to its own state; ticking or clearing single boxes never
    // changes All.
    connect(AllBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : FieldBoxes)
            box->setChecked(on);
        MemoBox->setChecked(on);
    });
    // The current record's printing is told on the page of printing reports.
    connect(HelpButton, &QPushButton::clicked, this,
            [] { platform::ShowHelpTopic(TReportSetup::HelpTopic); });
    connect(PrinterSetupButton, &QPushButton::clicked, this,
            [] { platform::SharedPrinter().showPrinterSetup(); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { run(true); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { run(false); });
    // Cancel closes with the cancel result and prints nothing.
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    adjustSize();
}

// One flag per field box in FieldBoxes order, so choice.rows lines up with the rows of
// RecordRows() that built the boxes.
SingleRecordRun TPrintCurrentRecord::Choice() const {
    SingleRecordRun choice;
    for (const QCheckBox* box : FieldBoxes)
        choice.rows << box->isChecked();
    choice.memo = MemoBox->isChecked();
    return choice;
}

// The choice is taken once and copied into the job, so the printout follows the boxes as they were
// at the click. A preview passes the stream to fill, and a print passes null.
void TPrintCurrentRecord::run(bool preview) {
    const SingleRecordRun choice = Choice();
    pageout::PageStream stream;
    TSingleRecordPrint status(
        [this, choice](pageout::TBasePageJob& job, const std::function<bool()>&) {
            PrintSingleRecord(job, addresses_, choice);
        },
        preview ? &stream : nullptr, this);
    RunReportStatus(status, stream, this);
}

} // namespace reports
