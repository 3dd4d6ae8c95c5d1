// KxRefSystem and KxRefSystems: the built-in table, definition lines, rotation units, the seven parameters
// against PROJ (tests/data/refsys/helmert.txt, written by make-helmert-fixtures.py with the cct command line
// beside each system), temporary systems, the data-set files "RefsysX.DAT" per scope, and the old file
// "RefSys.DAT" (tests/data/refsys/old/RefSys.DAT, written column by column by make-old-refsys.py).

#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include "KxTestEnv.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A file that cannot be opened comes back as an empty array, the same as an empty file. A caller
// that must tell the two apart looks for expected content, as the round-trip test does with the
// regional file.
QByteArray RefSysBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper when the open fails, not the calling test, and it needs the
// void return type. Without the Text flag the bytes go out unchanged, so callers spell out \r\n
// themselves. The file closes on return, so a table loaded afterwards finds it complete.
void RefSysWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Moves the point with the system's full similarity.
void RefSysMove(const KxRefSystem& system, const double in[3], double out[3])
{
    // The array length and the count given to SetParams have to agree: twelve values are filled in
    // here and twelve are handed on.
    double params[12];
    system.GetTransformationParams(params);
    KxTransformation transformation;
    transformation.SetParams(params, 12);
    transformation.TransPoint(in[0], in[1], in[2], out, 7);
}

/// A program with data folders, so that the table reads and writes its files.
class KxRefSystemsFiles : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so no test works on a
    // missing folder. The temporary directory is checked first because the installation path is
    // built from it.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }

    QTemporaryDir temp; // outlives the program, which saves its settings at its end
    KxWinApp app;
    kxtest::DataFolders folders;
    // Tables made in the test bodies hold a pointer to this recorder. As a fixture member it
    // outlives them, and it still has the questions when a test looks at them.
    KxRecordingFeedback feedback;
};
} // namespace

// The table gets neither a feedback nor an installation here, so the count of 43 comes from the
// compiled-in list alone.
TEST(KxRefSystems, BuiltInSystemsLoadWithoutFiles)
{
    KxRefSystems table;
    table.Load();
    ASSERT_EQ(KxRefSystems::BuiltInSystems().size(), 43u);
    // The list is not sorted by number: 8 stands first. A position in it must therefore not be
    // taken for a system number.
    EXPECT_EQ(KxRefSystems::BuiltInSystems().front().number, 8);
    EXPECT_EQ(table.GetCount(0), 43);
    const KxRefSystem* dhdn = table.FindByNumber(1);
    ASSERT_NE(dhdn, nullptr);
    EXPECT_EQ(dhdn->GetName(), QStringLiteral("Deutschland - DHDN 2001"));
    EXPECT_EQ(dhdn->GetScope(), 0);
    EXPECT_EQ(dhdn->GetEllipsoid()->GetNumber(), 1);
    // Number 0 belongs to no standard system. Systems adopted from user data report 0 as their
    // number, so a lookup with it must not hit one of them.
    EXPECT_EQ(table.FindByNumber(0), nullptr);
    EXPECT_EQ(table.FindStandardByName(QStringLiteral("Österreich - MGI"))->GetNumber(), 55);
    // With true the definition ends in the comment field, here "Standard"; the text of system 2
    // below has no such field. Shifts are written with three decimals, scale and rotations with
    // four.
    EXPECT_EQ(table.FindByNumber(8)->GetDefinition(true),
              QStringLiteral("World Geodetic System 1984|15|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|Standard"));
    EXPECT_EQ(table.GetDefinitionOf(2), QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000"));
    for (const KxRefSystems::BuiltIn& builtIn : KxRefSystems::BuiltInSystems())
        EXPECT_NE(table.FindByNumber(builtIn.number), nullptr) << builtIn.number;
}

// Two tables live side by side and the first is then destroyed. This shows that the built-in list
// is shared as data, while the bound ellipsoid objects belong to one table.
TEST(KxRefSystems, EveryTableBindsTheBuiltInSystemsToItsOwnEllipsoids)
{
    // Held by pointer so that it can be destroyed in the middle of the test, while the second
    // table stays in use.
    auto first = std::make_unique<KxRefSystems>();
    first->Load();
    KxRefSystems second;
    second.Load();
    KxEllipsoids* own = second.GetEllipsoids();
    for (const KxRefSystems::BuiltIn& builtIn : KxRefSystems::BuiltInSystems()) {
        const KxRefSystem* a = first->FindByNumber(builtIn.number);
        const KxRefSystem* b = second.FindByNumber(builtIn.number);
        ASSERT_TRUE(a && b) << builtIn.number;
        // Compares addresses, not values: both tables have an equal ellipsoid here, but not the
        // same object.
        EXPECT_NE(a->GetEllipsoid(), b->GetEllipsoid()) << builtIn.number;
        // The key is already in the table, so FindOrAdd has to return the very object the system
        // points to and not a second one.
        EXPECT_EQ(b->GetEllipsoid(), own->FindOrAdd(b->GetEllipsoidKey())) << builtIn.number;
        EXPECT_EQ(a->GetDefinition(true), b->GetDefinition(true)) << builtIn.number;
    }
    // From here on, a pointer from the second table into the first one's ellipsoids would dangle,
    // and the definitions read below would go through freed memory.
    first.reset();
    // System 7 has a third shift of 4.500, so this text also shows that a parameter other than
    // zero is still there.
    EXPECT_EQ(second.FindByNumber(7)->GetDefinition(true),
              QStringLiteral("World Geodetic System 1972|13|0.000|0.000|4.500|0.0000|0.0000|0.0000|0.0000|Standard"));
    EXPECT_EQ(second.FindByNumber(1)->GetEllipsoid()->GetNumber(), 1);
}

// Compares two ways to the same system: the constructor that resolves the ellipsoid at once, and
// Unbound followed by Bound. The three lines cover a full definition, an unknown ellipsoid key and
// a short line with blanks around the name.
TEST(KxRefSystem, ADefinitionReadWithoutATableIsTheSystemTheTableMakesOnceBound)
{
    KxEllipsoids ellipsoids(nullptr);
    // name, ellipsoid, three shifts, scale, three rotations, comment; an unknown ellipsoid leaves the system empty
    for (const char* line : {"Gauss|1|598.1|73.7|418.2|6.7|0.202|0.045|-2.455|Bessel", "Fremd|99|1|2|3|4|5|6|7|x",
                             " Kurz |4|1.5"}) {
        const QString definition = QString::fromLatin1(line);
        const KxRefSystem made(definition, ellipsoids);
        QString key;
        // Without a table the ellipsoid cannot be resolved, so its key is handed out separately.
        // For "Gauss|1|598.1|..." that is "1", the second field.
        const KxRefSystem read = KxRefSystem::Unbound(definition, &key);
        EXPECT_EQ(key, definition.section(u'|', 1, 1)) << line;
        EXPECT_EQ(read.GetEllipsoid(), nullptr) << line;
        // Bound returns a new system and leaves the one that was read as it is. For key 99 it gets
        // whatever FindOrAdd returns for an unknown ellipsoid, and the result must then match the
        // constructor's in validity, name and comment too.
        const KxRefSystem bound = read.Bound(ellipsoids.FindOrAdd(key));
        EXPECT_EQ(bound.GetEllipsoid(), made.GetEllipsoid()) << line;
        EXPECT_EQ(bound.IsValid(), made.IsValid()) << line;
        EXPECT_EQ(bound.GetName(), made.GetName()) << line;
        EXPECT_EQ(bound.GetComment(), made.GetComment()) << line;
        // Parameters are compared only where the constructor gave a valid system; a result of 0
        // means equal.
        if (made.IsValid())
            EXPECT_EQ(bound.Compare(&made, true, true), 0) << line;
    }
    // With an unknown ellipsoid the constructor drops the name as well, so the name cannot be used
    // to report which line was rejected.
    EXPECT_EQ(KxRefSystem(QStringLiteral("Fremd|99|1"), ellipsoids).GetName(), QString());
    QString key;
    EXPECT_EQ(KxRefSystem::Unbound(QStringLiteral(" Kurz |4|1.5"), &key).GetName(), QStringLiteral("Kurz"));
}

// Follows the ellipsoid table from one system table to another. CreateCopy leaves the copy without
// one, and the caller has to hand it over before the source goes.
TEST(KxRefSystems, CopyTakesOverTheEllipsoidTable)
{
    auto table = std::make_unique<KxRefSystems>();
    table->Load();
    // Kept to prove below that the same object moved over and not an equal one.
    KxEllipsoids* ellipsoids = table->GetEllipsoids();
    std::unique_ptr<KxRefSystems> copy = table->CreateCopy();
    EXPECT_EQ(copy->GetCount(0), 43);
    EXPECT_EQ(copy->GetModified(), 0);
    EXPECT_TRUE(copy->IsEqual(*table, 1));
    EXPECT_EQ(copy->GetEllipsoids(), nullptr);
    // Has to come before table.reset(): the pointer is used again after the source is gone, so
    // ownership must have left the source by then.
    copy->SetEllipsoids(table->ReleaseEllipsoids());
    table.reset();
    EXPECT_EQ(copy->GetEllipsoids(), ellipsoids);
    // The ellipsoid of system 1 sits at position 0 of the table, so position and ellipsoid number
    // differ by one here.
    EXPECT_EQ(copy->FindByNumber(1)->GetEllipsoid(), ellipsoids->GetAt(0));
    EXPECT_NE(copy->FindByNumber(1), nullptr);
}

TEST(KxRefSystem, RotationUnitsAndNames)
{
    KxRefSystem system;
    // The negative third value shows that the sign survives the conversions; the middle one stays
    // at zero.
    const double oneSecond[3] = {1.0, 0.0, -2.0};
    system.SetRotations(oneSecond, 0, false);
    double out[3];
    system.GetRotations(out, 1, false, false);
    EXPECT_NEAR(out[0], 0.308642, 5e-7);
    // Writes back what was just read in unit 1. The return to 1.0 and -2.0 shows that setter and
    // getter use the same factor.
    system.SetRotations(out, 1, false);
    system.GetRotations(out, 0, false, false);
    EXPECT_NEAR(out[0], 1.0, 1e-12);
    EXPECT_NEAR(out[2], -2.0, 1e-12);
    // The system itself is not changed in this loop, so every unit starts from the same rotations.
    // The flag has to be the same for reading and writing.
    for (int unit : {2, 3, 4}) {
        system.GetRotations(out, unit, true, false);
        // A fresh object for each unit, so that values left from an earlier pass cannot hide a
        // failed write.
        KxRefSystem back;
        back.SetRotations(out, unit, true);
        back.GetRotations(out, 0, false, false);
        EXPECT_NEAR(out[0], 1.0, 1e-12) << unit;
    }
    // With true the scale is given as a factor: (1.0000067 - 1) * 1e6 = 6.7 ppm. The tolerance of
    // 1e-9 leaves room for rounding near 1, which the factor 1e6 raises to about 1e-10.
    system.SetScale(1.0000067, true);
    EXPECT_NEAR(system.GetScale(), 6.7, 1e-9);
    // GetRotations also returns the scale; the last argument true asks for the factor, false for
    // ppm.
    EXPECT_NEAR(system.GetRotations(out, 0, false, true), 1.0000067, 1e-15);
    // "|" separates the fields of a definition line and must not stay in a name. The leading one
    // is dropped, the inner one becomes "!" and the trailing blank is cut.
    system.SetName(QStringLiteral("|A|B "));
    EXPECT_EQ(system.GetName(), QStringLiteral("A!B"));
    system.SetComment(QStringLiteral("x|y  "));
    EXPECT_EQ(system.GetComment(), QStringLiteral("x!y"));
}

// A row holds the system number, a point and the same point as moved by PROJ. The forward move is
// checked against PROJ, then the inverse parameters have to bring PROJ's point back to the start.
TEST(KxRefSystem, SevenParametersMoveAsProjHelmertAndInvertBack)
{
    KxRefSystems table;
    table.Load();
    QFile file(kxtest::DataFolder() + QStringLiteral("/refsys/helmert.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Counted so that a fixture file that is empty or cut short fails at the end instead of
    // passing with nothing compared.
    int rows = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        // The size is tested first, so f[0] is not read from the empty list that a blank line
        // gives.
        if (f.size() != 7 || f[0].startsWith(u'#'))
            continue;
        ++rows;
        const KxRefSystem* system = table.FindByNumber(f[0].toInt());
        ASSERT_NE(system, nullptr) << f[0].toStdString();
        const double in[3] = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
        const double proj[3] = {f[4].toDouble(), f[5].toDouble(), f[6].toDouble()};
        double moved[3] = {0, 0, 0};
        RefSysMove(*system, in, moved);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(moved[i], proj[i], 1e-4) << system->GetName().toStdString() << " axis " << i;

        double shifts[3], rotations[3];
        // The scale comes back as the return value in ppm, shifts and rotations through the
        // arrays. The unit 0 used here has to be repeated in SetRotations, and false in SetScale
        // marks the value as ppm.
        const double ppm = system->GetInverseParams(shifts, rotations, 0, false, false, KxFeedback::Default());
        KxRefSystem inverse;
        inverse.SetShifts(shifts);
        inverse.SetRotations(rotations, 0, false);
        inverse.SetScale(ppm, false);
        double back[3] = {0, 0, 0};
        // Starts from PROJ's point rather than from the one moved above, so an error in the
        // forward move cannot cancel out on the way back.
        RefSysMove(inverse, proj, back);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], in[i], 1e-4) << system->GetName().toStdString() << " axis " << i;
    }
    // Three points for each of the 43 built-in systems, 129 rows.
    EXPECT_EQ(rows, 3 * 43);
}

// Three requests under the name of a standard system: other parameters create a renamed system,
// the same request again finds that one, and the standard's own parameters give the standard
// system.
TEST(KxRefSystems, AddSystemRenamesPastStandardNamesAndFindsItAgain)
{
    KxRecordingFeedback feedback;
    KxRefSystems table(&feedback);
    table.Load();
    const double shifts[3] = {1.0, 2.0, 3.0}, rotations[3] = {0.1, 0.2, 0.3};
    // Starts at a value that is neither 0 nor 1, so the checks show that AddSystem has written it.
    int created = -1;
    KxRefSystem* added = table.AddSystem(QStringLiteral("ETRS89"), QStringLiteral("14"), shifts, rotations, 0.5,
                                         &created, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(added->GetName(), QStringLiteral("ETRS89-1"));
    // Scope 4 holds the temporary systems; 0 is the standard scope, and 1 to 3 are the data
    // folders.
    EXPECT_EQ(added->GetScope(), 4);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23200u);

    // The system is now called "ETRS89-1", yet the request for "ETRS89" finds it by its values, so
    // repeated calls do not pile up copies.
    EXPECT_EQ(table.AddSystem(QStringLiteral("ETRS89"), QStringLiteral("14"), shifts, rotations, 0.5, &created, true),
              added);
    EXPECT_EQ(created, 0);
    // ETRS89 has zero shifts, rotations and scale on ellipsoid 14, so this request describes
    // system 2 exactly and nothing is created.
    const double zero[3] = {0, 0, 0};
    EXPECT_EQ(table.AddSystem(QStringLiteral("ETRS89"), QStringLiteral("14"), zero, zero, 0.0, &created, true),
              table.FindByNumber(2));
    EXPECT_EQ(created, 0);
    EXPECT_EQ(table.AddDefinition(QStringLiteral("Neu|1|1|2|3|0|0|0|0"))->GetScope(), 4);
}

// A standard system matches by its own number. A user system has none and matches when a listed
// system uses the same ellipsoid.
TEST(KxRefSystem, IsOneOfByNumberOrByTheEllipsoidOfAListedSystem)
{
    KxRefSystems table;
    table.Load();
    const KxRefSystem user(QStringLiteral("Eigenes Netz|1|1|2|3|0|0|0|0"), *table.GetEllipsoids());
    ASSERT_TRUE(user.IsValid());
    // The user system lies on ellipsoid 1, as does listed system 1, so it matches. System 2 of the
    // next list lies on ellipsoid 14.
    EXPECT_TRUE(user.IsOneOf({1, 10, 11, 12}, table));
    EXPECT_FALSE(user.IsOneOf({2, 5}, table));
    EXPECT_FALSE(user.IsOneOf({}, table));
    EXPECT_TRUE(table.FindByNumber(2)->IsOneOf({2}, table));
    const KxRefSystem noEllipsoid(QStringLiteral("Kaputt|12|0|0|0|0|0|0|0"), *table.GetEllipsoids());
    EXPECT_FALSE(noEllipsoid.IsValid());
}

TEST_F(KxRefSystemsFiles, UserSystemsRoundTripPerScopeWithoutStandardSystems)
{
    // Of these four lines only the ETRS89 one is usable: the others are a comment, a line with too
    // few fields and one whose ellipsoid is unknown.
    RefSysWrite(folders.dat + QStringLiteral("RefsysX.DAT"),
                "! Kommentar\r\nETRS89|14|1.000|2.000|3.000|0.0000|0.0000|0.0000|0.0000|Global\r\nkurz\r\n"
                "Falsch|12|0|0|0|0|0|0|0|kein Ellipsoid\r\n");
    // Instead of a number the ellipsoid field may hold a description of its own, a name and two
    // values separated by semicolons.
    RefSysWrite(folders.settings + QStringLiteral("RefsysX.DAT"),
                "Lokales Netz|Mein Ellipsoid;6378000.000;6357000.000|10.000|20.000|30.000|1.5000|0.1000|0.2000|"
                "0.3000|Lokal\r\n");
    KxRefSystems table(&feedback);
    table.Load();
    // 43 built-in systems plus one from each of the two files.
    EXPECT_EQ(table.GetCount(0), 45);
    // One bit for each scope: bit 0 for the standard system and bit 1 for the global one. The same
    // name may thus stand in several scopes without one replacing the other.
    EXPECT_EQ(table.GetScopesOfKey(QStringLiteral("ETRS89")), 1 | 2);
    const auto* global = static_cast<KxRefSystem*>(table.GetData(QStringLiteral("ETRS89"), 1));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetScope(), 1);
    EXPECT_EQ(global->GetComment(), QStringLiteral("Global"));
    const auto* local = static_cast<KxRefSystem*>(table.GetData(QStringLiteral("Lokales Netz"), 3));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetEllipsoid()->GetName(), QStringLiteral("Mein Ellipsoid"));

    auto* regional = new KxRefSystem(QStringLiteral("Region|7|5.000|6.000|7.000|0.0000|0.0000|0.0000|0.0000|Reg"),
                                     *table.GetEllipsoids());
    // The system carries its scope itself, and it has to agree with the scope given to AddDataSet.
    regional->SetScope(2);
    // The table keeps this pointer, and the comparison near the end still reads through it, so the
    // first table has to live until then.
    ASSERT_EQ(table.AddDataSet(QStringLiteral("Region"), 2, regional, 1), 1);
    ASSERT_EQ(table.SaveData(), 1);
    const QByteArray written = RefSysBytes(folders.reg + QStringLiteral("RefsysX.DAT"));
    // The store writes UTF-8 with its byte-order mark.
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF!" + QByteArray(98, '-') + "\r\n! Jede Zeile"));
    EXPECT_TRUE(written.contains("Region|7|5.000|6.000|7.000|0.0000|0.0000|0.0000|0.0000|Reg"));
    // Scopes 1, 2 and 3 in this order. A built-in name in one of the files would mean that
    // standard systems were saved as user data.
    for (const QString& name : {folders.dat, folders.reg, folders.settings})
        EXPECT_FALSE(RefSysBytes(name + QStringLiteral("RefsysX.DAT")).contains("Deutschland")) << name.toStdString();

    KxRefSystems again(&feedback);
    again.Load();
    // The 45 systems from before plus "Region".
    EXPECT_EQ(again.GetCount(0), 46);
    const auto* reread = static_cast<KxRefSystem*>(again.GetData(QStringLiteral("Region"), 2));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->Compare(regional, true, true), 0);
    EXPECT_EQ(again.GetData(QStringLiteral("Lokales Netz"), 3) != nullptr, true);
}

TEST_F(KxRefSystemsFiles, SaveIntoAnUnwritableDataFolderFailsAndKeepsTheEdit)
{
    KxRefSystems table(&feedback);
    table.Load();
    auto* global = new KxRefSystem(QStringLiteral("Global|1|1.000|2.000|3.000|0|0|0|0|x"), *table.GetEllipsoids());
    global->SetScope(1);
    ASSERT_EQ(table.AddDataSet(QStringLiteral("Global"), 1, global, 1), 1);
    // Removed only after loading and editing, so that nothing but the save meets the missing
    // folder.
    ASSERT_TRUE(QDir(folders.dat).removeRecursively());
    EXPECT_EQ(table.SaveData(), 0);
    // The edit stays marked as pending and the object stays in the table, so a failed save loses
    // nothing.
    EXPECT_EQ(table.GetModified(), 1);
    EXPECT_EQ(table.GetData(QStringLiteral("Global"), 1), global);
    EXPECT_FALSE(feedback.Questions().isEmpty());
}

// Goes through the outcomes of GetOldSystem in turn. They differ by the text number of the
// question, so the last question has to be read right after its call. Later steps build on systems
// adopted earlier.
TEST_F(KxRefSystemsFiles, OldFileMapsNumbersToSystems)
{
    QFile::copy(kxtest::DataFolder() + QStringLiteral("/refsys/old/RefSys.DAT"),
                folders.settings + QStringLiteral("RefSys.DAT"));
    KxRefSystems table(&feedback);
    table.Load();
    // The scope follows from the folder the file was copied into, here the settings folder.
    EXPECT_EQ(table.GetOldFileScope(), 3);
    // The blank name of R-02 is not cached; R-03 takes its parameters from the next line.
    ASSERT_EQ(table.GetOldCount(), 7);
    EXPECT_EQ(table.FindOldByNumber(2), nullptr);
    const KxRefSystem* plus = table.FindOldByNumber(3);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->GetName(), QStringLiteral("Testnetz Plus"));
    EXPECT_NEAR(plus->GetScale(), 5.0, 1e-12);
    double rotations[3];
    plus->GetRotations(rotations, 0, false, false);
    EXPECT_NEAR(rotations[2], 0.3, 1e-12);
    // GetOldAt counts positions, FindOldByNumber takes the number in the file. As number 2 is left
    // out, number 3 stands at position 1.
    EXPECT_EQ(table.GetOldAt(1)->GetName(), QStringLiteral("Testnetz Plus"));
    EXPECT_EQ(table.GetOldAt(2)->GetName(), QStringLiteral("Testnetz Minus"));
    double shifts[3];
    table.FindOldByNumber(4)->GetShifts(shifts);
    EXPECT_DOUBLE_EQ(shifts[0], 590.0);
    EXPECT_DOUBLE_EQ(shifts[2], 410.0);
    // The common start is "DHDN ", five characters with the blank.
    EXPECT_EQ(KxRefSystems::CommonLength(QStringLiteral("DHDN Nord"), QStringLiteral("DHDN 2001")), 5);

    // Taken before the first mapping, to show that an old system which matches a standard one adds
    // nothing to the table.
    const int before = static_cast<int>(table.GetCount(0));
    EXPECT_EQ(table.GetOldSystem(1), table.FindByNumber(1));
    EXPECT_EQ(table.GetCount(0), before);

    // Number 2 is missing from the old list, so the standard system of that number is offered with
    // a message.
    EXPECT_EQ(table.GetOldSystem(2), table.FindByNumber(2));
    EXPECT_EQ(feedback.Questions().back().question.textId, 23205u);
    EXPECT_EQ(table.GetOldSystem(99), nullptr);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23206u);
    EXPECT_EQ(table.GetOldSystem(6), nullptr);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23204u);

    // The wrong Australian National of old files: the user takes the new one.
    feedback.AnswerNext(-2);
    const KxRefSystem* australia = table.GetOldSystem(5);
    ASSERT_NE(australia, nullptr);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23203u);
    EXPECT_EQ(australia->GetEllipsoid()->GetNumber(), 10);
    // The adopted system goes to the scope of the old file and gets number 0, since it is no
    // standard system.
    EXPECT_EQ(australia->GetScope(), 3);
    EXPECT_EQ(australia->GetNumber(), 0);
    EXPECT_EQ(table.GetData(QStringLiteral("Australien alt"), 3), australia);

    // The wrong Bessel Norway, kept as it was: a user ellipsoid matched into the main table.
    feedback.AnswerNext(1);
    const KxRefSystem* norway = table.GetOldSystem(7);
    ASSERT_NE(norway, nullptr);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23203u);
    EXPECT_TRUE(feedback.Questions().back().question.Message().contains(QStringLiteral("(Bessel Norway)")));
    EXPECT_EQ(norway->GetEllipsoid()->GetName(), QStringLiteral("Bessel Norway alt"));
    EXPECT_EQ(norway->GetEllipsoid()->GetNumber(), 0);
    // The question comes up again on the second call and needs its own answer, although the system
    // is already in the table.
    feedback.AnswerNext(1);
    EXPECT_EQ(table.GetOldSystem(7), norway) << "adopted once, found by its values afterwards";
    // Cancelling gives null even though the earlier call has already adopted this system.
    feedback.AnswerNext(2);
    EXPECT_EQ(table.GetOldSystem(7), nullptr) << "cancelled";

    // R-10 redefines the standard DHDN Nord with other shifts: taken only as a temporary system.
    const KxRefSystem* nord = table.GetOldSystem(10);
    ASSERT_NE(nord, nullptr);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23207u);
    EXPECT_EQ(nord->GetScope(), 4);
    EXPECT_EQ(nord->GetName(), QStringLiteral("Deutschland - DHDN Nord alt"));
}
