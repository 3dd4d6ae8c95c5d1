#pragma once
// KxSelValidDialog ("Punktauswahl nach Wertigkeit", dialog 11000): selects or deselects the points of the ticked
// validity classes (3D points, 3D points of height 0, position points, height points, height points of height 0,
// points without position and height; KxPointSelCriteria::SelectByValidity). "Height 0" means below a tenth of the
// application's height tolerance. Settings: section "SelValidDialog" (VAL3D, VAL30, VAL2D, VAL1D, VAL10, VAL0D),
// saved after a change.

#include "ptselect/ui/KxSelCriterionDialog.h"

class KxSelValidDialog : public KxSelCriterionDialog
{
public:
    static constexpr unsigned kTemplateId = 11000;
    enum : int
    {
        kFull3D = 11001,
        kFull3DZero = 11002,
        kPosition = 11003,
        kHeight = 11004,
        kHeightZero = 11005,
        kNothing = 11006,
    };

    explicit KxSelValidDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    int Apply(int select) override;

private:
    int m_values[6] = {0, 0, 0, 0, 0, 0};
};
