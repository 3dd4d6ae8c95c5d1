#pragma once
// KxProfileSetMaker: the maker of new profile plans that this library installs in the drawing document's profile
// pool (KxProfilePool::SetMaker). A plan of an alignment name and plan type at a position takes every profile of
// that name whose station (cross-section plans) or axis distance (other plans) lies within 0.00005 m of the
// position, from every open project or from the projects listed; for longitudinal and cross-section plans the
// project must hold an alignment of that name. Each project's profiles are found by binary search in its sorted
// profile list. The plan borrows the profiles; the pool turns them into copies when it adopts the plan. The plan's
// layout is the pool's cached one for its type, layout file and layout block; an empty request gives the plan
// without profiles.
//
// UI thread only.

class KxProfilePool;
class KxProfileSet;
struct KxProfileSetRequest;

class KxProfileSetMaker
{
public:
    /// The tolerance (m) within which a profile stands at the position.
    static constexpr double kTolerance = 0.00005;

    /// The new plan (the caller's), or null when no profile matches.
    static KxProfileSet* Make(KxProfilePool& pool, const KxProfileSetRequest& request);
    /// Installs Make as the pool's maker.
    static void Install();
};
