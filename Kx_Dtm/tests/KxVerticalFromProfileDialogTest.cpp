// KxAxisGradientDialog: the gradient from the longitudinal profile of alignment A1 in a test project: the first
// gradient through every point listed at once, equal stations told, the tolerance and radius fields switching each
// other, fit mode through "&Berechnen" and "Übernehmen" with undo.

#include "axistasks/ui/KxAxisGradientDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxverticalfromprofiledialogtest
{
using D = KxAxisGradientDialog;

// Builds a vertical gradient from profile points in the task dialog and checks the list, the
// switching of its fields and what reaches the alignment. Start puts the points into the profile,
// hands the dialog to the host, connects feedback and reports, and only then starts it, because
// starting already computes and tells its message. From there a test types or clicks through a
// probe, and OK writes the gradient to the axis in the project. An edit can put another axis
// object in place of the old one, so a result is read by fetching the axis again through its
// index.
class KxVerticalFromProfileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Swaps in services of this test's own and remembers the former ones, which TearDown must
        // put back, since the installed object ends with the fixture.
        m_previous = KxCoreServices::Install(&m_services);
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        index = axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0), 0);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        // The project and the profile are destroyed before the host, so the dialog built on them
        // has to go here.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Comes last, so that the deletion of the task and the events it left still find this
        // test's services.
        KxCoreServices::Install(m_previous);
    }

    // Meant for one call in a test: the points are added to the same profile, and a second call
    // would append to those already there.
    D* Start(const std::vector<std::pair<double, double>>& points)
    {
        for (const auto& [station, elevation] : points)
            profile.AddPoint(QString(), 0.0, station, elevation, nullptr, 7);
        auto* dialog = new D(project.base(), *axes, *axes->GetAxis(index), profile, &host);
        host.task = dialog;
        // Both are set ahead of dialog->Start(), or the message on equal stations and the first
        // computation would go unrecorded.
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        dialog->Start();
        return dialog;
    }

    static QStringList Column(D& dialog, int column)
    {
        // Cells are trimmed, so padding in the list does not matter to the comparison.
        QStringList cells;
        for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
            cells << dialog.GetList()->GetItemText(row, column).trimmed();
        return cells;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // The way back to the axis after an edit or an undo, when an earlier pointer may no longer be
    // the current one.
    std::int64_t index = -1;
    KxProfile profile{nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0, nullptr};
};
} // namespace kxverticalfromprofiledialogtest

using kxverticalfromprofiledialogtest::D;
using kxverticalfromprofiledialogtest::KxVerticalFromProfileDialogTest;

TEST_F(KxVerticalFromProfileDialogTest, TheFirstGradientPassesThroughEveryPointAndEqualStationsAreTold)
{
    // The stations 50.0 and 50.0005 differ by half a millimetre and count as equal, which makes
    // the 2 in the message. One of them is dropped, so five points give four rows.
    D* dialog = Start({{0.0, 100.0}, {50.0, 101.5}, {50.0005, 101.6}, {120.0, 99.0}, {200.0, 100.5}});
    kxw::test::UiProbe d(dialog);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QString::fromUtf8("Im Längsprofil wurden 2 gleiche Stationen gefunden. Nur jeweils eine Station wird in "
                                "der Liste gezeigt."));
    EXPECT_EQ(Column(*dialog, 0), (QStringList{"0.000", "50.000", "120.000", "200.000"}));
    // A gradient through each listed point leaves no difference in any row.
    EXPECT_EQ(Column(*dialog, 3), (QStringList{"0.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(d.text(D::kRadius), QStringLiteral("0.000"));
    EXPECT_EQ(d.text(D::kTolerance), QStringLiteral("0.0"));
    // Typing into either field clears this flag, so filling in the start values must not be taken
    // for typing.
    EXPECT_EQ(dialog->IsComputed(), 1) << "the start values are the dialog's own writes";
    EXPECT_TRUE(d.enabled(IDOK));
    EXPECT_FALSE(d.enabled(D::kCompute));
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Axis.CreateVertical 1")), 1);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("MAXDIFF=0")));
}

TEST_F(KxVerticalFromProfileDialogTest, ToleranceAndRadiusSwitchEachOther)
{
    D* dialog = Start({{0.0, 100.0}, {50.0, 101.5}, {120.0, 99.0}});
    kxw::test::UiProbe d(dialog);
    struct Case
    {
        int field;
        const char* text;
        bool toleranceEnabled;
        bool radiusEnabled;
    };
    // The cases build on each other in one dialog, so their order matters: the third sets the
    // tolerance back to 0 and thereby frees the radius for the next ones. The limits differ: a
    // tolerance of exactly 0.001 already locks the radius, while a radius of 0.001 still leaves
    // the tolerance open and 0.0011 locks it.
    const Case cases[] = {{D::kTolerance, "0.0009", true, true}, {D::kTolerance, "0.001", true, false},
                          {D::kTolerance, "0.0", true, true},    {D::kRadius, "0.001", true, true},
                          {D::kRadius, "0.0011", false, true},   {D::kRadius, "0", true, true}};
    for (const Case& c : cases) {
        d.type(c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(d.enabled(D::kTolerance), c.toleranceEnabled) << c.text;
        EXPECT_EQ(d.enabled(D::kRadius), c.radiusEnabled) << c.text;
        // Even a value that switches nothing makes the result outdated, so OK stays locked until
        // the next computation.
        EXPECT_EQ(dialog->IsComputed(), 0) << c.text;
        EXPECT_FALSE(d.enabled(IDOK)) << c.text;
        EXPECT_TRUE(d.enabled(D::kCompute)) << c.text;
    }
}

TEST_F(KxVerticalFromProfileDialogTest, FitModeTakesOverOneGradeForCollinearPointsWithUndo)
{
    // Both halves rise 1 in 50, that is 2 percent, so one element can replace the two.
    D* dialog = Start({{0.0, 100.0}, {50.0, 101.0}, {100.0, 102.0}});
    kxw::test::UiProbe d(dialog);
    // Above the limit of 0.001, so the gradient is fitted. Typing also locks OK, which is why the
    // computation has to be clicked before it.
    d.type(D::kTolerance, QStringLiteral("0.01"));
    d.click(D::kCompute);
    EXPECT_EQ(dialog->IsComputed(), 1);
    EXPECT_EQ(Column(*dialog, 3), (QStringList{"0.000", "0.000", "0.000"}));
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    const KxAxis* edited = axes->GetAxis(index);
    ASSERT_EQ(edited->GetVtElementCount(), 1);
    EXPECT_NEAR(edited->GetVtElementGradient(0), 2.0, 1e-9);
    // One undo takes the whole edit back, and the axis has no vertical elements, as before the
    // dialog.
    project.Undo();
    EXPECT_EQ(axes->GetAxis(index)->GetVtElementCount(), 0);
}

TEST_F(KxVerticalFromProfileDialogTest, AnUnchangedGradientIsNotReplaced)
{
    KxAxis* axis = axes->GetAxis(index);
    // The two elements run 100 to 101 over stations 0 to 50 and 101 to 99 over 50 to 120, exactly
    // the line through the points given to Start.
    axis->AddVtElement(100.0, 101.0, 0.0, 50.0, 0.0, 0.0);
    axis->AddVtElement(101.0, 99.0, 50.0, 120.0, 0.0, 0.0);
    D* dialog = Start({{0.0, 100.0}, {50.0, 101.0}, {120.0, 99.0}});
    kxw::test::UiProbe d(dialog);
    ASSERT_TRUE(d.enabled(IDOK));
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    // Compares the objects and not their values: the same pointer means that OK did not put a new
    // axis in.
    EXPECT_EQ(axes->GetAxis(index), axis) << "the alignment stays in its place";
}
