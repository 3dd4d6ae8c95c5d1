/*
 * Flattens the wizard's choices into one row of 64-bit cells. Build writes the header, then the
 * observation kinds in an order fixed by the network kind, with the orthometric cells between them
 * where they apply. The cells carry no labels, so a reader depends on position alone: order and
 * cell counts here must change together with Size and with whatever reads the block.
 */
#include "wizard/KxSetupBlock.h"

#include "network/KxNetwork.h"
#include "rules/KxNetWeightRule.h"
#include "utilities/KxNumbers.h"

#include <bit>
#include <cmath>

namespace kxsetupblock
{
/// Cells of the kinds' blocks.
constexpr std::size_t kVerticalTail = 22;
// Of these 13 cells the header takes four (control count, two standard errors, reduction flag);
// distances and directions share the other nine.
constexpr std::size_t kPlanTail = 13;
constexpr std::size_t kSpatialTail = 49;
/// Values each kind writes after its flags.
int ValueCount(int kind)
{
    switch (kind) {
    case KxNetWeightRule::kDistances:
    case KxNetWeightRule::kDirections:
        return 2;
    case KxNetWeightRule::kLevelled:
    case KxNetWeightRule::kZenith:
        return 3;
    case KxNetWeightRule::kOtherHeights:
        return 4;
    default:
        return 6;
    }
}
} // namespace kxsetupblock

std::size_t KxSetupBlock::Size(unsigned kind, std::size_t n, std::size_t h, std::size_t v)
{
    if (kind == KxNetwork::kVertical) return n + v + kxsetupblock::kVerticalTail;
    if (kind == KxNetwork::kPlan) return n + h + kxsetupblock::kPlanTail;
    if (kind == KxNetwork::kSpatial) return n + h + v + kxsetupblock::kSpatialTail;
    return 0;
}

std::int64_t KxSetupBlock::SigmaCell(const QString& millimetres, bool byAttributes)
{
    // The sign is dropped first because it then carries the mode: "20.0" gives 20000, or -20000 by
    // attributes.
    const auto micrometres = static_cast<std::int64_t>(std::llround(std::abs(GetDouble(millimetres.trimmed())) * 1000));
    return byAttributes ? -micrometres : micrometres;
}

void KxSetupBlock::AddDouble(double value, std::vector<std::int64_t>& block)
{
    // Copies the bit pattern without converting the number, so -1.0 here is a different cell from
    // the integer -1 used as an on flag.
    block.push_back(std::bit_cast<std::int64_t>(value));
}

void KxSetupBlock::AddHeader(const KxSetupChoice& c, std::vector<std::int64_t>& block)
{
    block.insert(block.end(), c.points.begin(), c.points.end());
    const auto addControls = [&block](const std::vector<std::int64_t>& controls) {
        block.push_back(static_cast<std::int64_t>(controls.size()));
        block.insert(block.end(), controls.begin(), controls.end());
    };
    if (c.kind == KxNetwork::kVertical) {
        addControls(c.heightControls);
        block.push_back(SigmaCell(c.sigmaZ, c.heightByAttributes));
        // The vertical header ends with the node option; its reduction flag is not written but
        // decides in AddOrtho whether the parameters are passed on.
        block.push_back(c.nodes);
        return;
    }
    addControls(c.planControls);
    block.push_back(SigmaCell(c.sigmaX, c.planByAttributes));
    block.push_back(SigmaCell(c.sigmaY, c.planByAttributes));
    if (c.kind == KxNetwork::kSpatial) {
        addControls(c.heightControls);
        block.push_back(SigmaCell(c.sigmaZ, c.heightByAttributes));
    }
    block.push_back(c.reduction);
}

// A kind's block: on, mean (kinds that average), rule mode, its values (zenith angles one spare cell).
void KxSetupBlock::AddKind(int kind, bool on, std::vector<std::int64_t>& block)
{
    // The levelled rule without its forced mean, the other height differences under their plain caption.
    KxNetWeightRule rule(kind, true, false);
    // Zeroed so that values the rule does not set go out as 0. The rule is written even for a kind
    // that is off, which keeps the following cells in place.
    double values[KxNetWeightRule::kMaxValues] = {};
    std::int64_t mean = 0;
    const int mode = rule.GetRule(values, &mean);
    block.push_back(on ? -1 : 0);
    if (KxNetWeightRule::HasMean(kind)) block.push_back(mean);
    block.push_back(mode);
    for (int k = 0; k < kxsetupblock::ValueCount(kind); ++k)
        AddDouble(values[k], block);
    if (kind == KxNetWeightRule::kZenith) block.push_back(0);
}

void KxSetupBlock::AddOrtho(const KxSetupChoice& c, std::vector<std::int64_t>& block)
{
    // Six cells are written in either case. Without a reduction, and for spatial networks, they
    // are mode -1.0 and five zeros.
    const bool reduce = c.kind == KxNetwork::kVertical && c.reduction != 0;
    AddDouble(reduce ? c.orthoMode : -1.0, block);
    AddDouble(reduce ? static_cast<double>(c.orthoValue) : 0.0, block);
    for (double p : c.orthoParams)
        AddDouble(reduce ? p : 0.0, block);
}

std::vector<std::int64_t> KxSetupBlock::Build(const KxSetupChoice& c)
{
    // The size only rejects unknown kinds and reserves memory; the block's real length comes from
    // the cells appended below.
    const std::size_t size = Size(c.kind, c.points.size(), c.planControls.size(), c.heightControls.size());
    if (size == 0) return {};
    std::vector<std::int64_t> block;
    block.reserve(size);
    AddHeader(c, block);
    using R = KxNetWeightRule;
    const auto kind = [&](int k) { AddKind(k, c.on[static_cast<std::size_t>(k)], block); };
    if (c.kind == KxNetwork::kVertical) {
        kind(R::kLevelled);
        kind(R::kOtherHeights);
        AddOrtho(c, block);
        return block;
    }
    kind(R::kDistances);
    kind(R::kDirections);
    if (c.kind == KxNetwork::kPlan) return block;
    kind(R::kLevelled);
    kind(R::kOtherHeights);
    AddOrtho(c, block);
    kind(R::kZenith);
    kind(R::kBaselines);
    return block;
}
