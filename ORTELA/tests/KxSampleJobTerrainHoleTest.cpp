// The committed sample job's terrain model leaves the middle house south of the street out: its outline is a hole,
// so the model gives no height inside it and the ground's heights around it; the earlier and the later model hold
// the same hole.

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace kxsamplejobterrainholetest
{
/// The house "GEB-1-1": its outline runs from 385396 / 5712453 over 18 m east and 12.5 m (half of it 16.5 m) north.
constexpr double kHoleInside[2] = {385400.0, 5712460.0};
constexpr double kHoleOutside[2] = {385400.0, 5712445.0};

class KxSampleJobTerrainHole : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
        const QStringList names = sample.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(job.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        KxRecordingFeedback opening;
        for (auto [project, name] : {std::pair{&village, "Musterhausen.KX"}, std::pair{&pit, "Baugrube.KX"}})
            ASSERT_EQ(project->LoadDatabase(QDir(job.path()).filePath(QString::fromLatin1(name)), 0, opening), 1);
    }

    ortelatest::TempDataHome data;
    QTemporaryDir job;
    ortelatest::TestOrtela app;
    KxCoorBase village;
    KxCoorBase pit;
};

TEST_F(KxSampleJobTerrainHole, TheHousesOutlineIsAHoleWithoutHeightsInsideInBothModels)
{
    for (KxCoorBase* project : {&village, &pit}) {
        auto* dtm = dynamic_cast<KxDtmFacade*>(project->GetDtm(0));
        ASSERT_NE(dtm, nullptr);
        EXPECT_NE(dtm->HasHoles(), 0);
        double z = 0.0;
        // 1: a hidden part of the model; 0: its visible surface.
        EXPECT_EQ(dtm->GetDtmBase()->InterpolateElevation(kHoleInside[0], kHoleInside[1], &z, 0.001), 1)
            << "no height under the house";
        EXPECT_EQ(dtm->GetDtmBase()->InterpolateElevation(kHoleOutside[0], kHoleOutside[1], &z, 0.001), 0)
            << "the ground in front of it";
        EXPECT_NEAR(z, 115.0, 1.0);
    }
}
} // namespace kxsamplejobterrainholetest
