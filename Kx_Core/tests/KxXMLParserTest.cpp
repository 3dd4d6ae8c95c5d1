// XML tokenizer: byte-order marks and UTF-16, position counting, tag tokens with comments, CDATA
// and document type declarations, quoted strings, hexadecimal data, conversion, rewinding, copying,
// and the file stream buffer that lets the tokenizer step back across a refill.

#include "stdfile/KxXMLCtrl.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLStreamBuf.h"
#include "utilities/KxCodePages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
/// UTF-16 little-endian (or big-endian) bytes of `text`, with a byte-order mark first.
std::string ParserTestUtf16(const std::u16string& text, bool bigEndian = false)
{
    // The loop prepends U+FEFF to the text, so the mark goes through the same byte split as every
    // other unit. U+00C4 becomes C4 00 in little-endian order and 00 C4 in big-endian order; a
    // surrogate pair is written as two separate units.
    std::string bytes;
    for (char16_t unit : u"\uFEFF" + text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// One token together with the parser position taken immediately after it, before anything further
// is read.
struct ParserTestToken
{
    std::string text;
    KxXMLPos after;
};

/// Every token of `parser` with the position after it.
std::vector<ParserTestToken> ParserTestTokens(KxXMLParser& parser)
{
    std::vector<ParserTestToken> tokens;
    std::string token;
    // pos() has to be read before the next call of next(), which moves it on. A KxXMLError leaves
    // this function uncaught, and the tokens gathered so far are lost with it; ParserTestReadAll
    // is the variant that keeps them.
    while (parser.next(token, true))
        tokens.push_back({token, parser.pos()});
    return tokens;
}

// The token texts alone, for cases in which positions do not matter. A parse error reaches the
// calling test as an exception.
std::vector<std::string> ParserTestTexts(const std::string& input)
{
    std::istringstream in(input);
    KxXMLParser parser(in);
    std::vector<std::string> texts;
    for (const ParserTestToken& token : ParserTestTokens(parser))
        texts.push_back(token.text);
    return texts;
}

// Reads the whole input and returns the message number of the error that stopped it, or 0 if the
// input was read to its end. The two output arguments are written only when an error was thrown,
// so after a result of 0 they hold what the caller put there.
int ParserTestErrorCode(const std::string& input, std::string* detail = nullptr, KxXMLPos* where = nullptr)
{
    std::istringstream in(input);
    KxXMLParser parser(in);
    try {
        ParserTestTokens(parser);
    } catch (const KxXMLError& error) {
        if (detail != nullptr)
            *detail = error.GetArgument();
        if (where != nullptr)
            *where = error.GetPos();
        return error.GetMessage();
    }
    return 0;
}
} // namespace

TEST(KxXMLCtrlTest, DefaultControlFlagsWhiteSpaceAndMarkupButNotTheEscape)
{
    const KxXMLCtrl ctrl;
    // flaggedBytes() lists the bytes in ascending order, so the expected string has to be sorted
    // by code, not by role: tab 09, line feed 0A, carriage return 0D, space 20, then ! " < >.
    EXPECT_EQ(ctrl.flaggedBytes(), std::string("\t\n\r !\"<>"));
    EXPECT_FALSE(ctrl.isDelimiter('\\'));
    EXPECT_EQ(ctrl.escape, '\\');
    EXPECT_EQ(ctrl.newline, '\n');

    const KxXMLCtrl custom = XmlInitCharTable("=", '[', ']', '\'', '\v', '#', '\r');
    // Nothing of the default table survives in a custom one: the space is no longer a delimiter,
    // while '=' and the replacement brackets and quote are flagged. The escape '#' stays
    // unflagged, just as the backslash does by default.
    EXPECT_EQ(custom.flaggedBytes(), std::string("\v\r'=[]"));
    EXPECT_FALSE(custom.isDelimiter('#'));
    EXPECT_FALSE(custom.isDelimiter(' '));
}

TEST(KxXMLParserTest, Utf8ByteOrderMarkIsSkippedAndCountedByBytes)
{
    std::istringstream in("\xEF\xBB\xBF<a>x\ny</a>");
    KxXMLParser parser(in);
    const std::vector<ParserTestToken> tokens = ParserTestTokens(parser);
    ASSERT_EQ(tokens.size(), 4u);
    // The four numbers are line, column, offset and the offset of the last line end, with lines
    // counted from 0 and -1 standing for no line end yet. Column is offset minus last line end
    // minus 1: after "y" that is 9 - 7 - 1 = 1, and after "<a>" it is 6 - (-1) - 1 = 6, because
    // the three mark bytes count as well.
    const std::vector<ParserTestToken> expected = {
        {"<a>", KxXMLPos(0, 6, 6, -1)},
        {"x", KxXMLPos(0, 7, 7, -1)},
        {"y", KxXMLPos(1, 1, 9, 7)},
        {"</a>", KxXMLPos(1, 5, 13, 7)},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].text, expected[i].text) << i;
        EXPECT_EQ(tokens[i].after, expected[i].after) << i;
    }

    std::istringstream again("\xEF\xBB\xBF<a>");
    KxXMLParser first(again);
    // The mark is also skipped when getUntil is the first call instead of next. The search takes
    // the '<' itself, which gives offset 4: three mark bytes and the bracket.
    ASSERT_TRUE(first.getUntil('<'));
    EXPECT_EQ(first.pos(), KxXMLPos(0, 4, 4, -1));
}

TEST(KxXMLParserTest, Utf16WithByteOrderMarkArrivesAsUtf8AndConvertsToAnsi)
{
    // Ä and € are in Windows-1252 (0xC4, 0x80), 中 is not.
    for (const bool bigEndian : {false, true}) {
        std::istringstream in(ParserTestUtf16(u"<a>\u00C4\u20AC\u4E2D</a>", bigEndian));
        KxXMLParser parser(in);
        const std::vector<ParserTestToken> tokens = ParserTestTokens(parser);
        ASSERT_EQ(tokens.size(), 3u);
        EXPECT_EQ(tokens[0].text, "<a>");
        // In UTF-16 input the offset counts characters, not bytes, and the mark counts as one: 1 +
        // 3 for "<a>" makes 4. The three characters that follow lead to 7, although they fill
        // eight bytes of the UTF-8 token.
        EXPECT_EQ(tokens[0].after, KxXMLPos(0, 4, 4, -1));
        EXPECT_EQ(tokens[1].text, "\xC3\x84\xE2\x82\xAC\xE4\xB8\xAD");
        EXPECT_EQ(tokens[1].after, KxXMLPos(0, 7, 7, -1));
        EXPECT_EQ(tokens[2].text, "</a>");
        EXPECT_EQ(tokens[2].after, KxXMLPos(0, 11, 11, -1));
        std::string text = tokens[1].text;
        parser.convert(text);
        // A character that the code page lacks becomes '#', so the three characters end up as
        // three bytes.
        EXPECT_EQ(text, "\xC4\x80#");
    }
}

TEST(KxXMLParserTest, Utf16SurrogatePairIsOneCharacter)
{
    struct Case
    {
        std::u16string text;
        std::string token;
        // Mark and "<a>" account for 4 columns, and a pair adds a single one, hence 5; with x and
        // y around it the result is 7. The lone surrogate also counts as one and comes out as a
        // three-byte sequence.
        std::int64_t columnAfterToken;
    } cases[] = {
        {u"<a>\U0001D11E</a>", "\xF0\x9D\x84\x9E", 5},
        {u"<a>x\U0001D11Ey</a>", "x\xF0\x9D\x84\x9Ey", 7},
        // A high surrogate without its partner stands alone; the unit after it is read normally.
        {u"<a>\xD834</a>", "\xED\xA0\xB4", 5},
    };
    for (const Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            std::istringstream in(ParserTestUtf16(c.text, bigEndian));
            KxXMLParser parser(in);
            const std::vector<ParserTestToken> tokens = ParserTestTokens(parser);
            ASSERT_EQ(tokens.size(), 3u) << c.token;
            EXPECT_EQ(tokens[1].text, c.token);
            EXPECT_EQ(tokens[1].after.GetColumn(), c.columnAfterToken) << c.token;
            EXPECT_EQ(tokens[2].text, "</a>");
            // The input has no line end, so column and offset are equal, and "</a>" adds exactly
            // 4. A pair counted as two units would show up here too.
            EXPECT_EQ(tokens[2].after.GetOffset(), c.columnAfterToken + 4) << c.token;
        }
    }
}

TEST(KxXMLParserTest, IncompleteByteOrderMarkEndsTheInput)
{
    using namespace std::string_literals;
    // The s suffix is needed for the last entry, which contains zero bytes: as a plain C string it
    // would end after its second byte.
    const std::string inputs[] = {
        "\xEF\x80\x80<a/>"s,   // 0xEF not followed by BB BF
        "\xEF\xBB<a/>"s,
        "\xEF\xBB\xBE<a/>"s,
        "\xFF<\0a\0/\0>\0"s,   // 0xFF without 0xFE: the first unit is no byte-order mark
    };
    for (const std::string& input : inputs) {
        std::istringstream in(input);
        KxXMLParser parser(in);
        std::string token;
        // A broken mark is not reported as an error. The input simply looks empty: next() returns
        // false at once and atEnd() is true.
        EXPECT_FALSE(parser.next(token, true)) << token;
        EXPECT_TRUE(parser.atEnd());
    }
}

TEST(KxXMLParserTest, TextBeforeTheFirstTagIsDroppedButQuotedStringsAreTokens)
{
    // Both "abc" and "d" vanish because no tag has been read yet, whereas "e" after "<a>" is kept.
    // The quoted string is delivered without its quotes.
    EXPECT_EQ(ParserTestTexts("abc \"q r\" d<a>e</a>"),
              (std::vector<std::string>{"q r", "<a>", "e", "</a>"}));
}

TEST(KxXMLParserTest, TextTokensEndAtEachDelimiter)
{
    // The separating characters are dropped and yield no token of their own, including '!' and a
    // '>' outside a tag. The backslash does not separate, so w7\w8 stays whole.
    EXPECT_EQ(ParserTestTexts("<a>w1 w2\tw3\rw4\nw5!w6>w7\\w8</a>"),
              (std::vector<std::string>{"<a>", "w1", "w2", "w3", "w4", "w5", "w6", "w7\\w8", "</a>"}));
}

TEST(KxXMLParserTest, MarkupWithInnerAngleBracketsIsOneToken)
{
    // Each construct has its own end. A comment needs "-->" without a gap, CDATA needs "]]>", so
    // "]>" inside it is content, a document type runs on past its nested declarations, and
    // brackets inside a quoted attribute value do not count.
    struct Case
    {
        const char* input;
        const char* token;
    } cases[] = {
        {"<!-- a > b --><x/>", "<!-- a > b -->"},
        {"<!-- a -- > b --><x/>", "<!-- a -- > b -->"},
        {"<![CDATA[a > b ]> c]]><x/>", "<![CDATA[a > b ]> c]]>"},
        {"<!DOCTYPE r [<!ENTITY e \"v\"><!ELEMENT r ANY>]><x/>", "<!DOCTYPE r [<!ENTITY e \"v\"><!ELEMENT r ANY>]>"},
        {"<a v=\"<b>\"><x/>", "<a v=\"<b>\">"},
        {"<abcdefghijklmnop q=\"1\"><x/>", "<abcdefghijklmnop q=\"1\">"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> texts = ParserTestTexts(c.input);
        ASSERT_EQ(texts.size(), 2u) << c.input;
        EXPECT_EQ(texts[0], c.token);
        EXPECT_EQ(texts[1], "<x/>") << c.input;
        // Passed over without keeping its bytes, the token ends at the same place.
        std::istringstream in(c.input);
        KxXMLParser parser(in);
        // The initial value shows that next() empties the string when it is told not to keep the
        // bytes, rather than leaving the old text in place.
        std::string token = "kept";
        ASSERT_TRUE(parser.next(token, false));
        EXPECT_EQ(token, "");
        ASSERT_TRUE(parser.next(token, true));
        EXPECT_EQ(token, "<x/>") << c.input;
    }
}

TEST(KxXMLParserTest, PositionFollowsLineEndsInsideLongTags)
{
    std::istringstream in("<abcdefghij\nk=\"1\">x");
    KxXMLParser parser(in);
    std::string token;
    ASSERT_TRUE(parser.next(token, true));
    EXPECT_EQ(token, "<abcdefghij\nk=\"1\">");
    // The line end is at offset 11, behind the eleven characters of "<abcdefghij". The six
    // characters after it give column 6 and offset 18, so a line end within a tag has to be
    // counted like one between tokens.
    EXPECT_EQ(parser.pos(), KxXMLPos(1, 6, 18, 11));
}

TEST(KxXMLParserTest, UnclosedTagFailsAtItsStartWithTheTextRead)
{
    std::string detail;
    KxXMLPos where;
    EXPECT_EQ(ParserTestErrorCode("<a>\n <b c=\"1\"", &detail, &where), 7366);
    EXPECT_EQ(detail, "<b c=\"1\"");
    // The position is that of the opening '<', not the end of input where the reader gave up:
    // "<a>" fills offsets 0 to 2, the line end is at 3, the space at 4 and '<' at 5, so the column
    // is 5 - 3 - 1 = 1.
    EXPECT_EQ(where, KxXMLPos(1, 1, 5, 3));
    EXPECT_EQ(ParserTestErrorCode("<!-- never closed -> <x/>"), 7366);
    EXPECT_EQ(ParserTestErrorCode("<a><b"), 7366);
}

TEST(KxXMLParserTest, QuotedStrings)
{
    // A backslash before a quote puts the quote into the text and is itself removed. Within a
    // string only "</" acts as an emergency end; a '<' followed by another character remains text,
    // as in b<c.
    struct Case
    {
        const char* input;
        std::vector<std::string> tokens;
    } cases[] = {
        {"<a>\"x y\"</a>", {"<a>", "x y", "</a>"}},
        {"<a>\"x\\\"y\"</a>", {"<a>", "x\"y", "</a>"}},
        // An unclosed string stops before a following end tag.
        {"<a>\"abc</a>", {"<a>", "abc", "</a>"}},
        {"<a>\"b<c\"</a>", {"<a>", "b<c", "</a>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParserTestTexts(c.input), c.tokens) << c.input;

    KxXMLPos where;
    EXPECT_EQ(ParserTestErrorCode("<a>\"abc\n</a>", nullptr, &where), 7365);
    // Unlike an unclosed tag, an unclosed string is reported where reading stopped, before the
    // line end: 3 for "<a>", 1 for the quote and 3 for "abc" make 7.
    EXPECT_EQ(where, KxXMLPos(0, 7, 7, -1));
    EXPECT_EQ(ParserTestErrorCode("<a>\"abc"), 7365);
    EXPECT_EQ(ParserTestErrorCode("<a>\"abc\\"), 7365);
}

TEST(KxXMLParserTest, ErrorTextsNameLineAndColumn)
{
    struct Case
    {
        const char* input;
        bool hex;
        const char* text;
    } cases[] = {
        {"<a>\n\"abc\n</a>", false, "Fehler in Zeile 1, Spalte 4: Zeichenkette nicht abgeschlossen"},
        {"<a>\n <b c=\"1\"", false, "Fehler in Zeile 1, Spalte 1: Elementmarkierung nicht geschlossen"},
        {"0a\n1", true, "Fehler in Zeile 1, Spalte 1: Zu wenig Hex-Zeichen"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        KxXMLParser parser(in);
        try {
            if (c.hex)
                parser.hexBytes(2, nullptr);
            else
                ParserTestTokens(parser);
            // Without this the case would pass unnoticed if the parser threw nothing.
            ADD_FAILURE() << c.input;
        } catch (const KxXMLError& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

TEST(KxXMLParserTest, HexBytes)
{
    {
        // White space between the pairs is skipped and both letter cases are accepted. Reading
        // stops right behind the last digit needed, which leaves the '<' for the next call.
        std::istringstream in("0a 1B\nff<");
        KxXMLParser parser(in);
        unsigned char bytes[3] = {};
        parser.hexBytes(3, bytes);
        EXPECT_EQ(bytes[0], 0x0A);
        EXPECT_EQ(bytes[1], 0x1B);
        EXPECT_EQ(bytes[2], 0xFF);
        EXPECT_TRUE(parser.peekIs('<'));
    }
    {
        std::istringstream in("0a 1B\nff");
        KxXMLParser parser(in);
        std::string bytes = "x";
        // With true as last argument the bytes are appended, so the "x" already in the string must
        // survive.
        parser.hexBytes(bytes, 3, true);
        EXPECT_EQ(bytes, std::string("x\x0A\x1B\xFF"));
    }
    // Each input supplies one full byte and then fails on the second: it ends after half a byte,
    // or a quote, a bracket or a non-hexadecimal letter comes first.
    const char* tooFew[] = {"0a1", "0a\"1B", "0a<1B", "0a1g"};
    for (const char* input : tooFew) {
        std::istringstream in(input);
        KxXMLParser parser(in);
        unsigned char bytes[2] = {};
        try {
            parser.hexBytes(2, bytes);
            ADD_FAILURE() << input;
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), 7367) << input;
        }
    }
}

TEST(KxXMLParserTest, SmallOperationsStepBackExactly)
{
    std::istringstream in("<a>\n \t<b>x\"y\nz");
    KxXMLParser parser(in);
    std::string token;
    ASSERT_TRUE(parser.next(token, true));
    EXPECT_FALSE(parser.peekIs(' '));
    EXPECT_TRUE(parser.peekIs('\n'));
    // Peeking at a line end must restore the line and the last line end as well as the offset,
    // otherwise every later column would be wrong.
    EXPECT_EQ(parser.pos(), KxXMLPos(0, 3, 3, -1));   // back over the line end
    EXPECT_TRUE(parser.skipWhiteTo('<'));
    // The skip ends before the '<' at offset 6, so the following next() still sees the complete
    // tag. The column is 6 - 3 - 1 = 2.
    EXPECT_EQ(parser.pos(), KxXMLPos(1, 2, 6, 3));
    ASSERT_TRUE(parser.next(token, true));
    EXPECT_EQ(token, "<b>");
    EXPECT_FALSE(parser.skipWhiteTo('<'));   // at the ordinary 'x'
    std::string skipped;
    // The quote has no special meaning for skipTo. The line end stays unread after this call,
    // after the second one, which returns false, and after skipLine: the input has only this one
    // left, and getUntil still finds it.
    EXPECT_TRUE(parser.skipTo(skipped, '\n', true));
    EXPECT_EQ(skipped, "x\"y");
    EXPECT_FALSE(parser.skipTo(skipped, '\n', true));
    parser.skipLine();
    EXPECT_TRUE(parser.getUntil('\n'));
    EXPECT_FALSE(parser.atEnd());
    EXPECT_FALSE(parser.getUntil('q'));
    EXPECT_TRUE(parser.atEnd());
    // At the end of input peekIs answers true though the input contains no 'q', so a true result
    // does not prove that a character is there; atEnd() has to be asked for that.
    EXPECT_TRUE(parser.peekIs('q'));
    // isOrdinary is not simply the reverse of the flagged set: the quote is in flaggedBytes() but
    // still counts as ordinary.
    EXPECT_TRUE(parser.isOrdinary('"'));
    EXPECT_FALSE(parser.isOrdinary('<'));
}

TEST(KxXMLParserTest, ConvertByDeclaredEncoding)
{
    struct Case
    {
        const char* encoding;
        int code;
        const char* token;
        const char* converted;
    } cases[] = {
        {"UTF-8", 1, "\xC3\xA4&amp;lt;", "\xE4&lt;"},
        {"utf-8", 1, "plain", "plain"},
        {"Utf-16", 2, "\xC3\xBC", "\xFC"},
        {"ISO-8859-1", 0, "\xE4&#252;", "\xE4\xFC"},
        {"windows-1252", 0, "\x80", "\x80"},
    };
    for (const Case& c : cases) {
        std::istringstream in("");
        KxXMLParser parser(in);
        EXPECT_EQ(parser.encoding(), 1);
        parser.setEncoding(c.encoding);
        EXPECT_EQ(parser.encoding(), c.code) << c.encoding;
        std::string token = c.token;
        parser.convert(token);
        EXPECT_EQ(token, c.converted) << c.encoding;
    }
}

TEST(KxXMLParserTest, ConvertAgreesWithTheCodePageConversionForEveryTwoByteCharacter)
{
    // Every character U+0080..U+07FF between ASCII letters, plus malformed and longer sequences.
    std::vector<std::string> tokens;
    // This builds the two-byte UTF-8 form by hand. For U+00E4 the upper bits are 3, giving C3, and
    // the lower six are 24, giving A4.
    for (unsigned character = 0x80; character < 0x800; ++character)
        tokens.push_back(std::string("a") + static_cast<char>(0xC0 | character >> 6) +
                         static_cast<char>(0x80 | (character & 0x3F)) + "b");
    // The list holds lead bytes without a continuation, a continuation without a lead, sequences
    // of three and four bytes, and overlong forms starting with C0 and C1. The 'A' is written as
    // \x41 because a letter A straight after \xC3 would be taken as a further hexadecimal digit.
    for (const char* odd : {"\xC3", "a\xC3", "\xC3\x41", "\xC3\xC3\xA4", "\xA4", "\xE2\x82\xAC", "\xE4\xB8\xAD\xC3\xA4",
                            "\xF0\x9D\x84\x9E", "\xC0\xA4", "\xC1\xBF"})
        tokens.push_back(odd);
    for (const std::string& token : tokens) {
        std::istringstream in("");
        KxXMLParser parser(in);
        std::string converted = token;
        parser.convert(converted);
        EXPECT_EQ(converted, ToCodePage(token, 65001, 0)) << token;
    }
}

TEST(KxXMLParserTest, RewindRecognisesUtf16AgainAndKeepsTheEncoding)
{
    std::istringstream in(ParserTestUtf16(u"<a>\u00E4</a>"));
    KxXMLParser parser(in);
    parser.setEncoding("ISO-8859-1");
    const std::vector<ParserTestToken> first = ParserTestTokens(parser);
    // The first pass ran to the end of the input, so rewind has to make the stream readable again
    // besides resetting the position. The encoding set by the caller is kept.
    parser.rewind();
    EXPECT_EQ(parser.pos(), KxXMLPos(0, 0, 0, -1));
    EXPECT_EQ(parser.encoding(), 0);
    const std::vector<ParserTestToken> second = ParserTestTokens(parser);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].text, first[i].text);
        EXPECT_EQ(second[i].after, first[i].after);
    }
    EXPECT_EQ(second[1].text, "\xC3\xA4");

    // The mode is decided anew from the first byte after each rewind.
    struct Content
    {
        std::string bytes;
        std::string text;
        KxXMLPos afterText;
    } contents[] = {
        {"<b>\xE4</b>", "\xE4", KxXMLPos(0, 4, 4, -1)},
        {ParserTestUtf16(u"<a>\u00E4</a>"), "\xC3\xA4", KxXMLPos(0, 5, 5, -1)},
        {"\xEF\xBB\xBF<b>\xC3\xA4</b>", "\xC3\xA4", KxXMLPos(0, 8, 8, -1)},
    };
    for (const Content& content : contents) {
        in.str(content.bytes);
        parser.rewind();
        const std::vector<ParserTestToken> tokens = ParserTestTokens(parser);
        ASSERT_EQ(tokens.size(), 3u) << content.text;
        EXPECT_EQ(tokens[1].text, content.text);
        EXPECT_EQ(tokens[1].after, content.afterText) << content.text;
    }
}

TEST(KxXMLParserTest, CopyContinuesAtTheSamePlace)
{
    std::istringstream in(ParserTestUtf16(u"<a>\u00E4 b</a>"));
    KxXMLParser parser(in);
    parser.setEncoding("UTF-16");
    std::string token;
    ASSERT_TRUE(parser.next(token, true));
    // With the space no longer a delimiter, "ä b" must arrive as a single token. The copy is made
    // after this change and has to take it over.
    parser.ctrl().setDelimiter(' ', false);

    KxXMLParser copy(parser);
    EXPECT_EQ(copy.pos(), parser.pos());
    EXPECT_EQ(copy.encoding(), 2);
    ASSERT_TRUE(copy.next(token, true));   // text mode and UTF-16 mode carried over
    EXPECT_EQ(token, "\xC3\xA4 b");
    EXPECT_EQ(copy.pos(), KxXMLPos(0, 7, 7, -1));
    EXPECT_TRUE(copy.peekIs('<'));
    EXPECT_EQ(copy.pos(), KxXMLPos(0, 7, 7, -1));
    // The original's control is its own.
    parser.ctrl().setDelimiter(' ', true);
    EXPECT_FALSE(copy.ctrl().isDelimiter(' '));
}

namespace
{
/// A stream buffer that hands out one byte at a time and keeps none waiting in its get area (only
/// the last 64 bytes to put back), so that bytes come through the character path instead of runs
/// taken from the get area.
class ParserTestTrickleBuf : public std::streambuf
{
public:
    explicit ParserTestTrickleBuf(std::string data)
        : m_data(std::move(data))
    {
        // All three pointers start at the first byte, so the get area is empty and the very first
        // read already goes through deliver(). They point into the member, not into the parameter
        // that was moved from.
        setg(m_data.data(), m_data.data(), m_data.data());
    }

protected:
    int_type underflow() override { return deliver(false); }
    int_type uflow() override { return deliver(true); }

private:
    // The read position is derived from gptr(), so bytes put back are counted correctly. Taking
    // byte 100 sets next to 101 and the area to 37..101 with nothing waiting; merely looking at it
    // leaves that one byte available, as underflow requires. At the end the area is left
    // unchanged, so stepping back still works. Seeking is not overridden, so a parser on this
    // buffer cannot be rewound.
    int_type deliver(bool take)
    {
        char* base = m_data.data();
        const std::size_t at = static_cast<std::size_t>(gptr() - base);
        if (at >= m_data.size())
            return traits_type::eof();
        const std::size_t next = take ? at + 1 : at;
        setg(base + (next > 64 ? next - 64 : 0), base + next, base + at + 1);
        return traits_type::to_int_type(base[at]);
    }

private:
    std::string m_data;
};

// What one complete run produced, including the tokens read before an error. An error of 0 means
// that the input was read to its end.
struct ParserTestRead
{
    std::vector<std::string> tokens;
    std::vector<KxXMLPos> positions;
    int error = 0;
    KxXMLPos errorPos;
};

ParserTestRead ParserTestReadAll(std::istream& in)
{
    ParserTestRead read;
    KxXMLParser parser(in);
    std::string token;
    try {
        while (parser.next(token, true)) {
            read.tokens.push_back(token);
            read.positions.push_back(parser.pos());
        }
    } catch (const KxXMLError& error) {
        read.error = error.GetMessage();
        read.errorPos = error.GetPos();
    }
    return read;
}
} // namespace

TEST(KxXMLParserTest, RunsFromTheGetAreaMatchByteByByteReading)
{
    const std::string longText(300, 'w');
    // Every input places a long run in front of a byte that needs special treatment: a line end,
    // an end tag in an unclosed string, an escaped quote, a false comment end. Two of them, the
    // string cut by a line end and the unclosed tag, are meant to fail, so error number and error
    // position are compared as well.
    const std::string inputs[] = {
        "<?xml version=\"1.0\"?>\n<LandXML>\n  <P n=\"1\" d=\"a\nb\">" + longText + "\n" + longText + "</P>\n</LandXML>\n",
        "\xEF\xBB\xBF<a>\"" + longText + "</a>",
        "<a>\"" + longText + "<b\" x</a>",
        "<a>\"" + longText + "\\\"q\"</a>",
        "<a>\"" + longText + "\n</a>",
        "<!-- " + longText + " -- > -->\n<![CDATA[" + longText + "]>]]><x " + longText + "\n=\"1\"/>",
        "<!DOCTYPE r [\n<!ENTITY e \"" + longText + "\">\n]>\n<r/>",
        "<a " + longText + "\n" + longText,
        "junk " + longText + " <a>\r\n\t" + longText + "!x>y",
    };
    for (const std::string& input : inputs) {
        std::istringstream whole(input);
        ParserTestTrickleBuf trickle(input);
        std::istream bytes(&trickle);
        const ParserTestRead fast = ParserTestReadAll(whole);
        const ParserTestRead slow = ParserTestReadAll(bytes);
        EXPECT_EQ(fast.tokens, slow.tokens) << input;
        // The sizes must agree before the loop indexes both lists, hence ASSERT instead of EXPECT.
        ASSERT_EQ(fast.positions.size(), slow.positions.size()) << input;
        for (std::size_t i = 0; i < fast.positions.size(); ++i)
            EXPECT_EQ(fast.positions[i], slow.positions[i]) << input << " token " << i;
        EXPECT_EQ(fast.error, slow.error) << input;
        EXPECT_EQ(fast.errorPos, slow.errorPos) << input;
    }
}

namespace
{
class KxXMLStreamBufTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // The name is fixed, so a second call within one test replaces the first file. The QFile is
    // closed when the function returns, which means the content is complete on disk before the
    // caller opens it.
    std::wstring Write(const std::string& content)
    {
        const QString path = temp.filePath(QStringLiteral("daten.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path.toStdWString();
    }

    QTemporaryDir temp;
};
} // namespace

TEST_F(KxXMLStreamBufTest, PutsBack64BytesAcrossARefill)
{
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += static_cast<char>('a' + i % 26);
    KxXMLStreamBuf buffer;
    ASSERT_TRUE(buffer.open(Write(content)));
    // Ten bytes beyond the first block, so one refill has taken place. Putting back kKeepBack = 64
    // bytes then crosses the boundary: 10 come from the new block and 54 from the one before.
    const std::size_t read = KxXMLStreamBuf::kBlockSize + 10;
    for (std::size_t i = 0; i < read; ++i)
        ASSERT_EQ(buffer.sbumpc(), static_cast<unsigned char>(content[i])) << i;
    for (std::size_t i = 1; i <= KxXMLStreamBuf::kKeepBack; ++i)
        ASSERT_EQ(buffer.sputbackc(content[read - i]), static_cast<unsigned char>(content[read - i])) << i;
    for (std::size_t i = read - KxXMLStreamBuf::kKeepBack; i < content.size(); ++i)
        ASSERT_EQ(buffer.sbumpc(), static_cast<unsigned char>(content[i])) << i;
    EXPECT_EQ(buffer.sbumpc(), std::char_traits<char>::eof());
    // Reaching the end must not discard the last bytes; the tokenizer may still have to step back
    // there.
    EXPECT_EQ(buffer.sputbackc(content.back()), static_cast<unsigned char>(content.back()));

    std::istream in(&buffer);
    in.clear();
    in.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 20000);
    // A seek must drop the buffered bytes, including the one just put back, or the first character
    // would not be the 'a' at offset 0.
    in.seekg(0, std::ios::beg);
    EXPECT_EQ(in.get(), 'a');
}

TEST_F(KxXMLStreamBufTest, MissingFileDoesNotOpen)
{
    KxXMLStreamBuf buffer;
    EXPECT_FALSE(buffer.open(temp.filePath(QStringLiteral("fehlt.xml")).toStdWString()));
    // The second path is the temporary folder itself: a folder exists but must be refused like a
    // missing file.
    EXPECT_FALSE(buffer.open(temp.path().toStdWString()));
    EXPECT_FALSE(buffer.is_open());
}

TEST_F(KxXMLStreamBufTest, TokensAcrossTheBlockBoundary)
{
    const std::size_t block = KxXMLStreamBuf::kBlockSize;
    // A quoted text whose "</" straddles the first refill (the tokenizer steps back over both bytes),
    // then a tag across the second one.
    std::string content = "<r>\"";
    // This fills up to size block - 1, so the '<' of the end tag is the last byte of the first
    // block and the '/' the first of the second. Four bytes are already there, which leaves block
    // - 5 times 'x', the length checked below.
    content += std::string(block - 1 - content.size(), 'x');
    content += "</r>";
    const std::size_t endTagOffset = block - 1;
    content += "<s>";
    // The padding ends at 2 * block - 3, so "<b " closes the second block and the rest of the
    // ten-character tag lies in the third.
    content += std::string(2 * block - 3 - content.size(), 'y');
    const std::size_t tagOffset = content.size();
    content += "<b c=\"1\"/>";

    KxXMLStreamBuf buffer;
    ASSERT_TRUE(buffer.open(Write(content)));
    std::istream in(&buffer);
    KxXMLParser parser(in);
    // The second pass checks that rewinding from the third block returns to the first and that the
    // same boundaries are crossed again with equal results.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<ParserTestToken> tokens = ParserTestTokens(parser);
        ASSERT_EQ(tokens.size(), 6u);
        EXPECT_EQ(tokens[1].text, std::string(block - 5, 'x'));
        // The unclosed string ends before "</", so the position must be back at the '<' in the
        // first block although the '/' had been read from the second.
        EXPECT_EQ(tokens[1].after.GetOffset(), static_cast<std::int64_t>(endTagOffset));
        EXPECT_EQ(tokens[2].text, "</r>");
        EXPECT_EQ(tokens[5].text, "<b c=\"1\"/>");
        EXPECT_EQ(tokens[5].after.GetOffset(), static_cast<std::int64_t>(tagOffset + 10));
        parser.rewind();
    }
}
