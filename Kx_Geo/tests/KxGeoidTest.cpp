// KxGeoid: the fitted area and its moves, the support grid sampled once and the lookups in its net (inside, on the
// border and beyond it), the tip text, the definition text in both forms, the refusals, and the links to the
// reference-system table (use and rebinding after the table was replaced). The source here is a plane in the
// grid of the owner, so every value of the net is known exactly (up to the rounding of nodes to whole metres,
// below 0.05 mm for these slopes).

#include "geoid/KxGeoid.h"

#include "KxGeoFacadeTestProject.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "geoid/KxGeoidSurface.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxgeoidtest
{
// South-west corner of the test square; the plane and nearly all positions below are given as
// offsets from it.
constexpr double kWest = 500000, kSouth = 5700000;

/// UTM zone 32 on ETRS89 (easting with zone number).
QString Utm32Text()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// N = 40 m rising 0.02 mm per metre eastwards and 0.05 mm per metre northwards, in the owner's grid.
double PlaneN(double east, double north)
{
    // At the north-east corner of the 10 km square this gives 40 + 0.2 + 0.5 = 40.7. A node moved
    // by half a metre on both axes is off by at most 0.5 · 2e-5 + 0.5 · 5e-5 = 3.5e-5 m, which is
    // why the lookups are compared to 1e-4.
    return 40 + 2e-5 * (east - kWest) + 5e-5 * (north - kSouth);
}

/// A source that answers the plane at the owner's grid position of each geographic position, west of a limit.
class PlaneSource : public KxGeoidSource
{
public:
    // The counter is a reference into the maker, so it runs on over all sources the maker opens,
    // whereas the limit is copied and stays as it was when this source was opened.
    PlaneSource(const KxDatum& owner, int& calls, double eastLimit) : m_owner(owner), m_calls(calls), m_limit(eastLimit)
    {}
    bool GetUndulation(double longitude, double latitude, double* undulation) override
    {
        // Counted before the limit is tested, so a refused position counts as well.
        ++m_calls;
        double geo[3] = {longitude, latitude, 0}, grid[3] = {};
        // The zero flags make the owner fill the grid position from the geographic one. On a
        // refusal the caller's value is left untouched, and the position yields no support point.
        if (!m_owner.TerrestrialToGeo(grid, geo, 0, 0, nullptr) || grid[0] > m_limit) return false;
        *undulation = PlaneN(grid[0], grid[1]);
        return true;
    }

private:
    const KxDatum& m_owner;
    int& m_calls;
    double m_limit;
};

// Stands in for the real sources and records how it was asked. With failWith set, each opening is
// refused with that text, the way a missing file would be.
class PlaneMaker : public KxGeoidSourceMaker
{
public:
    explicit PlaneMaker(const KxDatum& owner) : m_owner(owner) {}
    std::unique_ptr<KxGeoidSource> Open(int kind, const KxGeoidCorners* area, double, KxFeedback&,
                                        QString& reason) override
    {
        // Refused openings are counted too, while lastKind changes only when a source is handed
        // out.
        ++opened;
        withArea = area != nullptr;
        if (failWith.isEmpty()) {
            lastKind = kind;
            return std::make_unique<PlaneSource>(m_owner, calls, eastLimit);
        }
        reason = failWith;
        return nullptr;
    }
    // -1 tells that no source has been handed out yet.
    int opened = 0, calls = 0, lastKind = -1;
    bool withArea = false;
    // The default lies beyond any grid position, so nothing is cut off. A test that wants a limit
    // has to set it before the geoid is defined, because a source takes the value over when it is
    // opened.
    double eastLimit = 1e100;
    QString failWith;

private:
    const KxDatum& m_owner;
};

class KxGeoidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        systems.Load();
        etrs = systems.FindByNumber(2);
        ASSERT_NE(etrs, nullptr);
        ASSERT_EQ(owner.SetDefinition(Utm32Text(), QString()), 1);
        maker = std::make_shared<PlaneMaker>(owner);
        geoid = std::make_unique<KxGeoid>(&owner, &systems, &feedback);
        // The maker must be in place before the first definition, since SetDefinition already
        // opens a source to check the kind.
        geoid->SetSourceMaker(maker);
    }
    /// Kind 2 over the 10 km square south-west at (kWest, kSouth) with 2000 m.
    void DefineSquare()
    {
        const KxRect area(kWest, kSouth, kWest + 10000, kSouth + 10000);
        ASSERT_EQ(geoid->SetDefinition(KxGeoid::kGcg05, etrs, QString(), &area, 2000), 1);
    }
    // -1 means that there is no point array at all, as opposed to an array without points.
    std::int64_t SupportCount() { return geoid->GetPointArray() ? geoid->GetPointArray()->GetCount() : -1; }

    KxRefSystems systems;
    KxRefSystem* etrs = nullptr;
    KxDatum owner;
    KxRecordingFeedback feedback;
    std::shared_ptr<PlaneMaker> maker;
    std::unique_ptr<KxGeoid> geoid;
};
} // namespace kxgeoidtest

using kxgeoidtest::kSouth;
using kxgeoidtest::kWest;
using kxgeoidtest::KxGeoidTest;
using kxgeoidtest::PlaneN;

TEST(KxGeoidFitArea, GrowsToWholeKilometresAndGivesTheMeanDistance)
{
    // The left and bottom edges go down to the whole kilometre, also below zero (-1500 gives
    // -2000). The right and top edges go to the next one above, even from a whole kilometre, so
    // 10000 becomes 11000 and a flat strip gets a height. The distances fit one kilometre plus the
    // whole part of a tenth of the root of the grown area in km²: 121 gives 1.1 and so 2000 m,
    // 2601 gives 5.1 and so 6000 m.
    const struct
    {
        const char* name;
        KxRect in;
        double left, bottom, right, top, dist;
    } cases[] = {
        {"a flat strip", KxRect(1500, 2500, 4500, 2500), 1000, 2000, 5000, 3000, 1000},
        {"10 km square", KxRect(0, 0, 10000, 10000), 0, 0, 11000, 11000, 2000},
        {"50 km square", KxRect(300000, 5600000, 350000, 5650000), 300000, 5600000, 351000, 5651000, 6000},
        {"a point", KxRect(7200, 8900, 7200, 8900), 7000, 8000, 8000, 9000, 1000},
        {"west and south of the origin", KxRect(-1500, -2500, -200, -100), -2000, -3000, -0, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FitArea changes its argument, so it gets a copy and the given rectangle stays for the
        // comparison.
        KxRect area = c.in;
        EXPECT_EQ(KxGeoid::FitArea(area), c.dist);
        EXPECT_EQ(area.left, c.left);
        EXPECT_EQ(area.bottom, c.bottom);
        EXPECT_EQ(area.right, c.right);
        EXPECT_EQ(area.top, c.top);
        EXPECT_TRUE(area.Covers(c.in)) << "the fitted area holds the given one";
    }
}

// A distance far below the area's width asks for more steps than an int holds: the steps are still those of the
// distance (the grid is then refused by its number of nodes), not the whole width.
TEST(KxGeoidGridSteps, MoreStepsThanAnIntHoldsKeepTheDistance)
{
    const KxRect area(0, 0, 14000, 7000);
    double dx = 0, dy = 0;
    // 14000 / 1e-6 is 1.4e10, and the largest int is about 2.1e9. A count squeezed into an int
    // could not give the distance back.
    KxGeoid::GetGridSteps(area, 1e-6, &dx, &dy);
    EXPECT_NEAR(dx, 1e-6, 1e-15) << "14000 m in 1.4e10 steps";
    EXPECT_NEAR(dy, 1e-6, 1e-15) << "7000 m in 7e9 steps";
    // A step is the side divided by a whole number of steps, so it need not be the distance asked
    // for: 14000 / 2000 + 0.6 = 7.6 gives 7 steps of 2000 m, and 7000 / 2000 + 0.6 = 4.1 gives 4
    // steps of 1750 m.
    KxGeoid::GetGridSteps(area, 2000, &dx, &dy);
    EXPECT_DOUBLE_EQ(dx, 2000.0) << "7 steps";
    EXPECT_DOUBLE_EQ(dy, 7000.0 / 4) << "trunc(3.5 + 0.6) = 4 steps";
}

TEST_F(KxGeoidTest, KindNoneAnswersZeroWithoutBuildingAnything)
{
    // No definition was set, so the geoid is still of kind 0. The lookup must neither open a
    // source nor build a net.
    EXPECT_EQ(geoid->GetUndulation(kWest + 100, kSouth + 100), 0.0);
    EXPECT_EQ(geoid->GetSurface(), nullptr);
    EXPECT_EQ(maker->opened, 0);
    // The variables start with values that kind 0 would not give, so the checks tell a written
    // result from an untouched one: the kind and the file name are written, the area is not.
    unsigned kind = 9;
    QString file;
    KxRect area(1, 2, 3, 4);
    EXPECT_EQ(geoid->GetDefinition(&kind, file, &area, nullptr), nullptr);
    EXPECT_EQ(kind, 0u);
    EXPECT_EQ(file, QStringLiteral(" "));
    EXPECT_EQ(area.left, 1) << "kind 0 writes no area";
}

TEST_F(KxGeoidTest, TheSupportGridIsSampledOnceAndLookupsInterpolateInItsNet)
{
    DefineSquare();
    // Defining alone has opened a source already, before the first lookup.
    EXPECT_EQ(maker->lastKind, 2);
    // This first lookup samples the grid and builds the net. Each axis has 10000 / 2000 = 5 steps
    // and so 6 nodes.
    EXPECT_NEAR(geoid->GetUndulation(kWest + 3300, kSouth + 7100), PlaneN(kWest + 3300, kSouth + 7100), 1e-4);
    EXPECT_EQ(SupportCount(), 36) << "10 km at 2000 m: 6 x 6 nodes";
    EXPECT_EQ(maker->calls, 36);
    ASSERT_NE(geoid->GetSurface(), nullptr);
    EXPECT_EQ(geoid->GetSurface()->GetVertexCount(), 36);
    // Two corners of the area, a grid node at (2000, 4000), a point between two nodes of a grid
    // line at (4000, 7000), and free positions, one of them a metre from the border.
    const double inside[][2] = {{0, 0}, {10000, 10000}, {2000, 4000}, {5123.4, 987.6}, {9999, 1}, {4000, 7000}};
    for (const auto& p : inside) {
        SCOPED_TRACE(p[0]);
        EXPECT_NEAR(geoid->GetUndulation(kWest + p[0], kSouth + p[1]), PlaneN(kWest + p[0], kSouth + p[1]), 1e-4);
    }
    EXPECT_EQ(maker->calls, 36) << "no lookup inside the area samples again";
}

TEST_F(KxGeoidTest, AStoredDistanceTooSmallForTheAreaSamplesAFittedGrid)
{
    // A text may carry any distance: 1 m over 10 km would ask 10^8 nodes of the source.
    const QString text = QStringLiteral("2|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |500000.0|"
                                        "5700000.0|510000.0|5710000.0|1.0|");
    // The text is accepted with its tiny distance, which is replaced only when the grid is
    // sampled.
    ASSERT_EQ(geoid->SetDefinitionText(text), 1);
    EXPECT_NEAR(geoid->GetUndulation(kWest + 3300, kSouth + 7100), PlaneN(kWest + 3300, kSouth + 7100), 1e-4);
    // Only the distance is taken from the fitting: the area stays 10 km wide, since the grown 11
    // km would give trunc(5.5 + 0.6) = 6 steps and 49 nodes.
    EXPECT_EQ(maker->calls, 36) << "the 2000 m of the fitted 10 km square";
    // The pattern with its bars matches the last field alone. Setting the text again drops the
    // first net, so the counter goes from 36 to 72.
    ASSERT_EQ(geoid->SetDefinitionText(QString(text).replace(QStringLiteral("|1.0|"), QStringLiteral("|0.0|"))), 1);
    EXPECT_NEAR(geoid->GetUndulation(kWest + 10, kSouth + 10), PlaneN(kWest + 10, kSouth + 10), 1e-4);
    EXPECT_EQ(maker->calls, 72) << "no distance at all";
}

TEST_F(KxGeoidTest, OutsideTheNetTheNearestBorderValueHolds)
{
    // The source knows only the western part: the net ends at the column 4000 m east.
    maker->eastLimit = kWest + 5000;
    // Defined after the limit was set, as the source takes the limit over on opening.
    DefineSquare();
    EXPECT_NEAR(geoid->GetUndulation(kWest + 1000, kSouth + 5000), PlaneN(kWest + 1000, kSouth + 5000), 1e-4);
    // Of the six columns those at 0, 2000 and 4000 m lie west of the limit, and 3 · 6 = 18 nodes
    // remain. The refused nodes are left out and do not make the sampling fail.
    EXPECT_EQ(SupportCount(), 18);
    // The position is inside the defined area, so the area is not moved. It is only outside the
    // net, and the lookup falls back to the nearest point of the hull.
    EXPECT_NEAR(geoid->GetUndulation(kWest + 8000, kSouth + 5000), PlaneN(kWest + 4000, kSouth + 5000), 1e-4)
        << "east of the net: the value on its eastern edge at the same north";
    EXPECT_NEAR(geoid->GetUndulation(kWest + 9000, kSouth + 10000), PlaneN(kWest + 4000, kSouth + 10000), 1e-4)
        << "beyond the corner: the corner's value";
}

TEST_F(KxGeoidTest, AFarLookupMovesTheAreaANearOneWidensIt)
{
    DefineSquare();
    // Samples the square first, so that the next lookups have to change an area already in use.
    geoid->GetUndulation(kWest + 5000, kSouth + 5000);
    unsigned kind = 0;
    QString file;
    KxRect area;
    double dist = 0;

    // 40 km beyond the eastern edge still counts as near. The old area is widened to hold the
    // point and then fitted to whole kilometres, so the top grows as well, from 10000 to 11000,
    // although the point lies below it.
    const double nearEast = kWest + 50000, nearNorth = kSouth + 5000;
    EXPECT_NEAR(geoid->GetUndulation(nearEast, nearNorth), PlaneN(nearEast, nearNorth), 1e-4);
    geoid->GetDefinition(&kind, file, &area, &dist);
    EXPECT_EQ(area.left, kWest);
    EXPECT_EQ(area.bottom, kSouth);
    EXPECT_EQ(area.right, kWest + 51000);
    EXPECT_EQ(area.top, kSouth + 11000);
    EXPECT_EQ(dist, 3000) << "51 x 11 km: (trunc(sqrt(6)) + 1) km";
    EXPECT_TRUE(area.PtInRect(nearEast, nearNorth));

    // This far away the old area is given up, and the new one is fitted to the point alone: 200300
    // lies between 200000 and 201000, and 100700 between 100000 and 101000.
    const double farEast = kWest + 200000 + 300, farNorth = kSouth + 100000 + 700;
    EXPECT_NEAR(geoid->GetUndulation(farEast, farNorth), PlaneN(farEast, farNorth), 1e-4);
    geoid->GetDefinition(&kind, file, &area, &dist);
    EXPECT_EQ(area.left, kWest + 200000);
    EXPECT_EQ(area.bottom, kSouth + 100000);
    EXPECT_EQ(area.right, kWest + 201000);
    EXPECT_EQ(area.top, kSouth + 101000);
    EXPECT_EQ(dist, 1000);
    const int calls = maker->calls;
    // Ten metres on, the position is still inside the new kilometre square, so the source must not
    // be asked again.
    geoid->GetUndulation(farEast + 10, farNorth - 10);
    EXPECT_EQ(maker->calls, calls) << "the new area is sampled once";
}

TEST_F(KxGeoidTest, SupportPointsLieOnWholeMetresAndNearPointsGiveOneVertex)
{
    // Typed points need neither an area nor a distance, and the array is there at once, ready to
    // be filled.
    ASSERT_EQ(geoid->SetDefinition(KxGeoid::kTyped, etrs, QString(), nullptr, 0), 1);
    ASSERT_NE(geoid->GetPointArray(), nullptr);
    const QString names[] = {QStringLiteral("A"), QStringLiteral("B")};
    // Halves round away from zero: 2000.5 becomes 2001 here, and -1000.5 becomes -1001 two points
    // further on. The second point, at 1000.45 and 2000.55, therefore falls on the first one.
    ASSERT_EQ(geoid->AddPlanPoint(1000.4, 2000.5, 41.0, &names[0]), 1);
    ASSERT_EQ(geoid->AddPlanPoint(1000.45, 2000.55, 41.0, &names[1]), 1);
    ASSERT_EQ(geoid->AddPlanPoint(-1000.5, 2000, 40.0, nullptr), 1);
    ASSERT_EQ(geoid->AddPlanPoint(1000, 4000, 42.0, nullptr), 1);
    // The array keeps both coinciding points; they are merged only when the net is built.
    ASSERT_EQ(SupportCount(), 4);
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0;
    std::uint32_t bits = 0;
    geoid->GetPointArray()->GetPoint(0, name, &bits, &x, &y, &z, nullptr);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 2001);
    EXPECT_EQ(bits & 7u, 7u);
    // Fifteen blanks and the digit. The named points count too, so the first unnamed point, being
    // the third of all, gets 3.
    const QString numbered = QStringLiteral("               3");
    EXPECT_GE(geoid->GetPointArray()->GetIndex(reinterpret_cast<const char16_t*>(numbered.utf16())), 0)
        << "an unnamed point gets its running number right-aligned in 16 places";
    ASSERT_EQ(geoid->UpdateDtm(), 1);
    EXPECT_EQ(geoid->GetSurface()->GetVertexCount(), 3) << "A and B coincide";
    // The plane through (1000, 2001, 41), (-1001, 2000, 40), (1000, 4000, 42) at (0, 2500), by numpy.linalg.solve.
    EXPECT_NEAR(geoid->GetUndulation(0, 2500), 40.75012468753117, 1e-9);
    EXPECT_EQ(SupportCount(), 4) << "a lookup beyond the area keeps the typed points";
}

TEST_F(KxGeoidTest, TheDefinitionTextRoundTrips)
{
    DefineSquare();
    const QString text = geoid->GetDefinitionText();
    const QStringList fields = text.split(u'|');
    // Sixteen fields and the empty piece behind the closing bar. A geoid without a file writes a
    // single blank in the file field.
    ASSERT_EQ(fields.size(), 17);
    EXPECT_TRUE(text.endsWith(u'|'));
    EXPECT_EQ(text, QStringLiteral("2|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |500000.0|5700000.0|"
                                   "510000.0|5710000.0|2000.0|"));
    EXPECT_EQ(KxGeoid::HasDefinition(text), 1);

    // A geoid of its own on the same owner and table, so the system named in the text is found as
    // the very same object.
    KxGeoid read(&owner, &systems, &feedback);
    read.SetSourceMaker(maker);
    ASSERT_EQ(read.SetDefinitionText(text), 1);
    EXPECT_EQ(read.GetKind(), 2u);
    EXPECT_EQ(read.GetRefSystem(), etrs);
    EXPECT_EQ(read.GetDefinitionText(), text);
    EXPECT_EQ(read.IsEqual(geoid.get()), 1);

    // Read just before cloning, because the two definitions above have opened sources as well.
    const int opened = maker->opened;
    const std::unique_ptr<KxGeoid> clone = read.Clone(nullptr);
    EXPECT_EQ(clone->GetDefinitionText(), text);
    EXPECT_EQ(maker->opened, opened + 1) << "the clone's kind passes its check again";
}

TEST_F(KxGeoidTest, RefusedTextsAndKinds)
{
    DefineSquare();
    const QString good = geoid->GetDefinitionText();
    QStringList emptyArea = good.split(u'|');
    // Field 13 is the eastern edge: kind, name and type, seven parameters and the file name come
    // before west and south. An empty number there refuses the whole text, and the geoid stays at
    // kind 0.
    emptyArea[13] = QString();
    KxGeoid read(&owner, &systems, &feedback);
    read.SetSourceMaker(maker);
    EXPECT_EQ(read.SetDefinitionText(emptyArea.join(u'|')), 0);
    EXPECT_EQ(read.GetKind(), 0u);
    EXPECT_EQ(read.SetDefinitionText(QStringLiteral("2|ETRS89|14|0|0|0|0|0|0|0| |1|2|3|")), 0) << "too few fields";

    // Given a valid definition first, so that the old comma form has something to clear and the
    // return to kind 0 can be seen.
    ASSERT_EQ(read.SetDefinitionText(good), 1);
    EXPECT_EQ(read.SetDefinitionText(QStringLiteral("0,1,,0,0,0,0,0")), 1) << "old form of kind 0";
    EXPECT_EQ(read.GetKind(), 0u);
    EXPECT_EQ(read.GetDefinitionText().section(u'|', 0, 0), QStringLiteral("0"));

    // Set again because the comma form has just cleared it. The refusals that follow must find
    // kind 2 to leave in place.
    ASSERT_EQ(read.SetDefinitionText(good), 1);
    const int questions = feedback.Questions().size();
    EXPECT_EQ(read.SetDefinition(KxGeoid::kPointFile, etrs, QStringLiteral("/nonexistent/geoid.dat"), nullptr, 0), 0);
    EXPECT_EQ(read.GetKind(), 2u) << "a refused definition leaves the geoid as it was";
    ASSERT_EQ(feedback.Questions().size(), questions + 1);
    EXPECT_EQ(feedback.Messages().back(),
              QStringLiteral("Die Geoiddatei /nonexistent/geoid.dat konnte nicht geladen werden."));

    maker->failWith = QStringLiteral("Die Datei GCG2016 fehlt.");
    // The maker's text has to come through unchanged as the last error. No area is given, and the
    // maker has to see that as a null pointer.
    EXPECT_EQ(read.SetDefinition(KxGeoid::kGcg2016, etrs, QString(), nullptr, 0), 0);
    EXPECT_EQ(read.GetKind(), 2u);
    EXPECT_EQ(read.GetLastError(), maker->failWith);
    EXPECT_FALSE(maker->withArea) << "without an area no area test";
    EXPECT_EQ(read.SetDefinition(9, etrs, QString(), nullptr, 0), 0) << "an unknown kind";
}

TEST(KxGeoidHasDefinition, ReadsOnlyTheKind)
{
    // No table and no source are needed, as the text alone decides. Both forms count when they are
    // complete and their first field is not 0; a text with fields missing does not count even with
    // a valid kind.
    const struct
    {
        const char* text;
        int has;
    } cases[] = {
        {"", 0},
        {"2|ETRS89|14|0|0|0|0|0|0|0| |0|0|1000|1000|1000|", 1},
        {"0|ETRS89|14|0|0|0|0|0|0|0| |0|0|1000|1000|1000|", 0},
        {"2|ETRS89|14|0|0|0|0|0|0|0| |0|0|1000|", 0},
        {"5,3,x.grd,0,0,1000,1000,1000", 1},
        {"0,3,,0,0,1000,1000,1000", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxGeoid::HasDefinition(QString::fromUtf8(c.text)), c.has) << c.text;
}

TEST_F(KxGeoidTest, TheTipTellsTheUndulationOnlyWhereTheNetHoldsThePosition)
{
    // Set before the definition so that the net ends at the column 4000 m, as in the test of the
    // border values.
    maker->eastLimit = kWest + 5000;
    DefineSquare();
    // Unlike a lookup the tip does not build the net, so resting the pointer on the view starts no
    // sampling.
    EXPECT_TRUE(geoid->GetTipText(kWest + 1000, kSouth + 5000).isEmpty()) << "no net before the first lookup";
    ASSERT_EQ(geoid->UpdateDtm(), 1);
    // The plane there: 40 + 0.02 + 0.25.
    EXPECT_EQ(geoid->GetTipText(kWest + 1000, kSouth + 5000), QStringLiteral("Geoidhöhe: 40.270"));
    // This vertex lies on the eastern edge of the net, so the border still belongs to it: 40 +
    // 0.08 + 0.10.
    EXPECT_EQ(geoid->GetTipText(kWest + 4000, kSouth + 2000), QStringLiteral("Geoidhöhe: 40.180")) << "a vertex";
    EXPECT_TRUE(geoid->GetTipText(kWest + 8000, kSouth + 5000).isEmpty())
        << "east of the net the lookup carries the border on, the tip says nothing";
}

TEST_F(KxGeoidTest, TheGeoidUsesItsSystemAndNamesItsProjectOnce)
{
    KxGeoFacadeTestProject project;
    KxDatum projectDatum(&project);
    ASSERT_EQ(projectDatum.SetDefinition(kxgeoidtest::Utm32Text(), QString()), 1);
    // The geoid reaches the project through its datum, so it needs a datum that was created with
    // one.
    KxGeoid onProject(&projectDatum, &systems, &feedback);
    std::vector<KxProject*> projects;
    EXPECT_EQ(onProject.UsesRefSystem(etrs, &projects), 0) << "kind 0 has no system";
    const KxRect area(kWest, kSouth, kWest + 10000, kSouth + 10000);
    onProject.SetSourceMaker(maker);
    ASSERT_EQ(onProject.SetDefinition(KxGeoid::kGcg05, etrs, QString(), &area, 2000), 1);
    EXPECT_EQ(onProject.UsesRefSystem(etrs, &projects), 1);
    // Asked twice with the same list on purpose: the answer stays 1, but a project already listed
    // must not be added again, so tables used by several geoids can share one list.
    EXPECT_EQ(onProject.UsesRefSystem(etrs, &projects), 1);
    ASSERT_EQ(projects.size(), 1u) << "the project once";
    EXPECT_EQ(projects.front(), &project);
    EXPECT_EQ(onProject.UsesRefSystem(systems.FindByNumber(8), &projects), 0);
    // The list is optional, and without it only the answer is given.
    EXPECT_EQ(onProject.UsesRefSystem(etrs, nullptr), 1);
    EXPECT_EQ(onProject.UsesRefSystem(nullptr, &projects), 0);
    EXPECT_EQ(projects.size(), 1u);
}

TEST_F(KxGeoidTest, AReplacedTableHandsTheGeoidTheSystemInTheSamePlace)
{
    DefineSquare();
    geoid->GetUndulation(kWest + 10, kSouth + 10);
    ASSERT_EQ(maker->calls, 36);

    // Equal values: the system of the copy, the support points stay.
    std::unique_ptr<KxRefSystems> copy = systems.CreateCopy();
    KxRefSystem* copied = copy->FindByNumber(2);
    ASSERT_NE(copied, nullptr);
    // The two tables must really hold different objects, or the rebinding below would prove
    // nothing.
    ASSERT_NE(copied, etrs);
    // The first table is the one the geoid's system belongs to, the second the one that takes its
    // place.
    geoid->RebindRefSystem(systems, *copy);
    EXPECT_EQ(geoid->GetRefSystem(), copied);
    geoid->GetUndulation(kWest + 10, kSouth + 10);
    EXPECT_EQ(maker->calls, 36);

    // A table that does not hold the geoid's system changes nothing.
    KxRefSystems foreign;
    foreign.Load();
    // A freshly loaded table holds equal systems but not this object. The geoid's system is looked
    // for by identity and not by its values, so the rebinding does nothing.
    geoid->RebindRefSystem(foreign, systems);
    EXPECT_EQ(geoid->GetRefSystem(), copied);

    // Changed values: the new system, and the points converted with the old one are sampled again.
    std::unique_ptr<KxRefSystems> changed = copy->CreateCopy();
    KxRefSystem* moved = changed->FindByNumber(2);
    ASSERT_NE(moved, nullptr);
    const double shifts[3] = {1.0, 0.0, 0.0};
    // One metre in X is enough to make the system differ from the one the support points were
    // converted with.
    moved->SetShifts(shifts);
    geoid->RebindRefSystem(*copy, *changed);
    EXPECT_EQ(geoid->GetRefSystem(), moved);
    geoid->GetUndulation(kWest + 10, kSouth + 10);
    // 36 nodes before and 36 sampled again after the values changed.
    EXPECT_EQ(maker->calls, 72);
}

TEST_F(KxGeoidTest, DrawingBuildsTheNetWithoutProgressOrQuestionsWhileLookupsShowTheirProgress)
{
    // The view paints while it draws: a progress display or a question would paint into it.
    DefineSquare();
    kxw::RecordingDC dc;
    const KxRect update(kWest, kSouth, kWest + 10000, kSouth + 10000);
    // The view carries a feedback of its own, here the silent one. Drawing has to report to that
    // and not to the feedback the geoid was created with, which is the one examined below.
    const KxDtm::View view{dc, 0.05, kWest, 0.05, kSouth + 10000, update, nullptr, KxFeedback::Silent()};
    // No lookup has been made yet, so the drawing itself has to sample the grid and build the net.
    EXPECT_EQ(geoid->Draw(view, 0x0000FFu, 1.0), 1);
    ASSERT_NE(geoid->GetSurface(), nullptr) << "the net is built";
    EXPECT_TRUE(feedback.Texts().isEmpty());
    EXPECT_EQ(feedback.EndProgressCalls(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // The net must be released first. With the one built by the drawing still there, the lookup
    // would have nothing to build and so no progress to show.
    geoid->ReleaseDtm();
    geoid->GetUndulation(kWest + 3300, kSouth + 7100);
    EXPECT_FALSE(feedback.Texts().isEmpty()) << "a lookup tells its progress";
}
