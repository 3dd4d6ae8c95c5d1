#pragma once
// KxDtmMerge: adds terrain model 2 (of another open project) to model 1 of the current project. Model 2's points
// outside outline 1 are copied into project 1, model 1 is triangulated anew from its points and the copied ones, the
// kept inner lines, breaklines and holes of both models are forced back in and the new outer border (KxDtmMergeState)
// is laid around the result.
//
// A merge is all or nothing: the copies, the new model and its lines form one undo group of project 1, whose undo
// restores project 1's points and model 1 exactly (the model's change is recorded as its old lines leaving, its
// points changing and its new lines joining). A copy that fails, a failed triangulation or a stop of the progress in
// the later steps rolls everything back and says so. After a merge the points of the new model are the project's
// selection. Core setting 50 (unique point names) is suspended while the merge runs only, after message 16518, and
// restored on every way out.

#include "tasks/KxDtmMergeState.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class KxCoreServices;
class KxDtmFacade;
class KxFeedback;

class KxDtmMerge
{
public:
    static constexpr unsigned kNotPossible = 16510;
    static constexpr unsigned kUnfavourable = 16511;
    static constexpr unsigned kSelfCrossing = 16512;
    static constexpr unsigned kParallelCount = 16513;
    static constexpr unsigned kCopyFailed = 16514;
    static constexpr unsigned kBorderCount = 16515;
    static constexpr unsigned kStatus = 16516;
    static constexpr unsigned kAddingPoints = 16517;
    static constexpr unsigned kUniqueNames = 16518;
    static constexpr unsigned kRolledBack = 16519;
    /// The help id of the task's messages.
    static constexpr unsigned kHelpId = 16510;

    /// The outcome of Run.
    enum Result : int
    {
        kMerged = 1,
        /// Refused before anything changed (the dialog stays open).
        kRefused = 0,
        /// Changed and rolled back (the dialog stays open).
        kRolledBackResult = -1
    };

    /// The services hold the unique-names setting, which a run switches off while it copies points.
    KxDtmMerge(KxDtmFacade& model1, KxDtmFacade& model2, KxCoreServices& services, KxFeedback& feedback);

    /// Message 16515 for a model with more than one outer border that is to be considered; false then.
    bool CheckBorderCounts(bool considerBorder1, bool considerBorder2);
    /// The state's message ("OK" in that state): whether the merge may go on. State 6 asks 16511, "&Ja" makes it 4;
    /// state 0 says nothing (the caller reports that nothing was done).
    static bool ReportState(int& state, KxFeedback& feedback);
    /// The merge with the evaluation (its state one of 2 to 5).
    int Run(const KxDtmMergeState& evaluation, bool considerBorder1, bool considerBorder2);

    /// The points copied from model 2 (project-1 index, project-2 index) of the last Run.
    const std::vector<std::pair<std::int64_t, std::int64_t>>& Copied() const { return m_copied; }
    /// The status text of the state (the part of string 16516).
    static QString StatusText(int state);

private:
    /// A kept line by its end points' project indices (model 1) or positions (model 2).
    struct KeptLine
    {
        std::int64_t a = 0;
        std::int64_t b = 0;
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        std::int64_t info = 0;
    };
    struct KeptRing
    {
        std::vector<std::int64_t> indices;
        std::vector<double> xs;
        std::vector<double> ys;
    };

    int Merge(const KxDtmMergeState& evaluation, bool considerBorder1, bool considerBorder2);
    void Snapshot();
    void Restore();
    void RecordModelChange();
    /// The project's selection: the points of the new model.
    void SelectModelPoints();
    int RollBack(unsigned textId);
    bool CopyPoints(const KxDtmRingIndex& outline1, bool considerBorder2);
    void KeepLines(KxDtmFacade& model, const KxDtmRingIndex* outline1, std::vector<KeptLine>& lines,
                   std::vector<KeptRing>& holes);
    bool Triangulate(bool considerBorder1);
    bool ForceLines(const std::vector<KeptLine>& lines, bool byIndex, double start, double share);
    bool ForceHoles(const std::vector<KeptRing>& holes, bool byIndex, double start, double share);
    bool SetBorder(const std::vector<KxDtmMergeVertex>& border);
    bool ShowProgress(double percent);
    std::int64_t NumberOf(std::int64_t projectIndex) const;
    std::int64_t NumberAt(double x, double y) const;

    KxDtmFacade& m_model1;
    KxDtmFacade& m_model2;
    KxCoreServices& m_services;
    KxFeedback& m_feedback;
    bool m_stopped = false;
    bool m_large = false;
    /// Model 1 before the merge: its rows and the terrain-model flag of each project point.
    std::vector<std::int64_t> m_oldRows;
    std::vector<char> m_oldMembers;
    std::vector<char> m_invisible1;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_copied;
    /// Per model-2 point number whether it was copied.
    std::vector<char> m_copiedNumbers2;
};
