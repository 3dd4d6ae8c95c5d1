// The LandXML profile import dialog offscreen: the file check builds the alignment and surface rows (alignments
// without surfaces left out, surfaces named like a horizon proposed on it), the surface list keeps its checks
// when another alignment is shown, the horizon list sets the horizon of every selected row, and OK reads the
// checked alignments with the checked surfaces into the profiles. Fixtures: tests/data/profformats/landxml/.

#include "profile/formats/ui/KxProfImpoLandXMLDialog.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxproflandxmldialogtest
{
using D = KxProfImpoLandXMLDialog;

// The name goes through fromLatin1, so fixture names have to stay within Latin-1.
QString LandXmlFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/landxml/") + QString::fromLatin1(name);
}

/// The surface list as "surface/horizon/check", sorted, so that the list's own order does not matter.
QStringList SurfaceRows(const D& dialog)
{
    // One string per row, for example "HZ03/HZ03/1" for a checked surface on its own horizon and
    // "EG//1" for one without a horizon. Rows that read alike are both kept; a null list gives an
    // empty result.
    QStringList rows;
    KxListCtrl* list = dialog.SurfaceList();
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows.append(QStringLiteral("%1/%2/%3")
                        .arg(list->GetItemText(row, 0), list->GetItemText(row, 1))
                        .arg(list->GetCheck(row)));
    // The default sort is case-sensitive and puts capitals before small letters, so expected lists
    // have "Plan" before "ground" and "hz03".
    rows.sort();
    return rows;
}

// Exact, case-sensitive search that returns the first match, or -1 for no match or a null list.
// Under A the text "HZ03" occurs twice, so a search for it would reach just the first of the two
// rows.
int RowOf(KxListCtrl* list, const QString& text, int column = 0)
{
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, column) == text) return row;
    return -1;
}

class KxProfLandXmlDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the services that were active before. TearDown puts them back while
        // m_services still exists, so the global pointer does not outlive the fixture's own
        // object.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        // The alignment facade only has to exist in the project; the pointer is not kept. Without
        // an alignment collection CheckFile gives 0, as the test with the facade on a null project
        // shows.
        ASSERT_NE(project->MakeFacade(KxCoorFacadeKind::Axes), nullptr);
    }
    void TearDown() override
    {
        // mainWindow is declared after app and therefore destroyed before it, so app has to let go
        // of its pointer first.
        app.SetMainWnd(nullptr);
        // A script whose dialog never opened would skip the expectations inside it unnoticed; this
        // turns it into a failure.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxCoreServices::Install(m_previous);
    }

    // Writes the bytes into the temporary folder, which goes away with the fixture. The file is
    // closed when the function returns, so the caller can read it at once.
    QString Write(const char* name, const QByteArray& text)
    {
        const QString path = installation.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
};

TEST_F(KxProfLandXmlDialogTest, TheFileCheckListsAlignmentsWithSurfacesAndProposesHorizonNames)
{
    D dialog(*profiles);
    dialog.SetFeedback(&feedback);
    ASSERT_EQ(dialog.CheckFile(LandXmlFixture("road.xml")), 1);
    // The numbers count surface elements, first longitudinal, then cross section. A has 6 cross
    // section elements: three at 12.5 and three at 40.
    EXPECT_EQ(dialog.GetAxisRows(), (QStringList{"A|2|6", "B|2|4"})) << "C has no surfaces";
    // Only a name written exactly like the horizon code gets a proposal: "hz03" fails on its case,
    // "HZ3" on its missing digit.
    EXPECT_EQ(dialog.GetProfRows(), (QStringList{"A|HZ03|HZ03", "A|Gelaende|", "B|hz03|", "B|HZ3|"}));
    // A surface name is listed once per alignment, with the station where it first occurs. EG of A
    // at 40 is therefore dropped and A's 6 elements give 5 rows, while "Ground" and "ground" stay
    // two surfaces.
    EXPECT_EQ(dialog.GetCrossRows(),
              (QStringList{"A|12.5000|EG|", "A|12.5000|HZ03|HZ03", "A|12.5000|Plan|", "A|40.0000|Ground|",
                           "A|40.0000|ground|", "B|100.0000|EG|", "B|100.0000|Plan|"}));
    // Every surface row starts checked: 4 longitudinal rows and 7 cross section rows make 11.
    EXPECT_EQ(dialog.GetFlags(), std::vector<int>(11, 1));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfLandXmlDialogTest, FilesWithoutSurfacesOrRefusedOnesShowNoDialog)
{
    const QString noSurfaces = Write("leer.xml", "<?xml version=\"1.0\"?>\n<LandXML><Alignments><Alignment "
                                                 "name=\"C\"/></Alignments></LandXML>\n");
    D dialog(*profiles);
    dialog.SetFeedback(&feedback);
    // A readable document with nothing to import gives the same 0 as a refused one; the difference
    // is that it raises no message.
    EXPECT_EQ(dialog.CheckFile(noSurfaces), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(dialog.CheckFile(LandXmlFixture("entity-attribute.xml")), 0);
    // Has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxProfExchange::kBadLineText);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("ProfImEx"));
    KxProfilesFacade alone(nullptr);
    D without(alone);
    EXPECT_EQ(without.CheckFile(LandXmlFixture("road.xml")), 0) << "no alignment collection";
}

TEST_F(KxProfLandXmlDialogTest, ChecksStayAndHorizonsGoToEverySelectedRowAndOkReadsTheChoice)
{
    QStringList firstRows;
    QStringList afterReturn;
    // The script is registered before Run and executed while the dialog is open. A failing ASSERT
    // inside it leaves the lambda, not the test, so the row lists are captured by reference and
    // compared after Run.
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        D& dialog = *dynamic_cast<D*>(ui.dialog());
        EXPECT_EQ(ui.caption(), QStringLiteral("Profile von LandXML laden"));
        EXPECT_EQ(ui.text(D::kPath), LandXmlFixture("road.xml"));
        KxListCtrl* axes = dialog.AxisList();
        KxListCtrl* surfaces = dialog.SurfaceList();
        ASSERT_NE(axes, nullptr);
        ASSERT_NE(surfaces, nullptr);
        ASSERT_EQ(axes->GetItemCount(), 2);
        ASSERT_EQ(axes->GetItemText(axes->GetCurSel(), 0), QStringLiteral("A"));
        firstRows = SurfaceRows(dialog);
        // Plan unchecked under A, then B shown and A again: Plan stays unchecked.
        surfaces->SetCheck(RowOf(surfaces, QStringLiteral("Plan")), 0);
        axes->SetCurSel(RowOf(axes, QStringLiteral("B")));
        // The handler is called directly, so the test does not depend on SetCurSel reporting the
        // change itself.
        dialog.OnListSelChanged();
        // B has its own "Plan" row, still checked: unchecking Plan under A must not reach the
        // surface of the same name under another alignment.
        EXPECT_EQ(SurfaceRows(dialog), (QStringList{"EG//1", "HZ3//1", "Plan//1", "hz03//1"}));
        // hz03 and EG of B selected, entry 05 chosen: both get HZ05.
        surfaces->SetItemState(-1, 0, kxw::LVIS_SELECTED);
        surfaces->SetItemState(RowOf(surfaces, QStringLiteral("hz03")), kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        surfaces->SetItemState(RowOf(surfaces, QStringLiteral("EG")), kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        // The index counts from zero, so 4 is the fifth entry, horizon 05.
        dynamic_cast<kxw::ComboBox*>(dialog.GetDlgItem(D::kHorizonList))->SetCurSel(4);
        dialog.OnHorizonChanged();
        axes->SetCurSel(RowOf(axes, QStringLiteral("A")));
        dialog.OnListSelChanged();
        // Compared with firstRows, just Plan may differ. This also shows that the horizon set on
        // B's EG did not spill over to A's EG.
        afterReturn = SurfaceRows(dialog);
        EXPECT_EQ(ui.text(D::kSurfaceName), surfaces->GetItemText(surfaces->GetCurSel(), 0));
        // Only B is read; the surfaces checked under A still go to the reader.
        axes->SetCheck(RowOf(axes, QStringLiteral("A")), 0);
        ui.click(IDOK);
        EXPECT_EQ(dialog.GetChoice().axes, QStringList{"B"});
        EXPECT_TRUE(dialog.GetChoice().crossSurfaces.contains(QStringLiteral("A|EG|")));
        EXPECT_FALSE(dialog.GetChoice().crossSurfaces.contains(QStringLiteral("A|Plan|"))) << "unchecked";
        EXPECT_TRUE(dialog.GetChoice().profSurfaces.contains(QStringLiteral("B|hz03|HZ05")));
    });
    EXPECT_EQ(KxProfImpoLandXMLDialog::Run(*profiles, LandXmlFixture("road.xml"), feedback), 1);
    // A's 2 longitudinal and 5 cross section surfaces share one list, which is why HZ03 appears
    // twice.
    EXPECT_EQ(firstRows,
              (QStringList{"EG//1", "Gelaende//1", "Ground//1", "HZ03/HZ03/1", "HZ03/HZ03/1", "Plan//1", "ground//1"}));
    EXPECT_EQ(afterReturn,
              (QStringList{"EG//1", "Gelaende//1", "Ground//1", "HZ03/HZ03/1", "HZ03/HZ03/1", "Plan//0", "ground//1"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // B's cross sections: EG on HZ05 at 100 and 200, Plan without a horizon; its longitudinal profile from hz03
    // (HZ05) and HZ3 (no horizon).
    ASSERT_EQ(profiles->GetCount(), 3);
    // The arguments are alignment, profile type (3 cross section, 2 longitudinal), distance along
    // the alignment and whether to create a missing profile. With 0 a missing profile gives null
    // and the collection stays unchanged.
    const KxProfile* first = profiles->GetProfile(QStringLiteral("B"), 3, 100.0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetPointCount(), 2);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(first->GetPoint(0).objInfo), QStringLiteral("HZ05"));
    EXPECT_EQ(KxObjectTypes::GetHorizon(first->GetPoint(1).objInfo), 0);
    const KxProfile* longSection = profiles->GetProfile(QStringLiteral("B"), 2, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    EXPECT_EQ(longSection->GetPointCount(), 2);
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("A"), 3, 12.5, 0), nullptr) << "A was not checked";
}

TEST_F(KxProfLandXmlDialogTest, TheFormatIsRegisteredForLoadingAndSaving)
{
    EXPECT_TRUE(KxProfExchange::CanLoad(KxProfExchange::kCodeLandXml));
    EXPECT_TRUE(KxProfExchange::CanSave(KxProfExchange::kCodeLandXml));
    // OK is clicked without touching anything, so the import runs on the dialog's proposals alone.
    // The HZ01 code checked at the end thus comes from the surface's name.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
    EXPECT_EQ(profiles->LoadFile(LandXmlFixture("feet.xml"), KxProfExchange::kCodeLandXml, feedback), 1);
    const KxProfile* section = profiles->GetProfile(QStringLiteral("F"), 3, 30.48, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(section->GetPoint(0).objInfo), QStringLiteral("HZ01"));
}
} // namespace kxproflandxmldialogtest
