// KxMiddleLineDialog offscreen, built as the geodetic facade's starter builds it, on a road whose two edges are
// digitised in opposite directions: line 2 turned round on its own, the pair numbers of both lists, unticked rows
// re-paired, a header click turning a list round without touching the project's polyline, OK building the middle
// line (midpoints as data/linecons/midline/midline_oracle.py gives them) and ending the task, too few ticked rows
// and a refusal part-way keeping the dialog open with the project unchanged.

#include "linecons/ui/KxMiddleLineDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineInfosDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kxmiddlelinedialogtest
{
// The refusal test compares the dialog's message with this text as a whole, so any change of
// wording, umlaut or full stop has to be made in both places.
const QString kTooFew =
    QStringLiteral("Es wurden weniger als zwei Punkte ausgewählt. Bitte treffen Sie erneut die Punktauswahl.");

/// A device context that also records the pen style of each line.
class StyleDC : public kxw::RecordingDC
{
public:
    struct Line
    {
        QPoint from, to;
        Qt::PenStyle style;
    };
    // Kept in drawing order. The preview test compares the filtered lines as a sequence, so the
    // order in which the pairs are drawn counts as well as their ends.
    std::vector<Line> lines;

protected:
    // The pen is read at the moment of the call, because another one may be selected for the next
    // line. The call then goes on to the base class, so OpsOf still works on the same context.
    void DrawLine(QPoint from, QPoint to) override
    {
        lines.push_back({from, to, SelectedPen().style()});
        kxw::RecordingDC::DrawLine(from, to);
    }
};

// Two road edges 10 m apart with three points each, ready before every test. The dialog itself is
// made only by Start, so a test can first add points and lines or change object types.
class KxMiddleLineDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add("101", 0, 0, 100.0);
        Add("102", 50, 2, 101.0);
        Add("103", 100, 0, 102.0);
        Add("201", 0, 10, 98.0);
        // 202 gets no height. Its pair with 102 shows what becomes of a midpoint when only one
        // side has a height.
        Add("202", 50, 12);
        Add("203", 100, 10, 104.0);
        line1 = Polyline("A7", {"101", "102", "103"});
        line2 = Polyline("B7", {"203", "202", "201"});
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes before the view and the project it was built on. Deleting null is
        // harmless, so a test that never called Start, or has cleared the pointer, also ends well
        // here.
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // The default 1e100 means "no height": the point is then stored with z 0.0 and the value 3
    // instead of 7. A failed ASSERT leaves only this helper, not the test that called it, and it
    // needs the void return type.
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const QString& name) const { return project->GetPointIndex(name, nullptr); }
    // The order of the names fixes the direction of the line. The points are looked up by name, so
    // they must have been added before.
    std::int64_t Polyline(const char* name, std::initializer_list<const char*> names)
    {
        std::vector<std::int64_t> points;
        for (const char* n : names)
            points.push_back(Point(QString::fromLatin1(n)));
        return project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size()));
    }
    /// The dialog as the starter makes it.
    void Start()
    {
        dialog = new KxMiddleLineDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }
    // n is 1 or 2, as in the dialog's own calls, not an index from zero.
    KxListCtrl& List(int n) const { return *dialog->GetList(n); }
    QStringList Column(int n, int column) const
    {
        QStringList texts;
        for (int row = 0; row < List(n).GetItemCount(); ++row)
            texts << List(n).GetItemText(row, column).trimmed();
        return texts;
    }
    // Setting the tick and telling the dialog are two steps. The tick is changed first, so that
    // the list already holds its new state when the message makes the dialog number the rows
    // again; the list's handle in the message says which of the two lists is meant.
    void Untick(int n, int row)
    {
        List(n).SetCheck(row, 0);
        dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{row, 0, 1, false}.encode(),
                            List(n).GetSafeHwnd().toLParam());
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    // Owned by the fixture and deleted in TearDown. Start overwrites the pointer without deleting,
    // so a test that calls it twice must delete the first dialog itself.
    KxMiddleLineDialog* dialog = nullptr;
    std::int64_t line1 = -1;
    std::int64_t line2 = -1;
};
} // namespace kxmiddlelinedialogtest

using namespace kxmiddlelinedialogtest;

TEST_F(KxMiddleLineDialogTest, LineTwoDigitisedTheOtherWayIsTurnedRoundAndThePairsAreNumbered)
{
    Start();
    // No line has been chosen by the test: the new dialog takes the project's two lines by itself,
    // in the order in which they were added.
    ASSERT_EQ(dialog->LineIndex(1), line1);
    ASSERT_EQ(dialog->LineIndex(2), line2);
    EXPECT_FALSE(dialog->IsReversed(1));
    EXPECT_TRUE(dialog->IsReversed(2));
    const QStringList first = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    const QStringList second = {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")};
    const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(Column(1, 0), first);
    EXPECT_EQ(Column(2, 0), second);
    EXPECT_EQ(Column(1, KxMiddleLineDialog::kPairColumn), numbers);
    // The numbers follow the rows after the turn, so 201 carries the 1 and faces 101. Without the
    // turn 101 would be paired with 203 at the far end of the road.
    EXPECT_EQ(Column(2, KxMiddleLineDialog::kPairColumn), numbers);
    EXPECT_EQ(project->GetLineVertex(line2, 0), Point(QStringLiteral("203"))) << "the project's line keeps its way";
}

TEST_F(KxMiddleLineDialogTest, OkBuildsTheMiddleLineOfThePairsAndEndsTheTask)
{
    Start();
    dialog->OnOK();
    const KxMiddleLineBuild::Result& result = dialog->LastResult();
    ASSERT_EQ(result.outcome, KxMiddleLineBuild::Outcome::Built) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(project->GetLineName(result.line), QStringLiteral("A7l"));
    // numpy: midpoints (0, 5), (50, 7), (100, 5); mean heights 99, none, 103.
    const double expected[3][2] = {{0, 5}, {50, 7}, {100, 5}};
    const char* names[3] = {"101i", "102i", "103i"};
    ASSERT_EQ(project->GetLineVertexCount(result.line), 3);
    for (int i = 0; i < 3; ++i) {
        const std::int64_t p = project->GetLineVertex(result.line, i);
        EXPECT_EQ(project->GetPointName(p, 0).trimmed(), QString::fromLatin1(names[i]));
        EXPECT_NEAR(project->GetPoint3D(p).x, expected[i][0], 1e-12);
        EXPECT_NEAR(project->GetPoint3D(p).y, expected[i][1], 1e-12);
    }
    // 102 has a height and 202 has none, so the middle point gets none either. Its low three bits
    // are 3, the value Add gives to a point without a height.
    EXPECT_EQ(project->GetPointValidity(project->GetLineVertex(result.line, 1)) & 7u, 3u);
    // Exactly one end of the task: zero would leave the dialog open after a success, two would end
    // it again.
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxMiddleLineDialogTest, UntickedRowsArePairedAgainInOrder)
{
    Start();
    // Row 1 of list 2 is 202. What remains is 201 and 203 against 101, 102 and 103, so 203 moves
    // up to 102 and 103 is left without a partner. The unticked row keeps its place in the list
    // but loses its number.
    Untick(2, 1);
    EXPECT_EQ(Column(2, KxMiddleLineDialog::kPairColumn),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")}));
    const std::vector<KxMiddleLine::Pair> pairs = dialog->Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first.name, QStringLiteral("102"));
    EXPECT_EQ(pairs[1].second.name, QStringLiteral("203"));
    // The midpoint of 102 (50, 2) and 203 (100, 10).
    EXPECT_DOUBLE_EQ(pairs[1].middle.x, 75.0);
    EXPECT_DOUBLE_EQ(pairs[1].middle.y, 6.0);
}

TEST_F(KxMiddleLineDialogTest, AHeaderClickTurnsThatListRoundInTheDialogOnly)
{
    Start();
    // Row 0 holds 101. After the turn that point stands in row 3 - 1 - 0 = 2, and the selection
    // has to follow the point rather than the row.
    List(1).SetCurSel(0);
    dialog->ReverseList(1);
    EXPECT_TRUE(dialog->IsReversed(1));
    EXPECT_EQ(Column(1, 0), (QStringList{QStringLiteral("103"), QStringLiteral("102"), QStringLiteral("101")}));
    EXPECT_EQ(List(1).GetCurSel(), 2) << "the same point stays selected";
    EXPECT_EQ(project->GetLineVertex(line1, 0), Point(QStringLiteral("101")));
    // List 2 is not turned along with list 1, so the first pair is now 103 with 201. A turn by
    // hand may therefore set the lines against each other on purpose.
    EXPECT_EQ(dialog->Pairs().front().second.name, QStringLiteral("201"));
}

TEST_F(KxMiddleLineDialogTest, FewerThanTwoTickedRowsAskForAnotherChoice)
{
    Start();
    // Only 102 stays ticked in list 1. List 2 still has three ticked rows, but the shorter list
    // decides, which leaves a single pair, too few for a line.
    Untick(1, 0);
    Untick(1, 2);
    const std::int64_t lines = project->GetLineCount(0);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{kTooFew});
    EXPECT_EQ(project->GetLineCount(0), lines);
    EXPECT_EQ(view.ended, 0);
}

TEST_F(KxMiddleLineDialogTest, ARefusalPartWayLeavesTheProjectAsItWasAndTheDialogOpen)
{
    Add("1", 0, 50);
    Add("12", 100, 50);
    Add("301", 0, 60);
    Add("302", 100, 60);
    const std::int64_t c1 = Polyline("C1", {"1", "12"});
    const std::int64_t c2 = Polyline("C2", {"301", "302"});
    Start();
    ASSERT_TRUE(dialog->ChooseLine(1, c1));
    ASSERT_TRUE(dialog->ChooseLine(2, c2));
    // "1-abcdefghijklmn" fits the 16 characters of a name, "12-abcdefghijklmn" does not: the project refuses the
    // second point after it added the first.
    dialog->SetDlgItemText(KxMiddleLineDialog::kPointName, QStringLiteral("*-abcdefghijklmn"));
    // Counted right before OK, after the test's own points and lines were added. An equal count
    // afterwards shows that the first middle point, already added when the second was refused, was
    // taken out again.
    const std::int64_t points = project->GetPointCount();
    const std::int64_t lines = project->GetLineCount(0);
    dialog->OnOK();
    EXPECT_EQ(dialog->LastResult().outcome, KxMiddleLineBuild::Outcome::PointRefused);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), lines);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die gewünschte(n) Operation(en) wurde(n) nicht")));
    EXPECT_EQ(view.ended, 0);
    // The typed mask stays in the field, so it can be shortened and OK pressed again.
    EXPECT_EQ(dialog->GetDlgItemText(KxMiddleLineDialog::kPointName), QStringLiteral("*-abcdefghijklmn"));
}

TEST_F(KxMiddleLineDialogTest, APointMaskWithoutAStarNamesTheSeriesAndTheNextRunGoesOnFromIt)
{
    Start();
    dialog->SetDlgItemText(KxMiddleLineDialog::kPointName, QStringLiteral("M1"));
    dialog->OnOK();
    ASSERT_EQ(dialog->LastResult().outcome, KxMiddleLineBuild::Outcome::Built);
    QStringList names;
    for (const std::int64_t p : dialog->LastResult().points)
        names << project->GetPointName(p, 0).trimmed();
    EXPECT_EQ(names, (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
    // The second dialog has to be a new one, since the point is that the next free name outlives
    // the dialog that used the series. M1 to M3 are taken, so M4 is offered, while the line mask,
    // not edited here, comes back unchanged.
    delete dialog;
    dialog = nullptr;
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxMiddleLineDialog::kPointName), QStringLiteral("M4"));
    EXPECT_EQ(dialog->GetDlgItemText(KxMiddleLineDialog::kLineName), QStringLiteral("*l"));
}

TEST_F(KxMiddleLineDialogTest, APickedPointSelectsItsRowAndThePartnerOfItsPair)
{
    Start();
    // Chosen anew, or after it was turned round by hand, line 2 runs with line 1 again.
    for (const bool byHand : {false, true}) {
        // In the second round the list runs from 203 to 201 when the line is chosen. ChooseLine
        // has to work out the direction anew; if it kept the turn made by hand, IsReversed would
        // be false.
        if (byHand) dialog->ReverseList(2);
        ASSERT_TRUE(dialog->ChooseLine(2, line2));
        EXPECT_TRUE(dialog->IsReversed(2)) << byHand;
        EXPECT_EQ(Column(2, 0).value(0), QStringLiteral("201")) << byHand;
    }
    // The caught point is in list 2, yet both lists must react: its own row is selected there, and
    // in list 1 the row with the same pair number.
    EXPECT_EQ(dialog->CatchPoint(Point(QStringLiteral("202"))), 1);
    EXPECT_EQ(List(2).GetCurSel(), 1);
    EXPECT_EQ(List(1).GetCurSel(), 1) << "102, the partner numbered 2";
    EXPECT_EQ(dialog->GetHotPoint(), Point(QStringLiteral("202")));
}

TEST_F(KxMiddleLineDialogTest, ARowClickedWithCtrlTogglesItsTickAndRenumbersThatList)
{
    Start();
    const kxw::LPARAM list = List(1).GetSafeHwnd().toLParam();
    // The key state is shared by the whole process. It is released straight after the click,
    // because the second click below, and any later test, must find Ctrl up.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), list);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(List(1).GetCheck(1), 0);
    EXPECT_EQ(Column(1, KxMiddleLineDialog::kPairColumn),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")}));
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), list);
    EXPECT_EQ(List(1).GetCheck(0), 1) << "without Ctrl a click only selects";
    // Two ticked rows in list 1 against three in list 2 give two pairs. The plain click on row 0
    // has changed nothing in that.
    EXPECT_EQ(dialog->Pairs().size(), 2u);
}

TEST_F(KxMiddleLineDialogTest, ThePreviewMarksTheTickedPointsLinksThePairsAndDrawsTheMiddleLine)
{
    Start();
    Untick(1, 1);
    Untick(2, 1);
    // At this scale a point (x, y) is drawn at (x + 10, 60 - y): 101 at (0, 0) falls on (10, 60)
    // and 201 at (0, 10) on (10, 50).
    StyleDC dc;
    // 1 pixel per metre, the plan's top left corner at (-10, 60).
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 60.0, 0x0000FF, 1.0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 4) << "two ticked points in each list";
    std::vector<std::pair<QPoint, QPoint>> dotted, middle;
    // The pen style tells the parts of the preview apart: dotted for the links between partners,
    // dash-dotted for the middle line. Lines in other styles are passed over here.
    for (const StyleDC::Line& l : dc.lines) {
        if (l.style == Qt::DotLine) dotted.emplace_back(l.from, l.to);
        if (l.style == Qt::DashDotLine) middle.emplace_back(l.from, l.to);
    }
    // The pairs 101-201 and 103-203; the middle line from (0, 5) to (100, 5).
    const std::vector<std::pair<QPoint, QPoint>> pairs = {{QPoint(10, 60), QPoint(10, 50)},
                                                          {QPoint(110, 60), QPoint(110, 50)}};
    EXPECT_EQ(dotted, pairs);
    // With 102 and 202 unticked the middle line has two vertices and thus a single segment.
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0], std::make_pair(QPoint(10, 55), QPoint(110, 55)));
}

TEST_F(KxMiddleLineDialogTest, TheChosenLineTypeIsPreviewedOnItsButton)
{
    KxObjectType* wall = app.GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
    KxObjectType* fence = app.GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    ASSERT_TRUE(wall && fence);
    wall->SetDescriptions(QStringLiteral("Mauer aus Stein"), QStringLiteral("Mr"));
    // The second description is empty on purpose. A type like this is not previewed, and the
    // button falls back to its general caption.
    fence->SetDescriptions(QStringLiteral("Zaun"), QString());
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxMiddleLineDialog::kLineType), QStringLiteral("Objektart..."));
    KxObjectType* answer = nullptr;
    // The answer is captured by reference, so each round of the loop below sets the reply of the
    // next decision. A null answer returns false and stands for a cancelled choice, as does any
    // decision of another kind.
    feedback.DecideWith([&answer](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLineInfosDecision*>(&decision);
        if (!choice || !answer) return false;
        choice->type = answer;
        return true;
    });
    // The cases build on each other in one dialog and must keep their order: the cancelled choice
    // only proves something because the wall is already shown, and the last case shows that the
    // caption can change back after the fence.
    const struct
    {
        KxObjectType* type;
        const char* shown;
    } cases[] = {
        {wall, "Mauer aus Stein"}, {nullptr, "Mauer aus Stein"}, {fence, "Objektart..."}, {wall, "Mauer aus Stein"}};
    for (const auto& c : cases) {
        answer = c.type;
        dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxMiddleLineDialog::kLineType, kxm::BN_CLICKED), 0);
        EXPECT_EQ(dialog->GetDlgItemText(KxMiddleLineDialog::kLineType), QString::fromUtf8(c.shown))
            << (c.type ? c.type->GetCode().toStdString() : "cancelled: the preview stays");
    }
}
