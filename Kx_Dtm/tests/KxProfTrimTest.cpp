// Trimming cross sections at a cut edge: of the crossings of the cut edge with the profile line the one nearest
// the alignment gives the cut, crossings more than 1 m beyond the end offsets do not count, the open projects
// holding the same cross section (station within 0.001 m) are found, and carrying out a trim changes each project
// in one undo group of its own. The alignment A1 runs east from (0, 0) to (100, 0), so the offset o (+ right) of a
// cross section at station s lies at (s, -o).

#include "profile/KxProfTrim.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxProfTrimDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxproftrimtest
{
// A1 goes in before the profiles facade is asked for, because AddCross builds its profiles on that
// facade's axes and refers to A1 by name.
KxProfilesFacade* Prepare(KxTestProject& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
        0);
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// A cross section of A1 with points every 2 m from -10 to 10, elevation 100.
KxProfile* AddCross(KxProfilesFacade& profiles, double station)
{
    auto profile =
        std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A1"), KxProfile::kCrossSection, station);
    // The step of 2 and both ends are exact in binary, so the loop surely reaches 10.0 and gives
    // 11 points; a step such as 0.1 could miss the last one through rounding.
    for (double offset = -10.0; offset <= 10.0; offset += 2.0)
        profile->AddPoint(QString(), offset, station, 100.0, nullptr, 7);
    profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    // The local pointer is empty after the move, so the profile is read back as the last one; this
    // relies on index -1 appending.
    return profiles.GetProfile(profiles.GetCount() - 1);
}

// Takes the offsets of the first and the last point, which are the smallest and the largest only
// while the points run in ascending offset. The profile must have at least one point.
std::pair<double, double> OffsetRange(const KxProfile& profile)
{
    return {profile.GetPoint(0).offset, profile.GetPoint(profile.GetPointCount() - 1).offset};
}

// One row of the table: a cut edge in plan coordinates and the cut it must give. An edge crossing
// at y gives the offset -y.
struct CutCase
{
    const char* what;
    std::vector<KxPoint> edge;
    bool found;
    // Compared only when `found` is true; the rows without a cut carry 0.0 as a filler.
    double offset;
};

TEST(KxProfTrim, TheCrossingNearestTheAlignmentWithinTheWindowsGivesTheCut)
{
    KxTestProject project;
    KxProfilesFacade* profiles = Prepare(project);
    KxProfile* profile = AddCross(*profiles, 50.0);
    // The profile line is x = 50 from y = 10 to y = -10. In the first row the edge crosses it at y
    // = -8 and y = 6, offsets 8 and -6, and -6 wins by its smaller absolute value. The end windows
    // reach to 10 + 1 = 11, so 10.9 counts and 11.5 does not. An edge ending at x = 49 is not
    // prolonged to meet the line.
    const CutCase cases[] = {
        {"crossing twice: offsets 8 and -6", {{45.0, -8.0}, {55.0, -8.0}, {55.0, 6.0}, {45.0, 6.0}}, true, -6.0},
        {"one crossing at offset 4", {{40.0, -4.0}, {60.0, -4.0}}, true, 4.0},
        {"0.9 m beyond the last offset", {{40.0, -10.9}, {60.0, -10.9}}, true, 10.9},
        {"1.5 m beyond the last offset", {{40.0, -11.5}, {60.0, -11.5}}, false, 0.0},
        {"1.5 m beyond, and a crossing inside", {{40.0, -11.5}, {60.0, -11.5}, {60.0, 9.0}, {40.0, 9.0}}, true, -9.0},
        {"the edge stops before the profile line", {{40.0, -4.0}, {49.0, -4.0}}, false, 0.0},
        {"parallel to the profile line", {{49.0, -5.0}, {49.0, 5.0}}, false, 0.0},
    };
    for (const CutCase& c : cases) {
        const KxProfTrim::Cut cut = KxProfTrim::FindCut(*profile, c.edge);
        EXPECT_EQ(cut.found, c.found) << c.what;
        // A wrong `found` has already been reported above; without a cut on both sides there is no
        // offset or point to compare.
        if (!c.found || !cut.found) continue;
        EXPECT_NEAR(cut.offset, c.offset, 1e-9) << c.what;
        // The cut point must lie on the profile line itself: for offset -6 that is (50, 6).
        EXPECT_NEAR(cut.point.x, 50.0, 1e-9) << c.what;
        EXPECT_NEAR(cut.point.y, -c.offset, 1e-9) << c.what;
    }
}

TEST(KxProfTrim, AnotherCrossSectionIsACutEdgeThroughItsTrace)
{
    KxTestProject project;
    KxProfilesFacade* profiles = Prepare(project);
    KxProfile* profile = AddCross(*profiles, 50.0);
    const std::vector<KxPoint> trace = KxProfTrim::TraceOf(*profile);
    // The 11 points shrink to the two ends of the line. ASSERT stops here on another size, since
    // both elements are read next.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_NEAR(trace[0].y, 10.0, 1e-9) << "the first point, offset -10, lies left of the alignment";
    EXPECT_NEAR(trace[1].y, -10.0, 1e-9);
    // The lines x = 50 and x = 60 are parallel. Adding the second cross section must leave
    // `profile` valid, as it is still used in the same call.
    const KxProfTrim::Cut parallel = KxProfTrim::FindCut(*profile, KxProfTrim::TraceOf(*AddCross(*profiles, 60.0)));
    EXPECT_FALSE(parallel.found) << "two cross sections of one straight do not cross";
}

TEST(KxProfTrim, ATrimReachesTheSameCrossSectionOfAnotherProjectInItsOwnUndoGroup)
{
    KxTestProject here;
    KxTestProject second;
    KxTestProject elsewhere;
    KxProfilesFacade* ours = Prepare(here);
    KxProfilesFacade* theirs = Prepare(second);
    KxProfilesFacade* other = Prepare(elsewhere);
    AddCross(*ours, 50.0);
    AddCross(*ours, 70.0);
    // 50.0005 is 0.0005 m away from 50 and counts as the same station; 50.002 below is twice the
    // tolerance away.
    AddCross(*theirs, 50.0005);
    AddCross(*other, 50.002);
    const std::vector<KxProject*> open = {here.get(), second.get(), elsewhere.get()};
    // The result keeps the order of `open`, which the comparison of whole vectors relies on.
    const std::vector<KxProject*> holding = KxProfTrim::ProjectsWith(open, QStringLiteral("A1"), 50.0);
    ASSERT_EQ(holding, (std::vector<KxProject*>{here.get(), second.get()})) << "0.002 m off is another station";

    KxProfTrim::Record record;
    record.profile = ours->GetProfile(0);
    record.axisName = QStringLiteral("A1");
    record.station = 50.0;
    // A cut at a negative offset takes away the points left of it, so -10 to 10 becomes -6 to 10;
    // the positive cut at 5 below leaves -10 to 5.
    record.offset = -6.0;
    record.projects = holding;
    KxProfTrim::Record next = record;
    next.profile = ours->GetProfile(1);
    next.station = 70.0;
    // The points lie at even offsets, so an end at 5 can't be an existing point and has to be made
    // by the trim.
    next.offset = 5.0;
    next.projects = {here.get()};
    // Counts trimmed profiles, not records: two projects for the first record and one for the
    // second.
    EXPECT_EQ(KxProfTrim::Apply({record, next}), 3);

    EXPECT_EQ(OffsetRange(*ours->GetProfile(0)), (std::pair<double, double>{-6.0, 10.0})) << "the axis side is kept";
    EXPECT_EQ(OffsetRange(*ours->GetProfile(1)), (std::pair<double, double>{-10.0, 5.0}));
    EXPECT_EQ(OffsetRange(*theirs->GetProfile(0)), (std::pair<double, double>{-6.0, 10.0}));
    // Its project is not in the record's list, so it keeps its full width although its station is
    // only 2 mm off.
    EXPECT_EQ(OffsetRange(*other->GetProfile(0)), (std::pair<double, double>{-10.0, 10.0}));

    // Undone first in the other project, to show that the trim in `here` stands on its own.
    second.Undo();
    EXPECT_EQ(OffsetRange(*theirs->GetProfile(0)), (std::pair<double, double>{-10.0, 10.0}));
    EXPECT_EQ(OffsetRange(*ours->GetProfile(0)), (std::pair<double, double>{-6.0, 10.0})) << "only that project";
    // One undo must bring back both stations, 50 and 70, because one Apply changed them together
    // in this project.
    here.Undo();
    EXPECT_EQ(OffsetRange(*ours->GetProfile(0)), (std::pair<double, double>{-10.0, 10.0})) << "one group for both";
    EXPECT_EQ(OffsetRange(*ours->GetProfile(1)), (std::pair<double, double>{-10.0, 10.0}));
}

// ---- The trimming task ------------------------------------------------------------------------------------------

using D = KxProfTrimDialog;

// Runs the dialog in a task host over two open projects: `here` is the one it is started for,
// `second` the other one it can trim along. Tests fill the projects first and then call Start;
// messages land in `feedback`, where they can be counted and read.
class KxProfTrimDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ours = Prepare(here);
        theirs = Prepare(second);
        // The list gets the addresses of fixture members, so TearDown has to empty it before they
        // are destroyed.
        KxTestProject::SetOpenProjects({&here, &second});
    }
    void TearDown() override
    {
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        // The dialog was given the host and the feedback, so it must go while both still exist.
        // Without a started task this deletes null, which does nothing.
        delete host.task;
        host.task = nullptr;
        // Events posted during the deletion are handled while the fixture's members are still
        // alive; several passes also catch events posted by earlier ones.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// A polyline of the project through new points at the plan positions.
    void AddLine(const std::vector<KxPoint>& vertices)
    {
        std::vector<std::int64_t> indices;
        for (const KxPoint& vertex : vertices) {
            // Names are filled up with leading blanks to 16 characters, so the first is 14 blanks
            // and "L1". Numbering starts again at 1 in each call.
            const std::u16string name =
                QStringLiteral("L%1").arg(indices.size() + 1).rightJustified(16, u' ').toStdU16String();
            indices.push_back(here->GetPointArray()->AddPoint(name.c_str(), 7, vertex.x, vertex.y, 100.0, nullptr,
                                                              nullptr, -1, nullptr, 1));
        }
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_GE(here->AddPolyline(QString(), indices.data(), std::int64_t(indices.size())), 0);
    }

    // `index` picks the profile of `here` to start with, -1 none. The host's task pointer is what
    // TearDown deletes, so tests must not delete the returned dialog.
    D* Start(std::int64_t index)
    {
        auto* dialog = new D(here.base(), &host, index);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        return dialog;
    }

    // Members are destroyed in reverse order, so the application object declared first outlives
    // the windows, the host and the projects.
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject here;
    KxTestProject second;
    KxProfilesFacade* ours = nullptr;
    KxProfilesFacade* theirs = nullptr;
};

TEST_F(KxProfTrimDialogTest, ATrimRecordedForTwoProjectsIsCarriedOutInBothOnlyOnApply)
{
    AddCross(*ours, 50.0);
    AddCross(*ours, 60.0);
    AddCross(*theirs, 50.0005);
    // The line reaches only from x = 45 to 55: it crosses station 50 at offsets 8 and -6 and
    // misses station 60.
    AddLine({{45.0, -8.0}, {55.0, -8.0}, {55.0, 6.0}, {45.0, 6.0}});
    D* dialog = Start(0);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Querprofile stutzen"));
    EXPECT_EQ(d.comboItems(D::kStationBox), (QStringList{"0+050.000", "0+060.000"}));
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 2) << "both projects hold the cross section";
    EXPECT_EQ(list->GetCheck(0), 1) << "the own project";
    EXPECT_EQ(list->GetCheck(1), 0);
    EXPECT_FALSE(d.enabled(IDOK));
    d.click(D::kCutLine);
    // With the only ticked row cleared no project is left, so the trim is refused with a question
    // and records nothing.
    list->SetCheck(0, 0);
    d.click(D::kTrim);
    EXPECT_TRUE(dialog->Records().empty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().join(QString()).contains(QString::fromUtf8("keine Projekte ausgewählt")));
    list->SetCheck(0, 1);
    list->SetCheck(1, 1);
    d.click(D::kTrim);
    // One record covers both ticked projects; it is not one record per project.
    ASSERT_EQ(dialog->Records().size(), 1u);
    EXPECT_NEAR(dialog->Records()[0].offset, -6.0, 1e-9) << "the crossing nearest the alignment";
    EXPECT_TRUE(d.text(D::kStatus).startsWith(QStringLiteral("1 gestutztes Profil\n")));
    EXPECT_EQ(OffsetRange(*ours->GetProfile(0)), (std::pair<double, double>{-10.0, 10.0})) << "only a preview yet";

    // The profile already has a record, so a second trim asks instead of adding another.
    d.click(D::kTrim);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("bereits gestutzt")));
    // Going back drops the last record, which also lifts the refusal for this profile.
    d.click(D::kBack);
    EXPECT_TRUE(d.text(D::kStatus).startsWith(QStringLiteral("0 gestutzte Profile\n")));
    d.click(D::kTrim);
    EXPECT_EQ(dialog->Records().size(), 1u) << "after going back it can be trimmed again";

    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    // The cut lies at a negative offset, so the first point is the new end.
    const auto cutAt = [](const KxProfile& profile) { return profile.GetPoint(0).offset; };
    EXPECT_NEAR(cutAt(*ours->GetProfile(0)), -6.0, 1e-9);
    EXPECT_NEAR(cutAt(*theirs->GetProfile(0)), -6.0, 1e-9);
    EXPECT_EQ(OffsetRange(*ours->GetProfile(1)), (std::pair<double, double>{-10.0, 10.0})) << "not recorded";
    second.Undo();
    EXPECT_EQ(OffsetRange(*theirs->GetProfile(0)), (std::pair<double, double>{-10.0, 10.0}));
    EXPECT_NEAR(cutAt(*ours->GetProfile(0)), -6.0, 1e-9) << "the other project's undo group is its own";
}

TEST_F(KxProfTrimDialogTest, WithoutPolylinesTheLineModeIsOffAndAnEdgeThatMissesIsReported)
{
    AddCross(*ours, 50.0);
    AddCross(*ours, 60.0);
    D* dialog = Start(0);
    kxw::test::UiProbe d(dialog);
    EXPECT_FALSE(d.enabled(D::kCutLine));
    EXPECT_EQ(d.check(D::kCutProfile), 1);
    // Station 50 is to be trimmed at the only other profile, station 60, which runs parallel to
    // it.
    d.click(D::kTrim);
    EXPECT_TRUE(dialog->Records().empty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().join(QString()).contains(QStringLiteral("schneiden sich nicht")))
        << "two cross sections of one straight never cross";
    EXPECT_FALSE(d.enabled(IDOK)) << "nothing recorded, nothing to carry out";
    EXPECT_FALSE(d.enabled(D::kBack));
    EXPECT_FALSE(host.ended) << "nothing recorded: the task goes on";
}
TEST_F(KxProfTrimDialogTest, APickChoosesTheProfileToTrimOrWithTheFocusOnTheCutEdgeTheEdge)
{
    AddCross(*ours, 50.0);
    AddCross(*ours, 60.0);
    // The line crosses both profiles at offset 4, so only the recorded station tells which one was
    // trimmed.
    AddLine({{40.0, -4.0}, {70.0, -4.0}});
    D* dialog = Start(-1);
    kxw::test::UiProbe d(dialog);
    EXPECT_TRUE(d.text(D::kStatus).endsWith(QString::fromUtf8("Profillinie wählen...")));
    EXPECT_EQ(dialog->CatchCoords(60.0, 3.0, 1.0, 0), 0) << "only a left press counts";
    EXPECT_EQ(dialog->CatchCoords(60.0, 3.0, 1.0, 1), 1);
    EXPECT_EQ(d.comboSel(D::kStationBox), 1) << "the profile at 60 is the one to trim";
    EXPECT_TRUE(d.text(D::kStatus).endsWith(QString::fromUtf8("Schnittkante wählen...")))
        << "the focus went on to the cut edge";
    // The pick is 0.2 m from the polyline but 5 m from either profile line, so the polyline is
    // what it catches.
    EXPECT_EQ(dialog->CatchCoords(55.0, -4.2, 1.0, 1), 1) << "the polyline becomes the cut edge";
    EXPECT_EQ(d.check(D::kCutLine), 1);
    EXPECT_EQ(d.comboSel(D::kStationBox), 1) << "the profile to trim stays";
    d.click(D::kTrim);
    ASSERT_EQ(dialog->Records().size(), 1u);
    EXPECT_NEAR(dialog->Records()[0].station, 60.0, 1e-9);
    EXPECT_NEAR(dialog->Records()[0].offset, 4.0, 1e-9);
}
} // namespace kxproftrimtest
