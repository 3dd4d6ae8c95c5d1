/*
 * Turns true positions into simulated GNSS baselines. The project's datum is given its definition
 * first, because the reference and each rover are then transformed through it. The differences
 * between rover and reference become the targets of a single station, which is handed to the
 * facade only after every rover has been transformed, so a failure returns 0 with no station
 * stored.
 */
#include "KxSampleGnss.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsStation.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr double kGnssNoise = 0.003;  // m on each component
constexpr double kGnssSigma = 0.003;  // m
} // namespace

int KxSampleGnss::Write(KxGeoFacade& geo, const KxSampleSurvey::TruePoint& reference,
                        const std::vector<KxSampleSurvey::TruePoint>& rovers)
{
    KxDatum* datum = m_project.GetDatum(1);
    if (!datum || !datum->SetDefinition(QStringLiteral("ETRS89 / UTM Zone 32N|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|25832;0|"), QString())) {
        std::fprintf(stderr, "no reference system for the GNSS baselines\n");
        return 0;
    }
    double origin[3] = {};
    if (!datum->TerrestrialToWgs(reference.x, reference.y, reference.z, origin, 0))
        return 0;
    KxGpsStationRecord record;
    record.name = QString::fromUtf16(reference.name);
    record.flags = kxGpsVector;
    record.x = origin[0];
    record.y = origin[1];
    record.z = origin[2];
    KxGpsStation station(nullptr, record);
    for (const KxSampleSurvey::TruePoint& rover : rovers) {
        double wgs[3] = {};
        if (!datum->TerrestrialToWgs(rover.x, rover.y, rover.z, wgs, 0))
            return 0;
        KxGpsTarget target;
        target.name = QString::fromUtf16(rover.name);
        target.flags = kxGpsVector | kxGpsSigmas;
        for (int k = 0; k < 3; ++k) {
            // The noise is added to the difference, not to the reference, so each baseline has its
            // own error and none is common to all. The result is rounded to 0.1 mm: 123.45678
            // becomes 123.4568.
            target.d[k] = std::round((wgs[k] - origin[k] + m_noise(kGnssNoise)) * 10000.0) / 10000.0;
            target.s[k] = kGnssSigma;
        }
        station.AppendTarget(target);
    }
    geo.ReplaceGpsStation(-1, station, -1, 0);
    std::printf("GNSS: %d baselines from %s\n", int(rovers.size()), qPrintable(record.name));
    return 1;
}
