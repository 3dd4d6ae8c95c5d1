// The native profile file: the fixtures in tests/data/profile/ are written from the record columns by
// make-profile-fixtures.py (python3 make-profile-fixtures.py in that folder), not by our writer.

#include "profile/KxProfilesFacade.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxStdType.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{
// Both settings are set to 0 for each test, so that saved files can be compared byte for byte.
// With the comment setting at 1 a save also writes lines starting with "!".
constexpr unsigned kCommentSetting = 27;
constexpr unsigned kEncodingSetting = 37;
// Open modes handed to SaveStandard: the first puts a new file in the place of an old one, the
// second writes behind the bytes already there.
constexpr int kReplace = 4;
constexpr int kAppend = 5;

QString ProfileFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profile/") + QString::fromLatin1(name);
}

// A file that cannot be opened gives the same empty array as an empty file. Where it matters
// whether a file exists, the tests ask QFile::exists or list the folder.
QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is opened without text translation, so the "\r\n" in the test data reaches the disk as
// given. A short write counts as failure.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A point carries its object information in objInfo; the tests compare it through the code text
// derived from it.
QString CodeOf(const PTPROF& point)
{
    return KxObjectTypes::CodeFromObjInfo(point.objInfo);
}

// Each test gets an empty folder of its own and both settings at 0. The settings belong to the
// process-wide core services, so they are saved first and put back afterwards; otherwise a test
// such as the one that turns comments on would change the files of those after it.
class KxProfilesStandardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The order of this list fixes the order in m_saved: index 0 is the comment setting and
        // index 1 the encoding setting. TearDown relies on it.
        for (unsigned index : {kCommentSetting, kEncodingSetting}) {
            m_saved.push_back(KxCoreServices::Get().GetSetting(index));
            KxCoreServices::Get().SetSetting(0, index);
        }
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(m_saved[0], kCommentSetting);
        KxCoreServices::Get().SetSetting(m_saved[1], kEncodingSetting);
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    /// The names in the test folder.
    QStringList Entries() const
    {
        // Hidden and system files are listed as well, so a staging file left behind would show up
        // even if its name began with a dot. Sorting by name makes the list comparable.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    /// A collection with the road fixture read.
    void LoadRoad(KxProfilesFacade& profiles)
    {
        // A failed ASSERT ends this helper only, not the test that called it. The tests therefore
        // still check the counts they need.
        ASSERT_EQ(profiles.LoadStandard(ProfileFixture("road.6"), nullptr), 1);
    }

    QTemporaryDir m_dir;
    std::vector<int> m_saved;
};

// The long section stands before the cross sections, and these follow by station. For a cross
// section GetAxisDist returns the station, for the long section the distance from the axis.
TEST_F(KxProfilesStandardTest, RoadLoadsIntoItsProfilesInCollectionOrder)
{
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    ASSERT_EQ(profiles.GetCount(), 3);
    struct Expected
    {
        unsigned type;
        double value;
        std::int64_t points;
    } const expected[] = {
        {KxProfile::kLongSection, 0.0, 2}, {KxProfile::kCrossSection, 0.0, 3}, {KxProfile::kCrossSection, 100.0, 5}};
    for (int i = 0; i < 3; ++i) {
        const KxProfile& profile = *profiles.GetProfile(i);
        EXPECT_EQ(profile.GetAxisName(), QStringLiteral("A1")) << i;
        EXPECT_EQ(profile.GetType(), expected[i].type) << i;
        EXPECT_DOUBLE_EQ(profile.GetAxisDist(), expected[i].value) << "0.00005 is written without x: read as 0";
        EXPECT_EQ(profile.GetPointCount(0, -100, -100), expected[i].points) << i;
    }
    const KxProfile& section = *profiles.GetProfile(2);
    const PTPROF& elevated = section.GetPoint(0);
    // Names are compared trimmed because a point's name stands right-aligned in a fixed column
    // field and may keep its leading blanks.
    EXPECT_EQ(elevated.name.trimmed(), QStringLiteral("P11"));
    EXPECT_EQ(elevated.flags, 7u);
    EXPECT_DOUBLE_EQ(elevated.offset, -5.0);
    EXPECT_DOUBLE_EQ(elevated.station, 100.0);
    EXPECT_DOUBLE_EQ(elevated.elevation, 101.234);
    EXPECT_EQ(CodeOf(elevated), QStringLiteral("HZ01"));
    EXPECT_EQ(section.GetPoint(1).flags, 3u) << "a point without elevation keeps flags 3";
    // Text and code of a point both come from its object information: the text is read from the
    // attributes, the code through CodeOf.
    EXPECT_EQ(section.GetPoint(2).objInfo.attributes, QStringLiteral("Achse"));
    EXPECT_EQ(CodeOf(section.GetPoint(3)), QStringLiteral("EP03"));
}

// Right lanes have positive numbers and left lanes negative ones, counted from the alignment
// outward. GetLlane counts from 0, so lane -2 is GetLlane(1).
TEST_F(KxProfilesStandardTest, RoadLoadsItsPavementBookWithLanesAndRoundings)
{
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    ASSERT_EQ(profiles.GetSurfaceCount(), 1);
    KxSurface& book = *profiles.GetSurface(std::int64_t{0});
    EXPECT_EQ(book.GetAxisName(), QStringLiteral("A1"));
    ASSERT_EQ(book.GetRlaneCount(), 1);
    ASSERT_EQ(book.GetLlaneCount(), 2);
    const KxLane& right = *book.GetLane(1);
    EXPECT_EQ(right.GetName(), QStringLiteral("Fahrbahn rechts"));
    EXPECT_EQ(right.GetVtAlignment(), 1);
    EXPECT_EQ(right.GetCrossfallUnit(), 1);
    const KxLane& left = *book.GetLane(-1);
    EXPECT_EQ(left.GetCrossfallUnit(), 1);
    ASSERT_EQ(left.GetPointCount(), 3);
    // A rounding does not fit in the record of the lane point itself. It comes from a record that
    // follows, and only the point before that record gets it: point 1 has 2.5 while point 0 stays
    // at 0.0.
    EXPECT_DOUBLE_EQ(left.GetPoint(1).widthRounding, 2.5) << "from the continuation record";
    EXPECT_DOUBLE_EQ(left.GetPoint(0).widthRounding, 0.0);
    EXPECT_EQ(left.GetPoint(1).flags, 3u) << "a width point";
    const KxLane* kerb = book.GetLane(-2);
    ASSERT_NE(kerb, nullptr);
    EXPECT_EQ(kerb->GetName(), QStringLiteral("Hochbord"));
    EXPECT_EQ(kerb->GetType(), KxLane::kKerb);
    EXPECT_EQ(kerb->GetCrossfallUnit(), 0);
    // The other lanes have crossfall unit 1, whereas the kerb has unit 0, and its value 15.0 is
    // kept as it was read.
    EXPECT_DOUBLE_EQ(kerb->GetPoint(0).crossfall, 15.0) << "a kerb's heights are not turned into percent";
    ASSERT_EQ(kerb->GetPointCount(), 3);
    EXPECT_EQ(kerb->GetPoint(1).flags, 6u);
    EXPECT_DOUBLE_EQ(kerb->GetPoint(1).crossfallRounding, 30.0);
    EXPECT_EQ(book.GetLlane(1), kerb) << "left lanes stand from the alignment outward";
}

// Reading and writing have to be exact inverses here: order of the parts, column widths, decimals
// and line ends all enter the comparison. A change to the writer alone shows up in this test,
// because the fixture was not produced by it.
TEST_F(KxProfilesStandardTest, RoadSavesBackByteIdentical)
{
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    const QString path = Path("road.6");
    ASSERT_EQ(profiles.SaveStandard(path, kReplace, nullptr), 1);
    EXPECT_EQ(BytesOf(path), BytesOf(ProfileFixture("road.6")));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("road.6")}) << "no staging file stays behind";
}

TEST_F(KxProfilesStandardTest, ReaderSkipsFlagsFourAndZeroAndJoinsTwoHeadersOfOneSection)
{
    KxProfilesFacade profiles(nullptr);
    ASSERT_EQ(profiles.LoadStandard(ProfileFixture("reader.6"), nullptr), 1);
    // Headers carry four decimals, so 20.00004 would be written as 20.0000. Treating it as the
    // section at 20 keeps a later save from producing two headers of the same station.
    ASSERT_EQ(profiles.GetCount(), 1) << "stations 20 and 20.00004 are one cross section";
    const KxProfile& section = *profiles.GetProfile(0);
    // Skipped records leave no gap: R4 follows R1 directly, at index 1.
    ASSERT_EQ(section.GetPointCount(0, -100, -100), 2) << "the records with the digits 4 and 0 are skipped";
    EXPECT_EQ(section.GetPoint(0).name.trimmed(), QStringLiteral("R1"));
    EXPECT_EQ(section.GetPoint(1).name.trimmed(), QStringLiteral("R4"));
    ASSERT_EQ(profiles.GetSurfaceCount(), 1);
    const KxLane* lane = profiles.GetSurface(std::int64_t{0})->GetLane(-2);
    ASSERT_NE(lane, nullptr) << "L with the number 2 in the middle of its columns";
    EXPECT_EQ(lane->GetName(), QStringLiteral("Bankett"));
    ASSERT_EQ(lane->GetPointCount(), 2);
    // The rounding record stands behind a comment line and still reaches the point before it.
    EXPECT_DOUBLE_EQ(lane->GetPoint(0).widthRounding, 4.0) << "a comment line does not end the waiting point";
}

TEST_F(KxProfilesStandardTest, ReadingIntoAnExistingSectionAddsItsPoints)
{
    KxProfilesFacade profiles(nullptr);
    // The last argument 1 makes the section if it is missing. Loading finds it by axis, type and
    // station and fills it instead of making a second one, so the count stays at 3, the pointer
    // stays valid, and the points add up to 1 + 5 = 6.
    KxProfile* existing = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 1);
    ASSERT_NE(existing, nullptr);
    ASSERT_GE(existing->AddPoint(QStringLiteral("X1"), 10.0, 100.0, 101.0, nullptr, 7), 0);
    LoadRoad(profiles);
    EXPECT_EQ(profiles.GetCount(), 3);
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0), existing);
    EXPECT_EQ(existing->GetPointCount(0, -100, -100), 6);
}

TEST_F(KxProfilesStandardTest, LaneHeaderOfAProfileFileEndsTheWaitingLanePoint)
{
    // Profiles behind a pavement book (an appended save): the last lane point is kept.
    const QString path = Path("appended.6");
    // A lane point is held back until the next record shows whether a rounding belongs to it. Here
    // a profile header comes next: it has to file the waiting point with the lane before the
    // reader turns to the profile, or the lane would end up empty.
    ASSERT_TRUE(WriteBytes(path, "A1              -R1\r\n"
                                 "                 7        3.5000        0.0000     -2.50000 |\r\n"
                                 "A1              -3                     10.0000\r\n"
                                 "              P1 7        1.0000       10.0000     50.00000 |\r\n"));
    KxProfilesFacade profiles(nullptr);
    ASSERT_EQ(profiles.LoadStandard(path, nullptr), 1);
    ASSERT_EQ(profiles.GetSurfaceCount(), 1);
    EXPECT_EQ(profiles.GetSurface(std::int64_t{0})->GetLane(1)->GetPointCount(), 1);
    EXPECT_EQ(profiles.GetProfile(0)->GetPointCount(0, -100, -100), 1);
}

TEST_F(KxProfilesStandardTest, LaneHeaderWithATypeOrAlignmentBeyondIntIsRefusedWithItsLine)
{
    // The lane header's type (x, columns 21-31) and vertical alignment (z, columns 46-58) are whole numbers; a
    // field of 10 digits is none that the lane can hold. The lane before it is kept, the refused one not made.
    const struct
    {
        // An int ends at 2147483647 and -2147483648. So 2222222220 lies above the range and
        // -3000000000 below it, and each case breaks only one of the two fields while the other
        // holds a valid 1.
        const char* x;
        const char* z;
    } cases[] = {{"2222222220", "1.00000"}, {"1.0000", "2222222220"}, {"1.0000", "-3000000000"}};
    for (const auto& c : cases) {
        const QString path = Path("lanes.6");
        const QByteArray kept = "A1              -R1                     1.0000      1.00000     Fahrbahn\r\n"
                                "                 7        3.5000        0.0000     -2.50000 |\r\n";
        // The pieces add up to the columns, counted from 0: the axis field, "-R2" and two blanks
        // fill 0 to 20, x takes 11 places (21 to 31), 14 blanks follow (32 to 45), and z takes 13
        // places (46 to 58). A changed width here would move a number out of its field.
        const QByteArray refused = "A1              -R2  " + QByteArray(c.x).rightJustified(11) + QByteArray(14, ' ') +
                                   QByteArray(c.z).rightJustified(13) + "     Rand\r\n";
        ASSERT_TRUE(
            WriteBytes(path, kept + refused + "                 7        1.5000        0.0000     -2.50000 |\r\n"));
        KxProfilesFacade profiles(nullptr);
        KxRecordingFeedback feedback;
        // The refused header makes the whole load return 0, yet what was read before it stays in
        // the collection. The reader does not roll back.
        EXPECT_EQ(profiles.LoadStandard(path, &feedback), 0) << c.x << " " << c.z;
        ASSERT_EQ(profiles.GetSurfaceCount(), 1) << c.x << " " << c.z;
        const KxSurface& book = *profiles.GetSurface(std::int64_t{0});
        ASSERT_NE(book.GetLane(1), nullptr);
        // One point proves two things: the waiting point of lane 1 was filed although the load
        // failed, and the point line behind the refused header was not added to lane 1 in its
        // place.
        EXPECT_EQ(book.GetLane(1)->GetPointCount(), 1);
        EXPECT_EQ(book.GetRlaneCount(), 1) << c.x << " " << c.z;
        ASSERT_EQ(feedback.Notes().size(), 1) << c.x << " " << c.z;
        EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Zeile 3:")))
            << feedback.Notes().front().toStdString();
    }
}

TEST_F(KxProfilesStandardTest, LaneHeaderWithANegativeVerticalAlignmentIsRefusedWithItsLine)
{
    // The vertical alignment is read as (int)(z + 0.5), so a negative number would come back one nearer to 0 from
    // every save; from -1.5 down the header is refused. A number that reads as 0 is none and is taken.
    const struct
    {
        const char* z;
        // Traced through (int)(z + 0.5), where the cast cuts towards 0: -2.0 gives -1.5 and so -1,
        // -1.5 gives -1.0 and so -1, both refused. -1.4 gives -0.9 and so 0, and 0.4 gives 0.9 and
        // so 0, both taken.
        bool refused;
    } cases[] = {{"-2.00000", true}, {"-1.50000", true}, {"-1.40000", false}, {"0.40000", false}};
    for (const auto& c : cases) {
        const QString path = Path("lanes.6");
        const QByteArray header = "A1              -R1  " + QByteArray("1.0000").rightJustified(11) + QByteArray(14, ' ') +
                                  QByteArray(c.z).rightJustified(13) + "     Fahrbahn\r\n";
        ASSERT_TRUE(WriteBytes(path, header + "                 7        3.5000        0.0000     -2.50000 |\r\n"));
        KxProfilesFacade profiles(nullptr);
        KxRecordingFeedback feedback;
        EXPECT_EQ(profiles.LoadStandard(path, &feedback), c.refused ? 0 : 1) << c.z;
        EXPECT_EQ(feedback.Notes().size(), c.refused ? 1u : 0u) << c.z;
        if (c.refused) {
            // The refused header is the first record of the file, so not even an empty book is
            // left. The checks below need a book, hence the continue.
            EXPECT_EQ(profiles.GetSurfaceCount(), 0) << c.z;
            continue;
        }
        ASSERT_EQ(profiles.GetSurfaceCount(), 1) << c.z;
        ASSERT_NE(profiles.GetSurface(std::int64_t{0})->GetLane(1), nullptr);
        EXPECT_EQ(profiles.GetSurface(std::int64_t{0})->GetLane(1)->GetVtAlignment(), 0) << c.z;
    }
}

// The two kinds of header treat a value near 0 differently. A long section at 0.00005 is written
// without a distance, while a cross section at station 0 still writes "0.0000", as its station is
// what identifies it.
TEST_F(KxProfilesStandardTest, WritesHeadersAsThePartsValuesAsk)
{
    KxProfilesFacade profiles(nullptr);
    KxProfile* longSection = profiles.GetProfile(QStringLiteral("B"), KxProfile::kLongSection, 0.00005, 1);
    KxProfile* atZero = profiles.GetProfile(QStringLiteral("B"), KxProfile::kCrossSection, 0.0, 1);
    profiles.GetProfile(QStringLiteral("B"), KxProfile::kCrossSection, 50.0, 1); // no points: not written
    ASSERT_TRUE(longSection && atZero);
    longSection->AddPoint(QStringLiteral("1"), 0.0, 10.0, 20.0, nullptr, 7);
    atZero->AddPoint(QStringLiteral("2"), 1.0, 0.0, 0.0, nullptr, 3);
    const QString path = Path("b.6");
    ASSERT_EQ(profiles.SaveStandard(path, kReplace, nullptr), 1);
    // The "|" stands in the same column in both point lines: the point of flags 3 has no elevation
    // and leaves that field blank instead of writing 0.
    EXPECT_EQ(BytesOf(path), QByteArray("B               -2\r\n"
                                        "               1 7        0.0000       10.0000     20.00000 |\r\n"
                                        "B               -3                      0.0000\r\n"
                                        "               2 3        1.0000        0.0000              |\r\n"));
}

TEST_F(KxProfilesStandardTest, NothingToWriteMakesNoFileAndEmptyProfilesOnlyTheComment)
{
    const QString path = Path("none.6");
    KxProfilesFacade empty(nullptr);
    // Saving an empty collection is a success that creates nothing. A collection whose profiles
    // have no points does create a file once comments are turned on, as the second half shows.
    EXPECT_EQ(empty.SaveStandard(path, kReplace, nullptr), 1);
    EXPECT_FALSE(QFile::exists(path));

    // Changed for this test only; TearDown puts the saved value back.
    KxCoreServices::Get().SetSetting(1, kCommentSetting);
    KxProfilesFacade pointless(nullptr);
    ASSERT_NE(pointless.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 1), nullptr);
    EXPECT_EQ(pointless.SaveStandard(path, kReplace, nullptr), 1);
    const QList<QByteArray> lines = BytesOf(path).split('\n');
    // An empty or missing file would split into one empty piece and pass the loop below unnoticed.
    // More than two pieces mean at least two line ends, so comment lines were really written. The
    // last piece, behind the final line end, is empty, which is why the loop accepts empty ones.
    ASSERT_GT(lines.size(), 2);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.isEmpty() || line.startsWith('!')) << line.constData();
}

TEST_F(KxProfilesStandardTest, OverwriteReplacesTheFileThroughANewOne)
{
    const QString path = Path("road.6");
    const QByteArray old("A1              -3                      5.0000\r\n");
    ASSERT_TRUE(WriteBytes(path, old));
    // A second name of the old file: written in place, it would show the new bytes too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("old.6")).constData()), 0);
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    ASSERT_EQ(profiles.SaveStandard(path, kReplace, nullptr), 1);
    EXPECT_EQ(BytesOf(path), BytesOf(ProfileFixture("road.6")));
    // The second name still shows the old bytes, so the save did not write into the existing file
    // but put a new one under the name "road.6".
    EXPECT_EQ(BytesOf(Path("old.6")), old);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("old.6"), QStringLiteral("road.6")}));
}

TEST_F(KxProfilesStandardTest, AppendKeepsTheBytesAlreadyThere)
{
    const QString path = Path("road.6");
    const QByteArray old("! alte Daten\r\nA1              -3                      5.0000\r\n");
    ASSERT_TRUE(WriteBytes(path, old));
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    ASSERT_EQ(profiles.SaveStandard(path, kAppend, nullptr), 1);
    const QByteArray bytes = BytesOf(path);
    EXPECT_TRUE(bytes.startsWith(old));
    // What is appended is the same as a complete save into a new file; the old bytes have no
    // influence on it.
    EXPECT_EQ(bytes.mid(old.size()), BytesOf(ProfileFixture("road.6")));
}

TEST_F(KxProfilesStandardTest, FailedSaveLeavesTheOldFileByteIdentical)
{
    const QByteArray old("A1              -3                      5.0000\r\n");
    // Both modes have to hold back their output until the save has succeeded, appending included.
    // The old file is written anew at the start of each round, so the second mode does not depend
    // on the first.
    for (const int mode : {kReplace, kAppend}) {
        const QString path = Path("road.6");
        ASSERT_TRUE(WriteBytes(path, old));
        KxProfilesFacade profiles(nullptr);
        LoadRoad(profiles);
        KxRecordingFeedback stop;
        // The feedback stops the save at its second progress report, when writing is already under
        // way. The result is 0, the old bytes are unchanged, and no staging file is left in the
        // folder.
        stop.StopAtProgress(2);
        EXPECT_EQ(profiles.SaveStandard(path, mode, &stop), 0) << mode;
        EXPECT_EQ(BytesOf(path), old) << mode;
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("road.6")}) << mode;
    }
    KxProfilesFacade profiles(nullptr);
    LoadRoad(profiles);
    KxRecordingFeedback stop;
    // With no old file to fall back on, a save stopped at its first report must not leave an empty
    // or partial file under the new name.
    stop.StopAtProgress(1);
    EXPECT_EQ(profiles.SaveStandard(Path("new.6"), kReplace, &stop), 0);
    EXPECT_FALSE(QFile::exists(Path("new.6"))) << "a stopped save makes no file";
}

// Unlike a stopped save, a stopped read is not undone. It returns 0, but the profiles read so far
// stay; the section at 100 and the pavement book were not reached.
TEST_F(KxProfilesStandardTest, StoppedReadKeepsWhatWasRead)
{
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback stop;
    stop.StopAtProgress(6);
    EXPECT_EQ(profiles.LoadStandard(ProfileFixture("road.6"), &stop), 0);
    EXPECT_EQ(profiles.GetCount(), 2) << "the long section and the section at 0 were read before the stop";
    EXPECT_EQ(profiles.GetSurfaceCount(), 0);
}

TEST_F(KxProfilesStandardTest, TheProgressOfAReadIsEachRecordLineAsAShareOfAllLines)
{
    // A comment line before the 26 records of the road: 27 lines, of which the comment reports no progress.
    const QString path = Path("commented.6");
    ASSERT_TRUE(WriteBytes(path, QByteArray("! Kommentar\r\n") + BytesOf(ProfileFixture("road.6"))));
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback progress;
    ASSERT_EQ(profiles.LoadStandard(path, &progress), 1);
    // There is one report for each record line and none for the comment, yet the comment counts in
    // the total and in the line number. The first report is therefore 2 * 100 / 27, about 7.4, and
    // the last one 100.
    ASSERT_EQ(progress.Percents().size(), 26);
    for (int line = 2; line <= 27; ++line)
        EXPECT_DOUBLE_EQ(progress.Percents()[line - 2], line * 100.0 / 27.0) << line;
}

// Index 0 is the first entry offered for profiles, and its type 2 is the code used below to create
// the file object. CreateStdFile has to return a KxProfileFile for reading (mode 1) as well as for
// writing (mode 4).
TEST_F(KxProfilesStandardTest, RegistryOffersTheNativeProfileFileFirst)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    EXPECT_EQ(registry.GetType(0, KxStdType::kProfiles, 0), 2u);
    EXPECT_EQ(registry.GetDescription(0, KxStdType::kProfiles, 0), QStringLiteral("Standard (6-Datei)"));
    EXPECT_EQ(registry.GetFilter(0, KxStdType::kProfiles, 0), QStringLiteral("*.6"));
    const struct
    {
        QString path;
        int mode;
    } uses[] = {{ProfileFixture("road.6"), 1}, {Path("written.6"), kReplace}};
    for (const auto& use : uses) {
        // The feedback is the silent one, so the test needs no user. The unique_ptr destroys the
        // file object at the end of each round, after it was closed.
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(use.path, 2, nullptr, 0, KxFeedback::Silent());
        ASSERT_NE(dynamic_cast<KxProfileFile*>(file.get()), nullptr) << use.mode;
        EXPECT_EQ(file->GetType(), 2);
        file->SetShowDialog(0);
        EXPECT_EQ(file->Open(use.path, use.mode), 1) << "mode " << use.mode;
        file->Close(1);
    }
}

TEST_F(KxProfilesStandardTest, MissingFileReadsNothing)
{
    KxProfilesFacade profiles(nullptr);
    // Reading a missing file returns 0 and adds nothing, whereas saving an empty collection
    // returns 1.
    EXPECT_EQ(profiles.LoadStandard(Path("missing.6"), nullptr), 0);
    EXPECT_EQ(profiles.GetCount(), 0);
}
} // namespace

TEST_F(KxProfilesStandardTest, APointOfFlagsOneIsWrittenSoThatItReadsBack)
{
    // A point of flags 1 was written as a point given by coordinates, with the digit "0" that the reader skips: the
    // second read dropped it, and its profile wrote only the comment. It is written with its digit and columns.
    KxProfilesFacade profiles(nullptr);
    KxProfile* section = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 20.0, 1);
    ASSERT_NE(section, nullptr);
    section->AddPoint(QStringLiteral("P1"), -3.5, 20.0, 0.0, nullptr, 1);
    section->AddPoint(QStringLiteral("P2"), 2.25, 20.0, 101.5, nullptr, 7);
    const QString first = Path("first.6");
    ASSERT_EQ(profiles.SaveStandard(first, kReplace, nullptr), 1);
    // P1 keeps its digit 1, its offset and its station and leaves only the elevation blank. P2
    // with flags 7 fills all three columns.
    EXPECT_EQ(BytesOf(first), QByteArray("A1              -3                     20.0000\r\n"
                                         "              P1 1       -3.5000       20.0000              |\r\n"
                                         "              P2 7        2.2500       20.0000    101.50000 |\r\n"));
    KxProfilesFacade again(nullptr);
    ASSERT_EQ(again.LoadStandard(first, nullptr), 1);
    ASSERT_EQ(again.GetCount(), 1);
    const KxProfile& read = *again.GetProfile(0);
    ASSERT_EQ(read.GetPointCount(0, -100, -100), 2);
    EXPECT_EQ(read.GetPoint(0).name.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(read.GetPoint(0).flags, 1u);
    EXPECT_DOUBLE_EQ(read.GetPoint(0).offset, -3.5);
    EXPECT_DOUBLE_EQ(read.GetPoint(0).station, 20.0);
    const QString second = Path("second.6");
    ASSERT_EQ(again.SaveStandard(second, kReplace, nullptr), 1);
    // Comparing the second file with the first shows that the layout is stable: what was written
    // is read completely and written again in the same way.
    EXPECT_EQ(BytesOf(second), BytesOf(first));
}

TEST_F(KxProfilesStandardTest, AnAxisDistanceItsFourDecimalsKeepIsWrittenSoThatTheProfileStaysApart)
{
    // Axis distance 0.00011 was written as "0.0001", which read back as 0.0001 and was then not written at all (only
    // values above 1e-4 were): the second save joined the profile with the one at axis distance 0.
    KxProfilesFacade profiles(nullptr);
    KxProfile* near = profiles.GetProfile(QStringLiteral("B"), KxProfile::kLongSection, 0.00011, 1);
    KxProfile* atZero = profiles.GetProfile(QStringLiteral("B"), KxProfile::kLongSection, 0.0, 1);
    // The two distances differ by 0.00011, which is enough for the lookup to make two profiles. By
    // contrast a distance of 0.00005 counts as 0 when a header is written.
    ASSERT_TRUE(near && atZero && near != atZero);
    near->AddPoint(QStringLiteral("1"), 0.0, 10.0, 20.0, nullptr, 7);
    atZero->AddPoint(QStringLiteral("2"), 0.0, 30.0, 21.0, nullptr, 7);
    const QString first = Path("first.6");
    ASSERT_EQ(profiles.SaveStandard(first, kReplace, nullptr), 1);
    // Four decimals turn 0.00011 into 0.0001. The header of a long section at exactly 0 has no
    // distance, so this number is all that keeps the two apart in the file.
    EXPECT_TRUE(BytesOf(first).startsWith("B               -2        0.0001\r\n"));
    KxProfilesFacade again(nullptr);
    ASSERT_EQ(again.LoadStandard(first, nullptr), 1);
    ASSERT_EQ(again.GetCount(), 2);
    // The distance that is read back is the rounded one, 0.0001. It has to be written again as
    // "0.0001" by the second save; if it were left out, both profiles would have the same header
    // and be joined by the next read.
    EXPECT_DOUBLE_EQ(again.GetProfile(0)->GetAxisDist(), 0.0001);
    EXPECT_DOUBLE_EQ(again.GetProfile(1)->GetAxisDist(), 0.0);
    const QString second = Path("second.6");
    ASSERT_EQ(again.SaveStandard(second, kReplace, nullptr), 1);
    EXPECT_EQ(BytesOf(second), BytesOf(first));
}

TEST_F(KxProfilesStandardTest, PointsOutOfOrderRepeatedOrUnderTwoHeadersAreFiledAsEachOneIsAdded)
{
    // The section at 10 in two runs with the section at 20 between them: out of offset order, one point twice, one
    // beside P2 at its offset and lower, one point of flags 1 (no elevation) at P2's offset.
    const QString path = Path("unordered.6");
    // Eight point lines belong to station 10, five under its first header and three under its
    // second. P1 appears twice with the same values and is filed once, so seven points are
    // expected.
    ASSERT_TRUE(WriteBytes(path, "A1              -3                     10.0000\r\n"
                                 "              P3 7        2.0000       10.0000    100.20000 |\r\n"
                                 "              P1 7       -2.0000       10.0000    100.00000 |\r\n"
                                 "              P2 7        0.0000       10.0000    100.10000 |\r\n"
                                 "              P1 7       -2.0000       10.0000    100.00000 |\r\n"
                                 "              P4 7        0.0000       10.0000     99.00000 |\r\n"
                                 "A1              -3                     20.0000\r\n"
                                 "              Q1 7        0.0000       20.0000    101.00000 |\r\n"
                                 "A1              -3                     10.0000\r\n"
                                 "              P5 7        1.0000       10.0000    100.15000 |\r\n"
                                 "              P6 1        0.0000       10.0000              |\r\n"
                                 "              P0 7       -3.0000       10.0000    100.30000 |\r\n"));
    KxProfilesFacade profiles(nullptr);
    ASSERT_EQ(profiles.LoadStandard(path, nullptr), 1);
    ASSERT_EQ(profiles.GetCount(), 2);
    // The last argument 0 keeps the lookup from making the section, so a null result would show
    // that the load did not create it.
    const KxProfile* section = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 0);
    ASSERT_NE(section, nullptr);
    // By offset; at one offset a point with elevation goes before the higher one, one without goes after.
    const QStringList expected{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P2"),
                               QStringLiteral("P6"), QStringLiteral("P5"), QStringLiteral("P3")};
    QStringList names;
    for (std::int64_t k = 0; k < section->GetPointCount(0, -100, -100); ++k)
        names << section->GetPoint(k).name.trimmed();
    // Traced by offset: P0 at -3, P1 at -2, then three points at 0, then P5 at 1 and P3 at 2.
    // Among those at 0, P4 with elevation 99.0 goes before P2 with 100.1, and P6, which has no
    // elevation, goes last.
    EXPECT_EQ(names, expected);
    // The same points added one by one in file order give the same profile.
    KxProfile added(QStringLiteral("A1"));
    added.SetType(KxProfile::kCrossSection);
    // The list holds the lines of station 10 in file order, the repeated P1 included and Q1 of
    // station 20 left out. P6 passes an elevation of 0.0 only to fill the argument; its flags 1
    // say that it has none.
    for (const auto& [name, offset, elevation, flags] :
         std::vector<std::tuple<const char*, double, double, unsigned>>{{"P3", 2.0, 100.2, 7},
                                                                        {"P1", -2.0, 100.0, 7},
                                                                        {"P2", 0.0, 100.1, 7},
                                                                        {"P1", -2.0, 100.0, 7},
                                                                        {"P4", 0.0, 99.0, 7},
                                                                        {"P5", 1.0, 100.15, 7},
                                                                        {"P6", 0.0, 0.0, 1},
                                                                        {"P0", -3.0, 100.3, 7}})
        added.AddPoint(QString::fromLatin1(name), offset, 10.0, elevation, nullptr, flags);
    // Asserted before the loop, because the loop takes its bound from one profile and uses the
    // index on both.
    ASSERT_EQ(added.GetPointCount(0, -100, -100), section->GetPointCount(0, -100, -100));
    for (std::int64_t k = 0; k < added.GetPointCount(0, -100, -100); ++k) {
        // The names are compared untrimmed here, so both ways of adding a point have to store the
        // name in the same form.
        EXPECT_EQ(section->GetPoint(k).name, added.GetPoint(k).name) << k;
        EXPECT_EQ(section->GetPoint(k).offset, added.GetPoint(k).offset) << k;
        EXPECT_EQ(section->GetPoint(k).flags, added.GetPoint(k).flags) << k;
    }
}

TEST_F(KxProfilesStandardTest, APointWhoseNameLooksLikeAnOldHeaderReadsBack)
{
    // A point line whose right-aligned name holds "-" in the ninth and a blank in the thirteenth column was taken
    // for a header of the old layout: the file read as one of mixed layouts and the second read lost the point.
    for (const char* name : {"-R1  222", "-R12 222", "POINT123-ABC DEF"}) {
        KxProfilesFacade profiles(nullptr);
        KxProfile* section = profiles.GetProfile(QStringLiteral("B"), KxProfile::kLongSection, 0.0, 1);
        ASSERT_NE(section, nullptr);
        section->AddPoint(QString::fromLatin1(name), 0.0, 10.0, 20.0, nullptr, 7);
        const QString first = Path("first.6");
        ASSERT_EQ(profiles.SaveStandard(first, kReplace, nullptr), 1);
        KxRecordingFeedback feedback;
        KxProfilesFacade again(nullptr);
        ASSERT_EQ(again.LoadStandard(first, &feedback), 1) << name;
        // The reader must not ask the user anything: a point line that is taken for what it is
        // gives no reason for a question about the layout.
        EXPECT_TRUE(feedback.Questions().isEmpty()) << name;
        ASSERT_EQ(again.GetCount(), 1) << name;
        const KxProfile& read = *again.GetProfile(0);
        ASSERT_EQ(read.GetPointCount(0, -100, -100), 1) << name;
        EXPECT_EQ(read.GetPoint(0).name.trimmed(), QString::fromLatin1(name));
        EXPECT_DOUBLE_EQ(read.GetPoint(0).station, 10.0);
        EXPECT_DOUBLE_EQ(read.GetPoint(0).elevation, 20.0);
        const QString second = Path("second.6");
        ASSERT_EQ(again.SaveStandard(second, kReplace, nullptr), 1);
        // The second file has to equal the first, so the name goes back into the same columns and
        // is recognised again by the next read.
        EXPECT_EQ(BytesOf(second), BytesOf(first)) << name;
    }
}
