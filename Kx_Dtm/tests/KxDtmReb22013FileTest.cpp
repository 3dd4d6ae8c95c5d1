// The file ".10D" of a volume run after REB 22.013: byte for byte against data/volumes/reb22013.10D, written by
// data/volumes/make-reb22013.py from the line table (header with both projects, "57" from the lower of the two minima,
// "59" with a 0.0004 m shift left blank and -1.5 m as -1500, the earlier points, the later points without partner, the
// triangles of both and "99"), the fields of the "57" and "59" lines, and a stopped output that leaves no file.

#include "tasks/KxDtmReb22013File.h"

#include "KxDtmPlaneProjects.h"
#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "tasks/KxDtmRebChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmreb22013filetest
{
// A file that cannot be opened gives the same empty array as an empty file. A comparison of two
// results therefore needs a check that the expected one is not empty, or two missing files would
// count as equal.
QByteArray Reb22013Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds two small surveys for the tests. The project pointers are not deleted here, and each test
// gets a fresh folder, fresh projects and a fresh feedback.
class KxDtmReb22013FileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterResources(); }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // One triangle each over the same three positions; point 1 is in both surveys.
        earlier = open.AddPoints(QStringLiteral("Urgelaende"), {{QStringLiteral("1"), 0.0, 0.0, 100.0},
                                                                {QStringLiteral("2"), 10.0, 0.0, 101.0},
                                                                {QStringLiteral("3"), 0.0, 10.0, 102.0}});
        // Point 1 agrees with the earlier survey in name, position and height. Points 5 and 6 lie
        // at the positions of 2 and 3 under other names and heights; 99.25 is the lowest height of
        // both surveys.
        later = open.AddPoints(QStringLiteral("Aushub"), {{QStringLiteral("1"), 0.0, 0.0, 100.0},
                                                          {QStringLiteral("5"), 10.0, 0.0, 100.8},
                                                          {QStringLiteral("6"), 0.0, 10.0, 99.25}});
        ASSERT_TRUE(earlier && later);
    }
    // The later survey is the project's own, the earlier one the other. earlierValue has two
    // meanings: a height shift while earlier is set, and the height of the plane when earlier is
    // null.
    KxDtmReb22013File::Content Content()
    {
        KxDtmReb22013File::Content content;
        content.ownName = QStringLiteral("Aushub");
        content.otherName = QStringLiteral("Urgelaende");
        content.later = later->Dtm()->GetDtmBase();
        content.earlier = earlier->Dtm()->GetDtmBase();
        content.earlierValue = 0.0004;
        content.laterShift = -1.5;
        content.date = QStringLiteral("30.12.2026");
        content.time = QStringLiteral("15:20");
        return content;
    }
    /// Pairs the points as the checks do.
    void Pair()
    {
        const KxDtmRebChecks::Survey a{earlier->Dtm()->GetDtmBase(), earlier->name, false};
        const KxDtmRebChecks::Survey b{later->Dtm()->GetDtmBase(), later->name, false};
        // A feedback of its own keeps messages of the checks out of the fixture's feedback, whose
        // questions are counted after writing.
        KxRecordingFeedback quiet;
        ASSERT_TRUE(KxDtmRebChecks::Run(b, &a, quiet).paired);
    }
    QTemporaryDir dir;
    KxDtmPlaneProjects open;
    KxDtmTargetProject* earlier = nullptr;
    KxDtmTargetProject* later = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmReb22013FileTest, TheFileEqualsTheLineTableByteForByte)
{
    Pair();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Aushub.10D"));
    ASSERT_EQ(KxDtmReb22013File::Write(path, Content(), KxCoreServices::Get().GetStdType(), feedback), 1);
    const QByteArray expected = Reb22013Bytes(kxtest::DataFolder() + QStringLiteral("/volumes/reb22013.10D"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Reb22013Bytes(path), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Aushub.10D")})
        << "no temporary file is left";
    EXPECT_EQ(feedback.Questions().size(), 1) << "the rounding note once, not for each of the four parts";
}

TEST_F(KxDtmReb22013FileTest, TheFieldsOfTheLowestAndPositionLines)
{
    // Fields are eight characters wide and cut towards zero: -0.0009 m is -0.9 mm, which becomes
    // 0, and a zero is written as blanks.
    EXPECT_EQ(KxDtmReb22013File::MillimetreField(0.0004), QStringLiteral("        "));
    EXPECT_EQ(KxDtmReb22013File::MillimetreField(-0.0009), QStringLiteral("        "));
    EXPECT_EQ(KxDtmReb22013File::MillimetreField(-1.5), QStringLiteral("   -1500"));
    EXPECT_EQ(KxDtmReb22013File::MillimetreField(0.0015), QStringLiteral("       1")) << "cut, not rounded";
    EXPECT_EQ(KxDtmReb22013File::MillimetreField(90.0), QStringLiteral("   90000"));
    // The first number is the lower of the two heights less 5 m, in millimetres: 99.25 - 5 = 94.25
    // gives 94250. The next line has the lower height as the first argument, 12.5 - 5 = 7.5, so
    // the order of the arguments does not matter.
    EXPECT_EQ(KxDtmReb22013File::LowestLine(100.0, 99.25), QStringLiteral("57             94250     50000     25000"));
    EXPECT_EQ(KxDtmReb22013File::LowestLine(12.5, 100.0), QStringLiteral("57              7500     50000     25000"));
}

// The folder is kept exactly as written, with either kind of separator on any platform, and a
// project file without a folder gives a bare file name.
TEST(KxDtmReb22013PathTest, TheFileLiesInTheProjectsFolder)
{
    struct Case
    {
        const char* projectFile;
        const char* name;
        const char* path;
    } const cases[] = {{"/daten/bau/Musterhausen.KX", "Musterhausen", "/daten/bau/Musterhausen.10D"},
                       {"C:\\Vermessung\\Los 2.KX", "Los 2", "C:\\Vermessung\\Los 2.10D"},
                       {"Neu", "Neu", "Neu.10D"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmReb22013File::PathFor(QString::fromUtf8(c.projectFile), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.path))
            << c.projectFile;
}

TEST_F(KxDtmReb22013FileTest, AgainstThePlaneThePositionLineCarriesThePlaneHeight)
{
    KxDtmReb22013File::Content content = Content();
    // Without an earlier survey the run is against a plane. The "HZ 10" line then drops out, and
    // 90.0 is written as the plane's height instead of a shift.
    content.earlier = nullptr;
    content.otherName.clear();
    content.earlierValue = 90.0;
    const QStringList lines = KxDtmReb22013File::LeadingLines(content);
    EXPECT_FALSE(lines.contains(QStringLiteral("** HZ 10  Urgelaende")));
    EXPECT_TRUE(lines.contains(QStringLiteral("** HZ 20  Aushub")));
    // The plane at 90 m lies below the survey's minimum of 99.25 m, so 90 - 5 = 85 m is written.
    EXPECT_TRUE(lines.contains(QStringLiteral("57             85000     50000     25000"))) << "the plane is lower";
    // The shift of -1.5 m stands before the plane height, both in millimetres.
    EXPECT_TRUE(lines.contains(QStringLiteral("59    100                               20   -1500     90000")));
}

TEST_F(KxDtmReb22013FileTest, AStoppedOutputLeavesTheOlderFileAndNoTemporaryOne)
{
    Pair();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Aushub.10D"));
    {
        // The inner block closes the file at its end, so "alt" is on disk and no handle is open
        // when the output starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // The stop comes at the first progress report. Write must then return 0 with the older content
    // untouched, so the target may be replaced only after the output is complete.
    feedback.StopAtProgress(1);
    EXPECT_EQ(KxDtmReb22013File::Write(path, Content(), KxCoreServices::Get().GetStdType(), feedback), 0);
    EXPECT_EQ(Reb22013Bytes(path), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Aushub.10D")});
}
TEST_F(KxDtmReb22013FileTest, ChoosingTheFileAsksBeforeOverwritingAndKeepsTheOlderContent)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Aushub.10D"));
    // Choosing and writing are separate steps: this call merely settles the path, and an empty
    // string means that the user declined.
    EXPECT_EQ(KxDtmReb22013File::ChooseTarget(path, feedback), path);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a new file needs no question";
    EXPECT_FALSE(QFile::exists(path)) << "nothing is written before the computation";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    struct Case
    {
        std::int64_t answer;
        // Answer 1 agrees to overwriting and yields the path, answer 2 yields the empty string.
        bool chosen;
    } const cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new feedback for each case, so that the count of one question and the first message
        // belong to this answer alone.
        KxRecordingFeedback asking;
        asking.AnswerNext(c.answer);
        EXPECT_EQ(KxDtmReb22013File::ChooseTarget(path, asking), c.chosen ? path : QString());
        ASSERT_EQ(asking.Questions().size(), 1);
        EXPECT_TRUE(asking.Messages()[0].contains(QStringLiteral("gibt es schon")));
        EXPECT_EQ(Reb22013Bytes(path), QByteArray("alt")) << "replaced only by the written file";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Aushub.10D")});
    }
}
} // namespace kxdtmreb22013filetest
