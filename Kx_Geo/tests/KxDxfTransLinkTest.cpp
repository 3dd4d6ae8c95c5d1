// The DXF pass-through transformation: the fixture plan (data/dxftrans/plan.dxf, written with python3-ezdxf by
// make_fixture.py) carried from DHDN / Gauss-Krüger zone 3 into ETRS89 / UTM zone 32 against PROJ, every group
// that is no coordinate, direction or height byte-identical to the input; then the object rules on small plans
// with a parameter transformation worked by hand (grid north turned to bearing 1.5 degrees).
//
// Expected coordinates (data/dxftrans/cs2cs.txt):
//   cs2cs -f %.9f +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel
//       +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0
//   3500000 5500000 -> 499925.163456552 5498239.803699435   (UTM eastings here without the zone, +32e6 below)
//   3500000 5500000 12.5 -> 499925.163497087 5498239.803939732 (a point with its height)
// Rotations: the bearing of the image of a 1 m grid-north segment, from the cs2cs images of both of its ends.

#include "filetrans/KxDxfTransLink.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <vector>

namespace kxdxftranslinktest
{
// The false easting 32500000 carries the zone number in front, which puts the results 32e6 above
// those of cs2cs.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
// The datum shift of the +towgs84 list above in another layout: the scale 6.7 stands before the
// rotations, and the three rotations have the opposite sign.
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
constexpr double kZone = 32e6;
// Two millimetres, in metres: the agreement demanded between the link and PROJ.
constexpr double kMm2 = 0.002;

// One group of the file. The value keeps its line untrimmed, so that comparing two values also
// compares blanks and the number of digits.
struct Pair
{
    int code;
    QByteArray value;
};

/// The pairs of a DXF text.
std::vector<Pair> Pairs(const QByteArray& dxf)
{
    std::vector<Pair> pairs;
    const QList<QByteArray> lines = dxf.split('\n');
    // Stepping by two while a partner line exists drops the empty piece that split() leaves behind
    // the final line break.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.push_back({lines[i].trimmed().toInt(), lines[i + 1]});
    return pairs;
}

/// The objects named `name` (group 0), each as its pairs.
std::vector<std::vector<Pair>> Objects(const std::vector<Pair>& pairs, const char* name)
{
    std::vector<std::vector<Pair>> objects;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Only group 0 starts an object. A table named VPORT in its group 2 is therefore not taken
        // for a VPORT entry.
        if (pairs[i].code != 0 || pairs[i].value != name) continue;
        std::vector<Pair> object{pairs[i]};
        // An object ends at the next group 0, so a BLOCK holds its own groups but not those of the
        // entities inside it.
        for (size_t k = i + 1; k < pairs.size() && pairs[k].code != 0; ++k)
            object.push_back(pairs[k]);
        objects.push_back(object);
    }
    return objects;
}

/// The header variable `name` (group 9) with its pairs.
std::vector<Pair> Variable(const std::vector<Pair>& pairs, const char* name)
{
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].code != 9 || pairs[i].value != name) continue;
        std::vector<Pair> object{pairs[i]};
        // A variable also ends at group 0, because the last one of the header is followed by
        // ENDSEC and not by another group 9.
        for (size_t k = i + 1; k < pairs.size() && pairs[k].code != 0 && pairs[k].code != 9; ++k)
            object.push_back(pairs[k]);
        return object;
    }
    // An unknown variable gives an empty object; reading a value from it then fails in Value().
    return {};
}

/// The n-th value of group `code` in an object.
double Value(const std::vector<Pair>& object, int code, int n = 0)
{
    // The counter goes down only on a matching code, because && skips its right side otherwise.
    // For n = 2 the first two matches count 2 and 1 and the third one is returned.
    for (const Pair& p : object)
        if (p.code == code && n-- == 0) return p.value.trimmed().toDouble();
    // ASSERT needs a void function, so the failure is recorded and the caller goes on with 0.0.
    ADD_FAILURE() << "no group " << code;
    return 0.0;
}

// Tells whether a group is there without recording a failure, for groups that are expected to be
// absent.
bool Has(const std::vector<Pair>& object, int code)
{
    for (const Pair& p : object)
        if (p.code == code) return true;
    return false;
}

// Runs one file through the link into memory and checks the result code: 1 for a finished copy, 0
// for a refused one. The refusal tests ignore the returned bytes.
QByteArray Copy(KxDxfTransLink& link, const QString& path, int expectedResult = 1)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(link.Execute(path, out, KxFeedback::Silent()), expectedResult);
    return out.data();
}

QString Fixture()
{
    return kxtest::DataFolder() + QStringLiteral("/dxftrans/plan.dxf");
}

// gtest builds a new fixture for each test, so every test has its own link with fresh counters and
// its own copy of the plan.
class DxfTransLinkDatum : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs on a half-defined system.
        ASSERT_TRUE(source.SetDefinition(kGk3, QString()));
        ASSERT_TRUE(target.SetDefinition(kUtm32, QString()));
        // The link gets addresses and no copies are made here, so both systems have to stay in
        // place while it runs.
        link.SetDatums(&source, &target);
        QFile in(Fixture());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The raw input is kept beside the output for the byte comparison.
        input = in.readAll();
        output = Copy(link, Fixture());
        pairs = Pairs(output);
    }

    KxDatum source, target;
    KxRecordingFeedback feedback;
    // Declared after the datums and the feedback, so it is destroyed before the things it was
    // given.
    KxDxfTransLink link{feedback, nullptr};
    QByteArray input, output;
    std::vector<Pair> pairs;
};

// Checks one point of an object. The north value has the group number of the east value plus 10,
// as in 10/20 or 11/21, and the expected easting is given without the zone.
void ExpectAt(const std::vector<Pair>& object, int code, double east, double north)
{
    EXPECT_NEAR(Value(object, code), east + kZone, kMm2) << "group " << code;
    EXPECT_NEAR(Value(object, code + 10), north, kMm2) << "group " << code + 10;
}

TEST_F(DxfTransLinkDatum, positionsEqualProj)
{
    const auto lines = Objects(pairs, "LINE");
    ASSERT_EQ(lines.size(), 3u); // two in the block, one in model space
    // With their heights 12.5 and -999 (cs2cs with the z).
    ExpectAt(lines[2], 10, 499925.163497087, 5498239.803939732);
    // The end point is the one with height -999; it is transformed with that height like any
    // other.
    ExpectAt(lines[2], 11, 500924.767486735, 5499239.374902892);
    const auto poly = Objects(pairs, "LWPOLYLINE");
    ASSERT_EQ(poly.size(), 1u);
    const double vertices[3][2] = {{498925.556173151, 5497240.213267973},
                                   {499425.357289732, 5497440.128830283},
                                   {500125.073130343, 5497040.283401908}};
    // A polyline repeats groups 10 and 20 for each vertex within one object, so the vertices are
    // told apart by their count.
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(Value(poly[0], 10, n), vertices[n][0] + kZone, kMm2);
        EXPECT_NEAR(Value(poly[0], 20, n), vertices[n][1], kMm2);
    }
    const auto texts = Objects(pairs, "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    ExpectAt(texts[0], 10, 500225.045642747, 5498539.680828363);
    ExpectAt(texts[1], 10, 530223.007204082, 5498549.422829282);
    ExpectAt(Objects(pairs, "MTEXT").at(0), 10, 500325.006371599, 5498639.639871285);
    const auto inserts = Objects(pairs, "INSERT");
    ASSERT_EQ(inserts.size(), 3u);
    ExpectAt(inserts[0], 10, 500524.927829484, 5498839.557957052);
    ExpectAt(inserts[1], 10, 540608.842289172, 5498939.177791427);
    // The drawing limits in the header are carried like points, so they fit the moved drawing.
    ExpectAt(Variable(pairs, "$EXTMIN"), 10, 498925.554490660, 5497040.293498943);
    ExpectAt(Variable(pairs, "$EXTMAX"), 10, 540608.844851450, 5499239.057429423);
}

TEST_F(DxfTransLinkDatum, directionsTurnByTheChangeOfGridNorth)
{
    // 0.1 mgon are 0.00009 degrees. The expected turn of about 0.00048 degrees is five times that,
    // so a direction left unturned would fail.
    constexpr double kMgon = 0.1e-3 * 0.9; // 0.1 mgon in degrees
    const auto inserts = Objects(pairs, "INSERT");
    ASSERT_EQ(inserts.size(), 3u);
    // Without rotation group: "0.0" added, then turned at (3500600, 5500600).
    EXPECT_NEAR(Value(inserts[0], 50), 360.0 - 0.0004825657, kMgon);
    // The turn differs slightly from that of the first insert because the change of grid north
    // depends on the place, and this insert lies about 40 km further east.
    EXPECT_NEAR(Value(inserts[1], 50), 45.0 - 0.0004895621, kMgon);
    // At the origin: point and rotation stay as they were.
    EXPECT_EQ(Value(inserts[2], 10), 0.0);
    // Compared exactly: at the origin the rotation is left alone, not turned by a small amount.
    EXPECT_EQ(Value(inserts[2], 50), 10.0);
    const auto texts = Objects(pairs, "TEXT");
    // A text without a rotation group gets none, unlike the INSERT above.
    EXPECT_FALSE(Has(texts[0], 50)); // rotation 0, which ezdxf leaves out
    EXPECT_NEAR(Value(texts[1], 50), 30.0 - 0.0004876671, kMgon);
    // This MTEXT gives its direction as an angle; the form with a direction vector is covered by
    // the rules below.
    EXPECT_NEAR(Value(Objects(pairs, "MTEXT").at(0), 50), 20.0 - 0.0004825690, kMgon);
}

TEST_F(DxfTransLinkDatum, blockKeepsItsLocalPointsAndCarriesWorldOnes)
{
    const auto lines = Objects(pairs, "LINE");
    // (12, 3) is small enough to be a point local to the block and keeps its value exactly.
    EXPECT_EQ(Value(lines[0], 10), 12.0);
    EXPECT_EQ(Value(lines[0], 20), 3.0);
    // The second line starts at a local point and ends at a world one: the choice is made for each
    // point, not for the whole entity.
    EXPECT_EQ(Value(lines[1], 10), 12.0);
    ExpectAt(lines[1], 11, 500025.124185224, 5498339.762742438);
}

TEST_F(DxfTransLinkDatum, everyOtherGroupIsByteIdentical)
{
    const std::vector<Pair> before = Pairs(input);
    // Coordinates, heights, elevations, radii, angles and extrusions may change; pairs may be inserted (50).
    auto changes = [](int code) { return (code >= 10 && code <= 40) || code == 50 || code == 51 || code >= 210; };
    // j walks through the output while the loop walks through the input. Where the codes differ,
    // the output pair is taken as inserted and skipped until both are in step again.
    size_t j = 0, inserted = 0;
    for (const Pair& p : before) {
        while (j < pairs.size() && pairs[j].code != p.code) {
            EXPECT_EQ(pairs[j].code, 50) << "unexpected pair at " << j;
            ++inserted;
            ++j;
        }
        // Without this stop a group lost from the output would lead to reading past the end.
        ASSERT_LT(j, pairs.size());
        if (!changes(p.code)) {
            EXPECT_EQ(pairs[j].value, p.value) << "group " << p.code << " at " << j;
        }
        ++j;
    }
    // The one insertion is the rotation of the INSERT that had none.
    EXPECT_EQ(inserted, 1u);
    // The walk must use up the output, otherwise something was appended after the last input pair.
    EXPECT_EQ(j, pairs.size());
    EXPECT_GT(link.GetPointCount(), 10);
    EXPECT_TRUE(feedback.Questions().isEmpty()); // the scale check was not due
}

// ---- Object rules by parameters --------------------------------------------------------------------------

/// Grid north turned to bearing 1.5 degrees (clockwise), scale `scale`, shift (1000, 2000), heights + 5.
KxTransformation Turned(double scale = 1.0)
{
    // Bearings run clockwise from north, DXF angles anticlockwise from east, so the 1.5 degrees
    // are taken off every DXF angle: 10 becomes 8.5 and 0 becomes 358.5.
    const double a = 1.5 * std::numbers::pi / 180.0;
    // The order is the shift in east, north and height, then the matrix by rows: east' = 1000 +
    // cos a * east + sin a * north, north' = 2000 - sin a * east + cos a * north. A step to the
    // north thus goes to (sin a, cos a), which is bearing a.
    const double params[8] = {
        1000.0, 2000.0, 5.0, scale * std::cos(a), scale * std::sin(a), -scale * std::sin(a), scale * std::cos(a), 1.0};
    KxTransformation t;
    t.SetParams(params, 8);
    return t;
}

// The name is fixed, so a second call with the same folder replaces the file of the first.
QString Write(QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(body);
    return path;
}

TEST(DxfTransLinkRules, insertWithoutRotationGainsOneAndTurns)
{
    QTemporaryDir dir;
    // Declared before the link, which gets its address, so it outlives the link.
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    const auto pairs = Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nMARK\n"
                                                   " 10\n500.0\n 20\n600.0\n 30\n0.0\n  0\nENDSEC\n  0\nEOF\n")));
    const auto insert = Objects(pairs, "INSERT").at(0);
    // The missing rotation counts as 0 and turned by 1.5 degrees gives 358.5, kept within the full
    // circle and not written as -1.5.
    EXPECT_NEAR(Value(insert, 50), 358.5, 1e-8);
    const double a = 1.5 * std::numbers::pi / 180.0;
    EXPECT_NEAR(Value(insert, 10), 1000.0 + 500.0 * std::cos(a) + 600.0 * std::sin(a), 1e-8);
    // Inserted after group 30.
    EXPECT_EQ(insert[5].code, 30);
    // Indices 0 to 5 hold groups 0, 8, 2, 10, 20 and 30, so the new group directly follows the
    // insertion point.
    EXPECT_EQ(insert[6].code, 50);
}

TEST(DxfTransLinkRules, zeroDirectionsOfTextsStay)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    const auto pairs =
        Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                                    " 50\n0.0\n  0\nMTEXT\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n1.0\n"
                                    " 21\n0.0\n 31\n0.0\n  0\nMTEXT\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                                    " 11\n0.0\n 21\n1.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n")));
    // Turned, it would read 358.5. A zero angle of a text is left alone although its position
    // moves.
    EXPECT_EQ(Value(Objects(pairs, "TEXT").at(0), 50), 0.0);
    const auto mtexts = Objects(pairs, "MTEXT");
    // The vector (1, 0) is the same zero direction in the other notation and is left alone too.
    EXPECT_EQ(Value(mtexts[0], 11), 1.0);
    EXPECT_EQ(Value(mtexts[0], 21), 0.0);
    // A direction of 90 degrees loses the 1.5.
    const double a = 88.5 * std::numbers::pi / 180.0;
    EXPECT_NEAR(Value(mtexts[1], 11), std::cos(a), 1e-8);
    EXPECT_NEAR(Value(mtexts[1], 21), std::sin(a), 1e-8);
}

TEST(DxfTransLinkRules, viewTableEntryMovesOnlyItsCentre)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    // The view centre is in groups 12 and 22. Groups 11/21 and 13/23 also look like points, but
    // they must not be moved.
    const auto pairs = Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  0\nVPORT\n"
                                                   "  2\n*ACTIVE\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n 12\n100.0\n"
                                                   " 22\n200.0\n 13\n0.0\n 23\n0.0\n 50\n0.0\n 51\n0.0\n  0\nENDTAB\n"
                                                   "  0\nENDSEC\n  0\nEOF\n")));
    const auto vport = Objects(pairs, "VPORT").at(0);
    const double a = 1.5 * std::numbers::pi / 180.0;
    EXPECT_NEAR(Value(vport, 12), 1000.0 + 100.0 * std::cos(a) + 200.0 * std::sin(a), 1e-8);
    EXPECT_EQ(Value(vport, 11), 1.0);
    EXPECT_EQ(Value(vport, 13), 0.0);
    // The twist of the view stays 0; the rule for entity angles would have made it 358.5.
    EXPECT_EQ(Value(vport, 50), 0.0);
}

TEST(DxfTransLinkRules, exceptHeightsStay)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    // The list is given in ascending order, the form in which ParseExceptHeights returns it.
    link.SetHeights(1, 0.0, {-999.0, 0.0});
    const auto pairs =
        Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1.0\n 20\n2.0\n"
                                    " 30\n12.5\n 11\n3.0\n 21\n4.0\n 31\n-999.0\n  0\nENDSEC\n  0\nEOF\n")));
    const auto line = Objects(pairs, "LINE").at(0);
    // 12.5 is not in the list and gets the height shift of 5.
    EXPECT_NEAR(Value(line, 30), 17.5, 1e-10);
    EXPECT_EQ(Value(line, 31), -999.0);
    // One height was changed but two positions, since an excepted height does not keep its point
    // from being moved.
    EXPECT_EQ(link.GetHeightCount(), 1);
    EXPECT_EQ(link.GetPointCount(), 2);
}

TEST(DxfTransLinkRules, extentsRaiseTheBlockLimits)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    const auto pairs = Pairs(Copy(
        link,
        Write(dir, "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n4000000.0\n 20\n5000000.0\n 30\n0.0\n  0\nENDSEC\n"
                   "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                   "  0\nPOINT\n 10\n3500000.0\n 20\n4400000.0\n 30\n0.0\n"
                   "  0\nPOINT\n 10\n3700000.0\n 20\n4400000.0\n 30\n0.0\n  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n")));
    // Limits 3.6e6 and 4.5e6: the first point is block-local, the second is not.
    const auto points = Objects(pairs, "POINT");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(Value(points[0], 10), 3500000.0);
    // Its north value 4.4e6 is below the limit and only its east value is above, so one coordinate
    // beyond its limit is enough to carry a point.
    EXPECT_NE(Value(points[1], 10), 3700000.0);
    // The block base at the origin stays.
    EXPECT_EQ(Value(Objects(pairs, "BLOCK").at(0), 10), 0.0);
}

TEST(DxfTransLinkRules, arcKeepsItsRadiusUnderARotation)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    const auto pairs =
        Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nARC\n 10\n100.0\n 20\n200.0\n"
                                    " 30\n0.0\n 40\n25.0\n 50\n10.0\n 51\n100.0\n  0\nENDSEC\n  0\nEOF\n")));
    const auto arc = Objects(pairs, "ARC").at(0);
    const double a = 1.5 * std::numbers::pi / 180.0;
    EXPECT_NEAR(Value(arc, 10), 1000.0 + 100.0 * std::cos(a) + 200.0 * std::sin(a), 1e-6);
    EXPECT_NEAR(Value(arc, 20), 2000.0 - 100.0 * std::sin(a) + 200.0 * std::cos(a), 1e-6);
    // With scale 1 the radius keeps its size; both angles below lose the same 1.5 degrees, so the
    // arc keeps its opening.
    EXPECT_NEAR(Value(arc, 40), 25.0, 1e-8);
    EXPECT_NEAR(Value(arc, 50), 8.5, 1e-8);
    EXPECT_NEAR(Value(arc, 51), 98.5, 1e-8);
}

TEST(DxfTransLinkRules, lineExtrusionIsCountedEvenWhenAlreadyUp)
{
    QTemporaryDir dir;
    const KxTransformation t = Turned();
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    link.SetTransformation(&t);
    const auto pairs =
        Pairs(Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                                    " 11\n3.0\n 21\n4.0\n 31\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n"
                                    "  0\nENDSEC\n  0\nEOF\n")));
    EXPECT_EQ(link.GetExtrusionCount(), 1);
    // The input had "1.0". The sixteen decimals show that the vector was written anew although its
    // direction did not change.
    EXPECT_EQ(Objects(pairs, "LINE").at(0).back().value, QByteArray("1.0000000000000000"));
}

/// The scale question at the first point pair: none for 1.0005, once a run (first file) for 1.002; "Nein" stops.
TEST(DxfTransLinkRules, scaleCheckAsksOnlyBeyondOnePerMille)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                                    "  0\nPOINT\n 10\n5.0\n 20\n6.0\n 30\n0.0\n  0\nENDSEC\n  0\nEOF\n");
    // One run: the scale of the transformation, the answer given, the number of questions expected
    // and the result of Execute.
    struct Case
    {
        double scale;
        std::int64_t answer;
        int questions;
        int result;
    };
    // The scales are off by 0.5 and by 2 per mille, on either side of the threshold. With two
    // points in the plan, one question also shows that the second point does not ask again.
    for (const Case& c : {Case{1.0005, 1, 0, 1}, Case{1.002, 1, 1, 1}, Case{1.002, -2, 1, 0}}) {
        const KxTransformation t = Turned(c.scale);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        KxDxfTransLink link(feedback, nullptr);
        link.SetTransformation(&t);
        link.SetScaleCheck(true);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_EQ(link.Execute(path, out, feedback), c.result) << c.scale;
        EXPECT_EQ(feedback.Questions().size(), c.questions) << c.scale;
        // The check is used up by the first file whatever came of it: no question, consent or
        // refusal.
        EXPECT_FALSE(link.IsScaleCheckDue());
    }
}

TEST(DxfTransLinkRules, brokenGroupFileIsRefused)
{
    QTemporaryDir dir;
    KxDxfTransLink link(KxFeedback::Silent(), nullptr);
    // "xx" stands where a group code must be a number.
    Copy(link, Write(dir, "  0\nSECTION\nxx\nENTITIES\n"), 0);
    // The file ends after the group code 2, with no line for its value.
    Copy(link, Write(dir, "  0\nSECTION\n  2\n"), 0);
    Copy(link, dir.filePath(QStringLiteral("missing.dxf")), 0);
}
} // namespace kxdxftranslinktest
