// Viewports of a plan sheet: inserting one takes its border out of the element list, deleting one gives the
// border back selected; both are undone and redone through the sheet's undo memory, which owns a viewport
// while it is out of the sheet. A viewport made from the selection takes the single selected line.
//
// Resource references bound anew by name after a table changed, the resources in use, back scenes on scene
// layers, the profile a selected element stands for, and the template questions of frame and layout sheets.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "sheet/KxSheetViewLink.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "sheet/KxParams.h"
#include "api/KxProfParam.h"
#include "sheet/KxSheetLayoutServices.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include "KxDrawSheetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class KxDrawSheetResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.SetLayers(&layers);
        child.SetLayers(&layers);
        double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 84.0, 59.4};
        frame.Start(params, 0, 1, 1);
        child.Start(params, 0, 1, 1);
        frame.SetLayer(QStringLiteral("RAHMEN"), 0);
        // Three lines: the middle one becomes a border.
        for (int i = 0; i < 3; ++i) {
            const double x = 10.0 * i;
            frame.AddToLine(x, 0.0, 0);
            frame.AddToLine(x + 5.0, 0.0, 1);
            frame.AddToLine(x + 5.0, 5.0, 1);
            frame.AddToLine(x, 5.0, 1);
            frame.AddToLine(x, 0.0, 1);
            frame.Close();
        }
        first = frame.GetElements();
        border = first->pNext;
        last = border->pNext;
    }

    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = frame.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    KxLayers layers{0};
    KxDrawSheet frame{84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    KxDrawSheet child{84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* border = nullptr;
    tagDRAWDESC* last = nullptr;
};
} // namespace

// Inserting takes the border out of the list; undo gives it back at its place and the undo record holds the
// viewport; redo inserts the same viewport again with the same border.
TEST_F(KxDrawSheetResourcesTest, InsertWithUndoAndRedo)
{
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(peephole, border, -1, frame.GetUndo(1)), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, last}));
    ASSERT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(frame.GetUndoEventCount(), 1);

    double x = 0.0, y = 0.0;
    frame.EditUndo(&x, &y);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border, last}));
    EXPECT_EQ(peephole->GetBorder(0), nullptr);

    frame.EditRedo(&x, &y);
    ASSERT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(frame.GetPeephole(0), peephole);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, last}));
}

// A viewport deleted with undo memory and then undone is inserted again at its old index with its old border;
// the border comes back behind the given element.
TEST_F(KxDrawSheetResourcesTest, DeleteWithUndoRestoresIndexAndBorder)
{
    auto* other = new KxPeephole(&frame, &child);
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(other, last, -1, nullptr), 0);
    EXPECT_EQ(frame.InsertPeephole(peephole, border, 0, nullptr), 0);
    ASSERT_EQ(frame.GetPeephole(1), other);

    EXPECT_EQ(frame.DeletePeephole(0, first, frame.GetUndo(1)), peephole);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border}));
    ASSERT_EQ(frame.GetPeepholeCount(), 1);

    double x = 0.0, y = 0.0;
    frame.EditUndo(&x, &y);
    ASSERT_EQ(frame.GetPeepholeCount(), 2);
    EXPECT_EQ(frame.GetPeephole(0), peephole);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first}));

    frame.EditRedo(&x, &y);
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border}));
    // The record holds the deleted viewport now and frees it with the sheet.
}

// A border given from outside the list is taken as it is; indices outside the list delete nothing.
TEST_F(KxDrawSheetResourcesTest, OutsideBorderAndIndicesOutOfRange)
{
    tagDRAWDESC* loose = KxDrawBase::CopyElement(border, 0);
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(peephole, loose, 5, nullptr), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border, last}));
    EXPECT_EQ(frame.DeletePeephole(1, nullptr, nullptr), nullptr);
    EXPECT_EQ(frame.DeletePeephole(-1, nullptr, nullptr), nullptr);
    frame.RemovePeephole(3);
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
    frame.RemovePeephole(0);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
}

namespace
{
using kxsheettest::KxFakeProfileSet;

/// One undo step of the sheet.
void UndoOnce(KxDrawSheet& sheet)
{
    double x = 0.0;
    double y = 0.0;
    sheet.EditUndo(&x, &y);
}

/// A two-vertex polyline (or area) from (x1, y1) to (x2, y2).
tagDRAWDESC* ResourceLine(double x1, double y1, double x2, double y2, unsigned type = kDrawPolyline)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, 2);
    KxDrawBase::SetVertexCount(e, 2);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x1;
    d[1] = y1;
    d[4] = x2;
    d[5] = y2;
    return e;
}

/// A closed rectangle as a polyline.
tagDRAWDESC* Rectangle(double x1, double y1, double x2, double y2)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5);
    KxDrawBase::SetVertexCount(e, 5);
    const double xs[5] = {x1, x2, x2, x1, x1};
    const double ys[5] = {y1, y1, y2, y2, y1};
    double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < 5; ++i) {
        d[4 * i] = xs[i];
        d[4 * i + 1] = ys[i];
    }
    return e;
}

/// The layer of the name in the table, entered when missing.
KxLayer* LayerOf(KxLayers& table, const QString& name)
{
    return table.GetLayer(table.GetLayerIndex(name, 1), 0);
}

/// Records the rows the sheet list was asked to check.
class KxRecordingSheetView : public KxSheetViewLink
{
public:
    void CheckOnly(int index) override { checked.push_back(index); }
    std::vector<int> checked;
};

/// Layout services whose writers answer as told and count their calls.
class KxRecordingLayoutServices : public KxSheetLayoutServices
{
public:
    KxRecordingLayoutServices() : m_previous(Install(this)) {}
    ~KxRecordingLayoutServices() override { Install(m_previous); }
    int SavePlanFrameParams(KxDrawSheet*) override
    {
        ++frameWrites;
        return result;
    }
    int SaveProfileLayoutParams(KxDrawSheet*, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC*,
                                unsigned kind) override
    {
        ++layoutWrites;
        writtenLayout = layout;
        writtenChain1 = chain1;
        writtenKind = kind;
        return result;
    }

    int result = 1;
    int frameWrites = 0;
    int layoutWrites = 0;
    KxProfParam* writtenLayout = nullptr;
    tagDRAWDESC* writtenChain1 = nullptr;
    unsigned writtenKind = 0;

private:
    KxSheetLayoutServices* m_previous;
};

/// Profiles are only compared by address here.
KxProfile* FakeProfile(int which)
{
    static char profiles[3];
    return reinterpret_cast<KxProfile*>(&profiles[which]);
}

/// A profile plan that tells horizons, Elling lines and points apart by the x of their first vertex:
/// lines at x 1 are horizons of profile 1, at x 2 Elling lines of profile 1 (extra 3); a symbol at x stands for
/// the point of index 10 x of profile 1 (x below 10) or 2 (x from 10), with code and extra from its y.
class KxIdentifyingProfileSet : public KxFakeProfileSet
{
public:
    KxProfile* IdentifyHorizon(KxDrawSheet*, tagDRAWDESC* line) override
    {
        ++horizonCalls;
        return KxDrawDesc::Slots(line)[0] == 1.0 ? FakeProfile(1) : nullptr;
    }
    KxProfile* IdentifyElling(KxDrawSheet*, tagDRAWDESC* line, int* extra) override
    {
        *extra = 3;
        return KxDrawDesc::Slots(line)[0] == 2.0 ? FakeProfile(1) : nullptr;
    }
    KxProfile* IdentifyPoint(KxDrawSheet*, tagDRAWDESC* symbol, int* index, int* code, int* extra) override
    {
        const double* d = KxDrawDesc::Slots(symbol);
        *index = static_cast<int>(10 * d[0]);
        *code = static_cast<int>(d[1]);
        *extra = 8;
        return FakeProfile(d[0] < 10.0 ? 1 : 2);
    }

    int horizonCalls = 0;
};
} // namespace

// A layer table that lacks one of the sheet's layers gets a copy of it, listed by name; elements and
// viewport borders are bound to the new table's layers and the undo history is gone. A second call finds
// nothing to change.
TEST_F(KxDrawSheetResourcesTest, LayerTableWithoutALayerGetsACopyOfIt)
{
    KxLayers oldTable{0};
    KxLayers newTable{0};
    KxLayer* oldA = LayerOf(oldTable, QStringLiteral("A"));
    KxLayer* oldB = LayerOf(oldTable, QStringLiteral("B"));
    oldB->SetColor(0x0000FF);
    KxLayer* newA = LayerOf(newTable, QStringLiteral("A"));
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    sheet.SetLayers(&oldTable);
    tagDRAWDESC* onA = kxsheettest::Symbol(1.0);
    tagDRAWDESC* onB = kxsheettest::Symbol(2.0);
    onA->pLayer = oldA;
    onB->pLayer = oldB;
    sheet.AddElement(onA, 0);
    sheet.AddElement(onB, 0);
    sheet.DeleteElement(sheet.GetElements()->pNext);
    UndoOnce(sheet);
    tagDRAWDESC* border = Rectangle(0.0, 0.0, 5.0, 5.0);
    border->pLayer = oldB;
    sheet.AddPeephole(&child, border, 1, 0.0, 0.0, 0.0);
    ASSERT_EQ(sheet.CanRedo(), 1);

    QStringList added;
    EXPECT_EQ(sheet.UpdateLayerPointers(&newTable, &added), 1);
    EXPECT_EQ(added, QStringList{QStringLiteral("B")});
    KxLayer* newB = newTable.GetLayer(QStringLiteral("B"), 1);
    ASSERT_NE(newB, nullptr);
    EXPECT_NE(newB, oldB);
    EXPECT_EQ(newB->GetColor(), 0x0000FFu);
    EXPECT_EQ(onA->pLayer, newA);
    EXPECT_EQ(onB->pLayer, newB);
    EXPECT_EQ(sheet.GetPeephole(0)->GetLayerPtr(), newB);
    EXPECT_EQ(sheet.CanUndo(), 0);
    EXPECT_EQ(sheet.CanRedo(), 0);

    EXPECT_EQ(sheet.UpdateLayerPointers(&newTable, &added), 0);
    EXPECT_EQ(added.size(), 1);
}

// After binding line types anew every line, area and slope and every viewport border refers to the line type
// of its name in the new table (made there when missing); elements without line type keep none.
TEST_F(KxDrawSheetResourcesTest, LineTypesAreBoundToTheNewTable)
{
    KxLineTypes oldTable{0};
    KxLineTypes newTable{0};
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    std::vector<tagDRAWDESC*> styled = {ResourceLine(0, 0, 1, 1), ResourceLine(0, 0, 2, 2, kDrawArea),
                                        KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 0)};
    const QStringList names = {QStringLiteral("STRICH"), QStringLiteral("PUNKT"), QStringLiteral("STRICH")};
    for (std::size_t i = 0; i < styled.size(); ++i) {
        styled[i]->pResource = oldTable.GetLineType(names[static_cast<int>(i)], 1);
        sheet.AddElement(styled[i], 0);
    }
    tagDRAWDESC* plain = ResourceLine(0, 0, 3, 3);
    sheet.AddElement(plain, 0);
    tagDRAWDESC* border = Rectangle(0.0, 0.0, 5.0, 5.0);
    border->pResource = oldTable.GetLineType(QStringLiteral("RAND"), 1);
    sheet.AddPeephole(&child, border, 1, 0.0, 0.0, 0.0);

    EXPECT_EQ(sheet.UpdateLineTypePointers(&newTable), 1);
    for (std::size_t i = 0; i < styled.size(); ++i)
        EXPECT_EQ(styled[i]->pResource, newTable.GetLineType(names[static_cast<int>(i)], 0)) << i;
    EXPECT_NE(styled[0]->pResource, nullptr);
    EXPECT_EQ(border->pResource, newTable.GetLineType(QStringLiteral("RAND"), 0));
    EXPECT_NE(border->pResource, nullptr);
    EXPECT_EQ(plain->pResource, nullptr);
    EXPECT_EQ(sheet.GetLineTypes(), &newTable);

    KxDrawSheet unstyled(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Z"));
    unstyled.AddElement(ResourceLine(0, 0, 1, 1), 0);
    EXPECT_EQ(unstyled.UpdateLineTypePointers(&newTable), 0);
}

// Areas take their patterns anew by name (the undo history goes); a sheet without areas keeps its history,
// and so does a sheet whose symbol elements have no symbol to bind.
TEST(KxDrawSheetResourceTables, PatternsAndSymbols)
{
    KxDrawSheet empty(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Leer"));
    EXPECT_EQ(empty.UpdatePatternPointers(nullptr), 0);
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Z"));
        sheet.AddElement(ResourceLine(0, 0, 1, 1, type), 0);
        tagDRAWDESC* symbol = kxsheettest::Symbol(5.0);
        sheet.AddElement(symbol, 0);
        sheet.DeleteElement(symbol);
        ASSERT_EQ(sheet.CanUndo(), 1);
        EXPECT_EQ(sheet.UpdateSymbolPointers(nullptr), 0);
        EXPECT_EQ(sheet.CanUndo(), 1);
        const int areas = type == kDrawArea ? 1 : 0;
        EXPECT_EQ(sheet.UpdatePatternPointers(nullptr), areas) << type;
        EXPECT_EQ(sheet.CanUndo(), 1 - areas) << type;
    }
}

// The viewports carry their layer display over to the application's layer table, layers matched by name; then
// the sheet takes that table.
TEST_F(KxDrawSheetResourcesTest, ViewportLayersFollowTheApplicationTable)
{
    KxLayers* application = KxCoreServices::Get().GetLayers();
    ASSERT_NE(application, nullptr);
    KxLayers own{0};
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    sheet.SetLayers(&own);
    const QString hidden = QStringLiteral("DURCHBLICK_VERSTECKT");
    const QString shown = QStringLiteral("DURCHBLICK_SICHTBAR");
    const int hiddenIndex = own.GetLayerIndex(hidden, 1);
    const int shownIndex = own.GetLayerIndex(shown, 1);
    application->GetLayerIndex(shown, 1);
    application->GetLayerIndex(hidden, 1);
    sheet.AddPeephole(&child, Rectangle(0.0, 0.0, 4.0, 4.0), 1, 0.0, 0.0, 0.0);
    KxPeephole* peephole = sheet.GetPeephole(0);
    KxUIntArray display;
    display.SetSize(std::max(hiddenIndex, shownIndex) + 1);
    display[hiddenIndex] = KxPeephole::ComposeLayerDisplay(0, 0x0000FF);
    display[shownIndex] = KxPeephole::ComposeLayerDisplay(1, 0x00FF00);
    peephole->SetLayerDisplay(display);
    ASSERT_EQ(peephole->IsLayerVisible(hidden), 0);

    sheet.UpdateLayers();
    EXPECT_EQ(sheet.GetLayers(), application);
    EXPECT_EQ(peephole->IsLayerVisible(hidden), 0);
    EXPECT_EQ(peephole->IsLayerVisible(shown), 1);
    KxUIntArray converted;
    EXPECT_EQ(peephole->GetLayerDisplay(&converted), application->GetLayerCount(0));
}

// Layers, line types and fonts in use: counts per layer index (viewport borders only without a type, named
// symbols only when asked), distinct line types with 0 for none, font numbers with their kinds as bits.
TEST_F(KxDrawSheetResourcesTest, ResourcesInUse)
{
    KxLayers table{0};
    KxLayer* a = LayerOf(table, QStringLiteral("A"));
    KxLayer* b = LayerOf(table, QStringLiteral("B"));
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    sheet.SetLayers(&table);
    tagDRAWDESC* named = KxDrawBase::AllocElement(kDrawSymbol, 4);
    std::copy_n(u"P1|", 4, KxDrawDesc::TextAt(named, KxDrawDesc::kSymbolSlots));
    named->nInfo = 4;
    named->pLayer = b;
    tagDRAWDESC* unnamed = kxsheettest::Symbol(1.0);
    unnamed->pLayer = b;
    tagDRAWDESC* line = ResourceLine(0, 0, 1, 1);
    line->pLayer = a;
    tagDRAWDESC* text1 = KxDrawBase::AllocElement(kDrawText, 1);
    KxDrawDesc::SetFontCode(text1, 23);
    text1->pLayer = a;
    tagDRAWDESC* text2 = KxDrawBase::AllocElement(kDrawText, 1);
    KxDrawDesc::SetFontCode(text2, 3);
    text2->pLayer = a;
    for (tagDRAWDESC* e : {named, unnamed, line, text1, text2})
        sheet.AddElement(e, 0);
    tagDRAWDESC* border = Rectangle(0.0, 0.0, 5.0, 5.0);
    border->pLayer = b;
    sheet.AddPeephole(&child, border, 1, 0.0, 0.0, 0.0);
    const int ia = table.GetLayerIndex(a);
    const int ib = table.GetLayerIndex(b);

    struct Case
    {
        unsigned type;
        int namedOnly;
        std::int64_t onA;
        std::int64_t onB;
    };
    for (const Case c :
         {Case{0, 0, 3, 3}, Case{kDrawSymbol, 0, 0, 2}, Case{kDrawSymbol, 1, 0, 1}, Case{kDrawText, 0, 2, 0}}) {
        std::vector<std::int64_t> counts;
        sheet.GetUsedLayers(counts, c.type, c.namedOnly);
        counts.resize(static_cast<std::size_t>(std::max(ia, ib)) + 1, 0);
        EXPECT_EQ(counts[static_cast<std::size_t>(ia)], c.onA) << c.type << " " << c.namedOnly;
        EXPECT_EQ(counts[static_cast<std::size_t>(ib)], c.onB) << c.type << " " << c.namedOnly;
    }

    KxIntArray styles;
    styles.Add(std::int64_t{77});
    EXPECT_EQ(sheet.GetUsedStyles(&styles), 2);
    EXPECT_EQ(styles.GetAt(1), 0);
    KxIntArray fonts;
    int kinds = 0;
    EXPECT_EQ(sheet.GetUsedFonts(&fonts, &kinds), 1);
    EXPECT_EQ(fonts.GetAt(0), 3);
    EXPECT_EQ(kinds, (1 << 2) | 1);
}

// Elements on the first hidden layer of the table take the layer's colour: their pens keep only the flag
// bits; the elements of other layers keep theirs.
TEST_F(KxDrawSheetResourcesTest, InvisibleLayerColour)
{
    KxLayers table{0};
    KxLayer* plain = LayerOf(table, QStringLiteral("A"));
    KxLayer* hidden = LayerOf(table, QStringLiteral("VERSTECKT"));
    hidden->SetFlags(KxLayer::kInvisible);
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Z"));
    sheet.SetLayers(&table);
    tagDRAWDESC* on = kxsheettest::Symbol(1.0);
    tagDRAWDESC* off = kxsheettest::Symbol(2.0);
    on->pLayer = hidden;
    off->pLayer = plain;
    on->dwPen = off->dwPen = 0x7F00FF00u;
    sheet.AddElement(on, 0);
    sheet.AddElement(off, 0);
    sheet.SetInvisibleColor();
    EXPECT_EQ(on->dwPen, 0x3F000000u);
    EXPECT_EQ(off->dwPen, 0x7F00FF00u);
}

namespace
{
/// A sheet with elements on two scene layers (one locked) and on a plain layer.
class KxDrawSheetSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene1 = LayerOf(table, QStringLiteral("HINTERGRUND_1"));
        scene2 = LayerOf(table, QStringLiteral("HINTERGRUND_2"));
        plain = LayerOf(table, QStringLiteral("PLAN"));
        scene1->SetLock(1);
        sheet.SetLayers(&table);
        const KxLayer* layers[4] = {scene1, scene1, scene2, plain};
        for (int i = 0; i < 4; ++i) {
            tagDRAWDESC* e = kxsheettest::Symbol(i + 1.0);
            e->pLayer = const_cast<KxLayer*>(layers[i]);
            sheet.AddElement(e, 0);
        }
        data.SetListChooser([this](const QString&, const QStringList& names, int) {
            offered.push_back(names);
            return static_cast<int>(names.indexOf(choice));
        });
    }

    KxLayers table{0};
    KxLayer* scene1 = nullptr;
    KxLayer* scene2 = nullptr;
    KxLayer* plain = nullptr;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{60.0, 40.0, &data, kSheetSitePlan, QStringLiteral("Lageplan")};
    std::vector<QStringList> offered;
    QString choice;
    KxRecordingFeedback feedback;
};
} // namespace

// With two scene layers the user is asked which one; cancelling leaves the sheet as it was. The chosen
// layer's elements go even though the layer is locked (its lock comes back), in one undo step.
TEST_F(KxDrawSheetSceneTest, RemoveSceneAsksForOneOfTwoLayers)
{
    data.AddSceneLayer(scene1);
    data.AddSceneLayer(scene2);
    EXPECT_EQ(sheet.HasScene(), 1);

    EXPECT_EQ(sheet.RemoveScene(feedback), 0);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (QStringList{scene1->GetName(), scene2->GetName()}));
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1, 2, 3, 4}));

    choice = scene1->GetName();
    EXPECT_EQ(sheet.RemoveScene(feedback), 1);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{3, 4}));
    EXPECT_EQ(scene1->IsLocked(), 1);
    EXPECT_EQ(sheet.GetUndoEventCount(), 1);
    UndoOnce(sheet);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The only scene layer is taken without asking; a sheet without scene elements removes nothing.
TEST_F(KxDrawSheetSceneTest, RemoveSceneTakesTheOnlyLayer)
{
    data.AddSceneLayer(scene2);
    EXPECT_EQ(sheet.RemoveScene(feedback), 1);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(sheet.HasScene(), 0);
    EXPECT_EQ(sheet.RemoveScene(feedback), 0);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1, 2, 4}));
}

// Putting a back scene on a layer moves every element there in the layer's colour.
TEST_F(KxDrawSheetSceneTest, SceneLayerTakesAllElements)
{
    sheet.GetElements()->dwPen = 0x5000FF00u;
    sheet.SetSceneLayer(scene2);
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        EXPECT_EQ(e->pLayer, scene2);
    EXPECT_EQ(sheet.GetElements()->dwPen, 0x10000000u);
}

// The scene's name goes to the lower left corner of the content, 1/100 of its height high - or of the
// project's box when the content is more than ten times larger.
TEST(KxDrawSheetSceneName, ContentOrProjectBox)
{
    struct Case
    {
        KxRect project; // world coordinates, 1 m = 0.1 cm on the sheet
        double x, y, height;
    };
    const Case cases[] = {
        {KxRect(), 10.0, 10.0, 4.0},
        {KxRect(1000.0, 2000.0, 1300.0, 2400.0), 10.0, 10.0, 4.0},
        {KxRect(1000.0, 2000.0, 1030.0, 2040.0), 0.0, 0.0, 0.04},
    };
    for (const Case& c : cases) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
        const double params[8] = {1000.0, 2000.0, 0.1, 0.0, 0.0, 0.1, 60.0, 40.0};
        sheet.Start(params, 0, 1, 1);
        sheet.AddElement(ResourceLine(10.0, 10.0, 310.0, 410.0), 0);
        ASSERT_EQ(sheet.AddSceneName(QStringLiteral("Szene"), c.project.IsRectEmpty() ? nullptr : &c.project), 1);
        const tagDRAWDESC* text = sheet.GetLastElement();
        ASSERT_EQ(text->nType, kDrawText);
        const double* d = KxDrawDesc::Slots(text);
        EXPECT_NEAR(d[0], c.x, 1e-9);
        EXPECT_NEAR(d[1], c.y, 1e-9);
        EXPECT_NEAR(d[KxDrawDesc::kTextHeight], c.height, 1e-9);
        EXPECT_EQ(sheet.GetTextAlign(), 31);
    }
    KxDrawSheet empty(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Leer"));
    EXPECT_EQ(empty.AddSceneName(QStringLiteral("Szene"), nullptr), 0);
}

namespace
{
class KxDrawSheetProfileTest : public ::testing::Test
{
protected:
    /// Appends an element and selects only it.
    tagDRAWDESC* SelectOnly(tagDRAWDESC* e)
    {
        sheet.ClearSelection();
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }
    tagDRAWDESC* Point(double x, double code)
    {
        tagDRAWDESC* e = kxsheettest::Symbol(x, code);
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    KxIdentifyingProfileSet set;
    KxDrawSheet sheet{&set, nullptr};
    int code = 0;
    int extra = 0;
};
} // namespace

// The profile set is asked once per selected line; drawing the plan again forgets the line.
TEST_F(KxDrawSheetProfileTest, HorizonIsAskedOncePerLine)
{
    tagDRAWDESC* line = SelectOnly(ResourceLine(1, 0, 5, 0));
    KxDrawBase::SetHZCode(line, 4);
    KxRecordingTrace trace;
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 1), FakeProfile(1));
    EXPECT_EQ(code, 4);
    ASSERT_FALSE(trace.Lines().isEmpty());
    EXPECT_TRUE(trace.Lines().last().startsWith(QStringLiteral("KxDrawSheet::IdentifyHorizon() pLine=")));
    EXPECT_TRUE(trace.Lines().last().contains(QStringLiteral(" m_pHorLine=")));
    code = -1;
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 1), FakeProfile(1));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(set.horizonCalls, 1);

    set.needRedraw = 1;
    EXPECT_EQ(sheet.NeedRedraw(), 1);
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 1), FakeProfile(1));
    EXPECT_EQ(set.horizonCalls, 2);
    sheet.SelectElement(line);
    ASSERT_EQ(sheet.DrawProfile(), 1);
    EXPECT_EQ(set.draws, 1);
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
    double width = 0.0;
    double height = 0.0;
    sheet.GetSize(&width, &height);
    EXPECT_EQ(width, 42.0);
    sheet.SelectElement(line);
    sheet.IdentifyHorizon(&code, 1);
    EXPECT_EQ(set.horizonCalls, 3);
}

// Horizons give codes 0 or above, Elling lines the Elling code negated with their extra value; selected
// profile points stand in when no single line is selected, unless points are not wanted.
TEST_F(KxDrawSheetProfileTest, ProfileLinesAndPoints)
{
    tagDRAWDESC* elling = SelectOnly(ResourceLine(2, 0, 5, 0, kDrawArea));
    KxDrawBase::SetEPCode(elling, 7);
    EXPECT_EQ(sheet.IdentifyProfileLine(&code, &extra, 1), FakeProfile(1));
    EXPECT_EQ(code, -7);
    EXPECT_EQ(extra, 3);

    sheet.ClearSelection();
    Point(1.0, -7.0);
    EXPECT_EQ(sheet.IdentifyProfileLine(&code, &extra, 1), nullptr);
    EXPECT_EQ(code, -100);
    EXPECT_EQ(extra, -1);
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 0), nullptr);
    EXPECT_EQ(sheet.IdentifyElling(&code, &extra, 0), FakeProfile(1));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(extra, 8);
    EXPECT_EQ(sheet.IdentifyProfileLine(&code, &extra, 0), FakeProfile(1));
    EXPECT_EQ(code, -7);

    sheet.ClearSelection();
    Point(1.5, 5.0);
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 0), FakeProfile(1));
    EXPECT_EQ(code, 5);
    EXPECT_EQ(sheet.IdentifyElling(&code, &extra, 0), nullptr);
    EXPECT_EQ(sheet.IdentifyProfileLine(&code, &extra, 0), FakeProfile(1));
    EXPECT_EQ(code, 5);
}

// With all, the points of the first profile found are listed and those of another profile passed over.
TEST_F(KxDrawSheetProfileTest, ProfilePointsOfOneProfile)
{
    Point(1.0, 0.0);
    Point(12.0, 0.0);
    Point(3.0, 0.0);
    sheet.AddElement(ResourceLine(0, 0, 1, 1), 0);
    KxUIntArray points;
    KxProfile* profile = sheet.IdentifyProfPt(&points, &code, &extra, 1);
    ASSERT_NE(profile, nullptr);
    std::vector<std::uint64_t> indices;
    for (std::int64_t i = 0; i < points.GetSize(); ++i)
        indices.push_back(points.GetAt(i));
    std::sort(indices.begin(), indices.end());
    if (profile == FakeProfile(1))
        EXPECT_EQ(indices, (std::vector<std::uint64_t>{10, 30}));
    else
        EXPECT_EQ(indices, (std::vector<std::uint64_t>{120}));

    KxUIntArray first;
    EXPECT_NE(sheet.IdentifyProfPt(&first, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(first.GetSize(), 1);

    sheet.DisconnectProfile();
    EXPECT_EQ(sheet.HasProfile(), 0);
    EXPECT_EQ(sheet.IdentifyProfPt(nullptr, &code, &extra, 1), nullptr);
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 0), nullptr);
}

// A viewport from the selection needs exactly one selected line.
TEST_F(KxDrawSheetResourcesTest, ViewportFromSelectionNeedsOneLine)
{
    KxUIntArray layerDisplay;
    EXPECT_EQ(frame.AddPeephole(&child, layerDisplay, 1, 0), -1);
    frame.SelectElement(first);
    frame.SelectElement(last);
    EXPECT_EQ(frame.AddPeephole(&child, layerDisplay, 1, 0), -1);
    frame.ClearSelection();
    frame.SetTextAlign(11);
    frame.AddText(1.0, 1.0, 0.5, QStringLiteral("Text"));
    frame.SelectElement(frame.GetLastElement());
    EXPECT_EQ(frame.AddPeephole(&child, layerDisplay, 1, 0), -1);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
}

// The selected line becomes a movable border with the layer display given; the child's sheet centre lies on
// the centre of the border's box. Undo gives the line back.
TEST_F(KxDrawSheetResourcesTest, ViewportFromSelectedLine)
{
    KxDrawSheet small(8.0, 4.0, nullptr, kSheetSitePlan, QStringLiteral("Klein"));
    frame.SelectElement(border);
    KxUIntArray layerDisplay;
    layerDisplay.Add(std::uint64_t{KxPeephole::ComposeLayerDisplay(1, 0x0000FF)});
    EXPECT_EQ(frame.AddPeephole(&small, layerDisplay, 0, 1), 0);
    KxPeephole* peephole = frame.GetPeephole(0);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(peephole->HasBorder(), 0);
    EXPECT_EQ(peephole->IsFixed(), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, last}));
    EXPECT_EQ(frame.GetSelectedCount(nullptr, 0, 0), 0);
    KxUIntArray shown;
    EXPECT_EQ(peephole->GetLayerDisplay(&shown), 1);
    EXPECT_EQ(shown.GetAt(0), layerDisplay.GetAt(0));
    double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, angle = 1.0;
    peephole->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    // Border box 10 .. 15 x 0 .. 5, child 8 x 4 (plus the start margin of 1e-5 it was not started with).
    EXPECT_NEAR(x0, 12.5 - 4.0, 1e-9);
    EXPECT_NEAR(y0, 2.5 - 2.0, 1e-9);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(peephole->RecallTrans(), 0);

    UndoOnce(frame);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border, last}));
}

// A viewport with a given border is fixed, shows every layer in its own colour and takes the placement.
TEST_F(KxDrawSheetResourcesTest, ViewportWithGivenBorder)
{
    tagDRAWDESC* loose = Rectangle(0.0, 0.0, 4.0, 4.0);
    EXPECT_EQ(frame.AddPeephole(&child, loose, 1, 3.0, 4.0, 30.0), 0);
    KxPeephole* peephole = frame.GetPeephole(0);
    EXPECT_EQ(peephole->GetBorder(0), loose);
    EXPECT_EQ(peephole->HasBorder(), 1);
    EXPECT_EQ(peephole->IsFixed(), 1);
    EXPECT_EQ(peephole->GetChildSheet(), &child);
    double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, angle = 0.0;
    peephole->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    EXPECT_EQ(x0, 3.0);
    EXPECT_EQ(y0, 4.0);
    EXPECT_EQ(angle, 30.0);
    EXPECT_EQ(frame.GetUndoEventCount(), 0);
    EXPECT_EQ(Elements().size(), 3u);
}

// The template question of a changed plan frame: "Nein" keeps the design, "Ja" writes it (unchanged
// afterwards when written), "Abbrechen" and a closed box stop the closing. The sheet list shows the sheet
// first.
TEST(KxDrawSheetLayouts, SaveModifiedFrameAnswers)
{
    struct Case
    {
        std::int64_t answer;
        int written;
        int result;
        int frameWrites;
        int modifiedAfter;
    };
    const Case cases[] = {
        {-2, 1, 1, 0, 1}, {1, 1, 1, 1, 0}, {1, 0, 0, 1, 1}, {-3, 1, 0, 0, 1}, {2, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        KxRecordingLayoutServices services;
        services.result = c.written;
        KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
        sheet.SetFrameLayout(new KxParams, 1);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxRecordingSheetView view;
        EXPECT_EQ(sheet.SaveModifiedFrame(3, &view, feedback), c.result) << c.answer;
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der Planrahmen ist im Entwurfsstadium.")));
        EXPECT_EQ(feedback.Questions()[0].question.helpId, 12500u);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrwSheet"));
        EXPECT_EQ(view.checked, std::vector<int>{3});
        EXPECT_EQ(services.frameWrites, c.frameWrites) << c.answer;
        EXPECT_EQ(sheet.GetModified(), c.modifiedAfter) << c.answer;
    }
}

// An unchanged plan frame, a frame without parameters and another sheet type close without a question.
TEST(KxDrawSheetLayouts, NothingToSaveAsksNothing)
{
    KxRecordingFeedback feedback;
    KxDrawSheet unchanged(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    unchanged.SetFrameLayout(new KxParams, 0);
    EXPECT_EQ(unchanged.HasFrameLayout(), 1);
    EXPECT_EQ(unchanged.SaveModifiedFrame(0, nullptr, feedback), 1);
    KxDrawSheet bare(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    bare.SetModified(1);
    EXPECT_EQ(bare.SaveModifiedFrame(0, nullptr, feedback), 1);
    KxDrawSheet drawing(84.0, 59.4, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
    drawing.SetFrameLayout(new KxParams, 1);
    EXPECT_EQ(drawing.SaveModifiedFrame(0, nullptr, feedback), 1);
    EXPECT_EQ(drawing.SaveModifiedLayout(0, nullptr, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A profile layout template hands its layout, chains and kind to the writer; a new layout releases the
// previous chains.
TEST(KxDrawSheetLayouts, ProfileLayoutIsWrittenWithItsChains)
{
    KxRecordingLayoutServices services;
    KxDrawSheet sheet(84.0, 59.4, nullptr, kSheetProfileLayout, QStringLiteral("Profil"));
    EXPECT_EQ(sheet.CanSaveAsLayout(), 0);
    auto* layout = new KxProfParam;
    tagDRAWDESC* chain1 = ResourceLine(0, 0, 1, 1);
    sheet.SetProfileLayout(new KxProfParam, ResourceLine(0, 0, 2, 2), ResourceLine(0, 0, 3, 3), 1, 0);
    sheet.SetProfileLayout(layout, chain1, nullptr, 2, 1);
    EXPECT_EQ(sheet.CanSaveAsLayout(), 1);
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    EXPECT_EQ(sheet.SaveModifiedLayout(0, nullptr, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Profilvorlage ist im Entwurfsstadium.")));
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 12580u);
    EXPECT_EQ(services.layoutWrites, 1);
    EXPECT_EQ(services.writtenLayout, layout);
    EXPECT_EQ(services.writtenChain1, chain1);
    EXPECT_EQ(services.writtenKind, 2u);
    EXPECT_EQ(sheet.GetModified(), 0);
}
