#pragma once
// KxDtmNewModel: the build of a new terrain model of a project from its points, as the task "Neues DGM aufbauen"
// (KxNewDtmDialog) runs it: the points are chosen, the groups of points lying closer than a tolerance are found, the
// points the user does not keep are dropped, and the model is built from the rest with one undo record.
//
// The current model stays as it is until Build: the choice marks the points as the model's only to read them and
// gives the current model its points back at once, so that a task given up in any stage leaves it untouched. Build
// replaces it; a failed or stopped build puts it back exactly, and the undo record (kind 18) carries it, so that
// the undo restores it and the redo builds the new model again.

#include "tasks/KxDtmNearPointGroups.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxDtmFacade;
class KxFeedback;

class KxDtmNewModel
{
public:
    /// The undo record kind of the build.
    static constexpr unsigned kUndoKind = 18;
    /// The distance (m) below which two points of a model are refused as lying in one place.
    static constexpr double kMinimumDistance = 0.001;

    explicit KxDtmNewModel(KxDtmFacade& dtm);
    ~KxDtmNewModel();

    /// Chooses the points as KxDtm::SelectDtmPoints does (choice 0 all points with position and height, 1 the
    /// selected ones) and reads them in the model's order; the current model keeps its points, and the messages of
    /// the choice reach the feedback once it has them back. The number of chosen points (fewer than 3 make no
    /// model).
    std::int64_t ChoosePoints(int choice, KxFeedback& feedback);
    /// The groups of chosen points lying closer than the tolerance (m); their number.
    std::int64_t FindGroups(double tolerance);
    /// The groups of the last FindGroups (none before).
    const KxDtmNearPointGroups* GetGroups() const { return m_groups.get(); }
    /// The chosen set without exactly these points (store indices): a later call replaces the drops of an earlier
    /// one, so that a point checked again comes back.
    void Drop(const std::vector<std::int64_t>& keys);
    /// The number of groups of chosen points still closer than kMinimumDistance.
    std::int64_t CountCoincidentGroups() const;
    /// The store indices of the chosen points, ascending.
    std::vector<std::int64_t> GetIndices() const;

    /// Builds the model of the chosen points with the method (0 shortest diagonal, 1 best triangle shape,
    /// 2 mediating; KxDtm::Triangulate), progress and stop through the feedback. On success the record of kind 18
    /// goes into the project's undo memory (position the point count, before the method, after the size of the
    /// model before, data the indices followed by that model); a failed or stopped build gives the model before
    /// back exactly, also its modified mark. 1 on success.
    int Build(int method, KxFeedback& feedback);

private:
    /// The store indices of the points the model has now.
    std::vector<std::int64_t> CurrentPoints() const;
    /// The chosen points that are left, in the model's order.
    std::vector<KxDtmNearPointGroups::Point> Remaining() const;
    /// Gives the model back, as the undo of the record does.
    void PutBack(std::vector<std::int64_t>& block, std::int64_t count, int method, std::size_t before);
    /// Saves the record in the project's undo memory; without one nothing is recorded.
    void Record(const std::vector<std::int64_t>& block, std::int64_t count, int method, std::size_t before);

    KxDtmFacade& m_dtm;
    std::vector<KxDtmNearPointGroups::Point> m_chosen;
    std::vector<char> m_dropped;
    std::unique_ptr<KxDtmNearPointGroups> m_groups;
};
