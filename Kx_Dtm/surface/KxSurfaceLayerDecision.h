#pragma once
// KxSurfaceLayerDecision: the layer of a LandXML file whose design cross-section surfaces become the pavement book,
// when the file holds several ("Schicht wählen"). A decision that nobody takes chooses none (the load stops).

#include "utilities/KxDecision.h"

#include <QStringList>

class KxSurfaceLayerDecision : public KxDecision
{
public:
    /// The selection's title, list title and info text ("Schicht wählen|Name|...") and its help id.
    static constexpr unsigned kTextId = 18193;
    static constexpr unsigned kHelpId = 18198;

    explicit KxSurfaceLayerDecision(QStringList layers, QString text)
        : KxDecision(kHelpId, std::move(text)), names(std::move(layers))
    {
    }

    QStringList names; ///< the layers offered, in file order
    int chosen = -1;   ///< the index of the chosen one; -1 none
};
