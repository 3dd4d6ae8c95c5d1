// Renaming points by a table of old and new names: the file lines (comma or quotes, comments, errors with their
// line number), the checks that tick offending rows and ask, the duplicate checks that stop the run before any
// change, the renaming as one undo step and the written table.

#include "KxCoorTestSupport.h"
#include "KxTestEnv.h"

#include "ptnames/KxRenameTable.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
using Row = KxRenameTable::Row;

// Each test fills a fresh project through AddNamed and gives it, with a recording feedback object,
// to a KxRenameTable. Rows come from ReadTable or straight from Rows, and in most tests go through
// Apply, after which the point names, the ticks left in the rows and the recorded messages are
// compared. The fixture installs its own services before the test body and puts the former ones
// back afterwards, so a setting changed through m_services applies only while that test runs.
class KxRenameTableTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = KxCoreServices::Install(&m_services); }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    // The order of the names becomes the order of the points, so the test code can use a name's
    // place in the list as its point index. x is raised before it is used: three names give points
    // at x 10, 20 and 30, and no two points coincide.
    static void AddNamed(KxCoorBase& project, const QStringList& names)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 0.0;
        for (const QString& name : names)
            points.push_back({name, x += 10.0, 20.0, 5.0, 7, QString(), QString()});
        kxcoortest::AddPoints(project, points);
    }
    static QStringList Names(const KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        return names;
    }
    // Rows start with point -1 and no tick, as if nothing had been looked up yet. The tests that
    // pass them straight to Apply therefore also show that it finds the points by their old names.
    static std::vector<Row> Rows(const std::vector<std::pair<const char*, const char*>>& pairs)
    {
        std::vector<Row> rows;
        for (const auto& [from, to] : pairs)
            rows.push_back({QString::fromUtf8(from), QString::fromUtf8(to), -1, false});
        return rows;
    }
    static std::vector<bool> Ticks(const std::vector<Row>& rows)
    {
        std::vector<bool> ticks;
        for (const Row& row : rows)
            ticks.push_back(row.ticked);
        return ticks;
    }

    KxCoreServices m_services;

private:
    // Holds what Install returned in SetUp, only to hand it back in TearDown.
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxRenameTableTest, LinesReadAsPairsCommentsOrErrors)
{
    struct Case
    {
        const char* line;
        // 1 stands for a pair, 0 for a line that yields nothing and is no error, -1 for an error.
        int kind;
        const char* oldName;
        const char* newName;
    };
    // Blanks around comma fields are dropped and a third field is ignored, while quotes keep inner
    // blanks, as in P 1. A line with an old name but no new one counts as 0, not as an error. Only
    // 12 A12, with neither comma nor quotes between its two names, gives -1.
    const Case cases[] = {
        {"10,A10", 1, "10", "A10"},
        {" 13 , A13 , Rest", 1, "13", "A13"},
        {"\"11\" \"A11\"", 1, "11", "A11"},
        {"\"P 1\"\"Q 1\"", 1, "P 1", "Q 1"},
        {"! comment, with comma", 0, "", ""},
        {"", 0, "", ""},
        {"10,", 0, "", ""},
        {"\"11\"", 0, "", ""},
        {"12 A12", -1, "", ""},
    };
    for (const Case& c : cases) {
        QString oldName, newName;
        const int kind = KxRenameTable::ParseLine(QString::fromUtf8(c.line), oldName, newName);
        EXPECT_EQ(kind, c.kind) << c.line;
        if (kind != 1) continue;
        EXPECT_EQ(oldName, QString::fromUtf8(c.oldName)) << c.line;
        EXPECT_EQ(newName, QString::fromUtf8(c.newName)) << c.line;
    }
}

TEST_F(KxRenameTableTest, AFileIsReadInOrderAndItsErrorLineReportedWithItsNumber)
{
    QFile file(kxtest::DataPath(QStringLiteral("ptnames/renametable_mixed.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    KxCoorBase project;
    AddNamed(project, {"10", "11", "13"});
    KxRecordingFeedback feedback;
    KxRenameTable table(project, feedback);
    std::vector<Row> rows;
    const std::vector<int> errors = table.ReadTable(QString::fromUtf8(file.readAll()), rows);
    // The bad line does not end the reading: its number goes into the returned list and into one
    // note, and the three usable rows are still delivered.
    EXPECT_EQ(errors, std::vector<int>{5});
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("(Zeile 5)"))) << feedback.Notes()[0].toStdString();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].oldName + u'>' + rows[0].newName, QStringLiteral("10>A10"));
    EXPECT_EQ(rows[1].oldName + u'>' + rows[1].newName, QStringLiteral("11>A11"));
    EXPECT_EQ(rows[2].oldName + u'>' + rows[2].newName, QStringLiteral("13>A13"));
    // ReadTable also looks up the point of each old name; 13 was added third, so its index is 2.
    EXPECT_EQ(rows[2].point, 2);

    // The result is a success flag and not a count: three points are renamed here and it is still
    // 1.
    ASSERT_EQ(table.Apply(rows), 1);
    EXPECT_EQ(Names(project), (QStringList{"A10", "A11", "A13"}));
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(project), (QStringList{"10", "11", "13"}));
    EXPECT_EQ(project.CanUndo(), 0) << "one step for the whole table";
}

TEST_F(KxRenameTableTest, OffendingRowsAreTickedAndSkippedOnlyWhenTheUserAgrees)
{
    struct Case
    {
        const char* what;
        // Given to every question of the run: 1 agrees, -2 refuses.
        std::int64_t answer;
        int renamed;
        QStringList names;
    };
    const Case cases[] = {
        {"agreed", 1, 1, {"B1", "2", "3"}},
        {"declined", -2, 0, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        AddNamed(project, {"1", "2", "3"});
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        KxRenameTable table(project, feedback);
        // Only the first row is usable. The second keeps its name, the third has an empty new name
        // and the fourth names a point that the project lacks, which is also the order in which
        // the questions are expected.
        std::vector<Row> rows = Rows({{"1", "B1"}, {"2", "2"}, {"3", ""}, {"9", "B9"}});
        EXPECT_EQ(table.Apply(rows), c.renamed) << c.what;
        EXPECT_EQ(Names(project), c.names) << c.what;
        // The ticks are the same for both answers. Even when the first refusal ends the questions,
        // the empty and the unknown row are marked too.
        EXPECT_EQ(Ticks(rows), (std::vector<bool>{false, true, true, true})) << c.what;
        const QStringList messages = feedback.Messages();
        ASSERT_FALSE(messages.isEmpty()) << c.what;
        EXPECT_EQ(messages[0], QStringLiteral("Alter und neuer Punktname 2 sind identisch. Sollen solche Einträge "
                                              "ignoriert werden?"));
        if (c.renamed) {
            ASSERT_EQ(messages.size(), 3);
            EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Es gibt leere Punktnamen")));
            EXPECT_EQ(messages[2], QStringLiteral("Der alte Punktname 9 kommt im Projekt nicht vor. Sollen solche "
                                                  "Einträge ignoriert werden?"));
        } else {
            EXPECT_EQ(messages.size(), 1) << "a refusal ends the check";
        }
    }
}

TEST_F(KxRenameTableTest, DuplicatesStopTheRunBeforeAnyChange)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> pairs;
        int max8;
        std::vector<bool> ticks;
        const char* message;
    };
    // In the third case point 3 is not in the table and keeps its name, so 1 may not become 3. In
    // the last case the cut must keep the last eight characters: 1_ABCDEFGH and 2_ABCDEFGH both
    // become ABCDEFGH, whereas their first eight, 1_ABCDEF and 2_ABCDEF, would differ. The message
    // still shows the full name.
    const Case cases[] = {
        {"two rows with one new name",
         {{"1", "N"}, {"2", "X"}, {"3", "N"}},
         0,
         {true, false, true},
         "Der neue Punktname N (und evtl. weitere) kommt in der Dialogliste mehrfach vor."},
        {"one old name twice",
         {{"1", "A"}, {"1", "B"}},
         0,
         {true, true},
         "Der alte Punktname 1 (und evtl. weitere) kommt in der Dialogliste mehrfach vor."},
        {"a new name a point keeps",
         {{"1", "3"}},
         0,
         {true},
         "Der neue Punktname 3 (und evtl. weitere) kommt in der Dialogliste mehrfach vor."},
        {"names equal after the cut to eight",
         {{"1", "1_ABCDEFGH"}, {"2", "2_ABCDEFGH"}},
         1,
         {true, true},
         "Der neue Punktname 1_ABCDEFGH (und evtl. weitere) kommt in der Dialogliste mehrfach vor."},
    };
    for (const Case& c : cases) {
        m_services.SetSetting(c.max8, KxCoreServices::kMax8);
        KxCoorBase project;
        AddNamed(project, {"1", "2", "3"});
        KxRecordingFeedback feedback;
        KxRenameTable table(project, feedback);
        std::vector<Row> rows = Rows(c.pairs);
        EXPECT_EQ(table.Apply(rows), 0) << c.what;
        EXPECT_EQ(Names(project), (QStringList{"1", "2", "3"})) << c.what;
        EXPECT_EQ(project.CanUndo(), 0) << c.what;
        EXPECT_EQ(Ticks(rows), c.ticks) << c.what;
        ASSERT_EQ(feedback.Messages().size(), 1) << c.what;
        EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8(c.message)) << c.what;
    }
    m_services.SetSetting(0, KxCoreServices::kMax8);
}

TEST_F(KxRenameTableTest, SwappedNamesAreRenamedInOneStep)
{
    KxCoorBase project;
    AddNamed(project, {"1", "2", "3"});
    KxRecordingFeedback feedback;
    KxRenameTable table(project, feedback);
    // Each new name is already in the project, but its holder gives it up in the same table, so
    // this is no duplicate. The result must not depend on the row order: renaming 1 to 2 first and
    // then searching for 2 by name would meet two points.
    std::vector<Row> rows = Rows({{"1", "2"}, {"2", "1"}});
    ASSERT_EQ(table.Apply(rows), 1);
    EXPECT_EQ(Names(project), (QStringList{"2", "1", "3"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRenameTableTest, TheWrittenTableReadsBackAsItsUsableRows)
{
    KxCoorBase project;
    AddNamed(project, {"1", "2"});
    KxRecordingFeedback feedback;
    KxRenameTable table(project, feedback);
    // The leading blank of the first old name is gone in the written text, and the row with the
    // empty new name is left out. So old name 2 appears once in the file although two rows carry
    // it.
    std::vector<Row> rows = Rows({{" 1", "A 1"}, {"2", ""}, {"2", "B2"}});
    for (Row& row : rows)
        row.point = table.PointOf(row.oldName);
    const QString text = KxRenameTable::WriteTable(rows, QStringLiteral("geschrieben"));
    // The three heading lines begin with an exclamation mark, which ParseLine takes as a comment.
    // That is why the text reads back without errors and with just two rows.
    const QString hyphens = QStringLiteral("!") + QString(85, u'-');
    EXPECT_EQ(text, hyphens + QStringLiteral("\n! geschrieben\n") + hyphens + QStringLiteral("\n1,A 1\n2,B2\n"));
    std::vector<Row> back;
    EXPECT_TRUE(table.ReadTable(text, back).empty());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].newName, QStringLiteral("A 1"));
    EXPECT_EQ(back[1].point, 1);
}
} // namespace
