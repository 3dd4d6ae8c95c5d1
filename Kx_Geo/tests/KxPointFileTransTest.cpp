// Point file transformation: the point chain against PROJ, every registered point-file type through one file run,
// the height modes, the parameter path, copying, progress and the same-file check.
//
// Oracle (PROJ 9, cct and cs2cs) for the three points of kGkPoints (DHDN/GK zone 3 on Bessel, seven parameters
// position vector, into ETRS89 on GRS80):
//   GK="+step +inv +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel +step +proj=cart
//       +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7
//       +convention=position_vector"
//   geocentric ETRS89:  cct -d 4 +proj=pipeline $GK
//   geographic ETRS89:  cct -d 10 +proj=pipeline $GK +step +inv +proj=cart +ellps=GRS80
//   UTM 32 (height):    cct -d 4 +proj=pipeline $GK +step +inv +proj=cart +ellps=GRS80 +step +proj=utm +zone=32
//                       +ellps=GRS80
//   geocentric Bessel:  cct -d 4 +proj=pipeline +step +inv +proj=tmerc ... +ellps=bessel +step +proj=cart
//                       +ellps=bessel          (input of the geocentric case)
//   geographic Bessel:  cct -d 10 +proj=pipeline +step +inv +proj=tmerc ... +ellps=bessel   (input of the
//                       geographic case, written as D.MMSS by python3)
//   UTM 32 positions:   cs2cs -f %.4f +proj=tmerc ... +ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7
//                       +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0

#include "filetrans/KxPointFileTrans.h"

#include "api/KxDatum.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pointfiletranstest
{
using Point = std::array<double, 3>;

/// Grid points of DHDN/GK zone 3 (east, north, height in m).
const Point kGkPoints[] = {
    {3512345.678, 5612345.678, 120.5}, {3478901.234, 5398765.432, 310.25}, {3550000.000, 5800000.000, 45.0}};
/// Geocentric ETRS89 of the points (cct).
const Point kEtrsXyz[] = {{4000781.5284, 646086.5806, 4908839.1266},
                          {4166974.7231, 638544.4331, 4770791.3075},
                          {3849702.3478, 660282.6877, 5025472.1403}};
/// Longitude, latitude (decimal degrees) and ellipsoidal height of ETRS89 (cct).
const Point kEtrsGeo[] = {{9.1735024770, 50.6465936973, 168.2304810667},
                          {8.7121948656, 48.7260796941, 362.2162875859},
                          {9.7324034076, 52.3311137382, 88.2817099867}};
/// UTM zone 32 with the ellipsoidal height of ETRS89 (cct; positions equal cs2cs).
const Point kUtm[] = {
    {512266.8479, 5610540.3303, 168.2305}, {478834.0223, 5397046.0408, 362.2163}, {549907.7409, 5798119.1627, 88.2817}};
/// Geocentric Bessel of the grid points (cct).
const Point kBesselXyz[] = {{4000147.8670, 646060.9697, 4908388.2804},
                            {4166340.0681, 638520.7156, 4770341.4299},
                            {3849069.5042, 660255.2977, 5025020.4658}};
/// Longitude, latitude of Bessel as D.MMSS and the grid height as ellipsoidal height (cct, python3).
const Point kBesselDms[] = {{9.102846432856, 50.385213047524, 120.5},
                            {8.424745858760, 48.433749521080, 310.25},
                            {9.440087678960, 52.195708895564, 45.0}};

/// 1 mm in degrees of latitude (and, a little less strictly, of longitude here).
constexpr double kMillimetreDegrees = 9e-9;

std::unique_ptr<KxDatum> Gk3()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    datum->SetSiteLevel(0.0);
    return datum;
}

std::unique_ptr<KxDatum> Utm32()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    datum->SetSiteLevel(0.0);
    return datum;
}

struct Record
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
};

void Name16(const QString& text, char16_t name[17])
{
    for (int i = 0; i < 16; ++i)
        name[i] = i < text.size() ? text.at(i).unicode() : u' ';
    name[16] = 0;
}

/// Writes the records with a file object of the type; false when the type writes no file here.
bool WriteFile(KxStdType& registry, const QString& path, unsigned type, const std::vector<Record>& records)
{
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, type, nullptr, 0, KxFeedback::Silent());
    if (!file) return false;
    file->SetShowDialog(0);
    if (!file->Open(path, 4)) return false;
    for (const Record& r : records) {
        char16_t name[17];
        Name16(r.name, name);
        tag_OBJINFO info;
        if (!file->Write(name, r.x, r.y, r.z, r.validity, &info, nullptr)) return false;
    }
    return file->Close() != 0;
}

/// The records with a position that a file of the type gives back.
std::vector<Record> ReadFile(KxStdType& registry, const QString& path, unsigned type)
{
    std::vector<Record> records;
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, type, nullptr, 0, KxFeedback::Silent());
    if (!file) return records;
    file->SetShowDialog(0);
    if (!file->Open(path, 1)) return records;
    KxCoorRecord record;
    for (std::int64_t line = 1; file->ReadRecord(line, record) >= 0; ++line) {
        const std::uint32_t low = record.validity & 7;
        if (low == 3 || low == 7)
            records.push_back({QString::fromRawData(reinterpret_cast<const QChar*>(record.name), 16).trimmed(),
                               record.validity, record.x, record.y, record.z});
    }
    file->Close();
    return records;
}

/// Ten grid points of which two have no position (one only a height, one nothing).
std::vector<Record> TenGridRecords()
{
    std::vector<Record> records;
    for (int i = 0; i < 10; ++i) {
        const std::uint32_t validity = i == 3 ? 4u : i == 6 ? 0u : 7u;
        records.push_back(
            {QStringLiteral("P%1").arg(i + 1), validity, 3512345.678 + 100.0 * i, 5612345.678 + 50.0 * i, 120.5 + i});
    }
    return records;
}

class KxPointFileTransTest : public ::testing::Test
{
protected:
    KxPointFileTrans DatumRun(int inputForm, int outputForm)
    {
        KxPointFileTrans run(&registry);
        run.SetDatums(source.get(), target.get());
        run.SetForms(inputForm, outputForm);
        run.SetHeightMode(KxPointFileTrans::kTransformHeight, 0.0);
        return run;
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    KxStdType registry{nullptr};
    std::unique_ptr<KxDatum> source = Gk3();
    std::unique_ptr<KxDatum> target = Utm32();
    KxRecordingFeedback feedback;
};

TEST_F(KxPointFileTransTest, GridIntoGeocentricAndGeographicAgreesWithCct)
{
    for (int i = 0; i < 3; ++i) {
        double xyz[3] = {kGkPoints[i][0], kGkPoints[i][1], kGkPoints[i][2]};
        ASSERT_EQ(DatumRun(KxPointFileTrans::kGrid, KxPointFileTrans::kGeocentric).TransPoint(xyz, 7), 1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(xyz[k], kEtrsXyz[i][k], 0.001) << "point " << i << " axis " << k;

        double geo[3] = {kGkPoints[i][0], kGkPoints[i][1], kGkPoints[i][2]};
        ASSERT_EQ(DatumRun(KxPointFileTrans::kGrid, KxPointFileTrans::kGeographic).TransPoint(geo, 7), 1);
        EXPECT_NEAR(HexToDec(geo[0], 2), kEtrsGeo[i][0], kMillimetreDegrees) << "longitude as D.MMSS, point " << i;
        EXPECT_NEAR(HexToDec(geo[1], 2), kEtrsGeo[i][1], kMillimetreDegrees) << "latitude as D.MMSS, point " << i;
        EXPECT_NEAR(geo[2], kEtrsGeo[i][2], 0.001) << "ellipsoidal height, point " << i;
    }
}

TEST_F(KxPointFileTransTest, GeocentricAndGeographicIntoGridAgreeWithCct)
{
    for (int i = 0; i < 3; ++i) {
        double xyz[3] = {kBesselXyz[i][0], kBesselXyz[i][1], kBesselXyz[i][2]};
        ASSERT_EQ(DatumRun(KxPointFileTrans::kGeocentric, KxPointFileTrans::kGrid).TransPoint(xyz, 7), 1);
        double dms[3] = {kBesselDms[i][0], kBesselDms[i][1], kBesselDms[i][2]};
        ASSERT_EQ(DatumRun(KxPointFileTrans::kGeographic, KxPointFileTrans::kGrid).TransPoint(dms, 7), 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(xyz[k], kUtm[i][k], 0.001) << "from XYZ, point " << i << " axis " << k;
            EXPECT_NEAR(dms[k], kUtm[i][k], 0.001) << "from LBh, point " << i << " axis " << k;
        }
    }
}

TEST_F(KxPointFileTransTest, HeightModesBetweenTwoGrids)
{
    const struct
    {
        int mode;
        double shift;
        double expectedHeight; ///< of the first point
    } cases[] = {{KxPointFileTrans::kKeepHeight, 0.0, 120.5},
                 {KxPointFileTrans::kTransformHeight, 0.0, kUtm[0][2]},
                 {KxPointFileTrans::kShiftHeight, -0.35, 120.15}};
    for (const auto& c : cases) {
        KxPointFileTrans run = DatumRun(KxPointFileTrans::kGrid, KxPointFileTrans::kGrid);
        run.SetHeightMode(c.mode, c.shift);
        double p[3] = {kGkPoints[0][0], kGkPoints[0][1], kGkPoints[0][2]};
        ASSERT_EQ(run.TransPoint(p, 7), 1);
        EXPECT_NEAR(p[0], kUtm[0][0], 0.001) << c.mode;
        EXPECT_NEAR(p[1], kUtm[0][1], 0.001) << c.mode;
        EXPECT_NEAR(p[2], c.expectedHeight, 0.001) << "height mode " << c.mode;
    }
}

TEST_F(KxPointFileTransTest, APointWithoutHeightTakesTheSiteLevel)
{
    source->SetSiteLevel(310.25);
    double p[3] = {kGkPoints[1][0], kGkPoints[1][1], 0.0};
    ASSERT_EQ(DatumRun(KxPointFileTrans::kGrid, KxPointFileTrans::kGeocentric).TransPoint(p, 3), 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(p[k], kEtrsXyz[1][k], 0.001) << "as the point at 310.25 m, axis " << k;
}

TEST_F(KxPointFileTransTest, BadInputFailsThePoint)
{
    double badMinutes[3] = {9.75, 50.3852, 100.0}; // 75 minutes
    EXPECT_EQ(DatumRun(KxPointFileTrans::kGeographic, KxPointFileTrans::kGrid).TransPoint(badMinutes, 7), 0);
    double centre[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(DatumRun(KxPointFileTrans::kGeocentric, KxPointFileTrans::kGrid).TransPoint(centre, 7), 0);
    KxDatum undefined;
    KxPointFileTrans run(&registry);
    run.SetDatums(source.get(), &undefined);
    double p[3] = {kGkPoints[0][0], kGkPoints[0][1], kGkPoints[0][2]};
    EXPECT_EQ(run.TransPoint(p, 7), 0) << "a target without reference system";
}

namespace
{
/// The record of the name (compared without blanks), or the first one when none has it.
Record RecordNamed(const std::vector<Record>& records, const QString& name)
{
    for (const Record& r : records)
        if (r.name.trimmed() == name.trimmed()) return r;
    return records.empty() ? Record() : records.front();
}
} // namespace

TEST_F(KxPointFileTransTest, EachRegisteredPointTypeIsReadTransformedAndWritten)
{
    // National types carry GK 3 into UTM 32; the geographic ones Bessel into ETRS89 in their own form.
    struct Side
    {
        unsigned category;
        int form;
    };
    const Side sides[] = {{KxStdType::kPoints, KxPointFileTrans::kGrid},
                          {KxStdType::kGeographic, KxPointFileTrans::kGeocentric}};
    int tried = 0;
    QStringList untested, lost;
    for (const Side& side : sides) {
        for (int index = 0; index < registry.GetTypeCount(side.category, 1); ++index) {
            const unsigned type = registry.GetType(index, side.category, 1);
            int form = side.form;
            if (side.category == KxStdType::kGeographic && type == 1) form = KxPointFileTrans::kGeographic;
            std::vector<Record> input = TenGridRecords();
            if (form != KxPointFileTrans::kGrid) {
                KxPointFileTrans toForm(&registry);
                KxDatum copy;
                copy.SetDefinition(*source);
                toForm.SetDatums(source.get(), &copy);
                toForm.SetForms(KxPointFileTrans::kGrid, form);
                for (Record& r : input) {
                    double v[3] = {r.x, r.y, r.z};
                    if (toForm.TransPoint(v, 7)) r.x = v[0], r.y = v[1], r.z = v[2];
                }
            }
            const QString in = Path(QStringLiteral("in%1.dat").arg(type));
            const QString out = Path(QStringLiteral("out%1.dat").arg(type));
            // A NAS document is read only after the user chose its reference system and classes in the import
            // wizard: no batch run reads it back. A KML document holds geographic degrees whatever the form, and
            // its placemarks carry the labels the export chose (with the default options the heights), not the
            // point names: it is read with the user watching, never in batch.
            if (type == 800 || type == 83 || type == 49) {
                untested << QString::number(type);
                continue;
            }
            // A Naumann file holds easting and northing less the whole millions of the written points' centre; a
            // reading run adds the offsets of its own settings, which only the dialog of the writing run stores.
            if (type == 32) {
                untested << QString::number(type);
                continue;
            }
            if (!WriteFile(registry, in, type, input)) {
                untested << QString::number(type);
                continue;
            }
            // Column formats without a validity write a point without position as one at 0, 0: they get the
            // eight points with a position only.
            if (ReadFile(registry, in, type).size() != 8) {
                std::erase_if(input, [](const Record& r) { return (r.validity & 3) != 3; });
                ASSERT_TRUE(WriteFile(registry, in, type, input)) << type;
                ASSERT_EQ(ReadFile(registry, in, type).size(), 8u) << type;
            }
            // The MDD file keeps coordinates to the centimetre, as its layout has them, and so do the ten characters of
            // an SDR2x field for a value of seven integer digits and the MAS80 file, whose default ten columns give a
            // seven-digit easting two decimals; the others to the millimetre.
            const double kept = type == 53 || type == 20 || type == 41 ? 0.005 : 0.002;
            // Formats that group their records by code read them back in another order: the point is found by name.
            const Record readBack = RecordNamed(ReadFile(registry, in, type), input[0].name);
            if (std::fabs(readBack.x - input[0].x) > kept || std::fabs(readBack.y - input[0].y) > kept) {
                lost << QString::number(type); // the format's own round trip loses the position
                continue;
            }
            ++tried;
            KxPointFileTrans run = DatumRun(form, form);
            run.SetBatch(true);
            KxPointFileTrans::Counts counts;
            ASSERT_EQ(run.TransFile({in, type, out, type, KxPointFileTrans::kOpenNew}, counts),
                      KxPointFileTrans::Outcome::kDone)
                << type;
            EXPECT_EQ(counts.written, 8) << "type " << type;
            const std::vector<Record> written = ReadFile(registry, out, type);
            ASSERT_EQ(written.size(), 8u) << "type " << type;
            // The first point is kGkPoints[0]; the oracle's values of its form, within what the format writes.
            const Record first = RecordNamed(written, readBack.name);
            if (form == KxPointFileTrans::kGeographic) {
                EXPECT_NEAR(HexToDec(first.x, 2), kEtrsGeo[0][0], 2 * kMillimetreDegrees) << "type " << type;
                EXPECT_NEAR(HexToDec(first.y, 2), kEtrsGeo[0][1], 2 * kMillimetreDegrees) << "type " << type;
                EXPECT_NEAR(first.z, kEtrsGeo[0][2], 0.002) << "type " << type;
            } else {
                const Point& expected = form == KxPointFileTrans::kGrid ? kUtm[0] : kEtrsXyz[0];
                EXPECT_NEAR(first.x, expected[0], kept) << "type " << type;
                EXPECT_NEAR(first.y, expected[1], kept) << "type " << type;
                if (first.validity & 4) {
                    EXPECT_NEAR(first.z, expected[2], kept) << "type " << type;
                }
            }
            EXPECT_EQ(first.name, readBack.name) << "type " << type;
        }
    }
    EXPECT_GE(tried, 13) << "types without a writable file here: " << untested.join(u' ').toStdString();
    EXPECT_TRUE(lost.isEmpty()) << "types that do not read back their own positions: "
                                << lost.join(u' ').toStdString();
    RecordProperty("untested_types", untested.join(u' ').toStdString());
    RecordProperty("types_losing_positions", lost.join(u' ').toStdString());
}

TEST_F(KxPointFileTransTest, GeografPointsWithoutObjectCodeKeepTheirPositions)
{
    // Points with and without height and without object code: the blanks of a GEOgraf point file run together,
    // so an empty point type made the east the type, the north the east and the height the north.
    const std::vector<Record> points = {{QStringLiteral("1001"), 7u, 512266.848, 5610540.33, 168.231},
                                        {QStringLiteral("1002"), 3u, 478834.022, 5397046.041, 0.0},
                                        {QStringLiteral("A7"), 7u, -12.5, 3.25, -0.125}};
    const QString path = Path(QStringLiteral("points.PKT"));
    ASSERT_TRUE(WriteFile(registry, path, 16, points));
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 16, nullptr, 0, KxFeedback::Silent());
    ASSERT_TRUE(file);
    file->SetShowDialog(0);
    ASSERT_TRUE(file->Open(path, 1));
    KxCoorRecord record;
    std::size_t read = 0;
    for (std::int64_t line = 1; file->ReadRecord(line, record) >= 0; ++line) {
        if (!(record.validity & 7)) continue;
        ASSERT_LT(read, points.size());
        const Record& written = points[read++];
        SCOPED_TRACE(written.name.toStdString());
        EXPECT_EQ(QString::fromRawData(reinterpret_cast<const QChar*>(record.name), 16).trimmed(), written.name);
        EXPECT_EQ(record.validity & 7, written.validity);
        EXPECT_DOUBLE_EQ(record.x, written.x);
        EXPECT_DOUBLE_EQ(record.y, written.y);
        if (written.validity & 4) {
            EXPECT_DOUBLE_EQ(record.z, written.z);
        }
        EXPECT_EQ(record.info.pObjType, nullptr) << "no object code comes back as none";
    }
    file->Close();
    EXPECT_EQ(read, points.size());
}

TEST_F(KxPointFileTransTest, ParametersOnGeocentricInputSkipPointsWithoutHeight)
{
    KxTransformation shift;
    const double params[8] = {10.0, 20.0, 30.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    shift.SetParams(params, 8);
    KxPointFileTrans run(&registry);
    run.SetTransformation(&shift);
    run.SetForms(KxPointFileTrans::kGeocentric, KxPointFileTrans::kGeocentric);
    std::vector<Record> input;
    for (int i = 0; i < 4; ++i)
        input.push_back(
            {QStringLiteral("X%1").arg(i), i % 2 ? 3u : 7u, kBesselXyz[0][0], kBesselXyz[0][1] + i, kBesselXyz[0][2]});
    ASSERT_TRUE(WriteFile(registry, Path("in.0"), 4, input));
    KxPointFileTrans::Counts counts;
    ASSERT_EQ(run.TransFile({Path("in.0"), 4, Path("out.0"), 4, KxPointFileTrans::kOpenNew}, counts),
              KxPointFileTrans::Outcome::kDone);
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(counts.withHeight, 2);
    const std::vector<Record> written = ReadFile(registry, Path("out.0"), 4);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].name, QStringLiteral("X0"));
    EXPECT_EQ(written[1].name, QStringLiteral("X2"));
    EXPECT_NEAR(written[1].x, kBesselXyz[0][0] + 10.0, 1e-3);
    EXPECT_NEAR(written[1].y, kBesselXyz[0][1] + 2.0 + 20.0, 1e-3);
    EXPECT_NEAR(written[1].z, kBesselXyz[0][2] + 30.0, 1e-3);
}

TEST_F(KxPointFileTransTest, CopyWritesThePointsUnchangedAndCountsThem)
{
    ASSERT_TRUE(WriteFile(registry, Path("in.K"), 0, TenGridRecords()));
    KxPointFileTrans run(&registry);
    run.SetCopy(true);
    KxPointFileTrans::Counts counts;
    ASSERT_EQ(run.TransFile({Path("in.K"), 0, Path("out.K"), 0, KxPointFileTrans::kOpenNew}, counts),
              KxPointFileTrans::Outcome::kDone);
    EXPECT_EQ(counts.written, 8);
    EXPECT_EQ(counts.withHeight, 8);
    const std::vector<Record> written = ReadFile(registry, Path("out.K"), 0);
    ASSERT_EQ(written.size(), 8u);
    EXPECT_NEAR(written[7].x, 3512345.678 + 900.0, 1e-4);
    EXPECT_NEAR(written[7].z, 129.5, 1e-4);
}

TEST_F(KxPointFileTransTest, AppendKeepsTheOldPointsAndAStopEndsTheFile)
{
    ASSERT_TRUE(WriteFile(registry, Path("in.K"), 0, TenGridRecords()));
    KxPointFileTrans run(&registry);
    run.SetCopy(true);
    KxPointFileTrans::Counts counts;
    ASSERT_EQ(run.TransFile({Path("in.K"), 0, Path("out.K"), 0, KxPointFileTrans::kOpenNew}, counts),
              KxPointFileTrans::Outcome::kDone);
    ASSERT_EQ(run.TransFile({Path("in.K"), 0, Path("out.K"), 0, KxPointFileTrans::kOpenAppend}, counts),
              KxPointFileTrans::Outcome::kDone);
    EXPECT_EQ(ReadFile(registry, Path("out.K"), 0).size(), 16u) << "appended behind the first run";

    run.SetFeedback(&feedback);
    feedback.StopAtProgress(1);
    KxPointFileTrans::Counts stopped;
    EXPECT_EQ(run.TransFile({Path("in.K"), 0, Path("stop.K"), 0, KxPointFileTrans::kOpenNew}, stopped),
              KxPointFileTrans::Outcome::kStopped);
    EXPECT_EQ(stopped.written, 0);
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}

TEST_F(KxPointFileTransTest, MissingFilesEndTheRun)
{
    KxPointFileTrans run(&registry);
    run.SetCopy(true);
    KxPointFileTrans::Counts counts;
    EXPECT_EQ(run.TransFile({Path("none.K"), 0, Path("out.K"), 0, KxPointFileTrans::kOpenNew}, counts),
              KxPointFileTrans::Outcome::kNotOpened);
    ASSERT_TRUE(WriteFile(registry, Path("in.K"), 0, TenGridRecords()));
    EXPECT_EQ(run.TransFile({Path("in.K"), 0, Path("no/such/folder/out.K"), 0, KxPointFileTrans::kOpenNew}, counts),
              KxPointFileTrans::Outcome::kNotOpened);
    EXPECT_EQ(counts.written, 0);
}

TEST_F(KxPointFileTransTest, TheSameFileIsFoundThroughOtherPathsAndLinks)
{
    ASSERT_TRUE(WriteFile(registry, Path("a.K"), 0, TenGridRecords()));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(Path("a.K"), Path("link.K")));
    ASSERT_TRUE(QFile::link(folder.path(), Path("sub/up")));
    EXPECT_TRUE(KxPointFileTrans::IsSameFile(Path("a.K"), Path("sub/../a.K")));
    EXPECT_TRUE(KxPointFileTrans::IsSameFile(Path("a.K"), Path("link.K")));
    EXPECT_TRUE(KxPointFileTrans::IsSameFile(Path("a.K"), Path("sub/up/a.K")));
    EXPECT_TRUE(KxPointFileTrans::IsSameFile(Path("new.K"), Path("sub/up/new.K"))) << "not yet made, linked folder";
    EXPECT_FALSE(KxPointFileTrans::IsSameFile(Path("a.K"), Path("b.K")));
    EXPECT_FALSE(KxPointFileTrans::IsSameFile(Path("a.K"), Path("sub/a.K")));
}
} // namespace pointfiletranstest
