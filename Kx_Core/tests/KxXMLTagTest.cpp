// XML tags, attributes and element paths: the kinds of tags, the lenient attribute rules, the
// attribute values decoded exactly once by the document's encoding, and the escaping on output.

#include "stdfile/KxXMLAttribute.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLPath.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLTagSplitter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using TagTestAttributes = std::map<std::string, std::string>;

/// The tokens of a tag's inside and whether they ended in a fault (the last token then holds what
/// was read of it).
struct TagTestSplit
{
    std::vector<std::string> tokens;
    bool failed = false;

    // EXPECT_EQ needs this operator. It compares the fault flag along with the tokens, so two
    // splits with equal tokens still differ when one of them ended in a fault and the other did
    // not.
    bool operator==(const TagTestSplit& other) const { return tokens == other.tokens && failed == other.failed; }
};

TagTestSplit TagTestSplitByTokenizer(const std::string& inner)
{
    std::istringstream in(inner);
    KxXMLParser parser(in, KxXMLTagSplitter::Ctrl(), true);
    TagTestSplit split;
    // Declared outside the try block so that the partly read token is still there when next()
    // throws.
    std::string token;
    try {
        while (!parser.atEnd()) {
            if (parser.next(token, true))
                split.tokens.push_back(token);
        }
    } catch (const KxXMLError&) {
        // Pushed even when the token is empty, so a fault adds exactly one entry. The splitter
        // loop below does the same through failed(), and the two lists could not match otherwise.
        split.tokens.push_back(token);
        split.failed = true;
    }
    return split;
}

TagTestSplit TagTestSplitBySplitter(const std::string& inner)
{
    KxXMLTagSplitter splitter(inner.data(), inner.size());
    TagTestSplit split;
    std::string token;
    // There is no break on a fault: the loop relies on atEnd() turning true after one. If it
    // stayed false, the failed() half of the condition would go on pushing tokens.
    while (!splitter.atEnd()) {
        if (splitter.next(token) || splitter.failed())
            split.tokens.push_back(token);
    }
    split.failed = splitter.failed();
    return split;
}

TagTestAttributes TagTestAttributesOf(const KxXMLTag& tag)
{
    TagTestAttributes attributes;
    // The map sorts by name, and a later attribute of the same name would overwrite an earlier one
    // here. The row a="1" a="2" expects "1", so it holds only if the tag's own list does not give
    // the second value after the first.
    for (const KxXMLAttribute& attribute : tag.attributes())
        attributes[attribute.name()] = attribute.value();
    return attributes;
}
} // namespace

TEST(KxXMLTagTest, KindsAndNames)
{
    struct Case
    {
        const char* text;
        // opens and closes are independent. "<a/>" and "<?xml ...?>" have both set because no end
        // tag follows them, "</abc >" has closes alone, and comments, CDATA and DOCTYPE count as
        // opening and special but not as closing.
        bool valid, opens, closes, special;
        const char* name;
    } cases[] = {
        {"<a>", true, true, false, false, "a"},
        {"<a/>", true, true, true, false, "a"},
        {"<pt   a = \"1\"   b=\"2\"  />", true, true, true, false, "pt"},
        {"</abc >", true, false, true, false, "abc"},
        {"<?xml version=\"1.0\"?>", true, true, true, false, "?xml"},
        {"<!-- c > d -->", true, true, false, true, "!--"},
        {"<![CDATA[x]]>", true, true, false, true, "![CDATA["},
        {"<!DOCTYPE r [<!ENTITY e \"v\">]>", true, true, false, true, "!DOCTYPE"},
        {"<xDOC a=\"1\">", true, true, false, false, "xDOC"},
        {"<gml:pos>", true, true, false, false, "gml:pos"},
        {"<>", true, true, false, false, ""},
        {"", false, false, false, false, ""},
        {"<", false, false, false, false, ""},
        {"a>", false, false, false, false, ""},
        {"<a", false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        const KxXMLTag tag(c.text);
        EXPECT_EQ(tag.isValid(), c.valid) << c.text;
        EXPECT_EQ(tag.opens(), c.opens) << c.text;
        EXPECT_EQ(tag.closes(), c.closes) << c.text;
        EXPECT_EQ(tag.isSpecial(), c.special) << c.text;
        EXPECT_EQ(tag.name(), c.name) << c.text;
        // The raw text comes back unchanged for invalid input too: "a>" has an empty name and all
        // flags false, yet text() still gives "a>".
        EXPECT_EQ(tag.text(), c.text);
    }
}

TEST(KxXMLTagTest, EndTagsEndTheirElement)
{
    EXPECT_TRUE(KxXMLTag("</abc >").isEndOf("abc"));
    EXPECT_TRUE(KxXMLTag("<abc/>").isEndOf("abc"));
    EXPECT_FALSE(KxXMLTag("<abc>").isEndOf("abc"));
    // The whole name has to match; "ab" is a mere prefix of "abc" and must not end it.
    EXPECT_FALSE(KxXMLTag("</abc>").isEndOf("ab"));
    // toString() gives the inside of the tag without angle brackets. The slash stays and the blank
    // before ">" is dropped.
    EXPECT_EQ(KxXMLTag("</abc >").toString(), "/abc");
}

TEST(KxXMLTagTest, AttributeRules)
{
    struct Case
    {
        const char* text;
        // By default an apostrophe is an ordinary character, so a='x' keeps both of them in the
        // value. An empty value leaves the attribute out altogether, and in "a b="1"" the word
        // after a becomes its value, which leaves no attribute b.
        TagTestAttributes attributes;
    } cases[] = {
        {"<pt   a = \"1\"   b=\"2 3\"  />", {{"a", "1"}, {"b", "2 3"}}},
        {"<pt\ta=\"1\"\tb=\"2\"/>", {{"a", "1"}, {"b", "2"}}},
        {"<pt\r\na=\"1\"\r\n b=\"2\">", {{"a", "1"}, {"b", "2"}}},
        {"<pt a='x'>", {{"a", "'x'"}}},
        {"<pt a=1 b=two>", {{"a", "1"}, {"b", "two"}}},
        {"<pt a=\"\" b=\"1\">", {{"b", "1"}}},
        {"<pt a b=\"1\">", {{"a", "b"}}},
        {"<pt a=\"1\" a=\"2\">", {{"a", "1"}}},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {{"encoding", "UTF-8"}, {"version", "1.0"}}},
        // A fault inside the tag only ends the attribute list.
        {"<pt a=\"1\" b=\"2>", {{"a", "1"}}},
        {"<pt a=\"1\" b=\"2\n\" c=\"3\">", {{"a", "1"}}},
        // Markup tags carry no attributes.
        {"<!-- a=\"1\" -->", {}},
        {"</pt a=\"1\">", {{"a", "1"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagTestAttributesOf(KxXMLTag(c.text)), c.attributes) << c.text;
}

TEST(KxXMLTagTest, ApostrophesDelimitValuesWhenAskedFor)
{
    // The values python3's xml.etree gives for each tag; a fault still only ends the list.
    const struct
    {
        const char* text;
        TagTestAttributes attributes;
    } cases[] = {
        {"<pt a='x'>", {{"a", "x"}}},
        {"<pt a='x y' b=\"2\"/>", {{"a", "x y"}, {"b", "2"}}},
        {"<pt a='say \"hi\"' b=\"it's\">", {{"a", "say \"hi\""}, {"b", "it's"}}},
        {"<pt a='1&lt;2'>", {{"a", "1<2"}}},
        {"<pt a='1' b='2>", {{"a", "1"}}},
    };
    // The quote choice is the third argument, so an encoding has to be given as well. The first
    // row shows the difference to the default: the value is x here, but 'x' with its apostrophes
    // in the test above.
    for (const auto& c : cases)
        EXPECT_EQ(TagTestAttributesOf(KxXMLTag(c.text, 1, KxXMLTagSplitter::Quotes::Both)), c.attributes) << c.text;
}

TEST(KxXMLTagTest, SplitterCutsLikeTheTokenizerWithTheTagControl)
{
    // Each row is the inside of a tag, without the outer angle brackets. The expected tokens come
    // from running the tokenizer on the same text, so a new row needs no list written by hand.
    const char* inners[] = {
        "pt a=\"1\" b = \"2 3\"  ",
        "pt\ta=1\r\nb=two=three",
        "pt a='x y' b",
        "pt a=\"x\vy\\z\" b=\"\v\"\"",
        "pt a=\"x</\" b=\"<c\" d=\"<\"",
        "pt a=<b c=\">\"> d=<!-- > --> e=<![CDATA[ > ]]>",
        "pt a=\"1\" b=\"2\n\" c=\"3\"",
        "pt a=\"unclosed",
        "pt a=\"ends with escape\v",
        "pt a=<b <c>",
        "\"name\" a>b!c?d",
        "=  \t",
        "",
        "p\xC3\xA4 a=\"\xE4\"",
    };
    for (const char* inner : inners)
        EXPECT_EQ(TagTestSplitBySplitter(inner), TagTestSplitByTokenizer(inner)) << inner;
}

TEST(KxXMLTagTest, InsideIsReadAsItStandsWhateverItsFirstByte)
{
    // Bytes that would begin a byte-order mark at the start of a file are plain bytes inside a tag.
    struct Case
    {
        const char* text;
        int encoding;
        // The name is expected in the document's own bytes even with encoding 1, where attribute
        // values are converted: the three bytes EF BC A1 before the x come back as three bytes.
        const char* name;
    } cases[] = {
        {"<\xFFname a=\"1\">", 0, "\xFFname"},
        {"<\xFE\xFFx a=\"1\">", 0, "\xFE\xFFx"},
        {"<\xEF\xBC\xA1x a=\"1\">", 1, "\xEF\xBC\xA1x"},
        {"<\xEF\xBB\xBFx a=\"1\">", 1, "\xEF\xBB\xBFx"},
    };
    for (const Case& c : cases) {
        const KxXMLTag tag(c.text, c.encoding);
        EXPECT_EQ(tag.name(), c.name);
        // The attribute after the odd name must still be found, which shows that no leading byte
        // was swallowed and the split did not shift.
        EXPECT_EQ(tag.attribute("a"), "1") << c.name;
    }
}

TEST(KxXMLTagTest, AttributeValuesAreConvertedByTheDocumentEncodingAndDecodedOnce)
{
    struct Case
    {
        // The literals are cut before "e" because a hex escape takes every hex digit that follows:
        // "\x9Fe" would be read as one oversized character.
        const char* text;
        int encoding;
        // Values come out with one byte per character: C3 9F becomes DF with encoding 1, C3 BC
        // becomes FC with encoding 2, and DF stays as it is with encoding 0. Entities are resolved
        // in a single pass, so "&amp;lt;" ends as "&lt;"; a second pass would turn it into "<".
        const char* value;
    } cases[] = {
        {"<a v=\"&amp;lt;\">", 1, "&lt;"},
        {"<a v=\"&lt;&#38;&quot;\">", 1, "<&\""},
        {"<a v=\"Stra\xC3\x9F" "e\">", 1, "Stra\xDF" "e"},
        {"<a v=\"\xC3\xBC\">", 2, "\xFC"},
        {"<a v=\"Stra\xDF" "e &amp; \xC4\">", 0, "Stra\xDF" "e & \xC4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxXMLTag(c.text, c.encoding).attribute("v"), c.value) << c.text;
}

TEST(KxXMLTagTest, AttributeOutputIsEscapedUtf8AndReadsBack)
{
    struct Case
    {
        const char* value;
        const char* written;
    } cases[] = {
        {"1.5", "v=\"1.5\""},
        {"a<b&c\"d>e", "v=\"a&lt;b&amp;c&quot;d&gt;e\""},
        {"&lt;", "v=\"&amp;lt;\""},
        {"M\xFC" "ller", "v=\"M\xC3\xBC" "ller\""},
    };
    for (const Case& c : cases) {
        const KxXMLAttribute attribute("v", c.value);
        EXPECT_EQ(attribute.toString(), c.written);
        // No encoding is passed, so this also fixes the default: the written bytes C3 BC read back
        // as the single byte FC, as they do with a UTF-8 document.
        EXPECT_EQ(KxXMLTag("<a " + attribute.toString() + "/>").attribute("v"), c.value) << c.written;
    }
    // An attribute lacking a value or a name is written as nothing, so toString() can be empty and
    // a caller must not count on a name="..." pair.
    EXPECT_EQ(KxXMLAttribute("v", "").toString(), "");
    EXPECT_EQ(KxXMLAttribute("", "1").toString(), "");
}

TEST(KxXMLTagTest, AttributeFromText)
{
    struct Case
    {
        // The text is cut at the first "=", so "n=v=w" gives the value v=w. Blanks around the name
        // are kept here, unlike inside a tag, and a text without "=" leaves name and value both
        // empty.
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"name=\"va&amp;lue\"", "name", "va&lue"},
        {"n=v=w", "n", "v=w"},
        {" n =x", " n ", "x"},
        {"n=\"", "n", ""},
        {"n=\"&amp;lt;\"", "n", "&lt;"},
        {"noequals", "", ""},
    };
    for (const Case& c : cases) {
        const KxXMLAttribute attribute(c.text);
        EXPECT_EQ(attribute.name(), c.name) << c.text;
        EXPECT_EQ(attribute.value(), c.value) << c.text;
    }
}

TEST(KxXMLTagTest, SetAttributeKeepsTheValueAndReplaces)
{
    KxXMLTag tag("<pt b=\"2\" a=\"1\">");
    // Attributes are written sorted by name, not in the order of the text, where b came first.
    EXPECT_EQ(tag.toString(), "pt a=\"1\" b=\"2\"");
    // The result tells whether the attribute is new: false for a, whose value was replaced, and
    // true for c, which was added.
    EXPECT_FALSE(tag.setAttribute("a", "x&amp;y"));
    EXPECT_TRUE(tag.setAttribute("c", ""));
    EXPECT_TRUE(tag.hasAttribute("c"));
    // A value that is set is taken literally and not decoded. Its "&" is therefore escaped on
    // output, and "x&amp;y" is written as "x&amp;amp;y" below.
    EXPECT_EQ(tag.attribute("a"), "x&amp;y");
    // A missing attribute and an empty one both read as "", so hasAttribute() is needed to tell
    // them apart. The empty c exists but does not show up in toString().
    EXPECT_EQ(tag.attribute("missing"), "");
    EXPECT_FALSE(tag.hasAttribute("missing"));
    EXPECT_EQ(tag.toString(), "pt a=\"x&amp;amp;y\" b=\"2\"");
    EXPECT_FALSE(KxXMLTag("<pt>").hasAttributes());
}

TEST(KxXMLTagTest, CopyCarriesEverythingButTheRawText)
{
    const KxXMLTag tag("<pt a=\"1\"/>");
    const KxXMLTag copy(tag);
    KxXMLTag assigned("<other>");
    assigned = tag;
    // The list holds pointers because a list of tags would copy both once more, and the checks
    // would then look at those copies.
    for (const KxXMLTag* t : std::initializer_list<const KxXMLTag*>{&copy, &assigned}) {
        EXPECT_EQ(t->text(), "");
        EXPECT_TRUE(t->isValid());
        EXPECT_TRUE(t->opens());
        EXPECT_TRUE(t->closes());
        EXPECT_EQ(t->name(), "pt");
        EXPECT_EQ(t->attribute("a"), "1");
    }
}

TEST(KxXMLTagTest, AnAssignedTagTakesAttributesNeverAskedForBefore)
{
    const KxXMLTag tag("<pt b=\"2\" a=\"1\">");
    KxXMLTag assigned("<other c=\"3\">");
    // Nothing has asked tag for its attributes up to here, and a call added above would spoil that
    // condition. The assigned tag has no raw text to read them from later, so they must arrive
    // with the assignment.
    assigned = tag;
    EXPECT_EQ(assigned.text(), "");
    EXPECT_EQ(assigned.toString(), "pt a=\"1\" b=\"2\"");
    EXPECT_FALSE(assigned.hasAttribute("c"));
    // The source must still answer after it has been assigned from.
    EXPECT_EQ(tag.attribute("b"), "2");
}

TEST(KxXMLPathTest, PushPopAndJoin)
{
    KxXMLPath path;
    EXPECT_FALSE(path.isValid());
    // push() returns the index of the new last element, so the first push gives 0.
    EXPECT_EQ(path.push("LandXML"), 0);
    EXPECT_TRUE(path.isSingle());
    // Pushing a tag adds its bare name; the slash of the end tag does not get into the path.
    EXPECT_EQ(path.push(KxXMLTag("</Surfaces>")), 1);
    EXPECT_EQ(path.push("Surface"), 2);
    EXPECT_EQ(path.toString(), "LandXML/Surfaces/Surface/");
    // The argument is the index of the last element to include, so 1 gives two names.
    EXPECT_EQ(path.toString(1), "LandXML/Surfaces/");
    // pop(0) takes the outermost element away, and pop() without an index takes the last one. Both
    // return the index of the last element left: 1 with two names remaining, and -1 once the path
    // is empty.
    EXPECT_EQ(path.pop(0), 1);
    EXPECT_EQ(path.toString(), "Surfaces/Surface/");
    EXPECT_EQ(path.pop(), 0);
    EXPECT_EQ(path.pop(), -1);
    EXPECT_FALSE(path.isValid());

    // Empty parts between, before and after slashes are skipped, so "/a//b/" has two elements and
    // "//" has none.
    const KxXMLPath parsed("/a//b/");
    EXPECT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.toString(), "a/b/");
    const KxXMLPath copy(parsed);
    EXPECT_EQ(copy.toString(), "a/b/");
    EXPECT_FALSE(KxXMLPath("//").isValid());
    const KxXMLPath empty("");
    EXPECT_FALSE(KxXMLPath(empty).isValid());
}
