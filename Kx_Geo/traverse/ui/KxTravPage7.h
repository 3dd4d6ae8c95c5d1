#pragma once
// KxTravPage7: the computation of a height traverse (template 24000 "&Berechnung"): computed when entered, it shows
// the height misclosure and the permitted value; "&Übernehmen" stores the heights and the height differences of the
// inner points and ends the wizard.

#include "wizard/ui/KxStepPage.h"

class KxTraverseDialog;

class KxTravPage7 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 24000,
        kResult = 23984,
        kCalculate = 23941,
        kShowList = 23983,
        kToleranceRule = 24001,
        kTolerance = 24002,
        kPointType = 23985,
        kPointTypeText = 23986,
    };

    explicit KxTravPage7(KxTraverseDialog* wizard);

    bool OnSetActive() override;
    /// "&Übernehmen".
    void OnOK() override;
    void OnCalculate();
    /// "&Zulässig...": the rule of the permitted height misclosure; the limit shown again after OK.
    void OnToleranceRule();
    void OnPointType();
    void OnShowList();
    int IsComputed() const { return m_computed; }

    KXW_DECLARE_MAP();

private:
    void ShowTolerance();

    KxTraverseDialog* m_wizard;
    int m_computed = 0;
};
