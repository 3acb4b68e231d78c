#include "envelopes/envelope_size_dialog.h"

#include "envelopes/envelope_sizes.h"

#include "layout/dialog_frame.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace envelopes {

TChooseEnvelopeLayout::TChooseEnvelopeLayout(int code, QWidget* parent)
    : QDialog(parent), passed_(code) {
    setObjectName(QStringLiteral("ChooseEnvelopeLayout"));
    setWindowTitle(QStringLiteral("Envelope Size"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* column = new QVBoxLayout(this);
    SizeList = new QListWidget(this);
    SizeList->setObjectName(QStringLiteral("SizeList"));
    SizeList->setMinimumSize(300, 280);
    int row = 0;
    for (const EnvelopeSizeItem& item : EnvelopeSizeItems()) {
        SizeList->addItem(item.text);
        if (item.code == code)
            row = SizeList->count() - 1;
    }
    SizeList->setCurrentRow(row);
    column->addWidget(SizeList);
    const layout::DialogButtons buttons = layout::AddDialogButtons(*this, *column, HelpTopic);
    OkButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    platform::GiveWhatsThisTexts(
        *this, {{"SizeList", tr("The envelope sizes; choose the one you print on")},
                {"OKButton", tr("Takes the chosen size")},
                {"CancelButton", tr("Keeps the size as it was")}});
    connect(SizeList, &QListWidget::itemDoubleClicked, this, [this] { done(platform::ResultOk); });
}

int TChooseEnvelopeLayout::Code() const {
    const int row = SizeList->currentRow();
    const QList<EnvelopeSizeItem>& items = EnvelopeSizeItems();
    return row >= 0 && row < items.size() ? items[row].code : passed_;
}

std::optional<int> ChooseEnvelopeSize(int code, QWidget* parent) {
    TChooseEnvelopeLayout dialog(code, parent);
    if (!layout::RunDialog(dialog))
        return std::nullopt;
    return dialog.Code();
}

} // namespace envelopes
