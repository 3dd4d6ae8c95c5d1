// A contour of a real project's terrain model becomes points and a polyline of the project, and a model line's kind
// is edited through the model's command: each in one undo group that takes it back.

#include "KxDtmGridProject.h"
#include "api/KxTaskCall.h"
#include "facade/KxDtmContourLineDecision.h"
#include "facade/KxDtmLineInfoDecision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmcontourlinetest
{
/// The grid project with its points counted by the project (its view unlocked once).
struct ContourProject : kxdtmgridproject::DtmGridProject
{
    // The base class has already built the grid project when this body runs. The tests take the
    // point count as the baseline for what a command adds, so it has to be right from the start.
    ContourProject() { project.LockView(0); }
};
using DtmGridProject = ContourProject;

/// Runs the model's command with the recording feedback answering its decision through the function.
int RunCommand(DtmGridProject& p, const char* function, std::int64_t index,
               const std::function<bool(KxDecision&)>& answer)
{
    // The answer is set anew for each command, so one given for an earlier run does not carry
    // over.
    p.feedback.DecideWith(answer);
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.index = index;
    call.feedback = &p.feedback;
    p.dtm->RunTask(call);
    // A result of 0 is what several tests expect. This check tells a command that ran and did
    // nothing from a function name the model does not know.
    EXPECT_TRUE(call.available) << function;
    return call.result;
}

/// Answers the contour decision with the level, the default mask and name.
std::function<bool(KxDecision&)> ContourAt(double level)
{
    // The level is captured by value because the returned function outlives the parameter. The
    // cast to a reference throws when the command raises another kind of decision, so a wrong
    // dialog cannot pass unnoticed.
    return [level](KxDecision& decision) {
        auto& contour = dynamic_cast<KxDtmContourLineDecision&>(decision);
        contour.level = level;
        contour.mask = QStringLiteral("HL1-***#");
        contour.name = QStringLiteral("HL1");
        contour.accepted = true;
        return true;
    };
}

TEST(KxDtmContourLine, TheContourBecomesNumberedPointsOnTheLevelAndOnePolylineThroughThem)
{
    DtmGridProject p;
    ASSERT_TRUE(p.dtm);
    const std::int64_t points = p.project.GetPointCount();
    const std::int64_t lines = p.project.GetLineCount(0);
    // The model is the plane z = 5 + 0.1 x: the level 6.5 runs along x = 15 across it.
    ASSERT_EQ(RunCommand(p, "ContourToLine", -1,
                         [](KxDecision& decision) {
                             // The common answer fills in level, mask and name first, and only the
                             // attributes are added to it.
                             ContourAt(6.5)(decision);
                             dynamic_cast<KxDtmContourLineDecision&>(decision).info.attributes = QStringLiteral("HL");
                             return true;
                         }),
              1);
    const std::int64_t made = p.project.GetPointCount() - points;
    ASSERT_GE(made, 4) << "one vertex on each model line the level crosses";
    ASSERT_EQ(p.project.GetLineCount(0), lines + 1);
    // Indices count from 0, so the count taken before the command is the index of the one new
    // polyline.
    const std::int64_t line = lines;
    EXPECT_EQ(p.project.GetLineName(line), QStringLiteral("HL1"));
    ASSERT_EQ(p.project.GetLineVertexCount(line), made);
    double south = -1e9;
    for (std::int64_t k = 0; k < made; ++k) {
        const std::int64_t index = p.project.GetLineVertex(line, k);
        EXPECT_EQ(index, points + k) << "the polyline runs through the points in their order";
        // The four places at the end of the mask become a number filled up with zeros: k = 0 gives
        // "HL1-0001".
        EXPECT_EQ(p.project.GetPointName(index, 0).trimmed(), QStringLiteral("HL1-%1").arg(k + 1, 4, 10, QChar(u'0')));
        const KxPoint3D v = p.project.GetPoint3D(index);
        // The position follows from 5 + 0.1 x = 6.5, so x = 15, and is allowed a rounding error.
        // The height is compared exactly because each new point must carry the level itself.
        EXPECT_NEAR(v.x, 15.0, 1e-9) << k;
        EXPECT_EQ(v.z, 6.5) << k;
        EXPECT_EQ(p.project.GetPointValidity(index) & 0x7u, 0x7u) << k;
        tag_OBJINFO info;
        p.project.GetPointArray()->GetInfo(index, &info);
        EXPECT_EQ(info.attributes, QStringLiteral("HL")) << "the object information chosen";
        // Two neighbouring steps must go the same way, up or down, because the direction of the
        // polyline is left open. With y of 0, 10 and 20 both comparisons are true; with 0, 10 and
        // 5 they differ. The check needs two predecessors and so begins at k = 2.
        if (k > 1) {
            EXPECT_EQ(v.y > south, south > p.project.GetPoint3D(index - 2).y) << "monotone along the line";
        }
        south = v.y;
    }
    p.project.Undo();
    EXPECT_EQ(p.project.GetPointCount(), points) << "one undo takes points and polyline back";
    EXPECT_EQ(p.project.GetLineCount(0), lines);
}

TEST(KxDtmContourLine, NothingIsMadeOutsideTheHeightRangeOnCancelOrWithoutAContour)
{
    struct Case
    {
        const char* what;
        std::function<bool(KxDecision&)> answer;
        bool told; ///< "nothing done" is said
    };
    // All three cases end without a message, unlike the level at the lowest point in the next
    // test, which passes the range check and is reported. The mask "HL" has no places for a
    // number.
    const Case cases[] = {
        {"above the model", ContourAt(9.0), false},
        {"cancelled", [](KxDecision&) { return false; }, false},
        {"a mask without places",
         [](KxDecision& decision) {
             ContourAt(6.5)(decision);
             dynamic_cast<KxDtmContourLineDecision&>(decision).mask = QStringLiteral("HL");
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh project, so neither points nor recorded questions of one case
        // reach the next.
        DtmGridProject p;
        const std::int64_t points = p.project.GetPointCount();
        EXPECT_EQ(RunCommand(p, "ContourToLine", -1, c.answer), 0) << c.what;
        EXPECT_EQ(p.project.GetPointCount(), points) << c.what;
        EXPECT_EQ(p.project.GetLineCount(0), 0) << c.what;
        EXPECT_EQ(p.feedback.Questions().isEmpty(), !c.told) << c.what;
    }
}

TEST(KxDtmContourLine, TheLevelOfTheLowestModelPointPassesTheRangeAndFindsNothingToCut)
{
    DtmGridProject p;
    double lowest = 0.0, highest = 0.0;
    // The level is taken from the model itself, so it equals the lowest height exactly and lies
    // right on the edge of the permitted range.
    ASSERT_EQ(p.Base().GetMinMaxElevation(&lowest, &highest), 1);
    double given[2] = {0.0, 0.0};
    EXPECT_EQ(RunCommand(p, "ContourToLine", -1,
                         [&](KxDecision& decision) {
                             auto& contour = dynamic_cast<KxDtmContourLineDecision&>(decision);
                             // The range offered by the decision is noted before it is answered,
                             // to be compared with the model's own heights afterwards.
                             given[0] = contour.lowest;
                             given[1] = contour.highest;
                             return ContourAt(lowest)(decision);
                         }),
              0);
    EXPECT_EQ(given[0], lowest);
    EXPECT_EQ(given[1], highest);
    // The level touches the model in its lowest corner only: no segment, and the user hears that nothing was done.
    ASSERT_EQ(p.feedback.Questions().size(), 1);
    EXPECT_EQ(p.feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(p.feedback.Questions()[0].question.module, QStringLiteral("LineDlg"));
    // The grid project's 18 points are still all there is.
    EXPECT_EQ(p.project.GetPointCount(), 18);
}

TEST(KxDtmContourLine, ALinesKindIsEditedThroughTheCommandAndUndoneInOneStep)
{
    DtmGridProject p;
    const std::int64_t row = p.Row(0, 1);
    // The row is used as an index into the saved state below, and a negative one stands for no
    // line, as the last check of this test shows.
    ASSERT_GE(row, 0);
    const std::vector<std::int64_t> before = p.State();
    std::int64_t shown = -1;
    const auto breakline = [&](KxDecision& decision) {
        auto& info = dynamic_cast<KxDtmLineInfoDecision&>(decision);
        shown = info.info;
        // The second argument tells whether bit 4 or bit 8 was set in the old value: 9 & 0xC is 8
        // and gives true, 3 & 0xC is 0 and gives false.
        info.newInfo = KxDtmLineInfoDecision::NewInfo(info.info, (info.info & 0xC) != 0, false, true);
        info.accepted = true;
        return true;
    };
    ASSERT_EQ(RunCommand(p, "EditLineInfo", row, breakline), 1);
    // The state is one flat list with five values for each line, the kind being the last: for row
    // 3 it stands at 5 * 3 + 4 = 19.
    EXPECT_EQ(shown, before[5 * row + 4]);
    EXPECT_EQ(p.dtm->IsRidgeLine(row), 1);
    EXPECT_TRUE(p.Defects().isEmpty()) << p.Defects().join(u'\n').toStdString();
    p.project.Undo();
    // The whole state is compared, not just the edited row, so undo must not leave a change in any
    // other line either.
    EXPECT_EQ(p.State(), before);
    // The answer would accept the edit again, so the 0 comes from the missing line and not from a
    // cancel.
    EXPECT_EQ(RunCommand(p, "EditLineInfo", -1, breakline), 0) << "no model line is active";
}
} // namespace kxdtmcontourlinetest
