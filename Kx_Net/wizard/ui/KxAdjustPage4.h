#pragma once
// KxAdjustPage4: the coordinates page of the adjustment wizard. It chooses whether the adjusted coordinates
// (elevations) are written into the project when the wizard ends, whether the datum points of a free network or
// the weighted control keep their stored values, and whether the project points outside the network lose the
// components the network determines. Nothing changes while the page is shown; the choices start cleared each time
// the page is initialised and are not kept. Leaving it with Next commits the temporary lists of the adjustment.

#include "wizard/ui/KxStepPage.h"

class KxAdjustDialog;

class KxAdjustPage4 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28010,
        kControlGroup = 28011,
        kKeep = 28012,
        kIntroduce = 28013,
        kInvalidate = 28014,
        kLeave = 28015,
        kApply = 28016,
    };

    explicit KxAdjustPage4(KxAdjustDialog& wizard);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The controls follow the apply box and what the network holds (also the box's click handler).
    void UpdateControls();
    /// Writes the adjusted coordinates as chosen (called when the wizard ends after the page was passed).
    void ApplyCoordinates();

    KXW_DECLARE_MAP();

private:
    /// The number of components that keep their stored values on request: the datum points of a free network
    /// whose datum-point list holds fewer than all points, else the weighted control coordinates.
    std::int64_t KeptCount() const;

    KxAdjustDialog& m_wizard;
    int m_apply = 0;
    int m_datum = 0;
    int m_outside = 0;
};
