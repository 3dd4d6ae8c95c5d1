// KxEditProfDialog: the preview elements of the cross-section dialogs - markers, the segment to a new point, the
// new point between its neighbours, construction lines (rays, shifted lines and parallels, extended to the frame
// of the plan), the cut preview and the numbered labels of intersections.

#include "profile/ui/KxEditProfDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetParallels.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <limits>

namespace kxeditprofpreview
{
// Marks a coordinate or shift as not given. Frame::Add and the shift in LinePreviewPoints compare
// with it exactly, so it has to be passed on unaltered.
constexpr double kUnset = 1e100;
// Slopes of this size or more are treated as vertical, where a step of 1 in x would give a useless
// second point.
constexpr double kVertical = 1e20;
// Offsets below this count as no change when LinePreviewPoints decides whether there is anything
// to show.
constexpr double kNothingToDo = 1e-4;
// Widens the frame on each side, so that extended lines run slightly past the content.
constexpr double kFrameMargin = 0.1;
constexpr double kSymbolSize = -3.0;
constexpr int kNewPointSymbol = 1;
constexpr int kExistingPointSymbol = 35;
/// The drawing dialogs' default pen: the information bit alone.
constexpr std::uint32_t kDefaultPen = 0x20000000u;

// Converts profile coordinates to plan coordinates. Without a sheet the point passes through
// unchanged.
KxPoint ToPlan(const KxDrawSheet* sheet, const KxPoint& point)
{
    if (!sheet) return point;
    return sheet->UtmToPlan(point.x, point.y);
}

// Builds a symbol element at a profile point. The caller owns the result, which is null if the
// allocation fails; without a symbol table the element is still made, with no resource.
tagDRAWDESC* Symbol(const KxDrawSheet* sheet, const KxPoint& point, int number)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!e) return nullptr;
    const KxPoint plan = ToPlan(sheet, point);
    double* d = KxDrawDesc::Slots(e);
    d[0] = plan.x;
    d[1] = plan.y;
    d[2] = 0.0;
    d[3] = kSymbolSize;
    d[4] = 0.0;
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    e->pResource = symbols ? symbols->GetSymbol(number) : nullptr;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

// Builds a polyline element from profile points and hands it over to the caller. Fewer than two
// points give null, and the preview builders rely on that: an empty point list simply means no
// element.
tagDRAWDESC* Polyline(const KxDrawSheet* sheet, const std::vector<KxPoint>& points, int lineType)
{
    if (points.size() < 2) return nullptr;
    const auto count = static_cast<std::int64_t>(points.size());
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, count, 0, 0);
    if (!e) return nullptr;
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const KxPoint plan = ToPlan(sheet, points[i]);
        // Each vertex takes four slots, x and y first, so vertex 2 starts at slot 8. The line
        // factor lies in a slot of its own that depends on the vertex count.
        d[4 * i] = plan.x;
        d[4 * i + 1] = plan.y;
        d[4 * i + 2] = 0.0;
        d[4 * i + 3] = 0.0;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    e->pResource = types ? types->GetLineType(lineType, 0) : nullptr;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

/// The points of the line in profile order.
std::vector<KxPoint> LinePoints(KxProfile& profile, int lineNo, int lineSub)
{
    std::vector<PTPROF> records;
    if (lineNo >= 0)
        profile.GetHorizonLine(lineNo, records, 0);
    else
        profile.GetEllingLine(-lineNo, lineSub, records, 0);
    std::vector<KxPoint> points;
    points.reserve(records.size());
    for (const PTPROF& record : records)
        points.emplace_back(record.offset, record.elevation);
    return points;
}

/// The points that the mask finds on the line, in the order found.
std::vector<KxPoint> MaskPoints(KxProfile& profile, int lineNo, int lineSub, const QString& mask)
{
    KxIntArray indices;
    profile.GetPointsFromMask(mask, lineNo, lineSub, indices, nullptr);
    std::vector<KxPoint> points;
    for (std::int64_t k = 0; k < indices.GetSize(); ++k)
        points.push_back(profile.GetPoint(indices[k], nullptr));
    return points;
}

/// Equal within a hundredth of a millimetre.
bool Same(const KxPoint& a, const KxPoint& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// Copies x and y alone; the other vertex members keep their initial values.
std::vector<tagPOLYVERTEX> Vertices(const std::vector<KxPoint>& points)
{
    std::vector<tagPOLYVERTEX> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices[i].x = points[i].x;
        vertices[i].y = points[i].y;
    }
    return vertices;
}

// Wraps the parallel calculation of the sheet. The sign of the distance chooses the side. A failed
// calculation gives an empty list, which LinePreviewPoints catches by its size check.
std::vector<KxPoint> Parallel(const std::vector<KxPoint>& points, double distance)
{
    std::vector<tagPOLYVERTEX> result;
    if (!KxSheetParallels::CalcParallel(Vertices(points), distance, &result, nullptr, nullptr)) return {};
    std::vector<KxPoint> out;
    out.reserve(result.size());
    for (const tagPOLYVERTEX& v : result)
        out.emplace_back(v.x, v.y);
    return out;
}

// A bounding box that starts inside out, with the largest value on the low sides and the smallest
// on the high ones. The first point added therefore sets all four edges.
struct Frame
{
    double left = std::numeric_limits<double>::max();
    double right = -std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double top = -std::numeric_limits<double>::max();

    void Add(const KxPoint& p)
    {
        // One unset coordinate would stretch the box to 1e100, so such a point is left out
        // entirely.
        if (p.x == kUnset || p.y == kUnset) return;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

/// The crossing of the line through a and b with the edges left, top, right and bottom in this order, at a
/// parameter t (a + t (b - a)) up to 0 (backwards) or from 1 on (forwards); false when none meets an edge.
bool FrameCrossing(const Frame& frame, const KxPoint& a, const KxPoint& b, bool forwards, KxPoint& crossing)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double tolerance = 1e-9;
    auto accept = [&](double t) {
        // Accepts only crossings outward from the end in question: t of at least 1 beyond b, or at
        // most 0 behind a. The tolerance keeps an end that already lies on an edge from being lost
        // to rounding.
        if (forwards ? t < 1.0 - tolerance : t > tolerance) return false;
        const KxPoint p(a.x + t * dx, a.y + t * dy);
        // An edge is first treated as an endless line, so the crossing must also lie within the
        // rectangle.
        if (p.x < frame.left - tolerance || p.x > frame.right + tolerance) return false;
        if (p.y < frame.bottom - tolerance || p.y > frame.top + tolerance) return false;
        crossing = p;
        return true;
    };
    // A direction parallel to an edge never crosses it; the test for 0 also avoids the division.
    // If a and b coincide, no edge is tried and the result is false.
    if (dx != 0.0 && accept((frame.left - a.x) / dx)) return true;
    if (dy != 0.0 && accept((frame.top - a.y) / dy)) return true;
    if (dx != 0.0 && accept((frame.right - a.x) / dx)) return true;
    if (dy != 0.0 && accept((frame.bottom - a.y) / dy)) return true;
    return false;
}

// Lengthens both ends along their end segments to the frame. There must be at least two points.
// The frame covers the extent of the profile set, both end segments and the extra points. Example:
// points (2, 1) and (3, 1.5) in an extent from (0, -5) to (10, 5) give a frame from (-0.1, -5.1)
// to (10.1, 5.1), and the line then runs from (-0.1, -0.05) to (10.1, 5.05).
void Extend(std::vector<KxPoint>& points, KxProfileSet& set, const std::vector<KxPoint>* extra)
{
    Frame frame;
    KxRect box;
    if (set.GetMinMaxValues(&box)) {
        frame.Add(KxPoint(box.left, box.bottom));
        frame.Add(KxPoint(box.right, box.top));
    }
    const std::size_t n = points.size();
    // The end segments belong to the frame even if they lie outside the extent of the set;
    // otherwise an outward extension might not meet an edge.
    frame.Add(points[0]);
    frame.Add(points[1]);
    frame.Add(points[n - 2]);
    frame.Add(points[n - 1]);
    if (extra)
        for (const KxPoint& p : *extra)
            frame.Add(p);
    frame.left -= kFrameMargin;
    frame.right += kFrameMargin;
    frame.bottom -= kFrameMargin;
    frame.top += kFrameMargin;
    KxPoint front;
    KxPoint back;
    // Both crossings are computed before either is inserted, since a new first point would shift
    // the indices of the last segment.
    const bool hasFront = FrameCrossing(frame, points[0], points[1], false, front);
    const bool hasBack = FrameCrossing(frame, points[n - 2], points[n - 1], true, back);
    if (hasFront) points.insert(points.begin(), front);
    if (hasBack) points.push_back(back);
}

/// The source points of a construction line; empty when there are none.
std::vector<KxPoint> SourcePoints(KxProfile* profile, int lineNo, int lineSub, int single, double slope,
                                  const QString& mask, const KxPoint* start)
{
    // A single line is given by one point and a slope. The point is the first match of the mask
    // or, without a profile, the start point, which LinePreviewPoints has already checked.
    if (single) {
        KxPoint first;
        if (profile) {
            const std::vector<KxPoint> found = MaskPoints(*profile, lineNo, lineSub, mask);
            if (found.empty()) return {};
            first = found[0];
        } else {
            first = *start;
        }
        // Only the direction matters, as such a line is extended later. A slope of 0.5 from (2, 1)
        // gives (3, 1.5) as second point; a vertical line steps one unit up instead.
        const KxPoint second =
            std::fabs(slope) < kVertical ? KxPoint(first.x + 1.0, first.y + slope) : KxPoint(first.x, first.y + 1.0);
        return {first, second};
    }
    if (!profile) return {};
    // An empty mask means the whole line, any other mask just the points it finds. One point alone
    // gives no direction, so the result is then empty.
    std::vector<KxPoint> points =
        mask.isEmpty() ? LinePoints(*profile, lineNo, lineSub) : MaskPoints(*profile, lineNo, lineSub, mask);
    if (points.size() < 2) return {};
    return points;
}
} // namespace kxeditprofpreview

// Marks an existing point. A missing or invalid point gives null, and a returned element belongs
// to the caller.
tagDRAWDESC* KxEditProfDialog::CreateMarker(const KxDrawSheet* sheet, const KxPoint* point)
{
    if (!point || !point->Valid()) return nullptr;
    return kxeditprofpreview::Symbol(sheet, *point, kxeditprofpreview::kExistingPointSymbol);
}

// Like CreateMarker, but with the symbol for a new point.
tagDRAWDESC* KxEditProfDialog::CreatePointMarker(const KxDrawSheet* sheet, const KxPoint* point)
{
    if (!point || !point->Valid()) return nullptr;
    return kxeditprofpreview::Symbol(sheet, *point, kxeditprofpreview::kNewPointSymbol);
}

// Draws the straight connection between two points, or gives null unless both are present and
// valid.
tagDRAWDESC* KxEditProfDialog::BuildSegmentPreview(const KxDrawSheet* sheet, const KxPoint* from, const KxPoint* to)
{
    if (!from || !to || !from->Valid() || !to->Valid()) return nullptr;
    return kxeditprofpreview::Polyline(sheet, {*from, *to}, 2);
}

// Shows how a new point would join a line, as a polyline through the new point and its neighbours.
// The two kinds of line find the neighbours differently: an elling line uses the masked point and
// the order, the others use the x position. notAdjacent is written only for the latter.
tagDRAWDESC* KxEditProfDialog::BuildInsertPreview(const KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                                                  const QString& mask, const KxPoint* newPoint, int order,
                                                  int* notAdjacent)
{
    using namespace kxeditprofpreview;
    if (!profile || !newPoint || !newPoint->Valid()) return nullptr;
    const std::vector<KxPoint> found = MaskPoints(*profile, lineNo, lineSub, mask);
    const std::vector<KxPoint> line = LinePoints(*profile, lineNo, lineSub);
    if (line.empty()) return nullptr;
    if (lineNo < 0) {
        if (found.empty()) return nullptr;
        const KxPoint& maskPoint = found[0];
        // Finds the masked point within the line by its coordinates, because the neighbours are
        // taken by position in the line.
        std::size_t at = 0;
        while (at < line.size() && !Same(line[at], maskPoint))
            ++at;
        if (at == line.size()) return nullptr;
        KxPoint neighbour = *newPoint;
        // Order 0 inserts before the masked point, order 1 after it. At the end of the line, where
        // no neighbour exists, the new point stands in for it and the first segment has no length.
        if (order == 0 && at > 0) neighbour = line[at - 1];
        if (order == 1) neighbour = at + 1 < line.size() ? line[at + 1] : *newPoint;
        return Polyline(sheet, {neighbour, *newPoint, maskPoint}, 1);
    }
    // Looks for the first point strictly right of the new one, which relies on the points being in
    // order of rising x. With points at x 0, 5 and 10 and a new point at 7 it stops at 10, and the
    // preview runs 5, 7, 10. A point at the same x counts as left.
    std::size_t right = 0;
    while (right < line.size() && line[right].x <= newPoint->x)
        ++right;
    if (right == line.size()) {
        if (notAdjacent) *notAdjacent = 1;
        // Right of the last point there is no further neighbour; the new point is repeated so that
        // the polyline still has three vertices.
        return Polyline(sheet, {line.back(), *newPoint, *newPoint}, 1);
    }
    const KxPoint before = right > 0 ? line[right - 1] : *newPoint;
    if (notAdjacent) {
        const bool adjacent = !found.empty() && ((right > 0 && Same(before, found[0])) || Same(line[right], found[0]));
        *notAdjacent = adjacent ? 0 : 1;
    }
    return Polyline(sheet, {before, *newPoint, line[right]}, 1);
}

// Computes a construction line in fixed steps: take the source points, shift them or build a
// parallel, then extend the result to the frame. An empty result means that there is nothing to
// draw.
std::vector<KxPoint> KxEditProfDialog::LinePreviewPoints(KxProfile* profile, int lineNo, int lineSub, int single,
                                                         int shift, double value, double dx, double slope,
                                                         const QString& mask, const KxPoint* start, int extend,
                                                         KxProfileSet* set, const std::vector<KxPoint>* extra)
{
    using namespace kxeditprofpreview;
    // Either a profile or a valid start point is required. SourcePoints depends on this when it
    // dereferences start.
    if (!profile && (!start || !start->Valid())) return {};
    std::vector<KxPoint> points = SourcePoints(profile, lineNo, lineSub, single, slope, mask, start);
    if (points.empty()) return {};
    // The source of a single line is only a one-unit segment, so it has to be extended to be of
    // use.
    if (single) extend = 1;
    const bool idle =
        shift ? std::fabs(value) < kNothingToDo && std::fabs(dx) < kNothingToDo : std::fabs(value) < kNothingToDo;
    // A whole line that is neither moved nor extended would just cover itself, so no preview is
    // made. Single lines and masked points are shown even without an offset.
    if (profile && !single && mask.isEmpty() && !extend && idle) return {};
    if (shift) {
        // A shift moves each point by value in y and by dx in x. An unset amount leaves its
        // direction alone: value 0.5 with dx unset turns (2, 1) into (2, 1.5).
        for (KxPoint& p : points) {
            if (value != kUnset) p.y += value;
            if (dx != kUnset && std::fabs(dx) > 1e-5) p.x += dx;
        }
    } else {
        bool outward = false;
        if (profile && lineNo < 0 && !single && mask.isEmpty()) {
            int clockwise = 0;
            // The side of a parallel depends on the direction in which the points run, so a closed
            // elling line reported as clockwise needs the opposite sign. For a value of 0.2, an
            // open or counter-clockwise elling line passes 0.2 on, while a clockwise one and every
            // other line pass -0.2.
            outward = !profile->IsClosedProfileLine(lineNo, lineSub, &clockwise, nullptr) || clockwise == 0;
        }
        points = Parallel(points, outward ? value : -value);
        if (points.size() < 2) return {};
    }
    // Comes last, so that the ends of the moved line reach the frame and not those of the source
    // line. Without a profile set there is no extension.
    if (extend && set) Extend(points, *set, extra);
    return points;
}

// Turns the points of LinePreviewPoints into an element owned by the caller; an empty list gives
// null.
tagDRAWDESC* KxEditProfDialog::BuildLinePreview(const KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                                                int single, int shift, double value, double dx, double slope,
                                                const QString& mask, const KxPoint* start, int extend,
                                                KxProfileSet* set, const std::vector<KxPoint>* extra, int lineType)
{
    const std::vector<KxPoint> points =
        LinePreviewPoints(profile, lineNo, lineSub, single, shift, value, dx, slope, mask, start, extend, set, extra);
    return kxeditprofpreview::Polyline(sheet, points, lineType);
}

tagDRAWDESC* KxEditProfDialog::BuildPolylinePreview(const KxDrawSheet* sheet, const std::vector<KxPoint>& points,
                                                    int lineType)
{
    return kxeditprofpreview::Polyline(sheet, points, lineType);
}

// Shows the current line and its cut version in preview slots 8 and 9. The chain holds x and y in
// turn, so four values are the least that make a segment.
void KxEditProfDialog::BuildCutPreview(const std::vector<double>& chain)
{
    for (int slot : {8, 9}) {
        // The old previews go first, which means that a chain too short to draw clears the
        // display. Setting the slots to null keeps Draw away from freed elements.
        KxDrawBase::DeleteDrawItems(m_pPreview[static_cast<std::size_t>(slot)], 0);
        m_pPreview[static_cast<std::size_t>(slot)] = nullptr;
    }
    if (chain.size() < 4 || !m_pProfile) return;
    SelectProfileLine(nullptr, nullptr, nullptr);
    std::vector<KxPoint> cut;
    // Takes the values in pairs; an odd value at the end is ignored, so five values give two
    // points.
    for (std::size_t i = 0; i + 1 < chain.size(); i += 2)
        cut.emplace_back(chain[i], chain[i + 1]);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    KxLayer* first = layers && layers->GetLayerCount(0) > 0 ? layers->GetLayer(0, 0) : nullptr;
    const std::vector<KxPoint> line = kxeditprofpreview::LinePoints(*m_pProfile, m_iLineNo, m_iLineSub);
    // Draw paints slot 8 in the background colour and slot 9 after it, so the uncut line is
    // blanked out before the cut one appears. Swapping the two would hide the cut.
    m_pPreview[8] = kxeditprofpreview::Polyline(m_pSheet, line, 2);
    m_pPreview[9] = kxeditprofpreview::Polyline(m_pSheet, cut, 1);
    for (int slot : {8, 9}) {
        tagDRAWDESC* e = m_pPreview[static_cast<std::size_t>(slot)];
        if (!e) continue;
        // Replaces the pen that Polyline took from the layer. Draw does not set attributes for
        // these slots, so they are drawn with what is stored here.
        e->pLayer = first;
        e->dwPen = kxeditprofpreview::kDefaultPen;
    }
}

// ---- Intersection labels ------------------------------------------------------------------------------------------

QString KxEditProfDialog::IntersectionLabel(int i, int count)
{
    return kxw::Format(QStringLiteral("%dSP/SP%d"), i + 1, count - i);
}

// Gives the two equal names of one intersection, counted from the start and from the end, and
// selects the one that matches the counting direction. An index outside the range returns the text
// unchanged as the sole entry.
QStringList KxEditProfDialog::IntersectionEntries(int index, int dir, int count, const QString& text, int* selected)
{
    if (index < 0 || index > count - 1) {
        if (selected) *selected = 0;
        return {text};
    }
    count = std::max(count, 1);
    if (dir == 1) {
        if (selected) *selected = 1;
        // Here the index counts from the end. Index 1 of 5 gives "4SP" and "SP2", with the second
        // selected; counted from the start, the same index gives "2SP" and "SP4", with the first
        // selected.
        return {kxw::Format(QStringLiteral("%dSP"), count - index), kxw::Format(QStringLiteral("SP%d"), index + 1)};
    }
    if (selected) *selected = 0;
    return {kxw::Format(QStringLiteral("%dSP"), index + 1), kxw::Format(QStringLiteral("SP%d"), count - index)};
}

// Refills the combo only if index, direction and count are all given; in any case it stores the
// text now shown in m_strLabel.
void KxEditProfDialog::FillIntersectionCombo(int* index, int* dir, int* count)
{
    kxw::ComboBox* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLabelCombo));
    if (!combo) return;
    // Read before the list is reset, because it serves as the entry when the index is out of
    // range.
    const QString text = combo->GetWindowText().toUpper();
    if (index && dir && count) {
        int selected = 0;
        const QStringList entries = IntersectionEntries(*index, *dir, *count, text, &selected);
        combo->ResetContent();
        for (const QString& entry : entries)
            combo->AddString(entry);
        combo->SetCurSel(selected);
    }
    m_strLabel = combo->GetWindowText();
}

// Reverses the names made by IntersectionEntries. "SP2" gives index 1 and direction 1, counted
// from the end; "2SP" gives index 1 and direction -1. Case and outer blanks do not matter. On
// failure the result is 0 with index -1 and direction 0; the double form "2SP/SP4" fails as well.
int KxEditProfDialog::ParseIntersectionLabel(const QString& text, int* index, int* dir)
{
    *index = -1;
    *dir = 0;
    const QString label = text.trimmed().toUpper();
    // The shortest valid label is "SP" with one digit.
    if (label.size() < 3) return 0;
    bool ok = false;
    if (label.startsWith(QLatin1String("SP"))) {
        const int number = label.mid(2).toInt(&ok);
        // Numbers start at 1, so 0 is refused; it would otherwise give index -1.
        if (!ok || number < 1) return 0;
        *index = number - 1;
        *dir = 1;
        return 1;
    }
    if (label.endsWith(QLatin1String("SP"))) {
        const int number = label.left(label.size() - 2).toInt(&ok);
        if (!ok || number < 1) return 0;
        *index = number - 1;
        *dir = -1;
        return 1;
    }
    return 0;
}

// Parses the text of the label combo. Without the control an empty text is parsed, which fails
// with 0.
int KxEditProfDialog::ParseIntersectionLabel(int* index, int* dir)
{
    kxw::Wnd* combo = GetDlgItem(kLabelCombo);
    return ParseIntersectionLabel(combo ? combo->GetWindowText() : QString(), index, dir);
}

// Replaces the labels by one text and one symbol for each intersection, and marks the chosen one.
// It returns the number of elements made, two for each intersection.
int KxEditProfDialog::BuildIntersectionLabels(int index, int dir, int count, const std::vector<double>& xs,
                                              const std::vector<double>& ys)
{
    DeleteLabels();
    m_pLabels = std::make_unique<std::vector<tagDRAWDESC*>>();
    int chosen = -1;
    // Converts an index counted from the end to a position from the start: index 1 of 5 becomes 3.
    // Any other direction than 1 or -1 leaves -1, so nothing is highlighted.
    if (dir == 1) chosen = count - index - 1;
    if (dir == -1) chosen = index;
    int made = 0;
    // Stops at the shorter of the two coordinate lists, while the numbering in the text still uses
    // the full count.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < xs.size() && static_cast<std::size_t>(i) < ys.size();
         ++i) {
        const KxPoint plan = kxeditprofpreview::ToPlan(m_pSheet, KxPoint(xs[std::size_t(i)], ys[std::size_t(i)]));
        const std::u16string text = IntersectionLabel(i, count).toStdU16String();
        tagDRAWDESC* label = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
        // Pairs finished so far stay in m_pLabels and are freed with it, so the count returned
        // remains correct.
        if (!label) return made;
        std::copy(text.begin(), text.end(), KxDrawDesc::TextAt(label, KxDrawDesc::kTextSlots));
        double* d = KxDrawDesc::Slots(label);
        // The text is set off a little in plan coordinates, so that it does not cover the symbol.
        d[KxDrawDesc::kTextX] = plan.x + 0.1;
        d[KxDrawDesc::kTextX + 1] = plan.y + 0.1;
        d[KxDrawDesc::kTextHeight] = 0.2;
        d[KxDrawDesc::kTextAngle] = 0.0;
        SetAttributesTo(label, nullptr);
        tagDRAWDESC* mark = KxDrawBase::AllocElement(kDrawSymbol, 0);
        if (!mark) {
            // The text is not in m_pLabels yet, so DeleteLabels would never reach it and it has to
            // be freed here.
            KxDrawBase::FreeElement(label);
            return made;
        }
        double* m = KxDrawDesc::Slots(mark);
        m[0] = plan.x;
        m[1] = plan.y;
        m[3] = kxeditprofpreview::kSymbolSize;
        KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
        mark->pResource = symbols ? symbols->GetSymbol(kxeditprofpreview::kNewPointSymbol) : nullptr;
        mark->dwPen = kxeditprofpreview::kDefaultPen;
        const std::uint32_t highlight = i == chosen ? 1u : 0u;
        // Draw uses this mark to paint both elements of the chosen intersection in the selection
        // colour.
        label->nMark = highlight;
        mark->nMark = highlight;
        m_pLabels->push_back(label);
        m_pLabels->push_back(mark);
        made += 2;
    }
    return made;
}

double KxEditProfDialog::GetInclination(const QString& text)
{
    return GetInclinationOfString(text, 0);
}

// ---- The store ----------------------------------------------------------------------------------------------------

void KxEditProfDialog::DeletePreviews()
{
    // Runs by reference, so that the slots themselves become null and a later Draw or delete does
    // not meet freed elements.
    for (tagDRAWDESC*& slot : m_pPreview) {
        KxDrawBase::DeleteDrawItems(slot, 0);
        slot = nullptr;
    }
}

// Frees the elements and then the list. The list holds bare pointers, so a reset on its own would
// leak them.
void KxEditProfDialog::DeletePreviewArray()
{
    if (!m_pPreviewArray) return;
    for (tagDRAWDESC* e : *m_pPreviewArray)
        KxDrawBase::FreeElement(e);
    m_pPreviewArray.reset();
}

// Frees texts and symbols alike, as both sit in the same list. A second call does nothing because
// the list is gone by then.
void KxEditProfDialog::DeleteLabels()
{
    if (!m_pLabels) return;
    for (tagDRAWDESC* e : *m_pLabels)
        KxDrawBase::FreeElement(e);
    m_pLabels.reset();
}

// The points are owned through bare pointers; clearing the list after deletion keeps them from
// being deleted twice.
void KxEditProfDialog::DeleteRangePoints()
{
    for (KxPoint* point : m_arrRangePoints)
        delete point;
    m_arrRangePoints.clear();
}

// Draws the previews over what the base class draws. The order is labels, working element, preview
// array and fixed slots, so later ones cover earlier ones.
void KxEditProfDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (m_pLabels) {
        for (tagDRAWDESC* e : *m_pLabels) {
            // Without layers there is no selection colour, and a marked label is then drawn like
            // the others.
            if (e->nMark && layers) {
                SetDcColor(dc, layers->GetSelColor());
                DrawElement(e, dc, view, origin, layers->GetSelColor(), clip);
                RestoreDcColor(dc);
                continue;
            }
            DrawElement(e, dc, view, origin, colour, clip);
        }
    }
    if (tagDRAWDESC* working = GetPreviewElement()) {
        // The working element and the array receive the current attributes before each drawing, so
        // a change in the dialog shows at once. Labels and fixed slots keep those they were built
        // with.
        SetAttributesTo(working, nullptr);
        DrawElement(working, dc, view, origin, colour, clip);
    }
    if (m_pPreviewArray) {
        for (tagDRAWDESC* e : *m_pPreviewArray) {
            SetAttributesTo(e, nullptr);
            DrawElement(e, dc, view, origin, colour, clip);
        }
    }
    for (int slot = 0; slot < 10; ++slot) {
        tagDRAWDESC* e = m_pPreview[static_cast<std::size_t>(slot)];
        if (!e) continue;
        // Slot 8 holds the uncut line from BuildCutPreview. The background colour makes it vanish,
        // and slot 9 follows with the cut; without layers it appears in the normal colour.
        const std::uint32_t c = slot == 8 && layers ? layers->GetBkColor() : colour;
        DrawElement(e, dc, view, origin, c, clip);
    }
}
