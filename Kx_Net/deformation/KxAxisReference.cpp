/*
 * Turns grid points of an epoch set into station and offset or height along an alignment and
 * rejects those outside the window. Project does the geometry; GetPoint, GetFirstPoint and
 * GetPreviousPoint fetch coordinates through the epoch set and pass them on to it, and the two
 * extent methods build on these with swap on. SetWindow has to run before points are projected,
 * because the offset limits start at 0. The row selection is checked by the methods that take a
 * row, not by Project or GetPoint.
 */
#include "deformation/KxAxisReference.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The deformation form starts with heights as second output, but without a longitudinal section,
// since only SetProfileMode looks one up. The station range is stored here for the corridor test
// in Project, whereas GetStationRange asks the alignment again.
KxAxisReference::KxAxisReference(const KxLineAxis& axis, const KxEpochSet& set, Form form,
                                 const KxCompareLists::Units& units)
    : m_axis(axis), m_set(set), m_form(form), m_units(units), m_profileMode(form == Form::kDeformation ? 1 : 0)
{
    m_axis.GetMinMaxStation(&m_stationFrom, &m_stationTo, 1);
}

void KxAxisReference::SetWindow(int kind, double offsetLeft, double offsetRight, double crossStation,
                                double crossHalfWidth, double crossLeft, double crossRight)
{
    // The deformation form knows the corridor alone, so the requested kind is ignored there.
    m_kind = m_form == Form::kDeformation ? kCorridor : kind;
    m_offsetLeft = offsetLeft;
    m_offsetRight = offsetRight;
    m_crossStation = crossStation;
    m_crossHalfWidth = crossHalfWidth;
    m_crossLeft = crossLeft;
    m_crossRight = crossRight;
}

void KxAxisReference::SetProfileMode(int mode)
{
    // The mode is set before the lookup, so heights are in force even when no section is found.
    m_profileMode = mode;
    if (mode != 1) return;
    KxProject* first = m_set.GetProject(0, 1);
    auto* profiles = first ? dynamic_cast<KxProfiles*>(first->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
    const QString name = GetAxisName();
    if (!profiles || profiles->GetCount() <= 0 || profiles->GetCountOfAxis(name, 2) <= 0) return;
    m_profile = profiles->GetProfileOf(name, 2, 0, 0);
}

void KxAxisReference::GetCrossWindow(double& station, double& halfWidth, double& left, double& right) const
{
    station = m_crossStation;
    halfWidth = m_crossHalfWidth;
    left = m_crossLeft;
    right = m_crossRight;
}

void KxAxisReference::GetStationRange(double& from, double& to) const
{
    m_axis.GetMinMaxStation(&from, &to, 1);
}

QString KxAxisReference::GetAxisName() const
{
    return m_axis.GetName().trimmed();
}

void KxAxisReference::SelectRow(std::int64_t row)
{
    m_hasRows = true;
    // Selecting a row twice keeps one entry.
    if (std::find(m_rows.begin(), m_rows.end(), row) == m_rows.end()) m_rows.push_back(row);
}

bool KxAxisReference::IsRowSelected(std::int64_t row) const
{
    return !m_hasRows || std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end();
}

std::int64_t KxAxisReference::GetPointIndex(std::int64_t row, int epoch) const
{
    return IsRowSelected(row) ? m_set.GetPointIndex(row, epoch) : -1;
}

// Outputs are written only on success. For a foot at station 120 and offset 3, a corridor with
// offsets gives 120, 3 with swap off and 120, -3 with it on; a cross section gives 120, 3 and 3,
// 120. With heights a corridor gives 120, z either way.
int KxAxisReference::Project(double x, double y, double z, double* first, double* second, bool swap) const
{
    const bool cross = m_kind == kCrossSection;
    double result[2] = {}; // offset, station
    // A cross section accepts stations around its own: station 100 with half width 5 searches from
    // 95 to 105. A corridor searches the whole stored station range.
    const int foot = cross ? m_axis.GetStation(x, y, m_crossStation - m_crossHalfWidth,
                                               m_crossStation + m_crossHalfWidth, m_crossLeft, m_crossRight, result,
                                               nullptr)
                           : m_axis.GetStation(x, y, m_stationFrom, m_stationTo, m_offsetLeft, m_offsetRight, result,
                                               nullptr);
    if (foot != 1) return 0;
    const double offset = result[0], station = result[1];
    const bool swapped = Swapped(swap);
    double a = station, b = offset;
    if (cross) {
        if (swapped) std::swap(a, b);
    } else if (m_profileMode == 0) {
        b = swapped ? -offset : offset;
    } else if (m_profileMode == 1) {
        b = z;
    } else {
        // A corridor gives no points for modes other than 0 and 1.
        return 0;
    }
    if (first) *first = a;
    if (second) *second = b;
    return 1;
}

std::uint32_t KxAxisReference::GetPoint(KxProject* project, std::int64_t index, double* first, double* second,
                                        double* z, bool swap) const
{
    double at[3] = {};
    const std::uint32_t validity = KxEpochSet::GetPoint(project, index, &at[0], &at[1], &at[2]);
    if (!Project(at[0], at[1], at[2], first, second, swap)) return 0;
    if (z) *z = at[2];
    return validity;
}

std::uint32_t KxAxisReference::GetFirstPoint(std::int64_t row, double* first, double* second, double* z,
                                             KxProject** project, bool swap) const
{
    if (!IsRowSelected(row)) return 0;
    double at[3] = {};
    KxProject* holder = nullptr;
    const std::uint32_t validity = m_set.GetFirstPoint(row, &at[0], &at[1], &at[2], &holder);
    // A null holder means that no point was found for the row, so its coordinates must not be
    // projected.
    const bool projects = holder && Project(at[0], at[1], at[2], first, second, swap);
    if (project) *project = projects ? holder : nullptr;
    if (!projects) return 0;
    if (z) *z = at[2];
    return validity;
}

KxProject* KxAxisReference::GetPreviousPoint(std::int64_t row, int epoch, std::uint32_t* validity, double* first,
                                             double* second, double* z, bool swap) const
{
    if (!IsRowSelected(row)) {
        if (validity) *validity = 0;
        return nullptr;
    }
    double at[3] = {};
    std::uint32_t v = 0;
    KxProject* holder = m_set.GetPreviousPoint(row, epoch, &v, &at[0], &at[1], &at[2]);
    // If the epoch found lies outside the window, the search ends here; earlier epochs are not
    // tried.
    if (!holder || !Project(at[0], at[1], at[2], first, second, swap)) return nullptr;
    if (validity) *validity = v;
    if (z) *z = at[2];
    return holder;
}

int KxAxisReference::GetExtent(KxRect& extent) const
{
    // A long section found for the view is the background of the plan: it spans the extent first.
    if (m_profile) m_profile->GetMinMaxValues(extent);
    // A rectangle that is not empty on entry is widened, not replaced, whether the section or the
    // caller filled it. Otherwise the first point starts it.
    bool started = !extent.IsRectEmpty();
    auto widen = [&extent, &started](double a, double b) {
        extent.AddPoint(a, b, started ? 0 : 1);
        started = true;
    };
    for (std::int64_t row = 0; row < m_set.GetRowCount(); ++row) {
        double a = 0, b = 0;
        if (IsRowSelected(row) && GetFirstPoint(row, &a, &b, nullptr, nullptr, true)) widen(a, b);
    }
    // With swap on, a cross section puts the offset first, so this is the point on the alignment
    // at the section's station.
    if (m_kind == kCrossSection) widen(0, m_crossStation);
    return 1;
}

int KxAxisReference::GetPathExtent(std::int64_t row, KxRect& extent, bool alongOnly) const
{
    extent.SetRectEmpty();
    // The origin is the path's start and always belongs to the rectangle; for an unselected row it
    // is the only point.
    extent.AddPoint(0, 0, 1);
    if (!IsRowSelected(row)) return 1;
    const bool along = alongOnly && m_form == Form::kComparison;
    bool havePrevious = false;
    double previous[2] = {}, previousTime = 0, sums[2] = {};
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        double at[2] = {};
        KxProject* project = m_set.GetProject(e, 1);
        // Epochs without the row or with its point outside the window are skipped, so the next
        // step runs from the last usable epoch and covers the time between the two.
        if (index < 0 || !GetPoint(project, index, &at[0], &at[1], nullptr, true)) continue;
        const double time = project->GetTime();
        if (havePrevious) {
            for (int k = 0; k < 2; ++k)
                sums[k] += KxCompareLists::ConvertDisplacement(at[k] - previous[k], time - previousTime,
                                                               m_units.dimension, m_units.lengthUnit,
                                                               m_units.timeUnit, nullptr, 0, false, false);
            extent.AddPoint(along ? 0 : sums[0], sums[1], 0);
        }
        previous[0] = at[0];
        previous[1] = at[1];
        previousTime = time;
        havePrevious = true;
    }
    return 1;
}

std::int64_t KxAxisReference::NearestAxis(const KxAxes& axes, double x, double y)
{
    std::int64_t nearest = -1;
    double best = 0;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i) {
        const std::unique_ptr<KxLineAxis> axis = axes.GetLineAxis(i);
        double from = 0;
        double to = 0;
        double foot[2] = {0, 0};
        if (!axis || !axis->GetMinMaxStation(&from, &to, 1)) continue;
        // The huge offset limits leave the station range as the practical restriction, so a click
        // far to the side still finds its foot.
        if (!axis->GetStation(x, y, from, to, -1e100, 1e100, foot, nullptr)) continue;
        // foot[0] is the offset of the click from the alignment.
        if (nearest < 0 || std::abs(foot[0]) < best) {
            // The comparison is strict, so the lower index wins a tie: offsets -4, 2.5 and 2.5
            // select index 1.
            nearest = i;
            best = std::abs(foot[0]);
        }
    }
    return nearest;
}
