// The normal-height parameters as an older version kept them (fields joined with the character 0x13): while no
// parameters of this version are kept, k2 to k4 come from the fields 3, 5 and 7 of NIVRED1 and the attribute's place
// from field 1 of NIVRED2 (less two); the keys of this version win over them, and a kept PAR1 switches them off.

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace ortholegacysettingstest
{
constexpr int kScope = 2;

QString Joined(const QStringList& parts)
{
    return parts.join(QChar(0x13));
}

TEST(KxOrthoLegacySettingsTest, AnOlderVersionsKeysGiveTheStartValuesUntilThisVersionKeepsItsOwn)
{
    KxCoreApp app;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxObjectType* tree = kxobstasktest::TreeWithAttribute("BOUGUER", 4);
    ASSERT_NE(tree, nullptr);
    tree->AddAttribute(QStringLiteral("BOUGUER2"), 4);
    KxRecordingFeedback added;
    geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {kxobstasktest::Sight("A", 100, 0)}}, true, added);
    KxPersistence* persist = app.GetPersist();
    ASSERT_NE(persist, nullptr);
    const QString legacy = QStringLiteral("ZD:DIALOGE"), own = QStringLiteral("OrthoParams");
    QString formulas = Joined({"a", "b", "c", "0.0021", "e", "0.2", "g", "15"});
    QString place = Joined({"x", "3", "y"});
    persist->SaveKey(kScope, legacy, QStringLiteral("NIVRED1"), &formulas);
    persist->SaveKey(kScope, legacy, QStringLiteral("NIVRED2"), &place);
    // What this version keeps already (earlier runs of its dialog in this process) wins over the older keys.
    QString kept[4];
    const char* keys[] = {"PAR2", "PAR3", "PAR4", "ANAME"};
    for (int k = 0; k < 4; ++k)
        persist->LoadKey(kScope, own, QString::fromLatin1(keys[k]), &kept[k]);
    const struct
    {
        const char* par1;
        QStringList start; ///< k2, k3, k4 before this version's keys
        QString attribute; ///< the entry chosen before ANAME
    } cases[] = {{"", {"0.0021", "0.2", "15"}, "BOUGUER2"}, {"1", {"0.00112", "0.1119", "14"}, "BOUGUER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.par1);
        QString first = QString::fromLatin1(c.par1);
        persist->SaveKey(kScope, own, QStringLiteral("PAR1"), &first);
        KxOrthoReduceDialog dialog(project, *geo->GetObsData(0), false, false, nullptr);
        modal.onModal(KxOrthoReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            const unsigned ids[] = {KxOrthoReduceDialog::kK2, KxOrthoReduceDialog::kK3, KxOrthoReduceDialog::kK4};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(d.text(int(ids[k])), kept[k].isEmpty() ? c.start[k] : kept[k]) << "k" << k + 2;
            auto* attributes = dynamic_cast<kxw::ComboBox*>(d.dialog()->GetDlgItem(KxOrthoReduceDialog::kAttribute));
            ASSERT_NE(attributes, nullptr);
            ASSERT_GE(attributes->GetCurSel(), 0);
            const bool ownKept = kept[3] == QStringLiteral("BOUGUER") || kept[3] == QStringLiteral("BOUGUER2");
            EXPECT_EQ(attributes->GetLBText(attributes->GetCurSel()), ownKept ? kept[3] : c.attribute);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    QString none;
    for (const char* key : {"NIVRED1", "NIVRED2"})
        persist->SaveKey(kScope, legacy, QString::fromLatin1(key), &none);
    persist->SaveKey(kScope, own, QStringLiteral("PAR1"), &none);
}
} // namespace ortholegacysettingstest
