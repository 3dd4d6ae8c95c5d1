// The normal-height parameters the closure list takes from an older version's keys: while PAR1 of "OrthoParams" is
// empty, k2 to k4 come from the fields 3, 5 and 7 of NIVRED1 ("ZD:DIALOGE", fields joined by 0x13) and the
// attribute's place from field 1 of NIVRED2 less two; keys of this version win, a kept PAR1 switches them off.

#include "obsanalysis/KxOrthoStoredParams.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"

#include "KxObsTestPoints.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxortholegacykeystest
{
class KxOrthoLegacyKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    void Save(const char* section, const char* key, QString value)
    {
        ASSERT_EQ(app.GetPersist()->SaveKey(2, QString::fromLatin1(section), QString::fromLatin1(key), &value), 1);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxObsTestPoints points{{{"A", -1, 1000, 2000, 100}}};
};

QString LegacyKeysJoined(const QStringList& parts)
{
    return parts.join(QChar(0x13));
}
} // namespace kxortholegacykeystest

using kxortholegacykeystest::LegacyKeysJoined;
using kxortholegacykeystest::KxOrthoLegacyKeysTest;

TEST_F(KxOrthoLegacyKeysTest, OlderKeysGiveTheStartValuesUnderThisVersionsKeys)
{
    const struct
    {
        const char* name;
        QString formulas, place, par1, par3; ///< NIVRED1, NIVRED2, and this version's PAR1 and PAR3
        double k2, k3, k4;
        int attribute; ///< the place LoadLegacy gives
    } cases[] = {
        {"older keys only", LegacyKeysJoined({"a", "b", "c", "0.0021", "e", "0.2", "g", "15"}), LegacyKeysJoined({"x", "5"}), "", "",
         0.0021, 0.2, 15, 3},
        {"a kept PAR1 switches them off", LegacyKeysJoined({"a", "b", "c", "0.0021", "e", "0.2", "g", "15"}),
         LegacyKeysJoined({"x", "5"}), "1", "", 0.00112, 0.1119, 14, -1},
        {"short or empty fields keep the defaults", LegacyKeysJoined({"a", "b", "c", "0.0021", "e", " "}), LegacyKeysJoined({"x", "1"}),
         "", "", 0.0021, 0.1119, 14, -1},
        // Kept last: a key saved stays kept, even empty.
        {"this version's PAR3 wins", LegacyKeysJoined({"a", "b", "c", "0.0021", "e", "0.2", "g", "15"}), LegacyKeysJoined({"x", "2"}),
         "", "0.3", 0.0021, 0.3, 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save("ZD:DIALOGE", "NIVRED1", c.formulas);
        Save("ZD:DIALOGE", "NIVRED2", c.place);
        Save("OrthoParams", "PAR1", c.par1);
        if (!c.par3.isEmpty()) Save("OrthoParams", "PAR3", c.par3);
        const KxObsOrtho::Params params = KxOrthoStoredParams::Load(points, app.GetPersist());
        EXPECT_DOUBLE_EQ(params.coeff[1], c.k2);
        EXPECT_DOUBLE_EQ(params.coeff[2], c.k3);
        EXPECT_DOUBLE_EQ(params.coeff[3], c.k4);
        QString texts[3];
        EXPECT_EQ(KxOrthoStoredParams::LoadLegacy(*app.GetPersist(), texts), c.attribute);
    }
}
