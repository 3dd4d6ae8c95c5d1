#pragma once
// KxLayerTableDecision: the layer management of a table (the layer management dialog, template 6860) on `edited`,
// normally a copy made by KxLayers::CopyLayers. Confirmed, the edited table holds the changes (saved to the layer
// files where its stored data sets changed) and the caller puts it in place of the application's table; `name` is
// the layer of the current row in both cases (empty when the dialog was left with "Abbrechen"). With `confirm`
// set, message 6864 is asked before changes are taken over; `counts` (may be empty) holds one use count per
// drawing layer of the calling table. Nobody deciding changes nothing.

#include "utilities/KxDecision.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxLayer;
class KxLayers;

class KxLayerTableDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6860;

    KxLayerTableDecision(KxLayers* edited, KxLayer* current, int confirm, std::vector<std::int64_t> counts)
        : KxDecision(kDialogId, QStringLiteral("Layer-Verwaltung")), edited(edited), current(current), confirm(confirm),
          counts(std::move(counts))
    {}

    KxLayers* edited;
    KxLayer* current;
    int confirm;
    std::vector<std::int64_t> counts;
    QString name;
};
