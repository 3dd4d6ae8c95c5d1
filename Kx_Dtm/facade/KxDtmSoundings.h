#pragma once
// KxDtmSoundings: the two services of the terrain model for hydrographic surveys, on the echo soundings among the
// project's points before a model is built of them: the tide correction (the tide dialog answers one height
// correction per point, added here to the heights with undo) and the point filter (the filter dialog marks and
// changes the points itself in user slot 2, which is cleared first). The dialogs are decisions through the feedback
// (KxDtmTideDecision, KxDtmSonarFilterDecision); the facade (KxDtmFacade::CorrectTidalEffect,
// KxDtmFacade::FilterPoints) calls this class. UI thread only.

class KxFeedback;
class KxProject;

class KxDtmSoundings
{
public:
    /// The user slot in which the filter marks the points.
    static constexpr int kFilterSlot = 2;

    /// Over the project (not owned).
    explicit KxDtmSoundings(KxProject& project) : m_project(project) {}

    /// For a project with points that have heights: the tide dialog, then its corrections added to the heights of
    /// its points as one undo record. 1 when corrections were applied; 0 without such points, when the dialog was
    /// cancelled or gave no corrections, or when its list does not fit the project (a point that is not there, or
    /// not one correction per point), which then stays unchanged.
    int CorrectTidalEffect(KxFeedback& feedback);
    /// For a project with points: user slot 2 of every point cleared, then the filter dialog. 1 when it ended with
    /// OK, else 0 (also without points, nothing cleared then).
    int FilterPoints(KxFeedback& feedback);

private:
    KxProject& m_project;
};
