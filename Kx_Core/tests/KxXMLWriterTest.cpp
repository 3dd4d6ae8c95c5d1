// XML writer: layout of tags, values, separators, comments and byte data; escaping of what the reader
// or other XML readers could not take back; the file writer's CR LF line ends, its byte-exact output
// against a fixture, xmllint's and Python's ElementTree's view of it, and its failure to open.

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "stdfile/KxXMLFileWriter.h"
#include "stdfile/KxXMLStringReader.h"
#include "stdfile/KxXMLWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace
{
/// What a writer over a string stream writes, the writer destroyed at the end (closing what is open).
std::string XmlWriterTestOutput(const std::function<void(KxXMLWriter&)>& drive)
{
    std::ostringstream out;
    {
        // The inner block ends the writer before out.str() is read, so the end tags from its
        // destructor are part of the result. The stream is declared first because the writer still
        // writes to it while being destroyed.
        KxXMLWriter writer(out);
        drive(writer);
    }
    return out.str();
}

/// Opens `<name>` without a line end.
void XmlWriterTestOpen(KxXMLWriter& w, const char* name, bool lineEnd = false)
{
    // A failed ASSERT leaves just this helper, not the test that called it; the caller then goes
    // on with the element unopened. eTag() merely prepares the tag, and the text is written by
    // eOpen().
    ASSERT_TRUE(w.eTag(std::string("<") + name + ">"));
    ASSERT_TRUE(w.eOpen(lineEnd));
}

/// The small document of the fixture data/xml/expected/small.xml.
void XmlWriterTestSmallDocument(KxXMLWriter& w)
{
    // Written before any element is open, where text goes out raw. Inside an element the angle
    // brackets and quotes would be escaped.
    w.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false);
    w.newline();
    w.eTag("<LandXML>");
    w.eAtt("xmlns", "http://www.landxml.org/schema/LandXML-1.2");
    w.eAtt("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    w.eAtt("xsi:schemaLocation",
           "http://www.landxml.org/schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd");
    w.eAtt("date", "2024-05-17");
    w.eAtt("time", "10:30:00");
    w.eAtt("version", "1.2");
    w.eOpen(true);
    w.comment("Musterhausen\nGrenzpunkte");
    XmlWriterTestOpen(w, "CgPoints", true);
    w.eTag("<CgPoint name=\"1001\">");
    w.eAtt("code", "GR");
    w.eOpen(false);
    // With a double and two arguments the second is the number of decimals, giving 4500123.456.
    // With an int or a bool it is the minimum width instead.
    w.write(4500123.456, 3);
    w.write(5600234.567, 3);
    w.write(123.4, 3);
    w.eClose(true);
    w.eTag("<CgPoint>");
    w.eAtt("name", "1002");
    w.eAtt("desc", "Mauerecke Stra\xDF" "e");
    w.eOpen(false);
    // With three arguments the width comes first and the decimals second, so 0, 3 gives
    // 4500200.000 without padding.
    w.write(4500200.0, 0, 3);
    w.write(5600300.0, 0, 3);
    // 1e100 stands for "no value". The fourth argument is what gets written in its place, here a
    // dash.
    w.write(1e100, 0, 3, std::string("-"));
    w.eClose(true);
    w.eClose(true);
    XmlWriterTestOpen(w, "Count");
    w.write(2, 0);
    w.eClose(true);
    XmlWriterTestOpen(w, "Data");
    const unsigned char bytes[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
    // Five bytes at four to a line: the count 5 is written first, then 00017f80, then ff on a line
    // of its own.
    w.write(bytes, 5, 4);
    w.eClose(true);
    XmlWriterTestOpen(w, "Note");
    w.write("Grenzstein \"alt\" Weg 7 & 8 <Nord>", true);
    // This closes Note. LandXML is still open when the function returns, and its end tag comes
    // from the writer's destructor, so a reader of the output must wait until the writer is gone.
    w.eClose(true);
}

QByteArray XmlWriterTestReadFile(const QString& path)
{
    QFile file(path);
    // A failed open is recorded but does not stop the function, which then returns an empty array.
    // Callers that compare against the result should check it for emptiness first, as the fixture
    // test does.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct XmlWriterTestCase
{
    const char* what;
    std::function<void(KxXMLWriter&)> drive;
    std::string expected;
};

// Takes a pointer range so that case tables of any length can share it. The what text is printed
// with a mismatch to identify the row.
void XmlWriterTestRun(const XmlWriterTestCase* begin, const XmlWriterTestCase* end)
{
    for (const XmlWriterTestCase* c = begin; c != end; ++c)
        EXPECT_EQ(XmlWriterTestOutput(c->drive), c->expected) << c->what;
}

class KxXMLWriterFileTest : public ::testing::Test
{
protected:
    // Without a valid temporary folder the paths built below would not point into it, so the tests
    // stop here.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    /// Writes the small document with the file writer; the file's path.
    QString WriteSmallFile(const QString& name)
    {
        const QString path = temp.filePath(name);
        // The writer is destroyed as the function returns, which writes the last end tag and
        // closes the file. The caller therefore gets the path of a finished document.
        KxXMLFileWriter writer(path.toStdWString());
        XmlWriterTestSmallDocument(writer);
        return path;
    }

    QTemporaryDir temp;
};
} // namespace

TEST(KxXMLWriterTest, ValuesAndSeparatorsInOneElement)
{
    // The switch to scientific form lies above 1e25: that value is still written in full, as the
    // exact digits of the nearest double, while 2e25 becomes 2.00e+25.
    const XmlWriterTestCase cases[] = {
        {"one double, precision 3", [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(1.5, 3); w.eClose(false); },
         "<a>1.500</a>"},
        {"three doubles in a row",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a");
             w.write(1.0, 1);
             w.write(2.0, 1);
             // The separator appears between values and not before the end tag, so it has to be
             // held back until another value follows.
             w.write(-3.25, 2);
             w.eClose(false);
         },
         "<a>1.0 2.0 -3.25</a>"},
        {"an int after a double",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(1.5, 1); w.write(7, 0); w.eClose(false); },
         "<a>1.5 7</a>"},
        {"bool, int64 and width",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a");
             w.write(true, 2);
             w.write(std::int64_t(-5000000000), 0);
             // Separator and padding add up: 42 at width 4 takes two blanks of padding, and one
             // more separates it from the number before, so three blanks stand in the output.
             w.write(42, 4);
             w.eClose(false);
         },
         "<a> 1 -5000000000   42</a>"},
        {"no value with a text",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(1e100, 4, 2, std::string("-")); w.eClose(false); },
         "<a>   -</a>"},
        {"no value with a default",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(1e100, 0, 2, 0.0); w.eClose(false); },
         "<a>0.00</a>"},
        {"a value beside a no-value text",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(2.5, 0, 1, std::string("-")); w.eClose(false); },
         "<a>2.5</a>"},
        {"2e25 scientific", [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(2e25, 2); w.eClose(false); },
         "<a>2.00e+25</a>"},
        {"1e25 fixed", [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write(1e25, 0); w.eClose(false); },
         "<a>10000000000000000905969664</a>"},
        {"printexp", [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.printexp(0.00125, 0, 2); w.eClose(false); },
         "<a>1.25e-03</a>"},
        {"another separator",
         [](KxXMLWriter& w) {
             w.setSep(',');
             XmlWriterTestOpen(w, "a");
             w.write(1, 0);
             w.write(2, 0);
             // An explicit sep() between a number and a text yields a single comma: the output is
             // 1,2,x and not 1,2,,x.
             w.sep();
             w.write("x", false);
             w.eClose(false);
         },
         "<a>1,2,x</a>"},
        {"a line end drops the separator and indents",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             w.write(1, 0);
             // The pending separator is dropped at a line end, so no blank trails the 1. The next
             // value is then indented by two blanks for the one open element.
             w.newline();
             w.write(2, 0);
             w.eClose(true);
         },
         "<a>\n  1\n  2</a>\n"},
    };
    XmlWriterTestRun(std::begin(cases), std::end(cases));
}

TEST(KxXMLWriterTest, TagsAttributesAndIndentation)
{
    const XmlWriterTestCase cases[] = {
        {"same attribute twice keeps the last, empty values are left out",
         [](KxXMLWriter& w) {
             w.eTag("<p>");
             w.eAtt("n", "1");
             // An attribute with an empty value is accepted by the call but does not reach the
             // output.
             w.eAtt("e", "");
             w.eAtt("n", "2");
             w.eOpen(false);
             w.eClose(false);
         },
         "<p n=\"2\"></p>"},
        {"an attribute of the tag text is replaced by eAtt",
         [](KxXMLWriter& w) {
             w.eTag("<p n=\"1\" m=\"0\">");
             // Attributes from the tag text and from eAtt() share one set, so n is replaced rather
             // than written twice.
             w.eAtt("n", "2");
             w.eOpen(false);
             w.eClose(false);
         },
         "<p m=\"0\" n=\"2\"></p>"},
        {"attributes sorted by name",
         [](KxXMLWriter& w) {
             w.eTag("<r>");
             for (const char* name : {"xmlns", "xmlns:xsi", "xsi:schemaLocation", "date", "time", "version"})
                 w.eAtt(name, "v");
             w.eOpen(false);
             w.eClose(false);
         },
         "<r date=\"v\" time=\"v\" version=\"v\" xmlns=\"v\" xmlns:xsi=\"v\" xsi:schemaLocation=\"v\"></r>"},
        {"two spaces per open element",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             XmlWriterTestOpen(w, "b", true);
             XmlWriterTestOpen(w, "c");
             w.write(1, 0);
             // c was opened without a line end, so its end tag stays on the same line. The end
             // tags of b and a begin new lines and are indented by the number of elements still
             // open around them.
             w.eClose(true);
             w.eClose(true);
             w.eClose(true);
         },
         "<a>\n  <b>\n    <c>1</c>\n  </b>\n</a>\n"},
        {"one tab per open element",
         [](KxXMLWriter& w) {
             w.setIndent(1, '\t');
             XmlWriterTestOpen(w, "a", true);
             XmlWriterTestOpen(w, "b", true);
             XmlWriterTestOpen(w, "c");
             w.eClose(true);
             w.eClose(true);
             w.eClose(true);
         },
         "<a>\n\t<b>\n\t\t<c></c>\n\t</b>\n</a>\n"},
        {"an empty-element tag stays no open element",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             ASSERT_TRUE(w.eTag("<e x=\"1\"/>"));
             ASSERT_TRUE(w.eOpen(true));
             // The empty-element tag is complete once written and does not add to the depth. It
             // must not get an eClose() of its own, since that call would close a instead.
             EXPECT_EQ(w.eDepth(), 1);
             w.eClose(true);
             EXPECT_EQ(w.eDepth(), 0);
         },
         "<a>\n  <e x=\"1\"/>\n</a>\n"},
        {"a tag given directly",
         [](KxXMLWriter& w) {
             const KxXMLTag tag("<g k=\"1\">");
             EXPECT_TRUE(w.eOpen(tag, false));
             // The tag is passed as const and can be opened again, which nests two elements of the
             // same name. Both are left to the destructor, which closes the inner one first.
             EXPECT_TRUE(w.eOpen(tag, false));
             EXPECT_EQ(w.eDepth(), 2);
         },
         "<g k=\"1\"><g k=\"1\"></g>\n</g>\n"},
        {"destroying with three elements open",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             XmlWriterTestOpen(w, "b", true);
             XmlWriterTestOpen(w, "c", true);
         },
         "<a>\n  <b>\n    <c>\n    </c>\n  </b>\n</a>\n"},
        {"destroying straight after start tags on one line",
         [](KxXMLWriter& w) {
             // The destructor ends every end tag with a line end. </c> still follows its start tag
             // directly, while </b> and </a> land on new lines and are indented by two and zero
             // blanks.
             XmlWriterTestOpen(w, "a");
             XmlWriterTestOpen(w, "b");
             XmlWriterTestOpen(w, "c");
         },
         "<a><b><c></c>\n  </b>\n</a>\n"},
    };
    XmlWriterTestRun(std::begin(cases), std::end(cases));
}

TEST(KxXMLWriterTest, RefusedCallsWriteNothing)
{
    std::ostringstream out;
    KxXMLWriter writer(out);
    // No tag has been started yet, so there is nothing to attach the attribute to or to open.
    EXPECT_FALSE(writer.eAtt("n", "1"));
    EXPECT_FALSE(writer.eOpen(true));
    // eClose() gives no result that is checked here; the empty output further down shows that
    // closing without an open element writes nothing.
    writer.eClose(true);
    for (const char* notStart : {"CgPoints", "<>", "</a>", "<!-- x -->", "<!DOCTYPE x>", ""})
        EXPECT_FALSE(writer.eTag(notStart)) << notStart;
    EXPECT_FALSE(writer.eOpen(KxXMLTag("</a>"), true));
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(writer.eTag("<a>"));
    // A second tag is refused while one is still pending, and the pending one is kept: the output
    // below is "<a>", not "<b>".
    EXPECT_FALSE(writer.eTag("<b>"));
    EXPECT_TRUE(writer.eOpen(false));
    // The first eOpen() used the tag up, so a further call needs a new eTag().
    EXPECT_FALSE(writer.eOpen(false));
    EXPECT_EQ(out.str(), "<a>");
    EXPECT_EQ(writer.eDepth(), 1);
}

TEST(KxXMLWriterTest, TextsQuotingAndCodePage)
{
    // Texts are given in the ANSI code page, where byte 80 is the euro sign. Inside an element it
    // becomes E2 82 AC in UTF-8, whereas text written before the first element keeps its bytes.
    const XmlWriterTestCase cases[] = {
        {"quoted text with a double quote and a backslash",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write("sag \"ja\" C:\\x", true); w.eClose(false); },
         "<a>\"sag \\\"ja\\\" C:\\\\x\"</a>"},
        {"text before the first element stays ANSI",
         [](KxXMLWriter& w) { w.write("\xE4\xDF", false); },
         "\xE4\xDF"},
        {"the same text inside an element in UTF-8",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write("\xE4\xDF\x80", false); w.eClose(false); },
         "<a>\xC3\xA4\xC3\x9F\xE2\x82\xAC</a>"},
        {"attribute values in UTF-8",
         [](KxXMLWriter& w) { w.eTag("<a>"); w.eAtt("n", "Stra\xDF" "e"); w.eOpen(false); w.eClose(false); },
         "<a n=\"Stra\xC3\x9F" "e\"></a>"},
        {"a literal is a text, not a bool",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write("ja", false); w.write(0, 0); w.eClose(false); },
         "<a>ja 0</a>"},
        {"comment with line feeds, raw",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             // Comments are not escaped: "<" and "&" go out as given. The second line is indented
             // like the first.
             w.comment("x < y & z\nzweite Zeile");
             w.eClose(true);
         },
         "<a>\n  <!--  x < y & z\n  zweite Zeile  -->\n</a>\n"},
        {"byte data, four to a line",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "a", true);
             XmlWriterTestOpen(w, "d");
             const unsigned char data[] = {0x00, 0x0a, 0x7f, 0x80, 0xff};
             // Two elements are open, so the byte lines are indented by four blanks, and </d> gets
             // its own line with two.
             w.write(data, 5, 4);
             w.eClose(true);
         },
         "<a>\n  <d>5\n    000a7f80\n    ff\n  </d>\n</a>\n"},
        {"byte data with no count per line takes one per line",
         [](KxXMLWriter& w) {
             XmlWriterTestOpen(w, "d");
             const unsigned char data[] = {0xab, 0xcd};
             // Zero bytes per line cannot be taken literally, as no line would ever make progress;
             // it is treated as one.
             w.write(data, 2, 0);
             w.eClose(true);
         },
         "<d>2\n  ab\n  cd\n</d>\n"},
    };
    XmlWriterTestRun(std::begin(cases), std::end(cases));
}

TEST(KxXMLWriterTest, EscapesWhatReadersCannotTakeBack)
{
    // The two kinds of text escape differently. Unquoted text writes a double quote as &quot; and
    // "!" as &#33;, while quoted text writes a line feed as &#10; and puts a backslash before
    // quotes and backslashes.
    const XmlWriterTestCase cases[] = {
        {"attribute value",
         [](KxXMLWriter& w) { w.eTag("<a>"); w.eAtt("t", "a&b<c>d\"e"); w.eOpen(false); w.eClose(false); },
         "<a t=\"a&amp;b&lt;c&gt;d&quot;e\"></a>"},
        {"attribute value with an entity text",
         [](KxXMLWriter& w) { w.eTag("<a>"); w.eAtt("t", "&lt;"); w.eOpen(false); w.eClose(false); },
         "<a t=\"&amp;lt;\"></a>"},
        {"unquoted text",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write("a&b<c>d\"e!f", false); w.eClose(false); },
         "<a>a&amp;b&lt;c&gt;d&quot;e&#33;f</a>"},
        {"quoted text",
         [](KxXMLWriter& w) { XmlWriterTestOpen(w, "a"); w.write("x</y&z\nw", true); w.eClose(false); },
         "<a>\"x&lt;/y&amp;z&#10;w\"</a>"},
        {"declaration stays raw",
         [](KxXMLWriter& w) { w.write("<?xml a=\"&\"?>", false); },
         "<?xml a=\"&\"?>"},
    };
    XmlWriterTestRun(std::begin(cases), std::end(cases));
}

TEST(KxXMLWriterTest, EscapedValuesReadBackAsGiven)
{
    // Contains an entity spelled out as text. If the writer failed to escape its "&", or the
    // reader decoded twice, it would come back as a plain "&" and the comparison would fail.
    const std::string tricky = "a&b<c>d\"e&amp;f!g";
    const std::string document = XmlWriterTestOutput([&](KxXMLWriter& w) {
        w.eTag("<r>");
        w.eAtt("t", tricky);
        w.eOpen(true);
        XmlWriterTestOpen(w, "plain");
        w.write(tricky, false);
        w.eClose(true);
        XmlWriterTestOpen(w, "quoted");
        // The line feed and the backslash are added for the quoted form, which has its own escapes
        // for both.
        w.write(tricky + "\n\\", true);
        w.eClose(true);
    });
    KxXMLStringReader reader(document);
    reader.eOpen("r");
    EXPECT_EQ(reader.eAttribute("t"), tricky);
    reader.eOpen("plain");
    EXPECT_EQ(reader.text(), tricky);
    reader.eClose();
    reader.eOpen("quoted");
    // s() undoes the quoting as well as the entities: the outer quotes are gone and the doubled
    // backslash is single again, whereas text() above is used for the unquoted form.
    EXPECT_EQ(reader.s(), tricky + "\n\\");
    reader.eClose();
    reader.eClose();
}

TEST_F(KxXMLWriterFileTest, WritesTheFixtureByteForByteWithCrLf)
{
    const QByteArray expected = XmlWriterTestReadFile(kxtest::DataPath(QStringLiteral("xml/expected/small.xml")));
    // Guards against a missing fixture, which would read as an empty array and could then equal an
    // equally empty output.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(XmlWriterTestReadFile(WriteSmallFile(QStringLiteral("small.xml"))), expected);
    // Over a string stream the same document has bare line feeds.
    QByteArray bare = expected;
    // The fixture has CR LF line ends. Taking out the CR gives what the same calls write to a
    // string stream, so one fixture covers both writers.
    bare.replace("\r\n", "\n");
    EXPECT_EQ(XmlWriterTestOutput(XmlWriterTestSmallDocument), bare.toStdString());
}

TEST_F(KxXMLWriterFileTest, OpensFileNamesBeyondTheAnsiCodePage)
{
    // "Ž" and "ł" have no Windows-1252 byte: a narrow ANSI name could not name this file.
    const QString name = QStringLiteral("Vermessung_\u017d\u0142.xml");
    const QString path = WriteSmallFile(name);
    EXPECT_TRUE(QFile::exists(path));
    // Checks the end of the file because the root's end tag is written last, by the writer's
    // destructor.
    EXPECT_TRUE(XmlWriterTestReadFile(path).endsWith("</LandXML>\r\n"));
}

TEST_F(KxXMLWriterFileTest, XmllintAcceptsTheFile)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing tool fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is missing (tools/deps installs libxml2-utils)";
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), WriteSmallFile(QStringLiteral("lint.xml"))});
    ASSERT_TRUE(process.waitForFinished(30000));
    // The streamed message is evaluated only on a failure. In that case it empties the error
    // buffer, and the check below finds nothing more to report; on success that check does the
    // reading.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
}

TEST_F(KxXMLWriterFileTest, ElementTreeReadsTheValuesAndAttributes)
{
    QDir root(kxtest::DataFolder());
    // Climbs from the data folder until testing/oracles is found beneath the current one. cdUp()
    // fails at the top of the file system, which ends the loop when the folder does not exist.
    while (!root.exists(QStringLiteral("testing/oracles")) && root.cdUp()) {
    }
    QString missing, error;
    const QStringList rows =
        kxtest::RunPythonOracle(root.filePath(QStringLiteral("testing/oracles/xml_etree_elements.py")),
                                {WriteSmallFile(QStringLiteral("etree.xml"))}, missing, error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One row per element in document order: name, attributes and text, separated by tabs. Line
    // breaks in the text show up as single blanks, so the byte data reads "5 00017f80 ff", and
    // entities are already resolved.
    const QStringList expected = {
        QStringLiteral("LandXML\tdate=2024-05-17;time=10:30:00;version=1.2;"
                       "xmlns=http://www.landxml.org/schema/LandXML-1.2;"
                       "xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance;"
                       "xsi:schemaLocation=http://www.landxml.org/schema/LandXML-1.2 "
                       "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\t"),
        QStringLiteral("CgPoints\t\t"),
        QStringLiteral("CgPoint\tcode=GR;name=1001\t4500123.456 5600234.567 123.400"),
        QStringLiteral("CgPoint\tdesc=Mauerecke Stra\u00DFe;name=1002\t4500200.000 5600300.000 -"),
        QStringLiteral("Count\t\t2"),
        QStringLiteral("Data\t\t5 00017f80 ff"),
        QStringLiteral("Note\t\t\"Grenzstein \\\"alt\\\" Weg 7 & 8 <Nord>\""),
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(KxXMLWriterFileTest, MissingFolderThrowsCannotOpenAsInt)
{
    const std::wstring path = temp.filePath(QStringLiteral("fehlt/export.xml")).toStdWString();
    try {
        KxXMLFileWriter writer(path);
        // Reached only when the constructor did not throw; without it a silent success would pass
        // the test.
        FAIL() << "no error thrown";
    } catch (int code) {
        EXPECT_EQ(code, 7350);
    }
    // The writer must not create the missing folder on its way to the error.
    EXPECT_FALSE(QDir(temp.filePath(QStringLiteral("fehlt"))).exists());
}

// ---- The form that replaces the target only when the document is complete --------------------------

namespace
{
const QByteArray kXmlWriterTestOldBytes = "<alt>bleibt</alt>\r\n";

/// The names in the folder of `path`, sorted; a temporary left behind shows up here.
QStringList XmlWriterTestFolderEntries(const QString& folder)
{
    // Folders and hidden entries are listed too, so a temporary with a leading dot in its name is
    // not overlooked.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray XmlWriterTestBytes(const QString& path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one. A comparison
    // then fails with a readable value, and no separate open check is needed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

TEST_F(KxXMLWriterFileTest, CompleteWriteReplacesTheTargetAndLeavesNoTemporary)
{
    const QString path = temp.filePath(QStringLiteral("export.xml"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kXmlWriterTestOldBytes);
    // The old bytes must be on disk before the writer starts, since they are read back through
    // another file object below.
    old.close();
    {
        KxXMLFileWriter writer(path.toStdWString(), KxXMLFileWriter::Target::WhenComplete);
        ASSERT_TRUE(writer.eTag("<r>"));
        ASSERT_TRUE(writer.eOpen(true));
        writer.write(2.5, 1);
        // Until the commit the target keeps its old bytes.
        EXPECT_EQ(XmlWriterTestBytes(path), kXmlWriterTestOldBytes);
        // The element r is still open at the commit, yet the finished file ends in </r>, so
        // callers need not close their elements first.
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(XmlWriterTestBytes(path), QByteArray("<r>\r\n  2.5</r>\r\n"));
    // The target has to be the sole entry left: a temporary that was copied instead of renamed, or
    // not removed, would add a second name.
    EXPECT_EQ(XmlWriterTestFolderEntries(temp.path()), QStringList{QStringLiteral("export.xml")});
}

TEST_F(KxXMLWriterFileTest, AbandonedOrFailedWriteLeavesTheOldFileByteForByte)
{
    const QString path = temp.filePath(QStringLiteral("export.xml"));
    const struct
    {
        const char* what;
        bool folderTarget;
        std::function<void(KxXMLFileWriter&)> end;
    } cases[] = {
        // A format writer that throws half-way destroys the writer without a commit.
        {"no commit", false, [](KxXMLFileWriter&) {}},
        // The rename cannot put a file in the place of a folder of that name.
        {"rename refused", true, [](KxXMLFileWriter& writer) { EXPECT_FALSE(writer.Commit()); }},
    };
    for (const auto& c : cases) {
        const bool folderTarget = c.folderTarget;
        const QString target = folderTarget ? temp.filePath(QStringLiteral("ordner.xml")) : path;
        if (folderTarget) {
            // The subfolder gives the last check of the loop something to find: it shows that the
            // folder in the target's place kept its contents.
            ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("ordner.xml/inhalt")));
        } else {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(kXmlWriterTestOldBytes);
        }
        // Taken after the target has been set up, so the only difference a later listing can show
        // is something the writer left behind or removed.
        const QStringList before = XmlWriterTestFolderEntries(temp.path());
        try {
            // Lives inside the try block, so it has been destroyed by the time the folder is
            // listed again. The abandoned case depends on that, since its clean-up can happen
            // nowhere but in the destructor.
            KxXMLFileWriter writer(target.toStdWString(), KxXMLFileWriter::Target::WhenComplete);
            ASSERT_TRUE(writer.eTag("<neu>"));
            ASSERT_TRUE(writer.eOpen(true));
            c.end(writer);
        } catch (int code) {
            // A folder in the target's place may already be refused when the temporary is opened.
            EXPECT_TRUE(folderTarget) << c.what;
            EXPECT_EQ(code, 7350) << c.what;
        }
        EXPECT_EQ(XmlWriterTestFolderEntries(temp.path()), before) << c.what;
        if (!folderTarget)
            EXPECT_EQ(XmlWriterTestBytes(path), kXmlWriterTestOldBytes) << c.what;
        else
            EXPECT_TRUE(QDir(target).exists(QStringLiteral("inhalt"))) << c.what;
    }
}

TEST_F(KxXMLWriterFileTest, CommitSaysWhenBytesDidNotReachTheFile)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // On Linux this device opens normally but refuses every write for lack of space. The target is
    // written directly here, so Commit() has to report lost bytes in this form as well, not just a
    // failed rename.
    KxXMLFileWriter writer(L"/dev/full");
    ASSERT_TRUE(writer.eTag("<r>"));
    ASSERT_TRUE(writer.eOpen(true));
    // The failure gives no sign at this call, and a caller that skips Commit() would not learn of
    // it.
    writer.write(std::string(40000, 'x'), false);
    EXPECT_FALSE(writer.Commit());
}

TEST_F(KxXMLWriterFileTest, TemporaryInAMissingFolderThrowsCannotOpen)
{
    const std::wstring path = temp.filePath(QStringLiteral("fehlt/export.xml")).toStdWString();
    try {
        // The temporary is opened in the constructor, so a missing folder is reported here with
        // the same code as for a direct write, before any content has been produced.
        KxXMLFileWriter writer(path, KxXMLFileWriter::Target::WhenComplete);
        FAIL() << "no error thrown";
    } catch (int code) {
        EXPECT_EQ(code, 7350);
    }
    // Neither the missing folder nor a stray temporary may appear in the parent folder.
    EXPECT_TRUE(XmlWriterTestFolderEntries(temp.path()).isEmpty());
}
