// The observations as a data kind of a real project: the project file names the ".7" file, the project loads it
// through the geodetic facade, keeps it untouched while the observations are unchanged, writes it through the
// facade when they changed, and keeps it as it is without the facade's maker; the observations select the points
// of the project, and the load command shows them.

#include "KxGeoRegisterComputationResources.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "points/KxPointArray.h"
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
    EXPECT_EQ(project.GetShowOfItem(16), 0) << "opening keeps the project's display of observations";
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

TEST_F(KxGeoProjectKindTest, TheLoadCommandShowsTheObservations)
{
    KxCoorBase project;
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    ASSERT_EQ(project.GetShowOfItem(16), 0);
    ASSERT_EQ(geo->LoadObs(Path("P.7"), 3, feedback), 1);
    EXPECT_EQ(project.GetShowOfItem(16), 1);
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
// Selecting by a station marks the project's points of the station and its targets; deselecting by the
// observations takes them back.
TEST_F(KxGeoProjectKindTest, ObservationsSelectTheProjectsPoints)
{
    KxCoorBase project;
    KxPointArray* store = project.GetPointArray();
    ASSERT_NE(store, nullptr);
    // Added as a loader adds them; releasing the view lock makes them the project's visible points.
    project.LockView(1);
    int mode = 0;
    for (const char16_t* name : {u"S1", u"P1", u"P2", u"Z9"})
        ASSERT_GE(store->AddPoint(name, 7, 0, 0, 0, nullptr, nullptr, -1, &mode, 1), 0);
    project.LockView(0);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    ASSERT_EQ(geo->LoadObsFile(Path("P.7"), feedback), 1);
    const std::int64_t s1 = project.GetPointIndex(QStringLiteral("S1"), nullptr);
    const std::int64_t p1 = project.GetPointIndex(QStringLiteral("P1"), nullptr);
    const std::int64_t z9 = project.GetPointIndex(QStringLiteral("Z9"), nullptr);
    EXPECT_EQ(geo->SelectByStation(0, 2, 1), 1);
    EXPECT_EQ(project.IsSelPoint(s1), 1);
    EXPECT_EQ(project.IsSelPoint(p1), 1);
    EXPECT_EQ(project.IsSelPoint(z9), 0);
    EXPECT_EQ(geo->SelectByObs(1, 1, 0, 0), 1);
    EXPECT_EQ(project.IsSelPoint(s1), 0);
    EXPECT_EQ(project.IsSelPoint(p1), 0);
}
} // namespace kxgeokindtest
