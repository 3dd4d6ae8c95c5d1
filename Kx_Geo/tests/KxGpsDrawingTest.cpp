// The GNSS baselines painted into a view and added to drawing sheets, and their approximate points. The rover plan
// positions the WGS vectors give are checked against PROJ (tests/data/gps/drawing/rovers.txt, written by rovers.sh
// beside it: cs2cs EPSG:4936 -> EPSG:25832). View: 0.1 pixel per metre, left 32 499 000, top 5 702 000, so the
// station S (500 000, 5 700 000) is at pixel (100, 200).

#include "gps/KxGpsDrawing.h"

#include "KxObsTestPoints.h"
#include "KxObsTestSheet.h"
#include "KxUtmTestDatum.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxgpsdrawingtest
{
using Op = kxw::RecordingDC::Op;
// Project eastings carry the zone number in front, while PROJ's do not: 500 000 becomes 32 500
// 000. Every expected easting needs this added before it is compared.
constexpr double kZone = 32000000.0;

// One point in both systems: geocentric metres, from which the baseline vectors are formed, and
// the plan position with height that the drawing must arrive at.
struct OraclePoint
{
    std::array<double, 3> xyz;
    double east, north, height;
};

// cs2cs -f %.4f EPSG:4936 EPSG:25832 (rovers.txt)
const std::map<QString, OraclePoint> kOracle{
    {"S", {{3933923.1711, 623072.2197, 4965057.7664}, 500000.0000, 5700000.0000, 100.0000}},
    {"R1", {{3932614.3122, 625240.8291, 4965843.0498}, 502345.6780, 5701234.5670, 120.5000}},
    {"R2", {{3934204.9077, 627269.9251, 4964304.8839}, 504100.2500, 5698800.1250, 95.2501}},
    {"R3", {{3929950.5743, 631569.6096, 4967100.6537}, 509010.5000, 5703300.7500, 88.1250}},
};

const KxGpsDrawing::View kView{0.1, 32499000.0, 0.1, 5702000.0};

// The vector is the end point minus the start point in geocentric metres. All three components are
// filled whatever the flags say, so only the flags make a baseline a height-only one. A name
// outside the table throws.
KxGpsTarget Baseline(const QString& from, const QString& to, std::int32_t flags = kxGpsVector)
{
    KxGpsTarget t;
    t.name = to;
    t.flags = flags;
    for (int k = 0; k < 3; ++k)
        t.d[k] = kOracle.at(to).xyz[k] - kOracle.at(from).xyz[k];
    return t;
}

/// A project holding the points `inProject` (at PROJ's positions) in ETRS89 / UTM 32.
struct Project
{
    // The points keep a pointer to this object's own datum, so a Project must stay where it was
    // built; a moved one would leave that pointer aimed at the old place.
    explicit Project(const QStringList& inProject)
    {
        SetUtmTestDatum(datum);
        QList<KxObsTestPoints::Point> list;
        for (const QString& name : inProject) {
            const OraclePoint& p = kOracle.at(name);
            list.append({name, -1, p.east + kZone, p.north, p.height});
        }
        points = std::make_unique<KxObsTestPoints>(list);
        points->datum = &datum;
    }

    /// The station S with its WGS position and baselines to R1, R2, R3 and a height-only one to R1.
    KxGpsStation StationS(bool known = true) const
    {
        // The record stays without flags and coordinates when "known" is false, which gives a
        // station that has baselines but no WGS position. The baselines do not depend on which
        // points the project holds: indices 0, 1 and 2 run to R1, R2 and R3, and index 3 is the
        // height-only one. The station keeps the pointer to the points, so it must not outlive the
        // Project.
        KxGpsStationRecord record;
        record.name = QStringLiteral("S");
        if (known) {
            record.flags = kxGpsVector;
            record.x = kOracle.at("S").xyz[0], record.y = kOracle.at("S").xyz[1], record.z = kOracle.at("S").xyz[2];
        }
        KxGpsStation station(points.get(), record);
        for (const char* rover : {"R1", "R2", "R3"})
            station.AppendTarget(Baseline("S", QString::fromLatin1(rover)));
        station.AppendTarget(Baseline("S", "R1", kxGpsZ));
        station.AssignIndices();
        return station;
    }

    // Declared before the points, so that it is destroyed after them.
    KxDatum datum;
    std::unique_ptr<KxObsTestPoints> points;
};

// The order of painting is kept, which lets the tests compare the ends with the order of the
// baselines in the station.
QList<QPair<QPoint, QPoint>> Lines(const kxw::RecordingDC& dc)
{
    QList<QPair<QPoint, QPoint>> lines;
    for (const Op& op : dc.OpsOf(Op::Line))
        lines.append({op.from, op.to});
    return lines;
}

QStringList Texts(const kxw::RecordingDC& dc)
{
    QStringList texts;
    for (const Op& op : dc.OpsOf(Op::Text))
        texts << op.text;
    return texts;
}

/// The baseline lines among the recorded lines: those starting at the pixel.
QList<QPoint> EndsFrom(const kxw::RecordingDC& dc, QPoint start)
{
    // The stroke across a baseline starts near its middle and not at the station's pixel, so this
    // comparison leaves the strokes out.
    QList<QPoint> ends;
    for (const auto& [from, to] : Lines(dc))
        if (from == start) ends.append(to);
    return ends;
}

// A text element reads "text ", the name, a colon and the rest. Skipping five characters and
// cutting at the first colon leaves the name, so a name holding a colon would come out short.
QStringList SheetTexts(const QStringList& elements)
{
    QStringList names;
    for (const QString& e : elements)
        if (e.startsWith(QStringLiteral("text "))) names << e.mid(5).section(QLatin1Char(':'), 0, 0);
    return names;
}

// Pixels of the PROJ positions in kView.
const QPoint kS(100, 200), kR1(335, 77), kR2(510, 320), kR3(1001, -129);

// Both ways of placing the station must lead to the same rovers within a millimetre: taking over
// the project's point, or converting the station's own WGS position.
TEST(KxGpsDrawing, RoverPositionsFromTheWgsVectorsMatchProj)
{
    Project project({QStringLiteral("S")});
    struct Case
    {
        const char* what;
        bool onProjectPoint; ///< positioned on the project's point S, else by its WGS position
    } cases[] = {{"on the project point", true}, {"from the WGS position", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxGpsStation station = project.StationS();
        if (c.onProjectPoint) {
            ASSERT_TRUE(station.UpdatePos());
        } else {
            double wgs[3];
            station.GetWgs(wgs);
            station.SetPosition(wgs);
        }
        // Only the first three baselines have a plan vector. Index 3 is the height-only one, and
        // index 4 lies past the end; both must be refused below.
        for (qsizetype i = 0; i < 3; ++i) {
            const OraclePoint& expected = kOracle.at(station.GetTargets()[i].name);
            KxPoint at;
            ASSERT_TRUE(KxGpsDrawing::GetRoverPos(station, i, at)) << i;
            EXPECT_NEAR(at.x, expected.east + kZone, 1e-3) << i;
            EXPECT_NEAR(at.y, expected.north, 1e-3) << i;
        }
        KxPoint at;
        EXPECT_FALSE(KxGpsDrawing::GetRoverPos(station, 3, at)) << "a height-only baseline has no plan part";
        EXPECT_FALSE(KxGpsDrawing::GetRoverPos(station, 4, at));
    }
    // This station knows its WGS position, but neither UpdatePos nor SetPosition was called, and
    // the known position alone is not enough.
    KxGpsStation unplaced = project.StationS();
    KxPoint at;
    EXPECT_FALSE(KxGpsDrawing::GetRoverPos(unplaced, 0, at)) << "not positioned";
}

// With the WGS drawing off, both ends come from the project's points, so the station needs no
// positioning call first. The skipped baseline is named by its index in the station: 2 leaves out
// R3.
TEST(KxGpsDrawing, BetweenProjectPointsOnlyRoversInTheProjectAreDrawn)
{
    Project project({QStringLiteral("S"), QStringLiteral("R1"), QStringLiteral("R3")});
    const KxGpsStation station = project.StationS();
    struct Case
    {
        const char* what;
        std::int64_t skip;
        QList<QPoint> ends;
    } cases[] = {
        // R2 is not in the project; the height-only baseline runs to R1 between the points as well.
        {"all", -1, {kR1, kR3, kR1}},
        {"R3 skipped", 2, {kR1, kR1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxw::RecordingDC dc;
        station.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, KxGpsDrawing::kNames, false,
                     c.skip);
        EXPECT_EQ(EndsFrom(dc, kS), c.ends);
        // Each baseline gives two lines, itself and its stroke, so three ends mean six lines.
        EXPECT_EQ(Lines(dc).size(), 2 * c.ends.size()) << "every line is long enough for its middle stroke";
        EXPECT_TRUE(Texts(dc).isEmpty()) << "every point drawn is in the project";
    }
    Project without({QStringLiteral("R1")});
    kxw::RecordingDC dc;
    without.StationS().Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, 0, false, -1);
    EXPECT_TRUE(dc.Ops().isEmpty()) << "the station's point is not in the project";
}

// From the WGS vectors every rover can be drawn, in the project or not, and names go only to the
// points the project lacks. The height-only baseline has no plan part, so R1 appears once here and
// not twice as between project points. Skipping index 1 takes away both the line to R2 and its
// name; the station's own name comes before those of the rovers.
TEST(KxGpsDrawing, FromWgsTheRoversNamesAndTheSkippedBaseline)
{
    struct Case
    {
        const char* what;
        QStringList inProject;
        int options;
        std::int64_t skip;
        QList<QPoint> ends;
        QStringList names;
    } cases[] = {
        {"names of rovers off the project", {"S", "R1"}, KxGpsDrawing::kNames, -1, {kR1, kR2, kR3}, {"R2", "R3"}},
        {"without the name option", {"S", "R1"}, 0, -1, {kR1, kR2, kR3}, {}},
        {"skipped baseline and its name", {"S", "R1"}, KxGpsDrawing::kNames, 1, {kR1, kR3}, {"R3"}},
        {"the station off the project is named", {"R1"}, KxGpsDrawing::kNames, 0, {kR2, kR3}, {"S", "R2", "R3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project project(c.inProject);
        KxGpsStation station = project.StationS();
        // In the last case S is no project point, so the position is taken from the station's own
        // WGS coordinates in all cases.
        double wgs[3];
        station.GetWgs(wgs);
        station.SetPosition(wgs);
        kxw::RecordingDC dc;
        station.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, c.options, true, c.skip);
        EXPECT_EQ(EndsFrom(dc, kS), c.ends);
        EXPECT_EQ(Texts(dc), c.names);
    }
}

// The recorded text position is the top of the cell, hence the further 10 pixels upwards: the name
// at R1 (335, 77) is expected at (338, 64), and the one at R3 (1001, -129) at (1004, -142).
TEST(KxGpsDrawing, NamesStandBesideTheirPoints)
{
    Project project({QStringLiteral("S")});
    KxGpsStation station = project.StationS();
    ASSERT_TRUE(station.UpdatePos());
    kxw::RecordingDC dc; // text cells with their base line 10 pixels below the top
    station.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, KxGpsDrawing::kNames, true, -1);
    const QList<Op> texts = dc.OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 3);
    // shift trunc(2 x 1.5 + 0.1) = 3 right and up
    EXPECT_EQ(texts[0].from, kR1 + QPoint(3, -3 - 10));
    EXPECT_EQ(texts[2].from, kR3 + QPoint(3, -3 - 10));
}

// The stroke keeps its shape relative to the direction of the line. For the line to the right it
// runs from (0, -8) to (-8, 8) about the middle; for the line downwards, with its middle at (10,
// 100), the same offsets turned by a quarter are (8, 0) and (-8, -8). At size 2 a line of 32
// pixels still gets its stroke and one of 31 does not; at size 0.4 even 100 pixels give none.
TEST(KxGpsDrawing, LongBaselinesGetAStrokeAcrossTheirMiddle)
{
    struct Case
    {
        QPoint to;
        double size;
        bool stroke;
        QPoint strokeFrom, strokeTo;
    } cases[] = {
        // n = 4, w = 4: from the middle (60, 50) 8 pixels across, to 8 back and 8 across the other way
        {{110, 50}, 2.0, true, {60, 42}, {52, 58}},
        {{10, 150}, 2.0, true, {18, 100}, {2, 92}},
        {{42, 50}, 2.0, true, {26, 42}, {18, 58}},
        {{41, 50}, 2.0, false, {}, {}},
        {{110, 50}, 0.4, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y() << " size " << c.size);
        kxw::RecordingDC dc;
        KxGpsDrawing::DrawBaselineLine(dc, QPoint(10, 50), c.to, c.size);
        const auto lines = Lines(dc);
        // An assertion that ends the test, because the second line is read below and must exist.
        ASSERT_EQ(lines.size(), c.stroke ? 2 : 1);
        EXPECT_EQ(lines[0], qMakePair(QPoint(10, 50), c.to));
        if (c.stroke) {
            EXPECT_EQ(lines[1], qMakePair(c.strokeFrom, c.strokeTo));
        }
    }
}

// The clip is tested against the station's reach, not against each line. The near rectangle begins
// 5000 m east of S and touches no baseline: R2 ends at 4100 m, and the line to R3 is already about
// 1830 m north of S there. It still lets the station be drawn, since the longest baseline is about
// 9600 m. The far rectangle, 100 km away, does not.
TEST(KxGpsDrawing, FromWgsOnlyPositionedKnownStationsMeetingTheClip)
{
    Project project({QStringLiteral("S")});
    const QRectF near(QPointF(kZone + 505000, 5699000), QPointF(kZone + 506000, 5700000));
    const QRectF far(QPointF(kZone + 600000, 5699000), QPointF(kZone + 601000, 5700000));
    struct Case
    {
        const char* what;
        bool known, positioned;
        const QRectF* clip;
        bool drawn;
    } cases[] = {
        {"no clip", true, true, nullptr, true},
        {"clip within the baselines' reach", true, true, &near, true},
        {"clip beyond the longest baseline", true, true, &far, false},
        {"not positioned", true, false, nullptr, false},
        {"no WGS position", false, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxGpsStation station = project.StationS(c.known);
        if (c.positioned) {
            const double wgs[3] = {kOracle.at("S").xyz[0], kOracle.at("S").xyz[1], kOracle.at("S").xyz[2]};
            // A station without a WGS position is not placed by hand here, so that its case rests
            // on UpdatePos alone, called below.
            if (c.known) station.SetPosition(wgs);
        }
        if (!c.known && c.positioned) station.UpdatePos(); // refuses: no WGS position
        kxw::RecordingDC dc;
        station.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, c.clip, 1.5, 0, true, -1);
        EXPECT_EQ(!dc.Ops().isEmpty(), c.drawn);
    }
}

// Three baselines with a plan vector give six lines from WGS. Between the project's points only R1
// is present, but two baselines run to it, the plan one and the height-only one, which gives four.
TEST(KxGpsDrawing, IntoASheetLinesAndNamesOfPointsOffTheProject)
{
    Project project({QStringLiteral("S"), QStringLiteral("R1")});
    KxGpsStation station = project.StationS();
    ASSERT_TRUE(station.UpdatePos());
    struct Case
    {
        const char* what;
        bool fromWgs;
        bool room;
        int lines;
        QStringList names;
    } cases[] = {
        // each baseline: the line and its stroke
        {"from WGS", true, true, 6, {"R2", "R3"}},
        {"from WGS, no room for names", true, false, 6, {}},
        {"between the project points", false, true, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxobstestsheet::Sheet sheet;
        // The callback decides about the place of a name: 1 lets it be written, 0 drops the name
        // while the lines stay.
        const KxObsSheetPainter::NamePlaces places = [&](double, double, double, int, double, int) {
            return c.room ? 1 : 0;
        };
        ASSERT_TRUE(station.DrawObs(sheet, 0.18, 0.4, c.fromWgs, places));
        const QStringList elements = sheet.Elements();
        EXPECT_EQ(elements.size() - SheetTexts(elements).size(), c.lines);
        EXPECT_EQ(SheetTexts(elements), c.names);
        // Sheet elements are in project coordinates, zone number included. Half of the lines start
        // at S, because the strokes begin elsewhere.
        const qsizetype fromStation = std::count_if(elements.begin(), elements.end(), [](const QString& e) {
            return e.startsWith(QStringLiteral("line 1: 32500000.000 5700000.000, "));
        });
        EXPECT_EQ(fromStation, c.lines / 2) << elements.join(QLatin1Char('\n')).toStdString();
    }
    // A sheet that refuses an element must make the whole drawing report failure.
    kxobstestsheet::Sheet refusing;
    refusing.refuse = true;
    EXPECT_FALSE(station.DrawObs(refusing, 0.18, 0.4, true, {}));
}

// Points are told apart by name, not by place: T lies exactly on R3 and both are added. R1 and R2,
// which both stations see, must not be added twice.
TEST(KxGpsDrawing, ApproximatePointsOfStationsAndRoversOnce)
{
    Project project({QStringLiteral("S")});
    KxGpsData data(project.points.get());
    data.AddStation(project.StationS());
    // A second station off the project, placed by the WGS network at R3, sees R1 and R2 again and adds only itself.
    KxGpsStationRecord record;
    // T has neither a project point nor a WGS position of its own, so its place can only come from
    // the network builder set below. Its vectors start at R3, the position the builder gives it.
    record.name = QStringLiteral("T");
    KxGpsStation t(project.points.get(), record);
    t.AppendTarget(Baseline("R3", "R1"));
    t.AppendTarget(Baseline("R3", "R2"));
    data.AddStation(t);
    data.SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
        out.insert(QStringLiteral("T"), kOracle.at("R3").xyz);
        return true;
    });
    data.AssignIndices();
    KxPointArray out(100, 0);
    int mode = 0;
    // R1 is known already: the approximation must not stand in for it.
    const std::u16string r1 = u"R1";
    // R1 gets coordinates far from its real place, so an approximation written over it would show
    // in the comparison below.
    out.AddPoint(r1.c_str(), 3, 1.0, 2.0, 0.0, nullptr, nullptr, -1, &mode, 1);
    EXPECT_EQ(data.AddApproxPoints(out), 4) << "S, R2, R3 and T";
    ASSERT_EQ(out.GetCount(), 5);
    const std::map<QString, std::pair<double, double>> expected{
        {"R1", {1.0, 2.0}},
        {"S", {kOracle.at("S").east + kZone, kOracle.at("S").north}},
        {"R2", {kOracle.at("R2").east + kZone, kOracle.at("R2").north}},
        {"R3", {kOracle.at("R3").east + kZone, kOracle.at("R3").north}},
        {"T", {kOracle.at("R3").east + kZone, kOracle.at("R3").north}},
    };
    for (const auto& [name, at] : expected) {
        SCOPED_TRACE(name.toStdString());
        const std::u16string key = name.toStdU16String();
        const std::int64_t index = out.GetIndex(key.c_str());
        ASSERT_GE(index, 0);
        double x = 0, y = 0, z = 0;
        // The lowest three bits must be 3, the value R1 was added with, so the approximate points
        // carry a plan position and no height.
        EXPECT_EQ(out.GetPoint(index, &x, &y, &z) & 7u, 3u);
        EXPECT_NEAR(x, at.first, 1e-3);
        EXPECT_NEAR(y, at.second, 1e-3);
    }
}

// S is placed on its project point and T needs the network. The count of builds shows when the
// network is computed: once for the first drawing, after which the later one uses the positions
// again.
TEST(KxGpsDrawing, TheProjectDrawingPositionsStopsAndReportsProgress)
{
    Project project({QStringLiteral("S")});
    KxGpsData data(project.points.get());
    data.AddStation(project.StationS());
    KxGpsStationRecord record;
    record.name = QStringLiteral("T");
    KxGpsStation t(project.points.get(), record);
    t.AppendTarget(Baseline("R3", "R1"));
    data.AddStation(t);
    data.AssignIndices();
    int builds = 0;
    // Only T is returned, although S is in the data as well; S must keep the place of its project
    // point.
    data.SetWgsNetBuilder([&builds](const KxGpsData&, bool refine, int heightMode, KxGpsData::WgsPositions& out) {
        ++builds;
        EXPECT_TRUE(refine);
        EXPECT_EQ(heightMode, 0);
        out.insert(QStringLiteral("T"), kOracle.at("R3").xyz);
        return true;
    });
    {
        kxw::RecordingDC dc;
        EXPECT_EQ(
            data.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, KxGpsDrawing::kNames, true),
            1);
        EXPECT_EQ(builds, 1) << "T is off the project and unknown";
        EXPECT_EQ(EndsFrom(dc, kR3), QList<QPoint>{kR1}) << "T drawn from the network's position";
        EXPECT_TRUE(Texts(dc).contains(QStringLiteral("T")));
    }
    {
        kxw::RecordingDC dc;
        int asked = 0;
        // The callback returns false at its first call, as 1 < 1 does not hold. It is asked after
        // a station and not before, so S is painted with its three baselines, T is not, and the
        // result is 0.
        EXPECT_EQ(data.Draw(dc, kView.scaleX, kView.left, kView.scaleY, kView.top, nullptr, 1.5, 0, true,
                            [&asked] { return ++asked < 1; }),
                  0);
        EXPECT_EQ(builds, 1) << "the positions are still valid";
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(EndsFrom(dc, kR3).isEmpty()) << "stopped after the first station";
        EXPECT_EQ(EndsFrom(dc, kS).size(), 3);
    }
    {
        kxobstestsheet::Sheet sheet;
        KxRecordingFeedback feedback;
        // The two 50s are the start and the width of the progress range. Two stations share it: 50
        // + 25 = 75 after the first and 100 after the second.
        EXPECT_EQ(data.DrawObs(sheet, 0.18, 0.4, true, {}, 50, 50, &feedback), 1);
        EXPECT_EQ(feedback.Percents(), (QList<double>{75, 100}));
        KxRecordingFeedback cancelling;
        // A stop at the first progress report must end the drawing with 0, the same result as a
        // stop by the callback above.
        cancelling.StopAtProgress(1);
        kxobstestsheet::Sheet other;
        EXPECT_EQ(data.DrawObs(other, 0.18, 0.4, true, {}, 0, 100, &cancelling), 0);
    }
    // Data without stations count as drawn completely, so the result is 1 and not the 0 of an
    // interrupted drawing.
    KxGpsData empty(project.points.get());
    kxw::RecordingDC dc;
    EXPECT_EQ(empty.Draw(dc, 1, 0, 1, 0, nullptr, 1.5, 0, true), 1);
    KxPointArray none(10, 0);
    EXPECT_EQ(empty.AddApproxPoints(none), 0);
}
} // namespace kxgpsdrawingtest
