#include "nas/KxNASRead.h"

#include "geometry/KxRect.h"

namespace
{
constexpr double kNASReadUnset = 1e100;
} // namespace

int KxNASRead::CheckExtents(double x, double y, const KxRect* area)
{
    if (x == kNASReadUnset || y == kNASReadUnset) return 0;
    if (!area || area->IsRectEmpty()) return 1;
    return area->PtInRect(x, y) ? 1 : 0;
}

int KxNASRead::CheckExtents(const double* xs, const double* ys, std::int64_t count, const KxRect* area)
{
    if (count <= 0) return 0;
    for (std::int64_t i = 0; i < count; ++i)
        if (xs[i] == kNASReadUnset || ys[i] == kNASReadUnset) return 0;
    for (std::int64_t i = 0; i < count; ++i)
        if (CheckExtents(xs[i], ys[i], area)) return 1;
    return 0;
}
