// KxCoreServices: the default object without a core application, the application as the installed one, and
// the precision table that both answer from.

#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

// Checks the settings, precision and installation of KxCoreServices through its global accessor
// Get(). The default object is state that the tests share, so a test that raises its precision
// level lowers it again, while the last one raises the level of an application that is then
// destroyed. A table of levels and quantities feeds one parameterised body. While a KxCoreApp
// lives, Get() answers with it; after its end the same default object is back.
TEST(KxCoreServicesDefaults, WithoutACoreApplicationTheDefaultSettingsAnswerAndNoReportWriterIsMade)
{
    KxCoreServices& services = KxCoreServices::Get();
    EXPECT_EQ(services.GetReports(1), nullptr);
    ASSERT_NE(services.GetStdType(), nullptr);
    EXPECT_NE(services.GetObjectTypes(), nullptr);
    const KxCoreSettings defaults;
    EXPECT_EQ(services.GetSetting(KxCoreServices::kRound), defaults.GetValue(KxCoreServices::kRound));
}

TEST(KxCoreServicesDefaults, AnIndexOutsideTheTablesAnswersZeroAndIsTraced)
{
    KxRecordingTrace trace;
    KxCoreServices& services = KxCoreServices::Get();
    // kCount is the first index past the end, as the traced range of 0 to 59 shows.
    EXPECT_EQ(services.GetSetting(KxCoreSettings::kCount), 0);
    EXPECT_EQ(services.GetTolerance(6, 0), 0.0);
    EXPECT_EQ(services.GetDecimals(6), 0);
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("CoreApp.GetSetting: index 60 outside 0 to 59"),
                                          QStringLiteral("CoreApp.GetTolerance: index 6 outside 0 to 5"),
                                          QStringLiteral("CoreApp.GetDecimals: index 6 outside 0 to 5")}));
}

struct PrecisionCase
{
    int level;
    unsigned quantity;
    int decimals;
    double tolerance;
};

class KxCoreServicesPrecision : public ::testing::TestWithParam<PrecisionCase>
{
};

TEST_P(KxCoreServicesPrecision, DecimalsAndTolerancesFollowTheLevel)
{
    const PrecisionCase& c = GetParam();
    KxCoreServices& services = KxCoreServices::Get();
    services.SetPrecision(c.level);
    EXPECT_EQ(services.GetDecimals(c.quantity), c.decimals);
    EXPECT_DOUBLE_EQ(services.GetTolerance(c.quantity, 0), c.tolerance);
    // A second argument of 1 asks for a tenth of the tolerance: 5e-5 becomes 5e-6.
    EXPECT_DOUBLE_EQ(services.GetTolerance(c.quantity, 1), c.tolerance * 0.1);
    // The next case gets the same object, and KxCoreServicesInstall expects level 0 from it.
    services.SetPrecision(0);
}

// Each tolerance is half a unit of the last decimal: 4 decimals give 5e-5, 6 give 5e-7. Quantity 5
// keeps 4 decimals at both levels.
INSTANTIATE_TEST_SUITE_P(Table, KxCoreServicesPrecision,
                         ::testing::Values(PrecisionCase{0, 0, 4, 5e-5}, PrecisionCase{0, 1, 5, 5e-6},
                                           PrecisionCase{0, 5, 4, 5e-5}, PrecisionCase{1, 0, 6, 5e-7},
                                           PrecisionCase{1, 4, 6, 5e-7}, PrecisionCase{1, 5, 4, 5e-5}));

TEST(KxCoreServicesInstall, TheCoreApplicationIsTheInstalledServicesWhileItLives)
{
    kxw::ManualClock clock;
    KxCoreServices* defaults = &KxCoreServices::Get();
    {
        // The inner scope ends the application before the default object is compared again.
        KxCoreApp app;
        EXPECT_EQ(&KxCoreServices::Get(), static_cast<KxCoreServices*>(&app));
        app.SetPrecision(1);
        EXPECT_EQ(KxCoreServices::Get().GetDecimals(0), 6);
    }
    EXPECT_EQ(&KxCoreServices::Get(), defaults);
    EXPECT_EQ(KxCoreServices::Get().GetPrecision(), 0);
}
