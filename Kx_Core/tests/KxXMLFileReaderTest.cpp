// XML file reader, position and error: opening, size, reset, copying, error texts with line and
// column, and documents that try to pull in other files or expand entities.

#include "KxXMLFileTestBase.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "stdfile/KxXMLStringReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
/// A reader over an in-memory text, with the protected declaration check made reachable.
class StringReader : public KxXMLStringReader
{
public:
    explicit StringReader(const std::string& text)
        : KxXMLStringReader(text)
    {
    }
    using KxXMLReader::initEncoding;
};

// Adds nothing of its own; the tests use the folder temp, the Write helper and the message log
// app.Log() of the base.
class KxXMLFileReaderTest : public KxXMLFileTestBase
{
};

TEST_F(KxXMLFileReaderTest, MissingFileThrowsCannotOpenAtTheStart)
{
    try {
        KxXMLFileReader reader(temp.filePath(QStringLiteral("fehlt.xml")).toStdWString());
        FAIL() << "no error thrown";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7350);
        // The constructor fails before anything is read, so the error carries the same start
        // position that pos() gives after a reset. Lines and columns count from 0.
        EXPECT_EQ(error.GetPos(), KxXMLPos(0, 0, 0, -1));
        EXPECT_STREQ(error.what(), "Fehler in Zeile 0, Spalte 0: Datei kann nicht geöffnet werden");
    }
}

TEST_F(KxXMLFileReaderTest, ErrorTextFillsPositionAndArgument)
{
    const KxXMLError error(7373, KxXMLPos(3, 7, 40, 12), "Point");
    const char* first = error.what();
    EXPECT_STREQ(first, "Fehler in Zeile 3, Spalte 7: Anfangsetikett 'Point' eines Elements erwartet");
    // Kept as a copy, so that the second call of what() is compared with the first text and not
    // with its own buffer.
    const std::string kept = first;
    EXPECT_EQ(std::string(error.what()), kept);
    const KxXMLError copy(error);
    EXPECT_EQ(copy.GetMessage(), 7373);
    EXPECT_EQ(copy.GetPos(), KxXMLPos(3, 7, 40, 12));
    // The copy must carry its text along and not depend on the error it was made from.
    EXPECT_EQ(std::string(copy.what()), kept);
    // Without an argument the message stays unformatted.
    EXPECT_STREQ(KxXMLError(7376, KxXMLPos(), "").what(), "Fehler in Zeile 0, Spalte 0: Etikett '%s' falsch aufgebaut");
}

TEST_F(KxXMLFileReaderTest, SizeIsCachedAndKeepsTheReadPosition)
{
    KxXMLFileReader reader(Write("ten.xml", "<a>12</a>\n"));
    EXPECT_EQ(reader.GetFilename(), temp.filePath(QStringLiteral("ten.xml")).toStdWString());
    // Moves the reader off the start first, since a size found by going to the end of the stream
    // would do no visible harm at position 0.
    reader.eOpen("a");
    const KxXMLPos before = reader.pos();
    // Ten bytes: 3 for the start tag, 2 for the text, 4 for the end tag and the line feed.
    EXPECT_EQ(reader.size(), 10u);
    std::string text;
    // Reads "12" only if size() has left the stream where the reader expects it.
    ASSERT_TRUE(reader.read(text));
    EXPECT_EQ(text, "12");
    EXPECT_EQ(reader.size(), 10u);
    EXPECT_EQ(before, KxXMLPos(0, 3, 3, -1));
}

TEST_F(KxXMLFileReaderTest, ElementsAndTextsAreReadInOrderAndResetStartsAgain)
{
    KxXMLFileReader reader(Write("points.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Points>\n  <!-- note -->\n  <Point name=\"1\">3512060.50 5805930.25</Point>\n"
                                               "  <Skip><Deep>x</Deep></Skip>\n  <Point>Müller</Point>\n</Points>\n"));
    EXPECT_EQ(reader.state(), KxXML::stText);
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));   // the declaration is the first element
    reader.eOpen("Points");
    // The comment between the two start tags is passed over without a step of its own.
    reader.eOpen("Point");
    std::string text;
    ASSERT_TRUE(reader.read(text));
    EXPECT_EQ(text, "3512060.50");   // a text is one word
    ASSERT_TRUE(reader.read(text));
    EXPECT_EQ(text, "5805930.25");
    reader.eClose();
    reader.eOpen("Skip");
    reader.eClose();  // skips the nested element
    // Without a name, eOpen takes whatever element comes next, and eName then tells which it was.
    reader.eOpen();
    EXPECT_EQ(reader.eName(), "Point");
    ASSERT_TRUE(reader.read(text));
    EXPECT_EQ(text, "M\xfcller");   // in the ANSI code page
    // At the end tag read still returns true, with an empty text. The caller recognises the end by
    // the state stClose and must still call eClose.
    ASSERT_TRUE(reader.read(text));  // the end tag
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.state(), KxXML::stClose);
    reader.eClose();
    reader.eClose();
    EXPECT_EQ(reader.eName(), "");

    reader.reset();
    EXPECT_EQ(reader.pos(), KxXMLPos(0, 0, 0, -1));
    EXPECT_EQ(reader.state(), KxXML::stText);
    // After a reset the declaration lies ahead again, so it has to be taken once more before the
    // root can be opened.
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("Points");
    EXPECT_EQ(reader.eName(), "Points");
}

TEST_F(KxXMLFileReaderTest, CopyContinuesAtTheSamePlaceOverTheSameStream)
{
    KxXMLFileReader reader(Write("copy.xml", "<r><a>1</a><b>2</b></r>"));
    reader.eOpen("r");
    reader.eOpen("a");
    // The copy is a plain KxXMLReader without the file part. Both readers use one stream, yet each
    // must continue from its own position.
    KxXMLReader copy(reader);
    EXPECT_EQ(copy.pos(), reader.pos());
    EXPECT_EQ(copy.state(), reader.state());
    std::string text;
    ASSERT_TRUE(copy.read(text));
    EXPECT_EQ(text, "1");
    copy.eClose();
    copy.eOpen("b");
    // The original is not moved by the copy's reading.
    ASSERT_TRUE(reader.read(text));
    EXPECT_EQ(text, "1");
    reader.eClose();
    reader.eOpen("b");
    // Both have taken the same steps by now, one after the other, and must end at the same
    // position.
    EXPECT_EQ(reader.pos(), copy.pos());
}

TEST_F(KxXMLFileReaderTest, ParseErrorsCarryLineAndColumn)
{
    const struct
    {
        const char* name;
        const char* content;
        int message;
        std::int64_t line;
        std::int64_t column;
    } cases[] = {
        {"mismatch.xml", "<r>\n  <a>1</b>\n</r>", 7377, 1, 10},  // after the wrong end tag
        {"cut.xml", "<r>\n<a>1</a>\n", 7375, 2, 0},                // at the end of the input
        {"badtag.xml", "<r>\n\n  <a b=", 7366, 2, 2},                 // at the "<" of the unclosed tag
        {"quotedtag.xml", "<r>\n\n  <a>\"<b\"</a></r>", 7376, 2, 9},  // after the quoted "<b", no tag
    };
    for (const auto& c : cases) {
        KxXMLFileReader reader(Write(c.name, c.content));
        reader.eOpen("r");
        try {
            // Skipping (eClose) only reports parse errors: the events are taken one by one instead.
            for (int i = 0; i < 10; ++i) {
                std::string text;
                // eParse reports the next event, and the matching eOpen or eClose carries it out.
                // A text needs no further step.
                const KxXML::state state = reader.eParse(text);
                if (state == KxXML::stOpen)
                    reader.eOpen();
                else if (state != KxXML::stText)
                    reader.eClose();
            }
            ADD_FAILURE() << c.name << ": no error";
        } catch (const KxXMLError& error) {
            EXPECT_EQ(error.GetMessage(), c.message) << c.name;
            EXPECT_EQ(error.GetPos().GetLine(), c.line) << c.name;
            EXPECT_EQ(error.GetPos().GetColumn(), c.column) << c.name;
            const std::string expected = "Fehler in Zeile " + std::to_string(c.line) + ", Spalte ";
            // Searching backwards from position 0 finds the text only at the very start, so this
            // tests the beginning of the message.
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
        }
    }
}

TEST_F(KxXMLFileReaderTest, OpeningSomethingElseThanAnElementFails)
{
    KxXMLFileReader reader(Write("text.xml", "<r>Text<a/></r>"));
    reader.eOpen("r");
    try {
        reader.eOpen("a");
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        // Two cases are told apart: 7373 when no start tag follows at all, here because of the
        // text, and 7374 when an element follows but has another name. The argument is the name
        // that was asked for.
        EXPECT_EQ(error.GetMessage(), 7373);
        EXPECT_EQ(error.GetArgument(), "a");
    }
    KxXMLFileReader other(Write("wrong.xml", "<r><b/></r>"));
    try {
        other.eOpen("a");
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7374);
        EXPECT_EQ(other.eName(), "r");  // the wrongly named element stays open
    }
}

TEST_F(KxXMLFileReaderTest, ParseErrorWhileOpeningIsReportedAsWarning)
{
    KxXMLFileReader reader(Write("broken.xml", "<?xml version=\"1.0\"?><r>\n<a"));
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("r");
    // The error is thrown and also written to the log. The unclosed tag stands on the second line,
    // which the message calls Zeile 1.
    EXPECT_THROW(reader.eOpen("a"), KxXMLError);
    ASSERT_EQ(app.Log().size(), 1);
    EXPECT_TRUE(app.Log().front().startsWith(QStringLiteral("Error 2 XMLRead: Fehler in Zeile 1, Spalte ")));
}

TEST_F(KxXMLFileReaderTest, ExternalEntitiesAreNeverRead)
{
    const QString secretPath = temp.filePath(QStringLiteral("secret.txt"));
    Write("secret.txt", "GEHEIM");
    // The entity names a file that really exists, so a reader that resolved it would deliver the
    // word and the test would fail.
    const QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n  <!ENTITY xxe SYSTEM \"file://" + secretPath.toUtf8()
                           + "\">\n]>\n<r><a>&xxe;</a></r>";
    KxXMLFileReader reader(Write("xxe.xml", doc));
    QString message;
    ASSERT_TRUE(reader.checkIntegrity(message));
    reader.eOpen("r");
    reader.eOpen("a");
    std::string text;
    // Both outcomes are accepted, an error or a text, as long as the content of the other file
    // appears in neither. The message is searched as well, because it can quote names from the
    // document.
    try {
        reader.read(text);
    } catch (const KxXMLError& error) {
        EXPECT_EQ(std::string(error.what()).find("GEHEIM"), std::string::npos);
    }
    EXPECT_EQ(text.find("GEHEIM"), std::string::npos);
}

TEST_F(KxXMLFileReaderTest, DeclaredEntitiesAreNotExpanded)
{
    std::string doc = "<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // Each level refers ten times to the one below. The entity a has 10 letters, b 100, and j
    // after nine such steps 10,000,000,000, from a document of a few hundred bytes.
    for (char level = 'b'; level <= 'j'; ++level) {
        std::string refs;
        for (int i = 0; i < 10; ++i)
            refs += std::string("&") + char(level - 1) + ';';
        doc += std::string("<!ENTITY ") + level + " \"" + refs + "\">\n";
    }
    doc += "]>\n<r>&j;</r>";
    KxXMLFileReader reader(Write("laughs.xml", QByteArray::fromStdString(doc)));
    reader.eOpen("r");
    std::string text;
    EXPECT_THROW(reader.read(text), KxXMLError);
    // The error must come before any part of the text is handed out.
    EXPECT_TRUE(text.empty());
}

TEST_F(KxXMLFileReaderTest, AttributeValuesInApostrophesReadAsXmlSays)
{
    // Each value as an XML parser gives it (python3 xml.etree agrees on every row).
    const struct
    {
        const char* attributes;
        const char* name;
        const char* value;
    } cases[] = {
        {"name='P1'", "name", "P1"},
        {"name='P1' pntRef='P 2'", "pntRef", "P 2"},
        {"desc='Rohr 12\" alt'", "desc", "Rohr 12\" alt"},
        {"desc=\"it's\"", "desc", "it's"},
        {"code='A&amp;B'", "code", "A&B"},
        {"a='1' b=\"2\"", "b", "2"},
        {"a = '1'", "a", "1"},
    };
    for (const auto& c : cases) {
        const std::string doc = std::string("<r><P ") + c.attributes + "/></r>";
        KxXMLFileReader reader(Write("quotes.xml", QByteArray::fromStdString(doc)));
        reader.eOpen("r");
        reader.eOpen("P");
        EXPECT_EQ(reader.eAttribute(c.name), c.value) << c.attributes;
    }
}

TEST_F(KxXMLFileReaderTest, NestingBeyondTheLimitIsRefusedWithItsLine)
{
    const auto nested = [](int depth) {
        std::string doc = "\n";
        for (int i = 0; i < depth; ++i)
            doc += "<F>\n";
        for (int i = 0; i < depth; ++i)
            doc += "</F>";
        return QByteArray::fromStdString(doc);
    };
    {
        KxXMLFileReader reader(Write("limit.xml", nested(256)));
        for (int level = 0; level < 256; ++level)
            reader.eOpen("F");
        // All 256 levels can be opened, and only end tags remain, so there is nothing further to
        // open.
        EXPECT_FALSE(reader.eOpenToEnd());
    }
    KxXMLFileReader reader(Write("deeper.xml", nested(257)));
    for (int level = 0; level < 256; ++level)
        reader.eOpen("F");
    try {
        reader.eOpen("F");
        FAIL() << "no error thrown";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7351);
        EXPECT_EQ(error.GetPos().GetLine(), 257);
    }
    // Column 3 is the place behind the start tag <F>: the limit is noticed once the tag has been
    // read.
    EXPECT_EQ(app.Log().back(), QStringLiteral("Error 2 XMLRead: Fehler in Zeile 257, Spalte 3: "
                                               "Elemente tiefer als 256 Ebenen verschachtelt"));
}

TEST_F(KxXMLFileReaderTest, HundredThousandNestedElementsAreSkippedWithinTheLimit)
{
    std::string doc = "<r><Feature>";
    // Far more levels than the limit of 256, so a skip that called itself for each element would
    // go 100000 calls deep.
    for (int i = 0; i < 100000; ++i)
        doc += "<Feature>";
    for (int i = 0; i < 100000; ++i)
        doc += "</Feature>";
    doc += "</Feature></r>";
    KxXMLFileReader reader(Write("bomb.xml", QByteArray::fromStdString(doc)));
    reader.eOpen("r");
    reader.eOpen("Feature");
    // Closing the outer Feature has to skip everything inside it. This does not throw; the refusal
    // is found in the log only.
    reader.eClose();
    ASSERT_FALSE(app.Log().isEmpty());
    EXPECT_TRUE(app.Log().front().endsWith(QStringLiteral("Elemente tiefer als 256 Ebenen verschachtelt")));
    // The skipping gives up within the limit: at most two reports per level, not one per element.
    EXPECT_LE(app.Log().size(), 2 * 256);
}

TEST_F(KxXMLFileReaderTest, FaultyDeclarationIsReportedNotThrown)
{
    // A declaration that does not end in "?>" is an element whose end tag never comes.
    StringReader reader("<?xml version=\"1.0\" encoding=\"UTF-8\"><r/>");
    // Called directly, because the using-declaration in StringReader makes it public and the
    // effect can be seen apart from other reading.
    reader.initEncoding();
    ASSERT_EQ(app.Log().size(), 1);
    EXPECT_TRUE(app.Log().front().startsWith(QStringLiteral("Error 2 XMLRead: Fehler in Zeile 0")));
    // After the failed check the reader stands at the start of the text, as it does before any
    // reading.
    EXPECT_EQ(reader.pos(), KxXMLPos(0, 0, 0, -1));
}
} // namespace
