// The base of the cross-section editing dialogs: line codes and labels, free Elling sub-numbers, the station text of
// horizons in use, the picked masks and the reference modes, and the preview builders (the new point between its
// neighbours, the vertical ray, the intersection labels and the parallels, these against OGR's Distance).

#include "profile/ui/KxEditProfDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPointInfosDecision.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kxeditprofdialogtest
{

/// A dialog of the family without a window, whose current line a test sets.
class KxBareEditProfDialog : public KxEditProfDialog
{
public:
    // Without a parent, sheet, template and document no window comes up. That is enough for the
    // parsing and label methods, which work on the members alone.
    KxBareEditProfDialog() : KxEditProfDialog(nullptr, nullptr, 0, nullptr) {}
    // Sets the line that GetLineLabel falls back to when it is given no valid one.
    void SetLine(int lineNo, int lineSub)
    {
        m_iLineNo = lineNo;
        m_iLineSub = lineSub;
    }
    // The text that ParseLineCode takes apart.
    void SetRefLine(const QString& text) { m_strRefLine = text; }
};

/// A cross section of the points (offset, elevation), all on horizon 0 or all on one Elling line.
std::unique_ptr<KxProfile> Section(const std::vector<KxPoint>& points, int position = 0, int line = 1)
{
    auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 100.0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        tag_OBJINFO info;
        // Only a position above 0 gets an Elling code, with the points numbered from 1 along the
        // line. Otherwise the point is added without object information, which puts it on horizon
        // 0.
        if (position > 0) KxObjectTypes::GetEllingCode(position, line, static_cast<int>(k) + 1, &info);
        // The y of the given point is the elevation and goes in fourth place. The 100.0 between
        // the two is the station, the same as that of the profile.
        profile->AddPoint(QStringLiteral("P%1").arg(k), points[k].x, 100.0, points[k].y, position > 0 ? &info : nullptr,
                          7);
    }
    return profile;
}

/// A plan that answers only its data box.
class KxBoxProfileSet : public KxProfileSet
{
public:
    explicit KxBoxProfileSet(KxRect box) : m_box(box) {}
    unsigned GetPlanType() const override { return 2; }
    QString GetPlanName() const override { return QStringLiteral("km 0+100"); }
    int NeedRedraw() override { return 0; }
    int Draw(KxDrawSheet*) override { return 1; }
    void GetPlanSize(double* width, double* height) const override { *width = *height = 10.0; }
    int IsAdditionalItem(const tagDRAWDESC*) const override { return 0; }
    int HasPtrStatus() const override { return 1; }
    int PtrToMem() override { return 1; }
    void Undo() override {}
    void Redo() override {}
    int CanRedo() const override { return 0; }
    KxUndoMemory* GetUndo() override { return nullptr; }
    // The frame that the ray preview is cut off at. The rest of the class only satisfies the
    // interface with fixed answers.
    int GetMinMaxValues(KxRect* box) override
    {
        *box = m_box;
        return 1;
    }

private:
    KxRect m_box;
};

// Seventeen significant digits carry a double through text without loss, so the oracle works on
// exactly the values the test holds.
QString Coordinates(const std::vector<KxPoint>& points)
{
    QStringList values;
    for (const KxPoint& p : points)
        values << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return values.join(u' ');
}

// Each vertex takes four doubles in the slots of the element, x and y first, hence the step of 4:
// vertex 2 is read from d[8] and d[9].
std::vector<KxPoint> Vertices(const tagDRAWDESC* e)
{
    std::vector<KxPoint> points;
    const double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < KxDrawBase::GetVertexCount(e); ++i)
        points.emplace_back(d[4 * i], d[4 * i + 1]);
    return points;
}

class KxEditProfDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { m_services.emplace(); }
    void TearDown() override { m_services.reset(); }

    // Optional, so that the services start in SetUp and end in TearDown. A derived fixture can
    // then close its dialog while they are still there.
    std::optional<kxeditproftest::KxProfileServicesScope> m_services;
};
} // namespace kxeditprofdialogtest

using namespace kxeditprofdialogtest;

// ---- Line identity ----------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, LineCodesGiveLineNumberAndSubNumber)
{
    // Horizons give a positive number and the sub-number -1. Elling lines give a negative number,
    // with the sub-number 1 when none is written: EP02 is -2 and 1, EP02_3 is -2 and 3. An unknown
    // prefix or "*" gives 0, while an empty text or a wrong number of digits gives 100.
    struct Case
    {
        const char* text;
        int lineNo, lineSub;
    } const cases[] = {
        {"HZ07", 7, -1}, {"EP02", -2, 1}, {"EP02_3", -2, 3}, {"EP01_12", -1, 12}, {"XY12", 0, -1},
        {"*", 0, -1},    {"", 100, -1},   {"HZ1", 100, -1},  {"HZ123", 100, -1},
    };
    KxBareEditProfDialog dialog;
    for (const Case& c : cases) {
        dialog.SetRefLine(QString::fromLatin1(c.text));
        // No case expects 55, so an output that the method leaves untouched fails the check.
        int lineNo = 55;
        int lineSub = 55;
        dialog.ParseLineCode(&lineNo, &lineSub);
        EXPECT_EQ(lineNo, c.lineNo) << c.text;
        EXPECT_EQ(lineSub, c.lineSub) << c.text;
    }
}

TEST_F(KxEditProfDialogTest, LineLabelsInShortAndLongFormFallBackToTheCurrentLine)
{
    // The sign of the line number chooses between EP and HZ. The numbers 100 and -100 name no line
    // and take the current one, so 100 in long form becomes "Elling-Linie EP04 (2)". A sub-number
    // of 0 is left out, as in EP07.
    struct Case
    {
        int longForm, lineNo, lineSub;
        const char* label;
    } const cases[] = {
        {0, -2, 3, "EP02_3"},
        {1, -2, 3, "Elling-Linie EP02 (3)"},
        {1, 5, -1, "Horizontlinie HZ05"},
        {0, 5, -1, "HZ05"},
        {0, -7, 0, "EP07"},
        {1, 100, -1, "Elling-Linie EP04 (2)"},
        {0, -100, -1, "EP04_2"},
    };
    KxBareEditProfDialog dialog;
    dialog.SetLine(-4, 2);
    for (const Case& c : cases)
        EXPECT_EQ(dialog.GetLineLabel(c.longForm, c.lineNo, c.lineSub), QString::fromUtf8(c.label)) << c.label;
}

TEST_F(KxEditProfDialogTest, TheFreeEllingSubNumberIsTheSmallestNotInUse)
{
    // The numbers count from 1 and need no order: 3, 1, 2, 5 leaves 4, and a lone 2 leaves 1.
    struct Case
    {
        std::vector<std::int64_t> used;
        int free;
    } const cases[] = {{{1, 2}, 3}, {{1, 3}, 2}, {{}, 1}, {{2}, 1}, {{3, 1, 2, 5}, 4}};
    for (const Case& c : cases) {
        KxIntArray used;
        for (std::int64_t value : c.used)
            used.Add(value);
        EXPECT_EQ(KxEditProfDialog::FreeEllingSub(used), c.free) << c.used.size();
    }
}

TEST_F(KxEditProfDialogTest, ThirteenStationsInUseAreListedAsTwelveAndDots)
{
    // 12 and 13 lie on both sides of the limit. Twelve stations fill twelve lines, thirteen give
    // twelve lines and the dots, and twenty give the same thirteen lines.
    for (const int count : {1, 12, 13, 20}) {
        std::vector<double> stations;
        for (int k = 0; k < count; ++k)
            stations.push_back(100.0 + 20.0 * k);
        const QStringList lines =
            KxEditProfDialog::UsedStationsText(stations, nullptr).split(u'\n', Qt::SkipEmptyParts);
        const int listed = std::min(count, KxEditProfDialog::kListedStations);
        ASSERT_EQ(lines.size(), listed + (count > listed ? 1 : 0)) << count;
        EXPECT_TRUE(lines[0].contains(QStringLiteral("100"))) << lines[0].toStdString();
        // Compares two truth values, so dots after a complete list fail just as missing dots after
        // a shortened one.
        EXPECT_EQ(lines.last() == QStringLiteral("..."), count > listed) << count;
    }
}

// ---- Picking ------------------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, ThePickedMaskIsTheOneOfTheShortestCount)
{
    // The entries count the picked point from the left (L), from the right (R) and from the axis
    // (A), and the smallest count wins. Among -2, -1, 1, 3 the point at 1 is L3, R2 and A1, so A1
    // is taken.
    struct Case
    {
        std::vector<double> offsets;
        double picked;
        QStringList entries;
        const char* mask;
    } const cases[] = {
        // On the axis: L n, R m and A; A wins.
        {{-3, -2, -1, 0, 1, 2}, 0.0, {"L4", "R3", "A"}, "A"},
        // Third from the left, second from the right, first right of the axis.
        {{-2, -1, 1, 3}, 1.0, {"L3", "R2", "A1"}, "A1"},
        // Equal left and right counts with the axis count not smaller: the right mask.
        {{1, 2, 3}, 2.0, {"L2", "R2", "A2"}, "R2"},
        {{-4, -3, -2, 5}, -4.0, {"L1", "R4", "3A"}, "L1"},
    };
    for (const Case& c : cases) {
        std::vector<KxPoint> points;
        for (double x : c.offsets)
            points.emplace_back(x, 10.0);
        auto profile = Section(points);
        const auto at = std::find(c.offsets.begin(), c.offsets.end(), c.picked) - c.offsets.begin();
        // The point is handed over by its mask from the left, which is its index plus 1. In the
        // first case the offset 0 has index 3 and becomes L4.
        const QString text = QStringLiteral("L%1").arg(at + 1);
        int selected = -1;
        const QStringList entries = KxEditProfDialog::PointComboEntries(*profile, 0, -1, text, &selected);
        EXPECT_EQ(entries, c.entries) << c.mask;
        const QString picked = KxEditProfDialog::PickMask(0, entries[0], entries[1], entries[2], QString(), QString());
        EXPECT_EQ(picked, QString::fromLatin1(c.mask));
    }
    // With 1 as the first argument the masks of an Elling line are compared, counted from its
    // start (S) and its end (E). The smaller count wins here, and the tie of S3 and E3 below goes
    // to the end.
    EXPECT_EQ(
        KxEditProfDialog::PickMask(1, QString(), QString(), QString(), QStringLiteral("S2"), QStringLiteral("E4")),
        QStringLiteral("S2"));
    EXPECT_EQ(
        KxEditProfDialog::PickMask(1, QString(), QString(), QString(), QStringLiteral("S3"), QStringLiteral("E3")),
        QStringLiteral("E3"));
}

TEST_F(KxEditProfDialogTest, AnEllingLineOffersOnlyItsStartAndEndMasks)
{
    // Position 3 is addressed by the line number -3 below. The last of its three points is the
    // third from the start and the first from the end.
    auto profile = Section({{-2, 1}, {0, 3}, {2, 1}}, 3, 1);
    int selected = -1;
    const QStringList entries = KxEditProfDialog::PointComboEntries(*profile, -3, 1, QStringLiteral("E1"), &selected);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("S3"), QStringLiteral("E1")}));
    // The text passed in was E1, so the second entry is the one preselected.
    EXPECT_EQ(selected, 1);
}

TEST_F(KxEditProfDialogTest, ZuPunktForcesUeberPunktAndLeavingItFallsBack)
{
    // Distance mode 2 forces elevation mode 2. With another distance mode, elevation mode 2 falls
    // back to 1 if there is an axis elevation and to 0 if not, while the modes 0 and 1 stay as
    // they are.
    struct Case
    {
        int distMode, elevMode;
        bool axisElevation;
        int result;
    } const cases[] = {
        {2, 0, true, 2}, {2, 1, false, 2}, {0, 2, true, 1},  {0, 2, false, 0},
        {1, 2, true, 1}, {0, 1, true, 1},  {0, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxEditProfDialog::AdjustElevMode(c.distMode, c.elevMode, c.axisElevation), c.result)
            << c.distMode << c.elevMode << c.axisElevation;
    EXPECT_EQ(KxEditProfDialog::ElevModes(2, true), std::vector<int>{2});
    EXPECT_EQ(KxEditProfDialog::ElevModes(0, true), (std::vector<int>{0, 1}));
    EXPECT_EQ(KxEditProfDialog::ElevModes(1, false), std::vector<int>{0});
    EXPECT_EQ(KxEditProfDialog::DistModes(false), (std::vector<int>{0, 2}));
    EXPECT_EQ(KxEditProfDialog::DistModes(true), (std::vector<int>{0, 1, 2}));
    // The wanted mode 1 is not among those offered, so the first one is taken.
    EXPECT_EQ(KxEditProfDialog::ChooseMode({0, 2}, 1), 0);
}

// ---- Previews -----------------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, AHorizonPointLeftOrRightOfAllPointsJoinsTheNearestEnd)
{
    auto profile = Section({{-2, 10}, {0, 11}, {3, 10}});
    // The preview has three vertices: left neighbour, new point, right neighbour. At an end the
    // new point stands in for the missing neighbour, so -5 gives (-5, 9) twice and then (-2, 10).
    struct Case
    {
        KxPoint point;
        std::vector<KxPoint> vertices;
        int notAdjacent;
    } const cases[] = {
        {{-5, 9}, {{-5, 9}, {-5, 9}, {-2, 10}}, 0},
        {{6, 9}, {{3, 10}, {6, 9}, {6, 9}}, 1},
        {{1, 12}, {{0, 11}, {1, 12}, {3, 10}}, 1},
    };
    for (const Case& c : cases) {
        // Tells whether the new point misses the reference point L1 at -2. The point at -5
        // connects to it and gives 0. The one at 6 connects to offset 3, and the one at 1 lies
        // between 0 and 3, so both give 1.
        int notAdjacent = -1;
        tagDRAWDESC* e = KxEditProfDialog::BuildInsertPreview(nullptr, profile.get(), 0, -1, QStringLiteral("L1"),
                                                              &c.point, 0, &notAdjacent);
        ASSERT_NE(e, nullptr);
        const std::vector<KxPoint> vertices = Vertices(e);
        ASSERT_EQ(vertices.size(), c.vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_DOUBLE_EQ(vertices[i].x, c.vertices[i].x) << c.point.x << " vertex " << i;
            EXPECT_DOUBLE_EQ(vertices[i].y, c.vertices[i].y) << c.point.x << " vertex " << i;
        }
        EXPECT_EQ(notAdjacent, c.notAdjacent) << c.point.x;
        // The element belongs to the caller and is not a C++ object to delete, so each pass of the
        // loop gives it back here.
        KxDrawBase::FreeElement(e);
    }
    // A default-constructed point counts as not set. There is then nothing to preview, and the
    // result is null.
    const KxPoint unset;
    EXPECT_EQ(
        KxEditProfDialog::BuildInsertPreview(nullptr, profile.get(), 0, -1, QStringLiteral("L1"), &unset, 0, nullptr),
        nullptr);
}

TEST_F(KxEditProfDialogTest, AVerticalRayCrossesTheWholeFrame)
{
    // The ray is drawn 0.1 beyond this frame, so it ends at 94.9 and 108.1 and not at 95 and 108.
    KxBoxProfileSet set(KxRect(-10.0, 95.0, 12.0, 108.0));
    const double slope = KxEditProfDialog::GetInclination(QStringLiteral("1:0"));
    // A vertical line has no finite slope. The text "1:0" yields a value of at least 1e20 in its
    // place, which the preview has to treat as vertical.
    ASSERT_GE(std::fabs(slope), 1e20);
    const KxPoint start(2.5, 100.0);
    const std::vector<KxPoint> ray =
        KxEditProfDialog::LinePreviewPoints(nullptr, 0, -1, 1, 1, 0.0, 0.0, slope, QString(), &start, 0, &set, nullptr);
    // The two ends on the frame stand at 0 and 3, with two points between them. The slope check
    // below uses those at 1 and 2.
    ASSERT_EQ(ray.size(), 4u);
    for (const KxPoint& p : ray)
        EXPECT_DOUBLE_EQ(p.x, 2.5);
    EXPECT_DOUBLE_EQ(ray.front().y, 94.9);
    EXPECT_DOUBLE_EQ(ray.back().y, 108.1);
    // Two down on three across to the right, so the slope is -2/3 and each metre of height takes
    // 1.5 m sideways.
    const std::vector<KxPoint> sloped = KxEditProfDialog::LinePreviewPoints(
        nullptr, 0, -1, 1, 1, 0.0, 0.0, KxEditProfDialog::GetInclination(QStringLiteral("- (2 : 3)")), QString(),
        &start, 1, &set, nullptr);
    ASSERT_EQ(sloped.size(), 4u);
    EXPECT_NEAR((sloped[2].y - sloped[1].y) / (sloped[2].x - sloped[1].x), -2.0 / 3.0, 1e-12);
    // Backwards the ray leaves the frame through the top (the left edge lies above it), forwards through the
    // bottom (before the right edge).
    EXPECT_NEAR(sloped.front().x, 2.5 - 8.1 * 1.5, 1e-9);
    // From 100 up to 108.1 is 8.1, which takes 12.15 to the left and ends at -9.65, just inside
    // the left edge at -10.
    EXPECT_NEAR(sloped.front().y, 108.1, 1e-9);
    // From 100 down to 94.9 is 5.1, which takes 7.65 to the right and ends at 10.15, before the
    // right edge at 12.
    EXPECT_NEAR(sloped.back().x, 2.5 + 5.1 * 1.5, 1e-9);
    EXPECT_NEAR(sloped.back().y, 94.9, 1e-9);
}

TEST_F(KxEditProfDialogTest, IntersectionLabelsCountFromBothEnds)
{
    // The first number is the index plus 1 and the second the count minus the index. The same
    // point is thus named from both ends, and for three points the two numbers add up to 4.
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(0, 3), QStringLiteral("1SP/SP3"));
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(1, 3), QStringLiteral("2SP/SP2"));
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(2, 3), QStringLiteral("3SP/SP1"));
    struct Case
    {
        // A number before SP gives the direction -1 and a number after it gives 1, in either case
        // of letters. The index is the number less 1, so 12 becomes 11. A text that does not fit
        // returns 0 with the index -1 and the direction 0.
        const char* text;
        int result, index, dir;
    } const cases[] = {{"12SP", 1, 11, -1}, {"SP12", 1, 11, 1}, {"sp1", 1, 0, 1},
                       {"SP", 0, -1, 0},    {"XSP", 0, -1, 0},  {"SPX", 0, -1, 0}};
    for (const Case& c : cases) {
        // Preset to a value that no case expects, so the outputs must also be written when the
        // text is refused.
        int index = 5;
        int dir = 5;
        EXPECT_EQ(KxEditProfDialog::ParseIntersectionLabel(QString::fromLatin1(c.text), &index, &dir), c.result)
            << c.text;
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(dir, c.dir) << c.text;
    }
    int selected = -1;
    // Index 0 in direction 1 is the first point from the far end: SP1, which among three is also
    // 3SP. The entry in the asked direction is selected.
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(0, 1, 3, QString(), &selected),
              (QStringList{QStringLiteral("3SP"), QStringLiteral("SP1")}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(0, -1, 3, QString(), &selected),
              (QStringList{QStringLiteral("1SP"), QStringLiteral("SP3")}));
    EXPECT_EQ(selected, 0);
    // Index 3 does not exist among three intersections. The given text is then the only entry and
    // is not lost.
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(3, -1, 3, QStringLiteral("4SP"), &selected),
              QStringList{QStringLiteral("4SP")});
}

TEST_F(KxEditProfDialogTest, ParallelsLieAtTheValueOnTheSideOfTheirLineByOgr)
{
    // The lines in the first two cases run on horizon 0, the third on Elling position 2. The sign
    // of the value and the kind of line together decide the side.
    struct Case
    {
        std::vector<KxPoint> line;
        int position;
        double value;
        /// +1: the parallel lies left of the line's direction, -1 right.
        int side;
    } const cases[] = {
        // A horizon takes -value: above (left of its run from left to right) for a positive value. The lines turn
        // towards the parallel's side, where each vertex of the parallel is met by both its neighbours' offsets
        // (on the other side a mitred vertex lies farther from the corner).
        {{{-6, 103}, {-2, 101.5}, {0, 101}, {3, 101.2}, {7, 102.5}}, 0, 0.5, 1},
        {{{-6, 100}, {-2, 101.5}, {0, 102}, {3, 101}, {7, 99.5}}, 0, -0.25, -1},
        // An open Elling line takes +value: right of its direction.
        {{{-4, 98}, {-3, 100}, {0, 100.5}, {2, 99}}, 2, 0.75, -1},
    };
    QStringList arguments;
    // Kept until after the oracle has run, because the side is checked on the same points that it
    // measured.
    std::vector<std::vector<KxPoint>> parallels;
    for (const Case& c : cases) {
        auto profile = Section(c.line, c.position, 1);
        const int lineNo = c.position > 0 ? -c.position : 0;
        parallels.push_back(KxEditProfDialog::LinePreviewPoints(profile.get(), lineNo, 1, 0, 0, c.value, 0.0, 0.0,
                                                                QString(), nullptr, 0, nullptr, nullptr));
        ASSERT_GE(parallels.back().size(), 2u);
        // Two arguments for each case, the line and then its parallel. The oracle answers such a
        // pair with one row.
        arguments << Coordinates(c.line) << Coordinates(parallels.back());
    }
    QString missing, error;
    // One run for all cases, since starting the interpreter is the slow part.
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profedit/parallel_distance_oracle.py")), arguments, missing, error);
    // A missing tool skips the test, whereas an error from the oracle that did run fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        // One distance for each vertex of the parallel, which is why the number of values is
        // compared with the number of vertices.
        const QStringList distances = rows[qsizetype(k)].split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(distances.size(), qsizetype(parallels[k].size()));
        // A distance has no sign, so this cannot tell a parallel on the wrong side. The cross
        // product below does that.
        for (const QString& distance : distances)
            EXPECT_NEAR(distance.toDouble(), std::fabs(c.value), 1e-9) << k;
        // The side: the first vertex against the first segment.
        const KxPoint& a = c.line[0];
        const KxPoint& b = c.line[1];
        const KxPoint& p = parallels[k][0];
        // Positive when p lies left of the direction from a to b. The value is the segment's
        // length times the distance of p: about 4.27 × 0.5 = 2.14 in the first case, where the
        // left side is expected.
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        EXPECT_GT(cross * c.side, 0.0) << k;
    }
}

// ---- The station list over the document's plans -------------------------------------------------------------------

namespace kxeditprofdialogtest
{
// Used both for registering the template and for creating the dialogs, and the two have to agree.
constexpr unsigned kStationTemplate = 4893;

/// A cross-section plan of a run (id) along an alignment at a station, holding its profiles.
class KxRunProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    // The id is the run the plan belongs to. The station list shows plans that share it and the
    // alignment with the open one, and a 0 means no run.
    KxRunProfileSet(QString name, int id, QString axis, double station)
        : m_name(std::move(name)), m_id(id), m_axis(std::move(axis)), m_station(station)
    {}
    QString GetPlanName() const override { return m_name; }
    int GetID() const override { return m_id; }
    int GetType() const override { return kCrossSections; }
    unsigned GetPlanType() const override { return 2; }
    QString GetAxisName() const override { return m_axis; }
    double GetStation() const override { return m_station; }
    std::int64_t GetProfileCount() const override { return static_cast<std::int64_t>(profiles.size()); }
    KxProfile* GetProfile(std::int64_t index) const override
    {
        // An index outside the range gives null, as when a plan without profiles is asked for its
        // first.
        return index >= 0 && index < GetProfileCount() ? profiles[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int GetGradientOffset(double* offset) const override
    {
        // A negative offset stands for no gradient line. The result is then 0 and the caller's
        // value stays untouched.
        if (gradient < 0.0) return 0;
        *offset = gradient;
        return 1;
    }
    /// The point of the distance and the elevation as they are given.
    int CalcNewPoint(double dist, double elev, int, int, KxProfile*, int, int, const QString&, KxReports*,
                     KxPoint* point) override
    {
        *point = KxPoint(dist, elev);
        return 1;
    }
    // The plan owns its profiles, and GetProfile lends out plain pointers that are valid as long
    // as the plan is.
    std::vector<std::unique_ptr<KxProfile>> profiles;
    /// The offset of a road surface's gradient line, below 0 for none.
    double gradient = -1.0;

private:
    QString m_name;
    int m_id;
    QString m_axis;
    double m_station;
};

/// A dialog of the family on the station template, whose line settings a test sets.
class KxStationTestDialog : public KxEditProfDialog
{
public:
    // Takes the profile directly, in place of having the user pick one. It may be null for tests
    // that need no profile.
    KxStationTestDialog(KxDrawSheet* sheet, KxDrawDoc* doc, KxProfile* profile)
        : KxEditProfDialog(nullptr, sheet, kStationTemplate, doc)
    {
        m_pProfile = profile;
    }
    // Turns on the check of whether the line is in use and asks for a horizon, which is line kind
    // 0. CollectStations then looks through the target stations for it.
    void CheckHorizon(int horizon)
    {
        m_bCheckUsage = 1;
        m_iLineKind = 0;
        m_iHorNo = horizon;
    }
    // The same check for an Elling position, which is line kind 1.
    void CheckPosition(int position)
    {
        m_bCheckUsage = 1;
        m_iLineKind = 1;
        m_iPosNo = position;
    }
    const QString& SelectionFile() const { return m_strSelFile; }
    // Writes only the members. The combo boxes follow when InitModeCombos(1) is called afterwards.
    void SetModes(int distMode, int elevMode, const QString& refLine, const QString& refMask, KxPoint last)
    {
        m_iDistMode = distMode;
        m_iElevMode = elevMode;
        m_strRefLine = refLine;
        m_strRefMask = refMask;
        m_LastPoint = last;
    }
    using KxDrawDialog::OnFocus;
    int ElevMode() const { return m_iElevMode; }
    int UsesRefPoint() const { return m_bUseRefPoint; }
    QString Dist() const { return m_strDist; }
    QString Elev() const { return m_strElev; }
    QString RefMask() const { return m_strRefMask; }
};

// Adds a document with plans and a real dialog window to the services of the base fixture. A test
// adds its plans with AddPlan, sets the checks of the sheet list if it needs any, and only then
// calls Open, because the dialog fills its list while it is created.
class KxEditProfStationsTest : public KxEditProfDialogTest
{
protected:
    void SetUp() override
    {
        KxEditProfDialogTest::SetUp();
        kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        // Holds the controls that these tests touch. It must be registered before Open, which
        // creates the dialog from this number.
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kStationTemplate, u"Profil bearbeiten")
                                                        .size(160, 190)
                                                        .label(int(KxEditProfDialog::kStationPlaceholder), u"")
                                                        .at(5, 5, 150, 100)
                                                        .label(int(KxEditProfDialog::kCheckedCountText), u"")
                                                        .at(5, 110, 150, 10)
                                                        .dropList(int(KxEditProfDialog::kDistModeCombo))
                                                        .at(5, 140, 70, 60)
                                                        .dropList(int(KxEditProfDialog::kElevModeCombo))
                                                        .at(80, 140, 70, 60)
                                                        .edit(int(KxEditProfDialog::kRefLineEdit))
                                                        .at(5, 155, 40, 12)
                                                        .dropList(int(KxEditProfDialog::kRefMaskCombo))
                                                        .at(50, 155, 40, 60)
                                                        .edit(int(KxEditProfDialog::kDistEdit))
                                                        .at(5, 170, 40, 12)
                                                        .edit(int(KxEditProfDialog::kElevEdit))
                                                        .at(50, 170, 40, 12)
                                                        .defButton(IDOK, u"OK")
                                                        .at(5, 125, 50, 14));
    }
    void TearDown() override
    {
        // The dialog refers to the document and uses the services, so it has to go before the base
        // fixture ends them.
        dialog.reset();
        KxEditProfDialogTest::TearDown();
    }
    /// A plan on its own sheet with one profile of the alignments `axes` holding the points (offset, code).
    KxRunProfileSet* AddPlan(const QString& name, int id, const QString& axis, double station,
                             const std::vector<std::pair<double, tag_OBJINFO>>& points = {})
    {
        auto set = std::make_unique<KxRunProfileSet>(name, id, axis, station);
        auto profile = std::make_unique<KxProfile>(&axes, axis, KxProfile::kCrossSection, station);
        for (const auto& [offset, info] : points)
            profile->AddPoint(QStringLiteral("P"), offset, station, 100.0, &info, 7);
        // Without points the plan still has its profile, which simply uses no horizon and no
        // Elling position.
        set->profiles.push_back(std::move(profile));
        // Taken before release, because the unique pointer is empty afterwards. The document takes
        // the plan over, and the tests go on using this pointer.
        KxRunProfileSet* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        return raw;
    }
    KxDrawSheet* SheetOf(const KxProfileSet* set) { return doc.GetSheet(doc.GetSheetIndex(set)); }
    KxStationTestDialog& Open(KxProfileSet* set)
    {
        // A dialog from an earlier call is replaced and destroyed here.
        dialog = std::make_unique<KxStationTestDialog>(SheetOf(set), &doc, set->GetProfile(0));
        // Set before the window is created, so that a question raised during creation is recorded
        // too.
        dialog->SetFeedback(&feedback);
        EXPECT_TRUE(dialog->Create(kStationTemplate, nullptr));
        return *dialog;
    }
    // The name of each row, with " [x]" added when it is checked, so that one comparison covers
    // the order, the names and the checks.
    QStringList Rows() const
    {
        QStringList rows;
        KxListCtrl* list = dialog->GetStationList();
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + (list->GetCheck(row) ? QStringLiteral(" [x]") : QString());
        return rows;
    }
    QStringList Targets() const
    {
        QStringList names;
        for (KxDrawSheet* sheet : dialog->GetTargetSheets())
            names << sheet->GetName();
        return names;
    }
    // The object information that puts a point on the given horizon. With 0 it is the code of the
    // mixed horizon.
    static tag_OBJINFO Horizon(int horizon)
    {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(horizon, &info, 0);
        return info;
    }
    // The point number is fixed at 1, because these tests ask only which positions and lines are
    // in use.
    static tag_OBJINFO Elling(int position, int line)
    {
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(position, line, 1, &info);
        return info;
    }

    QTemporaryDir temp;
    KxDrawApp app;
    // Stands for the program's sheet list. The dialog takes its first checks from the set in it
    // and writes the set again on OK.
    KxTestSheetList sheetList;
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
    // Stands for the project the profiles belong to. Profiles of two plans count as the same
    // project when they point to the same object.
    KxAxes axes;
    std::unique_ptr<KxStationTestDialog> dialog;
};
} // namespace kxeditprofdialogtest

TEST_F(KxEditProfStationsTest, RowsAreThePlansOfTheRunCheckedAsTheSheetListShowsThem)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    KxRunProfileSet* second = AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    // This and the next two plans each miss one condition: another alignment, another run, and no
    // run at all. None of them may appear among the rows.
    AddPlan(QStringLiteral("km 0+140 B"), 7, QStringLiteral("B2"), 140.0);
    AddPlan(QStringLiteral("km 0+160 other run"), 8, QStringLiteral("A1"), 160.0);
    AddPlan(QStringLiteral("km 0+180 no run"), 0, QStringLiteral("A1"), 180.0);
    KxRunProfileSet* third = AddPlan(QStringLiteral("km 0+200"), 7, QStringLiteral("A1"), 200.0);
    // Set before Open, as the dialog takes the checks over while it fills its list.
    sheetList.checked = {SheetOf(second), SheetOf(third)};
    KxStationTestDialog& d = Open(first);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("km 0+100"), QStringLiteral("km 0+120 [x]"),
                                   QStringLiteral("km 0+200 [x]")}));
    EXPECT_EQ(d.GetStationList()->GetCurSel(), 0) << "the current sheet's row is selected";
    EXPECT_EQ(d.GetCheckedCount(), 2);
    EXPECT_EQ(d.GetDlgItemText(int(KxEditProfDialog::kCheckedCountText)), QStringLiteral("2 Station(en) ausgewählt."));
    EXPECT_TRUE(d.SelectionFile().endsWith(QStringLiteral("StationSel.ldx"))) << d.SelectionFile().toStdString();
}

TEST_F(KxEditProfStationsTest, WithoutACheckedRowTheSelectedRowAloneIsTheTarget)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    AddPlan(QStringLiteral("km 0+140"), 7, QStringLiteral("A1"), 140.0);
    KxStationTestDialog& d = Open(first);
    // Nothing is checked, so the row selected on opening counts, which is that of the current
    // sheet.
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Targets(), QStringList{QStringLiteral("km 0+100")});
    d.GetStationList()->SetCheck(1, 1);
    d.GetStationList()->SetCheck(2, 1);
    // Once rows are checked the selection no longer counts: row 0 is still selected but is not a
    // target.
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(Targets(), (QStringList{QStringLiteral("km 0+120"), QStringLiteral("km 0+140")}));
    d.GetStationList()->SetCheck(1, 0);
    d.GetStationList()->SetCheck(2, 0);
    d.GetStationList()->SetCurSel(-1);
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 0) << "no check and no selection: no target";
}

TEST_F(KxEditProfStationsTest, ASheetOfAnotherAlignmentIsIgnoredAndTheProfileFollowsOnTheSameOne)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    KxRunProfileSet* second = AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    KxRunProfileSet* other = AddPlan(QStringLiteral("km 0+100 B"), 7, QStringLiteral("B2"), 100.0);
    KxStationTestDialog& d = Open(first);
    // The plan runs along B2 and not A1. The dialog must keep both its sheet and its profile,
    // since changing just one of them would leave the two apart.
    d.ChangeSheet(SheetOf(other));
    EXPECT_EQ(d.GetSheet(), SheetOf(first));
    EXPECT_EQ(d.GetProfile(), first->GetProfile(0));
    d.ChangeSheet(SheetOf(second));
    EXPECT_EQ(d.GetSheet(), SheetOf(second));
    EXPECT_EQ(d.GetProfileSet(), second);
    EXPECT_EQ(d.GetProfile(), second->GetProfile(0)) << "the profile of the same project in the new station";
    EXPECT_EQ(d.GetStationList()->GetCurSel(), 1);
}

TEST_F(KxEditProfStationsTest, AHorizonUsedInThirteenStationsIsRefusedNamingTwelveAndDots)
{
    std::vector<KxRunProfileSet*> sets;
    // Stations 100 to 340 use horizon 5, and the last one, at 100 + 20 × 13 = 360, uses horizon 6.
    // One set of plans thus serves the case of a single station and that of thirteen.
    for (int k = 0; k < 14; ++k)
        sets.push_back(AddPlan(QStringLiteral("km %1").arg(100 + 20 * k), 7, QStringLiteral("A1"), 100.0 + 20.0 * k,
                               {{0.0, k < 13 ? Horizon(5) : Horizon(6)}}));
    KxStationTestDialog& d = Open(sets[0]);
    for (int row = 0; row < 14; ++row)
        d.GetStationList()->SetCheck(row, 1);
    d.CheckHorizon(6);
    // One station in use is enough to refuse the horizon for all fourteen.
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 0) << "HZ06 is used in one station";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxEditProfDialog::kHorizonUsedText);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("\n360.000\n \n")));
    EXPECT_EQ(d.GetTargetSheets().size(), 0u) << "a refusal drops the targets";

    d.CheckHorizon(5);
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    const KxQuestion& question = feedback.Questions()[1].question;
    EXPECT_EQ(question.module, QStringLiteral("DrawProf"));
    EXPECT_EQ(question.picture, 1085u);
    const QString text = question.Formatted();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Der Horizont HZ05 wird"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n100.000\n"))) << text.toStdString();
    // The twelfth station is 100 + 20 × 11 = 320. The thirteenth, 340, has to give way to the
    // dots.
    EXPECT_TRUE(text.contains(QStringLiteral("\n320.000\n...\n \n"))) << "twelve stations, then the dots";
    EXPECT_FALSE(text.contains(QStringLiteral("340.000"))) << text.toStdString();

    // No plan uses horizon 7, so all fourteen checked stations become targets.
    d.CheckHorizon(7);
    EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, nullptr), 14);
    EXPECT_EQ(feedback.Questions().size(), 2) << "an unused horizon asks nothing";
}

TEST_F(KxEditProfStationsTest, AnEllingPositionInUseTakesTheNextFreeSubNumber)
{
    struct Case
    {
        std::vector<int> lines;
        int free;
    } const cases[] = {{{1, 2}, 3}, {{1, 3}, 2}};
    for (const Case& c : cases) {
        // The dialog of the previous case is closed before the document gets its next plan.
        dialog.reset();
        // The questions pile up over the cases, so each case counts from here.
        const qsizetype before = feedback.Questions().size();
        std::vector<std::pair<double, tag_OBJINFO>> points;
        for (int line : c.lines)
            points.push_back({double(line), Elling(3, line)});
        // The run ids come out as 12 and 11, so each plan is alone in its run and the list has one
        // row, hence the single target below.
        KxRunProfileSet* set =
            AddPlan(QStringLiteral("km %1").arg(c.free), 9 + c.free, QStringLiteral("A1"), double(c.free), points);
        KxStationTestDialog& d = Open(set);
        d.CheckPosition(3);
        int free = 0;
        // Unlike a horizon, a position in use does not end in a refusal. The question is asked,
        // the target stays, and the free sub-number is handed back.
        EXPECT_EQ(d.CollectStations(0, nullptr, &free, nullptr), 1);
        EXPECT_EQ(free, c.free);
        ASSERT_EQ(feedback.Questions().size(), before + 1);
        EXPECT_EQ(feedback.Questions()[before].question.textId, KxEditProfDialog::kEllingUsedText);
        EXPECT_TRUE(
            feedback.Questions()[before].question.Formatted().startsWith(QStringLiteral("Die Elling-Position EP03")));
    }
}

TEST_F(KxEditProfStationsTest, ASelectionSavedToTheSelectionFileComesBack)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    AddPlan(QStringLiteral("km 0+140"), 7, QStringLiteral("A1"), 140.0);
    KxStationTestDialog& d = Open(first);
    KxListCtrl* list = d.GetStationList();
    list->SetCheck(0, 1);
    list->SetCheck(2, 1);
    const QString file = temp.filePath(QStringLiteral("StationSel.ldx"));
    list->ExportList(file);
    ASSERT_TRUE(QFileInfo::exists(file));
    // Turns all three checks round, so the rows after the import can have their state only from
    // the file.
    for (int row = 0; row < 3; ++row)
        list->SetCheck(row, row == 1 ? 1 : 0);
    list->ImportList(file);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("km 0+100 [x]"), QStringLiteral("km 0+120"),
                                   QStringLiteral("km 0+140 [x]")}));
}

TEST_F(KxEditProfStationsTest, OkMirrorsTheChecksIntoTheSheetList)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    KxRunProfileSet* second = AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    KxRunProfileSet* other = AddPlan(QStringLiteral("km 0+100 B"), 7, QStringLiteral("B2"), 100.0);
    // The second sheet checked here is of the alignment B2 and has no row in the dialog.
    sheetList.checked = {SheetOf(first), SheetOf(other)};
    KxStationTestDialog& d = Open(first);
    d.GetStationList()->SetCheck(0, 0);
    d.GetStationList()->SetCheck(1, 1);
    d.OnOK();
    // The set holds exactly what the dialog had checked. The first sheet goes because its check
    // was taken away, and the B2 sheet goes as well, although the dialog does not list it.
    EXPECT_EQ(sheetList.checked, (std::set<const KxDrawSheet*>{SheetOf(second)}));
}

TEST_F(KxEditProfStationsTest, TheMergeQuestionKeepsTheTargetsWithTheAnswer)
{
    // The replies 1 and -2 both keep the two targets and hand back 0 and 1 as the answer. With -3
    // and 2 the targets are dropped and the answer is -1.
    struct Case
    {
        std::int64_t reply;
        int targets, answer;
    } const cases[] = {{1, 2, 0}, {-2, 2, 1}, {-3, 0, -1}, {2, 0, -1}};
    // Two points on horizon 4 in the first plan and none in the second, so the question may name
    // station 100 only, and name it once.
    KxRunProfileSet* first =
        AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0, {{0.0, Horizon(4)}, {1.0, Horizon(4)}});
    AddPlan(QStringLiteral("km 0+120"), 7, QStringLiteral("A1"), 120.0);
    KxStationTestDialog& d = Open(first);
    d.GetStationList()->SetCheck(0, 1);
    d.GetStationList()->SetCheck(1, 1);
    d.CheckHorizon(4);
    for (const Case& c : cases) {
        // Queued before the call, because the question is asked and answered inside it.
        feedback.AnswerNext(c.reply);
        int answer = -1;
        // A pointer for the answer is passed here and the merge question comes. The horizon tests
        // above pass null and get the text that the horizon is in use.
        EXPECT_EQ(d.CollectStations(0, nullptr, nullptr, &answer), c.targets) << c.reply;
        EXPECT_EQ(answer, c.answer) << c.reply;
        EXPECT_EQ(feedback.Questions().last().question.textId, KxEditProfDialog::kHorizonMergeText);
        EXPECT_TRUE(feedback.Questions().last().question.Formatted().contains(QStringLiteral("\n100.000\n \n")))
            << "only the station that uses HZ04";
    }
}

TEST_F(KxEditProfStationsTest, ZuPunktForcesUeberPunktInTheCombosAndShowsTheLastPointFromTheReference)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0,
                                     {{-2.0, Horizon(3)}, {1.5, Horizon(3)}, {4.0, Horizon(3)}});
    KxStationTestDialog& d = Open(first);
    auto* dist = dynamic_cast<kxw::ComboBox*>(d.GetDlgItem(int(KxEditProfDialog::kDistModeCombo)));
    auto* elev = dynamic_cast<kxw::ComboBox*>(d.GetDlgItem(int(KxEditProfDialog::kElevModeCombo)));
    ASSERT_TRUE(dist && elev);
    auto entries = [](const kxw::ComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->GetCount(); ++i)
            texts << combo->GetLBText(i);
        return texts;
    };
    // Without a road surface and an axis elevation: "Zu Achse" or "Zu Punkt", "Absolut" alone.
    d.SetModes(0, 2, QStringLiteral("HZ03"), QStringLiteral("A1"), KxPoint(3.25, 101.5));
    // With 1 the modes come from the members that SetModes has just written. The later calls with
    // 0 take them from the combo boxes, after a test has moved the selection.
    d.InitModeCombos(1);
    EXPECT_EQ(entries(dist), (QStringList{QStringLiteral("Zu Achse"), QStringLiteral("Zu Punkt")}));
    EXPECT_EQ(entries(elev), QStringList{QStringLiteral("Absolut")});
    EXPECT_EQ(d.ElevMode(), 0) << "leaving Über Punkt without an axis elevation";
    // Measured to the axis and absolutely, the last point shows its own values.
    EXPECT_EQ(d.Dist(), QStringLiteral("3.2500"));
    EXPECT_EQ(d.Elev(), QStringLiteral("101.5000"));
    EXPECT_EQ(d.RefMask(), QStringLiteral("A1"));
    EXPECT_FALSE(d.UsesRefPoint());

    // Entry 1 is "Zu Punkt", which is mode 2. The position in the combo box and the mode differ
    // because mode 1 is not offered here.
    dist->SetCurSel(1);
    d.InitModeCombos(0);
    EXPECT_EQ(entries(elev), QStringList{QStringLiteral("Über Punkt")});
    EXPECT_EQ(d.ElevMode(), 2);
    EXPECT_TRUE(d.UsesRefPoint());
    // 3.25 - 1.5 = 1.75, as A1 is the first point right of the axis.
    EXPECT_EQ(d.Dist(), QStringLiteral("1.7500")) << "from the reference point A1 at 1.5";
    // 101.5 - 100 = 1.5, since AddPlan puts each point at the elevation 100.
    EXPECT_EQ(d.Elev(), QStringLiteral("1.5000"));
    EXPECT_TRUE(d.GetDlgItem(int(KxEditProfDialog::kRefMaskCombo))->IsWindowEnabled());

    // Going back to the axis must undo the forced elevation mode and lock the choice of the
    // reference point again.
    dist->SetCurSel(0);
    d.InitModeCombos(0);
    EXPECT_EQ(d.ElevMode(), 0);
    EXPECT_EQ(entries(elev), QStringList{QStringLiteral("Absolut")});
    EXPECT_FALSE(d.GetDlgItem(int(KxEditProfDialog::kRefMaskCombo))->IsWindowEnabled());
}

TEST_F(KxEditProfStationsTest, ZuGradienteIsOfferedForAGradientLineBesideTheAxisAndDistancesCountFromIt)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0,
                                     {{-2.0, Horizon(3)}, {4.0, Horizon(3)}});
    KxStationTestDialog& d = Open(first);
    auto* dist = dynamic_cast<kxw::ComboBox*>(d.GetDlgItem(int(KxEditProfDialog::kDistModeCombo)));
    ASSERT_NE(dist, nullptr);
    const auto entries = [dist] {
        QStringList texts;
        for (int i = 0; i < dist->GetCount(); ++i)
            texts << dist->GetLBText(i);
        return texts;
    };
    // A gradient line on the axis (offset 0) would give the same distances as the axis, so the
    // mode is offered only in the last case.
    const struct
    {
        double gradient;
        QStringList offered;
    } cases[] = {
        {-1.0, {QStringLiteral("Zu Achse"), QStringLiteral("Zu Punkt")}},
        {0.0, {QStringLiteral("Zu Achse"), QStringLiteral("Zu Punkt")}},
        {3.5, {QStringLiteral("Zu Achse"), QStringLiteral("Zu Gradiente"), QStringLiteral("Zu Punkt")}},
    };
    for (const auto& c : cases) {
        // Changed before InitModeCombos, which asks the plan whether there is a gradient line.
        first->gradient = c.gradient;
        d.SetModes(1, 0, QStringLiteral("HZ03"), QStringLiteral("L1"), KxPoint(5.0, 101.5));
        d.InitModeCombos(1);
        EXPECT_EQ(entries(), c.offered) << c.gradient;
    }
    EXPECT_EQ(d.Dist(), QStringLiteral("1.5000")) << "the last point 5 m right of the axis, 3.5 m of the gradient line";

    // A field can take the keyboard focus only in an active window, so the dialog is shown and
    // activated and the events are processed before setFocus.
    d.ShowWindow(kxm::SW_SHOW);
    d.GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    d.GetDlgItem(int(KxEditProfDialog::kDistEdit))->GetWidget()->setFocus();
    d.OnFocus();
    // The click is given in sheet coordinates. The dialog turns it back into offset and elevation
    // and then subtracts the gradient offset: 2.25 - 3.5 = -1.25.
    const KxPoint click = SheetOf(first)->UtmToPlan(2.25, 100.75);
    d.CatchNewPointCoords(click.x, click.y, 0.1, 1, nullptr);
    EXPECT_EQ(d.Dist(), QStringLiteral("-1.2500")) << "2.25 m right of the axis is 1.25 m left of the gradient line";
    EXPECT_EQ(d.Elev(), QStringLiteral("100.7500"));
}

TEST_F(KxEditProfStationsTest, ThePlanAnswersThePointOfAMaskAndTheHorizonsOfAProject)
{
    // This plan is used without a document or a dialog, as only its own lookups are tested.
    KxRunProfileSet set(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    KxAxes otherAxes;
    for (KxAxes* owner : {&axes, &otherAxes}) {
        auto profile = std::make_unique<KxProfile>(owner, QStringLiteral("A1"), KxProfile::kCrossSection, 100.0);
        // The second project's points lie at 9, 12 and 15 and not at -1, 2 and 5, so an answer
        // from the wrong profile can be told by its offset.
        const double shift = owner == &axes ? 0.0 : 10.0;
        for (double offset : {-1.0, 2.0, 5.0}) {
            const tag_OBJINFO info = Horizon(owner == &axes ? 0 : 8);
            profile->AddPoint(QStringLiteral("P"), offset + shift, 100.0, 100.0 + offset, &info, 7);
        }
        set.profiles.push_back(std::move(profile));
    }
    // Of this profile the lookup needs the project. Its station 120 differs from the plan's and
    // must not matter.
    KxProfile probe(&otherAxes, QStringLiteral("A1"), KxProfile::kCrossSection, 120.0);
    EXPECT_EQ(set.GetProfileIndexOfAxes(&otherAxes), 1);
    // The result is a new point that the caller owns, hence the unique pointer. R1 is the first
    // from the right, at 5 + 10 = 15.
    const std::unique_ptr<KxPoint> point(set.GetProfilePoint(&probe, 8, -1, QStringLiteral("R1"), nullptr));
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->x, 15.0) << "the point of the profile of the same project";
    // The profile has three points, so there is no fourth from the left, and the result is null.
    EXPECT_EQ(set.GetProfilePoint(&probe, 8, -1, QStringLiteral("L4"), nullptr), nullptr);
    // One counter for each horizon number from 0 to 99.
    int counts[100];
    // Null counts the profiles of all projects. The result is the number of horizons in use, and
    // the array holds the number of points on each.
    EXPECT_EQ(set.CountUsedHorNo(counts, nullptr), 2);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[8], 3);
    // The array still holds the counts of the first call, so the 0 checked below also shows that
    // it is cleared each time.
    EXPECT_EQ(set.CountUsedHorNo(counts, &otherAxes), 1);
    EXPECT_EQ(counts[0], 0) << "the mixed horizon counts per project";
}

TEST_F(KxEditProfStationsTest, AnObjectTypeWithAHorizonCodeIsRefusedForPointsOfTheMixedHorizon)
{
    KxRunProfileSet* first = AddPlan(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    KxStationTestDialog& d = Open(first);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    struct Case
    {
        const char* code;
        bool taken;
    } const cases[] = {{"HZ04", false}, {"4711", true}, {"HZ12", false}};
    // The type the dialog should hold after each case. It stays null after HZ04, becomes 4711, and
    // must still be 4711 after HZ12 is refused.
    KxObjectType* kept = nullptr;
    for (const Case& c : cases) {
        KxObjectType* type = types->GetObjectType(QString::fromLatin1(c.code), 1, 0);
        ASSERT_NE(type, nullptr) << c.code;
        // Answers the dialog for choosing a type: it puts the type in and confirms with true. The
        // cast holds because OnPointType asks for this kind of decision.
        feedback.DecideWith([type](KxDecision& decision) {
            static_cast<KxPointInfosDecision&>(decision).type = type;
            return true;
        });
        const qsizetype before = feedback.Questions().size();
        d.OnPointType();
        if (c.taken) kept = type;
        EXPECT_EQ(d.GetObjInfo().pObjType, kept) << c.code;
        // A refused type raises one question and an accepted one raises none.
        EXPECT_EQ(feedback.Questions().size(), before + (c.taken ? 0 : 1)) << c.code;
        if (!c.taken) EXPECT_EQ(feedback.Questions().last().question.textId, KxEditProfDialog::kMixedTypeRefusedText);
    }
}

namespace kxeditprofdialogtest
{
/// A plan whose choosers answer the project and number a test gives (null: cancelled).
class KxChoosingProfileSet : public KxRunProfileSet
{
public:
    using KxRunProfileSet::KxRunProfileSet;
    // A null project plays the user's cancel. The number then stays unwritten, so a caller that
    // used it all the same would show its old value.
    KxCoorBase* SelectHorizon(int* number, KxCoorBase*, int, const QPoint*, kxw::Wnd*) override
    {
        ++asked;
        if (project) *number = horizon;
        return project;
    }
    KxCoorBase* SelectEllingPos(int* number, KxCoorBase*, int, const QPoint*, kxw::Wnd*) override
    {
        ++asked;
        if (project) *number = position;
        return project;
    }
    KxCoorBase* project = nullptr;
    int horizon = 0;
    int position = 1;
    // Counts the calls of both choosers, so a test can show that none was opened.
    int asked = 0;
};

class KxLineIdDialog : public KxStationTestDialog
{
public:
    using KxStationTestDialog::KxStationTestDialog;
    // Chooses which of the two choosers SelectLineId goes to: 0 for the horizon, 1 for the Elling
    // position.
    void SetKind(int kind) { m_iLineKind = kind; }
    int Horizon() const { return m_iHorNo; }
    int Position() const { return m_iPosNo; }
    QString HorizonProject() const { return m_strHorProject; }
};
} // namespace kxeditprofdialogtest

TEST_F(KxEditProfStationsTest, TheChoiceOfAHorizonOrPositionGoesThroughThePlan)
{
    auto owned = std::make_unique<KxChoosingProfileSet>(QStringLiteral("km 0+100"), 7, QStringLiteral("A1"), 100.0);
    // Kept because the document takes the plan over on the next line, while the test still changes
    // the plan's answers.
    KxChoosingProfileSet* set = owned.get();
    ASSERT_EQ(doc.DrawProfile(owned.release(), feedback), 1);
    KxLineIdDialog d(SheetOf(set), &doc, nullptr);
    d.SetFeedback(&feedback);
    ASSERT_TRUE(d.Create(kStationTemplate, nullptr));
    d.SetKind(0);
    // The plan has no project to give yet, which counts as cancelled.
    EXPECT_EQ(d.SelectLineId(), 0) << "cancelled";
    KxCoorBase project;
    project.SetName(QStringLiteral("Musterhausen"), 1, 0);
    set->project = &project;
    // Different numbers for the two choosers, so a mix-up of horizon and position would be seen.
    set->horizon = 12;
    set->position = 4;
    EXPECT_EQ(d.SelectLineId(), 1);
    EXPECT_EQ(d.Horizon(), 12);
    // The dialog keeps the chosen project by its name, so that is what is compared.
    EXPECT_EQ(d.HorizonProject(), project.GetName(0));
    d.SetKind(1);
    EXPECT_EQ(d.SelectLineId(), 1);
    EXPECT_EQ(d.Position(), 4);
    d.SetKind(2);
    // Noted before the call. A result of 0 alone could also come from a cancelled chooser, and the
    // unchanged count rules that out.
    const int asked = set->asked;
    EXPECT_EQ(d.SelectLineId(), 0);
    EXPECT_EQ(set->asked, asked) << "no chooser for another kind";
}
