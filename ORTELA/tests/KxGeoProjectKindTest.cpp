// The observations as a data kind of a real project: the project file names the ".7" file, the project loads it
// through the geodetic facade, keeps it untouched while the observations are unchanged, writes it through the
// facade when they changed, and keeps it as it is without the facade's maker.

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

namespace kxgeokindtest
{
QByteArray GeoKindBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxGeoProjectKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterComputationResources();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
        ASSERT_TRUE(QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("obs/normal.7")),
                                Path("P.7")));
        QFile project(Path("P.KX"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("!project\r\nDATA=7\r\n");
    }

    void TearDown() override { KxProject::SetFacadeMaker(KxCoorFacadeKind::Geo, &KxGeoFacade::Make); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    void Open(KxCoorBase& base)
    {
        ASSERT_EQ(base.LoadDatabase(Path("P.KX"), 0, feedback), 1) << feedback.Notes().join(u'\n').toStdString();
    }

    /// Drops the second station of the opened project's observations, as the editing command does.
    static void DropSecondStation(KxGeoFacade& geo)
    {
        ASSERT_TRUE(geo.GetObsData(0)->ReplaceStation(1, std::nullopt, -1, nullptr));
        geo.SetModified(1);
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxGeoProjectKindTest, OpenedObservationsAreUnchangedAndSaveElsewhereByteForByte)
{
    KxCoorBase project;
    Open(project);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->GetStationCount(2), 2);
    EXPECT_EQ(geo->GetModified(), 0);
    QString changed;
    EXPECT_EQ(project.WasModified(changed, nullptr), 0) << changed.toStdString();

    ASSERT_EQ(project.SaveDatabase(Path("out/Q.KX"), QString(), 1, 0, feedback), 1);
    EXPECT_EQ(GeoKindBytes(Path("out/Q.7")), GeoKindBytes(Path("P.7")));
    EXPECT_TRUE(GeoKindBytes(Path("out/Q.KX")).contains("DATA=7"));
}

TEST_F(KxGeoProjectKindTest, ChangedObservationsAreWrittenAndReopenWithTheChange)
{
    {
        KxCoorBase project;
        Open(project);
        auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(0));
        ASSERT_NE(geo, nullptr);
        DropSecondStation(*geo);
        ASSERT_EQ(project.SaveDatabase(Path("P.KX"), QString(), 1, 0, feedback), 1);
        EXPECT_EQ(geo->GetModified(), 0);
        // "Save first" of a later load goes to the project's file, not to the save's temporary.
        EXPECT_EQ(geo->GetObsData(0)->GetFileName(), Path("P.7"));
    }
    KxCoorBase reopened;
    Open(reopened);
    auto* geo = dynamic_cast<KxGeoFacade*>(reopened.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->GetStationCount(2), 1);
}

TEST_F(KxGeoProjectKindTest, AFailedSaveLeavesChangedObservationsChangedAndTheFileAsItWas)
{
    KxCoorBase project;
    Open(project);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    DropSecondStation(*geo);
    const QByteArray before = GeoKindBytes(Path("P.7"));
    // The project file's place is taken by a folder: the observations are written, the project file is not.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("R.KX")));

    EXPECT_EQ(project.SaveDatabase(Path("R.KX"), QString(), 1, 0, feedback), 0);

    EXPECT_EQ(geo->GetModified(), 1);
    EXPECT_EQ(geo->GetObsData(0)->GetFileName(), Path("P.7"));
    EXPECT_FALSE(QFile::exists(Path("R.7")));
    EXPECT_EQ(GeoKindBytes(Path("P.7")), before);
}

TEST_F(KxGeoProjectKindTest, WithoutTheMakerTheFileGoesWithTheProjectAsItIs)
{
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr);
    KxCoorBase project;
    Open(project);
    EXPECT_EQ(project.GetGeo(1), nullptr);

    ASSERT_EQ(project.SaveDatabase(Path("out/Q.KX"), QString(), 1, 0, feedback), 1);

    EXPECT_EQ(GeoKindBytes(Path("out/Q.7")), GeoKindBytes(Path("P.7")));
    EXPECT_TRUE(GeoKindBytes(Path("out/Q.KX")).contains("DATA=7"));
}
} // namespace kxgeokindtest
