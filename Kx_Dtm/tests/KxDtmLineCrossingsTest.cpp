// The crossing check of the line import: four lines of which two cross between their points and two share a
// point, listed with the crossing's east and north; and the sweep against the plain loop over every pair of lines
// (KxDrawBase::CalcIntersection of each pair, filtered by the same rule) on random breaklines with arcs.

#include "linetasks/KxDtmLineCrossings.h"

#include "drawing/KxDrawBase.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kxdtmlinecrossingstest
{
using Line = std::vector<tagPOLYVERTEX>;

Line CrossLine(std::initializer_list<std::pair<double, double>> points)
{
    Line line;
    for (const auto& [x, y] : points)
        line.push_back(tagPOLYVERTEX{x, y, 100.0, 0.0, 0.0, 0});
    return line;
}

/// Whether a vertex of one of the lines (the project points) lies within the tolerance.
KxDtmLineCrossings::NearPoint NearVertexOf(const std::vector<Line>& lines)
{
    return [&lines](double x, double y, double tolerance) {
        for (const Line& line : lines)
            for (const tagPOLYVERTEX& v : line)
                if (std::hypot(v.x - x, v.y - y) <= tolerance) return true;
        return false;
    };
}

TEST(KxDtmLineCrossings, TwoLinesCrossingBetweenTheirPointsAreListedWithEastAndNorth)
{
    const std::vector<Line> lines = {
        CrossLine({{1000.0, 2000.0}, {1010.0, 2010.0}, {1020.0, 2010.0}}), // A
        CrossLine({{1000.0, 2010.0}, {1010.0, 2000.0}}),                   // B crosses A at (1005, 2005)
        CrossLine({{1010.0, 2010.0}, {1010.0, 2030.0}}),                   // C starts at A's vertex
        CrossLine({{1030.0, 2000.0}, {1015.0, 2010.0}, {1030.0, 2030.0}}), // D: A's leg passes D's vertex
    };
    std::vector<KxDtmLineCrossing> crossings;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(KxDtmLineCrossings::Find(lines, NearVertexOf(lines), crossings, feedback));
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0].first, 0);
    EXPECT_EQ(crossings[0].second, 1);
    EXPECT_NEAR(crossings[0].x, 1005.0, 1e-9);
    EXPECT_NEAR(crossings[0].y, 2005.0, 1e-9);

    feedback.AnswerNext(-2); // "Lieber nicht"
    const std::vector<QString> names = {QStringLiteral("  Graben "), QStringLiteral("Weg"), QStringLiteral("C"),
                                        QStringLiteral("D")};
    EXPECT_FALSE(KxDtmLineCrossings::ReportAndAsk(crossings, names, feedback));
    ASSERT_EQ(feedback.Notes().size(), 3);
    EXPECT_EQ(feedback.Notes()[0], QString::fromUtf8("LineDlg: Die in das DGM zu importierenden Linien schneiden sich. "
                                                     "Es wurden folgende Schnittpunkte gefunden:"));
    EXPECT_EQ(feedback.Notes()[1],
              QStringLiteral("LineDlg: Erste Linie      Zweite Linie     Schnittpunkt (Rechts, Hoch)"));
    EXPECT_EQ(feedback.Notes()[2],
              QStringLiteral("LineDlg: Graben           Weg                  1005.000     2005.000"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmLineCrossings::kGoOnAnyway);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Die zu importierenden Linien schneiden sich (1 Schnittpunkte gefunden).")));
    feedback.AnswerNext(1);
    EXPECT_TRUE(KxDtmLineCrossings::ReportAndAsk(crossings, names, feedback));
    // nothing to report asks nothing
    EXPECT_TRUE(KxDtmLineCrossings::ReportAndAsk({}, names, feedback));
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST(KxDtmLineCrossings, LinesTouchingAtAnEndOrMeetingInAProjectPointDoNotCross)
{
    const std::vector<Line> lines = {
        CrossLine({{0.0, 0.0}, {10.0, 0.0}}),
        CrossLine({{5.0, 0.0}, {5.0, 5.0}}),    // ends on the first line
        CrossLine({{2.0, -1.0}, {2.0, 1.0}}),   // crosses at (2, 0), where a project point stands
        CrossLine({{8.0, -1.0}, {8.0, 1.0}}),   // crosses at (8, 0)
    };
    const Line projectPoint = CrossLine({{2.00005, 0.0}});
    std::vector<Line> points = lines;
    points.push_back(projectPoint);
    std::vector<KxDtmLineCrossing> crossings;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(KxDtmLineCrossings::Find(lines, NearVertexOf(points), crossings, feedback));
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0].first, 0);
    EXPECT_EQ(crossings[0].second, 3);
    EXPECT_NEAR(crossings[0].x, 8.0, 1e-9);
}

/// Random breaklines of 20 vertices (some legs arcs) in a square, as the pair loop sees them.
std::vector<Line> RandomBreaklines(int count, double side, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, side);
    std::uniform_real_distribution<double> step(-15.0, 15.0);
    std::uniform_int_distribution<int> arc(0, 9);
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        Line line;
        double x = place(random), y = place(random);
        for (int k = 0; k < 20; ++k) {
            const double bulge = arc(random) == 0 ? 0.4 : 0.0;
            line.push_back(tagPOLYVERTEX{x, y, 0.0, k < 19 ? bulge : 0.0, 0.0, 0});
            x += step(random);
            y += step(random);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TEST(KxDtmLineCrossings, TheSweepGivesThePairsAndPointsOfThePairLoopInItsOrder)
{
    const std::vector<Line> lines = RandomBreaklines(300, 800.0, 7u);
    const auto near = NearVertexOf(lines);
    std::vector<KxDtmLineCrossing> expected;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            std::vector<KxPoint> points;
            std::vector<double> s1, s2;
            KxDrawBase::CalcIntersection(lines[i], lines[j], points, 0, 0, &s1, &s2, 0.0001, nullptr, nullptr);
            for (const KxPoint& p : points) {
                const auto atEnd = [&p](const Line& l) {
                    return std::hypot(l.front().x - p.x, l.front().y - p.y) <= 0.0001 ||
                           std::hypot(l.back().x - p.x, l.back().y - p.y) <= 0.0001;
                };
                if (atEnd(lines[i]) || atEnd(lines[j]) || near(p.x, p.y, 0.0001)) continue;
                expected.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), p.x, p.y});
            }
        }
    ASSERT_GT(expected.size(), 50u);
    std::vector<KxDtmLineCrossing> crossings;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(KxDtmLineCrossings::Find(lines, near, crossings, feedback));
    ASSERT_EQ(crossings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(crossings[k].first, expected[k].first) << k;
        EXPECT_EQ(crossings[k].second, expected[k].second) << k;
        EXPECT_EQ(crossings[k].x, expected[k].x) << k;
        EXPECT_EQ(crossings[k].y, expected[k].y) << k;
    }
    // progress every 20th line of the sweep
    EXPECT_EQ(feedback.Percents().size(), 15);
}

TEST(KxDtmLineCrossings, AStopInTheProgressEndsTheCheck)
{
    const std::vector<Line> lines = RandomBreaklines(100, 300.0, 11u);
    std::vector<KxDtmLineCrossing> crossings;
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    EXPECT_FALSE(KxDtmLineCrossings::Find(lines, {}, crossings, feedback));
    EXPECT_TRUE(crossings.empty());
}
} // namespace kxdtmlinecrossingstest
