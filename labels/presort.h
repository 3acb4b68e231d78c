#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace labels {

// The records per ZIP of a presort: each record counts under the first five characters of its
// ZIP field (trailing blanks left off), looked up by exact text.
class ZipTally {
public:
    ZipTally();

    // Counts a ZIP field as the table stores it. A ZIP is left out (false) unless its first
    // character is a digit and, in plain byte order, "00000" <= key <= "99999-999".
    bool add(std::string_view zipField);
    // The distinct keys in byte order with their counts.
    std::vector<std::pair<std::string, unsigned>> sorted() const;

private:
    // Keys of five digits, by their number; other keys (shorter, or with other characters) by
    // text.
    std::vector<std::uint32_t> fiveDigits_;
    std::map<std::string, unsigned> others_;
};

// The lines of the presort file for a tally: per leading digit, five-digit groups (10 or more
// pieces), then three-digit groups (consecutive ZIPs of one prefix with 10 or more pieces
// together); then the groups of the area distribution centres, and last "** Unknown" with
// the ZIPs of no centre. Each group starts with its marker line ("** ...").
//
// A ZIP belongs to a centre when its first three characters are one of the centre's
// prefixes; a key shorter than three characters, or with a blank among them, is of no centre.
QStringList PresortLines(const ZipTally& tally);

// Whether a presort line is a group's marker: it begins with "**" (a ZIP line such as
// "1**23" is no marker).
bool IsMarkerLine(const QString& line);

// "PRESORT.PSL" in the program folder.
QString PresortFilePath();
// Writes the lines, each ended by CR LF, replacing the file whole; the file system's error
// when it cannot.
QString WritePresortFile(const QString& path, const QStringList& lines);
// The lines of a presort file; false when it cannot be read.
bool ReadPresortFile(const QString& path, QStringList& lines);

} // namespace labels
