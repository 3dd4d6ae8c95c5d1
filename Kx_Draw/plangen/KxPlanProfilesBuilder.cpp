/*
 * Draws the selected profiles onto the plan sheet, going from station and offset on an alignment
 * to world coordinates and then to sheet centimetres. Draw filters the profiles with CanDraw,
 * fetches the alignment through a cache and hands over to DrawCross or DrawLong. A cross section
 * becomes a label and a straight line; a longitudinal profile is gathered by AddPart, element by
 * element, into one line. Layer, pen and line style are state of the sheet, so they are set before
 * elements are added. A failed longitudinal profile ends the run, while cross sections report
 * nothing back.
 */
#include "plangen/KxPlanProfilesBuilder.h"

#include "api/KxAxes.h"
#include "drawing/KxDrawBase.h"
#include "api/KxPlanAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxLayer.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxplanprofilesbuilder
{
/// Text alignments: centred on the line, at its left or right end, behind its end (left or right aligned).
constexpr int kCentred = 12;
constexpr int kLeftEnd = 11;
constexpr int kRightEnd = 13;
constexpr int kBehindRight = 21;
constexpr int kBehindLeft = 23;
/// Labels from this text height on (cm on paper).
constexpr double kMinHeight = 0.001;
/// A character is taken this part of the text height wide.
constexpr double kCharWidth = 0.7;
/// The label stands this part of the text height off its reference point.
constexpr double kLabelShift = 0.2;
/// Line styles: the connection of a one-sided cross section, the profile line.
constexpr int kDashed = 3;
constexpr int kSolid = 1;
/// Paper sag of a chord (m) behind the chord lengths sqrt(8 sag / (scale curvature)).
constexpr double kEightSag = 8e-5;
/// The tolerance of the arc's bulge (plan units); an arc shorter than this with a turn beyond the angle is split.
constexpr double kBulgeTolerance = 1e-4;
constexpr double kShortChord = 0.001;
constexpr double kFullTurn = 5.969026;

using Position = KxPlanAxis::Position;

/// The curvature of the parallel at the offset of a line of curvature k (unsigned, at most the limit).
double ParallelCurvature(double k, double offset)
{
    // A straight has no radius, so 1 / k must not be reached. With k = 0.01 and an offset of 20
    // the radius shrinks from 100 to 80 and the curvature becomes 0.0125.
    if (k == 0.0) return 0.0;
    const double radius = std::fabs(1.0 / k - offset);
    return radius * KxPlanProfilesBuilder::kMaxCurvature <= 1.0 ? KxPlanProfilesBuilder::kMaxCurvature : 1.0 / radius;
}

double Distance(const KxPoint& a, const KxPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

KxPoint Unit(const KxPoint& from, const KxPoint& to)
{
    const double length = Distance(from, to);
    if (length < 1e-15) return KxPoint(0.0, 0.0);
    return KxPoint((to.x - from.x) / length, (to.y - from.y) / length);
}
} // namespace kxplanprofilesbuilder

KxPlanProfilesBuilder::KxPlanProfilesBuilder(KxPlanBuild& build, const KxPlanProfilesParams& params,
                                             const QString& longLineType)
    : m_build(build), m_params(params), m_longLineType(longLineType), m_pAxes(build.project.GetAxes())
{}

// Defined here because the header merely forward-declares KxPlanAxis, and the unique_ptr values in
// m_axes need the complete type to delete it.
KxPlanProfilesBuilder::~KxPlanProfilesBuilder() = default;

int KxPlanProfilesBuilder::CanDraw(const KxProfile& profile, KxAxes* axes)
{
    if (!axes) return 0;
    const unsigned type = profile.GetType();
    if (type != KxProfile::kCrossSection && type != KxProfile::kLongSection) return 0;
    if (profile.GetPointCount(0, -100, -100) < (type == KxProfile::kCrossSection ? 2 : 1)) return 0;
    const std::int64_t count = axes->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // The first alignment with exactly this name decides; no later one is tried when it has no
        // plan geometry.
        if (axes->GetName(i) != profile.GetAxisName()) continue;
        const std::unique_ptr<KxPlanAxis> axis = axes->GetPlanAxis(i);
        if (!axis) return 0;
        if (type == KxProfile::kLongSection) return 1;
        return axis->PositionAt(profile.GetStation(), 0.0).valid ? 1 : 0;
    }
    return 0;
}

int KxPlanProfilesBuilder::Draw(double start, double share, KxDensityMap* density)
{
    KxProfiles* profiles = m_build.project.GetProfiles();
    const std::int64_t count = profiles ? profiles->GetCount() : 0;
    if (count < 1 || !m_pAxes) return 1;
    for (std::int64_t i = 0; i < count; ++i) {
        KxProfile* profile = profiles->GetProfile(i);
        if (!profile || profile->IsSelected() != 1 || !CanDraw(*profile, m_pAxes)) continue;
        const KxPlanAxis* axis = Axis(profile->GetAxisName());
        if (!axis) continue;
        const Layers layers = LayersOf(*profile);
        if (profile->GetType() == KxProfile::kCrossSection)
            DrawCross(*profile, *axis, layers, density);
        else if (!DrawLong(*profile, *axis, layers))
            return 0;
    }
    // The user's stop is noticed here, after the loop, not between two profiles.
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

const KxPlanAxis* KxPlanProfilesBuilder::Axis(const QString& name)
{
    // The map also keeps null for a name without geometry, so a name is searched once. The
    // returned pointer belongs to m_axes and stays valid while the builder lives, since map nodes
    // do not move and nothing is erased.
    const auto found = m_axes.find(name);
    if (found != m_axes.end()) return found->second.get();
    std::unique_ptr<KxPlanAxis> axis;
    const std::int64_t count = m_pAxes->GetCount();
    for (std::int64_t i = 0; i < count && !axis; ++i)
        if (m_pAxes->GetName(i) == name) axis = m_pAxes->GetPlanAxis(i);
    return m_axes.emplace(name, std::move(axis)).first->second.get();
}

KxPlanProfilesBuilder::Layers KxPlanProfilesBuilder::LayersOf(const KxProfile& profile) const
{
    const QString base = m_build.settings.distinguish[KxPlanSettings::Profiles] ? profile.GetAxisName().trimmed()
                                                                                 : m_params.layer;
    // The order must follow the fields of Layers: line, station, longSection.
    return {m_build.Layer(KxPlanSettings::Profiles, KxPlanSettings::CrossSectionMask, base),
            m_build.Layer(KxPlanSettings::Profiles, KxPlanSettings::ProfileTextMask, base),
            m_build.Layer(KxPlanSettings::Profiles, KxPlanSettings::LongSectionMask, base)};
}

KxPoint KxPlanProfilesBuilder::Plan(double x, double y) const
{
    return m_build.sheet.UtmToPlan(x, y);
}

void KxPlanProfilesBuilder::DrawCross(const KxProfile& profile, const KxPlanAxis& axis, const Layers& layers,
                                      KxDensityMap* density)
{
    using namespace kxplanprofilesbuilder;
    const double station = profile.GetStation();
    const Position origin = axis.PositionAt(station, 0.0);
    if (!origin.valid) return;
    // The alignment's direction (cos a, sin a) and the unit normal to its right (sin a, -cos a).
    const KxPoint direction = origin.tangent;
    // Heading north, direction (0, 1) gives normal (1, 0), which is east: positive offsets lie to
    // the right, negative ones to the left.
    const KxPoint normal(direction.y, -direction.x);
    double a0 = 0.0;
    double an = 0.0;
    profile.GetPoint(0, &a0, nullptr, nullptr, nullptr, nullptr, 0);
    profile.GetPoint(profile.GetPointCount(0, -100, -100) - 1, &an, nullptr, nullptr, nullptr, nullptr, 0);
    const KxPoint axisPoint = Plan(origin.point.x, origin.point.y);
    const KxPoint p0 = Plan(origin.point.x + a0 * normal.x, origin.point.y + a0 * normal.y);
    const KxPoint pn = Plan(origin.point.x + an * normal.x, origin.point.y + an * normal.y);
    if (!m_build.planRect.IsOverlappedBy(p0, pn)) return;
    const KxPoint ahead = Plan(origin.point.x + direction.x, origin.point.y + direction.y);
    DrawStationLabel(profile, axisPoint, p0, pn, a0, an, Unit(axisPoint, ahead), layers.station, density);

    // Layer, pen and style are set after the label, because DrawStationLabel leaves its own on the
    // sheet, possibly the hidden layer.
    KxDrawSheet& sheet = m_build.sheet;
    sheet.SetLayer(layers.line, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    // The product is positive when both ends lie on one side: offsets 5 and 12 need a connection.
    // Offsets -5 and 8 cross the alignment and an end at 0 touches it, so these get none.
    if (m_params.entire && a0 * an > 0.0) {
        sheet.SetLineStyle(kDashed, 1.0);
        const KxPoint& from = a0 > 0.0 ? axisPoint : p0;
        const KxPoint& to = a0 > 0.0 ? p0 : axisPoint;
        sheet.AddToLine(from.x, from.y, 0);
        sheet.AddToLine(to.x, to.y, 1);
    }
    sheet.SetLineStyle(kSolid, 1.0);
    sheet.AddToLine(p0.x, p0.y, 0);
    sheet.AddToLine(pn.x, pn.y, 1);
}

void KxPlanProfilesBuilder::DrawStationLabel(const KxProfile& profile, const KxPoint& axisPoint, const KxPoint& p0,
                                             const KxPoint& pn, double a0, double an, const KxPoint& along,
                                             const QString& layer, KxDensityMap* density)
{
    using namespace kxplanprofilesbuilder;
    // The size is text in millimetres, the sheet counts in centimetres: "1.6" gives 0.16. The
    // negated test below also turns away a value that is not a number.
    const double f = GetDouble(m_params.size) / 10.0;
    if (!(f > kMinHeight)) return;
    const QString text = m_pAxes->FormatStation(profile.GetStation(), m_params.fractal, 0);
    const int n = static_cast<int>(text.size());
    KxPoint at;
    int align = kCentred;
    if (m_params.typet == 0) {
        // A one-sided section offers its whole length to the label. Otherwise the stretch from the
        // alignment to the last point is used, which keeps centred text off the alignment: offsets
        // -5 and 8 leave 0 to 8.
        const KxPoint& near = (a0 > 0.0 ? an > 0.0 : an < 0.0) ? p0 : axisPoint;
        // Nine characters of 0.16 cm need about 1.01 cm. With less room the text starts at p0 for
        // a section on the right, and otherwise ends at pn.
        if (kCharWidth * f * n <= Distance(near, pn)) {
            at = KxPoint(0.5 * (near.x + pn.x), 0.5 * (near.y + pn.y));
        } else {
            at = a0 > 0.0 ? p0 : pn;
            align = a0 > 0.0 ? kLeftEnd : kRightEnd;
        }
        at = KxPoint(at.x + kLabelShift * f * along.x, at.y + kLabelShift * f * along.y);
    } else {
        // A section on the left carries its label beyond p0, any other beyond pn. The out vector
        // runs from p0 to pn, so the shift must be negative at p0 to lead away from the section.
        const bool left = a0 <= 0.0 && an < 0.0;
        const KxPoint out = Unit(p0, pn);
        const double shift = left ? -kLabelShift * f : kLabelShift * f;
        const KxPoint& end = left ? p0 : pn;
        at = KxPoint(end.x + shift * out.x, end.y + shift * out.y);
        align = left ? kBehindLeft : kBehindRight;
    }
    // The text reads along the profile line.
    const double angle = ArcTan(pn.y - p0.y, pn.x - p0.x, 1, 1);
    KxDrawSheet& sheet = m_build.sheet;
    if (density && !density->Occupy(at.x, at.y, f, n, angle, align))
        sheet.SetLayer(QString(), KxDrawBase::kLayerInvisible);
    else
        sheet.SetLayer(layer, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    sheet.SetLineStyle(0, 1.0);
    sheet.SetTextAlign(align);
    sheet.AddText(at.x, at.y, f, text, angle, 0, 0.0, m_build.settings.transparent, 0);
}

int KxPlanProfilesBuilder::DrawLong(const KxProfile& profile, const KxPlanAxis& axis, const Layers& layers)
{
    const std::int64_t points = profile.GetPointCount(0, -100, -100);
    double first = 0.0;
    double last = 0.0;
    double offset = 0.0;
    // The first and last stations bound the line; the offset is read from the last point and holds
    // for the whole length.
    profile.GetPoint(0, nullptr, &first, nullptr, nullptr, nullptr, 0);
    profile.GetPoint(points - 1, &offset, &last, nullptr, nullptr, nullptr, 0);
    const std::int64_t elements = axis.GetHzElementCount();
    int started = 0;
    for (std::int64_t i = 0; i < elements; ++i) {
        KxPlanAxis::Element element;
        if (!axis.GetHzElement(i, element)) continue;
        // The part is the overlap of element and profile: an element from 100 to 250 and a profile
        // from 180 to 400 give 180 to 250. The first and last elements are not clipped at the
        // alignment's outer ends, so stations beyond them are left for PositionAt to accept or
        // refuse.
        const double from = i == 0 ? first : std::max(element.s1, first);
        const double to = i == elements - 1 ? last : std::min(element.s2, last);
        if (!(to > from)) continue;
        if (!started) {
            m_build.sheet.SetLayer(layers.longSection, 0);
            m_build.sheet.SetPen(KxLayer::GetPenOfLayer());
            m_build.sheet.SetLineStyle(m_longLineType, 1.0);
        }
        if (!AddPart(axis, element.kind, element.k1, element.k2, from, to, offset, &started)) return 0;
    }
    if (!started) return 1;
    // AddPart leaves out the end of its part, so the closing vertex is added here; without it the
    // last arc or chord would have no end.
    const KxPlanAxis::Position end = axis.PositionAt(last, offset);
    if (!end.valid) return 1;
    const KxPoint p = Plan(end.point.x, end.point.y);
    return m_build.sheet.AddToLine(p.x, p.y, 1) ? 1 : 0;
}

int KxPlanProfilesBuilder::AddPart(const KxPlanAxis& axis, int kind, double curvature1, double curvature2,
                                   double from, double to, double offset, int* started)
{
    using namespace kxplanprofilesbuilder;
    KxDrawSheet& sheet = m_build.sheet;
    const Position a = axis.PositionAt(from, offset);
    const Position b = axis.PositionAt(to, offset);
    // A part without a position at either end is left out and does not count as a failure.
    if (!a.valid || !b.valid) return 1;
    const KxPoint first = Plan(a.point.x, a.point.y);
    if (kind == KxPlanAxis::kArc && curvature1 != 0.0) {
        // One arc: the parallel's signed radius on paper, positive for a clockwise (right) turn.
        const double radius = (1.0 / curvature1 - offset) * 100.0 * m_build.geometry.scale;
        const double turn = std::fabs((to - from) * curvature1);
        const KxPoint last = Plan(b.point.x, b.point.y);
        // The ends of a nearly full circle almost meet, and so short a chord cannot define the
        // arc. A turn of 6.283 is halved into two of 3.142, whose chords are diameters. Halving
        // lowers the turn each time, so the recursion ends.
        if (Distance(first, last) < kShortChord && turn > kFullTurn) {
            const double middle = 0.5 * (from + to);
            return AddPart(axis, kind, curvature1, curvature2, from, middle, offset, started) &&
                   AddPart(axis, kind, curvature1, curvature2, middle, to, offset, started);
        }
        // Two arcs of one radius join the same two points; the flag picks the longer one from a
        // half turn on.
        double bulge = 0.0;
        KxDrawBase::RadiusToBulge(first.x, first.y, last.x, last.y, radius, turn >= std::numbers::pi ? 1u : 0u, &bulge,
                                  kBulgeTolerance);
        // The bulge is given with the start vertex and shapes the stretch to the next one, which
        // the following part or DrawLong supplies. The flag is still 0 for the very first vertex,
        // which opens the line.
        const int done = sheet.AddToLine(first.x, first.y, *started, 0.0, 0.0, bulge);
        *started = 1;
        return done ? 1 : 0;
    }
    const double curvature =
        std::max(ParallelCurvature(curvature1, offset), ParallelCurvature(curvature2, offset));
    int steps = 1;
    if (curvature > 0.0) {
        // Curvature 0.01 at scale 0.001 gives sqrt(8e-5 / 1e-5) = 2.83 m, so a part of 100 m takes
        // 36 chords. The 1e-9 below keeps rounding noise from adding one more.
        const double chord = std::sqrt(kEightSag / (m_build.geometry.scale * curvature));
        steps = std::max(1, static_cast<int>(std::ceil((to - from) / chord - 1e-9)));
    }
    if (!sheet.AddToLine(first.x, first.y, *started)) return 0;
    *started = 1;
    // Stations are computed from the part's start rather than summed up, so rounding does not
    // accumulate. A point without a position is skipped and its neighbours are joined.
    for (int k = 1; k < steps; ++k) {
        const Position p = axis.PositionAt(from + (to - from) * k / steps, offset);
        if (!p.valid) continue;
        const KxPoint v = Plan(p.point.x, p.point.y);
        if (!sheet.AddToLine(v.x, v.y, 1)) return 0;
    }
    return 1;
}
