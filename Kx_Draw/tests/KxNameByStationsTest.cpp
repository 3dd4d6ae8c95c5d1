// Naming points after their stations along a polyline: which points are named (on the line between its ends and
// between the offset limits), their order (by station, equal stations in range order), the names the masks give,
// incrementing a plain name, the commit as one undo step and the task dialog on it. The reference is a straight leg
// along east, so the station of a point is its east coordinate and its offset minus its north coordinate (positive to
// the right).

#include "KxCoorLineTableTestSupport.h"
#include "KxListFileTestSupport.h"
#include "api/KxAxes.h"
#include "api/KxCorridorAxisLink.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "ptnames/KxStationNameMask.h"
#include "ptnames/KxStationPointNames.h"
#include "ptnames/ui/KxNameByStationsDialog.h"
#include "ptselect/KxLineCorridorPath.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kxnamebystationstest
{
using kxlinetabletest::Project;

/// The points A to H beside the line V1 (0, 0) to V2 (200, 0); the range lists them out of station order.
struct StationProject
{
    Project project;
    // Indices into the point store. The line's vertices V1 and V2 are not in it, so they are named
    // only when a test passes an empty range or works through the dialog.
    std::vector<std::int64_t> range;
    std::unique_ptr<KxLineCorridorPath> path;

    // The points are added before the line, so A to H take the first places in the store and V1
    // and V2 the last two. The expected lists of Names() rely on this order.
    StationProject()
    {
        const struct
        {
            const char* name;
            double x, y;
        } points[] = {
            {"A", 123.456, 2.0}, // station 123.456, offset -2
            {"B", 50.0, -3.0},   // 50, +3
            {"C", 250.0, 0.0},   // beyond the end
            {"D", -5.0, 1.0},    // before the start
            {"E", 100.0, 15.0},  // offset -15
            {"F", 100.0, -12.0}, // offset +12
            {"G", 80.0, 4.0},    // 80, -4
            {"H", 80.0, -4.0},   // 80, +4: after G in the range
        };
        for (const auto& p : points)
            range.push_back(project.Add(QString::fromLatin1(p.name), p.x, p.y));
        // The elements of a braced list are evaluated from left to right, so V1 is added before V2
        // and the line runs from west to east.
        KxCoorLine* line = project.Line(QStringLiteral("ACHSE"), {project.Add(QStringLiteral("V1"), 0.0, 0.0),
                                                                  project.Add(QStringLiteral("V2"), 200.0, 0.0)});
        path = KxLineCorridorPath::FromLine(*line);
    }

    KxPointArray& Store() { return *project.base.GetPointArray(); }

    // The names of all points in store order, which shows both the renamed points and those that
    // had to keep their names.
    QStringList Names()
    {
        QStringList names;
        for (std::int64_t i = 0; i < Store().GetCount(); ++i)
            names << project.base.GetPointName(i, 0);
        return names;
    }

    // Looks up the names the points have now, in the order of the given indices. Before a renaming
    // is applied these are still the letters, which makes a naming order easy to read.
    QStringList PresentNames(const std::vector<std::int64_t>& points)
    {
        QStringList names;
        for (const std::int64_t p : points)
            names << project.base.GetPointName(p, 0);
        return names;
    }
};
} // namespace kxnamebystationstest

using namespace kxnamebystationstest;

TEST(KxNameByStations, PointsOnTheLineWithinTheLimitsAreNamedInStationOrder)
{
    StationProject sp;
    ASSERT_TRUE(sp.path);
    struct Case
    {
        double left, right;
        QStringList named; // present names in naming order
    };
    // Both limits are inclusive: B at offset +3 is named with limits -3 and 3. With 0 and 10, G at
    // -4 and A at -2 drop out. E and F share station 100 and keep their range order. C lies on the
    // line's extension with offset 0 but is never named, because its station is past the end. A
    // left limit greater than the right one gives no points.
    const Case cases[] = {
        {-10.0, 10.0, {"B", "G", "H", "A"}},
        {-20.0, 20.0, {"B", "G", "H", "E", "F", "A"}},
        {-3.0, 3.0, {"B", "A"}},
        {0.0, 10.0, {"B", "H"}},
        {5.0, -5.0, {}},
    };
    for (const Case& c : cases) {
        // Compute only works out the renaming and leaves the store alone, so the present names can
        // still be read from it afterwards.
        KxStationPointNames names;
        names.Compute(*sp.path, sp.Store(), sp.range, {c.left, c.right}, QStringLiteral("N#"), false);
        EXPECT_EQ(sp.PresentNames(names.GetRenaming().GetPoints()), c.named) << c.left << " " << c.right;
    }
    KxStationPointNames names;
    names.Compute(*sp.path, sp.Store(), sp.range, {-10.0, 10.0}, QStringLiteral("N#"), false);
    // The stations run parallel to the points: entry 0 belongs to B at 50, entry 3 to A at
    // 123.456.
    ASSERT_EQ(names.GetStations().size(), 4u);
    EXPECT_NEAR(names.GetStations()[0], 50.0, 1e-9);
    EXPECT_NEAR(names.GetStations()[3], 123.456, 1e-9);
    // An empty range is every point: the vertices at both ends are on the line.
    names.Compute(*sp.path, sp.Store(), {}, {-10.0, 10.0}, QStringLiteral("N#"), false);
    // The same object was computed just before with four points. Exactly six names here show that
    // Compute replaces its earlier result instead of adding to it.
    EXPECT_EQ(sp.PresentNames(names.GetRenaming().GetPoints()), (QStringList{"V1", "B", "G", "H", "A", "V2"}));
}

TEST(KxNameByStations, MasksGiveTheNames)
{
    StationProject sp;
    ASSERT_TRUE(sp.path);
    struct Case
    {
        QString mask;
        bool increment;
        QStringList names; // for B, G, H, A
    };
    // Leading zeros are dropped when the station starts the name, so 50 gives "50.000", but kept
    // after a prefix, so KSSSS gives "K0050". Decimals are rounded: 123.456 becomes "123.5" with
    // one place. The "#" counts from 0 and "*" inserts the present name. Incrementing leaves the
    // first name as typed and adds 1 for each further point, growing from "99" to "100". G and H
    // may get the same name, as they share a station.
    const Case cases[] = {
        {QStringLiteral("SSSSS.sss"), false, {"50.000", "80.000", "80.000", "123.456"}},
        {QStringLiteral("SSSSS.sss"), true, {"50.000", "80.000", "80.000", "123.456"}},
        {QStringLiteral("SSSSS.s"), false, {"50.0", "80.0", "80.0", "123.5"}},
        {QStringLiteral("KSSSS"), false, {"K0050", "K0080", "K0080", "K0123"}},
        {QStringLiteral("N#"), false, {"N0", "N1", "N2", "N3"}},
        {QStringLiteral("N#"), true, {"N0", "N1", "N2", "N3"}},
        {QStringLiteral("X*"), false, {"XB", "XG", "XH", "XA"}},
        {QStringLiteral("P100"), true, {"P100", "P101", "P102", "P103"}},
        {QStringLiteral("P100"), false, {"P100", "P100", "P100", "P100"}},
        {QStringLiteral("99"), true, {"99", "100", "101", "102"}},
    };
    for (const Case& c : cases) {
        KxStationPointNames names;
        names.Compute(*sp.path, sp.Store(), sp.range, {-10.0, 10.0}, c.mask, c.increment);
        EXPECT_EQ(names.GetRenaming().GetNames(), c.names) << c.mask.toStdString() << " " << c.increment;
    }
}

TEST(KxNameByStations, IncrementingIsOfferedOnlyForPlainNames)
{
    // A "#", a "*" or station decimals rule incrementing out. "SSSSS" without decimals still
    // counts as a plain name here.
    const struct
    {
        const char* mask;
        bool can;
    } cases[] = {{"P100", true}, {"P#", false}, {"*A", false}, {"SSSSS.sss", false}, {"SSSSS", true}};
    for (const auto& c : cases)
        EXPECT_EQ(KxStationPointNames::CanIncrement(QString::fromLatin1(c.mask)), c.can) << c.mask;
}

TEST(KxNameByStations, CommitIsOneUndoStepAndOtherPointsKeepTheirNames)
{
    StationProject sp;
    ASSERT_TRUE(sp.path);
    // Kept for the comparison after Undo, which has to bring back every name and not only those of
    // the four renamed points.
    const QStringList before = sp.Names();
    KxStationPointNames names;
    names.Compute(*sp.path, sp.Store(), sp.range, {-10.0, 10.0}, QStringLiteral("SSSSS.sss"), false);
    KxRecordingFeedback feedback;
    // Apply returns 1 when it has renamed points and 0 when the renaming is empty, as the second
    // half of the test shows.
    ASSERT_EQ(names.GetRenaming().Apply(sp.project.base, 0, feedback), 1);
    EXPECT_EQ(sp.Names(), (QStringList{"123.456", "50.000", "C", "D", "E", "F", "80.000", "80.000", "V1", "V2"}));
    // A single Undo restores all four names, and CanUndo then gives 0: the renaming was one step,
    // and building the project left no step of its own.
    ASSERT_EQ(sp.project.base.Undo(), 1);
    EXPECT_EQ(sp.Names(), before);
    EXPECT_EQ(sp.project.base.CanUndo(), 0);

    // No point within the limits: nothing to rename and no step.
    names.Compute(*sp.path, sp.Store(), sp.range, {30.0, 40.0}, QStringLiteral("SSSSS.sss"), false);
    EXPECT_EQ(names.GetRenaming().Apply(sp.project.base, 0, feedback), 0);
    EXPECT_EQ(sp.Names(), before);
}

TEST(KxNameByStations, StationMaskLayout)
{
    // A station of 0 keeps one digit before the point. The mask "ABCDEFGHIJSSS.sss" gives 17
    // characters, "ABCDEFGHIJ012.000"; a limit of 16 drops the A, a limit of 8 leaves "J012.000".
    // Names are thus cut from the front, which preserves the station. For a station of 1e100 the
    // mask comes back unchanged.
    const struct
    {
        const char* mask;
        double station;
        // The greatest number of characters the finished name may have; it applies after the
        // station has been inserted.
        int maxLength;
        const char* name;
    } cases[] = {
        {"SSSSS.sss", 0.0, 16, "0.000"},
        {"SSSSS.sss", 1234.25, 16, "1234.250"},
        {"ABCDEFGHIJSSS.sss", 12.0, 16, "BCDEFGHIJ012.000"},
        {"ABCDEFGHIJSSS.sss", 12.0, 8, "J012.000"},
        {"SSSSS.sss", 1e100, 16, "SSSSS.sss"},
    };
    // The present name is empty, the counter is 0 and incrementing is off, so the station alone
    // decides the result.
    for (const auto& c : cases)
        EXPECT_EQ(KxStationNameMask::Convert(QString::fromLatin1(c.mask), QString(), c.station, 0, false, c.maxLength),
                  QString::fromLatin1(c.name))
            << c.mask << " " << c.station;
}

namespace kxnamebystationstest
{
/// The view of the task dialog: it takes its redraw requests and counts its ends.
class StationTaskView : public kxw::Wnd
{
public:
    // Tells whether the dialog really ended: 1 after a confirmed OK, still 0 when the input was
    // refused and the dialog stayed.
    int ends = 0;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// Ties the two messages to their handlers. Without the TaskEnded entry the count would stay at 0
// and the tests could not tell an ended dialog from an open one.
KXW_MAP(StationTaskView, kxw::Wnd)
    .on(kxm::TaskDraw, &StationTaskView::OnTaskDraw)
    .on(kxm::TaskEnded, &StationTaskView::OnTaskEnded);

class KxNameByStationsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // The dialogs are given this view in their constructor, so its window is created before a
        // test makes one.
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // Events still queued are delivered while the view and the project exist, since the
        // fixture's members are destroyed only after TearDown. Repeating the call also takes up
        // events that are posted while others are handled.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    StationTaskView view;
    StationProject sp;
};
} // namespace kxnamebystationstest

TEST_F(KxNameByStationsDialogTest, OpensOnTheLineAndNamesEveryPointOnItAsOneStep)
{
    const QStringList before = sp.Names();
    // The dialog runs without a modal loop and OK does not destroy it. The test owns it and
    // deletes it after the last check.
    auto* dialog = new KxNameByStationsDialog(&sp.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(dialog->GetKind(), KxNameByStationsDialog::kLine);
    EXPECT_FALSE(ui.enabled(KxNameByStationsDialog::kAxisRadio)) << "the project has no alignment";
    EXPECT_EQ(ui.comboItems(KxNameByStationsDialog::kReferenceList), QStringList{"ACHSE"});
    EXPECT_EQ(ui.comboSel(KxNameByStationsDialog::kReferenceList), 0);
    EXPECT_EQ(ui.text(KxNameByStationsDialog::kMaskId), QStringLiteral("SSSSS.sss"));
    EXPECT_EQ(ui.text(KxNameByStationsDialog::kLeftEdit), QStringLiteral("-10.0"));
    EXPECT_EQ(ui.text(KxNameByStationsDialog::kRightEdit), QStringLiteral("10.0"));
    EXPECT_FALSE(ui.enabled(KxNameByStationsDialog::kIncrementId));
    EXPECT_EQ(dialog->GetRange(), KxEditRangeDialog::kAllPoints) << "no point is selected";
    // The report is ticked by default. The click below takes the tick away, so OK only renames and
    // writes no list.
    ASSERT_EQ(ui.check(KxNameByStationsDialog::kReportId), 1);
    ui.click(KxNameByStationsDialog::kReportId); // the list has a test of its own

    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    // With all points as the range the vertices are named too: V1 becomes "0.000" and V2
    // "200.000". C to F keep their names because they lie beyond an end or outside -10 to 10.
    EXPECT_EQ(sp.Names(),
              (QStringList{"123.456", "50.000", "C", "D", "E", "F", "80.000", "80.000", "0.000", "200.000"}));
    // The dialog must not leave the project locked once it has ended.
    EXPECT_FALSE(sp.project.base.IsLocked());
    ASSERT_EQ(sp.project.base.Undo(), 1);
    EXPECT_EQ(sp.Names(), before);
    delete dialog;
}

TEST_F(KxNameByStationsDialogTest, AMaskWithPlacesGreysIncrementingWhichAPlainNameUses)
{
    auto* dialog = new KxNameByStationsDialog(&sp.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    ui.click(KxNameByStationsDialog::kReportId);
    ui.type(KxNameByStationsDialog::kMaskId, QStringLiteral("P100"));
    ASSERT_TRUE(ui.enabled(KxNameByStationsDialog::kIncrementId));
    ui.click(KxNameByStationsDialog::kIncrementId);
    // Typing the mask is enough to update the check box, with no need to leave the edit. The "#"
    // greys it, and the plain name typed next enables it again with its tick still set.
    ui.type(KxNameByStationsDialog::kMaskId, QStringLiteral("P#"));
    EXPECT_FALSE(ui.enabled(KxNameByStationsDialog::kIncrementId));
    EXPECT_EQ(ui.check(KxNameByStationsDialog::kIncrementId), 1) << "greying keeps the tick";
    ui.type(KxNameByStationsDialog::kMaskId, QStringLiteral("P100"));
    ui.type(KxNameByStationsDialog::kLeftEdit, QStringLiteral("-3"));
    ui.type(KxNameByStationsDialog::kRightEdit, QStringLiteral("3"));
    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    // Listed in store order, so the numbers look shuffled. By station they run V1 at 0, B at 50, A
    // at 123.456 and V2 at 200, giving P100 to P103. G and H at offsets -4 and +4 are outside the
    // limits.
    EXPECT_EQ(sp.Names(), (QStringList{"P102", "P101", "C", "D", "E", "F", "G", "H", "P100", "P103"}))
        << "V1 at station 0 comes first, B at offset 3 is on the limit";
    delete dialog;

    // The next dialog starts from the values confirmed.
    auto* again = new KxNameByStationsDialog(&sp.project.base, &view);
    kxw::test::UiProbe next(again);
    // The first dialog has been deleted by now, so these values can only come from what its OK
    // stored. The report, unticked there, is therefore off here.
    EXPECT_EQ(next.text(KxNameByStationsDialog::kMaskId), QStringLiteral("P100"));
    EXPECT_EQ(next.text(KxNameByStationsDialog::kLeftEdit), QStringLiteral("-3"));
    EXPECT_EQ(next.check(KxNameByStationsDialog::kIncrementId), 1);
    EXPECT_EQ(next.check(KxNameByStationsDialog::kReportId), 0);
    delete again;
}

TEST_F(KxNameByStationsDialogTest, AReferenceWithoutStationsIsRefusedAndTheDialogStays)
{
    // A project of its own, as the fixture's line has stations and would be accepted.
    Project project;
    project.Add(QStringLiteral("N1"), 0.0, 0.0);
    project.Line(QStringLiteral("KURZ"),
                 {project.Add(QStringLiteral("K1"), 5.0, 5.0), project.Add(QStringLiteral("K2"), 0.0, 0.0, 1.0, 4)});
    auto* dialog = new KxNameByStationsDialog(&project.base, &view);
    KxRecordingFeedback feedback;
    // Set before the click, so that the refusal is recorded here and the test can read its text.
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("keine Stationen")))
        << feedback.Messages().value(0).toStdString();
    // The end was not reported to the view, and the point kept its name: a refused reference
    // changes nothing.
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(project.base.GetPointName(0, 0), QStringLiteral("N1"));
    delete dialog;
}

namespace kxnamebystationstest
{
/// One alignment "STRASSE" running north from (0, 0) to (0, 100), nearest to every click east of x = 500.
class NorthAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 1; }
    QString GetName(std::int64_t index) const override { return index == 0 ? QStringLiteral("STRASSE") : QString(); }
    std::int64_t GetNearestItem(double x, double, double, std::int64_t) const override { return x > 500.0 ? 0 : -1; }
};

// Has the signature SetFacadeMaker expects. The project is not needed, because the alignment is
// fixed.
std::unique_ptr<KxCoorFacade> MakeNorthAxes(KxProject&)
{
    return std::make_unique<NorthAxes>();
}

class NorthAxisLink : public KxCorridorAxisLink
{
public:
    std::unique_ptr<KxCorridorPath> MakePath(KxAxes&, std::int64_t index) override
    {
        if (index != 0) return nullptr;
        // A straight path to the north, on which a point's station is its north coordinate and its
        // offset its east coordinate. D at (-5, 1) therefore has station 1 and offset -5, while B
        // at (50, -3) lies before the start and far to the right.
        return std::make_unique<KxLineCorridorPath>(
            std::vector<KxLineCorridorPath::Vertex>{{0.0, 0.0, 1e100, 0.0}, {0.0, 100.0, 1e100, 0.0}});
    }
    // The range matches the path's length of 100, so both describe the same alignment.
    int GetStationRange(KxAxes&, std::int64_t, double* first, double* last) override
    {
        *first = 0.0;
        *last = 100.0;
        return 1;
    }
    QString GetDescription(KxAxes&, std::int64_t) override { return QString(); }
    // The alignment is reported as not selected, and the dialog accordingly opens on the polylines
    // although an alignment exists.
    int IsSelected(KxAxes&, std::int64_t) override { return 0; }
};

/// Installs the alignments' face and link for a test and removes them again.
struct NorthAxisInstalled
{
    // Only its address is installed, so the link has to live as long as it is in use. As a member
    // it outlasts the destructor body that takes it out.
    NorthAxisLink link;
    KxCorridorAxisLink* previous = nullptr;
    NorthAxisInstalled()
    {
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, MakeNorthAxes);
        // Install returns the link that was in place, which is kept so that it can be put back.
        previous = KxCorridorAxisLink::Install(&link);
    }
    // Both settings are shared by the whole program. Left in place they would give later tests an
    // alignment, and the installed pointer would outlive its link.
    ~NorthAxisInstalled()
    {
        KxCorridorAxisLink::Install(previous);
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
    }
};
} // namespace kxnamebystationstest

TEST_F(KxNameByStationsDialogTest, AClickedAlignmentBecomesTheReferenceAndItsStationsNameThePoints)
{
    // Declared before the project, so the alignments are installed when the project is built and
    // removed only after it has been destroyed.
    NorthAxisInstalled installed;
    // The fixture's sp was built before the alignments were installed, so the test uses a project
    // made afterwards.
    StationProject north;
    auto* dialog = new KxNameByStationsDialog(&north.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    EXPECT_TRUE(ui.enabled(KxNameByStationsDialog::kAxisRadio));
    EXPECT_EQ(dialog->GetKind(), KxNameByStationsDialog::kLine) << "no alignment is active";
    // A plain click near the alignment while polylines are chosen switches to the alignments.
    EXPECT_EQ(dialog->CatchCoords(1000.0, 0.0, 1.0, 1), 1);
    // The click at x = 1000 passes the limit of 500, so the nearest alignment is number 0. The
    // dialog changes its kind, moves the radio button and fills the reference list with "STRASSE".
    EXPECT_EQ(dialog->GetKind(), KxNameByStationsDialog::kAxis);
    EXPECT_EQ(ui.check(KxNameByStationsDialog::kAxisRadio), 1);
    EXPECT_EQ(ui.comboItems(KxNameByStationsDialog::kReferenceList), QStringList{"STRASSE"});
    EXPECT_EQ(ui.comboSel(KxNameByStationsDialog::kReferenceList), 0);
    ui.click(KxNameByStationsDialog::kReportId);
    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    // Along the alignment only V1 (station 0) and D (station 1, offset -5) lie within the limits.
    EXPECT_EQ(north.Names(), (QStringList{"A", "B", "C", "1.000", "E", "F", "G", "H", "0.000", "V2"}));
    delete dialog;
}

namespace kxnamebystationstest
{
class KxNameByStationsListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        // Called after the base SetUp.
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The events are delivered before the base fixture is torn down, as a handler may still
        // need what that fixture set up.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }

    StationTaskView view;
    StationProject sp;
};
} // namespace kxnamebystationstest

TEST_F(KxNameByStationsListTest, TheListShowsTheReferenceAndEachRenamedPointWithItsStation)
{
    auto* dialog = new KxNameByStationsDialog(&sp.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    // The report stays ticked in this test, so OK writes the list as well as renaming the points.
    // The narrow limits leave four points to print.
    ui.type(KxNameByStationsDialog::kLeftEdit, QStringLiteral("-3"));
    ui.type(KxNameByStationsDialog::kRightEdit, QStringLiteral("3"));
    ui.click(IDOK);
    ASSERT_EQ(view.ends, 1);
    delete dialog;
    // The points in station order; B at offset 3 lies on the right limit, G and H at 4 lie outside.
    const char* expected =
        "  Punkte nach Station nummerieren, Bezug ACHSE\n"
        "  Alter Name        Neuer Name            Rechtswert        Hochwert  Text                     Station\n"
        "  V1                0.000                      0.000           0.000  Objektart MAUER            0.000\n"
        "  B                 50.000                    50.000          -3.000  Objektart MAUER           50.000\n"
        "  A                 123.456                  123.456           2.000  Objektart MAUER          123.456\n"
        "  V2                200.000                  200.000           0.000  Objektart MAUER          200.000\n";
    // The list is read after the renaming, yet its first column shows the old names, so they were
    // kept for the report. The station column follows the line: A has north coordinate 2 and
    // station 123.456, equal to its east coordinate.
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}
