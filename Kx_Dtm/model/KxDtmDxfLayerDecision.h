#pragma once
// KxDtmDxfLayerDecision: the choice of the layer whose faces form the terrain model when a DXF file holds faces
// or meshes on more than one layer ("DGM auswählen", list title "Layer", one row per layer in file order). The
// answer: the row chosen, -1 when nobody chooses.

#include "utilities/KxDecision.h"

#include <QStringList>

class KxDtmDxfLayerDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16185;
    /// "Layer"
    static constexpr unsigned kListTitle = 16186;
    /// "Wählen Sie das DGM durch Doppelklick auf den entsprechenden Layer"
    static constexpr unsigned kInfoText = 16187;

    KxDtmDxfLayerDecision(QString title, QStringList layerRows)
        : KxDecision(kDialogId, std::move(title)), rows(std::move(layerRows))
    {
    }

    QStringList rows;
    int row = -1;
};
