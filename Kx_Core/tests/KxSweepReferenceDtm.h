#pragma once
// KxSweepReferenceDtm: the plain point-by-point sweep that the whole-net build is compared with.

#include "dtm/KxDtmCore.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <cmath>
#include <cstdint>

// The sweep on the sorted table: the first triangle as the build chooses it, then every further point
// inserted by AddPoint; with middleSearch every hull is searched from the middle of its array, as the sweep
// searches a short one.
class KxSweepReferenceDtm : public KxDtmCore
{
public:
    explicit KxSweepReferenceDtm(KxPointArray* store) { m_pPoints = store; }
    ~KxSweepReferenceDtm() override = default;

    bool Build(int mode, bool middleSearch = false)
    {
        const std::int64_t n = m_pPoints->DtmSubset().GetCount();
        if (n <= 2 || !AllocLineTable(n))
            return false;
        const double tol = GetCoordTolerance();
        std::int64_t b = 2;
        while (b <= n && GetPoint(0).DistTo(GetPoint(b - 1)) < tol)
            ++b;
        std::int64_t k = b + 1;
        while (k <= n && std::fabs(GetTriangleArea(1, b, k)) < 1e-8)
            ++k;
        if (k > n)
            return false;
        const bool clockwise = GetTriangleArea(1, b, k) > 0.0;
        KxIntArray hull;
        for (const std::int64_t p : {std::int64_t(1), clockwise ? b : k, clockwise ? k : b, std::int64_t(1)})
            hull.Add(p);
        AddLine(1, b, k, 0, 0, nullptr);
        AddLine(1, k, b, 0, 0, nullptr);
        AddLine(b, k, 1, 0, 0, nullptr);
        for (std::int64_t i = 2; i <= n; ++i) {
            if (middleSearch)
                ForgetSweepHint();
            if (i != b && i != k && !AddPoint(i, &hull, mode, 0, nullptr))
                return false;
        }
        std::int64_t count = 0;
        std::int64_t* table = GetLineTable(&count);
        for (std::int64_t line = 0; line < count; ++line) {
            if (table[5 * line + 2] == 0 || table[5 * line + 3] == 0)
                table[5 * line + 4] = kOuterBorder;
        }
        return true;
    }
};
