// The user's change of a project's reference system with everything that follows it: the network emptied, the
// questions of alignments, 3D objects and back scenes in their order (any cancel leaves the project as it was), each
// part carried by the local transformation at its own position (against PROJ's cs2cs and cct to 1 mm), the heights
// by the dialog's height mode, one undo for all; the command that starts it; and the alignments and 3D objects that
// follow a plane transformation of all points far beyond the project.

#include "KxCoorTestSupport.h"
#include "KxDatumChangeFixtures.h"
#include "KxProcessOracle.h"
#include "KxRecordingParts.h"

#include "api/KxAxes.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "project/KxTaskDispatch.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kxdatumfollowerstest
{
/// Every call of the parts, in order.
QStringList& Log()
{
    // A function-local static, so the four parts and the geodetic part write into one list and the
    // order between different parts can be compared. It outlives a test, which is why the
    // constructor of FollowProject clears it.
    static QStringList log;
    return log;
}

/// A transformation a part received, and the position it was made for.
struct Received
{
    std::array<double, 8> params{};
    // The sheet call carries no position, so the test fills this in by hand before it compares a
    // back scene.
    std::array<double, 3> position{};
    // Filled for 3D objects, which get their height change in the same call as the plane
    // transformation. Alignments get theirs in a separate ShiftLevel call, recorded in their own
    // list.
    double shift = 0.0;
    int mode = 0;
};

// Copies the parameters out, so that a record does not depend on how long the caller keeps the
// transformation it passes by reference.
std::array<double, 8> ParamsOf(const KxTransformation& transformation)
{
    std::array<double, 8> params{};
    transformation.GetParams(params.data(), 8);
    return params;
}

// Plays the geodetic part and its dialog: it answers with Gauss-Krueger as the new system and the
// height settings of the test, and records the back scenes it is told to carry.
class FollowGeo : public KxGeo
{
public:
    std::unique_ptr<KxDatum> TransDatum(KxProject&, int kind, int* heightMode, int* heightShift, int*,
                                        KxFeedback&) override
    {
        // Logged before the decision, so a cancelled dialog leaves its entry too; the command test
        // relies on that.
        Log() << QStringLiteral("Geo.TransDatum %1").arg(kind);
        // Null is the cancel. The height outputs are then left unwritten.
        if (!confirm) return nullptr;
        *heightMode = mode;
        *heightShift = micrometres;
        return kxdatumfixture::Gk3();
    }
    int HasTransDatumDialog() const override { return dialog ? 1 : 0; }
    int TransformSheet(KxSheetFace&, const KxTransformation& transformation) override
    {
        Log() << QStringLiteral("Geo.TransformSheet");
        sheets.push_back({ParamsOf(transformation), {}, 0.0, 0});
        return 1;
    }
    bool confirm = true;
    bool dialog = true;
    // Mode 0 leaves the heights alone, 1 shifts them by the ellipsoidal change at the position,
    // and 2 adds the fixed amount of the next field, e.g. 250000 for 0.25 m.
    int mode = 1;
    int micrometres = 0;
    std::vector<Received> sheets;
};

class FollowAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 1; }
    int HasGradient(std::int64_t) const override { return 1; }
    // The pointer tells the two callers apart. A plane transformation is one for the whole project
    // and is passed along; a change of the reference system makes a separate one per position, so
    // the question comes with null.
    int AskTransformation(const KxTransformation* transformation, KxFeedback&) override
    {
        Log() << QStringLiteral("Axes.AskTransformation %1").arg(transformation ? "plane" : "datum");
        return answer;
    }
    int AskLevelShift(int heightMode, KxFeedback&) override
    {
        Log() << QStringLiteral("Axes.AskLevelShift %1").arg(heightMode);
        return levelAnswer;
    }
    // The same start goes into the record in TransformAxis, so the comparison with cs2cs is made
    // around the very point that was reported here.
    int GetStartPosition(std::int64_t, double position[2]) const override
    {
        position[0] = start[0];
        position[1] = start[1];
        return 1;
    }
    // Records the call before it answers. With transforms at 0 the alignment therefore still
    // counts as reached, which is how the tests tell a failure from a cancel.
    int TransformAxis(std::int64_t index, const KxTransformation& transformation, int undo) override
    {
        Log() << QStringLiteral("Axes.TransformAxis %1 %2").arg(index).arg(undo);
        received.push_back({ParamsOf(transformation), {start[0], start[1], 0.0}, 0.0, 0});
        return transforms;
    }
    int ShiftLevel(std::int64_t index, double shift, int) override
    {
        Log() << QStringLiteral("Axes.ShiftLevel %1").arg(index);
        shifts.push_back(shift);
        return 1;
    }
    // 1 follows, 0 stays where it is, -1 cancels the whole change.
    int answer = 1;
    int levelAnswer = 1;
    int transforms = 1;
    std::array<double, 2> start{500120.0, 5320090.0};
    std::vector<Received> received;
    std::vector<double> shifts;
};

// One 3D object at a fixed grip point. Unlike an alignment it receives transformation, mode and
// height change in a single call.
class FollowObjects : public KxObjects3D
{
public:
    std::int64_t GetCount() const override { return 1; }
    int AskTransformation(const KxTransformation* transformation, KxFeedback&) override
    {
        Log() << QStringLiteral("Objects3D.AskTransformation %1").arg(transformation ? "plane" : "datum");
        return answer;
    }
    int AskLevelShift(int heightMode, KxFeedback&) override
    {
        Log() << QStringLiteral("Objects3D.AskLevelShift %1").arg(heightMode);
        return levelAnswer;
    }
    int GetGripPoint(std::int64_t, double point[3]) const override
    {
        std::copy(grip.begin(), grip.end(), point);
        return 1;
    }
    int Transform(std::int64_t index, const KxTransformation& transformation, int mode, double shift, int) override
    {
        Log() << QStringLiteral("Objects3D.Transform %1 mode %2").arg(index).arg(mode);
        received.push_back({ParamsOf(transformation), grip, shift, mode});
        return transforms;
    }
    // The answer doubles as the mode of the later Transform call: 2 here arrives there as "mode
    // 2". 0 leaves the objects in place and -1 cancels.
    int answer = 2;
    int levelAnswer = 1;
    int transforms = 1;
    std::array<double, 3> grip{500700.0, 5320550.0, 320.0};
    std::vector<Received> received;
};

// One profile that has a level to shift but no question of its own; it records the shifts it is
// given.
class FollowProfiles : public KxProfiles
{
public:
    std::int64_t GetCount() const override { return 1; }
    int GetPosition(std::int64_t, double position[2]) const override
    {
        position[0] = 500400.0;
        position[1] = 5320300.0;
        return 1;
    }
    int ShiftProfileLevel(std::int64_t index, double shift, int) override
    {
        Log() << QStringLiteral("Profiles.ShiftProfileLevel %1").arg(index);
        shifts.push_back(shift);
        return 1;
    }
    std::vector<double> shifts;
};

// A valid net, so the change has to ask for its contents to be deleted first. With agrees at 0 the
// change ends there.
class FollowNet : public KxNet
{
public:
    int IsValid() const override { return 1; }
    int DeleteContents(int mode, KxFeedback&) override
    {
        Log() << QStringLiteral("Net.DeleteContents %1").arg(mode);
        return agrees;
    }
    void Invalidate() override { Log() << QStringLiteral("Net.Invalidate"); }
    int agrees = 1;
};

// The base takes ownership and the raw pointer is taken before the move, so it stays usable as
// long as the base keeps the part. Nothing checks that the type fits the kind; the caller must
// pair them.
template <class Part> Part* Put(KxCoorBase& base, KxCoorFacadeKind kind)
{
    auto part = std::make_unique<Part>();
    Part* raw = part.get();
    base.SetFacade(kind, std::move(part));
    return raw;
}

/// Three points in UTM 32 (the second without height) and a back scene among them.
struct FollowProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    FollowGeo* geo = nullptr;
    // Borrowed, for comparing identity: after an undo the project must hold this very object
    // again, not an equal copy.
    KxDatum* original = nullptr;

    explicit FollowProject(bool withScene)
    {
        Log().clear();
        // 1 agrees to the question about back scenes; a test that wants another answer queues it
        // with AnswerNext.
        feedback.SetDefaultAnswer(1);
        base.GetUndo()->SetProjectFeedback(&feedback);
        // The flags 7 and 3 differ in the bit 4, which marks a height. The 0.0 of point 2 is
        // therefore no height and must come through every change as it is.
        kxcoortest::AddPoints(base, {{QStringLiteral("1"), 500000.0, 5320000.0, 300.0, 7, {}, {}},
                                     {QStringLiteral("2"), 500500.0, 5320400.0, 0.0, 3, {}, {}},
                                     {QStringLiteral("3"), 501000.0, 5320800.0, 350.0, 7, {}, {}}});
        base.SetDatum(kxdatumfixture::Utm32());
        original = base.GetDatumPtr();
        geo = Put<FollowGeo>(base, KxCoorFacadeKind::Geo);
        if (withScene) AddScene();
    }
    void AddScene()
    {
        auto scene = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Bestand"));
        scene->SetLayers(KxCoreServices::Get().GetLayers());
        // The first two values place the sheet's origin in the world: the plan point 50/60 becomes
        // 500050/5320060.
        const double params[8] = {500000.0, 5320000.0, 1.0, 0.0, 0.0, 1.0, 400.0, 300.0};
        scene->Start(params, 0, 1, 1);
        // Plan coordinates of the sheet; in the world 500050/5320060 to 500350/5320250.
        scene->AddToLine(50.0, 60.0, 0);
        scene->AddToLine(350.0, 250.0, 1);
        scene->Close();
        // Moves the elements from plan to world coordinates before the scene is handed over, since
        // the change of the system looks for their middle in the world.
        scene->PlanToUtm(1);
        base.GetBackScene().push_back(std::move(scene));
    }
    std::vector<std::array<double, 3>> Points() { return kxdatumfixture::Points(base); }
};

/// All parts of the project, answering to follow in every question.
struct FollowParts
{
    explicit FollowParts(KxCoorBase& base)
        : net(Put<FollowNet>(base, KxCoorFacadeKind::Net)), axes(Put<FollowAxes>(base, KxCoorFacadeKind::Axes)),
          profiles(Put<FollowProfiles>(base, KxCoorFacadeKind::Profiles)),
          objects(Put<FollowObjects>(base, KxCoorFacadeKind::Objects3D))
    {
    }
    // Borrowed from the base, like geo in FollowProject. Declare this after the project, so that
    // it goes first.
    FollowNet* net;
    FollowAxes* axes;
    FollowProfiles* profiles;
    FollowObjects* objects;
};

// Looks for both programs on the search path. Without them the comparison test is skipped rather
// than failed.
bool HasOracles()
{
    return !QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("cct")).isEmpty();
}

QString OracleLine(double x, double y, double z)
{
    // Fixed notation is needed: the default format of arg would shorten 5320000 to 5.32e+06. Six
    // decimals are far finer than the tolerance of 1 mm.
    return QStringLiteral("%1 %2 %3").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).arg(z, 0, 'f', 6);
}

/// The local transformation maps the corners of a field of 200 m around its position as cs2cs does, to 1 mm.
void ExpectLikeCs2cs(const Received& received)
{
    // Rebuilt from the recorded parameters and tried at the corners instead of at the position
    // itself, because there a wrong scale or rotation would not show. At 100 m a scale error of
    // 0.00002 already gives 2 mm.
    KxTransformation transformation;
    transformation.SetParams(received.params.data(), 8);
    QStringList input;
    std::vector<KxPoint> images;
    for (const double dx : {-100.0, 100.0})
        for (const double dy : {-100.0, 100.0}) {
            const double x = received.position[0] + dx;
            const double y = received.position[1] + dy;
            input << OracleLine(x, y, 0.0);
            images.push_back(transformation.TransPoint(x, y));
        }
    const auto expected = kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), kxdatumfixture::Cs2cs(), input);
    // A failed oracle run gives too few rows, and the loop below would then read past them. The
    // assertion leaves this helper, not the calling test.
    ASSERT_EQ(expected.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_NEAR(images[i].x, expected[i][0], 0.001) << i;
        EXPECT_NEAR(images[i].y, expected[i][1], 0.001) << i;
    }
}

/// The change of an ellipsoidal height at the plan position and site level 0 by cct.
double CctShift(double x, double y)
{
    // With height 0 as input the resulting height is the change itself. A failed run gives 1e9, so
    // that the comparison fails instead of passing for a shift near 0.
    const auto rows = kxoracle::RunProcessOracle(QStringLiteral("cct"), kxdatumfixture::Cct(), {OracleLine(x, y, 0.0)});
    return rows.empty() || rows[0].size() < 3 ? 1e9 : rows[0][2];
}

TEST(KxCoorDatumFollowersTest, EveryPartFollowsByTheLocalTransformationAtItsPositionInOneUndo)
{
    if (!HasOracles()) GTEST_SKIP() << "cs2cs or cct missing (tools/deps)";
    FollowProject project(true);
    FollowParts parts(project.base);
    const auto before = project.Points();
    // Shows the geoid first, so that the check for 0 after the change proves it was switched off.
    project.base.SetShowOfItem(19, 1);

    ASSERT_EQ(project.base.TransDatum(0, 1, project.feedback), 1);
    // The questions to alignments and objects all stand before the first shift or transformation,
    // so a cancel finds no part moved yet. The back scene is carried last.
    const QStringList expectedLog = {
        QStringLiteral("Geo.TransDatum 0"),           QStringLiteral("Net.DeleteContents 1"),
        QStringLiteral("Net.Invalidate"),             QStringLiteral("Axes.AskTransformation datum"),
        QStringLiteral("Axes.AskLevelShift 1"),       QStringLiteral("Objects3D.AskTransformation datum"),
        QStringLiteral("Objects3D.AskLevelShift 1"),  QStringLiteral("Profiles.ShiftProfileLevel 0"),
        QStringLiteral("Axes.TransformAxis 0 1"),     QStringLiteral("Axes.ShiftLevel 0"),
        QStringLiteral("Objects3D.Transform 0 mode 2"), QStringLiteral("Geo.TransformSheet")};
    EXPECT_EQ(Log(), expectedLog);
    // The question about the back scene goes to the feedback instead of a part, so it is missing
    // from the log and checked here.
    ASSERT_EQ(project.feedback.Questions().size(), 1);
    EXPECT_TRUE(project.feedback.Questions()[0].question.Formatted().startsWith(
        QStringLiteral("Das Projekt enthält Hintergrunddaten")));

    ASSERT_EQ(parts.axes->received.size(), 1u);
    ExpectLikeCs2cs(parts.axes->received[0]);
    ASSERT_EQ(parts.objects->received.size(), 1u);
    ExpectLikeCs2cs(parts.objects->received[0]);
    ASSERT_EQ(project.geo->sheets.size(), 1u);
    // The back scene is carried by the transformation at the middle of its elements.
    project.geo->sheets[0].position = {500200.0, 5320155.0, 0.0};
    // The middle of the line drawn in AddScene: (500050 + 500350) / 2 = 500200 and (5320060 +
    // 5320250) / 2 = 5320155.
    ExpectLikeCs2cs(project.geo->sheets[0]);
    EXPECT_NEAR(parts.profiles->shifts.at(0), CctShift(500400.0, 5320300.0), 0.001);
    EXPECT_NEAR(parts.axes->shifts.at(0), CctShift(500120.0, 5320090.0), 0.001);
    EXPECT_NEAR(parts.objects->received[0].shift, CctShift(500700.0, 5320550.0), 0.001);

    QStringList input;
    for (const auto& p : before)
        input << OracleLine(p[0], p[1], p[2]);
    const auto positions = kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), kxdatumfixture::Cs2cs(), input);
    const auto heights = kxoracle::RunProcessOracle(QStringLiteral("cct"), kxdatumfixture::Cct(), input);
    const auto after = project.Points();
    ASSERT_EQ(positions.size(), after.size());
    ASSERT_EQ(heights.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i][0], positions[i][0], 0.001) << i;
        EXPECT_NEAR(after[i][1], positions[i][1], 0.001) << i;
        // Point 2 has no height. cct would return a shifted 0 for it, so its expected value is the
        // unchanged 0.
        EXPECT_NEAR(after[i][2], i == 1 ? 0.0 : heights[i][2], 0.001) << i;
    }
    EXPECT_NE(project.base.GetDatumPtr(), project.original);
    EXPECT_EQ(project.base.GetShowOfItem(19), 0);
    EXPECT_EQ(project.base.IsBackSceneModified(), 1);

    project.base.Undo();
    // Compared exactly, without a tolerance: transforming the points back would leave rounding
    // differences, so undo has to restore the stored values.
    EXPECT_EQ(project.Points(), before);
    EXPECT_EQ(project.base.GetDatumPtr(), project.original);
    EXPECT_EQ(project.base.CanUndo(), 0) << "the change was one undo step";
}

TEST(KxCoorDatumFollowersTest, TheHeightModeGovernsPointsAndTheLevelShiftsOfTheParts)
{
    const struct
    {
        int mode;
        int micrometres;
        bool asked;
        // In metres, from the micrometres of the dialog: 250000 gives 0.25 and -1500 gives
        // -0.0015, so the sign must survive as well.
        double shift;
    } cases[] = {{0, 0, false, 0.0}, {2, 250000, true, 0.25}, {2, -1500, true, -0.0015}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FollowProject project(false);
        FollowParts parts(project.base);
        project.geo->mode = c.mode;
        project.geo->micrometres = c.micrometres;
        ASSERT_EQ(project.base.TransDatum(0, 1, project.feedback), 1);
        EXPECT_EQ(Log().contains(QStringLiteral("Axes.AskLevelShift %1").arg(c.mode)), c.asked);
        EXPECT_EQ(Log().contains(QStringLiteral("Objects3D.AskLevelShift %1").arg(c.mode)), c.asked);
        const auto after = project.Points();
        // No oracle is needed here: the heights in modes 0 and 2 follow from the input alone, and
        // plan positions are not compared.
        EXPECT_NEAR(after[0][2], 300.0 + c.shift, 1e-9);
        EXPECT_NEAR(after[2][2], 350.0 + c.shift, 1e-9);
        EXPECT_EQ(after[1][2], 0.0) << "a point without height gets none";
        if (c.asked) {
            EXPECT_NEAR(parts.profiles->shifts.at(0), c.shift, 1e-12);
            EXPECT_NEAR(parts.axes->shifts.at(0), c.shift, 1e-12);
            EXPECT_NEAR(parts.objects->received.at(0).shift, c.shift, 1e-12);
        } else {
            // Mode 0 leaves out the level calls altogether; it does not send a shift of 0.
            EXPECT_TRUE(parts.profiles->shifts.empty());
            EXPECT_TRUE(parts.axes->shifts.empty());
            // The object is still carried in plan, so its one call is there, with a shift of 0.
            EXPECT_EQ(parts.objects->received.at(0).shift, 0.0);
        }
    }
}

TEST(KxCoorDatumFollowersTest, EveryCancelAndEveryFailureLeavesTheProjectAsItWas)
{
    // In the order in which the change reaches the steps; the last two are failures while the
    // parts are being carried, the others are refusals before that.
    enum Where { Dialog, Net, Axes, AxisLevels, Objects, ObjectLevels, SceneCancel, SceneClosed, AxisFails, ObjectFails };
    for (const Where where :
         {Dialog, Net, Axes, AxisLevels, Objects, ObjectLevels, SceneCancel, SceneClosed, AxisFails, ObjectFails}) {
        SCOPED_TRACE(static_cast<int>(where));
        FollowProject project(true);
        FollowParts parts(project.base);
        // Each pass turns exactly one answer against the change and leaves the others agreeing, so
        // the step under test is the one that stops it.
        project.geo->confirm = where != Dialog;
        parts.net->agrees = where != Net;
        parts.axes->answer = where == Axes ? -1 : 1;
        parts.axes->levelAnswer = where == AxisLevels ? -1 : 1;
        parts.objects->answer = where == Objects ? -1 : 2;
        parts.objects->levelAnswer = where == ObjectLevels ? -1 : 1;
        parts.axes->transforms = where == AxisFails ? 0 : 1;
        parts.objects->transforms = where == ObjectFails ? 0 : 1;
        // -3 is the cancel button and 0 the closed question. Both must end the change like a
        // refusal by a part.
        if (where == SceneCancel) project.feedback.AnswerNext(-3);
        if (where == SceneClosed) project.feedback.AnswerNext(0);
        const auto before = project.Points();

        EXPECT_EQ(project.base.TransDatum(0, 1, project.feedback), 0);
        EXPECT_EQ(project.Points(), before);
        EXPECT_EQ(project.base.GetDatumPtr(), project.original);
        // Back scenes come after alignments and objects, so even a failing object stops the change
        // before any sheet is touched.
        EXPECT_TRUE(project.geo->sheets.empty());
        // When the object fails, the alignment has already reported success. The points and the
        // reference system must be back all the same.
        const bool carried = where == AxisFails || where == ObjectFails;
        EXPECT_EQ(parts.axes->received.empty(), !carried) << "only a failure comes as far as the alignments";
    }
}

TEST(KxCoorDatumFollowersTest, AProjectWithoutPartsIsAskedNothingButTheDialog)
{
    FollowProject project(false);
    ASSERT_EQ(project.base.TransDatum(1, 1, project.feedback), 1);
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Geo.TransDatum 1")});
    EXPECT_TRUE(project.feedback.Questions().empty());
    EXPECT_NE(project.base.GetDatumPtr(), project.original);
    EXPECT_EQ(project.base.CanUndo(), 1);

    // Without a reference system of the project there is nothing to change from.
    KxCoorBase bare;
    kxcoortest::AddPoints(bare, {{QStringLiteral("1"), 1.0, 2.0, 0.0, 3, {}, {}}});
    Put<FollowGeo>(bare, KxCoorFacadeKind::Geo);
    KxRecordingFeedback feedback;
    // The result is 0 and no system is created on the way.
    EXPECT_EQ(bare.TransDatum(0, 1, feedback), 0);
    EXPECT_EQ(bare.GetDatumPtr(), nullptr);
}

TEST(KxCoorDatumFollowersTest, TheTwoCommandsChangeZoneOrSystemAndRedrawByTheResult)
{
    const struct
    {
        int command;
        bool confirm;
        const char* kind;
        // The redraw differs by the result: 4/0 after a change, 5/0 after a cancel.
        const char* refresh;
    } cases[] = {{34264, true, "Geo.TransDatum 1", "Refresh 4/0"},
                 {34244, true, "Geo.TransDatum 0", "Refresh 4/0"},
                 {34244, false, "Geo.TransDatum 0", "Refresh 5/0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        FollowProject project(false);
        project.geo->confirm = c.confirm;
        KxRecordingTaskHost host(&project.base);
        KxTaskDispatch::RunTaskFunction("TransDatum", c.command, static_cast<unsigned>(c.command), host);
        EXPECT_EQ(Log(), QStringList{QString::fromLatin1(c.kind)});
        // Start and End enclose the task even when the dialog is cancelled; the redraw comes
        // between them.
        const QStringList expected = {QStringLiteral("ClearTask"), QStringLiteral("Start %1").arg(c.command),
                                      QString::fromLatin1(c.refresh), QStringLiteral("End %1").arg(c.command)};
        EXPECT_EQ(host.log, expected);
        EXPECT_EQ(project.base.GetDatumPtr() != project.original, c.confirm);
    }
    // While the geodetic part offers no such dialog the command says so and starts nothing.
    FollowProject project(false);
    // Without the dialog the command stops after ClearTask. There is no Start, End or redraw, and
    // the message goes to the feedback of the host, not to that of the project.
    project.geo->dialog = false;
    KxRecordingTaskHost host(&project.base);
    KxTaskDispatch::RunTaskFunction("TransDatum", 34244, 34244u, host);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(host.log, QStringList{QStringLiteral("ClearTask")});
    ASSERT_EQ(host.feedback.Questions().size(), 1);
    EXPECT_TRUE(host.feedback.Questions()[0].question.Formatted().contains(QStringLiteral("der Dialog der Aufgabe")));
}

TEST(KxCoorDatumFollowersTest, AlignmentsAndObjectsFollowAPlaneTransformationOfAllPointsFarBeyondTheProject)
{
    // The first value is the shift in x: 50 km here and 50 m in the next set. Of the two, the
    // large one raises the questions.
    const double far[8] = {50000.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    const double near[8] = {50.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    const std::int64_t listed[1] = {0};
    const struct
    {
        const double* params;
        bool all;
        int axes;
        int objects;
        int axisTransforms;
        // What TransCoords returns: 0 for a cancel or a failed part, 1 also when the parts are
        // left behind by an answer of 0.
        int result;
        bool asked;
        bool moved;
    } cases[] = {
        {far, true, 1, 2, 1, 1, true, true},   {far, true, 0, 0, 1, 1, true, true},
        {far, true, -1, 2, 1, 0, true, false}, {far, true, 1, -1, 1, 0, true, false},
        {far, true, 1, 2, 0, 0, true, false},  {far, true, 0, 2, 1, 1, true, true},
        {near, true, 1, 2, 1, 1, false, true},
        {far, false, 1, 2, 1, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all << c.axes << c.objects << c.axisTransforms << c.params[0]);
        FollowProject project(false);
        FollowParts parts(project.base);
        parts.axes->answer = c.axes;
        parts.objects->answer = c.objects;
        parts.axes->transforms = c.axisTransforms;
        const auto before = project.Points();

        // A null list with count 0 stands for all points. A list, even with the same far shift,
        // asks the parts nothing.
        EXPECT_EQ(project.base.TransCoords(c.params, c.all ? nullptr : listed, c.all ? 0 : 1, 1, 1, project.feedback),
                  c.result);
        EXPECT_EQ(Log().contains(QStringLiteral("Axes.AskTransformation plane")), c.asked);
        EXPECT_EQ(Log().contains(QStringLiteral("Objects3D.AskTransformation plane")), c.asked && c.axes >= 0);
        // Both questions are put before anything is carried. With answers 1 and -1 the alignments
        // agreed, yet they receive nothing because the objects cancelled.
        const bool axesCarried = c.asked && c.axes == 1 && c.objects >= 0;
        ASSERT_EQ(parts.axes->received.size(), axesCarried ? 1u : 0u);
        if (axesCarried) {
            EXPECT_EQ(parts.axes->received[0].params[0], c.params[0]);
        }
        // Objects come after the alignments, so a failed alignment keeps them from being reached.
        // If the alignments stay behind (0), their transforms value plays no part.
        const bool objectsCarried = c.asked && c.axes >= 0 && c.objects > 0 && (c.axes != 1 || c.axisTransforms);
        ASSERT_EQ(parts.objects->received.size(), objectsCarried ? 1u : 0u);
        if (objectsCarried) {
            EXPECT_EQ(parts.objects->received[0].mode, 2);
            EXPECT_EQ(parts.objects->received[0].params[0], c.params[0]);
            // The index -1 addresses all objects in one call, whereas the change of the system
            // calls them one by one with their index.
            EXPECT_TRUE(Log().contains(QStringLiteral("Objects3D.Transform -1 mode 2")));
        }
        // When moved, x of point 1 goes from 500000 to 550000, or to 500050 with the near set.
        EXPECT_EQ(project.Points()[0][0], c.moved ? before[0][0] + c.params[0] : before[0][0]);
    }
}
} // namespace kxdatumfollowerstest
