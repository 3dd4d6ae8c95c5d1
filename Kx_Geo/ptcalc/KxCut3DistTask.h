#pragma once
// KxCut3DistTask: the computation of the 3D arc section on a project: three reference points with position and
// height by name, the three spatial distances, and the chosen one of the two mirror solutions.

#include "ptcalc/KxPointTask.h"

class KxCut3DistTask : public KxPointTask
{
public:
    static constexpr unsigned kHelpId = 22850;

    struct Input
    {
        QString names[3];
        QString newName;
        double distance[3] = {0, 0, 0}; ///< metres
        int solution = 0;               ///< 0 solution "1", 1 solution "2"
    };
    struct Result
    {
        KxPoint3D point; ///< x east, y north, height (metres)
        std::int64_t index[3] = {-1, -1, -1};
        unsigned focus = 0; ///< 22941 after a refused new name
    };

    KxCut3DistTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                   const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// 1 with the result; 0 after message 22853 (a reference point missing or without height), 22851 (a distance
    /// too short), 22852 (no intersection) or the new name's message.
    int Compute(const Input& input, Result& result);
    /// The report fields of template "Geo.Intersect3Dist" (loaded by the caller).
    void Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const;
};
