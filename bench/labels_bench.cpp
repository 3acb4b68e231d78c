// The label run's two long passes: the bulk-mail presort of 1,000,000 address records, and
// 10,000 labels on the ready Avery 5160 definition (an address block and a POSTNET barcode a
// label) printed into a PDF through the "PDF file" printer. bench/labels-vs-glabels runs the
// printing from the command line beside Debian's glabels-3-batch, with its memory.
#include "data/address_file.h"
#include "data/address_schema.h"
#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "data/xb_env.h"
#include "labels/label_definition.h"
#include "labels/label_job.h"
#include "labels/label_paper.h"
#include "labels/label_run.h"
#include "labels/label_store.h"
#include "labels/presort_pass.h"
#include "labels/ready_labels.h"
#include "layout/label_panel.h"
#include "pageout/canvas_job.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/program_dir.h"
#include "xbase/table.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// ZIPs spread as a mailing list's are: many in few five-digit areas, the rest thin.
std::string zipOf(int i) {
    const int area = i % 7 == 0 ? i % 40 : (i * 7919) % 99991;
    std::string zip = std::to_string(10000 + area % 90000);
    return i % 11 == 0 ? zip + "-" + std::to_string(1000 + i % 9000) : zip;
}

// An address file of `count` synthetic records in a home of its own, open in record order with
// the query of "All records".
class AddressFile {
public:
    explicit AddressFile(int count) {
        platform::SetProgramDir(home_.path());
        data::TXbEnv::instance().Deleted = true;
        path_ = home_.path() + "/DATA/ADD0001.DBF";
        QDir().mkpath(home_.path() + "/DATA");
        {
            xbase::Table table = xbase::Table::create(path_.toStdString(),
                                                      data::EngineFields(data::AddressFields()));
            for (int i = 0; i < count; ++i) {
                table.appendBlank();
                table.setText("FNAME", "First" + std::to_string(i % 1013));
                table.setText("LNAME", "Name" + std::to_string(i));
                table.setText("STREET", std::to_string(1 + i % 9973) + " Main Street");
                table.setText("CITY", "Springfield");
                table.setText("STATE", "IL");
                table.setText("ZIP", zipOf(i));
                table.setLogical("ISDEL", i % 500 == 3);
                table.post();
            }
        }
        source_.setDataSet(&table_);
        engine_.DataSource = &source_;
        table_.exclusive = true;
        data::OpenAddressTable(path_, table_);
        engine_.setQuery("NOT ISDEL");
    }
    QString home() const { return home_.path(); }
    data::TTable& table() { return table_; }
    data::TXbEngine& engine() { return engine_; }

private:
    QTemporaryDir home_;
    QString path_;
    data::TTable table_;
    data::TDataSource source_;
    data::TXbEngine engine_;
};

void BM_Presort1M(benchmark::State& state) {
    static AddressFile file(1000000);
    platform::SetProgramDir(file.home());
    int lines = 0;
    for (auto _ : state) {
        const labels::PresortResult result = labels::MakePresort(file.engine(), {}, {});
        lines = int(result.lines.size());
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_Presort1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Labels5160ToPdf(benchmark::State& state) {
    static AddressFile file(10000);
    platform::SetProgramDir(file.home());
    labels::InstallShippedLabels();
    data::TTable definitions;
    data::TDataSource source;
    source.setDataSet(&definitions);
    data::TXbEngine definitionEngine;
    definitionEngine.DataSource = &source;
    labels::OpenLabels(definitions, definitionEngine);
    definitionEngine.go(labels::FindDefinition(definitions, "Avery 5160 Address Labels"));
    const labels::LabelDefinition definition = labels::ReadDefinition(definitions);
    layout::TGLabelPanel surface;
    labels::LoadLabelLayout(surface, definition);
    surface.SetRecordSource(&file.table());
    surface.SetPrinting(true);
    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    device.pdfFileName = file.home() + "/labels.pdf";
    int pages = 0;
    for (auto _ : state) {
        labels::LabelRun run;
        run.surface = &surface;
        run.addresses = &file.table();
        run.engine = &file.engine();
        run.sheet = definition.sheet;
        file.table().first();
        pageout::TPagePrinter job;
        labels::SetLabelPaper(job, definition);
        job.OnPrint = [&](pageout::TBasePageJob& j) { labels::PrintLabels(j, run); };
        job.RunJob();
        pages = job.CurrentPage();
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Labels5160ToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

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
