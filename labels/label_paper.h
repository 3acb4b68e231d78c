#pragma once

#include <QString>

namespace pageout {
class TBasePageJob;
}

namespace labels {

struct LabelDefinition;

// The sheet's paper as the printer is asked for it: in its feeding direction (a landscape
// sheet's width and length exchanged), each measure rounded to two decimals.
struct ExpectedPaper {
    bool landscape = false;
    double width = 0;
    double length = 0;
};
ExpectedPaper ExpectedPaperOf(const LabelDefinition& definition);

// Sets the job's paper and orientation for a definition: Letter, A4 or A5 by the paper code,
// any other code a custom size of the sheet. Then compares the page the printer reports with
// the sheet: answers the question to ask when either side differs by more than 0.05 inch or
// the printer took no such paper, and an empty text when the paper is confirmed.
QString SetLabelPaper(pageout::TBasePageJob& job, const LabelDefinition& definition);

// The question when the paper cannot be confirmed.
QString PaperSizeQuestion(const ExpectedPaper& paper);

} // namespace labels
