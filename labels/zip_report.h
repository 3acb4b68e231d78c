#pragma once

#include "pageout/stoppable_status_form.h"

#include <QStringList>

#include <functional>

namespace labels {

// Draws the "Zip Code Count Report" of a count list: Arial 10 points inside margins of half an
// inch at the sides and an inch at the top and bottom, the title above the frame and the page
// number below it, four columns of ZIP and count, every other line shaded. A list longer than
// four columns goes on to new pages. `afterLine` is asked after every line; false stops.
void DrawZipReport(pageout::TBasePageJob& job, const QStringList& lines,
                   const std::function<bool()>& afterLine);

// The status form of the ZIP count report: prints it ("Print Status", its button "Cancel",
// which asks "Cancel Printing?") or records it for the preview ("Preview Status", its button
// "Stop"), and stays open with how the run ended until "Ok".
class TZipReport : public pageout::TStoppableStatusForm {
    Q_OBJECT
public:
    // For a preview `stream` receives the pages; the caller keeps it and the lines.
    TZipReport(const QStringList& lines, pageout::PageStream* stream, QWidget* parent = nullptr);
};

} // namespace labels
