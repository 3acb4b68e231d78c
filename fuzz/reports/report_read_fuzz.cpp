// Reads arbitrary bytes as a report file: no crash or hang. When the read succeeds, what was
// read writes a file that reads back to the same settings and the same objects in each band.
#include "reports/report_file.h"

#include "layout/report_panel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr double Ppi = 96;

struct Report {
    QWidget owner;
    layout::TReportPanel* header = new layout::TReportPanel(&owner);
    layout::TReportPanel* detail = new layout::TReportPanel(&owner);
    layout::TReportPanel* footer = new layout::TReportPanel(&owner);
    reports::ReportBands bands() { return {header, detail, footer}; }
    QList<qsizetype> counts() const {
        return {header->Objects().size(), detail->Objects().size(), footer->Objects().size()};
    }
};

QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = folder->filePath(QStringLiteral("BIN00001.R"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Report first;
    reports::ReportVariables variables;
    try {
        reports::LoadReportFile(path, first.owner, first.bands(), variables, Ppi);
    } catch (const std::exception&) {
        return 0;
    }
    const QString again = folder->filePath(QStringLiteral("BIN00002.R"));
    reports::SaveReportFile(again, first.bands(), variables, Ppi);
    Report second;
    reports::ReportVariables back;
    reports::LoadReportFile(again, second.owner, second.bands(), back, Ppi);
    // A length may lose one pixel to the truncations; everything else comes back as it was.
    for (auto length :
         {&reports::ReportVariables::pageWidth, &reports::ReportVariables::pageHeight,
          &reports::ReportVariables::leftMargin, &reports::ReportVariables::topMargin,
          &reports::ReportVariables::rightMargin, &reports::ReportVariables::bottomMargin,
          &reports::ReportVariables::headerHeight, &reports::ReportVariables::detailHeight,
          &reports::ReportVariables::footerHeight}) {
        if (back.*length < variables.*length - 1 || back.*length > variables.*length)
            std::abort();
        back.*length = variables.*length;
    }
    if (back != variables || second.counts() != first.counts())
        std::abort();
    return 0;
}
