#pragma once

// The top of every report page: the page number and today's date at the right edge.
#include <QString>

namespace pageout {
class TBasePageJob;
}

namespace reports {

// Today's date as the system's short format writes it.
QString TodayText();

// On the current line "Page " and the page number, on the next today's date, both ending at
// the section's right edge; the position is then on the line below the date.
void PageNumberAndDate(pageout::TBasePageJob& job);

// The list reports' page header: the section reset to the margins, the title in Times New
// Roman 14 pt bold at its top-left, the page number and the date at its right.
void PageHeaderTitle(pageout::TBasePageJob& job, const QString& title);

} // namespace reports
