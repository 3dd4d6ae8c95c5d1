// KxLayers: a new drawing layer defined by the user, the properties of a layer edited by the user.

#include "objects/KxLayers.h"

#include "objects/KxEditLayerDecision.h"
#include "objects/KxLayer.h"
#include "objects/KxNewLayerDecision.h"
#include "utilities/KxFeedback.h"

// Asks for the properties of a new layer and builds it from the answer; null when the question is
// not confirmed. The layer is not entered in this table here: it belongs to the caller.
std::unique_ptr<KxLayer> KxLayers::CreateNewTempLayer(const KxLayer* base, KxFeedback& feedback)
{
    KxNewLayerDecision decision(this, base);
    if (!feedback.Decide(decision)) return nullptr;
    auto layer = std::make_unique<KxLayer>(decision.name, KxLayer::kPlain);
    layer->SetName(decision.name);
    layer->SetColor(decision.color);
    layer->SetWeight(decision.weight);
    layer->SetStyleName(decision.lineType);
    layer->SetLock(decision.locked);
    layer->SetForPrint(decision.print);
    layer->SetVisible(decision.visible);
    layer->SetPriority(decision.priority);
    return layer;
}

int KxLayers::EditLayer(KxLayer* layer, int kind, KxFeedback& feedback)
{
    // The decision works with the caller's layer pointer; this method copies nothing back and
    // reports just whether the question was confirmed, as 1 or 0.
    KxEditLayerDecision decision(this, layer, kind);
    return feedback.Decide(decision) ? 1 : 0;
}
