// The observations' view of a real project's points gives each point's object type and attributes in the
// object-type text form, so that a user target made from a point carries them.

#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxProjectObsPoints.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

namespace obsusertargetprojecttest
{
TEST(KxObsUserTargetProjectTest, APointsObjectInfoReachesTheTarget)
{
    KxCoorBase project;
    kxpointdialogtest::AddPoint(project, "S", 0, 0, 100, 7);
    kxpointdialogtest::AddPoint(project, "T", 0, 100, 100, 7);
    KxObjectTypes types;
    tag_OBJINFO info;
    types.ObjInfoFromString(QStringLiteral("BAUM|Linde"), &info, 0, 1);
    project.GetPointArray()->SetPointCode(1, &info);
    const KxProjectObsPoints points(project);
    EXPECT_EQ(points.ObjectInfo(1), QStringLiteral("BAUM|Linde"));
    EXPECT_EQ(points.ObjectInfo(0), QString());
    EXPECT_EQ(points.ObjectInfo(5), QString()) << "no such point";

    KxObsStation station(&points, KxObsStationRecord{QStringLiteral("S"), QString(), {}});
    const double values[3] = {100, 0, 0};
    ASSERT_TRUE(station.AddUserTarget(1, values, kxObsDistance, nullptr, nullptr));
    EXPECT_EQ(station.GetTarget(0).objInfo, QStringLiteral("BAUM|Linde"));
}
} // namespace obsusertargetprojecttest
