#pragma once
// KxEditLayerDecision: the properties of a layer of the table (the layer dialog, template 6890); `kind` is the
// layer's scope (4 temporary). Confirmed, the dialog has written the values into the layer; nobody deciding changes
// nothing.

#include "utilities/KxDecision.h"

class KxLayer;
class KxLayers;

class KxEditLayerDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6890;

    KxEditLayerDecision(KxLayers* table, KxLayer* layer, int kind)
        : KxDecision(kDialogId, QStringLiteral("Layer-Eigenschaften")), table(table), layer(layer), kind(kind)
    {}

    KxLayers* table;
    KxLayer* layer;
    int kind;
};
