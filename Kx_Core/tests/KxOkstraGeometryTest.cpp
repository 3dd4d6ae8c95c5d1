// KxOkstra's geometry readers over the class library's double: points of "Punkt" objects and geometry values,
// lines of straight, arc and spline elements (first generation) and of geometry values (second generation) into
// vertex lists with bulges, and area outlines. Arc values come from data/okstra/okstra_arcs.py (numpy).

#include "okstra/KxOkstra.h"

#include "drawing/KxPolyVertex.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/KxOkstraPointLookup.h"
#include "points/KxPointArray.h"
#include "okstra/OklabiGeometrie.h"
#include "testsupport/KxOklabiDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace
{
// Builds object trees in the library's double and reads them back through KxOkstra. The helpers go
// from the bottom up: points, elements between points, a "Linie" of elements, a line object of
// "Linie" objects. They return plain pointers which the tests do not delete. In the tests an
// argument 1 asks a reader for the first generation, where geometry is spread over related
// objects, and 2 for the second, where it is one value stored at the object.
class KxOkstraGeometryTest : public ::testing::Test
{
protected:
    /// A "Punkt" whose position is a coordinate value.
    Oklabi::Fachobjekt* Point(double x, double y, double z = Oklabi::Koordinate::kKeineHoehe)
    {
        Oklabi::Fachobjekt* point = data.Add(QStringLiteral("Punkt"));
        point->Setze(QStringLiteral("hat_Lage"), Oklabi::AnyType::Erzeuge(Oklabi::Koordinate(x, y, z)));
        return point;
    }
    /// A "Punkt" whose position is a related "direct_position" of the numbers.
    Oklabi::Fachobjekt* RelatedPoint(std::initializer_list<double> numbers)
    {
        // The numbers are added one after the other to the same attribute, so their order is x, y,
        // height, and how many there are decides whether there is a height.
        Oklabi::Fachobjekt* position = data.Add(QStringLiteral("direct_position"));
        for (double number : numbers) KxOkstra::AddDouble(position, QStringLiteral("Koordinate"), number);
        Oklabi::Fachobjekt* point = data.Add(QStringLiteral("Punkt"));
        KxOkstra::SetObjekt(point, QStringLiteral("hat_Lage"), position);
        return point;
    }
    // Start and end are related by pointer, so passing the same point to two elements makes them
    // share it as neighbours in a real line do. Without a middle point the relation is left out
    // altogether, as for straight elements and splines.
    Oklabi::Fachobjekt* Element(const char* type, Oklabi::Fachobjekt* start, Oklabi::Fachobjekt* end,
                                Oklabi::Fachobjekt* middle = nullptr)
    {
        Oklabi::Fachobjekt* element = data.Add(QString::fromLatin1(type));
        KxOkstra::SetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), start);
        KxOkstra::SetObjekt(element, QStringLiteral("endet_bei_Punkt"), end);
        if (middle) KxOkstra::SetObjekt(element, QStringLiteral("hat_Zwischenpunkt"), middle);
        return element;
    }
    // The order of the arguments is the order in which the elements are added and later run
    // through.
    Oklabi::Fachobjekt* Line(std::initializer_list<Oklabi::Fachobjekt*> elements)
    {
        Oklabi::Fachobjekt* line = data.Add(QStringLiteral("Linie"));
        for (Oklabi::Fachobjekt* element : elements)
            KxOkstra::AddObjekt(line, QStringLiteral("besteht_aus_Linienelementen"), element);
        return line;
    }
    Oklabi::Fachobjekt* LineObject(std::initializer_list<Oklabi::Fachobjekt*> lines)
    {
        Oklabi::Fachobjekt* object = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
        for (Oklabi::Fachobjekt* line : lines) KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"), line);
        return object;
    }

    // Has to be declared before the data, which takes a reference to it: members are constructed
    // in the order of their declaration.
    KxOklabiDouble library;
    KxOklabiDoubleData data{library, Oklabi::Version(1, 14)};
};

struct ExpectedVertex
{
    double x, y, z, bulge;
};

// Positions must agree to 1e-12. The tolerance of the bulge grows with its size: 2e-9 up to 1, and
// 6e-9 for a bulge of -3. The ASSERT on the size leaves only this function, not the calling test,
// so a caller that indexes the vertices afterwards has to check the size itself.
void ExpectVertices(const std::vector<tagPOLYVERTEX>& vertices, const std::vector<ExpectedVertex>& expected,
                    const char* what)
{
    ASSERT_EQ(vertices.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-12) << what << " vertex " << i;
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-12) << what << " vertex " << i;
        EXPECT_NEAR(vertices[i].z, expected[i].z, 1e-12) << what << " vertex " << i;
        // The drawing's bulge works in degrees of 57.2957795 per radian: good to a few parts in 1e9.
        EXPECT_NEAR(vertices[i].bulge, expected[i].bulge, 2e-9 * std::max(1.0, std::fabs(expected[i].bulge)))
            << what << " vertex " << i;
        EXPECT_EQ(vertices[i].arcPoint, 0) << what;
    }
}

// The return value is a set of bits for the coordinates that are valid: 7 for x, y and height, 3
// for x and y without height. Callers have to look at it before they use z.
TEST_F(KxOkstraGeometryTest, PointsGiveTwoOrThreeNumbersAndTheirValidity)
{
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(KxOkstra::GetPoint(Point(1, 2, 3), &x, &y, &z), 7);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(KxOkstra::GetPoint(Point(4, 5), &x, &y, &z), 3) << "-99999 is no height";

    // A mark to see whether z is touched. With two numbers the output keeps what the caller had in
    // it, so an old height stays there and only the result 3 tells that it is not valid.
    z = 42;
    EXPECT_EQ(KxOkstra::GetPoint(RelatedPoint({7, 8}), &x, &y, &z), 3);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 42) << "two numbers leave the height";
    EXPECT_EQ(KxOkstra::GetPoint(RelatedPoint({7, 8, 9}), &x, &y, &z), 7);
    EXPECT_EQ(z, 9);
    // One number too many and one too few: both must throw rather than give a partly filled point.
    for (auto numbers : {std::initializer_list<double>{1, 2, 3, 4}, std::initializer_list<double>{1}}) {
        try {
            KxOkstra::GetPoint(RelatedPoint(numbers), &x, &y, &z);
            ADD_FAILURE() << "no exception for " << numbers.size() << " numbers";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "KxOkstraFile::GetPoint() - Koordinate muss aus 2 oder 3 Werten bestehen.");
        }
    }
}

// In the first generation a point presented directly is taken before one reached through a
// "Knoten"; in the second only "Punktgeometrie" counts. The last argument says whether a missing
// position is allowed: true gives 0, false throws.
TEST_F(KxOkstraGeometryTest, PointObjectsOfBothGenerations)
{
    Oklabi::Fachobjekt* object = data.Add(QStringLiteral("allgemeines_Punktobjekt"));
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(KxOkstra::GetPointObject(object, &x, &y, &z, 1, true), 0) << "nothing presented, optional";
    EXPECT_THROW(KxOkstra::GetPointObject(object, &x, &y, &z, 1, false), std::runtime_error);

    // The longer way to a position: the object is presented by a node, and the node has the point.
    Oklabi::Fachobjekt* node = data.Add(QStringLiteral("Knoten"));
    KxOkstra::AddObjekt(node, QStringLiteral("hat_Punkt"), Point(3, 4, 5));
    KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Knoten"), node);
    EXPECT_EQ(KxOkstra::GetPointObject(object, &x, &y, &z, 1, true), 7);
    EXPECT_EQ(x, 3);
    // Added after the node and still taken first, so the kind of relation decides and not the
    // order of adding. The result falls from 7 to 3 because this point has no height.
    KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Punkt"), Point(6, 7));
    EXPECT_EQ(KxOkstra::GetPointObject(object, &x, &y, &z, 1, true), 3) << "the presented point comes first";
    EXPECT_EQ(x, 6);

    // The object has a node and a point by now, yet reading it as second generation finds nothing:
    // there is no falling back to the relations of the first.
    EXPECT_EQ(KxOkstra::GetPointObject(object, &x, &y, &z, 2, true), 0) << "no Punktgeometrie";
    object->Setze(QStringLiteral("Punktgeometrie"),
                  Oklabi::AnyType::Erzeuge(Oklabi::Geometrie::Punkt(Oklabi::Koordinate(10, 11, 12))));
    EXPECT_EQ(KxOkstra::GetPointObject(object, &x, &y, &z, 2, false), 7);
    EXPECT_EQ(y, 11);
    EXPECT_EQ(z, 12);
}

// The bulge is the height of the arc over half its chord, positive when the arc lies to the right
// of the way from start to end. From (0, 0) to (10, 0) half the chord is 5: through (5, -5) that
// is 5 / 5 = 1, through (5, 15) it is 15 / 5 = 3 on the left, so -3.
TEST_F(KxOkstraGeometryTest, FirstGenerationElementsShareTheirPointsAndTheArcsCarryTheirBulges)
{
    struct Case
    {
        const char* what;
        double mx, my;
        double bulge; ///< okstra_arcs.py; 0 for an intermediate point on the chord
    };
    const Case cases[] = {{"half circle right", 5, -5, 1.0},
                          {"long arc left", 5, 15, -3.0},
                          {"on the chord", 5, 0, 0.0}};
    for (const Case& c : cases) {
        // Only the first and the last point have a height. The middle one has none and comes out
        // with z = 0 in the vertex list.
        Oklabi::Fachobjekt* a = Point(0, 0, 1);
        Oklabi::Fachobjekt* b = Point(10, 0);
        Oklabi::Fachobjekt* d = Point(10, 10, 2);
        Oklabi::Fachobjekt* arc = Element("Kreisbogen", a, b, Point(c.mx, c.my));
        Oklabi::Fachobjekt* straight = Element("gerades_Linienelement", b, d);
        std::vector<tagPOLYVERTEX> vertices;
        // The bulge of an arc sits on its start vertex. The straight element that follows replaces
        // only the arc's end vertex, so the bulge is kept.
        EXPECT_EQ(KxOkstra::GetLine(arc, vertices), 2);
        EXPECT_EQ(KxOkstra::GetLine(straight, vertices), 1) << "the shared point replaces the last vertex";
        ExpectVertices(vertices, {{0, 0, 1, c.bulge}, {10, 0, 0, 0}, {10, 10, 2, 0}}, c.what);
    }

    // The same elements through a line object of two "Linie".
    Oklabi::Fachobjekt* a = Point(2, 1);
    Oklabi::Fachobjekt* b = Point(9, 2);
    // The angle at (4, 4) between the directions to both ends is about 101.9 degrees, so the arc
    // spans 360 - 2 * 101.9 = 156.2 degrees. The tangent of a quarter of that is 0.811, negative
    // because the arc lies to the left.
    Oklabi::Fachobjekt* first = Line({Element("Kreisbogen", a, b, Point(4, 4))});
    // The two points at (9, 8) are separate objects, yet the vertex appears once in the result.
    // Joining neighbours does not need both elements to relate to the same point object.
    Oklabi::Fachobjekt* second = Line({Element("gerades_Linienelement", b, Point(9, 8)), Element("Kreisbogen", Point(9, 8), a)});
    // One vertex at the origin is there beforehand. It has to stay as the first one, since the
    // first element does not start where it lies.
    std::vector<tagPOLYVERTEX> vertices{tagPOLYVERTEX{}};
    EXPECT_EQ(KxOkstra::GetLineObject(LineObject({first, second}), vertices, 1), 5) << "appended to what was there";
    ExpectVertices(vertices, {{0, 0, 0, 0}, {2, 1, 0, -0.811394096786716}, {9, 2, 0, 0}, {9, 8, 0, 0}, {2, 1, 0, 0}},
                   "line object");
    EXPECT_THROW(KxOkstra::GetLineObject(data.Add(QStringLiteral("allgemeines_Linienobjekt")), vertices, 1),
                 std::runtime_error)
        << "a line object without Linie";
}

TEST_F(KxOkstraGeometryTest, SplinesRunThroughTheirSupportPointsAndCloseWhenSaid)
{
    // -1 leaves the attribute out, 0 sets it to false and 1 to true. A missing attribute has to
    // count as open.
    for (int closed : {-1, 0, 1}) {
        Oklabi::Fachobjekt* spline = Element("Linienelement_Spline", Point(0, 0), Point(3, 0));
        // The support points (1, 1) and (2, 2) lie between start and end in the order they were
        // added. The spline becomes a plain run of straight pieces through them.
        for (double x : {1.0, 2.0}) KxOkstra::AddObjekt(spline, QStringLiteral("hat_Stuetzpunkte"), Point(x, x));
        if (closed >= 0) KxOkstra::SetBoolean(spline, QStringLiteral("geschlossen"), closed == 1);
        std::vector<tagPOLYVERTEX> vertices;
        std::vector<ExpectedVertex> expected{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 0}};
        // Closing adds the start point once more, so there are 5 vertices instead of 4.
        if (closed == 1) expected.push_back({0, 0, 0, 0});
        EXPECT_EQ(KxOkstra::GetLine(spline, vertices), static_cast<std::int64_t>(expected.size()));
        ExpectVertices(vertices, expected, closed == 1 ? "closed" : "open");
    }
}

// One geometry value made of a point, a line, arcs of different types and a part that cannot be
// used. All of it goes into a single vertex list, where a part starting exactly at the last vertex
// is joined to it and any other starts a new vertex.
TEST_F(KxOkstraGeometryTest, SecondGenerationPartsAndLibraryArcsOfEachType)
{
    Oklabi::Geometrie geometry;
    geometry.FuegeTeilHinzu(Oklabi::Geometrie::Punkt(Oklabi::Koordinate(-5, 0, 7)).GibTeile().front());
    // Two positions equal in the plane but with different heights. Both are kept, as (0, 0, 0) and
    // (0, 0, 3), so the height counts when vertices are compared; the arc that follows starts at
    // height 3 and is joined.
    geometry.FuegeLinieHinzu({Oklabi::Koordinate(0, 0), Oklabi::Koordinate(0, 0, 3)});
    geometry.FuegeBogenHinzu(Oklabi::GeoKreisbogen::Erzeuge(Oklabi::Koordinate(0, 0, 3), Oklabi::Koordinate(10, 0),
                                                            Oklabi::Koordinate(5, 15)));
    // An arc given by radius, direction and length. Length over radius is a quarter turn, and the
    // tangent of a quarter of 90 degrees is 0.414. Clockwise means bulging to the left, hence the
    // minus sign.
    Oklabi::GeoKreisbogen byRadius;
    byRadius.typ = 2;
    byRadius.start = Oklabi::Koordinate(10, 0);
    byRadius.ende = Oklabi::Koordinate(15, 5);
    byRadius.radius = 5;
    byRadius.richtung = true;
    byRadius.laenge = 5 * M_PI / 2;
    geometry.FuegeBogenHinzu(byRadius);
    // Has a position far from all others, so it would be noticed at once if a part marked as not
    // usable were read.
    Oklabi::Geometrie::Teil unusable;
    unusable.nutzbar = false;
    unusable.punkte = {Oklabi::Koordinate(99, 99)};
    geometry.FuegeTeilHinzu(unusable);
    Oklabi::GeoKreisbogen byCentre;
    // An arc given by its centre. Clockwise from (25, 0) to (15, 10) around (15, 0) is the long
    // way of 270 degrees: the tangent of 67.5 degrees is 2.414, with the minus sign for left.
    byCentre.typ = 1;
    byCentre.start = Oklabi::Koordinate(25, 0);
    byCentre.ende = Oklabi::Koordinate(15, 10);
    byCentre.zentrum = Oklabi::Koordinate(15, 0);
    byCentre.richtung = true;
    geometry.FuegeBogenHinzu(byCentre);
    geometry.FuegeBogenHinzu(Oklabi::GeoKreisbogen::Erzeuge(Oklabi::Koordinate(15, 10), Oklabi::Koordinate(25, 10),
                                                            Oklabi::Koordinate(20, 10)));

    std::vector<tagPOLYVERTEX> vertices;
    EXPECT_EQ(KxOkstra::GetLine_2(geometry, vertices), 8);
    // Translated cases of okstra_arcs.py: "long arc left" from (0, 0), "radius clockwise quarter" from (10, 0),
    // "centre clockwise" around (15, 0), a straight three-point arc last.
    ExpectVertices(vertices,
                   {{-5, 0, 7, 0}, {0, 0, 0, 0}, {0, 0, 3, -3.0}, {10, 0, 0, -0.414213562373095},
                    {15, 5, 0, 0}, {25, 0, 0, -2.41421356237309}, {15, 10, 0, 0}, {25, 10, 0, 0}},
                   "geometry value");
    // ExpectVertices returns early to this test if the size is wrong, so it is checked again
    // before vertex 6 is accessed.
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[6].bulge, 0.0) << "the straight arc starts where the centre arc ended";

    // The same end points and centre the other way round: now only 90 degrees, so the bulge is
    // 0.414 and positive. The direction alone decides between the short and the long arc.
    byCentre.richtung = false;
    Oklabi::Geometrie counterClockwise;
    counterClockwise.FuegeBogenHinzu(byCentre);
    // The readers append, so the list has to be emptied before the next result is compared.
    vertices.clear();
    KxOkstra::GetLine_2(counterClockwise, vertices);
    ExpectVertices(vertices, {{25, 0, 0, 0.414213562373095}, {15, 10, 0, 0}}, "centre counter-clockwise");
}

TEST_F(KxOkstraGeometryTest, LinesAndAreasOfTheSecondGenerationReadTheirGeometryValues)
{
    Oklabi::Fachobjekt* line = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
    std::vector<tagPOLYVERTEX> vertices;
    // In the second generation a line object without geometry gives 0, whereas a first-generation
    // one without a "Linie" throws.
    EXPECT_EQ(KxOkstra::GetLineObject(line, vertices, 2), 0) << "no Liniengeometrie";
    Oklabi::Geometrie path;
    path.FuegeLinieHinzu({Oklabi::Koordinate(0, 0), Oklabi::Koordinate(1, 0), Oklabi::Koordinate(1, 1)});
    line->Setze(QStringLiteral("Liniengeometrie"), Oklabi::AnyType::Erzeuge(path));
    EXPECT_EQ(KxOkstra::GetLineObject(line, vertices, 2), 3);

    Oklabi::Fachobjekt* area = data.Add(QStringLiteral("allgemeines_Flaechenobjekt"));
    Oklabi::Geometrie surface;
    Oklabi::Geometrie ring;
    ring.FuegeLinieHinzu({Oklabi::Koordinate(0, 0), Oklabi::Koordinate(4, 0), Oklabi::Koordinate(4, 4),
                          Oklabi::Koordinate(0, 0)});
    // The first ring ends at (0, 0) and the second begins there, and the expected count is still 4
    // + 3 = 7. The second "ring" is an open path, so the reader must not require rings to be
    // closed.
    surface.FuegeRingHinzu(ring);
    surface.FuegeRingHinzu(path);
    area->Setze(QStringLiteral("Flaechengeometrie"), Oklabi::AnyType::Erzeuge(surface));
    vertices.clear();
    EXPECT_EQ(KxOkstra::GetAreaObject(area, vertices, 2), 7) << "every ring in order";
}

// The way to an outline has several steps: area object, "Flaechenelement",
// "Linie_Flaechenelement", "Linie", elements. Each step is a relation that must be set for the
// reader to get on.
TEST_F(KxOkstraGeometryTest, FirstGenerationAreasAreReadOnlyFromAreaElements)
{
    // Makes a new area object on each call, so an object presented in one check does not show up
    // in the next.
    const auto area = [&](Oklabi::Fachobjekt* presented) {
        Oklabi::Fachobjekt* object = data.Add(QStringLiteral("allgemeines_Flaechenobjekt"));
        KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Flaeche"), presented);
        return object;
    };
    Oklabi::Fachobjekt* a = Point(0, 0);
    Oklabi::Fachobjekt* b = Point(4, 0);
    Oklabi::Fachobjekt* c = Point(4, 4);
    // Three straight elements that return to the first point: 4 vertices, with the first position
    // repeated at the end.
    Oklabi::Fachobjekt* outline = Line({Element("gerades_Linienelement", a, b), Element("gerades_Linienelement", b, c),
                                        Element("gerades_Linienelement", c, a)});
    Oklabi::Fachobjekt* described = data.Add(QStringLiteral("Linie_Flaechenelement"));
    KxOkstra::SetObjekt(described, QStringLiteral("Linie"), outline);
    Oklabi::Fachobjekt* element = data.Add(QStringLiteral("Flaechenelement"));
    KxOkstra::SetObjekt(element, QStringLiteral("beschrieben_durch_Linien"), described);

    std::vector<tagPOLYVERTEX> vertices;
    // Everything but the line's function is in place at this moment, so the exception can only
    // come from that relation. The same objects are read without error once it has been added.
    EXPECT_THROW(KxOkstra::GetAreaObject(area(element), vertices, 1), std::runtime_error)
        << "bei_Linienfunktion is mandatory";
    KxOkstra::SetObjekt(described, QStringLiteral("bei_Linienfunktion"), data.Add(QStringLiteral("Linienfunktion")));
    // Drops whatever the failed read may have appended before it threw.
    vertices.clear();
    EXPECT_EQ(KxOkstra::GetAreaObject(area(element), vertices, 1), 4);
    ExpectVertices(vertices, {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 4, 0, 0}, {0, 0, 0, 0}}, "area element");

    vertices.clear();
    // Something other than an area element is passed over with the result 0 and without an
    // exception, even though its lines form a closed outline.
    EXPECT_EQ(KxOkstra::GetAreaObject(area(outline), vertices, 1), 0) << "a Linie is no area element";
}
// The version of the reader that keeps points in a store and lets the line refer to them. An entry
// of 0 or more is the index of a point; a negative entry marks an arc and counts into m_ArcValues
// from one, so -1 means the first value and -2 the second.
TEST_F(KxOkstraGeometryTest, LinesOverAPointStoreShareTheirPointsAndMarkTheirArcs)
{
    KxPointArray store(100, 0);
    // Lies 0.5 mm from the point (10, 0) used below and gets index 0, so the line has to take it
    // instead of adding a point of its own.
    store.AddPoint(u"ALT", 7, 10.0005, 0.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    Oklabi::Fachobjekt* a = Point(0, 0, 1);
    Oklabi::Fachobjekt* b = Point(10, 0);
    Oklabi::Fachobjekt* d = Point(10, 10, 2);
    Oklabi::Fachobjekt* object = LineObject(
        {Line({Element("Kreisbogen", a, b, Point(5, -5)), Element("gerades_Linienelement", b, d)}),
         Line({Element("Kreisbogen", d, Point(20, 10), Point(15, 25))})});
    KxOkstraLine line;
    line.m_LineName = QStringLiteral("L1");
    EXPECT_EQ(KxOkstra::GetLineObject(object, store, line, 1, nullptr), 6);
    EXPECT_EQ(line.m_Entries, (std::vector<std::int64_t>{1, -1, 0, 2, -2, 3}))
        << "the old point within 1 mm is reused, shared points come once";
    // Signed radii, here negative to the right, the opposite of the bulge. The first arc is a half
    // circle of radius 5. The second has a chord of 10 and a height of 15: (25 + 225) / 30 = 8.33,
    // on the left.
    EXPECT_EQ(line.m_ArcValues, (std::vector<double>{-5.0, 8.333333333333334}));
    ASSERT_EQ(store.GetCount(), 4);
    // The number in the name is the count of entries when the point is added, arc marks and reused
    // points included. After 1, -1, 0 there are three entries, so the next new point is "L1-003",
    // and after 2, -2 it is "L1-005".
    EXPECT_EQ(store.GetName(1).trimmed(), QStringLiteral("L1-000"));
    EXPECT_EQ(store.GetName(2).trimmed(), QStringLiteral("L1-003"));
    EXPECT_EQ(store.GetName(3).trimmed(), QStringLiteral("L1-005"));
    EXPECT_EQ(store.GetValidity(1), 7u);
    EXPECT_EQ(store.GetValidity(std::int64_t{0}), 7u);
    // Holds for the reused point as well as for the new ones, and stays 1 for points that belong
    // to two elements.
    for (std::int64_t i = 0; i < 4; ++i) EXPECT_EQ(store.GetUserData(i, 0), 1u) << i;
    EXPECT_FALSE(line.IsClosed());
}

TEST_F(KxOkstraGeometryTest, NewPointsAreNamedAfterTheLineAndGetNoHeightWithoutOne)
{
    KxPointArray store(100, 0);
    KxOkstraLine line;
    line.m_LineName = QStringLiteral("L1");
    // The values do not matter; five entries are there only to set the number for the next name.
    line.m_Entries = {-7, -7, -7, -7, -7};
    const std::int64_t index = KxOkstra::AddPointToLine(store, line, 3, 4, Oklabi::Koordinate::kKeineHoehe, nullptr);
    EXPECT_EQ(store.GetName(index).trimmed(), QStringLiteral("L1-005"));
    EXPECT_EQ(store.GetValidity(index), 3u);
    // 0.4 mm away, so the existing point is found. It is also the line's last entry already and is
    // not entered a second time: five entries and one make 6.
    EXPECT_EQ(KxOkstra::AddPointToLine(store, line, 3.0004, 4, Oklabi::Koordinate::kKeineHoehe, nullptr), index);
    EXPECT_EQ(line.m_Entries.size(), 6u) << "a repeated point is appended once in a row";
}

// The name is line name, hyphen and number, cut at 16 characters. Fifteen letters leave room for
// the hyphen only, so the number is lost, and twelve letters leave three of the six digits. Names
// of different points can therefore be equal, and code must not rely on them to identify a point.
TEST_F(KxOkstraGeometryTest, ANewPointIsNamedByTheLineNameAndItsEntryNumberCutTo16Characters)
{
    // At least three digits, more where the number has them; a line name with "%" is read by the formatting of the
    // name as a place holder, as it always was.
    const struct
    {
        const char* lineName;
        std::size_t entries;
        const char* expected;
    } cases[] = {{"L1", 5, "L1-005"},
                 {"L1", 1234, "L1-1234"},
                 {"", 0, "-000"},
                 {"Gr\u00e4ben", 42, "Gr\u00e4ben-042"},
                 {"ABCDEFGHIJKLMNO", 7, "ABCDEFGHIJKLMNO-"},
                 {"ABCDEFGHIJKL", 123456, "ABCDEFGHIJKL-123"},
                 {"A%1", 5, "A005-%2"}};
    for (const auto& c : cases) {
        // Every case uses the same position, so each needs an empty store: in a shared one the
        // point would be found again and keep its first name.
        KxPointArray store(100, 0);
        KxOkstraLine line;
        line.m_LineName = QString::fromUtf8(c.lineName);
        line.m_Entries.assign(c.entries, -7);
        // For "A%1" the line name goes in first and gives "A%1-%2". The number then replaces the
        // lowest place holder, which is the one from the line name, and the result is "A005-%2".
        const std::int64_t index = KxOkstra::AddPointToLine(store, line, 3, 4, 5, nullptr);
        EXPECT_EQ(store.GetName(index).trimmed(), QString::fromUtf8(c.expected)) << c.lineName << " " << c.entries;
    }
}

// A line counts as closed when it returns to the same point of the store. The repeated start is
// looked up by position, finds the existing point and so gives the same index at both ends.
TEST_F(KxOkstraGeometryTest, ClosedSplinesAndGeometryValuesCloseTheirLine)
{
    Oklabi::Fachobjekt* spline = Element("Linienelement_Spline", Point(0, 0), Point(3, 0));
    KxOkstra::AddObjekt(spline, QStringLiteral("hat_Stuetzpunkte"), Point(1, 1));
    KxOkstra::SetBoolean(spline, QStringLiteral("geschlossen"), true);
    KxPointArray store(100, 0);
    KxOkstraLine line;
    EXPECT_EQ(KxOkstra::GetLine(spline, store, line, nullptr), 4);
    EXPECT_TRUE(line.IsClosed());

    Oklabi::Geometrie geometry;
    geometry.FuegeLinieHinzu({Oklabi::Koordinate(0, 0), Oklabi::Koordinate(1, 0)});
    geometry.FuegeBogenHinzu(Oklabi::GeoKreisbogen::Erzeuge(Oklabi::Koordinate(1, 0), Oklabi::Koordinate(0, 0),
                                                            Oklabi::Koordinate(0.5, 0.5)));
    // The second line uses the store of the first, where (0, 0), (1, 1) and (3, 0) have the
    // indices 0 to 2. It finds 0 again and adds (1, 0) as 3, which gives the entries 0, 3, arc
    // mark, 0.
    KxOkstraLine ring;
    EXPECT_EQ(KxOkstra::GetLine_2(geometry, store, ring, nullptr), 4);
    EXPECT_EQ(ring.m_Entries, (std::vector<std::int64_t>{0, 3, -1, 0}));
    ASSERT_EQ(ring.m_ArcValues.size(), 1u);
    EXPECT_NEAR(ring.m_ArcValues[0], -0.5, 1e-12) << "running west, the arc bulges north: to the right";
    EXPECT_TRUE(ring.IsClosed());
}
} // namespace

namespace
{
// Compares the lookup with the store's own search on random positions. The fixed seed gives the
// same run each time, so a failure can be repeated.
TEST(KxOkstraPointLookupTest, TheLookupFindsThePointTheStoreFinds)
{
    KxPointArray store(100, 0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    for (int i = 0; i < 400; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        // utf16() points into the string, so the name has to be kept in a variable until the call
        // is over.
        store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, coordinate(random), coordinate(random), 0.0,
                       nullptr, nullptr, -1, nullptr, 0);
    }
    // Created after the points were added, so it must take in what the store already holds.
    KxOkstraPointLookup lookup(store, 0.05);
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const std::int64_t expected = store.GetNearestPoint(x, y, 0.0, 0.05, 1e20, false);
        EXPECT_EQ(lookup.Nearest(x, y), expected) << x << " " << y;
        found += expected >= 0 ? 1 : 0;
    }
    // 400 circles of 5 cm radius cover about 3.1 of the 36 square metres, so about 170 of the 2000
    // queries should hit. If nearly all missed, the comparison would prove little.
    EXPECT_GT(found, 100) << "the queries must find points, not only miss them";

    // A point added through the lookup is found at once.
    const std::int64_t added = store.AddPoint(u"NEU", 7, 10.0, 10.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    // The lookup has a table of its own, so a point added to the store later has to be announced
    // with its index and position.
    lookup.Added(added, 10.0, 10.0);
    EXPECT_EQ(lookup.Nearest(10.02, 10.0), added);
}
} // namespace

namespace
{
TEST(KxOkstraPointLookupTest, CoordinatesFarBeyondAnySurveyOrNotANumberAreLookedUpWithoutOverflow)
{
    // A broken file's positions: the cells' numbers would overflow the integers they are counted in.
    KxPointArray store(100, 0);
    // Divided by any cell size near a metre or less this goes far past the range of a 64-bit
    // integer, about 9.2e18, and converting such a double is undefined in C++. The cell number has
    // to be limited before the conversion.
    const double far = 4.5872e31;
    const std::int64_t east = store.AddPoint(u"FERN", 7, far, 5.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    const std::int64_t west = store.AddPoint(u"WEST", 7, -far, -far, 0.0, nullptr, nullptr, -1, nullptr, 0);
    const std::int64_t near = store.AddPoint(u"NAH", 7, 1.0, 1.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    KxOkstraPointLookup lookup(store, 0.05);
    EXPECT_EQ(lookup.Nearest(far, 5.0), east);
    EXPECT_EQ(lookup.Nearest(-far, -far), west);
    // Limiting puts many distant positions into one outermost cell, so sharing a cell says nothing
    // about nearness. The true distance, here 1 m against a reach of 5 cm, still has to be
    // checked.
    EXPECT_EQ(lookup.Nearest(far, 6.0), -1) << "a point of the same outermost cell a metre off is out of reach";
    EXPECT_EQ(lookup.Nearest(1.02, 1.0), near);
    // NaN compares false with everything, so neither a limit on the cell number nor a test of the
    // distance may rely on one comparison alone to sort it out. The answer has to be "none", as
    // for infinity below.
    EXPECT_EQ(lookup.Nearest(std::nan(""), 1.0), -1);
    EXPECT_EQ(lookup.Nearest(std::numeric_limits<double>::infinity(), 5.0), -1);
    const std::int64_t added = store.AddPoint(u"NEU", 7, -far, 3.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    // Adding goes through the same calculation of the cell as searching and needs the same limits.
    lookup.Added(added, -far, 3.0);
    EXPECT_EQ(lookup.Nearest(-far, 3.0), added);
}
} // namespace

namespace
{
TEST(KxOkstraPointLookupTest, PointsAddedThroughTheLookupOverRepeatedPassesAreFoundAsAWalkOverAllFindsThem)
{
    // A path run over five times with a few millimetres between the passes: cells hold points of every pass, and the
    // table grows several times while the points come in.
    KxPointArray store(100, 0);
    KxOkstraPointLookup lookup(store, 0.002);
    // A query on the empty store before any point is there. All later points can then reach the
    // lookup only through Added.
    lookup.Nearest(0.0, 0.0);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> jitter(-0.004, 0.004);
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i < 600; ++i) {
            // Neighbours along the path are 0.3 m apart and the jitter is at most 4 mm, so with a
            // reach of about 2 mm a query competes only among the points of the same step from
            // different passes. There some are in reach and others just out of it.
            const double x = 1000.0 + 0.3 * i + jitter(random);
            const double y = 2000.0 + 0.01 * i * i / 600.0 + jitter(random);
            const QString name = QStringLiteral("P%1-%2").arg(pass).arg(i);
            const std::int64_t index = store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, x, y, 0.0,
                                                      nullptr, nullptr, -1, nullptr, 0);
            lookup.Added(index, x, y);
        }
        int found = 0;
        for (int q = 0; q < 600; ++q) {
            const double x = 1000.0 + 0.3 * q + jitter(random);
            const double y = 2000.0 + 0.01 * q * q / 600.0 + jitter(random);
            // Every point walked: the nearest within the distance and the store's tolerance, the lowest index of
            // equal distances.
            const double reach = 0.002 + store.GetNearestTolerance();
            std::int64_t expected = -1;
            double best = reach;
            for (std::int64_t k = 0; k < store.GetCount(); ++k) {
                double px = 0.0, py = 0.0, pz = 0.0;
                store.GetPoint(k, &px, &py, &pz);
                const double d = std::hypot(px - x, py - y);
                // The strict comparison keeps the lowest index among equal distances. The second
                // condition lets in a first point exactly at the limit, since best starts out as
                // the reach itself.
                if (d < best || (d == best && expected < 0)) {
                    best = d;
                    expected = k;
                }
            }
            EXPECT_EQ(lookup.Nearest(x, y), expected) << pass << " " << q;
            found += expected >= 0 ? 1 : 0;
        }
        // Checked in each pass, so that a table that lost its points while growing could not pass
        // by agreeing on misses.
        EXPECT_GT(found, 0) << "pass " << pass << ": the queries must find points too";
    }
}
} // namespace

namespace
{
/// The vertices of a ring of `per` vertices 0.25 m apart, run round once per offset (m along the ring, 0 for the
/// very vertices of the first round).
std::vector<Oklabi::Koordinate> RoundsOfARing(int per, const std::vector<double>& offsets)
{
    // Chosen so that the circumference is 0.25 m times the number of vertices: 400 vertices give
    // 100 m and a radius of about 15.9 m.
    const double radius = 0.25 * per / (2.0 * M_PI);
    std::vector<Oklabi::Koordinate> vertices;
    for (const double offset : offsets)
        for (int i = 0; i < per; ++i) {
            // Length along the ring over radius gives the angle. A repeated offset of 0 goes
            // through the same calculation and gives exactly the same doubles, so those rounds hit
            // the first round's points at distance zero.
            const double angle = (0.25 * i + offset) / radius;
            vertices.emplace_back(700.0 + radius * std::cos(angle), 300.0 + radius * std::sin(angle), 1.0);
        }
    return vertices;
}

TEST(KxOkstraPointLookupTest, ALineRunningRoundTheSameGroundManyTimesTakesThePointsAWalkOverAllFinds)
{
    // Ten rounds of 400 vertices: cells of a metre fill with points of every round, and the look-up makes its cells
    // finer on the way. Rounds on the first round's vertices, a little off them (within the reach or not) and far
    // off them.
    const std::vector<Oklabi::Koordinate> vertices =
        RoundsOfARing(400, {0.0, 0.0004, 0.02, 0.0, 0.0009, 0.13, 0.0, 0.0002, 0.05, 0.0});
    Oklabi::Geometrie geometry;
    geometry.FuegeLinieHinzu(vertices);
    KxPointArray store(100, 0);
    KxOkstraLine line;
    line.m_LineName = QStringLiteral("R");
    // Reads the whole line in one call, so the lookup it uses has to take in its own new points
    // while the line is still being read.
    KxOkstra::GetLine_2(geometry, store, line, nullptr);

    // Every vertex walked over the points taken before: the nearest within a millimetre and the store's tolerance
    // (the first of equal distances), else a new point; a point the line holds already at its end is not repeated.
    const double reach = 0.001 + store.GetNearestTolerance();
    std::vector<std::pair<double, double>> points;
    std::vector<std::size_t> expected;
    for (const Oklabi::Koordinate& v : vertices) {
        // The number of points stands for "none found" and is at the same time the index a new
        // point will get, so the next steps need no special case.
        std::size_t taken = points.size();
        double best = reach;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double d = std::hypot(points[k].first - v.X(), points[k].second - v.Y());
            if (d < best || (d == best && taken == points.size())) {
                best = d;
                taken = k;
            }
        }
        if (taken == points.size()) points.emplace_back(v.X(), v.Y());
        // Same rule as in AddPointToLine: a point is left out only if it is the last entry
        // already. Coming back to it in a later round makes a new entry.
        if (expected.empty() || expected.back() != taken) expected.push_back(taken);
    }
    // Offsets of up to 0.9 mm fall on the first round. Those of 0.02, 0.13 and 0.05 m are out of
    // reach of it and of each other, so four rounds make points: 1600 in all, between the two
    // limits.
    ASSERT_GT(points.size(), 1200u) << "rounds off the first round must make new points";
    ASSERT_LT(points.size(), 3000u) << "rounds on the first round must take its points";
    EXPECT_EQ(store.GetCount(), static_cast<std::int64_t>(points.size()));
    ASSERT_EQ(line.m_Entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        store.GetPoint(line.m_Entries[i], &x, &y, &z);
        // Compared exactly and not within a tolerance, since a neighbouring point less than a
        // millimetre away would be the wrong one. It is fatal because after one wrong entry the
        // following ones would mostly repeat the same error.
        ASSERT_EQ(x, points[expected[i]].first) << "entry " << i;
        ASSERT_EQ(y, points[expected[i]].second) << "entry " << i;
    }
}
} // namespace
