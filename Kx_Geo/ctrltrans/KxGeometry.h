#pragma once
// KxGeometry: static plane-geometry helpers of the geodetic library. Here the weighted plane Helmert fit
// (similarity: two shifts, one scale, one rotation) on which the control-point transformations rest.

#include <vector>

class KxTransformation;
struct KxCtrlFitRecord;
struct KxCtrlPairs;

class KxGeometry
{
public:
    /// Fits east' = X + a·east + b·north, north' = Y - b·east + a·north to the active pairs (weight above
    /// 1e-6) by weighted least squares about the weighted centroids, and writes X, Y, a, b (M11 = M22 = a,
    /// M12 = b, M21 = -b) with SetHzParams; the height part stays. `scale` of 1e-8 or more is kept fixed,
    /// below it the scale is free. Fills the plan centroids (heights untouched), the RMS of the east,
    /// north and position residuals (unweighted, slot 2 untouched) and the precision: sigma0 with 2n - 3
    /// (given scale) or 2n - 4 (free) degrees of freedom (0 without any), sigma0/sqrt(sum w) for the
    /// shifts, sigma0/sqrt(sum w·r²) for the scale and the same in gon for the rotation.
    /// 1 when fitted; 0 with fewer than 2 active pairs, when the spread of the centred source points or
    /// the rotation sum is below a tenth of the distance tolerance, or when the result fails Check.
    static int CalcHelmertParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                                 KxTransformation& transformation, KxCtrlFitRecord& record);
};
