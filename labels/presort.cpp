#include "labels/presort.h"

#include "labels/adc_table.h"
#include "platform/program_dir.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace labels {

namespace {

constexpr unsigned GroupMinimum = 10;
constexpr std::size_t KeyLength = 5;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view prefixOf(std::string_view key) {
    return key.substr(0, 3);
}

// The centre of each three-digit prefix, -1 for none.
const std::vector<int>& centreOfPrefix() {
    static const std::vector<int> centres = [] {
        std::vector<int> of(1000, -1);
        const auto rows = AdcTable();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const std::string_view prefixes = rows[row].prefixes;
            for (std::size_t at = 0; at + 3 <= prefixes.size(); at += 4)
                of[std::size_t((prefixes[at] - '0') * 100 + (prefixes[at + 1] - '0') * 10 +
                               (prefixes[at + 2] - '0'))] = int(row);
        }
        return of;
    }();
    return centres;
}

int centreOf(std::string_view key) {
    const std::string_view prefix = prefixOf(key);
    if (prefix.size() != 3 || !std::all_of(prefix.begin(), prefix.end(), isDigit))
        return -1;
    return centreOfPrefix()[std::size_t((prefix[0] - '0') * 100 + (prefix[1] - '0') * 10 +
                                        (prefix[2] - '0'))];
}

QString text(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

ZipTally::ZipTally() : fiveDigits_(100000, 0) {}

bool ZipTally::add(std::string_view zipField) {
    while (!zipField.empty() && zipField.back() == ' ')
        zipField.remove_suffix(1);
    const std::string_view key = zipField.substr(0, KeyLength);
    if (key.empty() || !isDigit(key.front()) || key < "00000" || key > "99999-999")
        return false;
    if (key.size() == KeyLength && std::all_of(key.begin(), key.end(), isDigit)) {
        unsigned number = 0;
        for (const char c : key)
            number = number * 10 + unsigned(c - '0');
        ++fiveDigits_[number];
    } else {
        ++others_[std::string(key)];
    }
    return true;
}

std::vector<std::pair<std::string, unsigned>> ZipTally::sorted() const {
    std::vector<std::pair<std::string, unsigned>> keys;
    for (std::uint32_t number = 0; number < fiveDigits_.size(); ++number) {
        if (fiveDigits_[number] == 0)
            continue;
        char digits[KeyLength];
        for (std::uint32_t n = number, i = KeyLength; i-- > 0; n /= 10)
            digits[i] = char('0' + n % 10);
        keys.emplace_back(std::string(digits, KeyLength), fiveDigits_[number]);
    }
    const auto middle = keys.size();
    keys.insert(keys.end(), others_.begin(), others_.end());
    std::inplace_merge(keys.begin(), keys.begin() + std::ptrdiff_t(middle), keys.end());
    return keys;
}

QStringList PresortLines(const ZipTally& tally) {
    using Entry = std::pair<std::string, unsigned>;
    const std::vector<Entry> keys = tally.sorted();
    QStringList output, threeDigit;
    std::vector<std::string> leftovers;
    // The keys are sorted, so each leading digit's list is one run of them.
    auto run = keys.begin();
    while (run != keys.end()) {
        const char digit = run->first.front();
        const auto runEnd = std::find_if(
            run, keys.end(), [digit](const Entry& e) { return e.first.front() != digit; });
        std::vector<Entry> remaining;
        for (auto e = run; e != runEnd; ++e) {
            if (e->second >= GroupMinimum)
                output << QStringLiteral("** 5-digit ") + text(e->first) << text(e->first);
            else
                remaining.push_back(*e);
        }
        auto group = remaining.begin();
        while (group != remaining.end()) {
            const std::string_view prefix = prefixOf(group->first);
            const auto groupEnd = std::find_if(group, remaining.end(), [prefix](const Entry& e) {
                return prefixOf(e.first) != prefix;
            });
            unsigned pieces = 0;
            for (auto e = group; e != groupEnd; ++e)
                pieces += e->second;
            if (pieces >= GroupMinimum) {
                threeDigit << QStringLiteral("** 3-digit ") + text(prefix);
                for (auto e = group; e != groupEnd; ++e)
                    threeDigit << text(e->first);
            } else {
                for (auto e = group; e != groupEnd; ++e)
                    leftovers.push_back(e->first);
            }
            group = groupEnd;
        }
        run = runEnd;
    }
    // Each centre takes its ZIPs in the order of the leftovers.
    const auto centres = AdcTable();
    std::vector<std::vector<const std::string*>> byCentre(centres.size());
    std::vector<const std::string*> unknown;
    for (const std::string& key : leftovers) {
        const int centre = centreOf(key);
        (centre < 0 ? unknown : byCentre[std::size_t(centre)]).push_back(&key);
    }
    output << threeDigit;
    for (std::size_t centre = 0; centre < centres.size(); ++centre) {
        if (byCentre[centre].empty())
            continue;
        output << QStringLiteral("** ADC ") + QLatin1String(centres[centre].marker);
        for (const std::string* key : byCentre[centre])
            output << text(*key);
    }
    if (!unknown.empty()) {
        output << QStringLiteral("** Unknown");
        for (const std::string* key : unknown)
            output << text(*key);
    }
    return output;
}

bool IsMarkerLine(const QString& line) {
    // Marker lines begin with "**"; a ZIP begins with a digit, whatever else it holds.
    return line.startsWith(QLatin1String("**"));
}

QString PresortFilePath() {
    return platform::ProgramDir() + QStringLiteral("PRESORT.PSL");
}

QString WritePresortFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("Unable to write ") + path
                                            : file.errorString();
    return {};
}

bool ReadPresortFile(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines.clear();
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << QString::fromLatin1(line);
    }
    return true;
}

} // namespace labels
