// Taking properties over from a picked element: what is read from each kind of element record, the rows listed
// for it and when they apply, the digits of a dimension text; and the flow on a plan view - command 10512 opens
// the child, a click on the view picks through the running task, OK hands the ticked layer, colour, weight and
// rows to the task, Cancel hands nothing, the child is deleted later and the task's sheet lock stays.

#include "engine/KxImportedProperties.h"
#include "engine/ui/KxImportPropertiesDialog.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kximportpropertiestest
{
using kxviewtest::KxPlanViewTest;
using Props = KxImportedProperties;

constexpr unsigned kTaskTemplate = 4895;
constexpr std::uint32_t kGreenWeight3 =
    KxLayer::kPenInfo | KxLayer::kPenColorGiven | 0x00FF00u | KxLayer::kPenWeightGiven | (3u << 24);

/// An element record of its own, freed with the test.
struct Own
{
    explicit Own(tagDRAWDESC* element) : e(element) {}
    ~Own() { KxDrawBase::FreeElement(e); }
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;
    double* d() const { return KxDrawDesc::Slots(e); }
    tagDRAWDESC* e;
};

tagDRAWDESC* TextOf(const std::u16string& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
    std::memcpy(KxDrawBase::GetPointersOfElement(e, nullptr), text.c_str(), 2 * text.size());
    return e;
}

// Digits after the last comma or point; other characters after it are skipped.
TEST(KxImportedPropertiesTest, CountDecimalsCountsDigitsAfterTheLastSeparator)
{
    const struct
    {
        const char* text;
        int decimals;
    } cases[] = {{"1,234", 3}, {"12", 0}, {"", 0}, {"1.5,25", 2}, {"2.5 m", 1}, {"3,1415926", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(Props::CountDecimals(QString::fromLatin1(c.text)), c.decimals) << c.text;
}

// A dimension task reads a text's decimals (at most 6) and its transparency (not transparent only for background
// mode 2); height and slant as for every task.
TEST(KxImportedPropertiesTest, DimensionTaskReadsDecimalsOfTheTextAtMostSix)
{
    Own text(TextOf(u"3,1415926"));
    text.d()[KxDrawDesc::kTextHeight] = 0.25;
    text.d()[KxDrawDesc::kTextSlant] = -30.0;
    text.d()[KxDrawDesc::kTextBackMode] = 2.0;
    const Props p = Props::Read(text.e, 0.0, 102);
    EXPECT_EQ(p.m_nSrcDecimals, 6);
    EXPECT_EQ(p.m_bSrcTransparent, 0);
    EXPECT_DOUBLE_EQ(p.m_dSrcTextHeight, 2.5);
    EXPECT_DOUBLE_EQ(p.m_dSrcSlant, 330.0);
    EXPECT_EQ(p.m_bSrcWeightApplies, 0);

    Own shortText(TextOf(u"12,5"));
    EXPECT_EQ(Props::Read(shortText.e, 0.0, 100).m_nSrcDecimals, 1);
    EXPECT_EQ(Props::Read(shortText.e, 0.0, 100).m_bSrcTransparent, 1);
}

// Colour source and weight entry from the pen: an own colour is 2 with its RGB, else 1 with the layer's colour;
// weight index i is entry i + 2, by layer entry 1. Rotations are referred to the world and kept in 0..360.
TEST(KxImportedPropertiesTest, SymbolGivesPenSourcesAndWorldRotation)
{
    KxLayer layer(QStringLiteral("QUELLE"), 0);
    layer.SetColor(0x123456);
    Own symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    symbol.e->pLayer = &layer;
    symbol.e->dwPen = kGreenWeight3;
    symbol.d()[3] = 0.3;
    symbol.d()[4] = 30.0;
    Props p = Props::Read(symbol.e, 50.0, 2);
    EXPECT_EQ(p.m_nSrcKind, 2);
    EXPECT_EQ(p.m_pSrcLayer, &layer);
    EXPECT_EQ(p.m_nSrcColor, 2);
    EXPECT_EQ(p.m_crSrc, 0x00FF00u);
    EXPECT_EQ(p.m_nSrcWeight, 5);
    EXPECT_DOUBLE_EQ(p.m_dSrcSymbolAngle, 340.0);
    EXPECT_DOUBLE_EQ(p.m_dSrcSymbolSize, 3.0);

    symbol.e->dwPen = KxLayer::kPenInfo;
    p = Props::Read(symbol.e, 0.0, 2);
    EXPECT_EQ(p.m_nSrcColor, 1);
    EXPECT_EQ(p.m_crSrc, 0x123456u);
    EXPECT_EQ(p.m_nSrcWeight, 1);
    const std::vector<Props::Row> rows = p.Rows(2, 0.0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Drehung (°)"));
    EXPECT_EQ(rows[0].key, 5);
    EXPECT_EQ(rows[0].value, QStringLiteral("30.000"));
    EXPECT_EQ(rows[1].key, 6);
    EXPECT_EQ(rows[1].value, QStringLiteral("3.000"));
    EXPECT_EQ(rows[2].key, 7);
}

// A negative pattern rotation is referred to the longest side of the outline: the longest side of this area runs
// at 90 degrees, so -30 becomes -30 - 90 + 360 = 240.
TEST(KxImportedPropertiesTest, AreaRotationRelativeToTheLongestSide)
{
    Own area(kxseltest::Line({{0.0, 0.0}, {1.0, 0.0}, {1.0, 5.0}, {0.0, 5.0}}, kDrawArea));
    const std::int64_t slot = KxDrawDesc::LineFactorSlot(4);
    area.d()[slot + 4] = -30.0;
    *KxDrawDesc::IntSlot(area.e, slot + 1) = 1;
    Props p = Props::Read(area.e, 0.0, 4);
    EXPECT_DOUBLE_EQ(p.m_dSrcPatternAngle, 240.0);
    EXPECT_EQ(p.m_bSrcLongestSide, 1);
    EXPECT_EQ(p.m_bSrcBorder, 1);
    area.d()[slot + 4] = 45.0;
    p = Props::Read(area.e, 0.0, 4);
    EXPECT_DOUBLE_EQ(p.m_dSrcPatternAngle, 45.0);
    EXPECT_EQ(p.m_bSrcLongestSide, 0);
    const std::vector<Props::Row> rows = p.Rows(4, 0.0);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value, QStringLiteral("Von Layer"));
    EXPECT_EQ(rows[4].key, 24);
    EXPECT_EQ(rows[5].value, QStringLiteral("Nein"));
    EXPECT_EQ(rows[6].value, QStringLiteral("Ja"));
}

// Image colours: original when a stored gradient colour is negative, else the gradient with an own pen colour,
// else by layer.
TEST(KxImportedPropertiesTest, ImageColourSourceFollowsGradientAndPen)
{
    Own image(KxDrawBase::AllocElement(kDrawImage, 0));
    image.d()[4] = -1.0;
    image.d()[5] = 255.0;
    image.e->dwPen = KxLayer::kPenColorGiven;
    EXPECT_EQ(Props::Read(image.e, 0.0, 5).m_nSrcImageColor, 0);
    image.d()[4] = 65280.0;
    Props p = Props::Read(image.e, 0.0, 5);
    EXPECT_EQ(p.m_nSrcImageColor, 1);
    EXPECT_EQ(p.m_crSrcImageFrom, 65280u);
    EXPECT_EQ(p.m_crSrcImageTo, 255u);
    image.e->dwPen = KxLayer::kPenInfo;
    p = Props::Read(image.e, 0.0, 5);
    EXPECT_EQ(p.m_nSrcImageColor, 2);
    EXPECT_EQ(p.Rows(5, 2.5)[3].value, QStringLiteral("Von Layer"));
    EXPECT_EQ(p.Rows(5, 2.5)[1].value, QStringLiteral("2.500"));
}

// The list applies to the task's own kind, to texts for dimension tasks and to the dimension tasks' pairs; colour
// and weight never for images. A dimension task names the kind as a dimension of it.
TEST(KxImportedPropertiesTest, ListAndPenApplyByPickedAndCallingKind)
{
    const struct
    {
        int kind;
        int caller;
        int list;
        int pen;
    } cases[] = {{1, 1, 1, 1}, {2, 1, 0, 1}, {3, 100, 1, 1}, {1, 101, 1, 1}, {2, 102, 1, 1}, {4, 103, 1, 1},
                 {2, 101, 0, 1}, {5, 5, 1, 0}, {1, 6, 0, 0}, {6, 1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Props::ListApplies(c.kind, c.caller), c.list) << c.kind << " " << c.caller;
        EXPECT_EQ(Props::PenApplies(c.kind, c.caller), c.pen) << c.kind << " " << c.caller;
    }
    EXPECT_EQ(Props::KindText(3, 102), QStringLiteral("Bemaßung (Textelement)"));
    EXPECT_EQ(Props::KindText(7, 7), QStringLiteral("Böschung"));
}

// A text picked by a dimension task lists the six dimension rows; by a text task the eleven text rows.
TEST(KxImportedPropertiesTest, TextRowsDependOnTheCallingTask)
{
    Own text(TextOf(u"12,50"));
    text.d()[KxDrawDesc::kTextBackMode] = 0.0;
    text.d()[KxDrawDesc::kTextBackColor] = double(0x0000FF);
    std::vector<Props::Row> rows = Props::Read(text.e, 0.0, 102).Rows(102, 0.0);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].key, 100);
    EXPECT_EQ(rows[5].name, QStringLiteral("Rundung"));
    EXPECT_EQ(rows[5].value, QStringLiteral("2"));
    rows = Props::Read(text.e, 0.0, 3).Rows(3, 0.0);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[7].key, 31);
    EXPECT_EQ(rows[7].value, QStringLiteral("Transparent"));
    EXPECT_EQ(rows[8].value, QStringLiteral("RGB(255,0,0)"));
}

/// A polyline task that records the rows it is handed and opens its pen to the tests.
class KxTakeOverTask : public KxDrawDialog
{
public:
    KxTakeOverTask(kxw::Wnd* parent, KxDrawSheet* sheet, int kind) : KxDrawDialog(kTaskTemplate, parent)
    {
        SetSheet(sheet);
        m_nImportKind = kind;
    }
    void TakeImportedValue(int key, const KxImportedProperties&) override { keys.push_back(key); }
    using KxDrawDialog::m_nPen;
    std::vector<int> keys;
};

class KxImportPropertiesDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kTaskTemplate, u"Zeichenaufgabe")
                                                        .size(120, 40)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 20, 50, 14));
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
        auto layer = std::make_unique<KxLayer>(QStringLiteral("QUELLE"), 0);
        layer->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        source = layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
        line = kxseltest::Line({{10.0, 10.0}, {30.0, 10.0}});
        line->pLayer = source;
        line->dwPen = kGreenWeight3;
        sheet->AddElement(line, 0);
        Picture();
    }

    /// The task runs on the view with the child opened through command 10512.
    KxTakeOverTask* StartTask(int kind)
    {
        auto dialog = std::make_unique<KxTakeOverTask>(&view, sheet, kind);
        KxTakeOverTask* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        EXPECT_TRUE(raw->Create(kTaskTemplate, &view));
        raw->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
        return raw;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxDrawSheet* sheet = nullptr;
    KxLayer* source = nullptr;
    tagDRAWDESC* line = nullptr;
};

// A click on the view reaches the child through the running task: it picks the line and lists its rows; OK gives
// the task the layer, colour, weight and the ticked rows. The child is forgotten at once and deleted later, and
// the sheet stays locked for the task.
TEST_F(KxImportPropertiesDialogTest, OkHandsTheTickedPropertiesToTheTask)
{
    KxTakeOverTask* task = StartTask(1);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(task->WantElement(), 0u);
    EXPECT_EQ(child->IsListShown(), 0);
    Press(ClientOf(20.0, 10.0), Qt::LeftButton);
    ASSERT_EQ(child->GetPicked(), line);
    EXPECT_EQ(child->GetDlgItemText(KxImportPropertiesDialog::kKindText), QStringLiteral("Polylinie"));
    EXPECT_EQ(child->GetDlgItemText(KxImportPropertiesDialog::kLayerName), QStringLiteral("QUELLE"));
    ASSERT_EQ(child->IsListShown(), 1);
    KxListCtrl* list = child->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->SetCheck(0, 1);
    list->SetCheck(2, 1);
    const QPointer<QWidget> window = child->GetWidget();

    child->OnOK();
    EXPECT_EQ(task->GetImportDialog(), nullptr);
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(task->GetLayer(), source);
    EXPECT_EQ(task->m_nPen & (KxLayer::kPenColorGiven | KxLayer::kPenRgbMask), KxLayer::kPenColorGiven | 0x00FF00u);
    EXPECT_EQ(KxLayer::ExtractWeightInfo(task->m_nPen), 3);
    EXPECT_EQ(task->keys, (std::vector<int>{15, 18}));
    Settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(sheet->IsLocked(), 1);
    EXPECT_EQ(view.IsTaskRunning(), 1);
    task->OnCancel();
    Settle();
    EXPECT_EQ(sheet->IsLocked(), 0);
}

// Cancel and unticked boxes hand nothing over; a task whose child runs opens no second one.
TEST_F(KxImportPropertiesDialogTest, CancelAndUntickedBoxesTakeNothing)
{
    KxTakeOverTask* task = StartTask(1);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr);
    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    EXPECT_EQ(task->GetImportDialog(), child);
    const std::uint32_t pen = task->m_nPen;
    Press(ClientOf(20.0, 10.0), Qt::LeftButton);
    child->GetList()->SetCheck(0, 1);
    child->OnCancel();
    EXPECT_EQ(task->GetImportDialog(), nullptr);
    EXPECT_EQ(task->m_nPen, pen);
    EXPECT_TRUE(task->keys.empty());

    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    child = task->GetImportDialog();
    ASSERT_NE(child, nullptr);
    Press(ClientOf(20.0, 10.0), Qt::LeftButton);
    child->CheckDlgButton(KxImportPropertiesDialog::kLayerCheck, 0);
    child->CheckDlgButton(KxImportPropertiesDialog::kColorCheck, 0);
    child->CheckDlgButton(KxImportPropertiesDialog::kWeightCheck, 0);
    child->OnOK();
    EXPECT_NE(task->GetLayer(), source);
    EXPECT_EQ(task->m_nPen, pen);
    task->OnCancel();
    Settle();
}

// A click on nothing leaves the child waiting; a polyline picked by a symbol task shows no list and hands no rows.
TEST_F(KxImportPropertiesDialogTest, MissAndForeignKindListNothing)
{
    KxTakeOverTask* task = StartTask(2);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr);
    Press(ClientOf(20.0, 40.0), Qt::LeftButton);
    EXPECT_EQ(child->GetPicked(), nullptr);
    Press(ClientOf(20.0, 10.0), Qt::LeftButton);
    ASSERT_EQ(child->GetPicked(), line);
    EXPECT_EQ(child->IsListShown(), 0);
    child->GetList()->SetCheck(0, 1);
    EXPECT_TRUE(child->TakenKeys().empty());
    child->OnOK();
    EXPECT_TRUE(task->keys.empty());
    EXPECT_EQ(task->GetLayer(), source);
    task->OnCancel();
    Settle();
}

// An image handed over with the click hides the colour and weight controls and clears their take flags; the rows
// of the image are listed for an image task.
TEST_F(KxImportPropertiesDialogTest, PickedImageHidesColourAndWeight)
{
    KxTakeOverTask* task = StartTask(5);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr);
    Own image(KxDrawBase::AllocElement(kDrawImage, 0));
    image.e->pLayer = source;
    child->CatchCoords(20.0, 10.0, 1.0, 2, nullptr, 0.0, image.e);
    EXPECT_EQ(child->GetPicked(), nullptr);
    child->CatchCoords(20.0, 10.0, 1.0, 1, nullptr, 0.0, image.e);
    ASSERT_EQ(child->GetPicked(), image.e);
    EXPECT_EQ(child->TakesColor(), 0);
    EXPECT_EQ(child->TakesWeight(), 0);
    for (int id : {KxImportPropertiesDialog::kColorCheck, KxImportPropertiesDialog::kWeightCheck})
        EXPECT_TRUE(child->GetDlgItem(id)->GetWidget()->isHidden()) << id;
    EXPECT_FALSE(child->GetDlgItem(KxImportPropertiesDialog::kLayerCheck)->GetWidget()->isHidden());
    EXPECT_EQ(child->GetList()->GetItemCount(), 4);
    child->OnCancel();
    task->OnCancel();
    Settle();
}
} // namespace kximportpropertiestest
