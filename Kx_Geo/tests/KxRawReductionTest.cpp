// The station reduction of raw total-station data against an independent reference: three set-ups (two faces, two
// circle positions, an eccentric target, a subtense bar, a rod of three prisms) whose readings and reduced values
// come from data/tachy/make-reduction-fixture.py (scipy least_squares, numpy weighted means and SVD line fit).
// The values agree within 0.01 mm and 0.01 mgon (the reference file has 6 decimals).

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tests/KxRecordingReports.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{
class KxRawReductionTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }

    /// Preloads, loads and reduces every station of the fixture with the default parameters.
    void ReduceAll(KxRawData& data)
    {
        int hasTime = 0;
        int hasBar = 0;
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), 0, &hasTime, &hasBar, nullptr, 1),
                  1);
        EXPECT_EQ(hasTime, 1);
        EXPECT_EQ(hasBar, 1);
        ASSERT_EQ(data.GetStationCount(), 3);
        const KxRawParams params;
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, &params, hasBar, nullptr), 1);
        for (int64_t i = 0; i < data.GetStationCount(); ++i) {
            KxRawStation* station = data.GetStation(i);
            ASSERT_EQ(station->GetState(), 1);
            ASSERT_EQ(station->Reduce(1, 1, 0, 0, 0, 100), 1);
            EXPECT_EQ(station->GetState(), 2);
        }
    }

    KxRecordingReports reports;
};
} // namespace

TEST_F(KxRawReductionTest, ThreeStationsReduceToTheReference)
{
    KxRawData data(feedback, &reports);
    ReduceAll(data);
    const std::vector<kxtachytest::ExpectedTarget> expected = kxtachytest::ReadExpected();
    ASSERT_EQ(expected.size(), 11u);
    std::map<QString, int64_t> targetsPerStation;
    for (const kxtachytest::ExpectedTarget& x : expected)
        ++targetsPerStation[x.station];
    for (int64_t i = 0; i < data.GetStationCount(); ++i) {
        KxRawStation* station = data.GetStation(i);
        EXPECT_EQ(station->GetTargetCount(), targetsPerStation[station->GetName().trimmed()])
            << station->GetName().toStdString();
    }
    for (const kxtachytest::ExpectedTarget& x : expected) {
        SCOPED_TRACE((x.station + u' ' + x.target).toStdString());
        KxRawStation* station = nullptr;
        for (int64_t i = 0; i < data.GetStationCount(); ++i)
            if (data.GetStation(i)->GetName().trimmed() == x.station)
                station = data.GetStation(i);
        ASSERT_NE(station, nullptr);
        KxObsTarget target;
        bool found = false;
        for (int64_t t = 0; t < station->GetTargetCount() && !found; ++t) {
            station->GetTarget(t, &target);
            found = target.name == x.target;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(target.flags, x.flags);
        EXPECT_NEAR(target.e, x.e, 1e-5);
        EXPECT_NEAR(target.hz, x.hz, 1e-5);
        EXPECT_NEAR(target.sigmaE, x.sigmaE, 1e-5);
        EXPECT_NEAR(target.sigmaHz, x.sigmaHz, 1e-5);
        if (x.flags & kxObsHeight) {
            EXPECT_NEAR(target.dH, x.dh, 1e-5);
            EXPECT_NEAR(target.sigmaDH, x.sigmaDH, 1e-5);
        }
    }
}
