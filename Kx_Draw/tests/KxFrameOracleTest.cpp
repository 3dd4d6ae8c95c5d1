// Frame polygons and the coordinate grid against an independent computation (tests/data/frame/frame_oracle.py, run
// with python3, python3-gdal and numpy): the plan frame, the inner frame and the clip polygon for every stamp
// position with and without trapezoid insets and grid margin, on the frame sheet of a viewport and moved onto plans
// turned by 0 and 30 gon, differ from the polygons the script builds from the layout rules by an OGR SymDifference
// area below 1e-8 cm²; the grid crosses of a plan at 1:500 with R33 = 10 cm go back to world points on the 50 m
// grid through numpy's inverse of the grid transformation, and every drawn arm is a piece of OGR's Intersection of
// an unclipped arm with the map area, and every such piece is drawn.

#include "KxFrameTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "drawing/KxPeephole.h"
#include "geometry/KxRect.h"
#include "plangen/KxFrameBuilder.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameGrid.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace kxframetest;

namespace kxframeoracletest
{
constexpr double kOraclePerMetre = 0.2; // 1:500
constexpr double kOracleThirtyGon = 27.0;
constexpr double kOracleEast = 512345.6;
constexpr double kOracleNorth = 5712345.6;

/// The frame parameters the script needs, "R1=...,R2=..." (lengths and whole numbers); a pen as -1 (not drawn) or 1.
QString OracleSpec(const KxParams& params)
{
    QStringList items;
    for (const int r : {1, 2, 4, 5, 6, 7, 21, 22, 26, 27, 28, 29, 30, 33, 34, 46, 47, 48, 49, 53, 54, 55, 61}) {
        double value = 0.0;
        int whole = 0;
        if (!params.GetValue(r - 1, &value) && params.GetValue(r - 1, &whole)) value = whole;
        items << QStringLiteral("R%1=%2").arg(r).arg(value, 0, 'g', 17);
    }
    for (const int r : {31, 32}) {
        std::uint32_t pen = 0;
        params.GetValue(r - 1, &pen);
        items << QStringLiteral("R%1=%2").arg(r).arg(pen == kOff ? -1 : 1);
    }
    return items.join(u',');
}

QString OracleCoordinates(const std::vector<Pt>& points)
{
    QStringList numbers;
    for (const Pt& p : points)
        numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return numbers.join(u' ');
}

std::vector<Pt> OraclePoints(const KxPolyVertexArray& vertices)
{
    std::vector<Pt> points;
    for (std::int64_t i = 0; i < vertices.GetSize(); ++i)
        points.push_back({vertices[i]->x, vertices[i]->y});
    return points;
}

std::vector<Pt> OraclePoints(const tagDRAWDESC* polyline)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawArcs::GetVerticesOfPolyline(polyline, vertices, 1);
    std::vector<Pt> points;
    for (const tagPOLYVERTEX& v : vertices)
        points.push_back({v.x, v.y});
    return points;
}

QStringList RunFrameOracle(const QStringList& arguments, QString& missing, QString& error)
{
    return kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("frame/frame_oracle.py")), arguments, missing,
                                   error);
}

/// A frame of the fixture's 40 x 30 cm with the stamp, insets and grid margin of one case.
struct OracleFrameCase
{
    int stamp;    // R53
    bool insets;  // LU 1, LO 2 (the left side slanted, the right one straight)
    bool margin;  // the inner frame drawn with the grid margins of 1.5 cm
    std::string Name() const
    {
        return "R53 " + std::to_string(stamp) + (insets ? " insets" : "") + (margin ? " grid margin" : "");
    }
};

void ApplyOracleCase(KxParams& params, const OracleFrameCase& c)
{
    InitFrame(params);
    params.SetValue(52, c.stamp);
    params.SetValue(53, 10.0);
    params.SetValue(54, 5.0);
    params.SetValue(59, 3);
    params.SetValue(45, c.insets ? 1.0 : 0.0);
    params.SetValue(46, c.insets ? 2.0 : 0.0);
    if (c.margin) params.SetValue(31, kInnerLine);
}

class KxFrameOracleTest : public ::testing::Test
{
protected:
    void StartPlan(KxDrawSheet& sheet, double degrees)
    {
        const double turn = degrees * M_PI / 180.0;
        const double c = kOraclePerMetre * std::cos(turn);
        const double s = kOraclePerMetre * std::sin(turn);
        const double start[8] = {kOracleEast, kOracleNorth, c, s, -s, c, 42.0, 29.7};
        sheet.Start(start, 0, 0, 1);
    }
    /// The clip polygon of a frame on a plan turned by `degrees`, framing the plan rectangle (120, 80)-(160, 110)
    /// turned by `degrees` about its corner: with `asViewport` the viewport's border on the frame sheet, else the
    /// border moved onto the plan (the map area's corner onto (120, 80), turned by `degrees` about it).
    std::vector<Pt> Border(double degrees, int asViewport)
    {
        KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
        KxDrawSheet frame{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
        StartPlan(plan, degrees);
        const KxRect rect(120.0, 80.0, 160.0, 110.0);
        double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 60.0, 50.0};
        const double place[10] = {0.0, 120.0, 80.0, degrees};
        KxFrameRequest request;
        request.asViewport = asViewport;
        request.plan = &plan;
        request.placement = &rect;
        request.adapted = &rect;
        request.sheetParams = sheetParams;
        request.place = place;
        request.noGrid = 1;
        EXPECT_EQ(KxFrameBuilder::PrepareFrame(frame, params, request), 1);
        std::vector<Pt> border;
        if (asViewport && frame.GetPeepholeCount() == 1) border = OraclePoints(frame.GetPeephole(0)->GetBorder(0));
        const std::vector<Polyline> placed = WithPen(Polylines(frame), 0x20000000u);
        if (!asViewport && placed.size() == 1) border = placed[0].points;
        frame.DeleteContents(1);
        return border;
    }
    std::vector<Pt> Frame(int which)
    {
        KxPolyVertexArray vertices;
        KxFrameGeometry::GetFrameVertices(params, vertices, which, 0);
        std::vector<Pt> points = OraclePoints(vertices);
        KxDrawArcs::FreePolyVertices(vertices);
        return points;
    }
    KxParams params{KxParams::kPlanFrame};
};

bool OnFiftyMetreGrid(double value)
{
    return std::fabs(value - 50.0 * std::round(value / 50.0)) < 1e-6;
}

struct OracleArm
{
    Pt a;
    Pt b;
};

bool SameOracleArm(const OracleArm& x, const OracleArm& y)
{
    const auto near = [](const Pt& p, const Pt& q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-8; };
    return (near(x.a, y.a) && near(x.b, y.b)) || (near(x.a, y.b) && near(x.b, y.a));
}
} // namespace kxframeoracletest

using namespace kxframeoracletest;

TEST_F(KxFrameOracleTest, FramePolygonsEqualThoseOfTheLayoutRules)
{
    QStringList arguments;
    std::vector<std::string> names;
    const auto add = [&](const std::string& name, const QString& which, const QString& place,
                         const std::vector<Pt>& points) {
        ASSERT_GE(points.size(), 4u) << name;
        names.push_back(name);
        arguments << OracleSpec(params) + u';' + which + u';' + place + u';' + OracleCoordinates(points);
    };
    for (int stamp = 0; stamp <= 5; ++stamp) {
        for (const bool insets : {false, true}) {
            for (const bool margin : {false, true}) {
                const OracleFrameCase c{stamp, insets, margin};
                ApplyOracleCase(params, c);
                add(c.Name() + " inner frame", QStringLiteral("inner"), QString(), Frame(KxFrameGeometry::kInnerFrame));
                add(c.Name() + " plan frame", QStringLiteral("plan"), QString(), Frame(KxFrameGeometry::kPlanFrame));
                for (const double turn : {0.0, kOracleThirtyGon}) {
                    const std::string on = " on a plan turned by " + std::to_string(turn) + " degrees";
                    add(c.Name() + " viewport border" + on, QStringLiteral("clip"), QString(), Border(turn, 1));
                    add(c.Name() + " border moved" + on, QStringLiteral("clip"),
                        QStringLiteral("120 80 %1").arg(turn, 0, 'g', 17), Border(turn, 0));
                }
            }
        }
    }
    QString missing;
    QString error;
    const QStringList areas = RunFrameOracle(QStringList{QStringLiteral("polygon")} + arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(areas.size(), static_cast<qsizetype>(names.size()));
    for (qsizetype i = 0; i < areas.size(); ++i) {
        bool ok = false;
        const double area = areas[i].toDouble(&ok);
        ASSERT_TRUE(ok) << areas[i].toStdString();
        EXPECT_LT(area, 1e-8) << names[size_t(i)];
    }
}

TEST_F(KxFrameOracleTest, GridCrossesStandOnTheWorldGridAndTheirArmsAreClippedToTheMapArea)
{
    for (const double turn : {0.0, kOracleThirtyGon}) {
        for (const bool insets : {false, true}) {
            for (const bool margin : {false, true}) {
                for (const double arm : {0.25, 5.0}) {
                    const std::string name = "turned by " + std::to_string(turn) + (insets ? " insets" : "") +
                                             (margin ? " grid margin" : "") + " R34 " + std::to_string(arm);
                    ApplyOracleCase(params, {0, insets, margin});
                    params.SetValue(47, insets ? 0.5 : 0.0);
                    params.SetValue(48, insets ? 1.5 : 0.0);
                    params.SetValue(33, arm);
                    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
                    KxDrawSheet frame{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
                    StartPlan(plan, turn);
                    const KxRect rect(0.0, 0.0, 40.0, 30.0);
                    const double place[10] = {};
                    ASSERT_EQ(KxFrameGrid::DrawGrid(frame, params, plan, place, 0, rect, rect, 0), 1) << name;

                    std::vector<OracleArm> drawn;
                    std::vector<Pt> centres;
                    for (const Polyline& line : WithPen(Polylines(frame), kCross)) {
                        ASSERT_EQ(line.points.size(), 2u) << name;
                        drawn.push_back({line.points[0], line.points[1]});
                        if (std::fabs(line.Length() - 2.0 * arm) < 1e-9)
                            centres.push_back({(line.points[0].x + line.points[1].x) / 2.0,
                                               (line.points[0].y + line.points[1].y) / 2.0});
                    }
                    frame.DeleteContents(1);
                    ASSERT_FALSE(centres.empty()) << name;

                    const QString scale = QStringLiteral("%1 %2").arg(kOraclePerMetre, 0, 'g', 17).arg(turn, 0, 'g', 17);
                    const QString origin =
                        QStringLiteral("%1 %2").arg(kOracleEast, 0, 'g', 17).arg(kOracleNorth, 0, 'g', 17);
                    QString missing;
                    QString error;
                    const QStringList rows = RunFrameOracle(
                        {QStringLiteral("grid"), OracleSpec(params) + u';' + scale + u';' + origin + u';' + OracleCoordinates(centres)},
                        missing, error);
                    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
                    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

                    std::vector<OracleArm> expected;
                    int worlds = 0;
                    for (const QString& row : rows) {
                        const QStringList f = row.split(u' ');
                        if (f[0] == u'W') {
                            ++worlds;
                            EXPECT_TRUE(OnFiftyMetreGrid(f[1].toDouble()) && OnFiftyMetreGrid(f[2].toDouble()))
                                << name << ": cross at E " << f[1].toStdString() << " N " << f[2].toStdString();
                        } else {
                            expected.push_back({{f[1].toDouble(), f[2].toDouble()}, {f[3].toDouble(), f[4].toDouble()}});
                        }
                    }
                    EXPECT_EQ(worlds, static_cast<int>(centres.size())) << name;
                    EXPECT_EQ(drawn.size(), expected.size()) << name;
                    for (const OracleArm& a : drawn) {
                        bool found = false;
                        for (const OracleArm& e : expected)
                            found = found || SameOracleArm(a, e);
                        EXPECT_TRUE(found) << name << ": arm (" << a.a.x << ", " << a.a.y << ")-(" << a.b.x << ", "
                                           << a.b.y << ") is no piece of an arm inside the map area";
                    }
                }
            }
        }
    }
}
