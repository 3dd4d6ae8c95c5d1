// Tests of the stick selection: a stream stick selection follows its characters through edits (text typed
// at its begin and at its end becomes part of it), a block follows the lines, and a text that changed
// behind its back drops it.

#include "editor/KxEditStickSel.h"
#include "editor/KxEditBase.h"

#include <gtest/gtest.h>
#include <string_view>

namespace
{
void EkLoad(KxEditBase& buffer, std::u16string_view text)
{
    buffer.SetEOLType(13);
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
}

/// Replaces the range as the window's edit paths do, reporting it to the stick selection.
void EkReplace(KxEditBase& buffer, KxEditStickSel& stick, std::int64_t l1, std::int64_t c1, std::int64_t l2,
               std::int64_t c2, std::u16string_view text)
{
    stick.PrepareEdit(buffer);
    const std::int64_t start = buffer.LineStart(l1) + c1;
    const std::int64_t removed = buffer.LineStart(l2) + c2 - start;
    const std::int64_t lines = buffer.LinesInDoc();
    ASSERT_EQ(buffer.SelReplace(l1, c1, l2, c2, text.data(), static_cast<std::int64_t>(text.size()), 0), 1);
    stick.FollowEdit(buffer, start, removed, static_cast<std::int64_t>(text.size()), l2, buffer.LinesInDoc() - lines);
}

struct EkBounds
{
    int kind;
    std::int64_t l1, c1, l2, c2;
    bool operator==(const EkBounds&) const = default;
};

EkBounds EkGet(KxEditBase& buffer, KxEditStickSel& stick)
{
    EkBounds b{};
    b.kind = stick.Get(buffer, &b.l1, &b.c1, &b.l2, &b.c2);
    return b;
}

void PrintTo(const EkBounds& b, std::ostream* os)
{
    *os << "kind " << b.kind << " (" << b.l1 << "," << b.c1 << ")-(" << b.l2 << "," << b.c2 << ")";
}

const std::u16string_view kEkText = u"line 0\r\n0123456789\r\nline 2 abc\r\nline 3\r\nline 4 xyz\r\nline 5\r\n";

struct EkStreamCase
{
    const char* what;
    std::int64_t l1, c1, l2, c2;
    std::u16string_view text;
    EkBounds expected;
};

TEST(KxEditStickSel, streamBoundsFollowTheCharacters)
{
    const EkStreamCase cases[] = {
        {"typed before, on an earlier line", 1, 0, 1, 0, u"abcde", {1, 2, 3, 4, 0}},
        {"typed at the begin joins it", 2, 3, 2, 3, u"XY", {1, 2, 3, 4, 0}},
        {"typed at the end joins it", 4, 0, 4, 0, u"XY", {1, 2, 3, 4, 2}},
        {"typed inside", 3, 2, 3, 2, u"XY", {1, 2, 3, 4, 0}},
        {"a line inserted before", 0, 0, 0, 0, u"new\r\n", {1, 3, 3, 5, 0}},
        {"the line end before it deleted", 1, 10, 2, 0, u"", {1, 1, 13, 3, 0}},
        {"a range over the begin deleted", 2, 1, 2, 5, u"", {1, 2, 1, 4, 0}},
        {"everything after it deleted", 4, 0, 6, 0, u"", {1, 2, 3, 4, 0}},
        {"a range over the end deleted", 3, 2, 5, 0, u"", {1, 2, 3, 3, 2}},
    };
    for (const EkStreamCase& c : cases) {
        KxEditBase buffer;
        EkLoad(buffer, kEkText);
        KxEditStickSel stick;
        stick.Set(buffer, 2, 3, 4, 0, 1);
        EkReplace(buffer, stick, c.l1, c.c1, c.l2, c.c2, c.text);
        EXPECT_EQ(EkGet(buffer, stick), c.expected) << c.what;
    }
}

struct EkBlockCase
{
    std::int64_t l1, l2;
    EkBounds expected;
};

TEST(KxEditStickSel, blockFollowsTheLines)
{
    const EkBlockCase cases[] = {
        {15, 26, {2, 10, 3, 15, 6}}, // the lower half removed: the end goes to the line that followed
        {5, 26, {0, 0, 0, 0, 0}},    // all of it removed: off
        {2, 5, {2, 7, 3, 17, 6}},    // lines above removed: it moves up
        {25, 28, {2, 10, 3, 20, 6}}, // lines below removed: unchanged
        {5, 12, {2, 6, 3, 13, 6}},   // its first lines removed: it begins below the last line of the edit
    };
    for (const EkBlockCase& c : cases) {
        std::u16string text;
        for (int i = 0; i < 30; ++i)
            text += u"row of text\r\n";
        KxEditBase buffer;
        EkLoad(buffer, text);
        KxEditStickSel stick;
        stick.Set(buffer, 10, 3, 20, 6, 2);
        EkReplace(buffer, stick, c.l1, 0, c.l2, 0, u"");
        EXPECT_EQ(EkGet(buffer, stick), c.expected) << "lines " << c.l1 << " to " << c.l2 - 1 << " removed";
    }
}

TEST(KxEditStickSel, anEditItNeverHeardOfDropsIt)
{
    KxEditBase buffer;
    EkLoad(buffer, kEkText);
    KxEditStickSel stick;
    stick.Set(buffer, 2, 3, 4, 0, 1);
    EXPECT_EQ(stick.Kind(buffer), 1);
    ASSERT_EQ(buffer.SelReplace(0, 0, 0, 0, u"zz", 2, 0), 1);
    EXPECT_EQ(stick.Kind(buffer), 0);
    EXPECT_EQ(EkGet(buffer, stick), (EkBounds{0, 0, 0, 0, 0}));
    KxEditBase other;
    EkLoad(other, kEkText);
    stick.Set(buffer, 2, 3, 4, 0, 1);
    EXPECT_EQ(stick.Kind(other), 0);
}

struct EkAreaCase
{
    int kind;
    std::int64_t line, column, length;
    int inside;
};

TEST(KxEditStickSel, areaTestByKind)
{
    const EkAreaCase cases[] = {
        {1, 2, 3, 2, 1}, {1, 2, 2, 2, 0}, {1, 3, 0, 8, 1}, {1, 3, 0, 9, 0}, // line 3: 6 characters + CR LF
        {1, 4, 0, 1, 1}, {1, 4, 0, 2, 0}, {1, 1, 5, 1, 0}, {2, 3, 3, 3, 1},
        {2, 3, 3, 4, 0}, {2, 2, 2, 1, 0}, {2, 4, 3, 3, 1}, {2, 5, 3, 1, 0},
    };
    for (const EkAreaCase& c : cases) {
        KxEditBase buffer;
        EkLoad(buffer, kEkText);
        KxEditStickSel stick;
        if (c.kind == 1)
            stick.Set(buffer, 2, 3, 4, 1, 1);
        else
            stick.Set(buffer, 2, 3, 4, 6, 2);
        EXPECT_EQ(stick.InStickArea(buffer, c.line, c.column, c.length), c.inside)
            << "kind " << c.kind << " line " << c.line << " column " << c.column << " length " << c.length;
    }
}
} // namespace
