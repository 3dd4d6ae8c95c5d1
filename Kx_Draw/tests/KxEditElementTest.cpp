// Editing an element of a plan: each kind starts its own task with the element as its template, the element's layer
// becomes the current item, nothing starts without an element or for an unknown kind; the plan view's double click
// on its focus element starts the task at the clicked plan point, "Eigenschaften" of one selected element starts
// that element's task and of several the selection's task.

#include "engine/ui/KxRightView.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <memory>

namespace kxeditelementtest
{
using kxviewtest::KxPlanViewTest;

/// A plan view that records the editing tasks it is asked to start.
class KxStartRecordingView : public KxRightView
{
public:
    int NewPolyline(tagDRAWDESC* t, double x, double y, int given) override { return Log("Polyline", t, x, y, given); }
    int NewSymbol(tagDRAWDESC* t, double x, double y, int given) override { return Log("Symbol", t, x, y, given); }
    int NewText(tagDRAWDESC* t, double x, double y, int given) override { return Log("Text", t, x, y, given); }
    int NewArea(tagDRAWDESC* t, double x, double y, int given) override { return Log("Area", t, x, y, given); }
    int NewImage(tagDRAWDESC* t, double x, double y, int given) override { return Log("Image", t, x, y, given); }
    int NewWMSImage(tagDRAWDESC* t) override { return Log("WMS", t, 0.0, 0.0, 0); }
    int NewSlope(tagDRAWDESC* t, double x, double y, int given) override { return Log("Slope", t, x, y, given); }
    void ChangeProperties() override { calls << QStringLiteral("Selection"); }

    int Log(const char* task, tagDRAWDESC* templ, double x, double y, int given)
    {
        calls << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(task)).arg(x, 0, 'f', 1).arg(y, 0, 'f', 1).arg(given);
        templates.push_back(templ);
        return 1;
    }
    QStringList calls;
    std::vector<tagDRAWDESC*> templates;
};

class KxEditElementTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        ASSERT_TRUE(editing.CreateView(nullptr, 0));
        editing.GetPaneWidget()->resize(kPaneWidth, kPaneHeight);
        editing.GetPaneWidget()->show();
        QApplication::processEvents();
        doc.AddView(&editing);
        editing.OnInitialUpdate();
        editing.SetSheet(sheet);
        editing.GetWidget()->grab();
        editing.GetWidget()->grab();
        data = sheet->GetData();
        KxLayers* layers = sheet->GetLayers();
        layer = layers->GetLayer(layers->AddLayer(std::make_unique<KxLayer>(QStringLiteral("BEARBEITEN"), 0), -1), 0);
        data->SortItems(1);
    }
    void TearDown() override
    {
        sheet->ClearSelection();
        doc.RemoveView(&editing);
        KxPlanViewTest::TearDown();
    }
    /// The element on the test layer, in the sheet, selected alone.
    tagDRAWDESC* PlaceSelected(tagDRAWDESC* e)
    {
        e->pLayer = layer;
        e->dwPen = KxLayer::kPenInfo;
        sheet->AddElement(e, 0);
        sheet->ClearSelection();
        sheet->SelectElement(e);
        return e;
    }

    KxStartRecordingView editing;
    KxDrawSheet* sheet = nullptr;
    KxDrawData* data = nullptr;
    KxLayer* layer = nullptr;
};

// Each kind goes to its task with itself as template and the position as given; its layer becomes current.
TEST_F(KxEditElementTest, EachKindStartsItsTaskWithTheElementAsTemplate)
{
    struct Case
    {
        unsigned type;
        const char* call;
    } cases[] = {
        {kDrawPolyline, "Polyline 12.0 7.0 1"}, {kDrawSymbol, "Symbol 12.0 7.0 1"}, {kDrawText, "Text 12.0 7.0 1"},
        {kDrawArea, "Area 12.0 7.0 1"},         {kDrawImage, "Image 12.0 7.0 1"},   {kDrawWMS, "WMS 0.0 0.0 0"},
        {kDrawSlope, "Slope 12.0 7.0 1"},
    };
    for (const Case& c : cases) {
        editing.calls.clear();
        editing.templates.clear();
        data->SetCurrentItem(data->GetItemCount() - 1, 0, KxFeedback::Silent());
        tagDRAWDESC* e = kxseltest::Bare(c.type);
        e->pLayer = layer;
        EXPECT_EQ(editing.EditElement(e, 12.0, 7.0, 1), 1) << c.type;
        EXPECT_EQ(editing.calls, QStringList{QString::fromLatin1(c.call)}) << c.type;
        ASSERT_EQ(editing.templates.size(), 1u) << c.type;
        EXPECT_EQ(editing.templates[0], e) << c.type;
        EXPECT_EQ(data->GetItemLayer(-1), layer) << c.type;
        KxDrawBase::FreeElement(e);
    }
}

// No element, an unknown kind: nothing starts.
TEST_F(KxEditElementTest, NothingStartsWithoutAnElementOrForAnUnknownKind)
{
    EXPECT_EQ(editing.EditElement(nullptr, 0.0, 0.0, 0), 0);
    tagDRAWDESC* e = kxseltest::Bare(kDrawSlope + 1);
    e->pLayer = layer;
    EXPECT_EQ(editing.EditElement(e, 0.0, 0.0, 0), 0);
    KxDrawBase::FreeElement(e);
    EXPECT_TRUE(editing.calls.isEmpty());
}

// The double click starts the focus element's task at the clicked plan point; without a focus element nothing.
TEST_F(KxEditElementTest, DoubleClickEditsTheFocusElementAtTheClick)
{
    tagDRAWDESC* line = PlaceSelected(kxseltest::Line({{10.0, 10.0}, {30.0, 20.0}}));
    const QPoint at = editing.PlanToClient(20.0, 15.0, 0);
    double x = 0.0, y = 0.0;
    editing.ClientToPlan(at, &x, &y, 1);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(editing.GetWidget()->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editing.GetWidget(), &event);
    EXPECT_EQ(editing.calls, QStringList{QStringLiteral("Polyline %1 %2 1").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1)});
    ASSERT_EQ(editing.templates.size(), 1u);
    EXPECT_EQ(editing.templates[0], line);

    editing.calls.clear();
    sheet->ClearSelection();
    editing.OnLButtonDblClk(0, at);
    EXPECT_TRUE(editing.calls.isEmpty());
}

// "Eigenschaften": one selected element starts its own task without a position, several the selection's task.
TEST_F(KxEditElementTest, PropertiesOfOneElementEditItAndOfSeveralTheSelection)
{
    PlaceSelected(kxseltest::Text(20.0, 20.0, 3));
    editing.SendMessage(kxm::WM_COMMAND, 33030, 0);
    EXPECT_EQ(editing.calls, QStringList{QStringLiteral("Text 0.0 0.0 0")});

    editing.calls.clear();
    tagDRAWDESC* other = kxseltest::Line({{40.0, 10.0}, {50.0, 20.0}});
    other->pLayer = layer;
    other->dwPen = KxLayer::kPenInfo;
    sheet->AddElement(other, 0);
    sheet->SelectElement(other);
    editing.SendMessage(kxm::WM_COMMAND, 33030, 0);
    EXPECT_EQ(editing.calls, QStringList{QStringLiteral("Selection")});
}
} // namespace kxeditelementtest
