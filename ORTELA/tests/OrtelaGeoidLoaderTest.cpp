// The program's start installs the geoid loader of the geodetic library into the reference systems (the message of
// a geoid that cannot be loaded is tested with the loader itself, KxGeoidLoaderTest).

#include "OrtelaTestSupport.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoidBuiltIn.h"
#include "geoid/KxGeoidLoader.h"

#include <gtest/gtest.h>

namespace ortelageoidloadertest
{
const QString kStartUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                           "9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
/// The built-in model over the 10 km square at (500000, 5700000) with 2000 m, on WGS 84.
const QString kStartModelGeoid = QStringLiteral("1|WGS84|15|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |"
                                                "500000.0|5700000.0|510000.0|5710000.0|2000.0|");
} // namespace ortelageoidloadertest

TEST(OrtelaGeoidLoaderTest, TheStartInstallsTheGeoidLoader)
{
    KxGeoidLoader::Uninstall();
    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));

    EXPECT_TRUE(KxDatum::HasGeoidLoader());
    // The loaded geoid is the geodetic library's: the built-in model, while its coefficient table is not complete,
    // is refused instead of answering undulations that are off by metres.
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(ortelageoidloadertest::kStartUtm32, ortelageoidloadertest::kStartModelGeoid), 1);
    ASSERT_FALSE(KxGeoidBuiltIn::kCoefficientsComplete) << "with the whole table the model answers instead";
    EXPECT_FALSE(datum.HasGeoidModel());
    EXPECT_EQ(datum.GetGeoidHeight(502000.0, 5704000.0), 0.0);
    KxGeoidLoader::Uninstall();
    EXPECT_FALSE(KxDatum::HasGeoidLoader());
}
