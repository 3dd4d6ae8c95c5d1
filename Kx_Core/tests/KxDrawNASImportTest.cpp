// The NAS drawing import (KxDrawBase::LoadNASFile, KxDrawNASImport): lines, areas and arcs, criteria suffixes of
// lines and points, object types and object information, texts with their alignment, the file and window
// filters, progress and cancel. Every drawing works on tables of its own; the application's object types and
// patterns are replaced by empty tables for each test.

#include "nas/KxDrawNASImport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "nas/KxNASRecords.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// AddPoint, AddLine and AddText stamp this name on a record unless told otherwise, and Import asks
// for exactly this file. A record added with kNASOtherFile therefore stands for a feature read
// from another file, which the import has to pass over.
const QString kNASTestFile = QStringLiteral("Musterhausen_1.xml");
const QString kNASOtherFile = QStringLiteral("Musterhausen_2.xml");
// Handed to LoadNASFile for the object types the import adds. Import(99) shows the opposite case,
// a scope that takes no new type and so makes the import fail.
constexpr int kNASTestScope = KxObjectTypes::kTemporary;

using NASXY = std::vector<std::pair<double, double>>;

// Holds a complete drawing with its resource tables, the import's class tables and the feature
// lists. A test fills tables and lists first, calls Import once and then reads the drawing back
// through the static helpers. The expected order of elements is the order of import: lines, then
// points, then texts.
class KxDrawNASImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setter installs the new table and hands back the one it replaces. Both old tables
        // are kept until TearDown, so that whatever a test adds to the object types or patterns
        // disappears with it.
        oldTypes = KxCoreServices::Get().SetObjectTypes(std::make_unique<KxObjectTypes>(0));
        oldPatterns = KxCoreServices::Get().SetPatterns(std::make_unique<KxPatterns>(0));
        // Has to follow the exchange above: fetched earlier, the pointer would name the
        // application's table, and the import would look up and add its types there.
        tables.objectTypes = KxCoreServices::Get().GetObjectTypes();
        draw.SetLayers(&layers);
        draw.SetLineTypes(&lineTypes);
        draw.SetSymbols(&symbols);
    }

    void TearDown() override
    {
        // Empties the drawing while the layers, line types, symbols and the test's object types
        // and patterns still exist. The exchange that follows destroys the last two, since the
        // returned tables are not kept, and tables.objectTypes then points to nothing valid.
        draw.Clear(1);
        KxCoreServices::Get().SetObjectTypes(std::move(oldTypes));
        KxCoreServices::Get().SetPatterns(std::move(oldPatterns));
    }

    // Asks the services on each call instead of keeping a pointer, so within a test it gives the
    // table that SetUp installed and the import fills.
    static KxObjectTypes& Types() { return *KxCoreServices::Get().GetObjectTypes(); }

    /// Imports the test file and closes the drawing, so that the last line is an element too.
    int Import(int scope = kNASTestScope)
    {
        // The result is taken before Close, so closing cannot hide it. The drawing is closed after
        // a failed or cancelled import as well, which lets those tests count the elements that
        // were kept.
        const int result = draw.LoadNASFile(kNASTestFile, scope, tables, lists, feedback);
        draw.Close();
        return result;
    }

    // The returned reference stays good while more points are added: the list holds owning
    // pointers, so its growth moves the pointers and not the records. Tests use it to set further
    // fields such as m_Marking before Import.
    tagNASPOINT& AddPoint(const QString& objectClass, const QString& name, double x, double y,
                          const QString& file = kNASTestFile)
    {
        auto point = std::make_unique<tagNASPOINT>();
        point->m_Class = objectClass;
        point->m_Name = name;
        point->m_FileName = file;
        point->m_X = x;
        point->m_Y = y;
        lists.points.push_back(std::move(point));
        return *lists.points.back();
    }

    /// A line whose vertices are kept apart from the point list (they would count as features there).
    tagNASLINE& AddLine(const QString& objectClass, const NASXY& xy, const QStringList& kinds = {},
                        const QString& file = kNASTestFile)
    {
        auto line = std::make_unique<tagNASLINE>();
        line->m_Class = objectClass;
        // Numbered from 1 by the lines already in the list, so the first line is L1. The criteria
        // tests find this name again as the first field of the element's text, as in
        // "L1|AX_Gewaesser_D2000_F1000|2000|1000".
        line->m_Name = QStringLiteral("L") + QString::number(lists.lines.size() + 1);
        line->m_FileName = file;
        for (std::size_t i = 0; i < xy.size(); ++i) {
            auto vertex = std::make_unique<tagNASPOINT>();
            vertex->m_Class = QStringLiteral("NewPoint");
            vertex->m_X = xy[i].first;
            vertex->m_Y = xy[i].second;
            // The line gets a plain pointer, and the fixture's own vector takes the ownership in
            // the next step. The pointer must be taken before the move, which leaves the local
            // variable empty.
            line->m_Vertices.push_back(vertex.get());
            vertices.push_back(std::move(vertex));
            // There must be one kind for each vertex. A list of kinds shorter than the coordinates
            // is filled up with straight segments: four kinds for six vertices leave the last two
            // straight.
            line->m_VertexKinds.append(
                i < static_cast<std::size_t>(kinds.size()) ? kinds.at(i) : QStringLiteral("gml:LineStringSegment"));
        }
        lists.lines.push_back(std::move(line));
        return *lists.lines.back();
    }

    // Angle, alignment, models and second text keep the record's defaults unless the test sets
    // them through the returned reference, which stays valid as the list grows.
    tagNASTEXT& AddText(const QString& objectClass, const QString& text, double x, double y,
                        const QString& file = kNASTestFile)
    {
        auto label = std::make_unique<tagNASTEXT>();
        label->m_Class = objectClass;
        label->m_Text = text;
        label->m_FileName = file;
        label->m_X = x;
        label->m_Y = y;
        lists.texts.push_back(std::move(label));
        return *lists.texts.back();
    }

    // Collects the drawing's linked list in its own order, so that an index names a feature. The
    // pointers belong to the drawing and end with its Clear.
    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    // An arc comes back as a bulge on the vertex where it starts, not as a chain of short
    // segments, so the vertex counts in the tests are those of the stored polyline.
    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 1);
        return list;
    }

    // An element without text gives an empty string instead of a null pointer. Lines, areas and
    // points hold name, object type and attribute values here, separated by "|"; text elements
    // hold the drawn text itself.
    static QString Text(tagDRAWDESC* e)
    {
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    static QString LayerOf(const tagDRAWDESC* e) { return e->pLayer ? e->pLayer->GetName() : QString(); }

    // pResource is untyped, and what it points to depends on the kind of element: a symbol here, a
    // line type for polylines. Call this for symbol elements only, or the cast reads the wrong
    // type.
    static QString SymbolOf(const tagDRAWDESC* e)
    {
        return KxDrawResources::SymbolName(static_cast<const KxSymbol*>(e->pResource));
    }

    static QStringList AttributesOf(const KxObjectType& type)
    {
        QStringList names;
        for (int i = 0; i < type.GetAttributeCount(1); ++i) {
            QString name;
            type.GetAttributeName(i, &name, 1, 0);
            names.append(name);
        }
        return names;
    }

    // Filled by SetUp and given back by TearDown; in between these own the application's tables.
    std::unique_ptr<KxObjectTypes> oldTypes;
    std::unique_ptr<KxPatterns> oldPatterns;
    // The order of these members matters, since they are destroyed from the last to the first. The
    // drawing goes before the layers, line types and symbols it was given, and those two resource
    // tables go before the feedback they point to.
    KxLayers layers{0};
    KxRecordingFeedback tableFeedback; ///< the tables' notes about line types and symbols they make
    KxLineTypes lineTypes{0, &tableFeedback};
    KxSymbols symbols{0, &tableFeedback};
    KxDrawBase draw;
    // Class tables are lists of rows with fields separated by "|", beginning with the class or
    // criterion value. Fields left out at the end of a row are accepted, as the short line rows in
    // many tests show.
    KxNASImportTables tables;
    KxNASFeatureLists lists;
    // Owns the vertices that the lines in lists.lines point to, so it has to keep them until the
    // import has run.
    std::vector<std::unique_ptr<tagNASPOINT>> vertices;
    // Receives the progress of the import and can cancel it. It is separate from tableFeedback so
    // that notes about newly made line types or symbols do not mix with the percentages under
    // test.
    KxRecordingFeedback feedback;
};

// Pen words written out bit by bit: 0x40000000 colour given, 0x20000000 pen information, 0x10000000 weight
// given, weight index in bits 24-27.
constexpr std::uint32_t kNASGreen = 0x00FF00;

// ---- Lines and areas ----------------------------------------------------------------------------------------

TEST_F(KxDrawNASImportTest, ClosedLineWithoutPatternStaysAPolyline)
{
    // The row reads class, colour, line type, weight, area colour, pattern, pattern factor and one
    // more value. The pattern name "Keines" means no pattern, so even a closed line gives a single
    // polyline.
    tables.lineClasses = {QStringLiteral("AX_Gebaeude|255|3|3|65280|Keines|1|0")};
    AddLine(QStringLiteral("AX_Gebaeude"), {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->nType, static_cast<std::uint32_t>(kDrawPolyline));
    EXPECT_EQ(LayerOf(elements[0]), QStringLiteral("AX_Gebaeude"));
    EXPECT_EQ(elements[0]->pLayer->GetPriority(), 3);
    // Made up of 0x40000000 + 0x20000000 + 0x10000000 for the three flags, 0x03000000 for weight 3
    // and 0x0000FF for the row's colour 255.
    EXPECT_EQ(elements[0]->dwPen, 0x730000FFu) << "line colour given, weight 3 given";
    const auto real = RealVertices(elements[0]);
    // The repeated start point stays as a vertex of its own; the collapsing of equal neighbours
    // must not remove it, because (10, 10) lies between.
    ASSERT_EQ(real.size(), 4u);
    EXPECT_EQ(real.front().x, real.back().x);
    EXPECT_EQ(real.front().y, real.back().y);
}

TEST_F(KxDrawNASImportTest, ClosedLineWithPatternGivesAreaAndOutline)
{
    tables.lineClasses = {QStringLiteral("AX_Gebaeude|255|3|3|65280|Beton|2.5|45")};
    // Closed within 0.001 in x and y.
    AddLine(QStringLiteral("AX_Gebaeude"), {{0, 0}, {10, 0}, {10, 10}, {0.0009, -0.0009}});
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);

    // One record gives two elements, the area in front of its outline. The area goes to a layer of
    // its own, with "A_" before the class name and priority 1 instead of 3.
    tagDRAWDESC* area = elements[0];
    EXPECT_EQ(area->nType, static_cast<std::uint32_t>(kDrawArea));
    EXPECT_EQ(LayerOf(area), QStringLiteral("A_AX_Gebaeude"));
    EXPECT_EQ(area->pLayer->GetPriority(), 1);
    EXPECT_EQ(area->pLayer->GetColor(), kNASGreen) << "the area layer takes the area colour";
    // The bit for a given colour is missing, yet the low 24 bits still hold the area colour 65280
    // = 0x00FF00. With weight 3 this makes 0x20000000 + 0x13000000 + 0x00FF00.
    EXPECT_EQ(area->dwPen, 0x3300FF00u) << "colour from the layer, weight 3 given";
    ASSERT_NE(KxDrawBase::GetAreaPattern(area), nullptr);
    EXPECT_EQ(KxDrawResources::PatternName(KxDrawBase::GetAreaPattern(area)).toUpper(), QStringLiteral("BETON"));
    EXPECT_DOUBLE_EQ(KxDrawBase::GetPatternFactor(area), 2.5);

    tagDRAWDESC* outline = elements[1];
    EXPECT_EQ(outline->nType, static_cast<std::uint32_t>(kDrawPolyline));
    EXPECT_EQ(LayerOf(outline), QStringLiteral("AX_Gebaeude"));
    EXPECT_EQ(outline->pLayer->GetPriority(), 3);
    EXPECT_EQ(outline->dwPen, 0x730000FFu);
    EXPECT_EQ(RealVertices(outline).size(), 4u);
    EXPECT_EQ(Text(area), Text(outline)) << "both carry name and object information";
}

TEST_F(KxDrawNASImportTest, OpenLineWithPatternIsALine)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|||65280||0|0")};
    // First and last vertex are 10 apart in x, so the line is not closed. The last two are 0.002
    // apart, which is enough for them to be different vertices.
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {10, 0}, {10, 0.002}});
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->nType, static_cast<std::uint32_t>(kDrawPolyline));
    EXPECT_EQ(elements[0]->dwPen, 0x710000FFu) << "an empty weight reads as 1";
    EXPECT_EQ(KxDrawResources::LineTypeName(static_cast<const KxLineType*>(elements[0]->pResource)),
              QStringLiteral("1"))
        << "an empty line type reads as 1";
}

TEST_F(KxDrawNASImportTest, LastLineClassRowWins)
{
    // The second row replaces the first: colour 65280 and weight 4 give 0x7400FF00. Classes of
    // points work the other way round, there the first row counts.
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1"), QStringLiteral("AX_Weg|65280|1|4")};
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {10, 0}});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Elements()[0]->dwPen, 0x7400FF00u);
}

TEST_F(KxDrawNASImportTest, RepeatedVerticesCollapse)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    // The three neighbours at x = 5 become one vertex, leaving three of five. The exact comparison
    // with 5.0 shows that the first of them is kept and not the slightly shifted one.
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {5, 0}, {5.000001, 0}, {5, 0}, {5, 5}});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    const auto real = RealVertices(Elements()[0]);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[1].x, 5.0);
    EXPECT_EQ(real[2].y, 5.0);
}

// Bulges of three-point arcs, computed apart from the code in Python (math only): the circumcentre of the three
// points, the central angle theta swept from P1 over P2 to P3, bulge = tan(theta / 4), positive for a left turn.
// The first four are also sagitta / half chord by hand: 1/3, 1/3, 9/3 and 9/3. Large arcs differ by a few 1e-9:
// the suite turns a sweep into the large one with its pi of 3.141592653.
struct NASArcCase
{
    // Start, middle and end point of the arc in drawing direction. Swapping start and end turns
    // the sign of the bulge, as the first two cases show.
    double x1, y1, x2, y2, x3, y3;
    double bulge;
    const char* what;
};

// ArcBulge is called without a drawing, so this test does without the fixture.
TEST(KxDrawNASImportArcTest, BulgeOfThreePointArcs)
{
    // A bulge larger than 1 in size means more than half a circle. Sagitta 1 over half chord 3
    // gives 1/3, a sweep of 4 * atan(1/3), about 74 degrees; sagitta 9 gives 3, about 286 degrees.
    const NASArcCase cases[] = {
        {0, 0, 3, 1, 6, 0, -0.33333333333333326, "clockwise, small arc"},
        {6, 0, 3, 1, 0, 0, 0.33333333333333326, "counter-clockwise, small arc"},
        {0, 0, 3, 9, 6, 0, -3.0, "clockwise, large arc"},
        {6, 0, 3, -9, 0, 0, -3.0, "clockwise below the chord, large arc"},
        {10, 20, 13.5, 24.2, 19, 21.5, -0.7860928504160417, "general position"},
    };
    for (const NASArcCase& c : cases) {
        // Starts with a value no case expects, so a call that returned true without writing the
        // bulge would be noticed.
        double bulge = 99.0;
        EXPECT_TRUE(KxDrawNASImport::ArcBulge(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, &bulge)) << c.what;
        EXPECT_NEAR(bulge, c.bulge, 1e-8) << c.what;
    }
    // Set to 99 again so that the check for 0.0 below proves something: a refused arc must write a
    // zero bulge and not leave the variable as it was.
    double bulge = 99.0;
    EXPECT_FALSE(KxDrawNASImport::ArcBulge(0, 0, 1, 1, 2, 2, &bulge)) << "collinear";
    EXPECT_EQ(bulge, 0.0);
    // The first two points are 0.0015 apart, so half of that segment is 0.00075 and too short to
    // give a usable direction for the circle, although the three points are not collinear.
    EXPECT_FALSE(KxDrawNASImport::ArcBulge(0, 0, 0.0015, 0, 5, 5, &bulge)) << "half segment below 0.001";
}

TEST_F(KxDrawNASImportTest, ArcIsDrawnWithItsBulgeOnTheFirstPoint)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    const QString arc = QStringLiteral("gml:Arc");
    // Three of the six points form the arc. Its middle point (3, 1) is turned into the bulge and
    // the repeated (6, 0) collapses, which leaves four vertices. The last two points get the
    // straight kind from AddLine.
    AddLine(QStringLiteral("AX_Weg"), {{-4, 0}, {0, 0}, {3, 1}, {6, 0}, {6, 0}, {6, -4}},
            {QStringLiteral("gml:LineStringSegment"), arc, arc, arc});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    const auto real = RealVertices(Elements()[0]);
    ASSERT_EQ(real.size(), 4u);
    const NASXY expected{{-4, 0}, {0, 0}, {6, 0}, {6, -4}};
    // A bulge belongs to the segment that leaves its vertex. The value therefore sits at (0, 0),
    // where the arc starts, and the end point (6, 0) is back at zero for the straight piece to (6,
    // -4).
    const double bulges[] = {0.0, -1.0 / 3.0, 0.0, 0.0};
    for (std::size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(real[i].x, expected[i].first) << i;
        EXPECT_EQ(real[i].y, expected[i].second) << i;
        EXPECT_NEAR(real[i].bulge, bulges[i], 1e-9) << i;
    }
}

TEST_F(KxDrawNASImportTest, ConsecutiveArcsShareOneVertexWithTheSecondBulge)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    const QString arc = QStringLiteral("gml:Arc");
    // First arc over the chord (clockwise), the second below it (counter-clockwise); its start repeats the end.
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {3, 1}, {6, 0}, {6, 0}, {9, -1}, {12, 0}},
            {arc, arc, arc, arc, arc, arc});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    const auto real = RealVertices(Elements()[0]);
    // Six points give three vertices: both middle points become bulges and the two points at (6,
    // 0) merge. The merged vertex must carry the second arc's +1/3; with the zero of the first
    // arc's end the second one would be drawn straight.
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[1].x, 6.0);
    EXPECT_EQ(real[1].y, 0.0);
    EXPECT_NEAR(real[0].bulge, -1.0 / 3.0, 1e-9);
    EXPECT_NEAR(real[1].bulge, 1.0 / 3.0, 1e-9);
    EXPECT_EQ(real[2].x, 12.0);
    EXPECT_EQ(real[2].bulge, 0.0);
}

TEST_F(KxDrawNASImportTest, CollinearArcPointsGiveTwoStraightSegments)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    const QString arc = QStringLiteral("gml:Arc");
    // The points lie on y = x / 2, the case ArcBulge refuses. The middle point is then kept as an
    // ordinary vertex instead of being dropped.
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {2, 1}, {4, 2}}, {arc, arc, arc});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    const auto real = RealVertices(Elements()[0]);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[1].x, 2.0);
    EXPECT_EQ(real[1].y, 1.0);
    for (const tagPOLYVERTEX& v : real)
        EXPECT_EQ(v.bulge, 0.0);
}

TEST_F(KxDrawNASImportTest, ArcCutShortByTheEndIsDrawnStraight)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    const QString arc = QStringLiteral("gml:Arc");
    // The kinds announce an arc, but there is no third point to compute one from. The import keeps
    // both points and must not read past the end of the vertex list.
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {3, 1}}, {arc, arc});
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    const auto real = RealVertices(Elements()[0]);
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(real[0].bulge, 0.0);
}

// ---- Line criteria ------------------------------------------------------------------------------------------

class KxDrawNASImportLineCriteriaTest : public KxDrawNASImportTest
{
protected:
    void SetUp() override
    {
        // The base class must run first: it installs the empty object types and connects the
        // drawing with its tables.
        KxDrawNASImportTest::SetUp();
        tables.lineClasses = {QStringLiteral("AX_Gewaesser|255|1|1")};
        tables.useFunctions = 1;
        // Rows of functions begin with class and value joined by "_", so they count for one class.
        // Rows of origins begin with the value alone, here 2000.
        tables.lineFunctions = {QStringLiteral("AX_Gewaesser_1000|65280|2|5")};
        tables.useOrigins = 1;
        tables.lineOrigins = {QStringLiteral("2000|16711680|3|6")};
        // The letters are worked through from left to right. Each value found is put in front of
        // the suffix so far, and its row replaces the look, so the last letter stands first in the
        // name and decides colour and weight.
        tables.lineOrder = QStringLiteral("F|D");
    }

    // Either value may be empty, which stands for a line lacking that criterion. All lines share
    // one geometry because these tests look at layer, pen and type.
    tagNASLINE& Line(const QString& function, const QString& acquisition)
    {
        tagNASLINE& line = AddLine(QStringLiteral("AX_Gewaesser"), {{0, 0}, {10, 0}});
        line.m_Functions = function;
        line.m_Acquisition = acquisition;
        return line;
    }
};

TEST_F(KxDrawNASImportLineCriteriaTest, LaterLettersComeFirstInTheSuffix)
{
    Line(QStringLiteral("1000"), QStringLiteral("2000"));
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    tagDRAWDESC* e = Elements()[0];
    // F first makes "_F1000", then D puts "_D2000" before it. The pen goes the same way, from
    // 0x710000FF of the class over 0x7500FF00 to 0x76FF0000.
    EXPECT_EQ(LayerOf(e), QStringLiteral("AX_Gewaesser_D2000_F1000"));
    // The values follow the type's attributes, Datenerhebung before Funktion. That they stand in
    // the same order as the suffix here comes from the order F|D.
    EXPECT_EQ(Text(e), QStringLiteral("L1|AX_Gewaesser_D2000_F1000|2000|1000"));
    EXPECT_EQ(e->dwPen, 0x76FF0000u) << "the origin row, applied last, sets colour and weight";
    EXPECT_EQ(KxDrawResources::LineTypeName(static_cast<const KxLineType*>(e->pResource)), QStringLiteral("3"));
    // With 0 as the second argument this is a plain lookup, so a result other than null shows that
    // the import itself added the type.
    const KxObjectType* type = Types().GetObjectType(QStringLiteral("AX_Gewaesser_D2000_F1000"), 0, 1);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetLayerName(), QStringLiteral("AX_Gewaesser_D2000_F1000"));
    EXPECT_EQ(type->GetShortDesc(), QStringLiteral("AX_Gewaesser_D2000_F1000"));
    EXPECT_EQ(type->GetDescription(), QStringLiteral("AX_Gewaesser_D2000_F1000"));
    EXPECT_EQ(AttributesOf(*type), (QStringList{QStringLiteral("Datenerhebung"), QStringLiteral("Funktion")}))
        << "copied from the class's type";
}

TEST_F(KxDrawNASImportLineCriteriaTest, TheOtherOrderPutsTheFunctionFirst)
{
    tables.lineOrder = QStringLiteral("D|F");
    Line(QStringLiteral("1000"), QStringLiteral("2000"));
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(LayerOf(Elements()[0]), QStringLiteral("AX_Gewaesser_F1000_D2000"));
    EXPECT_EQ(Elements()[0]->dwPen, 0x7500FF00u) << "the function row, applied last, replaces the origin's look";
}

// A line that lacks one criterion value is drawn with the suffix of the values it has and their rows; a value
// without a row keeps the class row; a line with none of the values is drawn with its class row.
TEST_F(KxDrawNASImportLineCriteriaTest, LinesLackingValuesAreStillDrawn)
{
    // The value 3000 has no row: it appears in the suffix, but the pen stays that of the class,
    // 0x710000FF. With function 1000 alone the pen is 0x7500FF00, as no origin row follows to
    // replace it.
    const struct
    {
        const char* function;
        const char* acquisition;
        const char* layer;
        std::uint32_t pen;
    } cases[] = {
        {"1000", "", "AX_Gewaesser_F1000", 0x7500FF00u},
        {"", "2000", "AX_Gewaesser_D2000", 0x76FF0000u},
        {"", "", "AX_Gewaesser", 0x710000FFu},
        {"3000", "", "AX_Gewaesser_F3000", 0x710000FFu},
        {"3000", "4000", "AX_Gewaesser_D4000_F3000", 0x710000FFu},
    };
    for (const auto& c : cases)
        Line(QString::fromUtf8(c.function), QString::fromUtf8(c.acquisition));
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), std::size(cases));
    // No line is dropped and the order is kept, so element i belongs to case i.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(LayerOf(elements[i]), QString::fromUtf8(cases[i].layer)) << i;
        EXPECT_EQ(elements[i]->dwPen, cases[i].pen) << i;
        EXPECT_NE(Types().GetObjectType(QString::fromUtf8(cases[i].layer), 0, 1), nullptr) << i;
    }
}

TEST_F(KxDrawNASImportLineCriteriaTest, SwitchedOffCriteriaMakeNoSuffix)
{
    // Rows and order from SetUp stay in place, so this shows that the switches alone decide
    // whether a criterion is used.
    tables.useFunctions = 0;
    tables.useOrigins = 0;
    Line(QStringLiteral("1000"), QStringLiteral("2000"));
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(LayerOf(Elements()[0]), QStringLiteral("AX_Gewaesser"));
    EXPECT_EQ(Elements()[0]->dwPen, 0x710000FFu);
}

// ---- Points -------------------------------------------------------------------------------------------------

TEST_F(KxDrawNASImportTest, PointBecomesASymbolWithItsObjectInformation)
{
    // The row reads class, colour, symbol, size in tenths and angle. The second row for the same
    // class must have no effect, unlike with lines, where the last row wins.
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|30"), QStringLiteral("AX_Grenzpunkt|65280|XX|1|0")};
    tagNASPOINT& point = AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("4711"), 100.5, 200.25);
    point.m_Kind = QStringLiteral("A");
    point.m_AccuracyLevel = QStringLiteral("G1");
    point.m_Trust = QStringLiteral("T");
    point.m_Origin = QStringLiteral("H7");
    point.m_Reliability = QStringLiteral("R");
    point.m_Marking = QStringLiteral("1000");
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    tagDRAWDESC* e = elements[0];
    EXPECT_EQ(e->nType, static_cast<std::uint32_t>(kDrawSymbol));
    EXPECT_EQ(SymbolOf(e), QStringLiteral("GP")) << "the first class row counts";
    EXPECT_EQ(LayerOf(e), QStringLiteral("AX_Grenzpunkt"));
    EXPECT_EQ(e->pLayer->GetPriority(), 3);
    // Point rows have no weight, so its bit and index stay clear: 0x40000000 + 0x20000000 +
    // 0x0000FF.
    EXPECT_EQ(e->dwPen, 0x600000FFu) << "colour given, weight from the layer";
    const double* d = KxDrawDesc::Slots(e);
    // The slots hold x, y, a zero, the size and the angle. The size 25 of the row arrives as 2.5,
    // the angle 30 unchanged.
    EXPECT_EQ(std::vector<double>(d, d + 5), (std::vector<double>{100.5, 200.25, 0.0, 2.5, 30.0}));
    EXPECT_EQ(Text(e), QStringLiteral("4711|AX_Grenzpunkt|A|G1|T|H7|R|1000"))
        << "Art, Genauigkeitsstufe, Vertrauenswuerdigkeit, Herkunft, Lagezuverlaessigkeit, Vermarkungsart";
}

TEST_F(KxDrawNASImportTest, AccuracyRowOfTheMarkingChoosesTheSymbol)
{
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|0")};
    // A row begins with the criterion letter joined to the value, followed by a switch and a
    // symbol, then a switch and a colour. The first row changes the symbol alone, the second the
    // colour alone, so the two can be told apart in the result.
    tables.accuracyRows = {QStringLiteral("V1000|1|X|0|65280"), QStringLiteral("H7|0|Y|1|65280")};
    tables.pointOrder = QStringLiteral("H|G|V");
    tagNASPOINT& point = AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("1"), 1, 2);
    point.m_Marking = QStringLiteral("1000");
    point.m_Origin = QStringLiteral("7");
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    tagDRAWDESC* e = Elements()[0];
    EXPECT_EQ(SymbolOf(e), QStringLiteral("X")) << "use-symbol 1 of the marking row";
    EXPECT_EQ(e->dwPen, 0x6000FF00u) << "use-colour 1 of the origin row";
    // The order is H|G|V with later letters in front. The point has no accuracy level, so G adds
    // nothing and the name goes from "_H7" to "_V1000_H7".
    EXPECT_EQ(LayerOf(e), QStringLiteral("AX_Grenzpunkt_V1000_H7"));
    const KxObjectType* type = Types().GetObjectType(QStringLiteral("AX_Grenzpunkt_V1000_H7"), 0, 1);
    ASSERT_NE(type, nullptr);
    double size = 0.0;
    EXPECT_EQ(type->GetSymbol(&size, nullptr), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(size, 2.5);
    EXPECT_EQ(type->GetPen(), 0x6000FF00u);
    // Here points differ from lines. The element lies on the layer with the suffix, while its
    // object type still names the layer of the class; for lines the type takes the new name as its
    // layer too.
    EXPECT_EQ(type->GetLayerName(), QStringLiteral("AX_Grenzpunkt")) << "the copy keeps the class's layer";
    EXPECT_TRUE(Text(e).startsWith(QStringLiteral("1|AX_Grenzpunkt_V1000_H7|")));
}

TEST_F(KxDrawNASImportTest, LaterAccuracyRowsOfAValueOverrideWhatTheySwitchOnForEveryPointOfIt)
{
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|65280|GP|25|0")};
    // Worked through in turn, the first row sets X and 65280, the second sets Z and leaves the
    // colour, the third leaves the symbol and sets 255. Z with 0x0000FF remains.
    tables.accuracyRows = {QStringLiteral("V1000|1|X|1|65280"), QStringLiteral("V1000|1|Z|0|0"),
                           QStringLiteral("V1000|0|Q|1|255")};
    tables.pointOrder = QStringLiteral("V");
    // Three points of the same value are needed: the first makes the type with the suffix, the
    // others find it in place and must still get the same symbol and colour.
    for (const char* name : {"1", "2", "3"})
        AddPoint(QStringLiteral("AX_Grenzpunkt"), QString::fromLatin1(name), 1, 2).m_Marking = QStringLiteral("1000");
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    for (tagDRAWDESC* e : elements) {
        EXPECT_EQ(SymbolOf(e), QStringLiteral("Z")) << "the second row's symbol; the third switches it off";
        EXPECT_EQ(e->dwPen, 0x600000FFu) << "the third row's colour";
        EXPECT_EQ(LayerOf(e), QStringLiteral("AX_Grenzpunkt_V1000"));
    }
    const KxObjectType* type = Types().GetObjectType(QStringLiteral("AX_Grenzpunkt_V1000"), 0, 1);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetSymbol(nullptr, nullptr), QStringLiteral("Z"));
    EXPECT_EQ(type->GetPen(), 0x600000FFu);
}

TEST_F(KxDrawNASImportTest, PointWithoutClassRowOrOutsideIsSkipped)
{
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|0")};
    tables.area.SetRect(0, 0, 100, 100);
    // Three points fail for different reasons: no row for the class, a position outside the area,
    // and a coordinate of 1e100, which stands for unset. Skipping them is no error, so the import
    // still returns 0.
    AddPoint(QStringLiteral("AX_Aufnahmepunkt"), QStringLiteral("1"), 50, 50);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("2"), 150, 50);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("3"), 1e100, 50);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("4"), 50, 50);
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_TRUE(Text(elements[0]).startsWith(QStringLiteral("4|")));
}

TEST_F(KxDrawNASImportTest, ColourOfTheLayerDrawsThePoint)
{
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|-1|GP|25|0")};
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("1"), 1, 2);
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u) << "a colour of -1 must not switch the pen off";
    // For the row's colour -1 the pen is the information bit alone. Were the -1 carried over as
    // 0xFFFFFFFF, it would set every bit of the pen.
    EXPECT_EQ(Elements()[0]->dwPen, KxLayer::kPenInfo) << "colour and weight from the layer";
}

// Pens written out bit by bit: 0x40000000 colour given, 0x20000000 pen information, 0x10000000 weight given,
// weight index in bits 24-27; colour -1 leaves the colour to the layer.
TEST(KxDrawNASImportPenTest, PenOfColourAndWeight)
{
    const struct
    {
        // The -1 of a table row arrives here as 0xFFFFFFFF. It clears both the colour bits and the
        // flag for a given colour, so with weight 3 the pen is 0x33000000.
        std::uint32_t colour;
        // A value of 1 drops the flag for a given colour but keeps the colour bits: 0x00FF00 with
        // weight 3 gives 0x3300FF00, the pen of areas.
        int colourByLayer;
        int weight;
        // A value of 1 drops the weight flag and leaves the index at zero: colour 0x123456 gives
        // 0x60123456.
        int weightByLayer;
        std::uint32_t pen;
    } cases[] = {
        {0x0000FFu, 0, 3, 0, 0x730000FFu},   {0x00FF00u, 1, 3, 0, 0x3300FF00u},   {0x123456u, 0, 0, 1, 0x60123456u},
        {0xFFFFFFFFu, 0, 3, 0, 0x33000000u}, {0xFFFFFFFFu, 0, 0, 1, 0x20000000u}, {0xFFFFFFFFu, 1, 9, 0, 0x39000000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxDrawNASImport::NASPen(c.colour, c.colourByLayer, c.weight, c.weightByLayer), c.pen)
            << std::hex << c.colour << " " << c.weight;
}

// ---- Object types -------------------------------------------------------------------------------------------

TEST_F(KxDrawNASImportTest, ClassTypesCarryTheNASAttributes)
{
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|0")};
    tables.lineClasses = {QStringLiteral("AX_Gebaeude|255|1|1")};
    // The lists are empty: the types come from the class rows before any feature is looked at.
    ASSERT_EQ(Import(), 0);
    const KxObjectType* point = Types().GetObjectType(QStringLiteral("AX_Grenzpunkt"), 0, 1);
    ASSERT_NE(point, nullptr);
    // This order is also that of the values in a point's text, so changing one without the other
    // would put values under the wrong attribute.
    EXPECT_EQ(AttributesOf(*point),
              QStringList({QStringLiteral("Art"), QStringLiteral("Genauigkeitsstufe"),
                           QStringLiteral("Vertrauenswuerdigkeit"), QStringLiteral("Herkunft"),
                           QStringLiteral("Lagezuverlaessigkeit"), QStringLiteral("Vermarkungsart")}));
    EXPECT_EQ(point->GetShortDesc(), QStringLiteral("AX_Grenzpunkt"));
    EXPECT_EQ(point->GetDescription(), QStringLiteral("AX_Grenzpunkt"));
    EXPECT_EQ(point->GetLayerName(), QStringLiteral("AX_Grenzpunkt"));
    EXPECT_EQ(Types().GetDataSet(QStringLiteral("AX_Grenzpunkt"), -1)->GetScope(), KxObjectTypes::kTemporary);
    const KxObjectType* line = Types().GetObjectType(QStringLiteral("AX_Gebaeude"), 0, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(AttributesOf(*line), (QStringList{QStringLiteral("Datenerhebung"), QStringLiteral("Funktion")}));
    EXPECT_TRUE(Elements().empty()) << "no features, no elements";
}

TEST_F(KxDrawNASImportTest, ExistingClassTypeIsKept)
{
    // The type is put in before the import and deliberately has no attributes. A count still at 0
    // afterwards shows that the import adds neither attributes nor its own description to a type
    // it finds.
    auto own = std::make_unique<KxObjectType>();
    own->SetCode(QStringLiteral("AX_Gebaeude"), 0, 1);
    own->SetDescription(QStringLiteral("Gebäude"));
    ASSERT_TRUE(Types().AddObjectType(std::move(own), kNASTestScope));
    tables.lineClasses = {QStringLiteral("AX_Gebaeude|255|1|1")};
    ASSERT_EQ(Import(), 0);
    const KxObjectType* type = Types().GetObjectType(QStringLiteral("AX_Gebaeude"), 0, 1);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetDescription(), QStringLiteral("Gebäude"));
    EXPECT_EQ(type->GetAttributeCount(1), 0);
}

TEST_F(KxDrawNASImportTest, RowWithoutClassLeavesTheDefaultTypeAlone)
{
    tables.pointClasses = {QStringLiteral("|255|GP|25|0")};
    tables.lineClasses = {QStringLiteral("|255|1|1")};
    ASSERT_EQ(Import(), 0);
    const KxObjectType* standard = Types().GetObjectType(QString(), 0, 1);
    // Passes with no default type as well as with one that has no attributes; the null check comes
    // first because the lookup may find nothing.
    EXPECT_TRUE(!standard || standard->GetAttributeCount(1) == 0) << "no NAS attributes on the default type";
}

TEST_F(KxDrawNASImportTest, ObjectTypeThatCannotBeAddedEndsTheImport)
{
    tables.lineClasses = {QStringLiteral("AX_Gebaeude|255|1|1")};
    AddLine(QStringLiteral("AX_Gebaeude"), {{0, 0}, {10, 0}});
    // The type for the class row is needed before the first feature, so its failure leaves neither
    // an element nor a progress report behind.
    EXPECT_EQ(Import(99), -1) << "no such scope";
    EXPECT_TRUE(Elements().empty());
    EXPECT_TRUE(feedback.Percents().empty());
}

TEST_F(KxDrawNASImportTest, SuffixTypeThatCannotBeAddedEndsTheImportKeepingTheElements)
{
    tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
    tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|0")};
    // Both switches are off, so the row changes no look. What matters is the suffix "_V1000",
    // which needs an object type of its own.
    tables.accuracyRows = {QStringLiteral("V1000|0||0|0")};
    tables.pointOrder = QStringLiteral("V");
    // The class types exist already, so only the type of the suffix needs the scope.
    ASSERT_NE(Types().GetObjectType(QStringLiteral("AX_Weg"), 1, 1), nullptr);
    // With 1 as the second argument the lookup makes the missing type, since the test began with
    // an empty table. The import then finds both class types and has no need to add them to scope
    // 99.
    ASSERT_NE(Types().GetObjectType(QStringLiteral("AX_Grenzpunkt"), 1, 1), nullptr);
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {10, 0}});
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("1"), 1, 2).m_Marking = QStringLiteral("1000");
    EXPECT_EQ(Import(99), -1);
    ASSERT_EQ(Elements().size(), 1u) << "the line drawn before stays";
    EXPECT_EQ(Elements()[0]->nType, static_cast<std::uint32_t>(kDrawPolyline));
}

// ---- Texts --------------------------------------------------------------------------------------------------

TEST_F(KxDrawNASImportTest, TextTakesItsClassRow)
{
    // The row reads class, colour, font code, a value stored unchanged, a factor and the height in
    // tenths. Position, angle and alignment come from the record.
    tables.textClasses = {QStringLiteral("AX_Gebaeude|255|13|80|0.8|25")};
    tables.backgroundMode = 1;
    tagNASTEXT& text = AddText(QStringLiteral("AX_Gebaeude"), QStringLiteral("Rathaus"), 10, 20);
    text.m_Angle = 30.0;
    text.m_HorzAlign = QStringLiteral("rechtsbündig");
    text.m_VertAlign = QStringLiteral("oben");
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    tagDRAWDESC* e = Elements()[0];
    EXPECT_EQ(e->nType, static_cast<std::uint32_t>(kDrawText));
    EXPECT_EQ(Text(e), QStringLiteral("Rathaus"));
    EXPECT_EQ(LayerOf(e), QStringLiteral("AX_Gebaeude"));
    EXPECT_EQ(e->pLayer->GetPriority(), 3);
    // "oben" counts 3 in the tens and "rechtsbündig" 3 in the units.
    EXPECT_EQ(e->nInfo, 33u);
    EXPECT_EQ(KxDrawDesc::FontCode(e), 13u);
    EXPECT_EQ(e->dwPen, 0x400000FFu) << "texts are stored without the information bit";
    const double* d = KxDrawDesc::Slots(e);
    // In turn x, y, a zero, the height 25 as 2.5, the record's angle, then 0.8 and 80 from the
    // row, and last the 1 set as backgroundMode.
    EXPECT_EQ(std::vector<double>(d, d + 8), (std::vector<double>{10, 20, 0, 2.5, 30, 0.8, 80, 1}));
}

TEST_F(KxDrawNASImportTest, ParcelNumberTakesASlashAndTheSecondText)
{
    // The class name with the prefix needs a row of its own to be found, yet it counts as a parcel
    // like the name without it.
    tables.textClasses = {QStringLiteral("AX_Flurstueck|0|0|90|1|20"), QStringLiteral("adv:AX_Flurstueck|0|0|90|1|20"),
                          QStringLiteral("AX_Gebaeude|0|0|90|1|20")};
    tables.appendSecondText = 1;
    tagNASTEXT& parcel = AddText(QStringLiteral("AX_Flurstueck"), QStringLiteral("12-3"), 1, 1);
    parcel.m_Area = QStringLiteral("527");
    AddText(QStringLiteral("adv:AX_Flurstueck"), QStringLiteral("7-1-2"), 2, 2);
    AddText(QStringLiteral("AX_Gebaeude"), QStringLiteral("2-4"), 3, 3);
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(Text(elements[0]), QStringLiteral("12/3\n527"));
    // All hyphens are replaced, not just the first. This record has no second text, so no line
    // break is added although appendSecondText is on.
    EXPECT_EQ(Text(elements[1]), QStringLiteral("7/1/2"));
    EXPECT_EQ(Text(elements[2]), QStringLiteral("2-4")) << "only parcels";
    EXPECT_EQ(lists.texts[0]->m_Text, QStringLiteral("12/3")) << "the record is changed too";
}

TEST_F(KxDrawNASImportTest, SecondTextOnlyWhenAsked)
{
    tables.textClasses = {QStringLiteral("AX_Flurstueck|0|0|90|1|20")};
    AddText(QStringLiteral("AX_Flurstueck"), QStringLiteral("12"), 1, 1).m_Area = QStringLiteral("527");
    ASSERT_EQ(Import(), 0);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Text(Elements()[0]), QStringLiteral("12"));
}

TEST_F(KxDrawNASImportTest, TextsOfAnotherModelAreSkipped)
{
    tables.textClasses = {QStringLiteral("AX_Gebaeude|0|0|90|1|20")};
    tables.advModel = QStringLiteral("DKKM1000");
    // The record's models are a list separated by "|", and one match is enough. The fourth text is
    // skipped for another reason: its class has no row.
    AddText(QStringLiteral("AX_Gebaeude"), QStringLiteral("a"), 1, 1).m_Models = QStringLiteral("DLKM|DKKM1000");
    AddText(QStringLiteral("AX_Gebaeude"), QStringLiteral("b"), 1, 1).m_Models = QStringLiteral("DLKM");
    AddText(QStringLiteral("AX_Gebaeude"), QStringLiteral("c"), 1, 1);
    AddText(QStringLiteral("AX_Strasse"), QStringLiteral("d"), 1, 1);
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(Text(elements[0]), QStringLiteral("a"));
    EXPECT_EQ(Text(elements[1]), QStringLiteral("c")) << "a text of no model is drawn";
}

// Vertical value (tens) and horizontal value (units); a missing or unknown value counts as middle or centre.
TEST(KxDrawNASImportAlignTest, AlignmentCodeOfTheTwoValues)
{
    // The code is ten times the vertical value plus the horizontal one: Basis 1, mitte 2, oben 3,
    // and left 1, centre 2, right 3. "LINKS" with "mitte" gives 21. Case does not matter, but the
    // whole word must match: "obenauf" is not read as oben and falls back to 2.
    const struct
    {
        const char* horizontal;
        const char* vertical;
        int code;
    } cases[] = {
        {"linksbündig", "Basis", 11},
        {"zentrisch", "Basis", 12},
        {"rechtsbündig", "Basis", 13},
        {"LINKS", "mitte", 21},
        {"Zentrisch", "MITTE", 22},
        {"rechts", "Oben", 33},
        {"", "", 22},
        {"", "Basis", 12},
        {"", "oben", 32},
        {"linksbündig", "", 21},
        {"rechtsbündig", "", 23},
        {"zentrisch", "", 22},
        {"mittig", "unten", 22},
        {"link", "Basislinie", 22},
        {"zentrischer", "obenauf", 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxDrawNASImport::TextAlignCode(QString::fromUtf8(c.horizontal), QString::fromUtf8(c.vertical)),
                  c.code)
            << c.horizontal << " / " << c.vertical;
}

// ---- Filters, progress and cancel ---------------------------------------------------------------------------

class KxDrawNASImportMixTest : public KxDrawNASImportTest
{
protected:
    // One class row for each kind of feature, so a single import runs through lines, points and
    // texts. AX_Weg serves lines and texts from separate tables.
    void SetUp() override
    {
        KxDrawNASImportTest::SetUp();
        tables.pointClasses = {QStringLiteral("AX_Grenzpunkt|255|GP|25|0")};
        tables.lineClasses = {QStringLiteral("AX_Weg|255|1|1")};
        tables.textClasses = {QStringLiteral("AX_Weg|0|0|90|1|20")};
    }
};

TEST_F(KxDrawNASImportMixTest, OnlyRecordsOfTheNamedFileAreDrawn)
{
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {1, 1}}, {}, kNASOtherFile);
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {2, 2}});
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("other"), 5, 5, kNASOtherFile);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("mine"), 6, 6);
    // The same file name in lower case does not count as the same file, so this point is not
    // drawn.
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("case"), 7, 7, kNASTestFile.toLower());
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("other"), 1, 1, kNASOtherFile);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("mine"), 1, 1);
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    // The end at x = 2 tells the wanted line from that of the other file, which ends at 1.
    EXPECT_EQ(RealVertices(elements[0]).back().x, 2.0);
    EXPECT_TRUE(Text(elements[1]).startsWith(QStringLiteral("mine|")));
    EXPECT_EQ(Text(elements[2]), QStringLiteral("mine"));
}

TEST_F(KxDrawNASImportMixTest, AreaOfInterestAndUnsetCoordinatesSkipFeatures)
{
    tables.area.SetRect(0, 0, 100, 100);
    AddLine(QStringLiteral("AX_Weg"), {{150, 50}, {50, 50}}); // one vertex inside: drawn
    // Both vertices lie outside, so the line is dropped.
    AddLine(QStringLiteral("AX_Weg"), {{150, 50}, {150, 150}});
    // Two vertices lie inside the area, which would be enough to draw the line. The one unset
    // coordinate still drops all of it, so no vertex is left out silently.
    AddLine(QStringLiteral("AX_Weg"), {{10, 10}, {1e100, 20}, {30, 30}});
    // The border belongs to the area: (100, 100) and the text at (0, 0) are drawn, while 100.01 is
    // already outside.
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("in"), 100, 100);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("out"), 100.01, 100);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("in"), 0, 0);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("out"), -1, 0);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("unset"), 1, 1e100);
    ASSERT_EQ(Import(), 0);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(RealVertices(elements[0]).front().x, 150.0);
    EXPECT_TRUE(Text(elements[1]).startsWith(QStringLiteral("in|")));
    EXPECT_EQ(Text(elements[2]), QStringLiteral("in"));
}

TEST_F(KxDrawNASImportMixTest, ProgressCountsTheDrawnFeaturesOfAllLists)
{
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {1, 1}});
    AddLine(QStringLiteral("AX_Fluss"), {{0, 0}, {1, 1}}); // no class row: not counted
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("1"), 5, 5);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("2"), 5, 5, kNASOtherFile);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("3"), 6, 6);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("t"), 1, 1);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("u"), 1, 1);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("v"), 1, 1);
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(Elements().size(), 6u);
    // The lists hold 2 + 3 + 3 = 8 records, so one feature is worth 12.5 percent. Reports come for
    // drawn features, and as two records are skipped, the last one says 75 and not 100.
    EXPECT_EQ(feedback.Percents(), (QList<double>{12.5, 25.0, 37.5, 50.0, 62.5, 75.0}));
}

TEST_F(KxDrawNASImportMixTest, CancelKeepsTheElementsDrawnSoFar)
{
    AddLine(QStringLiteral("AX_Weg"), {{0, 0}, {1, 1}});
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("1"), 5, 5);
    AddPoint(QStringLiteral("AX_Grenzpunkt"), QStringLiteral("2"), 6, 6);
    AddText(QStringLiteral("AX_Weg"), QStringLiteral("t"), 1, 1);
    // With four records a step is 25 percent. The second report, at 50, answers with cancel; the
    // feature it belongs to has already been drawn, so the line and the first point remain and the
    // second point and the text are not reached.
    feedback.StopAtProgress(2);
    // A cancel gives the same result as a failure, so a caller cannot tell the two apart by the
    // return value.
    EXPECT_EQ(Import(), -1);
    EXPECT_EQ(feedback.Percents(), (QList<double>{25.0, 50.0})) << "no progress after the cancel";
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->nType, static_cast<std::uint32_t>(kDrawPolyline));
    EXPECT_EQ(elements[1]->nType, static_cast<std::uint32_t>(kDrawSymbol));
}
} // namespace
