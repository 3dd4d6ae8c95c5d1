#pragma once
// KxDtmSoundings: the two services of the terrain model for hydrographic surveys, on the echo soundings among the
// project's points before a model is built of them: the tide correction (the tide dialog answers one height
// correction per point, added here to the heights with undo) and the point filter (the filter dialog marks and
// changes the points itself in user slot 2, which is cleared first). The dialogs are decisions through the feedback
// (KxDtmTideDecision, KxDtmSonarFilterDecision); the facade (KxDtmFacade::CorrectTidalEffect,
// KxDtmFacade::FilterPoints) calls this class. UI thread only.
//
// The tide correction adds to the heights and so cannot be repeated safely: the project's corrected points are
// recorded (KxTideRecord, following undo and redo), and a list that holds any of them again asks first (17530,
// module "Sonar"; the tide dialog asks it before it lists, and the points agreed to there are not asked about
// again): "&Ja" corrects all, "&Nein" only the others, "&Abbrechen" none. The corrections are handed to the
// project so that its undo, which takes them away again, gives the old heights back exactly wherever a height is at
// least as large as its correction.

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;

class KxDtmSoundings
{
public:
    /// The user slot in which the filter marks the points.
    static constexpr int kFilterSlot = 2;
    /// "%Id der gewählten Punkte wurden bereits beschickt. ..." (Ja / Nein / Abbrechen).
    static constexpr unsigned kCorrectedAgain = 17530;

    /// Over the project (not owned).
    explicit KxDtmSoundings(KxProject& project) : m_project(project) {}

    /// For a project with points that have heights: the tide dialog, then its corrections added to the heights of
    /// its points as one undo record. 1 when corrections were applied; 0 without such points, when the dialog was
    /// cancelled or gave no corrections, or when its list does not fit the project (a point that is not there, or
    /// not one correction per point), which then stays unchanged; also when points it already corrected are in the
    /// list and the question about them is answered "&Abbrechen" (or "&Nein" with no other point).
    int CorrectTidalEffect(KxFeedback& feedback);
    /// For a project with points: user slot 2 of every point cleared, then the filter dialog. 1 when it ended with
    /// OK, else 0 (also without points, nothing cleared then).
    int FilterPoints(KxFeedback& feedback);

private:
    bool LeaveOutCorrected(std::vector<std::int64_t>& points, std::vector<double>& corrections, KxFeedback& feedback);

    KxProject& m_project;
};
