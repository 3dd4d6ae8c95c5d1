// The connection of two horizons of a cross-section plan: the crossings against GDAL/ogr Intersection of the same
// LineStrings (data/profileedit/crossings.py, run with /usr/bin/python3), the line through one and several
// crossings, horizons apart and overlapping without crossing, the refusal of covering ranges, and the connection
// replacing a horizon with its undo.

#include "KxProfileEditFixture.h"

#include "tests/KxRecordingReports.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <vector>

using kxprofileedittest::EditFixture;
using kxprofileedittest::PointsOf;

namespace kxprofilesetconnecttest
{
/// Two horizons of one profile: 1 and 2 with their (offset, elevation) points, and the shift of the second.
struct ConnectCase
{
    const char* name;
    // Offset and elevation in turn, so two points take four numbers; the second horizon is laid
    // out in the same way.
    std::vector<double> first;
    std::vector<double> second;
    // Added to the elevations of the second horizon only; the points in the plan keep their own
    // heights.
    double shift2;
    // With 0 the connection follows the higher line between two crossings, with 1 the lower one.
    int lower;
    /// The connection expected: offset, elevation and whether the point is a joint "XS".
    std::vector<std::vector<double>> expected;
};

// In the first case the second horizon rises by 1 per metre from 99.5 at offset 1, so it meets 100
// at 1.5. Raised by 0.5, the zigzag meets 100 at -7, -1 and 1. The choice of upper or lower counts
// only between crossings: before the first one the connection follows the first horizon, and after
// the last one the second, which is why the lower case also goes through 101.5 at offset 4.
std::vector<ConnectCase> ConnectCases()
{
    // Horizons apart are joined from end to start without a joint. Where they overlap without
    // crossing, the step gets a joint one thousandth beside the end of a horizon. The upper line
    // keeps the first horizon up to 5 and goes on at 5.001 on the second; the lower line leaves
    // the first at -0.001, just before the second begins at 0.
    return {
        {"one crossing at 1.5",
         {-10, 100, 2, 100},
         {1, 99.5, 10, 108.5},
         0.0,
         0,
         {{-10, 100, 0}, {1.5, 100, 1}, {10, 108.5, 0}}},
        {"three crossings, upper, second raised",
         {-10, 100, 4, 100},
         {-8, 99, -4, 101, 0, 99, 4, 101, 10, 99},
         0.5,
         0,
         {{-10, 100, 0}, {-7, 100, 1}, {-4, 101.5, 0}, {-1, 100, 1}, {1, 100, 1}, {4, 101.5, 0}, {10, 99.5, 0}}},
        {"three crossings, lower",
         {-10, 100, 4, 100},
         {-8, 99, -4, 101, 0, 99, 4, 101, 10, 99},
         0.5,
         1,
         {{-10, 100, 0}, {-7, 100, 1}, {-1, 100, 1}, {0, 99.5, 0}, {1, 100, 1}, {4, 101.5, 0}, {10, 99.5, 0}}},
        {"apart", {-10, 100, -2, 100}, {2, 99, 10, 99}, 0.0, 0, {{-10, 100, 0}, {-2, 100, 0}, {2, 99, 0}, {10, 99, 0}}},
        {"overlapping, the first higher, upper",
         {-10, 102, 5, 102},
         {0, 100, 10, 100},
         0.0,
         0,
         {{-10, 102, 0}, {5, 102, 0}, {5.001, 100, 1}, {10, 100, 0}}},
        {"overlapping, the first higher, lower",
         {-10, 102, 5, 102},
         {0, 100, 10, 100},
         0.0,
         1,
         {{-10, 102, 0}, {-0.001, 102, 1}, {0, 100, 0}, {10, 100, 0}}},
    };
}

// The second horizon goes in without its shift, because GetConnection gets the shift as an
// argument and would otherwise apply it twice.
std::vector<kxprofileplantest::Point> PointsOfCase(const ConnectCase& c)
{
    // One counter numbers both horizons, so a case may have at most nine points in all; the
    // largest here has seven.
    static const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<kxprofileplantest::Point> points;
    int n = 0;
    for (std::size_t k = 0; k + 1 < c.first.size(); k += 2)
        points.push_back({names[n++], c.first[k], 100.0, c.first[k + 1], "HZ01"});
    for (std::size_t k = 0; k + 1 < c.second.size(); k += 2)
        points.push_back({names[n++], c.second[k], 100.0, c.second[k + 1], "HZ02"});
    return points;
}

// The script gets finished lines and no shift, so the shift is added to the elevations here, at
// every second number of the second horizon.
QJsonArray RaisedLines(const std::vector<ConnectCase>& cases)
{
    QJsonArray all;
    for (const ConnectCase& c : cases) {
        QJsonArray first, second;
        for (double v : c.first)
            first.append(v);
        for (std::size_t k = 0; k + 1 < c.second.size(); k += 2) {
            second.append(c.second[k]);
            second.append(c.second[k + 1] + c.shift2);
        }
        // One pair of lines per case, in the order of the cases, as the results are later matched
        // by index.
        all.append(QJsonArray{first, second});
    }
    return all;
}
} // namespace kxprofilesetconnecttest

TEST(KxProfileSetConnect, ConnectionsFollowTheCrossingsOfOgr)
{
    using namespace kxprofilesetconnecttest;
    const std::vector<ConnectCase> cases = ConnectCases();
    QString missing, error;
    // All cases go to the script in a single run, as one compact JSON argument.
    const QStringList out = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profileedit/crossings.py")),
        {QString::fromUtf8(QJsonDocument(RaisedLines(cases)).toJson(QJsonDocument::Compact))}, missing, error);
    // A missing tool skips the test, while an error of the script itself fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(out.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ConnectCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets a plan of its own, so no points are left over from the case before.
        EditFixture f(PointsOfCase(c));
        ASSERT_TRUE(f.plan);
        std::vector<PTPROF> points;
        ASSERT_EQ(f.plan->GetConnection(f.Profile(), 1, 0.0, f.Profile(), 2, c.shift2, c.lower, points, nullptr), 1);
        // Has to stop the test on a mismatch, because the loop below indexes the expected points
        // with the same k.
        ASSERT_EQ(points.size(), c.expected.size());
        std::vector<double> joints;
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_NEAR(points[k].offset, c.expected[k][0], 1e-9) << k;
            EXPECT_NEAR(points[k].elevation, c.expected[k][1], 1e-9) << k;
            // The name fills 16 columns, 14 blanks and "XS", so it is compared with its blanks.
            const bool joint = points[k].name == QStringLiteral("              XS");
            EXPECT_EQ(joint, c.expected[k][2] != 0.0) << k;
            // Joints are gathered as flat pairs in the order of the connection, the form in which
            // the script's numbers are compared below.
            if (joint) {
                joints.push_back(points[k].offset);
                joints.push_back(points[k].elevation);
            }
        }
        // With crossings every joint is one of them (the joints beside an overlap come without crossing).
        const QStringList ogr = out[static_cast<qsizetype>(i)].split(u' ', Qt::SkipEmptyParts);
        // An empty line means no crossing, as in the last two cases, whose joints have nothing to
        // be compared with.
        if (ogr.isEmpty()) continue;
        ASSERT_EQ(static_cast<std::size_t>(ogr.size()), joints.size());
        for (std::size_t k = 0; k < joints.size(); ++k)
            EXPECT_NEAR(joints[k], ogr[static_cast<qsizetype>(k)].toDouble(), 1e-6) << k;
    }
}

TEST(KxProfileSetConnect, CoveringRangesAndMissingHorizonsAreRefused)
{
    // Horizon 1 runs from -10 to 10 and so covers the whole range of horizon 2, from -5 to 5, with
    // no end left over to connect.
    EditFixture f({{"1", -10.0, 100.0, 100.0, "HZ01"},
                   {"2", 10.0, 100.0, 100.0, "HZ01"},
                   {"3", -5.0, 100.0, 99.0, "HZ02"},
                   {"4", 5.0, 100.0, 99.0, "HZ02"}});
    ASSERT_TRUE(f.plan);
    KxRecordingReports reports;
    std::vector<PTPROF> points;
    EXPECT_EQ(f.plan->GetConnection(f.Profile(), 1, 0.0, f.Profile(), 2, 0.0, 0, points, &reports), 0);
    // Horizon 3 is not in the profile; the message names it by its code HZ03.
    EXPECT_EQ(f.plan->GetConnection(f.Profile(), 1, 0.0, f.Profile(), 3, 0.0, 0, points, &reports), 0);
    // The log holds the messages in the order of the two calls, so the calls above must not change
    // places.
    EXPECT_EQ(reports.log,
              QStringList({QStringLiteral("Error 2 ProfSet: Station 0+100.000: Die beiden Horizonte überdecken "
                                          "denselben Profilbereich."),
                           QStringLiteral("Error 2 ProfSet: Station 0+100.000: Der Horizont 'HZ03' wurde nicht "
                                          "gefunden.")}));
    const auto before = PointsOf(*f.plan);
    // Returns 1 even though there is nothing to connect, unlike GetConnection with its 0. Whether
    // the plan changed shows only in the points and in the undo state.
    EXPECT_EQ(f.plan->ConnectProfiles(f.Profile(), 1, 0.0, f.Profile(), 2, 0.0, 0, nullptr, 0, &reports, 1), 1);
    EXPECT_TRUE(PointsOf(*f.plan) == before);
    // An edit without effect must not leave an undo step behind.
    EXPECT_EQ(f.plan->CanUndo(), 0);
}

TEST(KxProfileSetConnect, TheConnectionReplacesTheFirstHorizonAndIsUndone)
{
    // The same numbers as the first connection case, with the crossing at offset 1.5.
    EditFixture f({{"1", -10.0, 100.0, 100.0, "HZ01"},
                   {"2", 2.0, 100.0, 100.0, "HZ01"},
                   {"3", 1.0, 100.0, 99.5, "HZ02"},
                   {"4", 10.0, 100.0, 108.5, "HZ02"}});
    ASSERT_TRUE(f.plan);
    const auto before = PointsOf(*f.plan);
    EXPECT_EQ(f.plan->ConnectProfiles(f.Profile(), 1, 0.0, f.Profile(), 2, 0.0, 0, nullptr, 0, nullptr, 1), 1);
    // The new horizon 1 consists of its old start at -10, the crossing at 1.5 and the end of
    // horizon 2 at 10.
    EXPECT_EQ(f.Profile()->GetPointCount(0, 1), 3);
    // Horizon 2 is only read for the connection and keeps its points.
    EXPECT_EQ(f.Profile()->GetPointCount(0, 2), 2);
    // The state after the edit is taken before the first undo, since the argument is evaluated
    // ahead of the call.
    kxprofileedittest::ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}
