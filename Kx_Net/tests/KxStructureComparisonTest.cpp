// The structure comparison: a folder of levelling epoch files (dated by their first line or their extension), a
// project file dated by its name, files that are left out; the epochs by date with the first and the last two
// ticked; the list of two or three epochs with its fields, and the messages of a wrong choice.

#include "KxNetListFile.h"
#include "KxTestEnv.h"
#include "deformation/KxStructureComparison.h"
#include "deformation/KxStructureEpochFile.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>

namespace kxstructurecomparisontest
{
double Day(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

QString Folder()
{
    return kxtest::DataPath(QStringLiteral("structures/Track7.A/Bridge.North"));
}

// The project file of the folder as its reader hands it over: no stored time, two marks.
bool ReadProject(const QString&, KxStructureEpoch& epoch)
{
    epoch.observer = QStringLiteral("Projekt");
    epoch.airTemperature = 20;
    epoch.marks = {{QStringLiteral("M1"), 101.232, QStringLiteral("aus Projekt")},
                   {QStringLiteral("M2"), 99.498, QString()}};
    return true;
}

TEST(KxStructureComparison, FolderEpochsByDateWithTheirDefaultTicks)
{
    KxStructureComparison comparison;
    ASSERT_EQ(comparison.ReadFolder(Folder(), ReadProject), 4u);
    const std::vector<KxStructureEpoch>& epochs = comparison.GetEpochs();
    const std::pair<const char*, double> expected[] = {
        {"MESS.12B", Day(2012, 11, 1)},   // no date line: the extension
        {"TRUNC.176", Day(2017, 6, 3)},   // a truncated file keeps what it has
        {"BR_201805.KX", Day(2018, 5, 1)}, // no stored time: the name
        {"MESS.185", Day(2018, 5, 15)},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(epochs[i].fileName, QString::fromLatin1(expected[i].first)) << i;
        EXPECT_DOUBLE_EQ(epochs[i].time, expected[i].second) << i;
    }
    EXPECT_EQ(comparison.DefaultTicks(), (std::vector<bool>{true, false, true, true}));
    // Without a project reader project files are left out; so are files without "_" and other extensions anyway.
    EXPECT_EQ(comparison.ReadFolder(Folder(), nullptr), 3u);
    EXPECT_TRUE(epochs.empty() || epochs.front().fileName != u"PROJEKT.KX");
}

TEST(KxStructureComparison, LevellingFileInItsColumns)
{
    KxStructureEpoch epoch;
    ASSERT_TRUE(KxStructureEpochFile::Read(Folder() + QStringLiteral("/MESS.12B"), epoch));
    EXPECT_EQ(epoch.observer, QStringLiteral("Huber"));
    EXPECT_EQ(epoch.airTemperature, 4.5);
    EXPECT_EQ(epoch.concTemperature, 7.25);
    ASSERT_EQ(epoch.marks.size(), 3u) << "a mark without height is skipped";
    EXPECT_EQ(epoch.marks[0].name, QStringLiteral("M1"));
    EXPECT_EQ(epoch.marks[0].height, 101.2345);
    EXPECT_EQ(epoch.marks[0].remark, QStringLiteral("Pfeiler Nord|alt"));
    EXPECT_EQ(epoch.marks[2].name, QStringLiteral("MARKLONGNA")) << "ten columns; 11 to 19 are not read";
    EXPECT_EQ(epoch.marks[2].remark, QStringLiteral("gekürzt"));
    struct NameCase
    {
        const char* name;
        bool levelling, project;
    } const names[] = {{"A.12B", true, false}, {"A.185", true, false}, {"A.12D", false, false},
                       {"A.1B", false, false}, {"BR_201805.KX", false, true}, {"br_1.kx", false, true},
                       {"PROJEKT.KX", false, false}};
    for (const NameCase& c : names) {
        EXPECT_EQ(KxStructureEpochFile::IsLevellingName(QString::fromLatin1(c.name)), c.levelling) << c.name;
        EXPECT_EQ(KxStructureEpochFile::IsProjectName(QString::fromLatin1(c.name)), c.project) << c.name;
    }
}

struct ListRun
{
    explicit ListRun(const std::vector<bool>& ticks)
    {
        comparison.ReadFolder(Folder(), ReadProject);
        result = comparison.Compare(ticks, Day(2027, 1, 3), reports, feedback);
    }
    QString Field(const QString& key, int n = 0) const
    {
        int seen = 0;
        for (const QString& line : reports.log)
            if (line.section(u'=', 0, 0) == key && seen++ == n) return line.section(u'=', 1);
        return QStringLiteral("<none>");
    }
    KxStructureComparison comparison;
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    int result = -1;
};

TEST(KxStructureComparison, TwoEpochsStandAsTheFirstAndTheThird)
{
    ListRun run({true, false, false, true}); // 12B and 185
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(run.reports.log.front(), QStringLiteral("Load Geo.CompareStructs 1"));
    EXPECT_EQ(run.Field(QStringLiteral("$TRACK")), QStringLiteral("Track7"));
    EXPECT_EQ(run.Field(QStringLiteral("$STRUCT")), QStringLiteral("Bridge"));
    EXPECT_EQ(run.Field(QStringLiteral("$DATE")), QStringLiteral("03.01.2027"));
    EXPECT_EQ(run.Field(QStringLiteral("$DATE1")), QStringLiteral("01.11.2012"));
    EXPECT_EQ(run.Field(QStringLiteral("$DATE2")), QString());
    EXPECT_EQ(run.Field(QStringLiteral("$DATE3")), QStringLiteral("15.05.2018"));
    EXPECT_EQ(run.Field(QStringLiteral("$USER1")), QStringLiteral("Huber"));
    EXPECT_EQ(run.Field(QStringLiteral("$USER2")), QString());
    EXPECT_EQ(run.Field(QStringLiteral("AIRTEMP1")), QStringLiteral("4.500000"));
    EXPECT_EQ(run.Field(QStringLiteral("CONCTEMP3")), QStringLiteral("12.500000"));
    EXPECT_EQ(run.Field(QStringLiteral("AIRTEMP2")), QString());
    // Rows in exact character order: M1, M2, M5, MARKLONGNA, m2 (case makes a row of its own).
    QStringList names;
    for (const QString& line : run.reports.log)
        if (line.startsWith(QStringLiteral("$NAME="))) names << line.mid(6);
    EXPECT_EQ(names, (QStringList{"M1", "M2", "M5", "MARKLONGNA", "m2"}));
    const QStringList firstRow = run.reports.log.mid(run.reports.log.indexOf(QStringLiteral("$NAME=M1")), 7);
    EXPECT_EQ(firstRow, (QStringList{"$NAME=M1", "$REMARK=Pfeiler Nord", "HEIGHT1=101.234500", "HEIGHT2=",
                                     "HEIGHT3=101.230100", "HDIFF31=-0.004400", "HDIFF32="}));
    // MARKLONGNA only in epoch 1: no height 3, no differences.
    EXPECT_EQ(run.Field(QStringLiteral("HEIGHT3"), 3), QString());
    EXPECT_EQ(run.Field(QStringLiteral("HDIFF31"), 3), QString());
    EXPECT_EQ(run.Field(QStringLiteral("$REMARK"), 3), QStringLiteral("gekürzt"));
    EXPECT_EQ(run.reports.log.back(), QStringLiteral("Output 1"));
}

TEST(KxStructureComparison, ThreeEpochsFillEverySlot)
{
    ListRun run({true, false, true, true}); // 12B, the project, 185
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(run.Field(QStringLiteral("$DATE2")), QStringLiteral("01.05.2018"));
    EXPECT_EQ(run.Field(QStringLiteral("$USER2")), QStringLiteral("Projekt"));
    EXPECT_EQ(run.Field(QStringLiteral("AIRTEMP2")), QStringLiteral("20.000000"));
    EXPECT_EQ(run.Field(QStringLiteral("CONCTEMP2")), QString()) << "not set";
    EXPECT_EQ(run.Field(QStringLiteral("HEIGHT2")), QStringLiteral("101.232000"));
    EXPECT_EQ(run.Field(QStringLiteral("HDIFF32")), QStringLiteral("-0.001900"));
    EXPECT_EQ(run.Field(QStringLiteral("HDIFF31")), QStringLiteral("-0.004400"));
}

TEST(KxStructureComparison, WrongChoicesAreRefusedWithTheirMessage)
{
    struct Case
    {
        std::vector<bool> ticks;
        unsigned textId;
    } const cases[] = {
        {{true, false, false, false}, 28907},
        {{true, true, true, true}, 28907},
        {{false, false, false, false}, 28907},
        {{false, true, false, false}, 28907},
    };
    for (const Case& c : cases) {
        ListRun run(c.ticks);
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(run.feedback.Questions().size(), 1);
        EXPECT_EQ(run.feedback.Questions().front().question.textId, c.textId);
        EXPECT_TRUE(run.reports.log.isEmpty());
    }
    // The truncated file and a project without marks: no mark with a height.
    KxStructureComparison comparison;
    comparison.ReadFolder(Folder(), [](const QString&, KxStructureEpoch&) { return true; });
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    EXPECT_EQ(comparison.Compare({false, true, true, false}, 0, reports, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 28752u);
}

TEST(KxStructureComparison, MissingTemplateEndsWellButSaysSo)
{
    KxStructureComparison comparison;
    comparison.ReadFolder(Folder(), ReadProject);
    KxRecordingReports reports;
    reports.failingTemplates << QStringLiteral("Geo.CompareStructs");
    KxRecordingFeedback feedback;
    EXPECT_EQ(comparison.Compare({true, false, false, true}, 0, reports, feedback), 1);
    ASSERT_EQ(reports.log.size(), 2);
    EXPECT_TRUE(reports.log[1].startsWith(QStringLiteral("Error 1 DefoDlg:"))) << reports.log[1].toStdString();
    EXPECT_TRUE(reports.log[1].contains(QStringLiteral("Geo.CompareStructs")));
}

// The list through the program's own template: its header and the rows as the template lays them out (heights with
// six decimals, differences in mm).
TEST(KxStructureComparison, ListThroughTheStandardTemplate)
{
    kxnettest::NetListFile list;
    ASSERT_TRUE(list.installed);
    KxStructureComparison comparison;
    comparison.ReadFolder(Folder(), ReadProject);
    KxRecordingFeedback feedback;
    ASSERT_EQ(comparison.Compare({true, false, false, true}, Day(2027, 1, 3), list.Reports(), feedback), 1);
    const QString text = list.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Strecke Track7")) && text.contains(QStringLiteral("Bauwerk Bridge")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Epoche 1: 01.11.2012  Huber"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("M1          Pfeiler Nord                      101.234500"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("101.230100      -4.400"))) << text.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxstructurecomparisontest
