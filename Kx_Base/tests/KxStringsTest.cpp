// Tests of the free string helpers. Expected values are the design's own worked
// examples ("Edge cases worth testing") and hand walks of its algorithms; each table row says which.

#include "framework/ui/KxWinApp.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the free text helpers: splitting at delimiters, fixed-width columns, copying, searching,
// ordering, case mapping and numeric escapes. Many tests are tables walked by one loop, where the
// row's last text is printed on failure to tell which rule broke. Buffers and output variables are
// preset with values the call must replace or leave alone, so a missing or an excess write shows
// up. Two tests create an application object, and one loads a string table entry, because the
// helpers under test use them.
QString Utf16(const char16_t* text)
{
    return QString::fromUtf16(text);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// StrPart, LimitText, StrSetPart, StrCountOf, StrDelimOf, FindChar

TEST(KxStrings, StrPartOneDelimiter)
{
    struct Row
    {
        const char16_t* text;
        int index;
        char16_t delimiter;
        // 0 switches quoting off. Otherwise delimiters between two of these characters belong to
        // the field, and the quotes stay in the result.
        char16_t quote;
        const char16_t* expected;
        const char* source;
    };
    // Behind an unclosed quote a delimiter is plain text, except when it is the last character:
    // "a;b; gives "a;b, keeping the first semicolon and dropping the final one.
    const Row rows[] = {
        {u"a;;b", 0, u';', 0, u"a", "edge case"},
        {u"a;;b", 1, u';', 0, u"", "edge case: adjacent delimiters enclose an empty field"},
        {u"a;;b", 2, u';', 0, u"b", "edge case"},
        {u"a;;b", 3, u';', 0, u"", "edge case: index too large"},
        {u";a", 0, u';', 0, u"", "edge case: leading delimiter"},
        {u";a", 1, u';', 0, u"a", "walk"},
        {u"abc", 0, u';', 0, u"abc", "walk: last character ends the only field"},
        {u"a;", 0, u';', 0, u"a", "walk"},
        {u"a;", 1, u';', 0, u"", "walk: the walk ends before field 1"},
        {u"a;b", -1, u';', 0, u"", "negative index"},
        {u"", 0, u';', 0, u"", "empty text"},
        {u" a ; b ", 1, u';', 0, u" b ", "no blanks trimmed"},
        {u"\"a;b\";c", 0, u';', u'"', u"\"a;b\"", "edge case: quoted delimiter, quotes kept"},
        {u"\"a;b\";c", 1, u';', u'"', u"c", "walk"},
        {u"\"a;b;", 0, u';', u'"', u"\"a;b", "edge case: unclosed quote, last delimiter"},
        {u"\"a;b\";c", 1, u';', 0, u"b\"", "without quote character the quotes are text"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StrPart(Utf16(r.text), r.index, r.delimiter, r.quote), Utf16(r.expected))
            << r.source << ": " << Utf16(r.text).toStdString() << " [" << r.index << "]";
}

TEST(KxStrings, LimitTextAndDelimiterSets)
{
    struct Row
    {
        const char16_t* text;
        const char16_t* delimiters;
        int64_t index;
        // With 0 a run of delimiters separates once and leading ones make no field; with 1 each
        // delimiter ends a field. In "x  y,z" field 1 is therefore y at 3 to 4 with 0, but the
        // empty field between the two blanks, 2 to 2, with 1.
        int every;
        int found;
        // Offsets into the text, the end exclusive. An empty field has start equal to end, as 4, 4
        // behind the last semicolon of "a;b;".
        int64_t start, end;
        const char* source;
    };
    const Row rows[] = {
        {u"a;b;", u";", 2, 1, 1, 4, 4, "edge case: trailing delimiter, empty last field"},
        {u"a;b;", u";", 3, 1, 0, 0, 0, "walk"},
        {u"a;b;", u";", 2, 0, 0, 0, 0, "edge case: without the flag field 2 does not exist"},
        {u"a;b;", u";", 0, 0, 1, 0, 1, "edge case"},
        {u"a;b;", u";", 1, 0, 1, 2, 3, "edge case"},
        {u";;a", u";", 0, 0, 1, 2, 3, "edge case: leading delimiters make no field"},
        {u";;a", u";", 0, 1, 1, 0, 0, "every delimiter: field 0 empty"},
        {u"", u";", 0, 1, 1, 0, 0, "an empty text has one empty field 0"},
        {u"", u";", 0, 0, 0, 0, 0, "no run at all"},
        {u"x  y,z", u" ,", 1, 0, 1, 3, 4, "runs of several delimiters count as one"},
        {u"x  y,z", u" ,", 1, 1, 1, 2, 2, "every delimiter counts"},
        {u"x  y,z", u" ,", 2, 0, 1, 5, 6, "walk"},
        {u"'a b' c", u" ", 0, 0, 1, 0, 5, "quote ' keeps the blank inside"},
        {u"a;b", u";", -1, 1, 0, 0, 0, "negative index"},
    };
    for (const Row& r : rows)
    {
        int64_t range[2] = {0, 0};
        // The table has no quote column: a text that begins with ' is run with that quote
        // character, the others without one. Only the row 'a b' c does, and its range 0 to 5
        // includes both quotes.
        const char16_t quote = std::u16string_view(r.text).starts_with(u'\'') ? u'\'' : 0;
        const int found = LimitText(r.text, r.delimiters, r.index, range, r.every, quote);
        EXPECT_EQ(found, r.found) << r.source;
        // The range is compared only when the field exists; the zeros in rows with found 0 are not
        // checked.
        if (found && r.found)
        {
            EXPECT_EQ(range[0], r.start) << r.source;
            EXPECT_EQ(range[1], r.end) << r.source;
        }
    }
    EXPECT_EQ(StrPart(QStringLiteral("a;b;"), 1, u";", 0), QStringLiteral("b"));
    EXPECT_EQ(StrPart(QStringLiteral("a;b;"), 2, u";", 0), QString());
    // With a delimiter set the last argument is the flag for counting every delimiter, not a quote
    // character. Runs counted once give x, y, z, so field 2 is z; counted singly, the comma and
    // the blank enclose an empty field 1, so field 2 is y.
    EXPECT_EQ(StrPart(QStringLiteral("x, y;;z"), 2, u",; ", 0), QStringLiteral("z"));
    EXPECT_EQ(StrPart(QStringLiteral("x, y;;z"), 2, u",; ", 1), QStringLiteral("y"));
}

TEST(KxStrings, StrSetPart)
{
    struct Row
    {
        const char16_t* text;
        int index;
        const char16_t* value;
        const char16_t* expected;
        const char* source;
    };
    // A field beyond the end is created by appending delimiters: "a;b" has fields 0 and 1, so
    // setting field 3 adds one semicolon for field 2 and one for field 3 and gives "a;b;;x".
    const Row rows[] = {
        {u"a;b", 3, u"x", u"a;b;;x", "edge case"},
        {u"a;b", 0, u"x", u"x;b", "walk"},
        {u"a;b;c", 1, u"", u"a;;c", "walk"},
        {u"", 0, u"x", u"x", "walk"},
        {u"", 2, u"x", u";;x", "walk"},
        {u"a;", 1, u"x", u"a;x", "trailing delimiter keeps its (empty) field"},
        {u"a;b;c", 2, u"x", u"a;b;x", "the last field"},
        {u"a;;c", 1, u"x", u"a;x;c", "an empty field between two delimiters"},
        {u"a;b;c", 1, u"x;y", u"a;x;y;c", "a value holding the delimiter adds a field"},
        {u"\"a;b\";c", 1, u"x", u"\"a;x;c", "quotes do not group: the quoted text is two fields"},
        {u"a;b", -1, u"x", u"a;b", "a negative index leaves the text"},
    };
    for (const Row& r : rows)
    {
        QString text = Utf16(r.text);
        // The text is changed in place. There is no quote argument, so in "a;b";c index 1 means b"
        // here, whereas StrPart called with a quote character returns c for the same index.
        StrSetPart(text, r.index, Utf16(r.value), u';');
        EXPECT_EQ(text, Utf16(r.expected)) << r.source;
    }
}

TEST(KxStrings, CountDelimiterAndFindChar)
{
    // This counts delimiters, not fields: the quoted semicolon is passed over, which leaves 2
    // delimiters between 3 fields.
    EXPECT_EQ(StrCountOf(QStringLiteral("a;\"b;c\";d"), u';', u'"'), 2);
    EXPECT_EQ(StrCountOf(QStringLiteral("a;\"b;c\";d"), u';', 0), 3);
    // The order of the set decides, not the order in the text: | comes first in "a|b;c", but ; is
    // listed first and is present, so it wins.
    EXPECT_EQ(StrDelimOf(QStringLiteral("a|b;c"), QStringLiteral(";|"), 0), u';');
    EXPECT_EQ(StrDelimOf(QStringLiteral("a|b;c"), QStringLiteral(",\t"), 0), char16_t(0));
    // The semicolon stands only inside quotes and does not count, so the next candidate of the set
    // is returned.
    EXPECT_EQ(StrDelimOf(QStringLiteral("\"a;b\"|c"), QStringLiteral(";|"), u'"'), u'|');
    EXPECT_EQ(FindChar(QStringLiteral("abcabc"), u'c', 0), 2);
    EXPECT_EQ(FindChar(QStringLiteral("abcabc"), u'c', 3), 5);
    EXPECT_EQ(FindChar(QStringLiteral("abcabc"), u'x', 0), -1);
    // A start behind the end of the text is not an error; the search just finds nothing.
    EXPECT_EQ(FindChar(QStringLiteral("abc"), u'a', 5), -1);
}

// ---------------------------------------------------------------------------------------------
// Fixed columns

TEST(KxStrings, StrLeftAndStrRight)
{
    const char16_t field[] = u"  ab  ";
    // Leading blanks are dropped in either case; the third argument decides whether trailing ones
    // go as well. The second argument is the column's length and the last one its start.
    EXPECT_EQ(StrLeft(field, 6, 1, 0), QStringLiteral("ab")); // edge case
    EXPECT_EQ(StrLeft(field, 6, 0, 0), QStringLiteral("ab  ")); // edge case
    EXPECT_EQ(StrLeft(field, 0, 0, 0), QStringLiteral("ab")); // length 0: significant length
    EXPECT_EQ(StrLeft(field, 3, 0, 2), QStringLiteral("ab ")); // from start 2
    const char16_t cut[] = {u'a', u'b', 0, u'c', u'd'};
    EXPECT_EQ(StrLeft(cut, 5, 0, 0), QStringLiteral("ab")); // stops at the terminator
    // From start 1 the field begins with a tab, which stays because only blanks are dropped in
    // front. At the end the tab and the \r both count as white space and go.
    const char16_t record[] = u"x\tab\t\r";
    EXPECT_EQ(StrLeft(record, 6, 1, 1), QStringLiteral("\tab")); // only blanks lead, white space trails

    // Trailing blanks are removed before aligning: "ab  " shrinks to "ab" and is then filled to
    // width 4 from the left. A text that is too long loses its beginning, not its end.
    EXPECT_EQ(StrRight(4, u"ab  ", 4, 0), QStringLiteral("  ab")); // edge case
    EXPECT_EQ(StrRight(4, u"abcdef", 6, 0), QStringLiteral("cdef")); // edge case
    EXPECT_EQ(StrRight(6, u"ab", 0, 0), QStringLiteral("    ab"));
    // Four characters from start 2 are "ab  "; without the trailing blanks "ab" remains, and one
    // blank fills it up to width 3.
    EXPECT_EQ(StrRight(3, u"xxab  yy", 4, 2), QStringLiteral(" ab"));
    EXPECT_EQ(StrRight(0, u"ab", 0, 0), QString());

    EXPECT_EQ(StrCenter(6, QStringLiteral("ab")), QStringLiteral("  ab  "));
    EXPECT_EQ(StrCenter(5, QStringLiteral("ab")), QStringLiteral(" ab  ")); // int(1.5) = 1 before
    // A text wider than the field comes back whole; centring does not cut.
    EXPECT_EQ(StrCenter(1, QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(KxStrings, StrEntry)
{
    struct Row
    {
        const char16_t* source;
        int64_t sourceLength;
        int64_t width;
        int left;
        // Which blanks are skipped depends on the alignment: leading ones when left-aligned,
        // trailing ones when right-aligned. The row "a b" shows that blanks inside the text stay.
        int skip;
        const char16_t* expected;
        // The number of source characters placed, without the blanks that fill the field: "ab" in
        // width 4 gives 2.
        int64_t written;
        const char* why;
    };
    const Row rows[] = {
        {u"abcdef", 6, 4, 0, 0, u"cdef", 4, "edge case: right-aligned keeps the last"},
        {u"abcdef", 6, 4, 1, 0, u"abcd", 4, "left-aligned keeps the first"},
        {u"ab", 2, 4, 1, 0, u"ab  ", 2, "walk"},
        {u"ab", 2, 4, 0, 0, u"  ab", 2, "walk"},
        {u"  ab", 4, 4, 1, 1, u"ab  ", 2, "leading blanks skipped"},
        {u"  ab", 4, 4, 1, 0, u"  ab", 4, "leading blanks kept"},
        {u"ab  ", 4, 4, 0, 1, u"  ab", 2, "trailing blanks skipped"},
        {u"a b  ", 0, 4, 0, 0, u" a b", 3, "source length 0: significant length"},
        {u"a b", 3, 4, 1, 1, u"a b ", 3, "only leading blanks are skipped"},
    };
    for (const Row& r : rows)
    {
        // The field starts full of # at exactly its width, so a position the call forgets to blank
        // out fails the comparison.
        std::u16string field(static_cast<size_t>(r.width), u'#');
        EXPECT_EQ(StrEntry(field.data(), r.width, r.source, r.sourceLength, r.left, r.skip), r.written)
            << r.why;
        EXPECT_EQ(field, std::u16string(r.expected)) << r.why;
    }

    char16_t untouched[] = u"xyz";
    // With width 0 nothing may be written, even though the source has characters.
    EXPECT_EQ(StrEntry(untouched, 0, u"ab", 2, 1, 0), 0);
    EXPECT_EQ(std::u16string(untouched), u"xyz");

    std::u16string field(5, u'#');
    EXPECT_EQ(StrEntry(field.data(), 5, QString(), 0, 1, 0, 0), 0); // empty source: all blanks
    EXPECT_EQ(field, u"     ");
    EXPECT_EQ(StrEntry(field.data(), 5, QStringLiteral("xxabc"), 0, 1, 0, 2), 3); // from start 2
    EXPECT_EQ(field, u"abc  ");
    // Two characters from start 1 of "xxabc" are "xa", set at the right end behind three blanks;
    // the old content "abc  " has to disappear completely.
    EXPECT_EQ(StrEntry(field.data(), 5, QStringLiteral("xxabc"), 2, 0, 0, 1), 2);
    EXPECT_EQ(field, u"   xa");

    // Each byte becomes one character: 0xC4 turns into U+00C4, so two bytes give the result 2.
    EXPECT_EQ(StrEntry(field.data(), 5, "\xC4h", 0, 1, 0), 2); // single-byte ANSI source
    EXPECT_EQ(field, u"\u00C4h   ");
}

// The count selects the form for character buffers. A positive count copies that many characters
// and adds no terminator, a negative one starts writing at the first "*" of the destination, and 0
// copies a terminated source including its terminator. The last argument is the size of the
// destination, where 0 sets no limit. The result is the number of characters written, the
// terminator counted when one is written.
TEST(KxStrings, StrCopyForms)
{
    {
        char16_t d[] = u"123456";
        EXPECT_EQ(StrCopy(d, u"ab", 2, 0), 2);
        EXPECT_EQ(std::u16string(d), u"ab3456"); // no terminator added
    }
    {
        char16_t d[] = u"12*456";
        EXPECT_EQ(StrCopy(d, u"ab", -2, 0), 2); // negative: to the first "*"
        EXPECT_EQ(std::u16string(d), u"12ab56");
    }
    {
        char16_t d[] = u"12*456";
        // The "*" is at index 2 and the size is 4, so 4 - 2 = 2 of the four requested characters
        // fit.
        EXPECT_EQ(StrCopy(d, u"abcd", -4, 4), 2); // cut to size - start
        EXPECT_EQ(std::u16string(d), u"12ab56");
    }
    {
        char16_t d[] = u"123456";
        EXPECT_EQ(StrCopy(d, u"ab", -2, 0), 0); // no "*": nothing copied
        EXPECT_EQ(std::u16string(d), u"123456");
    }
    {
        char16_t d[] = u"123456";
        EXPECT_EQ(StrCopy(d, u"abcdef", 5, 3), 3);
        EXPECT_EQ(std::u16string(d), u"abc456");
    }
    {
        char16_t d[] = u"123456";
        EXPECT_EQ(StrCopy(d, u"ab", 0, 0), 3); // count 0: with the terminator
        EXPECT_EQ(std::u16string(d), u"ab");
        // The string comparison stops at the terminator, so the character behind it is checked
        // separately to show that nothing more was overwritten.
        EXPECT_EQ(d[3], u'4');
    }
    {
        char16_t d[] = u"123456";
        // Size 3 leaves room for two characters and the terminator, and the terminator counts in
        // the result.
        EXPECT_EQ(StrCopy(d, u"abcdef", 0, 3), 3); // stays within the size, terminated
        EXPECT_EQ(std::u16string(d), u"ab");
        EXPECT_EQ(d[3], u'4');
    }
    {
        char16_t d[] = u"123456";
        EXPECT_EQ(StrCopy(d, QStringLiteral("abc"), 0, 0), 3); // whole string, no terminator
        EXPECT_EQ(std::u16string(d), u"abc456");
        EXPECT_EQ(StrCopy(d, QStringLiteral("xy"), 1, 0), 1);
        EXPECT_EQ(std::u16string(d), u"xbc456");
    }
    {
        QString d;
        EXPECT_EQ(StrCopy(d, u"abcdef", 3), 3);
        EXPECT_EQ(d, QStringLiteral("abc"));
        EXPECT_EQ(StrCopy(d, u"abcdef", 0), 6);
        EXPECT_EQ(d, QStringLiteral("abcdef"));
    }
    {
        char d[] = "12*456";
        EXPECT_EQ(StrCopyA(d, "\xE4\xF6", -2, 0), 2);
        // The literal is split because the digits 5 and 6 would otherwise be read as part of the
        // hex escape \xF6.
        EXPECT_STREQ(d, "12\xE4\xF6" "56");
    }
    {
        // The table text is UTF-8, where 0xC3 0x9F is ß; the literal is split because the
        // following e is a hex digit. The calls below pass the number 59901 and get the text
        // behind it.
        kxw::StringTable::Parse(QByteArray("59901\tStra\xC3\x9F" "e\n"), QStringLiteral("KxStringsTest"));
        char16_t d[16] = {};
        // Six characters and the terminator make 7.
        EXPECT_EQ(StrCopy(d, 59901u, 16), 7); // copied + 1
        EXPECT_EQ(std::u16string(d), u"Stra\u00DFe");
        EXPECT_EQ(StrCopy(d, 59901u, 4), 4); // cut to size - 1
        EXPECT_EQ(std::u16string(d), u"Str");
    }
}

TEST(KxStrings, LengthsSetAndMove)
{
    // Contradiction 7 of the issue notes: both forms as their rows say.
    EXPECT_EQ(StrLen(u"ab\r", 0), 2);
    // The two forms differ on purpose in this test: the pointer form leaves a trailing \r out, the
    // QString form counts it. Blanks, tabs and zero characters at the end are left out by the
    // QString form too, as the lines below show.
    EXPECT_EQ(StrLen(QStringLiteral("ab\r")), 3);
    EXPECT_EQ(StrLen(u"ab  ", 0), 2);
    EXPECT_EQ(StrLen(QStringLiteral("ab \t ")), 2);
    EXPECT_EQ(StrLen(QString::fromUtf16(u"ab\0 ", 4)), 2);
    EXPECT_EQ(StrLen(u"abc", 2), 2);
    EXPECT_EQ(StrLen(u"   ", 0), 0);
    EXPECT_EQ(StrLenA("ab \x01", 0), 2);
    // Only the first three bytes are looked at, and the last of them, 0xA0, is not treated as a
    // blank to be dropped.
    EXPECT_EQ(StrLenA("ab\xA0 x", 3), 3);
    EXPECT_EQ(StrSize(u"abc"), 3);

    char16_t b[] = u"abcdef";
    StrSet(b, 3, u'-');
    EXPECT_EQ(std::u16string(b), u"---def");
    // A count of 0 writes nothing; it does not mean "up to the terminator" as it does in StrCopy.
    StrSet(b, 0, u'x');
    EXPECT_EQ(std::u16string(b), u"---def");

    struct Row
    {
        const char16_t* field;
        int left;
        const char16_t* expected;
        // Moved left, the result is the length of the text; moved right, it is the position where
        // the text now starts, 4 for "ab" in a field of 6. An all-blank field behaves like a text
        // of one blank: length 1 on the left, start 4 - 1 = 3 on the right.
        int64_t result;
    };
    const Row rows[] = {
        {u"  ab  ", 1, u"ab    ", 2},
        {u"  ab  ", 0, u"    ab", 4},
        {u"ab", 1, u"ab", 2},
        {u"ab", 0, u"ab", 0},
        {u"    ", 1, u"    ", 1}, // all blank: 1
        {u"    ", 0, u"    ", 3}, // all blank: length - 1
        {u" a b", 1, u"a b ", 3},
    };
    for (const Row& r : rows)
    {
        std::u16string f(r.field);
        EXPECT_EQ(StrMove(f.data(), static_cast<int64_t>(f.size()), r.left), r.result);
        EXPECT_EQ(f, std::u16string(r.expected));
    }
}

// ---------------------------------------------------------------------------------------------
// Searching and matching

TEST(KxStrings, StrFind)
{
    struct Row
    {
        const char16_t* text;
        const char16_t* pattern;
        int caseSensitive;
        int wildcards;
        int64_t start;
        int64_t position;
        // Where the text is found, the characters covered, gaps for * included. Where it is not,
        // these rows expect the pattern's own length, stars counted: "b*a" gives 3.
        int64_t matchLength;
        const char* source;
    };
    // With wildcards the pattern is cut at each * and the pieces are looked for one behind the
    // other. "a*b*b" in "abab" takes a at 0, b at 1 and b at 3, so the match starts at 0 and is 4
    // long.
    const Row rows[] = {
        {u"abc", u"*", 1, 1, 0, -1, 1, "edge case: only \"*\""},
        {u"abc", u"", 1, 0, 0, 0, 0, "edge case: empty pattern matches at the start"},
        {u"abc", u"", 1, 0, 2, 2, 0, "empty pattern at start 2"},
        {u"abc", u"", 1, 1, 0, -1, 0, "empty pattern with wildcards"},
        {u"abcabc", u"ca", 1, 0, 0, 2, 2, "walk"},
        {u"abcabc", u"bc", 1, 0, 2, 4, 2, "from start 2"},
        {u"xabc", u"ABC", 0, 0, 0, 1, 3, "case folded"},
        {u"xabc", u"ABC", 1, 0, 0, -1, 3, "with case"},
        {u"abc", u"abcd", 1, 0, 0, -1, 4, "pattern longer than the range"},
        {u"abxcd", u"b*d", 1, 1, 0, 1, 4, "segments b and d"},
        {u"abxcd", u"*b*d*", 1, 1, 0, 1, 4, "leading and trailing * have no effect"},
        {u"abc", u"?c", 1, 1, 0, 1, 2, "? any character"},
        {u"a?c", u"?c", 1, 0, 0, 1, 2, "? literal without wildcards"},
        {u"abab", u"a*b*b", 1, 1, 0, 0, 4, "segments in order"},
        {u"abxb", u"b*a", 1, 1, 0, -1, 3, "no backtracking to find a later segment"},
        {u"\u00E4x\u00C4", u"\u00C4", 0, 0, 0, 0, 1, "Latin-1 folding"},
    };
    for (const Row& r : rows)
    {
        // No row expects -7, so a call that leaves the length unset fails.
        int64_t length = -7;
        EXPECT_EQ(StrFind(Utf16(r.text), Utf16(r.pattern), r.caseSensitive, r.wildcards, r.start, &length),
                  r.position)
            << r.source;
        EXPECT_EQ(length, r.matchLength) << r.source;
    }
    // Buffer form: the range start + length bounds the match.
    EXPECT_EQ(StrFind(u"abcabc", 0, 4, u"bc", 2, 1, 0, nullptr), 1);
    // The range 2 to 5 holds "cab". The second "bc" occupies 4 and 5 and needs a length of 4, as
    // in the next line, where the result 4 counts from the start of the buffer and not of the
    // range. The length pointer may be null.
    EXPECT_EQ(StrFind(u"abcabc", 2, 3, u"bc", 2, 1, 0, nullptr), -1);
    EXPECT_EQ(StrFind(u"abcabc", 2, 4, u"bc", 2, 1, 0, nullptr), 4);
}

TEST(KxStrings, StrMatch)
{
    struct Row
    {
        const char16_t* mask;
        const char16_t* text;
        int caseSensitive;
        int result;
        const char* source;
    };
    // Unlike StrFind, the mask has to cover the whole text: what stands before the first * must
    // begin it and what follows the last * must end it. Pieces between take their first match: for
    // "*ab*ab" and "xabab" the middle one sits at 1 and the last one at 3, which reaches the end.
    const Row rows[] = {
        {u"*.txt", u"A.TXT", 0, 1, "edge case"},
        {u"*.txt", u"A.TXT", 1, 0, "edge case"},
        {u"a?", u"a", 1, 0, "edge case: ? is not the end of the text"},
        {u"a?", u"ab", 1, 1, "walk"},
        {u"a*c", u"abc", 1, 1, "walk"},
        {u"a*c", u"ac", 1, 1, "* matches an empty run"},
        {u"a*b*c", u"aXbYc", 1, 1, "walk"},
        {u"*a", u"bab", 1, 0, "the last segment must end with the text"},
        {u"*b", u"bab", 1, 1, "walk"},
        {u"abc", u"abc", 1, 1, "no *"},
        {u"abc", u"abcd", 1, 0, "no *: the whole text"},
        {u"*", u"", 1, 1, "walk"},
        {u"", u"", 1, 1, "walk"},
        {u"", u"a", 1, 0, "walk"},
        {u"a*", u"a", 1, 1, "walk"},
        {u"*.*", u"name", 1, 0, "no dot"},
        {u"M?ller", u"m\u00FCller", 0, 1, "Latin-1 folding"},
        {u"*ab*ab", u"xabab", 1, 1, "middle segment at its first match"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StrMatch(Utf16(r.mask), Utf16(r.text), r.caseSensitive), r.result)
            << r.source << ": " << Utf16(r.mask).toStdString() << " / " << Utf16(r.text).toStdString();
}

TEST(KxStrings, SeekString)
{
    // A table of 3-character keys with room for 3 entries.
    char16_t table[9] = {};
    // The table stores its keys back to back without terminators; this counter tells how many of
    // the places are in use and is raised by the call when it adds a key.
    int64_t count = 0;
    // Results are positions counted from 1, so that 0 can mean "not found" or "no room". In the
    // calls here mode 5 inserts in descending order, while mode 4 only searches.
    EXPECT_EQ(SeekString(table, 3, &count, u"bbb", 3, 5, 1), 1);
    EXPECT_EQ(SeekString(table, 3, &count, u"ddd", 3, 5, 1), 1); // descending: ddd before bbb
    // "ccc" belongs between the two keys, so "bbb" has to move from the second place to the third.
    EXPECT_EQ(SeekString(table, 3, &count, u"ccc", 3, 5, 1), 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::u16string(table, 9), u"dddcccbbb");
    EXPECT_EQ(SeekString(table, 3, &count, u"ccc", 3, 4, 1), 2); // binary search finds it
    EXPECT_EQ(SeekString(table, 3, &count, u"CCC", 3, 4, 1), 0); // with case: not found
    EXPECT_EQ(SeekString(table, 3, &count, u"CCC", 3, 4, 0), 2); // C runtime folding
    // "aaa" would sort last, but all three places are taken: the call returns 0, and count and
    // keys stay as they were.
    EXPECT_EQ(SeekString(table, 3, &count, u"aaa", 3, 5, 1), 0); // full: edge case
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::u16string(table, 9), u"dddcccbbb");

    char16_t linear[6] = {};
    count = 0;
    EXPECT_EQ(SeekString(linear, 2, &count, u"xy", 2, 1, 1), 0); // mode 1: not found, nothing added
    EXPECT_EQ(count, 0);
    EXPECT_EQ(SeekString(linear, 2, &count, u"xy", 2, 0, 1), 1); // mode 0 appends
    // Modes 0 and 3 append without sorting, which is why "ab" stands behind "xy" in the final
    // table.
    EXPECT_EQ(SeekString(linear, 2, &count, u"ab", 2, 3, 1), 2);
    // The last argument 0 ignores case, so "XY" is found as the first key and not added.
    EXPECT_EQ(SeekString(linear, 2, &count, u"XY", 2, 2, 0), 1);
    EXPECT_EQ(SeekString(linear, 2, &count, u"zz", 2, 2, 1), 0); // full
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::u16string(linear, 4), u"xyab");
}

TEST(KxStrings, StrReplaceWrapAndAmpersand)
{
    EXPECT_EQ(StrReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("--"), 0),
              QStringLiteral("a--b--c"));
    EXPECT_EQ(StrReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("--"), 1),
              QStringLiteral("aXb--c"));
    // After the match at 0 the search goes on at 2, where a single "a" is left over; hence "b"
    // plus "a".
    EXPECT_EQ(StrReplace(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), 1),
              QStringLiteral("ba")); // no overlap, no rescan
    // The inserted "bb" is not searched again; otherwise each replacement would create new
    // matches.
    EXPECT_EQ(StrReplace(QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("bb"), 1),
              QStringLiteral("abb"));
    // An empty search text gives back an empty string, not the unchanged input, so callers lose
    // their text if they pass one.
    EXPECT_EQ(StrReplace(QStringLiteral("abc"), QString(), QStringLiteral("x"), 1), QString());

    struct Row
    {
        const char16_t* text;
        const char16_t* breaks;
        int width;
        // The blanks put before each line after the first count towards the width: with width 5
        // and indent 2 the first line takes 5 characters and the later ones 5 - 2 = 3.
        int indent;
        const char16_t* expected;
        const char* source;
    };
    // A null break set cuts exactly at the width. With a set, the line ends behind the last break
    // character that fits: "aaa bbb ccc" at width 5 gives "aaa " and keeps its blank. A line
    // without any such character is cut at the width.
    const Row rows[] = {
        {u"abcdefghij", nullptr, 4, 0, u"abcd\r\nefgh\r\nij", "edge case: hard breaks"},
        {u"abcdefghij", nullptr, 5, 2, u"abcde\r\n  fgh\r\n  ij",
         "edge case: width, then width minus indent"},
        {u"aaa bbb ccc", u" ", 5, 0, u"aaa \r\nbbb \r\nccc", "break characters stay at the line end"},
        {u"abc", nullptr, 3, 0, u"abc", "not longer than the width"},
        {u"abcdefgh", u" ", 3, 0, u"abc\r\ndef\r\ngh", "no opportunity: up to the current character"},
    };
    for (const Row& r : rows)
    {
        QString text = Utf16(r.text);
        StrWrap(text, r.breaks, r.width, r.indent, nullptr);
        EXPECT_EQ(text, Utf16(r.expected)) << r.source;
    }
    QString text = QStringLiteral("abcdef");
    // The last argument replaces the default \r\n as the text put between lines.
    StrWrap(text, nullptr, 3, 0, u"|");
    EXPECT_EQ(text, QStringLiteral("abc|def"));

    // With 1 the tab and the shortcut text behind it are removed along with the ampersand; with 0
    // only the ampersand goes.
    EXPECT_EQ(RemoveAmpersAnd(QStringLiteral("&Datei\tStrg+O"), 1), QStringLiteral("Datei"));
    EXPECT_EQ(RemoveAmpersAnd(QStringLiteral("&Datei\tStrg+O"), 0), QStringLiteral("Datei\tStrg+O"));
}

TEST(KxStrings, StrReplaceTracesItsWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after the directory, the application object is destroyed before the directory and
    // its files are removed.
    KxWinApp app;
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    app.StartTrace(path);
    EXPECT_EQ(IsKxWinApp(), 1);
    EXPECT_EQ(KxWinApp::Current(), &app);
    EXPECT_NE(app.GetTraceMode(), 0);
    // The empty search text is what triggers the warning looked for below; the trace has to be
    // running before this call.
    EXPECT_EQ(StrReplace(QStringLiteral("abc"), QString(), QStringLiteral("x"), 1), QString());
    // The trace is stopped before the file is opened, so the test reads a finished one.
    app.StopTrace();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("KxFuncs/StrReplace: WARNING! FindText has no length")))
        << written.toStdString();
}

// ---------------------------------------------------------------------------------------------
// StrCompare: the suite's text order

TEST(KxStrings, StrCompareTextOrder)
{
    struct Row
    {
        const char16_t* a;
        const char16_t* b;
        int caseSensitive, numeric, skip;
        // -1, 0 or 1; the tests rely on these exact values, not just on the sign.
        int expected;
        const char* source;
    };
    // The order has two levels. The first ignores case, reads _ as a blank and expands umlauts and
    // ß, so ü counts as ue and ß as sz: Müller comes before Muf because e is less than f. Only
    // when that level is equal do the characters themselves decide, as for Mueller before Müller.
    // In numeric mode values are compared first, with comma or point as decimal sign; equal values
    // such as "1,0" and "1.00" fall back to the text order.
    const Row rows[] = {
        {u"Mueller", u"M\u00FCller", 1, 0, 0, -1, "edge case: Mueller < Müller"},
        {u"M\u00FCller", u"Muf", 1, 0, 0, -1, "edge case: Müller < Muf"},
        {u"Mueller", u"Muf", 1, 0, 0, -1, "walk"},
        {u"Stra\u00DFe", u"Strasze", 1, 0, 0, 1, "edge case: equal primary, secondary 1"},
        {u"Stra\u00DFe", u"Strasze", 0, 0, 0, 1, "the same without case"},
        {u"ae", u"\u00E4", 1, 0, 0, -1, "ae sorts before ä"},
        {u"\u00E4", u"ae", 1, 0, 0, 1, "antisymmetric"},
        {u"\u00C4", u"AE", 0, 0, 0, 1, "Ä after AE"},
        {u"ABC", u"abc", 1, 0, 0, -1, "with the case flag ABC before abc"},
        {u"ABC", u"abc", 0, 0, 0, 0, "without it equal"},
        {u"a", u"B", 1, 0, 0, -1, "primary order folds even with the case flag"},
        {u"Mu", u"M\u00FC", 1, 0, 0, -1, "a pending expansion character is not an own character"},
        {u"Mue", u"M\u00FC", 1, 0, 0, -1, "equal primary, secondary u < ü"},
        {u"M", u"Mx", 1, 0, 0, -1, "fewer characters left sorts first"},
        {u"a_b", u"a b", 1, 0, 0, 1, "_ reads as a blank; secondary on the text characters"},
        {u"a_b", u"a c", 1, 0, 0, -1, "_ as blank, then b before c"},
        {u"\u00E4E", u"\u00E4e", 1, 0, 0, -1, "case flag: collation characters compared exactly"},
        {u"\u00E4E", u"\u00E4e", 0, 0, 0, 0, "without case equal"},
        {u"", u"", 1, 0, 0, 0, "both empty"},
        {u"", u"a", 1, 0, 0, -1, "empty first"},
        {u"10", u"9", 1, 1, 0, 1, "edge case: numeric, 10 after 9"},
        {u"10", u"9", 1, 0, 0, -1, "as texts 10 before 9"},
        {u"5", u"abc", 1, 1, 0, -1, "edge case: a number before a text"},
        {u"abc", u"5", 1, 1, 0, 1, "antisymmetric"},
        {u"1,0", u"1.00", 1, 1, 0, -1, "edge case: equal numbers, then text order"},
        {u"", u"0", 1, 1, 0, -1, "an empty text is the number 0, then the text order"},
        {u"  ", u"abc", 1, 1, 0, -1, "a blank text counts as the number 0"},
        {u"1.00000001", u"1.00000009", 1, 1, 0, -1, "within 1e-7: text order decides"},
        {u"2", u"1.9999", 1, 1, 0, 1, "numbers by value"},
        {u"  b", u"a", 1, 0, 1, 1, "leading blanks skipped"},
        {u"  b", u"a", 1, 0, 0, -1, "blank before a"},
        {u"\u00E9", u"E", 0, 0, 0, 1, "é is no umlaut: É above E"},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(StrCompare(Utf16(r.a), Utf16(r.b), r.caseSensitive, r.numeric, r.skip), r.expected)
            << r.source << ": " << Utf16(r.a).toStdString() << " / " << Utf16(r.b).toStdString();
        // Swapping the texts must flip the sign. A comparison that failed this would make sorting
        // and bisection depend on the order of the arguments.
        EXPECT_EQ(StrCompare(Utf16(r.b), Utf16(r.a), r.caseSensitive, r.numeric, r.skip), -r.expected)
            << "reversed: " << r.source;
    }
    // Buffer form with explicit lengths (no terminators needed).
    const char16_t a[] = {u'a', u'b', u'c'};
    const char16_t b[] = {u'a', u'b', u'd'};
    // Only the first two characters take part, so the differing third ones do not matter; with
    // length 3 below, c against d decides.
    EXPECT_EQ(StrCompare(a, 2, b, 2, 1, 0, 0), 0);
    EXPECT_EQ(StrCompare(a, 3, b, 3, 1, 0, 0), -1);
    // A negative length reads as an empty text here and equals the length 0 on the other side.
    EXPECT_EQ(StrCompare(a, -1, b, 0, 1, 0, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Case mapping and escapes

TEST(KxStrings, CaseMapping)
{
    struct Row
    {
        char16_t in;
        char16_t upper;
        char16_t lower;
    };
    // Upper and lower case lie 0x20 apart in the Latin-1 range, ä 0xE4 and Ä 0xC4 for example. The
    // signs ÷ 0xF7 and × 0xD7 form such a pair as well and are mapped although they are no
    // letters. ÿ 0xFF and ß 0xDF are also 0x20 apart but unrelated, so both must stay.
    const Row rows[] = {
        {u'a', u'A', u'a'},
        {u'Z', u'Z', u'z'},
        {u'\u00FF', u'\u00FF', u'\u00FF'}, // ÿ stays
        {u'\u00DF', u'\u00DF', u'\u00DF'}, // ß stays
        {u'\u00B5', u'\u00B5', u'\u00B5'}, // µ stays
        {u'\u00F7', u'\u00D7', u'\u00F7'}, // ÷ -> ×
        {u'\u00D7', u'\u00D7', u'\u00F7'}, // × -> ÷ with ToLower
        {u'\u00E4', u'\u00C4', u'\u00E4'},
        {u'\u00DE', u'\u00DE', u'\u00FE'},
        {u'1', u'1', u'1'},
        {u'\u0101', u'\u0101', u'\u0101'}, // beyond Latin-1: unchanged
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(ToUpper(r.in), r.upper) << int(r.in);
        EXPECT_EQ(ToLower(r.in), r.lower) << int(r.in);
    }
    // With the DOS code the mapped character must exist in code page 437.
    const int dos = 4;
    const int ansi = 0;
    EXPECT_EQ(ToUpper(u'\u00E4', &dos), u'\u00C4'); // Ä is 0x8E in 437
    EXPECT_EQ(ToUpper(u'\u00E9', &dos), u'\u00C9'); // É is 0x90
    // The check is on the mapped character, not on the given one: à exists in code page 437, but À
    // does not, so à stays as it is.
    EXPECT_EQ(ToUpper(u'\u00E0', &dos), u'\u00E0'); // À is not in 437: unmapped
    EXPECT_EQ(ToUpper(u'\u00E0', &ansi), u'\u00C0');
    EXPECT_EQ(ToLower(u'\u00C0', &dos), u'\u00E0'); // à is 0x85 in 437
    EXPECT_EQ(ToLower(u'\u00C3', &dos), u'\u00C3'); // ã is not in 437: unmapped
    // With the case flag the character is returned as it is; without it, it is folded to upper
    // case.
    EXPECT_EQ(ToCompare(u'a', 1), u'a');
    EXPECT_EQ(ToCompare(u'a', 0), u'A');

    QString s = QStringLiteral("abcdef");
    // Start and end are positions, the end exclusive: 1 to 3 changes b and c only. An end of 0, as
    // in the calls below, means up to the end of the text.
    ToUpper(s, 1, 3);
    EXPECT_EQ(s, QStringLiteral("aBCdef"));
    ToUpper(s, 0, 0);
    EXPECT_EQ(s, QStringLiteral("ABCDEF"));
    ToLower(s, 4, 0);
    EXPECT_EQ(s, QStringLiteral("ABCDef"));
    char16_t buffer[] = u"m\u00FCller";
    ToUpper(buffer, 0, 0);
    EXPECT_EQ(std::u16string(buffer), u"M\u00DCLLER");
    // Positions 1 and 2 are Ü and L, so the second L at position 3 stays upper case.
    ToLower(buffer, 1, 3);
    EXPECT_EQ(std::u16string(buffer), u"M\u00FClLER");
}

TEST(KxStrings, StrConvertEscapes)
{
    struct Row
    {
        const char16_t* text;
        // Selects how the number of an escape is read: 0 as an ANSI byte, 2 as a UTF-16 unit, 4 as
        // a DOS byte. 300 therefore fails with 0 but gives U+012C with 2. A negative value leaves
        // escapes alone.
        int encoding;
        int stripQuotes;
        // Folding comes after the escapes are resolved: in "ab<#99>" the number 99 first becomes c
        // and then C with the rest.
        int keepCase;
        const char16_t* expected;
        // 0 reports an escape that was begun but could not be resolved, by its value or by a wrong
        // character before the >. A text without escapes, or one whose digits run to the end,
        // still gives 1.
        int flag;
        const char* source;
    };
    const Row rows[] = {
        {u"<#65>", 0, 0, 1, u"A", 1, "edge case"},
        {u"<#300>", 0, 0, 1, u"<#300>", 0, "edge case: out of range, unchanged"},
        {u"<#300>", 2, 0, 1, u"\u012C", 1, "edge case: UTF-16 range"},
        {u"<#196>", 4, 0, 1, u"\u2500", 1, "DOS byte 196 is U+2500"},
        {u"<#128>", 0, 0, 1, u"\u20AC", 1, "ANSI byte 128 is the euro sign"},
        {u"a<#65x", 0, 0, 1, u"a#65x", 0, "another character than >: the < is dropped"},
        {u"ab<#65", 0, 0, 1, u"ab#65", 1, "digits to the end: < dropped, flag kept"},
        {u"<#6>", 1, 0, 1, u"\u0006", 1, "three characters after <"},
        {u"<#6", 1, 0, 1, u"<#6", 1, "too short for an escape"},
        {u"<#x5>", 1, 0, 1, u"<#x5>", 1, "no digit after #"},
        {u"<#65>", -1, 0, 1, u"<#65>", 1, "negative encoding: none resolved"},
        {u"\"<#65>b\"", 0, 1, 1, u"Ab", 1, "quotes stripped"},
        {u"\"ab\"", 0, 0, 1, u"\"ab\"", 1, "quotes kept"},
        {u"\"\"", 0, 1, 1, u"\"\"", 1, "two characters are not stripped"},
        {u"ab<#99>", 0, 0, 0, u"ABC", 1, "folded without keep-case"},
        {u"<#65><#66>", 1, 0, 1, u"AB", 1, "two escapes"},
    };
    for (const Row& r : rows)
    {
        // Preset to -1, which no row expects, so a flag left unset fails.
        int flag = -1;
        EXPECT_EQ(StrConvert(Utf16(r.text), &flag, r.encoding, r.stripQuotes, r.keepCase, 0), Utf16(r.expected))
            << r.source;
        EXPECT_EQ(flag, r.flag) << r.source;
    }

    struct CanRow
    {
        const char16_t* text;
        int encoding;
        int expected;
    };
    // This asks whether the text holds an escape that can be resolved, so a text without one gives
    // 0. The closing > may stand at most 5 places behind the #: four digits as in <#1234> just
    // fit, five do not.
    const CanRow can[] = {
        {u"x<#65>y", 0, 1}, {u"<#300>", 0, 0}, {u"<#300>", 2, 1}, {u"<#abc>", 0, 0},
        {u"<#>xx", 0, 0},   {u"<#1234>", 2, 1}, {u"<#12345>", 2, 0} /* ">" more than 5 after "#" */, {u"<#65", 0, 0},
        {u"", 0, 0},
    };
    for (const CanRow& r : can)
        EXPECT_EQ(CanConvert(Utf16(r.text), r.encoding), r.expected) << Utf16(r.text).toStdString();
}

TEST(KxStrings, LimitInput)
{
    struct Row
    {
        const char16_t* text;
        // The limit counts characters as the user means them: in "a<#65>bc" the a is the first and
        // the whole escape the second, so with a limit of 2 six stored characters remain.
        int maximum;
        // With 1 the surrounding quotes do not use up the limit. A cut still removes the closing
        // one: "abcd" in quotes with limit 2 ends as "ab without it.
        int quoted;
        const char16_t* expected;
        // 1 if something was cut off, 0 if the text already fitted and was left unchanged.
        int result;
    };
    const Row rows[] = {
        {u"abcdef", 3, 0, u"abc", 1},
        {u"abc", 3, 0, u"abc", 0},
        {u"ab", 3, 0, u"ab", 0},
        {u"a<#65>bc", 2, 0, u"a<#65>", 1}, // the escape counts as one, at its ">"
        {u"a<#65>", 2, 0, u"a<#65>", 0},
        {u"\"abcd\"", 2, 1, u"\"ab", 1},
        {u"\"ab\"", 2, 1, u"\"ab\"", 0},
        {u"\"ab\"", 2, 0, u"\"a", 1},
    };
    for (const Row& r : rows)
    {
        QString text = Utf16(r.text);
        EXPECT_EQ(LimitInput(text, r.maximum, r.quoted), r.result) << Utf16(r.text).toStdString();
        EXPECT_EQ(text, Utf16(r.expected)) << Utf16(r.text).toStdString();
    }
}

TEST(KxStrings, IsKxWinApp)
{
    // The answer 0 can only be expected while no application object exists, so the check is made
    // only in that case.
    if (KxWinApp::Current() == nullptr)
    {
        EXPECT_EQ(IsKxWinApp(), 0); // edge case: no application object
    }
    {
        // The block limits the object's lifetime to this check, so it is gone again when the test
        // ends.
        KxWinApp app;
        EXPECT_EQ(IsKxWinApp(), 1);
    }
}
