#pragma once
// KxPolar1Task: the computation of one polar point on a project: the station by name, the direction as a bearing
// or as a circle reading oriented by a reference point (with its reading) or by a given orientation value, the
// distance as a horizontal distance or as a slope distance with a zenith angle, and the height from a height
// difference or trigonometrically with instrument and target heights (with curvature and refraction when reduced).
// Whatever is left empty (distance, direction, height difference) is taken from the project's observations.

#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxPointTask.h"
#include "ptcalc/KxPolarPoint.h"

class KxPolar1Task : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22890;

    struct Input
    {
        QString station, reference; ///< reference: empty without a reference point
        QString newName;
        bool orientationOn = true;
        std::optional<double> orientation;  ///< gon: the orientation value, or the reading to the reference point
        std::optional<double> direction;    ///< gon: the bearing, or the reading to the new point
        int distanceMode = 0;               ///< 0 horizontal distance and height difference, 1 slope and zenith
        std::optional<double> horizontal;   ///< E (metres)
        std::optional<double> heightDiff;   ///< dH (metres), station to new point
        std::optional<double> slope;        ///< D (metres)
        std::optional<double> zenith;       ///< Z (gon)
        int heightsMode = 0;                ///< 0 instrument minus target height as one value, 1 apart
        std::optional<double> ihth, ih, th; ///< metres
        bool reduce = false;
    };
    struct Result
    {
        KxPoint point;
        KxPolarPoint::Orientation orientation = KxPolarPoint::Orientation::None;
        bool orientationSwitchedOff = false; ///< the direction was taken as a stored bearing
        std::int64_t station = -1, reference = -1;
        double distance = 0, bearing = 0, reducedDistance = 0, reducedBearing = 0; ///< DIST, BEAR, DRED, BRED
        bool hasHeight = false;
        double height = 0, heightDiff = 0; ///< metres
        unsigned focus = 0;                ///< 22851, 22852, 22854, 22883, 22899 or 22941 after a failure
    };

    KxPolar1Task(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                 const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// 1 with the result; 0 after a message (or, for a horizontal distance too short or missing, without one: the
    /// dialog beeps).
    /// Values looked up are written back into `input`.
    int Compute(Input& input, Result& result);
    /// The user station a take-over stores when the direction was oriented by a reference point (none otherwise):
    /// at the station (with its object info), the reference point with its bearing from the coordinates, the new
    /// point with the distance and bearing used and, with a height, the height difference.
    /// The report fields of template "Geo.CalcPolar1" (loaded by the caller); "HDIFF" and "HEIGHT" with 7
    /// decimals, empty without a height.
    void Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const;
    std::optional<KxObsStationRecord> UserStation(const Input& input, const Result& result,
                                                  const QString& objInfo) const;

    /// Carries the measured values over to the other distance mode `toMode`, without curvature or refraction, i
    /// being the instrument minus target height: to "E/dH" (0) a slope distance D and a zenith angle Z above ten
    /// tolerances give E = sin(Z) D and, with the heights filled, dH = cos(Z) D + i (else no dH); to "D/Z" (1) E
    /// above ten distance tolerances with dH gives D = sqrt((dH - i)² + E²) and Z = atan2(E, dH - i) (gon, from
    /// the zenith; i = 0 without heights). False, with the values as they were, when there is nothing to carry
    /// over; `input.distanceMode` becomes `toMode` either way. The tolerances are the application's precision
    /// level's unless given.
    static bool ConvertDistanceMode(Input& input, int toMode,
                                    const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

private:
    int FillFromObservations(Input& input, Result& result);
    /// The instrument minus target height, none when the heights are not filled.
    static std::optional<double> InstrumentMinusTarget(const Input& input);
    void ComputeHeight(const Input& input, Result& result) const;
};
