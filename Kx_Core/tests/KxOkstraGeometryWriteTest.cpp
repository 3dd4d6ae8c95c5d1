// KxOkstra's geometry writers over the class library's double: intermediate points of arcs, heights only where
// set, closed lines, symbols and slope edges by version, and lines and areas written and read back in both
// generations.

#include "okstra/KxOkstra.h"

#include "drawing/KxPolyVertex.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/OklabiGeometrie.h"
#include "points/KxPointArray.h"
#include "testsupport/KxOklabiDouble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each test gets its own library double, a data set at version 1.14 and an empty point store. The
// tests write an object through KxOkstra, take it apart again with Numbers and Elements, and
// mostly hand it to the matching reader as well, so a writer and its reader are held to the same
// form.
class KxOkstraGeometryWriteTest : public ::testing::Test
{
protected:
    /// Points P0 to P9 of the store; P4 and P9 at the positions given, the others far away.
    static void FillStore(KxPointArray& store, double x9, double y9)
    {
        // Works on an empty store only: the assertion expects AddPoint to return i, which makes
        // the index of a point equal to the number in its name. The tests rely on this when they
        // put plain numbers such as 4 and 9 into m_Entries.
        for (int i = 0; i < 10; ++i) {
            const QString name = QStringLiteral("P%1").arg(i);
            double x = 100.0 + i;
            double y = 100.0;
            // P4 is the origin, so an arc from P4 to P9 with y9 = 0 has its chord on the x axis
            // and a length of x9.
            if (i == 4) x = y = 0.0;
            if (i == 9) {
                x = x9;
                y = y9;
            }
            // A failed ASSERT leaves only this function, not the test that called it; the caller
            // goes on with a partly filled store. The cast is between two 16-bit unit types, and
            // name outlives the call that gets its buffer.
            ASSERT_EQ(store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, x, y, 0.0, nullptr, nullptr,
                                     -1, nullptr, 0),
                      i);
        }
    }
    /// The coordinates of a written "Punkt" (its direct_position's numbers).
    static std::vector<double> Numbers(Oklabi::Fachobjekt* point)
    {
        Oklabi::Fachobjekt* position = KxOkstra::GetObjekt(point, QStringLiteral("hat_Lage"), false);
        std::vector<double> numbers;
        // std::get throws when a value does not hold a double, so a coordinate written in another
        // type fails the test instead of being converted. The count of the numbers tells whether
        // there is a height: two without, three with one.
        for (const auto& value : position->Gib(QStringLiteral("Koordinate"))->Werte())
            numbers.push_back(std::get<double>(value));
        return numbers;
    }
    // Gives the elements in their stored order, which the tests take as the order along the line:
    // element 0 ends where element 1 begins.
    std::vector<Oklabi::Fachobjekt*> Elements(Oklabi::Fachobjekt* line)
    {
        std::vector<Oklabi::Fachobjekt*> elements;
        for (const auto& value : line->Gib(QStringLiteral("besteht_aus_Linienelementen"))->Werte())
            elements.push_back(std::get<Oklabi::Fachobjekt*>(value));
        return elements;
    }

    KxOklabiDouble library;
    // Built from library, so it has to be declared after it: members are constructed in the order
    // of their declaration and destroyed in reverse.
    KxOklabiDoubleData data{library, Oklabi::Version(1, 14)};
    KxPointArray store{100, 0};
};

TEST_F(KxOkstraGeometryWriteTest, ArcsAreWrittenByTheirIntermediatePoint)
{
    struct Case
    {
        // Stands between two point indices in m_Entries and is negative, so it cannot be taken for
        // an index: -1 is the short arc, -2 the long one.
        std::int64_t marker;
        double x9;
        double mx, my;
    };
    // d = sqrt(R^2 - (L/2)^2); s = R - d for the short arc, R + d for the long one, s to the left at L/2.
    const Case cases[] = {{-1, 10, 5, 5}, {-2, 8, 4, 8}, {-1, 8, 4, 2}};
    // With R = 5, a chord of 10 gives d = 0 and s = 5, so the middle is (5, 5). A chord of 8 gives
    // d = 3: the long arc has s = 8 and its middle at (4, 8), the short one s = 2 and (4, 2).
    for (const Case& c : cases) {
        KxPointArray points(100, 0);
        // Hides the fixture's store on purpose of the loop: FillStore needs an empty store in each
        // pass. The other store, points, stays empty until the reader adds to it.
        KxPointArray store(100, 0);
        FillStore(store, c.x9, 0);
        KxOkstraLine line;
        line.m_Entries = {4, c.marker, 9};
        // One radius for the one marker in m_Entries; its positive sign goes with an arc to the
        // left of the chord.
        line.m_ArcValues = {5.0};
        Oklabi::Fachobjekt* written = KxOkstra::CreateLineObject(&data, line, store);
        const std::vector<Oklabi::Fachobjekt*> elements = Elements(written);
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0]->GibObjektartname(), QStringLiteral("Kreisbogen"));
        const std::vector<double> middle = Numbers(KxOkstra::GetObjekt(elements[0], QStringLiteral("hat_Zwischenpunkt"), false));
        ASSERT_EQ(middle.size(), 2u) << "no height";
        EXPECT_NEAR(middle[0], c.mx, 1e-12) << c.marker << " " << c.x9;
        EXPECT_NEAR(middle[1], c.my, 1e-12) << c.marker << " " << c.x9;
        EXPECT_EQ(Numbers(KxOkstra::GetObjekt(elements[0], QStringLiteral("endet_bei_Punkt"), false)),
                  (std::vector<double>{c.x9, 0.0}));

        // Read back over a new store: the same arc.
        Oklabi::Fachobjekt* object = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
        // The reader starts from an object that refers to the line, not from the line itself, so
        // the written line is hung below a new object first.
        KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"), written);
        KxOkstraLine read;
        KxOkstra::GetLineObject(object, points, read, 1, nullptr);
        // The indices are 0 and 1, not 4 and 9, because the reader adds the two end points to an
        // empty store. The marker has to survive unchanged, or a long arc would come back as a
        // short one.
        EXPECT_EQ(read.m_Entries, (std::vector<std::int64_t>{0, c.marker, 1}));
        ASSERT_EQ(read.m_ArcValues.size(), 1u);
        EXPECT_NEAR(read.m_ArcValues[0], 5.0, 1e-9);
    }
}

TEST_F(KxOkstraGeometryWriteTest, ElementsShareTheirPointsAndHeightsAreWrittenOnlyWhereSet)
{
    // The vertices are (0, 0), (10, 0) and (10, 10); fields not set here count on starting at 0.
    // Three vertices make two elements.
    std::vector<tagPOLYVERTEX> vertices(3);
    vertices[1].x = 10;
    vertices[2].x = 10;
    vertices[2].y = 10;
    Oklabi::Fachobjekt* flat = KxOkstra::CreateLineObject(&data, vertices);
    const std::vector<Oklabi::Fachobjekt*> elements = Elements(flat);
    ASSERT_EQ(elements.size(), 2u);
    // Compares pointers, not coordinates: the end of one element and the start of the next must be
    // one and the same object.
    EXPECT_EQ(KxOkstra::GetObjekt(elements[0], QStringLiteral("endet_bei_Punkt"), false),
              KxOkstra::GetObjekt(elements[1], QStringLiteral("beginnt_bei_Punkt"), false));
    for (Oklabi::Fachobjekt* element : elements) {
        EXPECT_EQ(element->GibObjektartname(), QStringLiteral("gerades_Linienelement"));
        EXPECT_EQ(Numbers(KxOkstra::GetObjekt(element, QStringLiteral("beginnt_bei_Punkt"), false)).size(), 2u)
            << "heights of 0 are no heights";
    }
    // One vertex with a height is enough to change what is written for it: its point now has three
    // numbers.
    vertices[2].z = 3.5;
    const std::vector<Oklabi::Fachobjekt*> raised = Elements(KxOkstra::CreateLineObject(&data, vertices));
    EXPECT_EQ(Numbers(KxOkstra::GetObjekt(raised[1], QStringLiteral("endet_bei_Punkt"), false)),
              (std::vector<double>{10, 10, 3.5}));
}

TEST_F(KxOkstraGeometryWriteTest, BulgedVerticesComeBackWithTheirBulgesInBothGenerations)
{
    // From okstra_arcs.py: "long arc left" (0, 0) to (10, 0) bulge -3; then a straight leg with heights.
    std::vector<tagPOLYVERTEX> vertices(3);
    // A bulge belongs to the vertex where its segment starts. Its size times half the chord is the
    // height of the arc, here 3 * 5 = 15, and the negative sign puts the arc to the left of the
    // direction of travel.
    vertices[0].bulge = -3.0;
    vertices[1].x = 10;
    vertices[1].z = 2;
    vertices[2].x = 10;
    vertices[2].y = 10;
    vertices[2].z = 4;

    Oklabi::Fachobjekt* object = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
    KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"), KxOkstra::CreateLineObject(&data, vertices));
    std::vector<tagPOLYVERTEX> first;
    KxOkstra::GetLineObject(object, first, 1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[0].bulge, -3.0, 1e-8);
    // The first vertex was written without a height, and the reader gives 0 for that, so a missing
    // height and a height of 0 look alike after reading.
    EXPECT_EQ(first[0].z, 0.0);
    EXPECT_EQ(first[1].z, 2.0);
    EXPECT_EQ(first[2].z, 4.0);

    const Oklabi::Geometrie geometry = KxOkstra::CreateLineObject_2(vertices);
    ASSERT_EQ(geometry.GibTeile().size(), 2u) << "the arc and one straight run";
    EXPECT_EQ(geometry.GibTeile()[0].linienart, 2);
    // The field zentrum holds the point halfway along the arc, not the centre of the circle: the
    // radius is 25/3, so the centre would be at y = 15 - 25/3, about 6.67.
    EXPECT_NEAR(geometry.GibTeile()[0].bogen.zentrum.Y(), 15.0, 1e-9) << "the long arc's middle";
    EXPECT_EQ(geometry.GibTeile()[0].bogen.ende.Z(), 2.0) << "the arc's end vertex has a height";
    EXPECT_EQ(geometry.GibTeile()[1].punkte.front().Z(), Oklabi::Koordinate::kKeineHoehe)
        << "straight runs follow the first vertex, which has none";
    EXPECT_FALSE(geometry.IstGeschlossen());
    std::vector<tagPOLYVERTEX> second;
    KxOkstra::GetLine_2(geometry, second);
    // The straight run starts again at the arc's end: the reader keeps a run's points as they come.
    ASSERT_EQ(second.size(), 4u);
    // Four vertices come from three: 0 and 1 are the arc's ends, 2 repeats the arc's end as the
    // start of the straight run, and 3 is the last vertex. The height of 2 at index 1 comes from
    // the arc.
    EXPECT_NEAR(second[0].bulge, -3.0, 1e-8);
    EXPECT_EQ(second[1].x, 10.0);
    EXPECT_EQ(second[1].z, 2.0);
    EXPECT_EQ(second[2].x, 10.0);
    EXPECT_EQ(second[2].y, 0.0);
    EXPECT_EQ(second[3].x, 10.0);
    EXPECT_EQ(second[3].y, 10.0);
}

TEST_F(KxOkstraGeometryWriteTest, ClosedLinesGiveClosedGeometries)
{
    FillStore(store, 10, 0);
    KxOkstraLine line;
    // A ring names its first point again at the end, and the geometry keeps that repeat: four
    // entries give one part with four points.
    line.m_Entries = {4, 9, 5, 4};
    const Oklabi::Geometrie ring = KxOkstra::CreateLineObject_2(line, store);
    EXPECT_TRUE(ring.IstGeschlossen());
    ASSERT_EQ(ring.GibTeile().size(), 1u);
    EXPECT_EQ(ring.GibTeile()[0].punkte.size(), 4u);
    line.m_Entries = {4, 9, 4};
    EXPECT_FALSE(KxOkstra::CreateLineObject_2(line, store).IstGeschlossen()) << "three entries are no ring";
    line.m_Entries = {4};
    EXPECT_TRUE(KxOkstra::CreateLineObject_2(line, store).IstLeer());

    std::vector<tagPOLYVERTEX> vertices(4);
    vertices[1].x = 5;
    vertices[2].y = 5;
    // Vertices need not meet exactly to close a line: a gap of 0.0009 still counts as closed, one
    // of 0.002 does not.
    vertices[3].x = 0.0009;
    EXPECT_TRUE(KxOkstra::CreateLineObject_2(vertices).IstGeschlossen());
    vertices[3].x = 0.002;
    EXPECT_FALSE(KxOkstra::CreateLineObject_2(vertices).IstGeschlossen());
}

TEST_F(KxOkstraGeometryWriteTest, AreasAreWrittenAsAreaElementsAndReadBack)
{
    // The fourth vertex stays at (0, 0) and so closes the triangle (0, 0), (4, 0), (4, 4). The
    // counts of 4 below include this closing vertex.
    std::vector<tagPOLYVERTEX> vertices(4);
    vertices[1].x = 4;
    vertices[2].x = 4;
    vertices[2].y = 4;
    Oklabi::Fachobjekt* area = data.Add(QStringLiteral("allgemeines_Flaechenobjekt"));
    KxOkstra::CreateAreaObject(&data, area, vertices);
    Oklabi::Fachobjekt* element = KxOkstra::GetObjekt(area, QStringLiteral("dargestellt_von_Flaeche"), false);
    // The old form goes from the area over its element to a description by lines, which carries a
    // key object for the role of the line. The key's long text is compared, as that is what marks
    // the line as the outer boundary.
    Oklabi::Fachobjekt* described = KxOkstra::GetObjekt(element, QStringLiteral("beschrieben_durch_Linien"), false);
    EXPECT_EQ(KxOkstra::GetString(KxOkstra::GetObjekt(described, QStringLiteral("bei_Linienfunktion"), false),
                                  QStringLiteral("Langtext"), false, false, 0),
              QStringLiteral("einschließende Linie"));
    std::vector<tagPOLYVERTEX> read;
    EXPECT_EQ(KxOkstra::GetAreaObject(area, read, 1), 4);
    EXPECT_EQ(read[2].x, 4.0);
    EXPECT_EQ(read[2].y, 4.0);

    Oklabi::Fachobjekt* second = data.Add(QStringLiteral("allgemeines_Flaechenobjekt"));
    // The new form has no chain of objects: the whole geometry is one value in an attribute of the
    // area. The reader is told the form by its last argument, 2 here and 1 above.
    second->Setze(QStringLiteral("Flaechengeometrie"), Oklabi::AnyType::Erzeuge(KxOkstra::CreateAreaObject_2(vertices)));
    read.clear();
    EXPECT_EQ(KxOkstra::GetAreaObject(second, read, 2), 4);
    EXPECT_TRUE(KxOkstra::CreateAreaObject_2(vertices).GibRinge().front().IstGeschlossen());
}

TEST_F(KxOkstraGeometryWriteTest, PointObjectsAndSymbolsOfBothGenerations)
{
    // The 7 is a set of bits for the coordinates that count: 3 covers x and y, and 4 adds the
    // height. The reader returns the same bits, so 7 comes back as 7.
    Oklabi::Fachobjekt* old = KxOkstra::CreatePointObject(&data, 1, QStringLiteral("A1"), QStringLiteral("101"), 7, 1, 2,
                                                          3, true);
    EXPECT_EQ(KxOkstra::GetBoolean(old, QStringLiteral("DGM_proprietaer"), false), 1);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(KxOkstra::GetPointObject(old, &x, &y, &z, 1, false), 7);
    EXPECT_EQ(z, 3.0);
    // A height of 3 is passed but bit 4 is not set, so the value must be dropped and the reader
    // returns 3.
    Oklabi::Fachobjekt* flat = KxOkstra::CreatePointObject(&data, 2, QStringLiteral("A2"), QStringLiteral("101"), 3, 1, 2,
                                                           3, false);
    EXPECT_EQ(KxOkstra::GetPointObject(flat, &x, &y, &z, 2, false), 3) << "no height without bit 4";
    EXPECT_EQ(KxOkstra::GetString(flat, QStringLiteral("Punktnummer"), false, false, 0), QStringLiteral("A2"));

    KxOkstraKeyTable units;
    KxOkstra::Key_GetTextUnit(units);
    KxOkstraKeyEntries entries;
    // The unit keys have to be in the data set before a symbol is made, because CreateSymbol takes
    // its unit object from these entries.
    KxOkstra::Key_AddTable(&data, QStringLiteral("Einheit"), units, entries, true);
    Oklabi::Fachobjekt* symbol = KxOkstra::CreateSymbol(&data, 1, QStringLiteral("Baum"), 5, 6, 2, 50, entries);
    // The size of 2 is split evenly around the insertion point: 2 / 2 = 1 to the left, right,
    // bottom and top.
    for (const char* extent : {"Breite_links", "Breite_rechts", "Hoehe_unten", "Hoehe_oben"})
        EXPECT_EQ(KxOkstra::GetDouble(symbol, QString::fromLatin1(extent), false), 1.0) << extent;
    EXPECT_EQ(KxOkstra::GetDouble(symbol, QStringLiteral("Drehwinkel"), false), 50.0);
    // The symbol refers to the very object from the table, under key "0". Entries are searched by
    // text even though the table was added with integer keys.
    EXPECT_EQ(KxOkstra::GetObjekt(symbol, QStringLiteral("Einheit"), false), KxOkstra::Key_FindEntry(entries, "0"));
    EXPECT_EQ(KxOkstra::GetPointObject(symbol, &x, &y, &z, 1, false), 3);
    EXPECT_EQ(x, 5.0);
}

TEST_F(KxOkstraGeometryWriteTest, SlopeEdgesAreIndistinctFrom1012On)
{
    struct Case
    {
        int major, minor;
        bool indistinct;
    };
    std::vector<tagPOLYVERTEX> vertices(2);
    vertices[1].x = 3;
    Oklabi::Fachobjekt* key = data.Add(QStringLiteral("Dreiwertige_Logik"));
    // 1.11 and 1.12 lie on either side of the change. The version goes in as arguments, while the
    // data set itself stays at 1.14 for the three cases.
    for (const Case& c : {Case{1, 11, false}, Case{1, 12, true}, Case{2, 17, true}}) {
        Oklabi::Fachobjekt* part = KxOkstra::CreateSlopePartObject(&data, nullptr, key, c.major, c.minor, vertices, true);
        // Below 1.12 the relation is not written at all, which shows here as a null pointer; from
        // 1.12 on it leads to the key object passed in.
        EXPECT_EQ(KxOkstra::GetObjekt(part, QStringLiteral("undeutlich"), true), c.indistinct ? key : nullptr)
            << c.major << "." << c.minor;
        std::vector<tagPOLYVERTEX> read;
        // Whatever the version, the edge must come back with its two vertices. The reader gets the
        // same major version as the writer, since the two generations store lines differently.
        EXPECT_EQ(KxOkstra::GetLineObject(part, read, c.major), 2) << c.major << "." << c.minor;
    }
}
} // namespace
