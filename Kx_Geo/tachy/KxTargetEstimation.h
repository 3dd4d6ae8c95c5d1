#pragma once
// KxTargetEstimation: one horizontal distance E and one height difference dH between the ground marks of a
// station and a target from all readings of that target - slope distances corrected for the instrument
// (addition, scale, short-range and cyclic terms) and the atmosphere, zenith angles with earth curvature and
// refraction, horizontal distances and height differences, with instrument and prism heights. A closed-form
// first solution (ApproximateTarget) is refined by weighted least squares (EstimateTarget, with the working
// values and steps of KxTargetRefinement) in E and dH.
//
// Units: distances and heights in m, corrections in mm, angles in gon, the sigmas of a result in mm. rho =
// 63.66197723 gon per radian. Shared by the distance reduction of a raw station and the refraction
// determination; warnings go to the error file with module "RawData" and the station and target names.

#include "tachy/KxInstrument.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawTolerances.h"

#include <QString>
#include <vector>

class KxInstruments;
class KxReports;

/// The terms of one reading: heights above the ground marks (m) and the eccentricity of the distance meter.
struct KxReadingTerms
{
    int kind = 0;
    int instrument = 0;
    int prism = 0;
    double ih1 = 0; ///< tilting axis above the station mark
    double ih2 = 0; ///< distance meter axis above the station mark
    double th1 = 0; ///< target plate above the target mark
    double th2 = 0; ///< prism pivot above the target mark
    double ec = 0;  ///< prism offset minus distance meter eccentricity
    KxInstrument::Values instrumentValues{};
    KxPrisms::Values prismValues{}; ///< mm
};

/// One observation equation: derivatives by E, dH and k, residual (observed - computed) and a-priori sigma.
struct KxObservationRow
{
    double dE = 0;
    double dH = 0;
    double dK = 0;
    double computed = 0;
    double residual = 0;
    double sigma = 0;
};

/// The readings of one target, parallel arrays in reading order (see EstimateTarget for the slots).
struct KxTargetReadings
{
    std::vector<int> codes; ///< kind * 10000 + instrument * 100 + prism
    std::vector<double> ih, th, temp, press, dist, v, k;

    size_t Size() const { return codes.size(); }
    void Clear();
    void Add(int code, double ih, double th, double temp, double press, double dist, double v, double k);
};

/// Result of one estimation: code 0 nothing, 1 distance only, 4 height difference only, 5 both, 8 zenith angles
/// without distance; E and dH in m, their sigmas in mm.
struct KxTargetResult
{
    int code = 0;
    double e = 0;
    double dh = 0;
    double sigmaE = 0;
    double sigmaDH = 0;
};

class KxTargetEstimation
{
public:
    /// Observation types of EvalObservation.
    enum Type : int { kSlope = 1, kZenith = 2, kHorizontal = 3, kHeight = 4, kReverseSlope = -1, kReverseZenith = -2 };

    /// The distance and angle tolerances compare the changes of the refinement and the zenith angles given.
    KxTargetEstimation(KxInstruments& instruments, KxPrisms& prisms, KxReports& reports, const QString& station,
                       double earthRadius, const KxRawTolerances& tolerances);
    /// The same with the tolerances of the standard precision level.
    KxTargetEstimation(KxInstruments& instruments, KxPrisms& prisms, KxReports& reports, const QString& station,
                       double earthRadius);

    /// Instrument correction of slope distance D (m) in mm, with the prism's addition constant (mm). No
    /// short-range term below 0.1 m, where it would outgrow the distance.
    static double GetDistanceCorrection(const KxInstrument::Values& instrument, double prismAdd, double distance);
    /// Meteorological correction in mm from temperature (degrees C; -999 none) and pressure (hPa; 0 none).
    static double GetMeteoCorrection(const KxInstrument::Values& instrument, double temp, double press,
                                     double distance);
    KxReadingTerms GetReadingTerms(int code, double ih, double th) const;
    static KxObservationRow EvalObservation(double e, double dh, double k, const KxReadingTerms& terms,
                                            double observed, int type, double earthRadius);
    /// The first solution; fills the temperature and pressure slots of slope distances with the instrument and
    /// meteorological corrections (mm).
    int ApproximateTarget(const QString& target, KxTargetReadings& r, double& e, double& dh);
    /// The refined solution; the k slot of each slope distance receives its reduction to the horizontal (mm).
    KxTargetResult EstimateTarget(const QString& target, KxTargetReadings& r, int z100dh);
    /// Inverts the packed lower triangle of a symmetric n x n matrix in place (n - 1 work cells follow it):
    /// 0 done, 1 singular (a pivot below the tolerance), 2 array too short.
    static int InvertPacked(double* values, int length, int n, double tolerance);
    /// A zenith angle (with its index correction) folded into face I (gon).
    static double FaceOne(double zenith) { return zenith > 200 ? 400 - zenith : zenith; }

private:
    friend class KxTargetRefinement;

    /// Zenith angles without distance: with the horizontal-sight option and a mean face-I zenith of 100 gon the
    /// height difference of instrument and target heights.
    void TakeHorizontalSight(const KxTargetReadings& r, KxTargetResult& result) const;

    KxInstruments& m_instruments;
    KxPrisms& m_prisms;
    KxReports& m_reports;
    QString m_station;
    double m_radius;
    KxRawTolerances m_tolerances;
};
