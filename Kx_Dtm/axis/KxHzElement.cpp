// KxHzElement: setting an element, its point evaluation by station, its description and its construction from
// partial data. The curvature laws are in KxHzElementLaws.cpp, extent, drawing and feet in KxHzElementExtent.cpp,
// intersections and areas in KxHzElementIntersect.cpp.

#include "axis/KxHzElement.h"

#include "axis/KxAxisTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kxhzelement
{
// Gon per radian, 200/π: bearings are kept in gon and divided by this before any sine or cosine.
constexpr double kRhoToGon = 63.66197723;

double Normalise400(double angle)
{
    AdaptCyclically(200.0, &angle, 400.0, 200.0);
    return angle;
}

bool AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// For differences of directions, where the sign matters: SetArc takes the side of the turn from
// it, and comparisons take its size, so that 399.99 and 0.01 gon count as 0.02 apart.
double Normalise200(double angle)
{
    AdaptCyclically(0.0, &angle, 400.0, 200.0);
    return angle;
}

double BearingOf(double east, double north)
{
    return Normalise400(ArcTan(east, north, KxAngleGon, 1));
}

// Bearings run from the y axis towards the x axis: 0 gon gives (0, 1) and 100 gon gives (1, 0).
// BearingOf is the inverse.
KxPoint TangentOf(double bearing)
{
    const double rho = bearing / kRhoToGon;
    return KxPoint(std::sin(rho), std::cos(rho));
}

void RegisterStringsHzElement(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {16005, "Gerade"},
        {16009, "Kreisbogen"},
        {16010, "Klothoide"},
        {16011, "ÜB S-Form"},
        {16012, "ÜB S-Form 1. Teil"},
        {16013, "ÜB S-Form 2. Teil"},
        {16014, "Blosskurve"},
        {16015, "Kubische Parabel (RIC)"},
        {16016, "Kubische Parabel"},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}
} // namespace kxhzelement

KXW_REGISTER_RESOURCES(KxHzElement)
{
    kxhzelement::RegisterStringsHzElement(r);
}

KxHzElement::KxHzElement(KxAxis* owner) : m_owner(owner) {}

KxPoint KxHzElement::TangentOfBearing(double bearing)
{
    return kxhzelement::TangentOf(bearing);
}

// Sets the element completely or not at all. The members must be assigned before the end can be
// computed, because GetPoint reads them; if that evaluation fails, the copy taken beforehand is
// put back and 0 is returned.
int KxHzElement::SetParams(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type)
{
    using namespace kxhzelement;
    phi1 = Normalise400(phi1);
    kxw::Trace(QStringLiteral("HzElement.SetParams: type=%d sa=%.5f se=%.5f"), type, s1, s2);
    // Written as a negation so that a NaN station is refused too, along with an empty or reversed
    // range.
    if (!(s1 < s2)) return 0;
    if (!AllFinite({x1, y1, phi1, s1, s2, k1, k2})) return 0;
    const KxHzElement earlier(*this);
    m_start = KxPoint(x1, y1);
    m_phi1 = phi1;
    m_startTangent = TangentOf(phi1);
    m_s1 = s1;
    m_s2 = s2;
    m_k1 = k1;
    m_k2 = k2;
    m_type = type;
    // The frame belongs to the previous parameters and has to be dropped before GetPoint evaluates
    // the new ones.
    m_frameState = 0;
    KxPoint end, endTangent;
    // A series that overflows (a Bloss curve of 1e10 m) ends nowhere as well.
    if (GetPoint(s2, end, endTangent) < 0 || !AllFinite({end.x, end.y, endTangent.x, endTangent.y})) {
        *this = earlier;
        return 0;
    }
    // Until here m_end still holds the earlier end. The evaluation at s2 does not read it, since
    // s2 counts as on the element and not as behind it.
    m_end = end;
    m_endTangent = endTangent;
    m_phi2 = BearingOf(endTangent.x, endTangent.y);
    m_extentValid = false;
    m_chordState = 0;
    return 1;
}

// Evaluates any station, also outside the element, where the line continues straight along the end
// tangent with curvature 0. With the start at (0, 0), tangent (0, 1) and m_s1 = 100, station 90
// gives (0, -10). Stations up to 1 mm outside still go through the curvature law, so rounding at a
// joint does not switch to the extension.
int KxHzElement::GetPoint(double s, KxPoint& point, KxPoint& tangent, double* curvature) const
{
    double k = 0.0;
    int result = kHzOnElement;
    if (s < m_s1 - 0.001) {
        point = KxPoint(m_start.x - (m_s1 - s) * m_startTangent.x, m_start.y - (m_s1 - s) * m_startTangent.y);
        tangent = m_startTangent;
        result = kHzBefore;
    } else if (s > m_s2 + 0.001) {
        point = KxPoint(m_end.x + (s - m_s2) * m_endTangent.x, m_end.y + (s - m_s2) * m_endTangent.y);
        tangent = m_endTangent;
        result = kHzAfter;
    } else {
        result = EvaluateOnElement(s, point, tangent, k);
    }
    if (curvature) *curvature = k;
    return result;
}

// Uses the same 1 mm band as GetPoint but asks the curvature law alone, without computing a
// position.
double KxHzElement::GetPointCurvature(double s) const
{
    if (s < m_s1 - 0.001 || s > m_s2 + 0.001) return 0.0;
    return CurvatureOnElement(s);
}

// Positive d lies to the right of the direction of travel: with tangent (0, 1) and d = 3 the point
// moves by (3, 0). Results below kHzAfter are passed on without the offset; otherwise kHzOnElement
// is returned, even on the extended tangents, so callers cannot tell an extension from the element
// here.
int KxHzElement::GetPosition(double s, double d, KxPoint& point, KxPoint& tangent, double* curvature) const
{
    const int result = GetPoint(s, point, tangent, curvature);
    if (result < kHzAfter) return result;
    point.x += d * tangent.y;
    point.y -= d * tangent.x;
    return kHzOnElement;
}

double KxHzElement::GetStart(KxPoint* point, KxPoint* tangent, double* curvature) const
{
    if (point) *point = m_start;
    if (tangent) *tangent = m_startTangent;
    if (curvature) *curvature = m_k1;
    return m_phi1;
}

double KxHzElement::GetEnd(KxPoint* point, KxPoint* tangent, double* curvature) const
{
    if (point) *point = m_end;
    if (tangent) *tangent = m_endTangent;
    if (curvature) *curvature = m_k2;
    return m_phi2;
}

void KxHzElement::GetStations(double* s1, double* s2) const
{
    if (s1) *s1 = m_s1;
    if (s2) *s2 = m_s2;
}

// Within 0.01 mm of either end the stored bearing and tangent are returned, so the start gives
// back exactly the normalised phi1 and not a value recomputed from a tangent.
double KxHzElement::GetDirection(double s, KxPoint* tangent) const
{
    if (std::fabs(s - m_s1) <= 1e-5) {
        if (tangent) *tangent = m_startTangent;
        return m_phi1;
    }
    if (std::fabs(s - m_s2) <= 1e-5) {
        if (tangent) *tangent = m_endTangent;
        return m_phi2;
    }
    KxPoint point, t;
    GetPoint(s, point, t);
    if (tangent) *tangent = t;
    return kxhzelement::BearingOf(t.x, t.y);
}

// Anything but kHzOnElement gives 0, which covers the straight extensions as well as a failed
// evaluation.
double KxHzElement::GetCurvature(double s) const
{
    KxPoint point, tangent;
    double k = 0.0;
    return GetPoint(s, point, tangent, &k) == kHzOnElement ? k : 0.0;
}

// The linear law stands for three kinds, told apart by the curvatures: 1 when both are zero, 2
// when they are equal, 3 when they differ, each within 1e-9. Other laws map to m_type + 2. out is
// written for kinds 2 (three values) and 3 (one value) and left untouched otherwise.
int KxHzElement::GetKind(double* out) const
{
    int kind = m_type + 2;
    if (m_type == kHzLinear) {
        if (std::fabs(m_k2 - m_k1) < 1e-9)
            kind = std::fabs(m_k1) < 1e-9 ? 1 : 2;
        else
            kind = 3;
    }
    if (out && kind == 2) {
        // The radius keeps the sign of the curvature, and the centre lies that far to the right of
        // the start. From (0, 0) with bearing 0 and curvature 0.01 the centre is (100, 0); with
        // -0.01 it is (-100, 0).
        const double radius = 1.0 / m_k1;
        const double rho = m_phi1 / kxhzelement::kRhoToGon;
        out[0] = radius;
        out[1] = m_start.x + radius * std::cos(rho);
        out[2] = m_start.y - radius * std::sin(rho);
    } else if (out && kind == 3) {
        out[0] = GetClothoidParameter(false);
    }
    return kind;
}

unsigned KxHzElement::TypeTextId(int kind)
{
    // Ordered by kind, starting at 1. The ids have a gap after 16005 and must match those
    // registered in RegisterStringsHzElement.
    static constexpr unsigned ids[] = {16005, 16009, 16010, 16011, 16012, 16013, 16014, 16015, 16016};
    if (kind < 1 || kind > 9) return 0;
    return ids[kind - 1];
}

QString KxHzElement::GetTypeText(QString* clothoidText) const
{
    const int kind = GetKind();
    if (clothoidText)
        *clothoidText = kind == 3 ? KxAxisTexts::FormatClotho(GetClothoidParameter(false), 4, 1) : QString();
    const unsigned id = TypeTextId(kind);
    return id ? kxw::LoadString(id) : QString();
}

// A = √(L / |k2 − k1|): 100 m from curvature 0 to 0.005 gives √20000 ≈ 141.42. With isSigned the
// value is negative when the curve flattens towards its end. Without a change of curvature the
// result is 0, which also avoids the division by zero.
double KxHzElement::GetClothoidParameter(bool isSigned) const
{
    const double length = m_s2 - m_s1;
    const double change = std::fabs(m_k2 - m_k1);
    if (change < 1e-9 || length < 1e-5) return 0.0;
    const double a = std::sqrt(length / change);
    return isSigned && std::fabs(m_k1) > std::fabs(m_k2) ? -a : a;
}

// Works from start, direction and length when the direction is given, else from start and end
// point. The missing values are filled into params before the length is tested, so params may have
// changed even when 0 is returned.
int KxHzElement::SetLine(KxHzElementParams& params, unsigned flags)
{
    using namespace kxhzelement;
    if (flags & kHzGivenDirection) {
        const KxPoint t = TangentOf(params.startDirection);
        params.endX = params.x + params.length * t.x;
        params.endY = params.y + params.length * t.y;
    } else {
        params.length = std::hypot(params.endX - params.x, params.endY - params.y);
        params.startDirection = BearingOf(params.endX - params.x, params.endY - params.y);
    }
    if (params.length < 0.001) return 0;
    params.startDirection = Normalise400(params.startDirection);
    params.endDirection = params.startDirection;
    params.startCurvature = 0.0;
    params.endCurvature = 0.0;
    return SetParams(params.x, params.y, params.startDirection, params.station, params.station + params.length, 0.0,
                     0.0, kHzLinear);
}

// Accepts an arc in three forms: start curvature with either length or end point, end point with
// one of the two directions, or both directions with the length. Each branch completes params and
// leaves k, positive for a turn to the right (growing bearing), for the common end.
int KxHzElement::SetArc(KxHzElementParams& params, unsigned flags)
{
    using namespace kxhzelement;
    double k = 0.0;
    if (flags & kHzGivenStartCurvature) {
        k = params.startCurvature;
        // Keeps 1 / k finite: curvatures under 5e-9, radii above 200,000 km, are refused.
        if (std::fabs(k) < 5e-9) return 0;
        const double radius = 1.0 / k;
        if (flags & kHzGivenLength) {
            // The turn is length / radius in radians: 100 m at radius 200 is 0.5 rad, or 31.83
            // gon. The end is then the centre plus the radius vector at the end bearing, about
            // (24.48, 95.89) from a start at the origin with bearing 0. A negative radius needs no
            // separate case.
            params.endDirection = params.startDirection + params.length / radius * kRhoToGon;
            const double r1 = params.startDirection / kRhoToGon, r2 = params.endDirection / kRhoToGon;
            params.endX = params.x + radius * std::cos(r1) - radius * std::cos(r2);
            params.endY = params.y - radius * std::sin(r1) + radius * std::sin(r2);
        } else {
            const double chord = std::hypot(params.endX - params.x, params.endY - params.y);
            if (chord < 0.001) return 0;
            const double beta = BearingOf(params.endX - params.x, params.endY - params.y);
            // Squared distance from the centre to the chord; it is negative when the chord is
            // longer than the diameter, and then no arc exists.
            const double rest = radius * radius - chord * chord / 4.0;
            if (rest < 0.0) return 0;
            // Half the central angle, at most 100 gon, so the shorter of the two possible arcs is
            // taken. Chord 100 with radius 100 gives 33.33 gon and a length of 104.72.
            double half = std::atan2(chord / 2.0, std::sqrt(rest));
            if (radius < 0.0) half = -half;
            params.length = std::fabs(2.0 * half * radius);
            // The tangents deviate from the chord by half the central angle on either side, so the
            // start direction handed in is replaced here.
            params.startDirection = beta - half * kRhoToGon;
            params.endDirection = beta + half * kRhoToGon;
        }
    } else if (flags & kHzGivenEndPoint) {
        const double chord = std::hypot(params.endX - params.x, params.endY - params.y);
        if (chord < 0.001) return 0;
        const double beta = BearingOf(params.endX - params.x, params.endY - params.y);
        double delta = 0.0;
        if (flags & kHzGivenDirection) {
            // The angle between tangent and chord is half the turn: start direction 0 and chord
            // bearing 25 give the end direction 50 gon. The other case applies the same rule
            // backwards from the end direction.
            delta = Normalise200(beta - params.startDirection);
            params.endDirection = params.startDirection + 2.0 * delta;
        } else {
            delta = Normalise200(params.endDirection - beta);
            params.startDirection = params.endDirection - 2.0 * delta;
        }
        const double deltaRho = delta / kRhoToGon;
        // The tangent vanishes where the chord runs along the given direction or exactly against
        // it. Neither case has a usable radius, and the next line would divide by it.
        if (std::fabs(std::tan(deltaRho)) < 1e-5) return 0;
        // Distance from the chord to the centre; with half the chord it gives the radius by
        // Pythagoras. Chord 100 with delta 50 gon gives 50, a radius of 70.71 and a length of
        // 111.07.
        const double cot = chord / (2.0 * std::tan(deltaRho));
        double radius = std::sqrt(chord * chord / 4.0 + cot * cot);
        if (delta < 0.0) radius = -radius;
        params.length = std::fabs(2.0 * deltaRho * radius);
        k = 1.0 / radius;
    } else {
        const double delta = Normalise200((params.endDirection - params.startDirection) / 2.0);
        const double deltaRho = delta / kRhoToGon;
        if (std::fabs(std::tan(deltaRho)) < 1e-5) return 0;
        // Carries the sign of the turn. Directions 0 and 100 gon with length 157.08 give radius
        // 100, a chord of 141.42 at bearing 50 and thus an end 100 m on in both x and y.
        const double radius = params.length / (2.0 * deltaRho);
        const double chord = 2.0 * std::fabs(radius * std::sin(deltaRho));
        const KxPoint t = TangentOf(params.startDirection + delta);
        params.endX = params.x + chord * t.x;
        params.endY = params.y + chord * t.y;
        k = 1.0 / radius;
    }
    params.startDirection = Normalise400(params.startDirection);
    params.endDirection = Normalise400(params.endDirection);
    params.startCurvature = k;
    params.endCurvature = k;
    return SetParams(params.x, params.y, params.startDirection, params.station, params.station + params.length, k, k,
                     kHzLinear);
}

namespace kxhzelement
{
/// Trial unknowns of a transition: length, start curvature, end curvature.
struct TransitionTrial
{
    double length;
    double k1;
    double k2;
};

/// Residuals of a trial against the target end (point, and direction in gon when withDirection).
int TrialResiduals(const KxHzElementParams& params, int type, const TransitionTrial& trial, bool withDirection,
                   double residuals[3])
{
    // Builds a temporary element, so the residuals come from the same evaluation the final element
    // will use. SetParams refuses a trial length of zero or less, and that failure ends the solve.
    KxHzElement element;
    if (!element.SetParams(params.x, params.y, params.startDirection, params.station, params.station + trial.length,
                           trial.k1, trial.k2, type))
        return 0;
    KxPoint end;
    const double phi2 = element.GetEnd(&end);
    residuals[0] = end.x - params.endX;
    residuals[1] = end.y - params.endY;
    // Taken as a cyclic difference; otherwise an end direction just across 0 gon would look almost
    // 400 gon off.
    residuals[2] = withDirection ? Normalise200(phi2 - params.endDirection) : 0.0;
    return 1;
}

/// Newton steps on the unknowns (2: length and end curvature; 3: and the start curvature) until the end lies on
/// the target; 1 when converged.
int SolveTransition(const KxHzElementParams& params, int type, int unknowns, TransitionTrial& trial)
{
    // The number of equations follows the unknowns: x and y for two, and the end direction as well
    // when the start curvature is also sought.
    const bool withDirection = unknowns == 3;
    for (int corrections = 0; corrections <= 100; ++corrections) {
        double r[3];
        if (!TrialResiduals(params, type, trial, withDirection, r)) return 0;
        if (std::hypot(r[0], r[1]) <= 1e-4 && (!withDirection || std::fabs(r[2]) <= 1e-5)) return 1;
        // Tested after the residuals, so the result of the hundredth correction is still checked
        // before giving up.
        if (corrections == 100) return 0;
        // Columns: length + 1 m, end curvature + 0.001, start curvature + 0.001.
        double jacobian[9];
        const TransitionTrial steps[3] = {{trial.length + 1.0, trial.k1, trial.k2},
                                          {trial.length, trial.k1, trial.k2 + 0.001},
                                          {trial.length, trial.k1 + 0.001, trial.k2}};
        const double widths[3] = {1.0, 0.001, 0.001};
        // Forward differences, one trial element per column. The start curvature comes last so
        // that the two-unknown system can use the first two columns alone.
        for (int c = 0; c < unknowns; ++c) {
            double rc[3];
            if (!TrialResiduals(params, type, steps[c], withDirection, rc)) return 0;
            for (int row = 0; row < unknowns; ++row)
                jacobian[row * unknowns + c] = (rc[row] - r[row]) / widths[c];
        }
        double rhs[3] = {-r[0], -r[1], -r[2]};
        // A result of 0 means solved; rhs then holds the corrections in column order: length, end
        // curvature, start curvature.
        if (KxTransformation::SolveGausz(jacobian, rhs, unknowns, unknowns, 1, 1e-8) != 0) return 0;
        trial.length += rhs[0];
        trial.k2 += rhs[1];
        if (withDirection) trial.k1 += rhs[2];
    }
    return 0;
}

// The S-shaped law meets its two halves in the middle at the mean curvature while the curvatures do not have
// opposite signs, and where the linear law passes zero otherwise. Where a curvature passes zero the meeting station
// jumps and the shape with it, so plain Newton steps that carry a curvature next to zero over to the other sign
// land on a different (or, with a half shorter than 1 mm, no) element. A target made from a transition out of a
// straight or into one, rounded to the panel's decimals, lies just beyond that edge; within the tolerances of the
// solve it is met by the element of the middle branch with that curvature held at 0. The same target can also be
// met by a reverse curve with a small curvature of the other sign at one end; the middle branch is tried first, so
// that a transition out of a straight into an arc is not turned into one.

constexpr double kCurvatureZero = 1e-9;
/// Weight of the direction residual (gon) against the position residuals (m), as the tolerances stand.
constexpr double kDirectionWeight = 10.0;

// A curvature within 1e-9 of zero counts as having no sign: (0, 0.01) and (0.002, 0.01) belong to
// the branch, (-0.002, 0.01) does not.
bool IsMiddleBranch(double k1, double k2)
{
    return !(std::fabs(k1) > kCurvatureZero && std::fabs(k2) > kCurvatureZero && k1 * k2 < 0.0);
}

/// +1 or −1: the direction in which a curvature may move by a difference step and stay in the middle branch.
double StepSign(double own, double other)
{
    // The other curvature decides first. With own = 0 and other = -0.005 the step goes to -0.001;
    // a step to +0.001 would take the difference across the jump between the branches. Only if the
    // other is zero does the own sign count.
    if (std::fabs(other) > kCurvatureZero) return other < 0.0 ? -1.0 : 1.0;
    return own < 0.0 ? -1.0 : 1.0;
}

/// The unknowns of a trial in the order length, end curvature, start curvature.
double& Unknown(TransitionTrial& trial, int index)
{
    return index == 0 ? trial.length : (index == 1 ? trial.k2 : trial.k1);
}

/// One Gauss-Newton step (least squares over the residuals, direction weighted) on the free unknowns; the changes
/// are written into step (in the order of Unknown). False for a failing evaluation or a singular system.
bool LeastSquaresStep(const KxHzElementParams& params, int type, const TransitionTrial& trial, const double r[3],
                      int residualCount, const bool free[3], double step[3])
{
    const double widths[3] = {1.0, 0.001, 0.001};
    int columns[3];
    int freeCount = 0;
    double differences[3][3] = {};
    for (int u = 0; u < 3; ++u) {
        step[u] = 0.0;
        if (!free[u]) continue;
        TransitionTrial moved = trial;
        double width = widths[u];
        if (u == 1) width *= StepSign(trial.k2, trial.k1);
        if (u == 2) width *= StepSign(trial.k1, trial.k2);
        Unknown(moved, u) += width;
        double rc[3];
        if (!TrialResiduals(params, type, moved, residualCount == 3, rc)) return false;
        for (int row = 0; row < residualCount; ++row)
            differences[freeCount][row] = (rc[row] - r[row]) / width;
        columns[freeCount++] = u;
    }
    // The weight applies to squared residuals, hence its square, 100: a direction error of 1e-5
    // gon then counts as much as a position error of 1e-4 m.
    const double weights[3] = {1.0, 1.0, kDirectionWeight * kDirectionWeight};
    double normal[9];
    double rhs[3];
    for (int i = 0; i < freeCount; ++i) {
        rhs[i] = 0.0;
        // Each column is scaled by its width, because metres and curvatures differ by orders of
        // magnitude and would leave the normal matrix badly conditioned. The solution is
        // multiplied by the widths again below. The unsigned widths suffice here, as the sign of
        // the step is already divided out of the differences.
        for (int row = 0; row < residualCount; ++row)
            rhs[i] -= differences[i][row] * weights[row] * r[row] * widths[columns[i]];
        for (int j = 0; j < freeCount; ++j) {
            double sum = 0.0;
            for (int row = 0; row < residualCount; ++row)
                sum += differences[i][row] * weights[row] * differences[j][row];
            normal[i * freeCount + j] = sum * widths[columns[i]] * widths[columns[j]];
        }
    }
    if (KxTransformation::SolveGausz(normal, rhs, freeCount, freeCount, 1, 1e-12) != 0) return false;
    for (int i = 0; i < freeCount; ++i)
        step[columns[i]] = rhs[i] * widths[columns[i]];
    return true;
}

/// The S-shaped transition solved within the middle branch: a step that would give the curvatures opposite signs
/// is replaced by the least-squares step with the smaller of them held at 0. 1 when converged.
int SolveSShapeMiddleBranch(const KxHzElementParams& params, int unknowns, TransitionTrial& trial)
{
    const bool withDirection = unknowns == 3;
    const int residualCount = withDirection ? 3 : 2;
    double best = 1e300;
    int stalled = 0;
    for (int corrections = 0; corrections <= 100; ++corrections) {
        double r[3] = {0.0, 0.0, 0.0};
        if (!TrialResiduals(params, kHzSShape, trial, withDirection, r)) return 0;
        if (std::hypot(r[0], r[1]) <= 1e-4 && (!withDirection || std::fabs(r[2]) <= 1e-5)) return 1;
        // A target beyond the branch leaves a residual that the steps no longer reduce.
        const double size = std::hypot(std::hypot(r[0], r[1]), kDirectionWeight * r[2]);
        // Progress means at least 1 % less residual than the best so far. The fifth correction in
        // a row without it ends the search, and SetTransition goes on to plain Newton steps.
        if (size < 0.99 * best) {
            best = size;
            stalled = 0;
        } else if (++stalled >= 5) {
            return 0;
        }
        if (corrections == 100) return 0;
        // In the order of Unknown: length, end curvature, start curvature. All are released again
        // in each round, so a curvature held at 0 in one step can leave it in the next.
        bool free[3] = {true, true, withDirection};
        double step[3];
        if (!LeastSquaresStep(params, kHzSShape, trial, r, residualCount, free, step)) return 0;
        TransitionTrial next{trial.length + step[0], trial.k1 + step[2], trial.k2 + step[1]};
        if (!IsMiddleBranch(next.k1, next.k2)) {
            // A given start curvature may not be altered, so then only the end curvature can be
            // held. Otherwise the smaller one is: next.k1 = -0.0001 with next.k2 = 0.005 holds the
            // start curvature.
            const int held = std::fabs(next.k1) < std::fabs(next.k2) && withDirection ? 2 : 1;
            TransitionTrial pinned = trial;
            Unknown(pinned, held) = 0.0;
            // The residuals have to be taken again, because r belongs to the trial before its
            // curvature was set to 0. The held step stays 0, so the new trial is certain to lie in
            // the middle branch.
            if (!TrialResiduals(params, kHzSShape, pinned, withDirection, r)) return 0;
            free[held] = false;
            if (!LeastSquaresStep(params, kHzSShape, pinned, r, residualCount, free, step)) return 0;
            next = TransitionTrial{pinned.length + step[0], pinned.k1 + step[2], pinned.k2 + step[1]};
        }
        trial = next;
    }
    return 0;
}
} // namespace kxhzelement

// With both curvatures given, the length is known too and the end follows directly. Otherwise the
// end point is the target, and length and end curvature are solved for, together with the start
// curvature if it is not given; in that case the end direction must be met as well.
int KxHzElement::SetTransition(KxHzElementParams& params, unsigned flags, int type)
{
    using namespace kxhzelement;
    const unsigned both = kHzGivenStartCurvature | kHzGivenEndCurvature;
    if ((flags & both) == both) {
        // Bounds the mean absolute curvature times the length, the turn in radians, by 6.29: at
        // 100 m the mean may reach 0.0629.
        if (params.length < 0.001 ||
            (std::fabs(params.startCurvature) + std::fabs(params.endCurvature)) / 2.0 > 6.29 / params.length)
            return 0;
        if (!SetParams(params.x, params.y, params.startDirection, params.station, params.station + params.length,
                       params.startCurvature, params.endCurvature, type))
            return 0;
        KxPoint end;
        params.endDirection = GetEnd(&end);
        params.endX = end.x;
        params.endY = end.y;
        return 1;
    }
    const double chord = std::hypot(params.endX - params.x, params.endY - params.y);
    if (chord < 0.001) return 0;
    const bool startGiven = (flags & kHzGivenStartCurvature) != 0;
    // The search begins with an element as long as the chord, with every curvature that is not
    // given at 0.
    TransitionTrial trial{chord, startGiven ? params.startCurvature : 0.0, 0.0};
    const int unknowns = startGiven ? 2 : 3;
    const TransitionTrial start = trial;
    int solved = type == kHzSShape ? SolveSShapeMiddleBranch(params, unknowns, trial) : 0;
    if (!solved) {
        // The first solver has moved the trial, so the plain Newton steps start afresh from the
        // same values.
        trial = start;
        solved = SolveTransition(params, type, unknowns, trial);
    }
    // params receives the last trial even when the solve failed; the element itself changes only
    // through SetParams below.
    params.length = trial.length;
    params.endCurvature = trial.k2;
    if (!startGiven) params.startCurvature = trial.k1;
    if (!solved) return 0;
    if (!SetParams(params.x, params.y, params.startDirection, params.station, params.station + trial.length, trial.k1,
                   trial.k2, type))
        return 0;
    // The end point in params stays the requested target, which the element meets within 1e-4 m;
    // only the direction is read back from the element.
    params.endDirection = m_phi2;
    return 1;
}

// Copies geometry, index and the prepared frame but keeps this element's own m_owner. Extent and
// chords are marked as not available instead of being copied. A new geometric member has to be
// added here, or Clone would lose it.
void KxHzElement::CopyFrom(const KxHzElement& other)
{
    m_index = other.m_index;
    m_start = other.m_start;
    m_startTangent = other.m_startTangent;
    m_phi1 = other.m_phi1;
    m_s1 = other.m_s1;
    m_s2 = other.m_s2;
    m_k1 = other.m_k1;
    m_k2 = other.m_k2;
    m_type = other.m_type;
    m_end = other.m_end;
    m_endTangent = other.m_endTangent;
    m_phi2 = other.m_phi2;
    m_frameState = other.m_frameState;
    m_frameVertex = other.m_frameVertex;
    m_frameA = other.m_frameA;
    m_frameOrigin = other.m_frameOrigin;
    m_frameTheta = other.m_frameTheta;
    m_extentValid = false;
    m_chordState = 0;
}

// The caller owns the returned element, which refers to the same m_owner.
KxHzElement* KxHzElement::Clone() const
{
    auto* copy = new KxHzElement(m_owner);
    copy->CopyFrom(*this);
    return copy;
}

// Stations are compared with the position tolerance, curvatures with a fixed 1e-9, and directions
// cyclically. Index and owner play no part, so equal elements of different alignments match.
int KxHzElement::IsEqual(const KxHzElement& other, double positionTolerance, double directionTolerance,
                         double tangentTolerance) const
{
    using namespace kxhzelement;
    const auto near = [](double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; };
    const bool positions =
        near(m_start.x, other.m_start.x, positionTolerance) && near(m_start.y, other.m_start.y, positionTolerance) &&
        near(m_end.x, other.m_end.x, positionTolerance) && near(m_end.y, other.m_end.y, positionTolerance) &&
        near(m_s1, other.m_s1, positionTolerance) && near(m_s2, other.m_s2, positionTolerance);
    const bool tangents = near(m_startTangent.x, other.m_startTangent.x, tangentTolerance) &&
                          near(m_startTangent.y, other.m_startTangent.y, tangentTolerance) &&
                          near(m_endTangent.x, other.m_endTangent.x, tangentTolerance) &&
                          near(m_endTangent.y, other.m_endTangent.y, tangentTolerance);
    const bool curvatures = near(m_k1, other.m_k1, 1e-9) && near(m_k2, other.m_k2, 1e-9);
    const bool directions = std::fabs(Normalise200(m_phi1 - other.m_phi1)) <= directionTolerance &&
                            std::fabs(Normalise200(m_phi2 - other.m_phi2)) <= directionTolerance;
    return positions && tangents && curvatures && directions && m_type == other.m_type ? 1 : 0;
}

// Moves the element along the stationing without changing its shape. Frame and chords are dropped,
// while the extent stays valid because no point moves.
void KxHzElement::ShiftStations(double delta)
{
    m_s1 += delta;
    m_s2 += delta;
    m_frameState = 0;
    m_chordState = 0;
}
