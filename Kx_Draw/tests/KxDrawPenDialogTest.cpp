// The pen dialog of the drawing tasks: the pen word of every colour source and weight entry, the lists it offers
// with and without weight information and line type, and the task's line-type and pen buttons that open it and
// take its choice; the task's font button and the font choice it opens.

#include "engine/ui/KxDrawPenDialog.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "engine/ui/KxDrawDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxSelFontDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxModalDriverGTest.h"

#include <memory>

namespace kxdrawpendialogtest
{
using kxviewtest::KxPlanViewTest;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;
using D = KxDrawPenDialog;

constexpr unsigned kTaskTemplate = 4894;
constexpr std::uint32_t kInfo = KxLayer::kPenInfo;
constexpr std::uint32_t kColour = KxLayer::kPenColorGiven;
constexpr std::uint32_t kWeight = KxLayer::kPenWeightGiven;

/// A task that shows a preview element and opens its pen and line-type state to the tests.
class KxPenTaskDialog : public KxDrawDialog
{
public:
    KxPenTaskDialog(kxw::Wnd* parent, KxDrawSheet* sheet) : KxDrawDialog(kTaskTemplate, parent) { SetSheet(sheet); }
    tagDRAWDESC* GetPreviewElement() override { return preview; }
    using KxDrawDialog::m_bColorFromOrig;
    using KxDrawDialog::m_bLineTypeFromOrig;
    using KxDrawDialog::m_bOfferOrig;
    using KxDrawDialog::m_bWeightFromOrig;
    using KxDrawDialog::m_dSlant;
    using KxDrawDialog::m_dWidthFactor;
    using KxDrawDialog::m_nFont;
    using KxDrawDialog::m_nPen;
    using KxDrawDialog::m_pLineType;
    using KxDrawDialog::m_strLineType;
    tagDRAWDESC* preview = nullptr;
};

class KxDrawPenDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kTaskTemplate, u"Zeichenaufgabe")
                                                        .size(160, 80)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 60, 50, 14)
                                                        .button(int(KxDrawDialog::kStyleButton), u"&Linienart...")
                                                        .at(10, 10, 50, 14)
                                                        .button(int(KxDrawDialog::kPenButton), u"&Stift...")
                                                        .at(65, 10, 50, 14)
                                                        .button(int(KxDrawDialog::kFontButton), u"S&chrift...")
                                                        .at(10, 30, 50, 14)
                                                        .label(int(KxDrawDialog::kFontText), u"")
                                                        .at(65, 32, 90, 10));
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        lineTypes = sheet->GetLineTypes() ? sheet->GetLineTypes() : KxCoreServices::Get().GetLineTypes();
        ASSERT_NE(lineTypes, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxPlanViewTest::TearDown();
    }
    KxLayer* FirstLayer() const { return sheet->GetLayers()->GetLayer(0, 0); }
    /// The entries of the line-type list in the table's order.
    QStringList LineTypeNames() const
    {
        QStringList names;
        for (KxDataSet* set = lineTypes->GetNextDataSet(1, -1); set; set = lineTypes->GetNextDataSet(0, -1))
            names << static_cast<const KxLineType*>(set->GetData())->GetName();
        return names;
    }

    ModalDriver modal;
    KxDrawSheet* sheet = nullptr;
    KxLineTypes* lineTypes = nullptr;
};

// The pen word: the colour bits of the source (by layer none, individual the chosen colour, from the original the
// original's colour when it has one, black otherwise), then the weight entry - by layer only bit 29, a weight its
// index with bits 28 and 29, from the original its six weight bits; without weight information the colour alone.
TEST(KxDrawPenWord, ColourSourceAndWeightEntryMakeThePen)
{
    const std::uint32_t original = kColour | kInfo | kWeight | (6u << 24) | 0x123456u;
    const std::uint32_t originalByLayer = kInfo | (2u << 24);
    struct Case
    {
        int mode;
        int entry;
        int hasWeight;
        std::uint32_t original;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, 1, original, kInfo},
        {1, 4, 1, original, kColour | 0x0000FFu | kInfo | kWeight | (3u << 24)},
        {1, 1, 1, original, kColour | 0x0000FFu | kInfo | kWeight},
        {1, 10, 1, original, kColour | 0x0000FFu | kInfo | kWeight | (9u << 24)},
        {2, 0, 1, original, kColour | 0x123456u | kInfo},
        {2, 0, 1, originalByLayer, kColour | kInfo},
        {0, D::kOriginalWeight, 1, original, kInfo | kWeight | (6u << 24)},
        {0, D::kOriginalWeight, 1, originalByLayer, kInfo | (2u << 24)},
        {1, 4, 0, original, kColour | 0x0000FFu},
        {0, 4, 0, original, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D::ComposePen(c.mode, 0x0000FF, c.entry, c.hasWeight, c.original), c.expected)
            << "mode " << c.mode << ", entry " << c.entry << ", weight information " << c.hasWeight;
}

// A pen without weight information: the caption is "Farbe", the weight list holds only "Automatisch", the line
// type is hidden, and OK gives the colour bits alone.
TEST_F(KxDrawPenDialogTest, PenWithoutWeightInformationChoosesOnlyTheColour)
{
    KxDrawPenDialog dialog(kColour | 0x00FF00u, FirstLayer(), nullptr, &view);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Farbe"));
        EXPECT_EQ(d.comboItems(D::kColorList), QStringList({QStringLiteral("Von Layer"), QStringLiteral("Individuell")}));
        EXPECT_EQ(d.comboSel(D::kColorList), 1);
        EXPECT_EQ(d.comboItems(D::kWeightList), QStringList{QStringLiteral("Automatisch")});
        EXPECT_FALSE(d.visible(D::kLineTypeList));
        EXPECT_FALSE(d.visible(D::kLineTypeLabel));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPen(), kColour | 0x00FF00u);
}

// With weight information the caption is "Stift", the weights come with "Von Layer" in front, the text beside
// the list names the layer's weight for "Von Layer", and a chosen weight lands in the pen.
TEST_F(KxDrawPenDialogTest, WeightListOffersTheScaleAndNamesTheLayerWeight)
{
    KxLayer* layer = FirstLayer();
    layer->SetWeight(3);
    KxDrawPenDialog dialog(kInfo, layer, nullptr, &view);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Stift"));
        const QStringList weights = d.comboItems(D::kWeightList);
        ASSERT_EQ(weights.size(), 11);
        EXPECT_EQ(weights.front(), QStringLiteral("Von Layer"));
        EXPECT_EQ(weights[1], QStringLiteral("1 Pixel"));
        EXPECT_EQ(d.comboSel(D::kWeightList), 0);
        EXPECT_EQ(d.text(D::kWeightText), QStringLiteral("0.25 mm"));
        d.select(D::kWeightList, 6);
        EXPECT_EQ(d.text(D::kWeightText), QStringLiteral("0.50 mm"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPen(), kInfo | kWeight | (5u << 24));
    int colour = -1;
    int weight = -1;
    dialog.GetFromOriginal(&colour, &weight);
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(weight, 0);
}

// "Von Original" preselected for colour and weight gives back the opening pen unchanged.
TEST_F(KxDrawPenDialogTest, ColourAndWeightFromTheOriginalKeepTheOpeningPen)
{
    const std::uint32_t pen = kInfo | kWeight | (8u << 24);
    KxDrawPenDialog dialog(pen, FirstLayer(), nullptr, &view);
    dialog.SetFromOriginal(1, 1, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.comboSel(D::kColorList), 2);
        EXPECT_EQ(d.comboSel(D::kWeightList), D::kOriginalWeight);
        EXPECT_EQ(d.comboItems(D::kWeightList).back(), QStringLiteral("Von Original"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPen(), pen);
    int colour = 0;
    int weight = 0;
    dialog.GetFromOriginal(&colour, &weight);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(weight, 1);
}

// The line-type list: "Von Layer" first unless switched off (then the table's first type leads and choosing it
// sets it), every type of the table, "Von Original" last when offered (choosing it sets its flag and no type).
TEST_F(KxDrawPenDialogTest, LineTypeListFollowsTheByLayerAndOriginalOptions)
{
    const QStringList names = LineTypeNames();
    ASSERT_GE(names.size(), 2);
    KxLineType* first = lineTypes->GetLineType(names.front(), 0);
    KxLineType* second = lineTypes->GetLineType(names[1], 0);

    KxDrawPenDialog plain(kInfo, FirstLayer(), second, sheet, 0, nullptr, &view);
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Stift und Linienart"));
        EXPECT_EQ(d.comboItems(D::kLineTypeList), names);
        EXPECT_EQ(d.comboSel(D::kLineTypeList), 1);
        d.select(D::kLineTypeList, 0);
        d.click(IDOK);
    });
    ASSERT_EQ(plain.DoModal(), IDOK);
    int fromOriginal = -1;
    EXPECT_EQ(plain.GetLineType(&fromOriginal), first);
    EXPECT_EQ(fromOriginal, 0);

    KxDrawPenDialog offered(kInfo, FirstLayer(), nullptr, sheet, 1, nullptr, &view);
    offered.SetFromOriginal(1, 0, 0, 0, names[1]);
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        const QStringList items = d.comboItems(D::kLineTypeList);
        EXPECT_EQ(items.front(), QStringLiteral("Von Layer"));
        EXPECT_EQ(items.back(), QStringLiteral("Von Original"));
        EXPECT_EQ(items.size(), names.size() + 2);
        EXPECT_EQ(d.comboSel(D::kLineTypeList), 2) << "the named type is preselected";
        d.select(D::kLineTypeList, int(items.size()) - 1);
        d.click(IDOK);
    });
    ASSERT_EQ(offered.DoModal(), IDOK);
    EXPECT_EQ(offered.GetLineType(&fromOriginal), nullptr);
    EXPECT_EQ(fromOriginal, 1);
}

// The task's line-type button opens the dialog with line type; the choice becomes the task's pen and line type,
// its name the task's line-type name, and the preview element takes it. Cancel changes nothing.
TEST_F(KxDrawPenDialogTest, StyleButtonPutsTheChoiceOnTheTaskAndItsPreview)
{
    const QStringList names = LineTypeNames();
    ASSERT_GE(names.size(), 2);
    KxPenTaskDialog task(&view, sheet);
    ASSERT_TRUE(task.Create(kTaskTemplate, &view));
    auto element = std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)>(
        kxseltest::Line({{10.0, 10.0}, {20.0, 15.0}}), [](tagDRAWDESC* e) { KxDrawBase::FreeElement(e); });
    element->dwPen = kInfo;
    task.preview = element.get();

    modal.onModal(D::kTemplateId, [](UiProbe& d) { d.close(); });
    task.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxDrawDialog::kStyleButton, kxm::BN_CLICKED), 0);
    EXPECT_EQ(task.m_nPen, kInfo);
    EXPECT_EQ(task.m_pLineType, nullptr);

    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        d.select(D::kColorList, 1);
        d.select(D::kWeightList, 4);
        d.select(D::kLineTypeList, 2);
        d.click(IDOK);
    });
    task.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxDrawDialog::kStyleButton, kxm::BN_CLICKED), 0);
    const std::uint32_t layerColour = FirstLayer()->GetColor();
    EXPECT_EQ(task.m_nPen, kColour | layerColour | kInfo | kWeight | (3u << 24));
    ASSERT_NE(task.m_pLineType, nullptr);
    EXPECT_EQ(task.m_pLineType->GetName(), names[1]);
    EXPECT_EQ(task.m_strLineType, names[1]);
    EXPECT_EQ(element->dwPen, task.m_nPen);
    EXPECT_EQ(task.GetAttributeText(), QStringLiteral("Individuell, 0.25 mm, ") + names[1]);
}

// The pen button opens the dialog without line type; "Von Original" offered by the task is taken as its flags.
TEST_F(KxDrawPenDialogTest, PenButtonTakesTheOriginalFlags)
{
    KxPenTaskDialog task(&view, sheet);
    ASSERT_TRUE(task.Create(kTaskTemplate, &view));
    task.m_bOfferOrig = 1;
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Stift"));
        EXPECT_FALSE(d.visible(D::kLineTypeList));
        d.select(D::kColorList, 2);
        d.select(D::kWeightList, D::kOriginalWeight);
        d.click(IDOK);
    });
    task.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxDrawDialog::kPenButton, kxm::BN_CLICKED), 0);
    EXPECT_EQ(task.m_bColorFromOrig, 1);
    EXPECT_EQ(task.m_bWeightFromOrig, 1);
    EXPECT_EQ(task.GetAttributeText(), QStringLiteral("Von Original, Von Original, Von Layer"));
}
// The font button opens the font choice with the task's font, slant and width factor; another font is taken and
// shown, a slant moved by less than a degree alone is not, and cancel changes nothing.
TEST_F(KxDrawPenDialogTest, FontButtonTakesAnotherFontButNotASmallSlantChange)
{
    KxPenTaskDialog task(&view, sheet);
    ASSERT_TRUE(task.Create(kTaskTemplate, &view));
    const auto pressFont = [&task] {
        task.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxDrawDialog::kFontButton, kxm::BN_CLICKED), 0);
    };
    modal.onModal(KxSelFontDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.text(KxSelFontDialog::kSlotEdit), QStringLiteral("0"));
        EXPECT_EQ(d.text(KxSelFontDialog::kSlantEdit), QStringLiteral("90.0"));
        EXPECT_EQ(d.text(KxSelFontDialog::kWidthEdit), QStringLiteral("1.000"));
        d.type(KxSelFontDialog::kSlotEdit, QStringLiteral("4"));
        d.click(IDOK);
    });
    pressFont();
    EXPECT_EQ(task.m_nFont, 4);
    EXPECT_EQ(UiProbe(&task).text(KxDrawDialog::kFontText), QStringLiteral("Nr. 4 (90°, 1.000)"));

    modal.onModal(KxSelFontDialog::kTemplateId, [](UiProbe& d) {
        d.type(KxSelFontDialog::kSlantEdit, QStringLiteral("90.8"));
        d.click(IDOK);
    });
    pressFont();
    EXPECT_DOUBLE_EQ(task.m_dSlant, 90.0);

    modal.onModal(KxSelFontDialog::kTemplateId, [](UiProbe& d) {
        d.type(KxSelFontDialog::kSlotEdit, QStringLiteral("7"));
        d.click(IDCANCEL);
    });
    pressFont();
    EXPECT_EQ(task.m_nFont, 4);
}
} // namespace kxdrawpendialogtest
