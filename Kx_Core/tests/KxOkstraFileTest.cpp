// KxOkstraFile: opening for reading (the form from the extension, the refusals and messages), the plan records of
// a read file, and collecting and writing the plan objects of a new file, with the class library as a test double
// (KxOklabiTestSession) and without one.

#include "okstra/KxOkstraFile.h"

#include "KxOklabiTestSession.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class KxOkstraFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// A file of the name in the test folder (the double does not read it; it only has to exist).
    QString Existing(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<okstra/>");
        return path;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

tagPOLYVERTEX OkstraFileVertex(double x, double y)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    return v;
}
} // namespace

TEST_F(KxOkstraFileTest, ReadingWithoutTheClassLibraryFailsWithMessage8003)
{
    const QString path = Existing(QStringLiteral("plan.xml"));
    KxOkstraFile file(true, true, true, true, &feedback);
    EXPECT_EQ(file.OpenFile(path, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().at(0).question;
    EXPECT_EQ(question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(question.textId, 8003u);
    EXPECT_EQ(question.Message(), QStringLiteral("Ausnahme in KxOkstraFile: %1\n\nDas Einlesen der Datei %2 wird "
                                                 "abgebrochen.")
                                      .arg(KxOkstraFile::LibraryMissingText(), path));
    EXPECT_TRUE(KxOkstraFile::LibraryMissingText().contains(QStringLiteral("nicht verfügbar")));
    EXPECT_FALSE(file.PlanLoadData()) << "nothing was read";
}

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
    const Case cases[] = {{"a.xml", true},  {"b.XML", true}, {"c.Xml", true},   {"d.cte", false},
                          {"e.txt", false}, {"f", false},    {"xml.cte", false}};
    for (const Case& c : cases) {
        KxOklabiTestSession session;
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(Existing(QString::fromUtf8(c.name)), 1), 1) << c.name;
        ASSERT_EQ(session.reads.size(), 1u) << c.name;
        EXPECT_EQ(session.reads[0].xml, c.xml) << c.name;
        EXPECT_EQ(file.IsXml(), c.xml ? 1 : 0) << c.name;
        EXPECT_EQ(file.IsReading(), 1) << c.name;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxOkstraFileTest, LibraryFailuresWhileReadingGiveMessages8001And8003)
{
    const QString path = Existing(QStringLiteral("plan.cte"));
    {
        KxOklabiTestSession session;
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

    std::vector<OK_PLANPOINT> points(7);
    EXPECT_EQ(file.PlanGetPoints(points), 0) << "nothing before PlanLoadData";
    EXPECT_TRUE(points.empty());
    ASSERT_TRUE(file.PlanLoadData());
    EXPECT_EQ(file.PlanGetPoints(points), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, QStringLiteral("P1"));
    EXPECT_EQ(points[1].x, 10.0);
    EXPECT_EQ(points[1].y, 1e100) << "missing numbers stay marked";
    std::vector<OK_PLANLINE> lines;
    EXPECT_EQ(file.PlanGetLines(lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].vertices.size(), 2u);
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
    const Case cases[] = {{"1.014", 1, 14}, {"2.017", 2, 17}, {"3", 3, 0}, {"1.007", 1, 7}};
    for (const Case& c : cases) {
        KxOkstraFile file(false, false, false, false, &feedback);
        file.SetSchemaVersion(QString::fromUtf8(c.text));
        int major = -1;
        int minor = -1;
        EXPECT_EQ(file.GetSchemaVersion(&major, &minor), QString::fromUtf8(c.text));
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(file.GetSchemaVersion(nullptr, nullptr), QString::fromUtf8(c.text)) << "null pointers: the text only";
    }
}

TEST_F(KxOkstraFileTest, WritingCollectsThePlanObjectsAndSaveToXmlHandsThemOver)
{
    KxOklabiTestSession session;
    const QString path = dir.filePath(QStringLiteral("neu.cte"));
    KxOkstraFile file(false, false, false, false, &feedback);
    EXPECT_EQ(file.OpenFile(path, 4), 1);
    EXPECT_TRUE(session.reads.empty()) << "nothing is read for writing";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(file.IsXml(), 0);
    EXPECT_FALSE(file.PlanWritePoint(QStringLiteral("P0"), 1, 2, 3, QStringLiteral("m"), 1, 0))
        << "no data set before InitForSave";
    file.SetSchemaVersion(QStringLiteral("1.014"));
    file.SetFblVersion(2, 3, QStringLiteral("Alle"));
    file.SetMetaData(QStringLiteral("Lageplan"), QStringLiteral("Anna"), QStringLiteral("Amt"), QStringLiteral("frei"));
    file.InitForSave();
    EXPECT_TRUE(file.PlanWritePoint(QStringLiteral("P1"), 1, 2, 3, QStringLiteral("Punkt"), 0.5, 1.25));
    EXPECT_TRUE(file.PlanWritePolyline({OkstraFileVertex(0, 0), OkstraFileVertex(5, 0)}, QStringLiteral("Linie")));
    EXPECT_TRUE(file.PlanWriteArea({OkstraFileVertex(0, 0)}, QStringLiteral("Fläche")));
    EXPECT_TRUE(file.PlanWriteText(QStringLiteral("Haus"), 4, 5, 6, QStringLiteral("Text"), 2.5, 0.5, 12, 3, 2));
    tag_OBJINFO info;
    info.attributes = QStringLiteral("a|b");
    EXPECT_TRUE(file.PlanWriteTree(QStringLiteral("B1"), 7, 8, 9, info));
    EXPECT_TRUE(file.PlanWriteSlope({OkstraFileVertex(0, 0)}, {OkstraFileVertex(0, 1), OkstraFileVertex(1, 1)}));
    EXPECT_TRUE(session.written.empty()) << "nothing written before SaveToXML";
    file.SaveToXML();

    ASSERT_EQ(session.written.size(), 1u);
    EXPECT_EQ(session.written[0].first, path);
    const KxOkstraPlanOutput& out = session.written[0].second;
    EXPECT_EQ(out.schemaVersion, QStringLiteral("1.014"));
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

TEST_F(KxOkstraFileTest, SavingWithoutTheClassLibraryOrDataSetThrows)
{
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        file.OpenFile(dir.filePath(QStringLiteral("neu.xml")), 4);
        file.InitForSave();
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
    reading.InitForSave();
    EXPECT_FALSE(reading.PlanWriteSlope({}, {})) << "a file opened for reading takes no plan objects";
    EXPECT_THROW(reading.SaveToXML(), std::runtime_error);
    EXPECT_TRUE(session.written.empty());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "writing failures are the caller's to report";
}
