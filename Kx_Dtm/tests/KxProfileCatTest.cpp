// The standard-profile catalogue "StdProf.DAT": the reading cases of the layout (tests/data/profcat/cases: names
// right-aligned in 16 characters, a section without closing bracket, a one-point profile dropped, comment, short
// and early lines ignored), the data lines written with the elevations relative to the axis point, the reference
// elevation at offset 0, the three scopes merged with the local version of a name active, a switch of the active
// version, a write that goes back to the scope holding the data set only, and a read-only global scope that
// refuses with a message and keeps the profile in the catalogue. Hand-calculated values: the profile -3 m / 10.0,
// 2 m / 10.5 has 10.0 + 0.5 x 3 / 5 = 10.3 at offset 0.

#include "profile/KxProfileCat.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "framework/ui/KxWinApp.h"
#include "profile/KxProfileCatChoice.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilecattest
{
// A row of test data that runs both ways: MakeProfile turns rows into the input profiles, and the
// reading test compares rows with the points it gets back. Input names may be short because
// MakeProfile pads them. Expected names are compared as they stand and must already be 16
// characters long.
struct Point
{
    double offset;
    double elevation;
    const char* name;
};

// Builds a profile in memory with its points in the order given, at station 0.0 and with flags 7,
// the same values the reading test expects from the file. The name "A" becomes 15 blanks and an A,
// and an empty name becomes 16 blanks. The caller owns the result; those that hand it to
// AddDataSet release it there.
std::unique_ptr<KxProfile> MakeProfile(const QString& name, const std::vector<Point>& points)
{
    auto profile = std::make_unique<KxProfile>(name);
    for (const Point& point : points)
        profile->AddPoint(QString::fromLatin1(point.name).rightJustified(16, u' '), point.offset, 0.0, point.elevation,
                          nullptr, 7);
    return profile;
}

// Reads the file without text conversion, so that the line ends \r\n can be compared byte for
// byte. A file that is missing or cannot be opened gives an empty array, just like an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must end with a separator, because the file name is appended as it is. QFile::copy
// does not overwrite, so a target that already exists gives false.
bool CopyFixture(const QString& scope, const QString& folder)
{
    return QFile::copy(kxtest::DataPath(QStringLiteral("profcat/") + scope + QStringLiteral("/StdProf.DAT")),
                       folder + QStringLiteral("StdProf.DAT"));
}

// Walks the catalogue and gives each data set as "name/scope", for example "T1/3". The first
// argument 1 starts the walk and 0 continues it. The position is kept by the catalogue and not by
// the caller, so no second walk may be started inside this one.
QStringList VisibleNames(KxProfileCat& catalogue)
{
    QStringList names;
    for (KxDataSet* set = catalogue.GetNextDataSet(1, -1); set; set = catalogue.GetNextDataSet(0, -1))
        names << QStringLiteral("%1/%2").arg(set->GetName()).arg(set->GetScope());
    return names;
}

/// An installation whose data, regional and project settings folders hold the three scope fixtures.
class KxProfileCatTest : public ::testing::Test
{
protected:
    // Sets up the empty folders but no catalogue files. An ASSERT that fails here keeps the test
    // body from running, so the tests need not check the folders again.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    // Kept out of SetUp because some tests need the three folders without a catalogue, either to
    // read a fixture of their own or to see a file written from nothing.
    void InstallScopes()
    {
        ASSERT_TRUE(CopyFixture(QStringLiteral("global"), folders.dat));
        ASSERT_TRUE(CopyFixture(QStringLiteral("regional"), folders.reg));
        ASSERT_TRUE(CopyFixture(QStringLiteral("local"), folders.settings));
    }

    // Declared first and so destroyed last: the application and the other members are gone before
    // the directory is deleted from disk.
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    // Takes the place of the user. It records questions and messages, and AnswerNext sets the
    // reply to the next question.
    KxRecordingFeedback feedback;
    // Not used by name in the tests. Its presence is enough to turn a dialog that opens
    // unexpectedly into a failure.
    kxw::test::ModalDriver modal;
};

// The case folder is passed as the first of the three folders, so its data sets get scope 1. The
// regional and settings folders hold no catalogue here, hence nothing can hide or add a name.
TEST_F(KxProfileCatTest, ReadsTheLayoutCases)
{
    KxProfileCat catalogue(kxtest::DataPath(QStringLiteral("profcat/cases")), folders.reg, folders.settings, &feedback);
    struct Expected
    {
        const char* set;
        std::vector<Point> points;
    };
    const Expected cases[] = {
        {"T1", {{-3.5, -0.06, "               R"}, {3.5, -0.06, "               L"}}},
        {"T2", {{-2.0, 0.0, "               A"}, {2.0, 0.04, "               B"}}},
        // A data line of 20 characters has no name; a longer name keeps its last 16 characters.
        {"T4", {{-1.0, 0.1, "                "}, {1.0, 0.2, "E-LAENGER-ALS-16"}}},
    };
    EXPECT_EQ(VisibleNames(catalogue), QStringList({"T1/1", "T2/1", "T4/1"})) << "EIN has one point only";
    for (const Expected& expected : cases) {
        const KxProfile* profile = KxProfileCat::ProfileOf(catalogue.GetDataSet(QString::fromLatin1(expected.set), 1));
        ASSERT_NE(profile, nullptr) << expected.set;
        EXPECT_EQ(profile->GetAxisName(), QString::fromLatin1(expected.set));
        EXPECT_EQ(profile->GetType(), unsigned(KxProfile::kCrossSection));
        // Must stop the test when it fails, since the loop below takes its indexes from the
        // expected rows and would read past the end of a shorter profile.
        ASSERT_EQ(profile->GetPointCount(), std::int64_t(expected.points.size())) << expected.set;
        for (std::size_t k = 0; k < expected.points.size(); ++k) {
            const PTPROF& point = profile->GetPoint(std::int64_t(k));
            EXPECT_NEAR(point.offset, expected.points[k].offset, 1e-9) << expected.set << k;
            EXPECT_NEAR(point.elevation, expected.points[k].elevation, 1e-9) << expected.set << k;
            EXPECT_EQ(point.name, QString::fromLatin1(expected.points[k].name)) << expected.set << k;
            EXPECT_EQ(point.station, 0.0);
            EXPECT_EQ(point.flags, 7u);
        }
    }
    // Compares the pointers, so both lookups must reach the same data set. It also shows that
    // scope -1 finds the global version when no other scope has the name.
    EXPECT_EQ(catalogue.GetDataSet(QStringLiteral("t1"), -1), catalogue.GetDataSet(QStringLiteral("T1"), 1))
        << "names compare without case";
}

// AxisElevation works on the profile alone, so this test needs no catalogue and no file.
TEST_F(KxProfileCatTest, TheReferenceElevationIsTheElevationAtTheAxis)
{
    struct Case
    {
        std::vector<Point> points;
        double expected;
        const char* why;
    };
    // The values are chosen so that a wrong branch shows. Extending the line of the second case to
    // offset 0 would give 6.333 and not 6.0, and that of the third 6.8 and not 7.0. Interpolating
    // in the fourth would give about 1.9996 and not 2.0. In the fifth, the pair -1 / 3.0 and 1 /
    // 5.0 gives 3.0 + 2.0 x 1 / 2 = 4.0.
    const Case cases[] = {
        {{{-3.0, 10.0, ""}, {2.0, 10.5, ""}}, 10.3, "interpolated in the last segment"},
        {{{-4.0, 5.0, ""}, {-1.0, 6.0, ""}}, 6.0, "all left of the axis: the last point"},
        {{{0.5, 7.0, ""}, {3.0, 8.0, ""}}, 7.0, "all right of the axis: the first point"},
        {{{-2.0, 1.0, ""}, {0.0008, 2.0, ""}, {3.0, 4.0, ""}}, 2.0, "a point within 1 mm of the axis"},
        {{{-2.0, 1.0, ""}, {-1.0, 3.0, ""}, {1.0, 5.0, ""}, {2.0, 0.0, ""}}, 4.0, "the first enclosing pair"},
    };
    // The temporary profile lives until the end of the whole statement, so the reference passed to
    // AxisElevation stays valid during the call.
    for (const Case& c : cases)
        EXPECT_NEAR(KxProfileCat::AxisElevation(*MakeProfile(QStringLiteral("X"), c.points)), c.expected, 1e-12)
            << c.why;
}

// Starts from empty folders, so the file compared below consists of nothing but what SaveData
// wrote.
TEST_F(KxProfileCatTest, SavingStoresTheElevationsRelativeToTheAxis)
{
    KxProfileCat catalogue(folders.dat, folders.reg, folders.settings, &feedback);
    // Added out of name order on purpose: the file below has LINKS before RQ. AddDataSet takes the
    // one-point profile EIN as well and answers 1; it is left out when the file is written. The
    // pointer is released because the catalogue takes the profile over.
    for (const auto& [name, points] : std::vector<std::pair<QString, std::vector<Point>>>{
             {QStringLiteral("RQ"), {{-3.0, 10.0, "A"}, {2.0, 10.5, "B"}}},
             {QStringLiteral("LINKS"), {{-4.0, 5.0, "C"}, {-1.0, 6.0, ""}}},
             {QStringLiteral("EIN"), {{1.0, 1.0, "D"}}}})
        ASSERT_EQ(catalogue.AddDataSet(name, 3, MakeProfile(name, points).release(), 1), 1);
    // RQ has the reference 10.3, which gives 10.0 - 10.3 = -0.3 and 10.5 - 10.3 = 0.2. LINKS lies
    // wholly left of the axis and refers to its last point, 6.0, which gives -1.0 and 0.0. The
    // unnamed point of LINKS ends its line after the elevation, without trailing blanks.
    ASSERT_EQ(catalogue.SaveData(), 1);
    // Offsets with four, elevations with five decimals, the name from column 21; a one-point profile is not written.
    EXPECT_EQ(Bytes(folders.settings + QStringLiteral("StdProf.DAT")), QByteArray("\xEF\xBB\xBF[LINKS]\r\n"
                                                                                  "   -4.0000  -1.00000 C\r\n"
                                                                                  "   -1.0000   0.00000\r\n"
                                                                                  "[RQ]\r\n"
                                                                                  "   -3.0000  -0.30000 A\r\n"
                                                                                  "    2.0000   0.20000 B\r\n"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Uses the constructor without folders, which finds the three scopes through the installation made
// in SetUp.
TEST_F(KxProfileCatTest, ScopesMergeAndTheActiveVersionSwitches)
{
    InstallScopes();
    KxProfileCat catalogue(&feedback);
    EXPECT_EQ(VisibleNames(catalogue), QStringList({"G1/1", "L1/3", "T1/3"}));
    // A bit mask in which scope n has bit n: regional 2 and local 3 give 4 + 8 = 12. The active
    // version plays no part in it.
    EXPECT_EQ(catalogue.GetScopesOfKey(QStringLiteral("T1")), (1 << 2) | (1 << 3));

    // Switches the name from the local version to the regional one. VisibleNames must then show T1
    // once, with the new scope, and leave the other names alone.
    ASSERT_NE(catalogue.Activate(QStringLiteral("T1"), 2), nullptr);
    EXPECT_EQ(VisibleNames(catalogue), QStringList({"G1/1", "L1/3", "T1/2"}));
    const KxProfile* active = KxProfileCat::ProfileOf(catalogue.GetDataSet(QStringLiteral("T1"), -1));
    ASSERT_NE(active, nullptr);
    EXPECT_NEAR(active->GetPoint(0).offset, -2.5, 1e-9) << "the regional version";
    // A scope without the name gives nullptr and leaves the earlier choice in force: the next line
    // still finds scope 2, neither none nor the local default.
    EXPECT_EQ(catalogue.Activate(QStringLiteral("T1"), 1), nullptr) << "no global version";
    EXPECT_EQ(catalogue.GetDataSet(QStringLiteral("T1"), -1)->GetScope(), 2);
}

// Moves an unnamed profile from the local scope into the regional one, saves, and compares all
// three files with what they should hold.
TEST_F(KxProfileCatTest, AWriteGoesBackToTheScopeHoldingTheDataSet)
{
    InstallScopes();
    // Taken before the catalogue is built, so that any later change to the global or local file
    // shows in the comparison after the save.
    const QByteArray global = Bytes(folders.dat + QStringLiteral("StdProf.DAT"));
    const QByteArray local = Bytes(folders.settings + QStringLiteral("StdProf.DAT"));
    {
        // The block ends this catalogue before the files are compared, and the one built below
        // starts from what is on disk.
        KxProfileCat catalogue(&feedback);
        ASSERT_EQ(catalogue.AddDataSet(QString(), 3,
                                       MakeProfile(QStringLiteral("A7"), {{0.0, 1.0, "N"}, {2.0, 0.98, "N"}}).release(),
                                       1),
                  1);
        // The data set gets its final name and scope here, and the unnamed entry in scope 3
        // disappears. A pointer to that entry must not be used after a successful call.
        KxDataSet* stored = catalogue.StoreProfile(catalogue.GetDataSet(QString(), 3), QStringLiteral("NEU"), 2);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetScope(), 2);
        EXPECT_EQ(catalogue.GetDataSet(QString(), 3), nullptr) << "moved, not copied";
        ASSERT_EQ(catalogue.SaveData(), 1);
    }
    EXPECT_EQ(Bytes(folders.dat + QStringLiteral("StdProf.DAT")), global);
    EXPECT_EQ(Bytes(folders.settings + QStringLiteral("StdProf.DAT")), local);
    // The T1 already in the regional file must survive the rewrite, with NEU sorted in before it.
    // The new profile has a point at offset 0, so its reference is 1.0 and the second elevation
    // becomes 0.98 - 1.0 = -0.02.
    EXPECT_EQ(Bytes(folders.reg + QStringLiteral("StdProf.DAT")), QByteArray("\xEF\xBB\xBF[NEU]\r\n"
                                                                             "    0.0000   0.00000 N\r\n"
                                                                             "    2.0000  -0.02000 N\r\n"
                                                                             "[T1]\r\n"
                                                                             "   -2.5000  -0.05000 R\r\n"
                                                                             "    0.0000   0.00000 R\r\n"
                                                                             "    2.5000  -0.05000 R\r\n"));
    // A fresh catalogue proves that the written file can be read again and that NEU is found in
    // scope 2.
    KxProfileCat again(&feedback);
    EXPECT_EQ(VisibleNames(again), QStringList({"G1/1", "L1/3", "NEU/2", "T1/3"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfileCatTest, AReadOnlyGlobalScopeRefusesWithAMessageAndKeepsTheProfile)
{
    InstallScopes();
    const QByteArray global = Bytes(folders.dat + QStringLiteral("StdProf.DAT"));
    KxProfileCat catalogue(&feedback);
    // The global folder of an installation is often closed to writing (the catalogue finds so when it is built).
    catalogue.SetWrite(catalogue.GetWrite() & ~(1 << 1));
    // The unnamed data set goes into scope 3, which is still writable, so only the later move to
    // scope 1 can be refused.
    ASSERT_EQ(catalogue.AddDataSet(QString(), 3,
                                   MakeProfile(QStringLiteral("A7"), {{0.0, 1.0, ""}, {2.0, 1.0, ""}}).release(), 1),
              1);
    EXPECT_EQ(catalogue.StoreProfile(catalogue.GetDataSet(QString(), 3), QStringLiteral("NEU"), 1), nullptr);
    // Must stop the test when it fails, because the next lines read element 0.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, KxProfileCat::Module());
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("schreibgeschützt")))
        << feedback.Messages()[0].toStdString();
    EXPECT_TRUE(feedback.Messages()[0].contains(folders.dat + QStringLiteral("StdProf.DAT")));
    EXPECT_NE(catalogue.GetDataSet(QString(), 3), nullptr) << "the profile stays to be stored elsewhere";
    // The refusal has to come before anything is entered: no NEU may be left in the global scope.
    EXPECT_EQ(catalogue.GetDataSet(QStringLiteral("NEU"), 1), nullptr);
    // Still answers 1, since the refused store left nothing to write to the closed scope.
    ASSERT_EQ(catalogue.SaveData(), 1);
    EXPECT_EQ(Bytes(folders.dat + QStringLiteral("StdProf.DAT")), global);
}

// The offset of the second point tells which profile stands under the name: 1.5 for the L1 of the
// fixture, 1.0 for the new one.
TEST_F(KxProfileCatTest, AnOccupiedNameIsReplacedOnlyOnTheAnswer)
{
    InstallScopes();
    KxProfileCat catalogue(&feedback);
    const auto add = [&catalogue] {
        return catalogue.AddDataSet(QString(), 3,
                                    MakeProfile(QStringLiteral("A7"), {{0.0, 0.0, ""}, {1.0, 0.5, ""}}).release(), 1);
    };
    ASSERT_EQ(add(), 1);
    // The answer -2 declines. StoreProfile then returns nullptr, the old L1 stays, and the unnamed
    // data set remains for the second attempt below.
    feedback.AnswerNext(-2);
    // The lower-case name must hit the existing L1. If case counted, "l1" would be free and no
    // question would be asked.
    EXPECT_EQ(catalogue.StoreProfile(catalogue.GetDataSet(QString(), 3), QStringLiteral("l1"), 3), nullptr);
    EXPECT_NEAR(KxProfileCat::ProfileOf(catalogue.GetDataSet(QStringLiteral("L1"), 3))->GetPoint(1).offset, 1.5, 1e-9);
    feedback.AnswerNext(1);
    const KxDataSet* stored = catalogue.StoreProfile(catalogue.GetDataSet(QString(), 3), QStringLiteral("L1"), 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(KxProfileCat::ProfileOf(stored)->GetPoint(1).offset, 1.0, 1e-9);
    // One entry left under the name shows that the old profile was replaced and not kept beside
    // the new one.
    EXPECT_EQ(catalogue.GetDataSetsOfKey(QStringLiteral("L1")).size(), 1u);
    // Each of the two attempts asks once; the first answer is not remembered for the second.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("überschreiben")));
}

TEST_F(KxProfileCatTest, WithoutAWindowTheProfileOfTheNameIsCopied)
{
    InstallScopes();
    // With no parent window the name alone decides, again without regard to case, and the active
    // version is taken. The caller owns the returned profile.
    std::unique_ptr<KxProfile> profile = KxProfileCatChoice::SelectStdProfile(QStringLiteral("t1"), nullptr, &feedback);
    ASSERT_NE(profile, nullptr);
    EXPECT_NEAR(profile->GetPoint(0).offset, -3.0, 1e-9) << "the local version";
    // An unknown name gives nullptr; no other profile is offered in its place.
    EXPECT_EQ(KxProfileCatChoice::SelectStdProfile(QStringLiteral("T9"), nullptr, &feedback), nullptr);
    // A copy with fewer than two points is refused before any dialog (the modal driver fails an unscripted one).
    EXPECT_EQ(KxProfileCatChoice::AddStdProfile(*MakeProfile(QStringLiteral("A"), {{0.0, 1.0, ""}}), -1, nullptr), 0);
}
} // namespace kxprofilecattest
