#include "labels/select_specific_labels.h"

#include "labels/sheet_miniature.h"
#include "platform/dialogs.h"
#include "platform/printer_device.h"
#include "platform/whats_this.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

TSelectSpecificLabels::TSelectSpecificLabels(const PositionMask& mask, const SheetGeometry& sheet,
                                             const QStringList& printers, int printerIndex,
                                             bool presort, QWidget* parent)
    : QDialog(parent), sheet_(sheet), mask_(mask) {
    setObjectName("SelectSpecificLabels");
    setWindowTitle("Labels Print");
    auto* layout = new QHBoxLayout(this);
    auto* page = new QGroupBox(" Select Labels To Print", this);
    page->setObjectName("PagePanel");
    auto* pageLayout = new QVBoxLayout(page);
    Miniature = new TSheetMiniature(sheet_, mask_, page);
    pageLayout->addWidget(Miniature);
    auto* markButtons = new QHBoxLayout;
    AllButton = new QPushButton("&All", page);
    AllButton->setObjectName("AllButton");
    AllButton->setAutoDefault(false);
    NoneButton = new QPushButton("&None", page);
    NoneButton->setObjectName("NoneButton");
    NoneButton->setAutoDefault(false);
    markButtons->addWidget(AllButton);
    markButtons->addWidget(NoneButton);
    pageLayout->addLayout(markButtons);
    layout->addWidget(page);

    auto* side = new QVBoxLayout;
    auto* printerLabel = new QLabel("Printer", this);
    PrinterList = new QComboBox(this);
    PrinterList->setObjectName("PrinterList");
    PrinterList->addItems(printers);
    PrinterList->setCurrentIndex(printerIndex);
    printerLabel->setBuddy(PrinterList);
    side->addWidget(printerLabel);
    side->addWidget(PrinterList);
    CopiesLabel = new QLabel("Number of each label to print", this);
    CopiesLabel->setObjectName("CopiesLabel");
    CopiesEdit = new QSpinBox(this);
    CopiesEdit->setObjectName("CopiesEdit");
    CopiesEdit->setRange(1, 99);
    CopiesEdit->setValue(1);
    CopiesLabel->setBuddy(CopiesEdit);
    CopiesLabel->setVisible(!presort);
    CopiesEdit->setVisible(!presort);
    side->addWidget(CopiesLabel);
    side->addWidget(CopiesEdit);
    side->addStretch();
    OkButton = new QPushButton("Ok", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAutoDefault(false);
    side->addWidget(OkButton);
    side->addWidget(CancelButton);
    side->addWidget(platform::NewWhatsThisButton(this), 0, Qt::AlignRight);
    layout->addLayout(side);

    platform::GiveWhatsThisTexts(
        *this,
        {{"SheetMiniature", "The sheet: labels print on the red positions of every sheet. Click "
                            "a position to print on it or leave it free"},
         {"AllButton", "Prints on every position of the sheet"},
         {"NoneButton", "Clears every position, so that you can click the ones to use"},
         {"PrinterList", "The printer the labels go to"},
         {"CopiesEdit", "How many labels each record gets (1 to 99)"},
         {"OkButton", "Starts the run on the marked positions"},
         {"CancelButton", "Goes back without printing"}});
    connect(AllButton, &QPushButton::clicked, this, [this] { Miniature->SetAll(true); });
    connect(NoneButton, &QPushButton::clicked, this, [this] { Miniature->SetAll(false); });
    connect(PrinterList, &QComboBox::activated, this,
            [](int index) { platform::SharedPrinter().setPrinterIndex(index); });
    connect(OkButton, &QPushButton::clicked, this, &TSelectSpecificLabels::okClick);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    adjustSize(); // its size is known before it is centred
}

int TSelectSpecificLabels::Copies() const {
    return std::max(1, CopiesEdit->value());
}

int TSelectSpecificLabels::PrinterIndex() const {
    return PrinterList->currentIndex();
}

void TSelectSpecificLabels::okClick() {
    if (!AnyPositionMarked(mask_, sheet_)) {
        platform::ShowInfo("You must select at least one card to print");
        return;
    }
    done(platform::ResultOk);
}

} // namespace labels
