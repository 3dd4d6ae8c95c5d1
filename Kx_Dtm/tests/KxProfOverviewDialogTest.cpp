// The profile overview task as the profile menu starts it: it offers the alignment names of the project's cross
// sections, lists the open projects holding cross sections of the chosen name, proposes the station range and the
// scale (1 : 5000 for 480 m, 1 : 10000 for 2 000 m), a pick of an alignment in the view chooses its name, OK ends
// the task with the checked projects, and a scale of 0 is refused with a message while the task goes on.

#include "profile/ui/KxProfOverviewDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofoverviewdialogtest
{
using D = KxProfOverviewDialog;

// One point on the alignment is enough, since the tests look at a section's name and station.
// Index -1 adds the profile instead of replacing one.
void AddCross(KxTestProject& project, const QString& name, double station)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    auto profile = std::make_unique<KxProfile>(nullptr, name, KxProfile::kCrossSection, station, nullptr);
    profile->AddPoint(QString(), 0.0, station, 10.0, nullptr, 7);
    profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
}

// Four projects are open at once, `here` being the one the task starts in. Each test decides
// through AddCross which of them hold sections of a name.
class KxProfOverviewDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // `here` is in the list as well, so its own sections count towards the proposed range.
        KxTestProject::SetOpenProjects({&here, &without, &second, &third});
    }
    void TearDown() override
    {
        // The open projects and the main window are cleared and the dialog is deleted while the
        // projects still exist. The event passes then run what is still queued.
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// The task as the profile menu starts it on `here`.
    D* Start()
    {
        // Goes through RunTask with the function's name, so the dispatch of the facade is tested
        // along with the dialog. Sections must be added before this call, as the proposals are
        // checked right after it. The result is null if the task is of another type, and the
        // fixture deletes it through host.task.
        auto* profiles = dynamic_cast<KxProfilesFacade*>(here->MakeFacade(KxCoorFacadeKind::Profiles));
        KxTaskCall call;
        call.function = QStringLiteral("RunOverviewDialog");
        call.project = here.base();
        call.view = &host;
        auto* dialog = dynamic_cast<D*>(profiles->RunTask(call));
        host.task = dialog;
        return dialog;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxTestProject here;
    KxTestProject without;
    KxTestProject second;
    KxTestProject third;
};

TEST_F(KxProfOverviewDialogTest, ThreeProjectsOf480MetresAreListedAtOneTo5000AndOkEndsTheTaskWithThem)
{
    AddCross(here, QStringLiteral("A1"), 0.0);
    AddCross(here, QStringLiteral("B2"), 10.0);
    // This project is open but has no section of A1, so its station 20 must not count for that
    // name.
    AddCross(without, QStringLiteral("B2"), 20.0);
    AddCross(second, QStringLiteral("A1"), 100.0);
    AddCross(third, QStringLiteral("A1"), 480.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QString::fromUtf8("Profilübersicht"));
    EXPECT_EQ(d.comboItems(D::kAxisBox), (QStringList{"A1", "B2"}));
    EXPECT_EQ(d.comboSel(D::kAxisBox), 0);
    EXPECT_EQ(d.text(D::kFrom), QStringLiteral("0+000.000"));
    // The range spans all projects holding A1: 0 from `here`, 100 and 480 from the others.
    EXPECT_EQ(d.text(D::kTo), QStringLiteral("0+480.000"));
    // 480 m are 48 000 cm, and divided by 20 that gives 2 400. The proposal is the larger 5000.
    EXPECT_EQ(d.text(D::kScale), QStringLiteral("5000"));

    d.click(IDOK);
    // The end of the task is checked after a few event passes, so work queued by the click can run
    // first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
}

TEST_F(KxProfOverviewDialogTest, ChoosingAnotherNameProposesItsRangeAndScale)
{
    AddCross(here, QStringLiteral("A1"), 0.0);
    AddCross(here, QStringLiteral("B2"), 500.0);
    AddCross(second, QStringLiteral("B2"), 2500.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    // The range is rebuilt for B2, from 500 in `here` to 2500 in `second`: 2 000 m or 200 000 cm.
    d.select(D::kAxisBox, 1);
    EXPECT_EQ(d.text(D::kFrom), QStringLiteral("0+500.000"));
    EXPECT_EQ(d.text(D::kTo), QStringLiteral("2+500.000"));
    EXPECT_EQ(d.text(D::kScale), QStringLiteral("10000")) << "200 000 / 20";
}

TEST_F(KxProfOverviewDialogTest, APickedAlignmentChoosesItsName)
{
    AddCross(here, QStringLiteral("A1"), 0.0);
    AddCross(here, QStringLiteral("B2"), 40.0);
    auto* axes = dynamic_cast<KxAxesFacade*>(here->MakeFacade(KxCoorFacadeKind::Axes));
    // Only B2 gets an alignment, a straight line from 0 to 100 on the x axis, so A1 remains a name
    // without one.
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("B2"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
        0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    // The arguments are the point, the reach and the button. The line is 300 away with a reach of
    // 1, while the picks below are 0.5 away and thus within it. Both refused calls come first, so
    // the change of name is due to the third.
    EXPECT_EQ(dialog->CatchCoords(50.0, 300.0, 1.0, 1), 0) << "nothing within reach";
    EXPECT_EQ(dialog->CatchCoords(50.0, 0.5, 1.0, 0), 0) << "only a left press counts";
    EXPECT_EQ(dialog->CatchCoords(50.0, 0.5, 1.0, 1), 1);
    EXPECT_EQ(d.comboSel(D::kAxisBox), 1);
    EXPECT_EQ(d.text(D::kFrom), QStringLiteral("0+040.000"));
    // The pick does two things: it chooses the name with its range and activates the alignment,
    // which has index 0 as the project's first.
    EXPECT_EQ(here->GetActiveAxis(), 0) << "the picked alignment is the project's active item";

    d.select(D::kAxisBox, 0);
    EXPECT_EQ(here->GetActiveAxis(), -1) << "a name without alignment in the project clears the activation";
}

TEST_F(KxProfOverviewDialogTest, AScaleOfZeroIsRefusedAndTheTaskGoesOn)
{
    AddCross(here, QStringLiteral("A1"), 0.0);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    d.type(D::kScale, QStringLiteral("0"));
    // The message box opens inside the click, so its answer has to be registered beforehand.
    modal.onBoxContaining(QString::fromUtf8("Maßstab größer 0"), 1);
    d.click(IDOK);
    // Exactly one box shows that the refusal came as a message and was not repeated.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(host.ended);
}
} // namespace kxprofoverviewdialogtest
