#pragma once
// KxNewLayerDecision: the definition of a new drawing layer (the new-layer dialog, template 6910): the table whose
// layers it lists and whose drawing layers its name must differ from, the layer whose row it shows first, and the
// properties chosen. Confirmed, the fields hold a name that no drawing layer has; nobody deciding makes no layer.

#include "utilities/KxDecision.h"

#include <QString>
#include <cstdint>

class KxLayer;
class KxLayers;

class KxNewLayerDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6910;

    KxNewLayerDecision(KxLayers* table, const KxLayer* base)
        : KxDecision(kDialogId, QStringLiteral("Neuer Zeichnungslayer")), table(table), base(base)
    {}

    KxLayers* table;
    const KxLayer* base;
    QString name;
    std::uint32_t color = 0;
    int weight = 0;
    QString lineType;
    int locked = 0;
    int print = 1;
    int visible = 1;
    int priority = 1;
};
