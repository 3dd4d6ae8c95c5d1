// The 3D-objects and measurements kinds of a site plan through recording doubles of the 3D-object container and the
// geodetic data: the share goes to the selected kinds by 1, 1, 5, 10 and 10 per object, each kind gets its layer
// unless 3D-object names are distinguished, a refused kind ends the builder, and the measurements go through
// DrawObs with the density map while a project without geodetic data lets the run go on.

#include "KxPlanTestSupport.h"

#include "api/KxGeo.h"
#include "api/KxObjects3D.h"
#include "plangen/KxPlanObjectsBuilder.h"
#include "sheet/KxDensityMap.h"

namespace kxplanobjectsbuildertest
{
// One drawing call as the container received it: the kind from 1 to 5, its part of the progress
// range and the layer handed over. The values are copies, so they can be compared after the
// builder and its plan are gone.
struct Call
{
    int kind;
    double start;
    double share;
    QString layer;
    // Kept apart from the name, because a null layer pointer and an empty layer name would both be
    // recorded as an empty string.
    bool hasLayer;
};

/// Counts per kind; records each drawing call.
class RecordingObjects : public KxObjects3D
{
public:
    // Types count from 1, the array from 0.
    std::int64_t GetTypeCount(int type) const override { return counts[std::size_t(type - 1)]; }
    int DrawLines(const PlanDraw& plan) override { return Record(1, plan); }
    int DrawPlanes(const PlanDraw& plan) override { return Record(2, plan); }
    int DrawCircles(const PlanDraw& plan) override { return Record(3, plan); }
    int DrawCylinders(const PlanDraw& plan) override { return Record(4, plan); }
    int DrawSpheres(const PlanDraw& plan) override { return Record(5, plan); }
    // The call is recorded before it is answered, so a refused kind appears in calls as well. The
    // kinds run from 1 to 5, so refuse 0 refuses none.
    int Record(int kind, const PlanDraw& plan)
    {
        calls.push_back({kind, plan.progressStart, plan.progressShare, plan.layer ? *plan.layer : QString(),
                         plan.layer != nullptr});
        return kind == refuse ? 0 : 1;
    }
    std::array<std::int64_t, 5> counts{2, 0, 1, 1, 3};
    int refuse = 0;
    std::vector<Call> calls;
};

// Stands in for the geodetic data: it notes the progress range and tries the place callback, then
// returns the answer that the test has set.
class RecordingGeo : public KxGeo
{
public:
    int DrawObs(KxDrawBase&, const NamePlaces& places, double start, double share, KxFeedback&) override
    {
        withPlaces = places != nullptr;
        // The same place is asked for twice. The result is true only if the first request is
        // granted and the second refused, which shows that the callback remembers the places it
        // has given away.
        if (places) firstPlace = places(5.0, 4.0, 0.2, 3, 0.0, 12) && !places(5.0, 4.0, 0.2, 3, 0.0, 12);
        range = {start, share};
        return answer;
    }
    bool withPlaces = false;
    bool firstPlace = false;
    std::pair<double, double> range{-1.0, -1.0};
    int answer = 1;
};

class KxPlanObjectsBuilderTest : public kxplantest::KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        auto face = std::make_unique<RecordingObjects>();
        // The plain pointer is taken before the move, since the project owns the container
        // afterwards. It stays valid as long as the project keeps this facade.
        objects = face.get();
        project.SetFacade(KxCoorFacadeKind::Objects3D, std::move(face));
        params.layers = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4"),
                         QStringLiteral("L5")};
    }
    // Draws in the progress range from 20 to 60, without a density map. The selection, settings
    // and layers have to be set before.
    int Run()
    {
        KxPlanBuild build = Build(settings);
        return KxPlanObjectsBuilder(build, params).DrawObjects(20.0, 40.0, nullptr);
    }

    RecordingObjects* objects = nullptr;
    KxPlanSettings settings;
    KxPlanObjectsParams params;
};
} // namespace kxplanobjectsbuildertest

using kxplanobjectsbuildertest::KxPlanObjectsBuilderTest;
using kxplanobjectsbuildertest::RecordingGeo;

TEST_F(KxPlanObjectsBuilderTest, TheSelectedKindsShareTheProgressByTheirWeightsInTheirOrder)
{
    objects->SetDrawSelection({1, 1, 1, 0, 1});
    EXPECT_EQ(Run(), 1);
    // Weights: lines 2 x 1, circles 1 x 5, spheres 3 x 10 (cylinders unselected, no planes): 37 in all.
    ASSERT_EQ(objects->calls.size(), 3u);
    // One unit is 40 / 37, about 1.081. The lines start at 20 and take 2.162, the circles start at
    // 22.162 and take 5.405, the spheres start at 27.568 and take 32.432, which ends at 60. An
    // unselected or empty kind takes no share, so no gap is left in the progress.
    const double unit = 40.0 / 37.0;
    const int kinds[3] = {1, 3, 5};
    const double starts[3] = {20.0, 20.0 + 2 * unit, 20.0 + 7 * unit};
    const double shares[3] = {2 * unit, 5 * unit, 30 * unit};
    for (int i = 0; i < 3; ++i) {
        const auto& call = objects->calls[std::size_t(i)];
        EXPECT_EQ(call.kind, kinds[i]);
        EXPECT_NEAR(call.start, starts[i], 1e-9);
        EXPECT_NEAR(call.share, shares[i], 1e-9);
        // The layer goes by the kind's number and not by its place among the drawn kinds: the
        // second call gets L3.
        EXPECT_EQ(call.layer, QStringLiteral("L%1").arg(kinds[i]));
    }
    EXPECT_EQ(feedback.Percents().back(), 60.0);
}

// A single selected kind gets the full 40 whatever its weight, since 30 of 30 units are its own.
// With distinguished names the layer pointer is null, not a pointer to an empty name.
TEST_F(KxPlanObjectsBuilderTest, OnlySpheresTakeTheWholeShareAndDistinguishedNamesHandNoLayer)
{
    objects->SetDrawSelection({0, 0, 0, 0, 1});
    settings.distinguish[KxPlanSettings::Objects3D] = 1;
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(objects->calls.size(), 1u);
    EXPECT_EQ(objects->calls[0].kind, 5);
    EXPECT_DOUBLE_EQ(objects->calls[0].start, 20.0);
    EXPECT_DOUBLE_EQ(objects->calls[0].share, 40.0);
    EXPECT_FALSE(objects->calls[0].hasLayer);
}

TEST_F(KxPlanObjectsBuilderTest, ARefusedKindEndsTheBuilderAndNothingSelectedDrawsNothing)
{
    objects->refuse = 1;
    EXPECT_EQ(Run(), 0);
    // The lines are refused, and the kinds after them are not tried any more.
    EXPECT_EQ(objects->calls.size(), 1u);
    objects->calls.clear();
    objects->SetDrawSelection({0, 1, 0, 0, 0});
    // The weights sum to 0 here, 0 planes x 1. That must count as success with no call at all, not
    // as a refusal; refuse is still 1 but is not reached.
    EXPECT_EQ(Run(), 1) << "planes are selected but there are none";
    EXPECT_TRUE(objects->calls.empty());
}

// Three results are told apart: no geodetic data gives 1, data that draw give 1 and move the
// progress to 10 + 5 = 15, and data that answer 0 make the builder return 0.
TEST_F(KxPlanObjectsBuilderTest, MeasurementsGoThroughTheGeodeticDataWithTheDensityMap)
{
    KxPlanBuild build = Build(settings);
    EXPECT_EQ(KxPlanObjectsBuilder(build, params).DrawObservations(10.0, 5.0, nullptr), 1)
        << "without geodetic data the run goes on";
    auto face = std::make_unique<RecordingGeo>();
    RecordingGeo* geo = face.get();
    project.SetFacade(KxCoorFacadeKind::Geo, std::move(face));
    KxDensityMap density;
    // The map has to be set up with the plan's rectangle before the builder hands out places from
    // it.
    ASSERT_TRUE(density.Init(geometry.PlanRect(), 0.0));
    EXPECT_EQ(KxPlanObjectsBuilder(build, params).DrawObservations(10.0, 5.0, &density), 1);
    EXPECT_TRUE(geo->withPlaces);
    EXPECT_TRUE(geo->firstPlace) << "a place taken once is refused the second time";
    EXPECT_EQ(geo->range, std::make_pair(10.0, 5.0));
    EXPECT_EQ(feedback.Percents().back(), 15.0);
    geo->answer = 0;
    EXPECT_EQ(KxPlanObjectsBuilder(build, params).DrawObservations(10.0, 5.0, &density), 0);
}
