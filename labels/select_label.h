#pragma once

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "labels/label_definition.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace labels {

// "Select Label Template": picks a product of the label stock catalog LBLTPL.DBF by maker and
// printer kind, product type and European paper, in a grid of descriptions and measures.
class TSelectLabel : public QDialog {
    Q_OBJECT
public:
    // Where the picker starts: the row of `description` in the list of the printer kind, maker
    // and product type; with `reset` (or for a user-defined layout) Avery laser address labels
    // at their first row.
    TSelectLabel(const QString& description, const QString& printer, const QString& maker,
                 const QString& productType, bool reset, QWidget* parent = nullptr);
    ~TSelectLabel() override;

    static constexpr int HelpTopic = 1066;

    // Opens the catalog; false after "Unable to Open LBLTPL.DBF".
    bool OpenCatalog();
    // The query the lists and the check box make.
    QString Query() const { return query_; }
    // The description of the highlighted row, empty when none.
    QString SelectedDescription() const;
    // Takes the highlighted row's geometry and stock into a definition; false when none is.
    bool TakeSelection(LabelDefinition& definition);

    QComboBox* ManufacturerList = nullptr;
    QComboBox* ProductTypeList = nullptr;
    QCheckBox* EuropeanCheck = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void rebuildQuery();

    data::TTable catalog_;
    data::TDataSource catalogSource_;
    data::TXbEngine catalogEngine_;
    QList<unsigned> records_;
    QString query_;
    QString description_, printer_, maker_, productType_;
    bool reset_ = false;
    bool activated_ = false;
};

} // namespace labels
