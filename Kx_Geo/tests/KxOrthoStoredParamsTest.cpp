// KxOrthoStoredParams: the defaults, the values stored in the settings chain, and k1 from the latitude of the middle
// of the project's points. At 45 degrees north sin(2 phi) is 1 and flat, so k1 is -0.000832 for any point near the
// 45th parallel: on the central meridian of UTM zone 32 (false easting 32 500 000 m with the zone) that parallel
// lies near northing 4 982 950 m.

#include "obsanalysis/KxOrthoStoredParams.h"
#include "api/KxDatum.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"

#include "KxObsTestPoints.h"
#include "KxUtmTestDatum.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class KxOrthoStoredParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxObsTestPoints points{{{"A", -1, 32499000, 4982000, 100}, {"B", -1, 32501000, 4983900, 100}}};
};
} // namespace

TEST_F(KxOrthoStoredParamsTest, DefaultsWithoutSettingsOrReferenceSystem)
{
    EXPECT_EQ(KxOrthoStoredParams::DefaultK1(points), QStringLiteral("0.0"));
    const KxObsOrtho::Params params = KxOrthoStoredParams::Load(points, app.GetPersist());
    EXPECT_EQ(params.method, 0);
    EXPECT_TRUE(params.attributeName.isEmpty());
    EXPECT_DOUBLE_EQ(params.coeff[0], 0);
    EXPECT_DOUBLE_EQ(params.coeff[1], 0.00112);
    EXPECT_DOUBLE_EQ(params.coeff[2], 0.1119);
    EXPECT_DOUBLE_EQ(params.coeff[3], 14);
}

TEST_F(KxOrthoStoredParamsTest, StoredValuesAndK1FromTheLatitude)
{
    KxDatum utm;
    ASSERT_EQ(SetUtmTestDatum(utm), 1);
    points.datum = &utm;
    QString k2 = QStringLiteral("0.002");
    QString name = QStringLiteral("SCHWERE");
    qint64 type = 1;
    KxPersistence& persist = *app.GetPersist();
    ASSERT_EQ(persist.SaveKey(2, QStringLiteral("OrthoParams"), QStringLiteral("PAR2"), &k2), 1);
    ASSERT_EQ(persist.SaveKey(2, QStringLiteral("OrthoParams"), QStringLiteral("ANAME"), &name), 1);
    ASSERT_EQ(persist.SaveKey(2, QStringLiteral("OrthoParams"), QStringLiteral("GRAVITYPE"), &type), 1);
    EXPECT_EQ(KxOrthoStoredParams::DefaultK1(points), QStringLiteral("-0.000832"));
    const KxObsOrtho::Params params = KxOrthoStoredParams::Load(points, &persist);
    EXPECT_EQ(params.method, 1);
    EXPECT_EQ(params.attributeName, QStringLiteral("SCHWERE"));
    EXPECT_DOUBLE_EQ(params.coeff[0], -0.000832);
    EXPECT_DOUBLE_EQ(params.coeff[1], 0.002);
    EXPECT_DOUBLE_EQ(params.coeff[3], 14) << "not stored: the default";
}
