/*
 * Keeps the earth radius and refraction coefficient of the facade in step between the project's
 * datum, the stored settings and the observation object. Reads go through a refresh that takes the
 * values from the datum if the project has one, and otherwise from the settings, loaded once.
 * Setters compare with that refreshed value and pass only changes above a threshold to the save
 * methods, which write to every holder.
 */
#include "facade/KxGeoFacade.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "files/KxPersistence.h"
#include "obs/KxEarthParams.h"
#include "obs/KxObsTexts.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
const QString kGeoRadiusSection = QStringLiteral("DatumParams");
const QString kGeoRadiusKey = QStringLiteral("RADIUS");
const QString kGeoRefractionSection = QStringLiteral("Refraction");
const QString kGeoRefractionKey = QStringLiteral("CONST");
/// Settings scope of the chain (project, region, data folder, user).
constexpr int kGeoSettingsScope = 2;
/// Changes up to these are not worth a write of the settings.
constexpr double kGeoRadiusStep = 0.5;      ///< m
constexpr double kGeoRefractionStep = 0.001;

double GeoDefaultRefraction()
{
    return GetDouble(kxobs::Text(21265));
}

QString GeoLoadSetting(const QString& section, const QString& key, const QString& fallback)
{
    // Preset, so the fallback is what comes back when there is no settings object.
    QString text = fallback;
    if (KxPersistence* persist = KxGeoFacade::Settings()) persist->LoadKey(kGeoSettingsScope, section, key, &text);
    return text;
}

// Takes the text by value because SaveKey wants a pointer to a modifiable string.
void GeoSaveSetting(const QString& section, const QString& key, QString text)
{
    if (KxPersistence* persist = KxGeoFacade::Settings()) persist->SaveKey(kGeoSettingsScope, section, key, &text);
}
} // namespace

void KxGeoFacade::LoadEarthParams() const
{
    if (m_paramsLoaded)
        return;
    // Set before the checks, so a nested call made while they run returns at once.
    m_paramsLoaded = true;
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    m_earthRadius = GetDouble(GeoLoadSetting(kGeoRadiusSection, kGeoRadiusKey, QStringLiteral("6371000.0")));
    m_refraction = GetDouble(GeoLoadSetting(kGeoRefractionSection, kGeoRefractionKey, kxobs::Text(21265)));
    // A rejected value is replaced by the default and also written back to the settings.
    if (!KxEarthParams::CheckEarthRadius(m_earthRadius, nullptr, feedback))
        SaveEarthRadius(KxEarthParams::kDefaultRadius);
    if (!KxEarthParams::CheckRefraction(m_refraction, feedback))
        SaveRefraction(GeoDefaultRefraction());
}

void KxGeoFacade::RefreshEarthParams() const
{
    const KxDatum* datum = m_project.GetDatum();
    if (!datum) {
        LoadEarthParams();
        return;
    }
    // The datum is read anew on each call, so it overrides cached values. Should the datum go away
    // later, its last values stay in use, since the flag keeps the settings from being loaded.
    m_earthRadius = datum->GetEarthRadius();
    m_refraction = datum->GetRefraction();
    m_paramsLoaded = true;
}

double KxGeoFacade::GetEarthRadius() const
{
    RefreshEarthParams();
    return m_earthRadius;
}

double KxGeoFacade::GetRefraction() const
{
    RefreshEarthParams();
    return m_refraction;
}

int KxGeoFacade::SetEarthRadius(double radius, int check, KxFeedback& feedback)
{
    if (check && !KxEarthParams::CheckEarthRadius(radius, nullptr, feedback))
        return 0;
    // The comparison is strict: from 6371000.0, a radius of 6371000.5 is not saved, 6371000.6 is.
    // Both return 1, so 1 means accepted, not stored.
    if (std::fabs(radius - GetEarthRadius()) > kGeoRadiusStep)
        SaveEarthRadius(radius);
    return 1;
}

int KxGeoFacade::SetEarthRadius(double radius, const KxEllipsoid* ellipsoid, KxFeedback& feedback)
{
    if (!KxEarthParams::CheckEarthRadius(radius, ellipsoid, feedback))
        return 0;
    // Already checked against the ellipsoid, so the second check is off. The literal 0 selects the
    // int overload; nullptr would call this method again without end.
    return SetEarthRadius(radius, 0, feedback);
}

int KxGeoFacade::SetRefraction(double refraction, int check, KxFeedback& feedback)
{
    if (check && !KxEarthParams::CheckRefraction(refraction, feedback))
        return 0;
    if (std::fabs(refraction - GetRefraction()) > kGeoRefractionStep)
        SaveRefraction(refraction);
    return 1;
}

// Applies both values unchecked and without messages; the change thresholds still hold.
void KxGeoFacade::SetEarthParams(double radius, double refraction)
{
    SetEarthRadius(radius, 0, KxFeedback::Silent());
    SetRefraction(refraction, 0, KxFeedback::Silent());
}

void KxGeoFacade::SaveEarthRadius(double radius) const
{
    GeoSaveSetting(kGeoRadiusSection, kGeoRadiusKey, KxEarthParams::FormatEarthRadius(radius, true));
    m_earthRadius = radius;
    // The datum must get the value too, or the next refresh would put its old radius back into the
    // member.
    if (KxDatum* datum = m_project.GetDatum())
        datum->SetEarthRadius(radius);
    if (m_obs)
        m_obs->SetEarthRadius(radius);
}

void KxGeoFacade::SaveRefraction(double refraction) const
{
    GeoSaveSetting(kGeoRefractionSection, kGeoRefractionKey, QString::number(refraction, 'f', 2));
    m_refraction = refraction;
    if (KxDatum* datum = m_project.GetDatum())
        datum->SetRefraction(refraction);
    if (m_obs)
        m_obs->SetRefraction(refraction);
}

double KxGeoFacade::GetStdError(unsigned kind, const KxStdError::Rule& rule, double s, long long mode) const
{
    return KxStdError::Get(kind, rule, s, mode, GetEarthRadius());
}
