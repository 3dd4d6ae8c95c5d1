#pragma once
// KxFacadeStore: the project points a facade drop takes, and the facade points stored as points of a target project
// (a new project "Fassade" or another open one): x = station, y = height, height field = offset, with the source
// point's name and object information, all in one undo group of the target project, so that the target's own undo
// takes them back. The first point the target refuses ends the storing; the points added so far stay.
//
// No UI; the project's thread.

#include "linecons/KxFacadeDrop.h"

#include <cstddef>
#include <vector>

class KxFeedback;
class KxProject;

class KxFacadeStore
{
public:
    /// The project's points in index order, only the selected ones with selectedOnly.
    static std::vector<KxFacadeDrop::Point> PointsOf(const KxProject& project, bool selectedOnly);
    /// Stores the facade points of the source project's points into the target; the number stored.
    static std::size_t Store(const KxProject& source, KxProject& target,
                             const std::vector<KxFacadeDrop::FacadePoint>& points, KxFeedback& feedback);
    /// Stores the facade points into a new empty project named "Fassade"; the new project (owned by the program),
    /// null when none could be made or there is nothing to store.
    static KxProject* StoreIntoNew(const KxProject& source, const std::vector<KxFacadeDrop::FacadePoint>& points,
                                   KxFeedback& feedback);
};
