// The JobXML coordinate file over the fixtures of tests/data/jobxml (make_jobxml_fixtures.py): the reduced points
// in file order with their field-book features, names cut to 16, object types and line codings from the code,
// refused documents, and the job the writer gives (byte for byte against the fixture) and reads back.

#include "KxXMLFileCheck.h"
#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxJobXMLDecision.h"
#include "stdfile/KxJobXMLFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxCodePages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// One record as ReadRecord hands it out, copied into strings of its own, so that a test can look
// at it after the loop has reused the name buffer and the object info.
struct JobXmlFileRecord
{
    QString name;
    // A set of bits. The tests meet 7 for a point with position and height, 3 for a position
    // without height and 4 for a height alone; 0 marks a record the writer leaves out.
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    QString code;
    QString attributes;
    // ReadAll presets this with "-", so an empty string here means that ReadRecord itself cleared
    // it, as for the one-word code "Mast".
    QString lineCoding;
};

// The fixture holds the object types and the recording feedback that the tests share. ReadAll
// wires both into the file under test, answers its sheet and collects the records. Object infos
// point into `types`, so it has to outlive them.
class KxJobXMLFileTest : public KxXMLFileTestBase
{
protected:
    /// Opens the fixture with the sheet answered by `answer` and hands out every record.
    std::vector<JobXmlFileRecord> ReadAll(KxJobXMLFile& file, const QString& path,
                                          const std::function<void(KxJobXMLDecision&)>& answer)
    {
        file.SetFeedback(&feedback);
        file.SetObjectTypes(&types);
        // Four attributes give every record four slots. A chosen key that ends in 4 fills the last
        // one.
        file.SetAttributeCount(4);
        // The handler runs inside Open, when the file asks for its import sheet. It has to be in
        // place before that call, as do the feedback, the types and the attribute count.
        feedback.DecideWith([&](KxDecision& decision) {
            auto* sheet = dynamic_cast<KxJobXMLDecision*>(&decision);
            if (sheet && answer)
                answer(*sheet);
            // A sheet counts as confirmed even if `answer` is empty, and its preset values then
            // stand. A decision of another type is declined.
            return sheet != nullptr;
        });
        std::vector<JobXmlFileRecord> records;
        // A refused file gives an empty vector, the same as a file without records. Callers
        // therefore assert the size before they index.
        if (!file.Open(path, 1))
            return records;
        // Sixteen characters and the terminating zero, which fromUtf16 needs because it is called
        // without a length.
        char16_t name[17] = {};
        // Record numbers start at 1. The file gives no count here; the first negative result ends
        // the loop.
        for (std::int64_t n = 1;; ++n) {
            JobXmlFileRecord record;
            // A fresh info for each record keeps the type and attributes of one point from showing
            // up at the next.
            tag_OBJINFO info;
            record.lineCoding = QStringLiteral("-");
            if (file.ReadRecord(name, &record.validity, n, &record.x, &record.y, &record.z, &info,
                                &record.lineCoding) < 0)
                break;
            record.name = QString::fromUtf16(name);
            // A record may come without an object type. The null check turns that into an empty
            // code.
            record.code = info.pObjType ? info.pObjType->GetCode() : QString();
            record.attributes = info.attributes;
            records.push_back(record);
        }
        return records;
    }

    KxObjectTypes types{0};
    KxRecordingFeedback feedback;
};

TEST_F(KxJobXMLFileTest, ReductionsInFileOrderWithTheirFieldBookFeatures)
{
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    const QString path = kxtest::DataPath(QStringLiteral("jobxml/job.jxl"));
    QStringList offered;
    const std::vector<JobXmlFileRecord> records = ReadAll(file, path, [&](KxJobXMLDecision& sheet) {
        EXPECT_TRUE(sheet.IsLoad());
        EXPECT_FALSE(sheet.HasLines());
        // The decision exists only while Open runs, so the offered keys are copied out for the
        // comparison below.
        for (const QString& key : sheet.offered)
            offered << key;
        sheet.constantX = 1.0;
        // A chosen key is "object code|feature|slot", with "." for features not tied to a code.
        // Image goes to slot 1, Art of Baum to slot 2, Note to slot 3 and the time to slot 4. The
        // first point has no note, which gives "P1.jpg|Eiche||14:05:33".
        sheet.answer.chosen = {QStringLiteral("Baum|Art|2"), QStringLiteral(".|Image|1"), QStringLiteral(".|Note|3"),
                        QStringLiteral(".|TimeStamp-Time|4")};
    });
    EXPECT_EQ(feedback.Decisions(), QStringList({QStringLiteral("7550: JobXML Import")}));
    // The keys are offered with an empty slot, since the user assigns it. They come from a sorted
    // set, so the "." keys stand before "Baum".
    EXPECT_EQ(offered, QStringList({QStringLiteral(".|Code|"), QStringLiteral(".|Image|"), QStringLiteral(".|Note|"),
                                    QStringLiteral(".|TimeStamp-Date|"), QStringLiteral(".|TimeStamp-Time|"),
                                    QStringLiteral("Baum|Art|")}));
    ASSERT_EQ(records.size(), 3u);
    // Both points named P1 come, in file order; only the first has a field-book record.
    EXPECT_EQ(records[0].name, QStringLiteral("              P1"));
    EXPECT_EQ(records[0].validity, 7u);
    EXPECT_DOUBLE_EQ(records[0].x, 3001.25);
    EXPECT_DOUBLE_EQ(records[0].y, 5000.5);
    EXPECT_DOUBLE_EQ(records[0].z, 100.125);
    // The point file leaves the code whole. The line file splits the same text into "Baum" and the
    // line coding "12".
    EXPECT_EQ(records[0].code, QStringLiteral("Baum 12"));
    EXPECT_EQ(records[0].attributes, QStringLiteral("P1.jpg|Eiche||14:05:33"));
    EXPECT_EQ(records[1].name, QStringLiteral("              P1"));
    // The second P1 has a position but no height, and being without a field-book record it also
    // gets no attributes. The two points are thus not merged by their name.
    EXPECT_EQ(records[1].validity, 3u);
    EXPECT_EQ(records[1].code, QStringLiteral("Mast"));
    EXPECT_EQ(records[1].attributes, QString());
    // The first 16 characters of a longer name, warned once; texts with '"', '!', tab and line break whole.
    EXPECT_EQ(records[2].name, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(records[2].validity, 4u);
    EXPECT_EQ(records[2].code, QStringLiteral("Rohr 12\" alt!"));
    // The note sits in slot 3, so two empty slots precede it. The empty slot 4 after it leaves no
    // trailing bar, while an empty slot in the middle keeps its place.
    EXPECT_EQ(records[2].attributes, QStringLiteral("||Zeile1\nZeile2\tTab"));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("JobXML: ")));
    // The note quotes more than the 16 characters that were kept, so the user can find the point
    // in the job.
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("ABCDEFGHIJKLMNOPQRST"))) << feedback.Notes()[0].toStdString();
    // Preloaded points exist after a successful Open. The refused documents below expect a null
    // pointer here.
    EXPECT_EQ(file.GetPreloadedPoints() != nullptr, true);
}

// The same job read as a line file. The last word of a code moves into the line coding: "Baum 12"
// becomes code "Baum" with coding "12". A code of one word stays whole and gets an empty coding.
TEST_F(KxJobXMLFileTest, LineCodingFromTheLastWordOfTheCode)
{
    KxJobXMLFile file(KxJobXMLFile::kLineType, nullptr);
    const std::vector<JobXmlFileRecord> records =
        ReadAll(file, kxtest::DataPath(QStringLiteral("jobxml/job.jxl")), [](KxJobXMLDecision& sheet) {
            EXPECT_TRUE(sheet.HasLines());
            sheet.answer.lineMethod = 3;
            // Seven entries, of which the first is filled. "12" is therefore the one coding listed
            // here.
            sheet.answer.lineCodes = {QStringLiteral("12"), QString(), QString(), QString(), QString(), QString(), QString()};
            sheet.answer.lineAttribute = QStringLiteral("Code");
            sheet.lastPartOnly = 1;
        });
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].code, QStringLiteral("Baum"));
    EXPECT_EQ(records[0].lineCoding, QStringLiteral("12"));
    EXPECT_EQ(records[1].code, QStringLiteral("Mast"));
    EXPECT_EQ(records[1].lineCoding, QString());
    // "alt!" is none of the listed codings and still comes out as the last word, with its
    // exclamation mark.
    EXPECT_EQ(records[2].lineCoding, QStringLiteral("alt!"));
}

TEST_F(KxJobXMLFileTest, RefusedDocumentsNameTheLineAndLoadNothing)
{
    // `reason` is a part of the message that tells the two refusals apart: the missing element by
    // its name, the bad ID by its line.
    const struct
    {
        const char* fixture;
        const char* reason;
    } cases[] = {
        {"no_reductions.jxl", "Reductions"},
        {"bad_id.jxl", "Zeile 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A recorder for each case, since the counts below expect exactly one note and no decision
        // from this document alone.
        KxRecordingFeedback local;
        KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
        file.SetFeedback(&local);
        const QString path = kxtest::DataPath(QStringLiteral("jobxml/") + QString::fromUtf8(c.fixture));
        EXPECT_EQ(file.Open(path, 1), 0);
        EXPECT_TRUE(file.GetPoints().empty());
        EXPECT_EQ(file.GetPreloadedPoints(), nullptr);
        // The document is refused before the sheet would come up, so the user is not asked about a
        // job that cannot be loaded.
        EXPECT_TRUE(local.Decisions().isEmpty());
        ASSERT_EQ(local.Notes().size(), 1);
        EXPECT_TRUE(local.Notes()[0].startsWith(QStringLiteral("JobXML: Fehler beim Lesen von Datei ") + path + u':'))
            << local.Notes()[0].toStdString();
        EXPECT_TRUE(local.Notes()[0].contains(QString::fromUtf8(c.reason))) << local.Notes()[0].toStdString();
    }
}

// A field-book record ID that is not hexadecimal came out of the reading as a bare code that nothing caught: the
// program ended. The job is refused with the reader's message and the place of the record.
TEST_F(KxJobXMLFileTest, AFieldBookRecordIdThatIsNotHexadecimalRefusesTheJobWithItsPlace)
{
    // The three places from which a record ID is read: the ID attribute, the ID child element, and
    // the PointRecordID by which an image refers to its point.
    const char* records[] = {
        "<PointRecord ID=\"00zz\"><Name>P1</Name></PointRecord>",
        "<PointRecord ID=\"1\"><Name>P1</Name><ID>xyz</ID></PointRecord>",
        "<ImageRecord><PointRecordID>XYZ</PointRecordID><FileName>b.jpg</FileName></ImageRecord>",
    };
    for (const char* record : records) {
        const QString path = QString::fromStdWString(
            Write("id.jxl", QByteArray("<?xml version=\"1.0\"?>\n<JOBFile>\n<FieldBook>\n") + record +
                                "\n</FieldBook>\n<Reductions><Point><Name>P1</Name></Point></Reductions>\n</JOBFile>\n"));
        KxRecordingFeedback local;
        KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
        file.SetFeedback(&local);
        // Without the dialog no sheet is asked for, so this recorder needs no handler.
        file.SetShowDialog(0);
        EXPECT_EQ(file.Open(path, 1), 0) << record;
        EXPECT_TRUE(file.GetPoints().empty()) << record;
        ASSERT_EQ(local.Notes().size(), 1) << record;
        // The text stops before the column number, which differs between the three records.
        EXPECT_TRUE(local.Notes()[0].startsWith(QStringLiteral("JobXML: Fehler beim Lesen von Datei ") + path +
                                                QStringLiteral(": Fehler in Zeile 4, Spalte ")))
            << local.Notes()[0].toStdString();
        EXPECT_TRUE(local.Notes()[0].endsWith(QStringLiteral("Ungültige Ganzzahl"))) << local.Notes()[0].toStdString();
    }
}

// A zero character in a name ended the 16 characters of the name handed out, and another control character would
// stand in a native file as a line end: each reads as a blank.
TEST_F(KxJobXMLFileTest, AControlCharacterInANameReadsAsABlankAndTheNameKeepsSixteenCharacters)
{
    // The first name needs its length of 7, because a C string would end at the zero character.
    // "\x01Z" is the byte 1 and a Z, as Z is no hexadecimal digit.
    const QByteArray names[] = {QByteArray("Strat\0e", 7), QByteArray("A\tB"), QByteArray("\x01Z")};
    // Names are right-aligned in 16 characters: "Strat e" has 7 and gets 9 blanks in front. The
    // blank that replaces the leading control character of the last name cannot be told from this
    // padding.
    const char* expected[] = {"         Strat e", "             A B", "               Z"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const QString path = QString::fromStdWString(Write(
            "names.jxl", QByteArray("<?xml version=\"1.0\"?>\n<JOBFile>\n<Reductions><Point><Name>") + names[i] +
                             "</Name><Grid><North>1</North><East>2</East></Grid></Point></Reductions>\n</JOBFile>\n"));
        KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
        const std::vector<JobXmlFileRecord> records = ReadAll(file, path, nullptr);
        ASSERT_EQ(records.size(), 1u) << i;
        EXPECT_EQ(records[0].name, QString::fromLatin1(expected[i])) << i;
    }
}

TEST_F(KxJobXMLFileTest, NoJobFileIsRefusedWith7551)
{
    const std::wstring path = Write("other.jxl", "<?xml version=\"1.0\"?>\n<LandXML><CgPoints/></LandXML>\n");
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(QString::fromStdWString(path), 1), 0);
    // A well-formed document with a foreign root is refused with a message to the user. Errors
    // found while reading a job, as in the tests above, go to the notes instead.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Die Datei %1 ist keine gültige JOBXML Datei").arg(QString::fromStdWString(path)));
}

TEST_F(KxJobXMLFileTest, LineFileForWritingIsRefused)
{
    KxJobXMLFile file(KxJobXMLFile::kLineType, nullptr);
    file.SetFeedback(&feedback);
    // Mode 4 opens for writing and mode 1 for reading. The line type is accepted for reading but
    // refused here.
    EXPECT_EQ(file.Open(QString::fromStdWString(Write("lines.jxl", "")), 4), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Eine Tachymeterdatei für Absteckzwecke")));
}

/// The written document with the root's start tag reduced to its name.
QByteArray JobXmlFileWithoutRootAttributes(QByteArray bytes)
{
    // The trailing blank in the pattern finds a root that has attributes. If there is none, the
    // bytes come back unchanged and the comparison with the fixture decides. The attributes left
    // out here are checked singly by the test.
    const qsizetype from = bytes.indexOf("<JOBFile ");
    const qsizetype to = bytes.indexOf('>', from);
    if (from >= 0 && to > from)
        bytes.replace(from, to - from + 1, "<JOBFile>");
    return bytes;
}

TEST_F(KxJobXMLFileTest, WrittenJobEqualsTheFixtureAndReadsBack)
{
    // The target already holds "alt", which shows later that nothing touches it before Close.
    const QString path = QString::fromStdWString(Write("out.jxl", "alt"));
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    file.SetFeedback(&feedback);
    file.SetAttributeCount(3);
    feedback.DecideWith([](KxDecision& decision) {
        // The reference cast throws if the file asks for any other decision, which fails the test.
        auto& sheet = dynamic_cast<KxJobXMLDecision&>(decision);
        EXPECT_EQ(sheet.offered, std::set<QString>({QStringLiteral("Attribut 1"), QStringLiteral("Attribut 2"),
                                                    QStringLiteral("Attribut 3")}));
        // The writer subtracts the constants: x 110 - 100 gives east 10, y 220 - 200 gives north
        // 20, and the height 50 - 10 gives 40.
        sheet.constantX = 100.0;
        sheet.constantY = 200.0;
        sheet.constantZ = 10.0;
        // "Attribut 2" is offered but not chosen, so its value "rund" stays out of the document.
        sheet.answer.chosen = {QStringLiteral("Attribut 1"), QStringLiteral("Attribut 3")};
        return true;
    });
    ASSERT_EQ(file.Open(path, 4), 1);
    tag_OBJINFO info;
    info.pObjType = types.GetObjectType(QStringLiteral("Baum"), 1, 0);
    // The literal is split because "\xdfe" would be read as one hexadecimal escape. The single
    // byte is the sharp s in the ANSI code page.
    info.attributes = GetGenericString(QByteArray("Eiche|rund|Stra\xdf" "e"));
    const char16_t p1[17] = u"              P1";
    const char16_t h[17] = u"               H";
    const char16_t none[17] = u"               N";
    EXPECT_EQ(file.Write(p1, 110.0, 220.0, 50.0, 7u, &info, nullptr), 1);
    // A record with validity 0 is accepted with result 1 but not written; the reader below finds
    // two points from three calls.
    EXPECT_EQ(file.Write(none, 1.0, 2.0, 3.0, 0u, &info, nullptr), 1);
    EXPECT_EQ(file.Write(h, 0.0, 0.0, 12.5, 4u, nullptr, nullptr), 1);
    // Until Close the old file stays.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
    // The handle is released before Close replaces the file, since an open file can block that on
    // Windows.
    old.close();
    EXPECT_EQ(file.Close(), 1);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QFile fixture(kxtest::DataPath(QStringLiteral("jobxml/written.jxl")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(JobXmlFileWithoutRootAttributes(bytes).toStdString(), fixture.readAll().toStdString());
    EXPECT_TRUE(bytes.contains("jobName=\"Projektname\""));
    EXPECT_TRUE(bytes.contains("version=\"5.3\""));

    // Read back with the constants 0: the values as written, "Straße" whole.
    KxRecordingFeedback again;
    KxJobXMLFile reader(KxJobXMLFile::kPointType, nullptr);
    reader.SetFeedback(&again);
    reader.SetShowDialog(0);
    ASSERT_EQ(reader.Open(path, 1), 1);
    ASSERT_EQ(reader.GetPoints().size(), 2u);
    EXPECT_EQ(reader.GetPoints()[0].name, "P1");
    // x goes out as East and y as North. Swapping the two would show here, as 20 and 10 differ.
    EXPECT_DOUBLE_EQ(reader.GetPoints()[0].north, 20.0);
    EXPECT_DOUBLE_EQ(reader.GetPoints()[0].east, 10.0);
    EXPECT_DOUBLE_EQ(reader.GetPoints()[0].elevation, 40.0);
    EXPECT_EQ(reader.GetPoints()[0].FeatureValue(QStringLiteral("Baum|Attribut 3|")), QStringLiteral("Straße"));
    EXPECT_EQ(reader.GetPoints()[1].validity, 4u);
}

TEST_F(KxJobXMLFileTest, XmllintAndElementTreeReadTheWrittenJob)
{
    const QString path = temp.filePath(QStringLiteral("lint.jxl"));
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 4), 1);
    tag_OBJINFO info;
    // Code and attribute contain characters that XML has to escape or that the program's own
    // formats use as marks. Both must come through two independent parsers unchanged.
    info.pObjType = types.GetObjectType(QStringLiteral("R&D <1>"), 1, 0);
    info.attributes = QStringLiteral("a\"b!c");
    // With the dialog off no sheet names the attributes to write, so the selection is set
    // directly, after Open and before the first record.
    file.SetAttributeSelection({QStringLiteral("Attribut 1")});
    const char16_t p1[17] = u"         Stra\u00dfe";
    ASSERT_EQ(file.Write(p1, 1.0, 2.0, 3.0, 7u, &info, nullptr), 1);
    ASSERT_EQ(file.Close(), 1);

    QStringList rows;
    // The helper's own assertions return only from the helper. This macro carries such a failure
    // over, so the test does not go on with incomplete rows.
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(path, rows));
    // Tag and text of every element below the root, as ElementTree reads them.
    QStringList elements;
    // A row is tag, attributes and text, parted by tabs. Taking everything from the third part on
    // keeps a text that has tabs itself whole.
    for (const QString& row : rows.mid(1))
        elements << row.section(u'\t', 0, 0) + u'=' + row.section(u'\t', 2);
    EXPECT_EQ(elements, QStringList({QStringLiteral("Reductions="), QStringLiteral("Point="),
                                     QStringLiteral("Name=Straße"), QStringLiteral("Code=R&D <1>"),
                                     QStringLiteral("SurveyMethod=KeyedIn"), QStringLiteral("Grid="),
                                     QStringLiteral("North=2.000000"), QStringLiteral("East=1.000000"),
                                     QStringLiteral("Elevation=3.000000"), QStringLiteral("Features="),
                                     QStringLiteral("Feature="), QStringLiteral("Attribute="),
                                     QStringLiteral("Name=Attribut 1"), QStringLiteral("Value=a\"b!c"),
                                     QStringLiteral("Type=Text")}));
    EXPECT_TRUE(rows.value(0).startsWith(QStringLiteral("JOBFile\t")));
    EXPECT_TRUE(rows.value(0).contains(QStringLiteral("jobName=Projektname")));
}

TEST_F(KxJobXMLFileTest, UmlautsOfAJobDeclaringUtf8)
{
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    const std::vector<JobXmlFileRecord> records =
        ReadAll(file, kxtest::DataPath(QStringLiteral("jobxml/utf8.jxl")), {});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name.trimmed(), QStringLiteral("Straße"));
}

TEST_F(KxJobXMLFileTest, AFailedWriteGives7350AndCloseZero)
{
    // The folder "fehlt" does not exist. Open for writing still succeeds, because the file is
    // first created at Close, and that is where the failure shows.
    const QString path = temp.filePath(QStringLiteral("fehlt/out.jxl"));
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 4), 1);
    const char16_t p1[17] = u"              P1";
    file.Write(p1, 1.0, 2.0, 3.0, 7u, nullptr, nullptr);
    EXPECT_EQ(file.Close(), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("JobXML: %1: Datei kann nicht geöffnet werden").arg(path));
    EXPECT_FALSE(QFile::exists(path));
}
} // namespace

#include "stdfile/ui/KxJobXMLDialog.h"
#include "testsupport/KxUiProbe.h"

namespace
{
TEST_F(KxJobXMLFileTest, TheSheetShowsItsTitleConstantsAndNameOptionsAndAnswers)
{
    const struct
    {
        bool load;
        const char* title;
        int visibleOptions;
    } cases[] = {{true, "JobXML Import", 0}, {false, "JobXML Export", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        KxJobXMLDecision decision(c.load, false);
        decision.offered = c.load ? std::set<QString>{QStringLiteral(".|Code|"), QStringLiteral("Baum|Art|")}
                                  : std::set<QString>{QStringLiteral("Attribut 1"), QStringLiteral("Attribut 2")};
        // The pages start from "0.000" whatever the decision holds, so this 5.0 is replaced by 0
        // once the sheet is confirmed.
        decision.constantX = 5.0;
        // The handler has to be registered before Decide, which does not return until the sheet is
        // closed; the handler's click on OK ends it.
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxJobXMLDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(d.caption(), QString::fromUtf8(c.title));
            EXPECT_EQ(sheet->m_page1.m_nVisibleOptions, c.visibleOptions);
            EXPECT_EQ(sheet->m_page2.m_strConstantX, QStringLiteral("0.000"));
            EXPECT_EQ(sheet->m_page2.m_strConstantZ, QStringLiteral("0.000"));
            sheet->m_page2.m_strConstantY = QStringLiteral("200.5");
            d.click(IDOK);
        });
        ASSERT_TRUE(KxJobXMLDialog::Decide(decision));
        EXPECT_DOUBLE_EQ(decision.constantX, 0.0);
        EXPECT_DOUBLE_EQ(decision.constantY, 200.5);
        // Offering attributes selects none of them. Confirming an untouched page leaves the choice
        // empty.
        EXPECT_TRUE(decision.answer.chosen.empty());
    }
}
} // namespace
