#pragma once

// A record's memo broken into the lines a report prints, as a multi-line text box of the
// report's width shows them on the screen.
#include <QFont>
#include <QString>
#include <QStringList>

namespace reports {

// The screen font of a report font: `points` at the display's pixels per inch.
QFont ScreenFont(const QString& name, double points, bool bold = false, bool italic = false);

// The memo's lines at `widthPixels`. A memo that makes one line, empty after trimming, makes
// none: a blank memo prints nothing.
QStringList MemoLines(const QString& memo, const QFont& screenFont, int widthPixels);

} // namespace reports
