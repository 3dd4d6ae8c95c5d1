// The data of the pipe comparison over three epoch projects with points and pipes: the epochs in time order, the
// point table for each mask with and without the points of some epochs only (pipe points never a row), the
// polylines that may become profiles (pipe lines never), the pipe table, the range check and its messages, the
// locks and user slots that the comparison must leave as it found them, the unit conversions it shares, and the
// extents of the displacement paths against numpy (data/pipecomp/pipe-paths.py).

#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "api/KxPipeFace.h"
#include "geometry/KxRect.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipecomparisontest
{
using kxpipecompfixture::DayCount;
using kxpipecompfixture::EpochProject;
using kxpipecompfixture::Survey;

/// The open projects with the second epoch current, as the wizard finds them when it starts from that project.
std::vector<KxProject*> OpenProjects(std::vector<std::unique_ptr<EpochProject>>& epochs)
{
    // The project in front counts as the current one, so the list runs second, first, third epoch.
    // Rows given to TakeEpochs go by position and must keep the same order.
    return {&epochs[1]->base, &epochs[0]->base, &epochs[2]->base};
}

/// The Projects page's rows for OpenProjects: all ticked, dated.
std::vector<KxEpochRow> DatedRows()
{
    // These dates are deliberately not in time order, which makes TakeEpochs sort. An empty time
    // means midnight: the last row is expected to give 1 January 2021, 0 h.
    return {{true, QStringLiteral("01.07.2020"), QStringLiteral("12:00")},
            {true, QStringLiteral("01.01.2020"), QString()},
            {true, QStringLiteral("01.01.2021"), QString()}};
}

// Reads user slot 2 in store order, points of the pipes included. Comparing two such lists shows a
// changed mark as well as a point added, removed or moved in the store.
std::vector<std::uint64_t> SlotMarks(EpochProject& project)
{
    std::vector<std::uint64_t> marks;
    KxPointArray* points = project.base.GetPointArray();
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        tagPTITEM item;
        points->GetPoint(i, &item);
        marks.push_back(item.userSlots[2]);
    }
    return marks;
}
} // namespace kxpipecomparisontest

using namespace kxpipecomparisontest;

TEST(KxPipeComparison, EpochsInTimeOrderWithTheCurrentProjectAsReference)
{
    // Declared before the comparison and so destroyed after it: the comparison works on plain
    // pointers to these projects and still gives locks back when it ends.
    auto epochs = Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison(OpenProjects(epochs), feedback);
    ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
    const KxEpochSet& points = comparison.Points();
    ASSERT_EQ(points.GetCount(1), 3);
    // Handed over as second, first, third, the projects must come back as first, second, third.
    // From here on an epoch number means the place in time, not the place in the list.
    for (int e = 0; e < 3; ++e)
        EXPECT_EQ(points.GetProject(e, 1), &epochs[static_cast<std::size_t>(e)]->base) << e;
    // The dates of the rows must arrive in the projects themselves. Noon matters here, since the
    // half day enters the interval that velocities are divided by.
    EXPECT_DOUBLE_EQ(epochs[1]->base.GetTime(), DayCount(2020, 7, 1, 12));
    EXPECT_DOUBLE_EQ(epochs[2]->base.GetTime(), DayCount(2021, 1, 1, 0));
    ASSERT_EQ(comparison.BuildPointTable(3), 1);
    EXPECT_EQ(points.GetRefEpoch(), 1) << "the current project is the second epoch";
}

TEST(KxPipeComparison, PointRowsOfEachMaskWithAndWithoutThePointsOfSomeEpochs)
{
    auto epochs = Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison(OpenProjects(epochs), feedback);
    ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
    // Each case: the names without a row, and the partial rows with the epoch that lacks them.
    struct Case
    {
        // The mask is compared with the validity bits of a point. P9 has validity 3 in the second
        // epoch, so it passes mask 3, but fails mask 4 (3 & 4 = 0) and mask 7 (3 & 7 = 3, not 7).
        int mask;
        bool all;
        std::vector<int> missing;
        // One epoch for each name is enough, because P7 and P9 are each lacking in the second
        // epoch alone.
        std::map<int, int> partial; // point number -> epoch without it
    } const cases[] = {
        {3, false, {7}, {}},
        {3, true, {}, {{7, 1}}},
        {4, false, {7, 9}, {}},
        {4, true, {}, {{7, 1}, {9, 1}}},
        {7, false, {7, 9}, {}},
        {7, true, {}, {{7, 1}, {9, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " all " << c.all);
        // Has to come before the build, which reads the setting. The same comparison serves all
        // six cases, so each build must also replace the rows of the one before.
        comparison.SetIncludeAll(c.all);
        ASSERT_EQ(comparison.BuildPointTable(c.mask), 1);
        const KxEpochSet& points = comparison.Points();
        ASSERT_EQ(points.GetRowCount(), 40 - static_cast<std::int64_t>(c.missing.size()));
        // Sized 41 so that the point number is the index; entry 0 stays unused.
        std::vector<bool> seen(41, false);
        for (std::int64_t r = 0; r < points.GetRowCount(); ++r) {
            const QString name = points.GetRowName(r).trimmed();
            // Points of a pipe carry the pipe's name, such as R1_002, so the first letter is
            // enough to tell them from the survey points.
            ASSERT_TRUE(name.startsWith(u'P')) << "pipe points are no rows: " << name.toStdString();
            const int k = name.mid(1).toInt();
            ASSERT_GE(k, 1);
            ASSERT_LE(k, 40);
            seen[static_cast<std::size_t>(k)] = true;
            if (r > 0) {
                // Strictly less than zero checks two things at once: the rows are sorted by the
                // point store's own name order, and no name appears twice.
                EXPECT_LT(KxPointArray::CompareName(points.GetRowName(r - 1), points.GetRowName(r)), 0) << r;
            }
            const auto lacking = c.partial.find(k);
            for (int e = 0; e < 3; ++e) {
                // A gap is marked by -1. Elsewhere the index belongs to that epoch's own store:
                // the second epoch has no P7, so its points from P8 on sit one place lower than in
                // the first, and mixing up epochs would be noticed.
                const std::int64_t expected = lacking != c.partial.end() && lacking->second == e
                                                  ? -1
                                                  : epochs[static_cast<std::size_t>(e)]->Index(name);
                EXPECT_EQ(points.GetPointIndex(r, e), expected) << name.toStdString() << " epoch " << e;
            }
        }
        // Together with the row count and the strict order this fixes the exact set of names: with
        // 38 different rows out of 40 and P7 and P9 absent, the others must be there.
        for (const int k : c.missing)
            EXPECT_FALSE(seen[static_cast<std::size_t>(k)]) << k;
    }
}

TEST(KxPipeComparison, PipeTableHoldsThePipesOfEveryEpochAndNoPipeLineIsAProfile)
{
    auto epochs = Survey();
    epochs[1]->Line(QStringLiteral("L1"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
    // One point of a pipe rules a line out as a profile. L2 starts at the survey point P4 but ends
    // on R1_002, so L1 alone may remain.
    epochs[1]->Line(QStringLiteral("L2"), {QStringLiteral("P4"), QStringLiteral("R1_002")});
    KxRecordingFeedback feedback;
    KxPipeComparison comparison(OpenProjects(epochs), feedback);
    ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
    ASSERT_EQ(comparison.BuildPointTable(7), 1);
    // The current project's lines: R1 and R2 written by the pipe model, then L1 and L2.
    const std::vector<std::int64_t> lines = comparison.Points().GetLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(epochs[1]->base.GetLineName(lines[0]), QStringLiteral("L1"));
    ASSERT_EQ(comparison.GetPipeCount(), 2);
    // The pipe table is the union of names over the epochs. R2 keeps its row although the current
    // project, the second epoch, does not have it.
    EXPECT_EQ(comparison.GetPipeName(0), QStringLiteral("R1"));
    EXPECT_EQ(comparison.GetPipeName(1), QStringLiteral("R2"));
    EXPECT_THROW(comparison.GetPipeName(2), std::invalid_argument);
    for (int e = 0; e < 3; ++e) {
        ASSERT_NE(comparison.GetPipe(e, 0), nullptr) << e;
        EXPECT_EQ(comparison.GetPipe(e, 0)->GetCount(), 20);
    }
    EXPECT_NE(comparison.GetPipe(0, 1), nullptr);
    EXPECT_EQ(comparison.GetPipe(1, 1), nullptr) << "R2 is missing in the second epoch";
    KxProject* project = nullptr;
    // The search runs forward in time and also hands out the project that owns the pipe found.
    EXPECT_EQ(comparison.GetFirstPipe(1, &project), comparison.GetPipe(0, 1));
    EXPECT_EQ(project, &epochs[0]->base);
    KxPipeFace* previous = nullptr;
    EXPECT_EQ(comparison.GetPreviousPipe(1, 2, &previous), &epochs[0]->base) << "the gap of epoch 2 is skipped";
    EXPECT_EQ(previous, comparison.GetPipe(0, 1));
    // Nothing lies before epoch 0. The out pointer still holds the pipe of the call above, so this
    // also checks that it is reset to null and not left stale.
    EXPECT_EQ(comparison.GetPreviousPipe(1, 0, &previous), nullptr);
    EXPECT_EQ(previous, nullptr);
}

TEST(KxPipeComparison, ShiftPositionOnTheBasePipeTakesTheRecordsStationAndShifts)
{
    auto epochs = Survey();
    // The pipe of the last epoch moved 1 m east: placed on the first epoch's pipe, its records lie on that axis.
    epochs[2] = std::make_unique<EpochProject>(QStringLiteral("Versetzt"));
    // P1 lies far from its place in the other epochs. That does no harm here, since rows are
    // matched by name and the test does not call CheckExtents.
    epochs[2]->Add(QStringLiteral("P1"), 0, 0, 0);
    epochs[2]->AddPipe(QStringLiteral("R1"), 1006.0, 2005.0, 310.0, kxpipecompfixture::SurveyRecords(0, 2));
    KxRecordingFeedback feedback;
    KxPipeComparison comparison(OpenProjects(epochs), feedback);
    ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
    ASSERT_EQ(comparison.BuildPointTable(7), 1);
    KxPipeFace& moved = *comparison.GetPipe(2, 0);
    KxPipeFace& base = *comparison.GetPipe(0, 0);
    double own[3], placed[3];
    // A null base leaves the record on its own pipe's axis; the next call puts the same record on
    // the axis of the first epoch's pipe.
    ASSERT_EQ(comparison.GetShiftPosition(4, moved, nullptr, own, 0, nullptr), 1);
    ASSERT_EQ(comparison.GetShiftPosition(4, moved, &base, placed, 0, nullptr), 1);
    // A vertical pipe: the axis point of record 4 (station 5 m) lies 5 m below the head.
    EXPECT_NEAR(own[0], 1006.0, 1e-6);
    // Record 4 has a shift of 0.25 * 2 * 16 = 8 mm along A. The expected values are those of the
    // bare axis, and a tolerance of 1e-6 m would reveal the shift if it were added.
    EXPECT_NEAR(placed[0], 1005.0, 1e-6);
    EXPECT_NEAR(placed[1], 2005.0, 1e-6);
    EXPECT_NEAR(placed[2], 305.0, 1e-6);
    // Records count from 0, so 19 is the last of the 20 and 20 is the first index that must be
    // refused.
    EXPECT_EQ(comparison.GetShiftPosition(20, moved, &base, placed, 0, nullptr), 0) << "no record 20";
}

TEST(KxPipeComparison, NoPointAndNoPipeIsReported)
{
    std::vector<std::unique_ptr<EpochProject>> epochs;
    for (int e = 0; e < 2; ++e) {
        epochs.push_back(std::make_unique<EpochProject>(QStringLiteral("Leer%1").arg(e)));
        // The names differ, A0 and A1, so no point occurs in both epochs and, without
        // SetIncludeAll, no row can arise.
        epochs.back()->Add(QStringLiteral("A%1").arg(e), 0, 0, 0);
    }
    KxRecordingFeedback feedback;
    KxPipeComparison comparison({&epochs[0]->base, &epochs[1]->base}, feedback);
    ASSERT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.01.2020"), {}}, {true, QStringLiteral("01.01.2021"), {}}}), 1);
    EXPECT_EQ(comparison.BuildPointTable(3), 0);
    // An assertion that stops the test, because front() on an empty list below would be undefined.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("DefoDlg"));
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("No points nor pipe displacements were found")));
    // A pipe in both epochs is enough.
    for (auto& p : epochs)
        p->AddPipe(QStringLiteral("R9"), 0, 0, 0, kxpipecompfixture::SurveyRecords(0, 1));
    // The same comparison is built again after the pipes were added, so the build has to read the
    // pipes anew. Success with zero rows shows that either points or pipes will do.
    EXPECT_EQ(comparison.BuildPointTable(3), 1);
    EXPECT_EQ(comparison.Points().GetRowCount(), 0);
    EXPECT_EQ(comparison.GetPipeCount(), 1);
}

TEST(KxPipeComparison, RangeCheckOfTheFirstEpochAgainstEveryLaterOne)
{
    struct Case
    {
        const char* what;
        int mask;
        // Both points of the second project are moved by the same amounts, so its box keeps its
        // size and only its place changes.
        double dx, dz; // where the second epoch lies from the first
        int expected;
        const char* message;
    } const cases[] = {
        {"same place", 7, 0, 0, 1, nullptr},
        {"plan apart", 3, 500, 0, 0, "The plan coordinate ranges"},
        {"plan apart, spatial", 7, 500, 0, 0, "The spatial coordinate ranges"},
        {"heights apart", 4, 0, 50, 0, "The elevation ranges"},
        {"heights apart, plan only", 3, 0, 50, 1, nullptr},
        // The point store's boxes reach 1 mm beyond the points: the first spans -0.001 to 10.001, its thousandth
        // takes it to 10.006001; the second box starts 1 mm before its points.
        {"edge within the thousandth", 3, 10.006, 0, 1, nullptr},
        {"edge beyond the thousandth", 3, 10.0075, 0, 0, "The plan coordinate ranges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EpochProject first(QStringLiteral("Erste")), second(QStringLiteral("Zweite"));
        first.Add(QStringLiteral("A"), 0, 0, 100);
        first.Add(QStringLiteral("B"), 10, 10, 101);
        second.Add(QStringLiteral("A"), c.dx, 0, 100 + c.dz);
        second.Add(QStringLiteral("B"), 10 + c.dx, 10, 101 + c.dz);
        KxRecordingFeedback feedback;
        KxPipeComparison comparison({&first.base, &second.base}, feedback);
        ASSERT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.01.2020"), {}}, {true, QStringLiteral("01.01.2021"), {}}}), 1);
        // Runs straight after TakeEpochs, without a point table. In the two edge cases the second
        // box starts at 10.006 - 0.001 = 10.005, below the limit of 10.006001, and at 10.0075 -
        // 0.001 = 10.0065, above it.
        EXPECT_EQ(comparison.CheckExtents(c.mask, 4711), c.expected);
        // A null message marks the cases that pass; they must not ask the user anything.
        if (!c.message) {
            EXPECT_TRUE(feedback.Questions().isEmpty());
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.helpId, 4711u);
        const QString message = feedback.Messages().front();
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Zweite\n"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("first project Erste"))) << message.toStdString();
    }
}

TEST(KxPipeComparison, ProjectsGetTheirLocksBackAndKeepTheirUserSlots)
{
    auto epochs = Survey();
    // Locked before the comparison exists, so that its constructor meets a lock it did not take
    // and must not release.
    epochs[2]->base.LockEdit(1); // held by another task
    const auto before = SlotMarks(*epochs[0]);
    {
        KxRecordingFeedback feedback;
        KxPipeComparison comparison(OpenProjects(epochs), feedback);
        // The lock is already there after construction, before TakeEpochs is called.
        EXPECT_EQ(epochs[0]->IsLocked(), 1);
        EXPECT_EQ(epochs[1]->IsLocked(), 0) << "the current project stays free";
        ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
        comparison.SetIncludeAll(true);
        ASSERT_EQ(comparison.BuildPointTable(7), 1);
        // Checked while the comparison is still alive, so a mark overwritten during the build and
        // put back only at the end would be found.
        EXPECT_EQ(SlotMarks(*epochs[0]), before);
    }
    // The closing brace above destroyed the comparison, and that alone releases the locks it took.
    EXPECT_EQ(epochs[0]->IsLocked(), 0);
    EXPECT_EQ(epochs[1]->IsLocked(), 0);
    EXPECT_EQ(epochs[2]->IsLocked(), 1) << "the other task's lock stays";
}

TEST(KxPipeComparison, UnitConversionsOfDisplacementsAndVelocities)
{
    constexpr unsigned pipe = KxCompareLists::kPipeUnitTexts;
    QString text;
    // The third argument 0 asks for a plain displacement: the 100 days are ignored and 0.001 m
    // becomes 1 mm. With 1 the value is divided by the interval, as below.
    EXPECT_DOUBLE_EQ(KxCompareLists::ConvertDisplacement(0.001, 100, 0, 0, 3, &text, 6, true, false, pipe), 1.0);
    EXPECT_EQ(text, QStringLiteral("1.000000 mm"));
    // 10 mm in half a year is 20 mm a year.
    EXPECT_NEAR(KxCompareLists::ConvertDisplacement(0.010, 182.625, 1, 0, 6, &text, 2, true, true, pipe), 20.0, 1e-12);
    // A year counts 365.25 days: 182.625 / 365.25 = 0.5, and 10 mm / 0.5 = 20 mm a year.
    EXPECT_EQ(text, QStringLiteral("20.00 mm/y (3D)"));
    EXPECT_DOUBLE_EQ(KxCompareLists::ConvertDisplacement(0.010, 0, 1, 0, 6, nullptr, 2, false, false, pipe), 10.0)
        << "no interval: no division";
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 0, 3, true, pipe), QStringLiteral("mm/d"));
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 0, 3, false, pipe), QStringLiteral("Millimeters / Days"));
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 1, 5, true, pipe), QStringLiteral("cm/mt"));
    EXPECT_DOUBLE_EQ(KxEpochDiagramOps::ToPlanLength(25, 0, 1), 2.5) << "25 mm at 1:1 are 2.5 cm";
}

TEST(KxPipeComparison, NiceStepsOfTheValueAxes)
{
    struct Case
    {
        double value;
        int unit;
        double step;
        int decimals;
    } const cases[] = {
        {30, 0, 200, 0}, {0.01, 0, 0.1, 1}, {0.06, 0, 0.25, 2}, {0.6, 0, 2.5, 1},
        {126, 0, 1000, 0}, {1e6, 0, 1000, 0}, {300, 1, 200, 0}, {30, 4, 0.1, 1},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that fails to set the decimals is caught.
        int decimals = -1;
        // Values of 126 and of one million both give 1000, the largest step in the table. The
        // decimals are the digits the step needs to be written exactly: 0.25 takes two, 2.5 takes
        // one.
        EXPECT_DOUBLE_EQ(KxPipeSheetOps::GetNiceStep(c.value, c.unit, &decimals), c.step) << c.value << ' ' << c.unit;
        EXPECT_EQ(decimals, c.decimals) << c.value << ' ' << c.unit;
    }
}

TEST(KxPipeComparison, PathExtentsOfThePointsEqualNumpyAndThePipesFollowTheirFirstRecord)
{
    auto epochs = Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison(OpenProjects(epochs), feedback);
    ASSERT_EQ(comparison.TakeEpochs(DatedRows()), 1);
    // Keeps the rows of P7 and P9, whose paths skip the second epoch.
    comparison.SetIncludeAll(true);
    comparison.SetVectorUnits(1, 0, 6); // mm per year
    ASSERT_EQ(comparison.BuildPointTable(7), 1);
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-paths.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int cases = 0;
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(u' ');
        // Lines without a name and six numbers are passed over. The count after the loop makes
        // sure that a changed file format cannot skip its way to success.
        if (w.size() != 7) continue;
        const std::int64_t row = comparison.Points().FindRow(w[0]);
        ASSERT_GE(row, 0) << w[0].toStdString();
        const KxRect plan = comparison.GetPointPathExtent(row, false);
        const KxRect height = comparison.GetPointPathExtent(row, true);
        // The order must match the columns of the data file: plan left, right, bottom, top, then
        // height bottom and top.
        const double got[] = {plan.left, plan.right, plan.bottom, plan.top, height.bottom, height.top};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], w[k + 1].toDouble(), 1e-6) << w[0].toStdString() << ' ' << k;
        // A height path has no sideways part, so its box has no width and sits at 0.
        EXPECT_EQ(height.left, 0);
        EXPECT_EQ(height.right, 0);
        ++cases;
    }
    EXPECT_EQ(cases, 5);
    // The pipes of the site share their head: a record's place on the first epoch's pipe is its place on its own.
    // R2 is missing in the second epoch, so its one change runs from the first epoch to the last.
    const double years[] = {0, 182.5 / 365.25, 366 / 365.25};
    for (int row = 0; row < 2; ++row) {
        std::vector<std::array<double, 3>> heads;
        std::vector<double> at;
        for (int e = 0; e < 3; ++e)
            if (KxPipeFace* pipe = comparison.GetPipe(e, row)) {
                std::array<double, 3> p{};
                ASSERT_EQ(pipe->GetShiftPoint(0, p.data(), 1, nullptr), 1);
                heads.push_back(p);
                // Kept in step with heads, so a skipped epoch leaves no hole. The years count from
                // 1 January 2020: 182 days to 1 July plus half a day, and 366 days for the leap
                // year.
                at.push_back(years[e]);
            }
        ASSERT_EQ(heads.size(), row == 0 ? 3u : 2u);
        // The path starts at the origin, so the box begins as the single point 0, 0 and contains
        // it even if the path runs to one side.
        double sx = 0, sy = 0, xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        for (std::size_t i = 1; i < heads.size(); ++i) {
            // Velocities are added up, not displacements. For R1 the shift along A grows by 5 mm
            // per epoch: 5 mm in 182.5 days is 10.007 mm a year, 5 mm in the next 183.5 days is
            // 9.952. For R2 there is one step, 20 mm in 366 days, or 19.959 mm a year.
            sx += (heads[i][0] - heads[i - 1][0]) * 1000 / (at[i] - at[i - 1]);
            sy += (heads[i][1] - heads[i - 1][1]) * 1000 / (at[i] - at[i - 1]);
            // The box takes in each partial sum, not just the end, since a path may turn back.
            xMin = std::min(xMin, sx), xMax = std::max(xMax, sx);
            yMin = std::min(yMin, sy), yMax = std::max(yMax, sy);
        }
        const KxRect box = comparison.GetPipePathExtent(row, false);
        // Guards against an empty success: if the heads did not move, a box of zeros would pass
        // the four checks below.
        EXPECT_GT(xMax - xMin + yMax - yMin, 1.0) << "the heads move by millimetres a year";
        EXPECT_NEAR(box.left, xMin, 1e-6) << row;
        EXPECT_NEAR(box.right, xMax, 1e-6) << row;
        EXPECT_NEAR(box.bottom, yMin, 1e-6) << row;
        EXPECT_NEAR(box.top, yMax, 1e-6) << row;
    }
}
