#pragma once
// KxObsOrientation: the orientation of a set of horizontal directions against known points - bearing minus
// direction per target (gon), their weighted mean with a gross-error screen (KxObsSet). The stations
// (obsmodel/KxObsStation) and the network table's direction sets (KxObsTable) orient through it.

#include <QList>
#include <cstdint>

class KxObsPoints;
class KxPoint;

/// The orientation of a set of directions against known points.
struct KxOrientationFit
{
    double orientation = -999.999; ///< gon in [0, 400); -999.999 when none could be formed
    double sigma = 0;              ///< standard deviation of the mean (gon)
    qsizetype worst = -1;          ///< position of the worst remaining gross error, -1 when none
    double worstDeviation = 0;     ///< its deviation from the median (gon)
};

class KxObsOrientation
{
public:
    /// The angle (gon) reduced into [0, 400).
    static double IntoCircle(double angle);
    /// The bearing (gon, clockwise from north, in [0, 400)) from one plan point to another, as KxPoint::BearingTo
    /// forms it (63.66197723 gon per radian, like every bearing of the suite); 0 between coincident points.
    static double BearingGon(const KxPoint& from, const KxPoint& to);
    /// Bearing minus direction per target at a placed point other than the station (sigma 1 without sigmas), with
    /// gross errors 10 sigma off the median taken out when `factor` > 1 and the worst one still beyond `factor`
    /// sigma reported. None for a station without plan position.
    static KxOrientationFit Fit(const KxObsPoints& points, const KxPoint& station, const QList<std::int64_t>& targets,
                                const QList<double>& directions, const QList<double>* sigmas, double factor);
};
