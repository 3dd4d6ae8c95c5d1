// A user target made from a project point carries the point's object type and attributes; a point without one
// gives an empty object info.

#include "obsmodel/KxObsStation.h"

#include "KxObsTestPoints.h"

#include <gtest/gtest.h>

TEST(KxObsUserTargetInfo, TheTargetTakesThePointsObjectInfo)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 100},
                            {QStringLiteral("T"), -1, 0, 100, 100},
                            {QStringLiteral("U"), -1, 100, 0, 100}});
    points.infos[1] = QStringLiteral("BAUM|12|Linde");
    KxObsStation station(&points, KxObsStationRecord{QStringLiteral("S"), QString(), {}});
    const double values[3] = {100, 0, 0};
    ASSERT_TRUE(station.AddUserTarget(1, values, kxObsDistance, nullptr, nullptr));
    ASSERT_TRUE(station.AddUserTarget(2, values, kxObsDistance, nullptr, nullptr));
    EXPECT_EQ(station.GetTarget(0).objInfo, QStringLiteral("BAUM|12|Linde"));
    EXPECT_TRUE(station.GetTarget(1).objInfo.isEmpty());
    QString info;
    EXPECT_TRUE(station.GetPointInfo(QStringLiteral("T"), info, true));
    EXPECT_EQ(info, QStringLiteral("BAUM|12|Linde"));
}
