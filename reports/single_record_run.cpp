#include "reports/single_record_run.h"

#include "reports/memo_lines.h"
#include "reports/report_page_header.h"

#include "data/address_schema.h"
#include "data/table_object.h"
#include "layout/display_resolution.h"
#include "pageout/page_job.h"
#include "platform/short_date.h"

namespace reports {

const QList<RecordRow>& RecordRows() {
    static const QList<RecordRow> rows = {
        {"Prefix", "Prefix", "PREFIX"},
        {"Last", "Last", "LNAME"},
        {"First", "First", "FNAME"},
        {"Middle", "Middle", "MIDDLE"},
        {"Title", "Title", "TITLE"},
        {"Organization", "Organization", "ORG"},
        {"Address 1", "Address 1", "STREET"},
        {"Address 2", "Address 2", "STREET2"},
        {"City", "City", "CITY"},
        {"State/Province", "State", "STATE"},
        {"Zip/Postal Code", "Zip/Postal", "ZIP"},
        {"Country", "Country", "COUNTRY"},
        {"Phone 1", "Phone 1", "PHONE"},
        {"Phone 2", "Phone 2", "PHONE2"},
        {"Fax", "Fax", "FAX"},
        {"E-mail", "E-Mail", "EMAIL"},
        {"Comment 1", "Comment 1", "USER1"},
        {"Comment 2", "Comment 2", "USER2"},
        {"Codes", "Codes", "CODES"},
        {"Date", "Date", "DATE"},
    };
    return rows;
}

QString RowValue(const data::TTable& record, const RecordRow& row) {
    const QString field = QString::fromLatin1(row.field);
    if (field == QLatin1String("DATE"))
        return data::DisplayDate(record.fieldText(field), platform::SystemShortDatePattern());
    QString value = record.fieldText(field);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

namespace {

const QString Font = QStringLiteral("Times");

void pageHeader(pageout::TBasePageJob& job) {
    job.SetMarginTop(0.5);
    job.ResetSection();
    job.MoveToPosition(job.SectionLeft(), job.SectionTop());
    PageNumberAndDate(job);
    job.SetMarginTop(1);
    job.ResetSection();
    job.PenMoveTo(job.SectionLeft(), job.SectionTop());
    job.PenLineTo(job.SectionRight(), job.SectionTop());
    job.PenMoveTo(job.SectionLeft(), job.SectionBottom());
    job.PenLineTo(job.SectionRight(), job.SectionBottom());
    job.MoveToPosition(job.SectionLeft(), job.SectionTop());
    job.AdvanceLine();
}

// One cell across the section, with a line along its bottom or none.
void fullWidthCell(pageout::TBasePageJob& job, bool ruleBelow) {
    job.ClearTabs();
    pageout::CellBorders borders;
    borders.bottom = ruleBelow;
    job.AddTab(job.SectionLeft(), pageout::CellJustify::Left,
               job.SectionRight() - job.SectionLeft(), 2, borders);
}

} // namespace

int PrintSingleRecord(pageout::TBasePageJob& job, const data::TTable& record,
                      const SingleRecordRun& run) {
    job.OnNewPage = nullptr;
    job.SelectFont(Font, 10);
    job.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
    job.SelectPen(Qt::black, pageout::PenStyle::Solid, -1);
    job.SetMargins(1, 1, 1, 1);
    job.ResetSection();
    job.ClearTabs();
    job.AddTab(job.MarginLeft(), pageout::CellJustify::Left, 1.25, 2);
    job.AddTab(-1, pageout::CellJustify::Left, 5.25, 2);
    pageHeader(job);
    const QList<RecordRow>& rows = RecordRows();
    for (int i = 0; i < rows.size(); ++i) {
        if (i < run.rows.size() && !run.rows[i])
            continue;
        job.NextCell();
        job.SetFontBold(true);
        job.PrintText(QString::fromLatin1(rows[i].label));
        job.SetFontBold(false);
        job.NextCell();
        job.PrintText(RowValue(record, rows[i]));
        job.AdvanceLine();
    }
    job.AdvanceLine();
    if (!run.memo)
        return job.CurrentPage();
    job.SetFontItalic(true);
    const int width = int((job.PageWidth() - job.MarginLeft() - job.MarginRight()) *
                          layout::DisplayPixelsPerInch());
    const QStringList lines = MemoLines(record.fieldText(QStringLiteral("MEMO")),
                                        ScreenFont(Font, 10, false, true), width);
    job.PushTabs();
    if (!lines.isEmpty()) {
        fullWidthCell(job, true);
        job.NextCell();
        job.AdvanceLine();
    }
    fullWidthCell(job, false);
    for (const QString& line : lines) {
        if (job.LinesRemaining() < 1) {
            job.PopTabs();
            job.SetFontItalic(false);
            job.StartNewPage();
            pageHeader(job);
            job.PushTabs();
            job.SetFontItalic(true);
            fullWidthCell(job, false);
        }
        job.NextCell();
        job.PrintText(line);
        job.AdvanceLine();
    }
    job.PopTabs();
    return job.CurrentPage();
}

} // namespace reports
