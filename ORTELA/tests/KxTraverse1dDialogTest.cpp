// The height traverse wizard on a real project: the point sequence typed and confirmed, the height differences and
// distances taken from the project's observations, the computation on entry, and "Übernehmen" storing the heights
// and ending the task; letters in a height difference are refused; Cancel stores nothing.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage6.h"
#include "traverse/ui/KxTravPage7.h"
#include "traverse/ui/KxTraverse1dDialog.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxtraverse1dtest
{
using kxtraversetest::Press;

class KxTraverse1dDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        app.SetSetting(4, KxReports::kLstInit); // the computations' lists overwrite an earlier list file
        kxpointdialogtest::AddPoint(project, "A", 1000, 1000, 100.0, 7);
        kxpointdialogtest::AddPoint(project, "E", 1300, 1000, 101.010, 7);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // Levelled legs A - N1 - N2 - E of 100 m, 100 m and 200 m rising 0.4, 0.3 and 0.3 m (10 mm short).
        const char* names[4] = {"A", "N1", "N2", "E"};
        const double rises[3] = {0.4, 0.3, 0.3}, lengths[3] = {100, 100, 200};
        for (int i = 0; i < 3; ++i) {
            KxObsTarget t;
            t.name = QString::fromLatin1(names[i + 1]);
            t.flags = kxObsDistance | kxObsHeight;
            t.e = lengths[i];
            t.dH = rises[i];
            ASSERT_TRUE(geo->AddUserStation({QString::fromLatin1(names[i]), QString(), {t}}, false));
        }
        wizard = dynamic_cast<KxTraverse1dDialog*>(kxtraversetest::StartTask(project, host, "RunTraverseDialog", 1));
        ASSERT_NE(wizard, nullptr);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }
    void TypeSequence(const QStringList& names) { kxtraversetest::TypeSequence(*wizard->SequencePage(), names); }
    double HeightOf(const char* name)
    {
        const std::int64_t at = project.GetPointIndex(QString::fromLatin1(name), nullptr);
        double x = 0, y = 0, z = 0;
        if (at >= 0)
            project.GetPointArray()->GetPoint(at, &x, &y, &z);
        return at >= 0 ? z : -1;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxTraverse1dDialog* wizard = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxTraverse1dDialogTest, SequenceHeightDifferencesComputationAndAccept)
{
    EXPECT_EQ(wizard->GetPageIndex(), 0);
    TypeSequence({"A", "N1", "N2", "E"});
    EXPECT_EQ(wizard->SequencePage()->Rows(), (QStringList{"A", "N1", "N2", "E", ""}));
    EXPECT_EQ(wizard->SequencePage()->GetDlgItemText(KxTravPage1::kName), QStringLiteral("F")) << "proposed next";
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetPointCount(), 4);

    // The legs come from the observations.
    KxListCtrl* legs = wizard->HeightPage()->List();
    ASSERT_EQ(legs->GetItemCount(), 4);
    EXPECT_NEAR(legs->GetItemText(0, 1).toDouble(), 0.4, 1e-9);
    EXPECT_NEAR(legs->GetItemText(2, 2).toDouble(), 200, 1e-9);
    Press(*wizard->HeightPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 2);

    // Computed on entry: 10 mm shared by leg length, 2.5, 2.5 and 5 mm.
    KxTravPage7& computation = *wizard->ComputationPage();
    ASSERT_EQ(computation.IsComputed(), 1);
    // Back on the height differences, a corrected value stays until the point list changes.
    const QString entered = legs->GetItemText(0, 1);
    legs->SetItemText(0, 1, QStringLiteral("0.5"));
    ASSERT_EQ(wizard->GotoPage(1), 1);
    EXPECT_EQ(legs->GetItemText(0, 1), QStringLiteral("0.5"));
    legs->SetItemText(0, 1, entered);
    Press(*wizard->HeightPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 2);
    ASSERT_EQ(computation.IsComputed(), 1);
    EXPECT_TRUE(computation.GetDlgItemText(KxTravPage7::kResult).contains(QStringLiteral("fh = 0.0100 m")))
        << computation.GetDlgItemText(KxTravPage7::kResult).toStdString();
    Press(computation, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    wizard = nullptr;
    EXPECT_NEAR(HeightOf("N1"), 100.4025, 1e-9);
    EXPECT_NEAR(HeightOf("N2"), 100.705, 1e-9);
    EXPECT_NEAR(HeightOf("E"), 101.010, 1e-9);
}

TEST_F(KxTraverse1dDialogTest, RefusedSequenceAndMissingHeightDifference)
{
    modal.onBox(u"Ein Polygonzug besteht aus mindestens drei Punkten.", 1);
    TypeSequence({"A", "N1"});
    Press(*wizard->SequencePage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 0);
    EXPECT_EQ(modal.boxes().size(), 1);

    TypeSequence({"N9", "E"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    // N1 - N9 and N9 - E were never observed: the first leg without a height difference is refused.
    modal.onBox(u"Bitte tragen Sie den Höhenunterschied (m) ein.", 1);
    Press(*wizard->HeightPage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->HeightPage()->List()->GetCurSel(), 1);
}

TEST_F(KxTraverse1dDialogTest, LettersInAHeightDifferenceAreRefusedAndTheLegKeepsItsValue)
{
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    TypeSequence({"A", "N1", "N2", "E"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    kxtraversetest::ExpectLettersRefusedOnLegs(*wizard, *wizard->HeightPage(), *wizard->HeightPage()->List(),
                                               KxTravPage6::kHeightDiff, 1, modal);
}

TEST_F(KxTraverse1dDialogTest, CancelStoresNothing)
{
    const std::int64_t before = project.GetPointCount();
    TypeSequence({"A", "N1", "N2", "E"});
    Press(*wizard->SequencePage(), IDOK);
    Press(*wizard->HeightPage(), IDOK);
    ASSERT_EQ(wizard->ComputationPage()->IsComputed(), 1);
    wizard->Close();
    EXPECT_EQ(host.task, nullptr);
    EXPECT_EQ(project.GetPointCount(), before);
}

TEST_F(KxTraverse1dDialogTest, PointListSavedAndLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Polygon.DAT"));
    KxTravPage1& page = *wizard->SequencePage();
    TypeSequence({"A", "N1", "N2", "E"});
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.type(1156, dir.path()); // to the folder, then the name
        ui.click(IDOK);
        ui.type(1156, QStringLiteral("Polygon.DAT"));
        ui.click(IDOK);
    });
    Press(page, KxTravPage1::kSave);
    EXPECT_EQ(wizard->Model().GetPointCount(), 0) << "saving does not confirm the page";
    ASSERT_TRUE(QFile::exists(path));

    // A list of two rows that the file replaces: the names in order, an entry row after them.
    TypeSequence({"X1", "X2"});
    ASSERT_TRUE(page.LoadFile(path));
    EXPECT_EQ(page.Rows(), (QStringList{"A", "N1", "N2", "E", ""}));
    EXPECT_EQ(page.GetDlgItemText(KxTravPage1::kName), QStringLiteral("A"));
    Press(page, IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetPointCount(), 4);
}

TEST_F(KxTraverse1dDialogTest, AListTheFileCannotHoldIsToldAsNotSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "Ł" has no place in the file's code page: the file would write "#" for it, so nothing is written.
    TypeSequence({"A", QStringLiteral("Ł1"), "N2", "E"});
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.type(1156, dir.path());
        ui.click(IDOK);
        ui.type(1156, QStringLiteral("Polygon.DAT"));
        ui.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("konnte nicht geschrieben werden"), 1);
    Press(*wizard->SequencePage(), KxTravPage1::kSave);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("Polygon.DAT")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Polygon.DAT"))));
}

TEST_F(KxTraverse1dDialogTest, RefusedListIsNotSaved)
{
    TypeSequence({"A", "N1"});
    modal.onBox(u"Ein Polygonzug besteht aus mindestens drei Punkten.", 1);
    Press(*wizard->SequencePage(), KxTravPage1::kSave);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.fileDialogs().isEmpty());
}
} // namespace kxtraverse1dtest
