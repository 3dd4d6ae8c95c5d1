#pragma once
// KxDtmDxfExport: the visible triangles of a terrain model written as 3D faces and its outer borders, holes and
// breaklines as 3D polylines to a DXF file (R12), each kind on a layer of its own: "DGM_DREIECKE",
// "DGM_AUSSENGRENZEN", "DGM_AUSSPARUNGEN", "DGM_BRUCHKANTEN". The file is written beside the target and renamed
// over it only when complete. UI thread only.

#include <QString>

class KxDtmBase;
class KxFeedback;

class KxDtmDxfExport
{
public:
    /// "DGM_DREIECKE|DGM_AUSSENGRENZEN|DGM_AUSSPARUNGEN|DGM_BRUCHKANTEN"
    static constexpr unsigned kLayerNames = 16120;

    /// Writes the model to `path`. 1 when written; 0 when the file could not be made or renamed (noted).
    static int Save(KxDtmBase& model, const QString& path, KxFeedback& feedback);
};
