// The element pick list: three overlapping elements are listed in drawing order with the first highlighted, a double
// click selects that one alone, Escape takes nothing; a single element is taken at once (with Ctrl a selected one is
// removed); a click on empty space clears the selection and passes the click on; a task that wants symbols sees
// symbols only; a map-service row shows the address without its query.

#include "selection/ui/KxElementsSelDialog.h"
#include "engine/KxDrawDialogLink.h"
#include "selection/ui/KxSelectionTaskStarter.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

namespace kxelementsseldialogtest
{
using D = KxElementsSelDialog;

/// The window the pick list talks to: records the messages it receives.
class RecordingView : public kxw::Wnd
{
public:
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        // The ids from PrepareElementsDraw to EndElementsDialog, InformTaskDialog among them, are
        // recorded and the rest are ignored, so the tests can compare whole message lists in
        // order. The check relies on these constants lying in one range. Each message still
        // reaches the base class.
        if (message >= kxm::PrepareElementsDraw && message <= kxm::EndElementsDialog) messages.push_back(message);
        return kxw::Wnd::WindowProc(message, wParam, lParam);
    }
    std::vector<uint> messages;
};

class KxElementsSelDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    // Three elements meet at (20, 20), while far lies apart on y = 40 between x = 80 and 90. The
    // order of the Put calls matters: the pick list is expected to show across, symbol, upward in
    // just that order.
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        ASSERT_TRUE(window.Create(new QWidget));
        sheet = AddSheet(QStringLiteral("Lageplan"));
        KxLayer* layer = kxviewtest::ViewLayer(sheet);
        across = kxseltest::Put(*sheet, kxseltest::Line({{10, 20}, {30, 20}}), layer);
        symbol = kxseltest::Put(*sheet, kxsheettest::Symbol(20, 20), layer);
        upward = kxseltest::Put(*sheet, kxseltest::Line({{20, 10}, {20, 30}}), layer);
        far = kxseltest::Put(*sheet, kxseltest::Line({{80, 40}, {90, 40}}), layer);
    }
    // The dialog goes first, because it was built on the window and the sheet. Messages still
    // queued are then delivered while both exist, and the base class takes the view down last.
    void TearDown() override
    {
        list.reset();
        Settle();
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }
    // The dialog's messages are expected after the event loop has run, so tests call this before
    // comparing them. Repeated rounds also deliver what a handler posts during an earlier round.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The constructor itself searches around the point, with a catch radius of 0.5, and fills
    // taken when one element is left. A second call destroys the previous dialog, so a reference
    // from an earlier call is no longer valid.
    D& Pick(double x, double y, int wanted = 0, int forTask = 0, tagDRAWDESC** taken = nullptr)
    {
        list = std::make_unique<D>(&window, sheet, x, y, 0.5, wanted, forTask, 0, taken);
        return *list;
    }
    bool IsSelected(const tagDRAWDESC* e) const { return sheet->IsSelectedElement(e) != 0; }

    RecordingView window;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* across = nullptr;
    tagDRAWDESC* symbol = nullptr;
    tagDRAWDESC* upward = nullptr;
    tagDRAWDESC* far = nullptr;
    std::unique_ptr<D> list;
};

TEST_F(KxElementsSelDialogTest, ThreeOverlappingElementsAreListedAndADoubleClickSelectsOneAlone)
{
    sheet->SelectElement(far);
    D& d = Pick(20, 20);
    ASSERT_EQ(d.GetElements(), (std::vector<tagDRAWDESC*>{across, symbol, upward}));
    EXPECT_FALSE(IsSelected(far)) << "the selection is cleared at a click without Ctrl";
    ASSERT_NE(d.GetList(), nullptr);
    ASSERT_EQ(d.GetList()->GetItemCount(), 3);
    EXPECT_EQ(d.GetList()->GetItemText(0, 0), QStringLiteral("POLYLINIE"));
    EXPECT_EQ(d.GetList()->GetItemText(1, 0), QStringLiteral("SYMBOL"));
    EXPECT_EQ(d.GetList()->GetItemText(2, 2), QStringLiteral("ANSICHT"));
    EXPECT_EQ(d.GetPickedElement(), across);
    Settle();
    // With several candidates the dialog stays open: no EndElementsDialog comes before a choice is
    // made.
    EXPECT_EQ(window.messages, std::vector<uint>{kxm::PrepareElementsDraw});

    kxw::RecordingDC dc;
    const double view5[5] = {0.0, 50.0, 4.0, 4.0, 0.0};
    d.DrawHighlight(&dc, view5, QPoint(), 0x0000FF, nullptr);
    EXPECT_FALSE(dc.Ops().isEmpty()) << "the picked element is highlighted";

    // The click is handed straight to the handler, past the list control, so the current row is
    // set by hand to match row 1 of the encoded click.
    d.GetList()->SetCurSel(1);
    d.OnListClick(kxw::ListClick{1, 0, kxw::ListClick::DoubleClick}.encode(), 0);
    EXPECT_EQ(d.GetPickedElement(), symbol);
    EXPECT_TRUE(IsSelected(symbol));
    EXPECT_FALSE(IsSelected(across));
    EXPECT_FALSE(IsSelected(upward));
    // z starts at 1.0 so that the 0.0 expected below proves it was written.
    double x = 0.0, y = 0.0, z = 1.0;
    d.GetClickPos(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 20.0);
    EXPECT_DOUBLE_EQ(y, 20.0);
    EXPECT_DOUBLE_EQ(z, 0.0);
    Settle();
    EXPECT_EQ(window.messages,
              (std::vector<uint>{kxm::PrepareElementsDraw, kxm::InformTaskDialog, kxm::EndElementsDialog}));
}

TEST_F(KxElementsSelDialogTest, EscapeTakesNothing)
{
    D& d = Pick(20, 20, 0, 1);
    Settle();
    // Drops the PrepareElementsDraw sent on opening, so the one expected below comes from the
    // cancel. InformTaskDialog is absent because nothing was taken.
    window.messages.clear();
    d.OnCancel();
    Settle();
    EXPECT_EQ(d.GetPickedElement(), nullptr);
    EXPECT_TRUE(kxseltest::Selected(*sheet).empty());
    EXPECT_EQ(window.messages, (std::vector<uint>{kxm::PrepareElementsDraw, kxm::EndElementsDialog}));
}

TEST_F(KxElementsSelDialogTest, OneElementIsTakenAtOnceAndCtrlRemovesASelectedOne)
{
    tagDRAWDESC* taken = nullptr;
    // (85, 40) is the middle of far and touches nothing else, so the constructor takes it without
    // building a list, and EndElementsDialog is the sole message.
    D& d = Pick(85, 40, 0, 0, &taken);
    EXPECT_EQ(taken, far);
    EXPECT_EQ(d.GetList(), nullptr);
    EXPECT_TRUE(IsSelected(far));
    Settle();
    EXPECT_EQ(window.messages, std::vector<uint>{kxm::EndElementsDialog});

    // far is still selected from the first pick, so with Ctrl down the same click removes it
    // instead of selecting it again.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    Pick(85, 40);
    EXPECT_FALSE(IsSelected(far));
}

TEST_F(KxElementsSelDialogTest, EmptySpaceClearsTheSelectionAndPassesTheClickOn)
{
    sheet->SelectElement(far);
    D& d = Pick(60, 5);
    EXPECT_TRUE(d.GetElements().empty());
    EXPECT_FALSE(IsSelected(far));
    Settle();
    // Unlike the pick of a single element, a miss sends InformTaskDialog before the end, which is
    // how the click is passed on.
    EXPECT_EQ(window.messages, (std::vector<uint>{kxm::InformTaskDialog, kxm::EndElementsDialog}));
}

TEST_F(KxElementsSelDialogTest, ATaskThatWantsSymbolsSeesSymbolsOnly)
{
    tagDRAWDESC* taken = nullptr;
    sheet->SelectElement(far);
    // All three elements lie at this point, but the wanted type leaves one, so it is taken at once
    // as a single hit would be. Because forTask is 1, far also stays selected although Ctrl is not
    // down.
    Pick(20, 20, kDrawSymbol, 1, &taken);
    EXPECT_EQ(taken, symbol);
    EXPECT_FALSE(IsSelected(symbol)) << "a task gets the element, the selection stays";
    EXPECT_TRUE(IsSelected(far));
}

TEST_F(KxElementsSelDialogTest, RowTextsShowNamesAndTheServiceAddressWithoutItsQuery)
{
    // The element text has three parts split by bars. The row shows the middle one, cut at the
    // question mark, and its own last column stays empty because this element has no layer.
    const std::u16string wmsText = u"Karte|https://example.org/wms?SERVICE=WMS&LAYERS=a|x";
    tagDRAWDESC* wms = KxDrawBase::AllocElement(kDrawWMS, std::int64_t(wmsText.size()));
    std::copy(wmsText.begin(), wmsText.end(), KxDrawDesc::TextAt(wms, KxDrawDesc::kWMSSlots));
    EXPECT_EQ(D::RowText(wms), QStringLiteral("WMS|https://example.org/wms|"));
    // The element was never added to a sheet, so the test has to free it.
    KxDrawBase::FreeElement(wms);

    // A bar inside a text element ends what the row shows: "P12|Grenzstein" gives P12, so the rest
    // cannot slip into the next column.
    tagDRAWDESC* text = kxsheettest::Text(u"P12|Grenzstein", 0, 0, 0);
    EXPECT_EQ(D::RowText(text), QStringLiteral("TEXT|P12|"));
    KxDrawBase::FreeElement(text);
}

TEST_F(KxElementsSelDialogTest, TheStarterMakesTheMoveTheWheelScalingAndThePickList)
{
    KxSelectionTaskStarter& starter = KxSelectionTaskStarter::Instance();
    const std::unique_ptr<KxDrawDialogLink> move = starter.StartShiftSel(&window, sheet, 1, 10, 20, 0, 33124);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetTaskID(), 33124u);
    const std::unique_ptr<KxDrawDialogLink> wheel = starter.StartDynScaleSel(&window, sheet, 0, 33117);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetTaskID(), 33117u);
    tagDRAWDESC* found = nullptr;
    // The starter hands back a pointer the caller must own. The pick is made for a task, so far
    // arrives through found during the call.
    std::unique_ptr<KxElementsSelLink> link(starter.StartElementsSel(&window, sheet, 85, 40, 0.5, 0, 1, 0, &found));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(found, far);
    EXPECT_EQ(link->GetPickedElement(), far);
    EXPECT_DOUBLE_EQ(link->GetCatchRadius(), 0.5);

    // The installed starter is global to the process, so the previous one is put back for the
    // tests that follow. The check between is an EXPECT, which lets the restore run even when it
    // fails.
    KxDrawTaskStarter* previous = KxDrawTaskStarter::Get();
    KxDrawInstallSelectionTaskStarter();
    EXPECT_EQ(KxDrawTaskStarter::Get(), &starter);
    KxDrawTaskStarter::Install(previous);
}
} // namespace kxelementsseldialogtest
