#pragma once
// KxResectionTask: the computation of a resection on a project: three reference points by name, the directions
// measured at the new station (all three left empty: taken from one stored station of the new name that observed
// all three), the station, and with reductions the oriented directions reduced by the project's reference system
// at the approximate station and the station again.

#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxPointTask.h"

class KxResectionTask : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22870;

    struct Input
    {
        QString names[3];
        QString newName;
        std::optional<double> direction[3]; ///< gon; all three empty: looked up
        bool reduce = false;
    };
    struct Result
    {
        KxPoint point;
        std::int64_t index[3] = {-1, -1, -1};
        double observed[3] = {0, 0, 0}; ///< gon
        double reduced[3] = {0, 0, 0};  ///< gon, the bearings of the final station when reduced
        unsigned focus = 0;             ///< 22851..22853, 22871 or 22941 after a failure
    };

    KxResectionTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                    const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// 1 with the result; 0 after a message, or without one for a direction left empty (`result.focus` names it).
    /// Directions looked up are written back into `input`.
    int Compute(Input& input, Result& result);
    /// The user station a take-over stores: at the new point, the observed directions to the three points.
    /// The report fields of template "Geo.CalcResection" (loaded by the caller).
    void Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const;
    static KxObsStationRecord UserStation(const Input& input, const Result& result, const QString& objInfo);
};
