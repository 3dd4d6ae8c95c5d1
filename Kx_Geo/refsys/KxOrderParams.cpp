/*
 * Searches the signs and axis order of seven datum parameters that fit a pair of test points best,
 * trying 192 variants. SetTestPoint supplies the points; Order reads the parameters from the
 * system, lets FindBest pick the variant that carries the second point nearest to the first, and
 * writes the rearranged values back. The chosen variant and a flag remain as state, so that Reset
 * can undo the change later. The points have to be set before Order, since the choice rests on
 * them.
 */
#include "refsys/KxOrderParams.h"

#include "api/KxDatum.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxorderparams
{
constexpr unsigned kCheckCoords = 25281;
constexpr unsigned kPicture = 1085;
constexpr double kStart = 1e20;
/// The rotation unit of KxDatum::CartesianToWgs for seconds of arc.
constexpr int kArcSeconds = 1;

/// The variant of one loop index triple, or none when two axes come from the same rotation.
bool VariantOf(int g, int h, int i, KxOrderParams::Variant& variant)
{
    // Indices 0 to 2 stand for a rotation taken with plus, 3 to 5 for the same ones with minus; 4
    // means rotation 1 negated.
    const int indices[3] = {g, h, i};
    for (int k = 0; k < 3; ++k) {
        variant.from[k] = indices[k] % 3;
        variant.signs[k] = indices[k] < 3 ? 1.0 : -1.0;
    }
    // Undo needs a true permutation, or one rotation would be lost; 48 of the 216 triples pass.
    return variant.from[0] != variant.from[1] && variant.from[0] != variant.from[2] &&
           variant.from[1] != variant.from[2];
}

void TraceVariant(const KxOrderParams::Variant& v)
{
    kxw::Trace(QStringLiteral("KxRefSysDialog.OrderParams: From1=%d Sign1=%.1f, From2=%d Sign2=%.1f, From3=%d "
                              "Sign3=%.1f"),
               v.from[0], v.signs[0], v.from[1], v.signs[1], v.from[2], v.signs[2]);
}
} // namespace kxorderparams

KXW_REGISTER_RESOURCES(KxOrderParams)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kxorderparams::kCheckCoords),
                QStringLiteral("Überprüfen Sie bitte die Koordinaten"));
}

KxOrderParams::KxOrderParams(KxFeedback* feedback, unsigned helpId) : m_feedback(feedback), m_helpId(helpId) {}

KxFeedback& KxOrderParams::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

bool KxOrderParams::SetTestPoint(double x, double y, double z, int which)
{
    // A refused point leaves the earlier one in place. The finite tests come first, so NaN and
    // infinity do not reach CheckWgsCoords.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !KxDatum::CheckWgsCoords(x, y, z)) {
        Feedback().Ask(kxrefsys::Module(), m_helpId, kxorderparams::kPicture, 0, kxorderparams::kCheckCoords);
        return false;
    }
    (which == 1 ? m_point1 : m_point2) = {x, y, z};
    return true;
}

void KxOrderParams::GetDeviation(const Params& params, double out[3]) const
{
    double point[3] = {m_point2[0], m_point2[1], m_point2[2]}, wgs[3] = {};
    // Point 2 is carried over with the scale turned from ppm into a plain number, then compared
    // with point 1 in the local axes at the computed place.
    KxDatum::CartesianToWgs(point, params.shifts.data(), params.rotations.data(), params.scale * 1e-6, wgs, 1,
                            kxorderparams::kArcSeconds);
    const double difference[3] = {wgs[0] - m_point1[0], wgs[1] - m_point1[1], wgs[2] - m_point1[2]};
    KxDatum::WgsToLocalVector(wgs, difference, out);
}

bool KxOrderParams::GetTestPointDeviation(const KxRefSystem& system, double out[3]) const
{
    GetDeviation(ParamsOf(system), out);
    return true;
}

double KxOrderParams::Measure(const Params& params) const
{
    double deviation[3] = {};
    GetDeviation(params, deviation);
    // The third component is left out, so it has no say in the choice of variant.
    return std::sqrt(deviation[0] * deviation[0] + deviation[1] * deviation[1]);
}

KxOrderParams::Params KxOrderParams::Apply(const Params& entered, const Variant& variant)
{
    Params p;
    for (int k = 0; k < 3; ++k) {
        p.shifts[k] = variant.shiftSign * entered.shifts[k];
        // Axis k reads from axis from[k]: with from 1, 0, 2 and signs +, −, +, the rotations 2, 5,
        // 7 become 5, −2, 7.
        p.rotations[k] = variant.signs[k] * entered.rotations[variant.from[k]];
    }
    // The scale goes through the factor as the system stores it.
    p.scale = ((1.0 + variant.scaleSign * entered.scale * 1e-6) - 1.0) * 1e6;
    return p;
}

KxOrderParams::Params KxOrderParams::Undo(const Params& applied, const Variant& variant)
{
    Params p;
    for (int k = 0; k < 3; ++k) {
        p.shifts[k] = variant.shiftSign * applied.shifts[k];
        // Writes through the index that Apply reads through; a sign is its own inverse, so 5, −2,
        // 7 turns back into 2, 5, 7.
        p.rotations[variant.from[k]] = variant.signs[k] * applied.rotations[k];
    }
    p.scale = variant.scaleSign * applied.scale;
    return p;
}

KxOrderParams::Variant KxOrderParams::FindBest(const Params& entered, double* deviation) const
{
    Variant best;
    double bestMeasure = kxorderparams::kStart;
    Variant v;
    for (const double d : {1.0, -1.0})
        for (const double f : {1.0, -1.0})
            for (int g = 0; g < 6; ++g)
                for (int h = 0; h < 6; ++h)
                    for (int i = 0; i < 6; ++i) {
                        if (!kxorderparams::VariantOf(g, h, i, v)) continue;
                        v.shiftSign = d;
                        v.scaleSign = f;
                        kxorderparams::TraceVariant(v);
                        const double measure = Measure(Apply(entered, v));
                        // The first variant tried is the unchanged one and only a smaller measure
                        // replaces the best, so on a tie the earlier variant wins.
                        if (measure < bestMeasure) {
                            bestMeasure = measure;
                            best = v;
                        }
                    }
    if (deviation) *deviation = bestMeasure;
    return best;
}

void KxOrderParams::Order(KxRefSystem& system)
{
    const Params entered = ParamsOf(system);
    m_variant = FindBest(entered);
    SetParams(system, Apply(entered, m_variant));
    m_reordered = true;
}

void KxOrderParams::Reset(KxRefSystem& system)
{
    if (!m_reordered) return;
    // Works on the system's present values, so changes made since Order are carried back with the
    // rest; the flag stops a second undo.
    SetParams(system, Undo(ParamsOf(system), m_variant));
    m_reordered = false;
}

KxOrderParams::Params KxOrderParams::ParamsOf(const KxRefSystem& system)
{
    Params p;
    system.GetShifts(p.shifts.data());
    p.scale = system.GetRotations(p.rotations.data(), 0, false, false);
    return p;
}

void KxOrderParams::SetParams(KxRefSystem& system, const Params& params)
{
    system.SetShifts(params.shifts.data());
    system.SetRotations(params.rotations.data(), 0, false);
    system.SetScale(params.scale, false);
}
