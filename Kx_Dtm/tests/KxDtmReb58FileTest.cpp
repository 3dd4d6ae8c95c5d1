// KxDtmReb58File: the 058 and 049 records of REB terrain-model files read by horizon and written in both line
// layouts. Fixtures from tests/data/reb58/make-reb58.py, which writes them from the record layout tables; its
// comment gives the expected contents.

#include "model/KxDtmReb58File.h"

#include "KxDtmReb58Lines.h"

#include <gtest/gtest.h>

namespace kxdtmreb58filetest
{
// Drops the line numbers of the triangles, so that a whole list can be compared by corner names in
// one step; the lines are checked separately.
std::vector<std::array<QString, 3>> CornerNames(const std::vector<KxDtmReb58Triangle>& triangles)
{
    std::vector<std::array<QString, 3>> names;
    for (const auto& triangle : triangles)
        names.push_back(triangle.names);
    return names;
}

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.push_back(QString::fromLatin1(name));
    return list;
}
} // namespace kxdtmreb58filetest

using namespace kxdtmreb58filetest;

TEST(KxDtmReb58FileTest, HorizonsInTheOrderFirstMet)
{
    const QStringList lines = KxDtmReb58FixtureLines("two-horizons.reb");
    // Guards against a missing or shortened fixture, which would otherwise show up as a puzzling
    // difference further down.
    ASSERT_EQ(lines.size(), 12);
    std::vector<int> horizons;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmReb58File::Horizons(lines, horizons, defect));
    // Horizon 10 occurs in several records but is listed once.
    EXPECT_EQ(horizons, (std::vector<int>{10, 20}));
}

TEST(KxDtmReb58FileTest, TrianglesOfOneHorizonWithTheirLines)
{
    const QStringList lines = KxDtmReb58FixtureLines("two-horizons.reb");
    KxDtmFileDefect defect;
    std::vector<KxDtmReb58Triangle> triangles;
    ASSERT_TRUE(KxDtmReb58File::ReadTriangles(lines, 10, triangles, defect));
    // Only 8 columns of a corner are read: the 9-character name arrives without its first character.
    const std::vector<std::array<QString, 3>> expected{{"P1", "P2", "P5"}, {"P2", "P3", "P5"}, {"ONGNAME9", "P4", "P5"}};
    EXPECT_EQ(CornerNames(triangles), expected);
    ASSERT_EQ(triangles.size(), 3U);
    EXPECT_EQ(triangles[0].line, 2);
    EXPECT_EQ(triangles[2].line, 5);

    // The vector still holds the three triangles of horizon 10. Getting a single one back shows
    // that each read replaces the old content instead of adding to it.
    ASSERT_TRUE(KxDtmReb58File::ReadTriangles(lines, 20, triangles, defect));
    EXPECT_EQ(CornerNames(triangles), (std::vector<std::array<QString, 3>>{{"A", "B", "C"}}));
    // A horizon that does not occur is no defect: the read succeeds and leaves the list empty.
    ASSERT_TRUE(KxDtmReb58File::ReadTriangles(lines, 30, triangles, defect));
    EXPECT_TRUE(triangles.empty());
}

TEST(KxDtmReb58FileTest, LinesJoinBySequenceAndSkipSingleLineBorders)
{
    const QStringList lines = KxDtmReb58FixtureLines("two-horizons.reb");
    KxDtmFileDefect defect;
    std::vector<QStringList> chains;
    ASSERT_TRUE(KxDtmReb58File::ReadLines(lines, 10, chains, defect));
    // The nine P names form one chain because records that continue a line are joined. Q and R
    // stay apart, and a line of a single point, S1, is kept.
    const std::vector<QStringList> expected{Names({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}),
                                            Names({"Q1", "Q2"}), Names({"R1", "R2"}), Names({"S1"})};
    EXPECT_EQ(chains, expected);

    ASSERT_TRUE(KxDtmReb58File::ReadLines(lines, 20, chains, defect));
    EXPECT_EQ(chains, (std::vector<QStringList>{Names({"T1", "T2"})}));
}

TEST(KxDtmReb58FileTest, HorizonThatIsNoNumberStopsWithItsRecord)
{
    const QStringList lines = KxDtmReb58FixtureLines("bad-horizon.reb");
    ASSERT_EQ(lines.size(), 2);
    std::vector<int> horizons;
    std::vector<KxDtmReb58Triangle> triangles;
    KxDtmFileDefect defect;
    EXPECT_FALSE(KxDtmReb58File::Horizons(lines, horizons, defect));
    // Records are counted from 1, so 2 is the last of the two lines.
    EXPECT_EQ(defect.record, 2);
    EXPECT_FALSE(defect.reason.isEmpty());
    // Cleared so that the record checked next comes from the second call and is not left over from
    // the first.
    defect = {};
    // The bad record stops the reading although horizon 10 was asked for: with an unreadable
    // horizon it cannot be told whether the record belongs to it.
    EXPECT_FALSE(KxDtmReb58File::ReadTriangles(lines, 10, triangles, defect));
    EXPECT_EQ(defect.record, 2);
}

TEST(KxDtmReb58FileTest, TriangleRecordsAsWritten)
{
    const QStringList expected = KxDtmReb58FixtureLines("written.txt");
    ASSERT_EQ(expected.size(), 8);
    EXPECT_EQ(KxDtmReb58File::FormatTriangle(7, 12, {"ABCDEFGHIJ", "P2", "3"}), expected[0]);
    // The triangle number does not fit into 32 bits, so it must stay a 64-bit value on its whole
    // way into the record.
    EXPECT_EQ(KxDtmReb58File::FormatTriangle(99, 12345678901LL, {"1", "2", "3"}), expected[1]);
}

TEST(KxDtmReb58FileTest, LineRecordsInBothLayouts)
{
    // One fixture serves all written forms: entries 0 and 1 are triangles, 2 to 4 connected lines
    // and 5 to 7 single lines.
    const QStringList expected = KxDtmReb58FixtureLines("written.txt");
    ASSERT_EQ(expected.size(), 8);
    const std::vector<KxDtmReb58Chain> connected{{2, Names({"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"})},
                                                 {3, Names({"X1", "X2"})},
                                                 {0, Names({"B1", "B2"})}};
    // FormatLines takes the number by reference and moves it on, so a second call continues from
    // the first. It stands at 2 after three records here and is therefore no plain record count.
    std::int64_t lineNumber = 0;
    EXPECT_EQ(KxDtmReb58File::FormatLines(KxDtmReb58File::kConnectedLines, 5, connected, lineNumber),
              expected.mid(2, 3));
    EXPECT_EQ(lineNumber, 2);

    const std::vector<KxDtmReb58Chain> single{{2, Names({"N1", "N2", "N3"})}, {1, Names({"H1", "H2"})},
                                              {2, Names({"Z1"})}};
    // A chain of n names gives n - 1 segments: two from N1 to N3, one from H1 to H2 and none from
    // the lone Z1, three records in all.
    EXPECT_EQ(KxDtmReb58File::FormatLines(KxDtmReb58File::kSingleLines, 5, single, lineNumber), expected.mid(5, 3));
}

TEST(KxDtmReb58FileTest, WrittenRecordsReadBack)
{
    const std::vector<KxDtmReb58Chain> chains{{2, Names({"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"})},
                                              {0, Names({"B1", "B2", "B3"})}};
    std::int64_t lineNumber = 0;
    // Triangle and line records go into one list, so each reader must pick out its own kind. The
    // names are short enough for the eight columns that are read.
    QStringList lines{KxDtmReb58File::FormatTriangle(4, 1, {"P1", "P2", "P3"})};
    lines += KxDtmReb58File::FormatLines(KxDtmReb58File::kConnectedLines, 4, chains, lineNumber);
    lines += KxDtmReb58File::FormatLines(KxDtmReb58File::kSingleLines, 4, chains, lineNumber);
    KxDtmFileDefect defect;
    std::vector<KxDtmReb58Triangle> triangles;
    ASSERT_TRUE(KxDtmReb58File::ReadTriangles(lines, 4, triangles, defect));
    EXPECT_EQ(CornerNames(triangles), (std::vector<std::array<QString, 3>>{{"P1", "P2", "P3"}}));
    std::vector<QStringList> read;
    ASSERT_TRUE(KxDtmReb58File::ReadLines(lines, 4, read, defect));
    // Connected: the breakline across two records and the border as a line; single: the border segments
    // ("49  1  ") are passed over, the breakline comes back as one line per segment.
    ASSERT_EQ(read.size(), 2U + 8U);
    EXPECT_EQ(read[0], chains[0].names);
    EXPECT_EQ(read[1], chains[1].names);
    EXPECT_EQ(read[2], Names({"N1", "N2"}));
    EXPECT_EQ(read[9], Names({"N8", "N9"}));
}
