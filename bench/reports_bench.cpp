// The list report with every major field (three lines a record) over 100,000 address records,
// printed into a PDF through the "PDF file" printer and into the preview's page stream, in the
// report's order by last name. pageout_bench measures the page engine alone for comparison.
#include "data/address_file.h"
#include "data/address_schema.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "pageout/canvas_job.h"
#include "pageout/page_filer.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/program_dir.h"
#include "reports/builtin_report_run.h"
#include "reports/report_selection.h"
#include "xbase/table.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Records = 100000;

// An address file of synthetic records with its indexes, in a home of its own.
class AddressFile {
public:
    AddressFile() {
        platform::SetProgramDir(home_.path());
        data::TXbEnv::instance().Deleted = true;
        const QString path = home_.path() + "/ADD0001.DBF";
        {
            xbase::Table table =
                xbase::Table::create(path.toStdString(), data::EngineFields(data::AddressFields()));
            for (int i = 0; i < Records; ++i) {
                const std::string n = std::to_string(i);
                table.appendBlank();
                table.setText("PREFIX", i % 3 == 0 ? "Dr" : "");
                table.setText("FNAME", "First" + std::to_string(i % 1013));
                table.setText("MIDDLE", "Q");
                table.setText("LNAME", "Name" + std::to_string((i * 7919) % Records));
                table.setText("TITLE", i % 4 == 0 ? "Manager" : "");
                table.setText("ORG", i % 2 == 0 ? "Organization " + n : "");
                table.setText("STREET", std::to_string(1 + i % 9973) + " Main Street");
                table.setText("CITY", "Springfield");
                table.setText("STATE", "IL");
                table.setText("ZIP", std::to_string(10000 + i % 90000));
                table.setText("COUNTRY", "USA");
                table.setText("PHONE", "555-" + std::to_string(1000 + i % 9000));
                table.setText("FAX", i % 5 == 0 ? "555-0101" : "");
                table.setText("EMAIL", "person" + n + "@example.com");
                table.setText("DATE", "19970428");
                table.setLogical("ISDEL", false);
                table.post();
            }
        }
        source_.setDataSet(&table_);
        engine_.DataSource = &source_;
        table_.exclusive = true;
        data::OpenAddressTable(path, table_);
        data::BuildAddressIndexes(table_, engine_);
        engine_.setQuery("NOT ISDEL");
    }
    QString home() const { return home_.path(); }
    data::TTable& table() { return table_; }
    data::TXbEngine& engine() { return engine_; }

private:
    QTemporaryDir home_;
    data::TTable table_;
    data::TDataSource source_;
    data::TXbEngine engine_;
};

AddressFile& file() {
    static AddressFile addresses;
    return addresses;
}

void run(benchmark::State& state, pageout::TBasePageJob& job) {
    reports::StartBuiltInRun(file().table(), file().engine(), 4, {}, 0);
    reports::BuiltInRun run;
    run.report = 4;
    run.title = "Corvane Report 4";
    int records = 0;
    job.OnPrint = [&](pageout::TBasePageJob& page) {
        records = reports::PrintBuiltInReport(page, file().table(), run);
    };
    job.RunJob();
    state.counters["records"] = records;
    state.counters["pages"] = job.CurrentPage();
    state.counters["pages/s"] = benchmark::Counter(double(job.CurrentPage()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Report4ToPdf(benchmark::State& state) {
    file();
    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    device.pdfFileName = file().home() + "/report.pdf";
    for (auto _ : state) {
        pageout::TPagePrinter job;
        run(state, job);
    }
}
BENCHMARK(BM_Report4ToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_Report4IntoStream(benchmark::State& state) {
    file();
    for (auto _ : state) {
        pageout::PageStream stream;
        pageout::TPageFiler filer;
        filer.SetStream(&stream);
        run(state, filer);
    }
}
BENCHMARK(BM_Report4IntoStream)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
