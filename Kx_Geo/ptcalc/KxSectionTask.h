#pragma once
// KxSectionTask: the computation of a forward section on a project: two stations, left (L) and right (R), by name,
// the bearing observed at each towards the new point (left empty: the stored bearing of the station's oriented
// directions), the point, with reductions the bearings reduced by the project's reference system and the point
// again, and its height from the stations that have one: from height differences ("dH", left empty: the stored
// weighted mean) or from zenith angles with instrument minus target height ("Z").
// The angle at L runs clockwise from the new point to R, the angle at R clockwise from L to the new point.

#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxPointTask.h"
#include "ptcalc/KxSection.h"

class KxSectionTask : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22880;

    struct Station
    {
        QString name;
        std::optional<double> bearing;    ///< gon, towards the new point
        std::optional<double> heightDiff; ///< dH mode: station to new point (metres)
        std::optional<double> zenith;     ///< Z mode: gon
        std::optional<double> ihth;       ///< Z mode: instrument minus target height (metres)
    };
    struct Input
    {
        Station station[2]; ///< L, R
        QString newName;
        int heightMode = 0; ///< 0 "dH", 1 "Z"
        bool reduce = false;
    };
    struct Result
    {
        KxPoint point;
        std::int64_t index[2] = {-1, -1};
        double observed[2] = {0, 0}; ///< gon
        double reduced[2] = {0, 0};  ///< gon
        KxSection::HeightRow rows[2];
        bool hasHeight = false;
        double height = 0;      ///< metres
        double spread = 0;      ///< the dialog's spread of the two station heights (metres)
        double reportSigma = 0; ///< the report's spread (metres)
        unsigned focus = 0;     ///< 22851, 22852, 22883, 22884 or 22941 after a failure
    };

    KxSectionTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                  const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// 1 with the result; 0 after a message, or without one for a bearing neither typed nor stored (`result.focus`
    /// names it). Bearings and height differences looked up are written back into `input`.
    int Compute(Input& input, Result& result);
    /// The user station a take-over stores at station k (0 L, 1 R, with its object info): the other station with
    /// the grid bearing to it as direction, the new point with the observed bearing and, when this station gave
    /// the height, its height difference.
    /// The report fields of template "Geo.CalcSection" (loaded by the caller); "HSIGMA" is the report's spread
    /// with the full height decimals, given only when both stations gave the height.
    void Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const;
    KxObsStationRecord UserStation(int k, const Input& input, const Result& result, const QString& objInfo) const;

    /// Carries the typed height values over to the other height mode `toMode` at the point the typed bearings give
    /// (no look-ups, reductions, messages, curvature or refraction); s is the horizontal distance from the station
    /// to that point. To "dH" (0) a zenith angle above ten angle tolerances gives dH = s / tan(Z) + (ih-th), or no
    /// dH without ih-th; to "Z" (1) a height difference gives Z = atan2(s, dH - (ih-th)) (gon), an absent ih-th
    /// becoming 0. The values stay as they are while a station lies within ten distance tolerances of the point.
    /// False when the point cannot be computed; `input.heightMode` is `toMode` otherwise, and `converted[k]` tells
    /// whether the values of station k were carried over.
    bool ConvertHeightMode(Input& input, int toMode, bool converted[2]) const;

    /// The bearing at L from the angle at L, with b the bearing from L to R (gon, 0..400).
    static double LeftBearingOfAngle(double b, double angle);
    /// The angle at L from the bearing at L (gon, -200..200).
    static double LeftAngleOfBearing(double b, double bearing);
    /// The bearing at R from the angle at R (gon, 0..400).
    static double RightBearingOfAngle(double b, double angle);
    /// The angle at R from the bearing at R (gon, -200..200).
    static double RightAngleOfBearing(double b, double bearing);

private:
    int FillFromObservations(Input& input, Result& result);
    void ComputeHeight(const Input& input, Result& result) const;
};
