#pragma once

// An address file with its tags in a temporary home, open as the main window holds it (the
// address view, the last-name order, the query "!ISDEL"), and a layout object that notes where
// it printed and for which record.
#include "data/address_file.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "layout/graphic_control.h"
#include "platform/program_dir.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace testing_labels {

using Values = std::vector<std::pair<QString, QString>>;

struct AddressFixture {
    AddressFixture() {
        platform::SetProgramDir(home.path());
        data::TXbEnv::instance().Deleted = true;
        source.setDataSet(&table);
        engine.DataSource = &source;
        path = home.path() + "/DATA/add0001.DBF";
        table.exclusive = true;
        created = data::CreateAddressFile(path, table, engine);
        data::OpenAddressTable(path, table);
        data::SetupAddressView(
            table, [] { return QString(); }, [] { return QString("mm/dd/yyyy"); });
        engine.setOrderNumber(engine.tagArea("LNAME"));
        engine.setQuery("!ISDEL");
    }
    ~AddressFixture() {
        table.close();
        platform::SetProgramDir({});
    }

    // Appends a record; ISDEL "T" deletes it as the user does.
    unsigned add(const Values& values) {
        table.insert();
        table.setFieldBool("ISDEL", false);
        for (const auto& [field, value] : values)
            if (field != "ISDEL")
                table.setFieldText(field, value);
        table.post();
        const unsigned record = table.recordNumber();
        for (const auto& [field, value] : values)
            if (field == "ISDEL" && value == "T")
                data::SoftDeleteRecord(table);
        return record;
    }
    unsigned add(const QString& last, const QString& zip = {}) {
        return add({{"LNAME", last}, {"ZIP", zip}});
    }

    QTemporaryDir home;
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
    QString path;
    bool created = false;
};

// Notes, for each label it prints, the origin in inches and the record's last name.
class TProbeObject : public layout::TGGraphicControl {
public:
    explicit TProbeObject(const data::TTable* table = nullptr) : table_(table) {}
    void Paint(QPainter&) override {}
    void PrintTo(pageout::TBasePageJob&, double originX, double originY) override {
        printed << std::make_pair(QPointF(originX, originY),
                                  table_ ? table_->fieldText("LNAME") : QString());
        if (onPrint)
            onPrint(int(printed.size()));
    }
    QList<std::pair<QPointF, QString>> printed;
    // Told the number of labels printed so far, after each.
    std::function<void(int)> onPrint;

private:
    const data::TTable* table_;
};

} // namespace testing_labels
