#pragma once
// KxContourFormParams: the parameters of the curved terrain surface as the contour option sheet keeps them (texts
// as typed, stored in section "PlanContourDialog") and the eight form parameters derived from them for the terrain
// model's contour, height-step and shading operations:
//
//     slot 0 sub-triangles per triangle side (PAR1, 1 ... 100)   slot 4 minimal point distance of traced lines 1e-5
//     slot 1 smoothing factor (PAR2, 0 ... 1)                    slot 5 minimal sagitta in m (PAR6, as typed)
//     slot 2 curvature factor (PAR3, 0 ... 1)                    slot 6 breaklines considered (PAR7, 1 or 0)
//     slot 3 weight of invisible triangles (PAR4, 0 ... 1)       slot 7 contours drawn from this length in m (MINLEN, >= 0)
//
// Numbers are read as GetDouble reads them with a decimal comma allowed; a text without a number counts 0. There
// is no key PAR5.

#include <QString>
#include <array>

struct KxContourFormParams
{
    static constexpr int kCount = 8;
    /// Slot 4: the fixed minimal point distance (m) of traced lines.
    static constexpr double kMinPointDistance = 0.00001;

    QString subTriangles = QStringLiteral("20");   ///< PAR1
    QString smoothing = QStringLiteral("1");       ///< PAR2
    QString curvature = QStringLiteral("0.8");     ///< PAR3
    QString invisibleWeight = QStringLiteral("0"); ///< PAR4
    QString minSagitta = QStringLiteral("0.002");  ///< PAR6 (m)
    int breaklines = 0;                            ///< PAR7
    QString minLength = QStringLiteral("0.0");     ///< MINLEN (m)

    /// The eight form parameters of the texts, clamped as the table above says.
    std::array<double, kCount> Derive() const;
};
