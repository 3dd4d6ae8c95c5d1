#pragma once
// KxZtoPolarPage4: page 21910 "Strecken" of the conversion options: the warning threshold of distance means (m).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoPolarPage4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21910;
    static constexpr int kDistanceWarnId = 21911;

    KxZtoPolarPage4();

    QString m_distanceWarn; ///< m

    void DoDataExchange(kxw::DataExchange& dx) override;
};
