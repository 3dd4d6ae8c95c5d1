// Dividing an alignment at the element boundary nearest to a click: the half of the element holding the foot
// decides the boundary, the alignment's start and end are refused with a beep, each part keeps one grade beyond the
// division, the second part takes the next free name, and both parts are one undo step.

#include "axistasks/KxAxisDivide.h"
#include "axistasks/ui/KxAxisDivDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxBeep.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisdividetest
{
/// Three straights of 100 m: east from (0, 0), north, east again; stations 0 to 300. With a gradient of four
/// elements 0-80, 80-160, 160-240, 240-300.
std::unique_ptr<KxAxis> Zigzag(const QString& name, bool gradient)
{
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0),
                                                                    KxPoint(100.0, 100.0), KxPoint(200.0, 100.0)});
    if (gradient) {
        // The arguments start with the heights at both ends and the two stations. Each element
        // begins at the height where the one before it ends. The inner boundaries 80, 160 and 240
        // differ from the corners at 100 and 200, so a division at a corner falls inside a
        // gradient element.
        axis->AddVtElement(100.0, 101.0, 0.0, 80.0, 0.0, 0.0);
        axis->AddVtElement(101.0, 103.0, 80.0, 160.0, 0.0, 0.0);
        axis->AddVtElement(103.0, 102.0, 160.0, 240.0, 0.0, 0.0);
        axis->AddVtElement(102.0, 104.0, 240.0, 300.0, 0.0, 0.0);
    }
    return axis;
}

KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

QStringList Names(const KxAxesFacade& axes)
{
    QStringList names;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        names << axes.GetName(i);
    return names;
}

// The start stations are enough to tell which gradient elements a part has kept; the end station
// is read only because the call returns both.
std::vector<double> VtStarts(const KxAxis& axis)
{
    std::vector<double> starts;
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        double s1 = 0.0, s2 = 0.0;
        axis.GetVtElementMinMaxStation(i, &s1, &s2);
        starts.push_back(s1);
    }
    return starts;
}

TEST(KxAxisDivideTest, TheHalfOfTheClickedElementChoosesTheBoundaryAndTheEndsAreRefused)
{
    const auto axis = Zigzag(QStringLiteral("Achse 01"), false);
    struct Case
    {
        const char* what;
        double x, y;
        bool found;
        std::int64_t after;
    };
    // "after" is the index of the element in front of the division: 0 means station 100, 1 means
    // station 200. The click at (99, 30) has its foot at station 130, before the middle 150 of the
    // second element, so the boundary is 100 and "after" is 0. With a catch distance of 1.0 the
    // limit is 3 m from the line, between the 2.5 m and 3.5 m of the last two cases.
    const Case cases[] = {
        {"first half of the first element: the start", 20.0, 1.0, false, -1},
        {"second half of the first element", 80.0, 1.0, true, 0},
        {"first half of the second element", 99.0, 30.0, true, 0},
        {"second half of the second element", 101.0, 70.0, true, 1},
        {"first half of the last element", 130.0, 99.0, true, 1},
        {"second half of the last element: the end", 180.0, 99.0, false, -1},
        {"beyond three catch distances", 80.0, 3.5, false, -1},
        {"within three catch distances", 80.0, 2.5, true, 0},
    };
    for (const Case& c : cases) {
        KxAxisDivide::Cut cut;
        EXPECT_EQ(KxAxisDivide::FindCut(*axis, c.x, c.y, 1.0, cut), c.found) << c.what;
        // After a refusal the cut isn't looked at, as its content means nothing then.
        if (c.found) {
            EXPECT_EQ(cut.after, c.after) << c.what;
        }
    }
}

TEST(KxAxisDivideTest, EachPartKeepsOneGradeBeyondTheDivision)
{
    const auto axis = Zigzag(QStringLiteral("Achse 01"), true);
    KxAxisDivide::Cut cut;
    ASSERT_TRUE(KxAxisDivide::FindCut(*axis, 101.0, 70.0, 1.0, cut)); // station 170, in the first half of 160-240
    // The cut keeps the station of the click's foot, 100 + 70 = 170, and not the station of the
    // division, which is 200.
    EXPECT_NEAR(cut.station, 170.0, 1e-9);
    std::unique_ptr<KxAxis> first, second;
    ASSERT_TRUE(KxAxisDivide::Split(*axis, cut, first, second));
    ASSERT_EQ(first->GetHzElementCount(), 2);
    ASSERT_EQ(second->GetHzElementCount(), 1);
    EXPECT_NEAR(first->GetHzElement(1)->GetEndStation(), 200.0, 1e-9);
    EXPECT_NEAR(second->GetHzElement(0)->GetStartStation(), 200.0, 1e-9) << "the stations stay";
    // The gradient is parted at 160, the boundary nearest to the foot at 170. The first part has
    // 0-80 and 80-160 and keeps 160-240 beyond it; the second has 160-240 and 240-300 and keeps
    // 80-160 before it.
    EXPECT_EQ(VtStarts(*first), (std::vector<double>{0.0, 80.0, 160.0}));
    EXPECT_EQ(VtStarts(*second), (std::vector<double>{80.0, 160.0, 240.0}));
    EXPECT_EQ(axis->GetVtElementCount(), 4) << "the alignment itself is untouched";
}

TEST(KxAxisDivideTest, TheSecondPartTakesTheNextFreeNameAndBothPartsAreOneUndoStep)
{
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Zigzag(QStringLiteral("Achse 01"), true), 0);
    axes->AddAxis(Zigzag(QStringLiteral("Achse 02"), false), 0);
    axes->GetAxis(std::int64_t{1})->Transform(0.0, 0.0, 1000.0, 0.0, 0.0, 0.0, 0);
    const KxAxis* axis = axes->GetAxis(std::int64_t{0});

    // The foot at station 20 is nearest to the alignment's start, so nothing is divided and the
    // collection keeps its two alignments.
    EXPECT_EQ(KxAxisDivide(feedback).Divide(*axes, *axis, 20.0, 1.0, 1.0), KxAxisDivide::kRefused);
    EXPECT_EQ(axes->GetCount(), 2);
    ASSERT_EQ(KxAxisDivide(feedback).Divide(*axes, *axis, 80.0, 1.0, 1.0), KxAxisDivide::kDivided);
    // "Achse 02" is taken, so the second part becomes "Achse 03" and goes to the end. The division
    // at station 100 leaves one element in the first part, which keeps name and index, and two in
    // the second.
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02", "Achse 03"}));
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->GetHzElementCount(), 1);
    EXPECT_EQ(axes->GetAxis(std::int64_t{2})->GetHzElementCount(), 2);
    EXPECT_TRUE(feedback.Questions().empty());

    // One Undo has to remove the second part and also give the first its three elements and its
    // whole gradient back.
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02"}));
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->GetHzElementCount(), 3);
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->GetVtElementCount(), 4);
    project.Redo();
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02", "Achse 03"}));
}

TEST(KxAxisDivideTest, TheClickTaskBeepsAtRefusedClicksAndEndsAfterTheDivision)
{
    KxDtmRegisterResources();
    KxTaskEndHost view;
    view.Create(new QWidget);
    // The recorder isn't passed to the task but still counts its beeps, so it has to exist before
    // the first click.
    kxw::RecordingBeep beep;
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Zigzag(QStringLiteral("Achse 01"), false), 0);
    {
        KxAxisDivDialog task(&view, axes->GetAxis(std::int64_t{0}), project.base());
        task.SetFeedback(feedback);
        EXPECT_EQ(task.IsHidden(), 1);
        EXPECT_EQ(task.GetResult(), QStringLiteral("Klicken Sie bitte auf den Teilungspunkt"));
        // The last argument is the mouse button, 3 for right and 1 for left. The point is one that
        // a left click divides at below, so only the button can be the reason for the 0.
        EXPECT_EQ(task.CatchCoords(80.0, 1.0, 1.0, 3), 0) << "a right click does nothing";
        EXPECT_EQ(beep.Count(), 0);
        // A refused click returns 0 and beeps but leaves the task running, so the user can click
        // again.
        EXPECT_EQ(task.CatchCoords(20.0, 1.0, 1.0, 1), 0);
        EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONWARNING}));
        EXPECT_EQ(view.ended, 0) << "the task goes on";
        EXPECT_EQ(axes->GetCount(), 1);
        // The result 1 goes with the end of the task, which the view is told exactly once.
        EXPECT_EQ(task.CatchCoords(80.0, 1.0, 1.0, 1), 1);
        EXPECT_EQ(view.ended, 1);
        EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02"}));
        // Still the one beep of the refused click: a division that succeeds is silent.
        EXPECT_EQ(beep.Count(), 1);
    }
    // Events posted while the task ended are delivered here, before the view and the project are
    // destroyed.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace kxaxisdividetest
