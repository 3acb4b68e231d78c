#include "labels/zip_report.h"

#include "platform/dialogs.h"

namespace labels {

namespace {

constexpr double ColumnWidth = 1.875;
constexpr int Columns = 4;
constexpr double CellWidth = 0.625;

void drawHeaderAndFooter(pageout::TBasePageJob& job) {
    job.SetOriginShiftX(0);
    job.SetFontBold(true);
    job.MoveToPosition(job.SectionLeft(), job.SectionTop() - 0.25);
    job.PrintText(QStringLiteral("Zip Code Count Report"));
    job.MoveToPosition(job.SectionLeft(), job.SectionBottom() + 0.05);
    job.PrintText(QStringLiteral("Page %1").arg(job.CurrentPage()));
    job.SetFontBold(false);
}

// The frame and the column lines go over the lines of the page, whose shade would hide them.
void drawFrame(pageout::TBasePageJob& job) {
    job.SetOriginShiftX(0);
    job.SelectPen(Qt::black, pageout::PenStyle::Solid, -1);
    job.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
    job.DrawRectangle(job.SectionLeft(), job.SectionTop(), job.SectionRight(), job.SectionBottom());
    for (int column = 1; column < Columns; ++column) {
        const double x = job.SectionLeft() + column * ColumnWidth;
        job.PenMoveTo(x, job.SectionTop());
        job.PenLineTo(x, job.SectionBottom());
    }
}

void startColumn(pageout::TBasePageJob& job, int column) {
    // The cells start at 0 and move with the column.
    job.SetOriginShiftX(job.SectionLeft() + column * ColumnWidth);
    job.MoveToPosition(0, job.SectionTop());
}

} // namespace

void DrawZipReport(pageout::TBasePageJob& job, const QStringList& lines,
                   const std::function<bool()>& afterLine) {
    job.SetMargins(0.5, 1, 0.5, 1);
    job.ResetSection();
    job.SelectFont(QStringLiteral("Arial"), 10);
    job.ClearTabs();
    job.AddTab(0, pageout::CellJustify::Left, CellWidth, 5);
    job.AddTab(-1, pageout::CellJustify::Right, CellWidth, 5);
    drawHeaderAndFooter(job);
    int column = 0, line = 0;
    startColumn(job, column);
    for (const QString& text : lines) {
        if (job.Aborted())
            break;
        if (job.LinesRemaining() < 1) {
            if (++column == Columns) {
                drawFrame(job);
                job.StartNewPage();
                job.SelectFont(QStringLiteral("Arial"), 10);
                drawHeaderAndFooter(job);
                column = 0;
            }
            startColumn(job, column);
            line = 0;
        }
        const int shade = line % 2 == 0 ? 5 : 0;
        job.NextCell(std::nullopt, shade);
        job.PrintText(text.left(5));
        job.NextCell(std::nullopt, shade);
        job.PrintText(text.mid(5, 12).trimmed());
        job.AdvanceLine();
        ++line;
        if (afterLine && !afterLine())
            break;
    }
    if (!job.Aborted())
        drawFrame(job);
}

TZipReport::TZipReport(const QStringList& lines, pageout::PageStream* stream, QWidget* parent)
    : TStoppableStatusForm(
          [lines](pageout::TBasePageJob& job, const std::function<bool()>& stopped) {
              DrawZipReport(job, lines, [&stopped] { return !stopped(); });
          },
          stream,
          {[] {
               return platform::ConfirmYesNo(QStringLiteral("Cancel Printing?"),
                                             QStringLiteral("CANCEL"));
           },
           QStringLiteral("\rPreview Canceled!"), QStringLiteral("\rPrint Canceled!"),
           QStringLiteral("\rPreview Ready!"), QStringLiteral("\rPrint Completed!")},
          parent) {
    setObjectName(QStringLiteral("ZipReport"));
}

} // namespace labels
