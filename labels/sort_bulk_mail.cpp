#include "labels/sort_bulk_mail.h"

#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/whats_this.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace labels {

TSortBulkMail::TSortBulkMail(data::TXbEngine& engine, QWidget* parent)
    : TWorkDialog(parent), engine_(engine) {
    setObjectName("SortBulkMail");
    setWindowTitle("Bulk Mail Presorting");
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(StatusLabel);
    DoneCheck = new QCheckBox(this);
    DoneCheck->setObjectName("DoneCheck");
    DoneCheck->hide();
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    platform::GiveWhatsThisTexts(
        *this, {{"StatusLabel", "How far the presort has come"},
                {"CancelButton", "Stops the presort; the labels are then not printed"}});
    connect(CancelButton, &QPushButton::clicked, this, &TSortBulkMail::cancelWork);
    adjustSize(); // its size is known before it is centred
}

bool TSortBulkMail::Done() const {
    return DoneCheck->isChecked();
}

void TSortBulkMail::work() {
    platform::EventPump pump;
    result_ = RunPresort(
        engine_, PresortFilePath(), [this](const QString& status) { StatusLabel->setText(status); },
        [&] {
            pump.Run();
            return !cancelled_;
        });
    if (result_.outcome == PresortOutcome::Failed)
        platform::ShowInfo(result_.error);
    const bool done = result_.outcome == PresortOutcome::Completed;
    DoneCheck->setChecked(done);
    closeLater(done ? platform::ResultOk : platform::ResultCancel);
}

void TSortBulkMail::cancelWork() {
    if (finished())
        return;
    if (platform::ConfirmYesNo("Cancel PRESORT?", "Cancel"))
        cancelled_ = true;
}

} // namespace labels
