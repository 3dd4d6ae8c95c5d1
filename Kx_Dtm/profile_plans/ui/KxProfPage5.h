#pragma once
// KxProfPage5: step "&Breite" of the cross-section plan wizard: how many metres of the cross sections to show, where
// the axis stands ("Frei|Mittig|Links|Rechts|Innerhalb QP") and the order of the points. A centred axis needs a
// width (17592).

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxProfPlanDialog;

class KxProfPage5 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17590;
    static constexpr int kWidth = 17591;
    static constexpr int kPosition = 17592;
    static constexpr int kByOffset = 17593;
    static constexpr int kByNumber = 17594;
    static constexpr int kCloseRing = 17595;
    static constexpr unsigned kPositionTexts = 17591;
    static constexpr unsigned kCentredText = 17592;
    /// The axis position that needs a width.
    static constexpr int kCentred = 1;

    explicit KxProfPage5(KxProfPlanDialog& wizard);
    ~KxProfPage5() override;

    const QString& Width() const { return m_strWidth; }
    int Position() const { return m_nPosition; }
    /// 0 by growing offset, 1 by point number, 2 by point number with the ring closed.
    int PointOrder() const { return m_nOrder == 0 ? 0 : 1 + m_nCloseRing; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnOrderClicked();

    KXW_DECLARE_MAP();

private:
    KxProfPlanDialog& m_wizard;
    QString m_strWidth;
    int m_nPosition = 0;
    int m_nOrder = 0;
    int m_nCloseRing = 0;
};
