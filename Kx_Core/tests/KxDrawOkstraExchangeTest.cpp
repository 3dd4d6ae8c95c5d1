// KxDrawOkstraExchange through KxDrawBase::LoadOkstraFile and SaveOkstraFile: each kind of plan object drawn by
// its mapping (sizes, rotations, pens, line types, patterns, heights), the tree object type with its attribute
// slots, slopes; the export's lookup by layer and by layer and resource, its pass order and progress, the values
// handed to the file, cancel and failures. The class library is the test double KxOklabiTestSession; the
// application's tables are those of a core-services object of the test.

#include "okstra/KxDrawOkstraExchange.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "okstra/KxOkstraFile.h"

#include "KxOklabiTestSession.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace
{
using KxDrawDesc::Slots;

// Marks a value the plan object does not carry. The tests put it into a size, a rotation, a text
// height or a point's x and expect the mapping's value, or no drawing at all for the x. It differs
// from 0.0, which counts as given for a rotation.
constexpr double kOkstraTestMissing = 1e100;

// The position (100, 200, 55.5) and the name P7 are fixed, because
// PointSizeAndRotationComeFromThePointOrTheMapping checks them literally. Size and rotation may be
// kOkstraTestMissing; absolute 1 means the size is taken as it is, 0 that it is converted by the
// drawing's scale.
OK_PLANPOINT OkstraTestPoint(const char* key, double size, int absolute, double rotation)
{
    OK_PLANPOINT point;
    point.key = QString::fromUtf8(key);
    point.name = QStringLiteral("P7");
    point.x = 100.0;
    point.y = 200.0;
    point.z = 55.5;
    point.size = size;
    point.absoluteSize = absolute;
    point.rotation = rotation;
    return point;
}

tagPOLYVERTEX OkstraTestVertex(double x, double y, double z = 0.0)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// An open line of three vertices that also serves as an area border. The heights differ on
// purpose: 1e100 is a height not given, 4 is a real one and the last is the default 0, so a test
// can see that only the first is replaced.
OK_PLANLINE OkstraTestLine(const char* key)
{
    return {QString::fromUtf8(key),
            {OkstraTestVertex(0, 0, 1e100), OkstraTestVertex(10, 0, 4), OkstraTestVertex(10, 10)}};
}

// Builds a mapping table from plan object key (import) or layer key (export) to mapping text, with
// each row switched on. A test that needs a disabled row sets its second to false afterwards. A
// key listed twice keeps the later text.
KxOkstraCodeMap OkstraTestTable(std::initializer_list<std::pair<const char*, const char*>> enabled)
{
    KxOkstraCodeMap table;
    for (const auto& entry : enabled)
        table[QString::fromUtf8(entry.first)] = {QString::fromUtf8(entry.second), true};
    return table;
}

class KxDrawOkstraExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Install hands back the services that were active until now; TearDown needs that pointer
        // to put them back.
        previousServices = KxCoreServices::Install(&services);
        draw.SetLayers(&layers);
        draw.SetLineTypes(&lineTypes);
        auto wall = std::make_unique<KxLayer>(QStringLiteral("MAUER"), KxLayer::kPlain);
        wall->SetColor(0x00336699u);
        wall->SetWeight(5);
        // The layers take ownership of MAUER, so its colour and weight have to be set before this
        // call. The pen words expected in LinePenAndLineTypeFollowTheMappingOrTheLayer are derived
        // from this colour, 0x336699.
        layers.AddLayer(std::move(wall), -1);
        inputPath = dir.filePath(QStringLiteral("plan.xml"));
        QFile input(inputPath);
        ASSERT_TRUE(input.open(QIODevice::WriteOnly));
        // An empty root element is enough, since the plan objects come from the session's
        // planToRead and not from this text. The QFile goes out of scope at the end of SetUp,
        // which flushes and closes it before a test opens the path.
        input.write("<okstra/>");
    }

    // Empties the drawing while the fixture's own services are still installed, then reinstalls
    // the earlier ones. Without the second step the installed pointer would still name this
    // fixture's member after the fixture is destroyed, and the next test would run into it.
    void TearDown() override
    {
        draw.Clear(1);
        KxCoreServices::Install(previousServices);
    }

    /// x scale 0.001 (0.1 plan units per UTM unit), UTM origin (1000, 2000).
    void SetScale(double planPerUtm)
    {
        // Entries 0 and 1 are the UTM origin, 2 and 5 the same factor for x and y; the zeros
        // between them mean no rotation. A plan value p therefore lies at origin + p / planPerUtm:
        // with 0.1, x = 5 becomes 1000 + 50 = 1050. The x scale used for sizes is planPerUtm /
        // 100, so 0.2 gives 0.002.
        const double params[6] = {1000.0, 2000.0, planPerUtm, 0.0, 0.0, planPerUtm};
        draw.SetTransParams(params);
    }

    /// Draws the plan objects of the double's file by the tables; the drawing is flushed afterwards.
    std::int64_t Import(const KxOkstraImportTables& tables)
    {
        // The caller must have a KxOklabiTestSession alive with its planToRead filled before
        // calling this. The drawing is not emptied first, so a second import in the same test adds
        // to the first unless draw.Clear is called in between.
        KxOkstraFile file(true, true, true, true, &feedback);
        EXPECT_EQ(file.OpenFile(inputPath, 1), 1);
        const std::int64_t drawn = draw.LoadOkstraFile(&file, tables);
        // Finishes the element still being built, so that Elements sees the last object too. The
        // count was taken before and is not changed by this.
        draw.Close();
        return drawn;
    }

    // Type 0 selects elements of any kind. The result keeps the drawing's list order, and the
    // tests rely on it by comparing element i with case i. The pointers still belong to the
    // drawing and must not be used after draw.Clear.
    std::vector<tagDRAWDESC*> Elements(unsigned type) const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            if (type == 0 || e->nType == type) list.push_back(e);
        return list;
    }

    // An element without text gives an empty string, so a comparison fails with a readable message
    // instead of reading through a null pointer. For symbols the text is the name, followed by the
    // object information if there is any, parted by '|'.
    static QString TextOf(tagDRAWDESC* e)
    {
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    static QString LayerOf(const tagDRAWDESC* e) { return e->pLayer ? e->pLayer->GetName() : QString(); }

    KxOkstraSaveHeader Header() const
    {
        KxOkstraSaveHeader header;
        header.path = dir.filePath(QStringLiteral("neu.xml"));
        // The export splits this at the dot and reads both parts as numbers, so "1.014" is
        // expected in the file's output as major 1 and minor 14, without the leading zero.
        header.schemaVersion = QStringLiteral("1.014");
        header.fblCatalogue = QStringLiteral("Alle");
        header.fblMajor = 2;
        header.fblMinor = 1;
        header.description = QStringLiteral("Lageplan");
        header.author = QStringLiteral("Anna");
        header.organisation = QStringLiteral("Amt");
        header.authorisation = QStringLiteral("frei");
        return header;
    }

    // Puts one symbol on the named layer at height 3.0, which the export test expects unchanged.
    // The info text, if given, starts with the object type's code and goes on with the attribute
    // values, as in "MAUER|Beton|2m"; a null pointer leaves the symbol without object information.
    void AddSymbolOn(const char* layer, const char* symbol, double x, double y, double size, double angle,
                     const QString& name = QString(), const QString* info = nullptr)
    {
        draw.SetLayer(QString::fromUtf8(layer), KxDrawBase::kLayerDefault);
        draw.AddSymbol(QString::fromUtf8(symbol), x, y, size, angle, 3.0, &name, info);
    }

    // Draws one polyline, or one area if a pattern is given. A null lineType means the layer's
    // line type, which the export looks up under VONLAYER. The pass fixture calls this in turn
    // with and without a pattern and expects 100 elements of each kind, so a pattern must not
    // carry over to the next line.
    void AddLineOn(const char* layer, const char* lineType, std::initializer_list<std::pair<double, double>> xy,
                   KxPattern* pattern = nullptr)
    {
        // The layer is set before line style and pattern, so these are set for an element of that
        // layer. The cast in the else branch below picks the overload taking a line type pointer
        // rather than a name.
        draw.SetLayer(QString::fromUtf8(layer), KxDrawBase::kLayerDefault);
        if (lineType)
            draw.SetLineStyle(QString::fromUtf8(lineType), 1.0);
        else
            draw.SetLineStyle(static_cast<KxLineType*>(nullptr), 1.0);
        if (pattern) draw.SetPattern(pattern, 1.0, 0.0, 1);
        bool first = true;
        for (const auto& [x, y] : xy) {
            // The last argument is 0 for the vertex that begins the line and 1 for the ones joined
            // to it; passing 0 again would begin anew instead of going on.
            draw.AddToLine(x, y, first ? 0 : 1);
            first = false;
        }
        // Ends the polyline here, so that the next helper call begins an element of its own.
        draw.Close();
    }

    // The align value holds both directions as horizontal + 10 x vertical: 23 is horizontal 3 and
    // vertical 2, and the export is expected to take it apart again into these two numbers.
    void AddTextOn(const char* layer, int font, int align, double x, double y, double height, double angle)
    {
        draw.SetLayer(QString::fromUtf8(layer), KxDrawBase::kLayerDefault);
        draw.SetFont(font, 1.0, 90.0);
        draw.SetTextAlign(align);
        draw.AddText(x, y, height, QStringLiteral("Haus"), angle);
    }

    // Adds a slope between two parallel lines of length 10, the upper at y0 and the lower at y0 +
    // 5. In UTM with scale 0.1 and y0 = 0 the lower line lies at y = 2000 + 50 = 2050, which
    // ExportTreesAndSlopes checks.
    void AddSlopeOn(const char* layer, double y0)
    {
        draw.SetLayer(QString::fromUtf8(layer), KxDrawBase::kLayerDefault);
        tagDRAWDESC* upper =
            KxDrawBase::CreateItemFromVertices({OkstraTestVertex(0, y0), OkstraTestVertex(10, y0)}, kDrawPolyline, 0);
        tagDRAWDESC* lower = KxDrawBase::CreateItemFromVertices(
            {OkstraTestVertex(0, y0 + 5), OkstraTestVertex(10, y0 + 5)}, kDrawPolyline, 0);
        draw.AddElement(KxDrawBase::CreateSlope(upper, lower, 2.0, 0.5, 1, kPenInfo, nullptr, 1.0), 1);
        // The two border items were only the input for CreateSlope and never entered the drawing,
        // so they are released here. The slope itself belongs to the drawing since AddElement.
        KxDrawBase::FreeElement(upper);
        KxDrawBase::FreeElement(lower);
    }

    // Looks up the pattern in the fixture's services, so it is valid only after SetUp has
    // installed them. The import test compares the pointer itself with the area's pattern, not
    // just the name.
    KxPattern* Standard() { return services.GetPatterns()->GetPattern(QStringLiteral("STANDARD"), 0, -1); }

    // Declared first, so it is built before the other members and destroyed after them, when
    // drawing, layers and line types are already gone.
    KxCoreServices services;
    KxCoreServices* previousServices = nullptr;
    // The folder and all files written into it are deleted with this member, at the end of each
    // test.
    QTemporaryDir dir;
    QString inputPath;
    KxLayers layers{1};
    KxLineTypes lineTypes{1};
    // Declared after layers and lineTypes because it is given their addresses in SetUp; in this
    // order it is destroyed before them.
    KxDrawBase draw;
    KxRecordingFeedback feedback;
};

// The attribute names in slot order, as the import must create them for OKSTRA_BAUM. The position
// matters, not just the name: Baumart is slot 2, Stammumfang slot 3 and Schutzstatus slot 18, and
// the expected object information texts count their separators by it.
const char* const kOkstraTestTreeAttributes[] = {"Lage",
                                                 "Baumgattung",
                                                 "Baumart",
                                                 "Stammumfang",
                                                 "Stammdurchmesser",
                                                 "Kronendurchmesser",
                                                 "Wurzelhalsdurchmesser",
                                                 "Stammhoehe",
                                                 "Baumhoehe",
                                                 "Baumscheibe",
                                                 "Pflanzjahr",
                                                 "gefaellt",
                                                 "Datum_der_Faellung",
                                                 "letzte_Baumschau",
                                                 "Schiefstand",
                                                 "Zustandsbeurteilung",
                                                 "Lagebeschreibung",
                                                 "Bestandstatus",
                                                 "Schutzstatus"};
} // namespace

// ---- Import ------------------------------------------------------------------------------------------------

TEST_F(KxDrawOkstraExchangeTest, ADrawingExportedThroughTheClassLibraryIsDrawnBackAsItWas)
{
    // This test uses the library double with a folder of its own instead of a KxOklabiTestSession,
    // so the export really writes a file and the import reads that same file back.
    KxOklabiDouble library;
    ASSERT_TRUE(library.UseFolders(dir.filePath(QStringLiteral("oklabi")), {"1014"}));
    KxOkstraFile::SetEnvironment({});
    SetScale(0.1);
    AddSymbolOn("P", "SYM", 5, 7, 0.5, 45.0, QStringLiteral("P1"));
    AddTextOn("T", 12, 23, 1, 2, 0.25, 90);
    AddLineOn("L", nullptr, {{0, 0}, {10, 0}, {10, 4}});
    KxOkstraExportTables out;
    out.points = OkstraTestTable({{"P", "Punkt"}});
    out.texts = OkstraTestTable({{"T", "Text"}});
    out.lines = OkstraTestTable({{"L", "Linie"}});
    const KxOkstraSaveHeader header = Header();
    ASSERT_EQ(draw.SaveOkstraFile(header, out, false, feedback), 1) << feedback.Messages().join(u'|').toStdString();
    // The exported elements have to go first; otherwise the counts below would find them next to
    // the imported ones.
    draw.Clear(1);

    KxOkstraImportTables in;
    // The mappings carry values unlike those drawn: size 9 and rotation 0 against 0.5 and 45, and
    // text height 99 against 0.25. If the import fell back on the mapping although the file has
    // the value, the checks below would show it.
    in.points = OkstraTestTable({{"Punkt", "P|SYM|255|9|0"}});
    in.texts = OkstraTestTable({{"Text", "T|12|255|99"}});
    in.lines = OkstraTestTable({{"Linie", "L|Von Layer|255|1"}});
    // The Import helper is not used because it opens inputPath; here the file just written is
    // wanted. The expected result 3 is one symbol, one text and one line.
    KxOkstraFile file(true, true, true, true, &feedback);
    ASSERT_EQ(file.OpenFile(header.path, 1), 1);
    EXPECT_EQ(draw.LoadOkstraFile(&file, in), 3);
    draw.Close();
    // The import draws in UTM coordinates: plan (5, 7) is (1050, 2070) from the origin (1000, 2000).
    const auto symbols = Elements(kDrawSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    const double* s = Slots(symbols[0]);
    EXPECT_NEAR(s[0], 1050.0, 1e-9);
    EXPECT_NEAR(s[1], 2070.0, 1e-9);
    EXPECT_NEAR(s[3], 0.5, 1e-12) << "the symbol's own size, not the mapping's";
    EXPECT_NEAR(s[4], 45.0, 1e-6) << "degrees through radians and back";
    const auto texts = Elements(kDrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(TextOf(texts[0]), QStringLiteral("Haus"));
    EXPECT_NEAR(Slots(texts[0])[KxDrawDesc::kTextHeight], 0.25, 1e-12);
    EXPECT_NEAR(Slots(texts[0])[KxDrawDesc::kTextAngle], 90.0, 1e-6);
    const auto lines = Elements(kDrawPolyline);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(lines[0], vertices, 1);
    ASSERT_EQ(vertices.size(), 3u);
    // The plan vertex (10, 4) divided by 0.1 and moved by the origin gives (1100, 2040). The
    // import does not convert back into plan units, unlike the export, which returns the drawing
    // to them.
    EXPECT_NEAR(vertices[2].x, 1100.0, 1e-9);
    EXPECT_NEAR(vertices[2].y, 2040.0, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxDrawOkstraExchangeTest, PointSizeAndRotationComeFromThePointOrTheMapping)
{
    struct Case
    {
        double size;
        int absolute;
        double rotation;
        double expectedSize;
        double expectedRotation;
    };
    // x scale 0.001: a size in metres becomes size x 0.001 x 100 plan units.
    const Case cases[] = {
        {2.5, 1, 30.0, 2.5, 30.0},
        {2.5, 0, kOkstraTestMissing, 0.25, 45.0},
        {kOkstraTestMissing, 0, 0.0, 3.0, 0.0},
        {kOkstraTestMissing, 1, kOkstraTestMissing, 3.0, 45.0},
    };
    SetScale(0.1);
    KxOklabiTestSession session;
    for (const Case& c : cases)
        session.planToRead.points.push_back(OkstraTestPoint("Grenzpunkt", c.size, c.absolute, c.rotation));
    KxOkstraImportTables tables;
    // The fields are layer, symbol, pen, size and rotation. The pen is written in decimal:
    // 1073742079 is 0x400000FF, that is bit 30 for an own colour plus the colour 0xFF, and it must
    // arrive in the element bit for bit.
    tables.points = OkstraTestTable({{"Grenzpunkt", "PUNKTE|GP|1073742079|3|45"}});
    EXPECT_EQ(Import(tables), 4);
    const auto symbols = Elements(kDrawSymbol);
    ASSERT_EQ(symbols.size(), 4u);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const double* d = Slots(symbols[i]);
        EXPECT_DOUBLE_EQ(d[3], cases[i].expectedSize) << i;
        EXPECT_DOUBLE_EQ(d[4], cases[i].expectedRotation) << i;
        EXPECT_EQ(d[0], 100.0);
        EXPECT_EQ(d[1], 200.0);
        EXPECT_EQ(d[2], 55.5);
        EXPECT_EQ(TextOf(symbols[i]), QStringLiteral("P7")) << "the name, no object information";
        EXPECT_EQ(LayerOf(symbols[i]), QStringLiteral("PUNKTE"));
        EXPECT_EQ(symbols[i]->dwPen, 0x400000FFu) << "the mapping's pen word";
        EXPECT_EQ(KxDrawResources::SymbolName(static_cast<const KxSymbol*>(symbols[i]->pResource)),
                  QStringLiteral("GP"));
    }
}

// Covers the ways an object is left out: its key is disabled, its key is not in the table, or it
// has no position. None of these may raise the returned count or leave an element behind.
TEST_F(KxDrawOkstraExchangeTest, MissingAndDisabledKeysAreNotDrawn)
{
    KxOklabiTestSession session;
    session.planToRead.points = {OkstraTestPoint("an", 1, 1, 0), OkstraTestPoint("aus", 1, 1, 0),
                                 OkstraTestPoint("fremd", 1, 1, 0), OkstraTestPoint("an", 1, 1, 0)};
    session.planToRead.points.back().x = kOkstraTestMissing; // no position: nothing to draw
    session.planToRead.lines = {OkstraTestLine("aus"), OkstraTestLine("an")};
    session.planToRead.texts.resize(2);
    session.planToRead.texts[0].key = QStringLiteral("fremd");
    session.planToRead.texts[1].key = QStringLiteral("aus");
    session.planToRead.trees.resize(2);
    session.planToRead.slopes.push_back(
        {{OkstraTestVertex(0, 0), OkstraTestVertex(1, 0)}, {OkstraTestVertex(0, 1), OkstraTestVertex(1, 1)}});
    KxOkstraImportTables tables;
    tables.points = OkstraTestTable({{"an", "A|GP|0|1|0"}, {"aus", "B|GP|0|1|0"}});
    tables.points[QStringLiteral("aus")].second = false;
    tables.lines = OkstraTestTable({{"an", "A|Von Layer|0|Von Layer"}, {"aus", "B|Von Layer|0|Von Layer"}});
    tables.lines[QStringLiteral("aus")].second = false;
    tables.texts = OkstraTestTable({{"aus", "A|0|0|25"}});
    tables.texts[QStringLiteral("aus")].second = false;
    // Only the first entry (smallest key) of the tree and slope tables counts.
    tables.trees = OkstraTestTable({{"A", "A|BAUM|0|5|0"}, {"B", "A|BAUM|0|5|0"}});
    tables.trees[QStringLiteral("A")].second = false;
    tables.slopes = OkstraTestTable({{"A", "A|Von Layer|0|Von Layer|0.5|1|6|1"}, {"B", "A|1|0|1|0.5|1|6|1"}});
    tables.slopes[QStringLiteral("A")].second = false;

    // The two are the first point and the second line, both with the key "an". The last point has
    // an enabled key as well but no x, so it is neither drawn nor counted.
    EXPECT_EQ(Import(tables), 2);
    ASSERT_EQ(Elements(0).size(), 2u);
    EXPECT_EQ(Elements(kDrawSymbol).size(), 1u);
    EXPECT_EQ(Elements(kDrawPolyline).size(), 1u);
    for (tagDRAWDESC* e : Elements(0))
        EXPECT_EQ(LayerOf(e), QStringLiteral("A"));
    // With the tree row disabled, the import must not register its object type either; the type
    // comes into being only together with drawn trees.
    EXPECT_EQ(services.GetObjectTypes()->GetObjectType(QStringLiteral("OKSTRA_BAUM"), 0, 1), nullptr);
}

// Row by row: without own values the pen is bit 29 plus the layer's colour. 1073742079
// (0x400000FF) adds bit 30 and its own colour. A weight in the mapping sets bit 28 and puts its
// index into bits 24 to 27: 0.35 gives 4, 0.65 gives 6 and "1 Pixel" gives 0. The layer's weight
// index 5 does not appear in the pen, because a weight "Von Layer" leaves these bits clear.
TEST_F(KxDrawOkstraExchangeTest, LinePenAndLineTypeFollowTheMappingOrTheLayer)
{
    struct Case
    {
        const char* mapping;
        std::uint32_t pen;
        const char* lineType; ///< null: the layer's
    };
    // Layer MAUER: colour 0x336699, weight index 5. Bits: 30 own colour, 29 pen information, 28 own weight.
    const Case cases[] = {
        {"MAUER|Von Layer|0|Von Layer", 0x20336699u, nullptr},
        {"MAUER|Von Layer|1073742079|Von Layer", 0x600000FFu, nullptr},
        {"MAUER|STRICH|0|0.35", 0x34336699u, "STRICH"},
        {"MAUER|STRICH|1073741825|1 Pixel", 0x70000001u, "STRICH"},
        {"MAUER|Von Layer|0|0.65", 0x36336699u, nullptr},
    };
    KxOklabiTestSession session;
    KxOkstraImportTables tables;
    int key = 0;
    for (const Case& c : cases) {
        // Each case gets a key of its own, "1" to "5", so that five otherwise equal lines find
        // five different rows. The elements come back in the order of the lines in the plan, which
        // lets the loop below compare by index.
        const QString name = QString::number(++key);
        session.planToRead.lines.push_back(OkstraTestLine(""));
        session.planToRead.lines.back().key = name;
        tables.lines[name] = {QString::fromUtf8(c.mapping), true};
    }
    EXPECT_EQ(Import(tables), 5);
    const auto lines = Elements(kDrawPolyline);
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->dwPen, cases[i].pen) << cases[i].mapping;
        if (cases[i].lineType) {
            EXPECT_EQ(KxDrawResources::LineTypeName(static_cast<const KxLineType*>(lines[i]->pResource)),
                      QString::fromUtf8(cases[i].lineType));
        } else {
            // A null resource is how an element says that it follows its layer; the import must
            // not store the layer's line type in the element itself.
            EXPECT_EQ(lines[i]->pResource, nullptr) << cases[i].mapping;
        }
        EXPECT_EQ(LayerOf(lines[i]), QStringLiteral("MAUER"));
    }
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(lines[0], vertices, 1);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].z, 0.0) << "a missing height is drawn as 0";
    EXPECT_EQ(vertices[1].z, 4.0);
    EXPECT_EQ(vertices[2].x, 10.0);
    EXPECT_EQ(vertices[2].y, 10.0);
}

// Both objects have the same border and differ in the pattern name. An unknown pattern costs the
// object its filling but not its border, so it is still drawn and counted, and the result is 2.
TEST_F(KxDrawOkstraExchangeTest, AnAreaWhosePatternIsMissingStaysAPlainPolyline)
{
    KxOklabiTestSession session;
    session.planToRead.areas = {OkstraTestLine("Beet"), OkstraTestLine("Rasen")};
    KxOkstraImportTables tables;
    tables.areas = OkstraTestTable({{"Beet", "FLAECHE|Von Layer|0|Von Layer|STANDARD|2|30"},
                                    {"Rasen", "FLAECHE|Von Layer|0|Von Layer|GIBTSNICHT|2|30"}});
    EXPECT_EQ(Import(tables), 2);
    const auto all = Elements(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->nType, unsigned(kDrawArea));
    EXPECT_EQ(KxDrawBase::GetAreaPattern(all[0]), Standard());
    EXPECT_EQ(KxDrawBase::GetPatternFactor(all[0]), 2.0);
    EXPECT_EQ(all[1]->nType, unsigned(kDrawPolyline));
    EXPECT_EQ(services.GetPatterns()->GetPattern(QStringLiteral("GIBTSNICHT"), 0, -1), nullptr)
        << "the import does not create the pattern";
}

// The text's height is used if it is above zero, otherwise the mapping's. Absolute: 2.0 / 10 =
// 0.2. By scale: 2.0 x 0.002 x 100 = 0.4. Not given, or 0 even with the absolute flag: 25 / 10 =
// 2.5. A colour of 0 counts as not given and leaves the mapping's pen 255 (0xFF); any other, as
// 0x00FF00 here, is taken with bit 30 set.
TEST_F(KxDrawOkstraExchangeTest, TextHeightColourFontAndAlignment)
{
    struct Case
    {
        double height;
        int absolute;
        std::uint32_t colour;
        double expectedHeight;
        std::uint32_t expectedPen;
    };
    // x scale 0.002; the mapping's height 25 tenths; the element gets a tenth of the height.
    const Case cases[] = {
        {2.0, 1, 0, 0.2, 0x000000FFu},
        {2.0, 0, 0x00FF00u, 0.4, 0x4000FF00u},
        {kOkstraTestMissing, 0, 0, 2.5, 0x000000FFu},
        {0.0, 1, 0, 2.5, 0x000000FFu},
    };
    SetScale(0.2);
    KxOklabiTestSession session;
    for (const Case& c : cases) {
        OK_PLANTEXT text;
        // No height above sea level is set on the text, and the element's third coordinate is
        // expected to be 0 in that case.
        text.key = QStringLiteral("Hausnummer");
        text.text = QStringLiteral("12a");
        text.x = 5.0;
        text.y = 6.0;
        text.height = c.height;
        text.absoluteSize = c.absolute;
        text.rotation = 30.0;
        text.horizontalAlignment = 2;
        text.verticalAlignment = 3;
        text.colour = c.colour;
        session.planToRead.texts.push_back(text);
    }
    KxOkstraImportTables tables;
    tables.texts = OkstraTestTable({{"Hausnummer", "SCHRIFT|13|255|25"}});
    EXPECT_EQ(Import(tables), 4);
    const auto texts = Elements(kDrawText);
    ASSERT_EQ(texts.size(), 4u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double* d = Slots(texts[i]);
        EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextHeight], cases[i].expectedHeight) << i;
        EXPECT_EQ(texts[i]->dwPen, cases[i].expectedPen) << i;
        EXPECT_EQ(texts[i]->nInfo, 32u) << "horizontal + 10 x vertical";
        EXPECT_EQ(KxDrawDesc::FontCode(texts[i]), 13u);
        EXPECT_EQ(d[KxDrawDesc::kTextAngle], 30.0);
        EXPECT_EQ(d[KxDrawDesc::kTextBackMode], 1.0) << "no background";
        EXPECT_EQ(d[KxDrawDesc::kTextX + 2], 0.0) << "a missing height is drawn as 0";
        EXPECT_EQ(TextOf(texts[i]), QStringLiteral("12a"));
        EXPECT_EQ(LayerOf(texts[i]), QStringLiteral("SCHRIFT"));
    }
}

// Trees get running names from BAUM_00001 on, in plan order and without regard to their
// attributes. An attribute name the type does not know, here "Unbekannt", is dropped silently and
// must not shift the others.
TEST_F(KxDrawOkstraExchangeTest, TreesAreNumberedAndCarryTheirAttributes)
{
    KxOklabiTestSession session;
    session.planToRead.trees.resize(3);
    for (std::size_t i = 0; i < 3; ++i) {
        session.planToRead.trees[i].x = 10.0 * static_cast<double>(i);
        session.planToRead.trees[i].y = 20.0;
    }
    session.planToRead.trees[0].attributes = {{QStringLiteral("Baumart"), QStringLiteral("Linde")},
                                              {QStringLiteral("Stammumfang"), QStringLiteral("1.20")},
                                              {QStringLiteral("Unbekannt"), QStringLiteral("x")}};
    session.planToRead.trees[2].attributes = {{QStringLiteral("Schutzstatus"), QStringLiteral("geschützt")}};
    KxOkstraImportTables tables;
    tables.trees = OkstraTestTable({{"Trees", "BAEUME|BAUM|0|5|15"}});
    EXPECT_EQ(Import(tables), 3);

    const auto symbols = Elements(kDrawSymbol);
    ASSERT_EQ(symbols.size(), 3u);
    // One separator precedes each of the 19 values. Here four stand before and within
    // "||Linde|1.20" (slots 0 to 3), and 15 more follow for the empty slots 4 to 18, so 4 + 15 =
    // 19. The third tree has all 19 in front of its value, because Schutzstatus is the last slot.
    EXPECT_EQ(TextOf(symbols[0]), QStringLiteral("BAUM_00001|OKSTRA_BAUM|||Linde|1.20") + QString(15, u'|'));
    EXPECT_EQ(TextOf(symbols[1]), QStringLiteral("BAUM_00002|OKSTRA_BAUM") + QString(19, u'|'));
    EXPECT_EQ(TextOf(symbols[2]),
              QStringLiteral("BAUM_00003|OKSTRA_BAUM") + QString(19, u'|') + QStringLiteral("geschützt"));
    for (tagDRAWDESC* e : symbols) {
        // A tree mapping gives its size in tenths, so 5 is drawn as 0.5; a point mapping's size 3
        // is drawn as 3.0.
        EXPECT_DOUBLE_EQ(Slots(e)[3], 0.5) << "the size in tenths";
        EXPECT_EQ(Slots(e)[4], 15.0);
        EXPECT_EQ(LayerOf(e), QStringLiteral("BAEUME"));
    }
    EXPECT_EQ(Slots(symbols[2])[0], 20.0);

    KxObjectType* type = services.GetObjectTypes()->GetObjectType(QStringLiteral("OKSTRA_BAUM"), 0, 1);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->GetAttributeCount(1), 19);
    for (int i = 0; i < 19; ++i) {
        QString name;
        type->GetAttributeName(i, &name, 1, 0);
        EXPECT_EQ(name, QString::fromUtf8(kOkstraTestTreeAttributes[i]));
    }
    EXPECT_EQ(type->GetLayerName(), QStringLiteral("BAEUME"));
    // The start values differ from the expected 1.0 and 0.0, so the checks fail if GetSymbol
    // leaves them untouched. The type keeps neutral values; the mapping's size and its rotation 15
    // go to the drawn symbols alone.
    double size = 0.0;
    double rotation = -1.0;
    EXPECT_EQ(type->GetSymbol(&size, &rotation), QStringLiteral("BAUM"));
    EXPECT_EQ(size, 1.0);
    EXPECT_EQ(rotation, 0.0);
    EXPECT_EQ(type->GetLineTypeName(), QStringLiteral("1"));
}

// The tree type needs 19 attributes, more than the 8 slots set at the start, so the import raises
// the setting to 20. This must not move object types that exist already, because object
// information elsewhere holds bare pointers to them.
TEST_F(KxDrawOkstraExchangeTest, TreesRaiseTheAttributeSlotsAndKeepEveryObjectInformationValid)
{
    KxObjectTypes* types = services.GetObjectTypes();
    ASSERT_EQ(services.GetSetting(KxCoreServices::kMaxAtt), 8);
    std::unique_ptr<KxObjectType> wall = types->CreateNewObjectType(QStringLiteral("MAUER"));
    wall->AddAttribute(QStringLiteral("Material"), 0);
    // The unique_ptr is given away here, so the type has to be fetched by its code for the pointer
    // kept in held. That pointer is taken before the import and used after it without being
    // fetched again.
    ASSERT_TRUE(types->AddObjectType(std::move(wall), KxObjectTypes::kTemporary));
    tag_OBJINFO held;
    held.pObjType = types->GetObjectType(QStringLiteral("MAUER"), 0, 1);
    held.attributes = QStringLiteral("Beton");
    ASSERT_NE(held.pObjType, nullptr);

    KxOklabiTestSession session;
    session.planToRead.trees.resize(1);
    session.planToRead.trees[0].x = 1.0;
    session.planToRead.trees[0].y = 2.0;
    KxOkstraImportTables tables;
    tables.trees = OkstraTestTable({{"Trees", "BAEUME|BAUM|0|5|0"}});
    EXPECT_EQ(Import(tables), 1);

    EXPECT_EQ(services.GetSetting(KxCoreServices::kMaxAtt), 20);
    EXPECT_EQ(types->GetObjectType(QStringLiteral("MAUER"), 0, 1), held.pObjType) << "the type stayed in place";
    EXPECT_EQ(held.pObjType->GetCode(), QStringLiteral("MAUER"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(held, QStringLiteral("Material")), QStringLiteral("Beton"));
    // AddAttribute returns the number of attributes in use. MAUER has one already, so the nineteen
    // added here must count from 2 to 20. With all slots taken, the next call changes nothing and
    // returns 20 again.
    for (int i = 2; i <= 20; ++i)
        EXPECT_EQ(held.pObjType->AddAttribute(QStringLiteral("A%1").arg(i), 0), i) << "slot " << i;
    EXPECT_EQ(held.pObjType->AddAttribute(QStringLiteral("A21"), 0), 20) << "twenty slots, no more";
}

// However many slopes are drawn, they add 1 to the result, unlike the other kinds of object.
TEST_F(KxDrawOkstraExchangeTest, SlopesAreBuiltFromTheirBorderLinesAndCountOnce)
{
    KxOklabiTestSession session;
    // The second slope lies 10 higher than the first, and its lower line has three vertices
    // against two in the upper. The checks below use this second slope, so a mix-up of the two
    // slopes or of their lines shows: the middle lower vertex must be (4, 14).
    for (int i = 0; i < 2; ++i)
        session.planToRead.slopes.push_back({{OkstraTestVertex(0, 10.0 * i), OkstraTestVertex(8, 10.0 * i, 3)},
                                             {OkstraTestVertex(0, 10.0 * i + 4), OkstraTestVertex(4, 10.0 * i + 4),
                                              OkstraTestVertex(8, 10.0 * i + 4)}});
    struct Case
    {
        const char* mapping;
        double spacing;
        double borders;
        const char* lineType;
    };
    // The fields after the weight are ratio, a switch, spacing and borders. With the switch at 1
    // the spacing 6 is not used and the element gets -1; with 0 the 6 goes through. The last field
    // decides on its own whether the borders are drawn.
    const Case cases[] = {{"BOESCHUNG|Von Layer|0|Von Layer|0.5|1|6|1", -1.0, 1.0, nullptr},
                          {"BOESCHUNG|STRICH|0|Von Layer|0.5|0|6|0", 6.0, 0.0, "STRICH"}};
    for (const Case& c : cases) {
        // Import adds to the drawing, so the slopes of the previous case are removed before each
        // round.
        draw.Clear(1);
        KxOkstraImportTables tables;
        tables.slopes = OkstraTestTable({{"Slopes", c.mapping}});
        EXPECT_EQ(Import(tables), 1) << "all slopes together count once";
        const auto slopes = Elements(kDrawSlope);
        ASSERT_EQ(slopes.size(), 2u);
        EXPECT_EQ(Elements(0).size(), 2u) << "the border lines are not left behind";
        const double* d = Slots(slopes[1]);
        EXPECT_EQ(d[0], 1.0) << "line factor";
        EXPECT_EQ(d[1], c.spacing) << c.mapping;
        EXPECT_EQ(d[2], 0.5) << "ratio";
        EXPECT_EQ(d[3], c.borders);
        EXPECT_EQ(LayerOf(slopes[1]), QStringLiteral("BOESCHUNG"));
        EXPECT_EQ(slopes[1]->dwPen, draw.GetPen());
        EXPECT_EQ(KxDrawResources::LineTypeName(static_cast<const KxLineType*>(slopes[1]->pResource)),
                  QString::fromUtf8(c.lineType ? c.lineType : ""));
        tagDRAWDESC* lower = KxDrawBase::GetSlopeLine(slopes[1], 2);
        ASSERT_NE(lower, nullptr);
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(lower, vertices, 1);
        // GetSlopeLine returns an item of its own that is not in the drawing. It is released as
        // soon as its vertices are read, and before the assertion, which would leave the test
        // early if it failed.
        KxDrawBase::FreeElement(lower);
        ASSERT_EQ(vertices.size(), 3u);
        EXPECT_EQ(vertices[1].x, 4.0);
        EXPECT_EQ(vertices[1].y, 14.0);
    }
}

TEST_F(KxDrawOkstraExchangeTest, TheResultCountsEveryObjectDrawn)
{
    KxOklabiTestSession session;
    session.planToRead.points = {OkstraTestPoint("P", 1, 1, 0), OkstraTestPoint("P", 1, 1, 0)};
    session.planToRead.lines = {OkstraTestLine("L")};
    session.planToRead.areas = {OkstraTestLine("F")};
    session.planToRead.texts.resize(1);
    session.planToRead.texts[0].key = QStringLiteral("T");
    session.planToRead.texts[0].text = QStringLiteral("A");
    session.planToRead.texts[0].x = session.planToRead.texts[0].y = 1.0;
    session.planToRead.trees.resize(3);
    for (OK_PLANTREE& tree : session.planToRead.trees)
        tree.x = tree.y = 1.0;
    session.planToRead.slopes.resize(
        2, {{OkstraTestVertex(0, 0), OkstraTestVertex(1, 0)}, {OkstraTestVertex(0, 1), OkstraTestVertex(1, 1)}});
    KxOkstraImportTables tables;
    tables.points = OkstraTestTable({{"P", "A|GP|0|1|0"}});
    tables.lines = OkstraTestTable({{"L", "A|Von Layer|0|Von Layer"}});
    tables.areas = OkstraTestTable({{"F", "A|Von Layer|0|Von Layer|STANDARD|1|0"}});
    tables.texts = OkstraTestTable({{"T", "A|0|0|25"}});
    tables.trees = OkstraTestTable({{"Trees", "A|BAUM|0|5|0"}});
    tables.slopes = OkstraTestTable({{"Slopes", "A|Von Layer|0|Von Layer|0.5|1|6|1"}});
    // In order: points, lines, areas, texts, trees, slopes. The sum is 9, while the drawing holds
    // 10 elements, because both slopes count as one.
    EXPECT_EQ(Import(tables), 2 + 1 + 1 + 1 + 3 + 1);
    EXPECT_EQ(Elements(0).size(), 10u);
}

// ---- Export ------------------------------------------------------------------------------------------------

TEST_F(KxDrawOkstraExchangeTest, ExportLooksUpTheLayerFirstThenLayerAndResource)
{
    SetScale(0.1);
    AddSymbolOn("L1", "SYM", 1, 1, 0.5, 0, QStringLiteral("A"));
    AddSymbolOn("L2", "SYM", 2, 2, 0.5, 0, QStringLiteral("B"));
    AddSymbolOn("L3", "SYM", 3, 3, 0.5, 0, QStringLiteral("C"));
    AddSymbolOn("L4", "SYM", 4, 4, 0.5, 0, QStringLiteral("D"));
    AddLineOn("L5", nullptr, {{0, 0}, {1, 0}});
    AddLineOn("L6", "STRICH", {{0, 0}, {2, 0}});
    AddLineOn("L6", nullptr, {{0, 0}, {3, 0}});
    AddLineOn("L7", nullptr, {{0, 0}, {1, 0}, {1, 1}}, Standard());
    AddTextOn("L8", 3, 11, 1, 1, 0.25, 0);
    AddTextOn("L8", 4, 11, 1, 1, 0.25, 0);
    KxOkstraExportTables tables;
    // L1 is found by its layer alone and L2 by layer and symbol. L3 has a disabled layer row,
    // which ends the search, so its enabled row "L3|SYM" is not reached. L4 has no row. That
    // leaves the points A and B.
    tables.points = OkstraTestTable({{"L1", "m1"}, {"L2|SYM", "m2"}, {"L3", "m3"}, {"L3|SYM", "m3s"}});
    tables.points[QStringLiteral("L3")].second = false;
    // A line without a line type of its own is looked up as VONLAYER. On L6 just the STRICH line
    // has a row; the other would need "L6|VONLAYER" and is left out.
    tables.lines = OkstraTestTable({{"L5|VONLAYER", "l5"}, {"L6|STRICH", "l6"}});
    tables.areas = OkstraTestTable({{"L7|STANDARD", "a7"}});
    // For texts the second part of the key is the font code, so of the two texts on L8 only the
    // one with font 3 is written.
    tables.texts = OkstraTestTable({{"L8|3", "t8"}});
    KxOklabiTestSession session;
    EXPECT_EQ(draw.SaveOkstraFile(Header(), tables, false, feedback), 1);
    ASSERT_EQ(session.written.size(), 1u);
    const KxOkstraPlanOutput& out = session.written[0].second;
    ASSERT_EQ(out.points.size(), 2u);
    EXPECT_EQ(out.points[0].mapping, QStringLiteral("m1"));
    EXPECT_EQ(out.points[0].name, QStringLiteral("A"));
    EXPECT_EQ(out.points[1].mapping, QStringLiteral("m2"));
    EXPECT_EQ(out.points[1].name, QStringLiteral("B"));
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0].mapping, QStringLiteral("l5"));
    EXPECT_EQ(out.lines[1].mapping, QStringLiteral("l6"));
    // The end x tells the two lines on L6 apart: 2 / 0.1 + 1000 = 1020 for the STRICH line, while
    // the other would give 1030.
    EXPECT_EQ(out.lines[1].vertices.at(1).x, 1020.0) << "the line with the line type";
    ASSERT_EQ(out.areas.size(), 1u);
    EXPECT_EQ(out.areas[0].mapping, QStringLiteral("a7"));
    ASSERT_EQ(out.texts.size(), 1u);
    EXPECT_EQ(out.texts[0].mapping, QStringLiteral("t8"));
    EXPECT_EQ(out.texts[0].fontCode, 3);
    EXPECT_TRUE(out.trees.empty());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// An element counted under a key that the lookup builds differently could never be matched by its
// row. Lines without their own line type must therefore count under VONLAYER, and an area under
// its pattern rather than among the polylines.
TEST_F(KxDrawOkstraExchangeTest, CountsByNameGiveTheKeysTheExportLooksUp)
{
    // The export dialog offers these keys; the writer must find each element under its row.
    AddSymbolOn("L1", "SYM", 1, 1, 0.5, 0);
    AddSymbolOn("L1", "SYM", 2, 2, 0.5, 0);
    AddLineOn("L5", nullptr, {{0, 0}, {1, 0}});
    AddLineOn("L6", "STRICH", {{0, 0}, {2, 0}});
    AddLineOn("L7", nullptr, {{0, 0}, {1, 0}, {1, 1}}, Standard());
    const struct
    {
        unsigned type;
        std::map<QString, std::int64_t> keys;
    } cases[] = {{kDrawSymbol, {{"L1|SYM", 2}}},
                 {kDrawPolyline, {{"L5|VONLAYER", 1}, {"L6|STRICH", 1}}},
                 {kDrawArea, {{"L7|STANDARD", 1}}}};
    for (const auto& c : cases) {
        std::map<QString, std::int64_t> keys;
        draw.GetElementCount(c.type, keys, 1, 1);
        // The whole map is compared, so an additional key fails the test just as a wrong count
        // does.
        EXPECT_EQ(keys, c.keys) << c.type;
    }
}

TEST_F(KxDrawOkstraExchangeTest, ExportWritesUtmCoordinatesSizesByScaleAndRadians)
{
    SetScale(0.1);
    struct Rotation
    {
        double degrees;
        double radians; ///< the rotation brought to -180 .. 180 degrees, / 57.2957795 (hand calculation)
    };
    // A full turn is added or taken off before the conversion: 270 - 360 = -90, 370 - 360 = 10 and
    // -190 + 360 = 170 degrees; 45 is in range already.
    const Rotation rotations[] = {
        {270.0, -1.5707963272}, {370.0, 0.1745329252}, {-190.0, 2.9670597291}, {45.0, 0.7853981636}};
    for (const Rotation& r : rotations)
        AddSymbolOn("P", "SYM", 5, 7, 0.5, r.degrees, QStringLiteral("P1"));
    AddTextOn("T", 12, 23, 1, 2, 0.25, 90);
    AddLineOn("L", nullptr, {{0, 0}, {10, 0}, {10, 4}});
    KxOkstraExportTables tables;
    tables.points = OkstraTestTable({{"P", "Punkt"}});
    tables.texts = OkstraTestTable({{"T", "Text"}});
    tables.lines = OkstraTestTable({{"L", "Linie"}});
    KxOklabiTestSession session;
    const KxOkstraSaveHeader header = Header();
    EXPECT_EQ(draw.SaveOkstraFile(header, tables, false, feedback), 1);
    ASSERT_EQ(session.written.size(), 1u);
    EXPECT_EQ(session.written[0].first, header.path);
    const KxOkstraPlanOutput& out = session.written[0].second;
    EXPECT_EQ(out.schemaMajor, 1);
    EXPECT_EQ(out.schemaMinor, 14);
    EXPECT_EQ(out.fblMajor, 2);
    EXPECT_EQ(out.fblMinor, 1);
    EXPECT_EQ(out.fblState, QStringLiteral("Alle"));
    EXPECT_EQ(out.authorisation, QStringLiteral("frei"));
    ASSERT_EQ(out.points.size(), 4u);
    for (std::size_t i = 0; i < out.points.size(); ++i) {
        // Plan (5, 7) with 0.1 plan units per UTM unit from the origin (1000, 2000).
        EXPECT_NEAR(out.points[i].x, 1050.0, 1e-9);
        EXPECT_NEAR(out.points[i].y, 2070.0, 1e-9);
        // The height is passed on as drawn; scale and origin apply to x and y alone.
        EXPECT_EQ(out.points[i].z, 3.0);
        EXPECT_NEAR(out.points[i].size, 5.0, 1e-12) << "0.5 / 0.001 / 100";
        EXPECT_NEAR(out.points[i].rotation, rotations[i].radians, 1e-9) << rotations[i].degrees;
        EXPECT_EQ(out.points[i].mapping, QStringLiteral("Punkt"));
    }
    ASSERT_EQ(out.texts.size(), 1u);
    EXPECT_EQ(out.texts[0].text, QStringLiteral("Haus"));
    EXPECT_NEAR(out.texts[0].x, 1010.0, 1e-9);
    EXPECT_NEAR(out.texts[0].y, 2020.0, 1e-9);
    // Text heights follow the same rule as symbol sizes: 0.25 / 0.001 / 100 = 2.5.
    EXPECT_NEAR(out.texts[0].height, 2.5, 1e-12);
    EXPECT_NEAR(out.texts[0].rotation, 1.5707963272, 1e-9);
    EXPECT_EQ(out.texts[0].fontCode, 12);
    EXPECT_EQ(out.texts[0].horizontalAlignment, 3);
    EXPECT_EQ(out.texts[0].verticalAlignment, 2);
    ASSERT_EQ(out.lines.size(), 1u);
    ASSERT_EQ(out.lines[0].vertices.size(), 3u);
    EXPECT_NEAR(out.lines[0].vertices[2].x, 1100.0, 1e-9);
    EXPECT_NEAR(out.lines[0].vertices[2].y, 2040.0, 1e-9);

    // The export switches the drawing itself to UTM while it collects the values, so it must
    // switch it back before returning. A drawing left in UTM would show the symbol at (1050, 2070)
    // instead of (5, 7).
    EXPECT_EQ(draw.IsUtm(), 0);
    const double* d = Slots(Elements(kDrawSymbol)[0]);
    EXPECT_NEAR(d[0], 5.0, 1e-9) << "back in plan coordinates";
    EXPECT_NEAR(d[1], 7.0, 1e-9);
    EXPECT_EQ(d[3], 0.5);
    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("Speichere OKSTRA")});
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}

TEST_F(KxDrawOkstraExchangeTest, ExportTreesAndSlopes)
{
    SetScale(0.1);
    // The first part is the object type's code, the rest its attribute values. The export must
    // split them: the type MAUER goes into pObjType and "Beton|2m" into attributes.
    const QString info = QStringLiteral("MAUER|Beton|2m");
    AddSymbolOn("BAEUME", "BAUM", 5, 7, 0.5, 0, QStringLiteral("B1"), &info);
    AddSymbolOn("ANDERE", "BAUM", 5, 7, 0.5, 0, QStringLiteral("B2"), &info);
    AddSlopeOn("HANG", 0.0);
    KxOkstraExportTables tables;
    // The rows marked "nie" must not be hit. Symbols become trees by the plain layer key alone, so
    // B2 on ANDERE, which has just a combined row, is not written. As the point table is empty, no
    // symbol appears as a point.
    tables.trees = OkstraTestTable({{"BAEUME", "Baum"}, {"BAEUME|BAUM", "nie"}, {"ANDERE|BAUM", "nie"}});
    // Both rounds export the same drawing. The second again expects x = 1050, which holds only if
    // the first one returned the drawing to plan coordinates.
    for (bool withSlopes : {false, true}) {
        KxOklabiTestSession session;
        EXPECT_EQ(draw.SaveOkstraFile(Header(), tables, withSlopes, feedback), 1);
        ASSERT_EQ(session.written.size(), 1u);
        const KxOkstraPlanOutput& out = session.written[0].second;
        EXPECT_TRUE(out.points.empty());
        ASSERT_EQ(out.trees.size(), 1u) << "trees by the layer name only";
        EXPECT_EQ(out.trees[0].name, QStringLiteral("B1"));
        EXPECT_NEAR(out.trees[0].x, 1050.0, 1e-9);
        ASSERT_NE(out.trees[0].info.pObjType, nullptr);
        EXPECT_EQ(out.trees[0].info.pObjType->GetCode(), QStringLiteral("MAUER"));
        EXPECT_EQ(out.trees[0].info.attributes, QStringLiteral("Beton|2m"));
        if (!withSlopes) {
            EXPECT_TRUE(out.slopes.empty());
            continue;
        }
        ASSERT_EQ(out.slopes.size(), 1u);
        ASSERT_EQ(out.slopes[0].upper.size(), 2u);
        ASSERT_EQ(out.slopes[0].lower.size(), 2u);
        EXPECT_NEAR(out.slopes[0].upper[1].x, 1100.0, 1e-9);
        EXPECT_NEAR(out.slopes[0].lower[0].y, 2050.0, 1e-9);
    }
    EXPECT_NE(services.GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 0, 1), nullptr)
        << "the tree's object type was created";
}

/// A drawing with 200 symbols and 100 elements of every other kind, interleaved, all on one layer.
class KxDrawOkstraExchangePassTest : public KxDrawOkstraExchangeTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it installs the services and gives the drawing its
        // layers and line types, which the helpers below need.
        KxDrawOkstraExchangeTest::SetUp();
        SetScale(0.1);
        // Each round adds two symbols and one element of the four other kinds, 600 in all. As the
        // kinds alternate, a pass has to skip foreign elements and must not let them count towards
        // its progress.
        for (int i = 0; i < 100; ++i) {
            AddSymbolOn("S", "SYM", i, 1, 0.5, 0);
            AddLineOn("S", nullptr, {{0, double(i)}, {1, double(i)}});
            AddSymbolOn("S", "SYM", i, 2, 0.5, 0);
            AddLineOn("S", nullptr, {{0, 0}, {1, 0}, {1, 1}}, Standard());
            AddTextOn("S", 0, 11, i, 3, 0.25, 0);
            AddSlopeOn("S", i);
        }
        // With a row for S in both the point and the tree table, each symbol is written twice,
        // once as a point and once as a tree.
        tables.points = OkstraTestTable({{"S", "p"}});
        tables.lines = OkstraTestTable({{"S", "l"}});
        tables.areas = OkstraTestTable({{"S", "a"}});
        tables.texts = OkstraTestTable({{"S", "t"}});
        tables.trees = OkstraTestTable({{"S", "b"}});
    }

    /// The first vertex or insertion point of every element.
    std::vector<std::pair<double, double>> Positions() const
    {
        std::vector<std::pair<double, double>> list;
        // A slope's first slots hold its factors, so its first vertex is read from kSlopeLine1 on;
        // the other kinds are read from slots 0 and 1. The list order makes two snapshots
        // comparable entry by entry.
        for (tagDRAWDESC* e : Elements(0))
            list.emplace_back(Slots(e)[e->nType == kDrawSlope ? KxDrawDesc::kSlopeLine1 : 0],
                              Slots(e)[e->nType == kDrawSlope ? KxDrawDesc::kSlopeLine1 + 1 : 1]);
        return list;
    }

    KxOkstraExportTables tables;
};

// A pass reports its start plus its share of the range. With 200 symbols the hundredth gives 20 x
// 100 / 200 = 10 and the last 20; in the tree pass the same symbols give 80 + 10 x 100 / 200 = 85
// and then 90. The kinds with 100 elements report once, at the end of their range.
TEST_F(KxDrawOkstraExchangePassTest, ProgressRunsThroughThePassesInOrder)
{
    KxOklabiTestSession session;
    EXPECT_EQ(draw.SaveOkstraFile(Header(), tables, true, feedback), 1);
    // Every hundredth element of a kind: symbols 0-20 %, polylines 20-40, areas 40-60, texts 60-80, trees
    // (symbols again) 80-90, slopes 90-100.
    EXPECT_EQ(feedback.Percents(), (QList<double>{10, 20, 40, 60, 80, 85, 90, 100}));
    ASSERT_EQ(session.written.size(), 1u);
    const KxOkstraPlanOutput& out = session.written[0].second;
    EXPECT_EQ(out.points.size(), 200u);
    EXPECT_EQ(out.lines.size(), 100u);
    EXPECT_EQ(out.areas.size(), 100u);
    EXPECT_EQ(out.texts.size(), 100u);
    EXPECT_EQ(out.trees.size(), 200u);
    EXPECT_EQ(out.slopes.size(), 100u);
}

TEST_F(KxDrawOkstraExchangePassTest, CancelInTheThirdPassWritesNothingAndKeepsTheCoordinates)
{
    const auto before = Positions();
    KxOklabiTestSession session;
    // The text set at the beginning counts as the first progress call, so the fifth is the 60 % of
    // the areas. That value is still recorded, but the text, tree and slope passes must not run
    // any more.
    feedback.StopAtProgress(5); // the text, 10 %, 20 %, 40 %, then the first progress of the areas
    EXPECT_EQ(draw.SaveOkstraFile(Header(), tables, true, feedback), 0);
    EXPECT_EQ(feedback.Percents(), (QList<double>{10, 20, 40, 60}));
    EXPECT_TRUE(session.written.empty());
    // The return value 0 is the same for a cancel and for a failure; just a failure also asks a
    // question.
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a cancel is no failure";
    EXPECT_EQ(draw.IsUtm(), 0);
    // By the third pass the drawing has been switched to UTM, so a cancel needs the same way back
    // as a finished export. All elements are compared, slopes included, because a kind left out of
    // the conversion back would show here alone.
    const auto after = Positions();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].first, before[i].first, 1e-9) << i;
        EXPECT_NEAR(after[i].second, before[i].second, 1e-9) << i;
    }
}

// The same drawing goes through all three failures in turn, so coordinates not restored after one
// would also spoil the next round.
TEST_F(KxDrawOkstraExchangeTest, ExportFailuresGiveTheirMessageAndLeavePlanCoordinates)
{
    SetScale(0.1);
    AddSymbolOn("P", "SYM", 5, 7, 0.5, 0, QStringLiteral("P1"));
    KxOkstraExportTables tables;
    tables.points = OkstraTestTable({{"P", "Punkt"}});
    const KxOkstraSaveHeader header = Header();
    struct Case
    {
        int failure; ///< 0 the library's exception, 1 a standard exception, 2 no class library
        unsigned textId;
        QString message;
    };
    // An exception of the class library has text 8002, which does not name the file. A standard
    // exception and an absent library share 8004, which does. In the last case both values are
    // given to one arg call, so they are filled in together and a percent sign in the first cannot
    // be taken for a place marker.
    const Case cases[] = {
        {0, 8002u, QStringLiteral("Ausnahme in der Oklabi: Speicher voll\n\nDas Schreiben wird abgebrochen.")},
        {1, 8004u,
         QStringLiteral("Ausnahme in KxOkstraFile: Datei gesperrt\n\nDas Schreiben auf Datei %1 wird "
                        "abgebrochen.")
             .arg(header.path)},
        {2, 8004u,
         QStringLiteral("Ausnahme in KxOkstraFile: %1\n\nDas Schreiben auf Datei %2 wird abgebrochen.")
             .arg(KxOkstraFile::LibraryMissingText(), header.path)},
    };
    for (const Case& c : cases) {
        // A fresh recording for each case, so that the one question and the one end of progress
        // are counted for this case alone.
        KxRecordingFeedback recording;
        // Left empty in case 2, which is what makes the class library absent. As it lives inside
        // the loop, the session of one case is gone before the next begins; declared outside, it
        // would still provide a library in case 2.
        std::optional<KxOklabiTestSession> session;
        if (c.failure != 2) session.emplace();
        if (c.failure == 0) session->failWrite = KxOklabiTestSession::ThrowsAusnahme(QStringLiteral("Speicher voll"));
        if (c.failure == 1) session->failWrite = KxOklabiTestSession::ThrowsStandard("Datei gesperrt");
        EXPECT_EQ(draw.SaveOkstraFile(header, tables, false, recording), 0) << c.failure;
        ASSERT_EQ(recording.Questions().size(), 1) << c.failure;
        EXPECT_EQ(recording.Questions().at(0).question.module, QStringLiteral("DrawBase"));
        EXPECT_EQ(recording.Questions().at(0).question.textId, c.textId);
        EXPECT_EQ(recording.Messages().at(0), c.message);
        EXPECT_EQ(draw.IsUtm(), 0);
        const double* d = Slots(Elements(kDrawSymbol)[0]);
        EXPECT_NEAR(d[0], 5.0, 1e-9) << c.failure;
        EXPECT_NEAR(d[1], 7.0, 1e-9) << c.failure;
        // The progress display has to be closed exactly once on the failure path too, not just
        // after a finished export.
        EXPECT_EQ(recording.EndProgressCalls(), 1);
    }
}
