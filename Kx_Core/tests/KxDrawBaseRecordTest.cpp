// KxDrawBase record functions: sizes of every element type, allocation defaults, resizing, copying and
// closing, the comparison modes, text pointers, and the attachment of web-map images. Sizes are the
// record layout's byte counts worked out by hand.

#include "drawing/KxDrawBase.h"
#include "files/KxFolders.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
using KxDrawDesc::Slots;

// Lets a unique_ptr give a record back through FreeElement, the counterpart of AllocElement. It
// takes a single record, so linked records in these tests each keep an owner of their own.
struct RecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using RecordPtr = std::unique_ptr<tagDRAWDESC, RecordFree>;

// Copies the text into the slots the record already has and adds the terminator, which a string
// view does not carry. The record must have been allocated with room for both, as nothing here
// grows it. The assertion leaves only this helper, so the calling test goes on after a failure.
void WriteText(tagDRAWDESC* e, std::u16string_view text)
{
    char16_t* target = KxDrawBase::GetPointersOfElement(e, nullptr);
    ASSERT_NE(target, nullptr);
    std::memcpy(target, text.data(), text.size() * sizeof(char16_t));
    target[text.size()] = 0;
}

// A record without text gives the marker "<null>", so that a missing text and an empty one fail an
// expectation differently.
std::u16string ReadText(tagDRAWDESC* e)
{
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
    return text ? std::u16string(text) : std::u16string(u"<null>");
}

/// A polyline (or area) with the given vertices (x, y; z = 10 * index, gap 0), line factor 2.5, the given
/// bulge triples and text.
RecordPtr MakeLine(unsigned type, std::initializer_list<std::pair<double, double>> xy,
                   std::initializer_list<double> bulges = {}, std::u16string_view text = u"")
{
    const auto v = static_cast<std::int64_t>(xy.size());
    const auto b = static_cast<int>(bulges.size() / 3);
    // A line's text count includes the terminator, so "Flur|12" with 7 characters takes 8 slots.
    // An empty text reserves none at all, which makes GetPointersOfElement return null.
    const std::int64_t t = text.empty() ? 0 : static_cast<std::int64_t>(text.size()) + 1;
    RecordPtr e(KxDrawBase::AllocElement(type, v, b, t));
    // AllocElement leaves the vertex count at 0. It has to be set before the text is written,
    // because the text slots lie behind the vertices and bulges and their place follows from the
    // count.
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    double* d = Slots(e.get());
    int i = 0;
    for (const auto& [x, y] : xy) {
        d[4 * i] = x;
        d[4 * i + 1] = y;
        d[4 * i + 2] = 10.0 * i;
        ++i;
    }
    d[4 * v] = 2.5;
    // The triples start one slot behind the bulge count, which AllocElement has already filled in.
    // For an area with 3 vertices the count is in slot 4 * 3 + 5 = 17 and the first triple in
    // slots 18 to 20.
    double* triple = d + KxDrawDesc::BulgeCountSlot(type, v) + 1;
    for (double value : bulges)
        *triple++ = value;
    if (t) WriteText(e.get(), text);
    return e;
}

// Signed, so that sizes can be subtracted from and compared with the hand-computed std::int64_t
// sums.
std::int64_t Size(const tagDRAWDESC* e)
{
    return static_cast<std::int64_t>(KxDrawBase::GetElementSize(e));
}
} // namespace

TEST(KxDrawBaseRecordTest, EveryTypeHasItsSize)
{
    // c1 to c5 are passed to AllocElement in this order. For lines they are vertices, bulges and
    // text slots; for symbols, texts and images c1 is the text length; for a slope c5 counts
    // strokes, each of two points, hence the factor 2 in its size.
    struct Case
    {
        unsigned type;
        std::int64_t c1;
        int c2;
        std::int64_t c3;
        int c4;
        std::int64_t c5;
        std::u16string text;
        std::int64_t size;
    };
    // The fixed part is a 48-byte header plus 8 bytes for each fixed slot: a polyline has 3 of
    // them (72), an area 7 (104). Text, image and web-map records add 2 bytes for a terminator
    // outside the count, as in 48 + 26 * 8 + 2 = 258. A symbol's 88 has no such bytes, so its
    // count of 7 covers the 6 characters of "P12|OA" and the terminator.
    const Case cases[] = {
        {kDrawPolyline, 3, 1, 5, 0, 0, u"ab|c", 72 + 32 * 3 + 24 * 1 + 2 * 5},
        {kDrawPolyline, 0, 0, 0, 0, 0, u"", 72},
        {kDrawArea, 4, 2, 3, 0, 0, u"xy", 104 + 32 * 4 + 24 * 2 + 2 * 3},
        {kDrawSymbol, 7, 0, 0, 0, 0, u"P12|OA", 88 + 2 * 7},
        {kDrawText, 5, 0, 0, 0, 0, u"Hallo", 258 + 2 * 5},
        {kDrawImage, 10, 0, 0, 0, 0, u"/a/b/c.tif", 122 + 2 * 10},
        {kDrawWMS, 12, 0, 0, 0, 0, u"m.png|http:x", 106 + 2 * 12},
        {kDrawSlope, 3, 1, 2, 0, 4, u"", 128 + 24 * (3 + 1 + 2 + 0 + 2 * 4)},
        {kDrawSlope, 0, 0, 0, 0, 0, u"", 128},
    };
    for (const Case& c : cases) {
        RecordPtr e(KxDrawBase::AllocElement(c.type, c.c1, c.c2, c.c3, c.c4, c.c5));
        ASSERT_NE(e, nullptr);
        // Without this the size would be worked out for 0 vertices, whatever room was allocated.
        if (KxDrawDesc::IsLine(c.type)) KxDrawBase::SetVertexCount(e.get(), static_cast<int>(c.c1));
        if (!c.text.empty()) WriteText(e.get(), c.text);
        EXPECT_EQ(Size(e.get()), c.size) << "type " << c.type << " c1 " << c.c1;
        EXPECT_EQ(e->nType, c.type);
        EXPECT_EQ(e->pNext, nullptr);
        EXPECT_EQ(e->nMark, 0u);
    }
}

TEST(KxDrawBaseRecordTest, AllocationDefaultsByType)
{
    RecordPtr text(KxDrawBase::AllocElement(kDrawText, 3));
    // For a text nInfo does not hold the length passed in: 3 characters were asked for and it
    // reads 11.
    EXPECT_EQ(text->nInfo, 11u);
    EXPECT_EQ(text->dwPen, 0u);
    EXPECT_EQ(Slots(text.get())[KxDrawDesc::kTextBackMode], 0.0);
    // 1e100 is what the outline slots hold until an outline is stored in them. Slot 25 is the last
    // fixed slot of a text; the characters follow it.
    for (int i = 14; i <= 25; ++i)
        EXPECT_EQ(Slots(text.get())[i], 1e100) << "outline slot " << i;
    EXPECT_EQ(Slots(text.get())[13], 0xFFFFFF) << "background of the layer table (white)";

    RecordPtr image(KxDrawBase::AllocElement(kDrawWMS, 3));
    EXPECT_EQ(image->dwPen, kPenInfo | kPenOwnColor) << "own colour black";
    EXPECT_EQ(Slots(image.get())[4], -1.0);
    EXPECT_EQ(Slots(image.get())[5], -1.0);

    // With V = 2 and B = 1 the line factor is in slot 8, the bulge count in 9, the one triple in
    // 10 to 12 and the text count in 13.
    RecordPtr line(KxDrawBase::AllocElement(kDrawPolyline, 2, 1, 4));
    EXPECT_EQ(line->dwPen, kPenInfo);
    EXPECT_EQ(line->nInfo, 0u) << "the caller sets the vertex count";
    EXPECT_EQ(Slots(line.get())[9], 1.0) << "bulge count at 4V+1";
    EXPECT_EQ(Slots(line.get())[13], 4.0) << "text slots at 4V+3B+2";

    // An area keeps four more slots between the line factor and the bulge count, so both counts
    // lie 4 slots further back than in the polyline above.
    RecordPtr area(KxDrawBase::AllocElement(kDrawArea, 2, 1, 4));
    EXPECT_EQ(Slots(area.get())[13], 1.0) << "bulge count at 4V+5";
    EXPECT_EQ(Slots(area.get())[17], 4.0) << "text slots at 4V+3B+6";

    // A negative count is refused with null instead of being turned into a size.
    EXPECT_EQ(KxDrawBase::AllocElement(kDrawPolyline, -1), nullptr);
}

TEST(KxDrawBaseRecordTest, TextPointers)
{
    RecordPtr symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    EXPECT_EQ(symbol->nInfo, 0u);
    EXPECT_EQ(Size(symbol.get()), 88);
    double* data = nullptr;
    // The data pointer is delivered even when there is no text to return, so a null result does
    // not mean that the output was left alone.
    EXPECT_EQ(KxDrawBase::GetPointersOfElement(symbol.get(), &data), nullptr);
    EXPECT_EQ(data, Slots(symbol.get()));

    // A polyline with arcs but no text slots has no text.
    RecordPtr arcs = MakeLine(kDrawPolyline, {{0, 0}, {1, 1}, {2, 0}}, {0, 2, 0.4});
    EXPECT_EQ(KxDrawBase::GetPointersOfElement(arcs.get(), nullptr), nullptr);

    RecordPtr named = MakeLine(kDrawArea, {{0, 0}, {1, 1}, {2, 0}}, {0, 2, 0.4}, u"Flur|12");
    EXPECT_EQ(ReadText(named.get()), u"Flur|12");
    EXPECT_EQ(KxDrawBase::GetTextLenOfLine(named.get()), 8);
    // Three vertices put this count in slot 17. The place of the text is derived from it, so a
    // negative value must end the lookup before an address is formed.
    Slots(named.get())[KxDrawDesc::BulgeCountSlot(kDrawArea, 3)] = -1;
    EXPECT_EQ(KxDrawBase::GetPointersOfElement(named.get(), nullptr), nullptr) << "negative bulge count";

    RecordPtr slope(KxDrawBase::AllocElement(kDrawSlope, 3, 1, 2, 0, 4));
    EXPECT_EQ(KxDrawBase::GetPointersOfElement(slope.get(), nullptr), nullptr);
    double* line2 = nullptr;
    double* hatch = nullptr;
    KxDrawBase::GetPointersOfLine2(slope.get(), &line2);
    KxDrawBase::GetPointersOfSlope(slope.get(), &hatch);
    const std::int64_t i2 = 7 + 3 * 3 + 3 * 1;
    EXPECT_EQ(line2, Slots(slope.get()) + i2 + 1);
    EXPECT_EQ(hatch, Slots(slope.get()) + i2 + 2 + 3 * 2 + 1);
    EXPECT_EQ(slope->nInfo, 3u);

    double x = 0, y = 0, z = 0;
    // A null record yields 0 and no coordinates. The next call passes null for z, which shows that
    // a coordinate nobody wants may be left out.
    EXPECT_EQ(KxDrawBase::GetElementCoords(nullptr, &x, &y, &z), 0);
    EXPECT_EQ(KxDrawBase::GetElementCoords(named.get(), &x, &y, nullptr), 1);
}

TEST(KxDrawBaseRecordTest, ReAllocGrowsAPolylineWithCopiesOfVertexZero)
{
    RecordPtr e = MakeLine(kDrawPolyline, {{1, 2}, {3, 4}});
    // Ownership is released before the call because growing may move the record and free the old
    // block. Only the returned pointer may be used and owned afterwards.
    tagDRAWDESC* grown = KxDrawBase::ReAllocElement(e.release(), 4, 1, 6);
    ASSERT_NE(grown, nullptr);
    RecordPtr owner(grown);
    const double* d = Slots(grown);
    EXPECT_EQ(d[4], 3.0) << "vertex 1 kept";
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(d[4 * i], 1.0) << "vertex " << i << " copies vertex 0";
        EXPECT_EQ(d[4 * i + 1], 2.0);
    }
    // The slots behind the vertices move with the new count: the line factor goes from slot 4 * 2
    // = 8 to 4 * 4 = 16, the bulge count to 17, and the text count to 17 + 3 + 1 = 21, behind the
    // room for one triple.
    EXPECT_EQ(d[16], 2.5) << "line factor behind the new vertex run";
    EXPECT_EQ(d[17], 1.0) << "bulge count";
    EXPECT_EQ(d[17 + 3 + 1], 6.0) << "text-slot count";
    // Resizing makes room, while the caller states how many vertices count. The size then covers
    // four vertices, one bulge and six text slots: 72 + 128 + 24 + 12 = 236 bytes.
    KxDrawBase::SetVertexCount(grown, 4);
    EXPECT_EQ(Size(grown), 72 + 32 * 4 + 24 + 12);
}

TEST(KxDrawBaseRecordTest, ReAllocMovesTheAreaSlots)
{
    RecordPtr e = MakeLine(kDrawArea, {{1, 2}, {3, 4}, {5, 6}});
    // Three vertices place the line factor in slot 12 and the area slots directly behind it; with
    // five vertices each of them is expected 4 * 2 = 8 slots further on.
    double* d = Slots(e.get());
    *KxDrawDesc::IntSlot(e.get(), 13) = 1; // outline flag
    d[15] = 0.5;                           // pattern factor
    d[16] = 30.0;                          // pattern angle
    tagDRAWDESC* grown = KxDrawBase::ReAllocElement(e.release(), 5, 0, 0);
    ASSERT_NE(grown, nullptr);
    RecordPtr owner(grown);
    // The pointer is fetched again because the old one points into the block passed to
    // ReAllocElement, which may be gone.
    d = Slots(grown);
    EXPECT_EQ(d[20], 2.5);
    EXPECT_EQ(*KxDrawDesc::IntSlot(grown, 21), 1);
    EXPECT_EQ(d[23], 0.5);
    EXPECT_EQ(d[24], 30.0);

    // Shrinking keeps the block and moves the line factor and area slots to their new places.
    KxDrawBase::SetVertexCount(grown, 5);
    // The owner keeps its pointer here, since a smaller record is expected to stay in its block.
    // The count was set to 5 before, so that it agrees with the layout being shrunk, and is
    // lowered to 2 only after the slots have moved.
    tagDRAWDESC* same = KxDrawBase::ReAllocElement(owner.get(), 2, 0, 0);
    KxDrawBase::SetVertexCount(grown, 2);
    EXPECT_EQ(same, owner.get());
    EXPECT_EQ(d[8], 2.5);
    EXPECT_EQ(*KxDrawDesc::IntSlot(grown, 9), 1);
    EXPECT_EQ(d[11], 0.5);
    // For two vertices the bulge count belongs in slot 4 * 2 + 5 = 13, which held other data in
    // the longer layout, so the shrink has to write the 0 there itself.
    EXPECT_EQ(d[13], 0.0) << "bulge count";

    // A refused resize returns null but does not consume the record, so it stays with its owner
    // and can still be read.
    EXPECT_EQ(KxDrawBase::ReAllocElement(owner.get(), -1), nullptr);
    EXPECT_EQ(d[8], 2.5) << "a refused resize leaves the record unchanged";
}

TEST(KxDrawBaseRecordTest, ReAllocKeepsTexts)
{
    RecordPtr text(KxDrawBase::AllocElement(kDrawText, 3));
    WriteText(text.get(), u"abc");
    // A value in a fixed slot shows that growing carries over the slots as well as the characters.
    Slots(text.get())[3] = 1.5;
    tagDRAWDESC* grown = KxDrawBase::ReAllocElement(text.release(), 20);
    RecordPtr owner(grown);
    EXPECT_EQ(ReadText(grown), u"abc");
    EXPECT_EQ(Slots(grown)[3], 1.5);
    // The 20 letters fill the new room exactly; the terminator has its own place in the fixed 258
    // bytes.
    WriteText(grown, u"abcdefghijklmnopqrst");
    EXPECT_EQ(Size(grown), 258 + 40);

    // A symbol's count includes the terminator, so "12" needs 3, whereas the text record above
    // holds "abc" with the same 3.
    RecordPtr symbol(KxDrawBase::AllocElement(kDrawSymbol, 3));
    WriteText(symbol.get(), u"12");
    tagDRAWDESC* bigger = KxDrawBase::ReAllocElement(symbol.release(), 9);
    RecordPtr symbolOwner(bigger);
    EXPECT_EQ(ReadText(bigger), u"12");
    EXPECT_EQ(Size(bigger), 88 + 18);
}

// Appending vertex by vertex gives the record built at once from all vertices, byte for byte, for a polyline
// with an arc and a text and for an area with its slots; the record moves only now and then.
TEST(KxDrawBaseRecordTest, AppendedVerticesGiveTheRecordBuiltAtOnce)
{
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        RecordPtr e = MakeLine(type, {{1, 2}, {3, 4}}, {0.0, 1.0, 0.25}, u"Zaun|12");
        if (type == kDrawArea) {
            *KxDrawDesc::IntSlot(e.get(), 9) = 1;
            Slots(e.get())[11] = 0.5;
            Slots(e.get())[12] = 30.0;
        }
        // Counts how often the record changes its address. Fewer than 40 moves in 2000 appends is
        // only possible if growing reserves room for more than one vertex at a time.
        int moves = 0;
        constexpr int kAppended = 2000;
        for (int i = 2; i < 2 + kAppended; ++i) {
            tagDRAWDESC* before = e.get();
            tagDRAWDESC* grown = KxDrawBase::AppendVertex(before, 5.0 * i, -1.0 * i, 10.0 * i);
            // The check comes before the release, so a refused append leaves the old record with
            // its owner. After success the old pointer must be released rather than freed, because
            // the result is either the same block or its replacement.
            ASSERT_NE(grown, nullptr);
            (void)e.release();
            e.reset(grown);
            moves += grown != before ? 1 : 0;
        }
        EXPECT_LT(moves, 40) << "the record has room to grow";

        const std::int64_t v = 2 + kAppended;
        // The expected record is allocated at its final size. The 8 text slots are the 7
        // characters of "Zaun|12" and the terminator, and allocation also writes the bulge and
        // text counts.
        RecordPtr whole(KxDrawBase::AllocElement(type, v, 1, 8));
        KxDrawBase::SetVertexCount(whole.get(), int(v));
        double* d = Slots(whole.get());
        for (int i = 0; i < v; ++i) {
            // The first two vertices repeat those of MakeLine, (1, 2) and (3, 4); from index 2 on
            // they follow the appended series, starting with (10, -2).
            d[4 * i] = i < 2 ? 1.0 + 2 * i : 5.0 * i;
            d[4 * i + 1] = i < 2 ? 2.0 + 2 * i : -1.0 * i;
            d[4 * i + 2] = 10.0 * i;
        }
        d[4 * v] = 2.5;
        if (type == kDrawArea) {
            *KxDrawDesc::IntSlot(whole.get(), 4 * v + 1) = 1;
            d[4 * v + 3] = 0.5;
            d[4 * v + 4] = 30.0;
        }
        double* triple = d + KxDrawDesc::BulgeCountSlot(type, v) + 1;
        triple[0] = 0.0;
        triple[1] = 1.0;
        triple[2] = 0.25;
        WriteText(whole.get(), u"Zaun|12");
        // Equal sizes are a precondition of the byte comparison, which would otherwise read past
        // the end of the shorter record.
        ASSERT_EQ(Size(e.get()), Size(whole.get()));
        // The 48 header bytes are left out and everything behind them is compared, including each
        // vertex's fourth slot and the area slots not set here, so an append may not leave stray
        // values in them.
        EXPECT_EQ(std::memcmp(Slots(e.get()), Slots(whole.get()), std::size_t(Size(whole.get())) - 48), 0);
        EXPECT_EQ(ReadText(e.get()), u"Zaun|12");
    }
}

TEST(KxDrawBaseRecordTest, AppendingRefusesOtherTypesAndLeavesThemUnchanged)
{
    RecordPtr symbol(KxDrawBase::AllocElement(kDrawSymbol, 4));
    EXPECT_EQ(KxDrawBase::AppendVertex(symbol.get(), 1.0, 2.0, 3.0), nullptr);
    // For a symbol nInfo is its text count, the field that holds the vertex count of a line. An
    // append that ignored the type would turn this 4 into 5.
    EXPECT_EQ(symbol->nInfo, 4u);
    EXPECT_EQ(KxDrawBase::AppendVertex(nullptr, 1.0, 2.0, 3.0), nullptr);
}

TEST(KxDrawBaseRecordTest, CopyAndCloseAddsVertexZeroToAnOpenLine)
{
    // The last vertex (4, 3) differs from the first, so the line is open. With three vertices the
    // area's pattern factor is in slot 4 * 3 + 3 = 15.
    RecordPtr open = MakeLine(kDrawArea, {{0, 0}, {4, 0}, {4, 3}}, {1, 2, 0.25}, u"Teich");
    Slots(open.get())[15] = 0.75; // pattern factor
    RecordPtr closed(KxDrawBase::CopyAndClose(open.get()));
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(KxDrawBase::GetVertexCount(closed.get()), 4);
    // One vertex is four doubles, hence 32 bytes more.
    EXPECT_EQ(Size(closed.get()), Size(open.get()) + 32);
    const double* d = Slots(closed.get());
    // Vertex 3 is the added one and repeats vertex 0. With four vertices the line factor moves to
    // slot 16, the pattern factor to 19, the bulge count to 21, and the triple to 22 to 24 with
    // its value last.
    EXPECT_EQ(d[12], 0.0);
    EXPECT_EQ(d[13], 0.0);
    EXPECT_EQ(d[16], 2.5) << "line factor";
    EXPECT_EQ(d[19], 0.75) << "pattern factor";
    EXPECT_EQ(d[21], 1.0) << "bulge count";
    EXPECT_EQ(d[24], 0.25) << "bulge value";
    EXPECT_EQ(ReadText(closed.get()), u"Teich");

    RecordPtr again(KxDrawBase::CopyAndClose(closed.get()));
    EXPECT_EQ(Size(again.get()), Size(closed.get())) << "already closed";
    // Adding 1 to a record pointer steps over the header, so only the data behind it is compared.
    EXPECT_EQ(std::memcmp(again.get() + 1, closed.get() + 1, Size(closed.get()) - 48), 0);
}

TEST(KxDrawBaseRecordTest, CopiesAreUnlinkedAndListsKeepTheirOrder)
{
    RecordPtr a = MakeLine(kDrawPolyline, {{0, 0}, {1, 0}});
    RecordPtr b(KxDrawBase::AllocElement(kDrawSymbol, 0));
    // The two records are linked by hand while each stays with its own RecordPtr. The copied list
    // below has no such owners and is freed as a whole by DeleteDrawItems.
    a->pNext = b.get();
    b->pPrev = a.get();
    a->nMark = 7;
    RecordPtr copy(KxDrawBase::CopyElement(b.get(), 0));
    // A copy of a linked record must not point at the original's neighbour, or the copy would seem
    // to belong to that list.
    EXPECT_EQ(copy->pPrev, nullptr);

    tagDRAWDESC* list = KxDrawBase::CopyElementList(a.get());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->pNext, nullptr);
    EXPECT_EQ(list->nType, kDrawPolyline);
    EXPECT_EQ(list->nMark, 7u) << "the mark is copied";
    EXPECT_EQ(list->pNext->nType, kDrawSymbol);
    EXPECT_EQ(list->pNext->pPrev, list);
    EXPECT_EQ(list->pNext->pNext, nullptr);
    EXPECT_EQ(KxDrawBase::IsEqual(a.get(), list, nullptr, 0.0), 1);
    EXPECT_EQ(KxDrawBase::IsEqual(a.get(), list->pNext, nullptr, 0.0), 0) << "second list shorter";
    KxDrawBase::DeleteDrawItems(list, 1);
}

TEST(KxDrawBaseRecordTest, IsEqualElementModes)
{
    // An invented address with no layer behind it. It works because the comparisons here need only
    // the pointer value; a comparison that looked into the layer would crash.
    auto* layer1 = reinterpret_cast<KxLayer*>(0x1000);
    const int pointers[4] = {0, 0, 0, 0};
    const int ignoreAll[4] = {2, 2, 2, 1};
    struct Case
    {
        const char* what;
        // Changes one property of a fresh copy. The lambdas capture nothing and therefore convert
        // to a plain function pointer.
        void (*change)(tagDRAWDESC*);
        const int* modes;
        int equal;
    };
    // With 3 vertices and 1 bulge, slot 4 is the x of vertex 1, slot 12 the line factor and slot
    // 13 + 3 = 16 the bulge value. The tolerance of 1e-4 applies to coordinates and line factor,
    // but not to bulges: 5e-5 passes in slots 4 and 12 and fails in slot 16. Text counts even when
    // layers and line types are ignored.
    const Case cases[] = {
        {"identical", [](tagDRAWDESC*) {}, nullptr, 1},
        {"mark differs", [](tagDRAWDESC* e) { e->nMark = 3; }, nullptr, 1},
        {"coordinate within tolerance", [](tagDRAWDESC* e) { Slots(e)[4] += 5e-5; }, nullptr, 1},
        {"coordinate beyond tolerance", [](tagDRAWDESC* e) { Slots(e)[4] += 2e-4; }, nullptr, 0},
        {"line factor within tolerance", [](tagDRAWDESC* e) { Slots(e)[12] += 5e-5; }, nullptr, 1},
        {"bulge within tolerance", [](tagDRAWDESC* e) { Slots(e)[13 + 3] += 5e-5; }, nullptr, 0},
        {"pen differs", [](tagDRAWDESC* e) { e->dwPen |= kPenOwnColor; }, nullptr, 0},
        {"code byte differs", [](tagDRAWDESC* e) { KxDrawBase::SetHZCode(e, 4); }, nullptr, 0},
        {"layer differs", [](tagDRAWDESC* e) { e->pLayer = reinterpret_cast<KxLayer*>(0x2000); }, nullptr, 0},
        {"layer differs, layers by pointer", [](tagDRAWDESC* e) { e->pLayer = reinterpret_cast<KxLayer*>(0x2000); },
         pointers, 0},
        {"layer differs, layers ignored", [](tagDRAWDESC* e) { e->pLayer = reinterpret_cast<KxLayer*>(0x2000); },
         ignoreAll, 1},
        {"line type differs", [](tagDRAWDESC* e) { e->pResource = e; }, nullptr, 0},
        {"line type differs, ignored", [](tagDRAWDESC* e) { e->pResource = e; }, ignoreAll, 1},
        {"text differs", [](tagDRAWDESC* e) { KxDrawBase::GetPointersOfElement(e, nullptr)[0] = u'X'; }, ignoreAll, 0},
    };
    RecordPtr base = MakeLine(kDrawPolyline, {{0, 0}, {4, 0}, {4, 3}}, {0, 2, 0.5}, u"Weg");
    base->pLayer = layer1;
    for (const Case& c : cases) {
        // Each case starts from a new copy, so no change carries over into the next one.
        RecordPtr other(KxDrawBase::CopyElement(base.get(), 0));
        c.change(other.get());
        EXPECT_EQ(KxDrawBase::IsEqualElement(base.get(), other.get(), c.modes, 1e-4), c.equal) << c.what;
    }
    EXPECT_EQ(KxDrawBase::IsEqualElement(base.get(), nullptr, nullptr, 1.0), 0);
}

TEST(KxDrawBaseRecordTest, IsEqualElementCachesAndAreaSlotsAreExact)
{
    RecordPtr text(KxDrawBase::AllocElement(kDrawText, 2));
    WriteText(text.get(), u"ab");
    RecordPtr computed(KxDrawBase::CopyElement(text.get(), 0));
    // Slot 14 is the first outline slot and otherwise holds 1e100. Two texts that read the same
    // thus compare unequal once one of them has its outline stored.
    Slots(computed.get())[14] = 12.0;
    EXPECT_EQ(KxDrawBase::IsEqualElement(text.get(), computed.get(), nullptr, 1e-4), 0)
        << "cached outline computed in one of them";
    RecordPtr otherFont(KxDrawBase::CopyElement(text.get(), 0));
    KxDrawDesc::SetFontCode(otherFont.get(), 12);
    const int ignoreAll[4] = {2, 2, 2, 1};
    EXPECT_EQ(KxDrawBase::IsEqualElement(text.get(), otherFont.get(), ignoreAll, 1e-4), 0)
        << "the font code always counts";

    RecordPtr area = MakeLine(kDrawArea, {{0, 0}, {4, 0}, {4, 3}, {0, 0}});
    // Four vertices put the pattern factor in slot 4 * 4 + 3 = 19. The difference of 1e-6 set
    // below is a hundredth of the tolerance and still makes the areas unequal.
    Slots(area.get())[19] = 1.0;
    RecordPtr pattern(KxDrawBase::CopyElement(area.get(), 0));
    Slots(pattern.get())[19] = 1.0 + 1e-6;
    EXPECT_EQ(KxDrawBase::IsEqualElement(area.get(), pattern.get(), nullptr, 1e-4), 0);

    RecordPtr image(KxDrawBase::AllocElement(kDrawImage, 5));
    WriteText(image.get(), u"a.tif");
    RecordPtr otherKey(KxDrawBase::CopyElement(image.get(), 0));
    KxDrawDesc::SetImageKey(otherKey.get(), 4);
    EXPECT_EQ(KxDrawBase::IsEqualElement(image.get(), otherKey.get(), nullptr, 1e-4), 0);
    // The image key shares pResource with the line type of other records, and the ignoring modes
    // skip it here in the same way. The file name still decides, as the last expectation shows.
    EXPECT_EQ(KxDrawBase::IsEqualElement(image.get(), otherKey.get(), ignoreAll, 1e-4), 1);
    RecordPtr otherName(KxDrawBase::CopyElement(image.get(), 0));
    WriteText(otherName.get(), u"b.tif");
    EXPECT_EQ(KxDrawBase::IsEqualElement(image.get(), otherName.get(), ignoreAll, 1e-4), 0);
}

TEST(KxDrawBaseRecordTest, RemoveWMSPasswordKeepsTheUserName)
{
    struct Case
    {
        std::u16string before;
        std::u16string after;
    };
    // The text is a list of fields divided by bars, and everything behind the third bar is
    // dropped. The second case has a bar within the last field and must lose both halves; the
    // third has no user fields and stays as it is.
    const Case cases[] = {
        {u"wms.png|https://h/wms?a=1|anna|geheim", u"wms.png|https://h/wms?a=1|anna|"},
        {u"wms.png|https://h/wms?a=1|anna|ge|heim", u"wms.png|https://h/wms?a=1|anna|"},
        {u"wms.png|https://h/wms?a=1", u"wms.png|https://h/wms?a=1"},
    };
    for (const Case& c : cases) {
        RecordPtr e(KxDrawBase::AllocElement(kDrawWMS, static_cast<std::int64_t>(c.before.size())));
        WriteText(e.get(), c.before);
        KxDrawBase::RemoveWMSPassword(e.get());
        EXPECT_EQ(ReadText(e.get()), c.after);
        // The size follows the shortened text: in the first case 37 characters become 31, so 180
        // bytes become 168.
        EXPECT_EQ(Size(e.get()), 106 + 2 * static_cast<std::int64_t>(c.after.size()));
    }
}

namespace
{
/// Services whose working folder, the map cache, is a given folder.
class KxDrawCacheServices : public KxServices
{
public:
    explicit KxDrawCacheServices(const QString& folder) { m_folders.SetCurrentDir(folder, 0); }
    KxFolders* GetFolders() override { return &m_folders; }

private:
    KxFolders m_folders;
};

// The flags go into nInfo after allocation, since a web-map record does not keep its text length
// there. A key other than zero lets a test see that the attachment has been cleared.
RecordPtr MakeWMS(const QString& cacheFile, std::uint32_t info)
{
    const std::u16string text = (cacheFile + QStringLiteral("|https://h/wms")).toStdU16String();
    RecordPtr e(KxDrawBase::AllocElement(kDrawWMS, static_cast<std::int64_t>(text.size())));
    WriteText(e.get(), text);
    e->nInfo = info;
    KxDrawDesc::SetImageKey(e.get(), 5);
    return e;
}

// The file is closed when the QFile goes out of scope, so it is complete on disk before the caller
// tries to delete it. The result is false if the folder does not exist.
bool TouchFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("png") == 3;
}
} // namespace

TEST(KxDrawBaseRecordTest, DeleteAttachmentDeletesOnlyCacheFiles)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString cache = temp.path() + QStringLiteral("/cache");
    const QString elsewhere = temp.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(cache) && QDir().mkpath(elsewhere));
    KxDrawCacheServices services(cache);
    // Install hands back the services that were active. They are put back at the end because the
    // replacement lives on this function's stack.
    KxServices* previous = KxServices::Install(&services);

    struct Case
    {
        const char* what;
        QString file;
        std::uint32_t info;
        bool deleted;
    };
    // The last path begins with the cache folder's name but leads into the data folder, so
    // comparing the start of the unresolved path would not be enough to keep that file.
    const Case cases[] = {
        {"cache file", cache + QStringLiteral("/WMS_1000.png"), 0, true},
        {"persistent cache file", cache + QStringLiteral("/WMS_1001.png"), kWMSPersistent, false},
        {"file outside the cache", elsewhere + QStringLiteral("/plan.png"), 0, false},
        {"way out of the cache", cache + QStringLiteral("/../data/other.png"), 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TouchFile(c.file)) << c.what;
        RecordPtr e = MakeWMS(c.file, c.info);
        KxDrawBase::DeleteAttachment(e.get());
        // The record loses its attachment in every case; only whether the file is deleted depends
        // on its folder and the persistent flag.
        EXPECT_EQ(e->pResource, nullptr) << c.what;
        EXPECT_EQ(QFile::exists(c.file), !c.deleted) << c.what;
    }
    KxServices::Install(previous);
}

TEST(KxDrawBaseRecordTest, AttachmentsOfOtherTypes)
{
    RecordPtr line = MakeLine(kDrawPolyline, {{0, 0}, {1, 0}});
    // A polyline has nothing to load, which counts as success, while the image below fails because
    // there is no name to load from.
    EXPECT_EQ(KxDrawBase::AddAttachment(line.get()), 1);
    RecordPtr image(KxDrawBase::AllocElement(kDrawImage, 0));
    EXPECT_EQ(KxDrawBase::AddAttachment(image.get()), 0) << "no file name";
    // The key is an int kept in the pointer-sized pResource. A negative key must be widened with
    // its sign, so that -1 reads back as -1 both through ImageKey and from the raw pointer value.
    KxDrawDesc::SetImageKey(image.get(), -1);
    EXPECT_EQ(KxDrawDesc::ImageKey(image.get()), -1);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(image->pResource), -1) << "sign-extended";
}
