// The cuts of spatial lines and planes with a terrain model through the face the upper libraries call (KxDtm), on a
// jittered TIN with an outer boundary and a void: hits and cut polylines as a brute-force numpy pass over every
// triangle gives them (data/spatialcuts/make-spatialcuts.py wrote the model and cuts-reference.txt), hidden parts
// only when included, planes limited to their outline with a segment that reaches inside kept whole; the hidden
// state of the model line found near a place.

#include "facade/KxDtmFacade.h"

#include "KxTestEnv.h"
#include "api/KxDtm.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmLandXmlModel.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kxdtmfacecutstest
{
using Vertex = std::array<double, 3>;
using Polyline = std::vector<Vertex>;

// Absolute tolerance for each coordinate and for each distance along a line; the reference is
// text, so exact equality is not asked for.
constexpr double kFaceCutsPlace = 1e-6;

// One line record: the five numbers of base go to IntersectLine in this order, and hits holds
// pairs of distance and kind, listed in the order the call must return them.
struct LineCase
{
    QString name;
    double base[5];
    int include;
    std::vector<std::pair<double, int>> hits;
};
// One plane record with its 20 numbers, passed to IntersectPlane as one array. The polylines start
// empty and are filled by the "poly" records that follow the plane in the file.
struct PlaneCase
{
    QString name;
    int include, bounded;
    double values[20];
    std::vector<Polyline> polylines;
};
struct HiddenCase
{
    double x, y;
    int state;
};
struct Reference
{
    std::vector<LineCase> lines;
    std::vector<PlaneCase> planes;
    std::vector<HiddenCase> hidden;
};

QString FaceCutsPath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/spatialcuts/") + QString::fromLatin1(name);
}

// Each row is split at blanks and its first word chooses the record; rows with another first word
// are skipped. The opening of the file is checked with EXPECT because ASSERT needs a function that
// returns void, so after a failed opening the result is empty and the counts checked in the tests
// fail.
Reference ReadReference()
{
    Reference reference;
    QFile file(FaceCutsPath("cuts-reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = text.split(u' ', Qt::SkipEmptyParts);
        if (f[0] == QLatin1String("line")) {
            LineCase c{f[1], {}, f[7].toInt(), {}};
            for (int k = 0; k < 5; ++k)
                c.base[k] = f[2 + k].toDouble();
            // The count is in f[8] and pairs follow it: two hits take f[9], f[10] and f[11],
            // f[12].
            for (int k = 0; k < f[8].toInt(); ++k)
                c.hits.push_back({f[9 + 2 * k].toDouble(), f[10 + 2 * k].toInt()});
            reference.lines.push_back(c);
        } else if (f[0] == QLatin1String("plane")) {
            PlaneCase c{f[1], f[2].toInt(), f[3].toInt(), {}, {}};
            for (int k = 0; k < 20; ++k)
                c.values[k] = f[4 + k].toDouble();
            reference.planes.push_back(c);
        } else if (f[0] == QLatin1String("poly")) {
            Polyline polyline;
            for (int k = 0; k < f[1].toInt(); ++k)
                polyline.push_back({f[2 + 3 * k].toDouble(), f[3 + 3 * k].toDouble(), f[4 + 3 * k].toDouble()});
            // A "poly" row belongs to the last plane read, so a plane row must come before it;
            // back() on an empty vector is undefined.
            reference.planes.back().polylines.push_back(polyline);
        } else if (f[0] == QLatin1String("hidden")) {
            reference.hidden.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toInt()});
        }
    }
    return reference;
}

bool SameVertex(const Vertex& a, const Vertex& b)
{
    return std::fabs(a[0] - b[0]) <= kFaceCutsPlace && std::fabs(a[1] - b[1]) <= kFaceCutsPlace &&
           std::fabs(a[2] - b[2]) <= kFaceCutsPlace;
}

/// The same chain of vertices, read either way (a closed one from any of its vertices).
bool SamePolyline(const Polyline& a, const Polyline& b)
{
    // Refusing empty chains here makes front() and back() valid below.
    if (a.size() != b.size() || a.empty()) return false;
    const std::size_t n = a.size();
    const bool closed = SameVertex(a.front(), a.back());
    // A closed chain repeats its first vertex at the end, so n vertices have n - 1 distinct
    // starts. A single vertex counts as closed with 0 starts, which returns false and never
    // reaches the modulo by n - 1 = 0.
    const std::size_t starts = closed ? n - 1 : 1;
    for (std::size_t start = 0; start < starts; ++start)
        for (const bool reverse : {false, true}) {
            bool same = true;
            // With a closed chain of n = 5 and start 1, the forward reading takes a[1], a[2],
            // a[3], a[0], a[1] and the reverse one a[1], a[0], a[3], a[2], a[1]. An open chain is
            // read from 0 up or from n - 1 down.
            for (std::size_t k = 0; k < n && same; ++k) {
                const std::size_t i = closed ? (start + k) % (n - 1) : k;
                same = SameVertex(a[reverse ? (closed ? (start + n - 1 - k) % (n - 1) : n - 1 - k) : i], b[k]);
            }
            if (same) return true;
        }
    return false;
}

class KxDtmFaceCutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a model
        // that did not load.
        ASSERT_EQ(KxDtmLandXmlModel::Load(*facade.GetDtmBase(), FaceCutsPath("holed-tin.xml"), feedback), 0)
            << feedback.Notes().join(u'\n').toStdString();
        ASSERT_EQ(face.IsValid(), 1);
        reference = ReadReference();
    }

    // The facade takes the address of store, so store must be declared first: members are built in
    // this order and destroyed in reverse. The tests call through face, the KxDtm interface of the
    // same object.
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxDtm& face = facade;
    KxRecordingFeedback feedback;
    Reference reference;
};

TEST_F(KxDtmFaceCutsTest, TheModelHasItsBorderAndItsVoid)
{
    EXPECT_EQ(face.HasBorder(), 1);
    EXPECT_EQ(face.HasHoles(), 1);
}

TEST_F(KxDtmFaceCutsTest, LinesPierceTheModelWhereEveryTriangleSolvedByNumpySaysInAscendingOrder)
{
    // The fixed count keeps the loop from passing with nothing compared when the reference is
    // empty or cut short.
    ASSERT_EQ(reference.lines.size(), 10u);
    for (const LineCase& c : reference.lines) {
        KxDoubleArray distances;
        KxIntArray kinds;
        const std::int64_t found =
            face.IntersectLine(c.base[0], c.base[1], c.base[2], c.base[3], c.base[4], distances, kinds, 0.0, c.include);
        // This must be fatal, because the loop below indexes the expected hits up to found.
        ASSERT_EQ(found, std::int64_t(c.hits.size())) << c.name.toStdString() << " include " << c.include;
        for (std::int64_t k = 0; k < found; ++k) {
            EXPECT_NEAR(distances[k], c.hits[std::size_t(k)].first, kFaceCutsPlace) << c.name.toStdString();
            EXPECT_EQ(kinds[k], c.hits[std::size_t(k)].second) << c.name.toStdString();
        }
    }
}

TEST_F(KxDtmFaceCutsTest, PlanesCutThePolylinesThatEveryTriangleCutByNumpyChainsInto)
{
    ASSERT_EQ(reference.planes.size(), 8u);
    for (const PlaneCase& c : reference.planes) {
        const std::string what =
            c.name.toStdString() + " include " + std::to_string(c.include) + " bounded " + std::to_string(c.bounded);
        KxDoubleArray x, y, z;
        KxIntArray ends, kinds;
        const std::int64_t found = face.IntersectPlane(c.values, x, y, z, ends, kinds, 0.0, c.include, c.bounded);
        ASSERT_EQ(found, std::int64_t(c.polylines.size())) << what;
        // Each reference polyline may be used once. As the counts are equal, a match for every cut
        // pairs them one to one, whatever order they come in, and a cut returned twice cannot hide
        // a lost one.
        std::vector<bool> matched(c.polylines.size(), false);
        for (std::int64_t line = 0; line < found; ++line) {
            EXPECT_EQ(kinds[line], 1) << what;
            Polyline cut;
            // ends holds running totals, not lengths: ends of 3 and 7 mean vertices 0 to 2 for the
            // first polyline and 3 to 6 for the second.
            for (std::int64_t k = line > 0 ? ends[line - 1] : 0; k < ends[line]; ++k)
                cut.push_back({x[k], y[k], z[k]});
            bool same = false;
            for (std::size_t e = 0; e < c.polylines.size() && !same; ++e)
                if (!matched[e] && SamePolyline(c.polylines[e], cut)) same = matched[e] = true;
            EXPECT_TRUE(same) << what << ": polyline " << line << " of " << cut.size() << " vertices";
        }
    }
}

TEST_F(KxDtmFaceCutsTest, TheLineNearAPlaceTellsWhetherItIsHidden)
{
    ASSERT_EQ(reference.hidden.size(), 3u);
    for (const HiddenCase& c : reference.hidden) {
        const std::int64_t row = face.GetNearestLine(c.x, c.y, 0.01, 2, -1);
        // A miss gives -1, as the last check of this test shows, so the row is checked before it
        // is used as an index.
        ASSERT_GE(row, 0) << c.x << " " << c.y;
        EXPECT_EQ(face.IsInvisibleLine(row), c.state) << c.x << " " << c.y;
    }
    EXPECT_EQ(face.GetNearestLine(50.0, 50.0, 0.01, 2, -1), -1) << "far from the model";
}
} // namespace kxdtmfacecutstest
