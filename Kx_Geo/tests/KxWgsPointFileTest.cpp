// The receiver WGS point readers and the native WGS point file writer: each receiver fixture of
// tests/data/wgspoints/ (written by make_fixtures.py from the readers' record layouts) converted into a ".0" and a ".1"
// file whose X, Y, Z and longitude, latitude, height agree with PROJ's cct and GeographicLib's CartConvert (the
// commands and their output are in tests/data/wgspoints/README.md); the points placed into an ETRS89 / UTM 32 system
// against cs2cs; the readers' messages and the edge cases of the writer.

#include "KxPtCalcTaskProject.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "gps/KxWgsExportCheck.h"
#include "gps/KxWgsImportDecision.h"
#include "gps/KxWgsPointReport.h"
#include "gps/KxWgsPointTexts.h"
#include "gps/KxWgsPointWriter.h"
#include "gps/KxWgsReceiverReader.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "obsanalysis/KxWgsPointFiles.h"
#include "points/KxPointArray.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxStdType.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "wgsfiles/KxWgsFileRoad.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wgspointfiletest
{
// A point record as it stands in a native file. Depending on the file type it was read with, x, y,
// z hold metres (type 4) or longitude and latitude as D.MMSSsssss plus a height (type 1), so a
// record means nothing without that type.
struct WrittenPoint
{
    QString name;
    double x = 0, y = 0, z = 0;
    QString info;
};

// Builds the path under the test data directory. Nothing checks here that the file exists, so a
// missing fixture shows up later, when the reader runs.
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("wgspoints/") + QString::fromUtf8(name));
}

/// The records of a native WGS point file (comment lines passed over), as the file holds them.
std::vector<WrittenPoint> ReadBack(const QString& path, int type)
{
    // A file that can't be opened gives the same empty list as a file without points. Callers
    // therefore compare the number of points before they index into the result.
    std::vector<WrittenPoint> points;
    KxCorFile file(type);
    if (!file.Open(path, 1)) return points;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    // Lines are numbered from 1 and the loop ends when Read returns a negative value. A line that
    // yields no point comes back with validity 0 and must not end the loop, or every point behind
    // a comment line would be lost.
    for (std::int64_t line = 1; file.Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line) {
        if (validity == 0) continue;
        // The three low bits say which coordinates are valid: 3 is a position without height, 7
        // has the height too. A record with a missing bit is reported but still collected, so the
        // count checks of the callers keep their meaning.
        EXPECT_EQ(validity & 7u, 7u) << "line " << line;
        // The name is taken at its full fixed width, blanks included, so that tests can compare
        // the padding as well as the text. Tests that care about the text alone trim it.
        points.push_back({QString::fromUtf16(name, KxStdFile::kNameLength), x, y, z, QString()});
    }
    file.Close();
    return points;
}

// Returns the raw content, for checks on formatting that parsed numbers hide, such as a minus sign
// before zero. An unreadable file gives an empty array, which would satisfy a check that some text
// is absent; the tests that make such a check first assert the points read from the same file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// One point of a fixture with its oracle values (README.md): name field, geocentric X, Y, Z (m, cct +proj=cart
/// +ellps=WGS84) and longitude, latitude (decimal degrees), ellipsoidal height (m).
struct OraclePoint
{
    // Holds the whole blank-padded name field. Depending on the reader the blanks stand behind the
    // text or, as with Ashtech, in front of it, and the comparison is exact.
    const char* name;
    double x, y, z;
    double longitude, latitude, height;
};

// Couples a receiver format with its fixture and the points expected from it, in file order. The
// cartesian and the geographic test run over the same cases, so one row checks both output kinds.
struct ReaderCase
{
    KxWgsReceiverReader::Format format;
    const char* fixture;
    std::vector<OraclePoint> points;
};

// The table is built on the first call and then shared by reference. It covers both hemispheres
// and negative longitudes, so signs are tested in X, Y and Z as well as in the angles. These are
// the results for WGS flag 1: the Trimble file also holds a point DC2, which appears with flag 0
// instead.
const std::vector<ReaderCase>& ReaderCases()
{
    static const std::vector<ReaderCase> cases = {
        {KxWgsReceiverReader::kLeicaSki,
         "leica.ASC",
         {{"XYZ1            ", 4157222.5430, 664789.3070, 4774952.0990, 9.085354439332, 48.788441067501,
           -184.525357249},
          {"GEO1            ", 4173319.07568, 849071.36218, 4732727.41412, 11.5, 48.208333333333336, 512.3},
          {"GEO2            ", 1754599.27018, -5002582.44964, -3534464.03719, -70.67225694444446, -33.86958333333333,
           35.0}}},
        {KxWgsReceiverReader::kTrimbleDc,
         "trimble.DC",
         {{"DC1             ", 4180305.57029, 858093.49937, 4724330.81754, 11.6, 48.1, 28.956},
          {"DC3             ", 1799092.54719, -5010887.78514, -3500335.12917, -70.25, -33.5, 1.524}}},
        {KxWgsReceiverReader::kGeoGenius,
         "ttc.txt",
         {{"TTC1            ", 4157222.5430, 664789.3070, 4774952.0990, 9.085354439332, 48.788441067501,
           -184.525357249},
          {"TTC2            ", 4157300.0, 664800.0, 4774900.0, 9.085331684278, 48.787603554370, -172.213742541}}},
        {KxWgsReceiverReader::kAshtech,
         "ashtech.POS",
         {{"   210302_104530", 4172832.10595, 886023.13319, 4726445.44297, 11.98765432, 48.12345679, 530.123},
          {"   210302_104715", 1799095.64005, -5010896.39947, -3500341.18723, -70.25, -33.5, 12.5}}},
        {KxWgsReceiverReader::kLandXml,
         "landxml.XML",
         {{"17              ", 4173311.04323, 849069.72795, 4732718.24357, 11.5, 48.208333333333336, 500.0},
          {"LEFT            ", 6281872.82960, 0.0, 1100248.54774, 0.0, 10.0, 0.0}}},
    };
    return cases;
}

// Gives each test its own temporary directory, deleted with the fixture object, and a feedback
// that records notes, questions and decisions instead of showing them. The feedback gathers
// everything within one test; a test that checks messages case by case makes a local one.
class KxWgsPointFileTest : public ::testing::Test
{
protected:
    QString Target(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    /// Converts the fixture with the WGS flag 1 into `target`; true when the reader succeeded.
    bool Convert(KxWgsReceiverReader::Format format, const QString& source, const QString& target, int kind,
                 int openMode = KxWgsPointWriter::kOverwrite, const KxDatum* datum = nullptr, int wgs = 1)
    {
        // The reader passes its points to the writer and keeps using it during Run, so the writer
        // is built first and destroyed last. Without a datum the writer works with WGS flag 1, the
        // default here; the local import passes flag 0 together with the project's datum.
        KxWgsPointWriter writer(datum, wgs, kind, feedback);
        KxWgsReceiverReader reader(writer, types);
        reader.SetPointKind(pointKind);
        return reader.Run(format, source, target, openMode);
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    // Null by default, which the readers accept; a test that wants object information points it at
    // its own catalogue. It is not owned here.
    KxObjectTypes* types = nullptr;
    // Chooses which Leica info lines supply object information. 0 takes none.
    int pointKind = 0;
};
} // namespace wgspointfiletest

using namespace wgspointfiletest;

TEST_F(KxWgsPointFileTest, ReceiverFilesGiveCartesianFilesThatAgreeWithCct)
{
    for (const ReaderCase& c : ReaderCases()) {
        // The same target serves every case. Convert overwrites by default, so the points of the
        // previous format are gone, and the exact count below would reveal any that stayed.
        const QString target = Target("points.0");
        ASSERT_TRUE(Convert(c.format, Fixture(c.fixture), target, KxWgsPointWriter::kCartesian)) << c.fixture;
        const std::vector<WrittenPoint> points = ReadBack(target, 4);
        // Fatal on purpose of the loop below, which indexes the expected points with the position
        // of the written ones.
        ASSERT_EQ(points.size(), c.points.size()) << c.fixture;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const OraclePoint& o = c.points[i];
            EXPECT_EQ(points[i].name, QString::fromUtf8(o.name)) << c.fixture;
            // The file keeps 0.1 mm (four decimals).
            EXPECT_NEAR(points[i].x, o.x, 1e-4) << c.fixture << " " << o.name;
            EXPECT_NEAR(points[i].y, o.y, 1e-4) << c.fixture << " " << o.name;
            // A negative Z of seven digits fills the native column with three decimals (1 mm).
            EXPECT_NEAR(points[i].z, o.z, o.z < -1e6 ? 5e-4 : 1e-4) << c.fixture << " " << o.name;
        }
    }
    // A conversion that succeeds must run through without asking the user anything. The check
    // stands after the loop and so covers all formats at once.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxWgsPointFileTest, ReceiverFilesGiveGeographicFilesThatAgreeWithCartConvert)
{
    for (const ReaderCase& c : ReaderCases()) {
        const QString target = Target("points.1");
        ASSERT_TRUE(Convert(c.format, Fixture(c.fixture), target, KxWgsPointWriter::kGeographic)) << c.fixture;
        // Type 1 reads the geographic file, type 4 the cartesian one. The type must match the kind
        // given to Convert, as the two formats put different quantities in the same three values.
        const std::vector<WrittenPoint> points = ReadBack(target, 1);
        ASSERT_EQ(points.size(), c.points.size()) << c.fixture;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const OraclePoint& o = c.points[i];
            EXPECT_EQ(points[i].name, QString::fromUtf8(o.name)) << c.fixture;
            // D.MMSSsssss: the oracle rounded to the file's five decimals of the seconds agrees to the last digit;
            // the degrees agree within the file's resolution of 1e-5" (2.8e-9 degrees).
            EXPECT_NEAR(points[i].x, KxWgsPointWriter::Sexagesimal(o.longitude), 1.01e-9) << o.name;
            EXPECT_NEAR(points[i].y, KxWgsPointWriter::Sexagesimal(o.latitude), 1.01e-9) << o.name;
            // Converts the file's value back to decimal degrees to catch a wrong split into
            // minutes and seconds. Rounding the seconds to 1e-5 loses at most half of that, 5e-6
            // seconds or about 1.4e-9 degrees, which fits just under the tolerance of 1.5e-9.
            EXPECT_NEAR(HexToDec(points[i].x, 2), o.longitude, 1.5e-9) << o.name;
            EXPECT_NEAR(HexToDec(points[i].y, 2), o.latitude, 1.5e-9) << o.name;
            EXPECT_NEAR(points[i].z, o.height, 1e-4) << o.name;
        }
    }
}

// ETRS89 / UTM 32 (GRS 80, no shift towards WGS 84): the ".0" points placed into the grid agree with
// cs2cs +proj=cart +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80.
TEST_F(KxWgsPointFileTest, CartesianPointsGiveTheGridCoordinatesOfCs2cs)
{
    const QString target = Target("leica.0");
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kLeicaSki, Fixture("leica.ASC"), target, KxWgsPointWriter::kCartesian));
    KxDatum utm;
    utm.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    utm.SetUtmZone(32, 0);
    const struct
    {
        // The heights differ from the geographic ones by some hundredths of a millimetre,
        // 512.30006 against 512.3, because the geocentric values were computed on WGS 84 and are
        // read here on GRS 80, whose flattening is slightly different.
        double east, north, height;
    } expected[] = {{506269.43726, 5403941.72527, -184.52530}, {685730.15920, 5342478.00490, 512.30006}};
    const std::vector<WrittenPoint> points = ReadBack(target, 4);
    ASSERT_GE(points.size(), 2u);
    // The third Leica point lies at 70.67 degrees west in the southern hemisphere, far from zone
    // 32 with its central meridian of 9 degrees east, so the comparison stops after two.
    for (std::size_t i = 0; i < 2; ++i) {
        double grid[3] = {}, wgs[3] = {points[i].x, points[i].y, points[i].z};
        // Whatever the name suggests, with these arguments the call goes from the geocentric
        // values in wgs to the projected ones: grid starts as zeros and holds east, north and
        // height afterwards.
        ASSERT_EQ(utm.TerrestrialToWgs(grid, wgs, 0, 0, nullptr), 1);
        EXPECT_NEAR(grid[0], expected[i].east, 1e-4) << i;
        EXPECT_NEAR(grid[1], expected[i].north, 1e-4) << i;
        EXPECT_NEAR(grid[2], expected[i].height, 1e-4) << i;
    }
}

// With the WGS flag 0 the positions lie on the project's ellipsoid and are not shifted: the Trimble code 68 record
// (48.2, 11.7, 50 ft) on Bessel's ellipsoid, cct +proj=cart +ellps=bessel; the code 66 records are refused with
// their line numbers.
TEST_F(KxWgsPointFileTest, LocalImportTakesTheProjectsEllipsoidWithoutShift)
{
    KxDatum gk;
    gk.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    gk.SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    // These parameters would move a point by hundreds of metres. The tolerance of 0.1 mm further
    // down therefore shows clearly whether a shift was applied although the WGS flag is 0.
    gk.SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    const QString target = Target("local.0");
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kTrimbleDc, Fixture("trimble.DC"), target, KxWgsPointWriter::kCartesian,
                        KxWgsPointWriter::kOverwrite, &gk, 0));
    const std::vector<WrittenPoint> points = ReadBack(target, 4);
    // The same fixture yields DC1 and DC3 with flag 1 and DC2 alone with flag 0. Refused records
    // cost a note each but don't make the conversion fail.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name.trimmed(), QStringLiteral("DC2"));
    EXPECT_NEAR(points[0].x, 4170174.87747, 1e-4);
    EXPECT_NEAR(points[0].y, 863601.70065, 1e-4);
    EXPECT_NEAR(points[0].z, 4731259.27698, 1e-4);
    const QString path = Fixture("trimble.DC");
    // The complete list is compared, so the order of the lines and the absence of further notes
    // are tested too. The line number enters twice, once through AtLine and once as the argument
    // of the message text.
    EXPECT_EQ(feedback.Notes(),
              QStringList({QStringLiteral("WgsFile: ") +
                               kxwgs::AtLine(path, 4, kxw::Format(kxwgs::Text(kxwgs::kCode66NotLocal), 4)),
                           QStringLiteral("WgsFile: ") +
                               kxwgs::AtLine(path, 6, kxw::Format(kxwgs::Text(kxwgs::kCode66NotLocal), 6))}));
}

TEST_F(KxWgsPointFileTest, GeographicPositionsOutsideTheirRangeAreRefused)
{
    KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kGeographic, feedback);
    double xyz[3] = {};
    const struct
    {
        // A small overshoot beyond a full circle or the pole is accepted: 360.05 and -90.01 pass,
        // while -360.2 and 90.02 fail. The limit for the longitude thus lies between 0.05 and 0.2
        // degrees past 360, that for the latitude between 0.01 and 0.02 past 90. NaN must be
        // refused explicitly or by the form of the comparison, since every ordered comparison with
        // it is false.
        double longitude, latitude;
        bool accepted;
    } cases[] = {{400.0, 10.0, false}, {360.05, 10.0, true}, {-360.2, 10.0, false},
                 {10.0, 90.02, false}, {10.0, -90.01, true}, {std::nan(""), 0.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(writer.GeoToXYZ(c.longitude, c.latitude, 0.0, xyz), c.accepted) << c.longitude << " " << c.latitude;
}

TEST_F(KxWgsPointFileTest, SexagesimalValuesCarryAndWrapAt360)
{
    const struct
    {
        // Rounding to five decimals of the seconds has to carry upwards. 48.999999999 is 48
        // degrees 59 minutes 59.9999964 seconds, which rounds to 60 seconds and must become 49.0,
        // not 48.5960. 359.9999999999 carries the same way through minutes and degrees to 360,
        // which wraps to 0.
        double degrees, sexagesimal;
    } cases[] = {{359.9999999999, 0.0}, {10.5, 10.3}, {-10.5, -10.3}, {48.999999999, 49.0}, {-1e-12, 0.0}};
    for (const auto& c : cases) {
        const double value = KxWgsPointWriter::Sexagesimal(c.degrees);
        EXPECT_NEAR(value, c.sexagesimal, 1e-12) << c.degrees;
        // A tiny negative angle such as -1e-12 rounds to zero but can keep its sign as -0.0. That
        // compares equal to 0.0, so the sign bit is tested separately; printed, it would put a
        // minus sign into the file.
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << c.degrees;
    }
    // A point at 359.9999999999 degrees written geographically carries to 0 (LandXML point "LEFT").
    const QString target = Target("left.1");
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kLandXml, Fixture("landxml.XML"), target, KxWgsPointWriter::kGeographic));
    const std::vector<WrittenPoint> points = ReadBack(target, 1);
    ASSERT_EQ(points.size(), 2u);
    // An exact comparison is right here because the file holds a decimal text that reads as zero;
    // anything just under 360 would mean that the wrap was missed.
    EXPECT_EQ(points[1].x, 0.0);
    EXPECT_FALSE(Bytes(target).contains("-0.000000000"));
}

TEST_F(KxWgsPointFileTest, AppendingKeepsTheOldPointsAndANewFileReplacesThem)
{
    const QString target = Target("append.0");
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kGeoGenius, Fixture("ttc.txt"), target, KxWgsPointWriter::kCartesian));
    // The two sources have different formats but give the same native type, which is what makes
    // appending possible: two points from the first file followed by two from the second.
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kAshtech, Fixture("ashtech.POS"), target, KxWgsPointWriter::kCartesian,
                        KxWgsPointWriter::kAppend));
    std::vector<WrittenPoint> points = ReadBack(target, 4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].name.trimmed(), QStringLiteral("TTC1"));
    EXPECT_EQ(points[3].name, QStringLiteral("   210302_104715"));
    // Run without an open mode, Convert overwrites, so the four points shrink to the two of this
    // source.
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kAshtech, Fixture("ashtech.POS"), target, KxWgsPointWriter::kCartesian));
    EXPECT_EQ(ReadBack(target, 4).size(), 2u);
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("append.0")}));
}

TEST_F(KxWgsPointFileTest, ReadersThatFindNoPointSaySo)
{
    const struct
    {
        // A format is paired with a foreign or empty fixture. Some readers recognise this and give
        // their own note, others read to the end and leave it to the nothing-done question; no row
        // expects both.
        KxWgsReceiverReader::Format format;
        const char* fixture;
        unsigned note;    ///< the reader's own message, 0 none
        bool nothingDone; ///< the nothing-done question
    } cases[] = {
        {KxWgsReceiverReader::kLeicaSki, "nopoints.ASC", kxwgs::kNoPointLines, false},
        {KxWgsReceiverReader::kLeicaSki, "leica_type23.ASC", kxwgs::kNoSkiPoints, false},
        {KxWgsReceiverReader::kTrimbleDc, "ttc.txt", kxwgs::kNoHeader, false},
        {KxWgsReceiverReader::kGeoGenius, "ttc_bases_first.txt", 0, true},
        {KxWgsReceiverReader::kAshtech, "ttc.txt", 0, true},
    };
    for (const auto& c : cases) {
        // A fresh feedback for each case, since the number of questions is checked and notes of an
        // earlier case could satisfy the search.
        KxRecordingFeedback local;
        KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kCartesian, local);
        KxWgsReceiverReader reader(writer, nullptr);
        const QString source = Fixture(c.fixture);
        // Finding no point is not a failure: Run returns true and the written count of 0 tells the
        // difference. A broken file, in contrast, makes it return false.
        EXPECT_TRUE(reader.Run(c.format, source, Target("none.0"), KxWgsPointWriter::kOverwrite)) << c.fixture;
        EXPECT_EQ(reader.GetWritten(), 0) << c.fixture;
        const QString summary =
            QStringLiteral("WgsFile: ") + kxw::Format(kxwgs::Text(kxwgs::kNothingImported), 0, source);
        if (c.note) {
            EXPECT_TRUE(
                local.Notes().contains(QStringLiteral("WgsFile: ") + kxwgs::AtLine(source, 0, kxwgs::Text(c.note))))
                << c.fixture << ": " << local.Notes().join(u'\n').toStdString();
        }
        EXPECT_EQ(local.Questions().size(), c.nothingDone ? 1 : 0) << c.fixture;
        // The summary may come plain or wrapped with the file name by AtLine. For the wrapped form
        // the first nine characters, the module prefix "WgsFile: ", are cut off and put back in
        // front of the whole, so that the prefix doesn't appear twice.
        EXPECT_TRUE(local.Notes().contains(summary) ||
                    local.Notes().contains(QStringLiteral("WgsFile: ") + kxwgs::AtLine(source, 0, summary.mid(9))))
            << c.fixture << ": " << local.Notes().join(u'\n').toStdString();
    }
}

// Leica SKI: an info line belongs to the point record before it; with point kind 2 the first point takes the
// object information of its "@2" line, with point kind 0 no point takes any.
TEST_F(KxWgsPointFileTest, LeicaInfoLinesOfThePointKindGiveTheObjectInformation)
{
    KxObjectTypes objectTypes;
    types = &objectTypes;
    // One file is converted three times with different kinds. Kind 2 gives the code to the first
    // point and kind 1 to the second, so information assigned to a neighbouring record would be
    // noticed.
    for (int kind : {2, 1, 0}) {
        pointKind = kind;
        KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kCartesian, feedback);
        KxWgsReceiverReader reader(writer, types);
        reader.SetPointKind(kind);
        const QString target = Target("info.0");
        ASSERT_TRUE(
            reader.Run(KxWgsReceiverReader::kLeicaSki, Fixture("leica.ASC"), target, KxWgsPointWriter::kOverwrite));
        // The file is opened while the writer and the reader still exist. Run must therefore have
        // finished and closed the target when it returns, without relying on a destructor.
        KxCorFile file(4);
        ASSERT_TRUE(file.Open(target, 1));
        std::vector<QString> codes;
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x, y, z;
        // Declared outside the loop and reused for each record. A record without information has
        // to come back with an empty code; if Read left the old content standing, MARK would be
        // repeated for the points after the first.
        tag_OBJINFO info;
        for (std::int64_t line = 1; file.Read(name, &validity, line, &x, &y, &z, &info, nullptr) >= 0; ++line) {
            if (validity) codes.push_back(KxObjectTypes::CodeFromObjInfo(info));
        }
        file.Close();
        const std::vector<QString> expected =
            kind == 2   ? std::vector<QString>{QStringLiteral("MARK"), QString(), QString()}
            : kind == 1 ? std::vector<QString>{QString(), QStringLiteral("FIRSTINFO"), QString()}
                        : std::vector<QString>{QString(), QString(), QString()};
        EXPECT_EQ(codes, expected) << "point kind " << kind;
    }
    EXPECT_EQ(KxWgsReceiverReader::ScanSkiInfos(Fixture("leica.ASC")), 3);
}

// The reader resolves no external entity: a reference in a point's text is passed over, the file it names is never
// read, and the point's attributes still give the point.
TEST_F(KxWgsPointFileTest, LandXmlNeverFetchesAnExternalEntity)
{
    const QString target = Target("entity.0");
    ASSERT_TRUE(Convert(KxWgsReceiverReader::kLandXml, Fixture("entity.XML"), target, KxWgsPointWriter::kCartesian));
    const std::vector<WrittenPoint> points = ReadBack(target, 4);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name.trimmed(), QStringLiteral("E1"));
    // Searches the raw bytes instead of the parsed points, so fetched text would also be found in
    // a comment line or an information column.
    EXPECT_FALSE(Bytes(target).contains("root:"));
}

TEST_F(KxWgsPointFileTest, ABrokenLandXmlFileStopsWithFileAndLine)
{
    const QString target = Target("broken.0");
    EXPECT_FALSE(Convert(KxWgsReceiverReader::kLandXml, Fixture("broken.XML"), target, KxWgsPointWriter::kCartesian));
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(feedback.Notes().isEmpty());
    // Compares the beginning up to the word before the line number, which leaves the number and
    // the parser's own wording open.
    EXPECT_TRUE(feedback.Notes().last().startsWith(QStringLiteral("WgsFile: Datei ") + Fixture("broken.XML") +
                                                   QStringLiteral(", Zeile ")))
        << feedback.Notes().last().toStdString();
}

// The export's question: 10 selected points, 3 of them without height, from a system that is not WGS-based.
TEST_F(KxWgsPointFileTest, TheExportCountsThePointsWithoutHeight)
{
    KxPointArray points(100, 0);
    // The selection mask handed to AddPoint for the first ten points; the last two get null and
    // count as not selected. Counting with the selection gives 10, without it 12.
    const std::uint64_t selected[6] = {0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        char16_t name[KxStdFile::kNameLength + 1] = {};
        StrEntry(name, KxStdFile::kNameLength, QString::number(i + 1), 0, 0, 1, 0);
        // The first three points lack the height bit, though a height of 100.0 is passed for them
        // as well. The count must go by the validity, not by the value: 3 without height and 7
        // complete make up the 10.
        const std::uint32_t validity = i < 3 ? 3u : 7u;
        int mode = 0;
        points.AddPoint(name, validity, 1000.0 + i, 2000.0 + i, 100.0, nullptr, i < 10 ? selected : nullptr, -1, &mode,
                        1);
    }
    const KxWgsExportCheck::Counts counts = KxWgsExportCheck::Count(points, true);
    EXPECT_EQ(counts.total, 10);
    EXPECT_EQ(counts.heightless, 3);
    EXPECT_EQ(counts.complete, 7);
    EXPECT_EQ(KxWgsExportCheck::Count(points, false).total, 12);

    const struct
    {
        // For geographic output a missing height matters when the system has to be shifted to WGS
        // 84, so a WGS-based system or flag 0 asks nothing. Cartesian output with flag 1 needs all
        // three coordinates in either system, since X, Y and Z can't be formed without a height.
        int wgs;
        bool wgsBased;
        int kind;
        KxWgsExportCheck::Test test;
        const char* message; ///< the question asked, empty none
    } cases[] = {
        {1, false, 2, KxWgsExportCheck::kHeights,
         "Punkte, die keine Höhe haben (3 von insgesamt 10), erhalten als Höhe die mittlere Geländehöhe (412.5 m). "
         "Hinweis: Ein Höhenfehler von 10 m wirkt sich mit etwa 1 mm auf die Punktlage aus. Export durchführen?"},
        {1, false, 1, KxWgsExportCheck::kComplete,
         "Punkte, die nicht 3D-wertig sind (3 von insgesamt 10), werden nicht exportiert. Export durchführen?"},
        {0, false, 2, KxWgsExportCheck::kNoTest, ""},
        {1, true, 2, KxWgsExportCheck::kNoTest, ""},
        {1, true, 1, KxWgsExportCheck::kComplete,
         "Punkte, die nicht 3D-wertig sind (3 von insgesamt 10), werden nicht exportiert. Export durchführen?"},
    };
    for (const auto& c : cases) {
        const KxWgsExportCheck::Test test = KxWgsExportCheck::Choose(c.wgs, c.wgsBased, c.kind);
        EXPECT_EQ(test, c.test) << c.message;
        // Each case runs with consent (1) and with a refusal (-2). Where no test applies, Confirm
        // must return true for both and leave the prepared answer unused.
        for (const std::int64_t answer : {std::int64_t(1), std::int64_t(-2)}) {
            KxRecordingFeedback local;
            // The answer is set before Confirm, which asks and evaluates within the same call.
            local.AnswerNext(answer);
            const bool go = KxWgsExportCheck::Confirm(test, counts, 412.5, 24400, local);
            const bool asked = *c.message != 0;
            EXPECT_EQ(go, !asked || answer == 1) << c.message;
            ASSERT_EQ(local.Questions().size(), asked ? 1 : 0) << c.message;
            if (asked) {
                EXPECT_EQ(local.Messages().first(), QString::fromUtf8(c.message));
                EXPECT_EQ(local.Questions().first().question.module, QStringLiteral("WgsFile"));
                EXPECT_EQ(local.Questions().first().question.picture, 1080u);
            }
        }
    }
}

namespace wgspointfiletest
{
/// A project that records what it is asked to load and save.
class RoadProject : public KxPtCalcTaskProject
{
public:
    // Hands out the datum the test has set and never makes one. The tests declare the datum before
    // the project, so it outlives it.
    KxDatum* GetOrMakeDatum() override { return datum; }
    QString ProposePointFileName(const QString& name) const override { return name; }
    void SetNameExt(const QString&, int, int) override {}
    KxPointArray* GetPointArray() override { return &store; }
    int LoadPointFile(const QString& path, unsigned type, unsigned kind, int, int, KxFeedback&) override
    {
        // Notes the path, type and kind and reports success without opening the file. What arrives
        // here is what the code under test decided, independent of any real loading.
        loads.append({path, type, kind});
        return 1;
    }
    int SavePointFile(const QString& path, unsigned type, int, int, unsigned kind, int, KxFeedback&) override
    {
        saves.append({path, type, kind});
        return 1;
    }
    struct Call
    {
        QString path;
        unsigned type, kind;
    };
    // Filled in call order. A test that runs several cases on one project clears the list first.
    QList<Call> loads, saves;
    KxPointArray store{100, 0};
};

/// Answers the file decision with the path and type, the import decision with the target and kind.
std::function<bool(KxDecision&)> Answer(const QString& path, unsigned type, const QString& target, int kind)
{
    // Captures by value, as the function is called later, when the strings passed in may be gone.
    // One function serves both dialogs and tells them apart by type; a decision of a third type
    // throws std::bad_cast at the reference cast and so fails the test.
    return [=](KxDecision& d) {
        if (auto* file = dynamic_cast<KxWgsFileDecision*>(&d)) {
            file->path = path;
            file->fileType = type;
            file->accepted = true;
            return true;
        }
        auto& import = dynamic_cast<KxWgsImportDecision&>(d);
        // An empty target stands for a cancelled import: the decision stays untouched and false is
        // returned. The export tests pass an empty target too, since they expect the file decision
        // alone.
        if (target.isEmpty()) return false;
        import.target = target;
        import.kind = kind;
        import.pointKind = 2;
        import.accepted = true;
        return true;
    };
}
} // namespace wgspointfiletest

TEST_F(KxWgsPointFileTest, AReceiversFileIsConvertedAndTheNativeFileLoaded)
{
    KxDatum utm;
    utm.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    utm.SetUtmZone(32, 0);
    RoadProject project;
    project.datum = &utm;
    KxStdType registry(nullptr);
    QString last;
    const QString target = Target("leica.1");
    // The file decision picks the receiver's file, the import decision the native target. The
    // answer must be installed before Load, which asks for both in that order.
    feedback.DecideWith(Answer(Fixture("leica.ASC"), KxWgsReceiverReader::kLeicaSki, target, 1));
    KxWgsFileRoad road(feedback, project, &registry, nullptr, 1);
    ASSERT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, road), 1);
    ASSERT_EQ(project.loads.size(), 1);
    // The project must be given the converted file with its native type, not the receiver's file
    // that the user picked. From there on, loading is the same as for a native file.
    EXPECT_EQ(project.loads[0].path, target);
    EXPECT_EQ(project.loads[0].type, 1u);
    EXPECT_EQ(project.loads[0].kind, 2u);
    EXPECT_EQ(ReadBack(target, 1).size(), 3u);
    // The road keeps the format name and the converted path after the load; both stay readable
    // from the same object.
    EXPECT_EQ(road.GetFormatName(), QStringLiteral("Leica SKI"));
    EXPECT_EQ(road.GetConverted(), target);
    EXPECT_EQ(feedback.Decisions(),
              QStringList({QStringLiteral("21297: WGS-Punkte laden"), QStringLiteral("24360: Import von Leica SKI")}));

    // A cancelled import and a target equal to the source load nothing.
    for (const QString& answer : {QString(), Fixture("leica.ASC")}) {
        project.loads.clear();
        feedback.DecideWith(Answer(Fixture("leica.ASC"), KxWgsReceiverReader::kLeicaSki, answer, 1));
        // A new road for each attempt, so that the format name and path kept by the first,
        // successful run can't influence the result.
        KxWgsFileRoad again(feedback, project, &registry, nullptr, 1);
        EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, again), 0) << answer.toStdString();
        EXPECT_TRUE(project.loads.isEmpty());
    }
    EXPECT_EQ(feedback.Messages().last(),
              QStringLiteral("Die anzulegende Datei %1 hat denselben Namen wie die gegebene Datei.")
                  .arg(Fixture("leica.ASC")));
}

TEST_F(KxWgsPointFileTest, TheExportRefusesReceiverTypesAndAsksAboutHeights)
{
    KxDatum gk;
    gk.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    gk.SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    gk.SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    // Makes sure of the precondition: with a WGS-based system the question about heights would not
    // be asked and the cases for type 1 would fail for another reason.
    ASSERT_EQ(gk.IsWgsBased(), 0);
    RoadProject project;
    project.datum = &gk;
    // One point without height and one complete point give the "1 von insgesamt 2" of the
    // messages.
    project.store.AddPoint(u"1               ", 3500000.0, 5400000.0, 0.0, 3, nullptr, nullptr);
    project.store.AddPoint(u"2               ", 3500100.0, 5400000.0, 300.0, 7, nullptr, nullptr);
    KxStdType registry(nullptr);
    QString last = Target("out.1");
    const struct
    {
        // Type 183 is refused with a message before anything is counted, so its answer of 1 saves
        // nothing. Type 1 asks about the replacement height and saves after consent alone; type 4
        // asks about leaving out incomplete points.
        unsigned type;
        std::int64_t answer;
        int saves;
        const char* message;
    } cases[] = {
        {183, 1, 0, ""},
        {1, -2, 0, "Punkte, die keine Höhe haben (1 von insgesamt 2)"},
        {1, 1, 1, "Punkte, die keine Höhe haben (1 von insgesamt 2)"},
        {4, 1, 1, "Punkte, die nicht 3D-wertig sind (1 von insgesamt 2)"},
    };
    for (const auto& c : cases) {
        // The project is shared by all cases, so the saves of the previous one are removed before
        // counting.
        project.saves.clear();
        KxRecordingFeedback local;
        local.AnswerNext(c.answer);
        local.DecideWith(Answer(Target("out.1"), c.type, QString(), 0));
        KxWgsFileRoad road(local, project, &registry, nullptr, 1);
        KxWgsPointFiles::Save(project, &registry, last, 1, road);
        EXPECT_EQ(project.saves.size(), c.saves) << c.type;
        // Fatal, because the first question and the first message are accessed right after it. The
        // refusal of the type counts as a question as well.
        ASSERT_EQ(local.Questions().size(), 1) << c.type;
        if (c.type == 183)
            EXPECT_EQ(local.Questions().first().question.textId, 1003u);
        else
            EXPECT_TRUE(local.Messages().first().startsWith(QString::fromUtf8(c.message)))
                << local.Messages().first().toStdString();
    }
}

// The writer hands its lines to the file in blocks: the records are those that the native file writes itself.
TEST_F(KxWgsPointFileTest, TheWrittenRecordsAreTheNativeFilesOwn)
{
    for (const int kind : {KxWgsPointWriter::kCartesian, KxWgsPointWriter::kGeographic}) {
        const QString ours = Target("ours.txt"), native = Target("native.txt");
        ASSERT_TRUE(Convert(KxWgsReceiverReader::kLeicaSki, Fixture("leica.ASC"), ours, kind));
        // The points are read back from the converted file and written again through the native
        // class. Both files thus start from the same rounded numbers, and any difference comes
        // from the formatting.
        const std::vector<WrittenPoint> points = ReadBack(ours, kind == KxWgsPointWriter::kGeographic ? 1 : 4);
        KxCorFile file(kind == KxWgsPointWriter::kGeographic ? 1 : 4);
        ASSERT_TRUE(file.Open(native, 4));
        for (const WrittenPoint& p : points)
            ASSERT_EQ(file.Write(reinterpret_cast<const char16_t*>(p.name.utf16()), p.x, p.y, p.z, 7, nullptr, nullptr),
                      1);
        ASSERT_EQ(file.Close(), 1);
        QList<QByteArray> records;
        for (const QByteArray& line : Bytes(ours).split('\n')) {
            // Comment lines begin with "!" and are left out, as the file written directly has
            // none. The empty piece after the final line break is kept, so join restores that
            // break and the bytes can match to the end.
            if (!line.startsWith('!')) records.append(line);
        }
        EXPECT_EQ(records.join('\n'), Bytes(native)) << kind;
    }
}

// The import lists: a plain "Standard-LBh (*.1)" file loaded into ETRS89 / UTM 32 (GRS 80, no shift); 10 degrees 30
// minutes (sexagesimal 10.3) are listed as 11.6667 gon, the grid position agrees with PROJ: "10.5 48 100" through
// cct -d 5 +proj=cart +ellps=WGS84, then cs2cs -f %.5f +proj=cart +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80
// gives 611891.93495 5317388.79886 100.00006.
TEST_F(KxWgsPointFileTest, TheImportListsShowGonAndTheGridPosition)
{
    const QString path = Target("plain.1");
    {
        // The inner block ends the life of the file object before the report opens the same path.
        KxCorFile file(1);
        ASSERT_TRUE(file.Open(path, 4));
        ASSERT_EQ(file.Write(u"              P1", 10.3, 48.0, 100.0, 7, nullptr, nullptr), 1);
        ASSERT_EQ(file.Close(), 1);
    }
    KxDatum utm;
    utm.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    utm.SetUtmZone(32, 0);
    KxStdType registry(nullptr);
    KxRecordingReports reports;
    // The header must come before the points, as in the program: the log is compared from its
    // start, and the first eight entries belong to the header. Empty names for the converted file
    // appear as "Keine".
    ASSERT_TRUE(KxWgsPointReport::ImportHeader(reports, path, QString(), QString(), true, utm, 1, 1));
    KxWgsPointReport::ImportPoints(reports, registry, path, 1, 2, 1, utm, feedback);
    const QStringList& log = reports.log;
    ASSERT_GE(log.size(), 8);
    EXPECT_EQ(log.mid(0, 8), QStringList({QStringLiteral("Load Wgs.ImportPoints1 1"), QStringLiteral("$PATH1=") + path,
                                          QStringLiteral("$FILE1=plain.1"), QStringLiteral("$FORMAT=Standard-1"),
                                          QStringLiteral("$PATH2=Keine"), QStringLiteral("$FILE2=Keine"),
                                          QStringLiteral("COUNT=1"), QStringLiteral("Output 1")}));
    ASSERT_TRUE(log.contains(QStringLiteral("Load Wgs.ImportPoints3 1"))) << log.join(u'\n').toStdString();
    // The rows after the system's description.
    const QStringList rows = log.mid(log.indexOf(QStringLiteral("Load Wgs.ImportPoints3 1")));
    // Returns the number of the first entry with this field name. The "=" belongs to the
    // comparison, so a longer name with the same beginning doesn't match. A missing field gives
    // 1e100, which fails every following comparison instead of passing as 0.
    const auto value = [&rows](const QString& field) {
        for (const QString& line : rows) {
            if (line.startsWith(field + u'=')) return line.mid(field.size() + 1).toDouble();
        }
        return 1e100;
    };

    // A gon is 0.9 degrees, so 10.5 degrees are 10.5 / 0.9 = 11.66667 gon. The tolerance allows
    // for a value rounded to four decimals; 11.6667 is off by 3.3e-5.
    EXPECT_NEAR(value(QStringLiteral("LONG")), 11.6667, 5e-5);
    EXPECT_NEAR(value(QStringLiteral("LAT")), 48.0 / 0.9, 1e-9);
    EXPECT_NEAR(value(QStringLiteral("EAST")), 611891.93495, 1e-4);
    EXPECT_NEAR(value(QStringLiteral("NORTH")), 5317388.79886, 1e-4);
    EXPECT_EQ(rows.filter(QStringLiteral("$NAME=")), QStringList({QStringLiteral("$NAME=              P1")}));
    EXPECT_FALSE(rows.filter(QStringLiteral("ELLH=100.000")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.last(), QStringLiteral("Output 1"));

    // A header whose template does not load writes nothing and says so.
    KxRecordingReports failing;
    // Makes this one template fail to load. The log then holds the attempt and nothing after it:
    // no field is set and no output is made once loading has failed.
    failing.failingTemplates.insert(QStringLiteral("Wgs.ImportPoints2"));
    EXPECT_FALSE(KxWgsPointReport::ImportHeader(failing, path, QStringLiteral("Leica SKI"), path, false, utm, 0, 1));
    EXPECT_EQ(failing.log, QStringList({QStringLiteral("Load Wgs.ImportPoints2 1")}));
}

// The export lists: a point without height is converted at the mean terrain height; incomplete points give no
// cartesian row.
TEST_F(KxWgsPointFileTest, TheExportListsConvertThePointsBack)
{
    KxDatum utm;
    utm.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    utm.SetUtmZone(32, 0);
    KxPointArray points(100, 0);
    points.AddPoint(u"              P1", 611891.93495, 5317388.79876, 100.0, 7, nullptr, nullptr);
    // Validity 3 marks the height as missing, so the 0.0 is a filler and not a height at sea
    // level.
    points.AddPoint(u"              P2", 611891.93495, 5317388.79876, 0.0, 3, nullptr, nullptr);
    for (const int kind : {1, 2}) {
        KxRecordingReports reports;
        ASSERT_TRUE(KxWgsPointReport::ExportHeader(reports, Target("out.0"), 1, utm, 2));
        KxWgsPointReport::ExportPoints(reports, points, false, kind, 1, utm);
        const QStringList& log = reports.log;
        // The row template depends on the kind, number 3 for geographic and 4 for cartesian.
        // Cutting the log there keeps the names and fields of the header out of the counts.
        const QStringList rows =
            log.mid(log.indexOf(QStringLiteral("Load Wgs.ExportPoints%1 0").arg(kind == 2 ? 3 : 4)));
        EXPECT_EQ(log.mid(0, 4),
                  QStringList({QStringLiteral("Load Wgs.ExportPoints1 1"), QStringLiteral("$PATH=") + Target("out.0"),
                               QStringLiteral("$FILE=out.0"), QStringLiteral("COUNT=2")}));
        ASSERT_LT(log.size() - rows.size(), log.size()) << log.join(u'\n').toStdString();
        // Geographic output lists both points, as a missing height can be replaced. Cartesian
        // output drops P2 and leaves one row.
        EXPECT_EQ(rows.filter(QStringLiteral("$NAME=")).size(), kind == 2 ? 2 : 1) << kind;
        if (kind == 2) {
            const QStringList longitudes = rows.filter(QStringLiteral("LONG="));
            ASSERT_EQ(longitudes.size(), 2);
            // The first row is P1, whose position is that of 10.5 degrees east, again in gon.
            // mid(5) cuts off "LONG=".
            EXPECT_NEAR(longitudes[0].mid(5).toDouble(), 10.5 / 0.9, 1e-9);
        }
    }
}

// Trimble DC: header unit digit 3 (US survey foot, 0.3048006096 m); the slant record 61 gives b = 1.0 ft, the antenna
// record 57 with "2" in column 20 gives d = 2.0 + b; the WGS height is (100.0 - 3.0) ft = 29.5656591312 m.
TEST_F(KxWgsPointFileTest, TrimbleAntennaRecordsReduceTheHeightInTheHeadersUnit)
{
    const QString target = Target("antenna.1");
    ASSERT_TRUE(
        Convert(KxWgsReceiverReader::kTrimbleDc, Fixture("trimble_antenna.DC"), target, KxWgsPointWriter::kGeographic));
    const std::vector<WrittenPoint> points = ReadBack(target, 1);
    ASSERT_EQ(points.size(), 1u);
    // The tolerance is narrow enough to tell the two feet apart: with the international foot of
    // 0.3048 m the height would be 29.5656 m, about 0.06 mm less than the 29.56566 m expected
    // here.
    EXPECT_NEAR(points[0].z, 97.0 * 0.3048006096, 1e-5);
    EXPECT_NEAR(HexToDec(points[0].y, 2), 48.1, 1.5e-9);
}

// The import's target follows the coordinate kind: the source's name with ".1" (geographic) or ".0" (cartesian).
TEST_F(KxWgsPointFileTest, TheImportTargetIsNamedAfterTheSourceAndTheKind)
{
    // The source doesn't exist; the name is derived from the path text alone.
    const QString source = Target("job.ASC");
    KxWgsImportDecision decision(KxWgsReceiverReader::kLeicaSki, source, 1);
    // The constructor already proposes the target, so the dialog opens with a name that fits the
    // preset kind. TargetFor gives the name for another kind by exchanging the extension.
    EXPECT_EQ(decision.target, Target("job.1"));
    EXPECT_EQ(KxWgsImportDecision::TargetFor(source, KxWgsPointWriter::kCartesian), Target("job.0"));
    EXPECT_EQ(decision.GetDialogId(), 24360u);
    EXPECT_EQ(decision.GetText(), QStringLiteral("Import von Leica SKI"));
    EXPECT_EQ(KxWgsImportDecision::Title(KxWgsReceiverReader::kAshtech), QStringLiteral("Import von Ashtech"));
}
