// The areas task on a project with a model of a 3 x 3 grid 10 m apart, heights 100 + 0.01 x (G1 at (0, 0), G3 at
// (20, 0), G9 at (20, 20)), and five polylines: L1 the square G1 G2 G5 G4, L2 through a point the model lacks, L3 the
// square G5 G6 G9 G8, L4 of two vertices and L5 the bow tie G1 G2 G4 G5 whose diagonals cross at (5, 5). Only L1, L3
// and L5 are listed. Two ticked squares give the series list with their areas and sums (golden text written by hand
// from the layout of the series list; values by hand: the plane rises 1 % in x only, so RING3D = 20 + 20 sqrt(1.0001)
// and AREA3D = 100 sqrt(1.0001)); a ticked bow tie stops the run before anything is forced or listed, also when a
// good square is ticked before it; OK stores the settings.

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/ui/KxDtmAreasDialog.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxCtrl.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmareasdialogtest
{
class KxDtmAreasDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        KxPointArray* points = project->GetPointArray();
        for (int k = 0; k < 9; ++k) {
            const double x = 10.0 * (k % 3), y = 10.0 * (k / 3);
            AddPoint(QStringLiteral("G%1").arg(k + 1), x, y);
        }
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        std::vector<std::int64_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), 9, 0, silent), 1);
        AddPoint(QStringLiteral("X"), 5.0, 2.0);
        ASSERT_EQ(points->GetCount(), 10);
        AddLine("L1", {"G1", "G2", "G5", "G4", "G1"});
        AddLine("L2", {"G1", "X", "G4", "G1"});
        AddLine("L3", {"G5", "G6", "G9", "G8", "G5"});
        AddLine("L4", {"G1", "G9"});
        AddLine("L5", {"G1", "G2", "G4", "G5", "G1"});
        before = Lines();
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        dtmlistfile::Fixture::TearDown();
    }
    void AddPoint(const QString& name, double x, double y)
    {
        const std::u16string stored = name.rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), 7, x, y, 100.0 + 0.01 * x, nullptr, nullptr, -1, nullptr, 1);
    }
    void AddLine(const char* name, std::initializer_list<const char*> vertices)
    {
        std::vector<std::int64_t> points;
        for (const char* vertex : vertices)
            points.push_back(P(vertex));
        ASSERT_GE(project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size())), 0);
    }
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    KxDtmAreasDialog* Start()
    {
        delete host.task;
        auto* dialog = new KxDtmAreasDialog(&host, project.base(), *dtm);
        dialog->SetFeedback(&feedback);
        host.task = dialog;
        return dialog;
    }
    /// The row of the polyline named.
    static int Row(KxDtmAreasDialog* task, const char* name)
    {
        KxListCtrl* list = task->GetLineList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, KxDtmAreasDialog::kNameColumn).trimmed() == QLatin1String(name)) return row;
        return -1;
    }
    /// Ticks exactly the rows of the names, each titled as the user types it into the title edit.
    static void Tick(KxDtmAreasDialog* task, std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        KxListCtrl* list = task->GetLineList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 0);
        auto* edit = dynamic_cast<kxw::Edit*>(task->GetDlgItem(KxDtmAreasDialog::kTitleEdit));
        ASSERT_NE(edit, nullptr);
        for (const auto& [name, title] : rows) {
            const int row = Row(task, name);
            ASSERT_GE(row, 0) << name;
            list->SetCheck(row, 1);
            list->SetCurSel(row);
            edit->SetSel(0, -1);
            edit->UserType(QString::fromUtf8(title));
        }
    }
    std::vector<std::int64_t> Lines()
    {
        std::int64_t count = 0;
        const std::int64_t* table = dtm->GetDtmBase()->GetLineTable(&count);
        return std::vector<std::int64_t>(table, table + 5 * count);
    }

    KxDtmTaskHost host;
    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> before;
};

TEST_F(KxDtmAreasDialogTest, TheListHoldsTheLinesOfMoreThanTwoModelPointsWithTheirCodeAndVertexCount)
{
    auto* task = Start();
    KxListCtrl* list = task->GetLineList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_GE(Row(task, "L1"), 0);
    EXPECT_GE(Row(task, "L3"), 0);
    EXPECT_GE(Row(task, "L5"), 0);
    EXPECT_EQ(Row(task, "L2"), -1);
    EXPECT_EQ(Row(task, "L4"), -1);
    EXPECT_EQ(list->GetItemText(Row(task, "L3"), 3).trimmed(), QStringLiteral("5"));
    EXPECT_EQ(task->RowOfLine(project->GetLineIndex(QStringLiteral("L3").rightJustified(16, u' '))), Row(task, "L3"));
}

TEST_F(KxDtmAreasDialogTest, TwoTickedSquaresAreListedWithTheirAreasAndSums)
{
    auto* task = Start();
    Tick(task, {{"L1", "Hof"}, {"L3", "Garten"}});
    EXPECT_EQ(task->GetLineList()->GetItemText(Row(task, "L3"), KxDtmAreasDialog::kTitleColumn),
              QStringLiteral("Garten"));
    task->OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(task->GetAreaCount(), 2);
    const double root = std::sqrt(1.0001);
    const double sums[4] = {80.0, 200.0, 40.0 + 40.0 * root, 200.0 * root};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(task->GetPlaneSums()[k], sums[k], 1e-9) << k;
    EXPECT_EQ(Lines(), before);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(Written(QStringLiteral("areas-dialog-two-rings.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/areas-dialog-two-rings.lst"))).toStdString());
}

TEST_F(KxDtmAreasDialogTest, WithItsOwnFeedbackEveryTickedAreaIsListed)
{
    // The program's dialogs answer progress themselves; forcing the rings reports progress outside a process.
    delete host.task;
    auto* task = new KxDtmAreasDialog(&host, project.base(), *dtm);
    host.task = task;
    Tick(task, {{"L1", "Hof"}, {"L3", "Garten"}});
    task->OnOK();
    EXPECT_EQ(task->GetAreaCount(), 2);
    EXPECT_NEAR(task->GetPlaneSums()[1], 200.0, 1e-9);
}

TEST_F(KxDtmAreasDialogTest, ACrossingLineStopsTheRunBeforeAnythingIsForcedOrListed)
{
    auto* task = Start();
    // The good square comes first: the run must not list it and then stop half-way.
    Tick(task, {{"L1", "Hof"}, {"L5", "Schleife"}});
    ASSERT_LT(Row(task, "L1"), Row(task, "L5"));
    task->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Punktfolge schneidet sich 1 mal selbst")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(task->GetAreaCount(), 0);
    EXPECT_EQ(task->GetLineList()->GetCurSel(), Row(task, "L5"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(Written(QStringLiteral("areas-dialog-crossing.lst")).contains(QString::fromUtf8("DGM-Flächen")));
}

TEST_F(KxDtmAreasDialogTest, ALineThroughTrianglesAsksOnceBeforeTheMeshChanges)
{
    AddLine("L6", {"G1", "G3", "G8", "G1"});
    auto* task = Start();
    Tick(task, {{"L6", "Keil"}, {"L3", "Garten"}});
    feedback.AnswerNext(-2); // "&Abbrechen"
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Zur Berechnung der 3D-Fläche")));
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(task->GetAreaCount(), 0);

    feedback.AnswerNext(1); // "&Einverstanden"
    task->CheckDlgButton(KxDtmAreasDialog::kShortProtocol, 0);
    task->CheckDlgButton(KxDtmAreasDialog::kDetailedProtocol, 1);
    task->OnOK();
    EXPECT_EQ(feedback.Questions().size(), 2);
    ASSERT_EQ(task->GetAreaCount(), 2);
    KxPointArray* points = project->GetPointArray();
    const auto joined = [&](const char* a, const char* b) {
        return dtm->GetDtmBase()->GetLineIndex(points->DtmSubset().GetIndex(P(a)) + 1,
                                               points->DtmSubset().GetIndex(P(b)) + 1) > 0;
    };
    EXPECT_TRUE(joined("G3", "G8"));
    EXPECT_TRUE(joined("G8", "G1"));
    // the wedge: 20 m base and 20 m height; the square beside it: 100 m²
    EXPECT_NEAR(task->GetPlaneSums()[1], 300.0, 1e-9);
    EXPECT_NEAR(task->GetPlaneSums()[0], 20.0 + 2.0 * std::hypot(10.0, 20.0) + 40.0, 1e-9);
    EXPECT_TRUE(Written(QStringLiteral("areas-dialog-detailed.lst"))
                    .contains(QString::fromUtf8("DGM-Flächen berechnen (ausführlich)")));
}

TEST_F(KxDtmAreasDialogTest, NothingTickedSaysSoAndTheTaskStaysOpen)
{
    auto* task = Start();
    Tick(task, {});
    task->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Es wurde keine Linie ausgewählt.")));
    EXPECT_FALSE(host.ended);
}

TEST_F(KxDtmAreasDialogTest, OkStoresTheSettingsForTheNextRun)
{
    auto* task = Start();
    Tick(task, {{"L1", "Hof"}});
    task->CheckDlgButton(KxDtmAreasDialog::kInsertCheck, 0);
    task->SetDlgItemText(KxDtmAreasDialog::kToleranceEdit, QStringLiteral("0.05"));
    const QSize size = task->GetDialogSizeForSave() + QSize(60, 40);
    ASSERT_NE(task->GetWidget(), nullptr);
    task->GetWidget()->resize(size);
    ASSERT_EQ(task->GetDialogSizeForSave(), size);
    task->OnOK();
    ASSERT_EQ(task->GetAreaCount(), 1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    auto* next = Start();
    EXPECT_EQ(next->IsDlgButtonChecked(KxDtmAreasDialog::kInsertCheck), 0);
    EXPECT_EQ(next->GetDlgItemText(KxDtmAreasDialog::kToleranceEdit), QStringLiteral("0.05"));
    EXPECT_EQ(next->GetDialogSizeForSave(), size);
}
} // namespace kxdtmareasdialogtest
