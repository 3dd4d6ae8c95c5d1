/*
 * Keeps the pavement lanes of one alignment in two lists, right and left, ordered outward, and
 * derives offsets, widths and heights from them by adding up lanes from the alignment to the place
 * asked for. Lanes enter through GetLane with create, AddLane or InsertLane, which rely on the
 * lists staying sorted by the magnitude of the lane number. Height queries run from GetRise
 * through RiseOnSide, and relative ones come back through GetVtRise. The alignment is looked up by
 * name at each use, so the book can exist without it, while Init, Draw and GetAxisDesc depend on
 * whether it is found.
 */
#include "surface/KxSurface.h"

#include "surface/KxSurfacePlan.h"
#include "surface/KxSurfaceStations.h"

#include "api/KxAxes.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace KxSurfaceSides
{
using Lanes = std::vector<std::unique_ptr<KxLane>>;

/// The lane of the number in its side's list (sorted by the magnitude of the number), or the end.
Lanes::const_iterator Find(const Lanes& lanes, int number)
{
    // Compares the stored number, not the position, so gaps in the numbering do no harm; of two
    // lanes with one number the inner one is found.
    return std::find_if(lanes.begin(), lanes.end(), [number](const auto& lane) { return lane->GetIndex() == number; });
}

// The copies get the new book as owner, so that they do not refer back to the source.
Lanes CopyLanes(const Lanes& lanes, KxSurface* owner)
{
    Lanes copy;
    copy.reserve(lanes.size());
    for (const auto& lane : lanes)
        copy.push_back(KxLane::Copy(*lane, owner, 0));
    return copy;
}

/// The position in the side that a lane of the index takes: before the first lane further out.
Lanes::iterator PlaceOf(Lanes& lanes, int index)
{
    // The comparison is strict, so a lane goes behind one of the same number. In a side numbered
    // 1, 3 the index 2 is placed between them, and 4 gets the end.
    return std::find_if(lanes.begin(), lanes.end(),
                        [index](const auto& lane) { return std::abs(lane->GetIndex()) > std::abs(index); });
}

/// Removes the lanes of the side that have points (or that have none), outermost first.
void RemoveWhere(KxSurface& book, const Lanes& lanes, bool withPoints)
{
    // The list is the book's own and shrinks with each RemoveLane, so it is walked from the back:
    // an erased lane shifts just the positions already visited. The removal renumbers, so if lane
    // 2 of 1, 2, 3 goes, lane 3 becomes 2.
    for (size_t k = lanes.size(); k-- > 0;)
        if ((lanes[k]->GetPointCount() > 0) == withPoints) book.RemoveLane(lanes[k].get(), 1);
}

bool SameLanes(const Lanes& a, const Lanes& b)
{
    // The form with both ends given also compares the lengths, so a side with an extra lane is
    // unequal and nothing is read past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x->IsEqual(*y); });
}

/// The station range of the points of all lanes; false without points.
bool StationRange(const Lanes& right, const Lanes& left, double& first, double& last)
{
    // The start values are the wrong way round on purpose: without a point first stays above last
    // and the result is false. The outputs then hold these extreme values, so a caller must not
    // use them after false.
    first = std::numeric_limits<double>::max();
    last = -first;
    for (const Lanes* side : {&right, &left})
        for (const auto& lane : *side)
            for (int i = 0; i < lane->GetPointCount(); ++i) {
                first = std::min(first, lane->GetPoint(i).station);
                last = std::max(last, lane->GetPoint(i).station);
            }
    return first <= last;
}
} // namespace KxSurfaceSides

KxSurface::KxSurface(KxAxes* axes, const QString& axisName) : m_axes(axes), m_axisName(axisName) {}

// Defined here because the unique_ptr to KxSurfacePlan needs the complete type to delete it, and
// the header just declares that class.
KxSurface::~KxSurface() = default;

// The chosen lanes are not carried over, since their pointers name lanes of the source; the copy
// starts with the innermost lanes as selected. The ready state and the plan object also start
// afresh.
std::unique_ptr<KxSurface> KxSurface::CopySurface(const KxSurface& source)
{
    auto copy = std::make_unique<KxSurface>(source.m_axes, source.m_axisName);
    copy->m_left = KxSurfaceSides::CopyLanes(source.m_left, copy.get());
    copy->m_right = KxSurfaceSides::CopyLanes(source.m_right, copy.get());
    copy->m_selected = source.m_selected;
    copy->m_drawInfo = source.m_drawInfo;
    return copy;
}

KxAxis* KxSurface::GetAxis() const
{
    return m_axes ? m_axes->GetAxis(m_axisName) : nullptr;
}

int KxSurface::Init()
{
    // Once set, the ready state stays even if the alignment disappears later; Invalidate resets
    // it.
    if (!m_ready && GetAxis()) m_ready = 1;
    return m_ready;
}

QString KxSurface::GetAxisDesc() const
{
    const KxAxis* axis = GetAxis();
    return axis ? axis->GetDescription() : QString();
}

void KxSurface::Invalidate(const QString& axisName)
{
    m_ready = 0;
    if (!axisName.isEmpty()) m_axisName = axisName;
}

// Compares the alignment name and the lanes of both sides. The selection mark, chosen lanes,
// drawing descriptions and the KxAxes pointer do not count.
int KxSurface::IsEqual(const KxSurface* other) const
{
    return other && m_axisName == other->m_axisName && KxSurfaceSides::SameLanes(m_right, other->m_right) &&
                   KxSurfaceSides::SameLanes(m_left, other->m_left)
               ? 1
               : 0;
}

// ---- Lanes ----------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<KxLane>>& KxSurface::SideOf(int number)
{
    return number < 0 ? m_left : m_right;
}

const std::vector<std::unique_ptr<KxLane>>& KxSurface::SideOf(int number) const
{
    return number < 0 ? m_left : m_right;
}

const KxLane* KxSurface::GetLane(int number) const
{
    const auto& lanes = SideOf(number);
    const auto at = KxSurfaceSides::Find(lanes, number);
    return at == lanes.end() ? nullptr : at->get();
}

KxLane* KxSurface::GetLane(int number, int create)
{
    // Number 0 is the alignment itself and belongs to no side, so it must be turned away before a
    // lane could be created for it.
    if (number == 0) return nullptr;
    if (const KxLane* lane = std::as_const(*this).GetLane(number)) return const_cast<KxLane*>(lane);
    if (!create) return nullptr;
    auto& lanes = SideOf(number);
    return lanes.insert(KxSurfaceSides::PlaceOf(lanes, number), std::make_unique<KxLane>(this, number))->get();
}

// Walks outward with a running inner and outer edge. With widths of 3.0 and 2.0 an offset of
// 3.0005 still falls to the first lane, because its upper bound is 3.001 and the inner lane is
// tested first. Offset 0 counts as right.
const KxLane* KxSurface::GetLane(double station, double offset) const
{
    const auto& lanes = offset >= 0.0 ? m_right : m_left;
    const double d = std::fabs(offset);
    double inner = 0.0;
    for (const auto& lane : lanes) {
        const double outer = inner + lane->GetWidth(station, 0, 0);
        if (d >= inner - 0.001 && d <= outer + 0.001) return lane.get();
        inner = outer;
    }
    return nullptr;
}

int KxSurface::AddLane(std::unique_ptr<KxLane> lane)
{
    lane->SetOwner(this);
    auto& lanes = SideOf(lane->GetIndex());
    // std::move is just a cast here, so the index can still be read whichever argument is
    // evaluated first; the lane changes hands inside insert.
    const auto at = lanes.insert(KxSurfaceSides::PlaceOf(lanes, lane->GetIndex()), std::move(lane));
    return static_cast<int>(at - lanes.begin());
}

int KxSurface::InsertLane(std::unique_ptr<KxLane> lane)
{
    const int index = lane->GetIndex();
    auto& lanes = SideOf(index);
    // The position follows from the number, lane 2 going to position 1, and is capped at the end
    // of the side. Inserting 2 into 1, 2, 3 first turns the old 2 and 3 into 3 and 4, which keeps
    // the numbers distinct and the side sorted.
    const size_t position = std::min(static_cast<size_t>(std::abs(index) - 1), lanes.size());
    for (size_t k = position; k < lanes.size(); ++k)
        lanes[k]->SetIndex(lanes[k]->GetIndex() + (index < 0 ? -1 : 1));
    lane->SetOwner(this);
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(position), std::move(lane));
    return index;
}

void KxSurface::RemoveLane(const KxLane* lane, int renumber)
{
    // GetLaneIndex counts positions, so its magnitude less one is the place to erase even if the
    // stored numbers have gaps. A lane that is not in the book changes nothing.
    const int index = GetLaneIndex(lane);
    if (index == 0) return;
    auto& lanes = SideOf(index);
    const size_t position = static_cast<size_t>(std::abs(index) - 1);
    // Renumbering comes before the erase, while the positions still fit. The sign moves the
    // numbers towards zero on both sides: 3 becomes 2 and -3 becomes -2. The erase deletes the
    // lane, so the caller's pointer is dead afterwards.
    if (renumber)
        for (size_t k = position + 1; k < lanes.size(); ++k)
            lanes[k]->SetIndex(lanes[k]->GetIndex() + (index < 0 ? 1 : -1));
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(position));
}

// The result comes from the position and can differ from the lane's stored number: in a right side
// numbered 1, 3 the second lane gives 2.
int KxSurface::GetLaneIndex(const KxLane* lane) const
{
    for (size_t p = 0; p < m_right.size(); ++p)
        if (m_right[p].get() == lane) return static_cast<int>(p) + 1;
    for (size_t p = 0; p < m_left.size(); ++p)
        if (m_left[p].get() == lane) return -static_cast<int>(p) - 1;
    return 0;
}

void KxSurface::DeleteLanes()
{
    m_right.clear();
    m_left.clear();
}

void KxSurface::Empty()
{
    KxSurfaceSides::RemoveWhere(*this, m_right, true);
    KxSurfaceSides::RemoveWhere(*this, m_left, true);
}

void KxSurface::Trim()
{
    KxSurfaceSides::RemoveWhere(*this, m_right, false);
    KxSurfaceSides::RemoveWhere(*this, m_left, false);
}

int KxSurface::IsEmpty() const
{
    for (const auto* side : {&m_right, &m_left})
        for (const auto& lane : *side)
            if (lane->GetPointCount() > 0) return 0;
    return 1;
}

int KxSurface::SetLaneName(int lane, const QString& name, int crossfallUnit, int vtAlignment, int type)
{
    KxLane* target = GetLane(lane, 1);
    if (!target) return 0;
    target->SetName(name, crossfallUnit ? 1 : 0, vtAlignment, type);
    return 1;
}

int KxSurface::AddPoint(int lane, double width, double station, double crossfall, unsigned flags, double widthRounding,
                        double crossfallRounding)
{
    // A missing lane is created on the way, so the call can fail here just for lane number 0.
    KxLane* target = GetLane(lane, 1);
    return target ? target->AddPoint(width, station, crossfall, flags, widthRounding, crossfallRounding) : -1;
}

void KxSurface::FinishLane(int /*lane*/) {}

void KxSurface::UpdateCrossfalls()
{
    for (auto* side : {&m_right, &m_left})
        for (auto& lane : *side)
            lane->UpdateCrossfalls();
}

KxLane* KxSurface::GetLlane(int index) const
{
    if (index < 0 || index >= GetLlaneCount())
        throw std::invalid_argument("KxSurface: left lane index outside the book");
    return m_left[static_cast<size_t>(index)].get();
}

KxLane* KxSurface::GetRlane(int index) const
{
    if (index < 0 || index >= GetRlaneCount())
        throw std::invalid_argument("KxSurface: right lane index outside the book");
    return m_right[static_cast<size_t>(index)].get();
}

KxLane* KxSurface::Selected(const std::vector<std::unique_ptr<KxLane>>& lanes, const KxLane* chosen, bool isChosen)
{
    // Not having chosen and having chosen none are different states: the first gives the innermost
    // lane, the second null.
    if (!isChosen) return lanes.empty() ? nullptr : lanes.front().get();
    // The chosen pointer is compared but never dereferenced, because its lane may have been
    // deleted since; a result is returned through the list's own entry.
    const auto at =
        std::find_if(lanes.begin(), lanes.end(), [chosen](const auto& lane) { return lane.get() == chosen; });
    return chosen && at != lanes.end() ? at->get() : nullptr;
}

KxLane* KxSurface::GetSelLlane() const
{
    return Selected(m_left, m_pSelLeft, m_bLeftChosen);
}

KxLane* KxSurface::GetSelRlane() const
{
    return Selected(m_right, m_pSelRight, m_bRightChosen);
}

void KxSurface::SetSelLlane(const KxLane* lane)
{
    m_pSelLeft = lane;
    m_bLeftChosen = true;
}

void KxSurface::SetSelRlane(const KxLane* lane)
{
    m_pSelRight = lane;
    m_bRightChosen = true;
}

QString KxSurface::GetLaneDescription(const KxLane* lane, int compact)
{
    // The width of -4 pads "AX" on the right to four characters; the blank of the pattern follows.
    if (!lane) return QStringLiteral("%1 %2").arg(QStringLiteral("AX"), -4).arg(QStringLiteral("Achse"));
    return lane->GetCode(compact) + u' ' + lane->GetName();
}

// ---- Whole book -----------------------------------------------------------------------------------------

void KxSurface::Reverse()
{
    double first = 0.0, last = 0.0;
    const KxAxis* axis = GetAxis();
    // The alignment's range comes first; the range of the lane points is computed only if that
    // fails. With neither there is nothing to mirror about, and the book stays as it is.
    if (!(axis && axis->GetMinMaxStation(&first, &last, 1)) &&
        !KxSurfaceSides::StationRange(m_right, m_left, first, last))
        return;
    for (auto* side : {&m_right, &m_left})
        for (auto& lane : *side) {
            // For a range of 100 to 500 the station 150 becomes 450. Mirroring and the change of
            // sign must both happen before the lists are swapped, or numbers and sides would
            // disagree; the order by magnitude is kept, so no sorting is needed.
            lane->ReverseStations(first, last);
            lane->SetIndex(-lane->GetIndex());
        }
    std::swap(m_right, m_left);
    // The choice follows the lanes to their new side. Swapping the vectors moves no lane in
    // memory, so the pointers still match.
    std::swap(m_pSelRight, m_pSelLeft);
    std::swap(m_bRightChosen, m_bLeftChosen);
}

void KxSurface::ShiftStations(double shift)
{
    for (auto* side : {&m_right, &m_left})
        for (auto& lane : *side)
            lane->ShiftStations(shift);
}

// ---- Pavement heights -----------------------------------------------------------------------------------

int KxSurface::GetVtIndex(int vtAlignment) const
{
    // Returns the stored number, whose sign tells the callers which side to add up.
    for (const auto* side : {&m_left, &m_right})
        for (const auto& lane : *side)
            if (lane->GetVtAlignment() == vtAlignment) return lane->GetIndex();
    return 0;
}

double KxSurface::GetVtOffset(double station, int vtAlignment) const
{
    const int number = GetVtIndex(vtAlignment);
    if (number == 0) return 0.0;
    double offset = 0.0;
    // The lanes are ordered outward, so the sum can stop at the first one beyond the carrying
    // lane, whose own width is included.
    for (const auto& lane : SideOf(number)) {
        if (std::abs(lane->GetIndex()) > std::abs(number)) break;
        offset += lane->GetWidth(station, 1, 0);
    }
    return offset;
}

double KxSurface::GetVtRise(double station, int vtAlignment) const
{
    if (GetVtIndex(vtAlignment) == 0) return 0.0;
    double rise = 0.0;
    // Relative must be 0 here: GetRise calls this method when it is set, and the two would
    // otherwise call each other without end. The extension of 0.001 keeps the edge on the surface
    // despite rounding of the summed widths.
    GetRise(station, GetVtOffset(station, vtAlignment), rise, 0.001, 0, 0);
    return rise;
}

double KxSurface::GetRwidth(double station) const
{
    double width = 0.0;
    for (const auto& lane : m_right)
        width += lane->GetWidth(station, 0, 0);
    return width;
}

double KxSurface::GetLwidth(double station) const
{
    double width = 0.0;
    for (const auto& lane : m_left)
        width += lane->GetWidth(station, 0, 0);
    return width;
}

int KxSurface::GetMinMaxStation(double& first, double& last) const
{
    if (m_right.empty() && m_left.empty()) return 0;
    double from = 0.0, to = 0.0;
    const bool found = KxSurfaceSides::StationRange(m_right, m_left, from, to);
    // A book with lanes but no points returns 1 with first above last, so a caller that needs real
    // stations must compare the two as well.
    first = found ? from : 1e20;
    last = found ? to : -1e20;
    return 1;
}

// The member pointer lets both sides share the sampling; GetRwidth or GetLwidth is evaluated at
// each sampled station.
double KxSurface::MaxWidth(double (KxSurface::*width)(double) const) const
{
    double first = 0.0, last = 0.0;
    if (!GetMinMaxStation(first, last) || first > last) return 0.0;
    // A range of 200 m is sampled every 2 m, one of 1000 m every 5 m.
    const double step = std::min(5.0, (last - first) / 100.0);
    // A book of one station has no step: its width there is the answer.
    if (!(step > 0.0)) return (this->*width)(first);
    double widest = 0.0;
    for (int k = 0;; ++k) {
        // Multiplying instead of adding the step up keeps rounding errors from accumulating along
        // the range.
        const double station = first + k * step;
        if (station > last) break;
        widest = std::max(widest, (this->*width)(station));
    }
    return widest;
}

double KxSurface::GetMaxRwidth() const
{
    return MaxWidth(&KxSurface::GetRwidth);
}

double KxSurface::GetMaxLwidth() const
{
    return MaxWidth(&KxSurface::GetLwidth);
}

std::vector<double> KxSurface::GetStations(int widthPoints, int widthTangents, int crossfallPoints,
                                           int crossfallTangents) const
{
    return KxSurfaceStations::Stations(
        *this, KxSurfaceStationOptions{widthPoints, widthTangents, crossfallPoints, crossfallTangents});
}

// The answer depends on the station: if the next lane has points from 100 to 200, this one is not
// the last at 150 but is at 300. Taking the first and last point as the range presumes points in
// station order; lanes without points are passed over.
bool KxSurface::IsLastLane(const std::vector<std::unique_ptr<KxLane>>& lanes, size_t position, double station)
{
    for (size_t k = position + 1; k < lanes.size(); ++k) {
        const KxLane& lane = *lanes[k];
        if (lane.GetPointCount() > 0 && station >= lane.GetPoint(0).station &&
            station <= lane.GetPoint(lane.GetPointCount() - 1).station)
            return false;
    }
    return true;
}

bool KxSurface::RiseOnSide(const std::vector<std::unique_ptr<KxLane>>& lanes, double station, double d,
                           double extension, int horizontal, double& rise) const
{
    // Carries distance and rise from edge to edge. With lanes 3.5 wide falling 0.07 and 1.5 wide
    // falling 0.09, a distance of 4.25 lies halfway across the second: -0.07 - 0.09 x 0.75 / 1.5 =
    // -0.115.
    double inner = 0.0, innerRise = 0.0;
    for (size_t k = 0; k < lanes.size(); ++k) {
        const double outer = inner + lanes[k]->GetWidth(station, 0, 0);
        const double outerRise = innerRise + lanes[k]->GetRise(station, 0);
        const double reach = outer + (IsLastLane(lanes, k, station) ? extension : 0.0);
        if (d > inner - 0.001 && d <= reach) {
            // The width is the divisor below, so a lane under 0.0001 has no usable slope and the
            // place counts as off the surface.
            if (outer - inner < 0.0001) return false;
            // Beyond the outer edge the same formula extrapolates the crossfall, while horizontal
            // holds the edge's rise. In the example above with an extension of 1, distance 5.5
            // gives -0.19, or -0.16 with horizontal.
            rise = horizontal && d > outer ? outerRise
                                           : innerRise + (outerRise - innerRise) * (d - inner) / (outer - inner);
            return true;
        }
        inner = outer;
        innerRise = outerRise;
    }
    return true;
}

int KxSurface::GetRise(double station, double offset, double& rise, double extension, int relative,
                       int horizontal) const
{
    // Set first so that a caller finds 0 after a failure too.
    rise = 0.0;
    // Offsets smaller than 0.00001 count as the alignment itself, where the rise is 0 by
    // definition.
    const bool right = offset >= 0.00001 && !m_right.empty();
    const bool left = !right && -offset >= 0.00001 && !m_left.empty();
    if (right || left) {
        const double d = std::fabs(offset);
        if (d > (right ? GetRwidth(station) : GetLwidth(station)) + extension) return 0;
        if (!RiseOnSide(right ? m_right : m_left, station, d, extension, horizontal, rise)) return 0;
    }
    // Turns the rise against the alignment into one against the edge that carries vertical
    // alignment 1: -0.10 at the offset and -0.07 at that edge give -0.03.
    if (relative) rise -= GetVtRise(station, 1);
    return 1;
}

// ---- Output ---------------------------------------------------------------------------------------------

int KxSurface::Save(KxStdFile& file) const
{
    for (const auto* side : {&m_right, &m_left})
        for (const auto& lane : *side)
            if (!lane->Save(file, m_axisName)) return 0;
    return 1;
}

int KxSurface::Draw(kxw::DC& dc, double x0, double y0, double scaleX, double scaleY, const KxRect& clip,
                    double size) const
{
    const KxAxis* axis = GetAxis();
    if (!axis) return 0;
    double first = 0.0, last = 0.0;
    if (!GetMinMaxStation(first, last)) return 1;
    // The lanes place pixels from a left and a top plan coordinate.
    const double xLeft = clip.left - x0 / scaleX;
    // Both origins shift the clip edge so that the pixel offset is already contained. With clip
    // bottom 50, y0 400 and scale 2, yTop is 250, and plan y 50 lands on (250 - 50) x 2 = 400.
    const double yTop = clip.bottom + y0 / scaleY;
    // Converts the chord tolerance from pixels to plan units: 0.5 pixels at 10 pixels per metre
    // are 0.05 m. The lower bounds keep the step positive and the division defined.
    const double step = std::max(size, 1e-6) / std::max(std::fabs(scaleX), 1e-12);
    for (const auto* side : {&m_right, &m_left}) {
        // Each side shares one station list: the stations a lane adds serve the lanes outside it.
        std::vector<double> stations;
        KxAxisSheet(*axis).GetDrawStations(stations, first, last, step, 0);
        for (const auto& lane : *side)
            if (!lane->Draw(dc, scaleX, xLeft, scaleY, yTop, *axis, first, last, stations)) break;
    }
    return 1;
}

double KxSurface::GetOffset(double station, int number, int exact) const
{
    const auto& lanes = SideOf(number);
    const auto lane = KxSurfaceSides::Find(lanes, number);
    if (lane == lanes.end()) return 0.0;
    double offset = 0.0;
    // Adds the lanes inside the one asked for; their widths stay the rounded ones even with exact,
    // which affects the lane itself alone.
    for (auto inner = lanes.begin(); inner != lane; ++inner)
        offset += (*inner)->GetWidth(station, 1, 0);
    if (exact)
        for (int i = 0; i < (*lane)->GetPointCount(); ++i) {
            const PTSURF& point = (*lane)->GetPoint(i);
            // A point without the width flag does not supply a stored width, so it is skipped. The
            // sign is added by hand because points store the width without the side, whereas
            // GetWidth with 1 is used here as a signed value.
            if ((point.flags & KxLane::kWidth) && std::fabs(point.station - station) < 0.00001)
                return offset + (number < 0 ? -point.width : point.width);
        }
    return offset + (*lane)->GetWidth(station, 1, 0);
}

// ---- Plan drawing ---------------------------------------------------------------------------------------

void KxSurface::InitDrawInfo(const double* values)
{
    // An existing description is never rebuilt: values passed later have no effect, and the lane
    // counts and stations in it remain those of its creation until it is replaced or removed.
    if (!m_drawInfo.isEmpty()) return;
    double first = 0.0;
    double last = 0.0;
    // Without points the range holds the extreme start values of StationRange, which must not get
    // into the text.
    if (!KxSurfaceSides::StationRange(m_right, m_left, first, last)) first = last = 0.0;
    QString text = QString::asprintf("1|%d|%d|%.3f|%.3f|", GetLlaneCount(), GetRlaneCount(), first, last);
    // Six entries are read, so the caller's array must hold at least that many.
    if (values)
        text += QString::asprintf("%d|%d|%.1f|%d|%.1f|%d", int(std::lround(values[0])), int(std::lround(values[1])),
                                  values[2], int(std::lround(values[3])), values[4], int(std::lround(values[5])));
    else
        text += QStringLiteral("3|0|1|2|1.6|1");
    m_drawInfo << text;
}

QString KxSurface::GetDrawInfo(int index, const double* values)
{
    InitDrawInfo(values);
    if (index < 0 || index >= m_drawInfo.size()) throw std::invalid_argument("KxSurface::GetDrawInfo: index");
    return m_drawInfo[index];
}

void KxSurface::SetMainDrawInfo(const QString& text)
{
    // Makes sure that entry 0 exists before it is overwritten; on an empty list the index would be
    // out of range.
    InitDrawInfo(nullptr);
    m_drawInfo[0] = text;
}

KxPlanSurface* KxSurface::GetPlanSurface()
{
    // The plan object is built on a reference to this book and owned by it, so callers must
    // neither delete the pointer nor keep it beyond the book's life.
    if (!m_pPlan) m_pPlan = std::make_unique<KxSurfacePlan>(*this);
    return m_pPlan.get();
}
