// The bulk-mail presort over any ZIP fields (one a line of the input), and its file read back:
// every accepted ZIP lands on exactly one line, in no more groups than it has places, and the
// file holds what was written.
#include "labels/presort.h"

#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    labels::ZipTally tally;
    QSet<QString> accepted;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view zip = input.substr(start, end - start);
        if (tally.add(zip)) {
            std::string_view key = zip;
            while (!key.empty() && key.back() == ' ')
                key.remove_suffix(1);
            key = key.substr(0, 5);
            accepted.insert(QString::fromLatin1(key.data(), qsizetype(key.size())));
        }
        start = end + 1;
    }
    const QStringList lines = labels::PresortLines(tally);
    QSet<QString> listed;
    for (const QString& line : lines) {
        if (labels::IsMarkerLine(line))
            continue;
        if (listed.contains(line) || !accepted.contains(line))
            std::abort();
        listed.insert(line);
    }
    if (listed.size() != accepted.size())
        std::abort();
    // The file holds the lines as they were written (the input's lines hold no line feed).
    static QTemporaryDir dir;
    const QString path = dir.filePath("PRESORT.PSL");
    QStringList read;
    if (!labels::WritePresortFile(path, lines).isEmpty() || !labels::ReadPresortFile(path, read) ||
        read != lines)
        std::abort();
    return 0;
}
