#include "reports/report_variables.h"

#include <cmath>

namespace reports {

namespace {

int inchesToPixels(double inches, double ppi) {
    return int(std::trunc(ppi * inches));
}

} // namespace

void ResetForNewReport(ReportVariables& variables, double ppi) {
    ReportVariables fresh;
    fresh.pageWidth = inchesToPixels(8.5, ppi);
    fresh.pageHeight = inchesToPixels(11, ppi);
    fresh.leftMargin = fresh.topMargin = fresh.rightMargin = fresh.bottomMargin =
        inchesToPixels(0.5, ppi);
    fresh.headerStyle = variables.headerStyle;
    fresh.detailStyle = variables.detailStyle;
    fresh.memoStyle = variables.memoStyle;
    fresh.footerStyle = variables.footerStyle;
    variables = fresh;
}

ReportVariables& SharedReportVariables() {
    static ReportVariables variables;
    return variables;
}

// Multiplying before dividing keeps whole results whole at a whole-number ppi (816 pixels are
// 8500 thousandths and back), where a factor of 0.001 would round below them.
int PixelsToThousandths(int pixels, double ppi) {
    return ppi > 0 ? int(std::trunc(double(pixels) * 1000.0 / ppi)) : 0;
}

int ThousandthsToPixels(int thousandths, double ppi) {
    return int(std::trunc(double(thousandths) * ppi / 1000.0));
}

} // namespace reports
