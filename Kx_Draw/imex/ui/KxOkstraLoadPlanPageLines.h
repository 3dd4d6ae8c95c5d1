#pragma once
// KxOkstraLoadPlanPageLines: the OKSTRA plan import page of lines: each feature meaning gets a layer, a line type, a colour and a line weight.
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPageLines : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10257;

    KxOkstraLoadPlanPageLines();
    ~KxOkstraLoadPlanPageLines() override;

    QString FormatRow() override;
    void ShowRow() override;
    bool OnInitDialog() override;
};
