// Joining alignments: the appended alignment is placed at the reference's end with its bearing (or left where it
// was), stationed on from the reference's end without asking about its gradient, the gradients joined with shared
// elements once and differing ones resolved by the user's answer, and the reference replaced while the appended
// one leaves the project in one undo step. The expected places come from
// tests/data/axistasks/join/join_oracle.py (numpy).

#include "axistasks/KxAxisJoin.h"
#include "axistasks/ui/KxAxisAddDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisjointest
{
// join_oracle.py: the reference's end and the appended polyline's end after placing.
const KxPoint kReferenceEnd(1170.7106781187, 1929.2893218813);
// Bearings are in gon, clockwise from north: due east is 100, so the reference's second leg to the
// south-east is 150.
constexpr double kReferenceEndBearing = 150.0;
const KxPoint kBothEnd(1213.1370849898, 1844.4365081390);
// The appended polyline's last leg runs (30, 40), which is 40.9666 gon in its own place; turned by
// 150 gon it becomes 190.9666.
constexpr double kBothEndBearing = 190.9665529398;
// The own end (30, 90) turned clockwise by 150 gon (135 degrees) about the start (0, 0): x = (90 -
// 30) * 0.7071 = 42.4264, y = -(30 + 90) * 0.7071 = -84.8528.
const KxPoint kDirectionOnlyEnd(42.4264068712, -84.8528137424);

/// The reference: 100 m east from (1000, 2000), then 100 m on bearing 150 gon; stations 0 to 200.
std::unique_ptr<KxAxis> Reference()
{
    // Three points give two straight elements of 100 m each, so the tests can count on two
    // elements and an end station of 200.
    return std::make_unique<KxAxis>(
        QStringLiteral("Achse 01"),
        std::vector<KxPoint>{KxPoint(1000.0, 2000.0), KxPoint(1100.0, 2000.0),
                             KxPoint(1100.0 + 100.0 * std::sqrt(0.5), 2000.0 - 100.0 * std::sqrt(0.5))});
}

/// The alignment to append: 50 m north from (0, 0), then to (30, 90); stations 0 to 100.
std::unique_ptr<KxAxis> Appended(const QString& name = QStringLiteral("Achse 02"))
{
    // The second leg (30, 40) is 50 m long, so both elements are 50 m. The first leg has bearing
    // 0, so the angle the join has to turn by equals the reference's end bearing.
    return std::make_unique<KxAxis>(name,
                                    std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 50.0), KxPoint(30.0, 90.0)});
}

// One gradient element as the tests write it: start and end station first, then start and end
// elevation.
struct Vt
{
    double s1, s2, h1, h2;
};

// Replaces the whole gradient of the axis; an empty list leaves it without one. AddVtElement takes
// the elevations before the stations, the reverse of Vt, so the members are passed by name rather
// than in their own order.
void SetGradient(KxAxis& axis, const std::vector<Vt>& elements)
{
    axis.FreeVtTable();
    for (const Vt& e : elements)
        axis.AddVtElement(e.h1, e.h2, e.s1, e.s2, 0.0, 0.0);
}

// Reads the gradient back into the form SetGradient takes, so that expected and actual lists
// compare element by element. Elevations and stations come from separate calls; the null arguments
// are outputs not wanted here.
std::vector<Vt> GradientOf(const KxAxis& axis)
{
    std::vector<Vt> elements;
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        Vt e{};
        axis.GetVtElementStart(i, &e.h1, nullptr, nullptr);
        axis.GetVtElementEnd(i, &e.h2, nullptr, nullptr);
        axis.GetVtElementMinMaxStation(i, &e.s1, &e.s2);
        elements.push_back(e);
    }
    return elements;
}

void ExpectGradient(const KxAxis& axis, const std::vector<Vt>& expected)
{
    const std::vector<Vt> got = GradientOf(axis);
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].s1, expected[i].s1, 1e-9) << i;
        EXPECT_NEAR(got[i].s2, expected[i].s2, 1e-9) << i;
        EXPECT_NEAR(got[i].h1, expected[i].h1, 1e-9) << i;
        EXPECT_NEAR(got[i].h2, expected[i].h2, 1e-9) << i;
    }
}

// End point of the last horizontal element, with its bearing in gon if asked for. The axis needs
// at least one element, since the index is the count minus one.
KxPoint EndOf(const KxAxis& axis, double* bearing = nullptr)
{
    KxPoint end;
    const double phi = axis.GetElementEnd(axis.GetHzElementCount() - 1, &end, nullptr, nullptr);
    if (bearing) *bearing = phi;
    return end;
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

// The reference's gradient (stations 0 to 200) and gradients of the appended alignment, given in its own
// stations 0 .. 100: the join shifts them by 200.
const std::vector<Vt> kReferenceGradient{{0, 60, 100, 101}, {60, 140, 101, 103}, {140, 200, 103, 102}};

TEST(KxAxisJoinTest, TheSwitchesPlaceTheCopyAtTheReferencesEndWithItsBearingAndBackAgain)
{
    KxRecordingFeedback feedback;
    const auto reference = Reference();
    const auto appended = Appended();
    double bearing = 0.0;
    ASSERT_NEAR(EndOf(*reference, &bearing).x, kReferenceEnd.x, 1e-6);
    ASSERT_NEAR(bearing, kReferenceEndBearing, 1e-6);

    struct Case
    {
        bool position, direction;
        KxPoint start, end;
    };
    // The switches go on, off, half on and on again. The last case repeats the first, so a
    // placement that added up over the calls, instead of starting from the present place, would
    // miss kBothEnd. With direction alone the copy turns about its own start, which stays at (0,
    // 0).
    const Case cases[] = {
        {true, true, kReferenceEnd, kBothEnd},
        {false, false, KxPoint(0.0, 0.0), KxPoint(30.0, 90.0)},
        {false, true, KxPoint(0.0, 0.0), kDirectionOnlyEnd},
        {true, true, kReferenceEnd, kBothEnd},
    };
    KxAxisJoin join(feedback);
    ASSERT_TRUE(join.Take(*appended, *reference, true, true));
    for (const Case& c : cases) {
        join.Place(*reference, c.position, c.direction); // always from the present place
        // The copy belongs to the join; it is fetched again after each Place so that the checks
        // see its current position.
        const KxAxis& copy = *join.Appended();
        KxPoint start;
        const double startBearing = copy.GetElementStart(0, &start, nullptr, nullptr);
        const KxPoint end = EndOf(copy);
        EXPECT_NEAR(start.x, c.start.x, 1e-6) << c.position << c.direction;
        EXPECT_NEAR(start.y, c.start.y, 1e-6);
        EXPECT_NEAR(end.x, c.end.x, 1e-6);
        EXPECT_NEAR(end.y, c.end.y, 1e-6);
        // Without the direction switch the copy keeps its own start bearing, so there is nothing
        // to compare with the reference's.
        if (c.direction) {
            EXPECT_NEAR(startBearing, kReferenceEndBearing, 1e-6);
        }
    }
    EXPECT_NEAR(EndOf(*appended).x, 30.0, 1e-12) << "the chosen alignment itself stays where it is";
}

TEST(KxAxisJoinTest, TheJoinedAlignmentContinuesTheStationingAndTheAppendedGradientMovesWithoutAsking)
{
    KxRecordingFeedback feedback;
    const auto reference = Reference();
    const auto appended = Appended();
    SetGradient(*appended, {{0, 100, 102, 104}});
    // Stationing and gradient must come out the same whether or not the copy is moved; only the
    // coordinates and the bearing differ between the two passes.
    for (const bool placed : {true, false}) {
        KxAxisJoin join(feedback);
        // Take already places the copy according to the switches, so Join can follow without a
        // call to Place.
        ASSERT_TRUE(join.Take(*appended, *reference, placed, placed));
        const std::unique_ptr<KxAxis> joined = join.Join(*reference);
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(joined->GetName(), QStringLiteral("Achse 01"));
        ASSERT_EQ(joined->GetHzElementCount(), 4);
        // Elements 0 and 1 are the reference's; element 2 is the first appended one and begins at
        // station 200, where the reference ends.
        EXPECT_NEAR(joined->GetHzElement(2)->GetStartStation(), 200.0, 1e-9);
        EXPECT_NEAR(joined->GetHzElement(3)->GetEndStation(), 300.0, 1e-9);
        double bearing = 0.0;
        const KxPoint end = EndOf(*joined, &bearing);
        // Left unplaced, the appended part still ends at (30, 90): the stations run on although
        // the geometry jumps from the reference's end to (0, 0).
        EXPECT_NEAR(end.x, placed ? kBothEnd.x : 30.0, 1e-6);
        EXPECT_NEAR(end.y, placed ? kBothEnd.y : 90.0, 1e-6);
        if (placed) {
            EXPECT_NEAR(bearing, kBothEndBearing, 1e-6);
        }
        // The appended gradient's stations 0 to 100 move by the reference's 200; its elevations
        // stay as they are.
        ExpectGradient(*joined, {{200, 300, 102, 104}});
    }
    EXPECT_TRUE(feedback.Questions().empty()) << "no question about moving the gradient";
}

// CheckGradientOverlap is given stations that are already continuous, so no shift by 200 is
// involved here. A plain number as result says how many of the first appended elements the
// reference already has.
TEST(KxAxisJoinTest, GradientOverlapFindsTheSharedElements)
{
    struct Case
    {
        const char* what;
        std::vector<Vt> reference, appended;
        int expected;
    };
    const std::vector<Vt>& r = kReferenceGradient;
    // In the third case 60 to 140 and 140 to 200 match the reference's last two elements and 200
    // to 260 is new, giving 2. A reference without gradient shares none, giving 0, and everything
    // can be added. A run ending at 190 instead of 200, or an elevation 0.2 mm off, counts as
    // differing.
    const Case cases[] = {
        {"appended without gradient", r, {}, KxAxisJoin::kNothingToAdd},
        {"reference without gradient", {}, {{0, 50, 1, 2}}, 0},
        {"the reference's last two are the appended first two",
         r,
         {{60, 140, 101, 103}, {140, 200, 103, 102}, {200, 260, 102, 104}},
         2},
        {"the appended gradient lies inside", r, {{60, 140, 101, 103}}, KxAxisJoin::kNothingToAdd},
        {"no shared element", r, {{200, 260, 102, 104}}, KxAxisJoin::kGradientsDiffer},
        {"the shared run ends before the reference",
         r,
         {{60, 140, 101, 103}, {140, 190, 103, 102}},
         KxAxisJoin::kGradientsDiffer},
        {"an elevation off by more than 0.1 mm",
         r,
         {{140, 200, 103, 102.0002}, {200, 260, 102, 104}},
         KxAxisJoin::kGradientsDiffer},
    };
    for (const Case& c : cases) {
        auto reference = Reference();
        auto appended = Appended();
        SetGradient(*reference, c.reference);
        SetGradient(*appended, c.appended);
        EXPECT_EQ(KxAxisJoin::CheckGradientOverlap(*reference, *appended), c.expected) << c.what;
    }
}

TEST(KxAxisJoinTest, SharedGradientElementsAppearOnceInTheJoinedAlignment)
{
    KxRecordingFeedback feedback;
    auto reference = Reference();
    auto appended = Appended();
    SetGradient(*reference, kReferenceGradient);
    // The appended gradient begins 140 m before its start: after the shift by 200 its first two are the
    // reference's last two.
    SetGradient(*appended, {{-140, -60, 101, 103}, {-60, 0, 103, 102}, {0, 100, 102, 104}});
    KxAxisJoin join(feedback);
    ASSERT_TRUE(join.Take(*appended, *reference, true, true));
    const std::unique_ptr<KxAxis> joined = join.Join(*reference);
    ASSERT_NE(joined, nullptr);
    // Three elements on each side with two shared leave 3 + 3 - 2 = 4.
    ExpectGradient(*joined, {{0, 60, 100, 101}, {60, 140, 101, 103}, {140, 200, 103, 102}, {200, 300, 102, 104}});
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST(KxAxisJoinTest, DifferingGradientsAskWhichToGiveUp)
{
    struct Case
    {
        std::int64_t answer;
        bool joined;
        std::vector<Vt> gradient;
    };
    // Each answer goes with the gradient expected afterwards. Giving up the reference's leaves
    // stations 0 to 200 without one. The last case's gradient is not compared, because no joined
    // axis comes back.
    const Case cases[] = {
        {1, true, {{200, 300, 102, 104}}}, // "Gradiente 1": the reference's goes
        {-2, true, kReferenceGradient},    // "Gradiente 2": the appended one goes
        {-3, true, {}},                    // "Beide"
        {2, false, {}},                    // closed: OK is abandoned
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        // The answer has to be queued before Join, which puts the question while it runs.
        feedback.AnswerNext(c.answer);
        auto reference = Reference();
        auto appended = Appended();
        SetGradient(*reference, kReferenceGradient);
        // After the shift this begins at station 200 and elevation 102, exactly where the
        // reference's gradient ends. Meeting there is not enough: with no shared element the
        // question is still asked.
        SetGradient(*appended, {{0, 100, 102, 104}});
        KxAxisJoin join(feedback);
        ASSERT_TRUE(join.Take(*appended, *reference, true, true));
        const std::unique_ptr<KxAxis> joined = join.Join(*reference);
        // Stops the test when no question was recorded, as front() below needs an entry.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, KxAxisJoin::kGradientsDifferText);
        EXPECT_TRUE(feedback.Messages().front().startsWith(
            QString::fromUtf8("Bei der Überprüfung der TS-Punkte wurden Unterschiede")));
        // The formatted question is split at the bars; everything from field 1 on is the button
        // captions, in order.
        EXPECT_EQ(feedback.Questions().front().question.Formatted().section(QLatin1Char('|'), 1),
                  QStringLiteral("Gradiente 1|Gradiente 2|Beide"));
        ASSERT_EQ(joined != nullptr, c.joined) << c.answer;
        if (joined) {
            ExpectGradient(*joined, c.gradient);
        }
    }
}

TEST(KxAxisJoinTest, TheNearestStartIsFoundAmongAllAlignments)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Reference(), 0);
    axes->AddAxis(Appended(), 0);
    // The search covers the reference itself too. From its end, its own start is about 185 m away
    // and (0, 0) about 2257 m, so index 0 wins.
    EXPECT_EQ(KxAxisJoin::FindNearestStart(*axes, *axes->GetAxis(std::int64_t{0})), 0)
        << "the reference's own start is nearer than (0, 0)";
    auto near = Appended(QStringLiteral("Achse 03"));
    // Moves the start from (0, 0) to (1171, 1929), about 0.4 m from the reference's end.
    near->Transform(0.0, 0.0, 1171.0, 1929.0, 0.0, 0.0, 0);
    axes->AddAxis(std::move(near), 0);
    auto equal = Appended(QStringLiteral("Achse 04"));
    equal->Transform(0.0, 0.0, 1171.0, 1929.0, 0.0, 0.0, 0);
    axes->AddAxis(std::move(equal), 0);
    // Indexes 2 and 3 start at the same point; on equal distance the lower index is kept.
    EXPECT_EQ(KxAxisJoin::FindNearestStart(*axes, *axes->GetAxis(std::int64_t{0})), 2) << "the first of equals";
}

TEST(KxAxisJoinTest, ApplyReplacesTheReferenceAndRemovesTheAppendedOneInOneUndoStep)
{
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Reference(), 0);
    axes->AddAxis(Appended(), 0);
    auto other = Appended(QStringLiteral("Achse 03"));
    other->Transform(0.0, 0.0, 500.0, 500.0, 0.0, 0.0, 0);
    axes->AddAxis(std::move(other), 0);
    KxAxis* reference = axes->GetAxis(std::int64_t{0});
    KxAxisJoin join(feedback);
    ASSERT_TRUE(join.Take(*axes->GetAxis(std::int64_t{1}), *reference, true, true));
    ASSERT_EQ(join.Apply(*axes, *reference), KxAxisJoin::kJoined);
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 03"}));
    // The axis is fetched again by index, because Apply has put a new one in the place of the one
    // `reference` pointed to.
    ASSERT_EQ(axes->GetAxis(std::int64_t{0})->GetHzElementCount(), 4);
    EXPECT_NEAR(EndOf(*axes->GetAxis(std::int64_t{0})).x, kBothEnd.x, 1e-6);

    // A single Undo must bring back both the removed alignment, at its old index, and the
    // reference with its two elements.
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02", "Achse 03"}));
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->GetHzElementCount(), 2);
    project.Redo();
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 03"}));
}

TEST(KxAxisJoinTest, AnotherAlignmentOfTheSameGeometryUnderItsOwnNameStays)
{
    // Only the appended alignment itself leaves the project; a copy of it under another name is another alignment.
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Reference(), 0);
    axes->AddAxis(Appended(), 0);
    // Same points and same place as the appended alignment; only the name tells them apart.
    axes->AddAxis(Appended(QStringLiteral("Achse 03")), 0);
    KxAxis* reference = axes->GetAxis(std::int64_t{0});
    KxAxisJoin join(feedback);
    ASSERT_TRUE(join.Take(*axes->GetAxis(std::int64_t{1}), *reference, true, true));
    ASSERT_EQ(join.Apply(*axes, *reference), KxAxisJoin::kJoined);
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 03"}));
}

// ---- The dialog -----------------------------------------------------------------------------------------------

using D = KxAxisAddDialog;

// Sets up a project with the reference at index 0, a far alignment at 1 and a near one at 2, and
// opens the dialog on index 0.
class KxAxisAddDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = AxesOf(project);
        axes->AddAxis(Reference(), 0);
        axes->AddAxis(Appended(), 0);
        auto near = Appended(QStringLiteral("Achse 03"));
        // Starts about 9 m from the reference's end, against more than 2 km for Achse 02, so this
        // one has to be proposed.
        near->Transform(0.0, 0.0, 1180.0, 1930.0, 0.0, 0.0, 0);
        axes->AddAxis(std::move(near), 0);
    }
    void TearDown() override
    {
        // The dialog refers to the project's axes, the feedback and the view, so it goes first;
        // events still pending are then handled while those members exist.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        // Questions from the dialog now reach the recording feedback, where a test queues its
        // answer before clicking OK.
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Declared last, so it is destroyed before the members it refers to even without TearDown.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisAddDialogTest, TheNearestAlignmentIsProposedAndTheSwitchesMoveThePreview)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achse erweitern"));
    EXPECT_EQ(ui.text(D::kReferenceName), QStringLiteral("Achse 01"));
    EXPECT_EQ(ui.comboItems(D::kAppendedBox), (QStringList{"Achse 02", "Achse 03"}));
    // The list leaves out the reference at index 0, so a row is the project index minus one: row 1
    // is index 2.
    EXPECT_EQ(ui.comboSel(D::kAppendedBox), 1) << "Achse 03 starts nearest to the reference's end";
    EXPECT_EQ(ui.check(D::kContinuousPosition), 1);
    EXPECT_EQ(ui.check(D::kContinuousDirection), 1);
    EXPECT_EQ(d->Join().Chosen(), axes->GetAxis(std::int64_t{2}));

    ui.select(D::kAppendedBox, 0);
    ASSERT_EQ(d->Join().Chosen(), axes->GetAxis(std::int64_t{1}));
    // Both switches are still on, so the newly chosen alignment is placed at once.
    EXPECT_NEAR(EndOf(*d->Join().Appended()).x, kBothEnd.x, 1e-6);
    ui.click(D::kContinuousPosition);
    ui.click(D::kContinuousDirection);
    EXPECT_NEAR(EndOf(*d->Join().Appended()).x, 30.0, 1e-6) << "back where it was";
    ui.click(D::kContinuousDirection);
    EXPECT_NEAR(EndOf(*d->Join().Appended()).x, kDirectionOnlyEnd.x, 1e-6);

    // CatchAxis takes the project index, not the list row. Index 0 is accepted without effect, -1
    // returns 0, and index 2 selects row 1 and becomes the chosen alignment.
    EXPECT_EQ(d->CatchAxis(0), 1) << "the reference is not in the list and changes nothing";
    EXPECT_EQ(d->Join().Chosen(), axes->GetAxis(std::int64_t{1}));
    EXPECT_EQ(d->CatchAxis(-1), 0);
    EXPECT_EQ(d->CatchAxis(2), 1);
    EXPECT_EQ(ui.comboSel(D::kAppendedBox), 1);
    EXPECT_EQ(d->Join().Chosen(), axes->GetAxis(std::int64_t{2}));
}

TEST_F(KxAxisAddDialogTest, OkJoinsInOneUndoStepAndAClosedGradientQuestionKeepsTheDialogOpen)
{
    SetGradient(*axes->GetAxis(std::int64_t{0}), kReferenceGradient);
    SetGradient(*axes->GetAxis(std::int64_t{1}), {{0, 100, 102, 104}});
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.select(D::kAppendedBox, 0);
    // Only one answer is queued for each OK; the second click asks again and needs its own.
    feedback.AnswerNext(2); // the question closed
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 0) << "the dialog stays open";
    // The abandoned OK must not have touched the project: all three alignments are still there.
    EXPECT_EQ(axes->GetCount(), 3);

    feedback.AnswerNext(-2); // "Gradiente 2"
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 03"}));
    // The appended gradient is dropped but its geometry is joined, so the gradient ends at station
    // 200 while the alignment runs on to kBothEnd.
    ExpectGradient(*axes->GetAxis(std::int64_t{0}), kReferenceGradient);
    EXPECT_NEAR(EndOf(*axes->GetAxis(std::int64_t{0})).y, kBothEnd.y, 1e-6);
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"Achse 01", "Achse 02", "Achse 03"}));
}
} // namespace kxaxisjointest
