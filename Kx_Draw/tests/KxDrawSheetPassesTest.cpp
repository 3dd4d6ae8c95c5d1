// KxDrawSheet drawing passes: the order in which the drawing engine gets the elements (driven here as the engine
// drives it, drawing onto a recording device context), passes shared by layers of one pen, the layer filters of the
// output kinds, the selection pass, a waiting element and the clip rectangles.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxPeephole.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <vector>

using kxseltest::LayerTable;
using kxseltest::Line;
using kxseltest::Put;

namespace
{
/// COLORREF colours of the test layers.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kYellow = 0x00FFFF;

/// What the engine drew: the colour of the pass and the element (the x of its first vertex).
struct PassesTestDrawn
{
    std::uint32_t colour;
    int id;
    bool operator==(const PassesTestDrawn&) const = default;
};

/// A two-vertex line from (id, 0) to (id, 1) on the layer, drawn with line type 1 of the sheet's table.
tagDRAWDESC* PassesTestLine(KxDrawSheet& sheet, int id, KxLayer* layer, unsigned type = kDrawPolyline)
{
    tagDRAWDESC* e = Put(sheet, Line({{id, 0.0}, {id, 1.0}}, type), layer);
    e->pResource = sheet.GetLineTypes()->GetLineType(1, 0);
    return e;
}

/// The sheet's layers, line types, settings and a recording device context; Draw plays the drawing engine.
class KxDrawSheetPassesTest : public ::testing::Test
{
protected:
    KxDrawSheetPassesTest()
    {
        lineTypes.LoadLineTypeData();
        lineTypes.SetDC(&dc);
        sheet.SetLayers(layers.Get());
        sheet.SetLineTypes(&lineTypes);
    }

    KxLayer* AddLayer(const QString& name, std::uint32_t colour, int priority)
    {
        KxLayer* layer = layers.Add(name, 1, 0);
        layer->SetColor(colour);
        layer->SetPriority(priority);
        return layer;
    }

    /// Prepares the sheet and draws every pass with the pass colour as the pen; each element's line is one line
    /// operation of the device context.
    std::vector<PassesTestDrawn> Draw(int kind, int allLayers = 0, const KxRect* clip = nullptr,
                                      const KxRect* secondClip = nullptr)
    {
        dc.Clear();
        passes = 0;
        if (!sheet.PrepareOutput(clip, secondClip, allLayers, kind)) return {};
        const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
        std::uint32_t colour = 0;
        while (sheet.GetNextLayer(&colour, nullptr, nullptr)) {
            ++passes;
            dc.SelectPen(QPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)));
            for (tagDRAWDESC* e = sheet.GetNextElement(nullptr); e; e = sheet.GetNextElement(e))
                KxDrawBase::DrawPolyLine(e, &lineTypes, view, 0, QPoint(), nullptr, 1, 0);
        }
        std::vector<PassesTestDrawn> drawn;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Line)) {
            const QColor c = op.color;
            drawn.push_back({static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)), op.from.x()});
        }
        return drawn;
    }

    std::uint32_t SelectionColour() { return layers.Get()->GetSelColor(); }

    LayerTable layers;
    KxLineTypes lineTypes{0};
    kxw::RecordingDC dc;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt")};
    int passes = 0;
};
} // namespace

// Priority 0 first; layers of one priority and pen share a pass in table order; selected elements are held back
// for the selection pass, a selected covering element (a solid area) is drawn in its own pass and again.
TEST_F(KxDrawSheetPassesTest, MixedSheetDrawsByPriorityAndPenWithTheSelectionLast)
{
    KxLayer* a = AddLayer(QStringLiteral("A"), kGreen, 1);
    KxLayer* b = AddLayer(QStringLiteral("B"), kBlue, 0);
    KxLayer* c = AddLayer(QStringLiteral("C"), kGreen, 1);
    KxLayer* d = AddLayer(QStringLiteral("D"), kYellow, 1);
    PassesTestLine(sheet, 1, a);
    PassesTestLine(sheet, 2, b);
    PassesTestLine(sheet, 3, c);
    PassesTestLine(sheet, 4, d);
    tagDRAWDESC* selected = PassesTestLine(sheet, 5, a);
    PassesTestLine(sheet, 6, b);
    tagDRAWDESC* fill = PassesTestLine(sheet, 7, b, kDrawArea);
    KxPattern solid(QStringLiteral("SOLID"));
    KxDrawBase::SetAreaPattern(fill, &solid, 0);
    sheet.SelectElement(selected);
    sheet.SelectElement(fill);

    const std::vector<PassesTestDrawn> drawn = Draw(KxDrawSheet::kOutputScreen);
    EXPECT_EQ(passes, 4);
    ASSERT_EQ(drawn.size(), 8u);
    const std::vector<PassesTestDrawn> layerPasses(drawn.begin(), drawn.begin() + 6);
    EXPECT_EQ(layerPasses, (std::vector<PassesTestDrawn>{
                               {kBlue, 2}, {kBlue, 6}, {kBlue, 7}, {kGreen, 1}, {kGreen, 3}, {kYellow, 4}}));
    std::vector<int> selectionPass = {drawn[6].id, drawn[7].id};
    std::sort(selectionPass.begin(), selectionPass.end());
    EXPECT_EQ(selectionPass, (std::vector<int>{5, 7}));
    EXPECT_EQ(drawn[6].colour, SelectionColour());
    EXPECT_EQ(drawn[7].colour, SelectionColour());
    EXPECT_EQ(b->GetDrawIndex(), 0);
    EXPECT_EQ(a->GetDrawIndex(), 1);
    EXPECT_EQ(c->GetDrawIndex(), 1);
    EXPECT_EQ(d->GetDrawIndex(), 2);

    // Printing marks nothing: the selected elements keep their passes and the selection pass stays empty.
    const std::vector<PassesTestDrawn> printed = Draw(KxDrawSheet::kOutputPrint);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(printed, (std::vector<PassesTestDrawn>{
                           {kBlue, 2}, {kBlue, 6}, {kBlue, 7}, {kGreen, 1}, {kGreen, 3}, {kGreen, 5}, {kYellow, 4}}));
}

// A selected solid area keeps its place among the fills on screen and shows the selection on top; printed, it
// is drawn once, and an unselected one is drawn once on screen too.
TEST_F(KxDrawSheetPassesTest, CoveringElementsDrawnTwiceOnlyWhenHeldBack)
{
    KxLayer* a = AddLayer(QStringLiteral("A"), kGreen, 1);
    KxPattern solid(QStringLiteral("SOLID"));
    tagDRAWDESC* fill = PassesTestLine(sheet, 1, a, kDrawArea);
    tagDRAWDESC* other = PassesTestLine(sheet, 2, a, kDrawArea);
    KxDrawBase::SetAreaPattern(fill, &solid, 0);
    KxDrawBase::SetAreaPattern(other, &solid, 0);
    sheet.SelectElement(fill);
    EXPECT_EQ(Draw(KxDrawSheet::kOutputScreen),
              (std::vector<PassesTestDrawn>{{kGreen, 1}, {kGreen, 2}, {SelectionColour(), 1}}));
    EXPECT_EQ(Draw(KxDrawSheet::kOutputPrint), (std::vector<PassesTestDrawn>{{kGreen, 1}, {kGreen, 2}}));
    EXPECT_EQ(Draw(KxDrawSheet::kOutputScreen),
              (std::vector<PassesTestDrawn>{{kGreen, 1}, {kGreen, 2}, {SelectionColour(), 1}}));
}

// Colours are not compared when printing black only; weights only when printing with line weights.
TEST_F(KxDrawSheetPassesTest, PassesSharedByPenFollowThePrintSettings)
{
    struct Case
    {
        int kind;
        int blackOnly;
        int lineWeight;
        int layerPasses;
    };
    KxLayer* thin = AddLayer(QStringLiteral("DUENN"), kGreen, 1);
    KxLayer* thick = AddLayer(QStringLiteral("DICK"), kGreen, 1);
    KxLayer* other = AddLayer(QStringLiteral("ANDERS"), kBlue, 1);
    thin->SetWeight(1);
    thick->SetWeight(5);
    other->SetWeight(5);
    PassesTestLine(sheet, 1, thin);
    PassesTestLine(sheet, 2, thick);
    PassesTestLine(sheet, 3, other);
    const Case cases[] = {
        {KxDrawSheet::kOutputScreen, 1, 1, 2}, // the print settings do not act on screen
        {KxDrawSheet::kOutputPrint, 0, 0, 2},  {KxDrawSheet::kOutputPrint, 0, 1, 3},
        {KxDrawSheet::kOutputPrint, 1, 0, 1},  {KxDrawSheet::kOutputPrint, 1, 1, 2},
    };
    for (const Case& c : cases) {
        data.SetBlackOnly(c.blackOnly);
        data.SetLineWeightMode(c.lineWeight);
        EXPECT_EQ(Draw(c.kind).size(), 3u);
        EXPECT_EQ(passes, c.layerPasses + 1) << c.kind << c.blackOnly << c.lineWeight;
    }
}

// Which layers an output draws: visible ones on screen, printable ones when printing, all but hidden ones with
// all layers (hidden ones too when writing a file); never a priority outside 0 to 9.
TEST_F(KxDrawSheetPassesTest, LayersDrawnByOutputKind)
{
    KxLayer* plain = AddLayer(QStringLiteral("NORMAL"), kGreen, 1);
    KxLayer* invisible = AddLayer(QStringLiteral("AUS"), kBlue, 2);
    KxLayer* noPrint = AddLayer(QStringLiteral("NICHTDRUCKEN"), kYellow, 3);
    KxLayer* hidden = AddLayer(QStringLiteral("VERSTECKT"), 0x808080, 4);
    KxLayer* outside = AddLayer(QStringLiteral("PRIO10"), 0x404040, 10);
    invisible->SetVisible(0);
    noPrint->SetForPrint(0);
    hidden->SetFlags(2);
    hidden->SetVisible(1);
    PassesTestLine(sheet, 1, plain);
    PassesTestLine(sheet, 2, invisible);
    PassesTestLine(sheet, 3, noPrint);
    PassesTestLine(sheet, 4, hidden);
    PassesTestLine(sheet, 5, outside);
    struct Case
    {
        int kind;
        int allLayers;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {KxDrawSheet::kOutputScreen, 0, {1, 3, 4}},
        {KxDrawSheet::kOutputPrint, 0, {1, 4}},
        {KxDrawSheet::kOutputScreen, 1, {1, 2, 3}},
        {KxDrawSheet::kOutputFile, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const PassesTestDrawn& d : Draw(c.kind, c.allLayers))
            ids.push_back(d.id);
        EXPECT_EQ(ids, c.ids) << c.kind << c.allLayers;
    }
    EXPECT_EQ(outside->GetDrawIndex(), -1);
}

// A waiting element on screen: the first pass is the selection pass, which yields the waiting element alone.
TEST_F(KxDrawSheetPassesTest, WaitingElementIsTheOnlyElementOnScreen)
{
    KxLayer* a = AddLayer(QStringLiteral("A"), kGreen, 1);
    PassesTestLine(sheet, 1, a);
    tagDRAWDESC* waiting = PassesTestLine(sheet, 2, a);
    sheet.SelectElement(PassesTestLine(sheet, 3, a));
    sheet.SetSelWaiting(waiting);

    ASSERT_EQ(sheet.PrepareOutput(nullptr, nullptr, 0, KxDrawSheet::kOutputScreen), 1);
    int selectionPass = 0;
    std::uint32_t colour = 0;
    EXPECT_NE(sheet.GetNextLayer(&colour, nullptr, &selectionPass), nullptr);
    EXPECT_EQ(selectionPass, 1);
    EXPECT_EQ(colour, SelectionColour());
    EXPECT_EQ(sheet.GetNextElement(nullptr), waiting);
    EXPECT_EQ(sheet.GetNextElement(waiting), nullptr);
    EXPECT_EQ(sheet.GetNextLayer(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(sheet.GetSelWaiting(), nullptr);

    // Consumed: the next drawing shows the sheet again.
    EXPECT_EQ(Draw(KxDrawSheet::kOutputScreen).size(), 3u);
}

// The clip rectangles pass the elements whose boxes overlap one of them; an element added after a drawing is
// drawn by the next one.
TEST_F(KxDrawSheetPassesTest, ClipRectanglesSelectByBoxes)
{
    KxLayer* a = AddLayer(QStringLiteral("A"), kGreen, 1);
    for (int id : {1, 10, 20, 30})
        PassesTestLine(sheet, id, a);
    const KxRect clip(9.0, 0.5, 11.0, 3.0);
    const KxRect second(29.0, -2.0, 35.0, 0.0);
    const auto ids = [this](const KxRect* first, const KxRect* other) {
        std::vector<int> result;
        for (const PassesTestDrawn& d : Draw(KxDrawSheet::kOutputScreen, 0, first, other))
            result.push_back(d.id);
        return result;
    };
    EXPECT_EQ(ids(&clip, nullptr), (std::vector<int>{10}));
    EXPECT_EQ(ids(&clip, &second), (std::vector<int>{10, 30}));
    EXPECT_EQ(ids(nullptr, nullptr), (std::vector<int>{1, 10, 20, 30}));
    PassesTestLine(sheet, 11, a);
    EXPECT_EQ(ids(&clip, nullptr), (std::vector<int>{10, 11}));
}

// Nothing to draw: no elements, even with a viewport; the selection pass alone without drawing settings.
TEST_F(KxDrawSheetPassesTest, EmptySheetsAndSheetsWithoutSettings)
{
    KxDrawSheet child(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Kind"));
    kxsheettest::KxViewportSheet frame(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Rahmen"));
    frame.AddViewport(new KxPeephole(&frame, &child));
    EXPECT_EQ(frame.PrepareOutput(nullptr, nullptr, 0, KxDrawSheet::kOutputScreen), 0);
    EXPECT_EQ(sheet.PrepareOutput(nullptr, nullptr, 1, KxDrawSheet::kOutputFile), 0);

    // A sheet emptied after a drawing hands out nothing of the earlier passes.
    PassesTestLine(sheet, 1, AddLayer(QStringLiteral("B"), kBlue, 1));
    ASSERT_EQ(Draw(KxDrawSheet::kOutputScreen).size(), 1u);
    sheet.DeleteContents(1);
    EXPECT_EQ(sheet.PrepareOutput(nullptr, nullptr, 0, KxDrawSheet::kOutputScreen), 0);
    EXPECT_EQ(sheet.GetNextLayer(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(sheet.GetNextElement(nullptr), nullptr);

    KxDrawSheet bare(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Ohne"));
    bare.SetLayers(layers.Get());
    bare.SetLineTypes(&lineTypes);
    tagDRAWDESC* e = PassesTestLine(bare, 1, AddLayer(QStringLiteral("A"), kGreen, 1));
    bare.SelectElement(e);
    ASSERT_EQ(bare.PrepareOutput(nullptr, nullptr, 0, KxDrawSheet::kOutputScreen), 1);
    int selectionPass = 0;
    EXPECT_NE(bare.GetNextLayer(nullptr, nullptr, &selectionPass), nullptr);
    EXPECT_EQ(selectionPass, 1);
    EXPECT_EQ(bare.GetNextElement(nullptr), e);
    EXPECT_EQ(bare.GetNextElement(e), nullptr);
}

TEST_F(KxDrawSheetPassesTest, NextTextWalksTheTextsInListOrder)
{
    PassesTestLine(sheet, 1, nullptr);
    tagDRAWDESC* first = Put(sheet, kxseltest::Text(0.0, 0.0, 3));
    PassesTestLine(sheet, 2, nullptr);
    tagDRAWDESC* second = Put(sheet, kxseltest::Text(5.0, 0.0, 3));
    EXPECT_EQ(sheet.GetNextText(nullptr), first);
    EXPECT_EQ(sheet.GetNextText(first), second);
    EXPECT_EQ(sheet.GetNextText(second), nullptr);
}
