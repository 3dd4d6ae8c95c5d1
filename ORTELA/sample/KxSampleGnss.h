#pragma once
// KxSampleGnss: the GNSS baselines of the sample job. The project's reference system becomes ETRS89 / UTM zone 32N
// (EPSG 25832), in which the village's coordinates lie; the reference station 100 and the rovers get their true
// WGS 84 geocentric positions from their true plan coordinates through that system (the heights taken as
// ellipsoidal: the job has no geoid), and each baseline is the difference of the positions, ground mark to ground
// mark, with noise of ±3 mm on each component and standard errors of 3 mm. The baselines go into the project's
// GNSS data (saved with the project as ".8").

#include "KxSampleSurvey.h"

#include <vector>

class KxCoorBase;
class KxGeoFacade;

class KxSampleGnss
{
public:
    KxSampleGnss(KxCoorBase& project, KxSampleSurvey::Noise noise) : m_project(project), m_noise(std::move(noise)) {}

    /// Sets the reference system and adds the station with its baselines to `rovers`; 1 on success, 0 when the
    /// reference system or a position could not be had.
    int Write(KxGeoFacade& geo, const KxSampleSurvey::TruePoint& reference,
              const std::vector<KxSampleSurvey::TruePoint>& rovers);

private:
    KxCoorBase& m_project;
    KxSampleSurvey::Noise m_noise;
};
