#pragma once
// KxOkstraLoadPlanPagePoints: the OKSTRA plan import page of points: each feature meaning gets a layer, a symbol, a colour, a size (mm) and a rotation (°).
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPagePoints : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10256;

    KxOkstraLoadPlanPagePoints();
    ~KxOkstraLoadPlanPagePoints() override;

    QString FormatRow() override;
    void ShowRow() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
