#pragma once
// A cross-section plan of one test project for the tests of the plan edits, and the comparison of its profiles
// point by point through undo and redo.

#include "KxProfilePlanFixture.h"

#include "profile_plans/KxDtmProfileSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofileedittest
{
/// A point as the undo comparison sees it.
struct PointState
{
    QString name;
    double offset, station, elevation;
    unsigned flags;
    QString code;
    QString attributes;
    bool operator==(const PointState& o) const
    {
        return name == o.name && offset == o.offset && station == o.station && elevation == o.elevation &&
               flags == o.flags && code == o.code && attributes == o.attributes;
    }
};

/// Every point of every plan profile, in order.
using PlanPoints = std::vector<std::vector<PointState>>;

inline PlanPoints PointsOf(const KxDtmProfileSet& plan)
{
    PlanPoints all;
    for (std::int64_t i = 0; i < plan.GetProfileCount(); ++i) {
        const KxProfile& profile = *plan.GetProfile(i);
        std::vector<PointState> points;
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
            const PTPROF& p = profile.GetPoint(k);
            points.push_back({p.name, p.offset, p.station, p.elevation, p.flags,
                              p.objInfo.pObjType ? p.objInfo.pObjType->GetCode() : QString(), p.objInfo.attributes});
        }
        all.push_back(points);
    }
    return all;
}

/// Undo gives back `before` and redo `after`, three times over; a last undo takes back the whole edit in one step.
inline void ExpectUndoRedo(KxDtmProfileSet& plan, const PlanPoints& before, const PlanPoints& after)
{
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(plan.CanUndo(), 1) << round;
        plan.UndoStep();
        EXPECT_TRUE(PointsOf(plan) == before) << "undo " << round;
        ASSERT_EQ(plan.CanRedo(), 1) << round;
        plan.RedoStep();
        EXPECT_TRUE(PointsOf(plan) == after) << "redo " << round;
    }
    plan.UndoStep();
    EXPECT_TRUE(PointsOf(plan) == before);
    EXPECT_EQ(plan.CanUndo(), 0);
}

/// A cross-section plan at station 100 of alignment "A" over the points of the first project.
struct EditFixture
{
    explicit EditFixture(const std::vector<kxprofileplantest::Point>& points, int projectCount = 1)
        : projects(projectCount)
    {
        projects.AddProfile(0, 3, 100.0, points);
        plan = kxprofileplantest::MakePlan(3, 100.0);
    }
    KxProfile* Profile() const { return plan->GetProfile(0); }
    kxprofileplantest::Projects projects;
    std::unique_ptr<KxDtmProfileSet> plan;
};
} // namespace kxprofileedittest
