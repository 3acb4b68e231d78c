/*
 * Lists the reports held in ReportTable by description and runs Modify, New, Delete and Clone on
 * them. ReportEngine reaches ReportTable through ReportSource, so moving the engine moves the
 * table that the report store functions then read or change. entries_ mirrors the list row for
 * row. Each action ends in RefreshList, which reads the table again, keeps a chosen record, sets
 * the buttons and emits ListChanged once. OpenReportTable must run before the list shows anything,
 * and CurrentReport puts the table on the chosen record before any action uses it.
 */
#include "reports/report_list_page.h"

#include "reports/report_designer.h"

#include "layout/display_resolution.h"
#include "platform/dialog_button.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TReportListPage::TReportListPage(data::TTable& addresses, data::TDataSource&,
                                 data::TXbEngine& addressEngine, QWidget* parent)
    : QWidget(parent), addresses_(addresses), addressEngine_(addressEngine) {
    setObjectName(QStringLiteral("ReportListPage"));
    // Ties the engine to the page's own table; the ReportEngine.go() calls in CurrentReport and
    // edit depend on it.
    ReportSource.setDataSet(&ReportTable);
    ReportEngine.DataSource = &ReportSource;

    auto* layout = new QGridLayout(this);
    auto* gridLabel = new QLabel(tr("&Description"), this);
    layout->addWidget(gridLabel, 0, 0);
    ReportGrid = new QListWidget(this);
    ReportGrid->setObjectName(QStringLiteral("ReportGrid"));
    ReportGrid->setMinimumWidth(50 * fontMetrics().averageCharWidth());
    gridLabel->setBuddy(ReportGrid);
    layout->addWidget(ReportGrid, 1, 0);
    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& text, const char* name) {
        return platform::AddButton(this, buttons, text, name);
    };
    ModifyButton = button(tr("Modify"), "ModifyButton");
    NewButton = button(tr("New"), "NewButton");
    DeleteButton = button(tr("Delete"), "DeleteButton");
    CloneButton = button(tr("Clone"), "CloneButton");
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1);

    platform::GiveWhatsThisTexts(
        *this, {{"ReportGrid", tr("Your reports; choose one to modify, print or preview")},
                {"ModifyButton", tr("Opens the chosen report in the Report Designer")},
                {"NewButton", tr("Designs a new report")},
                {"DeleteButton", tr("Deletes the chosen report")},
                {"CloneButton", tr("Makes a copy of the chosen report to change")}});

    // Row changes reach the dialog at once; RefreshList blocks these while it rebuilds and then
    // emits ListChanged itself.
    connect(ReportGrid, &QListWidget::currentRowChanged, this, [this] { emit ListChanged(); });
    connect(ReportGrid, &QListWidget::itemDoubleClicked, this, [this] { ModifyClick(); });
    connect(ModifyButton, &QPushButton::clicked, this, &TReportListPage::ModifyClick);
    connect(NewButton, &QPushButton::clicked, this, &TReportListPage::NewClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TReportListPage::DeleteClick);
    connect(CloneButton, &QPushButton::clicked, this, &TReportListPage::CloneClick);
    // entries_ is still empty here, so Modify, Delete, Clone and the list start disabled until
    // OpenReportTable fills it; New stays enabled.
    setButtons();
}

TReportListPage::~TReportListPage() {
    ReportTable.close();
}

bool TReportListPage::OpenReportTable() {
    if (!OpenReports(ReportTable, ReportEngine))
        return false;
    RefreshList();
    return true;
}

bool TReportListPage::HasReport() const {
    return !entries_.isEmpty();
}

std::optional<ReportDefinition> TReportListPage::CurrentReport() {
    const int row = ReportGrid->currentRow();
    // currentRow is -1 when nothing is chosen; the range check also keeps the index inside
    // entries_.
    if (row < 0 || row >= entries_.size())
        return std::nullopt;
    // A failed move shows its message and yields none, so each caller returns without acting.
    try {
        ReportEngine.go(entries_[row].record);
    } catch (const std::exception& error) {
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
        return std::nullopt;
    }
    return reports::CurrentReport(ReportTable);
}

// Example: with entries for records 5, 9 and 12, select 9 chooses row 1, select 7 falls back to
// row 0, and an empty list chooses row -1.
void TReportListPage::RefreshList(unsigned select) {
    entries_.clear();
    if (ReportTable.active()) {
        // The walk leaves ReportTable past its last record, which is why CurrentReport moves it
        // again before use.
        for (ReportTable.first(); !ReportTable.eof(); ReportTable.next())
            entries_ << reports::CurrentReport(ReportTable);
    }
    const QSignalBlocker quiet(ReportGrid);
    ReportGrid->clear();
    int row = entries_.isEmpty() ? -1 : 0;
    for (int i = 0; i < entries_.size(); ++i) {
        ReportGrid->addItem(entries_[i].description);
        if (entries_[i].record == select)
            row = i;
    }
    ReportGrid->setCurrentRow(row);
    setButtons();
    emit ListChanged();
}

void TReportListPage::setButtons() {
    const bool any = HasReport();
    for (QWidget* w : {static_cast<QWidget*>(ModifyButton), static_cast<QWidget*>(DeleteButton),
                       static_cast<QWidget*>(CloneButton), static_cast<QWidget*>(ReportGrid)})
        w->setEnabled(any);
}

void TReportListPage::ModifyClick() {
    edit(false);
}

void TReportListPage::NewClick() {
    edit(true);
}

void TReportListPage::edit(bool isNew) {
    std::optional<ReportDefinition> chosen;
    // Modify needs a chosen report the engine could reach; New skips the lookup, so chosen stays
    // empty.
    if (!isNew && !(chosen = CurrentReport()))
        return;
    const double ppi = layout::DisplayPixelsPerInch();
    ReportVariables& shared = SharedReportVariables();
    TReportDesigner designer(this);
    designer.SetAddresses(&addresses_, &addressEngine_);
    ReportDefinition definition =
        LoadReport(ReportTable, isNew, designer, designer.Bands(), shared, ppi);
    designer.SetVariables(shared);
    designer.SetDescription(definition.description);
    designer.SetLayoutText(definition.layout);
    // The designer's record buttons move the address table, whose display follows them while
    // the designer is open.
    const bool suspended = addresses_.controlsDisabled();
    // Updates are resumed only if they were suspended, and suspended again afterwards, so the
    // address table returns to its earlier state either way.
    if (suspended)
        addresses_.enableControls();
    platform::CenterOnMainForm(designer);
    const bool keep = platform::CurrentDialogs().exec(designer) == platform::ResultOk;
    if (suspended)
        addresses_.disableControls();
    // Without a save the list returns to the chosen report, or to its first row for a new one.
    unsigned select = chosen ? chosen->record : 0;
    if (keep) {
        // Only an accepted designer writes its variables, description and layout back; on cancel
        // nothing is saved.
        shared = designer.Variables();
        definition.description = designer.Description();
        definition.layout = designer.LayoutText();
        // SaveReport finds ReportTable on the edited record again, as CurrentReport left it before
        // loading.
        if (!isNew)
            ReportEngine.go(chosen->record);
        if (SaveReport(ReportTable, isNew, definition, designer.Bands(), shared, ppi))
            select = definition.record;
    }
    RefreshList(select);
}

void TReportListPage::DeleteClick() {
    const std::optional<ReportDefinition> chosen = CurrentReport();
    if (!chosen ||
        !platform::ConfirmYesNo(QStringLiteral("Delete \"%1\"?").arg(chosen->description),
                                QStringLiteral("DELETE")))
        return;
    DeleteReport(ReportTable, *chosen);
    RefreshList();
}

void TReportListPage::CloneClick() {
    const std::optional<ReportDefinition> chosen = CurrentReport();
    if (!chosen || !platform::ConfirmYesNo(QStringLiteral("Clone \"%1\"?").arg(chosen->description),
                                           QStringLiteral("CLONE")))
        return;
    // After a clone the table's current record is taken as the copy and chosen; otherwise the
    // original stays chosen.
    if (CloneReport(ReportTable, *chosen))
        RefreshList(ReportTable.recordNumber());
    else
        RefreshList(chosen->record);
}

} // namespace reports
