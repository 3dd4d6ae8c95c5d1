// KxDtmBase: heights read off the model, on the triangle planes or the curved surface over them.

#include "model/KxDtmBase.h"

#include <algorithm>
#include <cmath>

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

/// The surface linearly interpolated inside the cell of the n x n sub-triangulation of the triangle that holds
/// (u, v): the lower cell from its base corner (ia, ja), or the upper one from ((i+1)a, (j+1)a).
template <typename Surface>
double InSubTriangle(const Surface& surface, double n, double u, double v)
{
    const double a = 1.0 / n;
    const double i = std::floor(u / a);
    const double j = std::floor(v / a);
    const double iu = i * a;
    const double jv = j * a;
    if (u + v - iu - jv > a) {
        const double z0 = surface(iu + a, jv + a);
        const double d1 = surface(iu, jv + a) - z0;
        const double d2 = surface(iu + a, jv) - z0;
        return z0 + n * ((iu + a - u) * d1 + (jv + a - v) * d2);
    }
    const double z0 = surface(iu, jv);
    const double d1 = surface(iu + a, jv) - z0;
    const double d2 = surface(iu, jv + a) - z0;
    return z0 + n * ((u - iu) * d1 + (v - jv) * d2);
}
} // namespace kxdtmbaseelevation

int KxDtmBase::InterpolateElevation(double x, double y, double* z, double tolerance, double n, double s, double k,
                                    double g, const std::int64_t* known)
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
    for (int i = 0; i < 3; ++i)
        GetPoint(tri[i] - 1, &px[i], &py[i], &pz[i], nullptr, nullptr);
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
    int kinds[3];
    const bool neighbours = n >= 1.00001 && static_cast<int>(s + 0.9999) != 0;
    if (s == 0.0 && !neighbours) {
        // The patch has no weight in the blend: the surface is the plane, as BlendedHeight gives it.
        GetSideKinds(tri, kinds);
        *z = kxdtmbaseelevation::InSubTriangle([&](double cu, double cv) { return PlaneHeight(pz, cu, cv); }, n, u, v);
        return kinds[0] == -1 || kinds[1] == -1 || kinds[2] == -1 ? 1 : 0;
    }
    double derivatives[3][5];
    if (GetVertexDerivatives(tri, neighbours, k, g, derivatives, kinds) != 0)
        return -1;
    double patch[6][6];
    GetPatchCoefficients(tri, dx, dy, derivatives, patch);
    const auto surface = [&](double cu, double cv) { return BlendedHeight(patch, kinds, pz, s, cu, cv, ratio); };
    *z = kxdtmbaseelevation::InSubTriangle(surface, n, u, v);
    return kinds[0] == -1 || kinds[1] == -1 || kinds[2] == -1 ? 1 : 0;
}
