// XML pull reader: opening, looping over and closing elements, typed values, skipping, the start of a
// document, event traces of encoded files (checked against Python's ElementTree), declared entities and the
// messages that reach the user.

#include "KxPythonOracle.h"
#include "KxXMLFileTestBase.h"
#include "KxTestEnv.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "stdfile/KxXMLStringReader.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxCodePages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace
{
QString XmlReaderTestAnsi(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// One line per event of the whole document: state, innermost element ("-" for none), text, line:column.
/// Elements are opened and closed as they come, so every event of the input shows.
QStringList XmlReaderTestTrace(KxXMLReader& reader)
{
    QStringList lines;
    for (int guard = 0; guard < 1000; ++guard) {
        std::string text;
        const KxXML::state state = reader.eParse(text);
        const KxXMLPos at = reader.pos();
        const std::string name = reader.eName();
        lines << QStringLiteral("%1 %2 '%3' %4:%5")
                     .arg(static_cast<int>(state))
                     .arg(name.empty() ? QStringLiteral("-") : XmlReaderTestAnsi(name))
                     .arg(XmlReaderTestAnsi(text))
                     .arg(at.GetLine())
                     .arg(at.GetColumn());
        if (state == KxXML::stEnd)
            break;
        if (state == KxXML::stOpen)
            reader.eOpen();
        else if (state == KxXML::stEmpty || state == KxXML::stClose)
            reader.eClose();
    }
    return lines;
}

/// What the oracle script prints of a document: element starts with the attributes among `names`, the words of
/// the texts, element ends; the XML declaration left out (ElementTree does not report it).
void XmlReaderTestItems(KxXMLReader& reader, const QStringList& names, QStringList& items)
{
    for (int guard = 0; guard < 100000; ++guard) {
        std::string text;
        const KxXML::state state = reader.eParse(text);
        const std::string name = reader.eName();
        if (state == KxXML::stEnd)
            return;
        if (state == KxXML::stText) {
            items << QStringLiteral("text ") + XmlReaderTestAnsi(text);
            continue;
        }
        if (state == KxXML::stOpen || state == KxXML::stEmpty) {
            if (name != "?xml") {
                items << QStringLiteral("start ") + XmlReaderTestAnsi(name);
                for (const QString& attribute : names) {
                    const std::string key = GetAnsiString(attribute);
                    if (reader.eHasAttribute(key))
                        items << QStringLiteral("attr %1=%2").arg(attribute, XmlReaderTestAnsi(reader.eAttribute(key)));
                }
            }
            if (state == KxXML::stOpen) {
                reader.eOpen();
                continue;
            }
        }
        if (name != "?xml")
            items << QStringLiteral("end ") + XmlReaderTestAnsi(name);
        reader.eClose();
    }
}

class KxXMLReaderTest : public KxXMLFileTestBase
{
protected:
    static std::wstring Fixture(const char* name)
    {
        return kxtest::DataPath(QStringLiteral("xml/") + QString::fromUtf8(name)).toStdWString();
    }

    /// The error code `action` throws (0 when none).
    static int CodeOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const KxXMLError& error) {
            return error.GetMessage();
        }
        return 0;
    }

};

// ---- Elements and values -------------------------------------------------------------------------

TEST_F(KxXMLReaderTest, ANumberIsReadAndItsElementClosedBackToTheParent)
{
    KxXMLStringReader reader("<r><Hoehe>1.5</Hoehe><Rest/></r>");
    reader.eOpen("r");
    reader.eOpen("Hoehe");
    EXPECT_EQ(reader.eName(), "Hoehe");
    EXPECT_DOUBLE_EQ(reader.f(), 1.5);
    reader.eClose();
    EXPECT_EQ(reader.eName(), "r");
    EXPECT_EQ(reader.state(), KxXML::stText);
    reader.eOpen("Rest");
    EXPECT_EQ(reader.eName(), "Rest");
}

TEST_F(KxXMLReaderTest, EmptyElementsGiveEmptyTextsAndNoNumbers)
{
    // An empty-element tag stays pending (stEmpty) until eClose; a start tag directly followed by its end
    // tag leaves the end tag pending (stClose).
    const struct
    {
        const char* doc;
        KxXML::state pending;
    } cases[] = {
        {"<r><e/><n/></r>", KxXML::stEmpty},
        {"<r><e></e><n/></r>", KxXML::stClose},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.doc);
        reader.eOpen("r");
        reader.eOpen("e");
        EXPECT_EQ(reader.state(), c.pending == KxXML::stEmpty ? KxXML::stEmpty : KxXML::stText) << c.doc;
        EXPECT_EQ(reader.s(), "") << c.doc;
        EXPECT_EQ(reader.state(), c.pending) << c.doc;
        EXPECT_EQ(CodeOf([&reader] { reader.f(); }), 7372) << c.doc;
        EXPECT_EQ(CodeOf([&reader] { reader.i(); }), 7371) << c.doc;
        EXPECT_EQ(CodeOf([&reader] { reader.b(); }), 7370) << c.doc;
        EXPECT_EQ(reader.eName(), "e") << c.doc;
        reader.eClose();
        EXPECT_EQ(reader.eName(), "r") << c.doc;
        reader.eOpen("n");
        EXPECT_EQ(reader.eName(), "n") << c.doc;
    }
}

TEST_F(KxXMLReaderTest, TypedReadsConvertOrThrowTheirCodesAtTheReadersPosition)
{
    const struct
    {
        const char* content;
        std::function<std::string(KxXMLReader&)> read;
        const char* value;   ///< the value read, when no error
        int code;            ///< the error thrown, else 0
    } cases[] = {
        {"1,5", [](KxXMLReader& r) { return std::to_string(r.f()); }, "1.500000", 0},
        {"1.234,5", [](KxXMLReader& r) { return std::to_string(r.f()); }, "", 7355},
        {"-12", [](KxXMLReader& r) { return std::to_string(r.i()); }, "-12", 0},
        {"12a", [](KxXMLReader& r) { return std::to_string(r.i()); }, "", 7354},
        {"7", [](KxXMLReader& r) { return std::to_string(r.i(false, 0, 5)); }, "", 7356},
        {"ff", [](KxXMLReader& r) { return std::to_string(r.h()); }, "255", 0},
        {"true", [](KxXMLReader& r) { return std::to_string(r.b()); }, "1", 0},
        {"2", [](KxXMLReader& r) { return std::to_string(r.b()); }, "", 7353},
        {"2.5", [](KxXMLReader& r) { return std::to_string(r.f(false, 0.0, 2.0)); }, "", 7356},
        {"AB", [](KxXMLReader& r) { return r.s("ABC", 1, 5, false); }, "AB", 0},
        {"ABD", [](KxXMLReader& r) { return r.s("ABC", 1, 5, false); }, "", 7352},
        {"Mauer", [](KxXMLReader& r) { return r.s({"Mauer", "Zaun"}, false); }, "Mauer", 0},
        {"Hecke", [](KxXMLReader& r) { return r.s({"Mauer", "Zaun"}, false); }, "", 7364},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(std::string("<r>\n  <v>") + c.content + "</v></r>");
        reader.eOpen("r");
        reader.eOpen("v");
        try {
            EXPECT_EQ(c.read(reader), c.value) << c.content;
            EXPECT_EQ(c.code, 0) << c.content;
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), c.code) << c.content;
            // After the text token: line 1, column 5 plus its length; no detail.
            EXPECT_EQ(error.GetPos().GetLine(), 1) << c.content;
            EXPECT_EQ(error.GetPos().GetColumn(), 5 + static_cast<std::int64_t>(std::strlen(c.content))) << c.content;
            EXPECT_EQ(error.GetArgument(), "") << c.content;
        }
        // A failing read has used its token: the end tag comes next.
        std::string rest;
        EXPECT_TRUE(reader.read(rest)) << c.content;
        EXPECT_EQ(reader.state(), KxXML::stClose) << c.content;
    }
}

TEST_F(KxXMLReaderTest, CheckingReadsCheckTheEmptyTextToo)
{
    KxXMLStringReader reader("<r><v/><w></w><x/></r>");
    reader.eOpen("r");
    reader.eOpen("v");
    EXPECT_EQ(CodeOf([&reader] { reader.s("ABC", 1, 5, false); }), 7361);
    reader.eClose();
    reader.eOpen("w");
    EXPECT_EQ(CodeOf([&reader] { reader.s({"Mauer"}, false); }), 7364);
    reader.eClose();
    reader.eOpen("x");
    std::string text = "vorher";
    EXPECT_TRUE(reader.read(text, "ABC", 0, 5, false));
    EXPECT_EQ(text, "");
}

TEST_F(KxXMLReaderTest, AReaderWithItsOwnControlSplitsTextsAtItsDelimiters)
{
    std::istringstream in("<r><p>1,5;2</p></r>");
    KxXMLReader reader(in, XmlInitCharTable(" \t\r;", '<', '>', '"', '!', '\\', '\n'));
    reader.eOpen("r");
    reader.eOpen("p");
    EXPECT_DOUBLE_EQ(reader.f(), 1.5);
    EXPECT_EQ(reader.i(), 2);
}

TEST_F(KxXMLReaderTest, AFailingTypedReadLeavesTheTargetUnchanged)
{
    KxXMLStringReader reader("<r><a/><b>x</b></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    double value = 7.0;
    int number = 3;
    EXPECT_FALSE(reader.read(value));
    EXPECT_FALSE(reader.read(number, true, 0, 10));   // an empty text is no value, allowed or not
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(number, 3);
    reader.eClose();
    reader.eOpen("b");
    EXPECT_THROW(reader.read(value), KxXMLError);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(reader.htoi("0x1F"), 31);
    try {
        reader.htoi("zz");
        ADD_FAILURE() << "no error";
    } catch (int code) {
        EXPECT_EQ(code, 7354);
    }
}

TEST_F(KxXMLReaderTest, ACoordinateListIsReadValueByValueAndTextKeepsItsSpaces)
{
    KxXMLStringReader reader("<r><pos>3512060.5 5805930.25\t45.1</pos><name>Alte Kirche\tNord</name><n>1 2</n></r>");
    reader.eOpen("r");
    reader.eOpen("pos");
    EXPECT_DOUBLE_EQ(reader.f(), 3512060.5);
    EXPECT_DOUBLE_EQ(reader.f(), 5805930.25);
    EXPECT_DOUBLE_EQ(reader.f(), 45.1);
    EXPECT_EQ(CodeOf([&reader] { reader.f(); }), 7372);   // the end tag
    reader.eClose();
    reader.eOpen("name");
    EXPECT_EQ(reader.text(), "Alte Kirche");   // up to the tab
    EXPECT_EQ(reader.text(), "Nord");
    reader.eClose();
    // The space is a delimiter again after text().
    reader.eOpen("n");
    EXPECT_EQ(reader.s(), "1");
    EXPECT_EQ(reader.s(), "2");
}

TEST_F(KxXMLReaderTest, TextRestoresTheSpaceFlagAlsoWhenItFails)
{
    KxXMLStringReader reader("<r><a>x</b><n>1 2</n></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    EXPECT_EQ(reader.text(), "x");
    EXPECT_EQ(CodeOf([&reader] { reader.text(); }), 7377);
    // Had the space stayed ordinary, the space after the wrong end tag would be a text.
    KxXMLStringReader after("<r><a>x</b> <n>1 2</n></r>");
    after.eOpen("r");
    after.eOpen("a");
    EXPECT_EQ(after.text(), "x");
    EXPECT_THROW(after.text(), KxXMLError);
    after.eOpen("n");
    EXPECT_EQ(after.s(), "1");
}

TEST_F(KxXMLReaderTest, ByteDataIsReadFromHexDigitsOnlyWithNoEventPending)
{
    KxXMLStringReader reader("<r><d>3 0a1B\nff</d><e/></r>");
    reader.eOpen("r");
    reader.eOpen("d");
    EXPECT_EQ(reader.i(), 3);
    EXPECT_EQ(reader.bytes(3), std::string("\x0a\x1b\xff", 3));
    EXPECT_EQ(reader.bytes(0), "");
    unsigned char data[2] = {1, 2};
    EXPECT_EQ(reader.bytes(data, -1), data);
    EXPECT_EQ(data[0], 1);
    reader.eClose();
    reader.eOpen("e");
    EXPECT_EQ(CodeOf([&reader] { reader.bytes(1); }), 7367);   // the empty element is pending
    KxXMLStringReader shortData("<d>0a1</d>");
    shortData.eOpen("d");
    EXPECT_EQ(CodeOf([&shortData] { shortData.bytes(2); }), 7367);
}

TEST_F(KxXMLReaderTest, AListIsWalkedChildByChildAndClosedAfterwards)
{
    KxXMLStringReader reader("<r><Liste>\n  <P nr=\"1\">1</P>\n  <P nr=\"2\"/>\n  <P nr=\"3\">3</P>\n</Liste><Danach/></r>");
    reader.eOpen("r");
    reader.eOpen("Liste");
    std::vector<std::string> seen;
    while (reader.eOpenToEnd()) {
        seen.push_back(reader.eName() + reader.eAttribute("nr"));
        reader.eClose();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(reader.state(), KxXML::stClose);
    EXPECT_FALSE(reader.eOpenToEnd());   // the end tag stays pending
    EXPECT_EQ(reader.eName(), "Liste");
    reader.eClose();
    EXPECT_EQ(reader.eName(), "r");
    reader.eOpen("Danach");
    // An empty element has no children.
    EXPECT_FALSE(reader.eOpenToEnd());
    EXPECT_EQ(reader.eName(), "Danach");
}

TEST_F(KxXMLReaderTest, CloseSkipsUnreadChildrenWithQuotesCommentsAndCData)
{
    KxXMLStringReader reader("<r><Skip a=\"1\">Text \"offen <Kind><Enkel>\"x\" y</Enkel><!-- <Kind> -->"
                             "<![CDATA[</Skip>]]></Kind> 'z' </Skip><Weiter>4</Weiter></r>");
    reader.eOpen("r");
    reader.eOpen("Skip");
    reader.eClose();
    EXPECT_EQ(reader.eName(), "r");
    reader.eOpen("Weiter");
    EXPECT_EQ(reader.i(), 4);
    EXPECT_TRUE(app.Log().isEmpty()) << app.Log().join(u'\n').toStdString();
}

TEST_F(KxXMLReaderTest, CommentsAndCDataBetweenChildrenDoNotShow)
{
    KxXMLStringReader reader("<r><a>1</a><!-- Kommentar <b>9</b> --><![CDATA[ <b>8</b> verloren ]]><b>2</b></r>");
    reader.eOpen("r");
    std::vector<std::string> seen;
    while (reader.eOpenToEnd()) {
        seen.push_back(reader.eName() + "=" + reader.s());
        reader.eClose();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=2"}));
}

TEST_F(KxXMLReaderTest, TextBetweenChildrenIsRefusedByTheLoop)
{
    KxXMLStringReader reader("<r><a>1</a> Text <b>2</b></r>");
    reader.eOpen("r");
    ASSERT_TRUE(reader.eOpenToEnd());
    reader.eClose();
    try {
        reader.eOpenToEnd();
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7373);
        EXPECT_EQ(error.GetArgument(), "");
        EXPECT_EQ(error.GetPos(), KxXMLPos(0, 16, 16, -1));
    }
}

TEST_F(KxXMLReaderTest, IgnoreSkipsTheNextElementWhole)
{
    KxXMLStringReader reader("<r><a><b>1</b></a><c x=\"5\"/></r>");
    reader.eOpen("r");
    reader.eIgnore();
    reader.eOpen();
    EXPECT_EQ(reader.eName(), "c");
    EXPECT_TRUE(reader.eHasAttribute("x"));
    EXPECT_FALSE(reader.eHasAttribute("y"));
    EXPECT_EQ(reader.eAttribute("x"), "5");
    EXPECT_EQ(reader.eAttribute("y"), "");
}

TEST_F(KxXMLReaderTest, WithNoElementOpenNameAndAttributesAreEmpty)
{
    KxXMLStringReader reader("<r a=\"1\"/>");
    EXPECT_EQ(reader.eName(), "");
    EXPECT_EQ(reader.eAttribute("a"), "");
    EXPECT_FALSE(reader.eHasAttribute("a"));
    reader.eOpen("r");
    reader.eClose();
    EXPECT_EQ(reader.eAttribute("a"), "");
    std::string text;
    EXPECT_FALSE(reader.read(text));
    EXPECT_EQ(reader.state(), KxXML::stEnd);
    EXPECT_EQ(CodeOf([&reader] { reader.s(); }), 7369);   // later reads find the end again
}

TEST_F(KxXMLReaderTest, EndTagAndEndOfInputFaultsNameTheInnermostElement)
{
    const struct
    {
        const char* doc;
        int code;
        const char* detail;
        KxXMLPos at;
    } cases[] = {
        {"<r>\n<a>1</b></r>", 7377, "a", KxXMLPos(1, 8, 12, 3)},
        {"<r>\n<a>1</a>", 7375, "r", KxXMLPos(1, 8, 12, 3)},
        {"</r>", 7377, "", KxXMLPos(0, 4, 4, -1)},
        {"<r>\"<b\"</r>", 7376, "r", KxXMLPos(0, 7, 7, -1)},   // a quoted "<b" is no tag
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.doc);
        try {
            std::string text;
            for (int i = 0; i < 10; ++i) {
                const KxXML::state state = reader.eParse(text);
                if (state == KxXML::stOpen)
                    reader.eOpen();
                else if (state != KxXML::stText)
                    reader.eClose();
            }
            ADD_FAILURE() << c.doc << ": no error";
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), c.code) << c.doc;
            EXPECT_EQ(error.GetArgument(), c.detail) << c.doc;
            EXPECT_EQ(error.GetPos(), c.at) << c.doc;
        }
    }
}

// An end tag is named by the first part of its inside: blanks or an attribute after the name do not matter, a blank
// after its '/' leaves it without a name.
TEST_F(KxXMLReaderTest, AnEndTagIsNamedByTheFirstPartOfItsInside)
{
    const struct
    {
        const char* doc;
        int code; ///< 0: the document reads to its end
    } cases[] = {
        {"<r><a>1</a></r>", 0},
        {"<r><a>1</a \t\r\n></r>", 0},
        {"<r><a>1</a x=\"y\"></r>", 0},
        {"<r><a>1</ a></r>", 7377},
        {"<r><a>1</A></r>", 7377},
        {"<r><a>1</></r>", 7377},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.doc);
        KxXML::state last = KxXML::stText;
        const int code = CodeOf([&reader, &last] {
            std::string text;
            reader.eOpen("r");
            reader.eOpen("a");
            reader.i();
            for (int i = 0; i < 2; ++i) {
                ASSERT_EQ(reader.eParse(text), KxXML::stClose);
                reader.eClose();
            }
            last = reader.eParse(text);
        });
        EXPECT_EQ(code, c.code) << c.doc;
        EXPECT_EQ(last, c.code == 0 ? KxXML::stEnd : KxXML::stText) << c.doc;
    }
}

TEST_F(KxXMLReaderTest, ParseErrorsWhileOpeningAreReportedInFullAndThrownWithoutDetail)
{
    KxXMLStringReader reader("<r>\n<a>1</b></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    EXPECT_EQ(reader.i(), 1);
    try {
        reader.eOpenToEnd();
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7377);
        EXPECT_EQ(error.GetArgument(), "");
        EXPECT_EQ(error.GetPos(), KxXMLPos(1, 8, 12, 3));
    }
    EXPECT_EQ(app.Log(), QStringList{QStringLiteral("Error 2 XMLRead: Fehler in Zeile 1, Spalte 8: Falsches "
                                                    "Abschlussetikett (passt nicht zum Anfangsetikett 'a')")});
    EXPECT_EQ(reader.eName(), "a");   // the wrong end tag is not taken
}

TEST_F(KxXMLReaderTest, ErrorsWhileSkippingAreOnlyReportedAndTheElementStaysOpen)
{
    KxXMLStringReader reader("<r><a><b>1</c></a></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    reader.eClose();
    // The skipping of the child ends at its fault; the skipping of the element goes on and meets its end tag,
    // which does not fit the child still open.
    EXPECT_EQ(app.Log(), (QStringList{QStringLiteral("Error 2 XMLRead: Fehler in Zeile 0, Spalte 14: Falsches "
                                                     "Abschlussetikett (passt nicht zum Anfangsetikett 'b')"),
                                      QStringLiteral("Error 2 XMLRead: Fehler in Zeile 0, Spalte 18: Falsches "
                                                     "Abschlussetikett (passt nicht zum Anfangsetikett 'b')")}));
    EXPECT_EQ(reader.eName(), "b");
}

// The faults a damaged document repeats while an element is skipped: each is reported where it stands, and the
// skipping goes on as far as it did when they were thrown.
TEST_F(KxXMLReaderTest, RepeatedFaultsWhileSkippingAreEachReportedAtTheirPlace)
{
    const QString endOfB = QStringLiteral("Abschlussetikett eines Elements 'b' erwartet");
    const QString wrongEndInB = QStringLiteral("Falsches Abschlussetikett (passt nicht zum Anfangsetikett 'b')");
    const struct
    {
        const char* doc;
        QStringList faults;   ///< "column: text" of every report, all on line 0
        const char* open;     ///< the innermost element open afterwards
    } cases[] = {
        // The input ends inside the child: once for the child, once for the element.
        {"<r><a><b>1", {QStringLiteral("10: ") + endOfB, QStringLiteral("10: ") + endOfB}, "b"},
        // Two end tags that fit no open element: the second ends the skipping.
        {"<r><a><b>1</x></y>", {QStringLiteral("14: ") + wrongEndInB, QStringLiteral("18: ") + wrongEndInB}, "b"},
        // The wrong end tag is passed over and the child's own end tag closes it.
        {"<r><a><b>1</x></b></a></r>", {QStringLiteral("14: ") + wrongEndInB}, "a"},
    };
    for (const auto& c : cases) {
        app.Log().clear();
        KxXMLStringReader reader(c.doc);
        reader.eOpen("r");
        reader.eOpen("a");
        reader.eClose();
        QStringList expected;
        for (const QString& fault : c.faults) {
            const qsizetype colon = fault.indexOf(u':');
            expected << QStringLiteral("Error 2 XMLRead: Fehler in Zeile 0, Spalte %1:%2")
                            .arg(fault.left(colon), fault.mid(colon + 1));
        }
        EXPECT_EQ(app.Log().join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << c.doc;
        EXPECT_EQ(reader.eName(), c.open) << c.doc;
    }
}

TEST_F(KxXMLReaderTest, WrongStartTagLeavesTheElementOpenAndNamesTheExpectedOne)
{
    KxXMLStringReader reader("<r><b>2</b></r>");
    reader.eOpen("r");
    try {
        reader.eOpen("a");
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7374);
        EXPECT_EQ(error.GetArgument(), "a");
        EXPECT_STREQ(error.what(), "Fehler in Zeile 0, Spalte 6: Falsches Anfangsetikett 'a'");
    }
    EXPECT_EQ(reader.eName(), "b");
    EXPECT_EQ(reader.state(), KxXML::stOpen);
}

TEST_F(KxXMLReaderTest, DeeplyNestedContentIsSkippedWithoutExhaustingTheStack)
{
    constexpr int depth = 200000;
    std::string doc = "<r><tief>";
    for (int i = 0; i < depth; ++i)
        doc += "<a>";
    for (int i = 0; i < depth; ++i)
        doc += "</a>";
    doc += "</tief><n>5</n></r>";
    KxXMLStringReader reader(doc);
    reader.eOpen("r");
    reader.eOpen("tief");
    reader.eClose();
    reader.eOpen("n");
    EXPECT_EQ(reader.i(), 5);
}

TEST_F(KxXMLReaderTest, OuterElementsKeepTheirAttributesWhileDeepChildrenAreOpened)
{
    // Deep enough that the stack of open elements grows several times over while the outer ones stand.
    constexpr int depth = 100;
    std::string doc = "<r id=\"7\" name=\"aussen\">";
    for (int i = 0; i < depth; ++i)
        doc += "<a n=\"" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i)
        doc += "</a>";
    doc += "</r>";
    KxXMLStringReader reader(doc);
    reader.eOpen("r");
    for (int i = 0; i < depth; ++i)
        reader.eOpen("a");
    EXPECT_EQ(reader.eAttribute("n"), "99");
    for (int i = 0; i < depth; ++i)
        reader.eClose();
    EXPECT_EQ(reader.eName(), "r");
    EXPECT_EQ(reader.eAttribute("id"), "7");
    EXPECT_EQ(reader.eAttribute("name"), "aussen");
    EXPECT_FALSE(reader.eHasAttribute("n"));
}

// ---- Start of a document -------------------------------------------------------------------------

TEST_F(KxXMLReaderTest, CheckIntegrityStandsAfterTheDeclarationOrSaysWhy)
{
    KxRecordingTrace trace;
    const struct
    {
        const char* doc;
        bool ok;
        const char* message;
        const char* open;   ///< the innermost open element afterwards
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<r/>", true, "", ""},
        {"<r><a/></r>", false, "Keine Angaben zur XML-Version.", "r"},
        {"", false, "Keine XML-Daten (Fehler: Anfangsetikett '%s' eines Elements erwartet).", ""},
        {"<?xml version=\"1.0\"", false, "Keine XML-Daten (Fehler: Elementmarkierung nicht geschlossen).", ""},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.doc);
        QString message;
        EXPECT_EQ(reader.checkIntegrity(message), c.ok) << c.doc;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.doc;
        EXPECT_EQ(reader.eName(), c.open) << c.doc;
    }
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("XMLRead.checkIntegrity: line=0 col=21"),
                                          QStringLiteral("XMLRead.checkIntegrity: line=0 col=3"),
                                          QStringLiteral("XMLRead.eOpen: StarttagExpected at line=0 col=0, State=4")}));
    KxXMLStringReader reader("<?xml version=\"1.0\"?>\n<r/>");
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("r");
    EXPECT_EQ(reader.state(), KxXML::stEmpty);
}

TEST_F(KxXMLReaderTest, FindElementSkipsSiblingsOrSaysWhatWasMissing)
{
    const std::string doc = "<r><Eins><x>1</x></Eins><Zwei>2</Zwei><Drei/></r>";
    KxXMLStringReader reader(doc);
    reader.eOpen("r");
    QString message;
    ASSERT_TRUE(reader.findElement("Zwei", message));
    EXPECT_EQ(reader.eName(), "Zwei");
    EXPECT_EQ(reader.i(), 2);
    EXPECT_TRUE(message.isEmpty());

    KxXMLStringReader missing(doc);
    missing.eOpen("r");
    EXPECT_FALSE(missing.findElement("Stra\xdf" "e", message));
    EXPECT_EQ(message, QStringLiteral("gesuchtes Element 'Straße' wurde nicht gefunden"));
    EXPECT_EQ(missing.state(), KxXML::stClose);   // the parent's end tag is pending
    EXPECT_EQ(missing.eName(), "r");

    KxXMLStringReader text("<r>Text<a/></r>");
    text.eOpen("r");
    EXPECT_FALSE(text.findElement("a", message));
    EXPECT_EQ(message, QStringLiteral("Fehler in Zeile 0, Spalte 7: Anfangsetikett '%s' eines Elements erwartet"));
}

TEST_F(KxXMLReaderTest, TheFileReaderTakesTheEncodingFromTheDeclaration)
{
    // A document of another encoding (Latin-1, or one unknown) keeps its bytes; UTF-8 becomes the ANSI code page.
    const struct
    {
        const char* declaration;
        const char* text;   ///< the bytes of the element's text in the file
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xfcller"},
        {"<?xml version=\"1.0\" encoding=\"NO-SUCH-CODE\"?>", "M\xfcller"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "M\xc3\xbcller"},
        {"<?xml version=\"1.0\"?>", "M\xc3\xbcller"},   // no encoding declared: UTF-8
    };
    for (const auto& c : cases) {
        KxXMLFileReader reader(Write("enc.xml", QByteArray(c.declaration) + "<r>" + c.text + "</r>"));
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message)) << c.declaration;
        reader.eOpen("r");
        EXPECT_EQ(reader.s(), "M\xfcller") << c.declaration;
        EXPECT_TRUE(app.Log().isEmpty()) << c.declaration;   // an unknown name only switches conversion off
    }
}

// ---- Event traces --------------------------------------------------------------------------------

TEST_F(KxXMLReaderTest, EventTracesOfEncodedFiles)
{
    const struct
    {
        const char* fixture;
        QStringList trace;
    } cases[] = {
        // Positions count bytes in 8-bit input (the byte-order mark too) and UTF-16 characters in UTF-16 input.
        {"utf8-bom.xml",
         {"2 ?xml '' 0:41", "1 Punkte '' 1:20", "1 P '' 2:36", "0 P 'Müller' 2:43", "0 P '12.5' 2:48", "3 P '' 2:52",
          "2 Leer '' 3:9", "3 Punkte '' 4:9", "4 - '' 5:0"}},
        // Ω is not in the ANSI code page.
        {"utf16le-bom.xml",
         {"2 ?xml '' 0:40", "1 Punkte '' 1:8", "1 P '' 2:12", "0 P 'Weiß' 2:16", "0 P '#' 2:18", "0 P '7' 2:20",
          "3 P '' 2:24", "3 Punkte '' 3:9", "4 - '' 4:0"}},
        // EF 41 42: no byte-order mark, so the input ends at its third byte.
        {"bad-bom.xml", {"4 - '' 0:2"}},
        // The document type declaration, a comment holding '>' and a CDATA section holding tags are dropped.
        {"specials.xml",
         {"2 ?xml '' 0:21", "1 Liste '' 5:7", "1 A '' 6:12", "0 A 'eins' 6:16", "3 A '' 6:20", "1 B '' 9:5",
          "0 B 'zwei' 9:9", "3 B '' 9:13", "3 Liste '' 10:8", "4 - '' 11:0"}},
    };
    for (const auto& c : cases) {
        KxXMLFileReader reader(Fixture(c.fixture));
        EXPECT_EQ(XmlReaderTestTrace(reader), c.trace) << c.fixture;
    }
    // The empty document of the bad byte-order mark was reported while the declaration was looked for.
    EXPECT_EQ(app.Log(), QStringList{QStringLiteral("Error 2 XMLRead: Fehler in Zeile 0, Spalte 2: Anfangsetikett "
                                                    "'%s' eines Elements erwartet")});
}

TEST_F(KxXMLReaderTest, EventTraceAcrossTheBlocksOfTheFileBuffer)
{
    // The file is read in blocks of 16384 bytes: a start tag from 16380 to 16394 spans the first boundary; the
    // '<' of "</Zitat>" is the last byte of the second block, so the unclosed quoted string before it puts back
    // '<' and '/' across the refill.
    constexpr int block = 16384;
    QByteArray doc = "<r>";
    doc += QByteArray(block - 4 - doc.size(), ' ');
    doc += "<Grenze a=\"1\">wert</Grenze>";
    const QByteArray quoted = "<Zitat>\"offen";
    doc += QByteArray(2 * block - 1 - quoted.size() - doc.size(), ' ');
    doc += quoted + "</Zitat></r>";
    ASSERT_EQ(doc.indexOf("</Zitat>"), 2 * block - 1);
    KxXMLFileReader reader(Write("blocks.xml", doc));
    EXPECT_EQ(XmlReaderTestTrace(reader),
              (QStringList{"1 r '' 0:3", "1 Grenze '' 0:16394", "0 Grenze 'wert' 0:16398", "3 Grenze '' 0:16407",
                           "1 Zitat '' 0:32761", "0 Zitat 'offen' 0:32767", "3 Zitat '' 0:32775", "3 r '' 0:32779",
                           "4 - '' 0:32779"}));
    reader.reset();
    reader.eOpen("r");
    reader.eOpen("Grenze");
    EXPECT_EQ(reader.eAttribute("a"), "1");
    EXPECT_EQ(reader.s(), "wert");
}

TEST_F(KxXMLReaderTest, ElementsAttributesAndTextsAgreeWithElementTree)
{
    // The blocks file: a tag across the first refill of the file buffer, with attributes.
    QByteArray blocks = "<?xml version=\"1.0\"?>\n<Punkte>";
    blocks += QByteArray(16384 - 10 - blocks.size(), ' ');
    blocks += "<P nr=\"7\" code=\"B&#228;ume\">1.5 2.5</P><P nr=\"8\"/></Punkte>\n";
    const QString blocksPath = QString::fromStdWString(Write("blocks.xml", blocks));
    QStringList files = {kxtest::DataPath(QStringLiteral("xml/utf8-bom.xml")),
                         kxtest::DataPath(QStringLiteral("xml/utf16le-bom.xml")),
                         kxtest::DataPath(QStringLiteral("xml/specials.xml")),
                         kxtest::DataPath(QStringLiteral("xml/points.xml")), blocksPath};
    const QString script = kxtest::DataPath(QStringLiteral("../../../testing/oracles/xml_etree_events.py"));
    for (const QString& file : files) {
        QString missing;
        QString error;
        QStringList expected = kxtest::RunPythonOracle(script, {file}, missing, error);
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_FALSE(expected.isEmpty());
        const QStringList names = expected.takeFirst().split(u' ', Qt::SkipEmptyParts).mid(1);
        if (file.endsWith(QStringLiteral("specials.xml"))) {
            // ElementTree keeps the text of a CDATA section; the reader drops the section.
            expected.removeAll(QStringLiteral("text verloren"));
            expected.removeAll(QStringLiteral("text <B>x</B>"));
        }
        KxXMLFileReader reader(file.toStdWString());
        QStringList items;
        XmlReaderTestItems(reader, names, items);
        EXPECT_EQ(items, expected) << file.toStdString();
    }
}

// ---- Declared entities ---------------------------------------------------------------------------

TEST_F(KxXMLReaderTest, ABillionLaughsDocumentIsRefusedWithAClearMessage)
{
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        doc += " <!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            doc += "&lol" + (level == 1 ? std::string() : std::to_string(level - 1)) + ";";
        doc += "\">\n";
    }
    doc += "]>\n<lolz>&lol9;</lolz>\n";
    KxXMLFileReader reader(Write("lolz.xml", QByteArray::fromStdString(doc)));
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("lolz");
    try {
        reader.s();
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7368);
        EXPECT_EQ(error.GetArgument(), "lol9");
        EXPECT_STREQ(error.what(),
                     "Fehler in Zeile 13, Spalte 12: Die Entität 'lol9' der Dokumenttypdeklaration wird nicht aufgelöst");
    }
}

TEST_F(KxXMLReaderTest, ExternalAndParameterEntitiesAreRefusedAndNeverFetched)
{
    const QString secret = temp.filePath(QStringLiteral("secret.txt"));
    Write("secret.txt", "GEHEIM");
    const struct
    {
        const char* declaration;
        const char* text;
        const char* entity;
    } cases[] = {
        {"<!ENTITY xxe SYSTEM \"file://%1\">", "Wert:&xxe;", "xxe"},
        {"<!ENTITY\t%\tpe SYSTEM \"file://%1\">", "&pe;", "pe"},
        {"<!ENTITY a \"x\"><!ENTITY b PUBLIC \"-//X\" \"%1\">", "&a;&b;", "a"},
    };
    for (const auto& c : cases) {
        const QByteArray doc = "<!DOCTYPE r [" + QString::fromUtf8(c.declaration).arg(secret).toUtf8() + "]>\n<r><a>"
                               + c.text + "</a></r>";
        KxXMLStringReader reader(doc.toStdString());
        reader.eOpen("r");
        reader.eOpen("a");
        try {
            reader.s();
            ADD_FAILURE() << c.declaration << ": no error";
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), 7368) << c.declaration;
            EXPECT_EQ(error.GetArgument(), c.entity) << c.declaration;
            EXPECT_EQ(std::string(error.what()).find("GEHEIM"), std::string::npos);
        }
    }
}

TEST_F(KxXMLReaderTest, AReferenceMetWhileOpeningIsReportedAndThrownWithoutDetail)
{
    KxXMLStringReader reader("<!DOCTYPE r [<!ENTITY e \"x\">]>\n<r>&e;<a/></r>");
    reader.eOpen("r");
    EXPECT_EQ(CodeOf([&reader] { reader.eOpenToEnd(); }), 7368);
    // In an attribute the reference is refused as well, and the element is not opened.
    KxXMLStringReader attribute("<!DOCTYPE r [<!ENTITY e \"x\">]>\n<r><p x=\"&amp;e; &e;\"/></r>");
    attribute.eOpen("r");
    EXPECT_EQ(CodeOf([&attribute] { attribute.eOpenToEnd(); }), 7368);
    EXPECT_EQ(attribute.eName(), "r");
    EXPECT_EQ(app.Log(), (QStringList{QStringLiteral("Error 2 XMLRead: Fehler in Zeile 1, Spalte 6: Die Entität 'e' "
                                                     "der Dokumenttypdeklaration wird nicht aufgelöst"),
                                      QStringLiteral("Error 2 XMLRead: Fehler in Zeile 1, Spalte 23: Die Entität 'e' "
                                                     "der Dokumenttypdeklaration wird nicht aufgelöst")}));
}

TEST_F(KxXMLReaderTest, DeclaredButUnusedEntitiesLeaveTheDocumentReadable)
{
    // The predefined entities may be declared again; they keep their meaning.
    const std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n <!ENTITY firma \"Vermessung GmbH\">\n"
                            " <!ENTITY amp \"&#38;#38;\">\n]>\n<r><a>M&amp;M &#228; &firmen;</a><b x=\"&amp;firma;\">2</b></r>";
    KxXMLStringReader reader(doc);
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("r");
    reader.eOpen("a");
    EXPECT_EQ(reader.s(), "M&M");
    EXPECT_EQ(reader.s(), "\xe4");
    EXPECT_EQ(reader.s(), "&firmen;");   // no declared name: left as it stands
    reader.eClose();
    reader.eOpen("b");
    EXPECT_EQ(reader.eAttribute("x"), "&firma;");   // written as text, not as a reference
    EXPECT_EQ(reader.i(), 2);
    EXPECT_TRUE(app.Log().isEmpty());
}

// ---- Copies, reset and size ----------------------------------------------------------------------

TEST_F(KxXMLReaderTest, ACopyAndItsOriginalReadByTurns)
{
    KxXMLStringReader reader("<r><a>1 2</a><b>3</b></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    KxXMLReader copy(reader);
    EXPECT_EQ(copy.i(), 1);
    EXPECT_EQ(reader.i(), 1);
    EXPECT_EQ(copy.i(), 2);
    copy.eClose();
    copy.eOpen("b");
    EXPECT_EQ(reader.i(), 2);
    {
        KxXMLReader gone(copy);   // a copy that ends while it holds the stream
        EXPECT_EQ(gone.i(), 3);
    }
    EXPECT_EQ(copy.i(), 3);
    reader.eClose();
    reader.eOpen("b");
    EXPECT_EQ(reader.pos(), KxXMLPos(0, 16, 16, -1));
    EXPECT_EQ(reader.size(), 25u);
    EXPECT_EQ(reader.i(), 3);
}

TEST_F(KxXMLReaderTest, AfterResetTheDeclaredEntitiesAreLearntAgain)
{
    KxXMLStringReader reader("<!DOCTYPE r [<!ENTITY e \"x\">]><r><a>&e;</a></r>");
    reader.eOpen("r");
    reader.eOpen("a");
    reader.reset();
    EXPECT_EQ(reader.eName(), "");
    EXPECT_EQ(reader.pos(), KxXMLPos(0, 0, 0, -1));
    EXPECT_EQ(reader.state(), KxXML::stText);
    reader.eOpen("r");
    reader.eOpen("a");
    EXPECT_EQ(CodeOf([&reader] { reader.s(); }), 7368);
}
} // namespace
