#pragma once
// KxOkstraLoadPlanPageTexts: the OKSTRA plan import page of texts: each feature meaning gets a layer, a drawing font (0 to 9), a colour and a text size (mm).
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPageTexts : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10259;

    KxOkstraLoadPlanPageTexts();
    ~KxOkstraLoadPlanPageTexts() override;

    QString FormatRow() override;
    void ShowRow() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
