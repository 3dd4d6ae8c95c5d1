// The list of the 3D objects: the recording report writer receives the title, each kind's header once and its
// rows numbered in list order with the kind's fields.

#include "api/KxGeoO3Dline.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dsphere.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::unique_ptr<KxObject3D> O3DListLine(const char* name)
{
    return std::make_unique<KxO3Dline>(QStringLiteral("1|%1|10|20|5|100|100|0|4|").arg(QString::fromLatin1(name)),
                                       nullptr);
}
} // namespace

TEST(KxO3DListTest, EachKindListsItsHeaderOnceAndNumbersItsRows)
{
    KxObjects3DFacade objects(nullptr, KxCoreServices::Get());
    objects.ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(1, 2, 3, 1.5), -1, 0);
    objects.ReplaceObject3D(-1, std::make_unique<KxO3Dcircle>(QStringLiteral("3|C|1|2|3|0|0|0|2|"), nullptr), -1, 0);
    objects.ReplaceObject3D(-1, O3DListLine("A"), -1, 0);
    objects.ReplaceObject3D(-1, O3DListLine("B"), -1, 0);
    KxRecordingReports reports;
    ASSERT_EQ(objects.Report(reports), 1);
    const QStringList& log = reports.log;
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log[0], QStringLiteral("Load O3D.ListObjects 1"));
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListLine2 0")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListLine3 0")), 2);
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListPlane2 0")), 0);
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListCircle2 0")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListSphere3 0")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("NO=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("NO=2")));
    EXPECT_TRUE(log.contains(QStringLiteral("$NAME=B")));
    EXPECT_TRUE(log.contains(QStringLiteral("EAST2=14")));
    EXPECT_TRUE(log.contains(QStringLiteral("RADIUS=1.5")));
    EXPECT_LT(log.indexOf(QStringLiteral("Load O3D.ListLine2 0")), log.indexOf(QStringLiteral("Load O3D.ListCircle2 0")));
}

TEST(KxO3DListTest, AKindWithTitleAndAMissingTemplate)
{
    KxObjects3DFacade objects(nullptr, KxCoreServices::Get());
    objects.ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(1, 2, 3, 1.5), -1, 0);
    for (const char* name : {"1", "3", "5"}) objects.ReplaceObject3D(-1, O3DListLine(name), -1, 0);
    KxRecordingReports reports;
    ASSERT_EQ(objects.ReportKind(1, reports, 1), 1);
    EXPECT_EQ(reports.log.mid(0, 4), QStringList({"Load O3D.ListLine1 1", "$BASE=", "Output 1", "Load O3D.ListLine2 0"}));
    EXPECT_EQ(reports.log.count(QStringLiteral("Output 1")), 2 + 3);
    KxRecordingReports failing;
    failing.failingTemplates.insert(QStringLiteral("O3D.ListLine3"));
    EXPECT_EQ(objects.Report(failing), 0);
    KxRecordingReports none;
    EXPECT_EQ(objects.ReportKind(2, none, 1), 1);
    EXPECT_TRUE(none.log.isEmpty());
}
