// The terrain model's edits that need the project: hiding and showing rows against a ring of model points, the
// choice of the model's points from the project's points and their selection, the active point, and the project
// window's direct commands that the model answers.

#include "KxDtmGridProject.h"

#include "api/KxTaskCall.h"
#include "facade/KxDtmLineNameDecision.h"
#include "utilities/KxDecision.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxdtmfacadeeditstest
{
using kxdtmgridproject::DtmGridProject;

/// The rows of the grid model that carry every bit of the mask.
std::int64_t RowsWith(DtmGridProject& p, std::int64_t mask)
{
    // Base lines count from 1, while the facade's rows count from 0. A line counts when it carries
    // all bits of the mask, so with a mask of two bits a line that has one of them is not counted.
    std::int64_t count = 0;
    for (std::int64_t line = 1; line <= p.Base().GetLineCount(); ++line)
        count += (p.Base().GetLineInfo(line) & mask) == mask ? 1 : 0;
    return count;
}

/// The ring of the central square (store points 5, 6, 10, 9), closed.
std::vector<std::int64_t> CentralRing(DtmGridProject& p)
{
    // The first number stands again at the end to close the ring, so callers pass 5 points for 4
    // corners. Number() turns a store index into the point number that the facade's polyline calls
    // expect.
    return {p.Number(5), p.Number(6), p.Number(10), p.Number(9), p.Number(5)};
}

/// The ring of the grid's corners, closed; the four inner points lie inside it.
std::vector<std::int64_t> CornerRing(DtmGridProject& p)
{
    return {p.Number(0), p.Number(3), p.Number(15), p.Number(12), p.Number(0)};
}

/// The model's outer border (its hull after the triangulation) as a closed ring of point numbers.
std::vector<std::int64_t> HullRing(DtmGridProject& p)
{
    // The search has no other end than a hit: the model must have an outer border row, so this has
    // to run before an edit that takes the border bits away.
    std::int64_t line = 1;
    while (!(p.Base().GetLineInfo(line) & KxDtmCore::kOuterBorder))
        ++line;
    std::vector<KxDtmPoint> ring;
    p.Base().GetBorder(ring, -line, 0);
    std::vector<std::int64_t> numbers;
    for (const KxDtmPoint& point : ring)
        numbers.push_back(point.index);
    return numbers;
}

/// The diagonal of the central square, whichever the triangulation chose.
std::int64_t CentralDiagonal(DtmGridProject& p)
{
    // Row() answers a negative value when no model line joins the two points, and 0 is a valid
    // row, hence the test with >= 0.
    const std::int64_t row = p.Row(5, 10);
    return row >= 0 ? row : p.Row(6, 9);
}

// The third argument 1 chooses the inside of the ring and the fourth 0 hides. Within the central
// square lies a single row, its diagonal, so exactly one row gets kInHole; IsInvisibleLine()
// reports that bit as 2 and kOutside as 1.
TEST(KxDtmFacadeEditsTest, AHiddenAreaHidesOnlyTheRowsInsideTheRing)
{
    DtmGridProject p;
    const std::vector<std::int64_t> ring = CentralRing(p);
    const std::int64_t diagonal = CentralDiagonal(p);
    ASSERT_GE(diagonal, 0);
    ASSERT_EQ(p.dtm->HideAreaOfPolyline(ring.data(), 5, 1, 0, p.feedback, 0), 1);
    EXPECT_EQ(p.dtm->IsInvisibleLine(diagonal), 2);
    EXPECT_EQ(RowsWith(p, KxDtmCore::kInHole), 1) << "the sides of the ring and the rows outside stay visible";
    EXPECT_EQ(p.dtm->IsInvisibleLine(p.Row(5, 6)), 0);
    EXPECT_EQ(p.dtm->HasBorder(), 1);
}

// Both calls pass 0 as the third argument and differ in the fourth: 0 hides what lies outside the
// central ring, 1 shows what lies inside the hull ring. The second call needs the hidden rows that
// the first one leaves.
TEST(KxDtmFacadeEditsTest, HidingOutsideMakesTheRingTheVisibleModelAndShowingInsideRevealsItAgain)
{
    DtmGridProject p;
    const std::int64_t rows = p.Base().GetLineCount();
    const std::int64_t diagonal = CentralDiagonal(p);
    const std::vector<std::int64_t> central = CentralRing(p);
    // The hull has to be read before the first call: hiding the outside clears the border bits,
    // and HullRing() would then find no border row to stop at.
    const std::vector<std::int64_t> hull = HullRing(p);
    ASSERT_GE(hull.size(), 9u);
    ASSERT_EQ(hull.front(), hull.back());
    const std::int64_t hullSide = p.Base().GetLineIndex(hull[0], hull[1]) - 1;
    ASSERT_EQ(p.dtm->HideAreaOfPolyline(central.data(), 5, 0, 0, p.feedback, 0), 1);
    EXPECT_EQ(RowsWith(p, KxDtmCore::kOutside), rows - 5) << "all but the four sides and the diagonal";
    EXPECT_EQ(p.dtm->IsInvisibleLine(hullSide), 1);
    EXPECT_EQ(p.dtm->IsBorderLine(hullSide), 0) << "a border row outside loses its border bit";
    EXPECT_EQ(p.dtm->IsInvisibleLine(p.Row(5, 6)), 0);
    EXPECT_EQ(p.dtm->IsInvisibleLine(diagonal), 0);
    EXPECT_EQ(p.dtm->HasBorder(), 0);

    // A closed ring of n numbers has n - 1 sides: with 13 numbers, 12 rows along the hull keep
    // kOutside. Rows on the ring do not count as inside it.
    ASSERT_EQ(p.dtm->HideAreaOfPolyline(hull.data(), static_cast<std::int64_t>(hull.size()), 0, 1, p.feedback, 0), 1);
    EXPECT_EQ(RowsWith(p, KxDtmCore::kOutside), static_cast<std::int64_t>(hull.size()) - 1)
        << "only the rows along the ring stay hidden";
    EXPECT_EQ(p.dtm->IsInvisibleLine(p.Row(1, 5)), 0);
    EXPECT_EQ(p.dtm->IsInvisibleLine(hullSide), 1);
}

// A hole is set on the central square, then the corner ring around it is edited in three ways.
// Hiding outside (0, 0) and showing inside (0, 1) both take the hole away; after hiding inside (1,
// 0) HasHoles() still answers 1. Each case needs its own project, because the edit changes the
// rows and holes.
TEST(KxDtmFacadeEditsTest, HolesInsideTheRingGoBeforeRowsAreHiddenOrShown)
{
    struct Case
    {
        unsigned a;
        unsigned b;
        int holesAfter;
    } const cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        DtmGridProject p;
        const std::vector<std::int64_t> hole = CentralRing(p);
        ASSERT_EQ(p.dtm->SetPolylineInfo(hole.data(), 5, 1, p.feedback, 0), 1);
        ASSERT_EQ(p.dtm->HasHoles(), 1);
        const std::vector<std::int64_t> corners = CornerRing(p);
        ASSERT_EQ(p.dtm->HideAreaOfPolyline(corners.data(), 5, c.a, c.b, p.feedback, 0), 1);
        EXPECT_EQ(p.dtm->HasHoles(), c.holesAfter);
    }
}

// The count of 2 is refused because two points enclose no area. With the stopping feedback the
// edit ends at its progress report, and neither a hidden row nor an undo step may be left behind.
TEST(KxDtmFacadeEditsTest, HidingRefusesASmallRingAndAStopRecordsNothing)
{
    DtmGridProject p;
    const std::vector<std::int64_t> ring = CentralRing(p);
    EXPECT_EQ(p.dtm->HideAreaOfPolyline(ring.data(), 2, 1, 0, p.feedback, 1), 0);
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_EQ(p.dtm->HideAreaOfPolyline(ring.data(), 5, 1, 0, stopping, 1), 0);
    EXPECT_EQ(RowsWith(p, KxDtmCore::kInHole), 0);
    EXPECT_EQ(p.project.CanUndo(), 0);
}

// Of the five points, 0, 1 and 4 carry all bits of 0x7, while 0x3 and 0x5 each lack one. Taking
// all points gives 3 and no message. Taking the selection 0, 2, 3, 4 drops 2 and 3 and reports
// them; the remaining 2 are too few for a model, which adds the second message.
TEST(KxDtmFacadeEditsTest, TheModelTakesThePointsWithPositionAndHeightAndSaysWhatItLeftOut)
{
    const QString leftOut = QStringLiteral("In den selektierten Punkten waren 2 ohne Höhe bzw. ohne gültige Lage, die "
                                           "nicht in das DGM einbezogen werden.");
    const QString tooFew =
        QStringLiteral("Es wurden weniger als 3 Raumpunkte gefunden, so dass ein DGM nicht möglich ist.");
    struct Case
    {
        int selectedOnly;
        std::int64_t count;
        QStringList messages;
    } const cases[] = {{0, 3, {}}, {1, 2, {leftOut, tooFew}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedOnly);
        // This test builds its project by hand, so the maker has to be installed here before
        // GetDtm(1) can make a model.
        KxDtmRegisterComputationResources();
        KxCoorBase project;
        const std::uint32_t validity[] = {0x7, 0x7, 0x3, 0x5, 0x87};
        for (int i = 0; i < 5; ++i)
            project.GetPointArray()->AddPoint(QString::number(i + 1).toStdU16String().c_str(), validity[i], 3.0 * i,
                                              2.0 * (i % 2), 1.0, nullptr, nullptr, -1, nullptr, 1);
        project.LockView(0); // the project shows the points added to its store
        for (const std::int64_t k : {0, 2, 3, 4})
            project.SetPointSel(k, 1);
        auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
        ASSERT_NE(dtm, nullptr);
        KxRecordingFeedback feedback;
        EXPECT_EQ(dtm->SelectDtmPoints(c.selectedOnly, feedback), c.count);
        EXPECT_EQ(feedback.Messages(), c.messages);
        const KxPointArray& points = *project.GetPointArray();
        // Point 1 is complete but not selected, so it gets the model bit when all points are taken
        // and not otherwise.
        EXPECT_EQ(points.GetValidity(std::int64_t(1)) & KxPointArray::kDtmPoint,
                  c.selectedOnly ? 0u : KxPointArray::kDtmPoint);
        EXPECT_EQ(points.GetValidity(std::int64_t(2)) & KxPointArray::kDtmPoint, 0u);
    }
}

// Item kind 2 is a model line and kind 0 a point. The result is a store index, 5 for the row 5-6.
// Rows run from 0 to GetLineCount() - 1, so activating GetLineCount() names no row and gives -1.
TEST(KxDtmFacadeEditsTest, TheActivePointIsTheFirstPointOfTheActiveModelLine)
{
    DtmGridProject p;
    const std::int64_t row = p.Row(5, 6);
    p.project.ActivateItem(2, row);
    EXPECT_EQ(p.dtm->GetActivePoint(), 5);
    p.project.ActivateItem(2, p.Base().GetLineCount());
    EXPECT_EQ(p.dtm->GetActivePoint(), -1);
    p.project.ActivateItem(0, 3);
    EXPECT_EQ(p.dtm->GetActivePoint(), -1) << "a point is no model line";
}
} // namespace kxdtmfacadeeditstest

namespace kxdtmfacadetaskstest
{
using kxdtmgridproject::DtmGridProject;

/// The first row with every bit of the mask, from 0.
std::int64_t FirstRowWith(DtmGridProject& p, std::int64_t mask)
{
    for (std::int64_t line = 1; line <= p.Base().GetLineCount(); ++line)
        if ((p.Base().GetLineInfo(line) & mask) == mask) return line - 1;
    return -1;
}

// The value that setup returns becomes the call's index, with -1 for commands that find their
// target by the selection, the active line or the whole model. undoable also decides whether a
// question is expected.
struct TaskCase
{
    const char* function;
    /// Before the call: the active item, the selection, the model's lines; the call's index.
    std::function<std::int64_t(DtmGridProject&)> setup;
    /// After the call that changed the model: whether it did what it names.
    std::function<bool(DtmGridProject&)> done;
    /// The change can be undone.
    bool undoable;
};

// The grid has 16 model points: joining one gives 17, removing one 15 and removing two 14.
const TaskCase kTaskCases[] = {
    {"ConnectPoint", [](DtmGridProject& p) { return p.inner; },
     [](DtmGridProject& p) { return p.dtm->GetPointCount() == 17; }, true},
    {"RemovePoint", [](DtmGridProject&) { return std::int64_t(5); },
     [](DtmGridProject& p) { return p.dtm->GetPointCount() == 15; }, true},
    {"RemovePoints",
     [](DtmGridProject& p) {
         p.project.LockView(0);
         p.project.SetPointSel(5, 1);
         p.project.SetPointSel(6, 1);
         p.project.SetPointSel(p.east, 1); // no model point: not taken
         return std::int64_t(-1);
     },
     [](DtmGridProject& p) { return p.dtm->GetPointCount() == 14; }, false},
    {"RemoveAllBorders", [](DtmGridProject&) { return std::int64_t(-1); },
     [](DtmGridProject& p) { return p.dtm->HasBorder() == 0; }, true},
    {"RemoveBorder",
     [](DtmGridProject& p) {
         p.project.ActivateItem(2, FirstRowWith(p, KxDtmCore::kOuterBorder));
         return std::int64_t(-1);
     },
     [](DtmGridProject& p) { return p.dtm->HasBorder() == 0; }, true},
    {"RemoveRidge",
     [](DtmGridProject& p) {
         // The breakline covers the rows 4-5 and 5-6, but the active row is 4-5 alone; HasRidges()
         // can drop to 0 only if the whole chain is removed.
         const std::int64_t points[] = {p.Number(4), p.Number(5), p.Number(6)};
         p.dtm->SetPolylineInfo(points, 3, 2, p.feedback, 0);
         p.project.ActivateItem(2, p.Row(4, 5));
         return std::int64_t(-1);
     },
     [](DtmGridProject& p) { return p.dtm->HasRidges() == 0; }, true},
    {"RemoveAllHoles",
     [](DtmGridProject& p) {
         const std::int64_t ring[] = {p.Number(5), p.Number(6), p.Number(10), p.Number(9), p.Number(5)};
         p.dtm->SetPolylineInfo(ring, 5, 1, p.feedback, 0);
         return std::int64_t(-1);
     },
     [](DtmGridProject& p) { return p.dtm->HasHoles() == 0; }, true},
    {"DeleteContents", [](DtmGridProject&) { return std::int64_t(-1); },
     [](DtmGridProject& p) { return p.dtm->IsValid() == 0; }, false},
};

TEST(KxDtmFacadeTasksTest, TheProjectWindowsCommandsChangeTheModelWithTheCallsFeedback)
{
    for (const TaskCase& c : kTaskCases) {
        SCOPED_TRACE(c.function);
        DtmGridProject p;
        KxTaskCall call;
        call.function = QString::fromLatin1(c.function);
        call.index = c.setup(p);
        KxRecordingFeedback feedback;
        // The answer 1 confirms the commands that ask first, RemovePoints and DeleteContents. The
        // undoable ones must not ask, so the list of questions has to stay empty for them.
        feedback.SetDefaultAnswer(1);
        call.feedback = &feedback;
        EXPECT_EQ(p.dtm->RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        EXPECT_EQ(call.result, 1);
        EXPECT_TRUE(c.done(p));
        EXPECT_EQ(p.project.CanUndo(), c.undoable ? 1 : 0);
        EXPECT_EQ(feedback.Questions().isEmpty(), c.undoable) << "what cannot be undone is confirmed first";
    }
}

TEST(KxDtmFacadeTasksTest, ACheckAsksThroughTheCallsFeedbackAndOtherFunctionsAreNotAvailable)
{
    DtmGridProject p;
    KxTaskCall check;
    check.function = QStringLiteral("Check");
    KxRecordingFeedback feedback;
    check.feedback = &feedback;
    p.dtm->RunTask(check);
    EXPECT_EQ(check.result, 1);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Das DGM erfüllt die vorgesehenen Prüfungskriterien.")});

    // No item was activated in this project, so the command has no line to start from and answers
    // 0 instead of choosing a border itself.
    KxTaskCall border;
    border.function = QStringLiteral("RemoveBorder");
    p.dtm->RunTask(border);
    EXPECT_EQ(border.result, 0) << "no model line is active";

    KxTaskCall contours;
    contours.function = QStringLiteral("NoSuchFunction");
    p.dtm->RunTask(contours);
    EXPECT_FALSE(contours.available);
}
} // namespace kxdtmfacadetaskstest

namespace kxdtmfacadelinestest
{
using kxdtmfacadetaskstest::FirstRowWith;
using kxdtmgridproject::DtmGridProject;

/// A feedback that names the polyline (confirm false: the user cancels).
struct NamingFeedback : KxRecordingFeedback
{
    // The name is written before the answer is given, so a cancelled decision holds a name too and
    // the refusal comes from the answer alone. The cast to a reference throws std::bad_cast if
    // another kind of decision arrives.
    NamingFeedback(QString name, bool confirm)
    {
        DecideWith([name, confirm](KxDecision& decision) {
            auto& naming = dynamic_cast<KxDtmLineNameDecision&>(decision);
            naming.name = name;
            return confirm;
        });
    }
};

// What is copied depends on the row's kind: a plain row gives its two points, a breakline row the
// chain in both directions, here 4-5-6-7 from the middle row 5-6, and a border row the closed
// ring. The vertices are store indices, not point numbers.
TEST(KxDtmFacadeLinesTest, ALineGoesIntoTheProjectAsItsRingItsBreaklineOrItself)
{
    struct Case
    {
        const char* what;
        std::function<std::int64_t(DtmGridProject&)> row;
        /// The store indices the polyline runs through (empty: the model's hull, closed).
        std::vector<std::int64_t> vertices;
    } const cases[] = {
        {"a line alone", [](DtmGridProject& p) { return p.Row(5, 6); }, {5, 6}},
        {"a breakline up to its ends",
         [](DtmGridProject& p) {
             const std::int64_t points[] = {p.Number(4), p.Number(5), p.Number(6), p.Number(7)};
             p.dtm->SetPolylineInfo(points, 4, 2, p.feedback, 0);
             return p.Row(5, 6);
         },
         {4, 5, 6, 7}},
        {"the outer border", [](DtmGridProject& p) { return FirstRowWith(p, KxDtmCore::kOuterBorder); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DtmGridProject p;
        const std::int64_t row = c.row(p);
        NamingFeedback naming(QStringLiteral("DGM1"), true);
        ASSERT_EQ(p.dtm->CopyLineToDatabase(row, naming), 1);
        ASSERT_EQ(p.project.GetLineCount(0), 1);
        EXPECT_EQ(p.project.GetLineName(0), QStringLiteral("DGM1"));
        std::vector<std::int64_t> vertices;
        for (std::int64_t n = 0; n < p.project.GetLineVertexCount(0); ++n)
            vertices.push_back(p.project.GetLineVertex(0, n));
        if (c.vertices.empty()) {
            EXPECT_EQ(p.project.IsLineClosed(0), 1);
            EXPECT_GE(vertices.size(), 8u) << "the hull of the grid";
        } else {
            // The chain may be walked from either end, so both orders count as right.
            std::vector<std::int64_t> reversed(c.vertices.rbegin(), c.vertices.rend());
            EXPECT_TRUE(vertices == c.vertices || vertices == reversed);
        }
        p.project.Undo();
        EXPECT_EQ(p.project.GetLineCount(0), 0) << "added with undo";
    }
}

// Row 0 exists, so the first refusal comes from the cancelled decision. The other two come from
// the row, since the naming feedback would confirm: GetLineCount() is one past the last row and -1
// lies before the first.
TEST(KxDtmFacadeLinesTest, WithoutANameOrARowNothingIsAdded)
{
    DtmGridProject p;
    NamingFeedback cancel(QStringLiteral("X"), false);
    EXPECT_EQ(p.dtm->CopyLineToDatabase(0, cancel), 0);
    NamingFeedback naming(QStringLiteral("X"), true);
    EXPECT_EQ(p.dtm->CopyLineToDatabase(p.Base().GetLineCount(), naming), 0);
    EXPECT_EQ(p.dtm->CopyLineToDatabase(-1, naming), 0);
    EXPECT_EQ(p.project.GetLineCount(0), 0);
}
} // namespace kxdtmfacadelinestest
