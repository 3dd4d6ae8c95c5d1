// The project's WGS point file commands over a real project: its points written as WGS 84 cartesian coordinates
// through the reference system and loaded into a second project with the same system, where they arrive at their
// grid positions; the file remembered by the geodetic part.

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgscorfiletest
{
// Builds the handler that stands in for the user's file dialog. The path is captured by value, so
// the handler stays usable after the argument is gone, and one handler serves both the save and
// the load because both ask through a KxWgsFileDecision.
std::function<bool(KxDecision&)> AnswerFile(const QString& path)
{
    return [path](KxDecision& d) {
        auto* wgs = dynamic_cast<KxWgsFileDecision*>(&d);
        // A decision of another kind is left untouched and reported as unanswered.
        if (!wgs) return false;
        wgs->path = path;
        wgs->fileType = 4; // Standard-XYZ: WGS 84 cartesian
        wgs->accepted = true;
        return true;
    };
}
} // namespace wgscorfiletest

TEST(KxWgsCorFile, PointsGoOutAsWgsAndComeBackAtTheirGridPositions)
{
    kxpointdialogtest::ReportsApp app;
    KxGeoRegisterResources();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/punkte.0");
    KxRecordingFeedback feedback;
    feedback.DecideWith(wgscorfiletest::AnswerFile(path));

    KxCoorBase source;
    ASSERT_EQ(kxobstasktest::SetUtm32Datum(source), 1);
    kxpointdialogtest::AddPoint(source, "100", 32385357.25, 5712494.14, 75.5, 7);
    // The save asks for its file through the feedback, so the handler must already be installed
    // here.
    ASSERT_EQ(source.SaveWgsCorFile(1, feedback), 1);
    ASSERT_TRUE(QFile::exists(path));
    const auto* geo = dynamic_cast<const KxGeoFacade*>(source.GetGeo(0));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->GetWgsFileName(), path);
    const QByteArray written = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Looks for the whole-number digits of the easting 32385357.25, whose leading 32 is the zone;
    // finding them would mean that grid values were written unconverted.
    EXPECT_FALSE(written.contains("32385357")) << "the file holds WGS coordinates, not the grid: " << written.data();

    KxCoorBase target;
    // The target needs the same system before loading, since the cartesian coordinates can only be
    // turned back into grid positions through it.
    ASSERT_EQ(kxobstasktest::SetUtm32Datum(target), 1);
    ASSERT_EQ(target.LoadWgsCorFile(1, feedback), 1);
    ASSERT_EQ(target.GetPointCount(), 1);
    const std::int64_t index = target.GetPointIndex(QStringLiteral("100"), nullptr);
    // A negative index means that the name was not found, so the test stops before using it to
    // read a point.
    ASSERT_GE(index, 0);
    const KxPoint3D p = target.GetPoint3D(index);
    EXPECT_NEAR(p.x, 32385357.25, 0.001);
    EXPECT_NEAR(p.y, 5712494.14, 0.001);
    EXPECT_NEAR(p.z, 75.5, 0.001);
    // Exactly one decision for each command, the save before the load.
    EXPECT_EQ(feedback.Decisions(), (QStringList{QStringLiteral("21298: WGS-Punkte speichern"),
                                                 QStringLiteral("21297: WGS-Punkte laden")}));
}

TEST(KxWgsCorFile, WithoutPointsThereIsNothingToSave)
{
    kxpointdialogtest::ReportsApp app;
    KxGeoRegisterResources();
    KxCoorBase empty;
    KxRecordingFeedback feedback;
    // Having nothing to save counts as success: the result is 1, yet neither a file decision nor a
    // question reaches the feedback.
    EXPECT_EQ(empty.SaveWgsCorFile(1, feedback), 1);
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
