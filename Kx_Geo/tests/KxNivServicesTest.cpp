// The services that levelling data is handed (KxNivServices): every line and section the data holds or takes uses
// them, and the misclosure rule of a section reads its coefficients from the handed settings, the defaults without.

#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "niv/KxNivData.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivPart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace kxnivservicestest
{
class KxNivServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = m_dir.path() + QLatin1Char('/');
        // QFile::open creates no folders, so both must exist before VALMOR.INI is written.
        QDir().mkpath(root + QStringLiteral("usr"));
        QDir().mkpath(root + QStringLiteral("prog"));
        QFile valmor(root + QStringLiteral("prog/VALMOR.INI"));
        ASSERT_TRUE(valmor.open(QIODevice::WriteOnly));
        valmor.write("USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
        // Closed before the folders are told the program folder, so that the USR entry is on disk
        // whenever it is looked up.
        valmor.close();
        m_folders.SetExeFolder(root + QStringLiteral("prog/"));
    }

    // Both values are in metres, `perRootKm` per square root of a kilometre. The section and the
    // keys must be those the rule reads, or it falls back to its defaults.
    void StoreRule(double constant, double perRootKm)
    {
        const QString section = QStringLiteral("TolTravHeightDialog");
        m_persist.SaveKey(1, section, QStringLiteral("TOL1"), &constant);
        m_persist.SaveKey(1, section, QStringLiteral("TOL2"), &perRootKm);
    }

    QTemporaryDir m_dir;
    KxFolders m_folders;
    // Built on m_folders, so it has to be declared after it.
    KxPersistence m_persist{&m_folders};
};

/// A loop from A back to A over 1 km whose back reading exceeds the fore reading by `misclosure`.
std::unique_ptr<KxNivLine> Loop(double misclosure)
{
    // Two sights of 500 m on point A make a loop of 1000 m, whose height difference has the size
    // of `misclosure`.
    auto line = std::make_unique<KxNivLine>(QStringLiteral("A"), 1);
    const std::pair<int, double> sights[] = {{KxNivPart::kBack, 1.5 + misclosure}, {KxNivPart::kFore, 1.5}};
    for (const auto& [kind, reading] : sights) {
        NIVSIGHT sight;
        sight.kind = kind;
        sight.name = QStringLiteral("A");
        sight.distance = 500;
        sight.reading = reading;
        line->GetPart(0)->AddSight(sight);
    }
    return line;
}

TEST_F(KxNivServicesTest, TheMisclosureRuleReadsTheHandedSettings)
{
    // 4000 m are 4 km, whose root is 2: the defaults give 0.006 + 0.0004 = 0.0064 m, the stored
    // rule 0.01 + 0.002 = 0.012 m.
    const double rootKm = std::sqrt(4.0);
    EXPECT_NEAR(KxNivEvaluateTolerance(nullptr).Get(4000), 0.006 + 0.0002 * rootKm, 1e-12) << "the defaults";
    EXPECT_NEAR(KxNivEvaluateTolerance(&m_persist).Get(4000), 0.006 + 0.0002 * rootKm, 1e-12)
        << "settings without the keys";
    StoreRule(0.01, 0.001);
    EXPECT_NEAR(KxNivEvaluateTolerance(&m_persist).Get(4000), 0.01 + 0.001 * rootKm, 1e-12);
    // A negative length counts by its size; the plain root of it would not be a number.
    EXPECT_NEAR(KxNivEvaluateTolerance(&m_persist).Get(-4000), 0.01 + 0.001 * rootKm, 1e-12) << "the length's size";
}

TEST_F(KxNivServicesTest, EveryLineTheDataHoldsOrTakesUsesItsServices)
{
    KxNivData data(nullptr, nullptr);
    data.SetLine(-1, std::make_unique<KxNivLine>(QStringLiteral("L"), 2));
    const KxNivServices services{nullptr, &m_persist};
    data.SetServices(services);
    // Index -1 appends and index 0 replaces: L gives way to M, so the data ends with M, the loop
    // and N.
    data.SetLine(-1, Loop(0));
    data.SetLine(0, std::make_unique<KxNivLine>(QStringLiteral("M"), 3));
    data.SetLine(-1, std::make_unique<KxNivLine>(QStringLiteral("N"), 2));
    ASSERT_EQ(data.GetLineCount(), 3);
    for (std::int64_t n = 0; n < data.GetLineCount(); ++n) {
        EXPECT_EQ(data.GetLine(n)->GetServices().settings, &m_persist) << n;
        for (std::int64_t k = 0; k < data.GetLine(n)->GetPartCount(); ++k)
            EXPECT_EQ(data.GetLine(n)->GetPart(k)->GetServices().settings, &m_persist) << n << " " << k;
    }
    // Empty services must reach the lines already held too, checked here on N's second part.
    data.SetServices({});
    EXPECT_EQ(data.GetLine(2)->GetPart(1)->GetServices().settings, nullptr) << "the lines follow the data";
}

TEST_F(KxNivServicesTest, ALoopIsCorrectedWithinTheRuleOfTheHandedSettings)
{
    // 8 mm over 1 km: beyond the default 6.2 mm, within 10 mm + 1 mm of a rule stored in the settings.
    StoreRule(0.01, 0.001);
    struct Case
    {
        const char* what;
        KxPersistence* settings;
        bool corrected;
    };
    // The rule is on disk for both cases, so the first one shows that data without settings uses
    // the defaults and not whatever is stored.
    for (const Case& c :
         {Case{"no settings: the default rule", nullptr, false}, Case{"the stored rule", &m_persist, true}}) {
        KxNivData data(nullptr, nullptr);
        data.SetServices({nullptr, c.settings});
        data.SetLine(-1, Loop(0.008));
        const KxNivPart& part = *data.GetLine(0)->GetPart(0);
        const double w = part.GetHeightDifference();
        const double distance = part.GetDistanceSum();
        ASSERT_NEAR(std::fabs(w), 0.008, 1e-9) << c.what;
        ASSERT_NEAR(distance, 1000, 1e-9) << c.what;
        // Within the rule the misclosure is spread over the length with the opposite sign, 0.008 /
        // 1000 = 0.000008 per metre; beyond it the correction is 0.
        EXPECT_NEAR(part.GetLoopCorrection(), c.corrected ? -w / distance : 0.0, 1e-15) << c.what;
    }
}
} // namespace kxnivservicestest
