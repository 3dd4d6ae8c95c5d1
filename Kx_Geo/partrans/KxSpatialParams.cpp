// KxSpatialParams: the spatial matrix from single rotations and back, and the 3D check of the chosen points.

#include "partrans/KxSpatialParams.h"

#include "api/KxProject.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxspatialparams
{
using T = KxTransformation;

/// The strings of the message without 3D points and of the question when only some points are 3D.
constexpr unsigned kNo3DText = 22490;
constexpr unsigned kSome3DText = 22491;

// Maps a matrix stored row by row to the parameter indices: entry 3·r + c is row r, column c.
// FromMatrix and ToMatrix both go through this table, which makes them exact inverses, and
// TransPoint relies on the same layout.
constexpr int kMatrixOrder[9] = {T::kA11, T::kA12, T::kA13, T::kA21, T::kA22, T::kA23, T::kA31, T::kA32, T::kA33};

QString Module()
{
    return QStringLiteral("ParamDlg");
}

bool Is3D(std::uint32_t validity)
{
    // All three coordinate bits must be set; other bits of the validity are ignored.
    return (validity & 7) == 7;
}
} // namespace kxspatialparams

KXW_REGISTER_RESOURCES(KxSpatialParams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxspatialparams::kNo3DText,
                QStringLiteral("Es wurden keine Punkte mit 3D-Koordinaten gefunden."));
    // The first number is the count of chosen points and the second the count of 3D points;
    // Accept3DPoints passes them in this order.
    r.AddString(module, kxspatialparams::kSome3DText,
                QString::fromUtf8("Von den %Id ausgewählten Punkten haben nur %Id 3D-Koordinaten, die transformiert "
                                  "werden können.\n\nWollen Sie die Transformation trotzdem durchführen?|&Ja|&Nein"));
}

void KxSpatialParams::FromMatrix(const double shift[3], const double matrix[9], double params[kParamCount])
{
    // Together with the nine matrix entries this sets all twelve parameters, so the caller need
    // not initialise the array.
    params[KxTransformation::kTx] = shift[0];
    params[KxTransformation::kTy] = shift[1];
    params[KxTransformation::kTz] = shift[2];
    for (int i = 0; i < 9; ++i)
        params[kxspatialparams::kMatrixOrder[i]] = matrix[i];
}

void KxSpatialParams::ToMatrix(const double params[kParamCount], double matrix[9])
{
    for (int i = 0; i < 9; ++i)
        matrix[i] = params[kxspatialparams::kMatrixOrder[i]];
}

void KxSpatialParams::RotationMatrix(const KxSingleRotation rotations[3], double scale, double matrix[9])
{
    double b0[9], b1[9], b2[9], b01[9];
    KxTransformation::BuildRotMatrix(rotations[0].angle, rotations[0].axis, b0);
    KxTransformation::BuildRotMatrix(rotations[1].angle, rotations[1].axis, b1);
    KxTransformation::BuildRotMatrix(rotations[2].angle, rotations[2].axis, b2);
    // The product is b0·b1·b2. Matrix multiplication does not commute, so exchanging two rotations
    // generally gives a different matrix.
    KxTransformation::MulMatrix(b0, b1, b01);
    KxTransformation::MulMatrix(b01, b2, matrix);
    // One scale for all nine entries, so the result is a uniformly scaled rotation.
    for (int i = 0; i < 9; ++i)
        matrix[i] *= scale;
}

void KxSpatialParams::FromRotations(const double shift[3], const KxSingleRotation rotations[3], double scale,
                                    double params[kParamCount])
{
    double matrix[9];
    RotationMatrix(rotations, scale, matrix);
    FromMatrix(shift, matrix, params);
}

int KxSpatialParams::IsValid(const double params[kParamCount])
{
    // A NaN determinant compares false and is refused with the singular ones.
    return KxTransformation::Check(params, 4);
}

int KxSpatialParams::IsCoupled(const double params[kParamCount])
{
    // These four entries are the ones that mix height with the plan coordinates; a33 alone only
    // scales the height and does not count. The sum is compared, not each entry: three entries of
    // 5e-9 add up to 1.5e-8 and count as coupled.
    const double sum = std::fabs(params[KxTransformation::kA13]) + std::fabs(params[KxTransformation::kA23]) +
                       std::fabs(params[KxTransformation::kA31]) + std::fabs(params[KxTransformation::kA32]);
    return sum > 1e-8 ? 1 : 0;
}

int KxSpatialParams::Split(const double params[kParamCount], KxSingleRotation rotations[3], double* scale,
                           KxFeedback& feedback)
{
    // Works on a local transformation, so the caller's parameters are only read.
    KxTransformation transformation;
    transformation.SetParams(params, kParamCount);
    double angles[3] = {0.0, 0.0, 0.0};
    int axes[3] = {3, 2, 1};
    double factor = 1.0;
    // On failure the method leaves before writing, so rotations and scale keep their previous
    // values.
    if (!transformation.SplitMatrix(angles, axes, &factor, 1, feedback)) return 0;
    for (int i = 0; i < 3; ++i)
        rotations[i] = KxSingleRotation{angles[i], axes[i]};
    *scale = factor;
    return 1;
}

QString KxSpatialParams::RotationCaption(int axis)
{
    const QStringList letters = QStringLiteral("X|Y|Z").split(QLatin1Char('|'));
    // Axes outside 1 to 3 are clamped, which keeps the index inside the list: 0 gives X and 5
    // gives Z. Axis 2 yields "R&Y...", where the ampersand marks the shortcut letter.
    const int index = std::clamp(axis, 1, 3) - 1;
    return QStringLiteral("R&") + letters[index] + QStringLiteral("...");
}

void KxSpatialParams::TransPoint(const double params[kParamCount], const double in[3], double out[3])
{
    double m[9];
    ToMatrix(params, m);
    const double shift[3] = {params[KxTransformation::kTx], params[KxTransformation::kTy],
                             params[KxTransformation::kTz]};
    // All of in is read again for each row, so out must not be the same array as in; otherwise the
    // second row would already use the new first coordinate.
    for (int r = 0; r < 3; ++r)
        out[r] = shift[r] + m[3 * r] * in[0] + m[3 * r + 1] * in[1] + m[3 * r + 2] * in[2];
}

std::int64_t KxSpatialParams::Count3DPoints(const KxProject& project, const std::vector<std::int64_t>& points)
{
    std::int64_t full = 0;
    // A point listed twice counts twice, which matches the list size that Accept3DPoints compares
    // with.
    for (std::int64_t index : points)
        full += kxspatialparams::Is3D(project.GetPointValidity(index)) ? 1 : 0;
    return full;
}

int KxSpatialParams::Accept3DPoints(const KxProject& project, const std::vector<std::int64_t>& points,
                                    KxFeedback& feedback)
{
    const std::int64_t chosen = std::int64_t(points.size());
    const std::int64_t full = Count3DPoints(project, points);
    // An empty list also ends here, since its count is 0, and is refused with the same message.
    if (full <= 0) {
        feedback.Ask(kxspatialparams::Module(), 0, 1085, 0, kxspatialparams::kNo3DText);
        return 0;
    }
    if (full == chosen) return 1;
    // Reached only when some but not all points are 3D, say 7 of 10. Only the answer 1 lets the
    // transformation go on; any other answer counts as a refusal.
    return feedback.Ask(kxspatialparams::Module(), 0, 1085, 0, kxspatialparams::kSome3DText, chosen, full) == 1 ? 1 : 0;
}
