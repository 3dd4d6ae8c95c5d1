// KxLayers: the layer management, the choice of one layer and of layers to become drawing layers.

#include "objects/KxLayers.h"

#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayerTableDecision.h"
#include "utilities/KxFeedback.h"

int KxLayers::ShowTable(KxLayers* edited, KxLayer* current, QString& name, int confirm, const std::int64_t* counts,
                        KxFeedback& feedback)
{
    std::vector<std::int64_t> useCounts;
    // `counts` needs one entry for each layer that GetLayerCount(0) reports for this table, not
    // for `edited`. A null `counts` leaves the vector empty.
    if (counts) useCounts.assign(counts, counts + GetLayerCount(0));
    KxLayerTableDecision decision(edited, current, confirm, std::move(useCounts));
    const bool confirmed = feedback.Decide(decision);
    // Taken over before the result is returned, so `name` is overwritten even when the table is
    // cancelled.
    name = decision.name;
    return confirmed ? 1 : 0;
}

void KxLayers::UpdateLayer(QString* name, int ask, KxFeedback& feedback)
{
    // An unknown name stays as it is and asks nothing.
    KxLayer* layer = GetLayer(*name, 0);
    if (!layer) return;
    *name = layer->GetName();
    if (!ask) return;
    KxLayerSelectDecision decision(this, layer, 0);
    if (feedback.Decide(decision) && decision.layer) *name = decision.layer->GetName();
}

KxLayer* KxLayers::CreateNewLayers(std::vector<std::unique_ptr<KxLayer>>& layers, KxFeedback& feedback)
{
    KxLayerSelectDecision decision(this, nullptr, 1);
    if (!feedback.Decide(decision)) return nullptr;
    // Must be read before the loop moves the pointers out. The layer itself does not move, so the
    // pointer stays valid and is owned by `layers`. With two copies both are appended and null is
    // returned.
    KxLayer* single = decision.copies.size() == 1 ? decision.copies.front().get() : nullptr;
    for (auto& copy : decision.copies)
        layers.push_back(std::move(copy));
    return single;
}
