#pragma once
// KxTravPage9: the computation of a GNSS traverse (template 24020 "&Berechnung"): the traverse type with the
// misclosures, the list and the point type; "&Übernehmen" stores the points and ends the wizard.

#include "wizard/ui/KxStepPage.h"

class KxTraverseDialog;

class KxTravPage9 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 24020,
        kResult = 23984,
        kShowList = 23983,
        kPointType = 23985,
        kPointTypeText = 23986,
    };

    explicit KxTravPage9(KxTraverseDialog* wizard);

    bool OnSetActive() override;
    /// "&Übernehmen".
    void OnOK() override;
    void OnShowList();
    void OnPointType();

    KXW_DECLARE_MAP();

private:
    KxTraverseDialog* m_wizard;
};
