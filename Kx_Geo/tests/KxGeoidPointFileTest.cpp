// KxGeoid's point file: small fixtures written from the record layout (data/geoid/make_point_fixtures.py) are read
// to support points at the UTM positions PROJ gives, written back byte for byte, their reference-system line
// converts positions and undulations, the loader builds a model that answers the file's undulations, and files
// without usable points or with a refused name stop with their message.

#include "geoid/KxGeoid.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "geoid/KxGeoidLoader.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace kxgeoidpointfiletest
{
QString PointFixture(const char* file)
{
    // The name is a plain Latin-1 literal, and the folder below the test data is fixed here, so
    // callers pass the bare file name.
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

QString PointFileUtm32()
{
    // The false easting is 500000.000 with no zone number in front, so a point on the central
    // meridian 9° has easting 500000, as G1 and G3 do in the tables below.
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
}

QString PointFileGeoidText(const QString& file)
{
    // The leading 6 is the kind, and the file name stands between the seven parameters and the
    // area (west, south, east, north, distance). The name goes in as it is, so it must not hold a
    // bar, which would shift the fields behind it.
    return QStringLiteral("6|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000|") + file +
           QStringLiteral("|500000.0|5695000.0|506000.0|5706000.0|2000.0|");
}

struct StoredPoint
{
    double x, y, z;
};

/// The support points by trimmed name.
std::map<QString, StoredPoint> StoredPoints(KxGeoid& geoid)
{
    std::map<QString, StoredPoint> points;
    // Without a point array the loop does not run and the map stays empty.
    KxPointArray* array = geoid.GetPointArray();
    for (std::int64_t i = 0; array && i < array->GetCount(); ++i) {
        // A name takes 16 places and the array has 17, so the last character stays zero whatever
        // GetPoint fills in.
        char16_t name[17] = {};
        std::uint32_t bits = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        array->GetPoint(i, name, &bits, &x, &y, &z, &info);
        // The names come back padded to 16 places, so exactly 16 characters are read and the
        // blanks trimmed. Two points of the same trimmed name would leave one entry, which the
        // size check in ExpectPoints then reveals.
        points[QString::fromUtf16(name, 16).trimmed()] = {x, y, z};
    }
    return points;
}

/// The whole-metre UTM 32 positions of the records of geoid_points.DAT: PROJ's
/// `cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80` of the records' longitudes and
/// latitudes, rounded.
const std::map<QString, StoredPoint> kEtrsPoints = {
    {QStringLiteral("G1"), {500000, 5696161, 47.1234}}, // 500000.000000 5696161.455332
    {QStringLiteral("G2"), {505795, 5696165, 47.2345}}, // 505794.937520 5696164.749579
    {QStringLiteral("G3"), {500000, 5705429, 47.3456}}, // 500000.000000 5705429.166646
    {QStringLiteral("G4"), {505784, 5705432, 47.4567}}, // 505784.394579 5705432.458712
    {QStringLiteral("G5"), {502895, 5700796, 47.3012}}, // 502894.833968 5700796.117720
};

/// The same records in a system shifted by dX = 100 m: PROJ's `cct -d 6 +proj=pipeline +step +proj=unitconvert
/// +xy_in=deg +xy_out=rad +step +proj=cart +ellps=GRS80 +step +proj=helmert +x=100 +step +inv +proj=cart
/// +ellps=GRS80 +step +proj=utm +zone=32 +ellps=GRS80` with the undulation as height, positions rounded.
const std::map<QString, StoredPoint> kShiftedPoints = {
    {QStringLiteral("G1"), {499984, 5696084, 108.721291}}, // 499984.363077 5696084.279744
    {QStringLiteral("G2"), {505779, 5696088, 108.818136}}, // 505779.244747 5696087.573929
    {QStringLiteral("G3"), {499984, 5705352, 108.831133}}, // 499984.363077 5705351.901589
    {QStringLiteral("G4"), {505769, 5705355, 108.928004}}, // 505768.702010 5705355.193593
    {QStringLiteral("G5"), {502879, 5700719, 108.835823}}, // 502879.169171 5700718.897362
};

// Positions are compared exactly because stored points lie on whole metres, while the undulation
// gets a tolerance from the caller: 1e-9 where it is taken over as written, 1e-3 where it went
// through a datum shift.
void ExpectPoints(const std::map<QString, StoredPoint>& actual, const std::map<QString, StoredPoint>& expected,
                  double zTolerance)
{
    // The loop below visits only the expected names, so this check alone catches a point too many.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, point] : expected) {
        SCOPED_TRACE(name.toStdString());
        // It has to stop here when the name is missing, since at() would throw on it.
        ASSERT_EQ(actual.count(name), 1u);
        EXPECT_EQ(actual.at(name).x, point.x);
        EXPECT_EQ(actual.at(name).y, point.y);
        EXPECT_NEAR(actual.at(name).z, point.z, zTolerance);
    }
}

// A file that cannot be opened gives the same empty array as an empty file, so whether a file
// exists is asked with QFile::exists instead.
QByteArray PointFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Sets whether native files get their comment block while it lives.
struct PointFileComments
{
    // The old value is read in the initializer, before the body overwrites it. Note the argument
    // order: SetSetting takes the value first and the number 27 second.
    explicit PointFileComments(int on) : previous(KxCoreServices::Get().GetSetting(27))
    {
        KxCoreServices::Get().SetSetting(on, 27);
    }
    // As a destructor this also runs when a failed ASSERT leaves the test early, so the setting
    // does not leak into the next test.
    ~PointFileComments() { KxCoreServices::Get().SetSetting(previous, 27); }
    int previous;
};

class KxGeoidPointFileTest : public ::testing::Test
{
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests may use etrs and
    // geoid without checking them.
    void SetUp() override
    {
        systems.Load();
        etrs = systems.FindByNumber(2);
        ASSERT_NE(etrs, nullptr);
        ASSERT_EQ(owner.SetDefinition(PointFileUtm32(), QString()), 1);
        // The geoid is handed the addresses of the three members, so it is created last, after the
        // owner has its projection.
        geoid = std::make_unique<KxGeoid>(&owner, &systems, &feedback);
    }
    int Define(const QString& file)
    {
        // The area holds all five points of the unshifted fixture: eastings 500000 to 505795 and
        // northings 5696161 to 5705432. Defining reads no support points yet; that is left to
        // LoadPoints.
        const KxRect area(500000, 5695000, 506000, 5706000);
        return geoid->SetDefinition(KxGeoid::kPointFile, etrs, file, &area, 2000);
    }

    KxRefSystems systems;
    KxRefSystem* etrs = nullptr;
    KxDatum owner;
    KxRecordingFeedback feedback;
    // Declared behind the objects it points to, and so destroyed before them.
    std::unique_ptr<KxGeoid> geoid;
};
} // namespace kxgeoidpointfiletest

using kxgeoidpointfiletest::KxGeoidPointFileTest;
using kxgeoidpointfiletest::PointFixture;

TEST_F(KxGeoidPointFileTest, EveryRecordWithHeightIsStoredAtItsPlanPosition)
{
    ASSERT_EQ(Define(PointFixture("geoid_points.DAT")), 1);
    ASSERT_EQ(geoid->LoadPoints(), 1);
    kxgeoidpointfiletest::ExpectPoints(kxgeoidpointfiletest::StoredPoints(*geoid), kxgeoidpointfiletest::kEtrsPoints,
                                       1e-9);
    // The messages are printed on failure because a question asked during loading tells what went
    // wrong.
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // The net must be built from the loaded points first. At a support point the lookup then has
    // to return that point's own undulation, whichever triangle it lands in.
    ASSERT_EQ(geoid->UpdateDtm(), 1);
    for (const auto& [name, point] : kxgeoidpointfiletest::kEtrsPoints)
        EXPECT_NEAR(geoid->GetUndulation(point.x, point.y), point.z, 1e-4) << name.toStdString();
}

TEST_F(KxGeoidPointFileTest, SavedPointsFollowTheLayoutAndLoadAgain)
{
    // The expected fixture has no comment block, so the block is switched off or the byte
    // comparison below would fail.
    const kxgeoidpointfiletest::PointFileComments noComments(0);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.DAT"));
    ASSERT_EQ(Define(PointFixture("geoid_points.DAT")), 1);
    // With nothing loaded yet, saving counts as a success but creates no file.
    EXPECT_EQ(geoid->SavePoints(saved, etrs), 1) << "no points: nothing to write";
    EXPECT_FALSE(QFile::exists(saved));

    ASSERT_EQ(geoid->LoadPoints(), 1);
    // The failing save comes before the good one, because a successful save makes its target the
    // geoid's file and the name check after this line would then prove nothing.
    EXPECT_EQ(geoid->SavePoints(QStringLiteral("/nonexistent/folder/saved.DAT"), etrs), 0);
    EXPECT_EQ(geoid->GetFileName(), PointFixture("geoid_points.DAT")) << "a failed write keeps the point file";
    ASSERT_EQ(geoid->SavePoints(saved, etrs), 1);
    EXPECT_EQ(geoid->GetFileName(), saved);
    EXPECT_EQ(kxgeoidpointfiletest::PointFileBytes(saved),
              kxgeoidpointfiletest::PointFileBytes(PointFixture("geoid_points_saved.DAT")));

    // A second geoid starts without points, so what it holds after loading can only come from the
    // saved file. The degrees written there must lead back to the same whole metres.
    KxGeoid again(&owner, &systems, &feedback);
    const KxRect area(500000, 5695000, 506000, 5706000);
    ASSERT_EQ(again.SetDefinition(KxGeoid::kPointFile, etrs, saved, &area, 2000), 1);
    ASSERT_EQ(again.LoadPoints(), 1);
    kxgeoidpointfiletest::ExpectPoints(kxgeoidpointfiletest::StoredPoints(again), kxgeoidpointfiletest::kEtrsPoints,
                                       1e-9);
}

// A support point whose plan position has no geographic one (far west of the zone, where the projection is not
// inverted) cannot be written: the save fails with the message naming the point, the file it would have replaced
// keeps its bytes and stays the geoid's file.
TEST_F(KxGeoidPointFileTest, APointOutsideTheSystemFailsTheSaveAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("points.DAT"));
    // The test saves onto the very file it loaded, so it works on a copy and leaves the fixture
    // alone.
    ASSERT_TRUE(QFile::copy(PointFixture("geoid_points.DAT"), file));
    const QByteArray before = kxgeoidpointfiletest::PointFileBytes(file);
    ASSERT_EQ(Define(file), 1);
    ASSERT_EQ(geoid->LoadPoints(), 1);
    const QString far = QStringLiteral("FAR");
    // Longitude comes first: 70° west is 79° away from the central meridian 9°. The point itself
    // is accepted, and only the save has to turn it back into degrees.
    ASSERT_EQ(geoid->AddSupportPoint(-70.0, 9.0, 40.0, &far), 1);
    // Five points from the file and the added one, so the refusal below is not due to a point that
    // was never stored.
    ASSERT_EQ(geoid->GetPointArray()->GetCount(), 6);
    // The answer must be set before the save, which puts its message to the feedback.
    feedback.SetDefaultAnswer(1);
    EXPECT_EQ(geoid->SavePoints(file, etrs), 0);
    EXPECT_EQ(kxgeoidpointfiletest::PointFileBytes(file), before);
    EXPECT_EQ(geoid->GetFileName(), file);
    // Exactly one message also shows that loading the file and adding the point raised none.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QString::fromUtf8("Der Geoidpunkt FAR liegt außerhalb des Bezugssystems des Projekts: die Geoidpunkte "
                                "werden nicht gespeichert."));
}

// An undulation too long for the height column (as a reference-system line with an absurd shift gives its points)
// would be written cut to asterisks, and the file would no longer load: the save fails with the message naming the
// point, before the file it would have replaced is touched.
TEST_F(KxGeoidPointFileTest, AnUndulationTooLongForItsColumnFailsTheSaveAndKeepsTheFile)
{
    // One value for each sign: 1e16 needs 17 digits before the decimal point, and -1e11 needs 12
    // digits and the minus sign.
    for (const double undulation : {1e16, -1e11}) {
        SCOPED_TRACE(undulation);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("points.DAT"));
        ASSERT_TRUE(QFile::copy(PointFixture("geoid_points.DAT"), file));
        const QByteArray before = kxgeoidpointfiletest::PointFileBytes(file);
        ASSERT_EQ(Define(file), 1);
        ASSERT_EQ(geoid->LoadPoints(), 1);
        const QString wide = QStringLiteral("WIDE");
        // The position is only 0.01° east of the central meridian, so it converts without trouble
        // and the undulation alone makes the save fail.
        ASSERT_EQ(geoid->AddSupportPoint(9.01, 51.28, undulation, &wide), 1);
        // The feedback keeps its messages over both rounds, so the second round has to count from
        // the one left by the first.
        const qsizetype asked = feedback.Messages().size();
        EXPECT_EQ(geoid->SavePoints(file, etrs), 0);
        EXPECT_EQ(kxgeoidpointfiletest::PointFileBytes(file), before);
        EXPECT_EQ(geoid->GetFileName(), file);
        ASSERT_EQ(feedback.Messages().size(), asked + 1);
        EXPECT_EQ(feedback.Messages().back(),
                  QString::fromUtf8("Die Werte des Geoidpunkts WIDE passen nicht in die Spalten der Punktdatei: die "
                                    "Geoidpunkte werden nicht gespeichert."));
    }
}

TEST_F(KxGeoidPointFileTest, TheCommentBlockNamesTheSystemOrTellsThePointsWereTyped)
{
    // The counterpart of the byte comparison test: here the block must be written, as it carries
    // the line under test.
    const kxgeoidpointfiletest::PointFileComments comments(1);
    QTemporaryDir dir;
    const QString named = dir.filePath(QStringLiteral("named.DAT"));
    const QString typed = dir.filePath(QStringLiteral("typed.DAT"));
    ASSERT_EQ(Define(PointFixture("geoid_points.DAT")), 1);
    ASSERT_EQ(geoid->LoadPoints(), 1);
    ASSERT_EQ(geoid->SavePoints(named, etrs), 1);
    // The same points are saved again without a system, and this null pointer is what selects the
    // sentence about typed points in place of the DATUM line.
    ASSERT_EQ(geoid->SavePoints(typed, nullptr), 1);
    // The file is decoded as Latin-1 and compared with UTF-8 literals, so the umlauts match only
    // if the file holds them as single bytes.
    const QString namedText = QString::fromLatin1(kxgeoidpointfiletest::PointFileBytes(named));
    const QString typedText = QString::fromLatin1(kxgeoidpointfiletest::PointFileBytes(typed));
    EXPECT_TRUE(namedText.contains(
        QStringLiteral("\r\n! DATUM/ELLIPSOID=ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000\r\n")));
    EXPECT_TRUE(typedText.contains(
        QString::fromUtf8("\r\n! Die Stützpunkte des Geoids wurden manuell eingegeben (Referenz=ETRS89).\r\n")))
        << typedText.toStdString();
    // The line leads back to the table's own object and not to an equal copy, which is why the
    // pointers can be compared.
    EXPECT_EQ(KxGeoid::ReadFileRefSystem(named, &systems), etrs);
    EXPECT_EQ(KxGeoid::ReadFileRefSystem(typed, &systems), nullptr);
    // Each record ends with a bar and a line break, and the lines of the comment block do not, so
    // the count gives the five records.
    EXPECT_EQ(typedText.count(QStringLiteral("|\r\n")), 5) << "every point written";
}

TEST_F(KxGeoidPointFileTest, TheReferenceSystemLineConvertsPositionsAndUndulations)
{
    const KxRefSystem* named = KxGeoid::ReadFileRefSystem(PointFixture("geoid_points_shifted.DAT"), &systems);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetDefinition(false),
              QStringLiteral("GEOIDTEST|14|100.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000"));
    EXPECT_EQ(KxGeoid::ReadFileRefSystem(PointFixture("geoid_points_noref.DAT"), &systems), nullptr);

    // The geoid is defined with ETRS89 on purpose, so loading has to replace its system by that of
    // the file. For G1 on the meridian 9°, 100 m in X move the point 100 · sin 9° = 15.6 m west,
    // from 500000 to 499984, and raise 47.1234 to 108.7213. That easting is west of the defined
    // area, and the point is stored all the same.
    ASSERT_EQ(Define(PointFixture("geoid_points_shifted.DAT")), 1);
    ASSERT_EQ(geoid->LoadPoints(), 1);
    ASSERT_NE(geoid->GetRefSystem(), nullptr);
    EXPECT_EQ(geoid->GetRefSystem()->GetName(), QStringLiteral("GEOIDTEST"));
    // Converted with the file's system from the first point on, not with the system the geoid had before.
    kxgeoidpointfiletest::ExpectPoints(kxgeoidpointfiletest::StoredPoints(*geoid), kxgeoidpointfiletest::kShiftedPoints,
                                       1e-3);

    // Defining anew puts the geoid back on ETRS89. Otherwise the file without a line would be read
    // in the GEOIDTEST system left by the load before.
    ASSERT_EQ(Define(PointFixture("geoid_points_noref.DAT")), 1);
    ASSERT_EQ(geoid->LoadPoints(), 1);
    EXPECT_EQ(geoid->GetRefSystem(), etrs) << "without the line the points are in the geoid's system";
    kxgeoidpointfiletest::ExpectPoints(kxgeoidpointfiletest::StoredPoints(*geoid), kxgeoidpointfiletest::kEtrsPoints,
                                       1e-9);
}

TEST_F(KxGeoidPointFileTest, FilesWithoutUsablePointsStopWithTheirMessage)
{
    QTemporaryDir dir;
    const QString binary = dir.filePath(QStringLiteral("binary.DAT"));
    {
        // The inner block closes the file, so its bytes are on disk before LoadPoints opens it.
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given because the bytes begin with a zero, at which a plain C string would
        // end.
        file.write(QByteArray("\x00\x01\xff\xfe GEOID \x1a\x00\x13", 14));
    }
    const struct
    {
        const char* name;
        QString file;
        // What LoadPoints returns: a refused name still gives 1, since the two points read before
        // it are kept, while no point at all gives 0.
        int loaded;
        std::int64_t points;
        const char* message;
    } cases[] = {
        {"only a record without height", PointFixture("geoid_points_nopoint.DAT"), 0, 0,
         "Es konnte kein Geoid-Punkt geladen werden."},
        {"bytes that hold no record", binary, 0, 0, "Es konnte kein Geoid-Punkt geladen werden."},
        {"a refused name ends the reading", PointFixture("geoid_points_badname.DAT"), 1, 2,
         "Der Punktname 'P*3' ist ungültig."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages of the earlier cases are still in the list, so only growth beyond this
        // count shows that this case spoke.
        const qsizetype before = feedback.Messages().size();
        ASSERT_EQ(Define(c.file), 1);
        EXPECT_EQ(geoid->LoadPoints(), c.loaded);
        EXPECT_EQ(geoid->GetPointArray()->GetCount(), c.points);
        ASSERT_GT(feedback.Messages().size(), before);
        EXPECT_TRUE(feedback.Messages().back().startsWith(QString::fromUtf8(c.message)))
            << feedback.Messages().back().toStdString();
        // The counts here are 0, 0 and 2, all below the three points a triangle needs.
        EXPECT_EQ(geoid->UpdateDtm(), 0) << "fewer than three points give no surface";
    }
}

TEST(KxGeoidPointFileLoader, TheModelAnswersTheFileUndulationsAtItsPoints)
{
    KxRecordingFeedback feedback;
    // The installed function refers to the local feedback, so it has to be uninstalled before this
    // test ends.
    KxGeoidLoader::Install([&feedback]() -> KxFeedback& { return feedback; });
    KxDatum datum;
    // The definition text is all the datum gets: the loader opens the file, reads the points and
    // attaches the model behind this call.
    ASSERT_EQ(datum.SetDefinition(kxgeoidpointfiletest::PointFileUtm32(),
                                  kxgeoidpointfiletest::PointFileGeoidText(PointFixture("geoid_points.DAT"))),
              1);
    EXPECT_TRUE(datum.HasGeoidModel());
    for (const auto& [name, point] : kxgeoidpointfiletest::kEtrsPoints)
        EXPECT_NEAR(datum.GetGeoidHeight(point.x, point.y), point.z, 1e-4) << name.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();

    // A geoid that cannot be loaded does not refuse the datum: the definition still returns 1, but
    // no model is attached and each height asked for is 0.
    KxDatum empty;
    ASSERT_EQ(empty.SetDefinition(kxgeoidpointfiletest::PointFileUtm32(),
                                  kxgeoidpointfiletest::PointFileGeoidText(PointFixture("geoid_points_nopoint.DAT"))),
              1);
    EXPECT_FALSE(empty.HasGeoidModel());
    EXPECT_EQ(empty.GetGeoidHeight(502895, 5700796), 0);
    KxGeoidLoader::Uninstall();
    // None had been asked up to the first datum, so this one belongs to the failed load. The
    // height lookup after it did not ask again.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().back().endsWith(QStringLiteral("kann nicht geladen werden:\nEs konnte kein "
                                                                   "Geoid-Punkt geladen werden.\n\nOhne Geoid werden "
                                                                   "keine Geoidhöhen angebracht.")))
        << feedback.Messages().back().toStdString();
}
