// KxDtmVolumes: the overlay of two terrain models with its prism sums and scratch records.

#include "model/KxDtmVolumes.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

KXW_REGISTER_RESOURCES(KxDtmVolumes)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmVolumes::kNoCutText,
                QString::fromUtf8("Beide DGM konnten nicht geschnitten werden.\n\nMöglicherweise überlappen sich die "
                                  "beiden Gebiete nicht oder beide Modelle sind identisch."));
}

namespace kxdtmvolumes
{
/// Positions of B within this distance (m) of a model point of A are moved onto it.
constexpr double kSnap = 0.001;
/// ClipTrianglePair keeps corners up to this share of an edge's length outside the edge.
constexpr double kClipTolerance = 1e-6;
/// What a triangle is widened by (m) when it is entered into the grid or looked up there, beyond rounding.
constexpr double kCellMargin = 1e-6;

// The record is put together where the pair is clipped and written in one call: a run writes millions of them.
void AppendRecord(std::vector<char>& bytes, const KxDtmOverlap& overlap)
{
    const int vertices = std::clamp(overlap.split >= 1 ? overlap.split : overlap.count, 0, KxDtmOverlap::kCapacity);
    const std::int64_t head[2] = {overlap.count, overlap.split};
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof head + static_cast<std::size_t>(vertices) * 4 * sizeof(double));
    char* record = bytes.data() + at;
    std::memcpy(record, head, sizeof head);
    for (int i = 0; i < vertices; ++i) {
        const double vertex[4] = {overlap.x[i], overlap.y[i], overlap.value[i], static_cast<double>(overlap.rank[i])};
        std::memcpy(record + sizeof head + static_cast<std::size_t>(i) * sizeof vertex, vertex, sizeof vertex);
    }
}

void Add(KxDtmVolumeTotals& to, const KxDtmVolumeTotals& sums)
{
    to.plusArea += sums.plusArea;
    to.minusArea += sums.minusArea;
    to.plusArea3dEarlier += sums.plusArea3dEarlier;
    to.minusArea3dEarlier += sums.minusArea3dEarlier;
    to.plusArea3dLater += sums.plusArea3dLater;
    to.minusArea3dLater += sums.minusArea3dLater;
    to.plusVolume += sums.plusVolume;
    to.minusVolume += sums.minusVolume;
}

/// Whether the triangle a lies wholly outside one of b's sides, by a margin the clipping of the pair cannot
/// bridge: the clipping keeps only points inside each side of b up to a millionth of its length, and every point
/// it forms lies between a's corners, so such a pair gives no overlap. Sides shorter than 0.1 m are not used, so
/// that rounding of the positions stays far below the margin.
bool OutsideASide(const KxDtmPrismTriangle& a, const KxDtmPrismTriangle& b)
{
    for (int j = 0; j < 3; ++j) {
        const int k = (j + 1) % 3;
        const int third = (j + 2) % 3;
        const double ex = b.x[k] - b.x[j];
        const double ey = b.y[k] - b.y[j];
        const double length2 = ex * ex + ey * ey;
        if (length2 < 0.01)
            continue;
        const auto raw = [&](double px, double py) { return (ex * (py - b.y[j]) - ey * (px - b.x[j])) / length2; };
        const double inner = raw(b.x[third], b.y[third]);
        const double sign = inner > 0.0 ? 1.0 : -1.0;
        if (sign * raw(a.x[0], a.y[0]) <= -1e-5 && sign * raw(a.x[1], a.y[1]) <= -1e-5 &&
            sign * raw(a.x[2], a.y[2]) <= -1e-5)
            return true;
    }
    return false;
}

/// Whether the triangle b, widened as the clipping widens it, lies wholly outside one of a's sides, by a
/// micrometre: every point the clipping keeps lies in a and inside each of b's sides up to a millionth of its
/// length, so such a pair gives no overlap. Only for a b without a very small angle, whose widened corners are
/// found reliably; positions relative to b's first corner.
bool LaterOutsideASideOfEarlier(const KxDtmPrismTriangle& a, const KxDtmPrismTriangle& b)
{
    const double ox = b.x[0], oy = b.y[0];
    double bx[3], by[3];
    for (int i = 0; i < 3; ++i) {
        bx[i] = b.x[i] - ox;
        by[i] = b.y[i] - oy;
    }
    const double area2 = std::fabs((bx[1] - bx[0]) * (by[2] - by[0]) - (bx[2] - bx[0]) * (by[1] - by[0]));
    // Each side j kept as the half-plane nx * x + ny * y >= c, moved out by the clipping's tolerance.
    double nx[3], ny[3], c[3], longest2 = 0.0;
    for (int j = 0; j < 3; ++j) {
        const int k = (j + 1) % 3;
        const int third = (j + 2) % 3;
        const double ex = bx[k] - bx[j];
        const double ey = by[k] - by[j];
        const double length2 = ex * ex + ey * ey;
        longest2 = std::max(longest2, length2);
        const double sign = ex * (by[third] - by[j]) - ey * (bx[third] - bx[j]) > 0.0 ? 1.0 : -1.0;
        nx[j] = -sign * ey;
        ny[j] = sign * ex;
        c[j] = sign * (ex * by[j] - ey * bx[j]) - 1e-6 * length2;
    }
    if (!(area2 >= 1e-3 * longest2) || longest2 < 0.01)
        return false;
    double wx[3], wy[3];
    for (int j = 0; j < 3; ++j) {
        const int k = (j + 1) % 3;
        const double det = nx[j] * ny[k] - nx[k] * ny[j];
        wx[j] = (c[j] * ny[k] - c[k] * ny[j]) / det;
        wy[j] = (nx[j] * c[k] - nx[k] * c[j]) / det;
    }
    for (int i = 0; i < 3; ++i) {
        const int k = (i + 1) % 3;
        const int third = (i + 2) % 3;
        const double px = a.x[i] - ox, py = a.y[i] - oy;
        const double ex = a.x[k] - a.x[i], ey = a.y[k] - a.y[i];
        const double length = std::hypot(ex, ey);
        if (length < 0.1)
            continue;
        const double inner = ex * (a.y[third] - oy - py) - ey * (a.x[third] - ox - px);
        const double sign = inner > 0.0 ? 1.0 : -1.0;
        bool outside = true;
        for (int j = 0; j < 3 && outside; ++j)
            outside = sign * (ex * (wy[j] - py) - ey * (wx[j] - px)) / length <= -1e-6;
        if (outside)
            return true;
    }
    return false;
}

/// Triangles of A per block of the overlay: small enough that the blocks of a run keep all threads busy.
constexpr std::size_t kBlockTriangles = 256;

/// The processors the program may run on.
std::size_t Processors()
{
    std::size_t processors = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    return processors;
}

/// Runs the work for each part, the first on the calling thread and the others on threads of their own (on the
/// calling thread too when no thread can be had); a failure of any part reaches the caller once all have ended.
void InParts(std::size_t parts, const std::function<void(std::size_t)>& work)
{
    std::vector<std::future<void>> others;
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            others.push_back(std::async(std::launch::async, work, part));
        } catch (const std::system_error&) {
            others.push_back(std::async(std::launch::deferred, work, part));
        }
    }
    work(0);
    for (std::future<void>& other : others)
        other.get();
}

/// The internal-error question with the choice to go on; true when the user goes on.
bool GoOnAfterInternalError(KxFeedback& feedback)
{
    return feedback.Ask(QStringLiteral("Dtm"), 0, 1095, 1, kxw::LoadString(1001) + kxw::LoadString(1002)) == 1;
}
/// Whether the model holds any triangle (whatever its visibility): the first row with a triangle answers, where
/// counting them would read the whole line table.
bool HasTriangle(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; table && r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        if (row[1] < row[2] || row[1] < row[3])
            return true;
    }
    return false;
}
} // namespace kxdtmvolumes

KxDtmVolumes::KxDtmVolumes(KxDtmBase& later, KxDtmBase* earlier, const Options& options)
    : m_later(later), m_pEarlier(earlier), m_options(options)
{
}

KxDtmVolumes::Cache KxDtmVolumes::ReadPoints(KxDtmBase& model)
{
    const std::int64_t count = model.GetPointArray()->DtmSubset().GetCount();
    Cache points(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        CachedPoint& point = points[static_cast<std::size_t>(k)];
        model.GetPoint(k, &point.x, &point.y, &point.z, nullptr, nullptr);
    }
    return points;
}

void KxDtmVolumes::FillCache()
{
    m_cache = ReadPoints(m_later);
    const auto count = static_cast<std::int64_t>(m_cache.size());
    if (!m_pEarlier)
        return;
    BuildSnapGrid();
    const std::size_t parts = Workers(static_cast<std::size_t>(count), 4096);
    kxdtmvolumes::InParts(parts, [&](std::size_t part) {
        for (std::int64_t k = count * static_cast<std::int64_t>(part) / static_cast<std::int64_t>(parts);
             k < count * static_cast<std::int64_t>(part + 1) / static_cast<std::int64_t>(parts); ++k)
            SnapToEarlier(&m_cache[k].x, &m_cache[k].y);
    });
}

// The model's own search runs along x alone, which in a long north-south model meets a large share of its
// points for every position; the grid meets only the few around it.
void KxDtmVolumes::BuildSnapGrid()
{
    const std::int64_t count = m_pEarlier->GetPointArray() ? m_pEarlier->GetPointArray()->DtmSubset().GetCount() : 0;
    m_snapPoints.resize(static_cast<std::size_t>(count));
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (std::int64_t k = 0; k < count; ++k) {
        const KxPoint p = m_pEarlier->GetPoint(k);
        m_snapPoints[static_cast<std::size_t>(k)] = p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double width = count > 0 ? std::max(maxX - minX, 1e-3) : 1e-3;
    const double height = count > 0 ? std::max(maxY - minY, 1e-3) : 1e-3;
    // About two points per cell, and never a cell narrower than the snap distance.
    m_snapCell = std::max(std::sqrt(2.0 * width * height / static_cast<double>(std::max<std::int64_t>(count, 1))),
                          2.0 * kxdtmvolumes::kSnap);
    m_snapColumns = std::clamp<std::int64_t>(static_cast<std::int64_t>(width / m_snapCell) + 1, 1, 1 << 20);
    m_snapRows = std::clamp<std::int64_t>(static_cast<std::int64_t>(height / m_snapCell) + 1, 1, 1 << 20);
    while (static_cast<double>(m_snapColumns) * static_cast<double>(m_snapRows) > 4.0 * static_cast<double>(count) + 16.0) {
        m_snapCell *= 1.5;
        m_snapColumns = static_cast<std::int64_t>(width / m_snapCell) + 1;
        m_snapRows = static_cast<std::int64_t>(height / m_snapCell) + 1;
    }
    m_snapOriginX = count > 0 ? minX : 0.0;
    m_snapOriginY = count > 0 ? minY : 0.0;
    const auto cellOf = [&](const KxPoint& p) {
        const auto column = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor((p.x - m_snapOriginX) / m_snapCell)), 0, m_snapColumns - 1);
        const auto row = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor((p.y - m_snapOriginY) / m_snapCell)), 0, m_snapRows - 1);
        return static_cast<std::size_t>(column * m_snapRows + row);
    };
    m_snapStart.assign(static_cast<std::size_t>(m_snapColumns * m_snapRows + 1), 0);
    for (const KxPoint& p : m_snapPoints)
        ++m_snapStart[cellOf(p) + 1];
    for (std::size_t c = 1; c < m_snapStart.size(); ++c)
        m_snapStart[c] += m_snapStart[c - 1];
    m_snapItems.assign(static_cast<std::size_t>(count), 0);
    std::vector<std::int64_t> fill(m_snapStart.begin(), m_snapStart.end() - 1);
    for (std::int64_t k = 0; k < count; ++k)
        m_snapItems[static_cast<std::size_t>(fill[cellOf(m_snapPoints[static_cast<std::size_t>(k)])]++)] = k;
}

void KxDtmVolumes::SnapToEarlier(double* x, double* y) const
{
    const double tolerance = kxdtmvolumes::kSnap;
    const auto clampedCell = [&](double v, double origin, std::int64_t cells) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((v - origin) / m_snapCell)), 0, cells - 1);
    };
    // The cells of twice the distance around, so that rounding at a cell's edge loses no point.
    const std::int64_t firstColumn = clampedCell(*x - 2.0 * tolerance, m_snapOriginX, m_snapColumns);
    const std::int64_t lastColumn = clampedCell(*x + 2.0 * tolerance, m_snapOriginX, m_snapColumns);
    const std::int64_t firstRow = clampedCell(*y - 2.0 * tolerance, m_snapOriginY, m_snapRows);
    const std::int64_t lastRow = clampedCell(*y + 2.0 * tolerance, m_snapOriginY, m_snapRows);
    std::int64_t best = -1;
    double bestDistance = tolerance;
    for (std::int64_t i = firstColumn; i <= lastColumn; ++i) {
        for (std::int64_t j = firstRow; j <= lastRow; ++j) {
            const auto cell = static_cast<std::size_t>(i * m_snapRows + j);
            for (std::int64_t n = m_snapStart[cell]; n < m_snapStart[cell + 1]; ++n) {
                const std::int64_t k = m_snapItems[static_cast<std::size_t>(n)];
                const KxPoint& p = m_snapPoints[static_cast<std::size_t>(k)];
                // The same tests as the model's search along x, so that the same point wins.
                if (p.x < *x - tolerance || p.x > *x + tolerance)
                    continue;
                const double distance = std::hypot(p.x - *x, p.y - *y);
                if (distance < bestDistance || (distance == bestDistance && k > best)) {
                    best = k;
                    bestDistance = distance;
                }
            }
        }
    }
    if (best < 0)
        return;
    *x = m_snapPoints[static_cast<std::size_t>(best)].x;
    *y = m_snapPoints[static_cast<std::size_t>(best)].y;
}

std::vector<std::int64_t> KxDtmVolumes::FirstRows(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    const std::int64_t points = model.GetPointArray() ? model.GetPointArray()->DtmSubset().GetCount() : 0;
    std::vector<std::int64_t> first(static_cast<std::size_t>(points) + 1);
    // The rows run by their first point number (from 1): first[i] is the first row whose number exceeds i.
    std::int64_t r = 0;
    for (std::int64_t i = 0; i <= points; ++i) {
        while (table && r < count && table[5 * r] <= i)
            ++r;
        first[static_cast<std::size_t>(i)] = r;
    }
    return first;
}

std::int64_t KxDtmVolumes::EdgeRank(KxDtmBase& model, const std::vector<std::int64_t>& firstRows, std::int64_t a,
                                    std::int64_t b)
{
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    if (lo <= 0 || lo == hi || lo >= static_cast<std::int64_t>(firstRows.size()))
        return 0;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = firstRows[static_cast<std::size_t>(lo - 1)]; r < firstRows[static_cast<std::size_t>(lo)]; ++r) {
        if (table[5 * r + 1] != hi)
            continue;
        const std::int64_t info = table[5 * r + 4];
        if (info & KxDtmBase::kHidden)
            return 0;
        if (info & (KxDtmBase::kOuterBorder | KxDtmBase::kHoleBorder))
            return 2;
        return (info & KxDtmBase::kBreakLine) ? 3 : 1;
    }
    return 0;
}

bool KxDtmVolumes::Counts(KxDtmBase& model, std::int64_t a, std::int64_t b, std::int64_t c, bool border,
                          bool holes) const
{
    // Without either flag every triangle counts; its three line searches are saved.
    if (!border && !holes)
        return true;
    const int hidden = model.IsInvisibleTriangle(a, b, c);
    return !(border && hidden == 1) && !(holes && hidden == 2);
}

void KxDtmVolumes::BuildIndex()
{
    m_triangles.clear();
    std::int64_t count = 0;
    m_later.GetLineTable(&count);
    const std::vector<std::int64_t> firstRows = FirstRows(m_later);
    // The rows in parts side by side; each part numbers its triangles from 1 and is then moved on by the
    // triangles of the parts before it.
    const std::size_t parts = Workers(static_cast<std::size_t>(count), 4096);
    std::vector<std::vector<LaterTriangle>> found(parts);
    std::vector<std::int64_t> numbered(parts, 0);
    kxdtmvolumes::InParts(parts, [&](std::size_t part) {
        const auto n = static_cast<std::int64_t>(parts);
        const auto i = static_cast<std::int64_t>(part);
        numbered[part] = LaterTriangles(count * i / n, count * (i + 1) / n, firstRows, found[part]);
    });
    std::int64_t before = 0;
    std::size_t total = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        for (LaterTriangle& t : found[part])
            t.running += before;
        before += numbered[part];
        total += found[part].size();
    }
    // One part is taken as it is; the parts are joined in one array of the full size.
    if (parts == 1) {
        m_triangles = std::move(found.front());
    } else {
        m_triangles.reserve(total);
        for (const std::vector<LaterTriangle>& part : found)
            m_triangles.insert(m_triangles.end(), part.begin(), part.end());
    }
    BuildGrid();
}

std::int64_t KxDtmVolumes::LaterTriangles(std::int64_t first, std::int64_t last,
                                          const std::vector<std::int64_t>& firstRows,
                                          std::vector<LaterTriangle>& triangles) const
{
    std::int64_t count = 0;
    const std::int64_t* table = m_later.GetLineTable(&count);
    std::int64_t running = 0;
    for (std::int64_t r = first; r < last; ++r) {
        const std::int64_t* row = table + 5 * r;
        for (int side = 2; side < 4; ++side) {
            if (row[1] >= row[side])
                continue;
            ++running;
            if (!Counts(m_later, row[0], row[1], row[side], m_options.borderLater, m_options.excludeHolesLater))
                continue;
            LaterTriangle t{{row[0], row[1], row[side]}, running, {}, 1e300, -1e300, 1e300, -1e300, {}, {}, {}};
            for (int i = 0; i < 3; ++i) {
                t.rank[i] = EdgeRank(m_later, firstRows, t.p[i], t.p[(i + 1) % 3]);
                const std::int64_t p = t.p[i] - 1;
                const CachedPoint& corner = m_cache[p];
                t.x[i] = corner.x;
                t.y[i] = corner.y;
                t.z[i] = corner.z;
                t.minX = std::min(t.minX, t.x[i]);
                t.maxX = std::max(t.maxX, t.x[i]);
                t.minY = std::min(t.minY, t.y[i]);
                t.maxY = std::max(t.maxY, t.y[i]);
            }
            triangles.push_back(t);
        }
    }
    return running;
}

void KxDtmVolumes::BuildGrid()
{
    if (m_triangles.empty() || !m_pEarlier)
        return;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const LaterTriangle& t : m_triangles) {
        minX = std::min(minX, t.minX);
        maxX = std::max(maxX, t.maxX);
        minY = std::min(minY, t.minY);
        maxY = std::max(maxY, t.maxY);
    }
    // About two triangles per cell: the cell side from the mean triangle area.
    const double width = std::max(maxX - minX, 1e-3);
    const double height = std::max(maxY - minY, 1e-3);
    const double triangles = static_cast<double>(m_triangles.size());
    m_cellSize = std::max(std::sqrt(2.0 * width * height / triangles), 1e-3);
    m_columns = std::clamp<std::int64_t>(static_cast<std::int64_t>(width / m_cellSize) + 1, 1, 1 << 20);
    m_rows = std::clamp<std::int64_t>(static_cast<std::int64_t>(height / m_cellSize) + 1, 1, 1 << 20);
    while (static_cast<double>(m_columns) * static_cast<double>(m_rows) > 4.0 * triangles + 16.0) {
        m_cellSize *= 1.5;
        m_columns = static_cast<std::int64_t>(width / m_cellSize) + 1;
        m_rows = static_cast<std::int64_t>(height / m_cellSize) + 1;
    }
    m_originX = minX;
    m_originY = minY;
    m_cellStart.assign(m_columns * m_rows + 1, 0);
    std::vector<std::array<std::int64_t, 3>> spans;
    const auto spansOf = [&](const LaterTriangle& t) { CellSpans(t.x, t.y, LaterMargin(t), spans); };
    for (const LaterTriangle& t : m_triangles) {
        spansOf(t);
        for (const std::array<std::int64_t, 3>& span : spans)
            for (std::int64_t j = span[1]; j <= span[2]; ++j)
                ++m_cellStart[span[0] * m_rows + j + 1];
    }
    for (std::size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    m_cellItems.assign(m_cellStart.back(), 0);
    std::vector<std::int64_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t k = 0; k < m_triangles.size(); ++k) {
        spansOf(m_triangles[k]);
        for (const std::array<std::int64_t, 3>& span : spans)
            for (std::int64_t j = span[1]; j <= span[2]; ++j)
                m_cellItems[fill[span[0] * m_rows + j]++] = static_cast<std::int64_t>(k);
    }
}

double KxDtmVolumes::LaterMargin(const LaterTriangle& t) const
{
    double longest = 0.0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        longest = std::max(longest, std::hypot(t.x[j] - t.x[i], t.y[j] - t.y[i]));
    }
    return kxdtmvolumes::kClipTolerance * longest + kxdtmvolumes::kCellMargin;
}

// Per column the rows between the lowest and the highest point of the triangle within the column's strip: its
// corners there and its sides' crossings with the strip's edges (the outer columns reach to infinity, as positions
// outside the grid fall into them).
void KxDtmVolumes::CellSpans(const double x[3], const double y[3], double margin,
                             std::vector<std::array<std::int64_t, 3>>& spans) const
{
    spans.clear();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::int64_t first = ColumnOf(*std::min_element(x, x + 3) - margin);
    const std::int64_t last = ColumnOf(*std::max_element(x, x + 3) + margin);
    for (std::int64_t i = first; i <= last; ++i) {
        const double left = i == 0 ? -kInfinity : m_originX + static_cast<double>(i) * m_cellSize - margin;
        const double right = i == m_columns - 1 ? kInfinity : m_originX + static_cast<double>(i + 1) * m_cellSize + margin;
        double low = kInfinity, high = -kInfinity;
        const auto take = [&](double v) {
            low = std::min(low, v);
            high = std::max(high, v);
        };
        for (int k = 0; k < 3; ++k) {
            const int n = (k + 1) % 3;
            if (x[k] >= left && x[k] <= right)
                take(y[k]);
            for (const double edge : {left, right}) {
                if ((x[k] - edge) * (x[n] - edge) < 0.0)
                    take(y[k] + (edge - x[k]) / (x[n] - x[k]) * (y[n] - y[k]));
            }
        }
        if (low <= high)
            spans.push_back({i, GridRowOf(low - margin), GridRowOf(high + margin)});
    }
}

void KxDtmVolumes::Candidates(const KxDtmPrismTriangle& a, Search& search) const
{
    std::vector<std::int64_t>& found = search.found;
    found.clear();
    if (search.stamp.size() != m_triangles.size() || search.pass == std::numeric_limits<std::uint32_t>::max()) {
        search.stamp.assign(m_triangles.size(), 0);
        search.pass = 0;
    }
    const std::uint32_t pass = ++search.pass;
    const double minX = *std::min_element(a.x, a.x + 3), maxX = *std::max_element(a.x, a.x + 3);
    const double minY = *std::min_element(a.y, a.y + 3), maxY = *std::max_element(a.y, a.y + 3);
    CellSpans(a.x, a.y, kxdtmvolumes::kCellMargin, search.spans);
    for (const std::array<std::int64_t, 3>& span : search.spans) {
        for (std::int64_t j = span[1]; j <= span[2]; ++j) {
            const std::int64_t c = span[0] * m_rows + j;
            for (std::int64_t k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k) {
                const std::int64_t t = m_cellItems[k];
                if (search.stamp[t] == pass)
                    continue;
                search.stamp[t] = pass;
                const LaterTriangle& b = m_triangles[t];
                if (b.maxX > minX && b.minX < maxX && b.minY <= maxY && b.maxY >= minY)
                    found.push_back(t);
            }
        }
    }
}

KxDtmPrismTriangle KxDtmVolumes::LaterPrism(const LaterTriangle& t) const
{
    KxDtmPrismTriangle prism{};
    for (int i = 0; i < 3; ++i) {
        prism.x[i] = t.x[i];
        prism.y[i] = t.y[i];
        prism.z[i] = t.z[i] + m_options.laterShift;
        prism.rank[i] = t.rank[i];
    }
    return prism;
}

bool KxDtmVolumes::Clip(const KxDtmPrismTriangle& a, std::int64_t later, KxDtmOverlap& overlap, Clipped& clipped,
                        std::vector<char>& bytes) const
{
    const KxDtmPrismTriangle b = LaterPrism(m_triangles[static_cast<std::size_t>(later)]);
    if (kxdtmvolumes::OutsideASide(a, b) || kxdtmvolumes::LaterOutsideASideOfEarlier(a, b))
        return false;
    const int result = KxDtmBase::ClipTrianglePair(a, b, overlap);
    if (result == 0 && overlap.count == 0 && !(overlap.volume[0] * overlap.volume[1] > 1e-4))
        return false;
    clipped.later = later;
    clipped.result = result;
    clipped.count = overlap.count;
    for (int part = 0; part < 2; ++part) {
        clipped.area[part] = overlap.area[part];
        clipped.area3dEarlier[part] = overlap.area3dEarlier[part];
        clipped.area3dLater[part] = overlap.area3dLater[part];
        clipped.volume[part] = overlap.volume[part];
    }
    clipped.record = bytes.size();
    kxdtmvolumes::AppendRecord(bytes, overlap);
    clipped.size = bytes.size() - clipped.record;
    return true;
}

bool KxDtmVolumes::Record(const Clipped& clipped, const std::vector<char>& bytes, KxFeedback& feedback,
                          QIODevice& file)
{
    const int result = clipped.result;
    if (result == -1 || clipped.volume[0] * clipped.volume[1] > 1e-4) {
        if (!Flush(file) || !kxdtmvolumes::GoOnAfterInternalError(feedback))
            return false;
        if (result == -1)
            return true;
    }
    if (result != 1 && clipped.count == 0)
        return true;
    if (!Pend(bytes, clipped, file))
        return false;
    if (result == 1)
        return true;
    const int plus = clipped.volume[0] >= 0.0 && clipped.volume[1] <= 0.0 ? 0 : 1;
    const int minus = 1 - plus;
    KxDtmVolumeTotals sums;
    sums.plusArea = clipped.area[plus];
    sums.plusVolume = clipped.volume[plus];
    sums.plusArea3dEarlier = clipped.area3dEarlier[plus];
    sums.plusArea3dLater = clipped.area3dLater[plus];
    sums.minusArea = clipped.area[minus];
    sums.minusVolume = -clipped.volume[minus];
    sums.minusArea3dEarlier = clipped.area3dEarlier[minus];
    sums.minusArea3dLater = clipped.area3dLater[minus];
    kxdtmvolumes::Add(m_current, sums);
    if (m_pListener) {
        const LaterTriangle& later = m_triangles[static_cast<std::size_t>(clipped.later)];
        m_pListener->Overlap(later.p, later.running, LaterPrism(later), sums);
    }
    return true;
}

bool KxDtmVolumes::Pend(const std::vector<char>& bytes, const Clipped& clipped, QIODevice& file)
{
    if (m_pPending == bytes.data() && m_pendingTo == clipped.record) {
        m_pendingTo += clipped.size;
        return true;
    }
    if (!Flush(file))
        return false;
    m_pPending = bytes.data();
    m_pendingFrom = clipped.record;
    m_pendingTo = clipped.record + clipped.size;
    return true;
}

bool KxDtmVolumes::Flush(QIODevice& file)
{
    const auto size = static_cast<qint64>(m_pendingTo - m_pendingFrom);
    const bool written = size == 0 || file.write(m_pPending + m_pendingFrom, size) == size;
    m_writeFailed = m_writeFailed || !written;
    m_pPending = nullptr;
    m_pendingFrom = m_pendingTo = 0;
    return written;
}

void KxDtmVolumes::ClipBlock(const std::vector<Earlier>& earlier, std::size_t first, std::size_t last,
                             const Cache& points, const std::vector<std::int64_t>& firstRows, Search& search,
                             Block& block) const
{
    block.earlier.clear();
    block.first.assign(1, 0);
    block.pairs.clear();
    block.bytes.clear();
    KxDtmOverlap overlap;
    for (std::size_t pass = first; pass < last; ++pass) {
        const std::int64_t* p = earlier[pass].p;
        KxDtmPrismTriangle a{};
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(p[i] - 1);
            const CachedPoint& corner = points[k];
            a.x[i] = corner.x;
            a.y[i] = corner.y;
            a.z[i] = corner.z + m_options.earlierHeight;
            a.rank[i] = EdgeRank(*m_pEarlier, firstRows, p[i], p[(i + 1) % 3]);
        }
        block.earlier.push_back(a);
        Candidates(a, search);
        // The list follows B's triangles in table order.
        std::sort(search.found.begin(), search.found.end());
        Clipped clipped;
        for (const std::int64_t t : search.found) {
            if (Clip(a, t, overlap, clipped, block.bytes))
                block.pairs.push_back(clipped);
        }
        block.first.push_back(block.pairs.size());
    }
}

std::size_t KxDtmVolumes::Workers(std::size_t items, std::size_t perPart) const
{
    const std::size_t wanted = m_options.threads > 0 ? static_cast<std::size_t>(m_options.threads)
                                                      : kxdtmvolumes::Processors();
    return std::clamp<std::size_t>(std::min(wanted, (items + perPart - 1) / perPart), 1, 8);
}

void KxDtmVolumes::AddToTotals(const KxDtmVolumeTotals& sums)
{
    kxdtmvolumes::Add(m_totals, sums);
}

int KxDtmVolumes::Run(KxFeedback& feedback)
{
    m_totals = KxDtmVolumeTotals();
    m_writeFailed = false;
    std::int64_t lineCount = 0;
    if (!m_later.GetLineTable(&lineCount) || lineCount == 0 || !m_later.GetPointArray() ||
        m_later.GetPointArray()->DtmSubset().GetCount() <= 2 || !m_folder.isValid())
        return 0;
    if (m_pEarlier && !kxdtmvolumes::HasTriangle(*m_pEarlier))
        return 0;
    m_scratchPath = m_folder.filePath(QStringLiteral("!DM!.TMP"));
    QFile file(m_scratchPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    FillCache();
    BuildIndex();
    const int overlaid = m_pEarlier ? OverlayModel(feedback, file) : OverlayPlane(feedback, file);
    if (overlaid == 0)
        return 0;
    file.close();
    // Records that could not all be written (a full disk) leave sums and scratch file short: no result then. A
    // write that stores only part of its bytes need not mark the file.
    if (file.error() != QFileDevice::NoError || m_writeFailed)
        return 0;
    if (std::fabs(m_totals.plusVolume) + std::fabs(m_totals.minusVolume) < 1e-8) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 0, 0, kNoCutText);
        return 0;
    }
    return 1;
}

int KxDtmVolumes::OverlayPlane(KxFeedback& feedback, QIODevice& file)
{
    KxDtmOverlap overlap;
    Clipped clipped{};
    std::vector<char> bytes;
    for (std::size_t k = 0; k < m_triangles.size(); ++k) {
        KxDtmPrismTriangle a = LaterPrism(m_triangles[k]);
        std::fill(a.z, a.z + 3, m_options.earlierHeight);
        m_current = KxDtmVolumeTotals();
        bytes.clear();
        if (Clip(a, static_cast<std::int64_t>(k), overlap, clipped, bytes) &&
            !(Record(clipped, bytes, feedback, file) && Flush(file)))
            return -1;
        AddToTotals(m_current);
        if (!feedback.Progress(100.0 * static_cast<double>(k + 1) / static_cast<double>(m_triangles.size())))
            return 0;
    }
    return 1;
}

int KxDtmVolumes::OverlayModel(KxFeedback& feedback, QIODevice& file)
{
    // A's triangles in the column order of B's grid, so that neighbouring triangles of both models are read one
    // after the other (in table order the y of consecutive triangles jumps across the whole model).
    std::vector<Earlier> earlier;
    // A's positions and heights once, and its edge ranks through the rows of each point.
    const Cache points = ReadPoints(*m_pEarlier);
    const std::vector<std::int64_t> firstRows = FirstRows(*m_pEarlier);
    std::int64_t a0 = 0, a1 = 0, a2 = 0;
    std::int64_t running = 0;
    for (int restart = 1; (running = m_pEarlier->GetNextTriangle(&a0, &a1, &a2, restart, nullptr)) != 0; restart = 0) {
        if (!Counts(*m_pEarlier, a0 + 1, a1 + 1, a2 + 1, m_options.borderEarlier, m_options.excludeHolesEarlier))
            continue;
        const auto i0 = static_cast<std::size_t>(a0), i1 = static_cast<std::size_t>(a1), i2 = static_cast<std::size_t>(a2);
        earlier.push_back({CellOf((points[i0].x + points[i1].x + points[i2].x) / 3.0,
                                  (points[i0].y + points[i1].y + points[i2].y) / 3.0),
                           {a0 + 1, a1 + 1, a2 + 1},
                           running});
    }
    // A listener follows A's triangles in table order, as its list shows them.
    if (!m_pListener)
        std::stable_sort(earlier.begin(), earlier.end(), [](const Earlier& l, const Earlier& r) { return l.key < r.key; });
    // Blocks of A's triangles are clipped ahead on the workers, each worker with a search of its own; a block's
    // search is free again once the block before it in the same lane was taken.
    const std::size_t workers = Workers(earlier.size(), kxdtmvolumes::kBlockTriangles);
    const std::size_t lanes = workers == 1 ? 1 : workers + 2;
    const std::size_t blocks = (earlier.size() + kxdtmvolumes::kBlockTriangles - 1) / kxdtmvolumes::kBlockTriangles;
    std::vector<Search> searches(lanes);
    std::deque<std::future<Block>> pending;
    std::size_t launched = 0;
    const auto launch = [&] {
        const std::size_t first = launched * kxdtmvolumes::kBlockTriangles;
        const std::size_t last = std::min(first + kxdtmvolumes::kBlockTriangles, earlier.size());
        Search& search = searches[launched % lanes];
        const auto clip = [this, &earlier, &points, &firstRows, &search, first, last] {
            Block block;
            ClipBlock(earlier, first, last, points, firstRows, search, block);
            return block;
        };
        ++launched;
        if (workers > 1) {
            try {
                pending.push_back(std::async(std::launch::async, clip));
                return;
            } catch (const std::system_error&) {
                // No thread to be had: the block is clipped when it is taken.
            }
        }
        pending.push_back(std::async(std::launch::deferred, clip));
    };
    while (launched < blocks && launched < lanes)
        launch();
    std::size_t pass = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const Block block = pending.front().get();
        pending.pop_front();
        if (launched < blocks)
            launch();
        for (std::size_t k = 0; k < block.earlier.size(); ++k, ++pass) {
            m_current = KxDtmVolumeTotals();
            if (m_pListener)
                m_pListener->BeginEarlier(earlier[pass].p, earlier[pass].running);
            for (std::size_t i = block.first[k]; i < block.first[k + 1]; ++i) {
                // A stopped overlay keeps the totals of the triangles before this one, and the records so far.
                if (!Record(block.pairs[i], block.bytes, feedback, file)) {
                    Flush(file);
                    return -1;
                }
            }
            AddToTotals(m_current);
            if (m_pListener)
                m_pListener->EndEarlier(block.earlier[k], m_current);
            if (!feedback.Progress(100.0 * static_cast<double>(pass + 1) / static_cast<double>(earlier.size()))) {
                Flush(file);
                return 0;
            }
        }
        // The block's bytes go with it.
        if (!Flush(file))
            return -1;
    }
    return 1;
}

std::int64_t KxDtmVolumes::ColumnOf(double x) const
{
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - m_originX) / m_cellSize)), 0,
                                    m_columns - 1);
}

std::int64_t KxDtmVolumes::GridRowOf(double y) const
{
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - m_originY) / m_cellSize)), 0, m_rows - 1);
}

std::int64_t KxDtmVolumes::CellOf(double x, double y) const
{
    return ColumnOf(x) * m_rows + GridRowOf(y);
}

bool KxDtmVolumes::ReadRecords(std::vector<KxDtmOverlap>& records) const
{
    records.clear();
    return ForEachRecord([&records](const KxDtmOverlap& overlap) {
        records.push_back(overlap);
        return true;
    });
}

bool KxDtmVolumes::ForEachRecord(const std::function<bool(const KxDtmOverlap&)>& visit) const
{
    QFile file(m_scratchPath);
    if (m_scratchPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        KxDtmOverlap overlap;
        std::int64_t head[2];
        if (file.read(reinterpret_cast<char*>(head), sizeof head) != sizeof head)
            return false;
        const std::int64_t vertices = head[1] >= 1 ? head[1] : head[0];
        if (head[0] < 0 || head[1] < 0 || vertices > KxDtmOverlap::kCapacity)
            return false;
        overlap.count = static_cast<int>(head[0]);
        overlap.split = static_cast<int>(head[1]);
        for (std::int64_t i = 0; i < vertices; ++i) {
            double vertex[4];
            if (file.read(reinterpret_cast<char*>(vertex), sizeof vertex) != sizeof vertex)
                return false;
            overlap.x[i] = vertex[0];
            overlap.y[i] = vertex[1];
            overlap.value[i] = vertex[2];
            overlap.rank[i] = static_cast<std::int64_t>(vertex[3]);
        }
        if (!visit(overlap))
            return true;
    }
    return true;
}
