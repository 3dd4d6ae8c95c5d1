// Tests of KxDtmExcavation: a pit under flat terrain whose new model is known by hand (floor, plane slopes, terrain).

#include "facade/KxDtmExcavation.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cmath>
#include <vector>

namespace
{
/// The floor 10..20 x 10..20 at -2 m (counter-clockwise, closed) under a flat 31 x 31 grid at 1 m; gradient 0.8,
/// so the daylight line is the square 7.5..22.5 (2 / 0.8 = 2.5 m off the floor).
struct ExcavationPit
{
    ExcavationPit()
    {
        const std::array<std::array<double, 2>, 4> floor = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
        for (std::size_t i = 0; i < floor.size(); ++i)
            floorIndices.push_back(store.AddPoint(QStringLiteral("S%1").arg(i + 1).toStdU16String().c_str(), 7,
                                                  floor[i][0], floor[i][1], -2.0, nullptr, nullptr, -1, nullptr, 1));
        for (int i = 0; i < 31 * 31; ++i)
            store.AddPoint(QStringLiteral("G%1").arg(i + 1).toStdU16String().c_str(), 0x87, i % 31, i / 31, 0.0,
                           nullptr, nullptr, -1, nullptr, 1);
        built = facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
        for (const int i : {0, 1, 2, 3, 0}) {
            base.points.push_back(floorIndices[static_cast<std::size_t>(i)]);
            base.first.push_back(0.8);
        }
    }
    /// The construction of the kind over the slopes in build mode, new points named from name on.
    int Build(const KxDtmSlopeBase& slopes, int kind, KxDtmDaylightLine& line)
    {
        KxDtmExcavation excavation(facade, feedback);
        return excavation.BuildExcavation(slopes, name, tag_OBJINFO{}, KxDtmSlopeSection::kBuild, kind, line);
    }
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> floorIndices;
    KxDtmSlopeBase base;
    QString name = QStringLiteral("1000");
    bool built = false;
};

std::int64_t ExcavationPointAt(KxDtmBase& model, double x, double y)
{
    return model.GetNearestPoint(x, y, 0.001) + 1;
}

bool ExcavationIsBreakline(KxDtmBase& model, double x1, double y1, double x2, double y2)
{
    const std::int64_t a = ExcavationPointAt(model, x1, y1), b = ExcavationPointAt(model, x2, y2);
    const std::int64_t line = a > 0 && b > 0 ? model.GetLineIndex(std::min(a, b), std::max(a, b)) : 0;
    return line > 0 && (model.GetLineInfo(line) & 2);
}
} // namespace

// The new project holds the floor, the daylight points and the terrain points outside the daylight line; its model
// is the floor at -2, the slopes rising at 0.8 and the terrain at 0 outside; the floor outline, the corner slope
// lines and the daylight line are breaklines.
TEST(KxDtmExcavationTest, PitUnderFlatTerrainBecomesNewModel)
{
    ExcavationPit pit;
    ASSERT_TRUE(pit.built);
    KxDtmTargetProjects projects;
    KxDtmDaylightLine line;
    ASSERT_EQ(pit.Build(pit.base, KxDtmExcavation::kPit, line), 1);
    ASSERT_EQ(projects.made.size(), 1u);
    KxDtmTargetProject& made = *projects.made[0];
    EXPECT_EQ(made.name, QStringLiteral("Baugrube"));
    EXPECT_EQ(made.locked, 0);
    EXPECT_EQ(made.modified, 1);
    // 4 floor points, one per daylight point but the closing one, 961 - 15 * 15 grid points outside 7.5..22.5.
    const std::int64_t daylight = static_cast<std::int64_t>(line.x.size()) - 1;
    EXPECT_EQ(made.points.GetCount(), 4 + daylight + 961 - 225);
    EXPECT_EQ(pit.name, QString::number(1000 + daylight));
    KxDtmBase& model = *made.Dtm()->GetDtmBase();
    struct Height
    {
        double x, y, z;
    };
    // Heights by hand: floor -2; 1 m off the floor edge -2 + 0.8; outside the daylight line 0.
    for (const Height& h : {Height{15, 15, -2}, Height{11, 12, -2}, Height{9, 15, -1.2}, Height{15, 21.5, -0.8},
                            Height{8.5, 8.5, -0.8}, Height{5, 5, 0}, Height{25, 28, 0}}) {
        double z = 1e100;
        EXPECT_EQ(model.InterpolateElevation(h.x, h.y, &z, 0.001), 0) << h.x << " " << h.y;
        EXPECT_NEAR(z, h.z, 1e-6) << h.x << " " << h.y;
    }
    const std::array<std::array<double, 2>, 4> floor = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
    const std::array<std::array<double, 2>, 4> corners = {{{7.5, 7.5}, {22.5, 7.5}, {22.5, 22.5}, {7.5, 22.5}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& f0 = floor[i];
        const auto& f1 = floor[(i + 1) % 4];
        EXPECT_TRUE(ExcavationIsBreakline(model, f0[0], f0[1], f1[0], f1[1])) << "floor " << i;
        EXPECT_TRUE(ExcavationIsBreakline(model, f0[0], f0[1], corners[i][0], corners[i][1])) << "slope " << i;
    }
    for (std::size_t i = 1; i < line.x.size(); ++i)
        EXPECT_TRUE(ExcavationIsBreakline(model, line.x[i - 1], line.y[i - 1], line.x[i], line.y[i])) << i;
    EXPECT_TRUE(pit.feedback.Questions().empty());
}

// A failing daylight line makes no project.
TEST(KxDtmExcavationTest, FailingDaylightLineMakesNoProject)
{
    ExcavationPit pit;
    ASSERT_TRUE(pit.built);
    KxDtmTargetProjects projects;
    KxDtmDaylightLine line;
    // Slopes inside a floor whose sides are 10 m apart, at 0.2 (10 m run): the slopes fold over.
    KxDtmSlopeBase base = pit.base;
    std::reverse(base.points.begin(), base.points.end());
    base.first.assign(base.points.size(), 0.2);
    EXPECT_EQ(pit.Build(base, KxDtmExcavation::kPit, line), 0);
    EXPECT_FALSE(line.failing.empty());
    EXPECT_TRUE(projects.made.empty());
    EXPECT_EQ(pit.name, QStringLiteral("1000"));
}

// A special line of the terrain along y = 15 crosses the daylight line at x = 7.5 and 22.5: its pieces outside come
// over with their kind, cut at the daylight points; nothing of it inside. A cut outer border is said and all borders
// of the new model go; a cut hole is said.
TEST(KxDtmExcavationTest, CrossingLinesKeepTheirOutsidePieces)
{
    struct Case
    {
        unsigned kind; // SetPolylineInfo: 0 border, 1 hole, 2 breakline
        std::int64_t bit;
        bool kept;
        QString message;
    };
    const std::vector<Case> cases = {
        {2, 2, true, QString()},
        {1, 4, true, QStringLiteral("Die Konstruktion schneidet Aussparungsflächen")},
        {0, 8, false, QStringLiteral("Die Konstruktion schneidet die DGM-Aussengrenze.")},
    };
    for (const Case& c : cases) {
        ExcavationPit pit;
        ASSERT_TRUE(pit.built);
        KxDtmBase& source = *pit.facade.GetDtmBase();
        std::vector<std::int64_t> row;
        for (int x = 0; x <= 30; ++x)
            row.push_back(ExcavationPointAt(source, x, 15));
        ASSERT_EQ(pit.facade.SetPolylineInfo(row.data(), static_cast<std::int64_t>(row.size()), c.kind, pit.feedback, 0),
                  1);
        KxDtmTargetProjects projects;
        KxDtmDaylightLine line;
        ASSERT_EQ(pit.Build(pit.base, KxDtmExcavation::kDeposit, line), 1);
        KxDtmTargetProject& made = *projects.made.at(0);
        EXPECT_EQ(made.name, QStringLiteral("Deponie"));
        KxDtmBase& model = *made.Dtm()->GetDtmBase();
        const auto carries = [&](double x1, double x2) {
            const std::int64_t a = ExcavationPointAt(model, x1, 15), b = ExcavationPointAt(model, x2, 15);
            const std::int64_t l = a > 0 && b > 0 ? model.GetLineIndex(std::min(a, b), std::max(a, b)) : 0;
            return l > 0 && (model.GetLineInfo(l) & c.bit) != 0;
        };
        EXPECT_EQ(carries(0, 1), c.kept) << c.kind;
        EXPECT_EQ(carries(7, 7.5), c.kept) << c.kind;
        EXPECT_EQ(carries(22.5, 23), c.kept) << c.kind;
        EXPECT_EQ(carries(29, 30), c.kept) << c.kind;
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        std::int64_t withBit = 0;
        for (std::int64_t r = 0; r < count; ++r) {
            double ax, ay, az, bx, by, bz;
            model.GetPoint(table[5 * r] - 1, &ax, &ay, &az, nullptr, nullptr);
            model.GetPoint(table[5 * r + 1] - 1, &bx, &by, &bz, nullptr, nullptr);
            // Along y = 15 only the line's pieces outside the daylight square carry the kind (the construction's
            // own breaklines run elsewhere).
            if ((table[5 * r + 4] & c.bit) && std::fabs(ay - 15.0) < 1e-9 && std::fabs(by - 15.0) < 1e-9) {
                ++withBit;
                EXPECT_TRUE(std::max(ax, bx) <= 7.5 + 1e-9 || std::min(ax, bx) >= 22.5 - 1e-9) << ax << " " << bx;
            }
        }
        EXPECT_EQ(withBit > 0, c.kept);
        const QStringList messages = pit.feedback.Messages();
        EXPECT_EQ(messages.size(), c.message.isEmpty() ? 0 : 1) << messages.join("|").toStdString();
        EXPECT_TRUE(messages.isEmpty() || messages[0].contains(c.message)) << messages.join("|").toStdString();
    }
}

// The project's name follows the kind (any kind other than pit and deposit is a terrace); each carries the daylight
// line and the floor outline as breaklines.
TEST(KxDtmExcavationTest, KindNamesTheProject)
{
    const std::vector<std::pair<int, QString>> kinds = {{KxDtmExcavation::kPit, QStringLiteral("Baugrube")},
                                                        {KxDtmExcavation::kDeposit, QStringLiteral("Deponie")},
                                                        {KxDtmExcavation::kTerrace, QStringLiteral("Terrasse")},
                                                        {0, QStringLiteral("Terrasse")}};
    for (const auto& [kind, expected] : kinds) {
        ExcavationPit pit;
        ASSERT_TRUE(pit.built);
        KxDtmTargetProjects projects;
        KxDtmDaylightLine line;
        ASSERT_EQ(pit.Build(pit.base, kind, line), 1);
        EXPECT_EQ(projects.made.at(0)->name, expected);
        KxDtmBase& model = *projects.made.at(0)->Dtm()->GetDtmBase();
        EXPECT_TRUE(ExcavationIsBreakline(model, 10, 10, 20, 10));
        EXPECT_TRUE(ExcavationIsBreakline(model, line.x[0], line.y[0], line.x[1], line.y[1]));
    }
}
