// The child vertex-list dialog that other drawing tasks use to take one line: OK hands a new polyline to the owner
// without touching the sheet, Cancel hands none and leaves the owner's element alone, and the live element can be
// read while the child runs without taking it.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/ui/KxEditLineDialog.h"
#include "elements/ui/KxLineEditDialog.h"
#include "list/ui/KxListCtrl.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace kxdrawlinechildtest
{
using kxviewtest::KxPlanViewTest;

// The owner is kept in the fixture and not given to the view; it is there so that the child has a
// task to belong to. The tests read the result from the child itself.
class KxDrawLineChildTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        owner = std::make_unique<KxEditLineDialog>(&view, sheet, 0.0, 0.0, nullptr);
    }
    void TearDown() override
    {
        // The child holds a raw pointer to the owner, so it goes first.
        child.reset();
        owner.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    // Without an element the list starts with no vertices; with one it starts with the vertices of
    // that line. A second call replaces the child and keeps the owner.
    KxLineEditDialog* Start(const tagDRAWDESC* element = nullptr)
    {
        child = std::make_unique<KxLineEditDialog>(&view, owner.get(), sheet, element);
        child->SetFeedback(&feedback);
        clock.Advance(KxDrawLineDialog::kOpeningGuard);
        return child.get();
    }
    static void Click(KxLineEditDialog* dialog, double x, double y)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, 0.0, nullptr);
    }
    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        return vertices;
    }
    // Counts every element whatever its type, so anything the child added to the sheet would show.
    std::int64_t ElementCount() const
    {
        std::int64_t n = 0;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            ++n;
        return n;
    }

    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<KxEditLineDialog> owner;
    std::unique_ptr<KxLineEditDialog> child;
};

TEST_F(KxDrawLineChildTest, OkHandsTheNewLineToTheOwnerWithoutTouchingTheSheet)
{
    KxLineEditDialog* dialog = Start();
    const std::int64_t elements = ElementCount();
    const std::int64_t undo = sheet->GetUndoEventCount();
    // A single vertex is not enough: the first OK ends in a message and the dialog keeps its
    // working line, so the next click adds the second vertex to the first.
    Click(dialog, 10.0, 20.0);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.")});
    EXPECT_NE(dialog->GetWorkElement(false), nullptr);

    Click(dialog, 30.0, 20.0);
    dialog->OnOK();
    // Passing true hands the record over, so the test has to free it, and a second take gives
    // null.
    std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)> line(dialog->GetWorkElement(true), KxDrawBase::FreeElement);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(dialog->GetWorkElement(true), nullptr) << "taken once";
    EXPECT_EQ(line->nType, unsigned(kDrawPolyline));
    const std::vector<tagPOLYVERTEX> v = RealVertices(line.get());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].x, 10.0);
    EXPECT_DOUBLE_EQ(v[1].x, 30.0);
    EXPECT_EQ(line->pLayer, dialog->GetLayer());
    EXPECT_EQ(ElementCount(), elements);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo);
}

TEST_F(KxDrawLineChildTest, CancelHandsNoLineAndLeavesTheOwnersElementAlone)
{
    // This line belongs to the sheet, so the test must not free it.
    tagDRAWDESC* mine = kxviewtest::RedLine(sheet, {{0.0, 0.0}, {40.0, 0.0}, {40.0, 40.0}});
    KxLineEditDialog* dialog = Start(mine);
    ASSERT_EQ(dialog->GetVertices().VertexRowCount(), 3);
    dialog->GetList()->SetCurSel(1);
    // Removes (40, 0) from the child's working copy, which leaves two vertices there, while the
    // owner's line keeps its three.
    dialog->OnDeletePoints();
    // Passing false only lends the record. The pointer is not to be used after OnCancel, when the
    // child has no line to give any more.
    const tagDRAWDESC* live = dialog->GetWorkElement(false);
    ASSERT_NE(live, nullptr);
    EXPECT_NE(live, mine);
    EXPECT_EQ(RealVertices(live).size(), 2u);
    EXPECT_EQ(dialog->GetWorkElement(false), live) << "reading does not take it";
    dialog->OnCancel();
    EXPECT_EQ(dialog->GetWorkElement(true), nullptr);
    EXPECT_EQ(RealVertices(mine).size(), 3u);
}
} // namespace kxdrawlinechildtest
