// KxOkstraFile: opening for reading (the form from the extension, the refusals and messages), the plan records of
// a read file, and collecting and writing the plan objects of a new file; listing, loading and handing out the
// terrain models of a read file with its header, and collecting and writing one model with the header; with the
// class library as a test double (KxOklabiTestSession) and without one.

#include "okstra/KxOkstraFile.h"

#include "KxOklabiTestSession.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
// Each test gets a fresh temporary folder and an empty recorder, so the counts of recorded
// questions start at zero. Whether the class library is there depends on the test alone: a
// KxOklabiTestSession on the stack puts the double in place, and a test or block without one runs
// as if the library were absent. Files are opened with mode 1 for reading and mode 4 for writing.
// Reading asks the double at once, while writing collects in the KxOkstraFile and reaches the
// double only at SaveToXML or DTMCloseFile.
class KxOkstraFileTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // with paths into a folder that does not exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// A file of the name in the test folder (the double does not read it; it only has to exist).
    QString Existing(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and so do
        // not compile in a function that returns a QString. The file is flushed and closed when
        // the local QFile goes out of scope at the return.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<okstra/>");
        return path;
    }

    // Removes the folder with its contents when the fixture is destroyed, so the same file names
    // can be used in several tests.
    QTemporaryDir dir;
    // Handed to the files under test by address. As a member it outlives every file a test body
    // creates. Questions() and Messages() run in parallel: the same index means the same report.
    KxRecordingFeedback feedback;
};

// Builds a model that can be recognised by its contents: the number of triangles is chosen by the
// test, the triangle numbers come from the first character of the reference, and the one breakline
// carries the model's name with "-BK" added. Tests can therefore tell two models of the same name
// apart after loading.
KxOkstraDtmModel OkstraDtmModelNamed(const char* name, const char* reference, int triangles)
{
    KxOkstraDtmModel model;
    // Filled by position: name, description, type key, type text, reference. A changed order of
    // the members would still compile, since all five are strings.
    model.header = {QString::fromUtf8(name), QStringLiteral("Bestand"), QStringLiteral("1"),
                    QStringLiteral("Dreiecksvermaschung"), QString::fromUtf8(reference)};
    model.triangles.resize(static_cast<std::size_t>(triangles));
    // Reference "a" (character code 97) with 2 triangles gives the numbers 9700 and 9701; "c" (99)
    // with 4 gives 9900 to 9903. The ranges of different letters stay apart up to 100 triangles.
    for (int k = 0; k < triangles; ++k)
        model.triangles[static_cast<std::size_t>(k)].number = 100 * reference[0] + k;
    model.breaklines.resize(1);
    model.breaklines[0].name = QString::fromUtf8(name) + QStringLiteral("-BK");
    return model;
}
// Sets the position in the plane only. Tests using it should compare x, y and the number of
// vertices, not the other members.
tagPOLYVERTEX OkstraFileVertex(double x, double y)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    return v;
}
} // namespace

// No session is created here, which is what makes the library absent. Reading then ends in a
// reported message and the return value 0, not in an exception to the caller.
TEST_F(KxOkstraFileTest, ReadingWithoutTheClassLibraryFailsWithMessage8003)
{
    // The file has to exist: a path that cannot be opened is refused earlier and without any
    // message, so the library would not come into play.
    const QString path = Existing(QStringLiteral("plan.xml"));
    KxOkstraFile file(true, true, true, true, &feedback);
    EXPECT_EQ(file.OpenFile(path, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().at(0).question;
    EXPECT_EQ(question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(question.textId, 8003u);
    // The two-argument form of arg() puts both texts in at once, so a percent sign within the
    // first text or the path is not taken for a place holder.
    EXPECT_EQ(question.Message(), QStringLiteral("Ausnahme in KxOkstraFile: %1\n\nDas Einlesen der Datei %2 wird "
                                                 "abgebrochen.")
                                      .arg(KxOkstraFile::LibraryMissingText(), path));
    EXPECT_TRUE(KxOkstraFile::LibraryMissingText().contains(QStringLiteral("nicht verfügbar")));
    EXPECT_FALSE(file.PlanLoadData()) << "nothing was read";
}

// The library is present here, so the refusal can only come from the check of the file itself,
// which has to run before the library is called.
TEST_F(KxOkstraFileTest, AFileThatCannotBeOpenedFailsWithoutMessage)
{
    KxOklabiTestSession session;
    KxOkstraFile file(false, false, false, false, &feedback);
    EXPECT_EQ(file.OpenFile(dir.filePath(QStringLiteral("fehlt.xml")), 1), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(session.reads.empty()) << "the library is not asked";
}

TEST_F(KxOkstraFileTest, TheExtensionXmlInAnyCaseMarksTheXmlForm)
{
    struct Case
    {
        const char* name;
        bool xml;
    };
    // The last three are the near misses: another extension, no extension at all, and "xml" as the
    // base name in front of ".cte". Only the part after the dot decides, whatever its case.
    const Case cases[] = {{"a.xml", true},  {"b.XML", true}, {"c.Xml", true},   {"d.cte", false},
                          {"e.txt", false}, {"f", false},    {"xml.cte", false}};
    for (const Case& c : cases) {
        // A new session for each name keeps the list of reads at one entry, so reads[0] belongs to
        // the current case. It is declared before the file and therefore destroyed after it.
        KxOklabiTestSession session;
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(Existing(QString::fromUtf8(c.name)), 1), 1) << c.name;
        // Has to be fatal, because the next line indexes the list.
        ASSERT_EQ(session.reads.size(), 1u) << c.name;
        EXPECT_EQ(session.reads[0].xml, c.xml) << c.name;
        EXPECT_EQ(file.IsXml(), c.xml ? 1 : 0) << c.name;
        EXPECT_EQ(file.IsReading(), 1) << c.name;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The kind of exception picks the message: the library's own exception gives 8001 without the
// path, a standard exception gives 8003 with it. Both blocks report to the same recorder, so index
// 0 belongs to the first block and index 1 to the second.
TEST_F(KxOkstraFileTest, LibraryFailuresWhileReadingGiveMessages8001And8003)
{
    const QString path = Existing(QStringLiteral("plan.cte"));
    {
        KxOklabiTestSession session;
        // ThrowsAusnahme does not throw here; it makes a callable which the double runs during the
        // read. It has to be set before OpenFile, since that call already reads.
        session.failRead = KxOklabiTestSession::ThrowsAusnahme(QStringLiteral("Schema unbekannt"));
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(file.OpenFile(path, 1), 0);
    }
    {
        KxOklabiTestSession session;
        session.failRead = KxOklabiTestSession::ThrowsStandard("OKSTRA-Version 1.006 wird nicht unterstützt");
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(file.OpenFile(path, 1), 0);
    }
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 8001u);
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Ausnahme in der Oklabi: Schema unbekannt\n\nDas Einlesen wird abgebrochen."));
    EXPECT_EQ(feedback.Questions().at(1).question.textId, 8003u);
    EXPECT_EQ(feedback.Messages().at(1), QStringLiteral("Ausnahme in KxOkstraFile: OKSTRA-Version 1.006 wird nicht "
                                                        "unterstützt\n\nDas Einlesen der Datei %1 wird abgebrochen.")
                                             .arg(path));
}

// The kinds hold different numbers of objects (2 points, 1 line, 3 areas, 4 texts, 5 trees, 6
// slopes), so a getter that handed out the wrong kind would show in its count.
TEST_F(KxOkstraFileTest, PlanRecordsComeAfterPlanLoadData)
{
    KxOklabiTestSession session;
    OK_PLANPOINT point;
    point.key = QStringLiteral("Grenzpunkt");
    point.name = QStringLiteral("P1");
    point.x = 10.0;
    session.planToRead.points = {point, point};
    session.planToRead.lines = {{QStringLiteral("Bord"), {OkstraFileVertex(0, 0), OkstraFileVertex(1, 0)}}};
    session.planToRead.areas = {{QStringLiteral("Beet"), {}}, {QStringLiteral("Rasen"), {}}, {QStringLiteral("X"), {}}};
    session.planToRead.texts.resize(4);
    session.planToRead.trees.resize(5);
    session.planToRead.slopes.resize(6);
    KxOkstraFile file(true, true, true, true, &feedback);
    ASSERT_EQ(file.OpenFile(Existing(QStringLiteral("plan.xml")), 1), 1);

    // Starts with seven entries on purpose: the empty vector afterwards proves that a getter
    // clears what it is given even when there is nothing to hand out.
    std::vector<OK_PLANPOINT> points(7);
    EXPECT_EQ(file.PlanGetPoints(points), 0) << "nothing before PlanLoadData";
    EXPECT_TRUE(points.empty());
    ASSERT_TRUE(file.PlanLoadData());
    EXPECT_EQ(file.PlanGetPoints(points), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, QStringLiteral("P1"));
    EXPECT_EQ(points[1].x, 10.0);
    // The test gave the point an x but no y. Code that uses plan points has to check for 1e100
    // before it calculates with a coordinate.
    EXPECT_EQ(points[1].y, 1e100) << "missing numbers stay marked";
    std::vector<OK_PLANLINE> lines;
    EXPECT_EQ(file.PlanGetLines(lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].vertices.size(), 2u);
    // Areas and lines share the type OK_PLANLINE, so the same vector can be passed again. It held
    // one line and ends with 3 entries, not 4.
    EXPECT_EQ(file.PlanGetAreas(lines), 3) << "the areas replace what the vector held";
    EXPECT_EQ(lines.size(), 3u);
    std::vector<OK_PLANTEXT> texts;
    std::vector<OK_PLANTREE> trees;
    std::vector<OK_PLANSLOPE> slopes;
    EXPECT_EQ(file.PlanGetTexts(texts), 4);
    EXPECT_EQ(file.PlanGetTrees(trees), 5);
    EXPECT_EQ(file.PlanGetSlopes(slopes), 6);
}

TEST_F(KxOkstraFileTest, SchemaVersionTextGivesMainAndSubVersion)
{
    struct Case
    {
        const char* text;
        int major;
        int minor;
    };
    // The part after the dot is read as a whole number, so leading zeros drop out: "1.014" gives 1
    // and 14, "1.007" gives 1 and 7. Without a dot the second number is 0.
    const Case cases[] = {{"1.014", 1, 14}, {"2.017", 2, 17}, {"3", 3, 0}, {"1.007", 1, 7}};
    for (const Case& c : cases) {
        KxOkstraFile file(false, false, false, false, &feedback);
        file.SetSchemaVersion(QString::fromUtf8(c.text));
        // Starts at -1, a value no case expects, so a number that was not filled in cannot pass by
        // chance.
        int major = -1;
        int minor = -1;
        EXPECT_EQ(file.GetSchemaVersion(&major, &minor), QString::fromUtf8(c.text));
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(file.GetSchemaVersion(nullptr, nullptr), QString::fromUtf8(c.text)) << "null pointers: the text only";
    }
}

// Follows the whole order of writing a plan: OpenFile with mode 4, version and meta data,
// InitForSave, the PlanWrite calls, SaveToXML. The values differ from one another where they could
// be swapped, so a mixed-up argument shows in the output.
TEST_F(KxOkstraFileTest, WritingCollectsThePlanObjectsAndSaveToXmlHandsThemOver)
{
    KxOklabiTestSession session;
    const QString path = dir.filePath(QStringLiteral("neu.cte"));
    KxOkstraFile file(false, false, false, false, &feedback);
    // Opening for writing returns 1 without creating the file; the check of QFile::exists below
    // holds this down.
    EXPECT_EQ(file.OpenFile(path, 4), 1);
    EXPECT_TRUE(session.reads.empty()) << "nothing is read for writing";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(file.IsXml(), 0);
    // The refused "P0" must not turn up later either: the output is expected to hold exactly one
    // point, and that is "P1".
    EXPECT_FALSE(file.PlanWritePoint(QStringLiteral("P0"), 1, 2, 3, QStringLiteral("m"), 1, 0))
        << "no data set before InitForSave";
    // Version and meta data are set before InitForSave and still expected in the output, so
    // InitForSave must not reset them when it creates the data set.
    file.SetSchemaVersion(QStringLiteral("1.014"));
    file.SetFblVersion(2, 3, QStringLiteral("Alle"));
    file.SetMetaData(QStringLiteral("Lageplan"), QStringLiteral("Anna"), QStringLiteral("Amt"), QStringLiteral("frei"));
    file.InitForSave();
    EXPECT_TRUE(file.PlanWritePoint(QStringLiteral("P1"), 1, 2, 3, QStringLiteral("Punkt"), 0.5, 1.25));
    EXPECT_TRUE(file.PlanWritePolyline({OkstraFileVertex(0, 0), OkstraFileVertex(5, 0)}, QStringLiteral("Linie")));
    EXPECT_TRUE(file.PlanWriteArea({OkstraFileVertex(0, 0)}, QStringLiteral("Fläche")));
    // After the mapping come two numbers, then the font code 12, the horizontal alignment 3 and
    // the vertical alignment 2. The last three are all whole numbers, so only the checks below
    // would notice an exchange.
    EXPECT_TRUE(file.PlanWriteText(QStringLiteral("Haus"), 4, 5, 6, QStringLiteral("Text"), 2.5, 0.5, 12, 3, 2));
    tag_OBJINFO info;
    info.attributes = QStringLiteral("a|b");
    EXPECT_TRUE(file.PlanWriteTree(QStringLiteral("B1"), 7, 8, 9, info));
    // The two outlines have different lengths, 1 and 2 vertices, which shows in the output that
    // the second argument is the lower one.
    EXPECT_TRUE(file.PlanWriteSlope({OkstraFileVertex(0, 0)}, {OkstraFileVertex(0, 1), OkstraFileVertex(1, 1)}));
    EXPECT_TRUE(session.written.empty()) << "nothing written before SaveToXML";
    file.SaveToXML();

    ASSERT_EQ(session.written.size(), 1u);
    EXPECT_EQ(session.written[0].first, path);
    const KxOkstraPlanOutput& out = session.written[0].second;
    EXPECT_EQ(out.schemaVersion, QStringLiteral("1.014"));
    // Derived from the text "1.014" given to SetSchemaVersion: the output carries the text and
    // both numbers, 1 and 14.
    EXPECT_EQ(out.schemaMajor, 1);
    EXPECT_EQ(out.schemaMinor, 14);
    EXPECT_EQ(out.fblMajor, 2);
    EXPECT_EQ(out.fblMinor, 3);
    EXPECT_EQ(out.fblState, QStringLiteral("Alle"));
    EXPECT_EQ(out.description, QStringLiteral("Lageplan"));
    EXPECT_EQ(out.author, QStringLiteral("Anna"));
    EXPECT_EQ(out.organisation, QStringLiteral("Amt"));
    EXPECT_EQ(out.authorisation, QStringLiteral("frei"));
    ASSERT_EQ(out.points.size(), 1u);
    EXPECT_EQ(out.points[0].name, QStringLiteral("P1"));
    EXPECT_EQ(out.points[0].mapping, QStringLiteral("Punkt"));
    EXPECT_EQ(out.points[0].size, 0.5);
    EXPECT_EQ(out.points[0].rotation, 1.25);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].vertices.size(), 2u);
    EXPECT_EQ(out.lines[0].vertices[1].x, 5.0);
    ASSERT_EQ(out.areas.size(), 1u);
    EXPECT_EQ(out.areas[0].mapping, QStringLiteral("Fläche"));
    ASSERT_EQ(out.texts.size(), 1u);
    EXPECT_EQ(out.texts[0].fontCode, 12);
    EXPECT_EQ(out.texts[0].horizontalAlignment, 3);
    EXPECT_EQ(out.texts[0].verticalAlignment, 2);
    ASSERT_EQ(out.trees.size(), 1u);
    EXPECT_EQ(out.trees[0].info.attributes, QStringLiteral("a|b"));
    ASSERT_EQ(out.slopes.size(), 1u);
    EXPECT_EQ(out.slopes[0].lower.size(), 2u);
}

// SaveToXML throws where OpenFile reports: the recorder stays empty through both parts. The caller
// has to catch std::runtime_error around every save.
TEST_F(KxOkstraFileTest, SavingWithoutTheClassLibraryOrDataSetThrows)
{
    {
        // This block must stay ahead of the session below, because the session would make the
        // library available. Opening and InitForSave go through without it; the lack of it shows
        // only on saving.
        KxOkstraFile file(false, false, false, false, &feedback);
        file.OpenFile(dir.filePath(QStringLiteral("neu.xml")), 4);
        file.InitForSave();
        // Written out instead of EXPECT_THROW because the text of the exception is compared as
        // well. An exception of another type would leave the test body and be reported as a
        // failure by the framework.
        try {
            file.SaveToXML();
            ADD_FAILURE() << "SaveToXML wrote without the class library";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(QString::fromUtf8(failure.what()), KxOkstraFile::LibraryMissingText());
        }
    }
    KxOklabiTestSession session;
    KxOkstraFile reading(false, false, false, false, &feedback);
    ASSERT_EQ(reading.OpenFile(Existing(QStringLiteral("alt.xml")), 1), 1);
    // InitForSave makes no data set for a file opened with mode 1, so both the PlanWrite call and
    // SaveToXML after it have to fail although the library is there.
    reading.InitForSave();
    EXPECT_FALSE(reading.PlanWriteSlope({}, {})) << "a file opened for reading takes no plan objects";
    EXPECT_THROW(reading.SaveToXML(), std::runtime_error);
    EXPECT_TRUE(session.written.empty());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "writing failures are the caller's to report";
}

// DTMGetList does the reading of the models: it asks the library once, keeps the result, and takes
// over version and meta data from the file, which GetSchemaVersion and GetMetaData then return.
TEST_F(KxOkstraFileTest, TheModelsOfAFileAreListedWithTheHeaderOfTheFile)
{
    KxOklabiTestSession session;
    session.dtmsToRead.schemaVersion = QStringLiteral("2.017");
    session.dtmsToRead.description = QStringLiteral("Gelände Ortsumgehung");
    session.dtmsToRead.author = QStringLiteral("Meier");
    session.dtmsToRead.organisation = QStringLiteral("Vermessung AG");
    session.dtmsToRead.authorisation = QStringLiteral("LBV");
    session.dtmsToRead.models = {OkstraDtmModelNamed("Urgelände", "a", 2), OkstraDtmModelNamed("Planum", "b", 3)};
    const QString path = Existing(QStringLiteral("dgm.cte"));
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_EQ(file.OpenFile(path, 1), 1);
    EXPECT_EQ(file.GetName(0), path);

    // Five entries beforehand and two models in the file: the list is replaced, not extended to
    // seven.
    std::vector<OK_DTM> models(5);
    ASSERT_EQ(file.DTMGetList(models), 2);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[1].name, QStringLiteral("Planum"));
    EXPECT_EQ(models[1].typeText, QStringLiteral("Dreiecksvermaschung"));
    EXPECT_EQ(models[1].reference, QStringLiteral("b"));
    EXPECT_EQ(file.DTMGetList(models), 2) << "a second listing does not read the file again";
    // Two listings, one read. The models are kept in the file object after the first call.
    ASSERT_EQ(session.dtmReads.size(), 1u);
    EXPECT_EQ(session.dtmReads[0].path, path);
    EXPECT_FALSE(session.dtmReads[0].xml);

    int major = 0;
    int minor = 0;
    EXPECT_EQ(file.GetSchemaVersion(&major, &minor), QStringLiteral("2.017"));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 17);
    QString description, author, organisation, authorisation;
    file.GetMetaData(&description, &author, &organisation, &authorisation);
    EXPECT_EQ(description, QStringLiteral("Gelände Ortsumgehung"));
    EXPECT_EQ(author, QStringLiteral("Meier"));
    EXPECT_EQ(organisation, QStringLiteral("Vermessung AG"));
    EXPECT_EQ(authorisation, QStringLiteral("LBV"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Models have 2, 3 and 4 triangles, so the count alone tells which one was loaded. The last two
// share the name "Planum", which forces DTMLoad to tell them apart by the reference.
TEST_F(KxOkstraFileTest, LoadingAModelHandsOutItsTrianglesAndBreaklines)
{
    KxOklabiTestSession session;
    session.dtmsToRead.models = {OkstraDtmModelNamed("Urgelände", "a", 2), OkstraDtmModelNamed("Planum", "b", 3),
                                 OkstraDtmModelNamed("Planum", "c", 4)};
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_EQ(file.OpenFile(Existing(QStringLiteral("dgm.xml")), 1), 1);
    std::vector<OK_DTM> models;
    ASSERT_EQ(file.DTMGetList(models), 3);
    // Prefilled with nine entries to show that the getters empty the vector when no model is
    // loaded.
    std::vector<OK_DTMTRIANGLE> triangles(9);
    std::vector<OK_DTMBREAKLINE> breaklines(9);
    EXPECT_EQ(file.DTMGetTriangles(triangles), 0) << "nothing before a model is loaded";
    EXPECT_TRUE(triangles.empty());
    EXPECT_EQ(file.DTMGetBreaklines(breaklines), 0);

    ASSERT_TRUE(file.DTMLoad(models[2])) << "the second model of the same name, told by its reference";
    EXPECT_EQ(file.DTMGetTriangles(triangles), 4);
    ASSERT_EQ(triangles.size(), 4u);
    // The code of 'c' is 99, so the fourth triangle has the number 9903. This proves that the
    // triangles are those of the model with reference "c" and in their original order.
    EXPECT_EQ(triangles[3].number, 100 * 'c' + 3);
    EXPECT_EQ(file.DTMGetBreaklines(breaklines), 1);
    EXPECT_EQ(breaklines.at(0).name, QStringLiteral("Planum-BK"));

    // Keeps the name of an existing model and changes the reference only, so a search by name
    // would wrongly succeed.
    OK_DTM unknown = models[0];
    unknown.reference = QStringLiteral("z");
    EXPECT_FALSE(file.DTMLoad(unknown));
    // Four triangles were loaded just before. A failed DTMLoad has to drop them, or the caller
    // would go on with the triangles of another model.
    EXPECT_EQ(file.DTMGetTriangles(triangles), 0) << "a failed load leaves no model loaded";
    EXPECT_TRUE(session.dtmReads.at(0).xml);
}

// The same two kinds of exception as when opening, but raised at the later read that DTMGetList
// starts. The caller gets an empty list and 0, and the user exactly one message.
TEST_F(KxOkstraFileTest, LibraryFailuresWhileListingGiveNoModelsAndMessages8001And8003)
{
    struct Case
    {
        std::function<void()> failure;
        unsigned textId;
        const char* text;
    };
    const QString path = Existing(QStringLiteral("dgm.cte"));
    const Case cases[] = {
        {KxOklabiTestSession::ThrowsAusnahme(QStringLiteral("Objektart unbekannt")), 8001u,
         "Ausnahme in der Oklabi: Objektart unbekannt\n\nDas Einlesen wird abgebrochen."},
        {KxOklabiTestSession::ThrowsStandard("kaputt"), 8003u,
         "Ausnahme in KxOkstraFile: kaputt\n\nDas Einlesen der Datei %1 wird abgebrochen."},
    };
    for (const Case& c : cases) {
        // One recorder for each round, so that index 0 is the message of this round. It comes
        // first because the file holds its address.
        KxRecordingFeedback recorded;
        KxOklabiTestSession session;
        session.dtmsToRead.models = {OkstraDtmModelNamed("Urgelände", "a", 2)};
        KxOkstraFile file(false, false, false, false, &recorded);
        ASSERT_EQ(file.OpenFile(path, 1), 1);
        // Set only after OpenFile has succeeded; set earlier, it would already make the opening
        // fail and DTMGetList would not be tested.
        session.failRead = c.failure;
        std::vector<OK_DTM> models(1);
        EXPECT_EQ(file.DTMGetList(models), 0) << c.text;
        EXPECT_TRUE(models.empty());
        ASSERT_EQ(recorded.Questions().size(), 1) << c.text;
        EXPECT_EQ(recorded.Questions().at(0).question.textId, c.textId);
        EXPECT_EQ(recorded.Questions().at(0).question.module, QStringLiteral("Okstra"));
        // Uses replace() and not arg(), because the first text has no place holder: replace()
        // leaves it unchanged, where arg() would warn about a missing argument.
        EXPECT_EQ(recorded.Messages().at(0), QString::fromUtf8(c.text).replace(QStringLiteral("%1"), path));
    }
}

// Covers the order for writing a terrain model: open with mode 4, set the header, DTMSet,
// triangles and breaklines, DTMCloseFile. The calls before the last one only collect, and closing
// hands everything to the library in one piece.
TEST_F(KxOkstraFileTest, AModelIsWrittenWithTheHeaderWhenTheFileIsClosed)
{
    struct Case
    {
        const char* name;
        bool xml;
    };
    for (const Case& c : {Case{"neu.cte", false}, Case{"neu.XML", true}}) {
        KxOklabiTestSession session;
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(path, 4), 1);
        // Switched off here and on again just before closing. The output is expected to say true,
        // so the last value before closing counts.
        file.ShowProgress(0);
        file.SetSchemaVersion(QStringLiteral("2.017"));
        file.SetMetaData(QStringLiteral("Beschreibung"), QStringLiteral("Autor"), QStringLiteral("Firma"),
                         QStringLiteral("Amt"));
        // Type text and reference are filled in only to show that they are dropped; the output
        // must have them empty.
        EXPECT_TRUE(file.DTMSet({QStringLiteral("neu.cte"), QStringLiteral("Gelände"), QStringLiteral("5"),
                                 QStringLiteral("nicht geschrieben"), QStringLiteral("nicht geschrieben")}));
        std::vector<OK_DTMTRIANGLE> triangles(2);
        triangles[0].number = 7;
        triangles[1].number = 9;
        // Three triangles with the number 9, then a list of two with 7 and 9. The output has to
        // hold 7 and 9 only; adding to the first list would give five.
        EXPECT_TRUE(file.DTMAddTriangles({triangles[1], triangles[1], triangles[1]}));
        EXPECT_TRUE(file.DTMAddTriangles(triangles)) << "the second list replaces the first";
        EXPECT_TRUE(file.DTMAddBreaklines({OK_DTMBREAKLINE{QString(), {{1, 2, 3}, {4, 5, 6}}}}));
        EXPECT_TRUE(session.dtmsWritten.empty()) << "nothing is written before the file is closed";
        file.ShowProgress(1);
        EXPECT_EQ(file.DTMCloseFile(0), 1) << c.name;

        ASSERT_EQ(session.dtmsWritten.size(), 1u) << c.name;
        const KxOklabiTestSession::DtmWrite& written = session.dtmsWritten[0];
        EXPECT_EQ(written.path, path);
        EXPECT_EQ(written.xml, c.xml) << c.name;
        const KxOkstraDtmOutput& output = written.output;
        EXPECT_EQ(output.schemaVersion, QStringLiteral("2.017"));
        EXPECT_EQ(output.schemaMajor, 2);
        EXPECT_EQ(output.schemaMinor, 17);
        EXPECT_EQ(output.description, QStringLiteral("Beschreibung"));
        EXPECT_EQ(output.author, QStringLiteral("Autor"));
        EXPECT_EQ(output.organisation, QStringLiteral("Firma"));
        EXPECT_EQ(output.authorisation, QStringLiteral("Amt"));
        EXPECT_TRUE(output.showProgress);
        EXPECT_EQ(output.model.name, QStringLiteral("neu.cte"));
        EXPECT_EQ(output.model.description, QStringLiteral("Gelände"));
        EXPECT_EQ(output.model.typeKey, QStringLiteral("5"));
        EXPECT_TRUE(output.model.typeText.isEmpty()) << "only name, description and type key are taken";
        EXPECT_TRUE(output.model.reference.isEmpty());
        ASSERT_EQ(output.triangles.size(), 2u);
        EXPECT_EQ(output.triangles[0].number, 7);
        EXPECT_EQ(output.triangles[1].number, 9);
        ASSERT_EQ(output.breaklines.size(), 1u);
        ASSERT_EQ(output.breaklines[0].points.size(), 2u);
        EXPECT_EQ(output.breaklines[0].points[1].z, 6.0);
        // The second close returns 1 as well, so callers may close twice without checking, and the
        // number of writes stays at one.
        EXPECT_EQ(file.DTMCloseFile(0), 1) << "a closed file is not written again";
        EXPECT_EQ(session.dtmsWritten.size(), 1u);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// On a file opened for reading the collecting calls answer false, while DTMCloseFile still returns
// 1: having nothing to write counts as success.
TEST_F(KxOkstraFileTest, AFileReadTakesNoModelToWrite)
{
    KxOklabiTestSession session;
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_EQ(file.OpenFile(Existing(QStringLiteral("dgm.cte")), 1), 1);
    EXPECT_FALSE(file.DTMSet(OK_DTM{}));
    EXPECT_FALSE(file.DTMAddTriangles(std::vector<OK_DTMTRIANGLE>(1)));
    EXPECT_FALSE(file.DTMAddBreaklines(std::vector<OK_DTMBREAKLINE>(1)));
    EXPECT_EQ(file.DTMCloseFile(0), 1);
    EXPECT_TRUE(session.dtmsWritten.empty());
    std::vector<OK_DTM> models;
    EXPECT_EQ(file.DTMGetList(models), 0) << "a closed file lists nothing";
}

TEST_F(KxOkstraFileTest, WritingFailuresWriteNothingAndGiveMessages8002And8004)
{
    const QString path = dir.filePath(QStringLiteral("neu.cte"));
    // The smallest complete run of writing a model. It returns what DTMCloseFile returns, since
    // that is where the write, and thus the failure, takes place. OpenFile must succeed in all
    // three situations, even without the library.
    const auto writeOneTriangle = [&path](KxOkstraFile& file) {
        EXPECT_EQ(file.OpenFile(path, 4), 1);
        file.SetSchemaVersion(QStringLiteral("1.015"));
        file.DTMSet({QStringLiteral("neu.cte"), QString(), QStringLiteral("1"), QString(), QString()});
        file.DTMAddTriangles(std::vector<OK_DTMTRIANGLE>(1));
        return file.DTMCloseFile(0);
    };
    {
        // No session in this block, so the write fails for want of the library. That is reported
        // as 8004 with the path, and not thrown as SaveToXML does.
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(writeOneTriangle(file), 0) << "without the class library";
    }
    {
        KxOklabiTestSession session;
        session.failWrite = KxOklabiTestSession::ThrowsAusnahme(QStringLiteral("Schreibfehler"));
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(writeOneTriangle(file), 0);
        EXPECT_TRUE(session.dtmsWritten.empty());
    }
    {
        KxOklabiTestSession session;
        // On writing, a standard exception thrown in the library gets the same wording as the
        // library's own and no path. On reading it is reported under KxOkstraFile with the path
        // instead.
        session.failWrite = KxOklabiTestSession::ThrowsStandard("Platte voll");
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(writeOneTriangle(file), 0);
    }
    // Checked once for all three runs: no failure may leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 8004u);
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(feedback.Messages().at(0), QStringLiteral("Ausnahme in KxOkstraFile: %1\n\nDas Schreiben auf Datei %2 "
                                                        "wird abgebrochen.")
                                             .arg(KxOkstraFile::LibraryMissingText(), path));
    EXPECT_EQ(feedback.Questions().at(1).question.textId, 8002u);
    EXPECT_EQ(feedback.Messages().at(1),
              QStringLiteral("Ausnahme in der Oklabi: Schreibfehler\n\nDas Schreiben wird abgebrochen."));
    EXPECT_EQ(feedback.Messages().at(2),
              QStringLiteral("Ausnahme in der Oklabi: Platte voll\n\nDas Schreiben wird abgebrochen."));
}
