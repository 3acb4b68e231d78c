#pragma once

// A home for the report tests: its own program folder, an address file with its indexes whose
// records show the name and city rules (one without a last name, one whose last name sorts
// before "0", one deleted), PDF files read back as text.
#include "data/address_file.h"
#include "data/address_schema.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "layout/display_resolution.h"
#include "layout/report_panel.h"
#include "layout/text_labels.h"
#include "platform/cp1252.h"
#include "platform/program_dir.h"
#include "platform/short_date.h"
#include "reports/report_store.h"
#include "xbase/table.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace testing_reports {

using Record = std::vector<std::pair<const char*, const char*>>;

// In record order: Ann Baker with every field, Bob Cole with a title and no organization,
// Nora without a last name, Joan 't Hart whose name sorts before "0", Kim Lee deleted.
inline const std::vector<Record>& People() {
    static const std::vector<Record> people = {
        {{"PREFIX", "Dr"},
         {"FNAME", "Ann"},
         {"MIDDLE", "B"},
         {"LNAME", "Baker"},
         {"TITLE", "Manager"},
         {"ORG", "Acme"},
         {"STREET", "12 Main St"},
         {"CITY", "Springfield"},
         {"STATE", "IL"},
         {"ZIP", "62704"},
         {"COUNTRY", "USA"},
         {"PHONE", "555-0100"},
         {"FAX", "555-0101"},
         {"EMAIL", "ann@acme.example"},
         {"DATE", "19970428"},
         {"CODES", "VIP"},
         {"MEMO", "Prefers mail in the morning."}},
        {{"FNAME", "Bob"},
         {"LNAME", "Cole"},
         {"TITLE", "Chief"},
         {"STREET", "5 Elm Rd"},
         {"CITY", "Boston"},
         {"STATE", "MA"},
         {"ZIP", "02101"}},
        {{"FNAME", "Nora"}, {"ORG", "Zeta Corp"}, {"CITY", "Dover"}, {"PHONE", "555-0199"}},
        {{"FNAME", "Joan"}, {"LNAME", "'t Hart"}, {"CITY", "Leiden"}},
        {{"FNAME", "Kim"}, {"LNAME", "Lee"}, {"ISDEL", "T"}},
    };
    return people;
}

inline void WriteAddressFile(const QString& path, const std::vector<Record>& people = People()) {
    {
        xbase::Table table =
            xbase::Table::create(path.toStdString(), data::EngineFields(data::AddressFields()));
        for (const Record& record : people) {
            table.appendBlank();
            table.setLogical("ISDEL", false);
            for (const auto& [field, text] : record) {
                const std::string value = platform::ToCp1252(QString::fromUtf8(text));
                if (std::string_view(field) == "ISDEL")
                    table.setLogical("ISDEL", true);
                else if (std::string_view(field) == "MEMO")
                    table.setMemo("MEMO", value);
                else
                    table.setText(field, value);
            }
            table.post();
        }
        table.close();
    }
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
    source.setDataSet(&table);
    engine.DataSource = &source;
    table.exclusive = true;
    if (data::OpenAddressTable(path, table))
        data::BuildAddressIndexes(table, engine);
    table.close();
}

// The address file of a home, opened as the main window opens it, deleted records hidden.
struct AddressHome {
    AddressHome() {
        platform::SetProgramDir(home.path());
        db = home.filePath("ADDR.DBF");
        WriteAddressFile(db);
    }
    QString path(const QString& name) const { return home.filePath(name); }

    QTemporaryDir home;
    QString db;
};

struct OpenAddresses {
    explicit OpenAddresses(const QString& db) {
        data::TXbEnv::instance().Deleted = true;
        source.setDataSet(&table);
        engine.DataSource = &source;
        opened = data::OpenAddressTable(db, table);
        if (opened) {
            data::SetupAddressView(
                table, [] { return QString(); }, platform::SystemShortDatePattern);
            engine.setQuery("NOT ISDEL");
            table.first();
        }
    }
    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
    bool opened = false;
};

// Saves the designed report "Members" into REPORT.DBF (open on `list`): "Members List" in a
// half-inch header, each record's first name in a 2-inch detail band, "End of page" in a
// half-inch footer. On its 11-inch page with half-inch margins the detail has 9 inches.
// With `memo` the memo band prints each record's memo under its detail band.
inline bool SaveMembersReport(data::TTable& list, bool memo = false) {
    const double ppi = layout::DisplayPixelsPerInch();
    QWidget owner;
    auto* header = new layout::TReportPanel(&owner);
    auto* detail = new layout::TReportPanel(&owner);
    auto* footer = new layout::TReportPanel(&owner);
    auto text = [](layout::TReportPanel* band, const char* caption) {
        auto* label = new layout::TGPLabel;
        label->SetCaption(caption);
        band->AddObject(label, layout::Edges::Of({10, 4, 200, 20}));
    };
    text(header, "Members List");
    text(footer, "End of page");
    auto* name = new layout::TGPDLabel;
    name->SetDataFieldName("FNAME");
    name->SetDataFieldDescript("First Name");
    detail->AddObject(name, layout::Edges::Of({20, 2, 150, 20}));
    reports::ReportVariables v;
    reports::ResetForNewReport(v, ppi);
    v.headerHeight = v.footerHeight = int(ppi / 2);
    v.detailHeight = int(ppi * 2);
    v.useFooter = true;
    v.useMemo = memo;
    reports::ReportDefinition definition{0, "Members", "Letter Size, Portrait", {}};
    return reports::SaveReport(list, true, definition, {header, detail, footer}, v, ppi);
}

// The text of a PDF file, laid out as printed; pages end with a form feed.
inline QString PdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The lines of a PDF's text with their runs of blanks made single, empty lines left out.
inline QStringList PdfLines(const QString& pdf) {
    QStringList lines;
    for (const QString& line : PdfText(pdf).split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

} // namespace testing_reports
