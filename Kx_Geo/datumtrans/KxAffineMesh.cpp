/*
 * Carries a point from one projected system to the other through the affine map of a single
 * triangle. Transform first tries the cached triangles of its direction and only when none holds
 * the point lets Scan walk the mesh file, which is read anew each time. For each candidate the
 * point is moved into that triangle's strip before it is tested, since the edges and coefficients
 * hold only there. The chosen map gives a result in the triangle's output strip, which is finally
 * moved to the zone of the output datum. OpenMeshFile must have succeeded first, as it sets the
 * path and empties both caches.
 */
#include "datumtrans/KxAffineMesh.h"

#include "datumtrans/KxTransDatum.h"
#include "files/KxFolders.h"
#include "refsys/KxOldRefSysFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <cmath>

namespace
{
constexpr std::size_t kMeshCacheSlots = 4;
constexpr double kMeshWarnDistance = 10000.0;
constexpr double kMeshRefuseDistance = 100000.0;

// The strip number is the millions digit of the easting: 4 512 345 gives 4. The cast cuts off
// toward zero.
int MeshStripOf(double east)
{
    return static_cast<int>(east / 1e6);
}

struct MeshVertex
{
    // The last two are not properties of the vertex: the six coefficients of the triangle are
    // spread in pairs over its three lines.
    double sourceEast, sourceNorth, targetEast, targetNorth, first, second;
};

MeshVertex MeshVertexOfLine(const QString& line, int length)
{
    const QString text = line.left(length);
    return {GetDouble(text, 0, 12, 1),  GetDouble(text, 12, 11, 1), GetDouble(text, 23, 12, 1),
            GetDouble(text, 35, 11, 1), GetDouble(text, 46, 13, 1), GetDouble(text, 59, 13, 1)};
}
} // namespace

KxAffineMesh::KxAffineMesh(const QString& definition, KxFolders* folders, KxFeedback* feedback)
    : KxDatumTrans(feedback, folders)
{
    // The definition supplies the bare file name that the search needs, so it is read first. If
    // the search fails, the kind stays kUnusable and IsValid answers false.
    ReadFileDefinition(definition);
    if (OpenMeshFile(m_fileName))
        m_kind = kAffineMesh;
}

bool KxAffineMesh::OpenMeshFile(const QString& fileName)
{
    KxFolders* folders = Folders();
    if (!folders)
        return false;
    int index = -1;
    // Only the file name is searched; a directory in the definition is dropped. Until the search
    // succeeds, the former path and caches stay as they were.
    const QString path = folders->SearchDatFile(QFileInfo(fileName).fileName(), 1, 1, &index);
    if (path.isEmpty()) {
        Error(24930, fileName, m_name);
        return false;
    }
    m_fileName = path;
    // Cached triangles belong to the former file and would otherwise still be chosen for points of
    // the new one.
    m_cache[0].clear();
    m_cache[1].clear();
    return true;
}

void KxAffineMesh::Scan(const QStringList& lines, bool forward, const std::function<bool(const Triangle&)>& visit)
{
    // Steps over the separator without looking at it, and the last record needs none: seven lines
    // give two triangles.
    for (qsizetype at = 0; at + 2 < lines.size(); at += 4) {
        if (lines[at].isEmpty() || lines[at + 1].isEmpty() || lines[at + 2].isEmpty())
            return;
        const MeshVertex v[3] = {MeshVertexOfLine(lines[at], 77), MeshVertexOfLine(lines[at + 1], 72),
                                 MeshVertexOfLine(lines[at + 2], 72)};
        Triangle t;
        const auto east = [forward](const MeshVertex& m) { return forward ? m.sourceEast : m.targetEast; };
        const auto north = [forward](const MeshVertex& m) { return forward ? m.sourceNorth : m.targetNorth; };
        t.east = east(v[0]);
        t.north = north(v[0]);
        t.d2e = east(v[1]) - t.east;
        t.d2n = north(v[1]) - t.north;
        t.d3e = east(v[2]) - t.east;
        t.d3n = north(v[2]) - t.north;
        t.inStrip = MeshStripOf(forward ? v[0].sourceEast : v[0].targetEast);
        t.outStrip = MeshStripOf(forward ? v[0].targetEast : v[0].sourceEast);
        t.name = lines[at].mid(73, 4);
        const std::array<double, 6> k = {v[0].first, v[0].second, v[1].first, v[1].second, v[2].first, v[2].second};
        t.k = k;
        if (!forward) {
            // Inverts the map for the way back, with the linear part and the constants solved
            // together. For k = {2, 4, 0, 0, 10, 20} the determinant is 8 and the result {0.5,
            // 0.25, 0, 0, -5, -5}, so N' = 2N + 10 becomes N = 0.5N' - 5.
            const double det = k[1] * k[0] - k[3] * k[2];
            t.k = {k[1] / det, k[0] / det, -k[2] / det, -k[3] / det, (k[5] * k[2] - k[4] * k[1]) / det,
                   (k[4] * k[3] - k[5] * k[0]) / det};
        }
        if (!visit(t))
            return;
    }
}

bool KxAffineMesh::IsInside(const Triangle& t, double east, double north)
{
    const double det = t.d2e * t.d3n - t.d3e * t.d2n;
    // Written as a negation so that a NaN determinant is turned away together with a triangle of
    // no area.
    if (!(std::fabs(det) > 0.0))
        return false;
    const double pe = east - t.east, pn = north - t.north;
    const double u = (pe * t.d3n - pn * t.d3e) / det;
    const double v = (pn * t.d2e - pe * t.d2n) / det;
    // With edges (100, 0) and (0, 100), the offset (50, 50.5) gives a sum of 1.005 and still
    // counts as inside; (60, 60) gives 1.2 and does not.
    return u >= -0.01 && v >= -0.01 && u + v <= 1.01;
}

double KxAffineMesh::DistanceTo(const Triangle& t, double east, double north)
{
    const double ce = t.east + 0.6666667 * (t.d2e + t.d3e), cn = t.north + 0.6666667 * (t.d2n + t.d3n);
    return std::hypot(east - ce, north - cn);
}

void KxAffineMesh::Apply(const Triangle& t, double east, double north, double& outEast, double& outNorth)
{
    // The coefficients work on eastings without the strip millions, so these are taken off here
    // and those of the output strip added at the end.
    const double e = east - t.inStrip * 1e6;
    outNorth = t.k[0] * north + t.k[2] * e + t.k[4];
    outEast = t.k[1] * e + t.k[3] * north + t.k[5] + t.outStrip * 1e6;
}

void KxAffineMesh::MoveToStrip(int a, KxTransDatum& datum, double& east, double& north)
{
    const int b = MeshStripOf(east);
    if (a == b)
        return;
    double local[2] = {east - (b * 1e6 + 500000.0), north}, geo[2] = {0, 0};
    datum.ConformalToGeo(local, geo, 2);
    // The longitude counts from the middle of the strip, so changing strips shifts it by whole
    // strip widths. With a width of 3, a point at 1.6 in strip 3 lies at -1.4 in strip 4.
    geo[0] += (b - a) * datum.GetStripWidth();
    datum.ConformalToGeo(local, geo, -2);
    east = a * 1e6 + 500000.0 + local[0];
    north = local[1];
}

// Once four triangles are held, only the last slot is replaced; the first three stay until a mesh
// file is opened again. Growing the vector may move its elements, so pointers into the cache must
// not be used after this call.
void KxAffineMesh::TakeIntoCache(std::vector<Triangle>& cache, const Triangle& t)
{
    if (cache.size() < kMeshCacheSlots)
        cache.push_back(t);
    else
        cache.back() = t;
}

int KxAffineMesh::Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                            const TraceSink&)
{
    double* in = forward ? pointA : pointB;
    double* out = forward ? pointB : pointA;
    KxTransDatum& inDatum = forward ? datumA : datumB;
    KxTransDatum& outDatum = forward ? datumB : datumA;
    // The two directions keep separate caches because a triangle's edges, strips and coefficients
    // are stored in the form of one direction.
    std::vector<Triangle>& cache = m_cache[forward ? 1 : 0];
    const auto moved = [&](const Triangle& t, double& e, double& n) {
        e = in[0];
        n = in[1];
        MoveToStrip(t.inStrip, inDatum, e, n);
    };

    const Triangle* chosen = nullptr;
    Triangle fromFile;
    // Negative means that no triangle has been measured yet.
    double nearest = -1.0;
    const Triangle* nearestCached = nullptr;
    for (const Triangle& t : cache) {
        double e, n;
        moved(t, e, n);
        if (IsInside(t, e, n)) {
            chosen = &t;
            nearest = 0.0;
            break;
        }
        const double d = DistanceTo(t, e, n);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            nearestCached = &t;
        }
    }
    if (!chosen) {
        bool inside = false, fileNearer = false;
        Scan(KxOldRefSysFile::ReadLines(m_fileName), forward, [&](const Triangle& t) {
            double e, n;
            moved(t, e, n);
            if (IsInside(t, e, n)) {
                fromFile = t;
                inside = true;
                return false;
            }
            const double d = DistanceTo(t, e, n);
            // The best cached distance carries over into the scan. As only a strictly smaller one
            // wins, a cached triangle met again in the file is not stored twice.
            if (nearest < 0 || d < nearest) {
                nearest = d;
                fromFile = t;
                fileNearer = true;
            }
            return true;
        });
        if (nearest < 0 && !inside)
            return 0;
        if (inside || fileNearer) {
            TakeIntoCache(cache, fromFile);
            chosen = &cache.back();
        } else {
            chosen = nearestCached;
        }
        if (inside)
            nearest = 0.0;
    }
    // A point 50 km off is reported and still transformed; one 150 km off is reported too, but
    // then refused with the output untouched.
    if (nearest > kMeshWarnDistance)
        Error(23565, chosen->name, nearest);
    if (nearest > kMeshRefuseDistance)
        return 0;
    double e, n, outEast, outNorth;
    moved(*chosen, e, n);
    Apply(*chosen, e, n, outEast, outNorth);
    MoveToStrip(outDatum.GetZone(), outDatum, outEast, outNorth);
    out[0] = outEast;
    out[1] = outNorth;
    return 1;
}
