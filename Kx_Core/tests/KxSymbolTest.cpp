// KxSymbol: numbers and names, the box and distance of built-in and user-defined symbols, fitting into the
// unit square, the base point, DXF names, the nested symbols of built-in shapes, the self-reference check,
// and walks through symbols that refer to each other in a circle (made by hand past the check, as an import
// could): every walk ends.

#include "objects/KxSymbol.h"

#include "KxDataFoldersFixture.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxSymbols.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
/// A polyline item through the points.
tagDRAWDESC* SymbolTestPolyline(const std::vector<std::pair<double, double>>& points)
{
    // The slot array holds four values for each vertex, so the same count sizes the allocation and
    // finds the line factor behind the vertices.
    const auto count = static_cast<std::int64_t>(points.size());
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, count);
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < count; ++i) {
        // Slots 4i and 4i + 1 take x and y: the second point of a line sits in slots 4 and 5,
        // which the tests below read directly.
        d[4 * i] = points[static_cast<std::size_t>(i)].first;
        d[4 * i + 1] = points[static_cast<std::size_t>(i)].second;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    return e;
}

/// A symbol item of the symbol at (x, y) with the size.
tagDRAWDESC* SymbolTestReference(KxSymbol* symbol, double x = 0.0, double y = 0.0, double size = 1.0)
{
    // A symbol item has no vertices. Its slots 0 and 1 hold the position and slot 3 the size; the
    // symbol itself hangs on pResource as a plain pointer.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = size;
    return e;
}

// Links the items in the order given and returns the first, or null for an empty list. The pNext
// of the last item is not written here, so the items passed in must not be linked to others yet.
tagDRAWDESC* SymbolTestChain(std::initializer_list<tagDRAWDESC*> items)
{
    tagDRAWDESC* head = nullptr;
    tagDRAWDESC* tail = nullptr;
    for (tagDRAWDESC* e : items) {
        (tail ? tail->pNext : head) = e;
        // For the first item tail is still null, which marks it as the head of the chain.
        e->pPrev = tail;
        tail = e;
    }
    return head;
}

// The names in list order, so that a comparison checks the order of a walk and its repeats as well
// as its members.
QStringList SymbolTestNames(const std::vector<KxSymbol*>& symbols)
{
    QStringList names;
    for (const KxSymbol* symbol : symbols)
        names << symbol->GetName();
    return names;
}

using KxSymbolTest = KxDataFoldersFixture;
} // namespace

TEST_F(KxSymbolTest, SetNumberNamesTheSymbolAndTakesTheBuiltInBox)
{
    KxSymbol variant;
    variant.SetNumber(-5);
    EXPECT_EQ(variant.GetName(), QStringLiteral("-5"));
    EXPECT_EQ(variant.IsInternal(), 1);
    KxRect box;
    variant.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsEqual(KxRect(-0.49, -0.288, 0.464, 0.535)));

    KxSymbol file(QStringLiteral("Baum"));
    // The number replaces the name given to the constructor: "Baum" becomes "100". No built-in box
    // comes with 100, so the box is empty.
    file.SetNumber(100);
    EXPECT_EQ(file.GetName(), QStringLiteral("100"));
    file.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsRectEmpty());

    // The centre dots belong to 13 shapes; the sign does not matter, numbers from 100 have none.
    int dots = 0;
    for (int n = -120; n <= 120; ++n)
        dots += KxSymbol::HasCenter(n);
    // Both signs of the 13 shapes count, 2 x 13 = 26, and 0 adds nothing.
    EXPECT_EQ(dots, 26);
    EXPECT_EQ(KxSymbol::HasCenter(47), 1);
    EXPECT_EQ(KxSymbol::HasCenter(-29), 1);
    EXPECT_EQ(KxSymbol::HasCenter(2), 0);
}

TEST_F(KxSymbolTest, UserSymbolWithoutItemsIsAPointWithoutExtent)
{
    KxSymbol empty(QStringLiteral("Leer"));
    EXPECT_EQ(empty.IsPoint(), 1);
    KxRect box;
    empty.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsRectEmpty());
    // 1e20 stands for "no distance": with no items there is nothing to measure to, and any real
    // distance found elsewhere is smaller.
    EXPECT_EQ(empty.GetMinDist(0.0, 0.0), 1e20);
    KxSymbol point;
    point.SetNumber(-99);
    EXPECT_EQ(point.IsPoint(), 1);
    KxSymbol line(QStringLiteral("Strich"));
    // The second argument 1 asks for the self-reference check before the items are added; the
    // circle test below passes 0 to go past it.
    line.AddDrawItem(SymbolTestPolyline({{0, 0}, {1, 0}}), 1);
    EXPECT_EQ(line.IsPoint(), 0);
}

TEST_F(KxSymbolTest, BoxAndDistanceFollowTheItems)
{
    KxSymbol circle;
    circle.SetNumber(1); // box -0.55 .. 0.55
    KxSymbol pin;
    pin.SetNumber(28); // box -0.55, 0 .. 0.55, 0.55: centre (0, 0.275)
    // The point (0, 0.3) is 0.025 above the box centre, and that is nearer than the origin at 0.3.
    EXPECT_NEAR(pin.GetMinDist(0.0, 0.3), 0.025, 1e-12);
    // Here the origin wins: it is 0.1 away, the box centre 0.375.
    EXPECT_NEAR(pin.GetMinDist(0.0, -0.1), 0.1, 1e-12);

    KxSymbol symbol(QStringLiteral("Mast"));
    symbol.AddDrawItem(SymbolTestChain({SymbolTestPolyline({{0, 0}, {1, 0}}), SymbolTestReference(&circle, 2, 0, 0.5)}),
                       1);
    KxRect box;
    symbol.GetBoundingBox(&box);
    // The circle's box shrinks by the size 0.5 to -0.275 .. 0.275 and moves to x = 2, giving 1.725
    // .. 2.275 in x. Joined with the line from 0 to 1 this makes 0 .. 2.275.
    EXPECT_TRUE(box.IsEqual(KxRect(0, -0.275, 2.275, 0.275)));
    EXPECT_NEAR(symbol.GetMinDist(0.5, 0.75), 0.75, 1e-12); // above the polyline
    EXPECT_NEAR(symbol.GetMinDist(2.0, 0.6), 0.6, 1e-12);   // 1.2 units of the half-size circle off its centre
    // Deleting an item renews the cached box.
    ASSERT_EQ(symbol.DeleteDrawItem(symbol.GetDrawItems()->pNext), 1);
    // The box was already read once above, so a stale cache would still answer 2.275 here. The
    // remaining horizontal line has a box of height 0.
    symbol.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsEqual(KxRect(0, 0, 1, 0)));
    EXPECT_EQ(symbol.DeleteDrawItem(nullptr), 0);
}

// The target square is centred on the origin and runs from -0.5 to 0.5. The factor is 1 / (2 x the
// largest absolute coordinate), taken after any shift: the first case moves to -1 .. 1 and gets
// 1/2, the second reaches 2 and gets 1/4, the third reaches -3 and gets 1/6.
TEST_F(KxSymbolTest, AdjustFitsTheItemsIntoTheUnitSquare)
{
    struct Case
    {
        KxRect box;
        double dx, dy, factor;
    };
    const Case cases[] = {
        {KxRect(1, 1, 3, 2), -2, -1.5, 0.5},          // apart from the origin: centred
        {KxRect(0, 0, 2, 1), 0, 0, 0.25},             // touches the origin: only scaled
        {KxRect(-1, -3, 2, 1), 0, 0, 1.0 / 6.0},      // holds the origin
    };
    for (const Case& c : cases) {
        KxSymbol symbol(QStringLiteral("Fit"));
        KxSymbol nested;
        // The nested symbol sits small in the middle of the box, so the expected shift and factor
        // follow from the polyline's corners alone.
        nested.SetNumber(99);
        symbol.AddDrawItem(SymbolTestChain({SymbolTestPolyline({{c.box.left, c.box.bottom}, {c.box.right, c.box.top}}),
                                            SymbolTestReference(&nested, c.box.Center().x, c.box.Center().y, 0.02)}),
                           1);
        symbol.Adjust();
        const double* line = KxDrawDesc::Slots(symbol.GetDrawItems());
        EXPECT_NEAR(line[0], (c.box.left + c.dx) * c.factor, 1e-12);
        EXPECT_NEAR(line[1], (c.box.bottom + c.dy) * c.factor, 1e-12);
        // In the first case the right end becomes (3 - 2) x 0.5 = 0.5 and the left end (1 - 2) x
        // 0.5 = -0.5, the full width of the square.
        EXPECT_NEAR(line[4], (c.box.right + c.dx) * c.factor, 1e-12);
        EXPECT_NEAR(line[5], (c.box.top + c.dy) * c.factor, 1e-12);
        const double* reference = KxDrawDesc::Slots(symbol.GetDrawItems()->pNext);
        EXPECT_NEAR(reference[3], 0.02 * c.factor, 1e-12); // the nested symbol's size too
    }
    KxSymbol empty(QStringLiteral("Leer"));
    // Without items there is no extent to divide by; the call must simply leave the symbol empty.
    empty.Adjust();
    EXPECT_EQ(empty.GetDrawItems(), nullptr);
}

TEST_F(KxSymbolTest, ShiftToBaseMovesThePlaneOnly)
{
    KxSymbol symbol(QStringLiteral("Block"));
    symbol.AddDrawItem(SymbolTestPolyline({{1, 2}, {3, 4}}), 1);
    // A base point that differs from the origin only in z moves nothing.
    symbol.SetBasePoint(0, 0, 5);
    symbol.ShiftToBase();
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol.GetDrawItems())[0], 1.0);
    symbol.SetBasePoint(1, 2, 5);
    // The base point is subtracted from the vertices: (1, 2) goes to (0, 0) and (3, 4) to (2, 2).
    symbol.ShiftToBase();
    const double* d = KxDrawDesc::Slots(symbol.GetDrawItems());
    EXPECT_DOUBLE_EQ(d[0], 0.0);
    EXPECT_DOUBLE_EQ(d[1], 0.0);
    EXPECT_DOUBLE_EQ(d[4], 2.0);
    EXPECT_DOUBLE_EQ(d[5], 2.0);
    // Started at -1 so that the zeros below must come from the call. The shift resets x and y of
    // the base point, so a second shift would not move the items again, while z keeps its 5.
    double x = -1, y = -1, z = -1;
    symbol.GetBasePoint(&x, &y, &z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 5.0);
}

TEST_F(KxSymbolTest, DxfNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "SYMBOL"}, {"   ", "SYMBOL"}, {"::/", ""}, {" Mast/Nr:1 ", "MastNr1"}, {"Baum", "Baum"}};
    // Blanks at the ends, slashes and colons are dropped, so " Mast/Nr:1 " gives "MastNr1"; an
    // empty or blank name falls back to "SYMBOL".
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(KxSymbol::MakeDxfName(QString::fromLatin1(name)), QString::fromLatin1(expected)) << name;
}

TEST_F(KxSymbolTest, NestedSymbolsOfBuiltInAndUserSymbols)
{
    KxSymbols* table = KxCoreServices::Get().GetSymbols();
    std::vector<KxSymbol*> list;
    // The result is the number of symbols found, with repeats: 9 is listed twice and counts twice.
    EXPECT_EQ(table->GetSymbol(54)->GetNestedSymbols(&list), 4);
    EXPECT_EQ(SymbolTestNames(list), (QStringList{"9", "53", "9", "21"}));
    list.clear();
    EXPECT_EQ(table->GetSymbol(-1)->GetNestedSymbols(&list), 0);
    EXPECT_EQ(table->GetSymbol(79)->GetNestedSymbols(&list), 2);
    EXPECT_EQ(SymbolTestNames(list), (QStringList{"1", "13"}));

    KxSymbol c(QStringLiteral("C"));
    KxSymbol b(QStringLiteral("B"));
    KxSymbol a(QStringLiteral("A"));
    c.AddDrawItem(SymbolTestPolyline({{0, 0}, {1, 1}}), 1);
    b.AddDrawItem(SymbolTestReference(&c), 1);
    a.AddDrawItem(SymbolTestChain({SymbolTestReference(&b), SymbolTestReference(table->GetSymbol(7))}), 1);
    list.clear();
    // The walk goes depth first: B, then C inside B, and only then 7, the next item of A.
    // HasNested below looks at the direct items only.
    EXPECT_EQ(a.GetNestedSymbols(&list), 3);
    EXPECT_EQ(SymbolTestNames(list), (QStringList{"B", "C", "7"}));
    EXPECT_EQ(a.HasNested(&b), 1);
    EXPECT_EQ(a.HasNested(&c), 0); // not directly
}

TEST_F(KxSymbolTest, ChainLeadingBackToTheSymbolIsRefused)
{
    KxRecordingFeedback feedback;
    KxSymbols* table = KxCoreServices::Get().GetSymbols();
    KxSymbol a(QStringLiteral("A"));
    KxSymbol b(QStringLiteral("B"));
    a.AddDrawItem(SymbolTestPolyline({{0, 0}, {1, 0}}), 1);
    // B referring to A is still allowed, since A holds just a line and leads nowhere. It is the
    // next step, A referring to B, that would close the circle.
    ASSERT_EQ(b.AddDrawItem(SymbolTestReference(&a), 1, &feedback), 1);
    tagDRAWDESC* chain = SymbolTestChain({SymbolTestReference(table->GetSymbol(7)), SymbolTestReference(&b)});
    // One bad item refuses the whole chain: symbol 7 in front of it would be harmless, yet it is
    // not added either. The message names B, the item that leads back, not 7.
    EXPECT_EQ(a.AddDrawItem(chain, 1, &feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Das neue Symbol B verursacht eine (indirekte) Selbstreferenzierung im aktuellen Symbol "
                             "A.\nDas Symbol wird nicht zum aktuellen Symbol hinzugefügt!"));
    EXPECT_EQ(a.GetDrawItems()->pNext, nullptr); // unchanged
    // A refused chain stays with the caller, who must delete it.
    KxDrawBase::DeleteDrawItems(chain, 1);
    tagDRAWDESC* own = SymbolTestReference(&a);
    EXPECT_EQ(a.AddDrawItem(own, 1, &feedback), 0); // itself
    KxDrawBase::DeleteDrawItems(own, 1);
    // Asks whether the first symbol is, or leads to, the second. B reaches A, but A does not reach
    // B; a symbol counts as reaching itself.
    EXPECT_EQ(KxSymbol::CheckSelfReference(&b, &a), 1);
    EXPECT_EQ(KxSymbol::CheckSelfReference(&a, &b), 0);
    EXPECT_EQ(KxSymbol::CheckSelfReference(&a, &a), 1);
    // With null as the second symbol the question is whether the first one leads back to itself.
    EXPECT_EQ(KxSymbol::CheckSelfReference(&b, nullptr), 0);
    EXPECT_EQ(a.AddDrawItem(nullptr, 1, &feedback), 0);
}

TEST_F(KxSymbolTest, EveryWalkThroughACircleOfSymbolsEnds)
{
    // A -> B -> A, put together without the check.
    KxSymbol a(QStringLiteral("A"));
    KxSymbol b(QStringLiteral("B"));
    a.AddDrawItem(SymbolTestChain({SymbolTestPolyline({{0, 0}, {1, 0}}), SymbolTestReference(&b, 0, 0, 0.5)}), 0);
    // With the check on, this call would be refused, because A already refers to B.
    b.AddDrawItem(SymbolTestReference(&a, 1, 1, 0.5), 0);

    EXPECT_EQ(KxSymbol::CheckSelfReference(&a, nullptr), 1);
    KxSymbol outsider(QStringLiteral("X"));
    outsider.AddDrawItem(SymbolTestReference(&a), 0);
    // X leads into the circle but is not part of it. The walk must end there without taking the
    // circle of A and B for a self-reference of X.
    EXPECT_EQ(KxSymbol::CheckSelfReference(&outsider, nullptr), 0);
    std::vector<KxSymbol*> list;
    a.GetNestedSymbols(&list);
    // The starting symbol is listed once when the circle comes back to it, and the walk goes no
    // deeper from there.
    EXPECT_EQ(SymbolTestNames(list), (QStringList{"B", "A"}));
    EXPECT_EQ(b.IsPoint(), 0);
    KxRect box;
    b.GetBoundingBox(&box);
    EXPECT_FALSE(box.IsRectEmpty());
    // B places A at (1, 1), where A's line begins, so the distance must be a small one and not the
    // 1e20 of a symbol without items.
    EXPECT_LT(b.GetMinDist(1.0, 1.0), 1.0);
    KxSymbol* copy = KxSymbol::CopySymbol(&b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CompareTo(b), 0);
    // CopySymbol hands the new symbol to the caller, who deletes it.
    delete copy;
    // The drawing state measures a symbol item through the same walks.
    KxDrawBase::GetMinMaxOfElement(b.GetDrawItems(), &box, 0.0);
    EXPECT_FALSE(box.IsRectEmpty());
}

TEST_F(KxSymbolTest, CompareAndCopy)
{
    KxSymbol circle;
    circle.SetNumber(1);
    KxSymbol other;
    other.SetNumber(2);
    KxSymbol a(QStringLiteral("Baum"));
    a.AddDrawItem(SymbolTestChain({SymbolTestPolyline({{0, 0}, {1, 0}}), SymbolTestReference(&circle)}), 1);
    a.AddMetaString(QStringLiteral("p  0   0.00000   0.00000"));
    a.SetBasePoint(1, 1, 0);
    KxSymbol* copy = KxSymbol::CopySymbol(&a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNumber(), KxSymbol::kUserNumber);
    // The copy has items of its own, so the slots can be changed below without touching the
    // original. Kept lines and base point are not carried over.
    EXPECT_NE(copy->GetDrawItems(), a.GetDrawItems());
    EXPECT_TRUE(copy->GetKeptLines().isEmpty());
    double x = -1, y = -1, z = -1;
    copy->GetBasePoint(&x, &y, &z);
    EXPECT_EQ(x, 0.0);
    copy->SetName(QStringLiteral("BAUM"));
    EXPECT_EQ(copy->CompareTo(a), 0); // names without regard to case
    // Slot 4 is the x of the line's second point. A difference of 0.00005 is below the tolerance
    // of 0.0001, the 0.001 set next is above it.
    KxDrawDesc::Slots(copy->GetDrawItems())[4] = 1.00005;
    EXPECT_EQ(copy->CompareTo(a), 0); // within 1e-4
    KxDrawDesc::Slots(copy->GetDrawItems())[4] = 1.001;
    EXPECT_EQ(copy->CompareTo(a), -1);
    // Put back first, so that the next difference can only come from the symbol referred to.
    KxDrawDesc::Slots(copy->GetDrawItems())[4] = 1.0;
    copy->GetDrawItems()->pNext->pResource = &other;
    EXPECT_EQ(copy->CompareTo(a), -1); // another symbol referred to
    copy->SetName(QStringLiteral("Zaun"));
    // The items still differ, which alone gave -1 above. The positive result shows that the names
    // are compared first, and "Zaun" sorts after "Baum".
    EXPECT_GT(copy->CompareTo(a), 0);
    delete copy;
}
