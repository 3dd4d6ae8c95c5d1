/*
 * Holds one GNSS station with its WGS 84 position and the baselines that start there, its targets.
 * Station and targets refer to project points by name and by a cached index: AssignIndices derives
 * indices from names, UpdateNames goes the other way, and UpdateIndices, DeletePoints and
 * SwapIndices follow changes of the point list. The local position is cached as well; SetPosition
 * or UpdatePos fills it, SetData drops it, and GetTargetLine needs it. Coordinate conversions go
 * through the datum of the point set, which may be absent. Drawing is passed on to KxGpsDrawing.
 */
#include "gps/KxGpsStation.h"

#include "api/KxDatum.h"
#include "gps/KxGpsDrawing.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "points/KxPointArray.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxgpsstation
{
/// The object-type code of an info text ("code|attributes").
QString CodeOf(const QString& info)
{
    // An info text "12|a|b" gives "12"; a text that starts with "|" gives an empty code.
    return info.section(QLatin1Char('|'), 0, 0).trimmed();
}

/// A project point's coordinates are all set (validity 7).
bool HasAll(const KxPoint3D& p)
{
    // A coordinate that is not set holds a huge number, so anything from 1e99 up counts as
    // missing.
    return p.x < 1e99 && p.y < 1e99 && p.z < 1e99;
}

bool HasPlan(const KxPoint3D& p)
{
    return p.x < 1e99 && p.y < 1e99;
}

/// The median of the set's values (the mean for one value).
double Estimate(const KxObsSet& set)
{
    // The set must not be empty: with n = 0 the even branch would index before the first value.
    // EstimateLocalPos checks the count first. Values 1, 3, 10 give 3, and 1, 2, 4, 100 give (2 +
    // 4) / 2 = 3, so a single outlier hardly moves the result.
    std::vector<double> values;
    for (qsizetype i = 0; i < set.GetCount(); ++i)
        values.push_back(set.GetValue(i));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void CheckIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count) throw std::invalid_argument("KxGpsStation: baseline index out of range");
}
} // namespace kxgpsstation

void SetDefaultSigmas(KxGpsTarget& target)
{
    // Sigmas that are already there are kept. As the flag is set below, a second call changes
    // nothing, even if the vector has changed meanwhile.
    if (target.flags & kxGpsSigmas) return;
    // 2 mm plus 1 mm per kilometre: a baseline of 10 km gets 0.002 + 0.010 = 0.012 m for each
    // component.
    const double sigma = 0.002 + 1e-6 * target.Length();
    target.s[0] = target.s[1] = target.s[2] = sigma;
    target.flags |= kxGpsSigmas;
}

// Finds the change of the WGS vector that moves its local end by the given east, north and height.
// The matrix j of the local effects is measured numerically and the 3 x 3 system solved by
// Cramer's rule, in one linear step without iteration. On false, out is not written.
bool ShiftWgsBaselineLocal(const KxDatum& datum, const double wgsStart[3], const double vector[3], double dEast,
                           double dNorth, double dHeight, double out[3])
{
    double l0[3];
    if (!datum.WgsToLocalBaseline(wgsStart, vector, l0, 0)) return false;
    double j[3][3];
    for (int c = 0; c < 3; ++c) {
        double v[3] = {vector[0], vector[1], vector[2]};
        // One component is lengthened by 1 m, so the difference from l0 is directly the local
        // change per metre, column c of j.
        v[c] += 1.0;
        double l[3];
        if (!datum.WgsToLocalBaseline(wgsStart, v, l, 0)) return false;
        for (int r = 0; r < 3; ++r)
            j[r][c] = l[r] - l0[r];
    }
    const auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(j);
    // With a zero determinant the three directions do not span space and the division below has no
    // meaning.
    if (d == 0) return false;
    const double rhs[3] = {dEast, dNorth, dHeight};
    for (int c = 0; c < 3; ++c) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                m[r][k] = k == c ? rhs[r] : j[r][k];
        // m is j with column c replaced by the wanted shift. If the local axes matched the WGS
        // axes, j would be the unit matrix and the correction the shift itself. vector is read one
        // component at a time as out is written, so both may be the same array.
        out[c] = vector[c] + det(m) / d;
    }
    return true;
}

// Keeps the pointer and not a copy, so the point set must outlive the station. It may be null; the
// methods then work without indices and datum.
KxGpsStation::KxGpsStation(const KxObsPoints* points, const KxGpsStationRecord& record) : m_points(points)
{
    SetData(record);
}

KxGpsStationRecord KxGpsStation::GetData() const
{
    // The flags tell only whether the position is known, 7 or 0; other bits given to SetData are
    // not kept.
    return KxGpsStationRecord{GetName(), GetInfo(), m_known ? 7u : 0u, m_wgs[0], m_wgs[1], m_wgs[2]};
}

void KxGpsStation::SetData(const KxGpsStationRecord& record)
{
    SetName(record.name);
    SetInfo(record.objInfo);
    // All bits of the mask are needed: a partly given position counts as unknown, although its
    // coordinates are copied.
    m_known = (record.flags & kxGpsVector) == kxGpsVector;
    m_wgs[0] = record.x;
    m_wgs[1] = record.y;
    m_wgs[2] = record.z;
    // The cached local position belongs to the old coordinates.
    InvalidatePos();
}

void KxGpsStation::GetWgs(double out[3]) const
{
    std::copy_n(m_wgs, 3, out);
}

KxGpsTarget KxGpsStation::GetTarget(qsizetype index) const
{
    return GetTargetPtr(index);
}

void KxGpsStation::SetTarget(qsizetype index, const KxGpsTarget& target)
{
    GetTargetPtr(index) = target;
}

// The reference points into the list, so it must not be used after a target has been inserted or
// removed. An index out of range throws.
KxGpsTarget& KxGpsStation::GetTargetPtr(qsizetype index)
{
    kxgpsstation::CheckIndex(index, m_targets.size());
    return m_targets[index];
}

const KxGpsTarget& KxGpsStation::GetTargetPtr(qsizetype index) const
{
    kxgpsstation::CheckIndex(index, m_targets.size());
    return m_targets[index];
}

bool KxGpsStation::InsertTarget(qsizetype index, const KxGpsTarget& target)
{
    // An index outside the list is pulled to the nearest end: with three targets, -1 inserts in
    // front and 99 appends.
    m_targets.insert(std::clamp<qsizetype>(index, 0, m_targets.size()), target);
    return true;
}

void KxGpsStation::RemoveTarget(qsizetype index)
{
    kxgpsstation::CheckIndex(index, m_targets.size());
    m_targets.removeAt(index);
}

// A positive mode inserts, a negative one removes, and 0 exchanges. In the exchange the caller
// gets the old target back, so the same call made again restores it.
void KxGpsStation::ReplaceTarget(qsizetype index, int mode, KxGpsTarget& target)
{
    if (mode > 0) {
        InsertTarget(index, target);
        return;
    }
    if (mode < 0) {
        RemoveTarget(index);
        return;
    }
    std::swap(GetTargetPtr(index), target);
}

int KxGpsStation::CompareName(const QString& a, const QString& b)
{
    // Names count up to kNameLength only; names that differ further back are the same point here.
    return KxPointArray::CompareName(a.left(kNameLength), b.left(kNameLength));
}

// Coordinates must match exactly, baselines within the tolerances of IsEqualTarget. The targets
// are compared in list order, so the same baselines in another order are not equal.
bool KxGpsStation::IsEqual(const KxGpsStation* other, bool comparePosition) const
{
    if (!other || CompareName(GetName(), other->GetName()) != 0 || GetInfo() != other->GetInfo()) return false;
    if (comparePosition && (m_wgs[0] != other->m_wgs[0] || m_wgs[1] != other->m_wgs[1] || m_wgs[2] != other->m_wgs[2]))
        return false;
    if (m_targets.size() != other->m_targets.size()) return false;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        if (!IsEqualTarget(m_targets[i], other->m_targets[i])) return false;
    return true;
}

bool KxGpsStation::IsEqualTarget(const KxGpsTarget& a, const KxGpsTarget& b)
{
    if (CompareName(a.name, b.name) != 0 || a.objInfo != b.objInfo || a.flags != b.flags) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a.d[i] - b.d[i]) > kTolerance || std::fabs(a.s[i] - b.s[i]) > kTolerance / 10) return false;
    }
    // Times are in days: 7e-4 day is about 60 seconds. Heights may differ by 1 mm.
    return std::fabs(a.ratio - b.ratio) <= 0.01 && std::fabs(a.start - b.start) <= 7e-4 &&
           std::fabs(a.duration - b.duration) <= 7e-4 && std::fabs(a.heights[0] - b.heights[0]) <= 0.001 &&
           std::fabs(a.heights[1] - b.heights[1]) <= 0.001;
}

// Pairs targets by their place in the list. With a different number of targets the answer is
// false, and a pair with different names, or without heights on either side, is passed over.
bool KxGpsStation::HasChangedHeights(const KxGpsStation* other) const
{
    if (!other || m_targets.size() != other->m_targets.size()) return false;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const KxGpsTarget& a = m_targets[i];
        const KxGpsTarget& b = other->m_targets[i];
        if (CompareName(a.name, b.name) != 0 || !(a.flags & kxGpsHeights) || !(b.flags & kxGpsHeights)) continue;
        if (std::fabs(a.heights[0] - b.heights[0]) > 0.001 || std::fabs(a.heights[1] - b.heights[1]) > 0.001)
            return true;
    }
    return false;
}

void KxGpsStation::AssignIndices()
{
    m_stationIndex = m_points ? m_points->FindPoint(GetName().trimmed()) : -1;
    for (KxGpsTarget& t : m_targets)
        t.pointIndex = m_points ? m_points->FindPoint(t.name.trimmed()) : -1;
}

// A negative direction means that point `at` was removed, otherwise one was inserted there. With
// at = 5, removal turns 5 into -1 and 7 into 6, and insertion turns 5 into 6 and 7 into 8. Lower
// indices stay, and so does -1.
void KxGpsStation::UpdateIndices(std::int64_t at, int direction)
{
    const auto shift = [&](std::int64_t& index) {
        if (direction < 0) {
            if (index == at)
                index = -1;
            else if (index > at)
                --index;
        } else if (index >= at) {
            ++index;
        }
    };
    shift(m_stationIndex);
    for (KxGpsTarget& t : m_targets)
        shift(t.pointIndex);
}

bool KxGpsStation::UpdateNames()
{
    if (!m_points) return true;
    // The station's name is renewed first, because the loop compares the targets with it.
    if (m_stationIndex >= 0) SetName(m_points->PointName(m_stationIndex));
    bool ok = true;
    for (KxGpsTarget& t : m_targets) {
        if (t.pointIndex >= 0) t.name = m_points->PointName(t.pointIndex).left(kNameLength);
        // A baseline that ends at its own station makes the result false, but the remaining names
        // are still updated.
        if (CompareName(t.name, GetName()) == 0) ok = false;
    }
    return ok;
}

bool KxGpsStation::ContainsPoint(const std::int64_t* indices, std::int64_t n) const
{
    const auto has = [&](std::int64_t index) {
        // An unassigned index never matches, even if the list given contains -1.
        return index >= 0 && std::find(indices, indices + n, index) != indices + n;
    };
    if (has(m_stationIndex)) return true;
    return std::any_of(m_targets.begin(), m_targets.end(), [&](const KxGpsTarget& t) { return has(t.pointIndex); });
}

// Cuts the links to the deleted points but does not renumber the others. Station 4 with targets 7
// and 9 and point 7 deleted returns 4, 7, 9 and keeps 4, -1, 9. SwapIndices takes this layout to
// restore the links.
QList<std::int64_t> KxGpsStation::DeletePoints(const std::int64_t* indices, std::int64_t n)
{
    QList<std::int64_t> old;
    old.reserve(m_targets.size() + 1);
    const auto take = [&](std::int64_t& index) {
        old.push_back(index);
        if (index >= 0 && std::find(indices, indices + n, index) != indices + n) index = -1;
    };
    take(m_stationIndex);
    for (KxGpsTarget& t : m_targets)
        take(t.pointIndex);
    return old;
}

// Entry 0 is the station, entry i the target i - 1. Because values are exchanged, a second call
// with the same array undoes the first. Entries beyond the targets are ignored.
void KxGpsStation::SwapIndices(std::int64_t* indices, std::int64_t n)
{
    for (std::int64_t i = 0; i < n && i <= m_targets.size(); ++i)
        std::swap(i == 0 ? m_stationIndex : m_targets[i - 1].pointIndex, indices[i]);
}

// The station's own info has priority. Several baselines may lead to the same point, so the search
// goes on until one has a code. Without a code the result is false and info holds the last match;
// without a match info is unchanged.
bool KxGpsStation::GetObjInfo(const QString& name, QString& info) const
{
    if (CompareName(name, GetName()) == 0) {
        info = GetInfo();
        return !kxgpsstation::CodeOf(info).isEmpty();
    }
    bool matched = false;
    for (const KxGpsTarget& t : m_targets) {
        if (CompareName(name, t.name) != 0) continue;
        info = t.objInfo;
        matched = true;
        if (!kxgpsstation::CodeOf(info).isEmpty()) return true;
    }
    return matched && !kxgpsstation::CodeOf(info).isEmpty();
}

int KxGpsStation::GetMaxUsedAttribs() const
{
    int most = 0;
    for (const KxGpsTarget& t : m_targets)
        most = std::max(most, static_cast<int>(std::max<qsizetype>(0, t.objInfo.count(QLatin1Char('|')))));
    return most;
}

// Kind 3 counts 2 for a point with both plan coordinates, kind 4 counts 1 for a height, and
// another kind gives 0. A point reached by two baselines counts twice.
std::int64_t KxGpsStation::CountKnownComponents(KxPointArray& points, int kind) const
{
    const auto count = [&](const QString& name) -> std::int64_t {
        // The trimmed text needs a name of its own, because the pointer from utf16() is valid only
        // as long as the string lives.
        const QString key = name.trimmed();
        const std::int64_t index = points.GetIndex(reinterpret_cast<const char16_t*>(key.utf16()));
        if (index < 0) return 0;
        const unsigned validity = points.GetValidity(index);
        if (kind == 3) return (validity & 3) == 3 ? 2 : 0;
        if (kind == 4) return (validity & 4) ? 1 : 0;
        return 0;
    };
    std::int64_t n = count(GetName());
    for (const KxGpsTarget& t : m_targets)
        n += count(t.name);
    return n;
}

void KxGpsStation::SortTargets()
{
    // Stable, so repeated baselines to the same point keep their order.
    std::stable_sort(m_targets.begin(), m_targets.end(),
                     [](const KxGpsTarget& a, const KxGpsTarget& b) { return CompareName(a.name, b.name) < 0; });
}

const KxDatum* KxGpsStation::Datum() const
{
    return m_points ? m_points->Datum() : nullptr;
}

double KxGpsStation::LongestBaseline() const
{
    double longest = 0;
    for (const KxGpsTarget& t : m_targets)
        longest = std::max(longest, t.Length());
    return longest;
}

void KxGpsStation::SetPosition(const double wgs[3])
{
    std::copy_n(wgs, 3, m_wgs);
    m_known = true;
    const KxDatum* datum = Datum();
    // Without a valid datum the WGS position is still stored and known; only the local cache is
    // left as it was.
    if (!datum || !datum->IsValid(1)) return;
    double local[3];
    double w[3] = {wgs[0], wgs[1], wgs[2]};
    if (!datum->TerrestrialToWgs(local, w, 0, 0, nullptr)) return;
    m_position = KxPoint(local[0], local[1]);
    const double r = LongestBaseline();
    // A square with the longest baseline as half its side, so it has room for the baselines in
    // whatever direction they run.
    m_rect = QRectF(QPointF(local[0] - r, local[1] - r), QPointF(local[0] + r, local[1] + r));
    m_positionValid = true;
}

bool KxGpsStation::UpdatePos()
{
    if (m_positionValid) return true;
    // Needs the index from AssignIndices. The project point supplies the plan position when
    // SetPosition has not filled the cache.
    if (m_stationIndex < 0 || !m_known || !m_points) return false;
    const KxPoint3D p = m_points->Position(m_stationIndex);
    if (!kxgpsstation::HasPlan(p)) return false;
    m_position = KxPoint(p.x, p.y);
    // Practically the whole plane, in place of the square that SetPosition computes.
    m_rect = QRectF(QPointF(-1e100, -1e100), QPointF(1e100, 1e100));
    m_positionValid = true;
    return true;
}

void KxGpsStation::InvalidatePos()
{
    m_rect = QRectF();
    m_positionValid = false;
}

// Tries three sources in turn: the project point with the station's name, the stored WGS position,
// and the project point at the end of baseline `index`. The points are looked up by name, so the
// cached indices need not be current.
bool KxGpsStation::GetStationWgsPos(qsizetype index, double out[3]) const
{
    const KxDatum* datum = Datum();
    const auto fromPoint = [&](const QString& name, double wgs[3]) {
        if (!m_points || !datum || !datum->IsValid(1)) return false;
        const std::int64_t i = m_points->FindPoint(name.trimmed());
        if (i < 0) return false;
        const KxPoint3D p = m_points->Position(i);
        if (!kxgpsstation::HasAll(p)) return false;
        double grid[3] = {p.x, p.y, p.z};
        return datum->TerrestrialToWgs(grid, wgs, 1, 0, nullptr) != 0;
    };
    double wgs[3];
    if (fromPoint(GetName(), wgs)) {
        std::copy_n(wgs, 3, out);
        return true;
    }
    if (m_known) {
        std::copy_n(m_wgs, 3, out);
        return true;
    }
    if (index < 0 || index >= m_targets.size() || !fromPoint(m_targets[index].name, wgs)) return false;
    // The vector runs from station to target, so it is subtracted: target X 4000100 and dX 100
    // give station X 4000000.
    for (int i = 0; i < 3; ++i)
        out[i] = wgs[i] - m_targets[index].d[i];
    return true;
}

bool KxGpsStation::GetTargetLine(qsizetype index, KxPoint& from, KxPoint& to) const
{
    const KxDatum* datum = Datum();
    // The cached position must have been set before, by SetPosition or UpdatePos; on false, from
    // and to keep their values.
    if (index < 0 || index >= m_targets.size() || !m_positionValid || !datum) return false;
    const KxGpsTarget& t = m_targets[index];
    if ((t.flags & 3) != 3) return false;
    double local[3];
    if (!datum->WgsToLocalBaseline(m_wgs, t.d, local, 0)) return false;
    from = m_position;
    to = KxPoint(m_position.x + local[0], m_position.y + local[1]);
    return true;
}

bool KxGpsStation::GetMinMaxBox(QRectF& box) const
{
    box = QRectF();
    if (m_targets.isEmpty()) return false;
    // The box starts as the station point, limited so that an extreme coordinate cannot give an
    // unbounded box. Targets without a line are skipped, so the box may stay a single point and
    // the result is still true.
    double x0 = std::clamp(m_position.x, -1e100, 1e100), x1 = x0;
    double y0 = std::clamp(m_position.y, -1e100, 1e100), y1 = y0;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        KxPoint a, b;
        if (!GetTargetLine(i, a, b)) continue;
        x0 = std::min(x0, b.x);
        x1 = std::max(x1, b.x);
        y0 = std::min(y0, b.y);
        y1 = std::max(y1, b.y);
    }
    box = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return true;
}

// Every project point at the end of a baseline gives one estimate of the station: a target at east
// 1000 with a local vector of 200 east puts it at 800. The medians go to local, and the result has
// bits 3 for plan and 4 for height. Components without their bit are not written, while wgs is
// always filled.
int KxGpsStation::EstimateLocalPos(double wgs[3], double local[3]) const
{
    std::copy_n(m_wgs, 3, wgs);
    const KxDatum* datum = Datum();
    if (!m_points || !datum) return 0;
    KxObsSet east, north, height;
    const auto add = [&](const QString& name, const double vector[3]) {
        const std::int64_t i = m_points->FindPoint(name.trimmed());
        if (i < 0) return;
        double l[3];
        if (!datum->WgsToLocalBaseline(m_wgs, vector, l, 0)) return;
        const KxPoint3D p = m_points->Position(i);
        if (kxgpsstation::HasPlan(p)) {
            east.Add(p.x - l[0], 1);
            north.Add(p.y - l[1], 1);
        }
        // Height is collected apart from plan, so a point with a height alone still contributes.
        if (p.z < 1e99) height.Add(p.z - l[2], 1);
    };
    // The station's own project point takes part like a target, with a vector of zero length.
    const double zero[3] = {0, 0, 0};
    add(GetName(), zero);
    for (const KxGpsTarget& t : m_targets)
        add(t.name, t.d);
    int result = 0;
    // East and north are added in pairs, so the count of one stands for both.
    if (east.GetCount() > 0) {
        local[0] = kxgpsstation::Estimate(east);
        local[1] = kxgpsstation::Estimate(north);
        result |= 3;
    }
    if (height.GetCount() > 0) {
        local[2] = kxgpsstation::Estimate(height);
        result |= 4;
    }
    return result;
}

void KxGpsStation::Draw(kxw::DC& dc, double scaleX, double left, double scaleY, double top, const QRectF* clip,
                        double textSize, int options, bool fromWgs, std::int64_t skip) const
{
    KxGpsDrawing::DrawStation(*this, dc, {scaleX, left, scaleY, top}, clip, textSize, options, fromWgs, skip);
}

bool KxGpsStation::DrawObs(KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                           const KxObsSheetPainter::NamePlaces& places) const
{
    return KxGpsDrawing::DrawStationObs(*this, sheet, textSize, mark, fromWgs, places);
}

std::int64_t KxGpsStation::AddApproxPoints(KxPointArray& out) const
{
    return KxGpsDrawing::AddApproxPoints(*this, out);
}
