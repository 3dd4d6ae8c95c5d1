/*
 * Turns the wizard's set-up block into the observation table of the levelling network. Setup keeps
 * a fixed order: BeginSetup yields the number of control points, the control records go in first,
 * LoadSetupKinds adds the height differences, and TakeTable hands the result to the base before
 * the base's own Setup decides between 1 and 0.
 */
#include "network/KxNetwork1.h"

#include "platform/KxTrace.h"

namespace kxnetwork1
{
constexpr std::size_t kTail = 21; // words after the control points
} // namespace kxnetwork1

KxNetwork1::KxNetwork1(KxProject& project, KxCoreServices& services) : KxNetwork(project, kVertical, services)
{
    kxw::Trace(QStringLiteral("Network1.Constructor"));
}

KxNetwork1::~KxNetwork1()
{
    kxw::Trace(QStringLiteral("Network1.Destructor"));
}

int KxNetwork1::Setup(std::vector<std::int64_t>& block, std::int64_t points, int /*value*/, KxFeedback& feedback,
                      int report)
{
    const std::int64_t controls = BeginSetup(block, points, kxnetwork1::kTail);
    if (controls < 0) return 0;
    // First word after the control point indices. With 4 network and 2 control points it is 7, so
    // the 21 tail words are 7 to 27.
    const std::size_t base = static_cast<std::size_t>(points + controls + 1);
    std::vector<KxNetObs> table;
    AddControlRecords(block, static_cast<std::size_t>(points), {{3, base}}, table);
    KxNetObsLoad common;
    for (std::size_t k = 0; k < common.heightReduction.size(); ++k)
        common.heightReduction[k] = BlockDouble(block, base + 15 + k);
    common.levellingMode = static_cast<std::uint32_t>(block[base + 1]);
    common.report = report != 0;
    SetupKind levelled{kxNetLevelled, base + 2, common};
    SetupKind other{kxNetHeight, base + 8, common};
    levelled.load.option = static_cast<unsigned>(block[base + 3]);
    levelled.load.rule = static_cast<int>(block[base + 4]);
    for (std::size_t k = 0; k < 3; ++k)
        levelled.load.params[k] = BlockDouble(block, base + 5 + k);
    levelled.load.firstHeightKind = 1;
    other.load.option = static_cast<unsigned>(block[base + 9]);
    other.load.rule = static_cast<int>(block[base + 10]);
    for (std::size_t k = 0; k < 4; ++k)
        other.load.params[k] = BlockDouble(block, base + 11 + k);
    // Read before LoadSetupKinds, which overwrites the selector with the number loaded. The value
    // is 1 only when the levelled differences are switched off (selector 0).
    other.load.firstHeightKind = block[levelled.selector] == 0 ? 1 : 0;
    std::vector<unsigned> sets;
    if (!LoadSetupKinds({levelled, other}, block, table, sets, feedback)) return 0;
    TakeTable(std::move(table), std::move(sets));
    return KxNetwork::Setup() ? 1 : 0;
}
