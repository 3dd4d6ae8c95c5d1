// TP3 projects through an in-memory double of the kit's project: the layer lists, the points and lines taken from
// the chosen layers and written back, and the coordinate file of types 59 and 88 with its record order, its arcs,
// its refused save and the missing kit. The radii of the arcs come from tests/data/tp3/arcs.py (numpy).

#include "tp3/KxTopconTP3File.h"

#include "testsupport/KxTopconProjectDouble.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tp3/KxTopcon.h"
#include "tp3/KxTopconTP3LoadDecision.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace kxtopcontp3test
{
using Double = KxTopconProjectDouble;
/// The radius of a quarter and of a three-quarter arc over the chord (0, 0) - (30, 40) for a positive bulge.
constexpr double kArcRadius = -35.355339059327;
// A bulge is the tangent of a quarter of the arc's angle: tan(22.5°) for 90° and tan(67.5°) for
// 270°. The chord is 50 long and both arcs have the radius 50 / (2 * sin(45°)) = 35.355, so the
// radius alone cannot tell them apart.
constexpr double kQuarterBulge = 0.414213562373095;
constexpr double kThreeQuarterBulge = 2.414213562373095;

/// The 16 characters of a record name.
std::array<char16_t, 17> Tp3TestName(const char* text)
{
    // All 17 places start as zero and 16 are filled, so the last one closes the text.
    std::array<char16_t, 17> name{};
    // The last argument also cuts a longer text, so the loop below finds exactly 16 characters.
    const QString name16 = QString::fromLatin1(text).leftJustified(16, u' ', true);
    for (int i = 0; i < 16; ++i)
        name[static_cast<std::size_t>(i)] = name16[i].unicode();
    return name;
}

// The maker, the stored files and the refused name are static members and outlive a test. They are
// therefore reset both before and after each one; a name left in refused would make a later save
// fail.
class KxTopconTP3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        KxTopcon::SetProjectMaker([] { return std::make_unique<Double>(); });
        Double::Files().clear();
        Double::refused.clear();
        m_path = m_folder.filePath(QStringLiteral("projekt.tp3"));
    }
    void TearDown() override
    {
        KxTopcon::SetProjectMaker(nullptr);
        Double::Files().clear();
        Double::refused.clear();
    }

    /// Layer "Boden" with two points, an invisible empty layer "Leer", layer "Kanal" with two points and lines.
    static Double::Data Sample()
    {
        Double::Data data;
        data.layers.push_back({QStringLiteral("Boden"), true, 0, {}, {}});
        // P1 has a height and no code, P2 a code and no height. The tests tell by these two where
        // a code comes from and which validity bits are set.
        data.layers.back().points = {{0.0, 0.0, 10.0, QStringLiteral("P1"), QString(), 0x01},
                                     {30.0, 40.0, Double::kNoHeight, QStringLiteral("P2"), QStringLiteral("BM"), 0x09}};
        data.layers.push_back({QStringLiteral("Leer"), false, 0, {}, {}});
        data.layers.push_back({QStringLiteral("Kanal"), true, 0, {}, {}});
        std::vector<KxTopconKitPoint>& points = data.layers.back().points;
        // Six places are made and three are filled. Places 0 to 2 keep their default values and
        // stand for points that are not there, yet they count in the layer's total.
        points.resize(6);
        // A point without a name, whose substitute is built from its layer and its place: Unknown
        // 2-5.
        points[5] = {100.0, 100.0, 5.0, QString(), QString(), 0x01};
        // This point and the next must not be loaded: X carries the flag 0x20, and Y lacks 0x01.
        points[4] = {101.0, 100.0, 5.0, QStringLiteral("X"), QString(), 0x21};
        points[3] = {102.0, 100.0, 5.0, QStringLiteral("Y"), QString(), 0x08};
        // a closed square whose first corner lies within 0.0001 m of P1; a quarter and a three-quarter arc
        data.layers.back().polylines = {
            {{{0.00005, 0.0, 10.0, 0.0}, {10.0, 0.0, 10.0, 0.0}, {10.0, 10.0, 10.0, 0.0}, {0.0, 10.0, 10.0, 0.0}},
             true},
            {{{200.0, 0.0, 1.0, kQuarterBulge}, {230.0, 40.0, 1.0, 0.0}}, false},
            {{{300.0, 0.0, 1.0, kThreeQuarterBulge}, {330.0, 40.0, 1.0, 0.0}}, false},
        };
        return data;
    }

    static QString Name(const KxPointArray& store, std::int64_t index)
    {
        return store.GetName(index).trimmed();
    }

    QTemporaryDir m_folder;
    QString m_path;
    KxObjectTypes m_types;
    KxRecordingFeedback m_feedback;
};

TEST_F(KxTopconTP3Test, TheLayerListsHoldEveryLayerWithItsCountAndVisibility)
{
    // A project without layers comes first: PreScan and LoadPoints both return 0 for it and the
    // lists stay empty.
    Double empty;
    QStringList points, lines;
    std::vector<std::uint32_t> pointFlags, lineFlags;
    EXPECT_EQ(KxTopcon::PreScan(empty, points, pointFlags, &lines, &lineFlags), 0);
    EXPECT_TRUE(points.isEmpty());
    KxPointArray store(1000, 0);
    EXPECT_EQ(KxTopcon::LoadPoints(empty, store, pointFlags, &m_types, m_feedback), 0);
    Double project;
    project.Contents() = Sample();
    EXPECT_EQ(KxTopcon::PreScan(project, points, pointFlags, &lines, &lineFlags), 1);
    // An entry is the layer name, a bar and the count. Kanal shows 6 although just one of its
    // points will be loaded, because the count covers every place in the layer.
    EXPECT_EQ(points, QStringList({QStringLiteral("Boden|2"), QStringLiteral("Leer|0"), QStringLiteral("Kanal|6")}));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Boden|0"), QStringLiteral("Leer|0"), QStringLiteral("Kanal|3")}));
    // The flags offered for the choice are the visibility of the layers, the same for points and
    // for lines.
    EXPECT_EQ(pointFlags, (std::vector<std::uint32_t>{1, 0, 1}));
    EXPECT_EQ(lineFlags, pointFlags);
}

TEST_F(KxTopconTP3Test, PointsOfTheChosenLayersAreTakenByTheirFlags)
{
    Double project;
    project.Contents() = Sample();
    KxPointArray store(1000, 0);
    ASSERT_EQ(KxTopcon::LoadPoints(project, store, {1, 0, 1}, &m_types, m_feedback), 1);
    // X has 0x20, Y lacks 0x01, the points 0 to 2 of "Kanal" are not there
    ASSERT_EQ(store.GetCount(), 3);
    QStringList names;
    // The names are collected first and the checks go by name, so the test does not depend on the
    // order in the store.
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        names << Name(store, i);
    EXPECT_TRUE(names.contains(QStringLiteral("Unknown 2-5"))) << names.join(u',').toStdString();
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tag_OBJINFO info;
        store.GetInfo(i, &info);
        const QString name = Name(store, i);
        // The point's own code comes first; a point without one takes the name of its layer as
        // code.
        const QString code = name == QStringLiteral("P2") ? QStringLiteral("BM")
                             : name == QStringLiteral("P1") ? QStringLiteral("Boden")
                                                            : QStringLiteral("Kanal");
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), code) << name.toStdString();
        // The mask leaves the bits for position and height, so other bits of the validity do not
        // matter here.
        EXPECT_EQ(store.GetValidity(i) & 7u, name == QStringLiteral("P2") ? 3u : 7u) << name.toStdString();
    }
}

TEST_F(KxTopconTP3Test, PolylinesBecomeLinesOverTheStoreWithTheirArcs)
{
    Double project;
    project.Contents() = Sample();
    KxPointArray store(1000, 0);
    std::vector<tagTP3LINE> lines;
    // The points are taken from Boden and the lines from Kanal, so P1 is already in the store when
    // the square's first corner is looked up. The result is 0 here although three lines come back,
    // so the checks go by the lines and the store.
    EXPECT_EQ(KxTopcon::LoadLines(project, store, {1, 0, 0}, lines, {0, 0, 1}, &m_types, m_feedback), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, QStringLiteral("L-000000"));
    EXPECT_EQ(lines[2].name, QStringLiteral("L-000002"));
    EXPECT_EQ(lines[0].code, QStringLiteral("Kanal"));
    // the closed square: five entries, the first the point P1 its corner lies on
    const tagTP3LINE& square = lines[0];
    // A closed polyline has its first point again at the end: four corners give five entries.
    ASSERT_EQ(square.vertices.GetSize(), 5);
    EXPECT_EQ(square.vertices[0], square.vertices[4]);
    EXPECT_EQ(Name(store, square.vertices[0]), QStringLiteral("P1"));
    EXPECT_EQ(Name(store, square.vertices[1]), QStringLiteral("P0-1"));
    const tagTP3LINE& quarter = lines[1];
    ASSERT_EQ(quarter.vertices.GetSize(), 3);
    // A negative entry is no index into the store but marks an arc between its two neighbours,
    // with the radius kept in arcs. -1 is the short arc and -2 the long one; as both radii are
    // equal, this mark alone keeps the difference.
    EXPECT_EQ(quarter.vertices[1], -1);
    ASSERT_EQ(quarter.arcs.GetSize(), 1);
    EXPECT_NEAR(quarter.arcs[0], kArcRadius, 1e-9);
    EXPECT_EQ(lines[2].vertices[1], -2);
    EXPECT_NEAR(lines[2].arcs[0], kArcRadius, 1e-9);
}

TEST_F(KxTopconTP3Test, LinesWrittenBackGiveTheKitsVerticesAndBulges)
{
    Double source;
    source.Contents() = Sample();
    KxPointArray store(1000, 0);
    std::vector<tagTP3LINE> lines;
    // No layer is chosen for points, so the store holds just what the vertices of the lines bring
    // in.
    KxTopcon::LoadLines(source, store, {0, 0, 0}, lines, {0, 0, 1}, &m_types, m_feedback);
    Double target;
    EXPECT_EQ(KxTopcon::SaveLines(target, store, lines, &m_types), 1);
    // The three lines share the code Kanal and end up in one layer.
    ASSERT_EQ(target.NumberOfLayers(), 1);
    const std::vector<Double::Polyline>& written = target.Contents().layers[0].polylines;
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(written[0].closed);
    ASSERT_EQ(written[0].vertices.size(), 4u) << "the repeated first point is the closing";
    EXPECT_DOUBLE_EQ(written[0].vertices[2].x, 10.0);
    EXPECT_FALSE(written[1].closed);
    ASSERT_EQ(written[1].vertices.size(), 2u);
    // The bulge has to be worked out again from chord, radius and the short or long mark. Losing
    // the mark would turn the 2.414 of the last line into 0.414.
    EXPECT_NEAR(written[1].vertices[0].bulge, kQuarterBulge, 1e-9);
    // No segment follows the last vertex of an open line, so it has no bulge.
    EXPECT_EQ(written[1].vertices[1].bulge, 0.0);
    EXPECT_NEAR(written[2].vertices[0].bulge, kThreeQuarterBulge, 1e-9);
}

TEST_F(KxTopconTP3Test, TheFileHandsOutThePointsThenEachLineWithItsPointsAndArcs)
{
    ASSERT_TRUE(Double::Put(m_path, Sample()));
    // The handler stands in for the dialog: it sets the flags of the layers and returns true for
    // OK. Any other decision is turned down.
    m_feedback.DecideWith([](KxDecision& decision) {
        auto* layers = dynamic_cast<KxTopconTP3LoadDecision*>(&decision);
        if (!layers) return false;
        EXPECT_TRUE(layers->WithLines());
        // With no layer chosen for points, the records begin with the points of the vertices
        // alone, which fixes the count of 8 below.
        layers->pointFlags = {0, 0, 0};
        layers->lineFlags = {0, 0, 1};
        return true;
    });
    KxTopconTP3File file(KxTopconTP3File::kLineType, &m_types);
    file.SetFeedback(&m_feedback);
    ASSERT_EQ(file.Open(m_path, 1), 1);
    ASSERT_EQ(m_feedback.Decisions().size(), 1);
    std::vector<std::uint32_t> validities;
    std::vector<double> arcY;
    for (std::int64_t record = 1;; ++record) {
        std::array<char16_t, 17> name{};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file.Read(name.data(), &validity, record, &x, &y, &z, nullptr, nullptr) < 0) break;
        validities.push_back(validity);
        // Validity 1 marks an arc record, and its y tells the kind: 0.0 for the short arc, 1.0 for
        // the long one.
        if (validity == 1) arcY.push_back(y);
        // Ends the test if Read does not come to its end.
        ASSERT_LT(record, 100);
    }
    // the eight vertex points (the square's four, two of each arc's line) first, then the three lines
    const std::int64_t points = 8;
    // After the 8 points come three start records, then 5 records for the square with its first
    // point repeated and 3 for each arc line (point, arc, point): 22 in all.
    ASSERT_EQ(validities.size(), static_cast<std::size_t>(points + 3 + 5 + 3 + 3));
    for (std::int64_t i = 0; i < points; ++i)
        EXPECT_NE(validities[static_cast<std::size_t>(i)] & 3u, 0u) << i;
    EXPECT_EQ(validities[static_cast<std::size_t>(points)], 0x20u);
    // The first start record has index 8, and the square's 5 records follow it, so the second
    // start stands at 8 + 1 + 5 = 14.
    EXPECT_EQ(validities[static_cast<std::size_t>(points + 6)], 0x20u);
    EXPECT_EQ(arcY, (std::vector<double>{0.0, 1.0}));
    // The double keeps its files in memory, so their number shows whether Close has stored a
    // project.
    const std::size_t projects = Double::Files().size();
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(Double::Files().size(), projects) << "closing after reading writes nothing";
}

TEST_F(KxTopconTP3Test, WrittenRecordsBecomeTheProjectAndTheLastLineIsKept)
{
    KxTopconTP3File file(KxTopconTP3File::kLineType, &m_types);
    file.SetFeedback(&m_feedback);
    ASSERT_EQ(file.Open(m_path, 4), 1);
    tag_OBJINFO info;
    m_types.ObjInfoFromString(QStringLiteral("Rand"), &info, 0, 1);
    struct Record
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity;
    };
    // a line start, a long arc (y 0.7) and a short one (y 0.5) between three points
    const Record records[] = {
        {"   L1", 0, 0, 0, 0x20}, {"A1", 0, 0, 1, 7}, {"", 50.0, 0.7, 0, 1}, {"A2", 30, 40, 1, 7},
        {"", -50.0, 0.5, 0, 1},  {"A3", 60, 0, 1, 3},
    };
    for (const Record& r : records)
        EXPECT_EQ(file.Write(Tp3TestName(r.name).data(), r.x, r.y, r.z, r.validity, &info, nullptr), 1);
    // The project is stored at Close, which also has to finish the line still being collected.
    ASSERT_EQ(file.Close(), 1);
    const Double::Data* project = Double::At(m_path);
    ASSERT_NE(project, nullptr);
    const Double::Data& written = *project;
    ASSERT_EQ(written.layers.size(), 1u);
    // Six records give three points; the line start and the two arcs are not points of their own.
    EXPECT_EQ(written.layers[0].points.size(), 3u);
    EXPECT_EQ(written.layers[0].points[2].z, Double::kNoHeight) << "A3 has no height";
    ASSERT_EQ(written.layers[0].polylines.size(), 1u) << "the last line without a start record after it";
    const std::vector<KxTopconVertex>& vertices = written.layers[0].polylines[0].vertices;
    // An arc does not become a vertex: it turns into the bulge of the vertex before it.
    ASSERT_EQ(vertices.size(), 3u);
    // A bulge of 1 is a half circle, tan(45°), so a value above it means the long way round. The
    // sign follows the radius and is left out of the check.
    EXPECT_GT(std::abs(vertices[0].bulge), 1.0) << "y 0.7: the long arc";
    EXPECT_LT(std::abs(vertices[1].bulge), 1.0) << "y 0.5: the short arc";
}

TEST_F(KxTopconTP3Test, ARefusedPointFailsTheSaveAndTheOldFileStays)
{
    {
        // A real file on disk, so that the test can see whether the failed save touched it.
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old project");
    }
    // The double turns down a point of this name, the second of three, so the refusal comes in the
    // middle of the save.
    Double::refused = QStringLiteral("B2");
    KxTopconTP3File file(KxTopconTP3File::kPointType, &m_types);
    ASSERT_EQ(file.Open(m_path, 4), 1);
    for (const char* name : {"B1", "B2", "B3"})
        file.Write(Tp3TestName(name).data(), 1, 2, 3, 7, nullptr, nullptr);
    // The results of Write are not looked at; the failure must at the latest be reported by Close.
    EXPECT_EQ(file.Close(), 0);
    QFile old(m_path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old project"));
    // The old file is the only one in the folder, so the failed save has left no temporary file
    // behind.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("projekt.tp3")});
}

TEST_F(KxTopconTP3Test, OpeningShowsOnlyThePointsPageForPointsAndACancelLoadsNothing)
{
    ASSERT_TRUE(Double::Put(m_path, Sample()));
    m_feedback.DecideWith([](KxDecision& decision) {
        auto* layers = dynamic_cast<KxTopconTP3LoadDecision*>(&decision);
        EXPECT_TRUE(layers && !layers->WithLines() && layers->lineLayers.isEmpty());
        // False stands for Cancel, and Open has to return 0 for it.
        return false;
    });
    KxTopconTP3File file(KxTopconTP3File::kPointType, &m_types);
    file.SetFeedback(&m_feedback);
    EXPECT_EQ(file.Open(m_path, 1), 0);
    EXPECT_EQ(file.Open(m_folder.filePath(QStringLiteral("fehlt.tp3")), 1), 0) << "a file the kit cannot read";
    // Still one decision after two calls of Open: for a project that cannot be read no layers are
    // offered.
    EXPECT_EQ(m_feedback.Decisions().size(), 1);
}

TEST_F(KxTopconTP3Test, WithoutTheKitOpeningSaysSo)
{
    KxTopcon::SetProjectMaker(nullptr);
    // Reading and writing both need the kit, and both must say so when the file is opened and not
    // first at Close.
    for (const int mode : {1, 4}) {
        // A new recorder for each mode, so that the count of 1 holds for each Open by itself.
        KxRecordingFeedback feedback;
        KxTopconTP3File file(KxTopconTP3File::kLineType, &m_types);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(m_path, mode), 0);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages().front().startsWith(
            QString::fromUtf8("Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht verfügbar.")));
    }
}
} // namespace kxtopcontp3test
