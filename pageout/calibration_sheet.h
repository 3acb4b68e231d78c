#pragma once

#include <QPointF>

namespace pageout {

class TBasePageJob;

// The calibration sheet: rulers along the top and left edges and a cross at every whole inch
// from (1, 1) that lies at least an inch inside the sheet, each numbered with its place. Two
// crosses far apart are ringed: the ones the calibration dialog asks to measure. A printer
// job draws it without calibration, so that the measures show the printer's own error.
void DrawCalibrationSheet(TBasePageJob& job);

// Prints the sheet on the shared device's selected printer, without calibration; false when
// the job did not run (no printer, the PDF file's name not given).
bool PrintCalibrationSheet();

// The ringed crosses, in inches from the sheet's left and top edges: (1, 1), and the farthest
// cross of a sheet of that size.
QPointF CalibrationNearCross();
QPointF CalibrationFarCross(double pageWidth, double pageHeight);

} // namespace pageout
