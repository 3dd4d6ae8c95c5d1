/*
 * Switches layer visibility for the time of a save: ShowAllBut records the old values by layer
 * index, and Restore must get that same list back while the layer order is unchanged.
 */
#include "sheet/KxLayerVisibility.h"

#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

#include <algorithm>

int KxLayerVisibility::ShowAllBut(KxLayers& layers, const QStringList& hidden, std::vector<int>& visibility)
{
    const int count = layers.GetLayerCount(0);
    visibility.assign(static_cast<std::size_t>(count), 0);
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        KxLayer* layer = layers.GetLayer(i, 0);
        visibility[static_cast<std::size_t>(i)] = layer->GetVisible();
        const int visible = hidden.contains(layer->GetName(), Qt::CaseInsensitive) ? 0 : 1;
        // Compares as shown or hidden, since a stored value need not be exactly 1.
        if ((layer->GetVisible() != 0) != (visible != 0)) changed = 1;
        layer->SetVisible(visible);
    }
    return changed;
}

void KxLayerVisibility::Restore(KxLayers& layers, const std::vector<int>& visibility)
{
    // The shorter length wins, so layers added since keep their current state.
    const int count = std::min(layers.GetLayerCount(0), static_cast<int>(visibility.size()));
    for (int i = 0; i < count; ++i)
        layers.GetLayer(i, 0)->SetVisible(visibility[static_cast<std::size_t>(i)]);
}
