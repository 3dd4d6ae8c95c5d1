#pragma once
// KxRefSysPage3: step "&Parameter" of the reference-system wizard: the seven parameters in the chosen units, the
// deviation they leave at the test point, the search for the best sign and order variant and its undoing.

#include "wizard/ui/KxStepPage.h"

class KxRefSysDialog;

class KxRefSysPage3 : public KxStepPage
{
public:
    enum : int
    {
        kTemplate = 23300,
        kShiftX = 23244,
        kRotationX = 23245,
        kScale = 23246,
        kShiftY = 23247,
        kRotationY = 23248,
        kScaleUnit = 23249,
        kShiftZ = 23250,
        kRotationZ = 23251,
        kRotationUnit = 23252,
        kEast = 23301,
        kNorth = 23302,
        kUp = 23304,
        kOptimise = 23305,
        kReset = 23306,
    };

    explicit KxRefSysPage3(KxRefSysDialog& wizard);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;
    bool OnSetActive() override;

    void OnParamChanged();
    void OnUnitChanged();
    void OnOptimise();

    KXW_DECLARE_MAP();

private:
    void ShowParams();
    void ApplyParams();
    void ShowDeviation();

    KxRefSysDialog& m_wizard;
    int m_rotationUnit = 3;
    int m_scaleUnit = 0;
    bool m_ready = false;
};
