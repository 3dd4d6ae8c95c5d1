// The committed sample job's pipe epochs against the job's description (data/samples/README.md): the three
// projects open with their dates, the wall's points lie where the movement laws put them, and each pipe reads back
// from its project's lines with its head, bore and the shifts of every record, as the pipe comparison reads them.

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace kxsamplejobpipeepochstest
{
// Epochs count from 0 here while the project files count from 1, so e = 2 stands for Epoche3.KX.
// With e = 0 the movement terms below vanish, which makes the first epoch the reference.
constexpr int kEpochs = 3;

// Works on a temporary copy of the three projects, so that the tests open the copies and not the
// committed files. An ASSERT that fails in SetUp keeps the test body from running on half-opened
// epochs.
class KxSampleJobPipeEpochs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/Rohrmessung")));
        const QStringList names = sample.entryList(QDir::Files);
        // Two files for each epoch, six in all; a file more or less in the sample folder stops the
        // setup here.
        ASSERT_EQ(names.size(), 2 * kEpochs) << names.join(u' ').toStdString();
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(job.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        for (int e = 0; e < kEpochs; ++e) {
            // A fresh recorder for each project, so that a question asked while opening belongs to
            // that epoch.
            KxRecordingFeedback opening;
            const QString path = QDir(job.path()).filePath(QStringLiteral("Epoche%1.KX").arg(e + 1));
            ASSERT_EQ(epochs[e].LoadDatabase(path, 0, opening), 1) << e;
            EXPECT_TRUE(opening.Questions().empty());
        }
    }

    // Members are destroyed in reverse order: the epochs go first, then the program, then the
    // folder with their files. Keep the epochs last.
    ortelatest::TempDataHome data;
    QTemporaryDir job;
    ortelatest::TestOrtela app;
    std::array<KxCoorBase, kEpochs> epochs;
};

TEST_F(KxSampleJobPipeEpochs, TheEpochsCarryTheirDatesAndTheWallMovesByTheLawsOfTheDescription)
{
    const int months[kEpochs][2] = {{2026, 3}, {2026, 9}, {2027, 3}};
    for (int e = 0; e < kEpochs; ++e) {
        SCOPED_TRACE(e);
        KxTime time;
        time.SetTime(months[e][0], months[e][1], 1, 8, 0, 0);
        EXPECT_NEAR(epochs[e].GetTime(), time.GetTime(0), 1e-6);
        KxPointArray* store = epochs[e].GetPointArray();
        for (int k = 1; k <= 12; ++k) {
            const std::int64_t index = epochs[e].GetPointIndex(QStringLiteral("M%1").arg(k), nullptr);
            // Must stop the test on a missing point, as the index is used to read the store next.
            ASSERT_GE(index, 0) << k;
            double x = 0, y = 0, z = 0;
            store->GetPoint(index, &x, &y, &z);
            // Plan movement grows linearly with e, settlement with its square, and the modulo
            // factors vary the rate from point to point. For k = 3 and e = 2: x = 385510.008, y =
            // 5712289.997, z = 114.096. The bound of 1e-4 stays below the smallest movement,
            // 0.0005.
            EXPECT_NEAR(x, 385500.0 + 5.0 * (k - 1) + 0.001 * e * (k % 4 + 1), 1e-4) << k;
            EXPECT_NEAR(y, 5712290.0 - 0.0015 * e * (k % 3 + 1), 1e-4) << k;
            EXPECT_NEAR(z, 114.0 + 0.05 * (k - 1) - 0.0005 * e * e * (k % 2 + 1), 1e-4) << k;
        }
        EXPECT_GE(epochs[e].GetLineIndex(QStringLiteral("MAUER-1")), 0);
    }
}

TEST_F(KxSampleJobPipeEpochs, EachPipeReadsBackWithItsHeadBoreAndTheShiftsOfEveryRecord)
{
    // One head per pipe for all epochs: only the shifts change with e, the heads must not.
    const double heads[2][3] = {{385510.0, 5712295.0, 114.300}, {385540.0, 5712295.0, 114.600}};
    for (int e = 0; e < kEpochs; ++e) {
        QStringList names;
        EXPECT_EQ(KxPipeShift::GetPipeNames(&epochs[e], &names), 2) << e;
        EXPECT_EQ(names, (QStringList{QStringLiteral("R1"), QStringLiteral("R2")})) << e;
        for (int p = 1; p <= 2; ++p) {
            SCOPED_TRACE(QStringLiteral("epoch %1 pipe %2").arg(e + 1).arg(p).toStdString());
            const std::unique_ptr<KxPipeShift> pipe = KxPipeShift::GetPipe(&epochs[e], QStringLiteral("R%1").arg(p));
            ASSERT_NE(pipe, nullptr);
            double x = 0, y = 0, z = 0, azimuth = 0, zenith = 0, length = 0, aAxis = 0, diameter = 0;
            pipe->GetPosition(&x, &y, &z, 1);
            EXPECT_NEAR(x, heads[p - 1][0], 1e-4);
            EXPECT_NEAR(y, heads[p - 1][1], 1e-4);
            EXPECT_NEAR(z, heads[p - 1][2], 1e-4);
            pipe->GetPolar(&azimuth, &zenith, &length);
            EXPECT_NEAR(zenith, 200.0, 1e-9);
            EXPECT_NEAR(length, 20.0, 1e-9);
            pipe->GetParams(&aAxis, &diameter);
            EXPECT_NEAR(aAxis, 100.0, 1e-9);
            EXPECT_NEAR(diameter, 70.0, 1e-9);
            // The loop below reads exactly these 20 records, so a different count ends the test
            // first.
            ASSERT_EQ(pipe->GetCount(), 20);
            KxRecordingFeedback feedback;
            for (int i = 1; i <= 20; ++i) {
                double station = 0, along = 0, a = 0, b = 0;
                // Records are indexed from 0, stations run from 1 to 20.
                ASSERT_NE(pipe->GetShift(i - 1, &station, &along, &a, &b, 0, feedback), 0);
                EXPECT_NEAR(station, i, 1e-9);
                // Along and b grow with the station, while a is largest at the first record and
                // also scales with the pipe number, so mixed-up pipes show there. Pipe 2 at e = 2
                // has a = 20 at station 1 and a = 1 at station 20, where along is 4 and b is -6.
                EXPECT_NEAR(along, 0.1 * e * i, 1e-6) << i;
                EXPECT_NEAR(a, 0.25 * p * e * (21 - i), 1e-6) << i;
                EXPECT_NEAR(b, -0.15 * e * i, 1e-6) << i;
            }
        }
    }
}
} // namespace kxsamplejobpipeepochstest
