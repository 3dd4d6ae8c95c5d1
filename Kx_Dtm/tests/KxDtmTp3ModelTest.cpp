// KxDtmTp3Model: a TIN of a TP3 project read into the model (the only TIN without a question, the chosen one of
// several, points of one position joined, TIN lines that no model line joins dropped) and the visible model handed
// to the kit (hidden points and triangles left out and the numbers counting visible points only, control points
// with their WGS 84 positions, polylines with their arcs); a saved model read back gives the same surface. The kit
// is the recording double of KxTp3RecordingKit.h, reached through the project calls of the kit.

#include "model/KxDtmTp3Model.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "KxTp3RecordingKit.h"
#include "api/KxDatum.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxTopconProjectDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tp3/KxTopcon.h"
#include "tp3/KxTopconLocalization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace kxdtmtp3modeltest
{
using Tp3Position = std::array<long, 3>;
using Tp3Triple = std::array<Tp3Position, 3>;
using Tp3Pair = std::array<Tp3Position, 2>;

const QString kTp3File = QStringLiteral("/daten/gelaende.tp3");

Tp3Position PositionOf(KxDtmBase& model, std::int64_t number)
{
    double x = 0, y = 0, z = 0;
    model.GetPoint(number - 1, &x, &y, &z, nullptr, nullptr);
    return {std::lround(x * 1000.0), std::lround(y * 1000.0), std::lround(z * 1000.0)};
}

Tp3Position MmOf(const std::array<double, 3>& p)
{
    return {std::lround(p[0] * 1000.0), std::lround(p[1] * 1000.0), std::lround(p[2] * 1000.0)};
}

/// The visible triangles by the mm positions of their corners.
std::set<Tp3Triple> VisibleTriangles(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Tp3Triple> triangles;
    for (std::int64_t r = 0; r < count; ++r)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = table[5 * r], b = table[5 * r + 1], c = table[5 * r + side];
            if (c <= b || model.IsInvisibleTriangle(a, b, c) != 0) continue;
            Tp3Triple t{PositionOf(model, a), PositionOf(model, b), PositionOf(model, c)};
            std::sort(t.begin(), t.end());
            triangles.insert(t);
        }
    return triangles;
}

/// The lines with the breakline bit by the mm positions of their ends.
std::set<Tp3Pair> Breaklines(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Tp3Pair> lines;
    for (std::int64_t r = 0; r < count; ++r) {
        if (!(table[5 * r + 4] & KxDtmCore::kBreakLine)) continue;
        Tp3Pair p{PositionOf(model, table[5 * r]), PositionOf(model, table[5 * r + 1])};
        std::sort(p.begin(), p.end());
        lines.insert(p);
    }
    return lines;
}

/// The triangles of a TIN by the mm positions of their corners.
std::set<Tp3Triple> TinTriangles(const KxTp3RecordingKit::Tin& tin)
{
    std::set<Tp3Triple> triangles;
    for (const auto& t : tin.triangles) {
        Tp3Triple p{MmOf(tin.points[t[0]]), MmOf(tin.points[t[1]]), MmOf(tin.points[t[2]])};
        std::sort(p.begin(), p.end());
        triangles.insert(p);
    }
    return triangles;
}

Tp3Pair PairOf(const KxTp3RecordingKit::Tin& tin, std::uint32_t a, std::uint32_t b)
{
    Tp3Pair p{MmOf(tin.points[a]), MmOf(tin.points[b])};
    std::sort(p.begin(), p.end());
    return p;
}

/// A square of 10 m with an inner point (4) off its centre, so that the points form no regular grid, and four
/// triangles around it; the lines: the side 0-1 (a triangle side) and the diagonal 0-2, which the sides 1-4 and 3-4
/// cross, so that no model line joins its ends.
KxTp3RecordingKit::Tin SquareTin(const QString& name)
{
    return {name,
            QStringLiteral("Gelände"),
            {{0, 0, 100}, {10, 0, 101}, {10, 10, 102}, {0, 10, 103}, {4, 6, 104}},
            {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 4}},
            {{0, 1}, {0, 2}}};
}

/// A grid of 4 x 4 points 10 m apart without the two triangles of its middle cell, and a point in that cell that
/// no triangle uses: a hidden area with a hidden point in it.
KxTp3RecordingKit::Tin HoledTin()
{
    KxTp3RecordingKit::Tin tin{QStringLiteral("Loch"), QStringLiteral("TIN"), {}, {}, {}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) tin.points.push_back({10.0 * i, 10.0 * j, 50.0 + i + 0.5 * j});
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(4 * i + j); };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1) continue;
            tin.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            tin.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    tin.points.push_back({14.0, 16.0, 55.0});
    tin.lines.push_back({at(0, 0), at(1, 0)});
    return tin;
}

/// The project of the writer's tests: points, polylines with their entries and a reference system.
class KxTp3Project : public KxDtmTargetProject
{
public:
    struct Polyline
    {
        QString name;
        QString code;
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
    };

    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    QString GetLineName(std::int64_t line) const override { return lines[static_cast<std::size_t>(line)].name; }
    QString GetLineCode(std::int64_t line) const override { return lines[static_cast<std::size_t>(line)].code; }
    void GetLineEntries(std::int64_t line, std::vector<std::int64_t>& entries,
                        std::vector<double>& radii) const override
    {
        entries = lines[static_cast<std::size_t>(line)].entries;
        radii = lines[static_cast<std::size_t>(line)].radii;
    }
    KxDatum* GetDatum() const override { return datum.get(); }
    KxDatum* GetOrMakeDatum() override
    {
        if (!datum) datum = std::make_unique<KxDatum>(this);
        return datum.get();
    }

    std::int64_t AddPoint(const char* name, std::uint32_t validity, double x, double y, double z)
    {
        const std::u16string text = QString::fromLatin1(name).toStdU16String();
        return points.AddPoint(text.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 0);
    }

    std::vector<Polyline> lines;
    std::unique_ptr<KxDatum> datum;
};
} // namespace kxdtmtp3modeltest

namespace tp3test = kxdtmtp3modeltest;

class KxDtmTp3ModelTest : public ::testing::Test
{
protected:
    KxDtmTp3ModelTest()
    {
        KxDtmRegisterResources();
        kit.file = tp3test::kTp3File;
        project.name = QStringLiteral("Musterhausen");
    }

    /// Loads the kit's TIN (the first when the feedback chooses none) into the project's model.
    int LoadTin()
    {
        return KxDtmTp3Model::Load(model, tp3test::kTp3File, feedback);
    }

    KxTp3RecordingKit kit;
    tp3test::KxTp3Project project;
    KxDtmBase model{&project, &project.points};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmTp3ModelTest, TheOnlyTinLoadsWithoutAQuestionWithItsTrianglesAndJoinedLines)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(kit.loaded, std::vector<int>{0});
    EXPECT_EQ(project.points.GetCount(), 5);
    EXPECT_EQ(project.points.GetValidity(std::int64_t{0}) & 0x87u, 0x87u);
    EXPECT_EQ(tp3test::VisibleTriangles(model), tp3test::TinTriangles(kit.tins[0]));
    // No model line joins the ends of the diagonal 0-2: only the side 0-1 is a breakline.
    EXPECT_EQ(tp3test::Breaklines(model), (std::set<tp3test::Tp3Pair>{tp3test::PairOf(kit.tins[0], 0, 1)}));
}

TEST_F(KxDtmTp3ModelTest, SeveralTinsAreOfferedByNameLayerAndCountAndTheChosenOneLoads)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Urgelände")), tp3test::HoledTin(),
                tp3test::SquareTin(QStringLiteral("Planum"))};
    kit.tins[2].points[4][2] = 90.0;
    feedback.DecideWith([](KxDecision& decision) {
        auto& choice = dynamic_cast<KxDtmChoiceDecision&>(decision);
        EXPECT_EQ(choice.GetDialogId(), 16192u);
        EXPECT_EQ(choice.GetText(), QString::fromUtf8("DGM auswählen"));
        EXPECT_EQ(choice.listTitle, 16195u);
        EXPECT_EQ(choice.infoText, 16194u);
        EXPECT_TRUE(choice.buttonBar);
        EXPECT_EQ(choice.rows, (QStringList{QString::fromUtf8("Urgelände|Gelände|5"), QStringLiteral("Loch|TIN|17"),
                                            QString::fromUtf8("Planum|Gelände|5")}));
        choice.row = 2;
        return true;
    });
    ASSERT_EQ(LoadTin(), 0);
    EXPECT_EQ(feedback.Decisions().size(), 1);
    EXPECT_EQ(kit.loaded, std::vector<int>{2});
    EXPECT_EQ(tp3test::VisibleTriangles(model), tp3test::TinTriangles(kit.tins[2]));
}

TEST_F(KxDtmTp3ModelTest, ACancelledChoiceAFailedReadAndAFileWithoutTinLeaveTheProjectAsItWas)
{
    project.AddPoint("100", 7, 3.0, 3.0, 10.0);
    kit.tins = {tp3test::SquareTin(QStringLiteral("A")), tp3test::SquareTin(QStringLiteral("B"))};
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(LoadTin(), -2);
    EXPECT_TRUE(kit.loaded.empty());

    kit.tins.resize(1);
    kit.readsLeft = 1; // the listing reads the file, the load of its TIN no more
    EXPECT_EQ(LoadTin(), -2);

    kit.readsLeft = -1;
    kit.tins.clear();
    EXPECT_EQ(LoadTin(), -2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().front().question;
    EXPECT_EQ(question.textId, 16199u);
    EXPECT_EQ(question.module, QStringLiteral("DtmBase"));
    EXPECT_EQ(question.picture, 1085u);
    EXPECT_EQ(question.flags, 1u);
    EXPECT_TRUE(feedback.Messages().front().contains(tp3test::kTp3File));

    EXPECT_EQ(project.points.GetCount(), 1);
    EXPECT_EQ(model.GetLineCount(), 0);
}

TEST_F(KxDtmTp3ModelTest, TwoTinPointsAtOnePositionBecomeOneModelPointUsedByTheTrianglesOfBoth)
{
    KxTp3RecordingKit::Tin tin = tp3test::SquareTin(QStringLiteral("Doppelt"));
    tin.points.push_back({10.0, 0.0005, 101.0}); // point 5 within 1 mm of point 1
    tin.triangles[1] = {5, 2, 4};
    tin.lines = {{5, 4}};
    kit.tins = {tin};
    ASSERT_EQ(LoadTin(), 0);
    EXPECT_EQ(model.GetPointCount(0), 5);
    EXPECT_EQ(project.points.GetCount(), 5);
    EXPECT_EQ(tp3test::VisibleTriangles(model), tp3test::TinTriangles(tp3test::SquareTin(QString())));
    EXPECT_EQ(tp3test::Breaklines(model), (std::set<tp3test::Tp3Pair>{tp3test::PairOf(tin, 1, 4)}));
}

TEST_F(KxDtmTp3ModelTest, WithoutTheKitTheUserLearnsThatTheInterfaceIsMissing)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0);
    KxTopcon::SetProjectMaker(nullptr);
    EXPECT_EQ(LoadTin(), -2);
    EXPECT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, false, feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 2);
    for (const auto& asked : feedback.Questions()) EXPECT_EQ(asked.question.textId, KxDtmTp3Model::kNoKit);
    EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("nicht verfügbar")));
    EXPECT_TRUE(feedback.Messages().at(1).contains(tp3test::kTp3File));
    EXPECT_EQ(kit.preScans, 1);
    EXPECT_TRUE(kit.saved.empty());
    kit.Install();
}

TEST_F(KxDtmTp3ModelTest, HiddenPointsAndTrianglesAreNotWrittenAndTheNumbersCountVisiblePointsOnly)
{
    kit.tins = {tp3test::HoledTin()};
    ASSERT_EQ(LoadTin(), 0);
    ASSERT_EQ(model.GetPointCount(0), 17);
    ASSERT_EQ(KxDtmTp3Model::Save(model, QStringLiteral("/daten/aus.tp3"), project, nullptr, false, feedback), 0);
    ASSERT_EQ(kit.saved.size(), 1u);
    const KxTp3RecordingKit::Saved& call = kit.saved.front();
    EXPECT_EQ(call.path, QStringLiteral("/daten/aus.tp3"));
    EXPECT_EQ(call.name, QStringLiteral("Musterhausen"));
    ASSERT_EQ(call.coordinates.size(), 16u * 3u);
    for (std::size_t k = 0; k < call.coordinates.size(); k += 3)
        EXPECT_FALSE(call.coordinates[k] == 14.0 && call.coordinates[k + 1] == 16.0) << "hidden point written";
    // Model order is ascending x: the coordinates come in that order.
    for (std::size_t k = 3; k < call.coordinates.size(); k += 3) EXPECT_LE(call.coordinates[k - 3], call.coordinates[k]);
    ASSERT_EQ(call.triangles.size(), 16u * 3u);
    for (std::size_t t = 0; t < call.triangles.size(); t += 3) {
        EXPECT_LT(call.triangles[t], call.triangles[t + 1]);
        EXPECT_LT(call.triangles[t + 1], call.triangles[t + 2]);
        EXPECT_LT(call.triangles[t + 2], 16u);
    }
    const KxTp3RecordingKit::Tin written = KxTp3RecordingKit::TinOf(call);
    EXPECT_EQ(tp3test::TinTriangles(written), tp3test::TinTriangles(kit.tins[0]));
    ASSERT_EQ(call.lines.size(), 2u);
    EXPECT_EQ(tp3test::PairOf(written, call.lines[0], call.lines[1]), tp3test::PairOf(kit.tins[0], 0, 4));
    EXPECT_FALSE(call.project.localised);
    EXPECT_TRUE(call.project.controlPoints.empty());
    ASSERT_EQ(call.project.layers.size(), 1u) << "the layer TIN only, no polyline layer";
    EXPECT_TRUE(call.project.layers[0].polylines.empty());
}

TEST_F(KxDtmTp3ModelTest, ASavedModelReadsBackToTheSameTrianglesAndBreaklines)
{
    kit.tins = {tp3test::HoledTin()};
    kit.tins[0].lines.push_back({5, 9});
    ASSERT_EQ(LoadTin(), 0);
    ASSERT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, false, feedback), 0);

    KxTp3RecordingKit::Tin written = KxTp3RecordingKit::TinOf(kit.saved.front());
    kit.tins = {written};
    tp3test::KxTp3Project again;
    KxDtmBase reread{&again, &again.points};
    ASSERT_EQ(KxDtmTp3Model::Load(reread, tp3test::kTp3File, feedback), 0);
    EXPECT_EQ(reread.GetPointCount(0), 16);
    EXPECT_EQ(tp3test::VisibleTriangles(reread), tp3test::VisibleTriangles(model));
    EXPECT_EQ(tp3test::Breaklines(reread), tp3test::Breaklines(model));
    EXPECT_EQ(tp3test::Breaklines(reread).size(), 2u);
    // The visible points keep their order: the triples of point numbers agree as well.
    ASSERT_EQ(KxDtmTp3Model::Save(reread, tp3test::kTp3File, again, nullptr, false, feedback), 0);
    std::set<std::array<std::uint32_t, 3>> first, second;
    for (std::size_t t = 0; t < kit.saved[0].triangles.size(); t += 3)
        first.insert({kit.saved[0].triangles[t], kit.saved[0].triangles[t + 1], kit.saved[0].triangles[t + 2]});
    for (std::size_t t = 0; t < kit.saved[1].triangles.size(); t += 3)
        second.insert({kit.saved[1].triangles[t], kit.saved[1].triangles[t + 1], kit.saved[1].triangles[t + 2]});
    EXPECT_EQ(first, second);
    EXPECT_EQ(kit.saved[0].lines, kit.saved[1].lines);
}

TEST_F(KxDtmTp3ModelTest, ControlPointsCarryTheirWgs84PositionsAndMissingHeightsAs1e100)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0);
    KxDatum* datum = project.GetOrMakeDatum();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    datum->SetToWgs({10.0, -5.0, 20.0, 0.0, 0.0, 0.0, 0.0});
    const std::int64_t high = project.AddPoint("  GP1 ", 7, 512345.678, 5512345.999, 100.0);
    const std::int64_t flat = project.AddPoint("GP2", 3, 498765.432, 5650000.125, 0.0);
    const std::vector<std::int64_t> control{high, flat};
    ASSERT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, &control, false, feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    const KxTp3RecordingKit::Saved& call = kit.saved.front();
    EXPECT_TRUE(call.project.localised);
    const std::vector<KxTopconControlPoint>& points = call.project.controlPoints;
    ASSERT_EQ(points.size(), 2u);
    // Oracle: PROJ 9 cct -d 10 +proj=pipeline +step +inv +proj=utm +zone=32 +ellps=GRS80 +step +proj=cart
    // +ellps=GRS80 +step +proj=helmert +x=10 +y=-5 +z=20 +step +inv +proj=cart +ellps=WGS84 on
    // "512345.678 5512345.999 100 0" and "498765.432 5650000.125 0 0" (the point without height at height 0).
    // The point without height (validity 3, written 1e100) reaches the kit with both heights 0 and no vertical fix.
    const double rad = 3.1415926536 / 180.0;
    struct Expected
    {
        const char* name;
        double x, y, z, lon, lat, h;
        bool horizontal, vertical;
    };
    const Expected expected[2] = {
        {"GP1", 512345.678, 5512345.999, 100.0, 9.1713341115, 49.7635161744, 121.1297165276, true, true},
        {"GP2", 498765.432, 5650000.125, 0.0, 8.9823127478, 51.0016240775, 0.0, true, false}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const KxTopconControlPoint& point = points[static_cast<std::size_t>(k)];
        EXPECT_EQ(point.name, QString::fromLatin1(expected[k].name));
        EXPECT_TRUE(point.code.isEmpty());
        EXPECT_DOUBLE_EQ(point.east, expected[k].x);
        EXPECT_DOUBLE_EQ(point.north, expected[k].y);
        EXPECT_DOUBLE_EQ(point.height, expected[k].z);
        EXPECT_NEAR(point.longitude, expected[k].lon * rad, 1e-9); // 1e-9 rad: 6 mm on the ground
        EXPECT_NEAR(point.latitude, expected[k].lat * rad, 1e-9);
        EXPECT_NEAR(point.ellipsoidalHeight, expected[k].h, 0.005);
        EXPECT_EQ(point.horizontal, expected[k].horizontal);
        EXPECT_EQ(point.vertical, expected[k].vertical);
    }
}

TEST_F(KxDtmTp3ModelTest, PolylinesGoAlongWithTheirArcMarkersAndRadiiOnlyWhenAsked)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0);
    project.lines = {{QStringLiteral("L1"), QStringLiteral("BK"), {0, -1, 1, 2, -2, 3}, {25.5, -40.0}},
                     {QStringLiteral("Zaun"), QString(), {3, 4}, {}}};
    ASSERT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, true, feedback), 0);
    ASSERT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, false, feedback), 0);
    ASSERT_EQ(kit.saved.size(), 2u);
    // The kit keeps no line names; the lines read back from the written project give the entries and radii over
    // the same store points. Without object types both lines go to the layer of no name.
    KxTopconProjectDouble written;
    written.Contents() = kit.saved[0].project;
    ASSERT_EQ(written.Contents().layers.size(), 2u);
    EXPECT_EQ(written.Contents().layers[1].name, QString());
    const std::int64_t points = project.points.GetCount();
    std::vector<tagTP3LINE> lines;
    KxTopcon::LoadLines(written, project.points, {0, 0}, lines, {0, 1}, nullptr, feedback);
    EXPECT_EQ(project.points.GetCount(), points) << "every vertex is a point of the store";
    ASSERT_EQ(lines.size(), 2u);
    const auto entries = [](const tagTP3LINE& line) {
        std::vector<std::int64_t> list;
        for (std::int64_t k = 0; k < line.vertices.GetSize(); ++k) list.push_back(line.vertices[k]);
        return list;
    };
    EXPECT_EQ(entries(lines[0]), (std::vector<std::int64_t>{0, -1, 1, 2, -2, 3}));
    ASSERT_EQ(lines[0].arcs.GetSize(), 2);
    // Radius to bulge and back over a 10 m chord: within a micrometre.
    EXPECT_NEAR(lines[0].arcs[0], 25.5, 1e-6);
    EXPECT_NEAR(lines[0].arcs[1], -40.0, 1e-6);
    EXPECT_EQ(entries(lines[1]), (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(lines[1].arcs.GetSize(), 0);
    ASSERT_EQ(kit.saved[1].project.layers.size(), 1u) << "without polylines only the layer TIN";
    EXPECT_TRUE(kit.saved[1].project.layers[0].polylines.empty());
}

TEST_F(KxDtmTp3ModelTest, AModelWithTooLittleToWriteAndAFailedKitGiveMinusOne)
{
    EXPECT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, false, feedback), -1);
    EXPECT_TRUE(kit.saved.empty());
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0);
    kit.failSave = true;
    EXPECT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, nullptr, false, feedback), -1);
    EXPECT_EQ(kit.saved.size(), 1u);
}

TEST_F(KxDtmTp3ModelTest, ControlPointsWithoutADefinedReferenceSystemWriteNothing)
{
    kit.tins = {tp3test::SquareTin(QStringLiteral("Bestand"))};
    ASSERT_EQ(LoadTin(), 0);
    const std::vector<std::int64_t> control{0, 1};
    project.GetOrMakeDatum(); // made, but no system defined
    EXPECT_EQ(KxDtmTp3Model::Save(model, tp3test::kTp3File, project, &control, false, feedback), -1);
    EXPECT_TRUE(kit.saved.empty());
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("WGS 84")));
}
