// The project's commands over a raw file chosen in the raw file dialog, run through the geodetic part: the
// conversion brings the reference stations of data/tachy/reduction.z into the project's observations (once: the
// same file again adds nothing) and names the project after the file; nothing chosen or the dialog closed loads nothing; the NXO export writes beside the chosen file
// and offers the project's object types for its reference points; the field book loads a device file through its
// conversion into a Z-file.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "fieldrep/ui/KxRawToNxoDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxTreeCtrl.h"
#include "rawconv/KxRawSheetDecision.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoiceDecision.h"
#include "tachy/KxRawData.h"
#include "rawfile/ui/KxPkuFileDialog.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "tachy/ui/KxRefraDialog.h"
#include "tachy/ui/KxZtoPolarDialog.h"
#include "tachy/ui/KxZtoPolarSheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace kxrawdatacommandstest
{
/// A project whose object-type choice answers with the type of `chosen` (made when missing).
class ChoosingProject : public KxPtCalcTaskProject
{
public:
    // Code that QueryPointType looks up. A test sets it before running the command.
    QString chosen;
    QString named;
    int asked = 0;
    // Keeps the path of the last call, so a test can tell which file the project was named after.
    void SetNameExt(const QString& path, int, int) override { named = path; }
    // Counts the question before the lookup, so asked also rises when no type is found. The return
    // value and info.pObjType agree: 1 with a type, 0 with null, the latter also when the object
    // types service is missing.
    int QueryPointType(const QString&, tag_OBJINFO& info, KxFeedback&) override
    {
        ++asked;
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        info.pObjType = types ? types->GetObjectType(chosen, 1, 1) : nullptr;
        return info.pObjType ? 1 : 0;
    }
};

class KxRawDataCommandsTest : public KxTachyReductionFiles
{
protected:
    void TearDown() override
    {
        // Choose installs a lambda that captures this fixture. The file dialog's own function has
        // to be put back before the fixture goes, or a later question would call into a destroyed
        // object.
        KxDecisionDialogs::Install<KxZFileChoiceDecision>(&KxPkuFileDialog::Choose);
        KxTachyReductionFiles::TearDown();
    }
    /// The raw file dialog answers with `chosen` (none: cancelled) of the type at `position` and counts its
    /// questions.
    void Choose(const QString& chosen, int position = 1)
    {
        // A second Choose in the same test replaces the answer but leaves asked running, so the
        // count covers the whole test.
        KxDecisionDialogs::Install<KxZFileChoiceDecision>([this, chosen, position](KxZFileChoiceDecision& decision) {
            ++asked;
            // A cancelled dialog still fills the choice, with one empty path. The false returned
            // below is what tells the command to stop.
            decision.choice = {position, {chosen}, 0, {}};
            return !chosen.isEmpty();
        });
    }
    // Runs one project command by name through the facade and hands back its result. The same call
    // object serves repeated runs, so result is that of the latest one.
    int Run(const char* function)
    {
        call.function = QString::fromLatin1(function);
        EXPECT_EQ(geo.RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        return call.result;
    }

    ChoosingProject project;
    // Built on project, which therefore has to be declared before it and outlives it.
    KxGeoFacade geo{project};
    KxTaskCall call;
    kxw::test::ModalDriver modal;
    int asked = 0;
};
} // namespace kxrawdatacommandstest

using kxrawdatacommandstest::KxRawDataCommandsTest;

TEST_F(KxRawDataCommandsTest, TheConversionTakesTheStationsIntoTheObservations)
{
    Choose(path);
    QString shownFile;
    // The answers are registered before Run, because Run does not return until the dialog has been
    // closed.
    modal.onModal(KxZtoPolarDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shownFile = d.text(KxZtoPolarDialog::kFileId);
        // The face setting is written straight into the third page of the sheet and has to be
        // there before OK starts the conversion.
        dynamic_cast<KxZtoPolarDialog*>(d.dialog())->GetSheet().m_page3.m_faceOne = 1;
        d.click(IDOK);
    });
    modal.onBoxId(21874, 1); // warnings of the reduction written to the project's error file
    modal.onBoxId(21875, 1);
    EXPECT_EQ(Run("LoadRawData"), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownFile, path);
    // The pointer is read again after the second run, so the test also relies on the facade
    // keeping the same store object.
    const KxObsData* store = geo.GetObsData();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStationCount(), 3);
    kxtachytest::ExpectReferenceTargets(*store);
    EXPECT_EQ(project.named, path) << "the project is named after the raw file";
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value()) << "a load starts the observations' undo anew";

    // The same file again, added to the held stations: each station is refused as identical.
    modal.onModal(KxZtoPolarDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        dynamic_cast<KxZtoPolarDialog*>(d.dialog())->GetSheet().m_page3.m_faceOne = 1;
        d.click(IDOK);
    });
    // This question did not come up in the first run, when the project held no stations yet.
    modal.onBoxId(21276, -3); // add to the held stations
    modal.onBoxId(21874, 1);
    modal.onBoxId(21875, 1);
    EXPECT_EQ(Run("LoadRawData"), 1);
    EXPECT_EQ(store->GetStationCount(), 3) << "nothing added the second time";
}

TEST_F(KxRawDataCommandsTest, NothingChosenOrTheDialogClosedLoadsNothing)
{
    Choose(QString());
    bool shown = false;
    // One registration serves both runs: the first must not reach the dialog, so the handler is
    // still waiting when the second does.
    modal.onModal(KxZtoPolarDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown = true;
        d.close();
    });
    EXPECT_EQ(Run("LoadRawData"), 0);
    EXPECT_FALSE(shown) << "no file, no dialog";

    Choose(path);
    EXPECT_EQ(Run("LoadRawData"), 0);
    EXPECT_TRUE(shown);
    const KxObsData* store = geo.GetObsData();
    // Either outcome counts as nothing loaded: no store made at all, or a store without stations.
    EXPECT_TRUE(!store || store->GetStationCount() == 0);
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value());
}

TEST_F(KxRawDataCommandsTest, TheNxoExportWritesBesideTheChosenFile)
{
    // The export derives its output name from the input, nxo.z giving nxo.NXO in the same folder.
    // Working on a copy keeps the result out of the test data.
    const QString zFile = folders.work + QStringLiteral("nxo.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/nxo.z")), zFile));
    Choose(zFile);
    QString shownFile;
    // The number 22030 serves twice here: as the template of the dialog and as the field in it
    // that shows the file.
    modal.onModal(22030, [&](kxw::test::UiProbe& d) {
        shownFile = d.text(22030);
        d.click(IDOK);
    });
    EXPECT_EQ(Run("SaveRawDataToNxo"), 1);
    EXPECT_EQ(shownFile, zFile);
    QFile nxo(folders.work + QStringLiteral("nxo.NXO"));
    ASSERT_TRUE(nxo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nxo.readLine().startsWith("70          S1")) << "a station record first";

    // A cancelled choice gives 0, and no handler for the export dialog is registered this time.
    Choose(QString());
    EXPECT_EQ(Run("SaveRawDataToNxo"), 0);
}

TEST_F(KxRawDataCommandsTest, TheNxoReferenceTypeIsChosenAmongTheProjectsTypes)
{
    const QString zFile = folders.work + QStringLiteral("nxo.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/nxo.z")), zFile));
    Choose(zFile);
    project.chosen = QStringLiteral("GEB");
    QString before, after;
    bool enabled = false;
    // The values are copied out because the dialog is gone by the time Run returns and the checks
    // follow.
    modal.onModal(22030, [&](kxw::test::UiProbe& d) {
        auto& dialog = dynamic_cast<KxRawToNxoDialog&>(*d.dialog());
        // Noted before the click, so that a disabled button shows up as its own failure and not
        // merely as an unchanged code.
        enabled = d.enabled(22021);
        before = dialog.GetReferenceCode();
        d.click(22021);
        after = dialog.GetReferenceCode();
        // Cancelling makes the command return 0, but the type question has already been asked and
        // answered by then.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run("SaveRawDataToNxo"), 0);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(before, QStringLiteral("5"));
    EXPECT_EQ(project.asked, 1);
    EXPECT_EQ(after, QStringLiteral("GEB"));
}

TEST_F(KxRawDataCommandsTest, TheFieldBookLoadsADeviceFileThroughItsConversion)
{
    const QString source = folders.work + QStringLiteral("TARGETS.MES");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/minka/TARGETS.MES")), source));
    const QString zFile = folders.work + QStringLiteral("TARGETS.Z");
    // GetIndex counts from 0 and the dialog's position from 1, hence the added 1.
    Choose(source, KxRawType().GetIndex(15) + 1);
    // Answers the conversion's sheet with the Z-file to write. The cast is unchecked, so the sheet
    // decision has to be the one that reaches this feedback; a further kind of decision would need
    // a test of its type first.
    feedback.DecideWith([&](KxDecision& decision) {
        static_cast<KxRawSheetDecision&>(decision).target = {zFile, 4, 0, 0};
        return true;
    });
    // Shares the feedback prepared above, which is how the conversion started from the editor gets
    // its target file.
    KxRawData data(feedback, nullptr);
    KxRawEditDialog editor(&data);
    QStringList stations;
    QString shownFile;
    modal.onModal(KxRawEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(KxRawEditDialog::kLoadId);
        shownFile = d.text(KxRawEditDialog::kFileId);
        kxw::TreeCtrl* tree = dynamic_cast<KxRawEditDialog*>(d.dialog())->GetTree();
        // The station's index is also the number under which the tree finds its item.
        for (int64_t i = 0; i < data.GetStationCount(); ++i)
            stations << kxw::TreeCtrl::GetItemText(tree->FindItem(i));
        d.click(IDCANCEL);
    });
    modal.onModal(5250, [](kxw::test::UiProbe& d) { d.close(); }); // the conversion's warnings
    editor.DoModal();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownFile, zFile) << "the Z-file written by the conversion is edited";
    EXPECT_EQ(stations, QStringList{QStringLiteral("S1")});
}

TEST_F(KxRawDataCommandsTest, ARefractionConstantSetInTheConversionBecomesTheProjectsCoefficient)
{
    const double before = geo.GetRefraction();
    Choose(path);
    int opened = 0;
    // Both handlers have to be in place before Run: the refraction dialog opens from inside the
    // handler of the conversion dialog.
    modal.onModal(KxRefraDialog::kTemplateId, [&opened](kxw::test::UiProbe& d) {
        ++opened;
        d.type(KxRefraDialog::kConstantId, QStringLiteral("0.20"));
        d.click(IDOK);
    });
    modal.onModal(KxZtoPolarDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoPolarSheet& sheet = dynamic_cast<KxZtoPolarDialog*>(d.dialog())->GetSheet();
        // The page is made active before its button is clicked, and the click goes through a probe
        // on the page itself, not on the dialog around it.
        sheet.SetActivePage(&sheet.m_page5);
        kxw::test::UiProbe(&sheet.m_page5).click(KxZtoPolarPage5::kRefractionId);
        d.close();
    });
    EXPECT_EQ(Run("LoadRawData"), 0) << "closed without converting";
    EXPECT_EQ(opened, 1);
    // Guards the next check: had the coefficient been 0.20 from the start, the test would prove
    // nothing.
    EXPECT_NE(before, 0.20);
    // The constant reaches the project when the refraction dialog is confirmed. Closing the
    // conversion dialog afterwards does not take it back.
    EXPECT_DOUBLE_EQ(geo.GetRefraction(), 0.20) << "the project took the constant the user set";
}
