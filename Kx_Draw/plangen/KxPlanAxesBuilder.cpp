/*
 * Draws the alignments of a project with their parallels, main-point labels, station marks and
 * gradient pointers onto a plan sheet. Draw runs DrawAxis and then DrawParallels for each axis
 * that is switched on; the order matters, because DrawAxis sets the current axis, the layers and
 * the vertical stations that the parallels use too. Positions come from FootAt, which turns a
 * station and an offset into a plan point with a unit direction, and labels and symbols are placed
 * relative to such a point. A 0 from a drawing method ends the whole run, while a station without
 * a point is merely passed over.
 */
#include "plangen/KxPlanAxesBuilder.h"

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanSettingsIo.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxplanaxesbuilder
{
/// Sizes of the parameters are mm on paper; the sheet counts in cm.
constexpr double kMmToSheet = 0.1;
/// The chord tolerance at scale 1 (m): the sag of a chord, an eighth of it, stays within 0.01 mm on paper.
constexpr double kChordAtScaleOne = 8e-5;
/// The curvature taken where an offset line passes through the centre of curvature (1/m).
constexpr double kCentreCurvature = 1000.0;
// Also the limit in metres below which OffsetCurvature takes a radius as zero.
constexpr double kNoCurvature = 1e-12;
/// An element takes part when it ends no more than this before the from station (m).
constexpr double kRangeSlack = 0.001;
/// The next element continues the line when it starts this close to its end (plan cm).
constexpr double kJoin = 0.01;
/// An arc of a shorter chord that turns by more than this (rad) is split at its middle.
constexpr double kShortChord = 0.001;
// About 342 degrees.
constexpr double kNearFullTurn = 5.969026;
constexpr double kBulgeTolerance = 1e-4;
/// The gradient pointer's roof turns by this towards the grade (degrees).
constexpr double kRoofTurn = 7.0;
// In sheet cm. A main-line text height not above it switches the labels off, a main-point symbol
// size below it the symbols.
constexpr double kLeastText = 0.001;
const QString kCurveLabel = QStringLiteral("f = %1\r\nT = %2\r\nH = %3\r\nTS = %4\r\nkm = %5");

// The answer -5 of GetPosition counts as a usable point as well; the other negative answers do
// not.
bool HasPoint(int result)
{
    return result >= 0 || result == -5;
}

// A missing or non-numeric field reads as 0, so a short draw info leaves the switches it does not
// contain off.
int Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index].trimmed().toInt() : 0;
}

bool Plus(const QStringList& fields, int index)
{
    return index < fields.size() && fields[index].trimmed() == QStringLiteral("+");
}

double Number(const QStringList& fields, int index)
{
    return index < fields.size() ? GetDouble(fields[index]) : 0.0;
}

/// A station field: a number or a station text (0+120.000), as the dialogs store them.
double Station(const KxAxes& axes, const QStringList& fields, int index)
{
    return index < fields.size() ? axes.ReadStation(fields[index].trimmed()) : 0.0;
}

/// The curvature of the line at the offset from a line of curvature k (absolute).
double OffsetCurvature(double k, double offset)
{
    // An offset towards the centre sharpens the curve: k = 0.01 (radius 100) with offset 20 leaves
    // radius 80, hence 0.0125; offset -20 gives radius 120. The sign is dropped, since the result
    // only sets chord lengths.
    if (std::fabs(k) <= kNoCurvature) return 0.0;
    const double radius = 1.0 / k - offset;
    return std::fabs(radius) <= kNoCurvature ? kCentreCurvature : 1.0 / std::fabs(radius);
}

/// A number text without trailing zeros and point.
QString Trimmed(QString text)
{
    // Without this test a whole number would lose its own zeros, 1200 becoming 12. With a point,
    // 250.00 becomes 250 and 0.50 becomes 0.5.
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}
} // namespace kxplanaxesbuilder

double KxPlanAxesBuilder::Foot::Angle() const
{
    // The direction is taken in the plan, so a rotation of the sheet is already contained; the
    // range is -180 to 180 degrees.
    return std::atan2(ty, tx) * 180.0 / std::numbers::pi;
}

KxPlanAxesBuilder::KxPlanAxesBuilder(KxPlanBuild& build, const KxPlanAxesParams& params,
                                     const KxPlanAxOptsParams& options)
    : m_build(build), m_params(params), m_options(options)
{}

// Works with the stored user settings instead of a caller's: both sections are loaded over the
// default-constructed members.
KxPlanAxesBuilder::KxPlanAxesBuilder(KxPlanBuild& build) : m_build(build)
{
    KxPersistence* persist = m_build.project.Services().ProgramServices().GetPersist();
    kxplansettingsio::Load(persist, KxPlanAxesParams::kScope, QString::fromUtf16(KxPlanAxesParams::kSection), m_params);
    kxplansettingsio::Load(persist, KxPlanAxOptsParams::kScope, QString::fromUtf16(KxPlanAxOptsParams::kSection),
                           m_options);
}

// The number as it was entered: sizes are still in mm and need kMmToSheet, while rotations and
// decimals are used directly.
double KxPlanAxesBuilder::Value(KxPlanAxOptsParams::Key key) const
{
    return GetDouble(m_options.Text(key));
}

// `start` and `share` give the part of the progress range this call may fill. With start 20, share
// 60 and three axes, the second axis begins at 40: its own drawing runs to 50, its parallels to
// 60.
int KxPlanAxesBuilder::Draw(double start, double share, KxDensityMap* density)
{
    // May be null; Text then shows every label without asking for room.
    m_pDensity = density;
    m_pAxes = m_build.project.GetAxes(0);
    // This is the square of a chord times the curvature. At a scale of 1:1000 it is 0.08 m, and an
    // eighth of it, 0.01 m in the field, is 0.01 mm on paper.
    m_chord = kxplanaxesbuilder::kChordAtScaleOne / m_build.geometry.scale;
    const std::int64_t n = m_pAxes ? m_pAxes->GetCount() : 0;
    for (std::int64_t i = 0; i < n; ++i) {
        std::unique_ptr<KxPlanAxis> axis = m_pAxes->GetPlanAxis(i);
        if (!axis) continue;
        const QStringList fields = axis->GetDrawInfo(0).split(QLatin1Char('|'));
        // Field 11 switches the whole axis, parallels included. Progress still moves on for an
        // axis that is off.
        if (kxplanaxesbuilder::Field(fields, 11) == 1) {
            const double first = start + share * double(i) / double(n);
            const double part = share / double(n) / 2.0;
            if (!DrawAxis(*axis, fields, first, part) || !DrawParallels(*axis, first + part, part)) return 0;
        }
        if (!m_build.feedback.Progress(start + share * double(i + 1) / double(n))) return 0;
    }
    // The axis objects were owned by the loop, so the pointer to the last one is dead by now.
    m_pAxis = nullptr;
    return n > 0 ? 1 : (m_build.feedback.Progress(start + share) ? 1 : 0);
}

// Fields of draw info 0 read here or in the methods called: 0 main line on, 2 and 3 its station
// range, 4 label side, 5 label kind, 6 station marks on, 8 their side, 9 gradient pointers on, 10
// their side. Fields 6 and 9 are switched by "+", not by a number.
int KxPlanAxesBuilder::DrawAxis(KxPlanAxis& axis, const QStringList& fields, double start, double part)
{
    using namespace kxplanaxesbuilder;
    m_pAxis = &axis;
    // One layer base per axis when axes are to be told apart, otherwise a common one; the four
    // masks turn it into the layers.
    const QString base = m_build.settings.distinguish[KxPlanSettings::Axis] ? axis.GetName().trimmed() : m_params.layer;
    m_lineLayer = m_build.Layer(KxPlanSettings::Axis, KxPlanSettings::AxisMask, base);
    m_labelLayer = m_build.Layer(KxPlanSettings::Axis, KxPlanSettings::AxisRMask, base);
    m_gradientLayer = m_build.Layer(KxPlanSettings::Axis, KxPlanSettings::AxisGMask, base);
    m_stationLayer = m_build.Layer(KxPlanSettings::Axis, KxPlanSettings::StationMask, base);
    const std::int64_t vertical = axis.GetVtElementCount();
    m_threeD = m_params.threeD && vertical > 0;
    m_vtStations.clear();
    // n vertical elements have n + 1 points, hence <=. The list fills only in 3D, and a non-empty
    // list is what makes ChordStations and DrawLine break the line at the vertical points.
    for (std::int64_t k = 0; m_threeD && k <= vertical; ++k) {
        double values[7];
        if (axis.GetDrawGradiParams(k, values)) m_vtStations.push_back(values[0]);
    }
    std::sort(m_vtStations.begin(), m_vtStations.end());

    if (Field(fields, 0) != 0) {
        Description main;
        main.from = Station(*m_pAxes, fields, 2);
        main.to = Station(*m_pAxes, fields, 3);
        main.lineType = m_options.Text(KxPlanAxOptsParams::CLLT);
        main.main = true;
        main.labelSide = Field(fields, 4);
        main.labelKind = Field(fields, 5);
        if (!DrawElements(main)) return 0;
    }
    if (!m_build.feedback.Progress(start + part / 3.0)) return 0;
    if (Plus(fields, 6) && !DrawStations(fields)) return 0;
    if (!m_build.feedback.Progress(start + part * 2.0 / 3.0)) return 0;
    if (Plus(fields, 9) && vertical > 0 && !DrawGradient(fields)) return 0;
    return m_build.feedback.Progress(start + part) ? 1 : 0;
}

// Entry 0 describes the axis itself, so the parallels start at 1. Their field 4 is the line type,
// where entry 0 keeps the label side.
int KxPlanAxesBuilder::DrawParallels(KxPlanAxis& axis, double start, double part)
{
    using namespace kxplanaxesbuilder;
    const std::int64_t count = axis.GetDrawInfoCount();
    for (std::int64_t j = 1; j < count; ++j) {
        const QStringList fields = axis.GetDrawInfo(j).split(QLatin1Char('|'));
        Description parallel;
        parallel.offset = Number(fields, 1);
        parallel.from = Station(*m_pAxes, fields, 2);
        parallel.to = Station(*m_pAxes, fields, 3);
        parallel.lineType = fields.size() > 4 ? fields[4].trimmed() : QString();
        if (!DrawElements(parallel)) return 0;
        // The divisor cannot be 0, because the loop runs only when count is at least 2.
        if (!m_build.feedback.Progress(start + part * double(j) / double(count - 1))) return 0;
    }
    return 1;
}

// Leaves `foot` untouched when it answers false.
bool KxPlanAxesBuilder::FootAt(double station, double offset, Foot& foot) const
{
    double point[2] = {0.0, 0.0};
    double tangent[2] = {0.0, 1.0};
    if (!kxplanaxesbuilder::HasPoint(m_pAxis->GetPosition(station, offset, point, tangent))) return false;
    const KxDrawSheet& sheet = m_build.sheet;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    sheet.UtmToPlan(point[0], point[1], &x0, &y0);
    // A second point one tangent further on is projected as well, so that the direction follows
    // the rotation of the sheet; it is then scaled to length 1 in plan units, which the placing of
    // labels relies on.
    sheet.UtmToPlan(point[0] + tangent[0], point[1] + tangent[1], &x1, &y1);
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Catches a zero length and a NaN before the division.
    if (!(length > 0.0)) return false;
    foot = Foot{x0, y0, (x1 - x0) / length, (y1 - y0) / length};
    return true;
}

// Indices of the elements that overlap the station range and may be seen on the plan, in rising
// order. An element whose extent cannot be determined is kept.
std::vector<std::int64_t> KxPlanAxesBuilder::PassedElements(const Description& description) const
{
    std::vector<std::int64_t> passed;
    const std::int64_t count = m_pAxis->GetHzElementCount();
    for (std::int64_t e = 0; e < count; ++e) {
        KxPlanAxis::Element element;
        if (!m_pAxis->GetHzElement(e, element)) continue;
        if (element.s2 < description.from - kxplanaxesbuilder::kRangeSlack || element.s1 > description.to) continue;
        double box[4];
        if (m_pAxis->GetElementExtent(e, description.offset, box) && !MeetsPlan(box)) continue;
        passed.push_back(e);
    }
    return passed;
}

bool KxPlanAxesBuilder::MeetsPlan(const double box[4]) const
{
    const KxRect& plan = m_build.planRect;
    // An empty plan rectangle sets no limit.
    if (plan.IsRectEmpty()) return true;
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    // All four corners are projected, since on a rotated sheet any of them can become the extreme
    // one. The test compares bounding boxes, so it can keep an element that just misses the plan.
    for (const double x : {box[0], box[2]})
        for (const double y : {box[1], box[3]}) {
            double u = 0.0, v = 0.0;
            m_build.sheet.UtmToPlan(x, y, &u, &v);
            left = std::min(left, u), right = std::max(right, u);
            bottom = std::min(bottom, v), top = std::max(top, v);
        }
    return !(right < plan.left || left > plan.right || top < plan.bottom || bottom > plan.top);
}

int KxPlanAxesBuilder::DrawElements(const Description& description)
{
    const std::vector<std::int64_t> passed = PassedElements(description);
    if (passed.empty()) return 1;
    // The labels come first because they change the sheet's layer and, through Segment, its line
    // style; afterwards they would spoil the settings made below for the line.
    if (description.main && !LabelElements(description, passed)) return 0;
    KxDrawSheet& sheet = m_build.sheet;
    sheet.SetLayer(m_lineLayer, 0);
    sheet.SetLineStyle(description.lineType, 1.0);
    std::vector<Vertex> line;
    // Runs over every index between the first and last passed element, including those left out
    // for lying beside the plan, so that the line stays in one piece.
    for (std::int64_t e = passed.front(); e <= passed.back(); ++e)
        if (!DrawLine(description, e, line)) return 0;
    return FlushLine(line);
}

// The stations at which the line of element e gets a vertex, rising from `from` to `to`. The
// sharper end of the element sets the chord length for all of it.
std::vector<double> KxPlanAxesBuilder::ChordStations(std::int64_t e, double from, double to, double offset) const
{
    using namespace kxplanaxesbuilder;
    KxPlanAxis::Element element;
    m_pAxis->GetHzElement(e, element);
    const double curvature = std::max(OffsetCurvature(element.k1, offset), OffsetCurvature(element.k2, offset));
    std::vector<double> stations{from};
    if (curvature > kNoCurvature && element.kind != KxPlanAxis::kStraight) {
        // With m_chord = 0.08 and a radius of 200 m the step is 4 m, so 50 m need 12.5, rounded up
        // to 13 equal chords. The 1e-9 keeps rounding noise in a whole quotient from adding one
        // more.
        const double step = std::sqrt(m_chord / curvature);
        const auto steps = static_cast<std::int64_t>(std::ceil((to - from) / step - 1e-9));
        for (std::int64_t i = 1; i < steps; ++i)
            stations.push_back(from + (to - from) * double(i) / double(steps));
    }
    stations.push_back(to);
    if (m_vtStations.empty()) return stations;
    // Strict comparisons keep the two ends from entering twice. The vertical stations are appended
    // behind `to`, so the list has to be sorted again.
    for (const double s : m_vtStations)
        if (s > from && s < to) stations.push_back(s);
    std::sort(stations.begin(), stations.end());
    return stations;
}

// Appends the part of element e within the range to `line`, which is carried from element to
// element and written out only at a gap here or at the end by DrawElements. An element without a
// usable part adds nothing and is no failure.
int KxPlanAxesBuilder::DrawLine(const Description& description, std::int64_t e, std::vector<Vertex>& line)
{
    using namespace kxplanaxesbuilder;
    KxPlanAxis::Element element;
    if (!m_pAxis->GetHzElement(e, element)) return 1;
    const double from = std::max(element.s1, description.from);
    const double to = std::min(element.s2, description.to);
    if (!(to > from)) return 1;
    Foot first;
    if (!FootAt(from, description.offset, first)) return 1;
    // A gap closes the polyline collected so far. FlushLine empties the vector, and the next test
    // then starts a new line at this element; without a gap the previous end serves as the start.
    if (!line.empty() && std::hypot(first.x - line.back().x, first.y - line.back().y) >= kJoin && !FlushLine(line))
        return 0;
    auto height = [&](double station) {
        double z = 0.0;
        if (m_threeD) m_pAxis->GetElevation(station, &z);
        return z;
    };
    if (line.empty()) line.push_back(Vertex{first.x, first.y, height(from), 0.0});

    // A true arc needs just its end vertices and a bulge. With vertical stations the curve goes
    // through ChordStations instead, because the vertices between carry their own heights.
    if (element.kind == KxPlanAxis::kArc && std::fabs(element.k1) > kNoCurvature && m_vtStations.empty()) {
        const double radius = 1.0 / element.k1 - description.offset;
        const double turn = std::fabs((to - from) / radius);
        std::vector<double> stations{from, to};
        Foot last;
        if (!FootAt(to, description.offset, last)) return 1;
        // Start and end of a nearly full circle almost coincide and give no usable chord, so the
        // arc is drawn as two through its middle station.
        if (std::hypot(last.x - first.x, last.y - first.y) < kShortChord && turn > kNearFullTurn)
            stations = {from, (from + to) / 2.0, to};
        // Only the length is converted to plan units; the sign of the radius is put back
        // afterwards.
        const double planRadius = m_build.sheet.UtmToPlanLength(std::fabs(radius)) * (radius < 0.0 ? -1.0 : 1.0);
        for (std::size_t i = 1; i < stations.size(); ++i) {
            Foot end = last;
            if (i + 1 < stations.size() && !FootAt(stations[i], description.offset, end)) return 1;
            const double sweep = turn * (stations[i] - stations[i - 1]) / (to - from);
            double bulge = 0.0;
            Vertex& start = line.back();
            KxDrawArcs::RadiusToBulge(start.x, start.y, end.x, end.y, planRadius, sweep > std::numbers::pi ? 1 : 0,
                                      &bulge, kBulgeTolerance);
            // The bulge belongs to the vertex that starts the segment. It has to be stored before
            // push_back, which may move the vector's memory and leave the reference dangling.
            start.bulge = bulge;
            line.push_back(Vertex{end.x, end.y, 0.0, 0.0});
        }
        return 1;
    }
    const std::vector<double> stations = ChordStations(e, from, to, description.offset);
    // Station 0 is already in the line as its last vertex. A station without a point is left out,
    // and the chord bridges it.
    for (std::size_t i = 1; i < stations.size(); ++i) {
        Foot point;
        if (!FootAt(stations[i], description.offset, point)) continue;
        line.push_back(Vertex{point.x, point.y, height(stations[i]), 0.0});
    }
    return 1;
}

// The 0 marks the first vertex and the 1 the following ones; AddNewPolyLine then closes the
// collected vertices into one element with the layer and style set in DrawElements. The vector is
// emptied for the next line.
int KxPlanAxesBuilder::FlushLine(std::vector<Vertex>& line)
{
    KxDrawSheet& sheet = m_build.sheet;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (!sheet.AddToLine(line[i].x, line[i].y, i == 0 ? 0 : 1, line[i].z, 0.0, line[i].bulge)) return 0;
    line.clear();
    return sheet.AddNewPolyLine();
}

// Answers 1 for the right of the axis and -1 for the left. Values of `fixed` other than 1 and 2
// leave the choice to the curvature, and where that does not decide, the side used before is kept
// to avoid needless jumps.
int KxPlanAxesBuilder::LabelSide(int fixed, std::int64_t e, double from, double to, bool atStart, int previous) const
{
    using namespace kxplanaxesbuilder;
    if (fixed == 1) return -1;
    if (fixed == 2) return 1;
    KxPlanAxis::Element element;
    m_pAxis->GetHzElement(e, element);
    // Straights, arcs and transitions change their curvature linearly: the mean over the range is the curvature at
    // its middle, which the model's sampled mean gives as well; other kinds ask the model.
    const bool linear =
        element.kind >= KxPlanAxis::kStraight && element.kind <= KxPlanAxis::kTransition && element.s2 > element.s1;
    // For k1 = 0 and k2 = 0.01 over 100 m, the range from 20 to 60 m has its middle at 40 m and
    // the mean 0.004.
    const double mean =
        linear ? element.k1 + (element.k2 - element.k1) * ((from + to) / 2.0 - element.s1) / (element.s2 - element.s1)
               : m_pAxis->GetMeanCurvature(from, to);
    if (mean > kNoCurvature) return 1;
    if (mean < -kNoCurvature) return -1;
    // A transition from -0.01 to 0.01 has mean 0 over its full length; at its start the curvature
    // it runs into decides.
    if (atStart && element.k2 > kNoCurvature) return 1;
    if (atStart && element.k2 < -kNoCurvature) return -1;
    return previous;
}

int KxPlanAxesBuilder::LabelElements(const Description& description, const std::vector<std::int64_t>& passed)
{
    using namespace kxplanaxesbuilder;
    const double h = Value(KxPlanAxOptsParams::CLTS) * kMmToSheet;
    const double g = Value(KxPlanAxOptsParams::CLSS) * kMmToSheet;
    // Label kind 1 is the name, 2 the parameters, 3 both.
    const bool parameters = description.labelKind == 2 || description.labelKind == 3;
    const bool name = description.labelKind == 1 || description.labelKind == 3;
    const QString symbol = m_options.Text(KxPlanAxOptsParams::CLSY);
    const double rotation = Value(KxPlanAxOptsParams::CLSR);
    int side = 1;
    // 0 matches neither side, so the first start point gets its station. Later starts get it only
    // when the side has changed, since the end of the element before has already labelled the
    // shared point.
    int endSide = 0;
    bool named = false;
    for (const std::int64_t e : passed) {
        KxPlanAxis::Element element;
        m_pAxis->GetHzElement(e, element);
        const double from = std::max(element.s1, description.from);
        const double to = std::min(element.s2, description.to);
        Foot start, end;
        if (!(to >= from) || !FootAt(from, 0.0, start) || !FootAt(to, 0.0, end)) continue;
        if (h > kLeastText) {
            side = LabelSide(description.labelSide, e, from, to, true, side);
            if (name && !named) {
                // The name appears once, at the first element that can be labelled within range
                // and plan. It is moved by slightly more than the symbol size so that the two do
                // not overlap.
                named = true;
                const Foot at = start.At(1.1 * g * side, -1.1 * g);
                if (!Text(m_pAxis->GetName().trimmed(), at, h, start.Angle(), 23, m_labelLayer, true)) return 0;
            }
            if (parameters && !LabelMainPoint(e, from, start, true, side, side != endSide)) return 0;
            if (parameters && element.kind == KxPlanAxis::kTransition && !LabelTransition(e, from, to, side)) return 0;
            side = LabelSide(description.labelSide, e, from, to, false, side);
            if (parameters && !LabelMainPoint(e, to, end, false, side, true)) return 0;
            endSide = side;
        }
        // Depends on the symbol size alone: the points are marked even where the text height has
        // switched the labels off.
        if (g >= kLeastText &&
            (!Symbol(symbol, start, g, rotation, m_lineLayer) || !Symbol(symbol, end, g, rotation, m_lineLayer)))
            return 0;
    }
    return 1;
}

// Puts a leader line square to the axis with the element's value beside it and the station beyond
// its end. With the default sizes (h = 0.18, g = 0.05 cm) the value sits at 0.78 cm, the line ends
// at 1.52 cm and the station is placed at 1.59 cm.
int KxPlanAxesBuilder::LabelMainPoint(std::int64_t e, double station, const Foot& point, bool atStart, int side,
                                      bool withStation)
{
    using namespace kxplanaxesbuilder;
    const double h = Value(KxPlanAxOptsParams::CLTS) * kMmToSheet;
    const double g = Value(KxPlanAxOptsParams::CLSS) * kMmToSheet;
    const int decimals = static_cast<int>(Value(KxPlanAxOptsParams::CLDP));
    const double across = point.Angle() - 90.0;
    if (withStation && !Text(m_pAxes->FormatStation(station, decimals, 0), point.At((11.5 * h + g) * 0.75 * side, 0.0),
                             h, across, side > 0 ? 21 : 23, m_labelLayer, true))
        return 0;
    KxPlanAxis::Element element;
    m_pAxis->GetHzElement(e, element);
    const double k = atStart ? element.k1 : element.k2;
    QString value;
    if (element.kind == KxPlanAxis::kTransition) {
        const double parameter = std::sqrt((element.s2 - element.s1) / std::fabs(element.k2 - element.k1));
        value = m_pAxes->FormatClotho(element.k1 + element.k2 < 0.0 ? -parameter : parameter, decimals, 1);
    } else {
        value = m_pAxes->FormatRadius(k, decimals, 0, 1);
    }
    // The value moves half a text height into its own element, forward at a start and back at an
    // end, so the values of two adjoining elements stand on opposite sides of the same leader.
    const Foot at = point.At((5.5 * h + g) * 0.75 * side, atStart ? h / 2.0 : -h / 2.0);
    if (!Text(value, at, h, across, atStart ? 12 : 32, m_labelLayer, true)) return 0;
    return Segment(point, point.At((11.0 * h + g) * 0.75 * side, 0.0), m_labelLayer);
}

// Writes the transition's parameter along the axis at the middle of the visible range.
int KxPlanAxesBuilder::LabelTransition(std::int64_t e, double from, double to, int side)
{
    using namespace kxplanaxesbuilder;
    const double h = Value(KxPlanAxOptsParams::CLTS) * kMmToSheet;
    KxPlanAxis::Element element;
    m_pAxis->GetHzElement(e, element);
    // Equal end curvatures would divide by zero below, so such an element gets no label.
    if (!(std::fabs(element.k2 - element.k1) > kNoCurvature)) return 1;
    Foot middle;
    if (!FootAt((from + to) / 2.0, 0.0, middle)) return 1;
    // For 50 m from curvature 0 to 0.005 this is the root of 10000, so 100; it is given a negative
    // sign when the sum of the curvatures is negative.
    const double parameter = std::sqrt((element.s2 - element.s1) / std::fabs(element.k2 - element.k1));
    const int decimals = static_cast<int>(Value(KxPlanAxOptsParams::CLDP));
    const QString text =
        Trimmed(m_pAxes->FormatClotho(element.k1 + element.k2 < 0.0 ? -parameter : parameter, decimals, 1));
    // Brought into 0 to 360 first, so one range test finds texts that would stand upside down:
    // -160 becomes 200 and is turned to 20. Turning also swaps which edge of the text faces the
    // axis, hence the alignment depends on both side and `turned`.
    double angle = std::fmod(middle.Angle() + 360.0, 360.0);
    const bool turned = angle > 90.0 && angle < 270.0;
    if (turned) angle -= 180.0;
    const int alignment = (side > 0) != turned ? 12 : 32;
    return Text(text, middle.At(0.375 * h * side, 0.0), h, angle, alignment, m_labelLayer, true);
}

int KxPlanAxesBuilder::DrawStations(const QStringList& fields)
{
    using namespace kxplanaxesbuilder;
    // Any value but 1 in field 8 puts the marks on the left.
    const int side = Field(fields, 8) == 1 ? 1 : -1;
    const QString symbol = m_options.Text(KxPlanAxOptsParams::STSY);
    const double size = Value(KxPlanAxOptsParams::STSS) * kMmToSheet;
    const double rotation = Value(KxPlanAxOptsParams::STSR);
    const double distance = Value(KxPlanAxOptsParams::STLD) * kMmToSheet;
    const double length = Value(KxPlanAxOptsParams::STLV) * kMmToSheet;
    const double labelDistance = Value(KxPlanAxOptsParams::STDV) * kMmToSheet;
    const double h = Value(KxPlanAxOptsParams::STTS) * kMmToSheet;
    const int decimals = static_cast<int>(Value(KxPlanAxOptsParams::STDP));
    for (const double station : m_pAxis->GetDrawInfoStations(0)) {
        Foot point;
        if (!FootAt(station, 0.0, point)) continue;
        // Each part has its own switch: a size or text height of 0 drops the symbol or label, and
        // an index line of length 0 is left out. A negative length is drawn, running back from the
        // distance.
        if (size > 0.0 && !Symbol(symbol, point, size, rotation, m_stationLayer)) return 0;
        if (length != 0.0 &&
            !Segment(point.At(distance * side, 0.0), point.At((distance + length) * side, 0.0), m_stationLayer))
            return 0;
        if (h > 0.0 && !Text(m_pAxes->FormatStation(station, decimals, 0), point.At(labelDistance * side, 0.0), h,
                             point.Angle() - 90.0, side > 0 ? 21 : 23, m_stationLayer, true))
            return 0;
    }
    return 1;
}

// Goes through the points between the vertical elements, ends included. values[5] and values[6]
// are the grade and length of the element that begins at the point, so the backward pointer takes
// them from the point before.
int KxPlanAxesBuilder::DrawGradient(const QStringList& fields)
{
    using namespace kxplanaxesbuilder;
    const int side = Field(fields, 10) == 1 ? 1 : -1;
    const double vertical = Value(KxPlanAxOptsParams::VCLV) * kMmToSheet;
    const double distance = Value(KxPlanAxOptsParams::VCLC) * kMmToSheet;
    const double h = Value(KxPlanAxOptsParams::VCTS) * kMmToSheet;
    const double decimalsAndUnit = Value(KxPlanAxOptsParams::VCDP);
    const int decimals = static_cast<int>(decimalsAndUnit);
    const std::int64_t count = m_pAxis->GetVtElementCount();
    double previous[7] = {0, 0, 0, 0, 0, 0, 0};
    for (std::int64_t k = 0; k <= count; ++k) {
        double values[7];
        if (!m_pAxis->GetDrawGradiParams(k, values)) continue;
        Foot point;
        if (FootAt(values[0], 0.0, point)) {
            if (!Symbol(m_options.Text(KxPlanAxOptsParams::VCSY), point.At((distance + vertical) * side, 0.0),
                        Value(KxPlanAxOptsParams::VCSS) * kMmToSheet, Value(KxPlanAxOptsParams::VCSR), m_gradientLayer))
                return 0;
            if (k < count && !DrawPointer(point, side, 1, values[5], values[6])) return 0;
            if (k > 0 && !DrawPointer(point, side, -1, previous[5], previous[6])) return 0;
            // The label fills from values[4] down to values[1], with the station last; the order
            // has to match the places in kCurveLabel.
            const QString label = kCurveLabel.arg(FormatDouble(values[4], decimals), FormatDouble(values[3], decimals),
                                                  FormatDouble(values[2], decimals), FormatDouble(values[1], decimals),
                                                  m_pAxes->FormatStation(values[0], decimals, 0));
            // The alignment is the same on both sides of the axis, so the distance differs
            // instead: 10 text heights on the left, 4 on the right.
            if (!Text(label, point.At((side < 0 ? 10.0 : 4.0) * h * side, 0.0), h, point.Angle(), 12, m_gradientLayer,
                      false))
                return 0;
            double station = 0.0, elevation = 0.0;
            Foot apex;
            // Only inner points are asked for a high or low point, as the first and last have a
            // grade on one side only.
            if (k > 0 && k < count && m_pAxis->GetApex(k, &station, &elevation) != 0 && FootAt(station, 0.0, apex)) {
                const int apexDecimals = static_cast<int>(Value(KxPlanAxOptsParams::APDP));
                if (!Symbol(m_options.Text(KxPlanAxOptsParams::APSY), apex,
                            Value(KxPlanAxOptsParams::APSS) * kMmToSheet, Value(KxPlanAxOptsParams::APSR),
                            m_gradientLayer))
                    return 0;
                const QString text = m_pAxes->FormatStation(station, apexDecimals, 0) + QStringLiteral(" / ") +
                                     FormatDouble(elevation, apexDecimals);
                if (!Text(text, apex.At(distance * side, 0.0), Value(KxPlanAxOptsParams::APTS) * kMmToSheet,
                          apex.Angle() - 90.0, side > 0 ? 21 : 23, m_gradientLayer, true))
                    return 0;
            }
        }
        // Also done when the point has no place on the plan, because the next point still needs
        // this grade and length.
        std::copy(values, values + 7, previous);
    }
    return 1;
}

int KxPlanAxesBuilder::DrawPointer(const Foot& foot, int side, int direction, double grade, double length)
{
    using namespace kxplanaxesbuilder;
    const double vertical = Value(KxPlanAxOptsParams::VCLV) * kMmToSheet;
    const double distance = Value(KxPlanAxOptsParams::VCLC) * kMmToSheet;
    const double roof = Value(KxPlanAxOptsParams::VCLD) * kMmToSheet;
    const double h = Value(KxPlanAxOptsParams::VCTS) * kMmToSheet;
    const double shift = 2.5 * Value(KxPlanAxOptsParams::STTS) * kMmToSheet;
    const double decimalsAndUnit = Value(KxPlanAxOptsParams::VCDP);
    const int decimals = static_cast<int>(decimalsAndUnit);
    // The first decimal carries the unit: 3.2 means 3 decimals in unit 2, while a plain 3 gives
    // unit 1. Rounding is needed because 3.2 - 3 is not exactly 0.2.
    const int unit = static_cast<int>(std::lround((decimalsAndUnit - decimals) * 10.0)) == 2 ? 2 : 1;
    const Foot base = foot.At(distance * side, 0.0);
    const Foot top = foot.At((distance + vertical) * side, 0.0);
    if (!Segment(base, top, m_gradientLayer)) return 0;
    // The roof leaves the top along the axis, turned away from the axis where the gradient rises in its direction.
    const double sign = grade > 0.0 ? 1.0 : (grade < 0.0 ? -1.0 : 0.0);
    const double turn = kRoofTurn * std::numbers::pi / 180.0 * sign * direction;
    const double c = std::cos(turn), s = std::sin(turn);
    // The forward direction turned towards the outer side (right of the axis is -90 degrees from it).
    const double ox = side * top.ty, oy = -side * top.tx;
    Foot forward = top;
    forward.tx = c * top.tx + s * ox;
    forward.ty = c * top.ty + s * oy;
    // Only the offset is multiplied by `direction`; the tangent keeps pointing forward, so the
    // texts of both roofs run in the direction of the stations.
    const Foot end{top.x + forward.tx * roof * direction, top.y + forward.ty * roof * direction, forward.tx,
                   forward.ty};
    if (!Segment(top, end, m_gradientLayer)) return 0;
    const double angle = forward.Angle();
    const int horizontal = direction > 0 ? 10 : 30;
    const Foot along = forward.At(0.0, shift * direction);
    // The grade stands half a text height outside the roof line and the length 1.2 heights inside
    // it. The last digit of the alignment changes with the side, because outside is then the other
    // edge of the text.
    const Foot above{along.x + ox * h / 2.0, along.y + oy * h / 2.0, forward.tx, forward.ty};
    const Foot below{along.x - ox * 1.2 * h, along.y - oy * 1.2 * h, forward.tx, forward.ty};
    if (!Text(m_pAxis->FormatGradient(100.0, grade, decimals, unit), above, h, angle, horizontal + (side > 0 ? 1 : 3),
              m_gradientLayer, false))
        return 0;
    return Text(FormatDouble(length, decimals), below, h, angle, horizontal + (side > 0 ? 3 : 1), m_gradientLayer,
                false);
}

int KxPlanAxesBuilder::Symbol(const QString& name, const Foot& at, double size, double rotation, const QString& layer)
{
    KxDrawSheet& sheet = m_build.sheet;
    // The sheet keeps the last layer set, which may be the invisible one left by Text, so each of
    // these helpers sets its own before adding anything.
    sheet.SetLayer(layer, 0);
    return sheet.AddSymbol(name, at.x, at.y, size, rotation) ? 1 : 0;
}

int KxPlanAxesBuilder::Text(const QString& text, const Foot& at, double height, double angle, int alignment,
                            const QString& layer, bool dense)
{
    KxDrawSheet& sheet = m_build.sheet;
    // A label that finds no room is still added, but invisibly, and counts as success. Texts with
    // `dense` off neither ask for room nor reserve any.
    if (dense && m_pDensity && !m_pDensity->Occupy(at.x, at.y, height, static_cast<int>(text.size()), angle, alignment))
        sheet.SetLayer(QString(), KxDrawBase::kLayerInvisible);
    else
        sheet.SetLayer(layer, 0);
    sheet.SetTextAlign(alignment);
    return sheet.AddText(at.x, at.y, height, text, angle, 0, 0.0, m_build.settings.transparent) ? 1 : 0;
}

int KxPlanAxesBuilder::Segment(const Foot& from, const Foot& to, const QString& layer)
{
    KxDrawSheet& sheet = m_build.sheet;
    sheet.SetLayer(layer, 0);
    // Resets the line type to none given, which also replaces the one set for an alignment's line.
    sheet.SetLineStyle(QString(), 1.0);
    return sheet.AddToLine(from.x, from.y, 0) && sheet.AddToLine(to.x, to.y, 1) && sheet.AddNewPolyLine() ? 1 : 0;
}
