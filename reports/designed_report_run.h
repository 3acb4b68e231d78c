#pragma once

// The print loop of a designed report: the header band at the top and the footer band at the
// bottom of every page, the detail band once per record as many times as fit, and the memo
// band's text under each record, continued on the next page when it is long.
#include "reports/report_file.h"

#include <QColor>

#include <functional>

namespace data {
class TTable;
class TXbEngine;
} // namespace data
namespace pageout {
class TBasePageJob;
}

namespace reports {

struct DesignedRun {
    ReportVariables variables;
    ReportBands bands;
    double ppi = 96;
    bool oneRecordPerPage = false;
    // Tested before each record: true ends the run there (a stopped preview).
    std::function<bool()> stopRequested;
    // After each record, with the records printed so far.
    std::function<void(int records)> afterRecord;
};

// The shade colour of a band style mixed with white by its percent: 0 gives white, 100 the
// colour itself.
QColor ShadeColour(const BandStyle& style);

// The records whose detail band fits on one page between the header and the footer; a detail
// band taller than that still prints one record a page.
int RecordsPerPage(double printableHeight, double detailHeight);

// Chooses the report's paper on the job (idle): Letter or A4, portrait or landscape, as its
// page size in pixels says; any other size is asked for as a custom size, and Letter in the
// report's orientation when the printer has no such size.
void ChooseReportPaper(pageout::TBasePageJob& job, const ReportVariables& variables, double ppi);

// Prints the records from where the table stands to its end; the bands are bound to the table
// and print (data objects show raw values) for the run only. Answers the records printed.
int PrintDesignedReport(pageout::TBasePageJob& job, data::TTable& addresses,
                        const DesignedRun& run);

} // namespace reports
