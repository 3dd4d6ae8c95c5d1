// The pillars of a distance-meter calibration looked up in a real project: the raw file's right-aligned station and
// target names find the project's points, and a point without a height is a missing pillar.

#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "calib/KxEdmCalibration.h"
#include "coorbase/KxCoorBase.h"
#include "tachy/KxRawData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace kxedmprojecttest
{
class KxEdmCalibrationProjectTest : public ::testing::Test
{
protected:
    /// The pillars of the fixture's reference, the n-th without its height when `noHeight` names it.
    void AddPillars(const char* noHeight)
    {
        QFile file(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("calib/calibration-expected.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
            if (f.size() != 5 || f[0] != u"pillar") continue;
            const QByteArray name = f[1].toLatin1();
            kxpointdialogtest::AddPoint(project, name.constData(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                                        name == noHeight ? 3u : 7u);
        }
        ASSERT_EQ(project.GetPointCount(), 8);
    }
    void Load(KxRawData& data)
    {
        ASSERT_EQ(
            data.Preload(ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("calib/baseline.z")), 0,
                         nullptr, nullptr, nullptr, 0),
            1);
        data.SelectAll(1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxReports reports;
};

TEST_F(KxEdmCalibrationProjectTest, TheRawNamesFindTheProjectsPillars)
{
    AddPillars("");
    KxRawData data(feedback, &reports);
    Load(data);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    ASSERT_TRUE(calib.CheckPillars(data, 3, project)) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_TRUE(calib.LoadObservations(data, 3, project));
    EXPECT_EQ(calib.GetObservations().size(), 56u);
    ASSERT_EQ(calib.GetPillars().size(), 8u);
    // P1 is the origin of the line system, P8 lies on its axis.
    const KxPoint3D p8 = project.GetPoint3D(project.GetPointIndex(QStringLiteral("P8"), nullptr));
    const std::array<double, 2> back = calib.ToProject(calib.GetPillars()[7].e, calib.GetPillars()[7].n);
    EXPECT_NEAR(back[0], p8.x, 1e-6);
    EXPECT_NEAR(back[1], p8.y, 1e-6);
    EXPECT_NEAR(calib.GetPillars()[7].n, 0.0, 1e-9);
    EXPECT_NEAR(calib.GetPillars()[0].e, 0.0, 1e-9);
}

TEST_F(KxEdmCalibrationProjectTest, APillarWithoutHeightIsMissing)
{
    AddPillars("P3");
    KxRawData data(feedback, &reports);
    Load(data);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    EXPECT_FALSE(calib.CheckPillars(data, 3, project));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QStringLiteral(":\nP3\n")));
}
} // namespace kxedmprojecttest
