#include "pageout/calibration_sheet.h"

#include "pageout/canvas_job.h"
#include "pageout/page_job.h"
#include "pageout/test_sheet.h"

#include <cmath>

namespace pageout {

namespace {

constexpr double Arm = 0.15; // from the centre of a cross to the end of each line
constexpr double Ring =
    0.11; // radius of the rings around the crosses to measure; labels lie beyond

void drawCross(TBasePageJob& job, double x, double y) {
    job.PenMoveTo(x - Arm, y);
    job.PenLineTo(x + Arm, y);
    job.PenMoveTo(x, y - Arm);
    job.PenLineTo(x, y + Arm);
    job.MoveToPosition(x + Ring + 0.02, y + 0.02);
    job.PrintText(QStringLiteral("%1, %2").arg(x).arg(y));
}

} // namespace

QPointF CalibrationNearCross() {
    return {1, 1};
}

QPointF CalibrationFarCross(double pageWidth, double pageHeight) {
    return {std::max(1.0, std::floor(pageWidth - 1)), std::max(1.0, std::floor(pageHeight - 1))};
}

void DrawCalibrationSheet(TBasePageJob& job) {
    DrawEdgeRulers(job);
    const double width = job.PageWidth(), height = job.PageHeight();

    job.SelectFont(QStringLiteral("DejaVu Sans"), 9);
    job.SelectBrush(Qt::white, BrushStyle::Clear);
    const QStringList lines = {
        QStringLiteral("Printer calibration sheet for %1, printed without calibration.")
            .arg(job.DeviceName()),
        QStringLiteral("Measure from the left edge and from the top edge of the sheet to the "
                       "centres of the two ringed crosses,"),
        QStringLiteral("and enter the four measures in inches in Printer Calibration.")};
    double y = 0.42;
    for (const QString& line : lines) {
        job.MoveToPosition(1.2, y);
        job.PrintText(line);
        y += job.LineHeight();
    }

    job.SelectPen(Qt::black, PenStyle::Solid, -1);
    job.SelectFont(QStringLiteral("DejaVu Sans"), 5);
    for (double cy = 1; cy <= height - 1; ++cy)
        for (double cx = 1; cx <= width - 1; ++cx)
            drawCross(job, cx, cy);
    for (const QPointF cross : {CalibrationNearCross(), CalibrationFarCross(width, height)})
        job.DrawEllipse(cross.x() - Ring, cross.y() - Ring, cross.x() + Ring, cross.y() + Ring);
}

bool PrintCalibrationSheet() {
    TPagePrinter printer;
    printer.SetTitle(QStringLiteral("Corvane calibration sheet"));
    printer.Calibrated = false;
    printer.OnPrint = DrawCalibrationSheet;
    return printer.RunJob();
}

} // namespace pageout
