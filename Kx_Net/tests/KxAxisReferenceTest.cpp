// The alignment reference of the comparison wizards over a straight alignment running east from the origin
// (station = x, offset = -y, positive to the right): the corridor and cross-section windows with the swap flag's
// orders, the rows it serves, the matching of the epoch set along it, and the extents of the selected rows and of
// one row's cumulated movement.

#include "KxDeformationFixture.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxaxisreferencetest
{
using kxdeformationtest::SetProject;

using kxdeformationtest::EastAxis;

// Small epoch sets with hand-placed points are projected, matched and measured, so every expected
// number can be worked out by hand. Epochs owns the projects, the feedback and the set. Set()
// builds the set on its first call and returns the same one afterwards, so the tests add their
// points before it. A KxAxisReference is built over an alignment and that set, then either used
// directly or moved into the set, which matches through it in axis mode 1.
struct Epochs
{
    explicit Epochs(int count)
    {
        for (int i = 0; i < count; ++i)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("E%1").arg(i)));
    }
    KxEpochSet& Set()
    {
        // A second call must not build again: it would replace the set under references the tests
        // already hold.
        if (!set) {
            std::vector<KxProject*> faces;
            std::vector<KxEpochRow> rows;
            for (std::size_t i = 0; i < projects.size(); ++i) {
                faces.push_back(projects[i].get());
                // The day is "0" plus i + 1, so epoch 0 is 01.01.2021 and epoch 1 is 02.01.2021.
                // The pattern gives two-digit days for up to nine epochs.
                rows.push_back({true, QStringLiteral("0%1.01.2021").arg(i + 1), {}});
            }
            set = std::make_unique<KxEpochSet>(faces, feedback);
            set->BuildEpochs(rows);
        }
        return *set;
    }
    std::vector<std::unique_ptr<SetProject>> projects;
    KxRecordingFeedback feedback;
    // Declared last and therefore destroyed first, while the projects and the feedback handed to
    // it as pointer and reference still exist.
    std::unique_ptr<KxEpochSet> set;
};

TEST(KxAxisReference, WindowsAndTheSwapFlagsOrders)
{
    Epochs epochs(1);
    EastAxis axis;
    KxAxisReference reference(axis, epochs.Set(), KxAxisReference::Form::kComparison, {});
    EXPECT_EQ(reference.GetAxisName(), QStringLiteral("Achse 1"));
    // kind 0 is the corridor and 1 the cross section; mode 0 gives the offset as second output,
    // mode 1 the height. first and second count only where inside is 1.
    struct Case
    {
        const char* what;
        int kind, mode;
        double x, y;
        bool swap;
        int inside;
        double first, second;
    } const cases[] = {
        {"corridor", 0, 0, 50, -2, false, 1, 50, 2},
        {"corridor, swapped", 0, 0, 50, -2, true, 1, 50, -2},
        {"corridor, heights", 0, 1, 50, -2, true, 1, 50, 7},
        {"corridor, bad mode", 0, 2, 50, -2, false, 0, 0, 0},
        {"corridor, beyond the last station", 0, 0, 250, -2, false, 0, 0, 0},
        {"cross section", 1, 0, 101.5, -1, false, 1, 101.5, 1},
        {"cross section, swapped", 1, 0, 101.5, -1, true, 1, 1, 101.5},
        {"cross section, outside its stations", 1, 0, 103, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The corridor takes offsets -5 to 5, the cross section stations 100 to 102 with offsets
        // -4 to 4. So station 101.5 with y = -1 (offset 1) is inside and station 103 is not.
        reference.SetWindow(c.kind, -5, 5, 100, 2, -4, 4);
        reference.SetProfileMode(c.mode);
        double first = 0, second = 0;
        // Swapping turns the offset's sign in the corridor (2 becomes -2) but exchanges the two
        // outputs in the cross section (101.5, 1 becomes 1, 101.5). The height 7 passes through
        // untouched.
        EXPECT_EQ(reference.Project(c.x, c.y, 7, &first, &second, c.swap), c.inside) << c.what;
        if (!c.inside) continue;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(second, c.second) << c.what;
    }
    reference.SetProfileMode(0);
    reference.SetWindow(0, 3, 5, 0, 0, 0, 0);
    EXPECT_EQ(reference.Project(50, -2, 0, nullptr, nullptr, false), 0) << "offset 2 outside 3 to 5";
}

TEST(KxAxisReference, MatchingAlongTheAlignmentAndTheRowsItServes)
{
    Epochs epochs(2);
    for (auto& p : epochs.projects)
        p->AddPoints({{"A", 10, -2, 1}, {"B", 20, -4, 1}, {"C", 30, 9, 1}});
    KxEpochSet& set = epochs.Set();
    EastAxis axis;
    auto reference = std::make_unique<KxAxisReference>(axis, set, KxAxisReference::Form::kComparison,
                                                       KxCompareLists::Units{});
    reference->SetWindow(0, -5, 5, 0, 0, 0, 0);
    // The unique_ptr is empty once it is moved into the set below; this reference still reaches
    // the object, which the set then owns.
    KxAxisReference& r = *reference;
    set.SetAxisMode(1);
    EXPECT_EQ(set.MatchPoints(7), 0) << "no reference: no point along an alignment";
    set.SetAxisReference(std::move(reference));
    ASSERT_EQ(set.MatchPoints(7), 1);
    ASSERT_EQ(set.GetRowCount(), 2) << "C lies 9 m left, outside the corridor";
    EXPECT_TRUE(r.IsRowSelected(0));
    EXPECT_TRUE(r.IsRowSelected(1)) << "every row while none is selected";
    set.SelectAxisRow(1);
    EXPECT_FALSE(r.IsRowSelected(0));
    EXPECT_EQ(r.GetPointIndex(0, 0), -1);
    // A selected row hands on the set's own point index, while the unselected row above answers
    // -1.
    EXPECT_EQ(r.GetPointIndex(1, 0), set.GetPointIndex(1, 0));
    double first = 0, second = 0, z = 0;
    KxProject* project = nullptr;
    EXPECT_EQ(r.GetFirstPoint(0, &first, &second, &z, &project, false), 0u) << "not selected";
    EXPECT_EQ(r.GetFirstPoint(1, &first, &second, &z, &project, false), 7u);
    EXPECT_EQ(project, epochs.projects[0].get());
    EXPECT_EQ(first, 20.0);
    EXPECT_EQ(second, 4.0);
    std::uint32_t validity = 0;
    // Seen from epoch 1, the previous point is that of epoch 0. The swap flag is set here, so B's
    // offset 4 comes out as -4.
    EXPECT_EQ(r.GetPreviousPoint(1, 1, &validity, &first, &second, &z, true), epochs.projects[0].get());
    EXPECT_EQ(second, -4.0);
    KxRect extent;
    extent.SetRectEmpty();
    // Row 1 alone is selected, so the extent shrinks to B: both sides at station 20, and -4 is its
    // offset with the sign turned.
    ASSERT_EQ(r.GetExtent(extent), 1);
    EXPECT_EQ(extent.left, 20.0);
    EXPECT_EQ(extent.right, 20.0);
    EXPECT_EQ(extent.bottom, -4.0);
}

TEST(KxAxisReference, PathExtentCumulatesTheMovementInTheUnits)
{
    Epochs epochs(3);
    epochs.projects[0]->AddPoints({{"A", 50, -1, 1}});
    epochs.projects[1]->AddPoints({{"A", 50.003, -1, 1}});
    epochs.projects[2]->AddPoints({{"A", 50.007, -1, 1}});
    KxEpochSet& set = epochs.Set();
    ASSERT_EQ(set.MatchPoints(7), 1);
    EastAxis axis;
    KxAxisReference reference(axis, set, KxAxisReference::Form::kComparison, {0, 0, 3});
    reference.SetWindow(0, -5, 5, 0, 0, 0, 0);
    KxRect extent;
    ASSERT_EQ(reference.GetPathExtent(0, extent, false), 1);
    EXPECT_EQ(extent.left, 0.0);
    // A tolerance is needed because differences such as 50.007 - 50.003 are not exact in binary.
    // The offset stays the same in all three epochs, so the other direction is exactly 0.
    EXPECT_NEAR(extent.right, 7.0, 1e-9) << "3 mm, then 4 mm along the station";
    EXPECT_EQ(extent.bottom, 0.0);
    EXPECT_EQ(extent.top, 0.0);
    ASSERT_EQ(reference.GetPathExtent(0, extent, true), 1);
    EXPECT_EQ(extent.right, 0.0) << "along the second output only";
    // The deformation wizard's form: heights, the corridor only, ordered as swapped.
    KxAxisReference deformation(axis, set, KxAxisReference::Form::kDeformation, {});
    // A cross section is asked for on purpose: this form stays with the corridor whatever kind it
    // is given.
    deformation.SetWindow(1, -5, 5, 100, 2, -4, 4);
    EXPECT_EQ(deformation.GetKind(), KxAxisReference::kCorridor);
    double first = 0, second = 0;
    ASSERT_EQ(deformation.Project(50, -1, 12, &first, &second, false), 1);
    EXPECT_EQ(second, 12.0);
    deformation.SetProfileMode(0);
    ASSERT_EQ(deformation.Project(50, -1, 12, &first, &second, false), 1);
    // y = -1 is offset 1. The result is -1 although the swap flag is false, so this form orders
    // its outputs as swapped by itself.
    EXPECT_EQ(second, -1.0);
}
} // namespace kxaxisreferencetest
