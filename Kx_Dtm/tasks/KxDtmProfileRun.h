#pragma once
// KxDtmProfileRun: long and cross profiles of one or several terrain models along an alignment of the task's
// project. The own model comes first, then the other open projects' models; each model's profiles go into its own
// project's profiles, on that project's alignment of the same name - a copy of the task's alignment put there
// (in that project's undo group) when it is missing or not equal, an equal one reused. Every project gets one undo
// group for its share; its edit lock is released meanwhile and restored on every exit. Cross profiles come from
// KxDtmFacade::InterpolateCrossSection at each station, a long profile from InterpolateProfile at the distance;
// their points are named anew and merged into the profiles (a profile that cannot be merged ends that model's
// stations). Progress: each model an equal share of 0 to 100 %. UI thread only.

#include "objects/KxObjectType.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxAxesFacade;
class KxDtmFacade;
class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxProject;

/// What the user asked for.
struct KxDtmProfileRequest
{
    /// 0 a long profile, 1 cross profiles.
    int cross = 1;
    /// The stations and the second value handed on with each (may be shorter: the station itself).
    std::vector<double> stations;
    std::vector<double> second;
    /// The offsets of the cross profiles (ascending, m, positive right).
    std::vector<double> offsets;
    /// The long profile's distance from the alignment (m, positive right).
    double distance = 0.0;
    /// Profile points where the cut crosses outer borders, holes, breaklines and other model lines.
    int kinds[4] = {0, 0, 0, 1};
    /// Only in the visible model.
    int hidden = 0;
    /// Added to every height (m).
    double shift = 0.0;
    /// The alignment extended beyond its ends.
    int extend = 0;
    /// The object type of the profile points (null: none).
    const tag_OBJINFO* info = nullptr;
};

class KxDtmProfileRun
{
public:
    /// The messages of missing input ("DtmDlgs").
    static constexpr unsigned kNoLongPoints = 16432;
    static constexpr unsigned kNoCrossPoints = 16433;
    static constexpr unsigned kNoStations = 16434;

    explicit KxDtmProfileRun(KxFeedback& feedback) : m_feedback(feedback) {}

    /// The message the request lacks input for (kNoStations, kNoCrossPoints, kNoLongPoints), 0 when it is complete.
    static unsigned Check(const KxDtmProfileRequest& request);
    /// Whether the stations reach more than 1 mm beyond either end of the alignment.
    static bool NeedsExtension(const KxAxis& axis, const std::vector<double>& stations);
    /// The alignment of the name in the project equal to `axis`, or a copy of it put in its place or appended (in
    /// the open undo group); null when the project keeps no alignments.
    static KxAxis* AxisIn(KxProject& project, const KxAxis& axis);

    /// Cuts the models (the own one first; each with its project) along the alignment; the number of profiles
    /// merged. A stop ends the run (the work done so far stays, each project's group closed).
    int Run(const KxAxis& axis, const std::vector<KxDtmFacade*>& models, const KxDtmProfileRequest& request);
    /// Whether the run was stopped or failed.
    bool Stopped() const { return m_stopped; }

private:
    /// One model's profiles into its project; the number merged.
    int CutModel(KxDtmFacade& model, const KxAxis& source, const KxDtmProfileRequest& request, double start,
                 double span);
    /// Files the profile (points named anew): 1 when it went into the project, 0 when the user skipped it
    /// ("Nächstes"), -1 on cancel or a refused point.
    int Merge(KxProfilesFacade& profiles, std::unique_ptr<KxProfile> profile, int* mode);

    KxFeedback& m_feedback;
    bool m_stopped = false;
};
