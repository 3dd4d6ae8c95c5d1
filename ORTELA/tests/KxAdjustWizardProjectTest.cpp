// The plan adjustment wizard on a real project: what the coordinates page chose is written when the wizard ends
// after the page was passed - also on Cancel from the plan page - and nothing when the wizard is cancelled on the
// page itself or the page's apply box stays off; one project undo takes the written coordinates back. The
// coordinates page offers the control radios only with weighted control and the non-network radios only with
// points outside the network. Deweighted standard errors remain once the coordinates were applied.

#include "KxNetRegisterResources.h"
#include "KxNetTestWizardWalk.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustPage3.h"
#include "wizard/ui/KxAdjustPage4.h"
#include "wizard/ui/KxGraphPage2D.h"
#include "wizard/ui/KxPrognosDialog.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxadjustwizardprojecttest
{
using Coordinates = KxAdjustPage4;

/// numpy's adjusted positions of the plan fixture (Kx_Net/tests/data/netfile/plan.txt) and the stored ones.
struct PlanPoint
{
    const char* name;
    double east, north;      // adjusted
    double storedE, storedN; // in the file
};
const PlanPoint kN1{"N1", 4390.000504515041, 7720.0005691105489, 4390.08, 7719.95};
const PlanPoint kN3{"N3", 4520.0026671215473, 8090.0016534843189, 4520.05, 8090.12};

enum class Ending
{
    kCancelOnCoordinates,
    kCancelOnPlan,
    kFinish
};

class KxAdjustWizardProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        project.reset();
    }
    /// A fresh project with the plan fixture as its network (and a point outside the network when asked).
    void Open(bool outside)
    {
        kxpointdialogtest::EndDialog(host);
        project = std::make_unique<KxCoorBase>();
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(*project, KxNetwork::kPlan);
        ASSERT_TRUE(network->LoadFile(ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/plan.N")),
                                      feedback))
            << feedback.Messages().join(u'\n').toStdString();
        if (outside) {
            int mode = 0;
            project->GetPointArray()->AddPoint(u"X", 3, 4600, 7600, 0, nullptr, nullptr, -1, &mode, 1);
        }
        project->LockView(0); // the project counts the points added to its store directly
        auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        ASSERT_NE(facade, nullptr);
        facade->SetNetwork(std::move(network));
        wizard = KxAdjustDialog::Create(&host, facade->GetNetwork(), project.get());
        ASSERT_NE(wizard, nullptr);
        host.task = wizard;
        wizard->SetFeedback(&feedback);
    }
    void Press(kxw::Wnd& page, unsigned id) { page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    /// Settings, datum, both computations: the wizard on its coordinates page.
    void ToCoordinates() { KxNetTestWalkToCoordinates(*wizard, feedback); }
    KxPoint3D Stored(const char* name) const
    {
        return project->GetPoint3D(project->GetPointIndex(QString::fromLatin1(name), nullptr));
    }

    kxpointdialogtest::ReportsApp app; // every list template loads
    kxpointdialogtest::TaskHost host;
    std::unique_ptr<KxCoorBase> project;
    KxAdjustDialog* wizard = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxAdjustWizardProjectTest, TheCoordinatesAreAppliedExactlyAsChosen)
{
    const struct
    {
        const char* what;
        bool apply;
        bool introduce; // the weighted control N3 takes its adjusted position too
        Ending ending;
        bool written;
    } cases[] = {
        {"cancel on the coordinates page", true, false, Ending::kCancelOnCoordinates, false},
        {"cancel on the plan page after the coordinates page", true, false, Ending::kCancelOnPlan, true},
        {"finish, control kept", true, false, Ending::kFinish, true},
        {"finish, control introduced", true, true, Ending::kFinish, true},
        {"finish without applying", false, false, Ending::kFinish, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(false);
        ToCoordinates();
        Coordinates& page = *wizard->CoordinatesPage();
        kxw::test::UiProbe ui(&page);
        if (c.apply) ui.click(Coordinates::kApply);
        if (c.introduce) ui.click(Coordinates::kIntroduce);
        if (c.ending != Ending::kCancelOnCoordinates) {
            Press(page, IDOK);
            ASSERT_EQ(wizard->GetPage(wizard->GetPageIndex()), wizard->PlanPage());
        }
        if (c.ending == Ending::kFinish)
            Press(*wizard->PlanPage(), IDOK);
        else
            wizard->OnCancel();
        kxpointdialogtest::EndDialog(host);
        EXPECT_EQ(host.task, nullptr) << "the wizard ended";

        const KxPoint3D n1 = Stored(kN1.name);
        const KxPoint3D n3 = Stored(kN3.name);
        // Written: rounded to the project's millimetres.
        EXPECT_NEAR(n1.x, c.written ? kN1.east : kN1.storedE, 0.0005 + 1e-9);
        EXPECT_NEAR(n1.y, c.written ? kN1.north : kN1.storedN, 0.0005 + 1e-9);
        const bool n3Written = c.written && c.introduce;
        EXPECT_NEAR(n3.x, n3Written ? kN3.east : kN3.storedE, 0.0005 + 1e-9);
        EXPECT_NEAR(n3.y, n3Written ? kN3.north : kN3.storedN, 0.0005 + 1e-9);
        if (!c.written) continue;
        project->Undo();
        EXPECT_DOUBLE_EQ(Stored(kN1.name).x, kN1.storedE) << "one undo step";
        EXPECT_DOUBLE_EQ(Stored(kN3.name).y, kN3.storedN);
    }
}

TEST_F(KxAdjustWizardProjectTest, AfterAppliedCoordinatesTheDeweightedStandardErrorsRemain)
{
    int decisions = 0;
    feedback.DecideWith([&decisions](KxDecision&) { return ++decisions == 1; }); // the first suspect only
    Open(false);
    KxNetwork& network = *dynamic_cast<KxNetFacade*>(project->GetNet(1))->GetNetwork();
    std::vector<double> before;
    for (std::int64_t k = 0; k < network.GetObsCount(); ++k)
        before.push_back(network.GetObs(k).sigma);
    ToCoordinates();
    kxw::test::UiProbe(wizard->CoordinatesPage()).click(Coordinates::kApply);
    Press(*wizard->CoordinatesPage(), IDOK);
    const qsizetype asked = feedback.Questions().size();
    Press(*wizard->PlanPage(), IDOK);
    kxpointdialogtest::EndDialog(host);
    ASSERT_EQ(feedback.Questions().size(), asked + 1);
    EXPECT_EQ(feedback.Questions().last().question.Formatted(),
              QStringLiteral("Während der Ausgleichung wurden 1 Beobachtungen abgewertet.\n\nDa die ausgeglichenen "
                             "Koordinaten schon übernommen sind, bleiben die geänderten Standardabweichungen."));
    int changed = 0;
    for (std::int64_t k = 0; k < network.GetObsCount(); ++k)
        changed += network.GetObs(k).sigma > before[static_cast<std::size_t>(k)] ? 1 : 0;
    EXPECT_EQ(changed, 1);
    EXPECT_NEAR(Stored(kN1.name).x, kN1.east, 0.0005 + 1e-9) << "the coordinates were applied";
}

TEST_F(KxAdjustWizardProjectTest, TheRadiosFollowTheControlAndThePointsOutsideTheNetwork)
{
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "a point outside" : "network points only");
        Open(outside);
        ToCoordinates();
        kxw::test::UiProbe ui(wizard->CoordinatesPage());
        EXPECT_FALSE(ui.enabled(Coordinates::kKeep)) << "apply is off";
        EXPECT_FALSE(ui.enabled(Coordinates::kInvalidate));
        ui.click(Coordinates::kApply);
        EXPECT_TRUE(ui.enabled(Coordinates::kKeep)) << "N3 is weighted control";
        EXPECT_TRUE(ui.enabled(Coordinates::kIntroduce));
        EXPECT_EQ(ui.enabled(Coordinates::kInvalidate), outside);
        EXPECT_EQ(ui.enabled(Coordinates::kLeave), outside);
        EXPECT_EQ(ui.text(KxAdjustPage4::kControlGroup), QStringLiteral("Gewichtete &Anschlusskoordinaten"));
        EXPECT_EQ(ui.text(Coordinates::kInvalidate), QStringLiteral("&Lagekoordinaten ungültig setzen"));
    }
}
} // namespace kxadjustwizardprojecttest

namespace kxadjustwizardprojecttest
{
TEST_F(KxAdjustWizardProjectTest, TheProjectStartsTheWizardThroughTheNetworksTaskFunction)
{
    Open(false);
    kxpointdialogtest::EndDialog(host);
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(0));
    ASSERT_NE(facade, nullptr);
    KxTaskCall call;
    call.function = QStringLiteral("RunAdjustDialog");
    call.taskId = 34347;
    call.project = project.get();
    call.view = &host;
    KxTaskDialog* started = facade->RunTask(call);
    auto* adjust = dynamic_cast<KxAdjustDialog*>(started);
    ASSERT_NE(adjust, nullptr);
    EXPECT_TRUE(call.available);
    // The wizard of the plan network ends with the plan output page of plan networks.
    EXPECT_NE(dynamic_cast<KxGraphPage2D*>(adjust->PlanPage()), nullptr);
    EXPECT_EQ(adjust->IndexOf(adjust->PlanPage()), adjust->GetPageCount() - 1);
    host.task = started;
    kxpointdialogtest::EndDialog(host);

    KxTaskCall prognosis = call;
    prognosis.function = QStringLiteral("RunPrognosisDialog");
    prognosis.taskId = 34368;
    KxTaskDialog* predicting = facade->RunTask(prognosis);
    ASSERT_NE(dynamic_cast<KxPrognosDialog*>(predicting), nullptr);
    EXPECT_TRUE(prognosis.available);
    host.task = predicting;
    kxpointdialogtest::EndDialog(host);

    KxTaskCall other = call;
    other.function = QStringLiteral("RunNoSuchDialog");
    EXPECT_EQ(facade->RunTask(other), nullptr);
    EXPECT_FALSE(other.available) << "the network offers no other task";

    facade->SetNetwork(nullptr);
    KxTaskCall invalid = call;
    EXPECT_EQ(facade->RunTask(invalid), nullptr) << "no wizard without a valid network";
    EXPECT_TRUE(invalid.available);
}
} // namespace kxadjustwizardprojecttest
