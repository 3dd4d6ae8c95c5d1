// The GNSS baselines as a data kind of a real project: the project file names the ".8" file, the project loads it
// through the geodetic facade without changing the display of the observations, writes it byte for byte, and a
// change of the baselines is written and comes back when the project is opened again.

#include "KxGeoRegisterComputationResources.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpskindtest
{
QByteArray GpsKindBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxGpsProjectKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterComputationResources();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
        ASSERT_TRUE(QFile::copy(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("gps/g1_baselines.8")), Path("P.8")));
        QFile project(Path("P.KX"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("!project\r\nDATA=8\r\n");
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    void Open(KxCoorBase& base)
    {
        ASSERT_EQ(base.LoadDatabase(Path("P.KX"), 0, feedback), 1) << feedback.Notes().join(u'\n').toStdString();
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxGpsProjectKindTest, OpenedBaselinesKeepTheDisplayAndSaveElsewhereByteForByte)
{
    KxCoorBase project;
    project.SetShowOfItem(16, 0);
    Open(project);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    ASSERT_NE(geo->GetGpsData(), nullptr);
    EXPECT_EQ(geo->GetGpsData()->GetStationCount(), 2);
    EXPECT_EQ(geo->HasData(3), 1);
    EXPECT_EQ(project.GetShowOfItem(16), 0) << "opening keeps the project's display";

    ASSERT_EQ(project.SaveDatabase(Path("out/Q.KX"), QString(), 1, 0, feedback), 1);
    EXPECT_EQ(GpsKindBytes(Path("out/Q.8")), GpsKindBytes(Path("P.8")));
    EXPECT_TRUE(GpsKindBytes(Path("out/Q.KX")).contains("DATA=8"));
}

TEST_F(KxGpsProjectKindTest, AChangedStationListIsWrittenAndReopensWithTheChange)
{
    {
        KxCoorBase project;
        Open(project);
        auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(0));
        ASSERT_NE(geo, nullptr);
        geo->ReplaceGpsStation(1, std::nullopt, -1, 0);
        ASSERT_EQ(geo->GetGpsData()->GetStationCount(), 1);
        ASSERT_EQ(project.SaveDatabase(Path("P.KX"), QString(), 1, 0, feedback), 1);
    }
    KxCoorBase reopened;
    Open(reopened);
    auto* geo = dynamic_cast<KxGeoFacade*>(reopened.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    ASSERT_NE(geo->GetGpsData(), nullptr);
    EXPECT_EQ(geo->GetGpsData()->GetStationCount(), 1);
    EXPECT_EQ(geo->GetModified(), 0);
}
} // namespace kxgpskindtest
