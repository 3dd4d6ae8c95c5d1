// The observation file load and save the user starts: the file and its type come from the file decision ("Polardaten
// laden" / "Polardaten speichern", the registry's two types, the proposed path the store's own file or one named after
// the project); the chosen file is loaded or written; a type other than the observation file loads nothing and says
// why; declining the decision does nothing.

#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsFileDecision.h"

#include "KxGeoRegisterComputationResources.h"
#include "KxPointsOnlyProject.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeofacadeobsfilestest
{
// Eight points with the names 1 to 8, 10 m apart along x, and a project file in a folder the test
// chooses.
class ObsFileProject : public KxPointsOnlyProject
{
public:
    QStringList names{"1", "2", "3", "4", "5", "6", "7", "8"};
    QString folder;

    std::int64_t GetPointCount() const override { return names.size(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return KxPoint3D(index * 10.0, 0, 0); }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 3; }
    QString GetPointName(std::int64_t index, int) const override { return names.value(index); }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        // Names are unique here, so both ends of the range are the same index. An unknown name
        // gives -1 as the result and in both ends.
        const std::int64_t i = names.indexOf(name);
        if (range) range[0] = range[1] = i;
        return i;
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    // The proposal for the observation file is derived from this: Baustelle.KX in the folder
    // becomes Baustelle.7 in the same folder.
    QString GetName(int) const override { return folder + QStringLiteral("/Baustelle.KX"); }
    QString ProposePointFileName(const QString& name) const override { return folder + u'/' + name; }
};

/// Answers the file decision with the path and type, recording what it was offered.
struct FileAnswer
{
    QString path;
    unsigned type = 3;
    bool confirm = true;
    QString offeredPath;
    QList<unsigned> offeredTypes;
    unsigned preselected = 0;
    bool save = false;

    bool operator()(KxDecision& decision)
    {
        // Any other decision is declined and leaves the recorded fields as they were.
        auto* file = dynamic_cast<KxObsFileDecision*>(&decision);
        if (!file) return false;
        // Path and type carry the proposal in and the choice out, so they must be recorded before
        // they are overwritten further down.
        offeredPath = file->path;
        // The types are appended without clearing, so the list matches a single offer only until a
        // second decision is answered.
        for (const KxObsFileDecision::Type& t : file->types)
            offeredTypes << t.type;
        preselected = file->type;
        save = file->save;
        // The choice is written even when the answer declines. The caller then finds a usable path
        // in the decision and has to go by the returned value.
        file->path = path;
        file->type = type;
        return confirm;
    }
};
} // namespace kxgeofacadeobsfilestest

using namespace kxgeofacadeobsfilestest;

TEST(KxGeoFacadeObsFiles, TheChosenObservationFileIsLoadedAndSavedAgain)
{
    KxGeoRegisterComputationResources();
    QTemporaryDir dir;
    ObsFileProject project;
    project.folder = dir.path();
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    FileAnswer answer;
    answer.path = kxtest::DataPath(QStringLiteral("obs/normal.7"));
    // The answer is captured by reference: changing its fields between two calls changes what the
    // next decision gets, without setting the callback again.
    feedback.DecideWith([&answer](KxDecision& d) { return answer(d); });
    ASSERT_EQ(geo.LoadObs(feedback), 1);
    EXPECT_FALSE(answer.save);
    EXPECT_EQ(answer.offeredPath, dir.path() + QStringLiteral("/Baustelle.7")) << "named after the project";
    EXPECT_EQ(answer.offeredTypes, (QList<unsigned>{3, 18}));
    EXPECT_EQ(answer.preselected, 3u);
    EXPECT_EQ(feedback.Decisions().value(0), QStringLiteral("21270: Polardaten laden"));
    const std::int64_t stations = geo.GetStationCount(2);
    EXPECT_GT(stations, 0);

    // The load has made normal.7 the store's file, so the save proposes that path and not the
    // project's name. The test answers with a new path and leaves the sample file unwritten.
    const QString saved = dir.filePath(QStringLiteral("kopie.7"));
    answer.path = saved;
    ASSERT_EQ(geo.SaveObs(feedback), 1);
    EXPECT_TRUE(answer.save);
    EXPECT_EQ(answer.offeredPath, kxtest::DataPath(QStringLiteral("obs/normal.7"))) << "the store's own file";
    EXPECT_EQ(feedback.Decisions().value(1), QStringLiteral("21271: Polardaten speichern"));
    // A second facade starts with an empty store, so the stations it counts come from the written
    // copy alone.
    KxGeoFacade other(project);
    ASSERT_EQ(other.LoadObsFile(saved, feedback), 1);
    EXPECT_EQ(other.GetStationCount(2), stations);
}

TEST(KxGeoFacadeObsFiles, AnotherTypeOrNoChoiceLoadsNothing)
{
    KxGeoRegisterComputationResources();
    ObsFileProject project;
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    FileAnswer answer;
    // The same file loads in the test above, so the refusals here come from the type and the
    // answer, not from the file.
    answer.path = kxtest::DataPath(QStringLiteral("obs/normal.7"));
    answer.type = 18;
    feedback.DecideWith([&answer](KxDecision& d) { return answer(d); });
    EXPECT_EQ(geo.LoadObs(feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21284u) << "such files load as raw data";
    answer.type = 3;
    answer.confirm = false;
    // The type is back to 3, which alone would load. Only the declined answer stands in the way,
    // and the station count below covers both attempts.
    EXPECT_EQ(geo.LoadObs(feedback), 0);
    EXPECT_EQ(geo.GetStationCount(2), 0);
}
