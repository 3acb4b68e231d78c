#include "labels/select_label.h"

#include "data/address_file.h"
#include "labels/catalog_query.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/whats_this.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace labels {

namespace {

// The grid's columns after the description: caption and field.
const struct {
    const char* caption;
    const char* field;
} measureColumns[] = {{"Label Height", "LBLHEIGHT"}, {"Label Width", "LBLWIDTH"},
                      {"# Across", "NBRACROSS"},     {"# Down", "NBRDOWN"},
                      {"Paper Width", "SHEETWIDTH"}, {"Paper Height", "SHEETDEPTH"}};

} // namespace

TSelectLabel::TSelectLabel(const QString& description, const QString& printer, const QString& maker,
                           const QString& productType, bool reset, QWidget* parent)
    : QDialog(parent), description_(description), printer_(printer), maker_(maker),
      productType_(productType), reset_(reset) {
    setObjectName("SelectLabel");
    setWindowTitle("Select Label Template");
    catalogSource_.setDataSet(&catalog_);
    catalogEngine_.DataSource = &catalogSource_;

    auto* layout = new QGridLayout(this);
    auto* makerLabel = new QLabel("Manufacturer", this);
    ManufacturerList = new QComboBox(this);
    ManufacturerList->setObjectName("ManufacturerList");
    ManufacturerList->addItems(ManufacturerItems());
    makerLabel->setBuddy(ManufacturerList);
    auto* typeLabel = new QLabel("Product Type", this);
    ProductTypeList = new QComboBox(this);
    ProductTypeList->setObjectName("ProductTypeList");
    ProductTypeList->addItems(ProductTypeItems());
    typeLabel->setBuddy(ProductTypeList);
    EuropeanCheck = new QCheckBox("European paper sizes only (A4, A5)", this);
    EuropeanCheck->setObjectName("EuropeanCheck");
    layout->addWidget(makerLabel, 0, 0);
    layout->addWidget(ManufacturerList, 0, 1);
    layout->addWidget(typeLabel, 0, 2);
    layout->addWidget(ProductTypeList, 0, 3);
    layout->addWidget(EuropeanCheck, 1, 0, 1, 4);

    Grid = new QTableWidget(0, 7, this);
    Grid->setObjectName("Grid");
    QStringList headers{"Description"};
    for (const auto& column : measureColumns)
        headers << column.caption;
    Grid->setHorizontalHeaderLabels(headers);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->setMinimumSize(800, 320);
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 2, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto button = [&](const char* text, const char* name) {
        return platform::AddButton(this, buttons, QString::fromLatin1(text), name);
    };
    OkButton = button("Ok", "OkButton");
    OkButton->setDefault(true);
    CancelButton = button("Cancel", "CancelButton");
    HelpButton = button("Help", "HelpButton");
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons, 3, 0, 1, 4);

    platform::GiveWhatsThisTexts(
        *this, {{"ManufacturerList", "The maker of the label stock and the printer it is made for"},
                {"ProductTypeList", "The kind of product to list, or All"},
                {"EuropeanCheck", "Lists only products on A4 or A5 paper"},
                {"Grid", "The label products that match; choose the one you have"},
                {"OkButton", "Takes the measures of the chosen product"},
                {"CancelButton", "Goes back without choosing a product"},
                {"HelpButton", "Explains choosing label stock"}});

    connect(ManufacturerList, &QComboBox::currentIndexChanged, this, [this] { rebuildQuery(); });
    connect(ProductTypeList, &QComboBox::currentIndexChanged, this, [this] { rebuildQuery(); });
    connect(EuropeanCheck, &QCheckBox::toggled, this, [this] { rebuildQuery(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (OkButton->isEnabled())
            OkButton->click();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    adjustSize(); // its size is known before it is centred
}

TSelectLabel::~TSelectLabel() {
    catalog_.close();
}

bool TSelectLabel::OpenCatalog() {
    if (!data::OpenLabelStockTable(catalog_, catalogEngine_))
        return false;
    catalogEngine_.setOrderNumber(catalogEngine_.tagArea(QStringLiteral("DESCRIPT")));
    return true;
}

void TSelectLabel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TSelectLabel::FormActivate() {
    const PickerStart start =
        PickerStartFor(printer_, maker_, productType_, reset_, ManufacturerList->currentIndex());
    {
        const QSignalBlocker makers(ManufacturerList), types(ProductTypeList);
        ManufacturerList->setCurrentIndex(start.manufacturer);
        ProductTypeList->setCurrentIndex(start.productType);
    }
    rebuildQuery();
    if (!start.findRow || records_.isEmpty())
        return;
    int row = 0;
    while (row + 1 < Grid->rowCount() && Grid->item(row, 0)->text() != description_)
        ++row;
    Grid->selectRow(row);
}

void TSelectLabel::rebuildQuery() {
    query_ = CatalogQuery(ManufacturerList->currentText(), ProductTypeList->currentIndex(),
                          EuropeanCheck->isChecked());
    records_.clear();
    Grid->setRowCount(0);
    if (catalog_.active()) {
        try {
            catalogEngine_.setQuery(query_);
            for (catalog_.first(); !catalog_.eof(); catalog_.next()) {
                const int row = Grid->rowCount();
                Grid->insertRow(row);
                Grid->setItem(row, 0, new QTableWidgetItem(catalog_.fieldText("DESCRIPT")));
                int column = 1;
                for (const auto& measure : measureColumns) {
                    auto* item = new QTableWidgetItem(catalog_.fieldText(measure.field).trimmed());
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    Grid->setItem(row, column++, item);
                }
                records_ << catalog_.recordNumber();
            }
        } catch (const std::exception& error) {
            platform::ShowInfo(QString::fromLocal8Bit(error.what()));
        }
    }
    const bool any = !records_.isEmpty();
    OkButton->setEnabled(any);
    Grid->setEnabled(any);
    if (any)
        Grid->selectRow(0);
}

QString TSelectLabel::SelectedDescription() const {
    const int row = Grid->currentRow();
    return row >= 0 && row < Grid->rowCount() ? Grid->item(row, 0)->text() : QString();
}

bool TSelectLabel::TakeSelection(LabelDefinition& definition) {
    const int row = Grid->currentRow();
    if (row < 0 || row >= records_.size())
        return false;
    catalogEngine_.go(records_[row]);
    TakeCatalogRow(definition, catalog_);
    return true;
}

bool TSelectLabel::eventFilter(QObject* watched, QEvent* event) {
    // The catalog is only read: the Insert key does nothing in its grid.
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert)
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace labels
