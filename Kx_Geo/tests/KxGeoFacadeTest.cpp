// KxGeoFacade: the observation store made on demand, the station queries by data kind, adding user stations,
// the message on missing observations, the preconditions of the task dialogs and the analyses handed out (category
// table, point selection by category, traverse, best next point, vectors), over a small project double.

#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsTable.h"

#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "KxPointsOnlyProject.h"
#include "KxTestEnv.h"
#include "KxGeoDialogFamilyRestore.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <array>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The point index is the position in `names`, so the points lie on a line, 100 m apart at height
// 10: A at (0, 0), B at (100, 0), C at (200, 0). Selection and display switches are recorded in
// public members, which the tests read back after a call on the facade.
class FacadeTestProject : public KxPointsOnlyProject
{
public:
    // Tests exchange the whole list to get other points; coordinates and indices follow from the
    // new positions, so with a fourth name D is point 3 at (300, 0).
    QStringList names{"A", "B", "C"};

    std::int64_t GetPointCount() const override { return names.size(); }
    // Computed from the index alone, without a range check: an index beyond `names` also yields a
    // position.
    KxPoint3D GetPoint3D(std::int64_t index) const override { return KxPoint3D(index * 100.0, 0, 10); }
    // The same validity for each index. 7 contains the bits of 3, so the category filter (3, 3)
    // used further down lets the project's points through and drops measured names the project
    // does not know.
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7; }
    QString GetPointName(std::int64_t index, int) const override { return names.value(index); }
    // An unknown name gives -1, in the result as well as in both ends of the range. A known name
    // fills the range with one index twice, because the names in the list are distinct.
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        const std::int64_t i = names.indexOf(name);
        if (range)
            range[0] = range[1] = i;
        return i;
    }
    // Null until a test sets `store`. The array is independent of `names`: a test that needs both
    // has to fill them so that the indices agree.
    KxPointArray* GetPointArray() override { return store; }
    KxDatum* GetDatum() const override { return datum; }
    // Reports 1 for a real change and 0 when the point already has the wanted state. The selection
    // tests rely on this to tell a repeated selection, which changes nothing, from the first one.
    int SetPointSel(std::int64_t index, int flag) override
    {
        if (selected.contains(index) == (flag != 0))
            return 0;
        if (flag)
            selected.insert(index);
        else
            selected.remove(index);
        return 1;
    }

    int GetShowOfItem(unsigned kind) const override { return shown.contains(kind) ? 1 : 0; }
    // Counts each call, including one that leaves the set as it is, so a needless call shows up in
    // `showCalls` even though `shown` looks the same.
    void SetShowOfItem(unsigned kind, int show) override
    {
        ++showCalls;
        if (show)
            shown.insert(kind);
        else
            shown.remove(kind);
    }

    QSet<std::int64_t> selected;
    QSet<unsigned> shown;
    int showCalls = 0;
    // Not owned, like the datum: both point to locals of the test, which must stay alive as long
    // as the facade can ask for them.
    KxPointArray* store = nullptr;
    KxDatum* datum = nullptr;
};

// The flags say which observations the target carries; the distance and the sigmas are filled in
// regardless of them. The direction keeps the value a new KxObsTarget has, so tests that use this
// helper depend on who sees whom and not on angles.
KxObsTarget FacadeTarget(const char* name, uint32_t flags, double e = 100)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}

/// Appends a station with distance-and-direction targets (or the flags given) without undo.
void FacadeAddStation(KxGeoFacade& geo, const char* station, const QList<std::pair<const char*, uint32_t>>& targets)
{
    KxObsStationRecord record{QString::fromLatin1(station), QString(), {}};
    for (const auto& [name, flags] : targets)
        record.targets.append(FacadeTarget(name, flags));
    // The first -1 asks for a new station at the end instead of replacing one. The final 0 leaves
    // the undo log alone; the same call with 1 in the scaling test below adds one entry.
    geo.ReplaceObsStation(-1, record, -1, 0);
}

constexpr uint32_t kFacadeDD = kxObsDistance | kxObsDirection;

/// A and C observe B; A also D. E observes F apart from the others.
void FacadeAddTwoNetworks(KxGeoFacade& geo)
{
    // B is the link: A and C do not see each other but share this target, which puts A, B, C and D
    // into one network. E and F have no sight to any of them and form the second.
    FacadeAddStation(geo, "A", {{"B", kFacadeDD}, {"D", kFacadeDD}});
    FacadeAddStation(geo, "C", {{"B", kFacadeDD}});
    FacadeAddStation(geo, "E", {{"F", kxObsDistance}});
}

// At namespace scope because the dialog family is a free function without state of its own. It
// keeps its content from test to test, so whoever checks it has to clear it first.
QStringList g_facadeDialogCalls;

// Notes the function's name and returns no dialog, so RunTask ends at once. An entry here means
// that the facade's own preconditions let the call through.
KxTaskDialog* FacadeRecordDialog(KxTaskCall& call, KxGeoFacade&)
{
    g_facadeDialogCalls.append(call.function);
    return nullptr;
}

/// Installs the recording dialog family for one test.
struct FacadeDialogFamilyScope
{
    // Members are constructed before this body runs, so `restore` already exists when the family
    // is exchanged. Setting the family in an initializer ahead of it would break that order.
    FacadeDialogFamilyScope()
    {
        g_facadeDialogCalls.clear();
        KxGeoFacade::SetDialogFamily(FacadeRecordDialog);
    }
    KxGeoDialogFamilyRestore restore;
};
} // namespace

// Follows one facade from no store through a loaded file back to no store. Queries on the empty
// facade have to answer without creating the store, which is why GetObsData is checked after
// HasData and IsEmpty.
TEST(KxGeoFacade, StoreIsMadeOnDemand)
{
    FacadeTestProject project;
    const std::unique_ptr<KxCoorFacade> part = KxGeoFacade::Make(project);
    auto* geo = dynamic_cast<KxGeoFacade*>(part.get());
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->HasData(2), 0);
    EXPECT_EQ(geo->IsEmpty(), 1);
    EXPECT_EQ(geo->GetObsData(), nullptr);
    // With nothing held there is nothing to save, so the check agrees without a question; no
    // feedback object is even passed.
    EXPECT_EQ(geo->CheckObsSave(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geo->LoadObs(kxtest::DataPath(QStringLiteral("obs/normal.7")), 3, feedback), 1);
    ASSERT_NE(geo->GetObsData(), nullptr);
    EXPECT_EQ(geo->HasData(2), 1);
    EXPECT_EQ(geo->HasData(3), 0);
    EXPECT_EQ(geo->HasData(4), 1);
    EXPECT_EQ(geo->HasObsType(3), 1);
    EXPECT_EQ(geo->HasObsType(9), 0);
    EXPECT_EQ(geo->GetModified(), 1);
    EXPECT_EQ(geo->GetStationCount(2), 2);
    EXPECT_EQ(geo->GetStationCount(3), 0);
    // A kind without a station list gives -1, different from the 0 of a kind that is known but
    // holds no stations.
    EXPECT_EQ(geo->GetStationCount(5), -1);
    const auto first = geo->GetStation(0, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("S1"));
    EXPECT_EQ(first->targets, 8);
    // The index and the kind fail differently: an index past the end yields a record with an empty
    // name and no targets, while the unsupported kind 7 below yields no record at all. A caller
    // has to test for both.
    const auto beyond = geo->GetStation(5, 2);
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->name.isEmpty());
    EXPECT_EQ(beyond->targets, 0);
    EXPECT_FALSE(geo->GetStation(0, 7));
    KxObsTable table;
    EXPECT_EQ(geo->LoadNetObs(9, table, {}, feedback), 0);
    // Deleting also resets the modified state, which the load above had set to 1; otherwise the
    // facade would report changes of observations that no longer exist.
    EXPECT_EQ(geo->DeleteContents(), 1);
    EXPECT_EQ(geo->GetObsData(), nullptr);
    EXPECT_EQ(geo->GetModified(), 0);
}

// AddUserStation compares each target with what the store holds for the same pair of points, in
// either direction, and returns false when nothing is left to add. The four calls build on each
// other, so their order matters.
TEST(KxGeoFacade, UserStationKeepsOnlyWhatIsNew)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    const uint32_t polar = kxObsDistance | kxObsDirection;
    // The `true` asks for an undo entry. The later successful call passes `false`, which is why
    // the count is still 1 at the end.
    ASSERT_TRUE(geo.AddUserStation(
        {QStringLiteral("A"), QString(), {FacadeTarget("B", polar), FacadeTarget("C", polar)}}, true));
    EXPECT_EQ(geo.GetUndo().GetCount(), 1u);
    // Only a distance A - B again (the project has it from A): nothing is added.
    EXPECT_FALSE(geo.AddUserStation({QStringLiteral("B"), QString(), {FacadeTarget("A", kxObsDistance)}}, true));
    // Directions to B and C again from A: the pair is known, B's direction goes; C's single direction then too.
    EXPECT_FALSE(geo.AddUserStation(
        {QStringLiteral("A"), QString(), {FacadeTarget("B", kxObsDirection), FacadeTarget("C", kxObsDirection)}},
        false));
    // A new distance stays, the repeated one goes.
    ASSERT_TRUE(geo.AddUserStation(
        {QStringLiteral("C"), QString(), {FacadeTarget("A", kxObsDistance), FacadeTarget("B", kxObsDistance)}},
        false));
    // Of four calls two left something: station A with both targets, then station C. C's distance
    // to A was already known from A's shot to C, so C keeps B as its single target.
    EXPECT_EQ(geo.GetStationCount(2), 2);
    ASSERT_EQ(geo.GetObsData()->GetStation(1)->targets.size(), 1);
    EXPECT_EQ(geo.GetObsData()->GetStation(1)->targets[0].name, QStringLiteral("B"));
    EXPECT_EQ(geo.GetUndo().GetCount(), 1u);
    EXPECT_EQ(geo.HasHeight(QStringLiteral("B")), 0);
    EXPECT_EQ(geo.CountStations({2}), 2);
}

// Each operation returns 0 while there is no store or nothing to do, and 1 once it has changed
// something; the calls are therefore made before and after the first station exists.
TEST(KxGeoFacade, SelectionAndScalingReachTheProjectAndTheStore)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.SelectByObs(1, 1, 0, 1), 0);
    EXPECT_EQ(geo.ScaleDistances(std::array<double, 2>{2.0, 0.0}.data(), 1), 0);
    // An appended station replaces none, so no former record comes back. The last argument 1
    // writes the undo entry which the counts below refer to.
    ASSERT_TRUE(geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("A"), QString(),
                                                             {FacadeTarget("B", kxObsDistance)}},
                                      -1, 1) == std::nullopt);
    EXPECT_EQ(geo.GetUndo().GetCount(), 1u);
    EXPECT_EQ(geo.SelectByStation(0, 3, 1), 0);
    // Selects the station and its targets together: A is point 0 and B is point 1. The call before
    // it, with kind 3, finds no station of that kind and leaves the project alone.
    EXPECT_EQ(geo.SelectByStation(0, 2, 1), 1);
    EXPECT_EQ(project.selected, (QSet<std::int64_t>{0, 1}));
    EXPECT_EQ(geo.SelectByObs(1, 0, 0, 0), 1);
    EXPECT_TRUE(project.selected.isEmpty());
    // Scale 1.0001 and 0.002 m make 100.012 m of 100 m; mode 0 takes it back, and nothing goes to the undo log.
    const double factors[2] = {1.0001, 0.002};
    EXPECT_EQ(geo.ScaleDistances(factors, 1), 1);
    EXPECT_NEAR(geo.GetObsData()->GetStation(0)->targets[0].e, 100.012, 1e-9);
    EXPECT_EQ(geo.ScaleDistances(factors, 0), 1);
    EXPECT_NEAR(geo.GetObsData()->GetStation(0)->targets[0].e, 100.0, 1e-9);
    EXPECT_EQ(geo.GetUndo().GetCount(), 1u);
    EXPECT_EQ(geo.RemovePolar(), 1);
    EXPECT_EQ(geo.GetStationCount(2), 0);
    EXPECT_EQ(geo.RemovePolar(), 0);
}

// A point's object information comes from the observations first, else from the project's point; its attribute
// values reach the observation store by the attribute's name.
TEST(KxGeoFacade, PointInfoAndAttributesOfTheProjectsPoints)
{
    // The lookup has two sources, so the test first fills the project's point, then adds an
    // observation with other information for the same name and expects the observation to win.
    FacadeTestProject project;
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.GetPointInfo(QStringLiteral("A")), std::nullopt) << "a project without a point store";
    KxObjectType gravity;
    ASSERT_EQ(gravity.AddAttribute(QStringLiteral("SCHWERE"), 0), 1);
    tag_OBJINFO info;
    // The info only points to `gravity`. The type is declared before the point store and so is
    // destroyed after it, which keeps the pointer valid for the store's whole life.
    info.pObjType = &gravity;
    info.attributes = QStringLiteral("20.5");
    KxPointArray store(100, 0);
    project.store = &store;
    int mode = 0;
    // AddPoint returns the index of the new point. A carries the object information and B has
    // none, which separates "no information" from "no such attribute" in the checks below.
    ASSERT_EQ(store.AddPoint(u"A", 7, 0, 0, 10, &info, nullptr, -1, &mode, 1), 0);
    ASSERT_EQ(store.AddPoint(u"B", 7, 100, 0, 10, nullptr, nullptr, -1, &mode, 1), 1);
    KxProjectObsPoints points(project);
    // Three outcomes: the value for a point with the attribute, and an empty string both for a
    // point without object information and for an attribute its type does not have.
    EXPECT_EQ(points.AttributeValue(0, QStringLiteral("SCHWERE")), QStringLiteral("20.5"));
    EXPECT_EQ(points.AttributeValue(1, QStringLiteral("SCHWERE")), QString());
    EXPECT_EQ(points.AttributeValue(0, QStringLiteral("ANDERE")), QString());
    EXPECT_EQ(geo.GetPointInfo(QStringLiteral("A")), KxObjectTypes::ObjInfoToString(info));
    EXPECT_EQ(geo.GetPointInfo(QStringLiteral("Q")), std::nullopt);
    // A is merely a target here, and the station is B; information on a target is enough to take
    // precedence over that of the project's point.
    KxObsTarget t = FacadeTarget("A", kxObsDistance);
    t.objInfo = QStringLiteral("2003");
    geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("B"), QString(), {t}}, -1, 0);
    EXPECT_EQ(geo.GetPointInfo(QStringLiteral("A")), QStringLiteral("2003"));
    // The exchange works on the observations: the same lookup gives 2003 before it and 2004 after
    // it, while the information in the project's point store is not consulted.
    EXPECT_EQ(geo.ReplaceObjTypes({{QStringLiteral("2003"), QStringLiteral("2004")}}, 1), 1);
    EXPECT_EQ(geo.GetPointInfo(QStringLiteral("A")), QStringLiteral("2004"));
}

// Kinds 6 and 7 share one wording. The first point name is passed with trailing blanks, and the
// expected text has it without them, so names of fixed width can be handed over as they are.
TEST(KxGeoFacade, NotifyNotFoundNamesTheKind)
{
    struct Case
    {
        unsigned kind;
        const char* what;
    } cases[] = {{2, "Schrägdistanz"},    {3, "Hz-Entfernung"}, {4, "Hz-Richtung"}, {5, "Richtungswinkel"},
                 {6, "Höhenunterschied"}, {7, "Höhenunterschied"}, {8, "Zenitwinkel"}, {9, "GNSS-Basislinie"}};
    for (const Case& c : cases) {
        // A fresh recorder for each kind, so that exactly one message can be demanded and the
        // first one belongs to this case.
        KxRecordingFeedback feedback;
        KxGeoFacade::NotifyNotFound(c.kind, QStringLiteral("P1              "), QStringLiteral("P2"), feedback);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const QString message = feedback.Questions()[0].question.Message();
        const QString expected = QStringLiteral("Die Beobachtung '%1' von P1 nach P2 ist im Messwertspeicher nicht "
                                                "verfügbar.")
                                     .arg(QString::fromUtf8(c.what));
        EXPECT_TRUE(message.startsWith(expected)) << message.toStdString();
        // An equality of two conditions: the hint on uniting stations of one name must be there
        // for kind 4 and must be absent for each other kind. This is also why the text above is
        // compared by its beginning.
        EXPECT_EQ(message.endsWith(QStringLiteral("gleichnamige Standpunkte zu vereinigen.")), c.kind == 4) << c.kind;
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Geo"));
    }
}

// `available` and the recorded calls answer different questions. The first says that the function
// is known and a family is installed; the second says that the preconditions were met. A call
// stopped by a precondition still counts as available.
TEST(KxGeoFacade, TasksCheckTheirPreconditions)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    KxTaskCall call;
    call.function = QStringLiteral("RunTraverseDialog");
    call.arg = 1;
    // Declared before the family is set to null and before the recording scope. Locals are
    // destroyed in reverse order, so the scope ends first and this object last.
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacade::SetDialogFamily(nullptr); // the program's family, which the test main installed, offers this one
    geo.RunTask(call);
    EXPECT_FALSE(call.available); // no dialog family installed
    FacadeDialogFamilyScope scope;
    // No store exists while these cases run. The traverse dialog takes argument 4 but not 5, the
    // transformation control 6 but not 7, and the search 7 but not 4. The polar dialog is stopped
    // with argument 0, whereas the distance check opens without observations.
    struct Case
    {
        const char* function;
        int arg;
        bool reachesDialog;
    } cases[] = {
        {"RunTraverseDialog", 4, true},  {"RunTraverseDialog", 5, false}, {"RunTransControlDialog", 6, true},
        {"RunTransControlDialog", 7, false}, {"RunSeekObsDialog", 7, true}, {"RunSeekObsDialog", 4, false},
        {"RunPolarDialog", 0, false},    {"RunGpsToUtmDialog", 0, false}, {"RunCheckDistDialog", 0, true},
    };
    for (const Case& c : cases) {
        g_facadeDialogCalls.clear();
        KxTaskCall task;
        task.function = QString::fromLatin1(c.function);
        task.arg = c.arg;
        EXPECT_EQ(geo.RunTask(task), nullptr);
        EXPECT_TRUE(task.available) << c.function;
        EXPECT_EQ(g_facadeDialogCalls.size(), c.reachesDialog ? 1 : 0) << c.function << " " << c.arg;
    }
    KxTaskCall unknown;
    unknown.function = QStringLiteral("RunNothingDialog");
    // An unknown name is unavailable even though a family is installed, and the family is not
    // asked about it.
    geo.RunTask(unknown);
    EXPECT_FALSE(unknown.available);
    // The edit dialog makes the store; the polar dialog then sorts it and selects every station.
    KxTaskCall edit;
    edit.function = QStringLiteral("RunObsEditDialog");
    geo.RunTask(edit);
    ASSERT_NE(geo.GetObsData(), nullptr);
    KxRecordingFeedback feedback;
    // C goes in before B and the selection is then cleared, so that both effects of the polar
    // dialog become visible: the order B, C and the selection of both stations. With sorted or
    // selected stations the checks below would prove nothing.
    geo.GetObsData(0)->AddStation({QStringLiteral("C"), QString(), {FacadeTarget("A", kxObsDistance)}}, true, feedback);
    geo.GetObsData(0)->AddStation({QStringLiteral("B"), QString(), {FacadeTarget("A", kxObsDistance)}}, true, feedback);
    geo.GetObsData(0)->SelectStations(false, 0);
    KxTaskCall polar;
    polar.function = QStringLiteral("RunPolarDialog");
    // The edit dialog has left its own entry; without clearing, the list would hold two names.
    g_facadeDialogCalls.clear();
    geo.RunTask(polar);
    EXPECT_EQ(g_facadeDialogCalls, QStringList({"RunPolarDialog"}));
    EXPECT_EQ(geo.GetObsData()->GetStation(0)->name, QStringLiteral("B"));
    EXPECT_EQ(geo.GetObsData()->GetSelection(), QList<bool>({true, true}));
}

TEST(KxGeoFacade, SaveFirstKeepsTheHeldObservationsInTheirFile)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("held.7"));
    // The test lets the facade write to this file, so it works on a copy in a temporary directory
    // and leaves the shared data file as it is.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("obs/normal.7")), held));
    KxRecordingFeedback feedback;
    ASSERT_EQ(geo.LoadObs(held, 3, feedback), 1);
    // Removes the second station, so the held store differs from its file: one station in memory,
    // two on disk. Only a save before the load can bring the file down to one.
    ASSERT_TRUE(geo.GetObsData(0)->ReplaceStation(1, std::nullopt, -1, nullptr));
    // -2 is the answer for saving first. It is queued ahead of the load, because the question
    // comes up inside LoadObs.
    feedback.AnswerNext(-2);
    ASSERT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/high.7")), 3, feedback), 1);
    // Two stations again, so the new file has replaced the single held station instead of being
    // refused.
    EXPECT_EQ(geo.GetStationCount(2), 2);
    // A second facade reads the file back, independent of what the first one holds in memory.
    KxGeoFacade other(project);
    ASSERT_EQ(other.LoadObsFile(held, feedback), 1);
    EXPECT_EQ(other.GetStationCount(2), 1); // the held store without its second station
    // A store that came from nowhere cannot be saved first: the load stops.
    KxGeoFacade fresh(project);
    fresh.AddUserStation({QStringLiteral("A"), QString(), {FacadeTarget("B", kxObsDistance)}}, false);
    feedback.AnswerNext(-2);
    EXPECT_EQ(fresh.LoadObs(held, 3, feedback), 0);
    EXPECT_EQ(fresh.GetStationCount(2), 1);
}

// The network index is a position among the network points sorted by name, not the point index.
// `points` is created before the store is set and still finds it afterwards, so the store is
// fetched from the project at each call.
TEST(KxGeoFacade, NetworkIndicesComeFromTheProjectsNetworkPoints)
{
    FacadeTestProject project;
    KxProjectObsPoints points(project);
    EXPECT_EQ(points.NetIndex(0), -1) << "a project without a point store has no network";

    KxPointArray store(100, 0);
    project.store = &store;
    int mode = 0;
    // Network points (validity 0x100) are indexed in name order: A before C; B is no network point.
    ASSERT_EQ(store.AddPoint(u"C", 0x107, 200, 0, 10, nullptr, nullptr, -1, &mode, 1), 0);
    ASSERT_EQ(store.AddPoint(u"B", 0x007, 100, 0, 10, nullptr, nullptr, -1, &mode, 1), 1);
    ASSERT_EQ(store.AddPoint(u"A", 0x107, 0, 0, 10, nullptr, nullptr, -1, &mode, 1), 2);
    // The points were added as C (0), B (1), A (2). Sorted by name, A comes first and C second, so
    // point 2 has network index 0 and point 0 has 1. B lacks the bit 0x100, and index 7 is past
    // the end; both give -1.
    EXPECT_EQ(points.NetIndex(2), 0);
    EXPECT_EQ(points.NetIndex(0), 1);
    EXPECT_EQ(points.NetIndex(1), -1);
    EXPECT_EQ(points.NetIndex(7), -1);
}

// The observation store reaches the project's reference system through the face: a projection correction of the
// zenith angles only while the project has a system that reduces.
TEST(KxGeoFacade, ZenithReductionTakesTheProjectsReferenceSystem)
{
    FacadeTestProject project;
    const std::unique_ptr<KxCoorFacade> part = KxGeoFacade::Make(project);
    auto* geo = dynamic_cast<KxGeoFacade*>(part.get());
    ASSERT_TRUE(geo);
    // The argument 1 makes the store if there is none, unlike the plain GetObsData(), which gives
    // null on an empty facade.
    KxObsData* obs = geo->GetObsData(1);
    ASSERT_NE(obs, nullptr);
    double corr[4] = {};
    // Two points 1000 m apart in northing. With the false easting 32500000 of the definition
    // below, 32750000 lies 250 km east of the central meridian.
    obs->ReduceZenith(32750000, 5300000, 32750000, 5301000, 0, 95, 0.13, corr);
    EXPECT_EQ(corr[2], 0) << "no reference system";
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                               "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                                QString()),
              1);
    // Set after the store was created and used once; the same `obs` has to see it, so the system
    // may not be remembered from the time the store was made.
    project.datum = &utm;
    obs->ReduceZenith(32750000, 5300000, 32750000, 5301000, 0, 95, 0.13, corr);
    // Near the zone's edge the grid is about 368 ppm longer than the horizon: 0.37 m on the 1 km sight, about
    // 0.0018 gon at 95 gon.
    EXPECT_NEAR(corr[2], 0.0018, 0.0002);
}

// The category table is built over the store with the project's points for the validity filter; without a store
// there is none, and an old table does not outlive the store.
TEST(KxGeoFacade, CategoryTableOfTheMeasuredPoints)
{
    FacadeTestProject project; // A, B, C are project points; D, E, F are not
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.ExaminePointCategories(0, 0, 0, 0), 0);
    EXPECT_EQ(geo.ExaminePointNodes(), 0);
    EXPECT_EQ(geo.GetObsData(), nullptr) << "examining makes no store";
    FacadeAddTwoNetworks(geo);

    // Each measured name counts once, as station or as target: A to F are six, although B is
    // observed twice.
    ASSERT_EQ(geo.ExaminePointCategories(0, 0, 0, 0), 6);
    // Taken once and read after a rebuild, a release and the deletion of the store. The facade
    // therefore has to refill or empty the same object; exchanging it for a new one would leave
    // this reference dangling.
    const KxPointCategories& table = geo.GetCategories();
    struct Row
    {
        const char* name;
        int category;
        std::int64_t network;
    };
    // Stations have category 1, a target seen from two stations 2, a target seen from one station
    // 3. C gets network 1 through B, without any direct sight to A.
    const Row rows[] = {{"A", 1, 1}, {"B", 2, 1}, {"C", 1, 1}, {"D", 3, 1}, {"E", 1, 2}, {"F", 3, 2}};
    for (const Row& row : rows) {
        const std::int64_t index = table.GetPointIndex(QString::fromLatin1(row.name));
        // Stops here on a missing name, since the next two calls would otherwise be made with -1.
        ASSERT_GE(index, 0) << row.name;
        EXPECT_EQ(table.GetPointCategory(index), row.category) << row.name;
        EXPECT_EQ(table.GetPointNetwork(index), row.network) << row.name;
    }
    EXPECT_EQ(table.GetNetworkCount(), 2);

    // Validity 3 keeps the project points with a plan position only.
    ASSERT_EQ(geo.ExaminePointCategories(3, 3, 0, 0), 3);
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("D")), -1);
    EXPECT_EQ(table.GetNetworkCount(), 1);
    EXPECT_EQ(geo.ExaminePointNodes(), 3);
    // Releasing reports 1 when there was a table and 0 when there was none. The examination of the
    // nodes builds on the names of the table, so it gives 0 from here until the table is built
    // again.
    EXPECT_EQ(geo.ReleasePointCategories(), 1);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(geo.ReleasePointCategories(), 0);
    EXPECT_EQ(geo.ExaminePointNodes(), 0) << "no category names";

    ASSERT_EQ(geo.ExaminePointCategories(0, 0, 0, 0), 6);
    geo.DeleteContents();
    // Returns 0 for want of a store, and must also empty the table. A caller that ignores the
    // result would otherwise go on with categories of observations that are gone.
    EXPECT_EQ(geo.ExaminePointCategories(0, 0, 0, 0), 0);
    EXPECT_EQ(table.GetCount(), 0) << "the table of the deleted observations is gone";
}

TEST(KxGeoFacade, SelectByCategoriesSetsTheProjectsPoints)
{
    FacadeTestProject project;
    project.names = QStringList{"A", "B", "C", "D", "X"}; // X is never measured
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.SelectByCategories(1, 1, 1, 1, 1), 0);
    EXPECT_EQ(geo.GetObsData(), nullptr);
    FacadeAddTwoNetworks(geo);
    // D is now a project point and passes the filter; E and F still do not. Four rows remain: A,
    // B, C and D.
    ASSERT_EQ(geo.ExaminePointCategories(3, 3, 0, 0), 4);

    struct Case
    {
        int references, stations, linking, polar;
        QSet<std::int64_t> selected;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {3}},          // D, shot from A only
        {0, 0, 1, 0, {1}},          // B, shot from A and C
        {0, 1, 0, 0, {0, 2}},       // A and C
        {1, 0, 0, 0, {}},           // no GNSS stations
        {1, 1, 1, 1, {0, 1, 2, 3}}, // never X
    };
    for (const Case& c : cases) {
        // Emptied directly and not through the facade, so the result of the next call depends on
        // this case alone: 0 when the category has no points, else 1.
        project.selected.clear();
        const int changed = geo.SelectByCategories(c.references, c.stations, c.linking, c.polar, 1);
        EXPECT_EQ(changed, c.selected.isEmpty() ? 0 : 1);
        EXPECT_EQ(project.selected, c.selected) << c.references << c.stations << c.linking << c.polar;
    }
    // The last case left points 0 to 3 selected. Deselecting the stations A and C and the polar
    // point D leaves B, which is point 1.
    EXPECT_EQ(geo.SelectByCategories(0, 1, 0, 1, 0), 1);
    EXPECT_EQ(project.selected, (QSet<std::int64_t>{1}));
    EXPECT_EQ(geo.SelectByCategories(0, 1, 0, 1, 0), 0) << "nothing changed";
    EXPECT_EQ(geo.GetCategories().GetCount(), 4) << "the caller's table stays";
}

// A known at (0, 0) and B at (300, 0); the user's stations S1 and S2 lie between. A is oriented by its direction to
// B and shoots the polar point P.
TEST(KxGeoFacade, TraverseAndBestPointOverTheCategoryTable)
{
    // The known points are in `working`, apart from the project's list: B is at (300, 0) here,
    // while the project double has it at (100, 0). The calls take the array as an argument, so its
    // coordinates count.
    FacadeTestProject project;
    KxGeoFacade geo(project);
    KxPointArray working(100, 0);
    int mode = 0;
    ASSERT_GE(working.AddPoint(u"A", 7, 0, 0, 10, nullptr, nullptr, -1, &mode, 1), 0);
    ASSERT_GE(working.AddPoint(u"B", 7, 300, 0, 12, nullptr, nullptr, -1, &mode, 1), 0);
    KxIntArray selection;
    KxUIntArray result;
    // Before there are observations and a category table the search finds no points and the choice
    // gives -1, not an error message.
    EXPECT_EQ(geo.SeekTraverse(working, kFacadeDD, selection, result, 0), 0);
    EXPECT_EQ(geo.GetBestPoint(working, 3, nullptr), -1);
    FacadeAddStation(geo, "A", {{"B", kxObsDirection}, {"P", kFacadeDD}});
    FacadeAddStation(geo, "S1", {{"A", kFacadeDD}, {"S2", kFacadeDD}});
    FacadeAddStation(geo, "S2", {{"S1", kFacadeDD}, {"B", kFacadeDD}});
    ASSERT_EQ(geo.ExaminePointCategories(0, 0, 0, 0), 5);
    const KxPointCategories& table = geo.GetCategories();

    // Selected against the walking order on purpose: S2 first, then S1. The route must come from
    // the sights between the points and not from the order of the selection.
    selection.Add(table.GetPointIndex(QStringLiteral("S2")));
    selection.Add(table.GetPointIndex(QStringLiteral("S1")));
    // The two selected stations are extended by the known points at both ends, so four points come
    // back.
    ASSERT_EQ(geo.SeekTraverse(working, kFacadeDD, selection, result, 0), 4);
    QStringList order;
    for (std::int64_t i = 0; i < result.GetSize(); ++i)
        order.append(table.GetPointName(static_cast<std::int64_t>(result.GetAt(i)) - 1));
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("A,S1,S2,B"));
    KxUIntArray gnss;
    EXPECT_EQ(geo.SeekTraverse(working, kFacadeDD, selection, gnss, 1), 0) << "no GNSS store";

    // P scores 6 (distance and direction from oriented A), S1 and S2 3 each; P is held back as a polar point of
    // the table, so the earlier of S1 and S2 wins.
    EXPECT_EQ(geo.GetBestPoint(working, 3, nullptr), table.GetPointIndex(QStringLiteral("S1")));
    // With a list of names the result is a position in that list and not a table index: 1 stands
    // for S2.
    const QStringList names{"P", "S2"};
    EXPECT_EQ(geo.GetBestPoint(working, names, 3, nullptr), 1);
    geo.ReleasePointCategories();
    // The same call with the same observations now gives P, because its 6 points beat the 3 of S2
    // and nothing marks it as polar. Releasing the table therefore changes the choice.
    EXPECT_EQ(geo.GetBestPoint(working, names, 3, nullptr), 0) << "without a table P is not known as polar";
    EXPECT_EQ(geo.GetBestPoint(working, QStringList{"X"}, 3, nullptr), -1);
}

// The vectors live apart from the observations, so they have to follow insertions and deletions of
// points even while no store exists, and following them must not create one.
TEST(KxGeoFacade, VectorsFollowThePointsWithoutAStore)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    geo.GetVectors().Add(2, 0.01, 0.02, 0, 0);
    const auto pointOf = [&geo] { return geo.GetVectors().Get(0, nullptr, nullptr, nullptr, nullptr); };
    // Two points are inserted at index 1, ahead of the vector's point 2, which becomes 4.
    geo.UpdatePoints(1, 2);
    EXPECT_EQ(pointOf(), 4);
    geo.UpdatePoints(-1, 3);
    geo.UpdatePoints(0, 0);
    EXPECT_EQ(pointOf(), 4) << "a negative index or no change is ignored";
    // The vector loses its point but stays in the list with -1. That is what lets the insertion at
    // the same index below bind it to point 4 again.
    geo.UpdatePoints(4, -1);
    EXPECT_EQ(pointOf(), -1) << "the point is deleted";
    geo.UpdatePoints(4, 1);
    EXPECT_EQ(pointOf(), 4) << "undo of the deletion";
    EXPECT_EQ(geo.GetObsData(), nullptr);
}

TEST(KxGeoFacade, LoadedObservationsAreShown)
{
    FacadeTestProject project;
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    EXPECT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/missing.7")), 3, feedback), 0);
    // The file exists, but 18 is no type the loader accepts. Both failures must leave the display
    // untouched.
    EXPECT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/normal.7")), 18, feedback), 0);
    EXPECT_TRUE(project.shown.isEmpty()) << "nothing loaded, nothing shown";
    ASSERT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/normal.7")), 3, feedback), 1);
    EXPECT_EQ(project.shown, (QSet<unsigned>{16}));
    EXPECT_EQ(project.showCalls, 1);
    // Needed because the facade now holds observations and asks before it loads over them.
    feedback.AnswerNext(1); // replace the held observations
    ASSERT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/normal.7")), 3, feedback), 1);
    EXPECT_EQ(project.showCalls, 1) << "an item already shown is left alone";
}

namespace
{
// The network library's load: the block's words reach the loader as its settings, and the records and set sizes
// come out as the loader's own table holds them.
TEST(KxGeoFacade, NetworkLoadOfTheFaceGivesTheLoadersRecords)
{
    // Loads the same observations through both overloads of LoadNetObs, once into plain vectors
    // and once into a KxObsTable, and compares them entry by entry. The table serves as the
    // reference, so no expected numbers are written down here.
    FacadeTestProject project;
    KxPointArray store(100, 0);
    project.store = &store;
    int mode = 0;
    ASSERT_EQ(store.AddPoint(u"A", 7, 0, 0, 10, nullptr, nullptr, -1, &mode, 1), 0);
    ASSERT_EQ(store.AddPoint(u"B", 7, 100, 0, 10, nullptr, nullptr, -1, &mode, 1), 1);
    ASSERT_EQ(store.AddPoint(u"C", 7, 0, 100, 10, nullptr, nullptr, -1, &mode, 1), 2);
    // Puts the three points into the network subset; the load is meant for network points, and A,
    // B and C are the ends of all observations here.
    for (std::int64_t i = 0; i < 3; ++i)
        store.NetSubset().SetFlag(i, 1);
    KxGeoFacade geo(project);
    FacadeAddStation(geo, "A", {{"B", kFacadeDD}, {"C", kFacadeDD}});
    FacadeAddStation(geo, "B", {{"A", kFacadeDD}, {"C", kFacadeDD}});
    struct Case
    {
        unsigned kind;
        int rule;
        std::array<double, 6> params;
    } cases[] = {{3, 0, {}}, {3, 1, {2.0, 3.0}}, {4, 2, {0.5, 1.0}}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxNetObsLoad load;
        load.rule = c.rule;
        load.params = c.params;
        load.option = 1;
        // One record and one set size are there beforehand. The load must append and leave them in
        // front, which is the reason for the + 1 in the comparisons below.
        std::vector<KxNetObs> records{KxNetObs{1, 0, 1, 1, 0.0, 0.0}};
        std::vector<unsigned> sets{7};
        const std::int64_t count = geo.LoadNetObs(c.kind, records, sets, load, feedback);
        KxObsTable table;
        KxNetObsSetup setup;
        // The same settings in the loader's own form: `rule` becomes `ruleMode`, `option` 1
        // becomes `average`, and of the six parameters as many are copied as the setup's rule
        // holds.
        setup.ruleMode = c.rule;
        std::copy_n(c.params.begin(), setup.rule.size(), setup.rule.begin());
        setup.average = true;
        ASSERT_EQ(geo.LoadNetObs(c.kind, table, setup, feedback), count) << c.kind;
        // Two empty loads would agree as well, so a count above zero is demanded before the
        // records are compared.
        ASSERT_GT(count, 0) << c.kind;
        ASSERT_EQ(records.size(), static_cast<std::size_t>(count) + 1) << "appended behind what was there";
        for (qsizetype i = 0; i < table.GetCount(); ++i)
            EXPECT_EQ(records[static_cast<std::size_t>(i) + 1], table.GetObs(i)) << c.kind << " " << i;
        ASSERT_EQ(sets.size(), static_cast<std::size_t>(table.GetStationCount()) + 1);
        // The set sizes are compared station by station, shifted by the one entry that was there
        // before.
        for (int s = 0; s < table.GetStationCount(); ++s)
            EXPECT_EQ(sets[static_cast<std::size_t>(s) + 1], static_cast<unsigned>(table.GetSetSize(s)));
    }
    std::vector<KxNetObs> none;
    std::vector<unsigned> noSets;
    // The base class itself and not the facade: its own LoadNetObs answers with a negative value,
    // which a caller can tell from a load that found 0 records.
    KxGeo face;
    EXPECT_LT(face.LoadNetObs(3, none, noSets, {}, KxFeedback::Silent()), 0) << "a face without the library fails";
}
} // namespace
