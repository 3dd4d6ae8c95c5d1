// The station target editor's direction and zenith fields are angle edits: they show a target's angles in the
// user's unit (gon, decimal degrees, degrees-minutes-seconds), take them typed key by key, and OK stores them in
// gon; an angle edit left empty stores no angle.

#include "KxRawTargetTestSupport.h"
#include "KxTachyTestSupport.h"
#include "controls/ui/KxHexEdit.h"
#include "obs/KxObsStationRecord.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxobsstatanglestest
{
class KxObsStatAnglesTest : public KxTachyCoreApp
{
};

/// A station with a target P1 20 m away at 12.3456 gon and a zenith angle of 99.5 gon, and P2 (two directions:
/// the editor asks nothing about a single one).
KxObsStationRecord ZenithStation()
{
    KxObsTarget target;
    target.name = QStringLiteral("P1");
    target.flags = kxObsDistance | kxObsDirection | kxObsZenith;
    target.e = 20;
    target.hz = 12.3456;
    target.dH = 99.5;
    KxObsTarget second = target;
    second.name = QStringLiteral("P2");
    second.hz = 250;
    return {QStringLiteral("S"), QString(), {target, second}};
}
} // namespace kxobsstatanglestest

using kxobsstatanglestest::KxObsStatAnglesTest;
using kxrawtargettest::TypeKeys;

TEST_F(KxObsStatAnglesTest, AnglesAreShownAndTypedInTheUsersUnit)
{
    using Dialog = KxObsStatDialog;
    struct Case
    {
        int unit, format;           // core settings ANGLE (1 degrees, 2 gon) and AFACE (degree format)
        const char* shownHz;        // what the direction edit shows of 12.3456 gon
        const char *hzKeys, *vKeys; // typed into the new third row's angle edits ("." to the next part)
        double hz, v;               // the new target's angles (gon); hz < 0: no direction
    };
    const Case cases[] = {
        {2, 3, "12.3456", "150.5", "99.25", 150.5, 99.25},
        {1, 1, "11°111", "45.5", "89.1", 45.5 / 0.9, 89.1 / 0.9},
        {1, 3, "11° 06' 39", "90.30", "89.1536", 90.5 / 0.9, (89 + 15.0 / 60 + 36.0 / 3600) / 0.9},
        {2, 3, "12.3456", "", "99.25", -1, 99.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shownHz) + " / " + c.hzKeys);
        app.SetSetting(c.unit, KxCoreApp::kAngle);
        app.SetSetting(c.format, 46);
        KxObsStationRecord station = kxobsstatanglestest::ZenithStation();
        Dialog dialog(station, false, nullptr, nullptr, nullptr);
        QString shown;
        kxw::test::ModalDriver driver;
        driver.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& d) {
            shown = d.text(Dialog::kDirection);
            d.click(Dialog::kNext);
            d.click(Dialog::kNext);
            d.select(Dialog::kMode, 1);
            TypeKeys(d, Dialog::kDirection, c.hzKeys);
            TypeKeys(d, Dialog::kZenith, c.vKeys);
            d.type(Dialog::kFirst, QStringLiteral("20.000"));
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shownHz))) << shown.toStdString();
        ASSERT_EQ(station.targets.size(), 3);
        EXPECT_NEAR(station.targets[0].hz, 12.3456, 1e-4) << "the shown target keeps its direction";
        EXPECT_NEAR(station.targets[0].dH, 99.5, 1e-4);
        EXPECT_NEAR(station.targets[1].hz, 250, 1e-4);
        const KxObsTarget& typed = station.targets[2];
        EXPECT_EQ(typed.name, QStringLiteral("P3"));
        ASSERT_TRUE(typed.Has(kxObsZenith));
        EXPECT_NEAR(typed.dH, c.v, 1e-5);
        EXPECT_EQ(typed.Has(kxObsDirection), c.hz >= 0);
        if (c.hz >= 0) {
            EXPECT_NEAR(typed.hz, c.hz, 1e-5);
        }
    }
}
