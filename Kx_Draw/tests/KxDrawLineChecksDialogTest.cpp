// The line checks and the missing heights on OK of the polyline task and of the child vertex list: a declined
// question keeps the dialog open with the faulty rows marked, an accepted one lets the line through; the child asks
// the crossing question once more with the number of faults; ticked "Fehlende Höhen interpolieren" fills the gaps by
// length before the line is written.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/ui/KxEditLineDialog.h"
#include "elements/ui/KxLineEditDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kxdrawlinechecksdialogtest
{
using D = KxEditLineDialog;
using kxviewtest::KxPlanViewTest;

// The tests put 1 in for %1, because the figure eight they draw crosses itself once.
const QString kCrossings = QStringLiteral("Die Linie schneidet sich %1 mal selbst.\n\nWollen Sie dies akzeptieren?");

/// A polyline task as the owner of a child: counts the child's end messages.
class EndCountingOwner : public D
{
public:
    using D::D;
    int ends = 0;
    // Counts first and then passes the message on unchanged, so the polyline task still handles
    // the child's end as it would without the counter.
    bool OnWndMsg(unsigned message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override
    {
        if (message == kxm::TaskEnded) ++ends;
        return D::OnWndMsg(message, wParam, lParam, result);
    }
};

// Start gives the polyline task to the view, StartChild keeps the vertex list and its owner in the
// fixture. The recording feedback answers questions from a queue, so a test has to queue its
// answers before it calls OnOK.
class KxDrawLineChecksDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The child was given a raw pointer to the owner, so it has to go first.
        child.reset();
        owner.reset();
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // mainWindow is declared after app and so is destroyed before it; without this call app
        // would keep a pointer to a dead window.
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    // The view owns the dialog, so the returned pointer is good only while the task runs; the
    // tests leave it alone after an OK that writes the line.
    D* Start()
    {
        auto dialog = std::make_unique<D>(&view, sheet, 0.0, 0.0, nullptr);
        D* raw = dialog.get();
        raw->SetFeedback(&feedback);
        view.m_pTaskDialog = std::move(dialog);
        // The click toggles the box, so it is made only when plan coordinates are off.
        if (!raw->GetVertices().IsPlanCoordinates()) kxw::test::UiProbe(raw).click(KxDrawDialog::kPlanCorCheck);
        clock.Advance(D::kOpeningGuard);
        return raw;
    }
    // Reset child and owner before a second call: assigning the new owner would otherwise destroy
    // the old one while the old child still points to it.
    KxLineEditDialog* StartChild()
    {
        owner = std::make_unique<EndCountingOwner>(&view, sheet, 0.0, 0.0, nullptr);
        child = std::make_unique<KxLineEditDialog>(&view, owner.get(), sheet, nullptr);
        child->SetFeedback(&feedback);
        clock.Advance(KxDrawLineDialog::kOpeningGuard);
        return child.get();
    }
    // One click is two calls at the same point, with 1 and then 2 as the fourth argument. A z of
    // 0.0 counts as a missing height, which the interpolation test relies on for its middle
    // vertex.
    static void Click(KxDrawLineDialog* dialog, double x, double y, double z = 0.0)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, z, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, z, nullptr);
    }
    // The segments 0-1 and 2-3 are the diagonals and cross at (100, 100). The last click repeats
    // the first point; it gets a row of its own but does not count as a second crossing.
    static void FigureEight(KxDrawLineDialog* dialog)
    {
        const std::vector<std::pair<double, double>> points{{0, 0}, {200, 200}, {200, 0}, {0, 200}, {0, 0}};
        for (const auto& [x, y] : points)
            Click(dialog, x, y);
    }
    // Finds only polylines of more than two vertices, so a test that looks for its result here has
    // to draw at least three points.
    std::vector<tagDRAWDESC*> Lines() const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline && KxDrawBase::GetVertexCount(e) > 2) found.push_back(e);
        return found;
    }

    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<EndCountingOwner> owner;
    std::unique_ptr<KxLineEditDialog> child;
};

TEST_F(KxDrawLineChecksDialogTest, ADeclinedCrossingKeepsThePolylineTaskOpenWithTheRowsMarked)
{
    D* dialog = Start();
    FigureEight(dialog);
    ASSERT_EQ(dialog->GetVertices().VertexRowCount(), 5);
    const std::int64_t undo = sheet->GetUndoEventCount();
    feedback.AnswerNext(-2);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{kCrossings.arg(1)});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(sheet->GetUndoEventCount(), undo);
    EXPECT_NE(view.IsTaskRunning(), 0);
    // Vertices 1 and 3 are the ends of the two crossing segments 0-1 and 2-3.
    EXPECT_EQ(dialog->GetMarkedRows(), (std::vector<int>{1, 3}));

    // The line is unchanged, so the second OK finds the same crossing and asks again. Accepting it
    // writes the line as one undo step.
    feedback.AnswerNext(1);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages().size(), 2);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
}

TEST_F(KxDrawLineChecksDialogTest, TickedMissingHeightsAreInterpolatedByLengthOnOk)
{
    D* dialog = Start();
    kxw::test::UiProbe(dialog).click(KxDrawLineDialog::kInterpolateHeightsCheck);
    Click(dialog, 0.0, 0.0, 10.0);
    // This vertex has no height. It lies 100 along a length of 400 between the heights 10 and 20,
    // so it gets 10 + 10 * 100 / 400 = 12.5; the plain mean of its neighbours would be 15.
    Click(dialog, 100.0, 0.0);
    Click(dialog, 400.0, 0.0, 20.0);
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<tagPOLYVERTEX> v;
    KxDrawBase::GetVerticesOfPolyline(lines[0], v, 1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[1].z, 12.5, 1e-9) << "numpy interp(100, [0, 400], [10, 20])";
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxDrawLineChecksDialogTest, TheChildAsksTheCrossingQuestionOnceMoreWithTheNumberOfFaults)
{
    struct Case
    {
        const char* name;
        std::int64_t again;
        bool handed;
    };
    // Both cases decline the first question, so the second answer alone decides whether the line
    // is handed over.
    for (const Case& c : {Case{"declined twice", -2, false}, Case{"accepted the second time", 1, true}}) {
        KxLineEditDialog* dialog = StartChild();
        FigureEight(dialog);
        feedback.AnswerNext(-2);
        feedback.AnswerNext(c.again);
        // The feedback keeps the messages of the earlier case, so the second case compares from
        // index 2 on.
        const int asked = int(feedback.Messages().size());
        dialog->OnOK();
        EXPECT_EQ(feedback.Messages().mid(asked), (QStringList{kCrossings.arg(1), kCrossings.arg(1)})) << c.name;
        EXPECT_EQ(dialog->GetMarkedRows(), (std::vector<int>{1, 3})) << c.name;
        EXPECT_EQ(owner->ends, c.handed ? 1 : 0) << c.name;
        // The element can be taken after two declined questions as well, so it is the owner's
        // count that tells the cases apart. Taking it passes ownership, hence the deleter.
        std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)> line(dialog->GetWorkElement(true),
                                                                  KxDrawBase::FreeElement);
        EXPECT_NE(line, nullptr) << c.name;
        child.reset();
        owner.reset();
    }
}
TEST_F(KxDrawLineChecksDialogTest, AppendedClicksShowTheSameListAndLineAsAWholeRebuild)
{
    D* dialog = Start();
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    Click(dialog, 100.0, 100.0, 3.5);
    // a radius on the last vertex row is cleared by the next appended vertex, in the rows and in the list
    KxListCtrl* list = dialog->GetList();
    list->SetItemText(2, KxDrawLineVertices::kRadius, QStringLiteral("80"));
    dialog->OnListItemChanged();
    Click(dialog, 200.0, 100.0);
    Click(dialog, 200.0, 250.0);

    const KxDrawLineVertices& rows = dialog->GetVertices();
    ASSERT_EQ(rows.VertexRowCount(), 5);
    ASSERT_EQ(list->GetItemCount(), rows.RowCount());
    for (int r = 0; r < rows.RowCount(); ++r)
        for (int c = 0; c < KxDrawLineVertices::kColumns; ++c)
            EXPECT_EQ(list->GetItemText(r, c), rows.Cell(r, c)) << r << "/" << c;
    EXPECT_TRUE(rows.Cell(2, KxDrawLineVertices::kRadius).isEmpty());
    EXPECT_EQ(list->GetCurSel(), 5);

    // ToElement builds a new record from the rows, which the caller has to free. It is the
    // reference for the working line that grew click by click.
    std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)> rebuilt(rows.ToElement(kDrawPolyline, QString(), 1.0, nullptr),
                                                                 KxDrawBase::FreeElement);
    std::vector<tagPOLYVERTEX> expected;
    std::vector<tagPOLYVERTEX> shown;
    KxDrawBase::GetVerticesOfPolyline(rebuilt.get(), expected, 1);
    KxDrawBase::GetVerticesOfPolyline(dialog->GetWorkingElement(), shown, 1);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].x, expected[i].x) << i;
        EXPECT_EQ(shown[i].y, expected[i].y) << i;
        EXPECT_EQ(shown[i].z, expected[i].z) << i;
        EXPECT_EQ(shown[i].bulge, expected[i].bulge) << i;
    }
    // the record grown in place holds what the whole rebuild stores, byte for byte
    const tagDRAWDESC* working = dialog->GetWorkingElement();
    // Has to hold before the byte comparison, which takes its length from the working record and
    // would read past the end of a shorter rebuilt one.
    ASSERT_EQ(KxDrawBase::GetElementSize(working), KxDrawBase::GetElementSize(rebuilt.get()));
    EXPECT_EQ(std::memcmp(KxDrawDesc::Slots(working), KxDrawDesc::Slots(rebuilt.get()),
                          KxDrawBase::GetElementSize(working) - KxDrawDesc::kHeaderSize),
              0);
}
/// One step of an editing session: a click (appending on the trailing row, inserting on a vertex row), a click in
/// the move-vertex mode, deleting a row, typing a radius, or making a row current.
struct EditStep
{
    enum Kind
    {
        kClick,
        kMove,
        kDelete,
        kRadius,
        kCurrent,
    };
    Kind kind;
    int row = 0; // the current row the step starts from (-1: the trailing row)
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const char* radius = "";
};

// Each step builds on the state the earlier ones left. After each one the list, the working line
// and its box are compared with a line built afresh from the rows, so a partial update that goes
// wrong shows at its own step, whose index is in the message.
TEST_F(KxDrawLineChecksDialogTest, MixedClicksMovesAndDeletesGiveTheSameListAndLineAsAWholeRebuild)
{
    using S = EditStep;
    const std::vector<EditStep> steps{
        {S::kClick, -1, 0.0, 0.0},
        {S::kClick, -1, 100.0, 0.0},
        {S::kClick, -1, 100.0, 100.0, 2.0},
        {S::kRadius, 1, 0, 0, 0, "-90"},
        {S::kClick, -1, 200.0, 100.0},
        {S::kClick, -1, 200.0, 250.0},
        {S::kMove, 4, 220.0, 260.0, 1.5},
        {S::kClick, -1, 300.0, 300.0},
        {S::kDelete, 2},
        {S::kClick, 2, 150.0, 20.0},
        {S::kCurrent, -1},
        {S::kClick, -1, 350.0, 280.0},
        {S::kRadius, 5, 0, 0, 0, "70"},
        {S::kClick, -1, 420.0, 300.0},
        {S::kDelete, 7},
        {S::kClick, -1, 500.0, 310.0},
        {S::kClick, -1, 520.0, 400.0},
    };
    D* dialog = Start();
    KxListCtrl* list = dialog->GetList();
    const KxDrawLineVertices& rows = dialog->GetVertices();
    // Turns -1 into the index of the trailing row, which shifts as rows come and go. The change
    // handler is called by hand so that the dialog takes over the new selection.
    const auto makeCurrent = [&](int row) {
        list->SetCurSel(row < 0 ? rows.RowCount() - 1 : row);
        dialog->OnListItemChanged();
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const EditStep& step = steps[s];
        makeCurrent(step.row);
        switch (step.kind) {
        case S::kClick:
            Click(dialog, step.x, step.y, step.z);
            break;
        case S::kMove:
            // The mode is switched off again after the click; left on, it would make the next
            // click step move a vertex instead of adding one.
            dialog->SetMoveVertex(1);
            ASSERT_TRUE(dialog->IsMoveVertex()) << s;
            Click(dialog, step.x, step.y, step.z);
            dialog->SetMoveVertex(0);
            break;
        case S::kDelete:
            dialog->OnDeletePoints();
            break;
        case S::kRadius:
            list->SetItemText(step.row, KxDrawLineVertices::kRadius, QString::fromLatin1(step.radius));
            dialog->OnListItemChanged();
            break;
        case S::kCurrent:
            break;
        }

        ASSERT_EQ(list->GetItemCount(), rows.RowCount()) << s;
        for (int r = 0; r < rows.RowCount(); ++r)
            for (int c = 0; c < KxDrawLineVertices::kColumns; ++c)
                ASSERT_EQ(list->GetItemText(r, c), rows.Cell(r, c)) << s << ": " << r << "/" << c;
        EXPECT_EQ(list->GetCurSel(), dialog->GetCurrentRow()) << s;

        // Only the vertex rows are copied, since a new list has its own trailing row. The
        // coordinate setting must be the same, or the copied cell texts would be read in the other
        // system.
        KxDrawLineVertices fresh(sheet, rows.IsPlanCoordinates());
        for (int r = 0; r < rows.VertexRowCount(); ++r)
            fresh.InsertRow(r, rows.Row(r));
        std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)> rebuilt(
            fresh.ToElement(kDrawPolyline, QString(), 1.0, nullptr), KxDrawBase::FreeElement);
        const tagDRAWDESC* shownLine = dialog->GetWorkingElement();
        ASSERT_TRUE(rebuilt && shownLine) << s;
        std::vector<tagPOLYVERTEX> expected;
        std::vector<tagPOLYVERTEX> shown;
        KxDrawBase::GetVerticesOfPolyline(rebuilt.get(), expected, 0);
        KxDrawBase::GetVerticesOfPolyline(shownLine, shown, 0);
        ASSERT_EQ(shown.size(), expected.size()) << s;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].x, expected[i].x) << s << ": " << i;
            ASSERT_EQ(shown[i].y, expected[i].y) << s << ": " << i;
            ASSERT_EQ(shown[i].z, expected[i].z) << s << ": " << i;
            ASSERT_EQ(shown[i].bulge, expected[i].bulge) << s << ": " << i;
            ASSERT_EQ(shown[i].arcPoint, expected[i].arcPoint) << s << ": " << i;
        }
        EXPECT_EQ(KxDrawBase::GetBulgeCount(shownLine), KxDrawBase::GetBulgeCount(rebuilt.get())) << s;
        // Equal counts would also hold if neither line had an arc, so a radius step must show at
        // least one.
        if (step.kind == S::kRadius) EXPECT_GT(KxDrawBase::GetBulgeCount(shownLine), 0) << s;
        EXPECT_EQ(KxDrawBase::GetLineFactor(shownLine), KxDrawBase::GetLineFactor(rebuilt.get())) << s;
        KxRect box;
        KxRect expectedBox;
        // A box that only grows would fail here: deleting the vertex (420, 300) has to bring the
        // right edge back to about 350.
        ASSERT_EQ(dialog->GetMinMaxBox(&box), 1) << s;
        KxDrawBase::GetMinMaxOfElement(rebuilt.get(), &expectedBox, 0.0);
        EXPECT_EQ(box.left, expectedBox.left) << s;
        EXPECT_EQ(box.bottom, expectedBox.bottom) << s;
        EXPECT_EQ(box.right, expectedBox.right) << s;
        EXPECT_EQ(box.top, expectedBox.top) << s;
    }
    // Eleven clicks add a vertex and two deletions remove one, which leaves nine. The click at
    // (150, 20) was made with row 2 current and went in before that row, so it now has index 2.
    EXPECT_EQ(rows.VertexRowCount(), 9);
    EXPECT_EQ(rows.Cell(2, KxDrawLineVertices::kX), QStringLiteral("150.00000"));
    EXPECT_EQ(rows.Cell(5, KxDrawLineVertices::kRadius), QStringLiteral("70"));
}
} // namespace kxdrawlinechecksdialogtest
