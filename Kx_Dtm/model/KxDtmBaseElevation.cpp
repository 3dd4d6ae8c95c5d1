// KxDtmBase: heights read off the plane triangles of the model.

#include "model/KxDtmBase.h"

#include <algorithm>

namespace kxdtmbaseelevation
{
/// The element at (x, y): tolerances grow tenfold from 1e-6 m while below 0.05 m; false when none holds it.
bool FindElement(KxDtmBase& model, double x, double y, std::int64_t hit[3])
{
    for (double tolerance = 1e-6; tolerance < 0.05; tolerance *= 10.0) {
        model.GetTriangle(x, y, hit, tolerance);
        if (hit[0] != 0)
            return true;
    }
    return false;
}
} // namespace kxdtmbaseelevation

int KxDtmBase::InterpolateElevation(double x, double y, double* z, double tolerance, const std::int64_t* known)
{
    if (m_nLineCount < 3)
        return -2;
    *z = 0.0;
    std::int64_t tri[3] = {0, 0, 0};
    if (known)
        std::copy(known, known + 3, tri);
    else if (!kxdtmbaseelevation::FindElement(*this, x, y, tri))
        return -2;
    if (tri[0] == 0)
        return -2;
    if (tri[1] == 0) {
        double px = 0.0;
        double py = 0.0;
        GetPoint(tri[0] - 1, &px, &py, z, nullptr, nullptr);
        return GetLineIndex(tri[0]) != 0 && IsInvisiblePoint(tri[0]) == 0 ? 0 : 1;
    }
    if (tri[2] == 0) {
        const std::int64_t line = GetLineIndex(tri[0], tri[1]);
        if (line == 0)
            return -2;
        const std::int64_t* row = Row(line - 1);
        tri[2] = row[2];
        if (row[3] != 0 && (row[2] == 0 || IsInvisibleTriangle(tri[0], tri[1], row[2]) > 0))
            tri[2] = row[3];
        if (tri[2] == 0)
            return -1;
    }
    double dx[2];
    double dy[2];
    double len[2];
    double ratio = 0.0;
    if (CalcTriangle(tolerance, tri, dx, dy, len, &ratio) != 0)
        return -1;
    double px[3];
    double py[3];
    double pz[3];
    for (int k = 0; k < 3; ++k)
        GetPoint(tri[k] - 1, &px[k], &py[k], &pz[k], nullptr, nullptr);
    const double t = (py[1] - py[2]) * (px[0] - px[2]) - (py[0] - py[2]) * (px[1] - px[2]);
    double u = ((py[1] - py[2]) * (x - px[2]) - (px[1] - px[2]) * (y - py[2])) / t;
    double v = ((px[0] - px[2]) * (y - py[2]) - (py[0] - py[2]) * (x - px[2])) / t;
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    if (u + v > 1.0) {
        const double sum = u + v;
        u /= sum;
        v /= sum;
    }
    *z = pz[2] + u * (pz[0] - pz[2]) + v * (pz[1] - pz[2]);
    return IsInvisibleTriangle(tri[0], tri[1], tri[2]) > 0 ? 1 : 0;
}
