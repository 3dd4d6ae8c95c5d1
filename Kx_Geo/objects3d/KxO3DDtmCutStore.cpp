// KxO3DDtmCutStore: reused and new vertex points of terrain cuts, their names and the one undo step that stores them.

#include "objects3d/KxO3DDtmCutStore.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kCutStoreNameLength = 16;
constexpr unsigned kCutStorePicture = 1055;
constexpr std::uint32_t kCutStoreFull = 7;
/// The cells of a square of 4 x 4 share a group of slots: the 2 x 2 cells of a look-up mostly lie in one.
constexpr int kCutStoreSquareBits = 2;
const char* const kCutStoreModule = "O3Ddlgs";
/// How many vertices ahead of the one looked up the cell of a vertex is fetched into the cache.
constexpr std::size_t kCutStoreAhead = 8;

bool CutStoreIsPlaceholder(QChar c)
{
    return c == u'*' || c == u'#';
}
} // namespace

QString KxO3DDtmCutStore::NumberedName(const QString& pattern, std::int64_t n, bool* fits)
{
    QString name = pattern.left(kCutStoreNameLength);
    const auto first = std::find_if(name.begin(), name.end(), CutStoreIsPlaceholder);
    if (fits) *fits = true;
    if (first == name.end()) return name;
    const int ok = SetInt(n, name);
    if (fits) *fits = ok != 0;
    return name;
}

std::uint64_t KxO3DDtmCutStore::CellKey(std::int64_t column, std::int64_t row)
{
    return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint64_t>(row & 0xffffffff);
}

std::int64_t KxO3DDtmCutStore::FoundPoint(const KxPoint3D& vertex)
{
    // Of points at one place the one at the vertex's height is preferred (a point stored by an earlier run there).
    const std::int64_t found = m_store.GetNearestPoint(vertex.x, vertex.y, vertex.z, m_position, m_height, false);
    if (found < 0) return -1;
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_store.GetPoint(found, &x, &y, &z);
    if ((validity & kCutStoreFull) != kCutStoreFull || !(std::fabs(z - vertex.z) < m_height)) return -1;
    return found;
}

double KxO3DDtmCutStore::CellSize() const
{
    return std::max(2.0 * m_position, 2e-6);
}

std::uint64_t KxO3DDtmCutStore::CellHash(std::uint64_t key)
{
    return key * 0x9E3779B97F4A7C15ull;
}

std::size_t KxO3DDtmCutStore::CellHome(std::int64_t column, std::int64_t row) const
{
    // The square's hash chooses the group, the cell's place in the square its slot in the group.
    constexpr int bits = kCutStoreSquareBits;
    constexpr std::int64_t inSquare = (std::int64_t{1} << bits) - 1;
    const std::uint64_t square = CellHash(CellKey(column >> bits, row >> bits));
    const auto place = static_cast<std::size_t>((column & inSquare) << bits | (row & inSquare));
    // The table has at least 64 slots: the group number takes the top bits of the hash that the place leaves.
    return static_cast<std::size_t>(square >> (64 - (m_cellBits - 2 * bits))) << (2 * bits) | place;
}

std::uint32_t KxO3DDtmCutStore::CellMark(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash >> 16);
}

std::int64_t KxO3DDtmCutStore::FoundNewPoint(const Plan& plan, const KxPoint3D& vertex) const
{
    if (m_cellCount == 0) return -1;
    const double cell = CellSize();
    // The circle of the tolerance, a little wider than the rounding of the positions could make it.
    const double reach = m_position * (1.0 + 1e-6) + 1e-12 * (std::fabs(vertex.x) + std::fabs(vertex.y));
    const auto firstColumn = static_cast<std::int64_t>(std::floor((vertex.x - reach) / cell));
    const auto lastColumn = static_cast<std::int64_t>(std::floor((vertex.x + reach) / cell));
    const auto firstRow = static_cast<std::int64_t>(std::floor((vertex.y - reach) / cell));
    const auto lastRow = static_cast<std::int64_t>(std::floor((vertex.y + reach) / cell));
    if (!AnySquareTaken(firstColumn, lastColumn, firstRow, lastRow)) return -1;
    const std::size_t mask = m_cells.size() - 1;
    std::int64_t best = -1;
    double bestDistance = m_position;
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            const std::uint32_t mark = CellMark(CellHash(CellKey(column, row)));
            for (std::size_t slot = CellHome(column, row); m_cells[slot].point != kFreeSlot;
                 slot = (slot + 1) & mask) {
                // A point of another cell with the same mark is only looked at once more: it is a candidate
                // like any other, so the answer stays the nearest within the tolerance.
                if (m_cells[slot].mark != mark) continue;
                const std::int64_t k = m_cells[slot].point;
                const KxPoint3D& p = NewPosition(plan, k);
                const double distance = std::hypot(p.x - vertex.x, p.y - vertex.y);
                if (distance > bestDistance || (distance == bestDistance && best >= 0 && k > best)) continue;
                if (!(std::fabs(p.z - vertex.z) < m_height)) continue;
                best = k;
                bestDistance = distance;
            }
        }
    return best;
}

void KxO3DDtmCutStore::EnterCell(const KxPoint3D& point, std::int64_t k)
{
    const double cell = CellSize();
    const auto column = static_cast<std::int64_t>(std::floor(point.x / cell));
    const auto row = static_cast<std::int64_t>(std::floor(point.y / cell));
    std::size_t slot = CellHome(column, row);
    while (m_cells[slot].point != kFreeSlot)
        slot = (slot + 1) & (m_cells.size() - 1);
    m_cells[slot] = {CellMark(CellHash(CellKey(column, row))), static_cast<std::uint32_t>(k)};
    const std::uint64_t bit = SquareBit(column, row);
    m_squares[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    ++m_cellCount;
}

std::uint64_t KxO3DDtmCutStore::SquareBit(std::int64_t column, std::int64_t row) const
{
    // Four bits of the square table for each slot of the cell table: its top bits of the square's hash.
    constexpr int bits = kCutStoreSquareBits;
    return CellHash(CellKey(column >> bits, row >> bits)) >> (64 - (m_cellBits + 2));
}

bool KxO3DDtmCutStore::AnySquareTaken(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                                      std::int64_t lastRow) const
{
    constexpr int bits = kCutStoreSquareBits;
    for (std::int64_t column = firstColumn >> bits; column <= lastColumn >> bits; ++column)
        for (std::int64_t row = firstRow >> bits; row <= lastRow >> bits; ++row) {
            const std::uint64_t bit = SquareBit(column << bits, row << bits);
            if (m_squares[bit >> 6] >> (bit & 63) & 1) return true;
        }
    return false;
}

void KxO3DDtmCutStore::PrefetchCell(const KxPoint3D& point) const
{
    // The cells of a run's vertices lie all over the table: fetched ahead, the look-up and the entry of a new
    // point find them in the cache instead of waiting for each in turn.
    const double cell = CellSize();
    const auto column = static_cast<std::int64_t>(std::floor(point.x / cell));
    const auto row = static_cast<std::int64_t>(std::floor(point.y / cell));
    __builtin_prefetch(&m_cells[CellHome(column, row)], 1);
}

const KxPoint3D& KxO3DDtmCutStore::NewPosition(const Plan& plan, std::int64_t k)
{
    return plan.points.empty() ? plan.taskPoints[std::size_t(k)].point : plan.points[std::size_t(k)].point;
}

void KxO3DDtmCutStore::ResetCells(std::size_t vertexCount)
{
    // At most one new point per vertex, at most half of the slots taken.
    m_cellBits = 6;
    while ((std::size_t{1} << m_cellBits) < 2 * vertexCount)
        ++m_cellBits;
    m_cells = KxLargeMemory::Filled(std::size_t{1} << m_cellBits, CellEntry{});
    m_squares.assign((std::size_t{1} << (m_cellBits + 2)) / 64, 0);
    m_cellCount = 0;
}

bool KxO3DDtmCutStore::NameNewPoint(const QString& cut, bool numbered, std::int64_t number, QString& name)
{
    char16_t buffer[kCutStoreNameLength + 1] = {};
    std::copy(cut.utf16(), cut.utf16() + cut.size(), buffer);
    const bool fits = !numbered || SetInt(number, buffer) != 0;
    name = QString(reinterpret_cast<const QChar*>(buffer), cut.size());
    return fits;
}

bool KxO3DDtmCutStore::MakePlan(const std::vector<KxO3DCutGroup>& groups, bool shareNew, Plan& plan)
{
    return MakePlanOf(groups, shareNew, false, plan);
}

bool KxO3DDtmCutStore::MakePlanOf(const std::vector<KxO3DCutGroup>& groups, bool shareNew, bool forStoring,
                                  Plan& plan)
{
    plan = Plan{};
    // Room for a new point per vertex, so that a million of them are not moved while the list grows; the lists of
    // a large run lie on large pages, which their first writes fault in a few steps instead of page by page.
    std::size_t vertexCount = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group)
            vertexCount += line.vertices.size();
    if (forStoring)
        KxLargeMemory::Reserve(plan.taskPoints, vertexCount);
    else
        KxLargeMemory::Reserve(plan.points, vertexCount);
    std::int64_t made = 0;
    ResetCells(shareNew ? vertexCount : 0);
    for (const KxO3DCutGroup& group : groups) {
        std::int64_t number = 0;
        for (const KxO3DCutLine& line : group) {
            const QString cut = line.pattern.left(kCutStoreNameLength);
            const bool numbered = std::any_of(cut.begin(), cut.end(), CutStoreIsPlaceholder);
            std::vector<std::int64_t>& vertices = plan.vertices.emplace_back();
            vertices.reserve(line.vertices.size());
            for (std::size_t v = 0; v < line.vertices.size(); ++v) {
                const KxPoint3D& vertex = line.vertices[v];
                if (shareNew && v + kCutStoreAhead < line.vertices.size())
                    PrefetchCell(line.vertices[v + kCutStoreAhead]);
                if (const std::int64_t found = FoundPoint(vertex); found >= 0) {
                    vertices.push_back(found);
                    continue;
                }
                if (const std::int64_t planned = shareNew ? FoundNewPoint(plan, vertex) : -1; planned >= 0) {
                    vertices.push_back(-(planned + 1));
                    continue;
                }
                QString name;
                const bool fits = NameNewPoint(cut, numbered, ++number, name);
                if (!fits && plan.tooLong.isEmpty()) {
                    plan.tooLong = cut;
                    plan.neededLength = int(cut.size()) + int(QString::number(number).size()) -
                                        int(std::count_if(cut.begin(), cut.end(), CutStoreIsPlaceholder));
                }
                if (forStoring)
                    plan.taskPoints.push_back({std::move(name), vertex, kCutStoreFull, nullptr});
                else
                    plan.points.push_back({std::move(name), vertex});
                if (shareNew) EnterCell(vertex, made);
                vertices.push_back(-(++made));
            }
        }
    }
    return plan.tooLong.isEmpty();
}

QString KxO3DDtmCutStore::VertexName(const Plan& plan, std::int64_t vertex) const
{
    if (vertex < 0) return plan.points[std::size_t(-vertex - 1)].name;
    char16_t name[kCutStoreNameLength + 1] = {};
    m_store.GetPoint(vertex, name);
    return QString::fromUtf16(name).trimmed();
}

std::int64_t KxO3DDtmCutStore::Store(KxProject& project, const std::vector<KxO3DCutGroup>& groups,
                                     const tag_OBJINFO& info, unsigned helpId, KxFeedback& feedback)
{
    Plan plan;
    if (!MakePlanOf(groups, true, true, plan)) {
        feedback.Ask(QString::fromLatin1(kCutStoreModule), helpId, kCutStorePicture, 0, kNamesTooLong,
                     plan.neededLength, int(plan.tooLong.size()));
        return -1;
    }
    // A pattern whose names the point store refuses ("?", blanks) stops the run before anything changes.
    QSet<QString> checked;
    std::size_t planned = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group) {
            const std::vector<std::int64_t>& vertices = plan.vertices[planned++];
            const bool makesPoints =
                std::any_of(vertices.begin(), vertices.end(), [](std::int64_t v) { return v < 0; });
            if (!makesPoints || checked.contains(line.pattern)) continue;
            checked.insert(line.pattern);
            if (!KxPointArray::CheckName(NumberedName(line.pattern, 1, nullptr), 1, feedback)) return -1;
        }
    // The plan's new points are the task points themselves, which the look-ups below read.
    std::vector<KxProject::TaskPoint>& points = plan.taskPoints;
    for (KxProject::TaskPoint& p : points)
        p.info = &info;
    project.LockEdit(0);
    project.StartUndoGroup(std::int64_t(points.size() + plan.vertices.size()), 0);
    int mode = 0;
    const std::size_t added = project.AddTaskPoints(points, &mode, feedback);
    // A new point is found again by its name at its place (the store may hold the name elsewhere as well).
    std::vector<std::int64_t> indices(added, -1);
    for (std::size_t k = 0; k < added; ++k) {
        const KxProject::TaskPoint& p = points[k];
        indices[k] = m_store.GetIndex(reinterpret_cast<const char16_t*>(p.name.utf16()), p.point.x, p.point.y,
                                      p.point.z, kCutStoreFull);
    }
    std::int64_t lines = 0;
    std::size_t at = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group) {
            const std::vector<std::int64_t>& planned = plan.vertices[at++];
            std::vector<std::int64_t> entries;
            entries.reserve(planned.size());
            for (const std::int64_t v : planned) {
                const std::int64_t index =
                    v >= 0 ? v : (std::size_t(-v - 1) < added ? indices[std::size_t(-v - 1)] : -1);
                if (index >= 0) entries.push_back(index);
            }
            if (project.AddNamedTaskPolyline(line.name.left(kCutStoreNameLength), entries.data(),
                                             std::int64_t(entries.size()), info) >= 0)
                ++lines;
        }
    project.CloseUndoGroup();
    return lines;
}
