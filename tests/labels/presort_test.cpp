// The bulk-mail presort's groups from ZIP tallies, and its file.
#include "labels/adc_table.h"
#include "labels/presort.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace labels;

// The lines for records with these ZIP fields, `count` records each.
QStringList presort(const std::vector<std::pair<std::string, int>>& zips) {
    ZipTally tally;
    for (const auto& [zip, count] : zips)
        for (int i = 0; i < count; ++i)
            tally.add(zip);
    return PresortLines(tally);
}

TEST(Presort, GroupsByFiveDigitsThenThreeDigitsThenCentres) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> zips;
        QStringList lines;
    } cases[] = {
        {"12 in 10001 make a five-digit group; 3 in 10002 fall to the centre of prefix 100",
         {{"10001", 12}, {"10002", 3}},
         {"** 5-digit 10001", "10001", "** ADC NEW YORK NY 100", "10002"}},
        {"4 each in 10002, 10003 and 10004 make a three-digit group of 12",
         {{"10002", 4}, {"10003", 4}, {"10004", 4}},
         {"** 3-digit 100", "10002", "10003", "10004"}},
        {"exactly 10 is a group, 9 is not",
         {{"62704", 10}, {"62705", 9}},
         {"** 5-digit 62704", "62704", "** ADC ST. LOUIS MO 630", "62705"}},
        {"a ZIP+4 counts by its first five characters; a letter first is left out",
         {{"10001-1234", 6}, {"10001", 4}, {"K1A 0B1", 20}, {" 10001", 20}},
         {"** 5-digit 10001", "10001"}},
        {"a prefix of no centre goes under Unknown, after the centres",
         {{"00012", 1}, {"96912", 1}, {"02108", 2}},
         {"** ADC BOSTON MA 021", "02108", "** ADC HONOLULU HI 967", "96912", "** Unknown",
          "00012"}},
        {"centres come in table order, their ZIPs in leftover order; three-digit groups of every "
         "digit come before them",
         {{"22101", 1}, {"20101", 1}, {"20601", 1}, {"55401", 5}, {"55402", 5}},
         {"** 3-digit 554", "55401", "55402", "** ADC DULLES VA 201", "20101", "22101",
          "** ADC SOUTHERN MD 206", "20601"}},
        {"five-digit groups of each digit first, in digit order",
         {{"90210", 10}, {"02108", 11}, {"02109", 1}},
         {"** 5-digit 02108", "02108", "** 5-digit 90210", "90210", "** ADC BOSTON MA 021",
          "02109"}},
        // A key that is not three digits up front is of no centre, though its characters
        // occur in a centre's list of prefixes ("1 2" in "...201 220...", "12" in "120").
        {"keys without three leading digits are of no centre",
         {{"1 234", 1}, {"12", 1}, {"0", 3}, {"0000", 1}},
         {"** Unknown", "1 234", "12"}},
        {"a ZIP holding asterisks stays a ZIP",
         {{"1**23", 10}, {"100**", 1}},
         {"** 5-digit 1**23", "1**23", "** ADC NEW YORK NY 100", "100**"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(presort(c.zips), c.lines) << c.what;
}

TEST(Presort, TheCentreTableHas96RowsAnd930PrefixesEachInOneRow) {
    const auto rows = AdcTable();
    ASSERT_EQ(rows.size(), 96u);
    QSet<QString> prefixes;
    int count = 0;
    for (const AdcRow& row : rows) {
        for (const QString& prefix : QString::fromLatin1(row.prefixes).split(u' ')) {
            EXPECT_EQ(prefix.size(), 3) << row.marker;
            prefixes.insert(prefix);
            ++count;
        }
    }
    EXPECT_EQ(count, 930);
    EXPECT_EQ(prefixes.size(), 930);
    EXPECT_STREQ(rows[25].marker, "FARGO ND  580");
    EXPECT_STREQ(rows[36].marker, "LAS VEGAS  NV 890");
    EXPECT_STREQ(rows[73].marker, "SAN JUAN PR  006");
    EXPECT_STREQ(rows[9].marker, "BURMINGHAM AL 350");
    EXPECT_STREQ(rows[63].prefixes, "040 041 042 043 044 045 046 049 047 048");
}

TEST(Presort, OnlyALineBeginningWithTwoAsterisksIsAMarker) {
    EXPECT_TRUE(IsMarkerLine("** Unknown"));
    EXPECT_TRUE(IsMarkerLine("** 5-digit 1**23"));
    EXPECT_FALSE(IsMarkerLine("1**23"));
    EXPECT_FALSE(IsMarkerLine("10001"));
}

TEST(Presort, TheFileHasOneLineForEachEntryEndedByCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PRESORT.PSL");
    const QStringList lines = {"** 5-digit 10001", "10001", "** Unknown", "00012"};
    ASSERT_EQ(WritePresortFile(path, lines), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "** 5-digit 10001\r\n10001\r\n** Unknown\r\n00012\r\n");
    QStringList read;
    ASSERT_TRUE(ReadPresortFile(path, read));
    EXPECT_EQ(read, lines);
    EXPECT_FALSE(WritePresortFile(dir.filePath("missing/PRESORT.PSL"), lines).isEmpty());
    EXPECT_FALSE(ReadPresortFile(dir.filePath("none.PSL"), read));
}

} // namespace
