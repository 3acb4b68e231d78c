#include "labels/label_run.h"

#include "labels/presort.h"

#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/label_panel.h"
#include "pageout/page_job.h"

namespace labels {

namespace {

constexpr double MarkerIndent = 0.15;
constexpr double MarkerFontSize = 8;

QString zipKey(const data::TTable& addresses) {
    return addresses.fieldText(QStringLiteral("ZIP")).left(5);
}

// The presort lines as the loop walks them: the line whose group is printing, and the next.
class GroupLines {
public:
    explicit GroupLines(LabelRun& run) : run_(run), lines_(run.presortLines) {}

    bool marker() const { return marker_; }
    const QString& current() const { return current_; }
    void clearMarker() { marker_ = false; }

    // Takes the next line: a marker goes to the first record, so that the loop prints it; a
    // ZIP is sought in the ZIP order, and a ZIP without records gives way to the next line.
    // With no line left the table moves past its end, which ends the loop.
    void fetch() {
        while (!lines_.isEmpty()) {
            current_ = lines_.takeFirst();
            if (IsMarkerLine(current_)) {
                marker_ = true;
                run_.addresses->first();
                return;
            }
            bool found = false;
            try {
                found =
                    run_.engine->seek(current_.toUpper()) && zipKey(*run_.addresses) == current_;
            } catch (const std::exception&) {
                found = false; // a line the table's code page cannot hold names no record
            }
            if (found)
                return;
        }
        run_.addresses->last();
        run_.addresses->next();
    }

private:
    LabelRun& run_;
    QStringList lines_;
    QString current_;
    bool marker_ = false;
};

} // namespace

PositionMask AllPositions() {
    PositionMask mask;
    mask.fill(true);
    return mask;
}

bool AnyPositionMarked(const PositionMask& mask, const SheetGeometry& sheet) {
    const int count = std::min(PositionCount(sheet), MaxPositions);
    for (int i = 0; i < count; ++i) {
        if (mask[std::size_t(i)])
            return true;
    }
    return false;
}

int PrintLabels(pageout::TBasePageJob& job, LabelRun& run) {
    data::TTable& addresses = *run.addresses;
    const SheetGeometry& sheet = run.sheet;
    if (!PrintableSheet(sheet) || !AnyPositionMarked(run.mask, sheet))
        return 0;
    // Counters and counted serial numbers of barcodes start afresh with every run.
    run.surface->ResetCounter();
    GroupLines lines(run);
    if (run.presort)
        lines.fetch();
    int printed = 0;
    int column = -1, row = 0, copy = 0;
    // An aborted job ends at its next drawing call; a label drawing nothing ends it here.
    while (!addresses.eof() && !job.Aborted() && !(run.stopRequested && run.stopRequested())) {
        if (++column + 1 > sheet.across) {
            column = 0;
            if (++row + 1 > sheet.down) {
                row = 0;
                job.StartNewPage();
            }
        }
        if (!run.mask[std::size_t(PositionIndex(sheet, column, row))])
            continue;
        const QPointF at = LabelOrigin(sheet, column, row);
        job.SelectBrush(Qt::black, pageout::BrushStyle::Clear);
        job.SelectPen(Qt::black, pageout::PenStyle::Solid, -1, pageout::PenMode::Copy);
        job.SelectFont(QStringLiteral("Arial"), MarkerFontSize);
        if (run.presort && lines.marker()) {
            job.TextInRect(job.PageRect(at.x(), at.y(), at.x() + sheet.horizontalPitch,
                                        at.y() + sheet.verticalPitch),
                           at.x() + MarkerIndent, at.y() + sheet.verticalPitch / 3,
                           lines.current());
            ++printed;
        } else {
            run.surface->RefreshDataValues();
            run.surface->PrintObjects(job, at.x(), at.y());
            run.surface->AfterItemPrinted();
            ++printed;
            if (++copy < run.copies)
                continue;
        }
        copy = 0;
        if (!run.presort) {
            addresses.next();
        } else if (lines.marker()) {
            addresses.next();
            lines.clearMarker();
            lines.fetch();
        } else {
            addresses.next();
            if (addresses.eof() || zipKey(addresses) != lines.current())
                lines.fetch();
        }
        if (run.afterRecord)
            run.afterRecord();
    }
    return printed;
}

} // namespace labels
