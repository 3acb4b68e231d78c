#include "labels/label_paper.h"

#include "labels/label_definition.h"
#include "labels/paper_codes.h"
#include "pageout/page_job.h"

#include <cmath>

namespace labels {

namespace {

constexpr double Tolerance = 0.05;

double hundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

ExpectedPaper ExpectedPaperOf(const LabelDefinition& definition) {
    ExpectedPaper paper;
    paper.landscape = LandscapePaper(definition.paperSize);
    const double width = hundredths(definition.sheet.sheetWidth);
    const double depth = hundredths(definition.sheet.sheetDepth);
    paper.width = paper.landscape ? depth : width;
    paper.length = paper.landscape ? width : depth;
    return paper;
}

QString SetLabelPaper(pageout::TBasePageJob& job, const LabelDefinition& definition) {
    const ExpectedPaper paper = ExpectedPaperOf(definition);
    // A paper the printer does not take leaves the one it had: the comparison tells.
    job.ChoosePaper(PrinterPaperFor(definition.paperSize), paper.length, paper.width);
    job.SetOrientation(paper.landscape ? pageout::Orientation::Landscape
                                       : pageout::Orientation::Portrait);
    const bool confirmed =
        std::abs(hundredths(job.PageWidth()) - hundredths(definition.sheet.sheetWidth)) <=
            Tolerance &&
        std::abs(hundredths(job.PageHeight()) - hundredths(definition.sheet.sheetDepth)) <=
            Tolerance;
    return confirmed ? QString() : PaperSizeQuestion(paper);
}

QString PaperSizeQuestion(const ExpectedPaper& paper) {
    return QStringLiteral("Corvane was unable to confirm that the paper size was set to\r\n\r\n") +
           QString::number(paper.width, 'f', 2) + QStringLiteral("\" by ") +
           QString::number(paper.length, 'f', 2) + QStringLiteral("\"\r\n\r\n") +
           QStringLiteral("(you may have the wrong printer selected)") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Would you like to try printing anyways?");
}

} // namespace labels
