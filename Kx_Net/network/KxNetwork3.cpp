/*
 * Turns a flat block of 64-bit words into one observation table, checks baselines against the
 * point store and fetches geoid heights before a first run. Setup finds the fixed tail behind two
 * variable-length control lists, appends the observation kinds in a set order and hands the table
 * to the base class. A baseline is three consecutive records of that table, so its check works
 * from a record's index, not from the record alone. PrepareReduction needs the filled table,
 * because it asks whether baselines are present.
 */
#include "network/KxNetwork3.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "platform/KxTrace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

namespace kxnetwork3
{
// The last word read is b + 44, the sixth baseline parameter, so the tail needs 45 words; Setup
// tests the size once and relies on that for every later read.
constexpr std::size_t kTail = 45; // words from the height standard error on
} // namespace kxnetwork3

KxNetwork3::KxNetwork3(KxProject& project, KxCoreServices& services) : KxNetwork(project, kSpatial, services)
{
    kxw::Trace(QStringLiteral("Network3.Constructor"));
}

KxNetwork3::~KxNetwork3()
{
    kxw::Trace(QStringLiteral("Network3.Destructor"));
}

int KxNetwork3::Setup(std::vector<std::int64_t>& block, std::int64_t points, int /*value*/, KxFeedback& feedback,
                      int report)
{
    const std::size_t p = static_cast<std::size_t>(std::max<std::int64_t>(points, 0));
    if (points <= 0 || block.size() <= p || block[p] < 0) return 0;
    // With P = 4, C = 2 and Q = 1, block[4] = 2 puts Q at word 4 + 2 + 3 = 9, and b becomes 9 + 1
    // + 1 = 11. Each count is tested for presence and sign before it moves the next offset.
    const std::size_t heights = p + static_cast<std::size_t>(block[p]) + 3;
    if (block.size() <= heights || block[heights] < 0) return 0;
    const std::size_t b = heights + static_cast<std::size_t>(block[heights]) + 1;
    if (block.size() < b + kxnetwork3::kTail || BeginSetup(block, points, 0) < 0) return 0;
    std::vector<KxNetObs> table;
    AddControlRecords(block, p, {{1, heights - 2}, {2, heights - 1}}, table);
    AddControlRecords(block, heights, {{3, b}}, table);
    KxNetObsLoad common;
    common.report = report != 0;
    // An option of 0 means that the kind has no option word; 0 can serve as the mark because word
    // 0 holds a point index.
    auto kind = [&](unsigned type, std::size_t selector, std::size_t option, std::size_t rule, std::size_t first,
                    std::size_t count) {
        SetupKind k{type, selector, common};
        if (option) k.load.option = static_cast<unsigned>(block[option]);
        k.load.rule = static_cast<int>(block[rule]);
        for (std::size_t i = 0; i < count; ++i)
            k.load.params[i] = BlockDouble(block, first + i);
        return k;
    };
    SetupKind distances = kind(kxNetDistance, b + 2, b + 3, b + 4, b + 5, 2);
    SetupKind directions = kind(kxNetDirection, b + 7, 0, b + 8, b + 9, 2);
    distances.load.reduction = directions.load.reduction = static_cast<std::int32_t>(block[b + 1]);
    SetupKind levelled = kind(kxNetLevelled, b + 11, b + 12, b + 13, b + 14, 3);
    SetupKind other = kind(kxNetHeight, b + 17, b + 18, b + 19, b + 20, 4);
    for (std::size_t i = 0; i < levelled.load.heightReduction.size(); ++i)
        levelled.load.heightReduction[i] = other.load.heightReduction[i] = BlockDouble(block, b + 24 + i);
    levelled.load.firstHeightKind = 1;
    // Read before LoadSetupKinds replaces the selectors by counts: the other height differences
    // get 1 here only when no levelled ones are requested.
    other.load.firstHeightKind = block[levelled.selector] == 0 ? 1 : 0;
    const SetupKind zenith = kind(kxNetZenith, b + 30, b + 31, b + 32, b + 33, 3);
    const SetupKind baselines = kind(kxNetBaseline, b + 37, 0, b + 38, b + 39, 6);
    std::vector<unsigned> sets;
    if (!LoadSetupKinds({distances, directions, levelled, other, zenith, baselines}, block, table, sets, feedback))
        return 0;
    TakeTable(std::move(table), std::move(sets));
    InitWgsReference();
    return KxNetwork::Setup() ? 1 : 0;
}

bool KxNetwork3::CheckObs(const KxNetObs& record, double* difference, double factor) const
{
    if (record.type != kxNetBaseline) return KxNetwork::CheckObs(record, difference, factor);
    std::int64_t count = 0;
    const KxNetObs* table = GetObsTable(&count, nullptr);
    // std::less orders pointers into unrelated arrays too, which the built-in < does not
    // guarantee; a copy of a record is thus recognised as outside the table.
    const std::less<const KxNetObs*> before;
    if (!table || before(&record, table) || !before(&record, table + count)) return false;
    return CheckBaseline(&record - table, difference, factor);
}

bool KxNetwork3::CheckBaseline(std::int64_t first, double* difference, double factor) const
{
    if (first < 0 || first + 2 >= GetObsCount()) return false;
    const KxNetObs& dx = GetObs(first);
    const KxNetObs& dy = GetObs(first + 1);
    const KxNetObs& dz = GetObs(first + 2);
    double a[3] = {};
    double t[3] = {};
    GetNetPointCoords(dx.from - 1, &a[0], &a[1], &a[2]);
    GetNetPointCoords(dx.to - 1, &t[0], &t[1], &t[2]);
    // Only lengths are compared, since the components are X, Y, Z and the points easting,
    // northing, height. Components 3, 4, 12 give 13; against a distance of 12.99 the difference is
    // 0.01, which sigmas 0.002, 0.003, 0.006 (root 0.007) pass at factor 3 but not at factor 1.
    const double length = std::sqrt(dx.value * dx.value + dy.value * dy.value + dz.value * dz.value);
    const double distance =
        std::sqrt((t[0] - a[0]) * (t[0] - a[0]) + (t[1] - a[1]) * (t[1] - a[1]) + (t[2] - a[2]) * (t[2] - a[2]));
    const double d = length - distance;
    if (difference) *difference = d;
    return std::fabs(d) <= factor * std::sqrt(dx.sigma * dx.sigma + dy.sigma * dy.sigma + dz.sigma * dz.sigma);
}

int KxNetwork3::PrepareReduction(KxFeedback& feedback)
{
    if (HasObsType(kxNetBaseline)) {
        if (!GetProject().GetDatum()) GetProject().QueryReductions(nullptr, feedback);
        if (KxDatum* datum = GetProject().GetDatum()) datum->InvalidateLocal();
    }
    const int loaded = LoadGeoidHeights();
    RefreshEngineWgs();
    return loaded;
}

int KxNetwork3::LoadGeoidHeights()
{
    std::vector<double>& undulations = GeoidUndulations();
    // Cleared first, so that no early return leaves the heights of an earlier run behind.
    undulations.clear();
    const KxDatum* datum = GetProject().GetDatum();
    if (!GetUseGeoid() || !datum || !datum->IsValidGeoid()) return 1;
    // A geoid that cannot be loaded has told the user why; its heights are not taken as 0.
    if (!datum->HasGeoidModel()) return 0;
    const std::int64_t n = GetNetPointCount();
    try {
        undulations.assign(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0.0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        double east = 0, north = 0, height = 0;
        GetNetPointCoords(i, &east, &north, &height);
        undulations[static_cast<std::size_t>(i)] = datum->GetGeoidHeight(east, north);
    }
    return 1;
}
