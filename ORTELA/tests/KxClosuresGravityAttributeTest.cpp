// The gravity attribute that the closure list's normal-height reduction takes from the stored parameters is the one
// the parameter dialog selects when it opens: the stored name when an object type has it as an attribute of the
// gravity kind, else the entry at the older version's place (field 1 of NIVRED2 less two, while PAR1 is empty), else
// the first of the kind; the stored name itself while no object type has an attribute of the kind.

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"

#include <gtest/gtest.h>

namespace closuresgravityattributetest
{
constexpr int kScope = 2;

void Save(KxPersistence& persist, const char* section, const char* key, QString value)
{
    persist.SaveKey(kScope, QString::fromLatin1(section), QString::fromLatin1(key), &value);
}

TEST(KxClosuresGravityAttributeTest, TheStoredNameElseTheOlderPlaceElseTheFirstOfTheKind)
{
    KxCoreApp app;
    KxGeoRegisterResources();
    KxPersistence* persist = app.GetPersist();
    ASSERT_NE(persist, nullptr);
    QString kept[2];
    persist->LoadKey(kScope, QStringLiteral("ZD:DIALOGE"), QStringLiteral("NIVRED2"), &kept[0]);
    persist->LoadKey(kScope, QStringLiteral("OrthoParams"), QStringLiteral("PAR1"), &kept[1]);
    KxObsOrtho::Params params;
    params.method = 1;
    params.attributeName = QStringLiteral("G");
    EXPECT_EQ(KxOrthoReduceDialog::StoredAttribute(params, persist), QStringLiteral("G"))
        << "no object type has a gravity value yet";
    KxObjectType* tree = kxobstasktest::TreeWithAttribute("BOUGUER", 4);
    ASSERT_NE(tree, nullptr);
    tree->AddAttribute(QStringLiteral("BOUGUER2"), 4);
    tree->AddAttribute(QStringLiteral("SCHWERE"), 9);
    const struct
    {
        const char* name;
        int method;            ///< 0 Bouguer anomalies, 1 gravity values
        const char* stored;    ///< ANAME
        const char* place;     ///< field 1 of NIVRED2
        const char* par1;      ///< this version's PAR1
        const char* attribute; ///< what the closure list takes
    } cases[] = {
        {"the stored name", 0, "BOUGUER2", "", "", "BOUGUER2"},
        {"the older place without a stored name", 0, "", "3", "", "BOUGUER2"},
        {"the older place for a name of another kind", 0, "SCHWERE", "3", "", "BOUGUER2"},
        {"an older place beyond the list", 0, "", "9", "", "BOUGUER"},
        {"the older place in the gravity values", 1, "", "2", "", "SCHWERE"},
        {"a kept PAR1 switches the older place off", 0, "", "3", "1", "BOUGUER"},
        {"a stored name before the older place", 0, "BOUGUER", "3", "", "BOUGUER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save(*persist, "ZD:DIALOGE", "NIVRED2", QStringLiteral("x") + QChar(0x13) + QString::fromLatin1(c.place));
        Save(*persist, "OrthoParams", "PAR1", QString::fromLatin1(c.par1));
        params.method = c.method;
        params.attributeName = QString::fromLatin1(c.stored);
        EXPECT_EQ(KxOrthoReduceDialog::StoredAttribute(params, persist), QString::fromLatin1(c.attribute));
    }
    Save(*persist, "ZD:DIALOGE", "NIVRED2", kept[0]);
    Save(*persist, "OrthoParams", "PAR1", kept[1]);
}
} // namespace closuresgravityattributetest
