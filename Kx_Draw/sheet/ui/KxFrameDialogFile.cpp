#include "sheet/ui/KxFrameDialog.h"

#include "plangen/KxFrameFile.h"
#include "utilities/KxFeedback.h"

int KxFrameDialog::LoadParams(KxParams& params, const QString& fileName, int* placeholders, const double sheetParams[8],
                              KxFrameCells& cells, tagDRAWDESC** elements)
{
    return KxFrameFile::LoadParams(params, fileName, placeholders, sheetParams, cells, elements, KxFeedback::Default());
}

int KxFrameDialog::HideFrameLayers(KxLayers& layers, std::vector<int>& visibility)
{
    return KxFrameFile::HideFrameLayers(layers, visibility);
}

void KxFrameDialog::RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility)
{
    KxFrameFile::RestoreLayerVisibility(layers, visibility);
}
