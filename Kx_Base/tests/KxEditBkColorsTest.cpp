// Tests of the background colouring of the text buffer: the stripes over columns and lines with their areas
// over a range (permanent, periodic, temporary and the current-line stripe), the buffer's own copy of the rules
// with its temporary stripes, handing the method over and back; and the form feeds of a line, and the line of a
// char index over texts whose line lengths vary widely.

#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "framework/KxEditParams.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{
// Builds a fresh colour method or buffer in each test and compares its answers with results
// written by hand or counted independently. BkList produces the text that SetValues parses, and
// BkArea the solid areas expected back from GetTempColorAreas. The first tests use KxBkColorMethod
// alone; the later ones go through KxEditBase, which gets a method with its first stripe and drops
// it when none is left. Steps within a test build on each other, so their order matters.
constexpr unsigned kBkRed = 0x0000FF;
constexpr unsigned kBkGreen = 0x00FF00;
constexpr unsigned kBkBlue = 0xFF0000;

/// A stripe list in the method file's value syntax.
QString BkList(std::initializer_list<KxBkHighlight> stripes)
{
    // Five tab-separated numbers per stripe, closed by character 127; one more 127 closes the
    // list. {1, 20, 3, 2, kBkRed} becomes 1, 20, 3, 2, 255 and then 127 twice.
    QString text;
    for (const KxBkHighlight& s : stripes)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(s.start).arg(s.end).arg(s.free).arg(s.coloured).arg(s.colour) +
                QChar(127);
    return text + QChar(127);
}

KxBkHighlight BkArea(std::int64_t start, std::int64_t end, unsigned colour)
{
    // Free and coloured are -1 because a resulting area is one solid run, even when it comes from
    // a periodic stripe.
    return {start, end, -1, -1, colour};
}

struct BkAreaCase
{
    const char* name;
    // Left empty when the case has no such stripes; the loop then passes a bare 127, the empty
    // list.
    QString columns;
    QString lines;
    // The last digit picks 1 temporary, 2 permanent, 3 both or 0 none; adding 10 asks for lines
    // instead of columns.
    int kindAndMode;
    std::int64_t from;
    std::int64_t to;
    std::vector<KxBkHighlight> areas;
};

TEST(EditBkColors, AreasOverARangeFollowTheStripesInTheirOrder)
{
    // The coloured run comes before the free one and the period is 3 + 2 = 5: 1-2, 6-7, 11-12,
    // 16-17, while 21 lies past the end. Runs count from the stripe's start, not the range's, so a
    // range from 7 begins with 7-7.
    const QString periodic = BkList({{1, 20, 3, 2, kBkRed}});
    // Free 0 makes the green stripe temporary. Being later in the list it wins on 10-20 and cuts
    // the blue into 1-9 and 21-40.
    const QString layered = BkList({{1, 40, -1, -1, kBkBlue}, {10, 20, 0, -1, kBkGreen}});
    // In the split case the blue runs are 1-4, 6-9 and 11-14; red 3-12 swallows the middle one and
    // trims the others. In the case without a period, free 1 and coloured -1 add up to 0, a step
    // that would never advance through the huge range.
    const std::vector<BkAreaCase> cases = {
        {"open end reaches the end of the range",
         BkList({{5, 0, -1, -1, kBkRed}}),
         {},
         2,
         1,
         30,
         {BkArea(5, 30, kBkRed)}},
        {"open end cut to the range", BkList({{5, 0, -1, -1, kBkRed}}), {}, 3, 10, 20, {BkArea(10, 20, kBkRed)}},
        {"periodic lines",
         {},
         periodic,
         12,
         1,
         30,
         {BkArea(1, 2, kBkRed), BkArea(6, 7, kBkRed), BkArea(11, 12, kBkRed), BkArea(16, 17, kBkRed)}},
        {"periodic run cut at the start",
         {},
         periodic,
         12,
         7,
         30,
         {BkArea(7, 7, kBkRed), BkArea(11, 12, kBkRed), BkArea(16, 17, kBkRed)}},
        {"periodic from inside a free run", {}, periodic, 13, 8, 30, {BkArea(11, 12, kBkRed), BkArea(16, 17, kBkRed)}},
        {"periodic not among temporary stripes", {}, periodic, 11, 1, 30, {}},
        {"temporary over permanent, both",
         layered,
         {},
         3,
         1,
         50,
         {BkArea(1, 9, kBkBlue), BkArea(10, 20, kBkGreen), BkArea(21, 40, kBkBlue)}},
        {"temporary only", layered, {}, 1, 1, 50, {BkArea(10, 20, kBkGreen)}},
        {"permanent only", layered, {}, 2, 1, 50, {BkArea(1, 40, kBkBlue)}},
        {"mode 0 shows nothing", layered, {}, 0, 1, 50, {}},
        {"columns are not lines", layered, {}, 13, 1, 50, {}},
        {"a later stripe splits an earlier one twice",
         BkList({{1, 30, 1, 4, kBkBlue}, {3, 12, -1, -1, kBkRed}}),
         {},
         2,
         1,
         15,
         {BkArea(1, 2, kBkBlue), BkArea(3, 12, kBkRed), BkArea(13, 14, kBkBlue)}},
        {"no period shows nothing and ends", BkList({{1, 0, 1, -1, kBkRed}}), {}, 3, 1, 1000000000, {}},
        {"stripe outside the range", BkList({{40, 50, -1, -1, kBkRed}}), {}, 3, 1, 30, {}},
    };
    for (const BkAreaCase& c : cases) {
        KxBkColorMethod method;
        method.SetValues(QStringLiteral("Liste"), QStringLiteral("*.LST"),
                         c.columns.isEmpty() ? QString(QChar(127)) : c.columns,
                         c.lines.isEmpty() ? QString(QChar(127)) : c.lines);
        EXPECT_EQ(method.GetTempColorAreas(c.kindAndMode, c.from, c.to), c.areas) << c.name;
    }
}

TEST(EditBkColors, ValuesReadBackInTheFileSyntaxAndAFreeOfZeroIsTemporary)
{
    KxBkColorMethod method;
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // here the 2.
    const QString columns = QStringLiteral("5\t0\t-1\t-1\t255\x7f"
                                           "2\t9\t0\t-1\t65280\x7f\x7f");
    ASSERT_EQ(method.SetValues(QStringLiteral("Daten"), QStringLiteral("*.DAT"), columns, QStringLiteral("\x7f")), 1);
    QString name, patterns, outColumns, outLines;
    method.GetValues(name, patterns, outColumns, outLines);
    EXPECT_EQ(outColumns, columns);
    EXPECT_EQ(outLines, QStringLiteral("\x7f"));
    // Position 0 asks for any temporary stripe at all. Position 10 fails although the permanent
    // stripe from 5 covers it.
    EXPECT_TRUE(method.HasTempColor(0));
    EXPECT_TRUE(method.HasTempColor(9));
    EXPECT_FALSE(method.HasTempColor(10));
    EXPECT_EQ(method.GetTempColorAreas(KxBkColorMethod::kColumns + KxBkColorMethod::kPermanent, 1, 12),
              (std::vector<KxBkHighlight>{BkArea(5, 12, kBkRed)}));
    EXPECT_EQ(method.RemoveTempColors(), 1);
    EXPECT_FALSE(method.HasTempColor(0));
    EXPECT_FALSE(method.IsEmpty());
}

TEST(EditBkColors, CurrentLineStripeIsOneStripeThatIsNoUserLayer)
{
    KxBkColorMethod method;
    // Lines are counted from 0 here but from 1 in the areas, so 6 comes back as 7. The second call
    // replaces the first stripe.
    method.SetTempLine(4, kBkRed);
    method.SetTempLine(6, kBkGreen);
    EXPECT_EQ(method.GetTempColorAreas(KxBkColorMethod::kLines + KxBkColorMethod::kTemporary, 1, 20),
              (std::vector<KxBkHighlight>{BkArea(7, 7, kBkGreen)}));
    EXPECT_FALSE(method.HasTempLayer(0));
    EXPECT_FALSE(method.HasTempLayer(7));
    EXPECT_EQ(method.RemoveTempLayer(7), 0);
    method.AddTempLayer(1, 3, kBkBlue);
    EXPECT_TRUE(method.HasTempLayer(2));
    EXPECT_EQ(method.RemoveTempLine(), 1);
    // Answers 1 even though the stripe is already gone.
    EXPECT_EQ(method.RemoveTempLine(), 1);
    method.SetTempLine(0, kBkRed);
    // The 2 counts the layer over 1-3 and the line stripe just set, which this call clears too
    // although HasTempLayer does not report it.
    EXPECT_EQ(method.RemoveTempLayers(), 2);
    EXPECT_TRUE(method.IsEmpty());
}

TEST(EditBkColors, BufferDropsTheMethodWithItsLastTemporaryStripe)
{
    KxEditBase buffer;
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.HasTempBkColor(0), 0);
    EXPECT_EQ(buffer.RemoveTempBkColor(3), 0);
    ASSERT_EQ(buffer.AddTempBkColor(10, 20, kBkRed), 1);
    ASSERT_EQ(buffer.AddTempBkLayer(2, 4, kBkBlue), 1);
    EXPECT_EQ(buffer.HasTempBkColor(0), 1);
    EXPECT_EQ(buffer.HasTempBkColor(15), 1);
    EXPECT_EQ(buffer.HasTempBkColor(21), 0);
    EXPECT_EQ(buffer.HasTempBkLayer(4), 1);
    EXPECT_EQ(buffer.HasTempBkLayer(5), 0);
    // Position 15 removes the whole stripe 10-20. The line layer still keeps the method alive.
    EXPECT_EQ(buffer.RemoveTempBkColor(15), 1);
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.RemoveTempBkLayers(), 1);
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);

    // This layer must hold the method when the line stripe goes; further down the line stripe is
    // alone and its removal drops the method.
    buffer.AddTempBkLayer(1, 1, kBkBlue);
    buffer.SetTempBkLine(3);
    buffer.RemoveTempBkLine();
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.RemoveTempBkLayer(1), 1);
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);
    buffer.SetTempBkLine(3);
    buffer.RemoveTempBkLine();
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);
}

TEST(EditBkColors, CurrentLineHighlightTakesTheColourOfItsParameter)
{
    KxEditBase buffer;
    KxEditParams params;
    // The buffer is never handed params, yet its stripe must take this value, so it has to be set
    // before SetTempBkLine.
    params.SetEditParam(36, 0x123456);
    buffer.SetTempBkLine(9);
    buffer.SetTempBkLine(2);
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.GetBkColorMethod()->GetTempColorAreas(11, 1, 40),
              (std::vector<KxBkHighlight>{BkArea(3, 3, 0x123456)}));
    EXPECT_EQ(buffer.HasTempBkLayer(0), 0);
}

TEST(EditBkColors, ExchangeHandsTheMethodOverAndBack)
{
    KxEditBase buffer;
    buffer.AddTempBkColor(1, 2, kBkRed);
    const KxBkColorMethod* own = buffer.GetBkColorMethod();
    // With 1 the method is taken out, with 0 one is put in. The unchanged pointer shows that
    // ownership moves without a copy.
    std::unique_ptr<KxBkColorMethod> taken = buffer.ExchangeBkColors(1, nullptr);
    EXPECT_EQ(taken.get(), own);
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.ExchangeBkColors(0, std::move(taken)), nullptr);
    EXPECT_EQ(buffer.GetBkColorMethod(), own);
    EXPECT_EQ(buffer.HasTempBkColor(2), 1);

    auto other = std::make_unique<KxBkColorMethod>();
    other->AddTempLayer(5, 6, kBkBlue);
    // The buffer already holds a method here; the new one replaces it and the old one is not
    // returned.
    EXPECT_EQ(buffer.ExchangeBkColors(0, std::move(other)), nullptr);
    EXPECT_EQ(buffer.HasTempBkColor(0), 0);
    EXPECT_EQ(buffer.HasTempBkLayer(5), 1);
}

TEST(EditBkColors, RulesOfTheDocumentAreCopiedAndCarryTheTemporaryStripes)
{
    KxBkColorMethod rules;
    rules.SetValues(QStringLiteral("Messung"), QStringLiteral("*.MES"), BkList({{1, 8, -1, -1, kBkBlue}}),
                    QStringLiteral("\x7f"));
    KxEditBase buffer;
    // The lambda refers to rules, which therefore must outlive its use; it is declared before the
    // buffer and so destroyed after it.
    buffer.SetBkColorMethodFinder([&rules](const QString& name) {
        return name.endsWith(QStringLiteral(".MES"), Qt::CaseInsensitive) ? &rules : nullptr;
    });
    // Laid before the name is set, so the copy made by SetDocName has to take this stripe over.
    buffer.AddTempBkColor(4, 5, kBkRed);
    buffer.SetDocName(QStringLiteral("/nirgends/A.MES"));
    const KxBkColorMethod* method = buffer.GetBkColorMethod();
    ASSERT_NE(method, nullptr);
    EXPECT_NE(method, &rules);
    EXPECT_EQ(method->GetName(), QStringLiteral("Messung"));
    EXPECT_EQ(method->GetTempColorAreas(3, 1, 10),
              (std::vector<KxBkHighlight>{BkArea(1, 3, kBkBlue), BkArea(4, 5, kBkRed), BkArea(6, 8, kBkBlue)}));
    buffer.RemoveTempBkColors();
    EXPECT_NE(buffer.GetBkColorMethod(), nullptr); // the rules stay
    // The temporary stripe went into the buffer's copy only.
    EXPECT_FALSE(rules.HasTempColor(0));

    buffer.AddTempBkColor(4, 5, kBkRed);
    // No rules match this name, so the method goes even though a temporary stripe was just laid.
    buffer.SetDocName(QStringLiteral("/nirgends/B.TXT"));
    EXPECT_EQ(buffer.GetBkColorMethod(), nullptr);
}

struct FFCase
{
    std::int64_t line;
    std::int64_t from;
    std::int64_t to;
    std::vector<std::int64_t> columns;
};

TEST(EditBkColors, FormFeedsOfALineBetweenTwoColumns)
{
    KxEditBase buffer;
    buffer.SetEOLType(13);
    const std::u16string text = u"a\fb\f\fc\r\n\r\nxyz\r\n\f";
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
    // Both bounds are inclusive. A negative start means column 0, an end of -1 or past the text
    // means the line's end, and crossed bounds or a line that does not exist give an empty list.
    const std::vector<FFCase> cases = {
        {0, -1, -1, {1, 3, 4}}, {0, 2, -1, {3, 4}}, {0, -5, 3, {1, 3}}, {0, 2, 100, {3, 4}},
        {0, 4, 3, {}},          {0, 1, 1, {1}},     {1, -1, -1, {}},    {2, 0, -1, {}},
        {3, -1, -1, {0}},       {4, -1, -1, {}},    {-1, -1, -1, {}},
    };
    // The stale 99 shows that the call replaces the vector's contents instead of appending.
    std::vector<std::int64_t> columns = {99};
    for (const FFCase& c : cases) {
        buffer.GetFFPosInLine(c.line, columns, c.from, c.to);
        EXPECT_EQ(columns, c.columns) << "line " << c.line << " from " << c.from << " to " << c.to;
    }
}

/// The line of every char index of a text whose line ends are CR LF, counted from the text itself.
std::vector<std::int64_t> BkLinesOfIndexes(KxEditBase& buffer)
{
    std::u16string text(static_cast<size_t>(buffer.CharsInDoc()), u'\0');
    buffer.GetText(0, text.data(), buffer.CharsInDoc());
    std::vector<std::int64_t> lineOf;
    std::int64_t line = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        // Stored before the line end is tested, so CR and LF belong to the line they close: ab CR
        // LF c gives 0, 0, 0, 0, 1.
        lineOf.push_back(line);
        if (text[k] == u'\n' && k > 0 && text[k - 1] == u'\r') ++line;
    }
    return lineOf;
}

void BkExpectLinesOfIndexes(KxEditBase& buffer, const char* when)
{
    const std::vector<std::int64_t> lineOf = BkLinesOfIndexes(buffer);
    // Checks every third index in ascending order. A failed ASSERT leaves only this helper, not
    // the calling test.
    for (std::int64_t index = 0; index < static_cast<std::int64_t>(lineOf.size()); index += 3) {
        std::int64_t column = -1;
        const std::int64_t line = buffer.LineFromIndex(index, &column);
        ASSERT_EQ(line, lineOf[static_cast<size_t>(index)]) << when << " at " << index;
        ASSERT_EQ(column, index - buffer.LineStart(line)) << when << " at " << index;
    }
}

TEST(EditBkColors, LineOfEveryIndexOverWidelyVaryingLineLengths)
{
    // A fixed seed and plain remainders give the same text on every run.
    std::mt19937 random(5);
    std::u16string text;
    for (int line = 0; line < 20000; ++line) {
        const int kind = static_cast<int>(random() % 100);
        // About 20 percent of the lines are empty, 75 percent shorter than 60, 4 percent shorter
        // than 3000 and 1 percent 70000 long, so an average line length says little about where an
        // index lies.
        const size_t length = kind < 20 ? 0 : kind < 95 ? random() % 60 : kind < 99 ? random() % 3000 : 70000;
        text.append(length, u'x');
        text += u"\r\n";
    }
    KxEditBase buffer;
    buffer.SetEOLType(13);
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
    BkExpectLinesOfIndexes(buffer, "read");
    // Five lines typed in near the start: the lines behind owe the shift until a lookup passes them.
    ASSERT_EQ(buffer.SelReplace(3, 0, 3, 0, u"1\r\n2\r\n3\r\n4\r\n5\r\n", 15, 0), 1);
    BkExpectLinesOfIndexes(buffer, "typed");
    // A line end moved by one character in the middle: as many characters and lines as before.
    std::int64_t line = 10000;
    // The edit below takes the line's last character, so the line must not be empty.
    while (buffer.LineLength(line, 0) == 0)
        ++line;
    const std::int64_t length = buffer.LineLength(line, 0);
    // Replaces the last x and its CR LF by CR LF and x: a line of 5 shrinks to 4 and the next
    // starts one index earlier, which unchanged totals cannot reveal.
    ASSERT_EQ(buffer.SelReplace(line, length - 1, line + 1, 0, u"\r\nx", 3, 0), 1);
    BkExpectLinesOfIndexes(buffer, "moved");
}
} // namespace
