// KxOrthogonalDimensions: feet, abscissae and ordinates of clicked points against a polyline, and the lines,
// marks and labels that show them.

#include "measure/KxOrthogonalDimensions.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "measure/KxDimensionText.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxorthogonaldimensions
{
using PlanPoint = KxDimensionLabel::Point;
/// Plan centimetres beyond the line (and beside it) within which feet are searched.
constexpr double kWindow = 1500.0;
// Degrees per radian: dividing an angle in degrees by it gives the radians that cos and sin
// expect.
constexpr double kDegrees = 180.0 / M_PI;
// Heights and start values no larger than this in magnitude count as not set, so their labels are
// left out.
constexpr double kNoHeight = 1e-5;

// A vector with the mathematical sense of angle, counter-clockwise from the x axis: Along(2, 90)
// is (0, 2). Turning a line direction by -90 degrees therefore points to the right of the line.
PlanPoint Along(double length, double degrees)
{
    return {length * std::cos(degrees / kDegrees), length * std::sin(degrees / kDegrees), 0.0};
}

PlanPoint Plus(const PlanPoint& p, const PlanPoint& v, double factor = 1.0)
{
    return {p.x + v.x * factor, p.y + v.y * factor, 0.0};
}

double Distance(const PlanPoint& p, const PlanPoint& q)
{
    return std::hypot(q.x - p.x, q.y - p.y);
}

/// The point `length` from `from` towards `to`.
PlanPoint Towards(const PlanPoint& from, const PlanPoint& to, double length)
{
    // The two points must differ, or this divides by zero; BuildMark tests both distances before
    // it calls. A length beyond `to` is allowed and gives a point on the prolongation.
    const double d = Distance(from, to);
    return {from.x + (to.x - from.x) / d * length, from.y + (to.y - from.y) / d * length, 0.0};
}

double Normalised(double degrees)
{
    // fmod keeps the sign of its argument, so -90 stays -90 here and only the next line makes it
    // 270.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    return a;
}

PlanPoint PlaceOf(const KxSheetAxis::Place& place)
{
    return {place.x, place.y, 0.0};
}
} // namespace kxorthogonaldimensions

/// Collects the elements of one evaluation with their roles.
struct KxOrthogonalDimensions::Builder
{
    const KxDimensionLabel::Style& style;
    std::vector<Item>& out;
    int built = 0;

    // Takes over a finished element. A null one is dropped without being counted, so `built` is
    // the number of items this builder appended to `out`, whatever the vector held before.
    void Keep(tagDRAWDESC* e, Role role, int point)
    {
        if (!e) return;
        out.push_back({e, role, point});
        ++built;
    }
    void Line(const kxorthogonaldimensions::PlanPoint& a, const kxorthogonaldimensions::PlanPoint& b, Role role,
              int point, double gap = 0.0)
    {
        // Only the first vertex carries the gap, so the order of `a` and `b` matters: Build passes
        // the clicked point first to have its symbol kept free.
        tagPOLYVERTEX from, to;
        from.x = a.x, from.y = a.y, from.gap = gap;
        to.x = b.x, to.y = b.y;
        Keep(KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{from, to}, kDrawPolyline, 0), role, point);
    }
    /// A mark arc of the signed radius about the foot from `a` to `b`, approximated by chords; false when its
    /// bulge cannot be formed.
    bool Arc(const kxorthogonaldimensions::PlanPoint& a, const kxorthogonaldimensions::PlanPoint& b, double radius,
             double tolerance, int point)
    {
        double bulge = 0.0;
        if (!KxDrawBase::RadiusToBulge(a.x, a.y, b.x, b.y, radius, 0, &bulge, 1e-5)) return false;
        tagPOLYVERTEX from, to;
        from.x = a.x, from.y = a.y, from.bulge = bulge;
        to.x = b.x, to.y = b.y;
        tagDRAWDESC* arc = KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{from, to}, kDrawPolyline, 0);
        if (!arc) return false;
        // The arc only serves as input for the chords. It is freed before the result is tested, so
        // neither outcome leaks it.
        tagDRAWDESC* chords = KxDrawBase::ApproxItem(arc, tolerance);
        KxDrawBase::FreeElement(arc);
        if (!chords) return false;
        Keep(chords, kRightAngle, point);
        return true;
    }
    void Label(const QString& text, double heightMm, const kxorthogonaldimensions::PlanPoint& at, double angle,
               int alignment, int point)
    {
        // A copy, because the caller's style is shared by labels of different heights. Stretch and
        // slant are limited here so that an extreme style still gives text: a stretch of 8 becomes
        // 5, a slant of 45 becomes 60.
        KxDimensionLabel::Style textStyle = style;
        textStyle.heightMm = heightMm;
        textStyle.stretch = std::clamp(style.stretch, 0.2, 5.0);
        textStyle.slant = std::clamp(style.slant, 60.0, 120.0);
        Keep(KxDimensionLabel::Make(textStyle, text, at, at, angle, alignment), kLabel, point);
    }
};

// Sets up the same line twice: m_plan in sheet centimetres, where feet are sought and elements
// placed, and m_world in world coordinates, where stations are reduced by the datum. Both must get
// the same changes in the same order, or a station on one would not match the other.
KxOrthogonalDimensions::KxOrthogonalDimensions(const KxDrawBase& base, KxDatum* datum,
                                               const std::vector<tagPOLYVERTEX>& line, const Options& options)
    : m_base(base), m_datum(datum), m_options(options), m_plan(line)
{
    std::vector<KxSheetAxis::Vertex> world;
    for (const tagPOLYVERTEX& v : line) {
        if (v.arcPoint) continue;
        // Position goes through the sheet's conversion, while the bulge is copied as it is: it
        // describes the arc's opening angle, which a uniform change of scale leaves alone.
        const KxPoint w = m_base.PlanToUtm(v.x, v.y);
        world.push_back({w.x, w.y, v.z, v.bulge});
    }
    m_world = KxSheetAxis(world);
    // The side number counts only when one side is asked for. When this is false, MeasurePoints
    // returns measures that are not found and Build appends nothing.
    m_bUsable = !m_plan.IsEmpty() && !m_world.IsEmpty() && (!options.oneSide || options.side >= 1);
    if (!m_bUsable) return;
    // The side is picked before the reversal, so its number counts along the line as it was drawn,
    // even with `reverse` set.
    if (options.oneSide) {
        m_plan.KeepSide(options.side);
        m_world.KeepSide(options.side);
    }
    if (options.reverse) {
        m_plan.Reverse();
        m_world.Reverse();
    }
}

bool KxOrthogonalDimensions::IsUsable() const
{
    return m_bUsable;
}

double KxOrthogonalDimensions::WorldLength(double planLength) const
{
    // The conversion gets the magnitude and the sign is put back afterwards, so stations before
    // the start and offsets to the left stay negative.
    return std::copysign(m_base.PlanToUtmLength(std::fabs(planLength)), planLength);
}

double KxOrthogonalDimensions::StartValue() const
{
    // Example with an entered value of 100 and a line of 250 m counted from its end: 100 - 250 =
    // -150, so a foot at the end reads 250 - 150 = 100 and one at the start -150. If the reduced
    // length is 249.9, the correction adds 0.1 and gives -149.9; the end, now at 249.9, still
    // reads 100.
    double c = m_options.startValue;
    if (!m_bUsable || !m_options.fromEnd) return c;
    c -= WorldLength(m_plan.LastStation());
    if (IsCorrected()) {
        const double u = m_world.LastStation();
        c += u - m_world.ReducedStation(u, *m_datum);
    }
    return c;
}

std::vector<KxSheetAxis::Foot> KxOrthogonalDimensions::FindFeet(const std::vector<Point>& points,
                                                                std::vector<bool>& found) const
{
    using kxorthogonaldimensions::kWindow;
    // The window starts as the line itself. With stations 0 to 100, a foot at -1200 moves `lowest`
    // there, and the second pass searches from -2700; a foot at -2000, out of reach at first, can
    // then be found.
    const double s0 = m_plan.FirstStation(), s1 = m_plan.LastStation();
    double lowest = s0, highest = s1;
    std::vector<KxSheetAxis::Foot> feet(points.size());
    found.assign(points.size(), false);
    // The first pass widens the window with every station found, the second finds every foot in the widest one.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < points.size(); ++i) {
            const KxPoint p = m_base.UtmToPlan(points[i].east, points[i].north);
            KxSheetAxis::Foot foot;
            // Both passes write `found`, so the second one decides. A point with no foot in its
            // window keeps a default foot, which callers must not use without checking the flag.
            found[i] = m_plan.FindFoot(p.x, p.y, lowest - kWindow, highest + kWindow, -kWindow, kWindow, &foot);
            if (!found[i]) continue;
            feet[i] = foot;
            // Widening ends with the first pass. In the second one every point meets the same
            // window, whereas in the first a point's window depends on the points before it.
            if (pass == 0) lowest = std::min(lowest, foot.station), highest = std::max(highest, foot.station);
        }
    return feet;
}

double KxOrthogonalDimensions::Ordinate(const Measure& m, double worldOffset, double height, double axisHeight) const
{
    if (!IsCorrected()) return worldOffset;
    // Chooses the height at which the distance is reduced; 0 means no height. Without any, the
    // site level is used; with one, that one; with both, their mean: a point at 120 and an axis at
    // 100 give 110.
    double h = m_datum->GetSiteLevel();
    if (height != 0.0) h = height;
    if (axisHeight != 0.0) h = height != 0.0 ? (height + axisHeight) / 2.0 : axisHeight;
    const KxPoint foot = m_base.PlanToUtm(m.foot.x, m.foot.y);
    const KxPoint point = m_base.PlanToUtm(m.point.x, m.point.y);
    const double at[3] = {foot.x, foot.y, h};
    // The direction from the foot to the point, in gon, taken from world coordinates because the
    // reduction works there and not on the sheet.
    const double bearing = ArcTan(point.x - foot.x, point.y - foot.y, KxAngleGon, 1);
    // Reduced as a magnitude, then signed again, so that the side of the line is not lost.
    return std::copysign(m_datum->ReduceDist(at, std::fabs(worldOffset), bearing, 0), worldOffset);
}

std::vector<KxOrthogonalDimensions::Measure>
KxOrthogonalDimensions::MeasurePoints(const std::vector<Point>& points) const
{
    // One entry for each point, found or not, so an index into the measures is also an index into
    // the points. Build relies on this for the clearance and the item's point number.
    std::vector<Measure> measures(points.size());
    if (!m_bUsable) return measures;
    std::vector<bool> found;
    const std::vector<KxSheetAxis::Foot> feet = FindFeet(points, found);
    const double c = StartValue();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!found[i]) continue;
        Measure& m = measures[i];
        const KxPoint p = m_base.UtmToPlan(points[i].east, points[i].north);
        m.found = true;
        m.station = feet[i].station;
        m.offset = feet[i].offset;
        m.point = {p.x, p.y, 0.0};
        m.foot = {feet[i].x, feet[i].y, 0.0};
        m.direction = kxorthogonaldimensions::Normalised(m_plan.At(m.station).direction);
        double x = WorldLength(m.station);
        // Preset to 0, which Ordinate reads as no height on the axis.
        double axisHeight = 0.0;
        m_plan.Elevation(m.station, &axisHeight);
        // The reduction expects a world station, so the plan station must have been converted
        // before. The start value comes last, as StartValue already contains its own share of the
        // correction.
        if (IsCorrected()) x = m_world.ReducedStation(x, *m_datum);
        m.abscissa = x + c;
        m.ordinate = Ordinate(m, WorldLength(m.offset), points[i].z, axisHeight);
    }
    return measures;
}

double KxOrthogonalDimensions::OrdinateThreshold() const
{
    // With 3 decimals this is 5 / 10^4 = 0.0005. The switch turns that from the label's unit into
    // metres, since ordinates are compared in metres: code 2 gives 0.5 m, code 4 gives 0.000005 m.
    // The sign of the unit code plays no part.
    const double half = 5.0 / std::pow(10.0, m_options.decimals + 1);
    switch (std::abs(m_options.unit)) {
    case 2:
        return half * 1000.0;
    case 3:
        return half / 1000.0;
    case 4:
        return half / 100.0;
    case 5:
    case 6:
    case 7:
        return half * 0.3048;
    default:
        return half;
    }
}

/// The sizes of one evaluation in plan units (text heights in millimetres) and the start value in force.
struct KxOrthogonalDimensions::Frame
{
    // Distance from the foot to the ends of the first arc or line of the mark; r2 is the same for
    // the second one.
    double r1 = 0.0;
    double r2 = 0.0;
    bool marks = false;
    double ha = 0.0;
    double ho = 0.0;
    double da = 0.0;
    double dOrd = 0.0;
    int corrected = 0;
    // The value from StartValue, not the entered one; it is what the start label shows.
    double c = 0.0;
};

KxOrthogonalDimensions::Frame KxOrthogonalDimensions::MakeFrame() const
{
    const Options& o = m_options;
    Frame f;
    f.r1 = o.markRadiusMm * 0.1;
    // The second leg lies a fifth farther out, but at least 0.03 cm: a radius of 0.2 gives 0.24, a
    // radius of 0.1 gives 0.13 instead of 0.12.
    f.r2 = std::max(f.r1 * 1.2, f.r1 + 0.03);
    // A radius of practically zero switches the mark off, which also keeps BuildMark's divisions
    // away from zero lengths.
    f.marks = o.mark != kNoMark && f.r1 > 0.001;
    f.ha = o.abscissaHeightMm;
    f.ho = o.ordinateHeightMm;
    f.da = o.abscissaDistanceMm * 0.1;
    f.dOrd = o.ordinateDistanceMm * 0.1;
    f.corrected = IsCorrected() ? 1 : 0;
    f.c = StartValue();
    return f;
}

bool KxOrthogonalDimensions::BuildMark(const Measure& m, const Frame& frame, Builder& builder, int point) const
{
    using namespace kxorthogonaldimensions;
    const PlanPoint& f = m.foot;
    const PlanPoint& p = m.point;
    // The leg on the line points back towards smaller stations. For a foot near or before the
    // start it lies on the prolongation, which is why Build draws the extension line that far.
    const PlanPoint g = PlaceOf(m_plan.At(m.station - frame.r1));
    // Too little room for a mark, for instance when the ordinate is shorter than the radius, is no
    // failure: the mark is skipped and true lets Build go on to the labels.
    if (Distance(f, g) <= 0.001 || frame.r1 >= Distance(f, p)) return true;
    const PlanPoint q1 = Towards(f, g, frame.r1), p1 = Towards(f, p, frame.r1);
    const PlanPoint q2 = Towards(f, g, frame.r2), p2 = Towards(f, p, frame.r2);
    const int mark = m_options.mark;
    if (mark == kOneLine || mark == kTwoLines) {
        builder.Line(q1, p1, kRightAngle, point);
        if (mark == kTwoLines) builder.Line(q2, p2, kRightAngle, point);
        return true;
    }
    // The arcs turn from the ordinate to the line; their radius is negative when that turn is counter-clockwise.
    const double cross = (q1.x - f.x) * (p1.y - f.y) - (q1.y - f.y) * (p1.x - f.x);
    // Example: the line runs to the right and the point lies below it, so q1 - f is (-1, 0) and p1
    // - f is (0, -1). The cross product is 1, the turn from p1 to q1 is clockwise and the radius
    // stays positive.
    const double turn = cross < 0.0 ? -1.0 : 1.0;
    const double tolerance = m_base.GetXScale();
    if (!builder.Arc(p1, q1, turn * frame.r1, tolerance, point)) return false;
    return mark != kTwoArcs || builder.Arc(p2, q2, turn * frame.r2, tolerance, point);
}

void KxOrthogonalDimensions::BuildLabels(const Measure& m, const Frame& frame, bool withStart, Builder& builder,
                                         int point) const
{
    using namespace kxorthogonaldimensions;
    const Options& o = m_options;
    QString abscissa, ordinate, start;
    if (std::fabs(frame.ha) > kNoHeight)
        FormatLength(abscissa, m.abscissa, o.decimals, o.hyphens, o.unit, 0, frame.corrected, 0);
    // An ordinate that would be shown as zero gets no label. The text has no sign, as the label's
    // place already shows the side.
    if (std::fabs(frame.ho) > kNoHeight && std::fabs(m.ordinate) > OrdinateThreshold())
        FormatLength(ordinate, std::fabs(m.ordinate), o.decimals, o.hyphens, o.unit, 0, frame.corrected, 0);
    // The start label shares the abscissa's height and therefore depends on there being an
    // abscissa text.
    if (withStart && !abscissa.isEmpty()) FormatLength(start, frame.c, o.decimals, o.hyphens, o.unit, 0, 0, 0);

    const PlanPoint& f = m.foot;
    const PlanPoint& p = m.point;
    const double t = m.direction;
    // 1 for a point to the right of the line, -1 to the left. A point on the line itself counts as
    // left, so the labels have a definite side there too.
    const double side = m.offset < 1e-8 ? -1.0 : 1.0;
    // Heights are in millimetres but the shift is in centimetres: an ordinate height of 2 mm gives
    // 0.04 cm, a fifth of the text height. Without ordinate labels an abscissa height of 2 mm
    // gives -0.1 cm, half the height backwards along the line.
    const double shift = frame.ho < kNoHeight ? -frame.ha * 0.05 : frame.ho * 0.02;
    // va and vo point to the right of the line. Multiplied by -side, va puts the abscissa across
    // the line from the point; vo times side puts the ordinate beyond the point.
    const PlanPoint va = Along(frame.da, t - 90.0), vo = Along(frame.dOrd, t - 90.0), vs = Along(shift, t);
    // The start value stands at station 0, turned with the line there.
    const KxSheetAxis::Place origin = m_plan.At(0.0);
    const double t0 = Normalised(origin.direction);
    const PlanPoint s = PlaceOf(origin), va0 = Along(frame.da, t0 - 90.0), vs0 = Along(shift, t0);

    // Labels longer than the ordinate line stand beside it, else on it.
    if (double(ordinate.size()) * 0.07 * frame.ho >= Distance(p, f)) {
        // The text direction is t - 90 on both sides of the line, so the alignments must swap with
        // the side to keep each text running away from its anchor point.
        const int outside = side > 0 ? 23 : 21, inside = side > 0 ? 21 : 23;
        if (!abscissa.isEmpty()) builder.Label(abscissa, frame.ha, Plus(f, va, -side), t - 90.0, outside, point);
        if (!ordinate.isEmpty()) builder.Label(ordinate, frame.ho, Plus(p, vo, side), t - 90.0, inside, point);
        if (!start.isEmpty()) builder.Label(start, frame.ha, Plus(s, va0, -side), t0 - 90.0, outside, point);
        return;
    }
    const int along = side > 0 ? 13 : 11;
    const PlanPoint middle{(p.x + f.x) / 2.0, (p.y + f.y) / 2.0, 0.0};
    if (!abscissa.isEmpty()) builder.Label(abscissa, frame.ha, Plus(Plus(f, va, -side), vs), t - 90.0, along, point);
    if (!ordinate.isEmpty()) builder.Label(ordinate, frame.ho, Plus(middle, vs), t - 90.0, 12, point);
    if (!start.isEmpty()) builder.Label(start, frame.ha, Plus(Plus(s, va0, -side), vs0), t0 - 90.0, along, point);
}

int KxOrthogonalDimensions::Build(const std::vector<Point>& points, const KxDimensionLabel::Style& style,
                                  std::vector<Item>& out) const
{
    using namespace kxorthogonaldimensions;
    if (!m_bUsable) return 0;
    const std::vector<Measure> measures = MeasurePoints(points);
    const double s0 = m_plan.FirstStation(), s1 = m_plan.LastStation();
    // Only the farthest foot before the start and the farthest beyond the end need an extension line.
    int firstBefore = -1, lastBeyond = -1;
    for (int i = 0; i < int(measures.size()); ++i) {
        const Measure& m = measures[std::size_t(i)];
        if (!m.found) continue;
        // The strict comparison keeps the first of several feet at the same station, so no
        // extension line is drawn twice.
        if (m.station < s0 && (firstBefore < 0 || m.station < measures[std::size_t(firstBefore)].station))
            firstBefore = i;
        if (m.station > s1 && (lastBeyond < 0 || m.station > measures[std::size_t(lastBeyond)].station)) lastBeyond = i;
    }
    const Frame frame = MakeFrame();
    const bool startValue = std::fabs(m_options.startValue) > kNoHeight;
    bool startLabelled = false;
    Builder builder{style, out};
    for (int i = 0; i < int(measures.size()); ++i) {
        const Measure& m = measures[std::size_t(i)];
        if (!m.found) continue;
        if (i == firstBefore) {
            // With a mark the line reaches the mark's leg along the prolongation.
            const bool outer = m_options.mark == kTwoArcs || m_options.mark == kTwoLines;
            // Two-part marks end at the outer radius, so the extension has to run back to r2 to
            // meet both legs.
            const double back = outer ? frame.r2 : frame.r1;
            builder.Line(PlaceOf(m_plan.At(s0)), frame.marks ? PlaceOf(m_plan.At(m.station - back)) : m.foot,
                         kExtension, i);
        }
        // No allowance for the mark is needed here: its leg points back towards the line and lies
        // along this extension.
        if (i == lastBeyond) builder.Line(PlaceOf(m_plan.At(s1)), m.foot, kExtension, i);
        builder.Line(m.point, m.foot, kOrdinateLine, i, points[std::size_t(i)].clearance);
        // A failed arc ends the whole run. Elements appended so far, this point's ordinate line
        // among them, stay in `out`, are counted and belong to the caller.
        if (frame.marks && !BuildMark(m, frame, builder, i)) return builder.built;
        // The start label is written once, with the first point found, and not at all without an
        // entered start value or with abscissa labels switched off.
        const bool withStart = startValue && !startLabelled && std::fabs(frame.ha) > kNoHeight;
        BuildLabels(m, frame, withStart, builder, i);
        startLabelled = startLabelled || withStart;
    }
    return builder.built;
}
