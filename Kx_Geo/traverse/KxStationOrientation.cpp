/*
 * Orients a station in two passes over its targets: the first gathers bearing minus reading of the
 * usable ones into a weighted set, the second compares them with the resulting mean. The second
 * pass leaves its residuals and offsets in the targets themselves, where NearestToRay and Report
 * read them, so Orient has to run before either. Nothing is kept between calls except what stands
 * in the target list and the orientation that the caller passes on.
 */
#include "traverse/KxStationOrientation.h"

#include "app/KxReports.h"
#include "obs/KxObsSet.h"
#include "obs/KxStdError.h"
#include "traverse/KxTraverseTexts.h"

#include <cmath>

double KxStationOrientation::DirectionSigma(double distance)
{
    return KxStdError::Get(4, distance, 0);
}

double KxStationOrientation::Orient(double east, double north, QList<KxOrientTarget>& targets, double factor,
                                    double& sigma, QList<qsizetype>* unticked)
{
    using kxtraverse::Bearing;
    sigma = 0;
    KxObsSet set(std::max<qsizetype>(targets.size(), 1), 400);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        KxOrientTarget& t = targets[i];
        // Cleared for unticked targets too, so that a result from an earlier call cannot reach
        // Report.
        t.hasResult = false;
        if (!t.ticked)
            continue;
        t.distance = std::hypot(t.east - east, t.north - north);
        if (t.distance <= kMinDistance)
            continue;
        set.Add(Bearing(east, north, t.east, t.north) - t.direction, DirectionSigma(t.distance), i);
    }
    if (set.GetCount() == 0)
        return kNone;
    if (factor > 1)
        set.NeutralizeMistakes(10);
    const double orientation = kxtraverse::IntoCircle(set.GetMean());
    sigma = set.GetMeanSigma();
    // A mean of exactly 400 becomes 0, which keeps the returned value inside [0, 400).
    const double mean = orientation >= 400 ? orientation - 400 : orientation;

    for (qsizetype i = 0; i < targets.size(); ++i) {
        KxOrientTarget& t = targets[i];
        if (!t.ticked)
            continue;
        if (t.distance <= kMinDistance) {
            t.ticked = false;
            continue;
        }
        t.bearing = Bearing(east, north, t.east, t.north);
        // The sum may pass the full circle: bearing 50.00, reading 50.03 and mean 399.98 give
        // -400.01, which is a residual of -0.01 gon.
        t.residual = kxtraverse::IntoHalfCircle(t.bearing - (t.direction + mean));
        t.offset = std::fabs(t.residual) / kxtraverse::kRho * t.distance;
        t.hasResult = true;
        // The limit widens for near targets: with factor 3 it is 0.0054 gon at 100 m but 0.0459
        // gon at 10 m. The mean is not recomputed after an untick, and hasResult stays true, so a
        // rejected target still gets its row in Report.
        if (factor > 1 && std::fabs(t.residual) > DirectionSigma(t.distance) * factor) {
            t.ticked = false;
            if (unticked)
                unticked->append(i);
        }
    }
    return mean;
}

qsizetype KxStationOrientation::NearestToRay(double east, double north, const KxOrientTarget& target,
                                             double orientation, const QList<KxOrientPoint>& points,
                                             const QString& station)
{
    if (!(target.offset > kBadRay))
        return -1;
    const double ray = target.direction + orientation;
    // Starting just below the target's own offset means a point must beat it by more than 0.1 mm;
    // of equally close points the first is kept.
    double best = target.offset - 0.0001;
    qsizetype found = -1;
    for (qsizetype j = 0; j < points.size(); ++j) {
        const KxOrientPoint& p = points[j];
        if (kxtraverse::SameName(p.name, station) || kxtraverse::SameName(p.name, target.name))
            continue;
        const double d = std::hypot(p.east - east, p.north - north);
        const double v = kxtraverse::IntoHalfCircle(kxtraverse::Bearing(east, north, p.east, p.north) - ray);
        // The offset is an arc, not a perpendicular, so a point behind the station does not count
        // as close: 200 gon off at 5 m makes 15.7 m.
        const double offset = std::fabs(v) / kxtraverse::kRho * d;
        if (offset < best) {
            best = offset;
            found = j;
        }
    }
    return found;
}

void KxStationOrientation::Report(KxReports& reports, const KxOrientPoint& station, double orientation, double sigma,
                                  const QList<KxOrientTarget>& targets, const QList<KxOrientPoint>& points)
{
    // The template is neither loaded nor output here; both are left to the caller.
    reports.SetListValue(QStringLiteral("$NAME1"), station.name.trimmed());
    reports.SetListValue(QStringLiteral("EAST1"), station.east);
    reports.SetListValue(QStringLiteral("NORTH1"), station.north);
    reports.SetListValue(QStringLiteral("ORIENT"), orientation);
    reports.SetListValue(QStringLiteral("SIGMA"), sigma);
    for (const KxOrientTarget& t : targets) {
        if (!t.hasResult)
            continue;
        const qsizetype nearest = NearestToRay(station.east, station.north, t, orientation, points, station.name);
        reports.SetListValue(QStringLiteral("$NAME2"), t.name.trimmed());
        reports.SetListValue(QStringLiteral("$NAMEX"), nearest >= 0 ? points[nearest].name.trimmed() : QString());
        reports.SetListValue(QStringLiteral("EAST2"), t.east);
        reports.SetListValue(QStringLiteral("NORTH2"), t.north);
        reports.SetListValue(QStringLiteral("AZIM"), t.direction);
        reports.SetListValue(QStringLiteral("AZOR"), kxtraverse::IntoCircle(t.direction + orientation));
        reports.SetListValue(QStringLiteral("BEAR"), t.bearing);
        reports.SetListValue(QStringLiteral("DIFF"), t.residual);
        reports.SetListValue(QStringLiteral("DIST"), t.distance);
        reports.SetListValue(QStringLiteral("OFFSET"), t.offset);
    }
}
