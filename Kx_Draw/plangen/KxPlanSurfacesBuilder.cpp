/*
 * Draws the pavement surfaces of a plan: the lane edges along their alignment and, at the lane
 * points in range, a cross line or a filled wedge showing the crossfall, with labels. For each
 * surface switched on in its description, the alignment is sampled into stations, and the lanes of
 * a side are drawn from the alignment outwards over one shared station list. Each lane adds its
 * width and extra stations to that list, so the order of lanes matters. The wedges follow the
 * edges and read their offsets from the lanes themselves. Labels that find no room in the density
 * map go to the invisible layer.
 */
#include "plangen/KxPlanSurfacesBuilder.h"

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "api/KxPlanSurface.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxLayer.h"
#include "objects/KxPatterns.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxplansurfacesbuilder
{
/// Stations within this distance (m) are one; the range is widened by it.
constexpr double kSame = 0.001;
/// Overlapping transitions keep this much (m) apart besides half their overlap.
constexpr double kApart = 0.0005;
/// Chord sags on paper (m): lane transitions 0.1 mm (2 sag = 2e-4), alignment curves 0.01 mm (8 sag = 8e-5).
constexpr double kTwoSag = 2e-4;
// A chord sags by about its length squared times the curvature over 8, so solving for the length
// needs 8 times the sag.
constexpr double kEightSag = 8e-5;
/// Widths below this (m) are drawn this wide; crossfalls below this (%) draw no wedge.
constexpr double kNarrow = 0.001;
// Wide enough that a lane of no width still gives a cross line with a direction for its labels.
constexpr double kNarrowWidth = 0.002;
constexpr double kFlat = 0.001;
/// Labels stand this far (cm) beside their line; the station label its text height further.
constexpr double kLabelSide = 0.1;
constexpr double kStationSide = 0.2;
// Alignment codes, given alike to the sheet and to the density map.
constexpr int kCentred = 12;
constexpr int kAbove = 32;

using Position = KxPlanAxis::Position;

KxPoint Middle(const KxPoint& a, const KxPoint& b)
{
    return KxPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
}

/// The unit vector from a to b and its left normal.
void Frame(const KxPoint& a, const KxPoint& b, KxPoint* along, KxPoint* left)
{
    // From (0, 0) to (3, 4) this gives along (0.6, 0.8) and left (-0.8, 0.6). Points that coincide
    // give (1, 0) and (0, 1) instead of a division by zero.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    *along = length > 1e-15 ? KxPoint((b.x - a.x) / length, (b.y - a.y) / length) : KxPoint(1.0, 0.0);
    *left = KxPoint(-along->y, along->x);
}

KxPoint Moved(const KxPoint& p, const KxPoint& direction, double by)
{
    return KxPoint(p.x + by * direction.x, p.y + by * direction.y);
}
} // namespace kxplansurfacesbuilder

KxPlanSurfacesBuilder::KxPlanSurfacesBuilder(KxPlanBuild& build, const KxPlanSurfacesParams& params)
    : m_build(build), m_params(params)
{}

// Fewer than five fields give a default Description, and each field after the fifth keeps its
// default when absent. Fields 1 and 2 are not read: "1|a|b|100|250" gives drawn 1, from 100 and to
// 250.
KxPlanSurfacesBuilder::Description KxPlanSurfacesBuilder::ReadDescription(const QString& text)
{
    const QStringList f = text.split(u'|');
    Description d;
    auto field = [&](int i) { return i < f.size() ? f[i].trimmed() : QString(); };
    if (f.size() < 5) return d;
    d.drawn = field(0).toInt();
    d.from = GetDouble(field(3));
    d.to = GetDouble(field(4));
    // Text that is no number reads as 0, and 9 decimals become 5.
    if (f.size() > 5) d.crossfallDecimals = std::clamp(field(5).toInt(), 0, 5);
    if (f.size() > 6) d.unit = field(6).toInt();
    if (f.size() > 7) d.superElevation = GetDouble(field(7));
    if (f.size() > 8) d.widthDecimals = std::clamp(field(8).toInt(), 0, 5);
    if (f.size() > 9) d.textHeight = GetDouble(field(9));
    if (f.size() > 10) d.stations = field(10).toInt();
    return d;
}

// A crossfall of 2.5 on a width of 4 reads, with two decimals, "1 : 40.00" for unit 1, "0.03" for
// unit 2 (0.025 rounded), "0.10 m" for unit 3 and "2.50 %" otherwise.
QString KxPlanSurfacesBuilder::CrossfallText(double crossfall, double width, int unit, int decimals)
{
    switch (unit) {
    case 1: {
        // A level lane would divide by zero; it is written as a very large ratio instead.
        const double c = std::fabs(crossfall) < 1e-8 ? 1e-8 : crossfall;
        return QStringLiteral("1 : ") + QString::number(100.0 / c, 'f', decimals);
    }
    case 2:
        return QString::number(crossfall / 100.0, 'f', decimals);
    case 3:
        return QString::number(crossfall / 100.0 * width, 'f', decimals) + QStringLiteral(" m");
    default:
        return QString::number(crossfall, 'f', decimals) + QStringLiteral(" %");
    }
}

int KxPlanSurfacesBuilder::Draw(double start, double share, KxDensityMap* density)
{
    KxProfiles* profiles = m_build.project.GetProfiles();
    KxAxes* axes = m_build.project.GetAxes();
    const std::int64_t count = profiles ? profiles->GetSurfaceCount() : 0;
    // Having no surfaces or no alignments is no failure: the plan goes on, without a progress
    // report from here.
    if (count < 1 || !axes) return 1;
    for (std::int64_t i = 0; i < count; ++i) {
        KxPlanSurface* book = profiles->GetPlanSurface(i);
        if (!book) continue;
        const Description d = ReadDescription(book->GetDrawInfo(nullptr));
        if (!d.drawn) continue;
        std::unique_ptr<KxPlanAxis> axis;
        // The search ends at the first alignment of the book's name that could be handed out; it
        // is owned here until the book is done.
        for (std::int64_t a = 0; a < axes->GetCount() && !axis; ++a)
            if (axes->GetName(a) == book->GetAxisName()) axis = axes->GetPlanAxis(a);
        if (!axis) continue;
        // A book whose alignment gives no stations in its range is left out; the later books are drawn.
        const std::vector<double> stations = DrawStations(*axis, d.from, d.to);
        if (stations.empty()) continue;
        const QString base = m_build.settings.distinguish[KxPlanSettings::Surf] ? book->GetAxisName().trimmed()
                                                                                : m_params.layer;
        const QString layer = m_build.Layer(KxPlanSettings::Surf, KxPlanSettings::PavementMask, base);
        KxDrawSheet& sheet = m_build.sheet;
        sheet.SetLayer(layer, 0);
        sheet.SetPen(KxLayer::GetPenOfLayer());
        sheet.SetLineStyle(static_cast<KxLineType*>(nullptr), 1.0);
        // Each side starts on the alignment, with offset 0 at every station. Lanes are numbered
        // outwards, negative on the left, and DrawEdge leaves the outer edge of its lane in side,
        // from which the next lane goes on.
        for (int sideSign : {-1, 1}) {
            std::vector<Station> side;
            for (double station : stations)
                side.push_back({station, 0.0});
            const int lanes = sideSign < 0 ? book->GetLlaneCount() : book->GetRlaneCount();
            for (int n = 1; n <= lanes; ++n)
                if (const KxPlanLane* lane = book->GetLane(sideSign * n)) DrawEdge(*axis, *lane, side, sideSign, d);
        }
        for (int j = -book->GetLlaneCount(); j <= book->GetRlaneCount(); ++j) {
            const KxPlanLane* lane = j ? book->GetLane(j) : nullptr;
            for (int p = 0; lane && p < lane->GetPointCount(); ++p) {
                const double m = lane->GetPointStation(p);
                // Points up to 1 mm outside the range still count, so that rounding does not lose
                // one at its very end.
                if (m >= d.from - kxplansurfacesbuilder::kSame && m <= d.to + kxplansurfacesbuilder::kSame)
                    DrawWedge(*axis, *book, *lane, j, p, d, layer, density);
            }
        }
    }
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

// Clips each element to the range and divides it into chords. The stations rise with more than
// kSame between neighbours, an order the binary search in Refine relies on. A range that is empty
// or reversed gives no stations.
std::vector<double> KxPlanSurfacesBuilder::DrawStations(const KxPlanAxis& axis, double from, double to) const
{
    using namespace kxplansurfacesbuilder;
    std::vector<double> stations;
    if (!(to > from)) return stations;
    const std::int64_t elements = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < elements; ++i) {
        KxPlanAxis::Element e;
        if (!axis.GetHzElement(i, e)) continue;
        const double a = std::max(e.s1, from);
        const double b = std::min(e.s2, to);
        if (b < a) continue;
        // Where the curvature changes along an element, its sharper end sets the spacing for the
        // whole of it.
        const double curvature = std::max(std::fabs(e.k1), std::fabs(e.k2));
        int steps = 1;
        // A straight needs only its two ends. With scale 0.001 and radius 200 m (curvature 0.005)
        // a chord may be sqrt(8e-5 / 5e-6) = 4 m long, so 50 m take 13 steps.
        if (curvature > 0.0)
            steps = std::max(1, int(std::ceil((b - a) / std::sqrt(kEightSag / (m_build.geometry.scale * curvature)))));
        for (int k = 0; k <= steps; ++k) {
            const double s = a + (b - a) * k / steps;
            // Where two elements meet, the second repeats the last station of the first; it is
            // dropped here.
            if (stations.empty() || s > stations.back() + kSame) stations.push_back(s);
        }
    }
    return stations;
}

// Adds the stations at which the lane's width transitions need a corner, so that a curved widening
// is not cut short by the coarser stations of the alignment. They stay in side and serve the lanes
// further out as well.
void KxPlanSurfacesBuilder::Refine(const KxPlanLane& lane, std::vector<Station>& side, const Description& d) const
{
    using namespace kxplansurfacesbuilder;
    const double scale = m_build.geometry.scale;
    auto insert = [&](double s) {
        if (s < d.from - kSame || s > d.to + kSame) return;
        // The search from s - kSame finds the first station that could equal s; one within kSame
        // already stands for it. Inserting at the place found keeps the list sorted.
        auto at = std::lower_bound(side.begin(), side.end(), s - kSame,
                                   [](const Station& x, double value) { return x.station < value; });
        if (at != side.end() && at->station <= s + kSame) return;
        side.insert(at, {s, lane.GetOffset(s, 0)});
    };
    auto steps = [&](double length, double curvature) {
        if (curvature == 0.0 || length <= 0.0) return 1;
        // Adding 1.5 before cutting off rounds to the nearest number and adds one step: length 20,
        // curvature 0.002 and scale 0.001 give chords of 10, thus 2 + 1.5 and 3 steps.
        return int(length / std::sqrt(kTwoSag / (scale * std::fabs(curvature))) + 1.5);
    };
    for (int p = 0; p + 1 < lane.GetPointCount(); ++p) {
        const double span = lane.GetPointStation(p + 1) - lane.GetPointStation(p);
        const KxPlanLane::Transition first = lane.GetStart(p);
        const KxPlanLane::Transition last = lane.GetEnd(p);
        double startLength = first.length;
        double endLength = last.length;
        if (startLength + endLength > span) {
            // Both transitions give up half the overlap and a little more. A span of 30 with
            // lengths 20 and 16 overlaps by 6, so each loses 3.0005 and 0.001 stays between them.
            // One shorter than its cut vanishes.
            const double cut = kApart + 0.5 * (startLength + endLength - span);
            startLength = std::max(0.0, startLength - cut);
            endLength = std::max(0.0, endLength - cut);
        }
        if (p > 0 && startLength > 0.0) {
            const int n = steps(startLength, first.curvature);
            for (int k = 1; k <= n; ++k)
                insert(first.station + startLength * k / n);
        }
        // A shortened end transition gives up its beginning, so it still ends at the same station.
        const double endStart = last.station + (last.length - endLength);
        // Inserted even when the length is 0, which gives the edge a corner at that station.
        insert(endStart);
        if (endLength > 0.0) {
            const int n = steps(endLength, last.curvature);
            for (int k = 1; k <= n; ++k)
                insert(endStart + endLength * k / n);
        }
    }
}

// Without a vertical alignment, or where it yields no height, the surface is based on height 0.
double KxPlanSurfacesBuilder::Elevation(const KxPlanAxis& axis, double station) const
{
    double height = 0.0;
    return axis.GetVtElementCount() > 0 && axis.GetElevation(station, &height) ? height : 0.0;
}

void KxPlanSurfacesBuilder::DrawEdge(const KxPlanAxis& axis, const KxPlanLane& lane, std::vector<Station>& side,
                                     int sideSign, const Description& d)
{
    using namespace kxplansurfacesbuilder;
    const int points = lane.GetPointCount();
    // Must come before Refine: the stations inserted there already carry the whole offset from the
    // alignment and would otherwise get this lane's width twice.
    for (Station& s : side)
        s.offset += sideSign * lane.GetWidth(s.station);
    Refine(lane, side, d);
    // Tested only now, so that a lane with too few points to draw still pushes the outer lanes out
    // by its width.
    if (points < 2) return;
    const double low = lane.GetPointStation(0) - kSame;
    const double high = lane.GetPointStation(points - 1) + kSame;
    KxDrawSheet& sheet = m_build.sheet;
    int started = 0;
    for (const Station& s : side) {
        if (s.station < low || s.station > high) continue;
        const Position at = axis.PositionAt(s.station, s.offset);
        if (!at.valid) continue;
        const KxPoint p = sheet.UtmToPlan(at.point.x, at.point.y);
        if (!m_build.planRect.PtInRect(p)) continue;
        // The first point drawn begins a new line (0), the following ones continue it (1).
        sheet.AddToLine(p.x, p.y, started, Elevation(axis, s.station) + lane.GetRise(s.station));
        started = 1;
    }
}

// Draws one lane point: the cross line between the lane's two edges, widened to a triangle by the
// crossfall, then the labels for slope, width and station. All of it is left out when an edge has
// no position on the alignment or the line misses the plan rectangle.
void KxPlanSurfacesBuilder::DrawWedge(const KxPlanAxis& axis, const KxPlanSurface& book, const KxPlanLane& lane,
                                      int number, int point, const Description& d, const QString& layer,
                                      KxDensityMap* density)
{
    using namespace kxplansurfacesbuilder;
    const bool left = number < 0;
    const double m = lane.GetPointStation(point);
    const double b = lane.GetPointWidth(point);
    const double w = std::fabs(b) < kNarrow ? kNarrowWidth : b;
    const double n = lane.GetOffset(m, 1);
    const double h = Elevation(axis, m);
    // The outer edge n is negative on the left. With o1 always the smaller offset, p1 to p2 runs
    // left to right on both sides: a width of 3.5 beside the alignment gives -3.5 to 0 or 0 to
    // 3.5.
    const double inner = left ? n + w : n - w;
    const double o1 = left ? n : inner;
    const double o2 = left ? inner : n;
    const double z1 = h + book.GetRise(m, o1);
    const double z2 = h + book.GetRise(m, o2);
    const Position a = axis.PositionAt(m, o1);
    const Position c = axis.PositionAt(m, o2);
    if (!a.valid || !c.valid) return;
    KxDrawSheet& sheet = m_build.sheet;
    const KxPoint p1 = sheet.UtmToPlan(a.point.x, a.point.y);
    const KxPoint p2 = sheet.UtmToPlan(c.point.x, c.point.y);
    if (!m_build.planRect.IsOverlappedBy(p1, p2)) return;
    // The raised edge lies along the alignment, -Q f from the cross line.
    const KxPoint ahead = sheet.UtmToPlan(a.point.x + a.tangent.x, a.point.y + a.tangent.y);
    KxPoint along;
    KxPoint unusedLeft;
    // Only the direction to the point one tangent ahead is used; taking it between converted
    // points makes it follow the sheet's own orientation.
    Frame(p1, ahead, &along, &unusedLeft);
    // Heights 10.00 and 9.90 with a factor of 20 move the apex 2 forward along the alignment;
    // swapped heights move it 2 back.
    const double shift = -(z2 - z1) * d.superElevation;
    const double crossfall = lane.GetCrossfall(m);
    // On both sides a negative crossfall puts the apex at the lane's inner edge, a positive one at
    // its outer edge.
    const bool apexAtSecond = (crossfall < 0.0 && left) || (crossfall > 0.0 && !left);
    const KxPoint apex = Moved(apexAtSecond ? p2 : p1, along, shift);
    const double apexZ = apexAtSecond ? z2 : z1;
    // A lane too narrow or too level gets the bare cross line, without pattern or apex.
    const bool wedge = std::fabs(b) >= kNarrow && std::fabs(crossfall) > kFlat;
    // Set again for each point, because the last label may have left the sheet on the invisible
    // layer.
    sheet.SetLayer(layer, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    if (wedge)
        if (KxPatterns* patterns = m_build.project.Services().GetPatterns())
            sheet.SetPattern(patterns->GetPattern(QStringLiteral("SOLID"), 1, -1), 1.0, 0.0, 1);
    sheet.AddToLine(p1.x, p1.y, 0, z1);
    sheet.AddToLine(p2.x, p2.y, 1, z2);
    if (wedge) sheet.AddToLine(apex.x, apex.y, 1, apexZ);
    sheet.Close();

    const double height = d.textHeight / 10.0;
    const KxPoint& slopeFrom = apexAtSecond ? p1 : p2;
    KxPoint slopeAlong;
    KxPoint slopeLeft;
    // The sloping edge is followed from the p1 side to the p2 side wherever the apex lies, so the
    // slope text reads in the same sense on both sides of the alignment.
    Frame(wedge ? (apexAtSecond ? slopeFrom : apex) : p1, wedge ? (apexAtSecond ? apex : slopeFrom) : p2, &slopeAlong,
          &slopeLeft);
    const KxPoint slopeMiddle = wedge ? Middle(slopeFrom, apex) : Middle(p1, p2);
    QString text;
    // Type 1 shows its value with the lane's own unit, type 0 the crossfall in the unit of the
    // description; other types leave the text empty.
    if (lane.GetType() == 1)
        text = QString::number(crossfall, 'f', d.crossfallDecimals) + u' ' + lane.GetTypeUnit();
    else if (lane.GetType() == 0)
        text = CrossfallText(crossfall, b, d.unit, d.crossfallDecimals);
    const double slopeAngle = ArcTan(slopeAlong.y, slopeAlong.x, 1, 1);
    Label(Moved(slopeMiddle, slopeLeft, kLabelSide), slopeAngle, kCentred, height, text, layer, density);
    KxPoint crossAlong;
    KxPoint crossLeft;
    Frame(p1, p2, &crossAlong, &crossLeft);
    const double crossAngle = ArcTan(crossAlong.y, crossAlong.x, 1, 1);
    const KxPoint middle = Middle(p1, p2);
    if (lane.GetType() == 0)
        Label(Moved(middle, crossLeft, -kLabelSide), crossAngle, kAbove, height,
              QString::number(b, 'f', d.widthDecimals) + QStringLiteral(" m"), layer, density);
    if (d.stations == 1) {
        KxAxes* axes = m_build.project.GetAxes();
        const QString station = axes ? axes->FormatStation(m, 3, 0) : QString::number(m, 'f', 3);
        // With a text height of 2.5 mm the station stands 0.45 cm off the cross line, beyond the
        // width label that starts 0.1 cm off on the same side.
        Label(Moved(middle, crossLeft, -(height + kStationSide)), crossAngle, lane.GetType() == 0 ? kAbove : kCentred,
              height, station, layer, density);
    }
}

void KxPlanSurfacesBuilder::Label(const KxPoint& at, double angle, int align, double height, const QString& text,
                                  const QString& layer, KxDensityMap* density)
{
    KxDrawSheet& sheet = m_build.sheet;
    // Without a density map each label goes to the given layer. One that finds no room is still
    // written, only on the invisible layer.
    if (density && !density->Occupy(at.x, at.y, height, int(text.size()), angle, align))
        sheet.SetLayer(QString(), KxDrawBase::kLayerInvisible);
    else
        sheet.SetLayer(layer, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    sheet.SetTextAlign(align);
    sheet.AddText(at.x, at.y, height, text, angle, 0, 0.0, m_build.settings.transparent, 0);
}
