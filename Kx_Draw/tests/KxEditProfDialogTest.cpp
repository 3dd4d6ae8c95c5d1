// The base of the cross-section editing dialogs: line codes and labels, free Elling sub-numbers, the station text of
// horizons in use, the picked masks and the reference modes, and the preview builders (the new point between its
// neighbours, the vertical ray, the intersection labels and the parallels, these against OGR's Distance).

#include "profile/ui/KxEditProfDialog.h"

#include "KxPythonOracle.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "KxTestEnv.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kxeditprofdialogtest
{
constexpr unsigned kMaskLetters = 16663;

/// A dialog of the family without a window, whose current line a test sets.
class KxBareEditProfDialog : public KxEditProfDialog
{
public:
    KxBareEditProfDialog() : KxEditProfDialog(nullptr, nullptr, 0, nullptr) {}
    void SetLine(int lineNo, int lineSub)
    {
        m_iLineNo = lineNo;
        m_iLineSub = lineSub;
    }
    void SetRefLine(const QString& text) { m_strRefLine = text; }
};

/// A cross section of the points (offset, elevation), all on horizon 0 or all on one Elling line.
std::unique_ptr<KxProfile> Section(const std::vector<KxPoint>& points, int position = 0, int line = 1)
{
    auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 100.0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        tag_OBJINFO info;
        if (position > 0) KxObjectTypes::GetEllingCode(position, line, static_cast<int>(k) + 1, &info);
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
    int GetMinMaxValues(KxRect* box) override
    {
        *box = m_box;
        return 1;
    }

private:
    KxRect m_box;
};

QString Coordinates(const std::vector<KxPoint>& points)
{
    QStringList values;
    for (const KxPoint& p : points) values << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return values.join(u' ');
}

std::vector<KxPoint> Vertices(const tagDRAWDESC* e)
{
    std::vector<KxPoint> points;
    const double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < KxDrawBase::GetVertexCount(e); ++i) points.emplace_back(d[4 * i], d[4 * i + 1]);
    return points;
}

class KxEditProfDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // The mask letters "LRASE" of the profiles, a string of the terrain-model library's table.
        kxw::ResourceRegistry::Instance().AddString(QStringLiteral("Kx_Dtm"), kMaskLetters, QStringLiteral("LRASE"));
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};
} // namespace kxeditprofdialogtest

using namespace kxeditprofdialogtest;

// ---- Line identity ----------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, LineCodesGiveLineNumberAndSubNumber)
{
    struct Case
    {
        const char* text;
        int lineNo, lineSub;
    } const cases[] = {
        {"HZ07", 7, -1},  {"EP02", -2, 1},   {"EP02_3", -2, 3}, {"EP01_12", -1, 12}, {"XY12", 0, -1},
        {"*", 0, -1},     {"", 100, -1},     {"HZ1", 100, -1},  {"HZ123", 100, -1},
    };
    KxBareEditProfDialog dialog;
    for (const Case& c : cases) {
        dialog.SetRefLine(QString::fromLatin1(c.text));
        int lineNo = 55;
        int lineSub = 55;
        dialog.ParseLineCode(&lineNo, &lineSub);
        EXPECT_EQ(lineNo, c.lineNo) << c.text;
        EXPECT_EQ(lineSub, c.lineSub) << c.text;
    }
}

TEST_F(KxEditProfDialogTest, LineLabelsInShortAndLongFormFallBackToTheCurrentLine)
{
    struct Case
    {
        int longForm, lineNo, lineSub;
        const char* label;
    } const cases[] = {
        {0, -2, 3, "EP02_3"},       {1, -2, 3, "Elling-Linie EP02 (3)"}, {1, 5, -1, "Horizontlinie HZ05"},
        {0, 5, -1, "HZ05"},         {0, -7, 0, "EP07"},                  {1, 100, -1, "Elling-Linie EP04 (2)"},
        {0, -100, -1, "EP04_2"},
    };
    KxBareEditProfDialog dialog;
    dialog.SetLine(-4, 2);
    for (const Case& c : cases)
        EXPECT_EQ(dialog.GetLineLabel(c.longForm, c.lineNo, c.lineSub), QString::fromUtf8(c.label)) << c.label;
}

TEST_F(KxEditProfDialogTest, TheFreeEllingSubNumberIsTheSmallestNotInUse)
{
    struct Case
    {
        std::vector<std::int64_t> used;
        int free;
    } const cases[] = {{{1, 2}, 3}, {{1, 3}, 2}, {{}, 1}, {{2}, 1}, {{3, 1, 2, 5}, 4}};
    for (const Case& c : cases) {
        KxIntArray used;
        for (std::int64_t value : c.used) used.Add(value);
        EXPECT_EQ(KxEditProfDialog::FreeEllingSub(used), c.free) << c.used.size();
    }
}

TEST_F(KxEditProfDialogTest, ThirteenStationsInUseAreListedAsTwelveAndDots)
{
    for (const int count : {1, 12, 13, 20}) {
        std::vector<double> stations;
        for (int k = 0; k < count; ++k) stations.push_back(100.0 + 20.0 * k);
        const QStringList lines = KxEditProfDialog::UsedStationsText(stations, nullptr).split(u'\n', Qt::SkipEmptyParts);
        const int listed = std::min(count, KxEditProfDialog::kListedStations);
        ASSERT_EQ(lines.size(), listed + (count > listed ? 1 : 0)) << count;
        EXPECT_TRUE(lines[0].contains(QStringLiteral("100"))) << lines[0].toStdString();
        EXPECT_EQ(lines.last() == QStringLiteral("..."), count > listed) << count;
    }
}

// ---- Picking ------------------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, ThePickedMaskIsTheOneOfTheShortestCount)
{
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
        for (double x : c.offsets) points.emplace_back(x, 10.0);
        auto profile = Section(points);
        const auto at = std::find(c.offsets.begin(), c.offsets.end(), c.picked) - c.offsets.begin();
        const QString text = QStringLiteral("L%1").arg(at + 1);
        int selected = -1;
        const QStringList entries = KxEditProfDialog::PointComboEntries(*profile, 0, -1, text, &selected);
        EXPECT_EQ(entries, c.entries) << c.mask;
        const QString picked = KxEditProfDialog::PickMask(0, entries[0], entries[1], entries[2], QString(), QString());
        EXPECT_EQ(picked, QString::fromLatin1(c.mask));
    }
    EXPECT_EQ(KxEditProfDialog::PickMask(1, QString(), QString(), QString(), QStringLiteral("S2"), QStringLiteral("E4")),
              QStringLiteral("S2"));
    EXPECT_EQ(KxEditProfDialog::PickMask(1, QString(), QString(), QString(), QStringLiteral("S3"), QStringLiteral("E3")),
              QStringLiteral("E3"));
}

TEST_F(KxEditProfDialogTest, AnEllingLineOffersOnlyItsStartAndEndMasks)
{
    auto profile = Section({{-2, 1}, {0, 3}, {2, 1}}, 3, 1);
    int selected = -1;
    const QStringList entries = KxEditProfDialog::PointComboEntries(*profile, -3, 1, QStringLiteral("E1"), &selected);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("S3"), QStringLiteral("E1")}));
    EXPECT_EQ(selected, 1);
}

TEST_F(KxEditProfDialogTest, ZuPunktForcesUeberPunktAndLeavingItFallsBack)
{
    struct Case
    {
        int distMode, elevMode;
        bool axisElevation;
        int result;
    } const cases[] = {
        {2, 0, true, 2}, {2, 1, false, 2}, {0, 2, true, 1}, {0, 2, false, 0},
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
    EXPECT_EQ(KxEditProfDialog::ChooseMode({0, 2}, 1), 0);
}

// ---- Previews -----------------------------------------------------------------------------------------------------

TEST_F(KxEditProfDialogTest, AHorizonPointLeftOrRightOfAllPointsJoinsTheNearestEnd)
{
    auto profile = Section({{-2, 10}, {0, 11}, {3, 10}});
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
        KxDrawBase::FreeElement(e);
    }
    const KxPoint unset;
    EXPECT_EQ(KxEditProfDialog::BuildInsertPreview(nullptr, profile.get(), 0, -1, QStringLiteral("L1"), &unset, 0,
                                                   nullptr),
              nullptr);
}

TEST_F(KxEditProfDialogTest, AVerticalRayCrossesTheWholeFrame)
{
    KxBoxProfileSet set(KxRect(-10.0, 95.0, 12.0, 108.0));
    const double slope = KxEditProfDialog::GetInclination(QStringLiteral("1:0"));
    ASSERT_GE(std::fabs(slope), 1e20);
    const KxPoint start(2.5, 100.0);
    const std::vector<KxPoint> ray = KxEditProfDialog::LinePreviewPoints(nullptr, 0, -1, 1, 1, 0.0, 0.0, slope,
                                                                         QString(), &start, 0, &set, nullptr);
    ASSERT_EQ(ray.size(), 4u);
    for (const KxPoint& p : ray) EXPECT_DOUBLE_EQ(p.x, 2.5);
    EXPECT_DOUBLE_EQ(ray.front().y, 94.9);
    EXPECT_DOUBLE_EQ(ray.back().y, 108.1);
    const std::vector<KxPoint> sloped = KxEditProfDialog::LinePreviewPoints(
        nullptr, 0, -1, 1, 1, 0.0, 0.0, KxEditProfDialog::GetInclination(QStringLiteral("- (2 : 3)")), QString(),
        &start, 1, &set, nullptr);
    ASSERT_EQ(sloped.size(), 4u);
    EXPECT_NEAR((sloped[2].y - sloped[1].y) / (sloped[2].x - sloped[1].x), -2.0 / 3.0, 1e-12);
    // Backwards the ray leaves the frame through the top (the left edge lies above it), forwards through the
    // bottom (before the right edge).
    EXPECT_NEAR(sloped.front().x, 2.5 - 8.1 * 1.5, 1e-9);
    EXPECT_NEAR(sloped.front().y, 108.1, 1e-9);
    EXPECT_NEAR(sloped.back().x, 2.5 + 5.1 * 1.5, 1e-9);
    EXPECT_NEAR(sloped.back().y, 94.9, 1e-9);
}

TEST_F(KxEditProfDialogTest, IntersectionLabelsCountFromBothEnds)
{
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(0, 3), QStringLiteral("1SP/SP3"));
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(1, 3), QStringLiteral("2SP/SP2"));
    EXPECT_EQ(KxEditProfDialog::IntersectionLabel(2, 3), QStringLiteral("3SP/SP1"));
    struct Case
    {
        const char* text;
        int result, index, dir;
    } const cases[] = {{"12SP", 1, 11, -1}, {"SP12", 1, 11, 1}, {"sp1", 1, 0, 1}, {"SP", 0, -1, 0},
                       {"XSP", 0, -1, 0},   {"SPX", 0, -1, 0}};
    for (const Case& c : cases) {
        int index = 5;
        int dir = 5;
        EXPECT_EQ(KxEditProfDialog::ParseIntersectionLabel(QString::fromLatin1(c.text), &index, &dir), c.result)
            << c.text;
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(dir, c.dir) << c.text;
    }
    int selected = -1;
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(0, 1, 3, QString(), &selected),
              (QStringList{QStringLiteral("3SP"), QStringLiteral("SP1")}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(0, -1, 3, QString(), &selected),
              (QStringList{QStringLiteral("1SP"), QStringLiteral("SP3")}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(KxEditProfDialog::IntersectionEntries(3, -1, 3, QStringLiteral("4SP"), &selected),
              QStringList{QStringLiteral("4SP")});
}

TEST_F(KxEditProfDialogTest, ParallelsLieAtTheValueOnTheSideOfTheirLineByOgr)
{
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
    std::vector<std::vector<KxPoint>> parallels;
    for (const Case& c : cases) {
        auto profile = Section(c.line, c.position, 1);
        const int lineNo = c.position > 0 ? -c.position : 0;
        parallels.push_back(KxEditProfDialog::LinePreviewPoints(profile.get(), lineNo, 1, 0, 0, c.value, 0.0, 0.0,
                                                                QString(), nullptr, 0, nullptr, nullptr));
        ASSERT_GE(parallels.back().size(), 2u);
        arguments << Coordinates(c.line) << Coordinates(parallels.back());
    }
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profedit/parallel_distance_oracle.py")), arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const QStringList distances = rows[qsizetype(k)].split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(distances.size(), qsizetype(parallels[k].size()));
        for (const QString& distance : distances) EXPECT_NEAR(distance.toDouble(), std::fabs(c.value), 1e-9) << k;
        // The side: the first vertex against the first segment.
        const KxPoint& a = c.line[0];
        const KxPoint& b = c.line[1];
        const KxPoint& p = parallels[k][0];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        EXPECT_GT(cross * c.side, 0.0) << k;
    }
}
