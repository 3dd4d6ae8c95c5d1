// Tests of KxSlopeConstructionRun: pits, deposits and slope sections over a plane terrain rising 5 % to the north
// (z = 100 + 0.05 y, a 5 m grid over 0..100), with a square floor 40..60 at 100.5 (1.5 to 2.5 m below it).

#include "linetasks/KxSlopeConstructionRun.h"
#include "KxDtmTargetProject.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
/// A project that takes the task's points and polylines and counts its undo groups.
class SlopeRunProject : public KxDtmTargetProject
{
public:
    std::int64_t AddTaskPoint(const QString& pointName, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int*, KxFeedback&) override
    {
        return points.AddPoint(pointName.toStdU16String().c_str(), validity, point.x, point.y, point.z, &info, nullptr,
                               -1, nullptr, 1);
    }
    std::int64_t AddPolyline(const QString& lineName, const std::int64_t* vertices, std::int64_t count) override
    {
        lines.emplace_back(lineName.trimmed(), std::vector<std::int64_t>(vertices, vertices + count));
        return static_cast<std::int64_t>(lines.size()) - 1;
    }
    int StartUndoGroup(std::int64_t, std::uint64_t) override
    {
        ++groups;
        return 1;
    }
    std::vector<std::pair<QString, std::vector<std::int64_t>>> lines;
    int groups = 0;
};

/// The new projects handed out while a test runs.
std::vector<std::unique_ptr<SlopeRunProject>> g_slopeRunMade;

KxProject* SlopeRunMake()
{
    g_slopeRunMade.push_back(std::make_unique<SlopeRunProject>());
    return g_slopeRunMade.back().get();
}

double SlopeRunTerrain(double y)
{
    return 100.0 + 0.05 * y;
}

/// The plane terrain as the model of a project; ring points are added as points of the project only.
struct SlopeRunSite
{
    SlopeRunSite()
    {
        for (int i = 0; i < 21 * 21; ++i)
            project.points.AddPoint(QStringLiteral("G%1").arg(i + 1).toStdU16String().c_str(), 0x87, 5.0 * (i % 21),
                                    5.0 * (i / 21), SlopeRunTerrain(5.0 * (i / 21)), nullptr, nullptr, -1, nullptr, 1);
        facade = dynamic_cast<KxDtmFacade*>(project.MakeFacade(KxCoorFacadeKind::Dtm));
        built = facade && facade->GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
        g_slopeRunMade.clear();
        KxProject::SetEmptyProjectMaker(&SlopeRunMake);
    }
    ~SlopeRunSite() { KxProject::SetEmptyProjectMaker(nullptr); }
    std::int64_t Add(const QString& pointName, double x, double y, double z)
    {
        return project.points.AddPoint(pointName.toStdU16String().c_str(), 7, x, y, z, nullptr, nullptr, -1, nullptr,
                                       1);
    }
    /// Rows over the points (closed back to the first), each with the slope text.
    void Ring(const std::vector<std::array<double, 3>>& corners, const QString& slope)
    {
        input.rows.clear();
        for (std::size_t i = 0; i < corners.size(); ++i)
            input.rows.push_back({Add(QStringLiteral("F%1").arg(i + 1), corners[i][0], corners[i][1], corners[i][2]),
                                  slope, QStringLiteral("1 : 1")});
        input.rows.push_back(input.rows.front());
    }
    KxSlopeRunResult Run()
    {
        KxSlopeConstructionRun run(*facade, feedback);
        return run.RunSlopeConstruction(input);
    }
    KxSlopeRunResult Preview()
    {
        KxSlopeConstructionRun run(*facade, feedback);
        return run.Preview(input);
    }
    SlopeRunProject project;
    KxDtmFacade* facade = nullptr;
    KxRecordingFeedback feedback;
    KxSlopeRunInput input;
    bool built = false;
};

/// The floor square, counter-clockwise.
const std::vector<std::array<double, 3>> kSlopeRunFloor = {
    {{40, 40, 100.5}}, {{60, 40, 100.5}}, {{60, 60, 100.5}}, {{40, 60, 100.5}}};

void SlopeRunStartPit(SlopeRunSite& site, const std::vector<std::array<double, 3>>& corners)
{
    site.input.mode = 1;
    site.input.startName = QStringLiteral("Schnitt_01");
    site.Ring(corners, QStringLiteral("2 : 3"));
}

std::vector<std::array<double, 3>> SlopeRunSortedPoints(const KxPointArray& points)
{
    std::vector<std::array<double, 3>> all;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        std::array<double, 3> p{};
        points.GetPoint(i, &p[0], &p[1], &p[2]);
        all.push_back({std::round(p[0] * 1e6) / 1e6, std::round(p[1] * 1e6) / 1e6, std::round(p[2] * 1e6) / 1e6});
    }
    std::sort(all.begin(), all.end());
    return all;
}

bool SlopeRunAsked(const KxRecordingFeedback& feedback, unsigned textId)
{
    const auto& questions = feedback.Questions();
    return std::any_of(questions.begin(), questions.end(),
                       [textId](const KxRecordingFeedback::Asked& a) { return a.question.textId == textId; });
}
} // namespace

// The preview's daylight points of the four corners are the intersections of the two slope planes of the corner's
// legs (rising at 2 : 3 outwards from the floor at 100.5) with the terrain plane; every point of the daylight line
// lies on the terrain. The corner values are numpy's: /usr/bin/python3 with numpy.linalg.solve of the three planes
// z - g (n . p) = 100.5 - g (n . a) of both legs (n the outward unit normal, a the leg's start, g = 2/3) and
// z - 0.05 y = 100.
TEST(KxSlopeConstructionRunTest, PreviewMeetsSlopePlanesOnTerrainPlane)
{
    SlopeRunSite site;
    ASSERT_TRUE(site.built);
    SlopeRunStartPit(site, kSlopeRunFloor);
    const KxSlopeRunResult preview = site.Preview();
    ASSERT_EQ(preview.outcome, KxSlopeRunOutcome::kPreview);
    ASSERT_EQ(preview.feet.size(), 5u);
    const std::array<std::array<double, 3>, 4> numpy = {{{37.90697674, 37.90697674, 101.89534884},
                                                         {62.09302326, 37.90697674, 101.89534884},
                                                         {64.05405405, 64.05405405, 103.2027027},
                                                         {35.94594595, 64.05405405, 103.2027027}}};
    const KxDtmDaylightLine& line = preview.line;
    ASSERT_GE(line.vertexPoints.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned at = line.vertexPoints[i];
        ASSERT_LT(at, line.x.size());
        EXPECT_NEAR(line.x[at], numpy[i][0], 1e-3) << i;
        EXPECT_NEAR(line.y[at], numpy[i][1], 1e-3) << i;
        EXPECT_NEAR(line.z[at], numpy[i][2], 1e-3) << i;
    }
    for (std::size_t i = 0; i < line.x.size(); ++i)
        EXPECT_NEAR(line.z[i], SlopeRunTerrain(line.y[i]), 1e-3) << i;
}

// The same floor collected clockwise and counter-clockwise builds the same project "Baugrube".
TEST(KxSlopeConstructionRunTest, BothRingDirectionsBuildTheSamePit)
{
    std::vector<std::vector<std::array<double, 3>>> built;
    for (const bool clockwise : {false, true}) {
        SlopeRunSite site;
        ASSERT_TRUE(site.built);
        std::vector<std::array<double, 3>> corners = kSlopeRunFloor;
        if (clockwise) std::reverse(corners.begin() + 1, corners.end());
        SlopeRunStartPit(site, corners);
        const KxSlopeRunResult result = site.Run();
        ASSERT_EQ(result.outcome, KxSlopeRunOutcome::kBuilt) << clockwise;
        ASSERT_EQ(g_slopeRunMade.size(), 1u);
        EXPECT_EQ(g_slopeRunMade[0]->name, QStringLiteral("Baugrube"));
        built.push_back(SlopeRunSortedPoints(g_slopeRunMade[0]->points));
        EXPECT_TRUE(site.feedback.Questions().empty()) << site.feedback.Messages().join(u'\n').toStdString();
    }
    EXPECT_EQ(built[0], built[1]);
    EXPECT_GT(built[0].size(), 4u);
}

// A point in the middle of the floor's south leg, on its line and at its height, is no foot of its own even with a
// slope of its own; the pit is the one of the four corners.
TEST(KxSlopeConstructionRunTest, CollinearMiddlePointGetsNoSlope)
{
    SlopeRunSite site;
    ASSERT_TRUE(site.built);
    SlopeRunStartPit(site, kSlopeRunFloor);
    const std::int64_t middle = site.Add(QStringLiteral("M"), 50, 40, 100.5);
    site.input.rows.insert(site.input.rows.begin() + 1, KxSlopeRow{middle, QStringLiteral("1 : 10"), QString()});
    const KxSlopeRunResult preview = site.Preview();
    ASSERT_EQ(preview.outcome, KxSlopeRunOutcome::kPreview);
    EXPECT_EQ(std::count(preview.feet.begin(), preview.feet.end(), middle), 0);
    EXPECT_EQ(preview.feet.size(), 5u);
    const KxSlopeRunResult result = site.Run();
    ASSERT_EQ(result.outcome, KxSlopeRunOutcome::kBuilt);
    ASSERT_EQ(g_slopeRunMade.size(), 1u);
    std::vector<std::array<double, 3>> withMiddle = SlopeRunSortedPoints(g_slopeRunMade[0]->points);

    SlopeRunSite plain;
    SlopeRunStartPit(plain, kSlopeRunFloor);
    ASSERT_EQ(plain.Run().outcome, KxSlopeRunOutcome::kBuilt);
    ASSERT_EQ(g_slopeRunMade.size(), 1u);
    EXPECT_EQ(withMiddle, SlopeRunSortedPoints(g_slopeRunMade[0]->points));
}

// Legs rising and falling at 1 : 1 from the floor points F2 and F4 with slopes of 2 : 3: both slopes become 1.01
// times the leg's gradient in the rows, the rows are checked, the notice lists both legs and the run stops; the
// corrected slopes are not corrected again on the next OK.
TEST(KxSlopeConstructionRunTest, SlopeFlatterThanLegIsCorrectedAndRunStops)
{
    SlopeRunSite site;
    ASSERT_TRUE(site.built);
    SlopeRunStartPit(site, {{{40, 40, 99.5}}, {{60, 40, 99.5}}, {{60, 42, 101.5}}, {{40, 42, 101.5}}});
    const KxSlopeRunResult result = site.Run();
    ASSERT_EQ(result.outcome, KxSlopeRunOutcome::kCorrected);
    EXPECT_EQ(result.checkedRows, (std::vector<int>{1, 3}));
    EXPECT_EQ(site.input.rows[1].first, QStringLiteral("1.01 : 1"));
    EXPECT_EQ(site.input.rows[3].first, QStringLiteral("1.01 : 1"));
    EXPECT_EQ(site.input.rows[0].first, QStringLiteral("2 : 3"));
    EXPECT_DOUBLE_EQ(GetInclinationOfString(site.input.rows[1].first, 1), 1.01 * 1.0);
    ASSERT_EQ(site.feedback.Questions().size(), 1u);
    const KxQuestion& notice = site.feedback.Questions()[0].question;
    EXPECT_EQ(notice.picture, 1050u);
    EXPECT_EQ(notice.flags, 1u);
    EXPECT_EQ(notice.module, QStringLiteral("LineDlg"));
    EXPECT_EQ(notice.Message(),
              QStringLiteral("Linie von 'F2' nach 'F3': Die Steigung '1 : 1' ist steiler als die angegebene "
                             "Böschungsneigung '2 : 3'.\nLinie von 'F4' nach 'F1': Die Steigung '1 : 1' ist steiler "
                             "als die angegebene Böschungsneigung '2 : 3'.\n\nDie betroffenen Böschungsneigungen "
                             "werden automatisch korrigiert. Bitte kontrollieren Sie die geänderten Werte in der "
                             "Liste!"));
    EXPECT_TRUE(g_slopeRunMade.empty());
    EXPECT_NE(site.Run().outcome, KxSlopeRunOutcome::kCorrected);
    EXPECT_EQ(site.input.rows[1].first, QStringLiteral("1.01 : 1"));
}

// Twelve legs steeper than their slopes: the notice shows eight of them and "...", the other four go to the error
// file, so that no corrected slope goes unreported.
TEST(KxSlopeConstructionRunTest, CorrectionsBeyondEightLinesGoToErrorFile)
{
    SlopeRunSite site;
    ASSERT_TRUE(site.built);
    std::vector<std::array<double, 3>> corners;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265358979 / 6.0;
        corners.push_back({50 + 8 * std::cos(a), 50 + 8 * std::sin(a), i % 2 ? 102.0 : 99.0});
    }
    SlopeRunStartPit(site, corners);
    ASSERT_EQ(site.Run().outcome, KxSlopeRunOutcome::kCorrected);
    ASSERT_EQ(site.feedback.Questions().size(), 1u);
    const QString message = site.feedback.Questions()[0].question.Message();
    EXPECT_EQ(message.count(QStringLiteral("Linie von")), 8);
    EXPECT_TRUE(message.contains(QStringLiteral("'.\n...\n\nDie betroffenen")));
    ASSERT_EQ(site.feedback.Notes().size(), 4);
    EXPECT_TRUE(site.feedback.Notes()[0].contains(QStringLiteral("Linie von 'F9' nach 'F10': Die Steigung")))
        << site.feedback.Notes()[0].toStdString();
    for (int row = 0; row < 12; ++row)
        EXPECT_NE(site.input.rows[static_cast<std::size_t>(row)].first, QStringLiteral("2 : 3")) << row;
}

// The floor point F1 lies some way above the terrain (102 there): 0.00001 m passes the floor test, 0.00002 m is
// refused with 16285 before anything else; a deposit top below the terrain gives 16286 and a ring leaving the
// model 16287.
TEST(KxSlopeConstructionRunTest, RingAgainstTerrainIsChecked)
{
    struct Case
    {
        int mode;
        std::array<double, 3> first;
        unsigned refusal; // 0: not refused by the vertex test
    };
    const Case cases[] = {
        {1, {{40, 40, 102.00001}}, 0},
        {1, {{40, 40, 102.00002}}, 16285},
        {2, {{40, 40, 101.9}}, 16286},
        {1, {{-1, 40, 100.5}}, 16287},
    };
    for (const Case& c : cases) {
        SlopeRunSite site;
        ASSERT_TRUE(site.built);
        std::vector<std::array<double, 3>> corners = kSlopeRunFloor;
        corners[0] = c.first;
        if (c.mode == 2)
            for (std::size_t i = 1; i < corners.size(); ++i)
                corners[i][2] = 105.0;
        SlopeRunStartPit(site, corners);
        site.input.mode = c.mode;
        site.Run();
        for (const unsigned refusal : {16285u, 16286u, 16287u})
            EXPECT_EQ(SlopeRunAsked(site.feedback, refusal), refusal == c.refusal) << c.first[2] << " " << refusal;
        if (c.refusal) {
            ASSERT_EQ(site.feedback.Questions().size(), 1u);
            EXPECT_EQ(site.feedback.Questions()[0].question.picture, 1085u);
        }
    }
}

// A slope "0" or an empty slope text: its row is checked, 16111 is said (help 16280) and nothing is built.
TEST(KxSlopeConstructionRunTest, MissingSlopeIsRefused)
{
    for (const QString& text : {QStringLiteral("0"), QString()}) {
        SlopeRunSite site;
        ASSERT_TRUE(site.built);
        SlopeRunStartPit(site, kSlopeRunFloor);
        site.input.rows[2].first = text;
        const KxSlopeRunResult result = site.Run();
        EXPECT_EQ(result.outcome, KxSlopeRunOutcome::kStopped);
        EXPECT_EQ(result.checkedRows, (std::vector<int>{2})) << text.toStdString();
        ASSERT_EQ(site.feedback.Questions().size(), 1u);
        EXPECT_EQ(site.feedback.Questions()[0].question.textId, 16111u);
        EXPECT_EQ(site.feedback.Questions()[0].question.helpId, 16280u);
        EXPECT_TRUE(g_slopeRunMade.empty());
    }
}

// An open floor asks the task for its closure without a message; a floor whose legs cross is refused with the
// crossing message of the line tasks.
TEST(KxSlopeConstructionRunTest, OpenOrCrossingRingIsNotBuilt)
{
    SlopeRunSite open;
    ASSERT_TRUE(open.built);
    SlopeRunStartPit(open, kSlopeRunFloor);
    open.input.rows.pop_back();
    EXPECT_EQ(open.Run().outcome, KxSlopeRunOutcome::kOpenRing);
    EXPECT_TRUE(open.feedback.Questions().empty());

    SlopeRunSite crossing;
    SlopeRunStartPit(crossing, {{{40, 40, 100.5}}, {{60, 60, 100.5}}, {{60, 40, 100.5}}, {{40, 60, 100.5}}});
    EXPECT_EQ(crossing.Run().outcome, KxSlopeRunOutcome::kStopped);
    ASSERT_EQ(crossing.feedback.Questions().size(), 1u);
    EXPECT_EQ(crossing.feedback.Questions()[0].question.textId, 16247u);
    EXPECT_TRUE(g_slopeRunMade.empty());
}

// The slope section of the floor goes into the current project as one undo step (daylight line and fall lines as
// polylines), or into a new project "Boeschung" with a terrain model of its own.
TEST(KxSlopeConstructionRunTest, SlopeSectionIntoCurrentOrNewProject)
{
    for (const int newProject : {0, 1}) {
        SlopeRunSite site;
        ASSERT_TRUE(site.built);
        SlopeRunStartPit(site, kSlopeRunFloor);
        site.input.mode = 4;
        site.input.newProject = newProject;
        const std::int64_t before = site.project.points.GetCount();
        const KxSlopeRunResult result = site.Run();
        ASSERT_EQ(result.outcome, KxSlopeRunOutcome::kBuilt) << newProject;
        if (!newProject) {
            EXPECT_EQ(site.project.groups, 1);
            EXPECT_GT(site.project.points.GetCount(), before);
            ASSERT_EQ(site.project.lines.size(), 5u);
            EXPECT_TRUE(site.project.lines[0].first.startsWith(QStringLiteral("Schnitt")));
            EXPECT_TRUE(g_slopeRunMade.empty());
            continue;
        }
        EXPECT_EQ(site.project.points.GetCount(), before);
        EXPECT_TRUE(site.project.lines.empty());
        ASSERT_EQ(g_slopeRunMade.size(), 1u);
        EXPECT_EQ(g_slopeRunMade[0]->name, QStringLiteral("Boeschung"));
        ASSERT_NE(g_slopeRunMade[0]->Dtm(), nullptr);
        EXPECT_TRUE(g_slopeRunMade[0]->Dtm()->IsValid());
    }
}

// A notch 2 m wide cut 15 m into the floor from the north: the slopes of its two walls overlap inside it. The
// repair removes the notch's points one at a time (its inner corners F6, then F5) until the construction goes
// through, names them in 16255, marks them red and leaves the rows without them; nothing is built.
TEST(KxSlopeConstructionRunTest, OverlappingSlopesRemoveRingPoints)
{
    SlopeRunSite site;
    ASSERT_TRUE(site.built);
    SlopeRunStartPit(site, {{{40, 40, 100.5}},
                            {{60, 40, 100.5}},
                            {{60, 60, 100.5}},
                            {{51, 60, 100.5}},
                            {{51, 45, 100.5}},
                            {{49, 45, 100.5}},
                            {{49, 60, 100.5}},
                            {{40, 60, 100.5}}});
    const std::size_t before = site.input.rows.size();
    const std::int64_t f5 = site.input.rows[4].point, f6 = site.input.rows[5].point;
    const KxSlopeRunResult result = site.Run();
    ASSERT_EQ(result.outcome, KxSlopeRunOutcome::kRemoved);
    EXPECT_EQ(result.redMarks, (std::vector<std::int64_t>{f6, f5}));
    EXPECT_EQ(site.input.rows.size(), before - 2);
    ASSERT_EQ(site.feedback.Questions().size(), 1u);
    EXPECT_EQ(site.feedback.Questions()[0].question.textId, 16255u);
    EXPECT_TRUE(site.feedback.Questions()[0].question.Message().contains(QStringLiteral("Punkte (F6, F5) aus")));
    EXPECT_TRUE(g_slopeRunMade.empty());
    for (const std::int64_t point : result.redMarks)
        for (const KxSlopeRow& row : site.input.rows)
            EXPECT_NE(row.point, point);
    EXPECT_EQ(site.input.rows.front().point, site.input.rows.back().point);
}

// A hole of the model around the floor point F1 (the grid square 35..45): the run asks 16284 whether to go on with a
// ring in the hidden part; "&Abbrechen" ends it there, "&Ja" goes on to the build.
TEST(KxSlopeConstructionRunTest, RingInHiddenPartAsksWhetherToGoOn)
{
    for (const std::int64_t answer : {std::int64_t(-2), std::int64_t(1)}) {
        SlopeRunSite site;
        ASSERT_TRUE(site.built);
        KxPointArray& store = site.project.points;
        std::vector<std::int64_t> ring;
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {35, 35}, {40, 35}, {45, 35}, {45, 40}, {45, 45}, {40, 45}, {35, 45}, {35, 40}, {35, 35}})
            ring.push_back(store.DtmSubset().GetIndex(std::int64_t(y / 5 * 21 + x / 5)) + 1);
        KxRecordingFeedback silent;
        ASSERT_EQ(site.facade->SetPolylineInfo(ring.data(), std::int64_t(ring.size()), 1, silent, 0), 1);
        ASSERT_EQ(site.facade->HideAreaOfPolyline(ring.data(), std::int64_t(ring.size()), 1, 0, silent, 0), 1);
        SlopeRunStartPit(site, kSlopeRunFloor);
        site.feedback.AnswerNext(answer);
        const KxSlopeRunResult result = site.Run();
        ASSERT_FALSE(site.feedback.Questions().empty());
        const KxQuestion& asked = site.feedback.Questions()[0].question;
        EXPECT_EQ(asked.textId, 16284u);
        EXPECT_EQ(asked.picture, 1080u);
        if (answer != 1) {
            EXPECT_EQ(result.outcome, KxSlopeRunOutcome::kStopped);
            EXPECT_EQ(site.feedback.Questions().size(), 1u);
            EXPECT_TRUE(g_slopeRunMade.empty());
        } else {
            EXPECT_NE(result.outcome, KxSlopeRunOutcome::kStopped);
        }
    }
}
