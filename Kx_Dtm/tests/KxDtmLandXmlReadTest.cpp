// The LandXML read's own steps. KxDtmLandXmlFile::ReadFirst: the one walk over a document gives the surface list
// of Surfaces and the content that Read gives for the first surface's name, bit for bit, and refuses exactly where
// one of the two refuses (then the two walks give the reasons). KxDtmPointMerger: the merge of file points answers
// as the plain rule does - the first one added of the first of the nine cells around a point's cell that holds one
// within the distance, else the point is appended - whether its occupancy grid lets a point skip the cells or not:
// clusters, the distance itself, cell borders, negative and large coordinates, thin extents and points beyond the
// extent handed over.

#include "model/KxDtmLandXmlFile.h"
#include "model/KxDtmPointMerger.h"

#include "KxTestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kxdtmlandxmlreadfirsttest
{
// A fixture that can't be opened gives empty text. ReadFirst has to refuse that, so a case
// expected to be taken then fails instead of passing unread.
std::string FixtureText(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/landxml/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The body goes in as raw markup and the root's end tag always follows. A body that leaves
// Surfaces open therefore gives mismatched tags, not a text that merely stops early.
std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML version=\"1.2\">\n" + body + "</LandXML>\n";
}

// Points and faces are raw markup too. An empty `faces` still writes a Faces element, just one
// without content.
std::string Tin(const char* name, const std::string& points, const std::string& faces)
{
    return std::string("<Surface name=\"") + name + "\"><Definition surfType=\"TIN\"><Pnts>" + points +
           "</Pnts><Faces>" + faces + "</Faces></Definition></Surface>\n";
}

const std::string kPoints = "<P id=\"1\">0 0 5</P><P id=\"2\">0 10 6</P><P id=\"3\">10 0 7</P><P id=\"4\">10 10 8</P>";
// Faces 1 2 3 and 2 3 4 fill the square of kPoints. The third overlaps them and carries i="1", so
// the content compared also has a face marked invisible. Only the reading is tested here, so the
// overlap plays no part.
const std::string kFaces = "<F b=\"2\">1 2 3</F><F>2 3 4</F><F i=\"1\">1 3 4</F>";

// Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while a NaN equals one of
// the same bits. A scaling done in another order of operations shows up in the last bit.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ASSERT_EQ leaves only this function, so the caller goes on with its next list. The size checks
// have to come before the loops, which index both sides by a's size.
void ExpectSameLines(const std::vector<KxDtmLandXmlLine>& a, const std::vector<KxDtmLandXmlLine>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t l = 0; l < a.size(); ++l) {
        ASSERT_EQ(a[l].size(), b[l].size());
        for (std::size_t k = 0; k < a[l].size(); ++k) {
            // z is compared even where hasHeight is false, so both reads must leave the same value
            // in a height that wasn't given.
            EXPECT_TRUE(SameBits(a[l][k].x, b[l][k].x) && SameBits(a[l][k].y, b[l][k].y) &&
                        SameBits(a[l][k].z, b[l][k].z));
            EXPECT_EQ(a[l][k].hasHeight, b[l][k].hasHeight);
        }
    }
}

void ExpectSameContent(const KxDtmLandXmlContent& a, const KxDtmLandXmlContent& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.surfType, b.surfType);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t k = 0; k < a.points.size(); ++k) {
        EXPECT_TRUE(SameBits(a.points[k].x, b.points[k].x) && SameBits(a.points[k].y, b.points[k].y) &&
                    SameBits(a.points[k].z, b.points[k].z))
            << "point " << k;
        EXPECT_EQ(a.points[k].name, b.points[k].name);
    }
    // The ids are compared apart from the points, since faces name their corners by id and equal
    // coordinates alone would not show a shifted id.
    EXPECT_EQ(a.ids, b.ids);
    ASSERT_EQ(a.faces.size(), b.faces.size());
    for (std::size_t k = 0; k < a.faces.size(); ++k) {
        EXPECT_EQ(a.faces[k].corners, b.faces[k].corners);
        EXPECT_EQ(a.faces[k].count, b.faces[k].count);
        EXPECT_EQ(a.faces[k].bits, b.faces[k].bits);
    }
    EXPECT_EQ(a.hiddenFaces, b.hiddenFaces);
    ExpectSameLines(a.breaklines, b.breaklines);
    ExpectSameLines(a.outerBoundaries, b.outerBoundaries);
    ExpectSameLines(a.holes, b.holes);
}

struct ReadFirstCase
{
    const char* label;
    std::string text;
    /// Whether the one walk is expected to take the document.
    bool taken;
};

std::vector<ReadFirstCase> Cases()
{
    using std::string;
    // Some cases differ only in where the defect sits. A face naming point 9 in the first surface
    // refuses the document, while a point without an id in the second does not, because Read is
    // asked for the first name alone. Units may follow the surfaces, so the one walk must still
    // apply them to points it has already passed. Where two surfaces are both named A, it must
    // give the one Read finds by that name.
    return {
        {"metric fixture", FixtureText("metric.xml"), true},
        {"feet with source lines and a grid second", FixtureText("terrain.xml"), true},
        {"boundaries fixture", FixtureText("boundaries.xml"), true},
        {"twin fixture", FixtureText("twin.xml"), true},
        {"face beyond the points", FixtureText("face-beyond.xml"), false},
        {"id given twice", FixtureText("twice-id.xml"), false},
        {"not well-formed", FixtureText("broken.xml"), false},
        {"empty text", string(), false},
        {"no surface", Document("<Surfaces></Surfaces>\n"), false},
        {"units after the surfaces",
         Document("<Surfaces>" + Tin("A", kPoints, kFaces) +
                  "</Surfaces>\n<Units><Imperial linearUnit=\"foot\"/></Units>\n"),
         true},
        {"units before the surfaces",
         Document("<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>\n<Surfaces>" + Tin("A", kPoints, kFaces) +
                  "</Surfaces>\n"),
         true},
        {"two definitions, the last one listed",
         Document("<Surfaces><Surface name=\"A\"><Definition surfType=\"grid\"><Pnts><P id=\"7\">1 2 3</P></Pnts>"
                  "</Definition><Definition surfType=\"TIN\"><Pnts>" +
                  kPoints + "</Pnts><Faces>" + kFaces + "</Faces></Definition></Surface></Surfaces>\n"),
         true},
        {"surface without definition", Document("<Surfaces><Surface name=\"Leer\"></Surface></Surfaces>\n"), true},
        {"two surfaces of one name",
         Document("<Surfaces>" + Tin("A", kPoints, kFaces) + Tin("A", "<P id=\"1\">5 5 5</P>", "") + "</Surfaces>\n"),
         true},
        {"several Surfaces blocks",
         Document("<Surfaces>" + Tin("A", kPoints, kFaces) + "</Surfaces>\n<Surfaces>" + Tin("B", kPoints, "") +
                  "</Surfaces>\n"),
         true},
        {"first surface refused, second fine",
         Document("<Surfaces>" + Tin("A", kPoints, "<F>1 2 9</F>") + Tin("B", kPoints, kFaces) + "</Surfaces>\n"),
         false},
        {"second surface refused",
         Document("<Surfaces>" + Tin("A", kPoints, kFaces) + Tin("B", "<P>1 2 3</P>", "") + "</Surfaces>\n"), true},
        {"coordinate no number", Document("<Surfaces>" + Tin("A", "<P id=\"1\">0 x 5</P>", "") + "</Surfaces>\n"),
         false},
        {"point with two values", Document("<Surfaces>" + Tin("A", "<P id=\"1\">0 5</P>", "") + "</Surfaces>\n"),
         false},
        {"face with two ids", Document("<Surfaces>" + Tin("A", kPoints, "<F>1 2</F>") + "</Surfaces>\n"), false},
        {"extra ids and letters in ids",
         Document("<Surfaces>" + Tin("A", kPoints, "<F b=\"x7\">p1 2 3 4</F><F>4 3 2</F>") + "</Surfaces>\n"), true},
        {"unknown unit",
         Document("<Units><Imperial linearUnit=\"league\"/></Units><Surfaces>" + Tin("A", kPoints, kFaces) +
                  "</Surfaces>\n"),
         false},
        {"not closed at the end", Document("<Surfaces>" + Tin("A", kPoints, kFaces)), false},
    };
}
} // namespace kxdtmlandxmlreadfirsttest

namespace lxfirst = kxdtmlandxmlreadfirsttest;

TEST(KxDtmLandXmlReadFirstTest, OneWalkGivesWhatTheListAndTheReadOfTheFirstSurfaceGive)
{
    for (const lxfirst::ReadFirstCase& c : lxfirst::Cases()) {
        SCOPED_TRACE(c.label);
        std::vector<KxDtmLandXmlSurface> listed;
        KxDtmFileDefect defect;
        const bool listedOk = KxDtmLandXmlFile::Surfaces(c.text, listed, defect);
        KxDtmLandXmlContent content;
        // The order of the conditions matters: front() is reached only when the list was read and
        // holds a surface. An empty list counts as a refusal, as in the case "no surface".
        const bool readOk =
            listedOk && !listed.empty() && KxDtmLandXmlFile::Read(c.text, listed.front().name, content, defect);

        // Both outputs start with old content, so a taken document has to replace it and a refused
        // one has to clear it. With empty outputs neither would be noticed.
        std::vector<KxDtmLandXmlSurface> surfaces{KxDtmLandXmlSurface{QStringLiteral("alt"), {}, 1}};
        KxDtmLandXmlContent first;
        first.name = QStringLiteral("alt");
        const bool taken = KxDtmLandXmlFile::ReadFirst(c.text, surfaces, first);
        // The first check ties ReadFirst to the two walks, the second to the table. Without the
        // second, a change that made all of them accept or refuse wrongly together would pass.
        EXPECT_EQ(taken, readOk);
        EXPECT_EQ(taken, c.taken);
        if (!taken) {
            EXPECT_TRUE(surfaces.empty());
            EXPECT_TRUE(first.points.empty() && first.faces.empty() && first.name.isEmpty());
            continue;
        }
        // A fatal failure here ends the whole test, so the remaining cases don't run; one inside
        // ExpectSameContent ends only that comparison.
        ASSERT_EQ(surfaces.size(), listed.size());
        for (std::size_t k = 0; k < listed.size(); ++k)
            EXPECT_EQ(surfaces[k].Entry(), listed[k].Entry()) << "surface " << k;
        lxfirst::ExpectSameContent(first, content);
    }
}

namespace kxdtmpointmergertest
{
// Serves as both the merge distance and the cell side. Two points within it therefore lie at most
// one cell apart on each axis, which is why nine cells are enough.
constexpr double kDistance = 0.001;

/// The rule, by looking at every point added before.
class PlainMerger
{
public:
    std::int64_t Find(double x, double y) const
    {
        const std::int64_t cx = Cell(x), cy = Cell(y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::size_t k = 0; k < merged.size(); ++k) {
                    const KxDtmFilePoint& p = merged[k];
                    // The loops fix which point wins: lower dx first, then lower dy, then the
                    // earliest added within that cell. A nearer point in a later cell loses. <=
                    // lets a point at exactly the distance merge.
                    if (Cell(p.x) == cx + dx && Cell(p.y) == cy + dy && std::hypot(p.x - x, p.y - y) <= kDistance)
                        return static_cast<std::int64_t>(k);
                }
        return -1;
    }

    // A merged point leaves no trace: the kept one doesn't move, so chains don't creep. With 0,
    // 0.001 and 0.002 on one axis, the second joins the first, but the third is 0.002 from it and
    // is appended.
    std::int64_t Add(const KxDtmFilePoint& point)
    {
        const std::int64_t found = Find(point.x, point.y);
        if (found >= 0) return found;
        merged.push_back(point);
        return static_cast<std::int64_t>(merged.size()) - 1;
    }

    std::vector<KxDtmFilePoint> merged;

private:
    // floor, not a plain cast, puts -0.0004 in cell -1; truncation would give 0 and make the cell
    // around zero twice as wide. A coordinate of 5.6e6 gives cell 5.6e9, which needs 64 bits.
    static std::int64_t Cell(double v) { return static_cast<std::int64_t>(std::floor(v / kDistance)); }
};

KxDtmFilePoint At(double x, double y)
{
    KxDtmFilePoint point;
    point.x = x;
    point.y = y;
    point.z = x - y;
    // 17 significant digits tell any two different doubles apart, so comparing names later shows
    // which of several close points was kept.
    point.name = QString::number(x, 'g', 17);
    return point;
}

// The fixed seed repeats the same points on each run of a build. Another standard library may draw
// different ones, which does no harm, since both mergers are given the same list.
std::vector<KxDtmFilePoint> Random(unsigned seed, int count, double x0, double y0, double width, double height)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<KxDtmFilePoint> points;
    for (int k = 0; k < count; ++k)
        points.push_back(At(x0 + width * u(random), y0 + height * u(random)));
    return points;
}

struct MergeCase
{
    const char* label;
    /// The points added, in order.
    std::vector<KxDtmFilePoint> added;
    /// The points handed over for the extent.
    std::vector<KxDtmFilePoint> expected;
};

/// A case whose extent is that of the points added.
MergeCase Own(const char* label, const std::vector<KxDtmFilePoint>& added)
{
    return {label, added, added};
}

std::vector<MergeCase> Cases()
{
    std::vector<MergeCase> cases;
    // Own hands over the added points themselves as the extent; only the two cases written without
    // it test an extent that doesn't fit.
    cases.push_back(Own("far apart", {At(0, 0), At(10, 0), At(0, 10), At(10, 10), At(5, 5)}));
    cases.push_back(Own("cluster within the distance", {At(1, 1), At(1.0004, 1), At(1.0009, 1.0001), At(1.0011, 1),
                                                        At(1.0019, 1.0009), At(1, 0.9992)}));
    cases.push_back(Own("exactly the distance apart", {At(0, 0), At(0.001, 0), At(0, -0.001), At(0.002, 0)}));
    // 0.0009999 and 0.0010001 are 0.0000002 apart but in cells 0 and 1, so they merge only if the
    // neighbouring cell is searched.
    cases.push_back(Own("beside a cell border",
                        {At(0.0009999, 2), At(0.0010001, 2), At(0.0019999, 2.0009999), At(0.0030001, 2.001)}));
    cases.push_back(
        Own("first cell before the nearer point", {At(0, 0), At(0.0015, 0), At(0.0008, 0), At(0.00075, 0.0001)}));
    // The last two points straddle zero about 0.00113 apart, just too far to merge, although their
    // cells touch at a corner.
    cases.push_back(Own("negative coordinates", {At(-5.0005, -3), At(-5.0001, -3.0004), At(-4.9995, -2.9999),
                                                 At(-0.0004, -0.0004), At(0.0004, 0.0004)}));
    // Height 0 puts all 400 points on y = 7, so the extent has no height to divide into cells.
    // Their mean spacing equals the merge distance.
    cases.push_back(Own("thin extent", Random(3, 400, 100.0, 7.0, 0.4, 0.0)));
    // 3000 points fall on about 50 x 50 cells, more than one per cell on average, so many of them
    // merge.
    cases.push_back(Own("dense square", Random(5, 3000, 20.0, 30.0, 0.05, 0.05)));
    std::vector<KxDtmFilePoint> mixed = Random(7, 2000, 0.0, 0.0, 1000.0, 1000.0);
    const std::vector<KxDtmFilePoint> near = Random(8, 2000, 0.0, 0.0, 1000.0, 1000.0);
    // Each copy is shifted by up to 0.001 per axis: most land within the distance, those towards
    // the corners up to 0.0014 away. k stays below 2000, so mixed[k] is an original even while the
    // vector grows.
    for (std::size_t k = 0; k < near.size(); ++k)
        mixed.push_back(At(mixed[k].x + (near[k].x - 500.0) * 2e-6, mixed[k].y + (near[k].y - 500.0) * 2e-6));
    cases.push_back(Own("survey with near copies", mixed));
    cases.push_back(Own("large coordinates", Random(9, 2000, 4.5e6, 5.6e6, 0.08, 0.08)));
    // The extent covers only 0 to 0.5, yet (50.0004, 50.0003) must still merge with (50, 50),
    // 0.0005 away, and -20.0009 with -20.
    cases.push_back({"points beyond the extent handed over",
                     {At(0, 0), At(50, 50), At(50.0004, 50.0003), At(-20, 3), At(-20.0009, 3), At(0.0002, 0)},
                     {At(0, 0), At(0.5, 0.5)}});
    cases.push_back({"nothing handed over", {At(1, 1), At(1.0005, 1), At(3, 3)}, {}});
    cases.push_back(Own("one point", {At(4, 4)}));
    return cases;
}
} // namespace kxdtmpointmergertest

namespace merge = kxdtmpointmergertest;

TEST(KxDtmPointMergerTest, AnswersAsThePlainRuleWhetherTheGridSkipsOrNot)
{
    for (merge::MergeCase& c : merge::Cases()) {
        SCOPED_TRACE(c.label);
        std::vector<KxDtmFilePoint> merged;
        // The merger appends to the vector passed in, which is read again below; it is declared
        // first so that it outlives the merger.
        KxDtmPointMerger merger(merged, c.expected, merge::kDistance);
        merge::PlainMerger plain;
        for (std::size_t k = 0; k < c.added.size(); ++k)
            ASSERT_EQ(merger.Add(c.added[k]), plain.Add(c.added[k])) << "point " << k;
        ASSERT_EQ(merged.size(), plain.merged.size());
        for (std::size_t k = 0; k < merged.size(); ++k) {
            EXPECT_EQ(merged[k].name, plain.merged[k].name);
            EXPECT_EQ(merged[k].x, plain.merged[k].x);
            EXPECT_EQ(merged[k].y, plain.merged[k].y);
        }
        // Hits are rare among these probes, so they chiefly check the answer -1, also outside the
        // extent of many cases.
        for (const KxDtmFilePoint& probe : merge::Random(11, 200, -1.0, -1.0, 3.0, 3.0))
            EXPECT_EQ(merger.Find(probe.x, probe.y), plain.Find(probe.x, probe.y));
        // The shift is about 0.00036, so beside a point that was appended Find has to give a
        // position, though possibly that of another point in an earlier cell.
        for (const KxDtmFilePoint& p : c.added)
            EXPECT_EQ(merger.Find(p.x + 0.0003, p.y - 0.0002), plain.Find(p.x + 0.0003, p.y - 0.0002));
    }
}

// These positions are worked out by hand, so they also hold PlainMerger to the rule, which the
// comparison above takes for granted.
TEST(KxDtmPointMergerTest, MergesTheCasesThatShowTheRule)
{
    struct Expected
    {
        const char* label;
        std::vector<std::int64_t> positions;
    };
    // In the cluster, 1.0011 is 0.0011 from the first point and becomes 1; (1.0019, 1.0009) is
    // 0.0012 from that one and becomes 2; (1, 0.9992) is 0.0008 from the first and gives 0. In the
    // last row, 0.0008 goes to the point at 0, whose cell is searched first, although 0.0015 is
    // nearer.
    const std::vector<Expected> table = {
        {"cluster within the distance", {0, 0, 0, 1, 2, 0}},
        {"exactly the distance apart", {0, 0, 0, 1}},
        {"first cell before the nearer point", {0, 1, 0, 0}},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.label);
        for (const merge::MergeCase& c : merge::Cases()) {
            // The label links the row to its case: the two texts have to be changed together, as
            // positions are checked only where they match.
            if (std::string(c.label) != row.label) continue;
            std::vector<KxDtmFilePoint> merged;
            KxDtmPointMerger merger(merged, c.added, merge::kDistance);
            std::vector<std::int64_t> positions;
            for (const KxDtmFilePoint& p : c.added)
                positions.push_back(merger.Add(p));
            EXPECT_EQ(positions, row.positions);
        }
    }
}
