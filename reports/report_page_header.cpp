/*
 * Draws the top of a report page through a page job: the page number and today's date
 * right-aligned at the section's edge, and for list reports a bold title at the top-left first.
 */
#include "reports/report_page_header.h"

#include "data/address_schema.h"
#include "pageout/page_job.h"
#include "platform/short_date.h"
#include "platform/system_services.h"

namespace reports {

QString TodayText() {
    // The date is built as yyyyMMdd and then rewritten in the system's short date pattern.
    return data::DisplayDate(platform::Today().toString(QStringLiteral("yyyyMMdd")),
                             platform::SystemShortDatePattern());
}

void PageNumberAndDate(pageout::TBasePageJob& job) {
    job.TextRightAt(QStringLiteral("Page ") + QString::number(job.CurrentPage()),
                    job.SectionRight());
    job.AdvanceLine();
    job.TextRightAt(TodayText(), job.SectionRight());
    job.AdvanceLine();
}

void PageHeaderTitle(pageout::TBasePageJob& job, const QString& title) {
    // The section is reset before moving, so the title starts at the margins whatever section an
    // earlier band left.
    job.ResetSection();
    job.MoveToPosition(job.SectionLeft(), job.SectionTop());
    job.SelectFont(QStringLiteral("Times New Roman"), 14);
    job.SetFontBold(true);
    job.PrintText(title);
    PageNumberAndDate(job);
}

} // namespace reports
