#pragma once
// The slab of the planarity tests: 6 x 5 points with known deviations, a competitor nearer to one node and a
// candidate that is not ticked, read with the expected values from data/objects3d/planarity.out, which
// planarity_reference.py (numpy) prints.

#include "KxO3DOracle.h"
#include "objects3d/KxO3DPlanarity.h"

#include <QString>

#include <vector>

namespace kxo3dplanarityslab
{
inline const QString kOracleFile = QStringLiteral("objects3d/planarity.out");

inline std::vector<double> Expected(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kOracleFile);
}

struct Slab
{
    std::vector<double> x, y, z;
    std::vector<int> control;

    Slab()
    {
        for (int i = 0;; ++i) {
            const std::vector<double> p = Expected(QStringLiteral("P%1").arg(i));
            if (p.size() != 4) break;
            x.push_back(p[0]);
            y.push_back(p[1]);
            z.push_back(p[2]);
            control.push_back(int(p[3]));
        }
    }
    KxO3DPlanarity Check() const
    {
        return KxO3DPlanarity(x.data(), y.data(), z.data(), control.data(), std::int64_t(x.size()));
    }
};

/// The origin and the direction point of the slab's grid, and its spacings (m).
constexpr std::int64_t kSlabOrigin = 0, kSlabDirection = 5;
constexpr double kSlabSpacing = 2.0;
} // namespace kxo3dplanarityslab
