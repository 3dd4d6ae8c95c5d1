#pragma once
// KxSetDlg7: the page "Einheiten" of the settings sheet: angle unit, form of degree values, distance
// unit (only metres can be chosen) and the sign of western longitudes.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg7 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5070;
    static constexpr int kGonId = 50701;
    static constexpr int kDegreesId = 50702;
    static constexpr int kFaceListId = 50703;
    static constexpr int kMetresId = 50704;
    KxSetDlg7();
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nAngle = 0;    ///< ANGLE: 0 gon, 1 degrees
    int m_nAFace = 0;    ///< AFACE: 0 "GGGG.MMSSDD", 1 "GGGG.MMDDDD", 2 decimal degrees
    int m_nDUnit = 0;    ///< DUNIT: 0 metres
    int m_nWestPos = 0;  ///< WESTPOS

    KXW_DECLARE_MAP();

private:
    void OnAngleUnit();
};
