// The profile and the lifting task offscreen, started as the project view starts them (the model's task family):
// the profile task lists the other open project's model, answers missing stations (16434) and opens the station
// sub-task, sets "Achse verlängern" for stations beyond both ends, cuts both models and ends; the lifting task lists
// the project's polylines, enables OK only for a checked line and a point pattern, and lifts the checked line.
// Models: KxDtmPlaneTestProjects (planes z = 100 + 0.01 x + 0.02 y and 0.5 m higher).

#include "tasks/ui/KxLiftLinesDialog.h"
#include "tasks/ui/KxProfileDialog.h"

#include "KxDtmPlaneTestProjects.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxTaskCall.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "tasks/KxDtmComputationBorder.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofiledialogtest
{
// Runs the two tasks against a pair of open projects with a host that stands in for the project
// view. Start asks the project to run a task by its function name, hands the dialog to the host
// and connects the recording feedback. The tests then operate the dialog through a UiProbe and
// look at the host and the projects for the result. TearDown deletes the dialog while the host and
// the projects still exist.
class KxProfileDialogTest : public ::testing::Test
{
protected:
    // The resources are registered before any dialog is started. Without both plane models no test
    // makes sense, so the last line stops the test early.
    void SetUp() override
    {
        KxDtmRegisterResources();
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(open.own && open.other);
    }
    // The order matters: the application lets go of the main window, which is a member here, then
    // the dialog is deleted, then events still waiting are delivered. Several passes are made
    // because handling one event may post another.
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Gives nullptr when the task is not of the type asked for, so each test checks the result
    // before using it.
    template <class Dialog>
    Dialog* Start(const char* function)
    {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = open.project.base();
        call.view = &host;
        auto* dialog = dynamic_cast<Dialog*>(open.own->RunTask(call));
        // An ASSERT cannot be used here, because it needs a function that returns nothing. The
        // test goes on and stops at its own check of the dialog.
        EXPECT_TRUE(call.available) << function;
        // From here on the host holds the dialog, and TearDown deletes it through this pointer.
        host.task = dialog;
        if (dialog) dialog->SetFeedback(feedback);
        return dialog;
    }
    // A project without a profile facade counts as having no profiles, so the tests can ask before
    // anything has been cut.
    static std::int64_t ProfileCount(KxTestProject& project)
    {
        auto* profiles = dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        return profiles ? profiles->GetCount() : 0;
    }

    // Declared first, so it exists before the windows, the host and the projects and outlives
    // them.
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    KxDtmPlaneTestProjects open;
    KxRecordingFeedback feedback;
};

// Follows the task from its starting state to the first OK with no station entered.
TEST_F(KxProfileDialogTest, TheProfileTaskAsksForStationsThenCutsBothModels)
{
    auto* dialog = Start<KxProfileDialog>("RunProfileDialog");
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.caption(), QStringLiteral("DGM Profile"));
    EXPECT_EQ(ui.comboItems(KxProfileDialog::kKindBox), (QStringList{QString::fromUtf8("Längsprofil"), "Querprofile"}));
    // Entry 1 is "Querprofile", which is why the offsets are shown and the distance is hidden
    // below.
    EXPECT_EQ(ui.comboSel(KxProfileDialog::kKindBox), 1);
    EXPECT_EQ(ui.comboItems(KxProfileDialog::kAxisBox), QStringList{"A1"});
    ASSERT_EQ(dialog->GetModelList()->GetItemCount(), 1) << "the second project's model";
    EXPECT_TRUE(ui.visible(KxProfileDialog::kOffsets));
    EXPECT_FALSE(ui.visible(KxProfileDialog::kDistance));
    ui.click(IDOK);
    EXPECT_EQ(feedback.Messages(), QStringList{QString::fromUtf8("Es fehlen Stationen für die Querprofile.")});
    // The missing stations do not end the task: the sub-task opens, the dialog stays with the
    // host, and no profile has been cut.
    EXPECT_NE(dialog->GetStationsDialog(), nullptr) << "the station sub-task opens";
    EXPECT_EQ(host.task, dialog);
    EXPECT_EQ(ProfileCount(open.project), 0);
}

// Stations -5 and 105 turn the option on, while 0, 50 and 100 turn it off and lock it. The two end
// stations themselves do not count as beyond.
TEST_F(KxProfileDialogTest, StationsBeyondBothEndsExtendTheAlignmentAndOKCutsBothModels)
{
    auto* dialog = Start<KxProfileDialog>("RunProfileDialog");
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->SetStations({-5.0, 105.0}, {-5.0, 105.0});
    EXPECT_EQ(ui.check(KxProfileDialog::kExtend), 1);
    EXPECT_TRUE(ui.enabled(KxProfileDialog::kExtend));
    // This second call replaces the first list. The three stations set here decide the number of
    // profiles at the end.
    dialog->SetStations({0.0, 50.0, 100.0}, {0.0, 50.0, 100.0});
    EXPECT_EQ(ui.check(KxProfileDialog::kExtend), 0);
    EXPECT_FALSE(ui.enabled(KxProfileDialog::kExtend));
    dialog->SetOffsets({-10.0, 0.0, 10.0});
    ui.click(IDOK);
    EXPECT_TRUE(host.ended);
    // Three stations give three profiles in each project, not six in one: every model's cuts go to
    // its own project.
    EXPECT_EQ(ProfileCount(open.project), 3);
    EXPECT_EQ(ProfileCount(open.second), 3);
}

TEST_F(KxProfileDialogTest, ThePreviewShowsTheOuterBorderOfTheOtherModelChosenInTheList)
{
    // The other model gets an outer border (a ring of grid points, numbered row by row, eleven to a row of 10 m).
    std::vector<std::int64_t> ring{12, 13, 14, 25, 36, 35, 34, 23, 12};
    // The ring is closed, its last point repeating the first, and encloses a square of 20 m. It is
    // put into the triangulation before it is marked as a border, and HasBorder confirms the
    // result before the preview is tested.
    ASSERT_EQ(open.other->TriangulatePolyline(ring.data(), std::int64_t(ring.size()), feedback, 0.0, 100.0, 0, nullptr),
              1);
    ASSERT_EQ(open.other->SetPolylineInfo(ring.data(), std::int64_t(ring.size()), 0, feedback, 0), 1);
    ASSERT_EQ(open.other->HasBorder(), 1);
    // The corners to look for are taken from the model itself, so the pixel test below does not
    // depend on how the ring is stored.
    const std::vector<KxDtmPlanRing> rings = KxDtmComputationBorder::Rings(*open.other->GetDtmBase(), true);
    ASSERT_FALSE(rings.empty());
    auto* dialog = Start<KxProfileDialog>("RunProfileDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPreviewModel(), open.other) << "the first row's model";
    // One pixel a metre, (-10, 110) at the top left; no stations, so the border is all there is to see.
    QImage image(130, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dialog->Draw(&dc, 1.0, -10.0, 1.0, 110.0, 0x000000, 1.0);
    }
    const QRgb white = QColor(Qt::white).rgb();
    // A first, coarse check that something was drawn at all; the loop after it checks the places.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixel(x, y) != white;
    EXPECT_GT(painted, 0);
    for (const KxDtmPlanRing& border : rings)
        for (std::size_t k = 0; k < border.Size(); ++k) {
            // Repeats the mapping given to Draw: 10 is added to the east value, and the north
            // value is taken from 110. The extra 0.5 makes the cut to int round to the nearest
            // pixel, so east 10 and north 10 look at pixel (20, 100).
            const QPoint at(int(border.east[k] + 10.5), int(110.5 - border.north[k]));
            EXPECT_NE(image.pixel(at), white) << border.east[k] << " " << border.north[k];
        }
}

// Works with one polyline of two points at elevation 0, placed inside the plane model.
TEST_F(KxProfileDialogTest, TheLiftingTaskLiftsTheCheckedLine)
{
    KxPointArray& store = *open.project->GetPointArray();
    store.AddPoint(u"               A", 3, 44.0, 33.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(u"               B", 3, 66.0, 37.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    // The points went straight into the store, so this has to run before they are looked up by
    // name.
    open.project.CountStorePoints();
    // The lookup takes the short names, although the store holds them padded to 16 characters.
    const std::int64_t points[2] = {open.project->GetPointIndex(QStringLiteral("A"), nullptr),
                                    open.project->GetPointIndex(QStringLiteral("B"), nullptr)};
    ASSERT_GE(open.project->AddPolyline(QStringLiteral("7"), points, 2), 0);
    auto* dialog = Start<KxLiftLinesDialog>("RunLiftLinesDialog");
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    KxListCtrl* list = dialog->GetLineList();
    ASSERT_EQ(list->GetItemCount(), 1);
    list->SetCheck(0, 0);
    // Called after each SetCheck, so that the dialog looks at the check marks again and updates
    // the OK button.
    dialog->CatchLine(0);
    EXPECT_FALSE(ui.enabled(IDOK)) << "no line checked";
    list->SetCheck(0, 1);
    dialog->CatchLine(0);
    EXPECT_TRUE(ui.enabled(IDOK));
    ui.type(KxLiftLinesDialog::kPointPattern, QStringLiteral("  "));
    EXPECT_FALSE(ui.enabled(IDOK)) << "a blank point pattern";
    // The # stands for the running number: the first lifted point is called H1 below.
    ui.type(KxLiftLinesDialog::kPointPattern, QStringLiteral("H#"));
    ui.click(IDOK);
    EXPECT_TRUE(host.ended);
    // The original line stays at index 0 and the lifted one is added at index 1. Its name L7 comes
    // from the dialog, as the test types no line name.
    ASSERT_EQ(open.project->GetLineCount(0), 2);
    EXPECT_EQ(open.project->GetLineName(1).trimmed(), QStringLiteral("L7"));
    EXPECT_EQ(open.project->GetPointName(open.project->GetLineVertex(1, 0), 0), QStringLiteral("H1"));
}
} // namespace kxprofiledialogtest
