#pragma once

// A report file ("BIN" + five digits + ".R" in sysdata\): the header, detail and footer bands'
// objects as three layout lists, then a list of the report's settings (see layout/FORMAT.md).
#include "reports/report_variables.h"

#include <QString>

class QIODevice;
class QObject;

namespace layout {
class TGBasePanel;
}

namespace reports {

// The three drawn bands of a report; the memo band holds no objects.
struct ReportBands {
    layout::TGBasePanel* header = nullptr;
    layout::TGBasePanel* detail = nullptr;
    layout::TGBasePanel* footer = nullptr;
};

// The settings list: the nine lengths in thousandths of an inch, the four use flags, the memo
// font and alignment, the default font, then the header, detail, memo and footer styles.
void WriteReportSettings(QIODevice& out, const ReportVariables& variables, double ppi);
// Reads the settings list into `variables`, which keep their values when the list is damaged
// (layout::LayoutError, with the reason).
void ReadReportSettings(QIODevice& in, ReportVariables& variables, double ppi);

// Writes the bands' objects (without record values) and the variables; the file is replaced
// whole or not at all. Throws layout::LayoutError when it cannot be written.
void SaveReportFile(const QString& path, const ReportBands& bands, const ReportVariables& variables,
                    double ppi);
// Reads a report file into the (empty) bands, the objects named among `owner`'s components, and
// into the variables. Nothing happens when the file is missing. On damage the objects read
// completely stay on their bands, the variables stay as they were, and layout::LayoutError
// says what is wrong.
void LoadReportFile(const QString& path, QObject& owner, const ReportBands& bands,
                    ReportVariables& variables, double ppi);

} // namespace reports
