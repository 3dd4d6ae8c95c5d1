#pragma once
// KxGraphPage3D: the plan output page of a spatial network, the last page of its adjustment and prognosis wizards:
// one plan whose content is ticked in the list of layers (KxGraphPageLayers), drawn by the network's plan routine
// when the owning wizard finishes.
//
// UI thread only.

#include "wizard/ui/KxGraphPageLayers.h"

class KxGraphPage3D : public KxGraphPageLayers
{
public:
    static constexpr unsigned kTemplate = 28310;

    KxGraphPage3D();
    /// The layer table: rows, ticks when the list is made, figures and their controls.
    static std::span<const Layer> Layers();

protected:
    int DrawPlan(KxNetSheetTarget& sheets) override;
};
