#pragma once
// The orientation of a station: the bearing of the zero direction of its horizontal circle from directions to known
// targets, as the weighted mean (weights 1/σ², σ(d) = 0.0003 gon + 0.15 gon·m / d) of bearing minus direction, with
// its standard deviation; per target the bearing, the residual and the lateral offset it makes at the target's
// distance; targets that contradict the others switched off; and for a badly fitting ray the known point it passes
// most closely. Bearings and directions in gon, ρ = 63.66197723, positions in metres.

#include <QList>
#include <QString>

class KxReports;

/// One listed target of a station.
struct KxOrientTarget
{
    QString name;
    double east = 0, north = 0; ///< the target's position (m)
    double direction = 0;       ///< the circle reading (gon)
    bool ticked = true;         ///< takes part in the computation
    // Results, set for ticked targets farther than 0.01 m from the station:
    bool hasResult = false;
    double bearing = 0;  ///< station -> target (gon, [0, 400))
    double residual = 0; ///< bearing - (direction + orientation), [-200, 200] (gon)
    double offset = 0;   ///< |residual| / ρ · distance (m)
    double distance = 0; ///< station -> target (m)
};

/// A known point that a ray may pass.
struct KxOrientPoint
{
    QString name;
    double east = 0, north = 0;
};

class KxStationOrientation
{
public:
    static constexpr double kNone = -999.999;
    /// Targets closer than this (m) to the station give no result and are switched off.
    static constexpr double kMinDistance = 0.01;
    /// A ray whose target lies farther than this (m) from it is searched for a point it passes more closely.
    static constexpr double kBadRay = 0.1;

    /// The standard deviation (gon) of a direction over `distance` (m).
    static double DirectionSigma(double distance);

    /// Orients the station at (east, north) on the ticked targets: returns the orientation (gon, [0, 400), kNone
    /// without a usable target) and its standard deviation in `sigma`. With `factor` above 1 the values farther than
    /// 10 σ from the median are left out of the mean first, and afterwards every target whose |residual| exceeds
    /// factor·σ(d) is unticked (its position in `targets` goes to `unticked`, when given). The residuals, bearings
    /// and offsets of the ticked targets are set; a target within 0.01 m of the station is unticked.
    static double Orient(double east, double north, QList<KxOrientTarget>& targets, double factor, double& sigma,
                         QList<qsizetype>* unticked = nullptr);

    /// For a target whose offset exceeds 0.1 m: the position in `points` of the point (other than the station and the
    /// target) whose lateral offset from the oriented ray is the smallest and still below the target's offset minus
    /// 0.0001 m; -1 when there is none. The ray leaves the station with the bearing direction + orientation.
    static qsizetype NearestToRay(double east, double north, const KxOrientTarget& target, double orientation,
                                  const QList<KxOrientPoint>& points, const QString& station);

    /// Writes the orientation of `station` into the loaded template "Geo.Orientation" of `reports`: the station,
    /// the orientation with its standard deviation, and a row per target with a result - its position, the direction
    /// as read and oriented, the bearing, the residual, the distance, the lateral offset and, for an offset above
    /// 0.1 m, the point of `points` the oriented ray passes most closely.
    static void Report(KxReports& reports, const KxOrientPoint& station, double orientation, double sigma,
                       const QList<KxOrientTarget>& targets, const QList<KxOrientPoint>& points);
};
