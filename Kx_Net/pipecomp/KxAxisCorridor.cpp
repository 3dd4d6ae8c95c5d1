/*
 * Maps points, pipe ends and displaced pipe records into the station and ordinate of one
 * alignment, and derives shifts and drawing extents from them. ToCorridor is the gate for pipe
 * geometry, while point rows go straight to m_reference, which holds the offsets and the point
 * filter. The pipe filter is kept here. Extents are built on the filtered getters, so what those
 * reject does not widen them.
 */
#include "pipecomp/KxAxisCorridor.h"

#include "api/KxLineAxis.h"
#include "api/KxPipeFace.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochSet.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "pipecomp/KxPipeComparison.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxaxiscorridor
{
KxCompareLists::Units CorridorUnits(const KxPipeComparison& data)
{
    return {data.GetVectorDimension(), data.GetVectorUnit(), data.GetTimeUnit()};
}

double CorridorConvert(const KxPipeComparison& data, double value, double days)
{
    return KxCompareLists::ConvertDisplacement(value, days, data.GetVectorDimension(), data.GetVectorUnit(),
                                               data.GetTimeUnit(), nullptr, 3, false, false,
                                               KxCompareLists::kPipeUnitTexts);
}
} // namespace kxaxiscorridor

// m_reference is built from *m_axis, so m_axis must stay declared before it; the alignment then
// also outlives the reference on destruction. The axis passed in must not be null.
KxAxisCorridor::KxAxisCorridor(std::unique_ptr<KxLineAxis> axis, KxPipeComparison& data)
    : m_axis(std::move(axis)), m_data(data),
      m_reference(*m_axis, data.Points(), KxAxisReference::Form::kComparison, kxaxiscorridor::CorridorUnits(data))
{
    m_reference.SetWindow(KxAxisReference::kCorridor, 0, 0, 0, 0, 0, 0);
    m_reference.SetProfileMode(m_view);
}

KxAxisCorridor::~KxAxisCorridor() = default;

void KxAxisCorridor::SetCorridorView(int view)
{
    // The view is held twice: m_view decides whether GetCorridorProfile hands out a profile, the
    // reference uses its own mode. Both must change together.
    m_view = view;
    m_reference.SetProfileMode(view);
}

void KxAxisCorridor::SetCorridorOffsets(double left, double right)
{
    m_reference.SetWindow(KxAxisReference::kCorridor, left, right, 0, 0, 0, 0);
}

void KxAxisCorridor::AddCorridorPipe(int row)
{
    // Set by the first row and not reset here, this flag switches the filter from passing every
    // row to passing only the listed ones. A repeated row is stored once.
    m_hasPipes = true;
    if (std::find(m_pipes.begin(), m_pipes.end(), row) == m_pipes.end()) m_pipes.push_back(row);
}

bool KxAxisCorridor::CorridorHasPipe(int row) const
{
    return !m_hasPipes || std::find(m_pipes.begin(), m_pipes.end(), row) != m_pipes.end();
}

bool KxAxisCorridor::ToCorridor(double x, double y, double z, double* s, double* o, double* azimuth) const
{
    // The station is kept locally because the azimuth needs it even when the caller passes no s.
    // On failure s and azimuth stay unwritten.
    double station = 0;
    if (!m_reference.Project(x, y, z, &station, o, true)) return false;
    if (s) *s = station;
    if (azimuth) *azimuth = AzimuthAt(station);
    return true;
}

double KxAxisCorridor::AzimuthAt(double station) const
{
    // The chord over a centimetre centred on the station (kept inside the alignment's stations): on an arc it runs
    // as the tangent at its middle does.
    double from = 0, to = 0;
    m_reference.GetStationRange(from, to);
    // The upper bound leaves room for the whole centimetre: with stations 0 to 100, station 100
    // gives the chord from 99.99 to 100. The inner max keeps the bounds in order on an alignment
    // shorter than that, since std::clamp requires low <= high.
    const double first = std::clamp(station - 0.005, from, std::max(from, to - 0.01));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    m_axis->GetPosition(first, 0, &x1, &y1);
    m_axis->GetPosition(first + 0.01, 0, &x2, &y2);
    // With dx first, the angle counts from the +y axis towards +x: a chord along +x gives 100 gon,
    // one along -x gives -100, returned as 300.
    const double gon = std::atan2(x2 - x1, y2 - y1) * 200 / std::numbers::pi;
    return gon < 0 ? gon + 400 : gon;
}

bool KxAxisCorridor::GetCorridorPoint(KxProject* project, std::int64_t index, double* s, double* o) const
{
    return m_reference.GetPoint(project, index, s, o, nullptr, true) != 0;
}

bool KxAxisCorridor::GetCorridorFirstPoint(std::int64_t row, double* s, double* o, KxProject** project) const
{
    return m_reference.GetFirstPoint(row, s, o, nullptr, project, true) != 0;
}

KxProject* KxAxisCorridor::GetCorridorPreviousPoint(std::int64_t row, int epoch, double* s, double* o) const
{
    return m_reference.GetPreviousPoint(row, epoch, nullptr, s, o, nullptr, true);
}

QString KxAxisCorridor::GetCorridorRowName(std::int64_t row) const
{
    return m_data.Points().GetRowName(row).trimmed();
}

bool KxAxisCorridor::PipeInside(KxPipeFace& pipe) const
{
    for (const int end : {0, 1}) {
        double x = 0, y = 0, z = 0;
        pipe.GetPosition(&x, &y, &z, end);
        if (!ToCorridor(x, y, z, nullptr, nullptr, nullptr)) return false;
    }
    return true;
}

KxPipeFace* KxAxisCorridor::GetCorridorPipe(int epoch, int row) const
{
    if (!CorridorHasPipe(row)) return nullptr;
    KxPipeFace* pipe = m_data.GetPipe(epoch, row);
    // The ends tested are those of this epoch's pipe, so a row can pass in one epoch and yield
    // null in another.
    return pipe && PipeInside(*pipe) ? pipe : nullptr;
}

KxPipeFace* KxAxisCorridor::GetCorridorFirstPipe(int row, double* s, double* o) const
{
    if (!CorridorHasPipe(row)) return nullptr;
    KxPipeFace* pipe = m_data.GetFirstPipe(row, nullptr);
    // Only the first occurrence is tested; when it lies outside, no later epoch takes its place.
    if (!pipe || !PipeInside(*pipe)) return nullptr;
    double x = 0, y = 0, z = 0;
    pipe->GetPosition(&x, &y, &z, 1);
    // The result needs no check, because PipeInside has just mapped this same end successfully.
    ToCorridor(x, y, z, s, o, nullptr);
    return pipe;
}

bool KxAxisCorridor::GetCorridorShiftPoint(int record, KxPipeFace& pipe, KxPipeFace* base, int mode,
                                           const double* azimuth, double out[2]) const
{
    double at[3] = {0, 0, 0};
    if (!m_data.GetShiftPosition(record, pipe, base, at, mode, azimuth)) return false;
    return ToCorridor(at[0], at[1], at[2], &out[0], &out[1], nullptr);
}

bool KxAxisCorridor::GetCorridorShiftValues(KxPipeFace& pipe, KxPipeFace* base, int record, double* along,
                                            double* alongShift, double* crossShift, int mode) const
{
    // Both the axis and the azimuth come from the base pipe when there is one, so shifts from
    // different epochs refer to the same line.
    KxPipeFace& axisPipe = base ? *base : pipe;
    double ends[2][3] = {}, a[2] = {}, b[2] = {}, azimuth = 0;
    axisPipe.GetPosition(&ends[0][0], &ends[0][1], &ends[0][2], 1);
    axisPipe.GetPosition(&ends[1][0], &ends[1][1], &ends[1][2], 0);
    if (!ToCorridor(ends[0][0], ends[0][1], ends[0][2], &a[0], &a[1], &azimuth) ||
        !ToCorridor(ends[1][0], ends[1][1], ends[1][2], &b[0], &b[1], nullptr))
        return false;
    double u[2] = {}, v[2] = {};
    // Mode 0 supplies the undisplaced point u and the requested mode the displaced point v, both
    // with the azimuth at end 1, so they differ only by the displacement.
    if (!GetCorridorShiftPoint(record, pipe, base, 0, &azimuth, u) ||
        !GetCorridorShiftPoint(record, pipe, base, mode, &azimuth, v))
        return false;
    const KxLine axis(a[0], a[1], b[0], b[1]);
    const KxPoint lu = axis.OffsetPoint(u[0], u[1], 1), lv = axis.OffsetPoint(v[0], v[1], 1);
    if (along) *along = lu.y;
    // Along the axis the shift is the difference of two positions, across it the displaced point's
    // distance from the axis: lu.y = 12.000, lv.y = 12.004 and lv.x = -0.003 give 4 mm and -3 mm.
    if (alongShift) *alongShift = (lv.y - lu.y) * 1000;
    if (crossShift) *crossShift = lv.x * 1000;
    return true;
}

KxRect KxAxisCorridor::GetCorridorExtent() const
{
    // A profile found by an earlier section view stays with the reference: only the section view shows it.
    KxRect extent;
    extent.SetRectEmpty();
    const KxProfile* profile = GetCorridorProfile();
    if (profile) profile->GetMinMaxValues(extent);
    // Tells whether the profile already filled the rectangle. If not, the first point added passes
    // 1 instead of 0; with no profile range, point or pipe the extent stays empty.
    bool started = !extent.IsRectEmpty();
    for (std::int64_t row = 0; row < m_data.Points().GetRowCount(); ++row) {
        double s = 0, o = 0;
        if (!GetCorridorFirstPoint(row, &s, &o, nullptr)) continue;
        extent.AddPoint(s, o, started ? 0 : 1);
        started = true;
    }
    for (int row = 0; row < m_data.GetPipeCount(); ++row) {
        KxPipeFace* pipe = GetCorridorFirstPipe(row, nullptr, nullptr);
        if (!pipe) continue;
        for (const int end : {1, 0}) {
            double x = 0, y = 0, z = 0, s = 0, o = 0;
            pipe->GetPosition(&x, &y, &z, end);
            ToCorridor(x, y, z, &s, &o, nullptr);
            extent.AddPoint(s, o, started ? 0 : 1);
            started = true;
        }
    }
    return extent;
}

KxRect KxAxisCorridor::GetCorridorPointPathExtent(std::int64_t row) const
{
    KxRect extent;
    m_reference.GetPathExtent(row, extent, false);
    return extent;
}

KxRect KxAxisCorridor::GetCorridorPipePathExtent(int row, int mode, bool start) const
{
    KxRect extent;
    extent.SetRectEmpty();
    // The origin is always part of the extent, and it is the whole result when the row has no
    // usable first pipe.
    extent.AddPoint(0, 0, 1);
    double s = 0, o = 0;
    KxPipeFace* first = GetCorridorFirstPipe(row, &s, &o);
    if (!first) return extent;
    // One azimuth, taken at end 1 of the first occurrence, serves all records and epochs, so a
    // change in direction along the alignment does not appear as movement.
    const double azimuth = AzimuthAt(s);
    const bool lengths = m_data.GetVectorDimension() == 0;
    KxEpochSet& points = m_data.Points();
    for (int i = 0; i < first->GetCount(); ++i) {
        double base[2] = {};
        if (!GetCorridorShiftPoint(i, *first, nullptr, 0, &azimuth, base)) continue;
        bool seen = false;
        double sums[2] = {0, 0}, previousTime = 0;
        for (int e = 0; e < points.GetCount(1); ++e) {
            KxPipeFace* pipe = GetCorridorPipe(e, row);
            double d[2] = {};
            if (!pipe || !GetCorridorShiftPoint(i, *pipe, first, mode, &azimuth, d)) continue;
            const double time = points.GetProject(e, 1)->GetTime();
            // With start, the first epoch seen becomes its own base and its change is zero;
            // otherwise it is measured from the undisplaced point of the first pipe.
            if (!seen && start) {
                base[0] = d[0];
                base[1] = d[1];
            }
            // An epoch without a usable record is skipped and leaves base and previousTime alone,
            // so the next change spans the gap: times 0 and 60 with 30 missing give 60.
            const double days = seen ? time - previousTime : 0;
            for (int k = 0; k < 2; ++k) {
                const double change = kxaxiscorridor::CorridorConvert(m_data, d[k] - base[k], days);
                // In dimension 0 the changes add up to a path, otherwise each stands alone:
                // converted changes of 2 and 3 give 2 and 5, or 2 and 3.
                sums[k] = lengths ? sums[k] + change : change;
            }
            extent.AddPoint(sums[0], sums[1], 0);
            base[0] = d[0];
            base[1] = d[1];
            previousTime = time;
            seen = true;
        }
    }
    return extent;
}
