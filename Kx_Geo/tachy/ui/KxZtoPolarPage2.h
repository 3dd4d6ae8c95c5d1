#pragma once
// KxZtoPolarPage2: page 21890 "Prüfungen" of the conversion options: the target checks - the warning threshold
// of direction errors, the limits within which distances (m) and zenith angles count as equal - and whether the
// forward and backward observations are compared (ticked at every start). Angles are held in gon.
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoPolarPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21890;
    static constexpr int kDirectionWarnId = 21891;
    static constexpr int kDistanceEqualId = 21892;
    static constexpr int kZenithEqualId = 21893;
    static constexpr int kCompareId = 21894;

    KxZtoPolarPage2();

    QString m_directionWarn; ///< gon
    QString m_distanceEqual; ///< m
    QString m_zenithEqual;   ///< gon
    int m_compare = 1;       ///< forward/backward comparison (not stored)
    int m_pairCheck = 1;     ///< the pair check of the reduction (not stored, no control)

    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxHexEdit m_directionEdit;
    KxHexEdit m_zenithEdit;
};
