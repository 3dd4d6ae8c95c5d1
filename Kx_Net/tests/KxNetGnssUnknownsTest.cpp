// The GNSS scales and rotations of baseline groups: their assignment with its checks, questions and per-group
// decisions, the columns they give the baseline rows (two groups in DHDN against numpy with PROJ's conversion,
// netfile/baselines-gnss.txt of make-network-files.py), the tests of the baseline components, the values and their
// list, and the datum parameters the scale unknowns leave free.

#include "KxNetGnssFixture.h"
#include "KxNetListFile.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetResultLists.h"
#include "adjust/KxNetUnknownDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kxnetgnssunknownstest
{
using U = KxNetUnknowns;

class KxNetGnssUnknownsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.defined);
        ASSERT_EQ(net.input.Count(kxNetBaseline), 27);
    }

    /// Each group's scale of its own (decided per group: individually), the rotations common to both.
    void UseFixtureUnknowns(KxNetUnknowns& unknowns) { fixture.UseFixtureUnknowns(unknowns, feedback, asked); }

    /// Drops the control records of the named points (network indices from 1).
    void DropControls(const std::vector<std::int64_t>& points)
    {
        std::erase_if(net.input.obs, [&points](const KxNetObs& o) {
            return o.type == kxNetFixed && std::find(points.begin(), points.end(), o.from) != points.end();
        });
        net.input.CountKinds();
    }

    kxnettest::GnssNetworkFixture fixture;
    kxnettest::OracleNetwork& net = fixture.net;
    KxRecordingFeedback feedback;
    std::vector<std::pair<int, int>> asked;
};

TEST_F(KxNetGnssUnknownsTest, TwoScaleGroupsAndCommonRotationsAdjustAsNumpy)
{
    KxNetAdjustment adjustment(net.input);
    UseFixtureUnknowns(adjustment.Unknowns());
    ASSERT_TRUE(kxnettest::GnssNetworkFixture::AdjustTwice(adjustment, feedback))
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}})) << "the scale asked per group, once";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();

    const KxNetUnknowns& unknowns = adjustment.Unknowns();
    EXPECT_EQ(unknowns.Count(U::kGnssScale), 2);
    for (const U::Additional rotation : {U::kRotationX, U::kRotationY, U::kRotationZ})
        EXPECT_EQ(unknowns.Count(rotation), 1);
    // Coordinates 1 to 12 (G1 fixed), the two scales 13 and 14, the rotations 15 to 17.
    EXPECT_EQ(unknowns.UnknownName(net.input, 14), QStringLiteral("Maßstab in GNSS-Gruppe 1"));
    EXPECT_EQ(unknowns.UnknownName(net.input, 17), QStringLiteral("WGS-Z-Drehung in GNSS-Gruppe 0"));
    EXPECT_EQ(adjustment.Normals().Unknowns(), net.u);
    EXPECT_EQ(adjustment.GetRedundancy(), net.redundancy);

    // PROJ's conversion against the reference system's: coordinates within 0.1 mm, residuals within 0.01 mm.
    EXPECT_NEAR(adjustment.GetPvv(), net.pvv, 1e-3 * net.pvv);
    const KxNetCoordinates& at = adjustment.Provisional();
    for (std::size_t i = 0; i < net.coords.size(); ++i) {
        EXPECT_NEAR(at.east[i], net.coords[i][0], 1e-4) << i;
        EXPECT_NEAR(at.north[i], net.coords[i][1], 1e-4) << i;
        EXPECT_NEAR(at.height[i], net.coords[i][2], 1e-4) << i;
    }
    const std::vector<double> residuals = adjustment.Residuals();
    for (const auto& [record, v] : net.residuals)
        EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, 1e-5) << record;

    // The planted +20 and -30 ppm and 0.05, -0.04, 0.06 mrad come back within their standard errors; numpy's values
    // within 1e-5 relative (the two conversions to WGS 84 differ by up to 0.3 mm in absolute position).
    const KxNetAdjustment::GnssUnknowns values = adjustment.GetGnssUnknowns(feedback);
    ASSERT_EQ(net.gnss.size(), 8u);
    for (const auto& expected : net.gnss) {
        SCOPED_TRACE(testing::Message() << "kind " << expected.kind << " group " << expected.group);
        const KxNetAdjustment::DistanceUnknown& u =
            values.kinds[static_cast<std::size_t>(expected.kind)][static_cast<std::size_t>(expected.group)];
        ASSERT_TRUE(u.determined);
        EXPECT_NEAR(u.value, expected.value, 1e-5 * std::fabs(expected.value));
        EXPECT_NEAR(u.sigma, expected.sigma, 1e-6 * expected.sigma);
        EXPECT_EQ(u.significance, expected.significance);
    }
    EXPECT_FALSE(values.kinds[4][0].determined) << "no slope-distance scale";
    EXPECT_FALSE(values.kinds[0][2].determined) << "group 2 has no baselines";
}

TEST_F(KxNetGnssUnknownsTest, TheBaselineComponentsAreTestedWithTheirGnssColumns)
{
    KxNetAdjustment adjustment(net.input);
    UseFixtureUnknowns(adjustment.Unknowns());
    ASSERT_TRUE(kxnettest::GnssNetworkFixture::AdjustTwice(adjustment, feedback));
    KxNetObsTest tests(adjustment);
    tests.Reset();
    tests.TestAll(feedback);
    std::vector<KxNetObsTest::Standardized> baselines;
    for (const KxNetObsTest::Standardized& s : tests.StandardizedResiduals())
        if (s.code >= 9) baselines.push_back(s);
    // numpy's standardized residuals (redundancy numbers r = 1 - p (A Q A')ii) within
    // 1e-5: the conversions to WGS 84 differ slightly.
    ASSERT_EQ(baselines.size(), net.standardized.size());
    std::size_t i = 0;
    for (const auto& [record, expected] : net.standardized) {
        EXPECT_EQ(baselines[i].code, 9 + static_cast<int>((record - net.input.BlockStart(kxNetBaseline)) % 3))
            << record;
        EXPECT_EQ(baselines[i].group, net.input.obs[static_cast<std::size_t>(record)].group) << record;
        EXPECT_NEAR(baselines[i].sr, expected.first, 1e-5 * std::max(1.0, std::fabs(expected.first))) << record;
        ++i;
    }
}

TEST_F(KxNetGnssUnknownsTest, APlantedBaselineBlunderIsTheWorstObservation)
{
    // 5 cm in the dY component of the fourth baseline (G3-G5, group 0).
    const std::int64_t blunder = net.input.BlockStart(kxNetBaseline) + 3 * 3 + 1;
    net.input.obs[static_cast<std::size_t>(blunder)].value += 0.05;
    KxNetAdjustment adjustment(net.input);
    UseFixtureUnknowns(adjustment.Unknowns());
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1);
    KxNetObsTest tests(adjustment);
    tests.Reset();
    tests.TestAll(feedback);
    EXPECT_EQ(tests.Sums().indexOfMax, blunder);
    EXPECT_EQ(tests.Sums().componentOfMax, 1);
    EXPECT_GT(tests.Current().nvMax, 3.29);
}

TEST_F(KxNetGnssUnknownsTest, TheControlAtTheGroupsEndsDecidesWhatIsKept)
{
    // Rotations need three, scales two control records of each component among the ends of a group's baselines;
    // the information when the whole network lacks them (once per family and round), else the question.
    const QString rotationInfo =
        QStringLiteral("Die Drehung der GNSS-Basislinien in Gruppe 0 lässt sich nicht bestimmen, "
                       "da zu wenige Anschlusspunkte vorliegen.");
    const QString scaleInfo = QStringLiteral("Der Maßstab der GNSS-Basislinien in Gruppe 0 lässt sich nicht bestimmen, "
                                             "da zu wenige Anschlusspunkte vorliegen.");
    const QString rotationQuestion =
        QStringLiteral("Die Drehung der GNSS-Basislinien in Gruppe 0 ist wahrscheinlich nicht "
                       "bestimmbar.");
    const struct
    {
        const char* what;
        std::vector<std::int64_t> dropControls;
        bool onlyGroupZeroAwayFromG3; // group 0 without the baselines at G3, group 1 removed
        std::int64_t answer;          // to a question
        QStringList messages;
        std::int64_t scales;
        std::int64_t rotations;
        double rotationSetting;
        std::vector<int> askedKinds; // decisions after the first round (answered "not determined")
    } cases[] = {
        {"all controlled", {}, false, 1, {}, 1, 1, 1, {}},
        {"two controlled points", {3}, false, 1, {rotationInfo}, 1, 0, 2, {3, 4, 5, 3, 4, 5}},
        {"one controlled point", {2, 3}, false, 1, {scaleInfo, rotationInfo}, 0, 0, 2, {2, 3, 4, 5, 2, 3, 4, 5}},
        {"tried", {}, true, 1, {rotationQuestion, rotationQuestion, rotationQuestion}, 1, 1, 1, {}},
        {"not tried", {}, true, 2, {rotationQuestion}, 1, 0, 2, {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.Reload();
        if (c.onlyGroupZeroAwayFromG3)
            std::erase_if(net.input.obs, [](const KxNetObs& o) {
                return o.type == kxNetBaseline && (o.group == 1 || o.from == 3 || o.to == 3);
            });
        DropControls(c.dropControls);
        net.input.CountKinds();
        KxNetUnknowns unknowns;
        unknowns.Reset(net.input);
        for (const int kind : {9, 10, 11, 12})
            unknowns.SetAdditionalUnknown(net.input, true, 0, kind);
        KxRecordingFeedback answers;
        answers.SetDefaultAnswer(c.answer);
        std::vector<int> kinds;
        answers.DecideWith([&kinds](KxDecision& decision) {
            auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
            kinds.push_back(unknown.kind);
            unknown.result = 0;
            return true;
        });
        ASSERT_EQ(unknowns.SetupAdditionalUnknowns(net.input, answers), 1);
        EXPECT_EQ(answers.Messages(), c.messages);
        EXPECT_EQ(unknowns.Count(U::kGnssScale), c.scales);
        EXPECT_EQ(unknowns.Count(U::kRotationX), c.rotations);
        EXPECT_EQ(unknowns.Count(U::kRotationZ), c.rotations);
        EXPECT_EQ(unknowns.GetSetting(10), c.rotationSetting);
        EXPECT_EQ(unknowns.GetSetting(12), c.rotationSetting);
        EXPECT_EQ(kinds, c.askedKinds);
    }
}

TEST_F(KxNetGnssUnknownsTest, CancellingTheFirstGnssDecisionStopsTheRun)
{
    KxNetAdjustment adjustment(net.input);
    adjustment.Unknowns().SetAdditionalUnknown(net.input, true, 1, 9);
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0);
    EXPECT_EQ(feedback.Decisions().size(), 1);
    EXPECT_EQ(adjustment.Normals().Unknowns(), 0) << "no normal equations were built";
}

TEST_F(KxNetGnssUnknownsTest, AGnssScaleLeavesTheScaleFreeUntilTheSetUpGivesItUp)
{
    // A free baseline network: baselines fix the shifts, rotation and tilts (seven less 1 less 2 = 4 left), and
    // the scale unless every group has a GNSS scale. Without control the set-up gives the scales up.
    DropControls({1, 2, 3});
    KxNetUnknowns unknowns;
    unknowns.Reset(net.input);
    EXPECT_EQ(KxNetDatum::GetDatumParameterCount(net.input, unknowns), 3);
    EXPECT_FALSE(KxNetDatum::FindDatumDefects(net.input, unknowns).flags[KxNetDatumDefects::kScale]);
    unknowns.SetAdditionalUnknown(net.input, true, 0, 9);
    EXPECT_EQ(KxNetDatum::GetDatumParameterCount(net.input, unknowns), 4);
    const KxNetDatumDefects free = KxNetDatum::FindDatumDefects(net.input, unknowns);
    EXPECT_TRUE(free.flags[KxNetDatumDefects::kScale]);
    EXPECT_EQ(free.Count(), 4) << "three shifts and the scale";
    KxRecordingFeedback answers;
    answers.DecideWith([](KxDecision& decision) {
        dynamic_cast<KxNetUnknownDecision&>(decision).result = 0;
        return true;
    });
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(net.input, answers), 1);
    EXPECT_EQ(unknowns.Count(U::kGnssScale), 0);
    EXPECT_EQ(KxNetDatum::GetDatumParameterCount(net.input, unknowns), 3) << "the baselines fix the scale again";
    EXPECT_FALSE(KxNetDatum::FindDatumDefects(net.input, unknowns).flags[KxNetDatumDefects::kScale]);
}

TEST_F(KxNetGnssUnknownsTest, TheListShowsScalesInPpmAndRotationsInMgonWithTheirSignificance)
{
    kxnettest::NetListFile list;
    ASSERT_TRUE(list.installed);
    KxNetAdjustment adjustment(net.input);
    UseFixtureUnknowns(adjustment.Unknowns());
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1);
    ASSERT_EQ(KxNetResultLists::ListGnssUnknowns(adjustment, list.Reports(), feedback), 1);
    const QString text = list.Text();
    const KxNetAdjustment::GnssUnknowns values = adjustment.GetGnssUnknowns(feedback);
    const QStringList lines = text.split(u'\n');
    auto row = [&lines](const QString& start) {
        for (const QString& line : lines)
            if (line.simplified().startsWith(start)) return line.simplified();
        return QString();
    };
    const QString scale1 = row(QStringLiteral("1 Maßstab der GNSS-Basislinien"));
    EXPECT_TRUE(scale1.contains(QString::number(values.kinds[0][1].value * 1000, 'f', 3) + QStringLiteral(" ppm")))
        << scale1.toStdString();
    const QString rotationY = row(QStringLiteral("0 Drehung um die WGS-Y-Achse"));
    EXPECT_TRUE(rotationY.contains(QString::number(values.kinds[2][0].value * KxNetObsRow::kRho, 'f', 4) +
                                   QStringLiteral(" mgon")))
        << rotationY.toStdString();
    EXPECT_TRUE(rotationY.endsWith(QStringLiteral("hoch signifikant"))) << rotationY.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Drehung um die WGS-")), 6) << "three rotations of two groups";
    EXPECT_TRUE(text.contains(QStringLiteral("Standardabweichungen aus der Standardabweichung der Gewichtseinheit")));
    EXPECT_FALSE(text.contains(QStringLiteral("Scale of slope distances")));
}
} // namespace kxnetgnssunknownstest
