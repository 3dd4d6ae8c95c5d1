// The intermediate cross sections: the points of the interpolation lines at the requested stations against numpy
// (tests/data/profinter/interpolation_oracle.py) in both height references, the station text, the order of the
// lines along the start line, and the crossings of the lines in plan against GDAL/ogr.

#include "KxEditProfTestSupport.h"
#include "KxPythonOracle.h"

#include "api/KxLineAxis.h"
#include "profile/KxProfInterpolation.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace kxprofinterpolationtest
{
using Line = KxProfInterpolation::Line;

/// A straight alignment east from the origin (station 0 at x 0, offsets to the right towards south) with an even
/// gradient height h0 + slope (station - from) between its stations, none outside.
class EastAxis : public KxLineAxis
{
public:
    // An empty h0 makes an axis with a plan position but without a gradient: the vertical element
    // count is 0 and GetElevation fails at any station. The bounds from and to limit the heights
    // only, not the positions.
    EastAxis(std::optional<double> h0, double slope, double from, double to)
        : m_h0(h0), m_slope(slope), m_from(from), m_to(to)
    {
    }
    QString GetName() const override { return QStringLiteral("A1"); }
    // The range is fixed at 0 to 5000 and does not follow m_from and m_to. Both pointers are
    // written unconditionally, so a caller must pass two valid ones.
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = 5000.0;
        return 1;
    }
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return m_h0 ? 1 : 0; }
    // Station 1025 with offset 5 gives (1025, -5): right of an axis running east is south, hence
    // the negated offset. A negative station returns 0 and leaves x and y as they were; the upper
    // end 5000 is not checked.
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        if (station < 0.0) return 0;
        *x = station;
        *y = -offset;
        return 1;
    }
    int GetStation(double, double, double, double, double, double, double[2], double[2]) const override { return 0; }
    // With h0 90, slope 0.02 and from 1000, station 1025 gives 90 + 0.02 * 25 = 90.5. Both bounds
    // belong to the range. On failure height is not written, so the return value has to be checked
    // first.
    int GetElevation(double station, double* height) const override
    {
        if (!m_h0 || station < m_from || station > m_to) return 0;
        *height = *m_h0 + m_slope * (station - m_from);
        return 1;
    }
    void Draw(kxw::DC&, const double[4], double, double, double) const override {}
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }

private:
    std::optional<double> m_h0;
    double m_slope;
    double m_from;
    double m_to;
};

// Runs the numpy/ogr script and returns its output rows. A missing Python module sets skip, which
// the caller must test before it uses the rows. A script error is only an EXPECT failure and the
// rows are still returned, so the callers also assert the row count before indexing.
QStringList Oracle(const QStringList& arguments, bool* skip)
{
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profinter/interpolation_oracle.py")), arguments, missing, error);
    *skip = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

// Seventeen significant digits bring a double back unchanged when the script parses it, so the
// 1e-9 comparisons measure the calculation and not the text conversion. The values travel as one
// argument separated by blanks.
QString Numbers(const std::vector<double>& values)
{
    QStringList texts;
    for (double value : values) texts << QString::number(value, 'g', 17);
    return texts.join(u' ');
}

class KxProfInterpolationTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture object per test, so this scope begins before the test body and
    // ends after it.
    kxeditproftest::KxProfileServicesScope services;
};

struct PointCase
{
    const char* name;
    int heightRef;
    std::vector<Line> lines;
    std::vector<double> stations;
    /// The gradient: height at the start station and slope (m/m), or none (then start and end heights given).
    std::optional<double> gradient;
    // Used only where gradient is set. In the last case the gradient is empty and no axis is
    // handed over, so the heights come from startGradient and endGradient: (105 - 101) / 100 gives
    // the same 0.04.
    double slope;
    double startGradient;
    double endGradient;
};

TEST_F(KxProfInterpolationTest, IntermediatePointsLieOnTheLinesAsNumpyPutsThem)
{
    // The first case by hand: 1025 lies a quarter of the way from 1000 to 1100, so the point is at
    // distance 5 + 0.25 * 2 = 5.5 and height 100 + 0.25 * 2 = 100.5.
    const std::vector<PointCase> cases = {
        {"one line at 1+025", 0, {{5.0, 100.0, 7.0, 102.0}}, {1025.0}, std::nullopt, 0.0, 0.0, 0.0},
        {"above the gradient", 1, {{5.0, 100.0, 7.0, 102.0}}, {1025.0}, 90.0, 0.02, 90.0, 92.0},
        {"three lines, three stations", 0,
         {{-6.0, 98.5, -7.5, 99.0}, {0.0, 100.2, 0.3, 101.4}, {6.0, 98.4, 5.0, 100.0}},
         {1010.0, 1050.0, 1099.5}, std::nullopt, 0.0, 0.0, 0.0},
        {"gradient heights between the ends where the alignment has none", 1, {{-2.0, 0.4, 3.0, -0.6}},
         {1020.0, 1075.0}, std::nullopt, 0.04, 101.0, 105.0},
    };
    KxProfile start(QStringLiteral("A1"));
    // The stations 1000 and 1100 are repeated in the axis bounds, in the script's arguments and in
    // the divisor 100 of g1; a change here must be made in all of them.
    start.SetStation(1000.0, 0);
    KxProfile end(QStringLiteral("A1"));
    end.SetStation(1100.0, 0);
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EastAxis axis(c.gradient, c.slope, 1000.0, 1100.0);
        KxProfInterpolation work(&start, &end, 0, -1);
        // Without a gradient a null axis is passed, which leaves the two end heights as the only
        // source for the reference.
        work.SetHeightReference(c.heightRef, c.gradient ? &axis : nullptr, c.startGradient, c.endGradient);
        std::vector<double> values;
        for (const Line& line : c.lines) values.insert(values.end(), {line.dist1, line.height1, line.dist2, line.height2});
        // The script gets the reference as a height at the start and a slope: 90 and 0.02 for the
        // second case, 101 and 0.04 for the last. With height reference 0 both are 0.
        const double g0 = c.heightRef ? (c.gradient ? *c.gradient : c.startGradient) : 0.0;
        const double g1 = c.heightRef ? (c.gradient ? c.slope : (c.endGradient - c.startGradient) / 100.0) : 0.0;
        bool skip = false;
        const QStringList rows = Oracle({QStringLiteral("points"), QStringLiteral("1000"), QStringLiteral("1100"),
                                         QString::number(g0, 'g', 17), QString::number(g1, 'g', 17),
                                         Numbers(c.stations), Numbers(values)},
                                        &skip);
        // GTEST_SKIP returns from the test body, so the remaining cases are not run either.
        if (skip) GTEST_SKIP() << "numpy is missing";
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.stations.size()));
        for (std::size_t s = 0; s < c.stations.size(); ++s) {
            const QStringList expected = rows[static_cast<qsizetype>(s)].split(u' ');
            // Calculating one station at a time ties the single result to the script's row s,
            // whatever order a call with several stations would return.
            std::vector<std::unique_ptr<KxProfile>> one = work.Calc(c.lines, {c.stations[s]});
            ASSERT_EQ(one.size(), 1u);
            // A horizon keeps its points by distance; the oracle lists them by line.
            for (std::size_t k = 0; k < c.lines.size(); ++k) {
                // A row holds distance and height in turn for each line, so line k has its pair at
                // 2k and 2k + 1.
                const double d = expected[static_cast<qsizetype>(2 * k)].toDouble();
                const double h = expected[static_cast<qsizetype>(2 * k + 1)].toDouble();
                bool found = false;
                for (std::int64_t i = 0; i < one[0]->GetPointCount(); ++i) {
                    const PTPROF& point = one[0]->GetPoint(i);
                    // The distance identifies the line. This works because no two lines of a case
                    // share a distance at the requested stations, for example -6.15, 0.03 and 5.9
                    // at 1010.
                    if (std::abs(point.offset - d) > 1e-9) continue;
                    found = true;
                    EXPECT_NEAR(point.elevation, h, 1e-9);
                    EXPECT_DOUBLE_EQ(point.station, c.stations[s]);
                    EXPECT_EQ(point.flags, 7u);
                }
                EXPECT_TRUE(found) << "distance " << d;
            }
            // Each line has found its point at a distance of its own, so an equal count also rules
            // out additional points.
            EXPECT_EQ(one[0]->GetPointCount(), static_cast<std::int64_t>(c.lines.size()));
            EXPECT_DOUBLE_EQ(one[0]->GetStation(), c.stations[s]);
        }
    }
}

TEST_F(KxProfInterpolationTest, TheStationTextKeepsOnlyStationsStrictlyInside)
{
    struct Case
    {
        const char* text;
        std::vector<double> expected;
    };
    // Stations on an end are dropped, empty entries are skipped and the order of the text is kept.
    // The third case brackets the tolerance: 0.00005 from an end counts as on it, 0.0002 does not.
    const std::vector<Case> cases = {
        {"1+000.000;1+050.000", {1050.0}},
        {"1+100.000;1+020;;1+080.5", {1020.0, 1080.5}},
        {"1+000.00005;1+099.99995;1+000.0002", {1000.0002}},
        {" ; ", {}},
        {"0+950;1+150", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<double> stations =
            KxProfInterpolation::ParseStations(QString::fromUtf8(c.text), 1000.0, 1100.0);
        ASSERT_EQ(stations.size(), c.expected.size());
        for (std::size_t i = 0; i < stations.size(); ++i) EXPECT_NEAR(stations[i], c.expected[i], 1e-9);
    }
}

TEST_F(KxProfInterpolationTest, LinesFollowTheStartLineAndTypedOnesComeFirst)
{
    // An Elling line keeps its points in the order they were given: the lines go along the start line's points,
    // two lines from the same start point in list order, a line typed in by hand before them.
    const int position = 2;
    std::unique_ptr<KxProfile> start = kxeditproftest::Section(nullptr, 1000.0, {{-3.0, 100.0}, {0.0, 101.0}, {3.0, 100.0}},
                                                                position);
    std::unique_ptr<KxProfile> end = kxeditproftest::Section(nullptr, 1100.0, {{-4.0, 100.0}, {4.0, 100.0}}, position);
    std::vector<std::int64_t> index;
    // IsProfileLinePoint passes the point's index back through k, and k goes into the keys below.
    // The profile is built with position 2 and asked for with -2, as in the KxProfInterpolation
    // constructor call.
    for (std::int64_t i = 0; i < start->GetPointCount(); ++i) {
        std::int64_t k = -1;
        if (start->IsProfileLinePoint(i, -position, 1, nullptr, &k)) index.push_back(k);
    }
    ASSERT_EQ(index.size(), 3u);
    // The key carries the start point in its high part and the end point in its low part. Two
    // pairs stay distinct as long as b is below the factor.
    const auto key = [](std::int64_t a, std::int64_t b) { return a * KxProfInterpolation::kKeyFactor + b; };
    // The list runs against the start line on purpose, with the typed line in the middle, so
    // returning it unsorted would fail.
    const std::vector<Line> lines = {
        {3.0, 100.0, 4.0, 100.0, key(index[2], 1)},
        {0.0, 101.0, 4.0, 100.0, key(index[1], 1)},
        {0.0, 101.0, -4.0, 100.0, key(index[1], 0)},
        {-9.0, 90.0, -9.0, 90.0, KxProfInterpolation::kNoKey},
        {-3.0, 100.0, -4.0, 100.0, key(index[0], 0)},
    };
    KxProfInterpolation work(start.get(), end.get(), -position, 1);
    // The result points into lines, so that vector must stay alive and unchanged while ordered is
    // used. The comparison below therefore checks which entry is meant, not just equal values.
    const std::vector<const Line*> ordered = work.OrderLines(lines);
    ASSERT_EQ(ordered.size(), 5u);
    const std::vector<const Line*> expected = {&lines[3], &lines[4], &lines[1], &lines[2], &lines[0]};
    EXPECT_EQ(ordered, expected);

    std::vector<std::unique_ptr<KxProfile>> made = work.Calc(lines, {1050.0});
    ASSERT_EQ(made.size(), 1u);
    std::vector<double> offsets;
    for (std::int64_t i = 0; i < made[0]->GetPointCount(); ++i) {
        std::int64_t k = -1;
        if (made[0]->IsProfileLinePoint(i, -position, 1, nullptr, &k)) offsets.push_back(made[0]->GetPoint(k).offset);
    }
    // At 1050 each offset is the mean of its line's ends: -9, (-3 - 4) / 2 = -3.5, (0 + 4) / 2 =
    // 2, (0 - 4) / 2 = -2 and (3 + 4) / 2 = 3.5. That 2 stands before -2 shows that the points are
    // not sorted by distance. All of these are exact in binary, so no tolerance is needed.
    EXPECT_EQ(offsets, (std::vector<double>{-9.0, -3.5, 2.0, -2.0, 3.5}));
}

TEST_F(KxProfInterpolationTest, NothingIsMadeWithoutEndLinesOrStations)
{
    std::unique_ptr<KxProfile> start = kxeditproftest::Section(nullptr, 1000.0, {{0.0, 100.0}});
    std::unique_ptr<KxProfile> end = kxeditproftest::Section(nullptr, 1100.0, {{0.0, 100.0}});
    const std::vector<Line> lines = {{0.0, 100.0, 0.0, 101.0}};
    EXPECT_TRUE(KxProfInterpolation(start.get(), nullptr, 0, -1).Calc(lines, {1050.0}).empty());
    EXPECT_TRUE(KxProfInterpolation(start.get(), end.get(), 0, -1).Calc({}, {1050.0}).empty());
    EXPECT_TRUE(KxProfInterpolation(start.get(), end.get(), 0, -1).Calc(lines, {}).empty());
    // Calc drops the end stations itself and does not rely on ParseStations having filtered them;
    // of the three stations in the next call only 1040 is left.
    EXPECT_TRUE(KxProfInterpolation(start.get(), end.get(), 0, -1).Calc(lines, {1000.0, 1100.0}).empty());
    EXPECT_EQ(KxProfInterpolation(start.get(), end.get(), 0, -1).Calc(lines, {1100.0, 1040.0, 1000.0}).size(), 1u);
}

TEST_F(KxProfInterpolationTest, CrossingsInPlanAreCountedAsOgrFindsThem)
{
    struct Case
    {
        const char* name;
        std::vector<Line> lines;
    };
    // The heights are all 0 because only the two distances enter the plan positions. In the first
    // case the lines meet at station 1050 on the axis.
    const std::vector<Case> cases = {
        {"crossing in the middle", {{-5.0, 0, 5.0, 0}, {5.0, 0, -5.0, 0}}},
        {"touching at a common end", {{-5.0, 0, 5.0, 0}, {5.0, 0, 5.0, 0}, {-5.0, 0, -8.0, 0}}},
        {"side by side", {{-5.0, 0, -4.0, 0}, {0.0, 0, 1.0, 0}, {5.0, 0, 6.0, 0}}},
        {"the second and the third cross twice", {{-9.0, 0, -9.0, 0}, {-5.0, 0, 5.0, 0}, {5.0, 0, -5.0, 0},
                                                  {0.0, 0, 0.0, 0}}},
        {"a line along another", {{0.0, 0, 0.0, 0}, {0.0, 0, 0.0, 0}}},
    };
    const EastAxis axis(std::nullopt, 0.0, 0.0, 0.0);
    QStringList arguments = {QStringLiteral("crossings")};
    for (const Case& c : cases) {
        std::vector<double> values;
        for (const Line& line : c.lines) {
            double x1, y1, x2, y2;
            // The return value can be ignored because GetPosition fails only for negative
            // stations. A line from -5 to 5 becomes the segment from (1000, 5) to (1100, -5).
            axis.GetPosition(1000.0, line.dist1, &x1, &y1);
            axis.GetPosition(1100.0, line.dist2, &x2, &y2);
            values.insert(values.end(), {x1, y1, x2, y2});
        }
        // One argument per case lets a single script run answer all of them, with one row each in
        // the same order.
        arguments << Numbers(values);
    }
    bool skip = false;
    const QStringList rows = Oracle(arguments, &skip);
    if (skip) GTEST_SKIP() << "GDAL/ogr is missing";
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QStringList expected = rows[static_cast<qsizetype>(i)].split(u' ');
        // No crossing is reported as -1, so starting with -2 shows whether CountCrossings wrote
        // the index at all.
        int first = -2;
        const int count = KxProfInterpolation::CountCrossings(cases[i].lines, axis, 1000.0, 1100.0, &first);
        EXPECT_EQ(count, expected[0].toInt());
        EXPECT_EQ(first, expected[1].toInt());
    }
    // These fixed rows pin the script's own answers, so that both sides cannot drift together: one
    // crossing gives count 1 and index 0, while lines that only share an end give count 0 and
    // index -1.
    EXPECT_EQ(rows[0], QStringLiteral("1 0"));
    EXPECT_EQ(rows[1], QStringLiteral("0 -1"));
}
} // namespace
