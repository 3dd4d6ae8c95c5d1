// The parts' own loading and saving reached from the project window's commands through the project: each command
// reaches its part, a load makes the part and refreshes the views, a save never makes one; a terrain model or
// network loaded gives every point a visible presentation entry in its user slot 0; a network needs unique point
// names; a point added into the terrain model is connected in one undo group.

#include "KxCoorTestSupport.h"
#include "KxRecordingParts.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "project/KxTaskDispatch.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcoorpartfilestest
{
// Makes the project build recording parts instead of its usual ones and checks which part calls
// each command or project method leads to. SetUp installs the makers, a part is built when the
// project first needs it, and its loads, saves and connections go into this one log shared by all
// parts. The recording host keeps a log of its own for starts, ends and refreshes. The makers,
// this log and g_filesProject are shared by the whole program, so SetUp and TearDown have to set
// and reset them around each test.
QStringList& Log()
{
    static QStringList log;
    return log;
}

/// A part that records its loads and saves (with whether the project's view was locked meanwhile) and answers
/// `result`; the terrain model also records its connected points.
template <class Base> class FilesPart : public Base
{
public:
    FilesPart(const char* name, KxCoorBase* project) : m_name(QString::fromLatin1(name)), m_project(project) {}
    int Load(KxFeedback&) override
    {
        // The lock has to be read here, during the load, because the project has released it again
        // by the time the command returns.
        Log().append(QStringLiteral("%1.Load locked %2").arg(m_name).arg(m_project->IsViewLocked()));
        return result;
    }
    int Save(KxFeedback&) override
    {
        Log().append(m_name + QStringLiteral(".Save"));
        return result;
    }
    int result = 1;

private:
    QString m_name;
    KxCoorBase* m_project;
};

class FilesDtm : public FilesPart<KxDtm>
{
public:
    using FilesPart::FilesPart;
    int ConnectPoint(std::int64_t index, int undo, bool, KxFeedback&) override
    {
        Log().append(QStringLiteral("Dtm.ConnectPoint %1 %2").arg(index).arg(undo));
        return connects;
    }
    // Kept apart from result, so a test can let the connection fail while loads still succeed.
    int connects = 1;
};
using FilesAxes = FilesPart<KxAxes>;
using FilesProfiles = FilesPart<KxProfiles>;
using FilesObjects = FilesPart<KxObjects3D>;
using FilesNet = FilesPart<KxNet>;

// The makers receive only a KxProject, but the parts need the KxCoorBase to ask for the view lock,
// so the fixture leaves its address here. It is valid only between SetUp and TearDown.
KxCoorBase* g_filesProject = nullptr;

std::unique_ptr<KxCoorFacade> MakeFilesDtm(KxProject&)
{
    return std::make_unique<FilesDtm>("Dtm", g_filesProject);
}
std::unique_ptr<KxCoorFacade> MakeFilesAxes(KxProject&)
{
    return std::make_unique<FilesAxes>("Axes", g_filesProject);
}
std::unique_ptr<KxCoorFacade> MakeFilesProfiles(KxProject&)
{
    return std::make_unique<FilesProfiles>("Profiles", g_filesProject);
}
std::unique_ptr<KxCoorFacade> MakeFilesObjects(KxProject&)
{
    return std::make_unique<FilesObjects>("Objects3D", g_filesProject);
}
std::unique_ptr<KxCoorFacade> MakeFilesNet(KxProject&)
{
    return std::make_unique<FilesNet>("Net", g_filesProject);
}

struct FilesMaker
{
    KxCoorFacadeKind kind;
    KxCoorBase::FacadeMaker maker;
};
// SetUp and TearDown both loop over this table, so a kind added here is installed and removed
// together.
const FilesMaker kFilesMakers[] = {{KxCoorFacadeKind::Dtm, MakeFilesDtm},
                                   {KxCoorFacadeKind::Axes, MakeFilesAxes},
                                   {KxCoorFacadeKind::Profiles, MakeFilesProfiles},
                                   {KxCoorFacadeKind::Objects3D, MakeFilesObjects},
                                   {KxCoorFacadeKind::Net, MakeFilesNet}};

class KxCoorPartFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is static and outlives a test, so entries of the test before would otherwise
        // spoil the comparisons.
        Log().clear();
        g_filesProject = &project;
        for (const FilesMaker& m : kFilesMakers)
            KxCoorBase::SetFacadeMaker(m.kind, m.maker);
    }
    void TearDown() override
    {
        // The makers are set on the class, not on this project, so without this they would stay in
        // force for tests that run later.
        for (const FilesMaker& m : kFilesMakers)
            KxCoorBase::SetFacadeMaker(m.kind, nullptr);
        g_filesProject = nullptr;
    }
    void AddTypedPoints()
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, QStringLiteral("GEB"), {}},
                                        {QStringLiteral("2"), 30.0, 21.0, 6.0, 7, QStringLiteral("ZAUN"), {}},
                                        {QStringLiteral("3"), 40.0, 22.0, 0.0, 3, QStringLiteral("GEB"), {}}});
    }
    /// Hides every presentation entry and spoils the points' slot 0.
    void SpoilEntries()
    {
        KxPointArray* store = project.GetPointArray();
        for (std::int64_t i = 0; i < store->GetCount(); ++i) {
            project.SetObjTypeVisibility(project.GetObjTypeIndex(i), 0);
            // 99 serves as a marker: a later check that still finds it knows that the slot was not
            // rewritten.
            store->SetUserData(i, 99, 0);
        }
    }
    /// Checks that each point's slot 0 holds the visible entry of its object type.
    void ExpectVisibleEntries()
    {
        KxPointArray* store = project.GetPointArray();
        for (std::int64_t i = 0; i < store->GetCount(); ++i) {
            tag_OBJINFO info{};
            store->GetInfo(i, &info);
            // The entry is looked up from the point's object information and not from slot 0, so
            // the value under test is not compared with itself.
            const std::int64_t entry = project.GetObjTypeIndex(&info);
            EXPECT_EQ(store->GetUserData(i, 0), static_cast<std::uint64_t>(entry)) << "point " << i;
            EXPECT_EQ(project.GetObjTypeVisibility(entry), 1) << "point " << i;
        }
    }

    // Declared before host, which takes its address, so the project also outlives the host.
    KxCoorBase project;
    KxRecordingTaskHost host{&project};
    KxRecordingFeedback feedback;
};

TEST_F(KxCoorPartFilesTest, EachCommandReachesItsPartThroughTheProject)
{
    struct Case
    {
        unsigned id;
        const char* call;
        bool refresh;
    };
    // The rows share one project and their order matters: each load stands before the save of the
    // same part, because a save finds nothing to do until a load has made the part. The view is
    // locked during the load for the terrain model and the network only.
    const Case cases[] = {
        {34147, "Dtm.Load locked 1", true},      {34160, "Dtm.Save", false},
        {34173, "Axes.Load locked 0", true},     {34183, "Axes.Save", false},
        {34223, "Profiles.Load locked 0", true}, {34230, "Profiles.Save", false},
        {34381, "Objects3D.Load locked 0", true}, {34392, "Objects3D.Save", false},
        {34359, "Net.Load locked 1", true},      {34371, "Net.Save", false},
    };
    for (const Case& c : cases) {
        Log().clear();
        host.log.clear();
        ASSERT_TRUE(KxTaskDispatch::Execute(c.id, host)) << c.id;
        EXPECT_EQ(Log(), QStringList{QString::fromLatin1(c.call)}) << c.id;
        EXPECT_TRUE(host.log.contains(QStringLiteral("Start %1").arg(c.id))) << c.id;
        EXPECT_TRUE(host.log.contains(QStringLiteral("End %1").arg(c.id))) << c.id;
        EXPECT_EQ(host.log.contains(QStringLiteral("Refresh 7/0")), c.refresh)
            << c.id << ": a load into the empty project fits the view";
        EXPECT_FALSE(host.log.join(u',').contains(QStringLiteral("AskFile"))) << "the part chooses its own file";
        EXPECT_EQ(project.IsViewLocked(), 0) << c.id;
    }
}

TEST_F(KxCoorPartFilesTest, ASaveMakesNoPartAndAFailedLoadRefreshesNothing)
{
    for (const unsigned id : {34160u, 34183u, 34230u, 34392u, 34371u})
        KxTaskDispatch::Execute(id, host);
    EXPECT_TRUE(Log().isEmpty());
    // The argument 0 only asks for the part and gives null when there is none; GetDtm(1) below
    // makes it.
    EXPECT_EQ(project.GetDtm(0), nullptr);
    EXPECT_EQ(project.GetAxes(0), nullptr);
    EXPECT_EQ(project.GetNet(0), nullptr);
    EXPECT_EQ(project.SaveDtm(feedback), 0);
    EXPECT_EQ(project.ListDtm(feedback), 0);
    EXPECT_EQ(project.ListDtmArea(), 0);
    EXPECT_EQ(project.ListDtmSlopes(feedback), 0);

    AddTypedPoints();
    project.GetDtm(1);
    // The cast holds because the maker installed in SetUp built this part as a FilesDtm.
    static_cast<FilesDtm*>(project.GetDtm(0))->result = 0;
    host.log.clear();
    KxTaskDispatch::Execute(34147, host);
    EXPECT_FALSE(host.log.join(u',').contains(QStringLiteral("Refresh"))) << host.log.join(u',').toStdString();
    EXPECT_EQ(project.IsViewLocked(), 0) << "the view is unlocked after a failed load too";
}

TEST_F(KxCoorPartFilesTest, ALoadedTerrainModelOrNetworkShowsTheTypesOfAllPoints)
{
    AddTypedPoints();
    SpoilEntries();
    ASSERT_EQ(project.LoadDtm(feedback), 1);
    ExpectVisibleEntries();

    // Spoiled again so that the network load has to repair the entries itself and cannot pass on
    // what the terrain model load did.
    SpoilEntries();
    ASSERT_EQ(project.LoadNetwork(feedback), 1);
    ExpectVisibleEntries();

    // Nothing loaded: the points keep what they had.
    SpoilEntries();
    static_cast<FilesDtm*>(project.GetDtm(0))->result = 0;
    EXPECT_EQ(project.LoadDtm(feedback), 0);
    EXPECT_EQ(project.GetPointArray()->GetUserData(0, 0), 99u);
    // Another part leaves the entries alone.
    EXPECT_EQ(project.LoadAxes(feedback), 1);
    // The load succeeded, yet the marker set before the failed terrain model load is still there.
    EXPECT_EQ(project.GetPointArray()->GetUserData(1, 0), 99u);
}

TEST_F(KxCoorPartFilesTest, ANetworkNeedsUniquePointNames)
{
    AddTypedPoints();
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 50.0, 20.0, 5.0, 7, {}, {}}});
    // The answer has to be queued before the load, since the question comes up while LoadNetwork
    // runs.
    feedback.AnswerNext(2);
    EXPECT_EQ(project.LoadNetwork(feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    // The names are checked before the part is asked to load, so its Load is not reached at all.
    EXPECT_TRUE(Log().isEmpty()) << "the network's dialog never came";
}

TEST_F(KxCoorPartFilesTest, APointAddedIntoTheTerrainModelIsConnectedInOneUndoGroup)
{
    char16_t name[17] = u"100";
    const tag_OBJINFO info = kxcoortest::InfoOf(QStringLiteral("GEB"));
    EXPECT_EQ(project.AddPointToDtm(name, 1.0, 2.0, 3.0, 7, info, 1, feedback), 0) << "no terrain model";
    EXPECT_EQ(project.GetPointCount(), 0) << "and no point";

    AddTypedPoints();
    project.GetDtm(1);
    ASSERT_EQ(project.AddPointToDtm(name, 1.0, 2.0, 3.0, 7, info, 1, feedback), 1);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("100"));
    ASSERT_GE(added, 0);
    // The project passes on the index of the new point and the undo flag 1 it was given.
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Dtm.ConnectPoint %1 1").arg(added)});
    // After a single Undo nothing may be left to undo. This also relies on AddTypedPoints leaving
    // no undo step of its own; otherwise CanUndo would still answer 1.
    ASSERT_EQ(project.CanUndo(), 1);
    project.Undo();
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("100")), -1) << "one undo takes the point back";
    EXPECT_EQ(project.CanUndo(), 0) << "the point and its connection were one group";

    // A point the model does not take stays in the project, but the addition reports failure.
    static_cast<FilesDtm*>(project.GetDtm(0))->connects = 0;
    char16_t other[17] = u"101";
    // The 0 returned here is not the same as the 0 without a terrain model: there no point was
    // added, here point 101 exists afterwards, so a caller cannot tell from the result whether the
    // project changed.
    EXPECT_EQ(project.AddPointToDtm(other, 5.0, 6.0, 7.0, 7, info, 0, feedback), 0);
    EXPECT_GE(project.GetPointIndex(QStringLiteral("101")), 0);
}
} // namespace kxcoorpartfilestest
