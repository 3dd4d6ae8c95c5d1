#pragma once
// KxSpatialParams: the spatial transformation by given parameters - a shift and a full 3x3 matrix, typed element
// by element or built from a scale and three single rotations - and the checks before it is applied to a project.
//
// Parameters in the twelve-value order of KxTransformation (tx, ty, tz, a11, a12, a21, a22, a33, a13, a23, a31, a32;
// shifts in m): east x' = tx + a11·x + a12·y + a13·z, north y' = ty + a21·x + a22·y + a23·z,
// height z' = tz + a31·x + a32·y + a33·z. Matrices are 3x3 row by row. Angles in gon; axes 1 X (east), 2 Y (north),
// 3 Z (height), as KxTransformation::BuildRotMatrix takes them.

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;

/// One single rotation of the rotation view.
struct KxSingleRotation
{
    double angle = 0.0; ///< gon
    int axis = 3;       ///< 1 X, 2 Y, 3 Z
};

class KxSpatialParams
{
public:
    static constexpr int kParamCount = 12;

    /// The twelve parameters of the shift (m) and the whole matrix.
    static void FromMatrix(const double shift[3], const double matrix[9], double params[kParamCount]);
    /// The matrix of the parameters, row by row.
    static void ToMatrix(const double params[kParamCount], double matrix[9]);
    /// R = B(r0)·B(r1)·B(r2), every element multiplied by the scale.
    static void RotationMatrix(const KxSingleRotation rotations[3], double scale, double matrix[9]);
    /// The twelve parameters of the shift (m), the rotations and the scale.
    static void FromRotations(const double shift[3], const KxSingleRotation rotations[3], double scale,
                              double params[kParamCount]);
    /// 1 when the absolute determinant of the matrix exceeds 1e-7 (NaN-safe).
    static int IsValid(const double params[kParamCount]);
    /// 1 when the matrix couples plane and height (|a13| + |a23| + |a31| + |a32| > 1e-8).
    static int IsCoupled(const double params[kParamCount]);
    /// Splits the matrix into the scale det^(1/3) and rotations about Z, Y and X; the messages of
    /// KxTransformation::SplitMatrix (no or negative determinant, a recomposed matrix that differs) go through the
    /// feedback. 1, or 0 with rotations and scale unchanged.
    static int Split(const double params[kParamCount], KxSingleRotation rotations[3], double* scale,
                     KxFeedback& feedback);
    /// The caption of a rotation button: "R&" and the axis letter (1 X, 2 Y, 3 Z) and "...".
    static QString RotationCaption(int axis);
    /// The point transformed by all parameters (m).
    static void TransPoint(const double params[kParamCount], const double in[3], double out[3]);

    /// Before a coupled matrix is applied: the chosen points must have position and height. None chosen or none
    /// with both, message 23062 and 0; only some, question 23063 (chosen, with both) and 1 only for "&Ja"; all, 1.
    static int Accept3DPoints(const KxProject& project, const std::vector<std::int64_t>& points, KxFeedback& feedback);
    /// The chosen points whose validity has position and height.
    static std::int64_t Count3DPoints(const KxProject& project, const std::vector<std::int64_t>& points);
};
