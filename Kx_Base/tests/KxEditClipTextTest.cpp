// Tests of the editor's clipboard text forms without a window: the 25-character column header (written, read,
// checked against the rows it names, its row count raised in place), NUL as "<#0>" both ways, the round trip
// through the code page of an ANSI or DOS text, and the replacement placeholders.

#include "editor/KxEditClipText.h"
#include "utilities/KxTime.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace
{
using int64 = std::int64_t;

std::u16string ClipTextBlock(int64 rows, int64 width, char16_t fill)
{
    std::u16string text = KxEditClipText::ColumnHeader(rows, width);
    for (int64 r = 0; r < rows; ++r)
        text += std::u16string(static_cast<size_t>(width), fill) + u"\r\n";
    return text;
}

TEST(KxEditClipTextTest, headerHoldsRowsAndWidthRightAlignedIn25Characters)
{
    struct Case
    {
        int64 rows, width;
        const char16_t* header;
    };
    const Case cases[] = {
        {3, 10, u"!#!COL!#!       3x   10\r\n"},
        {1, 1, u"!#!COL!#!       1x    1\r\n"},
        {99999999, 99999, u"!#!COL!#!99999999x99999\r\n"},
    };
    for (const Case& c : cases) {
        const std::u16string header = KxEditClipText::ColumnHeader(c.rows, c.width);
        EXPECT_EQ(header, c.header) << c.rows << "x" << c.width;
        EXPECT_EQ(header.size(), 25u);
        int64 rows = 0, width = 0;
        EXPECT_EQ(KxEditClipText::ReadColumnHeader(header, &rows, &width), 1);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(width, c.width);
    }
    // Numbers that do not fit their places give no header at all rather than a damaged one.
    EXPECT_TRUE(KxEditClipText::ColumnHeader(100000000, 10).empty());
    EXPECT_TRUE(KxEditClipText::ColumnHeader(3, 100000).empty());
}

TEST(KxEditClipTextTest, aBlockIsCompleteOnlyWhenItHoldsEveryRowItsHeaderNames)
{
    const std::u16string full = ClipTextBlock(3, 10, u'a');
    ASSERT_EQ(full.size(), 61u);
    struct Case
    {
        std::u16string text;
        int block, complete;
    };
    const Case cases[] = {
        {full, 1, 1},
        {full + u"tail", 1, 1},
        {full.substr(0, 60), 1, 0},                       // the last row lacks its LF
        {u"!#!COL!#!       0x   10\r\n", 1, 0},           // no rows
        {u"!#!COL!#!       2x    0\r\n\r\n\r\n", 1, 0},   // no width
        {u"!#!COL!#!      -2x    1\r\na\r\nb\r\n", 1, 0}, // a negative count
        {u"!#!COL!#!   3x", 1, 0},                        // shorter than a header
        {u"#!COL!#!       1x    1\r\na\r\n", 0, 0},       // not the mark
        {u"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KxEditClipText::IsColumnBlock(c.text), c.block) << QString::fromStdU16String(c.text).toStdString();
        EXPECT_EQ(KxEditClipText::IsCompleteColumnBlock(c.text), c.complete)
            << QString::fromStdU16String(c.text).toStdString();
    }
}

TEST(KxEditClipTextTest, rowCountIsRewrittenInItsEightPlaces)
{
    struct Case
    {
        int64 before, after;
        const char16_t* places; // characters 9 .. 16 afterwards
        int result;
    };
    const Case cases[] = {
        {3, 5, u"       5", 1},
        {12345678, 9, u"       9", 1}, // all eight places refilled, no digit of the old count left
        {9, 99999999, u"99999999", 1},
        {3, 100000000, u"       3", 0}, // does not fit: the header stays as it was
    };
    for (const Case& c : cases) {
        std::u16string text = ClipTextBlock(c.before, 4, u'x');
        EXPECT_EQ(KxEditClipText::SetColumnRows(text, c.after), c.result) << c.after;
        EXPECT_EQ(text.substr(9, 8), c.places) << c.after;
        EXPECT_EQ(text.substr(17, 8), u"x    4\r\n");
    }
    std::u16string plain = u"plain text that is long enough for a header";
    EXPECT_EQ(KxEditClipText::SetColumnRows(plain, 5), 0);
    EXPECT_EQ(plain, u"plain text that is long enough for a header");
}

TEST(KxEditClipTextTest, nulTravelsAsItsCodeAndComesBack)
{
    struct Case
    {
        std::u16string text, coded;
    };
    const Case cases[] = {
        {std::u16string(u"a\0b", 3), u"a<#0>b"},
        {std::u16string(u"\0\0", 2), u"<#0><#0>"},
        {std::u16string(u"\0", 1) + u"\r\n", u"<#0>\r\n"},
        {u"no nul", u"no nul"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KxEditClipText::EncodeNul(c.text), c.coded);
        std::u16string decoded = c.coded;
        decoded.resize(
            static_cast<size_t>(KxEditClipText::DecodeNul(decoded.data(), static_cast<int64>(decoded.size()))));
        EXPECT_EQ(decoded, c.text);
    }
    // Texts that only look like the code stay as they are.
    for (const std::u16string& text : {std::u16string(u"<#0"), std::u16string(u"<#00>"), std::u16string(u"<#O>")}) {
        std::u16string decoded = text;
        EXPECT_EQ(KxEditClipText::DecodeNul(decoded.data(), static_cast<int64>(decoded.size())),
                  static_cast<int64>(text.size()));
        EXPECT_EQ(decoded, text);
    }
}

TEST(KxEditClipTextTest, charactersTheCodePageLacksBecomeItsDefaultCharacter)
{
    struct Case
    {
        int encoding;
        std::u16string text, expected;
    };
    const Case cases[] = {
        {4, u"\u00C4\u20AC\r\n", u"\u00C4#\r\n"},                  // DOS 437 holds A umlaut, not the euro sign
        {4, u"\u2500\u00DF", u"\u2500\u00DF"},                     // box drawing and sharp s are DOS characters
        {0, u"\u20AC\u2500\u0100", u"\u20AC##"},                   // Windows-1252 holds the euro sign only
        {4, u"a\U0001F600b", u"a##b"},                             // a surrogate pair keeps its two places
        {1, u"\u20AC\u2500\U0001F600", u"\u20AC\u2500\U0001F600"}, // UTF-8 stores everything
        {2, u"\u0100", u"\u0100"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        KxEditClipText::ThroughCodePage(text.data(), static_cast<int64>(text.size()), c.encoding);
        EXPECT_EQ(text, c.expected) << "encoding " << c.encoding;
    }
}

TEST(KxEditClipTextTest, placeholdersExpandForTheDocumentName)
{
    KxTime time;
    ASSERT_EQ(time.SetTime(2026, 12, 31, 8, 5, 9), 1);
    time.SetDateFormat(QStringLiteral("%2d.%2m.%Y"));
    time.SetTimeFormat(QStringLiteral("%H:%M:%S"));
    const QString doc = QStringLiteral("/daten/Punkte.txt");
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<#NAME>", "Punkte"},
        {"<#EXT>", "txt"},
        {"<#FULLNAME>", "Punkte.txt"},
        {"<#FULLPATH>", "/daten/Punkte.txt"},
        {"<#PATH>", "/daten/"},
        {"<#DATE> <#TIME>", "31.12.2026 08:05:09"},
        {"<#NAME>_<#NAME>.<#EXT>", "Punkte_Punkte.txt"},
        {"<#PATH><#FULLNAME>", "/daten/Punkte.txt"},
        {"no placeholder <#NAME", "no placeholder <#NAME"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxEditClipText::ResolvePlaceholders(QString::fromUtf8(c.text), doc, time),
                  QString::fromUtf8(c.expected))
            << c.text;
}
} // namespace
