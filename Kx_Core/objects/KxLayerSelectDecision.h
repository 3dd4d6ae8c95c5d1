#pragma once
// KxLayerSelectDecision: the choice of layers of a table (the layer selection dialog, templates 6900 and 6901).
// Single mode: `layer` is the layer selected first and, confirmed, the one chosen. Several mode: the layers whose
// names are not drawing layers are offered; confirmed, `copies` holds a copy of each chosen layer (the asker owns
// them). Nobody deciding chooses nothing.

#include "objects/KxLayer.h"
#include "utilities/KxDecision.h"

#include <QString>
#include <memory>
#include <vector>

class KxLayers;

class KxLayerSelectDecision : public KxDecision
{
public:
    static constexpr unsigned kSingleId = 6900;
    static constexpr unsigned kSeveralId = 6901;

    KxLayerSelectDecision(KxLayers* table, KxLayer* layer, int severalMode)
        : KxDecision(severalMode ? kSeveralId : kSingleId, severalMode
                                                               ? QStringLiteral("Zeichnungslayer von Layersammlung")
                                                               : QStringLiteral("Layer auswählen")),
          table(table), layer(layer), severalMode(severalMode)
    {}

    KxLayers* table;
    KxLayer* layer;
    int severalMode;
    std::vector<std::unique_ptr<KxLayer>> copies;
};
