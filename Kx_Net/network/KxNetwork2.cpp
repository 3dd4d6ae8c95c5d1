/*
 * Turns the wizard's set-up block into the observation table of the plan network. Control records
 * come first, then distances and directions through LoadSetupKinds; the table passes to the base
 * only when the loads succeed, and the base's Setup then settles the result.
 */
#include "network/KxNetwork2.h"

#include "platform/KxTrace.h"

namespace kxnetwork2
{
constexpr std::size_t kTail = 12; // words after the control points
} // namespace kxnetwork2

KxNetwork2::KxNetwork2(KxProject& project, KxCoreServices& services) : KxNetwork(project, kPlan, services)
{
    kxw::Trace(QStringLiteral("Network2.Constructor"));
}

KxNetwork2::~KxNetwork2()
{
    kxw::Trace(QStringLiteral("Network2.Destructor"));
}

int KxNetwork2::Setup(std::vector<std::int64_t>& block, std::int64_t points, int /*value*/, KxFeedback& feedback,
                      int report)
{
    const std::int64_t controls = BeginSetup(block, points, kxnetwork2::kTail);
    if (controls < 0) return 0;
    const std::size_t base = static_cast<std::size_t>(points + controls + 1);
    std::vector<KxNetObs> table;
    // Each control point has two records, type 1 with its standard error at base and type 2 with
    // the one at base + 1.
    AddControlRecords(block, static_cast<std::size_t>(points), {{1, base}, {2, base + 1}}, table);
    KxNetObsLoad common;
    common.reduction = static_cast<std::int32_t>(block[base + 2]);
    common.report = report != 0;
    SetupKind distances{kxNetDistance, base + 3, common};
    // Directions have no option word in the block: selector, rule and two parameters fill base + 8
    // to base + 11, the last of the 12 tail words.
    SetupKind directions{kxNetDirection, base + 8, common};
    distances.load.option = static_cast<unsigned>(block[base + 4]);
    distances.load.rule = static_cast<int>(block[base + 5]);
    for (std::size_t k = 0; k < 2; ++k) {
        distances.load.params[k] = BlockDouble(block, base + 6 + k);
        directions.load.params[k] = BlockDouble(block, base + 10 + k);
    }
    directions.load.rule = static_cast<int>(block[base + 9]);
    std::vector<unsigned> sets;
    if (!LoadSetupKinds({distances, directions}, block, table, sets, feedback)) return 0;
    TakeTable(std::move(table), std::move(sets));
    return KxNetwork::Setup() ? 1 : 0;
}
