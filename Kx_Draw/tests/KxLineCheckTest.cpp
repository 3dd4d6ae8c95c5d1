// The geometry check of a line (spikes, repeated segments, self-intersections) with its questions, and the height
// commands of the vertex list. Expected values: tests/data/linecheck/linecheck.py (shapely is_simple, numpy interp
// by length) with its output linecheck.out.

#include "elements/KxLineCheck.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineHeights.h"
#include "elements/KxDrawLineVertices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kxlinechecktest
{
using Points = std::vector<std::pair<double, double>>;

// Runs the line check on small hand-made polylines and the height commands on a vertex list built
// from such points. The check looks for spikes, then repeated segments, then self-intersections,
// and puts a question for each kind it finds; a recording feedback supplies the answers, which
// must be queued before Check is called. Accepting moves on to the next kind, declining ends the
// check and returns the rows to mark. The two halves meet in the stations: the lengths along the
// line computed by the check are what the height commands interpolate over.
std::vector<tagPOLYVERTEX> Line(const Points& points)
{
    std::vector<tagPOLYVERTEX> vertices;
    for (const auto& [x, y] : points) {
        // Only x and y are set here; height and bulge keep the vertex's defaults, and tests that
        // need other values write them into the returned list.
        tagPOLYVERTEX v;
        v.x = x;
        v.y = y;
        vertices.push_back(v);
    }
    return vertices;
}

// The two expectations check each other: a line is simple exactly when its number of crossings is
// 0.
struct CrossingCase
{
    const char* name;
    Points points;
    bool simple; // shapely is_simple
    int crossings;
};

TEST(KxLineCheckTest, SelfIntersectionsAgreeWithShapely)
{
    // Shared end points do not count: the closed square returns to (0, 0) and stays at 0, and the
    // figure eight counts only its crossing at (1, 1). The spiral's last segment runs down x = 1
    // and cuts the first one at (1, 0), whereas the near miss stops 0.001 above it.
    const std::vector<CrossingCase> cases{
        {"figure eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}, false, 1},
        {"closed square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, true, 0},
        {"open zigzag", {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, true, 0},
        {"pentagram", {{0, 10}, {5.878, -8.09}, {-9.511, 3.09}, {9.511, 3.09}, {-5.878, -8.09}, {0, 10}}, false, 5},
        {"spiral back across", {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, -1}}, false, 1},
        {"open hook", {{0, 0}, {0, 3}, {3, 3}, {3, 0}}, true, 0},
        {"near miss", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 0.001}}, true, 0},
    };
    for (const CrossingCase& c : cases) {
        const KxLineCheck::Finding found = KxLineCheck(Line(c.points)).FindSelfIntersections();
        EXPECT_EQ(found.count, c.crossings) << c.name;
        EXPECT_EQ(found.count == 0, c.simple) << c.name;
    }
}

TEST(KxLineCheckTest, TheFigureEightMarksTheEndRowsOfBothCrossingSegments)
{
    const KxLineCheck::Finding found =
        KxLineCheck(Line({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}})).FindSelfIntersections();
    // A segment is named by the row of its end vertex: the crossing ones run from row 0 to 1 and
    // from row 2 to 3, hence 1 and 3.
    EXPECT_EQ(found.rows, (std::vector<int>{1, 3}));
}

TEST(KxLineCheckTest, ABackAndForthSegmentAsksTheSpikeQuestionOnce)
{
    KxRecordingFeedback feedback;
    // The answer 1 accepts. The way back along the same segment is reported as a spike only, not
    // again as a repeated segment, so one queued answer is enough.
    feedback.AnswerNext(1);
    const KxLineCheck check(Line({{0, 0}, {2, 0}, {0, 0}, {0, 3}}));
    const KxLineCheck::Outcome outcome = check.Check(feedback, 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& asked = feedback.Questions().front().question;
    EXPECT_EQ(asked.module, QStringLiteral("DrawEdit"));
    EXPECT_EQ(asked.picture, 1085u);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die Polylinie führt in 1 Segmenten zu einem Punkt und sofort wieder zurück.\n\n"
                             "Wollen Sie dies akzeptieren?"));
    EXPECT_FALSE(outcome.declined);
    EXPECT_TRUE(outcome.marked.empty());
}

TEST(KxLineCheckTest, DecliningTheSpikeQuestionMarksTheTipAndStops)
{
    KxRecordingFeedback feedback;
    // The answer -2 declines. The last segment runs down x = 2 through the tip (2, 0), but no
    // further question follows once the first has been declined.
    feedback.AnswerNext(-2);
    const KxLineCheck::Outcome outcome =
        KxLineCheck(Line({{0, 0}, {2, 0}, {0, 0}, {0, 2}, {2, 2}, {2, -1}})).Check(feedback, 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(outcome.declined);
    // Row 1 is the tip, the vertex where the line turns back; the rows before and after it stay
    // unmarked.
    EXPECT_EQ(outcome.marked, std::vector<int>{1});
    EXPECT_EQ(outcome.faults, 1);
}

TEST(KxLineCheckTest, DecliningRepeatedSegmentsAfterAcceptingTheSpikeMarksOnlyTheRepeatedOnes)
{
    // B A B C A B: a spike at row 1; segment 1 (B-A) comes back reversed and segment 2 (A-B) equal as segment 5
    KxRecordingFeedback feedback;
    // Answers are used up in the order they were queued: the first accepts the spike, the second
    // declines the repeated segments.
    feedback.AnswerNext(1);
    feedback.AnswerNext(-2);
    const KxLineCheck::Outcome outcome =
        KxLineCheck(Line({{2, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 0}, {2, 0}})).Check(feedback, 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().at(1), QStringLiteral("In dieser Linie sind 2 Segmente mehrfach definiert.\n\n"
                                                        "Wollen Sie dies akzeptieren?"));
    EXPECT_TRUE(outcome.declined);
    // Row 1 is marked as the end of a repeated segment, not as the accepted spike. The number of
    // faults is that of the declined question, 2, and not the number of marked rows, 3.
    EXPECT_EQ(outcome.marked, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(outcome.faults, 2);
}

TEST(KxLineCheckTest, HeightsAndOppositeArcsDecideWhatCountsAsTheSameSegment)
{
    struct Case
    {
        const char* name;
        double z2;     // height of the returning vertex
        double bulge0; // bulge of the way out
        double bulge1; // bulge of the way back
        int spikes;
    };
    // Heights are compared with a tolerance between 1e-8 and 1e-6. An arc run backwards has the
    // opposite sign of bulge, so 0.4 out and -0.4 back is the same curve, while 0.4 both ways bows
    // to the other side of the chord and encloses an area.
    const std::vector<Case> cases{
        {"straight back", 0.0, 0.0, 0.0, 1},
        {"back 1e-8 higher", 1e-8, 0.0, 0.0, 1},
        {"back 1e-6 higher", 1e-6, 0.0, 0.0, 0},
        {"back along the same arc", 0.0, 0.4, -0.4, 1},
        {"back along the mirrored arc", 0.0, 0.4, 0.4, 0},
    };
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> line = Line({{0, 0}, {2, 0}, {0, 0}});
        // A bulge belongs to the vertex where its segment starts: vertex 0 shapes the way out,
        // vertex 1 the way back.
        line[0].bulge = c.bulge0;
        line[1].bulge = c.bulge1;
        line[2].z = c.z2;
        EXPECT_EQ(KxLineCheck(line).FindSpikes().count, c.spikes) << c.name;
    }
}

TEST(KxLineCheckTest, AnAcceptedLineAsksNothingMoreAndIsNotDeclined)
{
    KxRecordingFeedback feedback;
    // No answer is queued for this line because no question may come; the same feedback then
    // serves the second check, so its single question must stem from that one.
    const KxLineCheck::Outcome clean = KxLineCheck(Line({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}})).Check(feedback, 0);
    EXPECT_FALSE(clean.declined);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    feedback.AnswerNext(1);
    const KxLineCheck::Outcome accepted =
        KxLineCheck(Line({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}})).Check(feedback, 0);
    EXPECT_FALSE(accepted.declined);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die Linie schneidet sich 1 mal selbst.\n\nWollen Sie dies akzeptieren?"));
}

TEST(KxLineCheckTest, TheStationOfAnArcIsItsLength)
{
    // a half circle of radius 1 (bulge 1) from (0,0) to (2,0), then 3 straight
    std::vector<tagPOLYVERTEX> line = Line({{0, 0}, {2, 0}, {5, 0}});
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees.
    line[0].bulge = 1.0;
    const std::vector<double> stations = KxLineCheck(line).Stations();
    ASSERT_EQ(stations.size(), 3u);
    // The arc counts with its length pi, not with its chord 2, and the straight part adds 3 to it:
    // 6.14159 at the last vertex, where chords alone would give 5.
    EXPECT_NEAR(stations[1], 3.141592653589793, 1e-12);
    EXPECT_NEAR(stations[2], 6.141592653589793, 1e-12);
}

// ---- Heights ------------------------------------------------------------------------------------------------------

/// A plan list of the points with the height texts.
KxDrawLineVertices List(const Points& points, const QStringList& heights)
{
    KxDrawLineVertices list(nullptr, true);
    // Reading past the end of the height texts yields an empty string, so a shorter list simply
    // leaves the remaining vertices without a height.
    for (std::size_t i = 0; i < points.size(); ++i)
        list.InsertRow(list.RowCount() - 1,
                       list.MakeRow(QString(), KxPoint(points[i].first, points[i].second), heights.value(int(i))));
    return list;
}

// Returns the cells as text, so comparisons also cover the number of decimals and tell an empty
// height from a zero one.
QStringList Heights(const KxDrawLineVertices& list)
{
    QStringList heights;
    for (int i = 0; i < list.VertexRowCount(); ++i)
        heights << list.Cell(i, KxDrawLineVertices::kHeight);
    return heights;
}

// Gives one station per vertex, as the height commands expect; the points must be the same ones
// the list was built from, or rows and lengths no longer match.
std::vector<double> Stations(const Points& points)
{
    return KxLineCheck(Line(points)).Stations();
}

TEST(KxDrawLineHeightsTest, InterpolationFollowsTheLengthAlongTheLine)
{
    struct Case
    {
        const char* name;
        Points points;
        QString expected; // numpy interp by length
    };
    // With heights 10 and 20 at the ends, the first case gives 10 + 10 * 1/4 = 12.5. In the second
    // the middle vertex lies 3 along a path of 3 + 4, so 10 + 10 * 3/7 = 14.286; going by x alone
    // would already give 20 there.
    const std::vector<Case> cases{
        {"a quarter of the way", {{0, 0}, {1, 0}, {4, 0}}, QStringLiteral("12.500")},
        {"round a corner", {{0, 0}, {3, 0}, {3, 4}}, QStringLiteral("14.286")},
    };
    for (const Case& c : cases) {
        KxDrawLineVertices list = List(c.points, {QStringLiteral("10"), QString(), QStringLiteral("20")});
        KxDrawLineHeights heights(list, Stations(c.points));
        // -2 is no row number, so a call that left its outputs untouched would fail the
        // comparison.
        int above = -2;
        int below = -2;
        heights.FindHeightNeighbours(1, &above, &below);
        EXPECT_EQ(above, 0) << c.name;
        EXPECT_EQ(below, 2) << c.name;
        ASSERT_TRUE(heights.InterpolateRow(1)) << c.name;
        EXPECT_EQ(list.Cell(1, KxDrawLineVertices::kHeight), c.expected) << c.name;
    }
}

TEST(KxDrawLineHeightsTest, InterpolateAllGapsFillsEndsAndInterpolatesBetween)
{
    const Points points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    struct Case
    {
        const char* name;
        QStringList given;
        QStringList expected;
    };
    const QString e;
    // Before the first and after the last known height the nearest one is carried on, and its text
    // is copied as it stands: "10" stays "10". Between rows 1 and 4 the height rises by 10 over
    // three equal lengths, giving 13.333 and 16.667. With no height at all there is nothing to
    // start from and the cells stay empty.
    const std::vector<Case> cases{
        {"only the middle vertex", {e, e, QStringLiteral("5.000"), e, e, e}, QStringList(6, QStringLiteral("5.000"))},
        {"two heights",
         {e, QStringLiteral("10"), e, e, QStringLiteral("20"), e},
         {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("13.333"), QStringLiteral("16.667"),
          QStringLiteral("20"), QStringLiteral("20")}},
        {"no height", QStringList(6, e), QStringList(6, e)},
    };
    for (const Case& c : cases) {
        KxDrawLineVertices list = List(points, c.given);
        // The temporary object changes the list it was given, so the result is read from the list
        // afterwards.
        KxDrawLineHeights(list, Stations(points)).InterpolateAllGaps();
        EXPECT_EQ(Heights(list), c.expected) << c.name;
    }
}

TEST(KxDrawLineHeightsTest, RemovingZeroHeightsEmptiesEveryCellThatReadsZero)
{
    const Points points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    KxDrawLineVertices list = List(points, {QStringLiteral("0"), QStringLiteral("0.000"), QString(),
                                            QStringLiteral("1.5"), QStringLiteral("-0.0")});
    KxDrawLineHeights heights(list, Stations(points));
    // "0", "0.000" and "-0.0" are counted because the cell's value decides, not its spelling; the
    // cell that was already empty does not add to the count.
    EXPECT_EQ(heights.RemoveZeroHeights(), 3);
    EXPECT_EQ(Heights(list), (QStringList{QString(), QString(), QString(), QStringLiteral("1.5"), QString()}));
}

TEST(KxDrawLineHeightsTest, FillingNeedsNeighboursOrRowsBetweenThem)
{
    const Points points{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    KxDrawLineVertices list = List(points, {QStringLiteral("1"), QString(), QString(), QString()});
    KxDrawLineHeights heights(list, Stations(points));
    // Row 2 has a height above it, in row 0, but none below, so both ways of interpolating refuse.
    EXPECT_FALSE(heights.InterpolateRow(2));
    EXPECT_FALSE(heights.FillInterpolated(2));
    // A constant needs no second neighbour: with none below, the fill runs from the row after the
    // known height to the end of the line, rows 1 to 3.
    ASSERT_TRUE(heights.FillConstant(2, QStringLiteral("7")));
    EXPECT_EQ(Heights(list),
              (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")}));
    // now rows 1 and 3 are the neighbours of row 2: only row 2 lies between them
    ASSERT_TRUE(heights.FillConstant(2, QStringLiteral("8")));
    EXPECT_EQ(Heights(list),
              (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("7")}));
}
} // namespace kxlinechecktest
