#pragma once
// KxZtoHeights3: page 22130 "Profile" of the conversion of a levelling file to heights: whether profiles are built
// from the profile sights, and whether cross-section points closer to the axis than a distance (m) also join the
// longitudinal profile. The distance is kept with a sign: positive while the option is on, negative (its absolute
// value kept) while it is off. Only with project heights and profile sights in the file can the page be used.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoHeights3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22130;
    static constexpr int kProfilesId = 22121;
    static constexpr int kNearAxisId = 22131;
    static constexpr int kNearAxisTextId = 22132;

    KxZtoHeights3();

    int m_hasProjectHeights = 0;
    int m_hasProfile = 0;
    int m_profiles = 0;
    int m_nearAxis = 0;
    QString m_nearAxisText;
    double m_axisTolerance = 0.1; ///< m; negative: the option is off

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;
    void OnProfiles();

    KXW_DECLARE_MAP();
};
