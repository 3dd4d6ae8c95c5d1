// The project's forwards of the geodetic part's loads, saves and file transformations: each reaches its own member
// of the part once and answers the part's result; the loads and saves make the part, the two queries do not; the
// saves take the application's precision first; without the part the loads and saves fail and the queries give
// their neutral answers. The project window's commands run through the forwards.

#include "KxCoorTestSupport.h"
#include "KxRecordingParts.h"

#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxTaskDispatch.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxcoorgeoforwardstest
{
QStringList& Log()
{
    static QStringList log;
    return log;
}

KxCoorBase* g_forwardProject = nullptr;

/// Records every forwarded call as "Name" or "Name flag" with the project's precision at the call, and answers a
/// result of its own per member so that a swapped forward shows.
class ForwardGeo : public KxGeo
{
public:
    int LoadObs(KxFeedback&) override { return Note("LoadObs", 11); }
    int SaveObs(KxFeedback&) override { return Note("SaveObs", 12); }
    int LoadGps(KxFeedback&) override { return Note("LoadGps", 13); }
    int SaveGps(KxFeedback&) override { return Note("SaveGps", 14); }
    int LoadRawData(KxFeedback&) override { return Note("LoadRawData", 15); }
    int LoadNivData(KxFeedback&) override { return Note("LoadNivData", 16); }
    int SaveRawDataToNxo(KxFeedback&) override { return Note("SaveRawDataToNxo", 17); }
    int SaveNivDataToNxo(KxFeedback&) override { return Note("SaveNivDataToNxo", 18); }
    int TransPointFile(int flag, KxFeedback&) override { return Note("TransPointFile", 19, flag); }
    int TransDxfFile(int flag, KxFeedback&) override { return Note("TransDxfFile", 20, flag); }
    int NeedUnitedStations(KxFeedback&) override { return Note("NeedUnitedStations", 0); }
    std::int64_t GetVectorCount() const override { return 4; }
    int Reposition(int rebuild, unsigned what) override
    {
        Log().append(QStringLiteral("Reposition %1 %2").arg(rebuild).arg(what));
        return 1;
    }
    bool cancelled = false; ///< every member answers 0 (the user cancelled)

private:
    int Note(const char* name, int own, int flag = -1)
    {
        QString entry = QString::fromLatin1(name);
        if (flag >= 0) entry += QStringLiteral(" %1").arg(flag);
        if (g_forwardProject) entry += QStringLiteral(" p%1").arg(g_forwardProject->GetPrecision());
        Log().append(entry);
        return cancelled ? 0 : own;
    }
};

std::unique_ptr<KxCoorFacade> MakeForwardGeo(KxProject&)
{
    return std::make_unique<ForwardGeo>();
}

/// Installs the maker of the recording part for one test and removes it afterwards.
struct ForwardMaker
{
    ForwardMaker() { KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, &MakeForwardGeo); }
    ~ForwardMaker() { KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr); }
};

/// The application's precision for one test.
struct AppPrecision
{
    explicit AppPrecision(int level) : kept(KxCoreServices::Get().GetPrecision())
    {
        KxCoreServices::Get().SetPrecision(level);
    }
    ~AppPrecision() { KxCoreServices::Get().SetPrecision(kept); }
    int kept;
};

struct ForwardCase
{
    const char* name;
    std::function<int(KxCoorBase&, KxFeedback&)> run;
    int result;         ///< with the recording part
    const char* logged; ///< the part's record, without the precision
    bool makesPart;
};

const ForwardCase kForwardCases[] = {
    {"LoadPolar", [](KxCoorBase& b, KxFeedback& f) { return b.LoadPolar(f); }, 11, "LoadObs", true},
    {"SavePolar", [](KxCoorBase& b, KxFeedback& f) { return b.SavePolar(f); }, 12, "SaveObs", true},
    {"LoadGps", [](KxCoorBase& b, KxFeedback& f) { return b.LoadGps(f); }, 13, "LoadGps", true},
    {"SaveGps", [](KxCoorBase& b, KxFeedback& f) { return b.SaveGps(f); }, 14, "SaveGps", true},
    {"LoadRawData", [](KxCoorBase& b, KxFeedback& f) { return b.LoadRawData(f); }, 15, "LoadRawData", true},
    {"LoadNivData", [](KxCoorBase& b, KxFeedback& f) { return b.LoadNivData(f); }, 16, "LoadNivData", true},
    {"SaveRawDataToNxo", [](KxCoorBase& b, KxFeedback& f) { return b.SaveRawDataToNxo(f); }, 17, "SaveRawDataToNxo",
     true},
    {"SaveNivDataToNxo", [](KxCoorBase& b, KxFeedback& f) { return b.SaveNivDataToNxo(f); }, 18, "SaveNivDataToNxo",
     true},
    {"TransPointFile 0", [](KxCoorBase& b, KxFeedback& f) { return b.TransPointFile(0, f); }, 19, "TransPointFile 0",
     true},
    {"TransPointFile 1", [](KxCoorBase& b, KxFeedback& f) { return b.TransPointFile(1, f); }, 19, "TransPointFile 1",
     true},
    {"TransDxfFile 0", [](KxCoorBase& b, KxFeedback& f) { return b.TransDxfFile(0, f); }, 20, "TransDxfFile 0", true},
    {"TransDxfFile 1", [](KxCoorBase& b, KxFeedback& f) { return b.TransDxfFile(1, f); }, 20, "TransDxfFile 1", true},
    {"NeedUnitedStations", [](KxCoorBase& b, KxFeedback& f) { return b.NeedUnitedStations(f); }, 0,
     "NeedUnitedStations", false},
    {"GetVectorCount", [](KxCoorBase& b, KxFeedback&) { return int(b.GetVectorCount()); }, 4, "", false},
};

TEST(KxCoorGeoForwardsTest, EachForwardReachesItsOwnMemberOnceAndAnswersItsResult)
{
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        KxCoorBase project;
        kxparttest::Install<ForwardGeo>(project, KxCoorFacadeKind::Geo);
        KxRecordingFeedback feedback;
        Log().clear();
        EXPECT_EQ(c.run(project, feedback), c.result);
        const QStringList expected = *c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList{};
        EXPECT_EQ(Log(), expected);
    }
}

TEST(KxCoorGeoForwardsTest, WithoutTheGeodeticPartLoadsAndSavesFailAndQueriesAnswerNeutrally)
{
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        KxCoorBase project;
        KxRecordingFeedback feedback;
        const int neutral = QLatin1String(c.name) == QLatin1String("NeedUnitedStations") ? 1 : 0;
        EXPECT_EQ(c.run(project, feedback), neutral);
        EXPECT_EQ(project.GetGeo(0), nullptr);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxCoorGeoForwardsTest, LoadsAndSavesMakeThePartAndTheQueriesDoNot)
{
    ForwardMaker maker;
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        KxCoorBase project;
        KxRecordingFeedback feedback;
        Log().clear();
        const int result = c.run(project, feedback);
        EXPECT_EQ(project.GetGeo(0) != nullptr, c.makesPart);
        EXPECT_EQ(result, c.makesPart ? c.result : (c.logged == QLatin1String("NeedUnitedStations") ? 1 : 0));
    }
}

TEST(KxCoorGeoForwardsTest, SavesTakeTheApplicationsPrecisionBeforeTheyWrite)
{
    const struct
    {
        const char* name;
        std::function<int(KxCoorBase&, KxFeedback&)> run;
        const char* logged;
    } cases[] = {
        {"SavePolar", [](KxCoorBase& b, KxFeedback& f) { return b.SavePolar(f); }, "SaveObs p3"},
        {"SaveGps", [](KxCoorBase& b, KxFeedback& f) { return b.SaveGps(f); }, "SaveGps p3"},
        {"LoadPolar", [](KxCoorBase& b, KxFeedback& f) { return b.LoadPolar(f); }, "LoadObs p1"},
    };
    AppPrecision precision(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxCoorBase project;
        project.SetPrecision(1);
        kxparttest::Install<ForwardGeo>(project, KxCoorFacadeKind::Geo);
        g_forwardProject = &project;
        KxRecordingFeedback feedback;
        Log().clear();
        c.run(project, feedback);
        g_forwardProject = nullptr;
        EXPECT_EQ(Log(), QStringList{QString::fromLatin1(c.logged)});
    }
}

/// The project window's commands of the geodetic files: the task around the forward, a load placing the stations
/// again and refreshing the items, a save without refresh, the flag of the file transformations from the command.
TEST(KxCoorGeoForwardsTest, CommandsRunThroughTheForwardsInsideTheirTask)
{
    const struct
    {
        unsigned id;
        QStringList log;
    } cases[] = {
        {34284, {"CanEdit", "Start 34284", "LoadObs", "Reposition 1 0", "Refresh 4/0", "End 34284"}},
        {34298, {"CanEdit", "Start 34298", "LoadGps", "Reposition 1 0", "Refresh 4/0", "End 34298"}},
        {34266, {"CanEdit", "Start 34266", "LoadRawData", "Reposition 1 0", "Refresh 4/0", "End 34266"}},
        {34275, {"CanEdit", "Start 34275", "LoadNivData", "Reposition 1 0", "Refresh 4/0", "End 34275"}},
        {34290, {"Start 34290", "SaveObs", "End 34290"}},
        {34302, {"Start 34302", "SaveGps", "End 34302"}},
        {34433, {"CanEdit", "Start 34433", "SaveRawDataToNxo", "End 34433"}},
        {34434, {"CanEdit", "Start 34434", "SaveNivDataToNxo", "End 34434"}},
        {34246, {"Start 34246", "TransPointFile 0", "End 34246"}},
        {34248, {"Start 34248", "TransPointFile 1", "End 34248"}},
        {34245, {"Start 34245", "TransDxfFile 0", "End 34245"}},
        {34247, {"Start 34247", "TransDxfFile 1", "End 34247"}},
    };
    ForwardMaker maker;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        KxCoorBase project;
        kxparttest::Install<ForwardGeo>(project, KxCoorFacadeKind::Geo);
        KxRecordingTaskHost host(&project);
        Log().clear();
        ASSERT_TRUE(KxTaskDispatch::Execute(c.id, host));
        QStringList merged = host.log;
        // The part's records sit between the task's start and its end, before the refresh.
        const qsizetype start = merged.indexOf(QStringLiteral("Start %1").arg(c.id));
        ASSERT_GE(start, 0);
        for (qsizetype i = 0; i < Log().size(); ++i) merged.insert(start + 1 + i, Log().at(i));
        EXPECT_EQ(merged, c.log);
        EXPECT_TRUE(host.feedback.Questions().isEmpty());
    }
}

TEST(KxCoorGeoForwardsTest, ACommandThatLoadedNothingNeitherPlacesNorRefreshes)
{
    ForwardMaker maker;
    KxCoorBase project;
    kxparttest::Install<ForwardGeo>(project, KxCoorFacadeKind::Geo)->cancelled = true;
    KxRecordingTaskHost host(&project);
    Log().clear();
    ASSERT_TRUE(KxTaskDispatch::Execute(34284, host));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("LoadObs")});
    EXPECT_EQ(host.log, (QStringList{"CanEdit", "Start 34284", "End 34284"}));
}

/// Without the part's library, and with a part that does not offer the command, the user is told that it is not
/// available; nothing is reported as done.
TEST(KxCoorGeoForwardsTest, CommandsTellWhenThePartOrItsDialogIsMissing)
{
    for (const bool withMaker : {false, true}) {
        SCOPED_TRACE(withMaker);
        KxCoorBase project;
        if (withMaker) kxparttest::Install<KxGeo>(project, KxCoorFacadeKind::Geo);
        std::unique_ptr<ForwardMaker> maker = withMaker ? std::make_unique<ForwardMaker>() : nullptr;
        KxRecordingTaskHost host(&project);
        ASSERT_TRUE(KxTaskDispatch::Execute(34246, host));
        const QStringList messages = host.feedback.Messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().contains(withMaker ? QStringLiteral("der Dialog der Aufgabe")
                                                        : QStringLiteral("die geodätische Berechnung")))
            << messages.front().toStdString();
        EXPECT_FALSE(host.log.contains(QStringLiteral("Refresh 4/0")));
    }
}
} // namespace kxcoorgeoforwardstest
