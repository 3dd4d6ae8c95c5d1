#pragma once
// KxSelectionFit: fitting the selected elements of a sheet onto target positions - the plane similarity (shift,
// rotation, one scale) that carries the actual points ("Ist") of control-point pairs onto their target points
// ("Soll") in the weighted least-squares sense, with the scale estimated or held fixed, the residual of every pair
// (target minus transformed actual point, also for pairs that only check), and its application to the selection.
//
// World coordinates (east, north). Weight 1 for a pair that takes part, 0 for a check pair.
//   east' = tx + a*east - b*north,  north' = ty + b*east + a*north,  scale = |(a, b)|.
//
// Plain computation, no window; messages go through the feedback handed in.

#include "geometry/KxPoint.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxTransformation;

struct KxFitPair
{
    KxPoint actual;
    KxPoint target;
    bool used = true;
};

class KxSelectionFit
{
public:
    explicit KxSelectionFit(KxFeedback& feedback);
    ~KxSelectionFit();
    KxSelectionFit(const KxSelectionFit&) = delete;
    KxSelectionFit& operator=(const KxSelectionFit&) = delete;

    /// Estimates the similarity from the complete pairs; a fixed scale above 0 is kept. False with the message of
    /// too few pairs (fewer than two) or of pairs that fix no transformation (fewer than two used ones, or all used
    /// actual points in one place); the previous result is then dropped.
    bool Compute(const std::vector<KxFitPair>& pairs, double fixedScale);
    bool IsComputed() const { return m_transformation != nullptr; }
    /// The estimated transformation; null before a successful Compute.
    const KxTransformation* Transformation() const { return m_transformation.get(); }

    double Scale() const;
    /// The rotation as shown: 360 minus the transformation's angle (degrees clockwise of the parameters, [0, 360)),
    /// so a counter-clockwise quarter turn shows 90 and no rotation shows 360.
    double ShownRotation() const;
    /// "Maßstab = <scale, 6 decimals>\nDrehung = <rotation, 4 decimals> (°)".
    QString ResultText() const;
    /// Target minus the transformed actual point (east, north).
    KxPoint Residual(const KxFitPair& pair) const;

    /// Transforms the selected elements of the sheet (not web-map images; fixed images with `fixedImages`; symbol,
    /// text and pattern orientations with `orientation`) as one undo step. 0 without a computed transformation (with
    /// the message that none could be computed) or without an undo group (nothing written).
    int Apply(KxDrawSheet& sheet, int fixedImages, int orientation);

private:
    KxFeedback& m_feedback;
    std::unique_ptr<KxTransformation> m_transformation;
};
