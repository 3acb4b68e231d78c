#include "reports/designed_report_run.h"

#include "reports/memo_lines.h"
#include "reports/report_paper.h"

#include "data/table_object.h"
#include "layout/data_panel.h"
#include "pageout/page_job.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace reports {

QColor ShadeColour(const BandStyle& style) {
    const int mixed = MixedShade(style.shadeColor, style.shadePercent);
    return QColor(mixed & 0xff, (mixed >> 8) & 0xff, (mixed >> 16) & 0xff);
}

int RecordsPerPage(double printableHeight, double detailHeight) {
    if (detailHeight <= 0)
        return 0; // no limit: a band of no height never fills the page
    return std::max(1, int(std::floor(printableHeight / detailHeight + 1e-9)));
}

void ChooseReportPaper(pageout::TBasePageJob& job, const ReportVariables& v, double ppi) {
    const Paper paper = PaperOf(v, ppi);
    job.SetOrientation(paper.orientation == Orientation::Landscape
                           ? pageout::Orientation::Landscape
                           : pageout::Orientation::Portrait);
    ReportVariables probe = v;
    SetPage(probe, paper, ppi);
    if (probe.pageWidth == v.pageWidth && probe.pageHeight == v.pageHeight) {
        job.ChoosePaper(paper.size == PaperSize::A4 ? 9 : 1, 0, 0);
        return;
    }
    // Any other size is asked for upright as a custom size, turned by the orientation.
    job.SetOrientation(v.pageWidth > v.pageHeight ? pageout::Orientation::Landscape
                                                  : pageout::Orientation::Portrait);
    const double shortSide = std::min(v.pageWidth, v.pageHeight) / ppi;
    const double longSide = std::max(v.pageWidth, v.pageHeight) / ppi;
    if (shortSide <= 0 || !job.ChoosePaper(0, longSide, shortSide))
        job.ChoosePaper(1, 0, 0);
}

namespace {

// Binds the bands to the table and lets them print for the run only.
class PrintingBands {
public:
    PrintingBands(const ReportBands& bands, data::TTable& addresses) : bands_(bands) {
        for (layout::TGBasePanel* band : list()) {
            if (auto* data = qobject_cast<layout::TGDataPanel*>(band))
                data->SetRecordSource(&addresses);
            band->ResetCounter();
            band->SetPrinting(true);
        }
    }
    ~PrintingBands() {
        for (layout::TGBasePanel* band : list())
            band->SetPrinting(false);
    }

private:
    QList<layout::TGBasePanel*> list() const {
        QList<layout::TGBasePanel*> bands;
        for (layout::TGBasePanel* band : {bands_.header, bands_.detail, bands_.footer})
            if (band)
                bands << band;
        return bands;
    }
    const ReportBands& bands_;
};

class DesignedPrinter {
public:
    DesignedPrinter(pageout::TBasePageJob& job, const DesignedRun& run)
        : job_(job), run_(run), v_(run.variables) {}

    int print(data::TTable& addresses);

private:
    double inches(int pixels) const { return pixels / run_.ppi; }
    double headerHeight() const { return v_.useHeader ? inches(v_.headerHeight) : 0; }
    double detailHeight() const { return v_.useDetail ? inches(v_.detailHeight) : 0; }
    double footerHeight() const { return v_.useFooter ? inches(v_.footerHeight) : 0; }
    void frame();
    void newPage();
    bool pageEmpty() const { return y_ <= job_.SectionTop() + 1e-9; }
    void shadeAndBorder(double x1, double y1, double x2, double y2, const BandStyle& style);
    void printMemo(const QString& memo);
    void selectMemoFont();

    pageout::TBasePageJob& job_;
    const DesignedRun& run_;
    const ReportVariables& v_;
    double y_ = 0;
};

void DesignedPrinter::shadeAndBorder(double x1, double y1, double x2, double y2,
                                     const BandStyle& style) {
    if (style.shadePercent > 0) {
        job_.SelectPen(Qt::black, pageout::PenStyle::Clear, 1);
        job_.SelectBrush(ShadeColour(style), pageout::BrushStyle::Solid);
        job_.DrawRectangle(x1 + 0.01, y1 + 0.01, x2, y2);
        job_.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
    }
    if (!(style.left || style.top || style.right || style.bottom))
        return;
    const int width = std::max(1, style.lineWidth);
    job_.SelectPen(Qt::black, pageout::PenStyle::Solid, -width);
    // A wide line is kept inside the rectangle.
    const double inset = width >= 2 ? width / 200.0 : 0;
    x1 += inset, y1 += inset, x2 -= inset, y2 -= inset;
    const auto edge = [this](double ax, double ay, double bx, double by) {
        job_.PenMoveTo(ax, ay);
        job_.PenLineTo(bx, by);
    };
    if (style.top)
        edge(x1, y1, x2, y1);
    if (style.right)
        edge(x2, y1, x2, y2);
    if (style.bottom)
        edge(x1, y2, x2, y2);
    if (style.left)
        edge(x1, y1, x1, y2);
}

void DesignedPrinter::frame() {
    const double left = job_.SectionLeft(), right = job_.SectionRight();
    const double top = job_.SectionTop(), bottom = job_.SectionBottom();
    if (v_.useHeader && run_.bands.header) {
        shadeAndBorder(left - 0.125, top - headerHeight(), right + 0.125, top, v_.headerStyle);
        run_.bands.header->PrintObjects(job_, left, top - headerHeight());
    }
    if (v_.useFooter && run_.bands.footer) {
        shadeAndBorder(left - 0.125, bottom, right + 0.125, bottom + footerHeight(),
                       v_.footerStyle);
        run_.bands.footer->PrintObjects(job_, left, bottom);
    }
    y_ = top;
}

void DesignedPrinter::newPage() {
    job_.StartNewPage(); // the frame is drawn by the new-page hook
}

void DesignedPrinter::selectMemoFont() {
    job_.SelectFont(v_.memoFont.name, v_.memoFont.size);
    job_.SetFontBold(v_.memoFont.bold);
    job_.SetFontItalic(v_.memoFont.italic);
}

void DesignedPrinter::printMemo(const QString& memo) {
    const int width = v_.pageWidth - v_.leftMargin - v_.rightMargin;
    QStringList lines = MemoLines(
        memo, ScreenFont(v_.memoFont.name, v_.memoFont.size, v_.memoFont.bold, v_.memoFont.italic),
        width);
    selectMemoFont();
    while (!lines.isEmpty()) {
        const double height = job_.LineHeight();
        int fit = int(std::floor((job_.SectionBottom() - y_) / height + 1e-9));
        if (fit <= 0 && !pageEmpty()) {
            newPage();
            selectMemoFont();
            continue;
        }
        // A page too short for one line still takes one, so the run always moves on.
        const int take = std::min<int>(std::max(fit, 1), int(lines.size()));
        const double left = job_.SectionLeft(), right = job_.SectionRight();
        shadeAndBorder(left - 0.125, y_, right + 0.125, y_ + take * height, v_.memoStyle);
        for (int i = 0; i < take; ++i) {
            const QString line = lines.takeFirst();
            job_.MoveToPosition(left, y_);
            switch (v_.memoAlignment) {
            case MemoAlignment::Right:
                job_.TextRightAt(line, right);
                break;
            case MemoAlignment::Centred:
                job_.TextCenteredAt(line, (left + right) / 2);
                break;
            case MemoAlignment::Left:
                job_.TextLeftAt(line, left);
                break;
            }
            y_ += height;
        }
        if (!lines.isEmpty()) {
            newPage();
            selectMemoFont();
        }
    }
}

int DesignedPrinter::print(data::TTable& addresses) {
    PrintingBands printing(run_.bands, addresses);
    job_.SetMargins(inches(v_.leftMargin) + 0.125, inches(v_.topMargin) + headerHeight(),
                    inches(v_.rightMargin) + 0.125, inches(v_.bottomMargin) + footerHeight());
    job_.ResetSection();
    job_.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
    job_.OnNewPage = [this](pageout::TBasePageJob&) { frame(); };
    frame();
    int printed = 0;
    while (!addresses.eof() && !(run_.stopRequested && run_.stopRequested())) {
        if (v_.useDetail && run_.bands.detail) {
            if (job_.SectionBottom() - y_ < detailHeight() - 1e-9 && !pageEmpty())
                newPage();
            shadeAndBorder(job_.SectionLeft() - 0.125, y_, job_.SectionRight() + 0.125,
                           y_ + detailHeight(), v_.detailStyle);
            run_.bands.detail->RefreshDataValues();
            run_.bands.detail->PrintObjects(job_, job_.SectionLeft(), y_);
            run_.bands.detail->AfterItemPrinted();
            y_ += detailHeight();
        }
        if (v_.useMemo)
            printMemo(addresses.fieldText(QStringLiteral("MEMO")));
        ++printed;
        if (run_.afterRecord)
            run_.afterRecord(printed);
        addresses.next();
        if (run_.oneRecordPerPage && !addresses.eof() &&
            !(run_.stopRequested && run_.stopRequested()))
            newPage();
    }
    job_.OnNewPage = nullptr;
    return printed;
}

} // namespace

int PrintDesignedReport(pageout::TBasePageJob& job, data::TTable& addresses,
                        const DesignedRun& run) {
    DesignedPrinter printer(job, run);
    return printer.print(addresses);
}

} // namespace reports
