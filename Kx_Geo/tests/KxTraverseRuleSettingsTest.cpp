// The allowed misclosures of the traverses follow the rules in the settings they are handed and the default rules
// without: a 10 mm height misclosure over 400 m is beyond the default levelling rule (6.1 mm) and within a stored
// constant of 20 mm; a stored constant of the longitudinal rule widens that tolerance by its difference.

#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "traverse/KxTraverse1d.h"
#include "traverse/KxTraverse2d.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kxtraverserulesettingstest
{
class KxTraverseRuleSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = m_dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("usr")) && QDir().mkpath(root + QStringLiteral("prog")));
        QFile valmor(root + QStringLiteral("prog/VALMOR.INI"));
        ASSERT_TRUE(valmor.open(QIODevice::WriteOnly));
        valmor.write("USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
        valmor.close();
        m_folders.SetExeFolder(root + QStringLiteral("prog/"));
        double constant = 0.02;
        m_settings.SaveKey(1, QStringLiteral("TolTravHeightDialog"), QStringLiteral("TOL1"), &constant);
        QString longitudinal = QStringLiteral("|   0.07  |own constant");
        m_settings.SaveKey(1, QStringLiteral("EP:EPUNKT"), QStringLiteral("EP13"), &longitudinal);
    }

    QTemporaryDir m_dir;
    KxFolders m_folders;
    KxPersistence m_settings{&m_folders};
};

TEST_F(KxTraverseRuleSettingsTest, TheHeightTraverseIsJudgedByTheHandedRule)
{
    struct Case
    {
        const char* what;
        bool withSettings;
        double tolerance;
        int result;
    } const cases[] = {{"the default rule", false, 0.006 + 0.0002 * std::sqrt(0.4), 1},
                       {"the stored constant", true, 0.02 + 0.0002 * std::sqrt(0.4), 0}};
    for (const Case& c : cases) {
        KxTraversePoints points =
            KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        KxTraverseObs obs = KxTraverseObs::Empty(3);
        points.height = {100.0, 0, 101.010};
        points.given = {kTravGivenHeight, 0, kTravGivenHeight};
        obs.distances = {100, 300, 0};
        obs.heightDiffs = {0.4, 0.6, -9999.9};
        obs.flags = {kTravHasHeightDiff | kTravHasDistance, kTravHasHeightDiff | kTravHasDistance, 0};
        KxHeightClosure closure;
        EXPECT_EQ(CalcTraverse1d(points, obs, kTravHeightLinear, &closure, nullptr,
                                 c.withSettings ? &m_settings : nullptr),
                  c.result)
            << c.what;
        EXPECT_NEAR(closure.misclosure, 0.010, 1e-12) << c.what;
        EXPECT_NEAR(closure.tolerance, c.tolerance, 1e-12) << c.what;
    }
}

TEST_F(KxTraverseRuleSettingsTest, ThePlaneToleranceFollowsTheHandedRules)
{
    // Longitudinal EP13 + EP14 · L + EP15 · √L over a chord of 400 m: 0.06 (default) or 0.07 (stored) + 0.06 + 0.08.
    const KxTraverseTolerances standard = KxTraverseTolerances::For(4, 400, 400, nullptr);
    const KxTraverseTolerances stored = KxTraverseTolerances::For(4, 400, 400, &m_settings);
    EXPECT_NEAR(standard.longitudinal, 0.20, 1e-12);
    EXPECT_NEAR(stored.longitudinal, 0.21, 1e-12);
    EXPECT_NEAR(stored.lateral, standard.lateral, 1e-15) << "a rule without stored keys keeps its defaults";
    EXPECT_NEAR(stored.linear, std::hypot(0.21, stored.lateral), 1e-12);
}
} // namespace kxtraverserulesettingstest
