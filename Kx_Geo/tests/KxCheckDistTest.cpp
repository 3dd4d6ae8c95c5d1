// KxCheckDist and KxCheckDistFile: the distances of the check of taped distances, the rounding of their
// differences, the reduction into the measurement horizon (a recording reduction), the report, and the list file
// data/linecons/checkdist/Strecken.DAT written by make_fixture.py from the file's layout (its expected rows, computed
// with numpy, in make_fixture.out).

#include "linecons/KxCheckDist.h"
#include "linecons/KxCheckDistFile.h"

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "linecons/KxLineDefReduction.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

namespace kxcheckdisttest
{
/// A reduction that records its calls and adds 1 mm per direction-0 call.
class RecordingReduction : public KxLineDefReduction
{
public:
    struct Call
    {
        double x, y, height, distance, bearing;
        int direction;
    };
    RecordingReduction() : KxLineDefReduction(nullptr) {}
    // Direction 0 lengthens the distance by 1 mm and any other value shortens it by 1 mm, so a
    // computed distance shows whether the reduction took part and in which direction.
    double ReduceDist(const double point[3], double distance, double bearing, int direction) override
    {
        calls.push_back({point[0], point[1], point[2], distance, bearing, direction});
        return direction == 0 ? distance + 0.001 : distance - 0.001;
    }
    std::vector<Call> calls;
};

/// The lines of a file without the byte-order mark.
QStringList FileLines(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, which the callers notice by their check of
    // the line count.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QChar(0xFEFF));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A text that ends in CR LF splits into one empty element too many: "a\r\nb\r\n" gives a, b
    // and "". Dropping it makes the list size the number of lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

/// The file's inode: a file renamed over the old one has a new one.
ino_t Inode(const QString& path)
{
    struct stat info = {};
    // A failed stat gives 0, so a missing file also differs from an inode taken earlier; a caller
    // has to look at the content as well.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace kxcheckdisttest

using namespace kxcheckdisttest;

// Four points serve all tests: A and B carry heights, C and D do not. Messages of every check made
// in one test gather in the one feedback object, in the order of the calls.
class KxCheckDistTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // The points of make_fixture.py.
        Add("A", 0.0, 0.0, 100.0);
        // A to B is a 30-40-50 triangle with 12 m of height difference: 50.000 in the plane,
        // sqrt(2500 + 144) = 51.41984 in space.
        Add("B", 30.0, 40.0, 112.0);
        // C and D lie half a millimetre off a whole one from A (10.0015 and 10.0005), so their
        // rows depend on how halves are rounded.
        Add("C", 10.0015, 0.0);
        Add("D", 0.0, 10.0005);
    }
    // The default 1e100 marks a point without a height. It is stored with z = 0 and validity 3
    // instead of 7, that is without the height bit 4.
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        // A failed ASSERT leaves just this helper, so SetUp goes on to its next point; googletest
        // then skips the test body because of the fatal failure.
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    // Each call builds a new check, so a setting such as SetReduce is lost unless the caller keeps
    // the returned object.
    KxCheckDist Check(KxLineDefReduction* reduction = nullptr)
    {
        return KxCheckDist(project.get(), reduction, feedback);
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxCheckDistTest, DifferencesAreWholeMillimetresWithHalvesAwayFromZero)
{
    struct Case
    {
        double computed, measured;
        std::int64_t mm;
    };
    // Neither 10.0015 nor 10.0005 is exact in binary, so a difference of 1.5 mm can come out
    // slightly below the half. The expected 2 and -2 require that such a value still counts as a
    // half.
    const Case cases[] = {
        {10.0015, 10.000, 2}, {10.0005, 10.002, -2}, {10.0004, 10.000, 0}, {9.9996, 10.0, 0}, {12.3456, 12.3, 46}};
    for (const Case& c : cases)
        EXPECT_EQ(KxCheckDist::DiffMm(c.computed, c.measured), c.mm) << c.computed << " - " << c.measured;
}

TEST_F(KxCheckDistTest, RowsShowTheComputedDistanceAndTheDifference)
{
    // The row texts below are written for three decimals, so the setting is checked first.
    ASSERT_EQ(KxCheckDist::Decimals(), 3);
    KxCheckDist::Row row;
    ASSERT_TRUE(Check().MakeEntry(QStringLiteral("A"), QStringLiteral("C"), 10.000, false, row));
    EXPECT_EQ(KxCheckDist::RowText(row, 3), QStringLiteral("A|C|10.000||10.002|2"));
    // The difference comes from the unrounded distance: 10.0005 - 10.002 = -1.5 mm gives -2, while
    // the shown 10.001 - 10.002 would give -1.
    ASSERT_TRUE(Check().MakeEntry(QStringLiteral("A"), QStringLiteral("D"), 10.002, false, row));
    EXPECT_EQ(KxCheckDist::RowText(row, 3), QStringLiteral("A|D|10.002||10.001|-2"));
    ASSERT_TRUE(Check().MakeEntry(QStringLiteral("A"), QStringLiteral("B"), 51.4, true, row));
    EXPECT_EQ(KxCheckDist::RowText(row, 3), QStringLiteral("A|B|51.400|3D|51.420|20"));
    // The row keeps the full distance; rounding happens in the text.
    EXPECT_NEAR(row.computed, 51.419840528729765, 1e-9);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

// The two cases end differently: an unknown point yields no row, whereas missing heights yield a
// message and still a row, with the 3D request dropped.
TEST_F(KxCheckDistTest, UnknownPointsAndMissingHeightsGiveTheirMessages)
{
    KxCheckDist::Row row;
    EXPECT_FALSE(Check().MakeEntry(QStringLiteral("A"), QStringLiteral("X"), 5.0, false, row));
    ASSERT_TRUE(Check().MakeEntry(QStringLiteral("A"), QStringLiteral("C"), 10.0, true, row));
    EXPECT_EQ(feedback.Messages(),
              (QStringList{QStringLiteral("Anfangs- oder Endpunkt wurden nicht gefunden."),
                           QStringLiteral("Die 3D-Strecke kann nicht berechnet werden, da Höhen im Anfangs- oder "
                                          "Endpunkt fehlen.")}));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("CheckDlg"));
    EXPECT_EQ(row.mark3D, QString()) << "a plane row";
    EXPECT_DOUBLE_EQ(row.computed, 10.0015);
}

// Unlike MakeEntry, MakeLoaded takes the mark as text, keeps it even where no 3D distance is
// possible, and reports nothing.
TEST_F(KxCheckDistTest, ALoadedMarkOnPointsWithoutHeightsKeepsItsTextAndGivesAPlaneDistance)
{
    KxCheckDist::Row row;
    ASSERT_TRUE(Check().MakeLoaded(QStringLiteral("A"), QStringLiteral("C"), 10.0, QStringLiteral("x"), row));
    EXPECT_EQ(row.mark3D, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(row.computed, 10.0015);
    EXPECT_FALSE(Check().MakeLoaded(QStringLiteral("X"), QStringLiteral("C"), 10.0, QString(), row));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << "loading leaves unknown points out without a message";
}

TEST_F(KxCheckDistTest, TheReductionGoesIntoTheHorizonAtTheMeanHeightAlongTheBearing)
{
    RecordingReduction reduction;
    KxCheckDist check = Check(&reduction);
    // Passing a reduction is not enough: until SetReduce(true) the plain 50.0 is returned and the
    // reduction is not called.
    EXPECT_DOUBLE_EQ(check.Compute(QStringLiteral("A"), QStringLiteral("B"), false).value, 50.0) << "reduction off";
    EXPECT_TRUE(reduction.calls.empty());
    check.SetReduce(true);
    // The reduction applies to the plane distance, and the height difference is added afterwards:
    // 50 becomes 50.001, then hypot(50.001, 12). Reducing the slope distance would give 51.42084
    // instead.
    EXPECT_NEAR(check.Compute(QStringLiteral("A"), QStringLiteral("B"), true).value, std::hypot(50.001, 12.0), 1e-9);
    ASSERT_EQ(reduction.calls.size(), 1u);
    const RecordingReduction::Call& call = reduction.calls[0];
    EXPECT_EQ(call.direction, 0);
    // The mean of 100 and 112.
    EXPECT_DOUBLE_EQ(call.height, 106.0);
    EXPECT_DOUBLE_EQ(call.distance, 50.0);
    // The bearing is in gon, counted from the y axis towards x, here about 40.97. The full 200/pi
    // would give a value about 4e-9 larger, outside the tolerance, so the factor must have the
    // same digits as the one used by the check.
    EXPECT_NEAR(call.bearing, std::atan2(30.0, 40.0) * 63.66197723, 1e-9);
    // The start point's x is handed over; the middle of the line would have x = 15.
    EXPECT_DOUBLE_EQ(call.x, 0.0);
    // Only B has no height here: the start point A's height is used; neither: the site level (0 without one).
    check.Compute(QStringLiteral("A"), QStringLiteral("C"), false);
    check.Compute(QStringLiteral("C"), QStringLiteral("D"), false);
    ASSERT_EQ(reduction.calls.size(), 3u);
    // A missing height does not enter the mean as 0, which would give 50.
    EXPECT_DOUBLE_EQ(reduction.calls[1].height, 100.0);
    EXPECT_DOUBLE_EQ(reduction.calls[2].height, 0.0);
}

TEST_F(KxCheckDistTest, TheFixtureLoadsWithoutCommentLinesAndReadsAtMost79Characters)
{
    std::vector<KxCheckDistFile::Entry> entries;
    ASSERT_TRUE(
        KxCheckDistFile::Load(kxtest::DataPath(QStringLiteral("linecons/checkdist/Strecken.DAT")), entries, feedback));
    // Load knows no points, so the line naming X is still among the five entries; MakeLoaded drops
    // it below, which leaves four rows.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4].mark3D, QString()) << "the mark beyond column 79 is not read";
    // The rows of make_fixture.out: the line naming X is left out.
    const QStringList expected{QStringLiteral("A|B|50.010||50.000|-10"), QStringLiteral("A|B|51.400|3D|51.420|20"),
                               QStringLiteral("A|C|10.000|3D|10.002|2"), QStringLiteral("A|D|10.002||10.001|-2")};
    QStringList rows;
    for (const KxCheckDistFile::Entry& entry : entries) {
        KxCheckDist::Row row;
        if (Check().MakeLoaded(entry.start, entry.end, entry.measured.toDouble(), entry.mark3D, row))
            rows << KxCheckDist::RowText(row, 3);
    }
    EXPECT_EQ(rows, expected);
}

// The header takes four lines, so two entries make 6 lines, and an append of one entry makes 6 + 4
// + 1 = 11.
TEST_F(KxCheckDistTest, SavingWritesTheHeaderAndAppendingAddsASecondHeaderAfterTheOldContent)
{
    app.SetSetting(1, 27); // the comment header of native files
    const QString path = temp.path() + QStringLiteral("/Strecken.DAT");
    const std::vector<KxCheckDistFile::Entry> first{{"A", "B", "50.010", ""}, {"A", "B", "51.400", "3D"}};
    const std::vector<KxCheckDistFile::Entry> second{{"A", "C", "10.000", ""}};
    ASSERT_TRUE(KxCheckDistFile::Save(path, KxCheckDistFile::kNew, first, feedback));
    const QStringList written = FileLines(path);
    ASSERT_EQ(written.size(), 6);
    EXPECT_EQ(written[0], u'!' + QString(85, u'-'));
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("! Folgende Daten wurden von "))) << written[1].toStdString();
    EXPECT_EQ(written[2], QStringLiteral("!"));
    EXPECT_EQ(written[3], written[0]);
    // An empty mark leaves out its separator too: the first row ends after the distance.
    EXPECT_EQ(written.mid(4), (QStringList{QStringLiteral("A;B;50.010"), QStringLiteral("A;B;51.400;3D")}));

    std::vector<KxCheckDistFile::Entry> loaded;
    ASSERT_TRUE(KxCheckDistFile::Load(path, loaded, feedback));
    ASSERT_EQ(loaded.size(), 2u) << "the header is skipped";
    EXPECT_EQ(loaded[1].mark3D, QStringLiteral("3D"));

    const ino_t before = Inode(path);
    ASSERT_TRUE(KxCheckDistFile::Save(path, KxCheckDistFile::kAppend, second, feedback));
    // The temporary file and the old one exist at the same time, so their inodes differ; writing
    // into the old file would keep its inode.
    EXPECT_NE(Inode(path), before) << "appended through a temporary file renamed over the old one";
    const QStringList appended = FileLines(path);
    ASSERT_EQ(appended.size(), 11);
    EXPECT_EQ(appended.mid(0, 6), written) << "the old content stays";
    EXPECT_EQ(appended[6], written[0]);
    EXPECT_TRUE(appended[7].startsWith(QStringLiteral("! Folgende Daten wurden von ")));
    EXPECT_EQ(appended[10], QStringLiteral("A;C;10.000"));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

// Save does not create the folder, and Load reports the absent file by returning false.
TEST_F(KxCheckDistTest, ASaveIntoAMissingFolderFailsAndWritesNothing)
{
    const QString path = temp.path() + QStringLiteral("/missing/Strecken.DAT");
    EXPECT_FALSE(KxCheckDistFile::Save(path, KxCheckDistFile::kNew, {{"A", "B", "50.010", ""}}, feedback));
    EXPECT_FALSE(QFile::exists(path));
    std::vector<KxCheckDistFile::Entry> entries;
    EXPECT_FALSE(KxCheckDistFile::Load(path, entries, feedback));
}
