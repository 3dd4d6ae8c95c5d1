// KxSelectionFit: weighted similarity fit of the selection by control-point pairs.

#include "elements/KxSelectionFit.h"

#include "elements/KxPlacementTexts.h"
#include "elements/KxSelectionEdit.h"
#include "sheet/KxDrawSheet.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace kxselectionfit
{
/// Weighted sums of the used pairs about their centroids.
struct Sums
{
    // Number of used pairs, since each adds 1.
    double weight = 0.0;
    // Both points hold plain coordinate sums during the first pass and become centroids only after
    // the division.
    KxPoint actual{0.0, 0.0};
    KxPoint target{0.0, 0.0};
    double cosine = 0.0; ///< sum of w (dx dX + dy dY)
    double sine = 0.0;   ///< sum of w (dx dY - dy dX)
    double spread = 0.0; ///< sum of w (dx^2 + dy^2)
};

Sums SumUp(const std::vector<KxFitPair>& pairs)
{
    Sums s;
    for (const KxFitPair& p : pairs) {
        if (!p.used) continue;
        s.weight += 1.0;
        s.actual = KxPoint(s.actual.x + p.actual.x, s.actual.y + p.actual.y);
        s.target = KxPoint(s.target.x + p.target.x, s.target.y + p.target.y);
    }
    // With fewer than two used pairs the centroids stay undivided and the spread stays 0. Compute
    // rejects such a result by its weight, and the division by zero is avoided.
    if (s.weight < 2.0) return s;
    s.actual = KxPoint(s.actual.x / s.weight, s.actual.y / s.weight);
    s.target = KxPoint(s.target.x / s.weight, s.target.y / s.weight);
    for (const KxFitPair& p : pairs) {
        if (!p.used) continue;
        const double dx = p.actual.x - s.actual.x;
        const double dy = p.actual.y - s.actual.y;
        const double dX = p.target.x - s.target.x;
        const double dY = p.target.y - s.target.y;
        // Example: actual (0,0), (2,0) and target (0,0), (0,4) have the centroids (1,0) and (0,2),
        // which gives cosine 0, sine 4 and spread 2.
        s.cosine += dx * dX + dy * dY;
        s.sine += dx * dY - dy * dX;
        s.spread += dx * dx + dy * dy;
    }
    return s;
}
} // namespace kxselectionfit

KxSelectionFit::KxSelectionFit(KxFeedback& feedback) : m_feedback(feedback) {}

// Defined here, where KxTransformation is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
KxSelectionFit::~KxSelectionFit() = default;

bool KxSelectionFit::Compute(const std::vector<KxFitPair>& pairs, double fixedScale)
{
    using namespace kxplacementtexts;
    // Dropped before any check, so every failing return leaves IsComputed false.
    m_transformation.reset();
    // Check pairs count here too. Two pairs of which one is used pass this test and end in the
    // other message below.
    if (pairs.size() < 2) {
        m_feedback.Ask(Module(), 0, kStopPicture, 0, kTooFewPairs);
        return false;
    }
    const kxselectionfit::Sums s = kxselectionfit::SumUp(pairs);
    // Actual points closer together than a micrometre fix no rotation.
    if (s.weight < 2.0 || s.spread < 1e-12 || std::hypot(s.cosine, s.sine) < 1e-12) {
        m_feedback.Ask(Module(), 0, kStopPicture, 0, kFitFailed);
        return false;
    }
    // Dividing by the spread gives the least-squares a and b. Cosine 0, sine 4 and spread 2 yield
    // a = 0, b = 2: a counter-clockwise quarter turn with scale 2.
    double a = s.cosine / s.spread;
    double b = s.sine / s.spread;
    // The best rotation does not depend on the scale, so only the length of (a, b) is replaced and
    // its direction stays.
    if (fixedScale > 0.0) {
        const double turn = std::atan2(b, a);
        a = fixedScale * std::cos(turn);
        b = fixedScale * std::sin(turn);
    }
    // The shift carries the actual centroid onto the target centroid. It has to follow the
    // fixed-scale step, because it depends on the final a and b.
    const double tx = s.target.x - (a * s.actual.x - b * s.actual.y);
    const double ty = s.target.y - (b * s.actual.x + a * s.actual.y);
    const double params[8] = {tx, ty, 0.0, a, -b, b, a, 1.0};
    m_transformation = std::make_unique<KxTransformation>();
    m_transformation->SetHzParams(params);
    return true;
}

double KxSelectionFit::Scale() const
{
    return m_transformation ? m_transformation->GetScale(3) : 0.0;
}

double KxSelectionFit::ShownRotation() const
{
    if (!m_transformation) return 0.0;
    // The transformation's angle atan2(a12, a11) in [0, 360), taken here at full precision.
    const double a11 = m_transformation->GetParam(KxTransformation::kA11);
    const double a12 = m_transformation->GetParam(KxTransformation::kA12);
    double angle = std::atan2(a12, a11) * 180.0 / std::numbers::pi;
    // Folding the angle first keeps the shown value within (0, 360]. For a = 0, b = 2 the
    // arctangent gives -90, which becomes 270 and is shown as 90; unfolded it would show 450.
    if (angle < 0.0) angle += 360.0;
    return 360.0 - angle;
}

QString KxSelectionFit::ResultText() const
{
    return QStringLiteral("Maßstab = %1\nDrehung = %2 (°)")
        .arg(FormatDouble(Scale(), 6), FormatDouble(ShownRotation(), 4));
}

KxPoint KxSelectionFit::Residual(const KxFitPair& pair) const
{
    // Without a transformation the residual is zero, just as for a perfect fit; IsComputed tells
    // the two apart.
    if (!m_transformation) return KxPoint(0.0, 0.0);
    const KxPoint moved = m_transformation->TransPoint(pair.actual);
    return KxPoint(pair.target.x - moved.x, pair.target.y - moved.y);
}

int KxSelectionFit::Apply(KxDrawSheet& sheet, int fixedImages, int orientation)
{
    if (!m_transformation) {
        m_feedback.Ask(kxplacementtexts::Module(), 0, kxplacementtexts::kStopPicture, 0, kxplacementtexts::kFitFailed);
        return 0;
    }
    const KxTransformation* t = m_transformation.get();
    // The 1 returned says that the group was opened and the change ran, not how many elements
    // moved. The lambda may capture by reference because it runs before this call returns.
    return KxSelectionEdit::InOneUndoStep(sheet,
                                          [&] { sheet.TransformSelElements(t, fixedImages, orientation, m_feedback); });
}
