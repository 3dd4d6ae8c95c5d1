#pragma once
// KxOkstraLoadPlanPageAreas: the OKSTRA plan import page of areas: each feature meaning gets a layer, a line type, a colour, a line weight and a fill pattern with its factor and rotation (°).
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPageAreas : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10258;

    KxOkstraLoadPlanPageAreas();
    ~KxOkstraLoadPlanPageAreas() override;

    QString FormatRow() override;
    void ShowRow() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
