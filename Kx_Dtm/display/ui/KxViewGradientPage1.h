#pragma once
// KxViewGradientPage1 (template 18220), "Automatisch": the interval of the automatic bands (edit 18223), the buttons
// "Höhenstufen dichter" (18224) and "Höhenstufen weiter" (18225) of the density factor and the text of the step that
// results (18226). It works on the dialog's members.

#include "framework/ui/KxPropertyPage.h"

#include <memory>

class KxToolTipCtrl;
class KxViewGradientDialog;

class KxViewGradientPage1 : public KxPropertyPage
{
public:
    static constexpr int kHint = 18221;
    static constexpr int kInterval = 18223;
    static constexpr int kDenser = 18224;
    static constexpr int kWider = 18225;
    static constexpr int kStepText = 18226;

    KxViewGradientPage1();
    ~KxViewGradientPage1() override;

    void SetDialog(KxViewGradientDialog* dialog) { m_pDialog = dialog; }
    /// Text 18226 from the density factor and the interval.
    void RefreshStepText();

    bool OnInitDialog() override;
    bool OnSetActive() override;

    KXW_DECLARE_MAP();

private:
    void OnIntervalChanged();
    void OnDenser();
    void OnWider();

    KxViewGradientDialog* m_pDialog = nullptr;
    bool m_filling = false;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
};
