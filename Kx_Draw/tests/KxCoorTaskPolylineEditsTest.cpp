// The polyline edits the line constructions make through the project face: a named polyline with arcs, the
// replacement of a polyline's entries and the deletion of a point, each inside the task's open undo group.

#include "KxCoorLineTableTestSupport.h"
#include "api/KxProject.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Four points on a line 10 m apart and the polyline "L1" through them.
struct Fixture
{
    Fixture()
    {
        // Names start at 1 and indices at 0: point "1" has index 0 at x = 0, and point "4" has
        // index 3 at x = 30. Entries in these tests are indices.
        for (int i = 0; i < 4; ++i)
            project.Add(QString::number(i + 1), 10.0 * i, 0.0, 100.0);
        // L1 is the only polyline and so has index 0, which the edits below rely on.
        project.Line(QStringLiteral("L1"), {0, 1, 2, 3});
    }
    KxProject& Face() { return project.base; }
    // Vertices and arc markers come back in one list and the radii in a second. The radii are
    // always read but copied out only when the caller passes a vector.
    std::vector<std::int64_t> Entries(std::int64_t line, std::vector<double>* radii = nullptr)
    {
        std::vector<std::int64_t> entries;
        std::vector<double> r;
        Face().GetLineEntries(line, entries, r);
        if (radii) *radii = r;
        return entries;
    }
    kxlinetabletest::Project project;
};
} // namespace

TEST(KxCoorTaskPolylineEdits, ANewPolylineTakesItsArcsAndCanBeRemovedAgain)
{
    Fixture f;
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
    f.project.base.GetUndo()->StartGroup(0, 0);
    // Entries from 0 up are point indices, and the negative ones are arc markers that each need a
    // radius. Here the vertices run 3, 2, 1, 0, with one marker between 2 and 1 and another
    // between 1 and 0, hence two radii. The negative radius must come back with its sign.
    const std::int64_t index =
        f.Face().AddTaskPolylineEntries(QStringLiteral("B1"), {3, 2, -1, 1, -2, 0}, {12.5, -30.0}, f.project.info);
    f.project.base.GetUndo()->CloseGroup();
    ASSERT_EQ(index, 1);
    std::vector<double> got;
    EXPECT_EQ(f.Entries(index, &got), (std::vector<std::int64_t>{3, 2, -1, 1, -2, 0}));
    EXPECT_EQ(got, (std::vector<double>{12.5, -30.0}));
    EXPECT_EQ(f.Face().GetLineName(index), QStringLiteral("B1"));
    f.project.base.Undo();
    // The snapshot comparison also catches leftovers that a line count alone would miss.
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);

    f.project.base.GetUndo()->StartGroup(0, 0);
    ASSERT_EQ(f.Face().DeleteTaskPolyline(0), 1);
    f.project.base.GetUndo()->CloseGroup();
    EXPECT_EQ(f.Face().GetLineCount(0), 0);
    EXPECT_EQ(f.Face().GetPointCount(), 4) << "the points stay";
    // The table is empty now, so index 0 names no polyline and the result is 0. This failed call
    // must leave no undo step, because the next undo has to bring L1 back.
    EXPECT_EQ(f.Face().DeleteTaskPolyline(0), 0);
    f.project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
}

TEST(KxCoorTaskPolylineEdits, ANewPolylineThatCannotStandIsNotAdded)
{
    // The fixture has point indices 0 to 3, so 7 is out of range. The second case has one marker
    // and no radius, and the third names the same point twice, which leaves no leg.
    const struct
    {
        const char* why;
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
    } cases[] = {
        {"a vertex that is no point", {0, 7}, {}},
        {"a marker without its radius", {0, -1, 1}, {}},
        {"one distinct vertex", {2, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new project, so an earlier case cannot influence its snapshot.
        Fixture f;
        const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
        EXPECT_EQ(f.Face().AddTaskPolylineEntries(QStringLiteral("B1"), c.entries, c.radii, f.project.info), -1);
        EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
    }
}

TEST(KxCoorTaskPolylineEdits, AProjectWithoutArcsAddsStraightLegsOnly)
{
    // The face's own answer, as a project that keeps no arcs gives it.
    Fixture f;
    KxProject& face = f.Face();
    // The qualified call bypasses virtual dispatch and runs the implementation in KxProject
    // itself, although the object is a KxCoorBase. The radius is supplied, so the arc itself is
    // the reason for the -1.
    EXPECT_EQ(face.KxProject::AddTaskPolylineEntries(QStringLiteral("S"), {0, -1, 1}, {5.0}, f.project.info), -1);
    EXPECT_EQ(face.GetLineCount(0), 1);
    // Without markers the same implementation adds the line.
    EXPECT_GE(face.KxProject::AddTaskPolylineEntries(QStringLiteral("S"), {0, 1, 2}, {}, f.project.info), 0);
    EXPECT_EQ(face.GetLineCount(0), 2);
}

TEST(KxCoorTaskPolylineEdits, AReplacementKeepsNameAndTypeAndOneUndoGivesTheOldLineBack)
{
    Fixture f;
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
    f.project.base.GetUndo()->StartGroup(0, 0);
    // The new entries drop point 1 and join points 0 and 2 by an arc. These lie 20 m apart, so a
    // radius of 25 m can span them.
    ASSERT_EQ(f.Face().ReplaceTaskPolyline(0, {0, -1, 2, 3}, {25.0}), 1);
    f.project.base.GetUndo()->CloseGroup();
    std::vector<double> radii;
    EXPECT_EQ(f.Entries(0, &radii), (std::vector<std::int64_t>{0, -1, 2, 3}));
    EXPECT_EQ(radii, (std::vector<double>{25.0}));
    EXPECT_EQ(f.Face().GetLineName(0), QStringLiteral("L1"));
    // The type is compared by pointer: the line must refer to the same type object, not to an
    // equal one.
    EXPECT_EQ(f.Face().GetLineObjInfo(0).pObjType, f.project.info.pObjType);
    f.project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
}

TEST(KxCoorTaskPolylineEdits, AReplacementThatCannotStandChangesNothing)
{
    const struct
    {
        const char* why;
        std::int64_t line;
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
    } cases[] = {
        {"no such polyline", 1, {0, 1}, {}},
        {"a vertex that is no point", 0, {0, 7}, {}},
        {"a marker without its radius", 0, {0, -1, 1}, {}},
        {"an unknown marker", 0, {0, -3, 1}, {5.0}},
        {"one distinct vertex", 0, {2, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
        // A refused replacement reports 0, unlike a refused addition, which reports -1.
        EXPECT_EQ(f.Face().ReplaceTaskPolyline(c.line, c.entries, c.radii), 0);
        EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
    }
}

TEST(KxCoorTaskPolylineEdits, APointNoLineUsesIsDeletedAndComesBackWithTheUndo)
{
    Fixture f;
    // The fifth point gets index 4 and lies on no polyline. It is added before the snapshot, so
    // the undo must restore it too.
    f.project.Add(QStringLiteral("5"), 50.0, 5.0, 100.0);
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
    f.project.base.GetUndo()->StartGroup(0, 0);
    ASSERT_EQ(f.Face().DeleteTaskPoint(4, KxFeedback::Silent()), 1);
    f.project.base.GetUndo()->CloseGroup();
    EXPECT_EQ(f.Face().GetPointCount(), 4);
    // Index 9 is past the end and gives 0. The undo that follows must still reach the successful
    // deletion.
    EXPECT_EQ(f.Face().DeleteTaskPoint(9, KxFeedback::Silent()), 0);
    f.project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
}

TEST(KxCoorTaskPolylineEdits, APointOfAPolylineStaysWhenTheUserKeepsThePolyline)
{
    // Deleting it would change the polyline: the project asks, and a refusal keeps both.
    Fixture f;
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
    // Index 3 is the last vertex of L1. Silent feedback does not agree to the change, so the
    // result is 0.
    EXPECT_EQ(f.Face().DeleteTaskPoint(3, KxFeedback::Silent()), 0);
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before);
}
