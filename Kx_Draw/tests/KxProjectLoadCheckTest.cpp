// The point store's check after a load, run by a task inside its undo group: the points of height only that it
// places get their places through the project's own edits, so that one undo of the group gives back the project as
// it was before the task, the places of points that were there before included; a check that changes nothing leaves
// every point as it is.

#include "KxCoorLineTableTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "points/KxZoneDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Four located points 100 m apart and the height point "H1" (no position, at 0/0) that an earlier load left.
struct LoadCheckFixture
{
    explicit LoadCheckFixture(bool heightPoint)
    {
        for (int i = 0; i < 4; ++i)
            project.Add(QString::number(i + 1), 1000.0 + 100.0 * (i % 2), 5000.0 + 100.0 * (i / 2), 100.0 + i);
        if (heightPoint) project.Add(QStringLiteral("H1"), 0.0, 0.0, 50.0, KxPointArray::kHeight);
    }
    KxProject& Face() { return project.base; }
    /// A task's group: the new point, then the check.
    void StoreWithCheck(const QString& name, const KxPoint3D& p, std::uint32_t validity)
    {
        ASSERT_EQ(Face().StartUndoGroup(0, 0), 1);
        int mode = 0;
        ASSERT_GE(Face().AddTaskPoint(name, p, validity, tag_OBJINFO(), &mode, feedback), 0);
        Face().CheckTaskPointsAfterLoad(feedback);
        Face().CloseUndoGroup();
    }
    kxlinetabletest::PointState Point(const QString& name)
    {
        for (const kxlinetabletest::PointState& p : kxlinetabletest::Snapshot(project.base).points)
            if (p.name.trimmed() == name) return p;
        return {};
    }
    kxlinetabletest::Project project;
    KxRecordingFeedback feedback;
};
} // namespace

TEST(KxProjectLoadCheck, HeightPointsArePlacedInTheGroupAndOneUndoGivesTheProjectBack)
{
    LoadCheckFixture f(true);
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(f.project.base);
    f.StoreWithCheck(QStringLiteral("H2"), KxPoint3D(0.0, 0.0, 51.0), KxPointArray::kHeight);
    for (const char* name : {"H1", "H2"}) {
        SCOPED_TRACE(name);
        const kxlinetabletest::PointState p = f.Point(QString::fromLatin1(name));
        EXPECT_EQ(p.validity & 7, KxPointArray::kHeight) << "still a point of height only";
        EXPECT_LT(p.x, 1000.0) << "placed west of the located points";
        EXPECT_GT(p.x, 800.0);
        EXPECT_GT(p.y, 4900.0);
        EXPECT_LT(p.y, 5200.0);
    }
    EXPECT_EQ(f.Point(QStringLiteral("H2")).z, 51.0);
    for (const char* name : {"1", "2", "3", "4"})
        EXPECT_EQ(f.Point(QString::fromLatin1(name)), before.points[std::size_t(QByteArray(name).toInt() - 1)]);
    ASSERT_EQ(f.feedback.Messages().size(), 1) << "the placing is told once";
    EXPECT_TRUE(f.feedback.Messages()[0].startsWith(QStringLiteral("2 Höhenpunkte waren ohne Lagekoordinaten.")))
        << qPrintable(f.feedback.Messages()[0]);
    f.project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base), before) << "H2 gone, H1 back at its old place";
}

TEST(KxProjectLoadCheck, ACheckThatChangesNothingLeavesEveryPoint)
{
    LoadCheckFixture f(false);
    f.StoreWithCheck(QStringLiteral("5"), KxPoint3D(1050.0, 5050.0, 104.0), 7);
    const kxlinetabletest::ProjectState after = kxlinetabletest::Snapshot(f.project.base);
    ASSERT_EQ(after.points.size(), 5u);
    const kxlinetabletest::PointState p = f.Point(QStringLiteral("5"));
    EXPECT_EQ(p.x, 1050.0);
    EXPECT_EQ(p.y, 5050.0);
    EXPECT_TRUE(f.feedback.Messages().isEmpty());
    f.project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(f.project.base).points.size(), 4u);
}

/// In a zone system a task that brings points of a second zone: the user keeps zone 32, the points of zone 33 are
/// deleted inside the group, and one undo gives back the project as it was before the task.
TEST(KxProjectLoadCheck, PointsOfTheZoneNotKeptAreDeletedInTheGroup)
{
    kxlinetabletest::Project project;
    KxProject& face = project.base;
    KxDatum* datum = face.GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    ASSERT_EQ(datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                  "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QString()),
              1);
    ASSERT_TRUE(datum->IsZoneSystem());
    for (int i = 0; i < 3; ++i)
        project.Add(QString::number(i + 1), 32500000.0 + 100.0 * i, 5700000.0, 100.0);
    const kxlinetabletest::ProjectState before = kxlinetabletest::Snapshot(project.base);
    KxRecordingFeedback feedback;
    QStringList rows;
    feedback.DecideWith([&rows](KxDecision& decision) {
        auto* zones = dynamic_cast<KxZoneDecision*>(&decision);
        if (!zones) return false;
        rows = zones->rows;
        zones->row = 0;
        return true;
    });
    ASSERT_EQ(face.StartUndoGroup(0, 0), 1);
    int mode = 0;
    for (const char* name : {"Z1", "Z2"})
        ASSERT_GE(face.AddTaskPoint(QString::fromLatin1(name), KxPoint3D(33400000.0, 5700000.0, 90.0), 7,
                                    tag_OBJINFO(), &mode, feedback),
                  0);
    EXPECT_EQ(face.CheckTaskPointsAfterLoad(feedback), 3);
    face.CloseUndoGroup();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("32|3 x"), QStringLiteral("33|2 x")}));
    EXPECT_EQ(face.GetPointIndex(QStringLiteral("Z1"), nullptr), -1);
    EXPECT_EQ(face.GetPointIndex(QStringLiteral("Z2"), nullptr), -1);
    EXPECT_EQ(kxlinetabletest::Snapshot(project.base), before) << "the zone 32 points untouched";
    project.base.Undo();
    EXPECT_EQ(kxlinetabletest::Snapshot(project.base), before) << "the added and deleted points both undone";
}
