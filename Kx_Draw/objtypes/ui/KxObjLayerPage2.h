#pragma once
// KxObjLayerPage2: the page "nach Layer" of the object types and layers dialog, one row per layer of the working
// copies; a value that differs between the layer's types shows "***" (colour -1) and stays each type's own unless
// it is edited. Leaving the page writes the layers back to their types.
//
// UI thread only.

#include "objtypes/ui/KxObjLayerListPage.h"

class KxObjLayerPage2 : public KxObjLayerListPage
{
public:
    static constexpr unsigned kTemplateId = 10303;

    KxObjLayerPage2();
    void TakeOver() override;

protected:
    void SetUpList() override;
    void FillRows() override;
    int RowOfActiveType() override;
    bool WriteReport() override;
};
