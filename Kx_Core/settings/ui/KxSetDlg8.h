#pragma once
// KxSetDlg8: the page "Namen / Attribute" of the settings sheet: point names (unique, compared without
// case, left-aligned, alphanumeric only, eight characters), critical points, the number of point
// attributes (8 to 50) and hyperlinks.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg8 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5080;
    static constexpr int kMaxAttId = 50807;
    KxSetDlg8();
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nUnique = 0;
    int m_nNoCase = 0;
    int m_nCompLeft = 1;
    int m_nCompAlpha = 0;
    int m_nMax8 = 0;
    int m_nEqual = 1;
    int m_nMaxAtt = 8;   ///< 8 to 50
    int m_nLstHyp = 1;
    int m_nPathRel = 1;
};
