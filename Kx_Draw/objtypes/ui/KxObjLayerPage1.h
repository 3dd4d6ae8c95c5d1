#pragma once
// KxObjLayerPage1: the page "nach Objektarten" of the object types and layers dialog, one row per working copy of
// an object type; leaving it rebuilds the layers from the types.
//
// UI thread only.

#include "objtypes/ui/KxObjLayerListPage.h"

class KxObjLayerPage1 : public KxObjLayerListPage
{
public:
    static constexpr unsigned kTemplateId = 10302;

    KxObjLayerPage1();
    void TakeOver() override;

protected:
    void SetUpList() override;
    void FillRows() override;
    int RowOfActiveType() override;
    bool WriteReport() override;
};
