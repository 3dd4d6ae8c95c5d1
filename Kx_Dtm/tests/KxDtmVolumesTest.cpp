// Cut and fill: the overlap of two triangles split along their zero line (hand-computed prisms), and whole runs
// between two models or a model and a plane against analytic volumes: planes are exact on any triangulation, so
// two differently triangulated planes pin the overlay and the split; a paraboloid bowl converges to its volume.

#include "model/KxDtmVolumes.h"

#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>

namespace
{
using VolumeGround = std::function<double(double, double)>;

/// A model over its own store: the given positions with heights on the ground, triangulated.
struct GroundModel
{
    GroundModel(const std::vector<std::pair<double, double>>& positions, const VolumeGround& ground)
    {
        int number = 0;
        for (const auto& [x, y] : positions) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, ground(x, y), nullptr, nullptr, -1,
                           nullptr, 1);
        }
        built = model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) == 1;
    }

    /// The prism volume between every triangle and the plane at the height (positive where the model is higher).
    double PrismsAbove(double height)
    {
        double volume = 0.0;
        std::int64_t a = 0, b = 0, c = 0;
        for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
            double x[3], y[3], z[3];
            const std::int64_t p[3] = {a, b, c};
            for (int i = 0; i < 3; ++i)
                model.GetPoint(p[i], &x[i], &y[i], &z[i], nullptr, nullptr);
            const double area = 0.5 * std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
            volume += area * ((z[0] + z[1] + z[2]) / 3.0 - height);
        }
        return volume;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    bool built = false;
};

/// The corners of the square [0, side]² and random points inside on the store's 0.1 mm grid.
std::vector<std::pair<double, double>> SquarePoints(double side, int count, unsigned seed)
{
    std::vector<std::pair<double, double>> positions{{0.0, 0.0}, {side, 0.0}, {0.0, side}, {side, side}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0.01 * side, 0.99 * side);
    for (int k = 0; k < count; ++k)
        positions.emplace_back(std::round(coordinate(random) * 1e4) / 1e4, std::round(coordinate(random) * 1e4) / 1e4);
    return positions;
}

KxDtmPrismTriangle Prism(const double (&xyz)[3][3])
{
    KxDtmPrismTriangle t{};
    for (int i = 0; i < 3; ++i) {
        t.x[i] = xyz[i][0];
        t.y[i] = xyz[i][1];
        t.z[i] = xyz[i][2];
        t.rank[i] = 1;
    }
    return t;
}

TEST(KxDtmClipTrianglePair, PlanesCrossingOverTheSameTriangleSplitIntoCutAndFill)
{
    // Earlier z = 0, later z = x - 1 over (0,0), (2,0), (0,2): fill x > 1 is the triangle (1,0), (2,0), (1,1) with
    // volume 1/6; cut is the rest (area 1.5) with volume 5/6.
    const KxDtmPrismTriangle earlier = Prism({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    const KxDtmPrismTriangle later = Prism({{0, 0, -1}, {2, 0, 1}, {0, 2, -1}});
    KxDtmOverlap overlap;
    ASSERT_EQ(KxDtmBase::ClipTrianglePair(earlier, later, overlap), 0);
    ASSERT_GE(overlap.split, overlap.count);
    const int plus = overlap.volume[0] > 0 ? 0 : 1;
    EXPECT_NEAR(overlap.volume[plus], 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(overlap.volume[1 - plus], -5.0 / 6.0, 1e-12);
    EXPECT_NEAR(overlap.area[plus], 0.5, 1e-12);
    EXPECT_NEAR(overlap.area[1 - plus], 1.5, 1e-12);
    // The later plane rises 1 per metre: its area in space is sqrt(2) times the plan area; the earlier is flat.
    EXPECT_NEAR(overlap.area3dLater[plus], 0.5 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(overlap.area3dEarlier[1 - plus], 1.5, 1e-12);
    // The ends of the zero line lie on x = 1 and hold the earlier plane's height.
    for (const int end : {overlap.count, overlap.split}) {
        EXPECT_NEAR(overlap.x[end - 1], 1.0, 1e-12);
        EXPECT_EQ(overlap.value[end - 1], 0.0);
    }
}

TEST(KxDtmClipTrianglePair, CasesByPosition)
{
    struct Case
    {
        const char* name;
        double later[3][3];
        int result;
        int count;
        double volume;
        double area;
    };
    // Earlier: the flat triangle (0,0), (4,0), (0,4) at height 0, area 8.
    const Case cases[] = {
        {"same triangle 2 m higher", {{0, 0, 2}, {4, 0, 2}, {0, 4, 2}}, 0, 3, 16.0, 8.0},
        {"same triangle, same plane", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, 1, 3, 0.0, 0.0},
        {"apart", {{10, 10, 1}, {14, 10, 1}, {10, 14, 1}}, 0, 0, 0.0, 0.0},
        {"touching at a corner only", {{4, 0, 1}, {8, 0, 1}, {4, 4, 1}}, 0, 0, 0.0, 0.0},
        // The square's other half: only the common side, no area.
        {"across the common side", {{4, 0, 1}, {4, 4, 1}, {0, 4, 1}}, 0, 0, 0.0, 0.0},
        // A triangle 1 m lower whose corner cuts off (0,0)-(2,0)-(0,2): area 2.
        {"corner cut off", {{-1, -1, -1}, {3, -1, -1}, {-1, 3, -1}}, 0, 3, -2.0, 2.0},
        // A larger triangle around it: the whole earlier triangle.
        {"around", {{-1, -1, 3}, {10, -1, 3}, {-1, 10, 3}}, 0, 3, 24.0, 8.0},
        {"degenerate", {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, 0, 0, 0.0, 0.0},
    };
    const KxDtmPrismTriangle earlier = Prism({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}});
    for (const Case& c : cases) {
        KxDtmOverlap overlap;
        EXPECT_EQ(KxDtmBase::ClipTrianglePair(earlier, Prism(c.later), overlap), c.result) << c.name;
        EXPECT_EQ(overlap.count, c.count) << c.name;
        EXPECT_EQ(overlap.split, 0) << c.name;
        EXPECT_NEAR(overlap.volume[0], c.volume, 1e-9) << c.name;
        EXPECT_NEAR(overlap.area[0], c.area, 1e-9) << c.name;
    }
}

TEST(KxDtmClipTrianglePair, EdgeOnTheZeroLineClosesThePart)
{
    // Later z = x over the earlier flat triangle: D >= 0 with the side x = 0 on the zero line; the polygon is
    // rotated so that this side closes it, with a copy of the first vertex behind.
    const KxDtmPrismTriangle earlier = Prism({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
    const KxDtmPrismTriangle later = Prism({{0, 0, 0}, {3, 0, 3}, {0, 3, 0}});
    KxDtmOverlap overlap;
    ASSERT_EQ(KxDtmBase::ClipTrianglePair(earlier, later, overlap), 0);
    EXPECT_EQ(overlap.count, 3);
    EXPECT_EQ(overlap.split, 4);
    EXPECT_NEAR(overlap.x[0], 0.0, 1e-12);
    EXPECT_NEAR(overlap.x[2], 0.0, 1e-12);
    // The integral of x over the triangle: area 4.5 times the mean x 1.
    EXPECT_NEAR(overlap.volume[0], 4.5, 1e-12);
    EXPECT_EQ(overlap.volume[1], 0.0);
}

TEST(KxDtmClipTrianglePair, PrismHeights)
{
    double heights[3];
    KxDtmBase::GetPrismHeights(10.0, 20.0, 5.0, -5.0, heights);
    EXPECT_DOUBLE_EQ(heights[0], 1.0);
    EXPECT_DOUBLE_EQ(heights[1], 2.0);
    EXPECT_DOUBLE_EQ(heights[2], 1.0);
    KxDtmBase::GetPrismHeights(0.0, 0.0, 0.0, 0.0, heights);
    EXPECT_EQ(heights[0], 0.0);
    EXPECT_EQ(heights[1], 0.0);
    EXPECT_EQ(heights[2], 0.0);
}

TEST(KxDtmVolumes, TiltedPlaneAgainstCrossingHorizontalPlaneGivesTheWedges)
{
    // Earlier flat at 10 m, later rising 0.1 per metre eastward through 10 m at x = 40, both over the 100 m
    // square, on different random points. Fill east of x = 40: 100 * 0.1 * 60² / 2 = 18000; cut west: 8000.
    GroundModel earlier(SquarePoints(100.0, 80, 1), [](double, double) { return 10.0; });
    GroundModel later(SquarePoints(100.0, 120, 2), [](double x, double) { return 10.0 + 0.1 * (x - 40.0); });
    ASSERT_TRUE(earlier.built && later.built);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    KxRecordingFeedback feedback;
    ASSERT_EQ(volumes.Run(feedback), 1);
    const KxDtmVolumeTotals& totals = volumes.Totals();
    EXPECT_NEAR(totals.plusVolume, 18000.0, 18000.0 * 1e-6);
    EXPECT_NEAR(totals.minusVolume, 8000.0, 8000.0 * 1e-6);
    EXPECT_NEAR(totals.plusArea, 6000.0, 6000.0 * 1e-6);
    EXPECT_NEAR(totals.minusArea, 4000.0, 4000.0 * 1e-6);
    EXPECT_NEAR(totals.plusArea3dLater, 6000.0 * std::sqrt(1.01), 1e-2);
    EXPECT_NEAR(totals.plusArea3dEarlier, 6000.0, 1e-2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxDtmVolumes, LongThinTrianglesAcrossManyGridCellsMeetAllTheyOverlap)
{
    // A strip 400 m by 20 m; one model has only its corners and two points, so its triangles run the strip's
    // length across the rows of the other model's grid. Earlier flat at 10 m, later rising 0.1 per metre eastward
    // through 10 m at x = 160: fill 20 * 0.1 * 240² / 2 = 57600, cut 20 * 0.1 * 160² / 2 = 25600.
    const std::vector<std::pair<double, double>> sparse{{0.0, 0.0}, {400.0, 0.0}, {0.0, 20.0}, {400.0, 20.0},
                                                        {130.0, 3.0}, {270.0, 17.0}};
    std::vector<std::pair<double, double>> dense{{0.0, 0.0}, {400.0, 0.0}, {0.0, 20.0}, {400.0, 20.0}};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> east(1.0, 399.0), north(0.2, 19.8);
    for (int k = 0; k < 600; ++k)
        dense.emplace_back(std::round(east(random) * 1e4) / 1e4, std::round(north(random) * 1e4) / 1e4);
    const VolumeGround flat = [](double, double) { return 10.0; };
    const VolumeGround tilted = [](double x, double) { return 10.0 + 0.1 * (x - 160.0); };
    for (const bool earlierSparse : {true, false}) {
        GroundModel earlier(earlierSparse ? sparse : dense, flat);
        GroundModel later(earlierSparse ? dense : sparse, tilted);
        ASSERT_TRUE(earlier.built && later.built);
        KxDtmVolumes volumes(later.model, &earlier.model, {});
        KxRecordingFeedback feedback;
        ASSERT_EQ(volumes.Run(feedback), 1);
        const KxDtmVolumeTotals& totals = volumes.Totals();
        EXPECT_NEAR(totals.plusVolume, 57600.0, 57600.0 * 1e-6) << earlierSparse;
        EXPECT_NEAR(totals.minusVolume, 25600.0, 25600.0 * 1e-6) << earlierSparse;
        EXPECT_NEAR(totals.plusArea + totals.minusArea, 8000.0, 8000.0 * 1e-6) << earlierSparse;
    }
}

TEST(KxDtmVolumes, AgainstAPlaneAboveOrBelowAllPointsGivesOnlyCutOrOnlyFill)
{
    GroundModel later(SquarePoints(50.0, 60, 3), [](double x, double y) { return 100.0 + std::sin(x / 7) * std::cos(y / 5); });
    ASSERT_TRUE(later.built);
    const double area = 2500.0;
    for (const double plane : {105.0, 95.0}) {
        KxDtmVolumes::Options options;
        options.earlierHeight = plane;
        KxDtmVolumes volumes(later.model, nullptr, options);
        KxRecordingFeedback feedback;
        ASSERT_EQ(volumes.Run(feedback), 1) << plane;
        const KxDtmVolumeTotals& totals = volumes.Totals();
        const double prisms = later.PrismsAbove(plane);
        if (plane > 100.0) {
            EXPECT_NEAR(totals.minusVolume, -prisms, 1e-6 * std::fabs(prisms));
            EXPECT_EQ(totals.plusVolume, 0.0);
            EXPECT_NEAR(totals.minusArea, area, 1e-6);
        } else {
            EXPECT_NEAR(totals.plusVolume, prisms, 1e-6 * prisms);
            EXPECT_EQ(totals.minusVolume, 0.0);
            EXPECT_NEAR(totals.plusArea, area, 1e-6);
        }
    }
}

/// The cut of the paraboloid z = (x² + y²) / 100 on a grid of the spacing against the plane z = 25.
double BowlVolume(double spacing)
{
    std::vector<std::pair<double, double>> positions;
    const int half = static_cast<int>(std::lround(54.0 / spacing));
    for (int i = -half; i <= half; ++i)
        for (int j = -half; j <= half; ++j)
            positions.emplace_back(i * spacing, j * spacing);
    GroundModel bowl(positions, [](double x, double y) { return (x * x + y * y) / 100.0; });
    EXPECT_TRUE(bowl.built);
    KxDtmVolumes::Options options;
    options.earlierHeight = 25.0;
    KxDtmVolumes volumes(bowl.model, nullptr, options);
    KxRecordingFeedback feedback;
    EXPECT_EQ(volumes.Run(feedback), 1);
    return volumes.Totals().minusVolume;
}

TEST(KxDtmVolumes, ParaboloidBowlApproachesItsVolumeWithTheGrid)
{
    // pi c² / (2 a) with a = 1/100, c = 25.
    const double exact = std::numbers::pi * 25.0 * 25.0 * 50.0;
    const double coarse = std::fabs(BowlVolume(2.0) - exact);
    const double fine = std::fabs(BowlVolume(1.0) - exact);
    EXPECT_LT(fine, 1e-3 * exact);
    EXPECT_GT(coarse / fine, 3.0) << coarse << " " << fine;
    EXPECT_LT(coarse / fine, 5.0) << coarse << " " << fine;
}

TEST(KxDtmVolumes, IdenticalModelsGiveNoVolumeAndSaySo)
{
    const auto positions = SquarePoints(40.0, 30, 4);
    const VolumeGround ground = [](double x, double y) { return 5.0 + 0.01 * x * y; };
    GroundModel earlier(positions, ground);
    GroundModel later(positions, ground);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    KxRecordingFeedback feedback;
    EXPECT_EQ(volumes.Run(feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Beide DGM konnten nicht geschnitten werden.")));
    // Every overlap was recorded as coinciding.
    std::vector<KxDtmOverlap> records;
    ASSERT_TRUE(volumes.ReadRecords(records));
    ASSERT_FALSE(records.empty());
    for (const KxDtmOverlap& r : records) {
        EXPECT_EQ(r.count, 3);
        EXPECT_EQ(r.split, 0);
    }
}

TEST(KxDtmVolumes, TheMessageThatNoVolumeAroseIsAskedByItsNumberWithTheRegisteredText)
{
    const QString told = QString::fromUtf8("Beide DGM konnten nicht geschnitten werden.\n\nMöglicherweise überlappen "
                                           "sich die beiden Gebiete nicht oder beide Modelle sind identisch.");
    EXPECT_EQ(kxw::ResourceRegistry::Instance().FindString(KxDtmVolumes::kNoCutText).value_or(QString()), told);
    const auto positions = SquarePoints(20.0, 10, 4);
    const VolumeGround ground = [](double x, double) { return 2.0 + 0.1 * x; };
    GroundModel earlier(positions, ground);
    GroundModel later(positions, ground);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    KxRecordingFeedback feedback;
    EXPECT_EQ(volumes.Run(feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& asked = feedback.Questions().front().question;
    EXPECT_EQ(asked.module, QStringLiteral("Dtm"));
    EXPECT_EQ(asked.textId, KxDtmVolumes::kNoCutText);
    EXPECT_TRUE(asked.text.isEmpty());
    EXPECT_EQ(asked.Message(), told);
}

TEST(KxDtmVolumes, ScratchRecordsLiveInAPrivateFolderAndSumToTheTotals)
{
    GroundModel earlier(SquarePoints(30.0, 20, 5), [](double, double) { return 0.0; });
    GroundModel later(SquarePoints(30.0, 25, 6), [](double x, double y) { return 0.1 * x - 0.05 * y; });
    QString folder;
    {
        KxDtmVolumes volumes(later.model, &earlier.model, {});
        KxRecordingFeedback feedback;
        ASSERT_EQ(volumes.Run(feedback), 1);
        const QFileInfo scratch(volumes.ScratchPath());
        EXPECT_EQ(scratch.fileName(), QStringLiteral("!DM!.TMP"));
        EXPECT_TRUE(scratch.exists());
        EXPECT_NE(scratch.absolutePath(), QDir::current().absolutePath());
        folder = scratch.absolutePath();
        std::vector<KxDtmOverlap> records;
        ASSERT_TRUE(volumes.ReadRecords(records));
        double plus = 0.0;
        double minus = 0.0;
        for (const KxDtmOverlap& r : records) {
            // Zero-line ends hold the earlier plane's height (0 here); the prisms from the stored values.
            const int vertices = r.split >= 1 ? r.split : r.count;
            if (r.split >= 1) {
                EXPECT_EQ(r.value[r.count - 1], 0.0);
                EXPECT_EQ(r.value[r.split - 1], 0.0);
            }
            ASSERT_LE(vertices, KxDtmOverlap::kCapacity);
            double area = 0.0;
            for (const auto& [first, last] : {std::pair{1, r.count}, std::pair{r.count, r.split}}) {
                const double v = last >= first + 2 ? KxDtmBase::GetPrismVolume(r.x, r.y, r.value, first, last, &area) : 0.0;
                (v >= 0 ? plus : minus) += v;
            }
        }
        EXPECT_NEAR(plus, volumes.Totals().plusVolume, 1e-6);
        EXPECT_NEAR(-minus, volumes.Totals().minusVolume, 1e-6);
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the private folder goes with the run";
}

TEST(KxDtmVolumes, HiddenTrianglesCountOnlyWithoutTheirFlag)
{
    GroundModel later(SquarePoints(20.0, 10, 7), [](double, double) { return 1.0; });
    ASSERT_TRUE(later.built);
    // Hide every line at the first corner as outside the border.
    std::int64_t count = 0;
    const std::int64_t* table = later.model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        if (table[5 * r] == 1 || table[5 * r + 1] == 1)
            later.model.SetLineInfo(r + 1, KxDtmBase::kOutside);
    }
    const double all = later.PrismsAbove(0.0);
    KxDtmVolumes::Options options;
    KxDtmVolumes counted(later.model, nullptr, options);
    KxRecordingFeedback feedback;
    ASSERT_EQ(counted.Run(feedback), 1);
    EXPECT_NEAR(counted.Totals().plusVolume, all, 1e-9);
    options.borderLater = true;
    KxDtmVolumes bounded(later.model, nullptr, options);
    ASSERT_EQ(bounded.Run(feedback), 1);
    EXPECT_LT(bounded.Totals().plusVolume, all - 1e-3);
    EXPECT_GT(bounded.Totals().plusVolume, 0.0);
}

TEST(KxDtmVolumes, StoppedProgressGivesZero)
{
    GroundModel earlier(SquarePoints(30.0, 20, 8), [](double, double) { return 0.0; });
    GroundModel later(SquarePoints(30.0, 20, 9), [](double x, double) { return x; });
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    EXPECT_EQ(volumes.Run(feedback), 0);
}

// An earlier survey whose points were never triangulated has nothing to overlay: no result and no question.
TEST(KxDtmVolumes, AnEarlierModelWithoutTrianglesGivesNothingAndAsksNothing)
{
    GroundModel later(SquarePoints(30.0, 20, 5), [](double, double) { return 1.0; });
    KxPointArray store{1000, 0};
    int number = 0;
    for (const auto& [x, y] : SquarePoints(30.0, 20, 6)) {
        const std::u16string name = QString::number(++number).toStdU16String();
        store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }
    KxDtmBase untriangulated{nullptr, &store};
    KxDtmVolumes volumes(later.model, &untriangulated, {});
    KxRecordingFeedback feedback;
    EXPECT_EQ(volumes.Run(feedback), 0);
    EXPECT_TRUE(feedback.Questions().empty());
}
} // namespace

namespace
{
TEST(KxDtmVolumes, LaterPointsWithinAMillimetreOfEarlierOnesAreMovedOntoThem)
{
    // The same 10 m square twice, the later one 1 m higher with its corners 0.4 mm off: after the snap both nets
    // coincide in plan, so each triangle overlaps only its twin (no slivers) and the volume is exactly 100 m³.
    const std::vector<std::pair<double, double>> corners{{0, 0}, {10, 0}, {0, 10}, {10, 10}, {4, 6}};
    std::vector<std::pair<double, double>> moved;
    for (const auto& [x, y] : corners)
        moved.emplace_back(x + 0.0004, y - 0.0003);
    GroundModel earlier(corners, [](double, double) { return 0.0; });
    GroundModel later(moved, [](double, double) { return 1.0; });
    ASSERT_TRUE(earlier.built && later.built);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    KxRecordingFeedback feedback;
    ASSERT_EQ(volumes.Run(feedback), 1);
    EXPECT_NEAR(volumes.Totals().plusVolume, 100.0, 1e-9);
    EXPECT_NEAR(volumes.Totals().plusArea, 100.0, 1e-9);
    std::vector<KxDtmOverlap> records;
    ASSERT_TRUE(volumes.ReadRecords(records));
    EXPECT_EQ(records.size(), 4u) << "one overlap per triangle";
}

TEST(KxDtmBaseCounts, TrianglesByVisibilityAndEdgeRanks)
{
    KxPointArray store(100, 0);
    KxDtmBase model(nullptr, &store);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{0.0, 10.0}, std::pair{10.0, 10.0},
                               std::pair{5.0, 4.0}})
        store.AddPoint(QString::number(x * 100 + y).toStdU16String().c_str(), 0x87, x, y, 1.0, nullptr, nullptr, -1,
                       nullptr, 1);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(model.CountTriangles(0), 4);
    // One side of the centre made a breakline, one hull side a border, one triangle hidden in a hole.
    const std::int64_t centre = model.GetNearestPoint(5.0, 4.0, 0.01) + 1;
    const std::int64_t corner = model.GetNearestPoint(0.0, 0.0, 0.01) + 1;
    const std::int64_t other = model.GetNearestPoint(10.0, 0.0, 0.01) + 1;
    const std::int64_t far = model.GetNearestPoint(10.0, 10.0, 0.01) + 1;
    model.SetLineInfo(model.GetLineIndex(centre, corner), KxDtmBase::kBreakLine);
    model.SetLineInfo(model.GetLineIndex(corner, other), KxDtmBase::kOuterBorder);
    model.SetLineInfo(model.GetLineIndex(centre, far), KxDtmBase::kInHole);
    EXPECT_EQ(model.GetEdgeRank(centre, corner), 3);
    EXPECT_EQ(model.GetEdgeRank(other, corner), 2);
    EXPECT_EQ(model.GetEdgeRank(centre, far), 0);
    EXPECT_EQ(model.GetEdgeRank(centre, other), 1);
    EXPECT_EQ(model.GetEdgeRank(corner, far), 0) << "no line joins them";
    // The two triangles at the hidden side are hidden as hole.
    EXPECT_EQ(model.CountTriangles(0), 4);
    EXPECT_EQ(model.CountTriangles(1), 4);
    EXPECT_EQ(model.CountTriangles(2), 2);
    std::int64_t boundary = 0;
    EXPECT_EQ(model.CountTriangles(0, &boundary), 4);
    EXPECT_EQ(boundary, 4) << "every triangle has a hull side";
}
} // namespace
