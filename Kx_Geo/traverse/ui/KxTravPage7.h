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
        kTolerance = 24002,
    };

    explicit KxTravPage7(KxTraverseDialog* wizard);

    bool OnSetActive() override;
    /// "&Übernehmen".
    void OnOK() override;
    void OnCalculate();
    int IsComputed() const { return m_computed; }

    KXW_DECLARE_MAP();

private:
    KxTraverseDialog* m_wizard;
    int m_computed = 0;
};
