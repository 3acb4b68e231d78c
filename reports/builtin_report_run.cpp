#include "reports/builtin_report_run.h"

#include "reports/memo_lines.h"
#include "reports/report_page_header.h"

#include "data/table_object.h"
#include "layout/display_resolution.h"
#include "pageout/page_job.h"

#include <cmath>

namespace reports {

namespace {

constexpr double LeftMargin = 1.0;
const QString DetailFont = QStringLiteral("Arial");

QString field(const data::TTable& t, const char* name) {
    QString text = t.fieldText(QString::fromLatin1(name));
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

class BuiltInPrinter {
public:
    BuiltInPrinter(pageout::TBasePageJob& job, const BuiltInRun& run)
        : job_(job), run_(run), report_(BuiltInReportOf(run.report)) {}

    int print(data::TTable& addresses);

private:
    void setDetailTabs();
    void pageHeader();
    void newPage();
    void printRecord(const ReportRecord& record);
    void printCodes(const QString& codes);
    void printMemo(const QString& memo);
    void shadedLineTab(int shade);
    bool roomFor(int lines) const { return job_.LinesRemaining() >= lines; }

    pageout::TBasePageJob& job_;
    const BuiltInRun& run_;
    const BuiltInReport& report_;
    int memoWidth_ = 0;
};

void BuiltInPrinter::setDetailTabs() {
    job_.ClearTabs();
    double at = job_.MarginLeft();
    for (double width : report_.tabs) {
        job_.AddTab(at, pageout::CellJustify::Left, width, 2);
        at += width;
    }
}

void BuiltInPrinter::pageHeader() {
    PageHeaderTitle(job_, run_.title);
    job_.SelectFont(DetailFont, 9);
    job_.SetFontBold(true);
    // Text is placed by its top: the column titles stand one line above the rule that opens
    // the detail section.
    const double top = job_.MarginTop() + (report_.linesPerRecord() > 1 ? 0.5 : 0.8);
    for (int line = 0; line < report_.lines.size(); ++line) {
        job_.MoveToPosition(LeftMargin, top + line * job_.LineHeight());
        int tab = -1;
        for (const ReportCell& c : report_.lines[line]) {
            while (tab < c.tab) {
                job_.NextCell();
                ++tab;
            }
            job_.PrintText(c.title);
        }
    }
    job_.SetFontBold(false);
    job_.SetFontItalic(false);
    job_.SelectFont(DetailFont, report_.fontSize);
    const double right = job_.PageWidth() - job_.MarginLeft() + job_.MarginRight();
    job_.SetSection(job_.MarginLeft(), job_.MarginTop() + 1, right,
                    job_.PageHeight() - job_.MarginBottom() - 0.5);
    job_.PenMoveTo(job_.SectionLeft(), job_.SectionTop());
    job_.PenLineTo(job_.SectionRight(), job_.SectionTop());
    job_.PenMoveTo(job_.SectionLeft(), job_.SectionBottom());
    job_.PenLineTo(job_.SectionRight(), job_.SectionBottom());
    job_.MoveToPosition(job_.SectionLeft(), job_.SectionTop());
}

void BuiltInPrinter::newPage() {
    job_.StartNewPage();
    pageHeader();
}

void BuiltInPrinter::printRecord(const ReportRecord& record) {
    const double fontHeight = report_.fontSize / 72.0;
    for (const QList<ReportCell>& line : report_.lines) {
        int tab = -1;
        for (const ReportCell& c : line) {
            while (tab < c.tab) {
                job_.NextCell();
                ++tab;
            }
            const QString text = c.text(record);
            if (text.isEmpty())
                continue;
            const double x = job_.CurrentX(), y = job_.CurrentY();
            job_.TextInRect(job_.PageRect(x, y, x + c.width - 0.2, y + 2 * fontHeight), x, y, text);
        }
        job_.AdvanceLine();
    }
}

void BuiltInPrinter::shadedLineTab(int shade) {
    job_.ClearTabs();
    job_.AddTab(job_.SectionLeft(), pageout::CellJustify::Left,
                job_.SectionRight() - job_.SectionLeft(), 2, {}, shade);
}

void BuiltInPrinter::printCodes(const QString& codes) {
    if (!roomFor(1))
        newPage();
    job_.PushTabs();
    shadedLineTab(5);
    job_.NextCell();
    job_.PrintText(QStringLiteral("Codes: ") + codes);
    job_.AdvanceLine();
    job_.PopTabs();
}

void BuiltInPrinter::printMemo(const QString& memo) {
    const QStringList lines = MemoLines(memo, ScreenFont(DetailFont, report_.fontSize), memoWidth_);
    if (lines.isEmpty())
        return;
    job_.PushTabs();
    shadedLineTab(10);
    for (int i = 0; i < lines.size(); ++i) {
        if (!roomFor(1)) {
            job_.PopTabs();
            newPage();
            job_.PushTabs();
            shadedLineTab(10);
        }
        job_.NextCell();
        job_.PrintText(lines[i]);
        job_.AdvanceLine();
    }
    job_.PopTabs();
}

int BuiltInPrinter::print(data::TTable& addresses) {
    job_.SetMarginLeft(LeftMargin);
    job_.SelectFont(DetailFont, report_.fontSize);
    job_.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
    job_.SelectPen(Qt::black, pageout::PenStyle::Solid, -1);
    job_.SetSection(job_.MarginLeft(), job_.MarginTop() + 1, job_.PageWidth() - job_.MarginLeft(),
                    job_.PageHeight() - job_.MarginBottom() - 1);
    setDetailTabs();
    memoWidth_ =
        int((job_.SectionRight() - job_.SectionLeft() - 0.25) * layout::DisplayPixelsPerInch());
    pageHeader();
    const bool manyLines = report_.linesPerRecord() > 1;
    int printed = 0;
    while (!addresses.eof() && !(run_.stopRequested && run_.stopRequested())) {
        if (!roomFor(report_.linesPerRecord()))
            newPage();
        const ReportRecord record = RecordOf(addresses);
        printRecord(record);
        if (run_.printCodes && !record.codes.isEmpty())
            printCodes(record.codes);
        if (run_.printMemo)
            printMemo(addresses.fieldText(QStringLiteral("MEMO")));
        if (manyLines && job_.LinesRemaining() > 3) {
            job_.SelectPen(Qt::lightGray, pageout::PenStyle::Solid, 1);
            job_.PenMoveTo(job_.SectionLeft(), job_.CurrentY());
            job_.PenLineTo(job_.PageWidth() - job_.MarginLeft() + job_.MarginRight(),
                           job_.CurrentY());
            job_.SelectPen(Qt::black, pageout::PenStyle::Solid, -1);
            job_.AdvanceLine();
        }
        ++printed;
        if (run_.afterRecord)
            run_.afterRecord(printed);
        addresses.next();
    }
    return printed;
}

} // namespace

ReportRecord RecordOf(const data::TTable& t) {
    return {field(t, "PREFIX"), field(t, "FNAME"), field(t, "MIDDLE"),  field(t, "LNAME"),
            field(t, "TITLE"),  field(t, "ORG"),   field(t, "STREET"),  field(t, "CITY"),
            field(t, "STATE"),  field(t, "ZIP"),   field(t, "COUNTRY"), field(t, "PHONE"),
            field(t, "FAX"),    field(t, "EMAIL"), field(t, "DATE"),    field(t, "CODES")};
}

int PrintBuiltInReport(pageout::TBasePageJob& job, data::TTable& addresses, const BuiltInRun& run) {
    BuiltInPrinter printer(job, run);
    return printer.print(addresses);
}

} // namespace reports
