// Grouping of 10^4 and 10^5 track-staff profiles (a contact, an axis and a counter point each, 1.436 m across a
// track of 0.7 m profile spacing along a wide circle, the points jittered by up to 5 mm) into profiles by their
// distances, and the whole computation without lists (grouping, evaluation, names). The points are stored as a
// survey records them, profile by profile (second argument 0), or shuffled (1), which scatters every look-up.
// Goal: each grows at most 12x from 10^4 to 10^5 profiles in survey order (the scan over all profiles per point
// would grow 100x).

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "rail/KxRailTrack.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace
{
/// A project that is nothing but its point store.
class RailBenchProject : public KxProject
{
public:
    // The point getters forward to the store; the line, undo and view overrides are stubs that
    // describe a project without lines, and look-ups by name give -1.
    std::int64_t GetPointCount() const override { return points.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 0, y = 0, z = 0;
        points.GetPoint(index, &x, &y, &z);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return points.GetValidity(index); }
    QString GetPointName(std::int64_t index, int) const override { return points.GetName(index).trimmed(); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int GetShowOfItem(unsigned) const override { return -1; }
    void SetShowOfItem(unsigned, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return &points; }

    // Mutable, so that the const getters above can call it without regard to constness, while
    // GetPointArray hands out the same store for writing.
    mutable KxPointArray points{1000, 0};
};

// The order of members matters: destruction runs backwards, so the project with its points goes
// before the object types whose raw pointers were passed to AddPoint, and those go before the
// collection that created them.
struct RailBenchTrack
{
    KxObjectTypes types{0};
    std::unique_ptr<KxObjectType> contact = types.CreateNewObjectType(QStringLiteral("101"));
    std::unique_ptr<KxObjectType> counter = types.CreateNewObjectType(QStringLiteral("102"));
    std::unique_ptr<KxObjectType> axis = types.CreateNewObjectType(QStringLiteral("100"));
    RailBenchProject project;
};

// Builds the track for a size and order on first use and returns the same one afterwards. Both
// benchmarks share it, and since they call this ahead of their loops, the building is never timed,
// even when the library calls a benchmark repeatedly to settle its iteration count.
RailBenchTrack& Track(std::int64_t profiles, bool shuffled)
{
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<RailBenchTrack>> made;
    std::unique_ptr<RailBenchTrack>& track = made[{profiles, shuffled}];
    if (track) return *track;
    track = std::make_unique<RailBenchTrack>();
    struct Point
    {
        std::int64_t profile;
        int kind;
        double x, y;
    };
    std::vector<Point> points;
    // The fixed seed repeats the same layout on each run. The jitter is drawn before any shuffle,
    // so both storage orders hold identical coordinates and differ in sequence alone.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> jitter(-0.005, 0.005);
    // The extra 100 m of radius keeps the circle open, so that the last profile does not come near
    // the first. For 10^4 profiles the radius is 1114.1 + 100 = 1214.1 m, the last angle about
    // 5.77 rad, and some 629 m of arc stay free.
    const double radius = 0.7 * double(profiles) / (2.0 * M_PI) + 100.0;
    for (std::int64_t i = 0; i < profiles; ++i) {
        const double angle = 0.7 * double(i) / radius;
        const double cx = radius * std::sin(angle), cy = radius * std::cos(angle);
        // The unit vector pointing outwards from the circle's centre, hence square to the track:
        // negative offsets lie inside the curve, positive ones outside.
        const double ux = std::sin(angle), uy = std::cos(angle);
        for (const int kind : {1, 0, 2}) {
            // Half of 1.436 m to either side of the axis. Jitter acts on x and y of both ends, so
            // a contact and its counter point can be up to about 14 mm off that distance.
            const double across = kind == 1 ? -0.718 : kind == 2 ? 0.718 : 0.0;
            points.push_back({i, kind, cx + across * ux + jitter(random), cy + across * uy + jitter(random)});
        }
    }
    // Single points are shuffled, not whole profiles, so the three points of a profile end up far
    // apart in the store.
    if (shuffled) std::shuffle(points.begin(), points.end(), random);
    track->project.points.InitFastLoad();
    for (const Point& point : points) {
        tag_OBJINFO info;
        info.pObjType = point.kind == 1   ? track->contact.get()
                        : point.kind == 2 ? track->counter.get()
                                          : track->axis.get();
        // Profile 12 gives "12", "12G" and "12M", so no two points share a name. The string is a
        // named variable because AddPoint receives a pointer into it.
        const std::u16string name = (QString::number(point.profile) + (point.kind == 1   ? ""
                                                                       : point.kind == 2 ? "G"
                                                                                         : "M"))
                                        .toStdU16String();
        // One height for all points makes distances in space equal those in plan.
        track->project.points.AddPoint(name.c_str(), point.x, point.y, 100.16, 7, &info, nullptr);
    }
    track->project.points.SortNames();
    return *track;
}

void BM_RailGroup(benchmark::State& state)
{
    RailBenchTrack& track = Track(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        KxRailTrack rail(track.project, KxFeedback::Silent(), KxCoreServices::Get());
        // The distance is passed in millimetres, 1436.0 for the 1.436 m laid out in Track.
        const std::size_t profiles = rail.Group(track.contact.get(), track.counter.get(), track.axis.get(), 1436.0);
        if (profiles != std::size_t(state.range(0))) state.SkipWithError("the profiles were not found");
        benchmark::DoNotOptimize(profiles);
    }
    // Items are profiles, not points, so linear growth shows as an equal rate at both sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RailCompute(benchmark::State& state)
{
    RailBenchTrack& track = Track(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        KxRailTrack rail(track.project, KxFeedback::Silent(), KxCoreServices::Get());
        KxRailTrack::Options options;
        options.contactType = track.contact.get();
        options.counterType = track.counter.get();
        options.axisType = track.axis.get();
        options.mask = QStringLiteral("P#");
        // Points() is read only after Compute has succeeded; one computed point per profile is
        // expected.
        if (!rail.Compute(options, nullptr) || rail.Points()->GetCount() != state.range(0))
            state.SkipWithError("the profiles were not evaluated");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

// The product gives four runs per benchmark; growth is read between runs with the same second
// argument.
BENCHMARK(BM_RailGroup)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RailCompute)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
