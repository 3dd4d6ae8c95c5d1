// KxResidualCompensation: the corrections of all six methods against an independent numpy evaluation of the
// same formulas (tests/data/ctrltrans/compensation.txt, written by make-compensation-fixtures.py), the
// interpolating methods putting the control points on their nominal coordinates, and an unsolvable
// multiquadric system.

#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxResidualCompensation.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kxcompensationtest
{
// Control data and expected results in memory. Two index spaces meet here: weights, factors,
// sourceIndices and targetIndices run by pair, while sourceNames and the corrections run by source
// point; sourceIndices leads from a pair to its point.
struct Fixture
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices, targetIndices;
    std::vector<double> weights, factors;
    QStringList sourceNames; // raw order
    QMap<int, QMap<QString, std::pair<double, double>>> expected;

    // Built from the addresses of the members at each call, so points and indices added later are
    // seen; the result must not outlive the fixture.
    KxCtrlPairs Pairs() { return KxCtrlPairs{&source, &target, &sourceIndices, &targetIndices}; }

    // Points and names are appended together, which keeps sourceNames[j] the name of source point
    // j; a point added to source directly would shift every later name.
    void AddSource(const QString& name, double x, double y)
    {
        const std::u16string n = name.toStdU16String();
        source.AddPoint(n.c_str(), 3, x, y, 0, nullptr, nullptr, -1, nullptr, 1);
        sourceNames << name;
    }
};

// Fills the fixture from lines led by a keyword: pair has name, source x and y, target x and y,
// weight and factor; point has name, x and y; expect has method, name, east and north. Other
// keywords are passed over, and false means only that the file did not open.
bool Read(Fixture& f)
{
    QFile in(kxtest::DataFolder() + QStringLiteral("/ctrltrans/compensation.txt"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QStringList w = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0].startsWith(u'#'))
            continue;
        if (w[0] == u"pair") {
            f.AddSource(w[1], w[2].toDouble(), w[3].toDouble());
            const std::u16string n = w[1].toStdU16String();
            // AddSource has just appended the point, so its index is the last one; this must
            // follow that call.
            f.sourceIndices.Add(f.source.GetCount() - 1);
            f.targetIndices.Add(f.target.AddPoint(n.c_str(), 3, w[4].toDouble(), w[5].toDouble(), 0, nullptr,
                                                  nullptr, -1, nullptr, 1));
            f.weights.push_back(w[6].toDouble());
            f.factors.push_back(w[7].toDouble());
        } else if (w[0] == u"point") {
            f.AddSource(w[1], w[2].toDouble(), w[3].toDouble());
        } else if (w[0] == u"expect") {
            f.expected[w[1].toInt()][w[2]] = {w[3].toDouble(), w[4].toDouble()};
        }
    }
    return true;
}
/// The plane Helmert fit over the fixture's weights, then the compensation; -1 when the fit fails.
int FitAndCompensate(Fixture& f, const std::vector<double>& factors, int method, KxTransformation& t,
                     KxCtrlCorrections& corrections, KxRecordingFeedback& feedback)
{
    KxCtrlFitRecord record;
    // A failed fit returns -1, which keeps it apart from the 0 of a compensation that could not be
    // solved.
    if (!KxGeometry::CalcHelmertParams(f.Pairs(), f.weights, 0.0, t, record))
        return -1;
    return KxResidualCompensation::Compensate(f.Pairs(), f.weights, factors, t, method, corrections, feedback);
}

TEST(KxResidualCompensation, CorrectionsOfAllMethodsAgreeWithNumpy)
{
    Fixture f;
    ASSERT_TRUE(Read(f));
    ASSERT_EQ(f.expected.size(), 6);
    for (int method = 0; method < 6; ++method) {
        SCOPED_TRACE(method);
        KxTransformation t;
        KxCtrlCorrections corrections;
        KxRecordingFeedback feedback;
        ASSERT_EQ(FitAndCompensate(f, f.factors, method, t, corrections, feedback), 1);
        ASSERT_EQ(corrections.east.size(), static_cast<std::size_t>(f.source.GetCount()));
        int compared = 0;
        for (int j = 0; j < f.sourceNames.size(); ++j) {
            // Points without an expected value are skipped; reading them through operator[] would
            // insert a zero pair and compare against that.
            if (!f.expected[method].contains(f.sourceNames[j]))
                continue;
            const auto [east, north] = f.expected[method][f.sourceNames[j]];
            EXPECT_NEAR(corrections.east[j], east, 1e-5) << f.sourceNames[j].toStdString();
            EXPECT_NEAR(corrections.north[j], north, 1e-5) << f.sourceNames[j].toStdString();
            ++compared;
        }
        // Guards against a loop that passes because hardly any names matched.
        EXPECT_GE(compared, 12);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxResidualCompensation, InterpolatingMethodsPutTheControlPointsOnTheirNominalCoordinates)
{
    Fixture f;
    ASSERT_TRUE(Read(f));
    // Every factor is 1 here, in place of the fixture's own, because the corrected points are to
    // meet their nominal coordinates in full.
    const std::vector<double> ones(f.weights.size(), 1.0);
    for (const int method : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(method);
        KxTransformation t;
        KxCtrlCorrections corrections;
        KxRecordingFeedback feedback;
        ASSERT_EQ(FitAndCompensate(f, ones, method, t, corrections, feedback), 1);
        for (std::int64_t i = 0; i < f.Pairs().Count(); ++i) {
            if (!KxCtrlActive(f.weights[i]))
                continue;
            // The corrections are indexed by source point, not by pair, so i has to be translated
            // first.
            const std::int64_t j = f.sourceIndices.GetAt(i);
            const KxPoint moved = f.source.GetTransPoint(&t, j);
            const KxCtrlPoint3 nominal = f.Pairs().Target(i);
            EXPECT_NEAR(moved.x + corrections.east[j], nominal.x, 1e-5) << i;
            EXPECT_NEAR(moved.y + corrections.north[j], nominal.y, 1e-5) << i;
        }
    }
}

TEST(KxResidualCompensation, UnsolvableMultiquadricSystemKeepsTheEarlierCorrections)
{
    Fixture f;
    ASSERT_TRUE(Read(f));
    KxTransformation t;
    KxCtrlCorrections corrections;
    KxRecordingFeedback feedback;
    // A successful run with method 1 fills the corrections first; otherwise the comparison at the
    // end could pass on two empty sets.
    ASSERT_EQ(FitAndCompensate(f, f.factors, 1, t, corrections, feedback), 1);
    const KxCtrlCorrections earlier = corrections;
    // a second control point on the first one's source position with another target: two equal rows
    const KxCtrlPoint3 first = f.Pairs().Source(0);
    f.AddSource(QStringLiteral("TWIN"), first.x, first.y);
    f.sourceIndices.Add(f.source.GetCount() - 1);
    f.targetIndices.Add(f.target.AddPoint(u"TWIN", 3, f.Pairs().Target(0).x + 0.05, f.Pairs().Target(0).y, 0,
                                          nullptr, nullptr, -1, nullptr, 1));
    f.weights.push_back(1.0);
    // Compensate is called directly with the transformation fitted before the twin was added.
    // Equal rows make the matrix singular, so the result is 0.
    EXPECT_EQ(KxResidualCompensation::Compensate(f.Pairs(), f.weights, f.factors, t, 4, corrections, feedback), 0);
    // The same feedback object served the first run, so a count of one also shows that method 1
    // raised no question.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Message(), kxctrltexts::MultiquadricUnsolvable());
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("TransDlg"));
    // Exact comparison is intended: the values must be untouched, not merely close.
    EXPECT_EQ(corrections.east, earlier.east);
    EXPECT_EQ(corrections.north, earlier.north);
}

// For n points Slots returns n index cells followed by n corrections, north when the argument is
// true. With three points, cells 0 to 2 hold the indices and cell 4 holds north[1] = 2.
TEST(KxResidualCompensation, SlotsCarryThePointIndicesBeforeTheCorrections)
{
    KxCtrlCorrections corrections;
    corrections.east = {0.25, -0.5, 0.125};
    corrections.north = {1, 2, 3};
    const std::vector<double> cells = corrections.Slots(true);
    ASSERT_EQ(cells.size(), 6u);
    for (std::int64_t j = 0; j < 3; ++j) {
        std::int64_t index = -1;
        // The index is stored as the bit pattern of a 64-bit integer inside a double. Converting
        // the double by value would turn index 1 into 0, so the bytes are copied instead.
        std::memcpy(&index, &cells[j], sizeof index);
        EXPECT_EQ(index, j);
        EXPECT_EQ(cells[3 + j], corrections.north[j]);
    }
}
} // namespace kxcompensationtest
