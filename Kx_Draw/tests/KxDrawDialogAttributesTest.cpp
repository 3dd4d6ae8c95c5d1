// The layer, pen, line type and font of a drawing task: the pen put on an edited element, the transfer from and onto
// element records (text factors clamped and kept), the attribute text, the kind filter over the selection, the
// checks of a switched-off layer and of locked selected elements with their questions, and the layer box.

#include "engine/ui/KxDrawDialog.h"

#include "KxDrawViewTestSupport.h"
#include "testsupport/KxModalDriverGTest.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxModalDriver.h"

#include <QAction>
#include <QIcon>
#include <QApplication>
#include <QWidget>
#include <memory>
#include <set>

namespace kxdrawdialogattributestest
{
using kxviewtest::KxPlanViewTest;

constexpr unsigned kFullTemplate = 4892;
constexpr unsigned kPlainTemplate = 4893;
constexpr int kBarPlaceholder = 11930;
constexpr std::uint32_t kByLayer = KxLayer::kPenInfo;

/// A task dialog that routes its layer box to the base and opens its protected parts to the tests.
class KxAttributeTaskDialog : public KxDrawDialog
{
public:
    KxAttributeTaskDialog(kxw::Wnd* parent, KxDrawSheet* sheet) : KxDrawDialog(kFullTemplate, parent)
    {
        SetSheet(sheet);
    }
    using KxDrawDialog::FillLayerBox;
    using KxDrawDialog::FillLayers;
    using KxDrawDialog::InitLayerBarCtrl;
    using KxDrawDialog::m_barLayers;
    using KxDrawDialog::SelectLayer;
    using KxDrawDialog::ShowAttributes;
    using KxDrawDialog::IsVariousLayer;
    using KxDrawDialog::m_bColorFromOrig;
    using KxDrawDialog::m_bEditRestricted;
    using KxDrawDialog::m_bLineTypeFromOrig;
    using KxDrawDialog::m_bWeightFromOrig;
    using KxDrawDialog::m_boxLayers;
    using KxDrawDialog::m_dSlant;
    using KxDrawDialog::m_dWidthFactor;
    using KxDrawDialog::m_nFont;
    using KxDrawDialog::m_nPen;
    using KxDrawDialog::m_pLineType;
    using KxDrawDialog::m_pSelLayer;
    using KxDrawDialog::OnNeedTipText;
    KXW_DECLARE_MAP();
};

KXW_MAP(KxAttributeTaskDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxAttributeTaskDialog::OnLayerChanged);

class KxDrawDialogAttributesTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kFullTemplate, u"Zeichenaufgabe")
                                                        .size(160, 80)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 60, 50, 14)
                                                        .button(IDCANCEL, u"Abbrechen")
                                                        .at(65, 60, 50, 14)
                                                        .dropList(int(KxDrawDialog::kLayerBox))
                                                        .at(10, 10, 100, 80)
                                                        .button(int(KxDrawDialog::kStyleButton), u"Stift...")
                                                        .at(115, 10, 40, 14)
                                                        .label(int(KxDrawDialog::kFontText), u"")
                                                        .at(10, 30, 100, 10)
                                                        .label(kBarPlaceholder, u"")
                                                        .at(115, 30, 30, 20));
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kPlainTemplate, u"Zeichenaufgabe")
                                                        .size(120, 40)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 20, 50, 14));
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }

    /// A temporary layer of the sheet's layer table.
    KxLayer* AddLayer(const QString& name, int visible, int locked)
    {
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(visible);
        layer->SetLock(locked);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    /// Puts the element on the layer and into the sheet; selected when asked.
    tagDRAWDESC* Place(tagDRAWDESC* e, KxLayer* layer, bool select)
    {
        e->pLayer = layer;
        e->dwPen = kByLayer;
        sheet->AddElement(e, 0);
        if (select) sheet->SelectElement(e);
        return e;
    }
    tagDRAWDESC* PlaceLine(KxLayer* layer, bool select = true, unsigned type = kDrawPolyline)
    {
        return Place(kxseltest::Line({{10.0, 10.0}, {20.0, 15.0}}, type), layer, select);
    }

    KxDrawSheet* sheet = nullptr;
};

/// An application with a shown main window, over which the questions appear.
struct BoxWindow
{
    BoxWindow()
    {
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
    }
    ~BoxWindow() { app.SetMainWnd(nullptr); }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;
    KxWinApp app;
    kxw::Wnd main;
};

/// A text record of its own (not in a sheet), freed with the test.
struct OwnText
{
    OwnText() : e(kxseltest::Text(0.0, 0.0, 3)) {}
    ~OwnText() { KxDrawBase::FreeElement(e); }
    OwnText(const OwnText&) = delete;
    OwnText& operator=(const OwnText&) = delete;
    double Slot(int slot) const { return KxDrawDesc::Slots(e)[slot]; }
    tagDRAWDESC* e;
};

// The pen for an edited element: the task's own pen unless colour or weight are kept from the original; a kept
// colour brings its individual-colour bit along, a kept weight its index, an index beyond the scale counts as 1.
TEST_F(KxDrawDialogAttributesTest, PenOfAnEditedElementTakesKeptColourAndWeightFromIt)
{
    KxAttributeTaskDialog dialog(&view, sheet);
    const std::uint32_t task = KxLayer::ComposeWeightColor(0x0000FF, 0, 7, 0, 1);     // red, weight 7
    const std::uint32_t element = KxLayer::ComposeWeightColor(0x00FF00, 0, 4, 0, 1);  // green, weight 4
    const std::uint32_t elementByLayer = KxLayer::ComposeWeightColor(0x00FF00, 1, 0, 1, 1);
    const std::uint32_t oversized = KxLayer::kPenInfo | KxLayer::kPenWeightGiven | (12u << 24);
    struct Case
    {
        int colour;
        int weight;
        std::uint32_t original;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, element, task},
        {0, 0, elementByLayer, task},
        {0, 1, element, KxLayer::ComposeWeightColor(0x0000FF, 0, 4, 0, 1)},
        {0, 1, elementByLayer, KxLayer::ComposeWeightColor(0x0000FF, 0, 0, 1, 1)},
        {0, 1, oversized, KxLayer::ComposeWeightColor(0x0000FF, 0, 1, 0, 1)},
        {1, 0, element, KxLayer::ComposeWeightColor(0x00FF00, 0, 7, 0, 1)},
        {1, 0, elementByLayer, KxLayer::ComposeWeightColor(0x00FF00, 1, 7, 0, 1)},
        {1, 1, element, element},
    };
    dialog.m_nPen = task;
    for (const Case& c : cases) {
        dialog.m_bColorFromOrig = c.colour;
        dialog.m_bWeightFromOrig = c.weight;
        EXPECT_EQ(dialog.GetPen(c.original), c.expected) << c.colour << c.weight << " " << std::hex << c.original;
    }
}

// A text takes the font number (its decoration stays) and the clamped factors, which the dialog keeps; the text's
// pen loses the information bit. Without a layer the task takes the first layer of the table.
TEST_F(KxDrawDialogAttributesTest, TextTakesClampedFactorsAndLosesPenInformation)
{
    KxAttributeTaskDialog dialog(&view, sheet);
    OwnText text;
    KxDrawDesc::SetFontCode(text.e, 31);  // font 1 in a frame
    dialog.m_nFont = 4;
    dialog.m_dWidthFactor = 7.0;
    dialog.m_dSlant = 45.0;
    dialog.m_nPen = KxLayer::ComposeWeightColor(0x0000FF, 0, 3, 0, 1);
    ASSERT_EQ(dialog.GetLayer(), nullptr);
    dialog.SetAttributesTo(text.e, nullptr);

    EXPECT_EQ(text.Slot(KxDrawDesc::kTextWidth), 5.0);
    EXPECT_EQ(text.Slot(KxDrawDesc::kTextSlant), 60.0);
    EXPECT_EQ(dialog.m_dWidthFactor, 5.0);
    EXPECT_EQ(dialog.m_dSlant, 60.0);
    EXPECT_EQ(KxDrawDesc::FontCode(text.e), 34u);
    EXPECT_EQ(text.e->dwPen, dialog.m_nPen & ~KxLayer::kPenInfo);
    ASSERT_NE(dialog.GetLayer(), nullptr);
    EXPECT_EQ(text.e->pLayer, dialog.GetLayer());
    EXPECT_EQ(dialog.GetLayer(), sheet->GetLayers()->GetLayer(0, 0));

    dialog.m_dWidthFactor = 0.05;
    dialog.m_dSlant = 130.0;
    dialog.SetAttributesTo(text.e, nullptr);
    EXPECT_EQ(text.Slot(KxDrawDesc::kTextWidth), 0.2);
    EXPECT_EQ(text.Slot(KxDrawDesc::kTextSlant), 120.0);
}

// A line keeps the original's line type only when the task says so; the attributes read from a line and a text
// come back onto new records unchanged.
TEST_F(KxDrawDialogAttributesTest, LineTypeAndAttributesTravelBetweenElements)
{
    KxAttributeTaskDialog dialog(&view, sheet);
    KxLayer* layer = AddLayer(QStringLiteral("GRENZE"), 1, 0);
    // Line types are only passed on, never read: a marker address stands for one.
    auto* ownType = reinterpret_cast<KxLineType*>(0x40);
    tagDRAWDESC* original = kxseltest::Line({{10.0, 10.0}, {20.0, 15.0}}, kDrawArea);
    original->pLayer = layer;
    original->dwPen = KxLayer::ComposeWeightColor(0xFF0000, 0, 5, 0, 1);
    original->pResource = ownType;

    dialog.GetAttributesOf(original);
    EXPECT_EQ(dialog.GetLayer(), layer);
    EXPECT_EQ(dialog.m_nPen, original->dwPen);
    EXPECT_EQ(dialog.m_pLineType, ownType);

    tagDRAWDESC* made = kxseltest::Line({{0.0, 0.0}, {1.0, 1.0}});
    dialog.m_pLineType = nullptr;
    for (const int keep : {0, 1}) {
        dialog.m_bLineTypeFromOrig = keep;
        made->pResource = reinterpret_cast<void*>(0x10);
        dialog.SetAttributesTo(made, original);
        EXPECT_EQ(made->pResource, keep ? static_cast<void*>(ownType) : nullptr) << keep;
        EXPECT_EQ(made->pLayer, layer);
        EXPECT_EQ(made->dwPen, original->dwPen);
    }
    KxDrawBase::FreeElement(made);
    KxDrawBase::FreeElement(original);

    OwnText source;
    KxDrawDesc::SetFontCode(source.e, 7);
    KxDrawDesc::Slots(source.e)[KxDrawDesc::kTextWidth] = 1.5;
    KxDrawDesc::Slots(source.e)[KxDrawDesc::kTextSlant] = 75.0;
    dialog.GetAttributesOf(source.e);
    OwnText copy;
    dialog.SetAttributesTo(copy.e, nullptr);
    EXPECT_EQ(KxDrawDesc::FontCode(copy.e), 7u);
    EXPECT_EQ(copy.Slot(KxDrawDesc::kTextWidth), 1.5);
    EXPECT_EQ(copy.Slot(KxDrawDesc::kTextSlant), 75.0);
}

// The layer's colour and line type stand for the task's when it has its own layer, else those of the first layer.
TEST_F(KxDrawDialogAttributesTest, LayerColourAndStyleComeFromTheTaskLayerOrTheFirst)
{
    KxAttributeTaskDialog dialog(&view, sheet);
    KxLayers* layers = sheet->GetLayers();
    KxLayer* first = layers->GetLayer(0, 0);
    KxLayer* own = AddLayer(QStringLiteral("FARBIG"), 1, 0);
    own->SetColor(0x123456);
    own->SetStyleName(QStringLiteral("2"));
    KxLineTypes* types = sheet->GetLineTypes() ? sheet->GetLineTypes() : KxCoreServices::Get().GetLineTypes();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(types->GetLineType(QStringLiteral("2"), 0), nullptr);
    ASSERT_NE(first->GetStyleName(), QStringLiteral("2"));
    ASSERT_NE(types->GetLineType(first->GetStyleName(), 0), nullptr);

    EXPECT_EQ(dialog.GetLayerColor(), first->GetColor());
    EXPECT_EQ(dialog.GetLayerStyle(), types->GetLineType(first->GetStyleName(), 0));
    dialog.SetLayer(own);
    EXPECT_EQ(dialog.GetLayerColor(), 0x123456u);
    EXPECT_EQ(dialog.GetLayerStyle(), types->GetLineType(QStringLiteral("2"), 0));
}

// The attribute text names the colour source, the weight when the pen carries weight information, and the line
// type when the dialog has the line-type button: the default pen reads three times "Von Layer".
TEST_F(KxDrawDialogAttributesTest, AttributeTextNamesColourWeightAndLineType)
{
    KxAttributeTaskDialog full(&view, sheet);
    ASSERT_TRUE(full.Create(kFullTemplate, &view));
    EXPECT_EQ(full.GetAttributeText(), QStringLiteral("Von Layer, Von Layer, Von Layer"));
    full.m_nPen = KxLayer::ComposeWeightColor(0x0000FF, 0, 3, 0, 1);
    EXPECT_EQ(full.GetAttributeText(), QStringLiteral("Individuell, 0.25 mm, Von Layer"));
    full.m_bColorFromOrig = 1;
    full.m_bWeightFromOrig = 1;
    EXPECT_EQ(full.GetAttributeText(), QStringLiteral("Von Original, Von Original, Von Layer"));

    KxDrawDialog plain(kPlainTemplate, &view);
    plain.SetSheet(sheet);
    ASSERT_TRUE(plain.Create(kPlainTemplate, &view));
    EXPECT_EQ(plain.GetAttributeText(), QStringLiteral("Von Layer, Von Layer"));
}

// The font text shows number, whole slant and width factor once the dialog is initialised; a font number outside
// 0..9 empties it.
TEST_F(KxDrawDialogAttributesTest, FontTextShowsTheTextFont)
{
    KxAttributeTaskDialog dialog(&view, sheet);
    ASSERT_TRUE(dialog.Create(kFullTemplate, &view));
    dialog.m_nFont = 2;
    dialog.m_dSlant = 74.5;
    dialog.m_dWidthFactor = 0.8;
    dialog.ShowAttributes();
    EXPECT_EQ(dialog.GetDlgItemText(int(KxDrawDialog::kFontText)), QStringLiteral("Nr. 2 (75°, 0.800)"));
    dialog.m_nFont = 12;
    dialog.ShowAttributes();
    EXPECT_EQ(dialog.GetDlgItemText(int(KxDrawDialog::kFontText)), QString());
}

// The kind filter: kinds 2 and 3 let only symbols and texts through, counted once per change of the filter; after
// ResetFilters every selected element passes. The walk ends with null and starts again.
TEST_F(KxDrawDialogAttributesTest, SelectionFilterLetsOnlyTheChosenKindsThrough)
{
    KxLayer* layer = AddLayer(QStringLiteral("FILTER"), 1, 0);
    tagDRAWDESC* line = PlaceLine(layer);
    tagDRAWDESC* area = PlaceLine(layer, true, kDrawArea);
    tagDRAWDESC* text = Place(kxseltest::Text(30.0, 30.0, 2), layer, true);
    tagDRAWDESC* symbol = Place(kxseltest::Bare(kDrawSymbol), layer, true);
    PlaceLine(layer, false);  // not selected: never passes
    KxAttributeTaskDialog dialog(&view, sheet);

    const auto walk = [&dialog] {
        std::set<tagDRAWDESC*> seen;
        for (tagDRAWDESC* e = dialog.FirstFit(); e; e = dialog.NextFit())
            seen.insert(e);
        return seen;
    };
    EXPECT_EQ(dialog.GetFitCount(), 4);
    dialog.SubSelect(kDrawSymbol);
    dialog.SubSelect(kDrawText);
    EXPECT_EQ(dialog.GetFitCount(), 2);
    EXPECT_EQ(walk(), (std::set<tagDRAWDESC*>{text, symbol}));
    EXPECT_EQ(dialog.NextFit(), text < symbol ? text : symbol);  // after the end the walk starts again
    dialog.ResetFilters();
    EXPECT_EQ(dialog.GetFitCount(), 4);
    EXPECT_EQ(walk(), (std::set<tagDRAWDESC*>{line, area, text, symbol}));
}

// The task's layer from the selection: the one layer all passing elements share, else none.
TEST_F(KxDrawDialogAttributesTest, LayerFromSelectionOnlyWhenAllShareOne)
{
    KxLayer* first = AddLayer(QStringLiteral("EINS"), 1, 0);
    KxLayer* second = AddLayer(QStringLiteral("ZWEI"), 1, 0);
    PlaceLine(first);
    Place(kxseltest::Text(30.0, 30.0, 2), second, true);
    KxAttributeTaskDialog dialog(&view, sheet);
    dialog.SubSelect(kDrawPolyline);
    dialog.SetLayerFromSelected();
    EXPECT_EQ(dialog.GetLayer(), first);
    EXPECT_EQ(dialog.m_pSelLayer, first);
    dialog.ResetFilters();
    dialog.SetLayerFromSelected();
    EXPECT_EQ(dialog.GetLayer(), nullptr);
    EXPECT_EQ(dialog.m_pSelLayer, nullptr);
}

// Locked selected elements: all of three locked is refused with a message; one of three locked asks with both
// numbers and goes on only with "&Ja"; no lock or no selection asks nothing.
TEST_F(KxDrawDialogAttributesTest, LockedSelectionIsRefusedOrAsked)
{
    BoxWindow window;
    KxLayer* locked = AddLayer(QStringLiteral("GESPERRT"), 1, 1);
    KxLayer* open = AddLayer(QStringLiteral("OFFEN"), 1, 0);
    KxAttributeTaskDialog dialog(&view, sheet);
    {
        kxw::test::ModalDriver modal;
        EXPECT_EQ(dialog.CheckLayerLock(), 1);
        PlaceLine(open);
        EXPECT_EQ(dialog.CheckLayerLock(), 1);
        EXPECT_TRUE(modal.boxes().empty());
    }
    sheet->ClearSelection();
    for (int i = 0; i < 3; ++i)
        PlaceLine(locked);
    {
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Alle ausgewählten Zeichenelemente sind gesperrt"), 1);
        EXPECT_EQ(dialog.CheckLayerLock(), 0);
        ASSERT_EQ(modal.boxes().size(), 1u);
        EXPECT_EQ(modal.boxes()[0].picture, 1105u);
    }
    sheet->ClearSelection();
    PlaceLine(locked);
    PlaceLine(open);
    PlaceLine(open);
    const QString asked = QStringLiteral(
        "Von den 3 ausgewählten Zeichenelementen sind 1 Zeichenelemente gesperrt (auf gesperrten Layern oder aus "
        "Querprofilen). Soll die Aufgabe trotzdem durchgeführt werden?");
    for (const auto& [answer, expected] : {std::pair{1, 1}, std::pair{-2, 0}, std::pair{2, 0}}) {
        kxw::test::ModalDriver modal;
        modal.onBox(asked, answer);
        EXPECT_EQ(dialog.CheckLayerLock(), expected) << answer;
        ASSERT_EQ(modal.boxes().size(), 1u);
        EXPECT_EQ(modal.boxes()[0].picture, 1090u);
    }
}

// The locked-selection command ends a running task only when the selection is refused.
TEST_F(KxDrawDialogAttributesTest, LockedCommandEndsTheTaskOnlyWhenRefused)
{
    BoxWindow window;
    KxLayer* locked = AddLayer(QStringLiteral("ZU"), 1, 1);
    for (const bool allLocked : {false, true}) {
        sheet->ClearSelection();
        PlaceLine(allLocked ? locked : AddLayer(QStringLiteral("AUF"), 1, 0));
        auto task = std::make_unique<KxAttributeTaskDialog>(&view, sheet);
        KxAttributeTaskDialog* dialog = task.get();
        dialog->SetTaskID(33151);
        view.m_pTaskDialog = std::move(task);
        ASSERT_TRUE(dialog->Create(kFullTemplate, &view));
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Alle ausgewählten Zeichenelemente sind gesperrt"), 1, allLocked ? 1 : 0);
        dialog->OnLocked();
        EXPECT_EQ(view.IsTaskRunning(33151), allLocked ? 0 : 1) << allLocked;
        if (!allLocked) dialog->OnCancel();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
}

// A switched-off layer: no question while it already holds elements of the sheet; otherwise "&1" switches it on,
// "&2" leaves it off and goes on, "&3" and closing keep the task (result 0) so that the user picks another layer.
TEST_F(KxDrawDialogAttributesTest, SwitchedOffLayerAsksUnlessItHoldsElements)
{
    BoxWindow window;
    KxAttributeTaskDialog dialog(&view, sheet);
    KxLayer* used = AddLayer(QStringLiteral("BENUTZT"), 0, 0);
    PlaceLine(used, false);
    {
        kxw::test::ModalDriver modal;
        EXPECT_EQ(dialog.CheckLayerIsOn(), 1);  // no task layer
        dialog.SetLayer(used);
        EXPECT_EQ(dialog.CheckLayerIsOn(), 1);
        EXPECT_TRUE(modal.boxes().empty());
        EXPECT_EQ(used->GetVisible(), 0);
    }
    struct Case
    {
        std::int64_t answer;
        int result;
        int visible;
    } cases[] = {{1, 1, 1}, {-2, 1, 0}, {-3, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        KxLayer* empty = AddLayer(QStringLiteral("LEER%1").arg(c.answer + 10), 0, 0);
        dialog.SetLayer(empty);
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Der Layer für das Zeichenelement ist ausgeschaltet"), c.answer);
        EXPECT_EQ(dialog.CheckLayerIsOn(), c.result) << c.answer;
        EXPECT_EQ(empty->GetVisible(), c.visible) << c.answer;
        ASSERT_EQ(modal.boxes().size(), 1u);
        EXPECT_EQ(modal.boxes()[0].labels, (QStringList{"&1", "&2", "&3"}));
        EXPECT_EQ(modal.boxes()[0].picture, 1085u);
    }
}

// The layer box lists the drawing data's items at their indexes, the extra item only when asked for; choosing an
// entry makes its layer the task's and the drawing data's current item. Restricted editing leaves the box empty.
TEST_F(KxDrawDialogAttributesTest, LayerBoxListsItemsAndChoosingOneMakesItCurrent)
{
    AddLayer(QStringLiteral("BOX1"), 1, 0);
    AddLayer(QStringLiteral("BOX2"), 1, 0);
    KxDrawData* data = sheet->GetData();
    for (const int various : {0, 1}) {
        KxAttributeTaskDialog dialog(&view, sheet);
        ASSERT_TRUE(dialog.Create(kFullTemplate, &view));
        const int listed = dialog.FillLayerBox(KxDrawDialog::kLayerBox, various);
        const int items = data->GetItemCount();
        ASSERT_GE(items, 3);
        EXPECT_EQ(listed, various ? items : items - 1) << various;
        for (int i = 0; i < listed; ++i)
            EXPECT_EQ(dialog.m_boxLayers.GetLBText(i), data->GetItemText(i)) << various << " " << i;

        dialog.SelectLayer(nullptr);
        EXPECT_EQ(dialog.IsVariousLayer(), various);
        dialog.m_boxLayers.SetCurSel(listed - 1);
        EXPECT_EQ(dialog.IsVariousLayer(), various);

        const int chosen = 1;
        dialog.m_boxLayers.UserSelect(chosen);
        QApplication::processEvents();
        EXPECT_EQ(dialog.GetLayer(), data->GetItemLayer(chosen));
        EXPECT_EQ(data->GetCurrentItem(), chosen);
        EXPECT_EQ(dialog.IsVariousLayer(), 0);

        dialog.m_bEditRestricted = 1;
        dialog.UpdateLayers();
        EXPECT_EQ(dialog.m_boxLayers.GetCount(), 0);
        EXPECT_EQ(dialog.FillLayers(), 0);
    }
}
// Tips: the tool bar's buttons their names; the layer box the full name of a selected layer that it cannot show,
// also as the box's own tool tip, and none for a name that fits; no tip for other controls.
TEST_F(KxDrawDialogAttributesTest, TipsNameTheButtonsAndALayerTooLongForTheBox)
{
    KxLayer* shortLayer = AddLayer(QStringLiteral("KURZ"), 1, 0);
    const QString longName = QStringLiteral("SEHR_LANGER_LAYERNAME_DER_NICHT_IN_DAS_FELD_PASST_") + QString(300, u'X');
    KxLayer* longLayer = AddLayer(longName, 1, 0);
    KxAttributeTaskDialog dialog(&view, sheet);
    ASSERT_TRUE(dialog.Create(kFullTemplate, &view));
    dialog.FillLayerBox(KxDrawDialog::kLayerBox, 0);
    QString tip;
    EXPECT_EQ(dialog.OnNeedTipText(KxDrawDialog::kNewLayerCommand, tip), 1);
    EXPECT_EQ(tip, QStringLiteral("Neuer Zeichnungslayer"));
    EXPECT_EQ(dialog.OnNeedTipText(KxDrawDialog::kImportPropsCommand, tip), 1);
    EXPECT_EQ(tip, QStringLiteral("Eigenschaften übernehmen"));
    tip.clear();
    EXPECT_EQ(dialog.OnNeedTipText(IDOK, tip), 0);
    EXPECT_TRUE(tip.isEmpty());

    dialog.SetLayer(longLayer);
    ASSERT_EQ(dialog.OnNeedTipText(KxDrawDialog::kLayerBox, tip), 1);
    EXPECT_EQ(tip.size(), 255);
    EXPECT_TRUE(longName.startsWith(tip));
    EXPECT_EQ(dialog.m_boxLayers.GetWidget()->toolTip(), tip);

    dialog.SetLayer(shortLayer);
    EXPECT_EQ(dialog.OnNeedTipText(KxDrawDialog::kLayerBox, tip), 0);
    EXPECT_TRUE(dialog.m_boxLayers.GetWidget()->toolTip().isEmpty());
}

// The layer tool bar takes the placeholder's place and id, at least 16 x 16 pixels, with the new-layer button and
// the import button when asked, each with its tip; restricted editing disables them.
TEST_F(KxDrawDialogAttributesTest, LayerBarReplacesItsPlaceholder)
{
    struct Case
    {
        int withImport;
        int restricted;
    } cases[] = {{0, 0}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        KxAttributeTaskDialog dialog(&view, sheet);
        dialog.m_bEditRestricted = c.restricted;
        ASSERT_TRUE(dialog.Create(kFullTemplate, &view));
        kxw::Wnd* placeholder = dialog.GetDlgItem(kBarPlaceholder);
        ASSERT_NE(placeholder, nullptr);
        const QRect place = dialog.ScreenToClient(placeholder->GetWindowRect());
        placeholder->MoveWindow(place.left(), place.top(), 10, 10);
        dialog.InitLayerBarCtrl(kBarPlaceholder, c.withImport);

        ASSERT_TRUE(dialog.m_barLayers.IsWindow());
        EXPECT_EQ(dialog.GetDlgItem(kBarPlaceholder), nullptr);
        EXPECT_EQ(dialog.m_barLayers.GetDlgCtrlID(), kBarPlaceholder);
        const QRect bar = dialog.ScreenToClient(dialog.m_barLayers.GetWindowRect());
        EXPECT_EQ(bar, QRect(place.topLeft(), QSize(16, 16)));
        QAction* newLayer = dialog.m_barLayers.FindButton(KxDrawDialog::kNewLayerCommand);
        ASSERT_NE(newLayer, nullptr);
        EXPECT_EQ(newLayer->isEnabled(), !c.restricted);
        EXPECT_EQ(newLayer->toolTip(), QStringLiteral("Neuer Zeichnungslayer"));
        EXPECT_FALSE(newLayer->icon().pixmap(16, 16).isNull()) << "a button without a picture is an empty square";
        QAction* import = dialog.m_barLayers.FindButton(KxDrawDialog::kImportPropsCommand);
        EXPECT_EQ(import != nullptr, c.withImport != 0);
        if (import) {
            EXPECT_EQ(import->isEnabled(), !c.restricted);
            EXPECT_EQ(import->toolTip(), QStringLiteral("Eigenschaften übernehmen"));
            EXPECT_FALSE(import->icon().pixmap(16, 16).isNull());
        }
    }
}
} // namespace kxdrawdialogattributestest
