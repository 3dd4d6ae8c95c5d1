#pragma once
// KxZtoPolarPage5: page 21920 "Höhen" of the conversion options: the warning threshold of height differences,
// the earth radius (km) and the coefficient of refraction of the zenith-angle correction (its description, and
// "&Refraktion..." opening the refraction dialog, with a time table only when the raw file holds times), and
// whether zenith angles of 100 / 300 gon carry heights. The date and time formats travel with the refraction.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxRefraction;

class KxZtoPolarPage5 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21920;
    static constexpr int kHeightWarnId = 21891;
    static constexpr int kEarthRadiusId = 21921;
    static constexpr int kRefractionId = 21922;
    static constexpr int kDescriptionId = 21923;
    static constexpr int kZenith100Id = 21924;

    KxZtoPolarPage5();

    /// The refraction of the raw data (not owned); `timeRecords` non-zero when the raw file holds times.
    void SetRefraction(KxRefraction* refraction, int timeRecords);
    /// The radius of the text in metres.
    double GetEarthRadius() const;
    /// The radius (m) as kilometres with three decimals.
    void SetEarthRadius(double metres);

    QString m_heightWarn;   ///< warning threshold of height differences (m)
    QString m_earthRadius;  ///< km
    int m_zenith100 = 0;    ///< key Z100DH
    int m_dateFormat = 0;   ///< key FMTDATE of "SelTimeDialog"
    int m_timeFormat = 0;   ///< key FMTTIME of "SelTimeDialog"

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnRefraction();
    void ShowDescription();

    KxRefraction* m_pRefraction = nullptr;
    int m_timeRecords = 0;
};
