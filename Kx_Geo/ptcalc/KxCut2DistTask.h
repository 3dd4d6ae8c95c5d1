#pragma once
// KxCut2DistTask: the computation of the arc section on a project: the two reference points by name, the measured
// horizontal distances (a distance left empty is taken from the project's observations, the weighted mean of those
// measured either way), the cut right of reference point 1 -> 2, and with reductions the distances reduced by the
// project's reference system at the approximate point and the cut again.

#include "obs/KxObsStationRecord.h"
#include "ptcalc/KxPointTask.h"

class KxCut2DistTask : public KxPointTask
{
public:
    /// Help id of the messages, the dialog's template.
    static constexpr unsigned kHelpId = 22860;

    struct Input
    {
        QString name1, name2; ///< reference points
        QString newName;
        double distance[2] = {0, 0}; ///< metres; below ten times the distance tolerance: empty, to be looked up
        bool reduce = false;         ///< reduce by the project's reference system
    };
    struct Result
    {
        KxPoint point;                    ///< x east, y north (metres)
        std::int64_t index[2] = {-1, -1}; ///< reference points
        double measured[2] = {0, 0};      ///< distances as entered or looked up (metres)
        double reduced[2] = {0, 0};       ///< the distances of the final cut (metres)
        unsigned focus = 0;               ///< the field a failure names: 22851, 22852, 22854, 22855 or 22941
    };

    KxCut2DistTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                   const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// 1 with the result; 0 after a message, `result.focus` naming the field. Distances looked up are written
    /// back into `input`.
    int Compute(Input& input, Result& result);
    /// The user station a take-over stores: at the new point (with its object info), the measured (not the
    /// reduced) distances to both reference points.
    /// The report fields of template "Geo.Intersect2Dist" (loaded by the caller).
    void Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const;
    static KxObsStationRecord UserStation(const Input& input, const Result& result, const QString& objInfo);
};
