// The project face of the upper libraries (api/KxProject.h) over the project database: points and polylines by
// index and name, notification, the undo group and the reference system.

#include "KxCoorTestSupport.h"

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>

TEST(KxProjectFaceTest, PointsAndPolylinesByIndexAndName)
{
    KxCoorBase base;
    kxcoortest::BuildSmallProject(base);
    // The project is read through a constant reference to the interface, so this test can only use
    // what the face offers for reading.
    const KxProject& project = base;

    EXPECT_EQ(project.GetPointCount(), 7);
    const std::int64_t five = project.GetPointIndex(QStringLiteral("5"), nullptr);
    // An unknown name gives -1, as the name 99 shows below. The test therefore stops here before
    // the index is used to read a point.
    ASSERT_GE(five, 0);
    EXPECT_EQ(project.GetPointName(five, 0), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(project.GetPoint3D(five).z, 104.0);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("99"), nullptr), -1);

    EXPECT_EQ(project.GetLineCount(0), 2);
    EXPECT_EQ(project.GetLineCount(1), 1);
    const std::int64_t l1 = project.GetLineIndex(QStringLiteral("L1"));
    ASSERT_GE(l1, 0);
    EXPECT_EQ(project.GetLineName(l1), QStringLiteral("L1"));
    EXPECT_EQ(project.IsLineClosed(l1), 1);
    EXPECT_EQ(project.GetLineVertexCount(l1), 5);
    // A vertex holds the index of its point, not a copy of name or coordinates. The third vertex
    // of L1 (index 2) is therefore compared with the index found for point 5.
    EXPECT_EQ(project.GetLineVertex(l1, 2), five);
    EXPECT_EQ(project.IsLineClosed(project.GetLineIndex(QStringLiteral("L2"))), 0);
}

TEST(KxProjectFaceTest, AnUndoGroupIsUndoneInOneStep)
{
    KxCoorBase base;
    kxcoortest::BuildSmallProject(base);
    KxProject& project = base;
    KxRecordingFeedback feedback;

    // Both deletions lie between opening and closing the group, so the single Undo below has to
    // bring back both points.
    ASSERT_EQ(project.StartUndoGroup(2, 0), 1);
    base.DeletePoint(project.GetPointIndex(QStringLiteral("A7"), nullptr), 0, feedback);
    // The index is looked up by name only after A7 is gone, so the test does not rely on indexes
    // staying the same after a deletion.
    base.DeletePoint(project.GetPointIndex(QStringLiteral("2"), nullptr), 0, feedback);
    project.CloseUndoGroup();
    // Makes sure the deletion took place, as otherwise finding A7 after the Undo would prove
    // nothing.
    ASSERT_EQ(project.GetPointIndex(QStringLiteral("A7"), nullptr), -1);

    base.Undo();
    EXPECT_GE(project.GetPointIndex(QStringLiteral("A7"), nullptr), 0);
    EXPECT_GE(project.GetPointIndex(QStringLiteral("2"), nullptr), 0);
}

TEST(KxProjectFaceTest, ReferenceSystemAndNotification)
{
    KxCoorBase base;
    KxProject& project = base;
    // Filled beforehand to show that the call empties the output text when there is no reference
    // system, rather than leaving the old value in place.
    QString geoid = QStringLiteral("stale");
    EXPECT_TRUE(project.GetReferenceSystem(geoid).isEmpty());
    EXPECT_TRUE(geoid.isEmpty());

    const QString definition = kxdatumtest::Utm32Definition(QStringLiteral("ETRS89 UTM32"), QStringLiteral("25832;0|"));
    // The definition is set on the database's datum and read back through the face, which must
    // return both texts unchanged.
    ASSERT_EQ(base.GetDatum(1)->SetDefinition(definition, QStringLiteral("GCG2016|")), 1);
    EXPECT_EQ(project.GetReferenceSystem(geoid), definition);
    EXPECT_EQ(geoid, QStringLiteral("GCG2016|"));

    // The setting is 0 afterwards, so the returned 1 is not the new value.
    EXPECT_EQ(project.SetNotify(0), 1);
    EXPECT_EQ(project.GetNotify(), 0);
}
