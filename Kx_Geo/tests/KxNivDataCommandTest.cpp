// The project's levelling command through the geodetic part: the native levelling file chosen in the levelling
// file dialog brings its sections (tests/data/nivfile/written.z: BM1, BM2 and BM3 as stations of levelled height
// differences) into the observations, selected; a closed dialog loads nothing.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "obs/KxObsData.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>

namespace kxnivdatacommandtest
{
class KxNivDataCommandTest : public KxTachyReductionFiles
{
protected:
    int Run()
    {
        call.function = QStringLiteral("LoadNivData");
        EXPECT_EQ(geo.RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        return call.result;
    }

    KxPtCalcTaskProject project;
    KxGeoFacade geo{project};
    KxTaskCall call;
    kxw::test::ModalDriver modal;
};
} // namespace kxnivdatacommandtest

using kxnivdatacommandtest::KxNivDataCommandTest;

TEST_F(KxNivDataCommandTest, TheLevellingFileGivesStationsOfLevelledHeightDifferences)
{
    // The dialog opens in the working folder.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("nivfile/written.z")),
                            QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.Z"))));
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154))->SelectNames({QStringLiteral("LEVEL.Z")});
        d.click(IDOK);
    });
    ASSERT_EQ(Run(), 1);
    const KxObsData* store = geo.GetObsData();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetStationCount(), 3);
    const char* names[] = {"BM1", "BM2", "BM3"};
    const qsizetype targets[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetStation(i)->name, QString::fromLatin1(names[i]));
        ASSERT_EQ(store->GetStation(i)->targets.size(), targets[i]) << names[i];
        EXPECT_TRUE(store->GetStation(i)->targets[0].IsLevelled()) << names[i];
    }
    // BM3 to BM4 on an inverted staff: 1.3 m back, -1.0 m fore.
    EXPECT_NEAR(store->GetStation(2)->targets[0].dH, 2.3, 1e-9);
    EXPECT_EQ(store->GetSelection(), QList<bool>({true, true, true})) << "the levelled stations selected";
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value()) << "a load starts the observations' undo anew";
}

TEST_F(KxNivDataCommandTest, AClosedDialogLoadsNothing)
{
    bool shown = false;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown = true;
        d.close();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(shown);
    const KxObsData* store = geo.GetObsData();
    EXPECT_TRUE(!store || store->GetStationCount() == 0);
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value());
}
