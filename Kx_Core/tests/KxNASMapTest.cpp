// The NAS mapping (KxNASRead::MapToLists): the stock extract of tests/data/nas mapped into points, lines, texts and
// owners, its summaries, and the cases of single features built here: equal ids, references that lead nowhere,
// vertices shared with points of another system, the nearest of thousands of vertices, labels from parcel numbers,
// angles, cancel and no geometry. The expected names and counts follow from the fixture's tables
// (make_nas_fixtures.py) by the mapping's rules.

#include "nas/KxNASRead.h"

#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace
{
// In metres. Vertices are matched within twice this value, so 2 mm is the limit that the offsets
// in the tests below are chosen around.
constexpr double kNASMapTolerance = 0.001;

/// Cancels at the `step`-th progress value after the phase text `phase`; once cancelled it stays so, as a closed
/// wait pane does.
class KxNASPhaseCancel : public KxRecordingFeedback
{
public:
    // The phase text must equal the one the mapping reports, letter for letter; with a different
    // text the phase is not recognised and nothing is cancelled.
    KxNASPhaseCancel(const char* phase, int step)
        : m_phase(QString::fromUtf8(phase))
        , m_step(step)
    {
    }
    bool Progress(const QString& text) override
    {
        // Once set, the flag stays set through later phase texts. The steps are therefore counted
        // from the start of the named phase onwards, not within it alone.
        m_inPhase = m_inPhase || text == m_phase;
        // A phase text after the cancel is still recorded by the base class, yet answered with
        // false, so later phases see the cancel as well.
        return KxRecordingFeedback::Progress(text) && !m_cancelled;
    }
    bool Progress(double percent) override
    {
        // The base class is called first so that the value which triggers the cancel is recorded
        // too.
        const bool going = KxRecordingFeedback::Progress(percent);
        // The left side of the condition keeps values of earlier phases from being counted. With a
        // step of 20, the first nineteen values of the phase pass and the twentieth is answered
        // with false.
        if (m_inPhase && ++m_steps >= m_step) m_cancelled = true;
        return going && !m_cancelled;
    }
    using KxRecordingFeedback::Progress;

private:
    QString m_phase;
    int m_step;
    int m_steps = 0;
    bool m_inPhase = false;
    bool m_cancelled = false;
};

class KxNASMapTest : public ::testing::Test
{
protected:
    // Requests everything by default; a test switches off what it doesn't want before mapping. The
    // request holds plain pointers to the fixture's string lists, so the mapping writes into them
    // and a test reads them directly.
    KxNASMapTest()
    {
        request.lines = true;
        request.texts = true;
        request.owners = true;
        request.lineFunctions = &lineFunctions;
        request.modelKinds = &modelKinds;
        request.attributeValues = &attributeValues;
        request.acquisitions = &acquisitions;
        request.tolerance = kNASMapTolerance;
    }

    // Reads the stock file into the features and the list of systems, then maps them with the
    // default system the scan reports. A failed scan is recorded but doesn't stop the mapping.
    int MapStock()
    {
        QString defaultCrs;
        EXPECT_EQ(KxNASRead::PreScan(kxtest::DataPath(QStringLiteral("nas/stock.xml")), &summary.crsList, defaultCrs,
                                     features, 1, dir.path() + u'/', feedback),
                  1);
        return Map(defaultCrs);
    }

    // The mapping empties the features, so a second call needs features added or scanned anew.
    int Map(const QString& defaultCrs = QString())
    {
        return KxNASRead::MapToLists(features, defaultCrs, summary, lists, request, feedback);
    }

    /// A feature with one position (or none when x is 1e100).
    tagFEATUREMEMBER& Add(const QString& id, const QString& cls, double x = 1e100, double y = 1e100,
                          const QString& crs = QStringLiteral("S"))
    {
        // The vector holds pointers, so a reference returned here stays valid while further
        // features are added. It ends when the mapping empties the list.
        features.push_back(std::make_unique<tagFEATUREMEMBER>());
        tagFEATUREMEMBER& f = *features.back();
        f.m_Id = id;
        // The id doubles as the name, which lets a test recognise a point by the id it was given.
        f.m_Name = id;
        f.m_Class = cls;
        f.m_Crs = crs;
        if (x != 1e100) AddVertex(f, QStringLiteral("gml:Point"), x, y);
        return f;
    }

    // Kinds, x and y are parallel lists: entry i of each describes vertex i, so the three must
    // grow together.
    static void AddVertex(tagFEATUREMEMBER& f, const QString& kind, double x, double y)
    {
        f.m_VertexKinds.append(kind);
        f.m_X.push_back(x);
        f.m_Y.push_back(y);
    }

    /// 300 features of system "S" in id order: a point at (i, 0) for even i, a line from (i, 0) to (i, 10) for odd.
    void AddPointsAndLines()
    {
        summary.crsList = QStringList({QStringLiteral("S")});
        for (int i = 0; i < 300; ++i) {
            // The number is padded to three digits so that sorting ids as text gives the numeric
            // order: p002 comes before p010, where p2 would follow p10.
            tagFEATUREMEMBER& f = Add(QStringLiteral("p%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("AX_Punkt"), i, 0);
            // Even numbers stay a single point, which gives 150 of them. Odd ones get a second
            // vertex and another class, which gives 150 lines.
            if (i % 2 == 0) continue;
            AddVertex(f, QStringLiteral("gml:LineStringSegment"), i, 10);
            f.m_Class = QStringLiteral("AX_Linie");
        }
    }

    // Gives the first match or null. The list keeps ownership, so the pointer is valid only until
    // the points are freed.
    const tagNASPOINT* PointNamed(const QString& name) const
    {
        for (const auto& p : lists.points)
            if (p->m_Name == name) return p.get();
        return nullptr;
    }

    QTemporaryDir dir;
    KxNASFeatures features;
    // Goes both ways: the system names are put in before the mapping, and it replaces each by an
    // entry with counts.
    KxNASMapSummary summary;
    KxNASFeatureLists lists;
    KxNASMapRequest request;
    QStringList lineFunctions, modelKinds, attributeValues, acquisitions;
    KxRecordingFeedback feedback;
};

TEST_F(KxNASMapTest, MapsTheStockExtractIntoPointsLinesTextsAndOwners)
{
    ASSERT_EQ(MapStock(), 1);
    // The features are used up by the mapping; the later tests that scan or add again rely on
    // this.
    EXPECT_TRUE(features.empty());
    // The name is followed by the counts of points, lines and texts. The 6 doesn't match the 16
    // entries in the point list, as vertices made for lines are mostly left out of the count.
    EXPECT_EQ(summary.crsList, QStringList({QStringLiteral("ETRS89_UTM32|6|3|1")}));
    ASSERT_EQ(lists.extents.size(), 1u);
    // The limits can be compared exactly, since whole numbers and eighths such as .125 and .875
    // have an exact binary form.
    EXPECT_EQ(lists.extents[0].left, 512000.0);
    EXPECT_EQ(lists.extents[0].right, 512300.125);
    EXPECT_EQ(lists.extents[0].bottom, 5700000.0);
    EXPECT_EQ(lists.extents[0].top, 5700300.875);
    EXPECT_EQ(summary.pointClasses,
              QStringList({QStringLiteral("ETRS89_UTM32|AX_Grenzpunkt|1"), QStringLiteral("ETRS89_UTM32|AX_PunktortAU|1"),
                           QStringLiteral("ETRS89_UTM32|AX_Turm|3")}));
    EXPECT_EQ(summary.lineClasses, QStringList({QStringLiteral("ETRS89_UTM32|AX_Flurstueck|2"),
                                                QStringLiteral("ETRS89_UTM32|AX_Gebaeude|1")}));
    EXPECT_EQ(summary.textClasses, QStringList({QStringLiteral("ETRS89_UTM32|AX_Flurstueck|DKKM1000|1")}));
    EXPECT_EQ(lineFunctions, QStringList({QStringLiteral("AX_Gebaeude_2000+1313")}));
    EXPECT_EQ(modelKinds, QStringList({QStringLiteral("DKKM1000")}));
    // The letter in front tells the attributes apart: the origins 1000 and Katasterzahlen checked
    // below appear with an H, the marking 1100 with a V.
    EXPECT_EQ(attributeValues, QStringList({QStringLiteral("H1000"), QStringLiteral("G2100"), QStringLiteral("V1100"),
                                            QStringLiteral("HKatasterzahlen")}));
    // The eleven can be traced from the vertex checks below. The outer ring makes 3, as its first
    // and last vertex are the boundary point; the inner ring makes 4, as it closes on its first;
    // the building makes 4 out of 6, with one repeated junction and one closing vertex.
    EXPECT_EQ(lists.points.size(), 16u) << "five points and eleven vertices made for the lines";

    const tagNASPOINT* boundary = PointNamed(QStringLiteral("324460000500012"));
    // Must stop the test on null, because the pointer is dereferenced next and later serves to
    // check identity.
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->m_Class, QStringLiteral("AX_Grenzpunkt"));
    EXPECT_EQ(boundary->m_Marking, QStringLiteral("1100"));
    EXPECT_EQ(boundary->m_Origin, QStringLiteral("1000")) << "the capture code stands in for a missing origin";
    EXPECT_EQ(boundary->m_FileName, kxtest::DataPath(QStringLiteral("nas/stock.xml")));
    ASSERT_NE(PointNamed(QStringLiteral("Punkt")), nullptr);
    EXPECT_EQ(PointNamed(QStringLiteral("Punkt"))->m_Origin, QStringLiteral("Katasterzahlen"));

    ASSERT_EQ(lists.lines.size(), 3u);
    const tagNASLINE& outer = *lists.lines[0];
    EXPECT_EQ(outer.m_Id, QStringLiteral("DENW000000000001XX"));
    ASSERT_EQ(outer.m_Vertices.size(), 5u);
    // Compares pointers, not coordinates: the line has to refer to the point object itself, and a
    // copy at the same place would fail.
    EXPECT_EQ(outer.m_Vertices.front(), boundary) << "a vertex on a point takes the point";
    EXPECT_EQ(outer.m_Vertices.back(), boundary);
    EXPECT_EQ(outer.m_Vertices[1]->m_Name, QStringLiteral("P1-1"));
    EXPECT_EQ(outer.m_Vertices[1]->m_Class, QStringLiteral("NewPoint"));
    const tagNASLINE& inner = *lists.lines[1];
    // The inner ring of the parcel becomes a line of its own, with the class of the parcel but an
    // empty id, so it can't be found by id.
    EXPECT_EQ(inner.m_Id, QString());
    EXPECT_EQ(inner.m_Class, QStringLiteral("AX_Flurstueck"));
    ASSERT_EQ(inner.m_Vertices.size(), 5u);
    // The index doesn't restart for the inner ring: the outer ring has 0 to 4 and this one begins
    // at 6.
    EXPECT_EQ(inner.m_Vertices.front()->m_Name, QStringLiteral("P2-6"));
    EXPECT_EQ(inner.m_Vertices.back(), inner.m_Vertices.front());
    const tagNASLINE& building = *lists.lines[2];
    EXPECT_EQ(building.m_Functions, QStringLiteral("2000+1313"));
    ASSERT_EQ(building.m_Vertices.size(), 6u);
    // The same object stands at index 2 as the end of one segment and at index 3 as the start of
    // the arc, which is why the kind at index 3 is checked as gml:Arc below.
    EXPECT_EQ(building.m_Vertices[2], building.m_Vertices[3]) << "the junction of two segments twice";
    EXPECT_EQ(building.m_Vertices[4]->m_Class, QStringLiteral("ArcPoint"));
    EXPECT_EQ(building.m_Vertices[4]->m_Name, QStringLiteral("P3-4"));
    EXPECT_EQ(building.m_Vertices[5], building.m_Vertices[0]);
    EXPECT_EQ(building.m_VertexKinds.at(3), QStringLiteral("gml:Arc"));

    ASSERT_EQ(lists.texts.size(), 1u);
    const tagNASTEXT& label = *lists.texts[0];
    EXPECT_EQ(label.m_Class, QStringLiteral("AX_Flurstueck"));
    EXPECT_EQ(label.m_Text, QStringLiteral("Am Markt 3"));
    EXPECT_EQ(label.m_Area, QStringLiteral("1100"));
    // This is 0.5 radians times 57.2957795. With the unrounded factor the result would differ by
    // about 6.5e-9, more than the tolerance, so the check also fixes the rounded factor.
    EXPECT_NEAR(label.m_Angle, 28.64788975, 1e-9);

    ASSERT_EQ(lists.owners.size(), 1u);
    const tagNASOWNER& owner = *lists.owners[0];
    EXPECT_EQ(owner.m_Salutation, QStringLiteral("Herr"));
    EXPECT_EQ(owner.m_FirstName, QStringLiteral("Max Peter"));
    EXPECT_EQ(owner.m_LastName, QStringLiteral("Mustermann"));
    EXPECT_EQ(owner.m_Street, QStringLiteral("Am Markt"));
    EXPECT_EQ(owner.m_HouseNumber, QStringLiteral("3a"));
    EXPECT_EQ(owner.m_BookingType, QStringLiteral("1100"));
    EXPECT_EQ(owner.m_SheetKey, QStringLiteral("052446000123"));
    // The first two characters of the sheet key.
    EXPECT_EQ(owner.m_SheetLand, QStringLiteral("05"));
    EXPECT_EQ(owner.m_Parcels, QStringList({QStringLiteral("052446___00028______|1100")}))
        << "the place books nothing itself: its zu place books the parcel";

    // Each code frees one part of the lists, and only after all five is everything empty. The
    // pointers and references taken above are invalid from here on.
    for (unsigned code : {1u, 0u, 2u, 3u, 4u})
        KxNASRead::FreePtrArray(lists, code);
    EXPECT_TRUE(lists.points.empty() && lists.lines.empty() && lists.texts.empty() && lists.extents.empty()
                && lists.owners.empty());
}

TEST_F(KxNASMapTest, MakesNoLinesNorOwnersWithoutLines)
{
    // The request for owners stays on, so this also shows that owners are made only along with
    // lines.
    request.lines = false;
    ASSERT_EQ(MapStock(), 1);
    EXPECT_TRUE(lists.lines.empty());
    EXPECT_TRUE(lists.owners.empty());
    // Without lines no vertices are made, which leaves the five points of the file, against 16 in
    // the full mapping.
    EXPECT_EQ(lists.points.size(), 5u);
    EXPECT_EQ(summary.crsList, QStringList({QStringLiteral("ETRS89_UTM32|5|0|1")}));
}

TEST_F(KxNASMapTest, TakesTheFirstOfEqualIdsAndKeepsUnresolvedReferences)
{
    // The features are added out of order on purpose: the results come in id order, with the empty
    // id first, then a, then b. Four features give three points, since the second a is dropped.
    summary.crsList = QStringList({QStringLiteral("S")});
    Add(QStringLiteral("b"), QStringLiteral("AX_Second"), 5, 5);
    Add(QStringLiteral("a"), QStringLiteral("AX_First"), 1, 1);
    Add(QStringLiteral("a"), QStringLiteral("AX_Later"), 2, 2);
    // The reference finds no feature, so the point keeps its own class and, having no name, is
    // called Namenlos.
    Add(QStringLiteral(""), QStringLiteral("AX_PunktortAU"), 3, 3).m_PartOfId = QStringLiteral("missing");
    features.back()->m_Name.clear();
    ASSERT_EQ(Map(), 1);
    ASSERT_EQ(lists.points.size(), 3u);
    EXPECT_EQ(lists.points[0]->m_Name, QStringLiteral("Namenlos"));
    EXPECT_EQ(lists.points[0]->m_Class, QStringLiteral("AX_PunktortAU"));
    EXPECT_EQ(lists.points[1]->m_Class, QStringLiteral("AX_First"));
    EXPECT_EQ(lists.points[2]->m_Class, QStringLiteral("AX_Second"));
}

TEST_F(KxNASMapTest, SharesVerticesOfTheSameSystemOnly)
{
    summary.crsList = QStringList({QStringLiteral("S"), QStringLiteral("T")});
    // The point lies 0.5 mm from the start of both lines, well inside the radius of 2 mm, so
    // nothing but the different system keeps them apart.
    Add(QStringLiteral("p"), QStringLiteral("AX_Punkt"), 0, 0, QStringLiteral("T"));
    for (const char* id : {"l1", "l2"}) {
        tagFEATUREMEMBER& line = Add(QString::fromLatin1(id), QStringLiteral("AX_Linie"));
        AddVertex(line, QStringLiteral("gml:LineStringSegment"), 0.0005, 0);
        AddVertex(line, QStringLiteral("gml:LineStringSegment"), 10, 0);
    }
    ASSERT_EQ(Map(), 1);
    ASSERT_EQ(lists.lines.size(), 2u);
    EXPECT_NE(lists.lines[0]->m_Vertices[0]->m_Class, QStringLiteral("AX_Punkt")) << "the point is of another system";
    EXPECT_EQ(lists.lines[0]->m_Vertices[0]->m_Name, QStringLiteral("P1-0"));
    EXPECT_EQ(lists.lines[1]->m_Vertices[0], lists.lines[0]->m_Vertices[0]) << "the second line reuses the vertex";
    EXPECT_EQ(lists.lines[1]->m_Vertices[1], lists.lines[0]->m_Vertices[1]);
    // One point of T and the two vertices made for the first line; the second line adds none.
    EXPECT_EQ(lists.points.size(), 3u);
    // The two made vertices belong to S, yet its point count stays 0.
    EXPECT_EQ(summary.crsList, QStringList({QStringLiteral("S|0|2|0"), QStringLiteral("T|1|0|0")}));
    EXPECT_EQ(summary.pointClasses, QStringList({QStringLiteral("T|AX_Punkt|1")})) << "made vertices have no class";
}

TEST_F(KxNASMapTest, VerticesTakeTheNearestEarlierVertexAmongThousands)
{
    // Three rounds of lines a metre apart, from y 0 to y 100; the radius is twice the tolerance (2 mm). Round b
    // starts 1.5 mm beside a (taken) and ends 2.5 mm beside it (made); round c ends 1.2 mm beside a's end and 1.3 mm
    // beside b's, and takes a's, the nearer.
    constexpr int kLines = 1500;
    summary.crsList = QStringList({QStringLiteral("S")});
    const struct
    {
        char round;
        double start;
        double end;
    } rounds[] = {{'a', 0.0, 0.0}, {'b', 0.0015, 0.0025}, {'c', 0.0015, 0.0012}};
    // Lines of one round are a metre apart, far beyond the radius, so a vertex can meet only those
    // of the same k in the other rounds.
    for (const auto& round : rounds)
        for (int k = 0; k < kLines; ++k) {
            // The letter and the four padded digits make the id order a0000 to c1499. The checks
            // below find the rounds by index and depend on this order.
            tagFEATUREMEMBER& line = Add(QStringLiteral("%1%2").arg(QChar(round.round)).arg(k, 4, 10, QChar(u'0')),
                                         QStringLiteral("AX_Linie"));
            AddVertex(line, QStringLiteral("gml:LineStringSegment"), k + round.start, 0);
            AddVertex(line, QStringLiteral("gml:LineStringSegment"), k + round.end, 100);
        }
    ASSERT_EQ(Map(), 1);
    ASSERT_EQ(lists.lines.size(), static_cast<std::size_t>(3 * kLines));
    // Round a makes 3000 vertices, round b adds 1500 for its ends and round c adds none: 4500, the
    // same as the number of lines.
    EXPECT_EQ(lists.points.size(), static_cast<std::size_t>(3 * kLines)) << "two vertices of a, one of b";
    for (int k = 0; k < kLines; ++k) {
        const tagNASLINE& a = *lists.lines[k];
        const tagNASLINE& b = *lists.lines[kLines + k];
        const tagNASLINE& c = *lists.lines[2 * kLines + k];
        // ASSERT is used within the loop so that one wrong rule ends the test at once and doesn't
        // report thousands of failures.
        ASSERT_EQ(a.m_Vertices[0]->m_Name, QStringLiteral("P%1-0").arg(k + 1));
        ASSERT_EQ(a.m_Vertices[1]->m_Name, QStringLiteral("P%1-1").arg(k + 1));
        ASSERT_EQ(b.m_Vertices[0], a.m_Vertices[0]) << k;
        // Line numbers run on over the rounds: for k = 0 the line is number 1501, so its made end
        // is P1501-1.
        ASSERT_EQ(b.m_Vertices[1]->m_Name, QStringLiteral("P%1-1").arg(kLines + k + 1));
        ASSERT_EQ(c.m_Vertices[0], a.m_Vertices[0]) << k;
        ASSERT_EQ(c.m_Vertices[1], a.m_Vertices[1]) << k;
    }
}

TEST_F(KxNASMapTest, AnOwnerListsTheParcelsOfEveryPlaceOnItsSheetInIdOrder)
{
    // Sheet S1 holds places b1 and b2; b3 lies on sheet S10 and parcel f5 on place b10, keys next to S1 and b1.
    tagFEATUREMEMBER::Booking& number = Add(QStringLiteral("n1"), QStringLiteral("AX_Namensnummer")).SetBooking();
    // The chain to follow: the name number lies on sheet S1 and names person p1; places refer to
    // their sheet in the same way, and parcels to their place.
    number.m_ComponentOfId = QStringLiteral("S1");
    number.m_NamesId = QStringLiteral("p1");
    Add(QStringLiteral("p1"), QStringLiteral("AX_Person")).SetOwner().m_LastName = QStringLiteral("Muster");
    // Place b2 is added before b1, so that an order taken from insertion would show in the result.
    // The first element spells out the tuple type so that the other braces can be converted to it.
    for (const auto& [id, sheet, type] :
         {std::tuple{"b2", "S1", "2101"}, {"b1", "S1", "1100"}, {"b3", "S10", "3100"}}) {
        tagFEATUREMEMBER::Booking& place =
            Add(QString::fromLatin1(id), QStringLiteral("AX_Buchungsstelle")).SetBooking();
        place.m_ComponentOfId = QString::fromLatin1(sheet);
        place.m_BookingType = QString::fromLatin1(type);
    }
    // Parcel f3 comes before f1 for the same reason. f4 and f5 must not reach the owner: their
    // keys merely begin like S1 and b1, so a comparison by prefix would list them.
    for (const auto& [id, place, area] : {std::tuple{"f3", "b1", "30"},
                                          {"f1", "b1", "10"},
                                          {"f2", "b2", "20"},
                                          {"f4", "b3", "40"},
                                          {"f5", "b10", "50"}}) {
        tagFEATUREMEMBER& parcel = Add(QString::fromLatin1(id), QStringLiteral("AX_Flurstueck"));
        parcel.SetBooking().m_BookedOnId = QString::fromLatin1(place);
        // The owner's entries join this key and the area with a bar: f1 gives Kf1|10.
        parcel.m_ParcelKey = u'K' + QString::fromLatin1(id);
        parcel.m_Area = QString::fromLatin1(area);
    }
    // The result is not checked, since these features carry no positions; the owners are what
    // counts here.
    Map();
    ASSERT_EQ(lists.owners.size(), 1u);
    const tagNASOWNER& owner = *lists.owners[0];
    EXPECT_EQ(owner.m_LastName, QStringLiteral("Muster"));
    EXPECT_EQ(owner.m_Parcels,
              QStringList({QStringLiteral("Kf1|10"), QStringLiteral("Kf3|30"), QStringLiteral("Kf2|20")}))
        << "b1's parcels, then b2's, each in id order";
    // Last means last in id order: b2 with 2101 decides, although b1 was added after it.
    EXPECT_EQ(owner.m_BookingType, QStringLiteral("2101")) << "the last place's";
}

TEST_F(KxNASMapTest, LabelsTakeTheNumberOfTheParcelAndAnAngleInRange)
{
    summary.crsList = QStringList({QStringLiteral("S")});
    Add(QStringLiteral("f"), QStringLiteral("AX_Flurstueck"), 1, 1).m_Number = QStringLiteral("28/3");
    // t1 has no text and takes the parcel's number. The angle of t2 is 400 degrees and that of t3
    // is negative; both lie out of range and become 0 instead of being wrapped around. t4 refers
    // to nothing, so no text is made for it.
    const struct
    {
        const char* id;
        const char* text;
        const char* presents;
        double radians;
        double degrees; ///< expected, or -1 when no text is made
    } cases[] = {
        {"t1", "", "f", 0.5, 28.64788975},
        {"t2", "Markt", "f", 400.0 / 57.2957795, 0.0},
        {"t3", "Markt", "f", -0.1, 0.0},
        {"t4", "Markt", "none", 0.5, -1},
    };
    for (const auto& c : cases) {
        tagFEATUREMEMBER& t = Add(QString::fromLatin1(c.id), QStringLiteral("AP_PTO"), 2, 2);
        t.SetLabel().m_Text = QString::fromLatin1(c.text);
        // Two model kinds joined by a bar; the label counts once under each of them.
        t.SetLabel().m_Models = QStringLiteral("DKKM1000|DKKM500");
        t.m_PresentsId = QString::fromLatin1(c.presents);
        t.m_Angle = c.radians;
    }
    ASSERT_EQ(Map(), 1);
    ASSERT_EQ(lists.texts.size(), 3u);
    EXPECT_EQ(lists.texts[0]->m_Text, QStringLiteral("28/3"));
    // The index serves both lists, which works because the ids follow the order of the cases and
    // the one without a text comes last.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(lists.texts[i]->m_Angle, cases[i].degrees, 1e-9) << cases[i].id;
    // Three texts with two model kinds each are counted as 6, though the list holds only three
    // texts.
    EXPECT_EQ(summary.crsList, QStringList({QStringLiteral("S|1|0|6")})) << "each text once per model kind";
    EXPECT_EQ(summary.textClasses, QStringList({QStringLiteral("S|AX_Flurstueck|DKKM1000|3"),
                                                QStringLiteral("S|AX_Flurstueck|DKKM500|3")}));
    EXPECT_EQ(modelKinds, QStringList({QStringLiteral("DKKM1000"), QStringLiteral("DKKM500")}));
}

TEST_F(KxNASMapTest, NamesTheSalutations)
{
    // An unknown code and an empty one both give an empty text, so the caller gets no sign that a
    // code was not recognised.
    const struct
    {
        const char* code;
        const char* text;
    } cases[] = {{"1000", "Frau"}, {"2000", "Herr"}, {"3000", "Firma"}, {"9999", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxNASMap::Salutation(QString::fromLatin1(c.code)), QString::fromLatin1(c.text)) << c.code;
}

TEST_F(KxNASMapTest, RefusesFeaturesWithoutGeometry)
{
    summary.crsList = QStringList({QStringLiteral("S")});
    Add(QStringLiteral("a"), QStringLiteral("AX_Person"));
    // The system of this point is missing from the summary's list, so the point is made but
    // doesn't count as geometry; the person has no position at all.
    Add(QStringLiteral("b"), QStringLiteral("AX_Punkt"), 1, 1, QStringLiteral("Elsewhere"));
    EXPECT_EQ(Map(), 0);
    // Exactly one question may be put to the user before the mapping gives up.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 7539u);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Die Datei enthält keinerlei Geometrien und kann daher nicht geladen werden."));
    EXPECT_EQ(lists.points.size(), 1u) << "what was made stays for the caller to free";
    EXPECT_EQ(summary.pointClasses, QStringList({QStringLiteral("Elsewhere|AX_Punkt|1")}));
}

TEST_F(KxNASMapTest, ACancelEndsThePhaseAndTheSummariesFollow)
{
    AddPointsAndLines();
    // The first progress call is the phase text; the third a percent of the points phase.
    feedback.StopAtProgress(3);
    // A cancel is not an error: the mapping still returns 1 and keeps what it had made so far.
    EXPECT_EQ(Map(), 1);
    EXPECT_GT(lists.points.size(), 0u);
    // 150 is the number of even features, so fewer means that the points phase really stopped
    // early.
    EXPECT_LT(lists.points.size(), 150u);
    EXPECT_TRUE(lists.lines.empty()) << "the lines phase ends at its first step";
    EXPECT_TRUE(features.empty());
    EXPECT_EQ(summary.crsList.size(), 1);
    // The progress display has to be closed exactly once, on the cancelled path too.
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}

TEST_F(KxNASMapTest, ACancelInTheLinesOrOwnersPhaseEndsItAndTheFinishRuns)
{
    // 150 points and 150 lines; the lines phase shows a value at each whole percent (every third line).
    AddPointsAndLines();
    // The twentieth value comes at about a fifth of the phase, late enough for some lines to exist
    // and early enough for many to be left out.
    KxNASPhaseCancel linesCancelled("Lese Linien...", 20);
    EXPECT_EQ(KxNASRead::MapToLists(features, QString(), summary, lists, request, linesCancelled), 1);
    EXPECT_GT(lists.lines.size(), 0u);
    EXPECT_LT(lists.lines.size(), 150u) << "the lines phase stops";
    // At least 150, not exactly, because the lines mapped before the cancel add vertices of their
    // own to the point list.
    EXPECT_GE(lists.points.size(), 150u) << "the points phase was done";
    // The text of the owners phase still appears: a cancel ends the running phase, and the mapping
    // then goes through the remaining ones to its finish.
    EXPECT_TRUE(linesCancelled.Texts().contains(QStringLiteral("Lese Eigent\u00fcmerdaten...")));
    EXPECT_TRUE(features.empty());
    EXPECT_EQ(summary.crsList.size(), 1);
    EXPECT_EQ(linesCancelled.EndProgressCalls(), 1);

    // The stock extract's one owner, cancelled at the owner phase's first step.
    KxNASFeatureLists stock;
    // Separate lists and a separate summary keep the results of the first half out of the second.
    // The features can be used again because the check above found them empty.
    KxNASMapSummary stockSummary;
    QString defaultCrs;
    ASSERT_EQ(KxNASRead::PreScan(kxtest::DataPath(QStringLiteral("nas/stock.xml")), &stockSummary.crsList, defaultCrs,
                                 features, 1, dir.path() + u'/', feedback),
              1);
    // Cancels at the first value of the phase, before the single owner of the file is added.
    KxNASPhaseCancel ownersCancelled("Lese Eigent\u00fcmerdaten...", 1);
    EXPECT_EQ(KxNASRead::MapToLists(features, defaultCrs, stockSummary, stock, request, ownersCancelled), 1);
    EXPECT_EQ(stock.lines.size(), 3u) << "the lines phase was done";
    EXPECT_TRUE(stock.owners.empty());
    // The same counts as in the full mapping, so the cancel cost nothing but the owners.
    EXPECT_EQ(stockSummary.crsList, QStringList({QStringLiteral("ETRS89_UTM32|6|3|1")}));
    EXPECT_EQ(ownersCancelled.EndProgressCalls(), 1);
}

} // namespace
