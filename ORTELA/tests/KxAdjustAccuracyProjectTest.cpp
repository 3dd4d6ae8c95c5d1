// The accuracy page of the plan adjustment wizard on a real project: it is there only when an object type of a
// network point holds a standard deviation of the network's components; the ticked rows' (edited) values reach
// exactly their attributes when the wizard ends after the page was passed - together with the coordinates in one
// undo step - and nothing else does. The project's attribute writing for tasks records its change in the open undo
// group and refuses points and positions it does not have.

#include "KxNetRegisterResources.h"
#include "KxNetTestWizardWalk.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage4.h"
#include "wizard/ui/KxAdjustPage5.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxadjustaccuracyprojecttest
{
using Accuracy = KxAdjustPage5;

// Works on the project alone, without network or wizard: two writes in one undo group, then undo,
// redo and the refused calls.
TEST(KxTaskPointAttributeTest, TheAttributeIsWrittenInTheOpenUndoGroup)
{
    KxCoorBase project;
    int mode = 0;
    const std::int64_t point = project.GetPointArray()->AddPoint(u"P", 3, 10, 20, 0, nullptr, nullptr, -1, &mode, 1);
    // Lets the project count the point put directly into its store, so that GetPointCount() below
    // is the first index past the end.
    project.LockView(0);
    tag_OBJINFO info;
    info.attributes = QStringLiteral("a|b|c");
    project.GetPointArray()->SetPointCode(point, &info);
    // LockEdit returns the state it replaces. It is kept here and handed back after the group;
    // that second call must return 1, the lock set on this line.
    const int locked = project.LockEdit(1);
    ASSERT_EQ(project.StartUndoGroup(0, 0), 1);
    // Positions count from 0, so 1 replaces "b".
    EXPECT_EQ(project.SetTaskPointAttribute(point, 1, QStringLiteral("2.5")), 1);
    // The text has parts 0 to 2. Writing part 4 adds an empty part 3 in between, which gives
    // "a|2.5|c||x".
    EXPECT_EQ(project.SetTaskPointAttribute(point, 4, QStringLiteral("x")), 1) << "beyond the text's parts";
    project.CloseUndoGroup();
    EXPECT_EQ(project.LockEdit(locked), 1) << "the task's lock is given back";
    EXPECT_EQ(project.GetPointInfo(point), QStringLiteral("a|2.5|c||x"));
    project.Undo();
    // A single Undo has to take back both writes. Separators added for part 4 may stay behind, so
    // the first three parts are compared exactly and the rest only has to be empty apart from
    // them.
    EXPECT_EQ(project.GetPointInfo(point).section(u'|', 0, 2), QStringLiteral("a|b|c")) << "one undo step";
    EXPECT_TRUE(project.GetPointInfo(point).section(u'|', 3).remove(u'|').isEmpty());
    project.Redo();
    EXPECT_EQ(project.GetPointInfo(point), QStringLiteral("a|2.5|c||x"));

    // An index below and one just past the points, then a position below 0 and one far too large.
    // Each call must return 0 and leave the text as the redo left it.
    const struct
    {
        std::int64_t index;
        int position;
    } refused[] = {{-1, 0}, {project.GetPointCount(), 0}, {point, -1}, {point, 1000}};
    for (const auto& r : refused) {
        EXPECT_EQ(project.SetTaskPointAttribute(r.index, r.position, QStringLiteral("9")), 0) << r.position;
        EXPECT_EQ(project.GetPointInfo(point), QStringLiteral("a|2.5|c||x"));
    }
}

// Open builds project, network and wizard anew for each case, and ToAccuracy walks that wizard to
// the page under test. The results are read back from the project's points, not from the dialog.
class KxAdjustAccuracyProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        // The order of these calls must match the parts of the text set in Open: "Bolzen|1.0|2.0"
        // gives Name Bolzen, SE 1.0 and SN 2.0.
        sigmas.AddAttribute(QStringLiteral("Name"), 0);
        sigmas.AddAttribute(QStringLiteral("SE"), 5);
        sigmas.AddAttribute(QStringLiteral("SN"), 6);
        heightOnly.AddAttribute(QStringLiteral("SH"), 7);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        // The points refer to sigmas or heightOnly by plain pointer. Both are declared after
        // project and would be destroyed before it, so the project is dropped here while they
        // still exist.
        project.reset();
    }
    /// A fresh project with the plan fixture as its network, N1 and N2 of the type, and the wizard on it.
    void Open(KxObjectType* type)
    {
        // The previous wizard points into the previous project and its network, so it ends before
        // the project is replaced.
        kxpointdialogtest::EndDialog(host);
        project = std::make_unique<KxCoorBase>();
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(*project, KxNetwork::kPlan);
        // N1 and N2 come from this file; the lookups by name below need it loaded.
        ASSERT_TRUE(network->LoadFile(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/plan.N")), feedback))
            << feedback.Messages().join(u'\n').toStdString();
        project->LockView(0); // the project counts the points added to its store directly
        for (const char* name : {"N1", "N2"}) {
            tag_OBJINFO info;
            info.pObjType = type;
            info.attributes = QStringLiteral("Bolzen|1.0|2.0");
            project->GetPointArray()->SetPointCode(Index(name), &info);
        }
        auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        ASSERT_NE(facade, nullptr);
        // The facade owns the network from here on. The local pointer is empty, so the wizard
        // takes the network from the facade.
        facade->SetNetwork(std::move(network));
        wizard = KxAdjustDialog::Create(&host, facade->GetNetwork(), project.get());
        ASSERT_NE(wizard, nullptr);
        // Makes the wizard the host's task, which is how EndDialog reaches it.
        host.task = wizard;
        wizard->SetFeedback(&feedback);
    }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Press(kxw::Wnd& page, unsigned id) { page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    /// Settings, datum, both computations, the coordinates page: the wizard on its accuracy page.
    void ToAccuracy(bool applyCoordinates)
    {
        KxNetTestWalkToCoordinates(*wizard, feedback);
        // A fatal failure inside a called function only leaves that function. Without this check
        // the walk would go on with a page that may not have been reached.
        if (::testing::Test::HasFatalFailure()) return;
        if (applyCoordinates) kxw::test::UiProbe(wizard->CoordinatesPage()).click(KxAdjustPage4::kApply);
        Press(*wizard->CoordinatesPage(), IDOK);
        ASSERT_EQ(wizard->GetPage(wizard->GetPageIndex()), wizard->AccuracyPage());
    }
    /// The list row of the point's component; -1 when none.
    int Row(const char* name, const char* component) const
    {
        // Columns of the list: 0 point name, 1 component, 2 old value, 3 new value.
        KxListCtrl& list = *wizard->AccuracyPage()->List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == QLatin1String(name) && list.GetItemText(row, 1) == QLatin1String(component))
                return row;
        return -1;
    }
    // Here n counts from 1, unlike the position of SetTaskPointAttribute: 1 is Name, 2 is SE and 3
    // is SN.
    QString Attribute(const char* name, int n) const { return project->GetPointAttribute(Index(name), n); }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    std::unique_ptr<KxCoorBase> project;
    KxAdjustDialog* wizard = nullptr;
    KxRecordingFeedback feedback;
    KxObjectType sigmas, heightOnly;
};

TEST_F(KxAdjustAccuracyProjectTest, ThePageIsThereOnlyWhenATypeHoldsAComponentsStandardDeviation)
{
    Open(&heightOnly);
    EXPECT_EQ(wizard->AccuracyPage(), nullptr) << "a plan network determines no heights";
    // Six pages without the accuracy page, seven with it. It comes right after the coordinates
    // page, and the plan page stays last, at index 6.
    EXPECT_EQ(wizard->GetPageCount(), 6);
    Open(&sigmas);
    ASSERT_NE(wizard->AccuracyPage(), nullptr);
    EXPECT_EQ(wizard->GetPageCount(), 7);
    EXPECT_EQ(wizard->IndexOf(wizard->AccuracyPage()), wizard->IndexOf(wizard->CoordinatesPage()) + 1);
    EXPECT_EQ(wizard->IndexOf(wizard->PlanPage()), 6);
}

TEST_F(KxAdjustAccuracyProjectTest, TheTickedRowsAreWrittenExactlyWhenThePageWasPassed)
{
    enum class Ending
    {
        kCancelOnAccuracy,
        kCancelOnPlan,
        kFinish,
        kFinishWithoutApply
    };
    // The flag written speaks of the attributes only. The coordinates are applied in all four
    // cases, because ToAccuracy(true) ticks their box and passes their page.
    const struct
    {
        const char* what;
        Ending ending;
        bool written;
    } cases[] = {
        {"cancel on the accuracy page", Ending::kCancelOnAccuracy, false},
        {"cancel on the plan page", Ending::kCancelOnPlan, true},
        {"finish", Ending::kFinish, true},
        {"finish with the apply box off", Ending::kFinishWithoutApply, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(&sigmas);
        // ToAccuracy reports its fatal failures without ending this test; the macro turns them
        // into a stop here.
        ASSERT_NO_FATAL_FAILURE(ToAccuracy(true));
        Accuracy& page = *wizard->AccuracyPage();
        KxListCtrl& list = *page.List();
        ASSERT_EQ(list.GetItemCount(), 4) << "easting and northing of N1 and N2";
        kxw::test::UiProbe ui(&page);
        EXPECT_TRUE(ui.enabled(Accuracy::kApply));
        EXPECT_FALSE(list.IsWindowEnabled()) << "the list follows the apply box";
        // The box starts off. In the last case it stays off, so the ticks set below must have no
        // effect.
        if (c.ending != Ending::kFinishWithoutApply) ui.click(Accuracy::kApply);
        // Rows are looked up by point and component, so the test does not depend on the order of
        // the list.
        const int n1East = Row("N1", "E");
        const int n1North = Row("N1", "N");
        const int n2North = Row("N2", "N");
        ASSERT_GE(n1East, 0);
        ASSERT_GE(n1North, 0);
        ASSERT_GE(n2North, 0);
        EXPECT_EQ(list.GetItemText(n1East, 2), QStringLiteral("1.0")) << "the old value";
        // Kept as text, since the attribute must later hold exactly what the list showed.
        const QString n1EastValue = list.GetItemText(n1East, 3);
        EXPECT_GT(n1EastValue.toDouble(), 0.0);
        // Three kinds of row: ticked with the computed value, edited and ticked, edited without a
        // tick. The easting of N2 is left alone altogether.
        list.SetCheck(n1East, 1);
        list.SetItemText(n2North, 3, QStringLiteral("7.25")); // edited and ticked
        list.SetCheck(n2North, 1);
        list.SetItemText(n1North, 3, QStringLiteral("9.99")); // edited, not ticked
        // OK on the accuracy page is what passes it. The first case skips this and cancels while
        // still on the page.
        if (c.ending != Ending::kCancelOnAccuracy) {
            Press(page, IDOK);
            ASSERT_EQ(wizard->GetPage(wizard->GetPageIndex()), wizard->PlanPage());
        }
        if (c.ending == Ending::kFinish || c.ending == Ending::kFinishWithoutApply)
            Press(*wizard->PlanPage(), IDOK);
        else
            wizard->OnCancel();
        kxpointdialogtest::EndDialog(host);
        EXPECT_EQ(host.task, nullptr) << "the wizard ended";

        // When written, N1 ends as "Bolzen", the computed value, "2.0" and N2 as "Bolzen", "1.0",
        // "7.25"; otherwise both keep "Bolzen|1.0|2.0".
        EXPECT_EQ(Attribute("N1", 2), c.written ? n1EastValue : QStringLiteral("1.0"));
        EXPECT_EQ(Attribute("N1", 3), QStringLiteral("2.0")) << "not ticked";
        EXPECT_EQ(Attribute("N2", 2), QStringLiteral("1.0"));
        EXPECT_EQ(Attribute("N2", 3), c.written ? QStringLiteral("7.25") : QStringLiteral("2.0"));
        EXPECT_EQ(Attribute("N1", 1), QStringLiteral("Bolzen"));
        // The coordinates page was passed in every case: numpy's adjusted easting, rounded to millimetres.
        EXPECT_NEAR(project->GetPoint3D(Index("N1")).x, 4390.000504515041, 0.0005 + 1e-9);
        if (!c.written) continue;
        // One call for coordinates and attributes together; two separate undo steps would leave
        // one of them changed and fail a check below.
        project->Undo();
        EXPECT_EQ(Attribute("N1", 2), QStringLiteral("1.0")) << "one undo step";
        EXPECT_EQ(Attribute("N2", 3), QStringLiteral("2.0"));
        // 4390.08 is the easting before the adjustment. It lies about 8 cm from the adjusted
        // 4390.0005, far outside the millimetre rounding, so the two cannot be confused.
        EXPECT_DOUBLE_EQ(project->GetPoint3D(Index("N1")).x, 4390.08) << "the coordinates went with the attributes";
    }
}
} // namespace kxadjustaccuracyprojecttest
