// Rounding of coordinates: the values of data/ptrange/rounding.txt (python3's decimal module, written by
// make-rounding-fixtures.py there) by DIN and geodetic rounding, and the rounding of a project's points with the
// tolerance, the approximate positions and the one undo step.

#include "KxCoorTestSupport.h"
#include "KxTestEnv.h"

#include "coorbase/KxCoorUndo.h"
#include "ptrange/KxCoordRounding.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// One line of the fixture file. The members stand in the order of the file's columns, and
// ReadRoundingCases fills them by position, so moving one here would silently exchange expected
// values.
struct RoundingCase
{
    double value;
    int decimals;
    double din;
    double geodetic;
};

// Gives an empty list when the file cannot be opened and reports nothing itself. The test that
// reads the cases has to check their number before it loops over them.
std::vector<RoundingCase> ReadRoundingCases()
{
    std::vector<RoundingCase> cases;
    QFile file(kxtest::DataPath(QStringLiteral("ptrange/rounding.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        // The size test comes first so that f[0] exists: a blank line splits into at most its line
        // end and is dropped here, as are the comment lines with a leading '#'.
        if (f.size() < 4 || f[0].startsWith(u'#')) continue;
        // The fourth field is trimmed because readLine keeps the line end, which stays attached to
        // the last field when splitting at spaces.
        cases.push_back({f[0].toDouble(), f[1].toInt(), f[2].toDouble(), f[3].trimmed().toDouble()});
    }
    return cases;
}

// A project of five points whose coordinates each meet one rule of the rounding. The number after
// the coordinates is the point's validity: 7 is position and height, 1 an approximate position, 4
// a height alone. Changing a coordinate can move a point to the other side of the tolerance, so
// the numbers and the tests belong together.
struct RoundingProject
{
    KxCoorBase base;
    RoundingProject()
    {
        kxcoortest::AddPoints(base, {
                                        // both change by more than the tolerance
                                        {QStringLiteral("P1"), 1000.1234, 2000.5678, 100.12345, 7, QString(), {}},
                                        // both changes within 0.00005 m: untouched
                                        {QStringLiteral("P2"), 1000.12302, 2000.00001, 100.0, 7, QString(), {}},
                                        // only y beyond the tolerance: x is corrected as well
                                        {QStringLiteral("P3"), 1000.12303, 2000.4566, 100.0, 7, QString(), {}},
                                        // an approximate position (bit 1 only)
                                        {QStringLiteral("P4"), 1000.0006, 2000.0004, 0.0, 1, QString(), {}},
                                        // a height only: its position stays
                                        {QStringLiteral("P5"), 1000.0006, 2000.0006, 55.5555, 4, QString(), {}},
                                    });
    }
    struct Values
    {
        double x, y, z;
    };
    // Reads the point from the base at each call, so the same name gives the old values before
    // Apply, the rounded ones after it and the restored ones after Undo. Keep a copy of the result
    // where the earlier state is needed for a comparison.
    Values Of(const char* name)
    {
        char16_t buffer[17] = {};
        Values v{};
        base.GetPoint(base.GetPointIndex(QString::fromLatin1(name)), buffer, &v.x, &v.y, &v.z, nullptr);
        return v;
    }
};
} // namespace

TEST(KxCoordRoundingTest, ValuesEqualDecimalRoundingOfTheirFifteenDigits)
{
    const std::vector<RoundingCase> cases = ReadRoundingCases();
    // Stops the test when the fixture is missing or cut short; with an empty list the loop below
    // would check nothing and still pass.
    ASSERT_GE(cases.size(), 40u);
    for (const RoundingCase& c : cases) {
        // Seventeen significant digits identify a double without doubt, so a failing case can be
        // reproduced from the message alone.
        SCOPED_TRACE(QStringLiteral("%1 to %2 decimals").arg(c.value, 0, 'g', 17).arg(c.decimals).toStdString());
        // Compared without a tolerance: the rounded value has to be the very double that the
        // expected decimal text is read as, not merely a close one.
        EXPECT_EQ(KxCoordRounding::Round(c.value, c.decimals, KxCoordRounding::kDin), c.din);
        EXPECT_EQ(KxCoordRounding::Round(c.value, c.decimals, KxCoordRounding::kGeodetic), c.geodetic);
    }
}

TEST(KxCoordRoundingTest, PointsBeyondTheToleranceAreCorrectedAndOneUndoTakesAllBack)
{
    RoundingProject project;
    // The values are copied before Apply changes the base; they serve both for the points that
    // must stay as they are and for the state after the undo.
    const RoundingProject::Values p1 = project.Of("P1");
    const RoundingProject::Values p2 = project.Of("P2");
    const RoundingProject::Values p3 = project.Of("P3");
    const RoundingProject::Values p5 = project.Of("P5");
    KxCoordRounding::Options options;
    options.positionDecimals = 3;
    options.kind = KxCoordRounding::kGeodetic;
    // The tolerance applies to the change by rounding. To 3 decimals P2 would move by 0.00002 in x
    // and 0.00001 in y and is left alone, while the y of P3 moves from 2000.4566 to 2000.457, by
    // 0.0004, and takes its x along.
    options.positionTolerance = 5e-5;
    options.heightTolerance = 5e-6;
    // Collect works out the corrections and Apply writes them, so the list can be examined in
    // between while the base still holds the old coordinates.
    const KxCoordRounding::Corrections corrections = KxCoordRounding::Collect(project.base, nullptr, 0, options);
    EXPECT_TRUE(corrections.zPoints.empty()) << "heights are not rounded by default";
    ASSERT_TRUE(KxCoordRounding::Apply(project.base, corrections));

    EXPECT_NEAR(project.Of("P1").x, 1000.123, 1e-9);
    EXPECT_NEAR(project.Of("P1").y, 2000.568, 1e-9);
    EXPECT_EQ(project.Of("P1").z, p1.z);
    EXPECT_EQ(project.Of("P2").x, p2.x) << "a change within the tolerance leaves the value as it was";
    EXPECT_EQ(project.Of("P2").y, p2.y);
    EXPECT_NEAR(project.Of("P3").x, 1000.123, 1e-9) << "x follows the y beyond the tolerance";
    // The x of P3 changes by only 0.00003, less than the tolerance. Without this check, the one
    // above could not be told from a rounding that treats x and y separately unless one looked at
    // its narrow 1e-9 bound.
    EXPECT_NE(project.Of("P3").x, p3.x);
    EXPECT_NEAR(project.Of("P3").y, 2000.457, 1e-9);
    EXPECT_NEAR(project.Of("P4").x, 1000.001, 1e-9) << "approximate positions are rounded too";
    EXPECT_NEAR(project.Of("P4").y, 2000.0, 1e-9);
    EXPECT_EQ(project.Of("P5").x, p5.x) << "a point without a position bit keeps it";

    // A single call has to bring back P1, P3 and P4 together. Had Apply opened a step for each
    // point, CanUndo would still answer yes afterwards.
    project.base.Undo();
    EXPECT_FALSE(project.base.CanUndo()) << "the rounding is one undo step";
    EXPECT_NEAR(project.Of("P1").x, p1.x, 1e-9);
    EXPECT_NEAR(project.Of("P1").y, p1.y, 1e-9);
    EXPECT_NEAR(project.Of("P3").x, p3.x, 1e-9);
    EXPECT_NEAR(project.Of("P4").x, 1000.0006, 1e-9);
}

TEST(KxCoordRoundingTest, HeightsAreRoundedWhenAskedAndOnlyWhereTheyAreValid)
{
    RoundingProject project;
    KxCoordRounding::Options options;
    // Positions are switched off explicitly because they are rounded by default, as the test above
    // relies on; heights are the reverse and have to be switched on.
    options.positions = false;
    options.heights = true;
    options.heightDecimals = 2;
    options.kind = KxCoordRounding::kDin;
    options.heightTolerance = 5e-6;
    const KxCoordRounding::Corrections corrections = KxCoordRounding::Collect(project.base, nullptr, 0, options);
    EXPECT_TRUE(corrections.xyPoints.empty());
    ASSERT_TRUE(KxCoordRounding::Apply(project.base, corrections));
    // To 2 decimals 100.12345 becomes 100.12 and 55.5555 becomes 55.56. P5 has a height without a
    // position, so its height is rounded although its x stays exactly as it was.
    EXPECT_NEAR(project.Of("P1").z, 100.12, 1e-9);
    EXPECT_NEAR(project.Of("P5").z, 55.56, 1e-9);
    EXPECT_EQ(project.Of("P5").x, 1000.0006);
    EXPECT_EQ(project.Of("P4").z, 0.0) << "no height bit, no height";
}
