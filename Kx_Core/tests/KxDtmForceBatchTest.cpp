// Forcing segments through a batch that applies their line edits once for a run of them: the net, the answers and
// the reports come out as forcing each segment on its own, and the batch answers through the edits it holds.

#include "KxDtmFixture.h"

#include "dtm/KxDtmForceBatch.h"
#include "platform/KxTrace.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
struct ForceBatchCase
{
    const char* name;
    unsigned seed;
    int points;
    int layout;      // 0 random points, 1 an exact grid (points on the segments, repeated points in crossing polygons),
                     // 2 rows of points on a few lines (sides along them, quadrilaterals that must not be swapped)
    int style;       // 0 a polyline of near points, 1 the sides of random triangles, 2 long segments
    int marks;       // 0 none, 1 some lines carry a border's or a hole's word, 2 the table holds a key twice, 3 some
                     // quadrilaterals hold both diagonals (a swap then meets a line that exists)
    int interactive; // questions asked instead of reports written
};

/// The trace lines of the forcing and of the reports it writes, while it is installed (the lines of the settings the
/// first report reads once are left out).
class ForceBatchTraces : public kxw::TraceSink
{
public:
    bool IsTraceOn() const override { return true; }
    void WriteTrace(const QString& text) override
    {
        if (text.startsWith(QStringLiteral("DtmCore.")) || text.startsWith(QStringLiteral("Reports.")))
            lines << text;
    }
    QStringList lines;
};

class KxDtmForceBatchTest : public KxDtmFixture, public ::testing::WithParamInterface<ForceBatchCase>
{
protected:
    /// The same points in the fixture's store and in the twin's, both triangulated.
    void MakeTwinNets(const ForceBatchCase& c)
    {
        std::mt19937_64 random(c.seed);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        const int side = static_cast<int>(std::sqrt(static_cast<double>(c.points))) + 1;
        for (int k = 0; k < c.points; ++k) {
            double x = coordinate(random), y = coordinate(random);
            if (c.layout == 1) {
                x = 10.0 * (k % side);
                y = 10.0 * (k / side);
            } else if (c.layout == 2 && k % 3 != 0) {
                y = 10.0 * (k % 7) + 0.25 * x;
            }
            AddDtmPoint(store, k + 1, x, y);
            AddDtmPoint(twinStore, k + 1, x, y);
        }
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        ASSERT_EQ(twin.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        ASSERT_EQ(TableOf(model), TableOf(twin));
    }

    /// The segments of the style over point numbers 1..count.
    static std::vector<std::pair<std::int64_t, std::int64_t>> Segments(unsigned seed, int count, int style)
    {
        std::mt19937_64 random(seed + 1);
        std::uniform_int_distribution<std::int64_t> any(1, count);
        std::uniform_int_distribution<std::int64_t> step(-12, 12);
        std::vector<std::pair<std::int64_t, std::int64_t>> segments;
        std::int64_t previous = any(random);
        for (int k = 0; k < 60; ++k) {
            if (style == 1) {
                const std::int64_t a = any(random);
                const std::int64_t b = std::clamp<std::int64_t>(a + step(random), 1, count);
                const std::int64_t c = std::clamp<std::int64_t>(a + step(random), 1, count);
                segments.insert(segments.end(), {{a, b}, {a, c}, {b, c}});
                continue;
            }
            const std::int64_t next = style == 2 ? any(random) : std::clamp<std::int64_t>(previous + step(random), 1, count);
            segments.emplace_back(previous, next);
            previous = next;
        }
        return segments;
    }

    /// Gives some lines of the net a border's or a hole's word.
    static void MarkRings(KxTestDtm& net, unsigned seed)
    {
        std::mt19937_64 random(seed + 2);
        std::uniform_int_distribution<std::int64_t> line(1, net.GetLineCount());
        for (int k = 0; k < 6; ++k)
            net.SetLineInfo(line(random), k % 2 ? KxDtmCore::kHoleBorder : KxDtmCore::kOuterBorder);
    }

    /// The record of a line of the net picked at random.
    static std::array<std::int64_t, 5> RandomLine(KxTestDtm& net, std::mt19937_64& random)
    {
        std::int64_t count = 0;
        const std::int64_t* table = net.GetLineTable(&count);
        const std::int64_t* line = table + 5 * std::uniform_int_distribution<std::int64_t>(0, count - 1)(random);
        return {line[0], line[1], line[2], line[3], line[4]};
    }

    /// Enters some lines of the net a second time.
    static void DoubleKeys(KxTestDtm& net, unsigned seed)
    {
        std::mt19937_64 random(seed + 3);
        for (int k = 0; k < 40; ++k) {
            const std::array<std::int64_t, 5> line = RandomLine(net, random);
            net.AddLine(line[0], line[1], line[2], line[3], line[4], nullptr);
        }
    }

    /// Adds the other diagonal to some quadrilaterals of two triangles.
    static void CrossDiagonals(KxTestDtm& net, unsigned seed)
    {
        std::mt19937_64 random(seed + 4);
        for (int k = 0; k < 40; ++k) {
            const auto [p, q, t1, t2, word] = RandomLine(net, random);
            if (t1 > 0 && t2 > 0 && !net.GetLineIndex(t1, t2))
                net.AddLine(t1, t2, p, q, 0, nullptr);
        }
    }

    static void Mark(KxTestDtm& net, const ForceBatchCase& c)
    {
        if (c.marks == 1)
            MarkRings(net, c.seed);
        else if (c.marks == 2)
            DoubleKeys(net, c.seed);
        else if (c.marks == 3)
            CrossDiagonals(net, c.seed);
    }

    KxPointArray twinStore{1000, 0};
    KxTestDtm twin{&twinStore};
};
} // namespace

// The batch against each segment forced on its own (with the look-up before and the word written after, as the
// difference model forces its edges): after every segment the same answer, the same line there or not and the same
// line count; in the end the same table, questions and traces.
TEST_P(KxDtmForceBatchTest, ForcesAsSingleSegmentsDo)
{
    const ForceBatchCase& c = GetParam();
    MakeTwinNets(c);
    Mark(model, c);
    Mark(twin, c);
    ASSERT_EQ(TableOf(model), TableOf(twin));
    const auto segments = Segments(c.seed, c.points, c.style);
    std::vector<std::int64_t> batched, single;
    KxRecordingFeedback batchedFeedback, singleFeedback;
    batchedFeedback.SetDefaultAnswer(1);
    singleFeedback.SetDefaultAnswer(1);
    ForceBatchTraces batchedTraces, singleTraces;
    {
        const kxw::ScopedTraceSink traced(&batchedTraces);
        KxDtmForceBatch batch(model);
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const auto [a, b] = segments[k];
            int removed = 0;
            batched.push_back(batch.HasLine(a, b) ? 2 : batch.Force(a, b, c.interactive, &removed, batchedFeedback));
            batched.insert(batched.end(), {removed, batch.HasLine(a, b), batch.LineCount()});
            if (k % 3 == 0)
                batch.SetLineInfo(a, b, KxDtmCore::kBreakLine);
        }
    }
    {
        const kxw::ScopedTraceSink traced(&singleTraces);
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const auto [a, b] = segments[k];
            int removed = 0;
            single.push_back(twin.GetLineIndexAtRows(a, b)
                                 ? 2
                                 : twin.TriangulateLine(a, b, nullptr, c.interactive, &removed, singleFeedback));
            const std::int64_t line = twin.GetLineIndexAtRows(a, b);
            single.insert(single.end(), {removed, line != 0, twin.GetLineCount()});
            if (k % 3 == 0 && line && twin.GetLineInfo(line) != KxDtmCore::kBreakLine)
                twin.SetLineInfo(line, KxDtmCore::kBreakLine);
        }
    }
    EXPECT_EQ(batched, single);
    EXPECT_EQ(TableOf(model), TableOf(twin));
    EXPECT_EQ(batchedFeedback.Messages(), singleFeedback.Messages());
    EXPECT_EQ(batchedTraces.lines, singleTraces.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KxDtmForceBatchTest,
    ::testing::Values(ForceBatchCase{"Polyline", 11, 300, 0, 0, 0, 0}, ForceBatchCase{"PolylineDense", 12, 1200, 0, 0, 0, 0},
                      ForceBatchCase{"FaceSides", 13, 400, 0, 1, 0, 0}, ForceBatchCase{"LongSegments", 14, 300, 0, 2, 0, 0},
                      ForceBatchCase{"RingsInTheWay", 15, 300, 0, 0, 1, 1}, ForceBatchCase{"RingsAcross", 16, 300, 0, 2, 1, 1},
                      ForceBatchCase{"GridPolyline", 17, 400, 1, 0, 0, 1}, ForceBatchCase{"GridLong", 18, 400, 1, 2, 0, 1},
                      ForceBatchCase{"GridSides", 19, 400, 1, 1, 1, 0}, ForceBatchCase{"RowsPolyline", 20, 300, 2, 0, 0, 1},
                      ForceBatchCase{"RowsLong", 21, 300, 2, 2, 0, 1}, ForceBatchCase{"RowsSides", 22, 600, 2, 1, 0, 0},
                      ForceBatchCase{"KeyTwice", 23, 300, 0, 0, 2, 0}, ForceBatchCase{"KeyTwiceLong", 24, 300, 0, 2, 2, 1},
                      ForceBatchCase{"BothDiagonals", 25, 300, 0, 0, 3, 0}, ForceBatchCase{"BothDiagonalsLong", 26, 300, 0, 2, 3, 1}),
    [](const ::testing::TestParamInfo<ForceBatchCase>& info) { return info.param.name; });

namespace
{
/// Every layout, style and mark under several seeds, sizes and both ways of answering.
std::vector<ForceBatchCase> ForceBatchSweep()
{
    std::vector<ForceBatchCase> cases;
    for (unsigned seed = 0; seed < 72; ++seed) {
        const int layout = static_cast<int>(seed % 3), style = static_cast<int>(seed / 3 % 3);
        const int marks = static_cast<int>(seed / 9 % 4);
        cases.push_back({"Sweep", 100 + seed, 200 + 100 * static_cast<int>(seed % 4), layout, style, marks,
                         static_cast<int>(seed / 36)});
    }
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Sweep, KxDtmForceBatchTest, ::testing::ValuesIn(ForceBatchSweep()),
                         [](const ::testing::TestParamInfo<ForceBatchCase>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

namespace
{
using KxDtmForceBatchPendingTest = KxDtmFixture;
} // namespace

// A swap waits in the batch: the new diagonal is there and the old one is gone for the batch, while the table keeps
// its rows until the batch applies them; a word written to the waiting line reaches the table.
TEST_F(KxDtmForceBatchPendingTest, PendingSwapIsSeenAndApplied)
{
    MakeQuadrilateral();
    KxDtmForceBatch batch(model);
    EXPECT_EQ(batch.Pending(1, 4), -1);
    int removed = 0;
    EXPECT_EQ(batch.Force(4, 1, 0, &removed, KxFeedback::Default()), 1);
    EXPECT_EQ(batch.Pending(1, 4), 1);
    EXPECT_EQ(batch.Pending(2, 3), 0);
    EXPECT_TRUE(batch.HasLine(4, 1));
    EXPECT_FALSE(batch.HasLine(3, 2));
    EXPECT_TRUE(batch.HasLine(1, 2));
    EXPECT_GT(model.GetLineIndex(2, 3), 0);
    EXPECT_EQ(model.GetLineIndex(1, 4), 0);
    EXPECT_EQ(batch.LineCount(), 5);
    batch.SetLineInfo(1, 4, KxDtmCore::kBreakLine);
    batch.SetLineInfo(2, 3, KxDtmCore::kBreakLine);
    // The line is there already: nothing more is forced.
    EXPECT_EQ(batch.Force(1, 4, 0, &removed, KxFeedback::Default()), 1);
    batch.Flush();
    EXPECT_EQ(batch.Pending(1, 4), -1);
    EXPECT_EQ(model.GetLineIndex(2, 3), 0);
    const std::int64_t line = model.GetLineIndex(1, 4);
    ASSERT_GT(line, 0);
    EXPECT_EQ(model.GetLineInfo(line), KxDtmCore::kBreakLine);
    EXPECT_EQ(CountWith(KxDtmCore::kBreakLine), 1);
    ExpectPlanarNet(4);
}

// Segments of a polyline whose crossing polygons are made of lines that the segments before added and that still
// wait (on a grid, the third crosses the first): each is found at once, and the net comes out as forced one by one.
TEST_F(KxDtmForceBatchPendingTest, NextSegmentCrossesWaitingLines)
{
    MakeGrid(6, 6);
    std::vector<Lines> tables;
    for (const bool batched : {true, false}) {
        KxPointArray other{1000, 0};
        KxTestDtm net{&other};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                AddDtmPoint(other, 6 * i + j + 1, 10.0 * i, 10.0 * j);
        ASSERT_EQ(net.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        const std::pair<std::int64_t, std::int64_t> segments[] = {
            {P(0, 1), P(5, 3)}, {P(5, 3), P(0, 5)}, {P(0, 5), P(3, 0)}, {P(3, 0), P(5, 5)}};
        std::vector<int> answers;
        KxDtmForceBatch batch(net);
        for (const auto& [a, b] : segments) {
            int removed = 0;
            answers.push_back(batched ? batch.Force(a, b, 0, &removed, KxFeedback::Default())
                                      : net.TriangulateLine(a, b, nullptr, 0, &removed, KxFeedback::Default()));
            if (batched) {
                EXPECT_TRUE(batch.HasLine(a, b) || answers.back() != 1) << a << "-" << b;
            }
        }
        batch.Flush();
        EXPECT_EQ(answers, std::vector<int>(4, 1));
        ExpectPlanarNetOf(net, 36);
        tables.push_back(TableOf(net));
    }
    EXPECT_EQ(tables[0], tables[1]);
}
