// KxProfilesFacade: the list of pavement books (in the order of adding), their replacement with undo kind 27, the
// books built from superelevation tables and split at station gaps, and the alignment of the pavement-book tasks.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>

namespace kxprofilesfacadesurfaces
{
constexpr unsigned kNoSurfaceAxisText = 18105;
constexpr unsigned kSurfaceHelp = 18100;
constexpr unsigned kSurfacePicture = 1105;
/// The margin (m) of the station gap of a split.
constexpr double kGapMargin = 0.001;
/// The flags of a superelevation point: width, station and crossfall set.
constexpr unsigned kAllSet = 7;

/// Every lane of the book, left lanes first.
std::vector<KxLane*> LanesOf(const KxSurface& surface)
{
    // Left and right lanes share one list so that a split can trim both sides in one loop; the
    // pointers are not owned by the vector.
    std::vector<KxLane*> lanes;
    for (int i = 0; i < surface.GetLlaneCount(); ++i)
        lanes.push_back(surface.GetLlane(i));
    for (int i = 0; i < surface.GetRlaneCount(); ++i)
        lanes.push_back(surface.GetRlane(i));
    return lanes;
}

/// The start and end values of the left (values[0], values[1]) and right lane (values[2], values[3]) of a
/// superelevation record.
void SideValues(unsigned mode, int side, double start, double end, double values[4])
{
    // Zeroing first leaves the other lane at 0 in mode 0 and gives four zeros for a mode other
    // than 0 and 1.
    std::fill(values, values + 4, 0.0);
    if (mode == 0) {
        // A side of zero or below counts as right.
        double* lane = side > 0 ? values : values + 2;
        lane[0] = start;
        lane[1] = end;
    } else if (mode == 1) {
        // Mode 1 halves the value and gives the lanes opposite signs: side 1 with start 4 and end
        // 6 yields left 2 and 3, right -2 and -3.
        const double sign = side > 0 ? 1.0 : -1.0;
        values[0] = sign * 0.5 * start;
        values[1] = sign * 0.5 * end;
        values[2] = -sign * 0.5 * start;
        values[3] = -sign * 0.5 * end;
    }
}
} // namespace kxprofilesfacadesurfaces

const QString& KxProfilesFacade::SurfaceModule()
{
    static const QString module = QStringLiteral("Surface");
    return module;
}

KxSurface* KxProfilesFacade::GetSurface(std::int64_t index) const
{
    // Raises for a bad index, whereas GetPlanSurface answers null for one.
    if (index < 0 || index >= GetSurfaceCount())
        throw kx::InvalidArgument("KxProfilesFacade: pavement book index out of range");
    return m_surfaces[static_cast<std::size_t>(index)].get();
}

KxPlanSurface* KxProfilesFacade::GetPlanSurface(std::int64_t index) const
{
    if (index < 0 || index >= GetSurfaceCount()) return nullptr;
    return m_surfaces[static_cast<std::size_t>(index)]->GetPlanSurface();
}

KxSurface* KxProfilesFacade::GetSurface(const KxAxis* axis) const
{
    // A book's GetAxis can be null, so without this test a null argument could match such a book.
    if (!axis) return nullptr;
    for (const auto& surface : m_surfaces)
        if (surface->GetAxis() == axis) return surface.get();
    return nullptr;
}

KxSurface* KxProfilesFacade::GetSurface(const QString& name, int create)
{
    for (const auto& surface : m_surfaces)
        if (surface->GetAxisName() == name) return surface.get();
    // With create set, a name not found appends a new book, and this is not recorded for undo.
    if (!create) return nullptr;
    return GetSurface(AddSurface(name));
}

std::int64_t KxProfilesFacade::GetSurfaceIndex(const KxSurface* surface) const
{
    for (std::size_t i = 0; i < m_surfaces.size(); ++i)
        if (surface && m_surfaces[i].get() == surface) return static_cast<std::int64_t>(i);
    // ReplaceSurface reads a negative index as an insertion, so a caller must not pass on this -1
    // when it means to replace.
    return -1;
}

std::int64_t KxProfilesFacade::AddSurface(const QString& name)
{
    return AddSurface(std::make_unique<KxSurface>(GetAxes(), name));
}

std::int64_t KxProfilesFacade::AddSurface(std::unique_ptr<KxSurface> surface)
{
    if (!surface) return -1;
    // Growing the vector moves the owning pointers, not the books, so a KxSurface pointer handed
    // out earlier stays valid.
    m_surfaces.push_back(std::move(surface));
    return GetSurfaceCount() - 1;
}

int KxProfilesFacade::IsSurfaceAxis(const KxAxis* axis) const
{
    if (!axis) return 0;
    // Compares names, not axis pointers as GetSurface(axis) does, so another axis object with the
    // same name also counts.
    return std::any_of(m_surfaces.begin(), m_surfaces.end(),
                       [axis](const std::unique_ptr<KxSurface>& s) { return s->GetAxisName() == axis->GetName(); })
               ? 1
               : 0;
}

// A negative index inserts, an index with a book exchanges, and an index with a null book removes.
// The caller gets the old book back only when it was not handed to the undo memory; null therefore
// does not mean failure.
std::unique_ptr<KxSurface> KxProfilesFacade::ReplaceSurface(std::int64_t index, std::unique_ptr<KxSurface> surface,
                                                            std::int64_t position, int undo)
{
    std::unique_ptr<KxSurface> out;
    if (index < 0) {
        if (!surface) return out;
        // With three books, a position of -1 or 9 becomes 3, the end of the list.
        position = position < 0 ? GetSurfaceCount() : std::min(position, GetSurfaceCount());
        m_surfaces.insert(m_surfaces.begin() + static_cast<std::ptrdiff_t>(position), std::move(surface));
        if (undo && GetUndo()) RecordSurface(position, 0, 1, nullptr);
        return out;
    }
    GetSurface(index); // an index outside the list raises
    const auto at = m_surfaces.begin() + static_cast<std::ptrdiff_t>(index);
    if (surface) {
        out = std::move(*at);
        *at = std::move(surface);
        // The new book stays in the list even when it equals the old one; only the record is left
        // out, and the old book is destroyed here.
        if (undo && out->IsEqual(at->get())) return nullptr;
        if (!undo || !GetUndo()) return out;
        RecordSurface(index, 1, 1, std::move(out));
        return nullptr;
    }
    out = std::move(*at);
    // Later books move down by one index; the record keeps the old index so that undo can insert
    // the book there again.
    m_surfaces.erase(at);
    if (!undo || !GetUndo()) return out;
    RecordSurface(index, 1, 0, std::move(out));
    return nullptr;
}

void KxProfilesFacade::UpdateSurfaceCrossfalls()
{
    for (auto& surface : m_surfaces)
        surface->UpdateCrossfalls();
}

KxSurface* KxProfilesFacade::AddSurfaceFromSuperElevations(const QString& name, std::vector<double> stations,
                                                           std::vector<double> endStations,
                                                           std::vector<double> startValues,
                                                           std::vector<double> endValues, std::vector<int> sides,
                                                           unsigned mode, double width)
{
    const std::size_t n = stations.size();
    // A table shorter than the stations would be read beyond its end: such a table gives no book.
    if (n == 0 || endStations.size() < n || startValues.size() < n || endValues.size() < n || sides.size() < n)
        return nullptr;
    auto surface = std::make_unique<KxSurface>(GetAxes(), name);
    KxLane* left = surface->GetLane(-1, 1);
    KxLane* right = surface->GetLane(1, 1);
    if (!left || !right) return nullptr;
    left->SetCrossfallUnit(0);
    right->SetCrossfallUnit(0);
    double values[4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        // Each record adds only its start point, and the end comes from the last record alone:
        // three records give four AddPoint calls per lane.
        kxprofilesfacadesurfaces::SideValues(mode, sides[i], startValues[i], endValues[i], values);
        left->AddPoint(width, stations[i], values[0], kxprofilesfacadesurfaces::kAllSet, 0.0, 0.0);
        right->AddPoint(width, stations[i], values[2], kxprofilesfacadesurfaces::kAllSet, 0.0, 0.0);
    }
    // The array still holds the last record's values from the loop, which ran at least once
    // because n is not 0.
    left->AddPoint(width, endStations[n - 1], values[1], kxprofilesfacadesurfaces::kAllSet, 0.0, 0.0);
    right->AddPoint(width, endStations[n - 1], values[3], kxprofilesfacadesurfaces::kAllSet, 0.0, 0.0);
    left->UpdateCrossfalls();
    right->UpdateCrossfalls();
    return GetSurface(AddSurface(std::move(surface)));
}

KxSurface* KxProfilesFacade::SplitSurfaceAtStationGap(const KxAxis* first, const KxAxis* second, double gapStation,
                                                      double newStation)
{
    KxSurface* surface = GetSurface(first);
    if (!surface || !second) return nullptr;
    // Both copies are taken before the list changes, because ReplaceSurface moves the original out
    // and it must not be used afterwards.
    std::unique_ptr<KxSurface> before = KxSurface::CopySurface(*surface);
    std::unique_ptr<KxSurface> after = KxSurface::CopySurface(*surface);
    if (!before || !after) return nullptr;
    // Going backwards keeps the remaining indices valid while points are removed. With a gap at
    // 100, this book keeps stations up to 100.001 and the other those from 99.999, so a point at
    // 100 stays in both.
    for (KxLane* lane : kxprofilesfacadesurfaces::LanesOf(*before))
        for (int i = lane->GetPointCount() - 1; i >= 0; --i)
            if (lane->GetPoint(i).station > gapStation + kxprofilesfacadesurfaces::kGapMargin) lane->RemovePoint(i);
    ReplaceSurface(GetSurfaceIndex(surface), std::move(before), -1, 1);
    after->Invalidate(second->GetName());
    // Stops at the first point that is kept, so it relies on the points lying in station order.
    for (KxLane* lane : kxprofilesfacadesurfaces::LanesOf(*after))
        while (lane->GetPointCount() > 0 &&
               lane->GetPoint(0).station < gapStation - kxprofilesfacadesurfaces::kGapMargin)
            lane->RemovePoint(0);
    // Must follow the trimming, which compares old stations: a gap at 100 and a new station of 250
    // shift the points by 150.
    after->ShiftStations(newStation - gapStation);
    // Taken before the move empties the unique_ptr; the list owns the book from then on.
    KxSurface* made = after.get();
    ReplaceSurface(-1, std::move(after), -1, 1);
    return made;
}

KxAxis* KxProfilesFacade::GetSurfaceAxis(KxAxes* /*axes*/, const KxAxis* active, KxFeedback& feedback) const
{
    // The active alignment wins wherever its book stands in the list; otherwise the first usable
    // one is kept.
    KxAxis* chosen = nullptr;
    for (const auto& surface : m_surfaces) {
        KxAxis* axis = surface->GetAxis();
        if (!axis || axis->GetVtElementCount() <= 0) continue;
        // A null active never matches, since axis is not null here.
        if (axis == active) return axis;
        if (!chosen) chosen = axis;
    }
    // The user is told only when no book qualifies; HasSurfaceAxis then keeps the task from
    // starting.
    if (!chosen)
        feedback.Ask(SurfaceModule(), kxprofilesfacadesurfaces::kSurfaceHelp, kxprofilesfacadesurfaces::kSurfacePicture,
                     0, kxprofilesfacadesurfaces::kNoSurfaceAxisText);
    return chosen;
}
