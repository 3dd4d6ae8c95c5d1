// A GND-Edit database read by the alignment reader through the library's own database reader, on a SQLite file
// made by sqlite3 from tests/data/gnd/strecke.sql (".MDB" read through the driver that the default settings name):
// the two chains of one track as two alignments with the stations and the positions of the database.

#include "axis/formats/KxAxisGndFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisGndDecision.h"
#include "geometry/KxPoint.h"
#include "gnd/KxGNDFile.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisgnddatabasetest
{
TEST(KxAxisGndDatabaseTest, TheChainsOfATrackBecomeItsAlignments)
{
    KxDtmRegisterComputationResources();
    const QString missing = KxOdbcTestDriver::Install();
    if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("strecke.mdb"));
    ASSERT_TRUE(KxOdbcTestDriver::MakeFile(path, kxtest::DataPath(QStringLiteral("gnd/strecke.sql"))));
    KxGNDFile::SetMaker(nullptr);
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision& decision) { return dynamic_cast<KxAxisGndDecision*>(&decision) != nullptr; });
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    ASSERT_EQ(KxAxisGndFile().Read(path, nullptr, feedback, axes, additions), 1);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("4711_1"));
    EXPECT_EQ(axes[1]->GetName(), QStringLiteral("4711_1_1"));
    ASSERT_EQ(axes[0]->GetHzElementCount(), 2);
    const KxHzElement& first = *axes[0]->GetHzElement(std::int64_t{0});
    const KxHzElement& second = *axes[0]->GetHzElement(std::int64_t{1});
    EXPECT_DOUBLE_EQ(first.GetStartStation(), 0.0);
    EXPECT_DOUBLE_EQ(first.GetEndStation(), 100.0);
    EXPECT_DOUBLE_EQ(second.GetEndStation(), 150.0);
    KxPoint start, end;
    first.GetStart(&start);
    second.GetEnd(&end);
    EXPECT_NEAR(start.x, 1000.0, 1e-6);
    EXPECT_NEAR(start.y, 2000.0, 1e-6);
    EXPECT_NEAR(end.x, 1150.0, 1e-6) << "east of P1 by the two straights";
    EXPECT_NEAR(end.y, 2000.0, 1e-6);
    // the gradient of the first chain: 100 m to 101.5 m over 150 m
    ASSERT_GE(axes[0]->GetVtElementCount(), 1);
    EXPECT_DOUBLE_EQ(axes[0]->GetVtElement(std::int64_t{0})->GetStartElevation(), 100.0);
    ASSERT_EQ(axes[1]->GetHzElementCount(), 1);
    KxPoint north;
    axes[1]->GetHzElement(std::int64_t{0})->GetEnd(&north);
    EXPECT_NEAR(north.x, 2000.0, 1e-6);
    EXPECT_NEAR(north.y, 2100.0, 1e-6);
}
} // namespace kxaxisgnddatabasetest
