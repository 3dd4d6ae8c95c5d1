// The indent task on a 5 x 3 grid of 10 m squares cut south-west to north-east, without border at the start: a click
// on a hull line indents its triangle; a crossing line indents the border triangle and then each crossed line
// behind it, as one undo step; a crossing line wholly inside tells that the border was not reached; the vertices,
// the modes, the window's place and the setting.

#include "KxDtmLineTaskFixture.h"
#include "display/KxDtmViewSettings.h"
#include "linetasks/KxDtmIndentBorder.h"
#include "linetasks/ui/KxIndentBorderDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

namespace kxdtmindentbordertest
{
using Triple = std::array<QString, 3>;

// The points run row by row from the south-west corner: k = 7 is G8 at column 2, row 1, so (20,
// 10). The triangles refer to these places, so the order must stay.
std::vector<KxDtmLineTaskPoint> IndentGridPoints()
{
    static const char* const names[] = {"G1", "G2",  "G3",  "G4",  "G5",  "G6",  "G7", "G8",
                                        "G9", "G10", "G11", "G12", "G13", "G14", "G15"};
    std::vector<KxDtmLineTaskPoint> points;
    for (int k = 0; k < 15; ++k)
        points.push_back({names[k], 10.0 * (k % 5), 10.0 * (k / 5)});
    return points;
}

// In each square a is the south-west corner, b south-east, c north-east and d north-west; both
// triangles share the diagonal a-c and run counter-clockwise. For j = 0, i = 1 they are G2 G3 G8
// and G2 G8 G7. 4 x 2 squares give the 16 triangles SetUp asks for.
std::vector<std::array<int, 3>> IndentGridTriangles()
{
    std::vector<std::array<int, 3>> triangles;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            const int a = 5 * j + i, b = a + 1, c = a + 6, d = a + 5;
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
        }
    return triangles;
}

// Sorts the corners as text, so that a triangle equals its entry in the set whatever corner it
// starts with. G12 comes before G7 in this order.
Triple IndentSorted(const char* a, const char* b, const char* c)
{
    Triple t{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
    std::sort(t.begin(), t.end());
    return t;
}

class KxDtmIndentBorderTest : public KxDtmLineTaskFixture
{
protected:
    void SetUp() override
    {
        KxDtmLineTaskFixture::SetUp();
        ASSERT_TRUE(project.Build(IndentGridPoints(), IndentGridTriangles()));
        all = project.VisibleTriangles();
        ASSERT_EQ(all.size(), 16u);
    }
    void ChooseMode(KxIndentBorderDialog& dialog, int mode)
    {
        dialog.GetDlgItemAs<kxw::ComboBox>(KxIndentBorderDialog::kModeList)->SetCurSel(mode);
        dialog.OnModeChosen();
    }

    // The triangles before any indent; the tests erase the expected ones from a copy and compare
    // the rest.
    std::set<Triple> all;
};

// Each removed triangle lays the next crossed line open: G2-G3 takes G2 G3 G8, G2-G8 takes G2 G7
// G8, G7-G8 takes G7 G8 G13 and G7-G13 takes G7 G12 G13. The line ends at y = 18, short of G12-G13
// at y = 20.
TEST_F(KxDtmIndentBorderTest, ACrossingLineIndentsTheBorderTriangleAndThenEachCrossedLineBehindIt)
{
    // x = 15 from y = -5 to 18 crosses G2-G3 on the hull, then G2-G8, G7-G8 and G7-G13; G12-G13 stays.
    KxRecordingFeedback feedback;
    KxDtmIndentBorder indent(*project.Dtm(), feedback);
    const std::vector<double> xs{15.0, 15.0}, ys{-5.0, 18.0};
    EXPECT_EQ(indent.CrossedRows(xs, ys).size(), 4u);
    EXPECT_EQ(indent.Run(xs, ys), 4);
    std::set<Triple> expected = all;
    for (const Triple& t : {IndentSorted("G2", "G3", "G8"), IndentSorted("G2", "G7", "G8"),
                            IndentSorted("G7", "G8", "G13"), IndentSorted("G7", "G12", "G13")})
        expected.erase(t);
    EXPECT_EQ(project.VisibleTriangles(), expected);
    EXPECT_TRUE(project.InfoOf(QStringLiteral("G7"), QStringLiteral("G12")) & KxDtmCore::kOuterBorder);
    EXPECT_TRUE(project.InfoOf(QStringLiteral("G8"), QStringLiteral("G13")) & KxDtmCore::kOuterBorder);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // One undo must bring back all four triangles and leave nothing more to undo, which shows that
    // the run made a single step.
    project.undo.Undo();
    EXPECT_EQ(project.VisibleTriangles(), all);
    EXPECT_FALSE(project.Dtm()->GetDtmBase()->GetContentFlags() & 1u);
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmIndentBorderTest, ACrossingLineWhollyInsideIsToldAndChangesNothing)
{
    struct Case
    {
        std::vector<double> xs, ys;
    };
    // The diagonal G7-G13 passes (14, 14), so the first line crosses it, while the second ends at
    // x = 13 before reaching it. Both must end in the same message and a result of 0.
    const Case cases[] = {
        {{12.0, 18.0}, {14.0, 14.0}}, // crosses G7-G13 only, which does not touch the border
        {{12.0, 13.0}, {14.0, 14.0}}, // crosses nothing
    };
    const std::vector<std::int64_t> before = project.Lines();
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxDtmIndentBorder(*project.Dtm(), feedback).Run(c.xs, c.ys), 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmIndentBorder::kNotCrossed);
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
        EXPECT_EQ(project.Lines(), before);
    }
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmIndentBorderTest, AClickOnAHullLineIndentsItsTriangleAsOneStep)
{
    KxIndentBorderDialog* task = Start<KxIndentBorderDialog>();
    EXPECT_EQ(task->GetResult(), QStringLiteral("Zu entfernende Grenzlinie anklicken"));
    // (15, 5) lies exactly on the inner diagonal G2-G8, which is no hull line, so nothing happens.
    // (15, 0.2) is 0.2 from G2-G3, within the tolerance of 0.5, yet only the call with a last
    // argument of 1 indents.
    EXPECT_EQ(task->CatchCoords(15.0, 5.0, 0.5, 1), 0);
    EXPECT_EQ(task->CatchCoords(15.0, 0.2, 0.5, 0), 0);
    EXPECT_EQ(task->CatchCoords(15.0, 0.2, 0.5, 1), 1);
    std::set<Triple> expected = all;
    expected.erase(IndentSorted("G2", "G3", "G8"));
    EXPECT_EQ(project.VisibleTriangles(), expected);
    EXPECT_EQ(project.editLock, 1);
    project.undo.Undo();
    EXPECT_EQ(project.VisibleTriangles(), all);
}

TEST_F(KxDtmIndentBorderTest, TheCrossingModeCollectsSpacedVerticesAndEnterEvaluatesThem)
{
    KxIndentBorderDialog* task = Start<KxIndentBorderDialog>();
    ChooseMode(*task, KxIndentBorderDialog::kCrossing);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Kreuzende Linie mit ENTER beenden"));
    EXPECT_EQ(task->CatchCoords(15.0, -5.0, 0.9, 1), 0);
    // Closer than a third of the tolerance to the last vertex: dropped.
    EXPECT_EQ(task->CatchCoords(15.2, -5.0, 0.9, 1), 0);
    // Enter with a single vertex evaluates nothing and keeps that vertex, so the line can go on.
    // The dropped point was 0.2 away, below 0.9 / 3 = 0.3.
    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_EQ(project.VisibleTriangles(), all);
    EXPECT_EQ(task->VerticesX().size(), 1u);
    EXPECT_EQ(task->CatchCoords(15.0, 5.0, 0.9, 1), 0);
    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    // The line ends on G2-G8 at (15, 5), and this touch counts as a crossing: G2 G3 G8 and G2 G7
    // G8 both go. The vertices are then cleared, but the task stays open for the next line.
    EXPECT_EQ(project.VisibleTriangles().size(), all.size() - 2);
    EXPECT_TRUE(task->VerticesX().empty());
    EXPECT_FALSE(host.ended);

    // Leaves one vertex behind, so that the change of mode has something to discard.
    task->CatchCoords(15.0, 15.0, 0.9, 1);
    ChooseMode(*task, KxIndentBorderDialog::kSingle);
    EXPECT_TRUE(task->VerticesX().empty());
}

TEST_F(KxDtmIndentBorderTest, TheMenuStartShowsTheOuterBorderLines)
{
    KxDtmViewSettings& view = project.Dtm()->GetViewSettings();
    view.lineViewLoaded = 1;
    // Starts at 0, so the 1 checked below can come only from the menu start.
    view.lineShown[KxDtmViewSettings::kBorder] = 0;
    host.task = KxIndentBorderDialog::Run(&host, nullptr, *project.Dtm());
    EXPECT_EQ(view.lineShown[KxDtmViewSettings::kBorder], 1);
    EXPECT_EQ(host.task->IsHidden(), 1);
}

TEST_F(KxDtmIndentBorderTest, TheModeIsKeptWhenTheDialogGoes)
{
    KxIndentBorderDialog* task = Start<KxIndentBorderDialog>();
    ChooseMode(*task, KxIndentBorderDialog::kCrossing);
    // The mode is checked in the settings after the dialog is gone, so the delete must come first.
    // The pointer is cleared because the host would otherwise hold a deleted dialog when the next
    // one starts.
    delete host.task;
    host.task = nullptr;
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("MODE=1"))) << UserSettings().toStdString();
    EXPECT_EQ(Start<KxIndentBorderDialog>()->GetMode(), KxIndentBorderDialog::kCrossing);
}

TEST(KxIndentBorderDialogPlacement, TheWindowSitsAtTheLowerLeftCornerAndStaysInsideTheView)
{
    struct Case
    {
        QRect view;
        QSize window;
        QPoint at;
    };
    // The window sits 5 from the left and 25 above the lower edge unless it would leave the view.
    // In the second case the view is smaller than the window, and its upper left corner wins. In
    // the third, 5 + 200 exceeds 203, so x becomes 3, and 60 - 40 - 25 = -5 becomes 0.
    const Case cases[] = {
        {{100, 50, 800, 600}, {200, 40}, {105, 50 + 600 - 40 - 25}},
        {{100, 50, 150, 50}, {200, 40}, {100, 50}},
        {{0, 0, 203, 60}, {200, 40}, {3, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxIndentBorderDialog::Placement(c.view, c.window), c.at) << c.view.width();
}
} // namespace kxdtmindentbordertest
