// KxFreeStatTask: the free station by least squares against scipy's least_squares and by Helmert against numpy's
// closed-form plane similarity (data/ptcalc/freestat_oracle.py), the outlier check of the first pass and the
// refusals before a computation.

#include "ptstack/KxFreeStatTask.h"

#include "KxPtCalcTaskProject.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cmath>

namespace
{
/// The task project with a point store of the same points.
class FreeStatProject : public KxPtCalcTaskProject
{
public:
    void AddKnown(const QString& name, double x, double y)
    {
        points.append({name, KxPoint3D(x, y, 1e100), 3});
        int mode = 0;
        store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, x, y, 1e100, nullptr, nullptr, -1, &mode, 1);
    }
    KxPointArray* GetPointArray() override { return &store; }

    KxPointArray store{1000, 0};
};

class KxFreeStatTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString missing, error;
        const QStringList lines = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("ptcalc/freestat_oracle.py")),
                                                          {}, missing, error);
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const QMap<QString, KxPoint> targets = {{"T1", {300, 600}}, {"T2", {800, 520}}, {"T3", {760, 120}},
                                                {"T4", {350, 150}}, {"T5", {520, 800}}};
        for (auto it = targets.cbegin(); it != targets.cend(); ++it)
            m_project.AddKnown(it.key(), it.value().x, it.value().y);
        for (const QString& line : lines) {
            const QStringList f = line.split(u' ');
            if (f[0] == QLatin1String("OBS"))
                m_rows.append({f[1], f[2].toDouble(), f[3].toDouble(), 0.01, 0.001, true});
            else
                m_references[f[0]] = KxPoint(f[1].toDouble(), f[2].toDouble());
        }
        ASSERT_EQ(m_rows.size(), 5);
    }

    FreeStatProject m_project;
    KxRecordingFeedback m_feedback;
    KxFreeStatTask m_task{m_project, nullptr, m_feedback};
    QList<KxFreeStatTask::Row> m_rows;
    QMap<QString, KxPoint> m_references;
};
} // namespace

TEST_F(KxFreeStatTaskTest, AdjustmentEqualsTheLeastSquaresStation)
{
    KxFreeStatTask::Result result;
    ASSERT_EQ(m_task.CalcAdjustment(QStringLiteral("S"), m_rows, false, 1, KxPoint(), result), 1);
    EXPECT_NEAR(result.station.x, m_references["LSQ"].x, 1e-4);
    EXPECT_NEAR(result.station.y, m_references["LSQ"].y, 1e-4);
    EXPECT_NEAR(result.orientation, 123.4, 0.002);
    EXPECT_GT(result.major, 0);
    EXPECT_GE(result.major, result.minor);
    EXPECT_TRUE(result.switchedOff.isEmpty());
}

TEST_F(KxFreeStatTaskTest, HelmertEqualsTheClosedFormSimilarity)
{
    KxFreeStatTask::Result result;
    ASSERT_EQ(m_task.CalcHelmert(QStringLiteral("S"), m_rows, false, 1, KxPoint(), result), 1);
    EXPECT_NEAR(result.station.x, m_references["HELMERT"].x, 1e-4);
    EXPECT_NEAR(result.station.y, m_references["HELMERT"].y, 1e-4);
    EXPECT_NEAR(result.orientation, 123.4, 0.002);
    EXPECT_NEAR(result.scale, 1, 1e-4);
    EXPECT_EQ(result.major, 0);
    EXPECT_EQ(result.minor, 0);
}

TEST_F(KxFreeStatTaskTest, TheFirstPassSwitchesAnOutlierOffAndReportsItsRow)
{
    m_rows[2].distance += 0.8;
    KxFreeStatTask::Result result;
    ASSERT_EQ(m_task.CalcAdjustment(QStringLiteral("S"), m_rows, false, 1, KxPoint(), result), 1);
    EXPECT_EQ(result.switchedOff, QList<int>{2});
    // without the check the outlier stays in and pulls the station off
    KxFreeStatTask::Result unchecked;
    ASSERT_EQ(m_task.CalcAdjustment(QStringLiteral("S"), m_rows, false, 0, KxPoint(), unchecked), 1);
    EXPECT_TRUE(unchecked.switchedOff.isEmpty());
    EXPECT_LT(result.station.DistTo(m_references["LSQ"]), 0.01);
    EXPECT_GT(unchecked.station.DistTo(m_references["LSQ"]), 0.05);
}

TEST_F(KxFreeStatTaskTest, RefusesTooFewTargetsAndATargetOfTheStationsName)
{
    int failedRow = -2;
    QList<KxFreeStatTask::Row> two = m_rows.mid(0, 2);
    two[1].used = false;
    EXPECT_EQ(m_task.CheckStation(QStringLiteral("S"), two, failedRow), 0);
    EXPECT_EQ(m_feedback.Messages().value(0), QStringLiteral("Zur Lösung der Aufgabe werden mindestens 2 Punkte benötigt."));
    EXPECT_EQ(m_task.CheckStation(QStringLiteral("T2"), m_rows, failedRow), 0);
    EXPECT_EQ(failedRow, 1);
    EXPECT_EQ(m_feedback.Messages().value(1),
              QStringLiteral("Der freie Standpunkt hat den gleichen Namen wie einer seiner Zielpunkte."));
    EXPECT_EQ(m_task.CheckStation(QStringLiteral("S"), m_rows, failedRow), 1);
}

TEST_F(KxFreeStatTaskTest, TheUserStationHoldsTheTickedUsableRows)
{
    m_rows[3].used = false;
    m_rows[4].target = QStringLiteral("XX");
    const KxObsStationRecord station = m_task.UserStation(QStringLiteral("S"), m_rows, QString());
    ASSERT_EQ(station.targets.size(), 3);
    EXPECT_EQ(station.name, QStringLiteral("S"));
    EXPECT_EQ(station.targets[2].name, QStringLiteral("T3"));
    EXPECT_DOUBLE_EQ(station.targets[2].e, m_rows[2].distance);
    EXPECT_DOUBLE_EQ(station.targets[2].hz, m_rows[2].direction);
    EXPECT_DOUBLE_EQ(station.targets[2].sigmaHz, 0.001);
}
