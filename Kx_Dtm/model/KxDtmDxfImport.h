#pragma once
// KxDtmDxfImport: a terrain model read from the 3D faces and polyface meshes of one layer of a DXF file into the
// project's model (the text: KxDtmDxfFile; the model: KxDtmExchangeImport).
//
// Without faces on any layer the user is told (message 16184) and nothing changes; with faces on several layers
// the user chooses one (KxDtmChoiceDecision). A file that cannot be read, a refused record or a failed build
// leave the project's model and point store as they were. UI thread only.

#include <QString>

class KxDtmBase;
class KxFeedback;

class KxDtmDxfImport
{
public:
    /// "In der DXF-Datei wurde kein Dreieck (3DFACE-Element mit 3 Punkten) gefunden."
    static constexpr unsigned kNoTriangle = 16184;
    /// "DGM auswählen"
    static constexpr unsigned kChooseTitle = 16185;
    /// "Layer"
    static constexpr unsigned kLayerListTitle = 16186;
    /// "Wählen Sie das DGM durch Doppelklick auf den entsprechenden Layer"
    static constexpr unsigned kLayerInfoText = 16187;

    /// Reads `path` into `model`. 0 when the model was built; -2 otherwise (the reason noted, or asked).
    static int Load(KxDtmBase& model, const QString& path, KxFeedback& feedback);
};
