// The least-squares adjustment of the point stack engine: distances, directions (the orientation of each direction
// set measured at the point eliminated by its reduction equation) and GNSS coordinate differences improve the
// first solution's east and north. The linearised step is repeated from the improved position until its
// correction is negligible, so that the result and its accuracy are those of the converged adjustment.

#include "ptstack/PtStack.h"

#include "obs/KxObsTable.h"
#include "ptstack/PtStackObs.h"

#include <algorithm>
#include <cmath>

namespace
{
// The loop in AdjustPosition ends after this many steps at the latest and then takes the position
// reached.
constexpr int kStackMaxSteps = 10;
constexpr double kStackConverged = 1e-6; // metres

/// The normal equations of the two unknowns dE, dN.
struct StackNormals
{
    // nee, nen and nnn form the symmetric normal matrix, re and rn its right side, and pll is the
    // weighted sum of the squared misclosures, from which StackStatistics derives the residual
    // sum.
    double nee = 0;
    double nen = 0;
    double nnn = 0;
    double re = 0;
    double rn = 0;
    double pll = 0;
    qsizetype n = 0;
    // Starts with the two coordinates; each direction set adds one for its orientation. The
    // redundancy is n - u.
    qsizetype u = 2;

    // Does not count the equation in n, so that Close can pass a reduction equation with negative
    // weight through it.
    void Add(double a, double b, double l, double p)
    {
        nee += p * a * a;
        nen += p * a * b;
        nnn += p * b * b;
        re += p * l * a;
        rn += p * l * b;
        pll += p * l * l;
    }
    void AddObservation(double a, double b, double l, double sigma)
    {
        // The floor keeps a zero sigma from dividing by zero and limits the weight to 10000.
        // Weight 1 belongs to a sigma of 0.003, so 0.006 gives 0.25.
        const double s = std::max(3e-5, sigma);
        Add(a, b, l, 9e-6 / (s * s));
        ++n;
    }
};

/// The sums of one direction set measured at the point, and its orientation.
struct StackDirectionSet
{
    int set = -1;
    bool oriented = false;
    double orientation = 0;
    double sp = 0;
    double spa = 0;
    double spb = 0;
    double spl = 0;

    /// Adds the set's reduction equation, which eliminates its orientation, and starts the next set.
    void Close(StackNormals& normals, int next)
    {
        // Nothing is summed before the first set, and the division needs a positive sum. A set
        // with a single direction cancels itself: p*a*a - (p*a)*(p*a)/p is 0, while n and u both
        // rise by one.
        if (sp > 1e-6) {
            normals.Add(-spa, -spb, -spl, -1 / sp);
            ++normals.u;
        }
        *this = StackDirectionSet();
        set = next;
    }
};

// Builds the normal equations for one linearisation position. The sums accumulate in the object,
// so Build is meant for one call and each step of the iteration makes a new object.
class StackAdjustStep
{
public:
    StackAdjustStep(KxPointArray& points, const KxObsTable& table, const PTSTACKPOS& result, unsigned mask,
               bool givenSigma)
        : m_points(points), m_table(table), m_x(result.x1), m_y(result.y1), m_mask(mask), m_givenSigma(givenSigma)
    {
    }

    StackNormals Build()
    {
        AddDistances();
        AddDirections(kxNetDirection);
        AddDirections(kxNetBearing);
        AddBaselines();
        return m_normals;
    }

private:
    struct Geometry
    {
        double dx = 0;
        double dy = 0;
        double d = 0;
        bool known = false;
    };
    // The differences run from the known end to the computed point, whichever end the observation
    // was measured at; the signs of the coefficients below rely on that.
    Geometry GeometryOf(const KxNetObs& o) const
    {
        const PtStackObs::Known p = PtStackObs::Point(m_points, PtStackObs::KnownEnd(o));
        Geometry g;
        g.known = p.HasPosition();
        g.dx = m_x - p.x;
        g.dy = m_y - p.y;
        g.d = std::hypot(g.dx, g.dy);
        return g;
    }
    // A record sigma of practically zero counts as not given and falls back to the rule.
    double SigmaOf(const KxNetObs& o, double rule) const
    {
        return m_givenSigma && o.sigma > 1e-7 ? o.sigma : rule;
    }

    void AddDistances()
    {
        const qsizetype start = m_table.GetStartOf(kxNetDistance);
        const qsizetype end = start + m_table.GetCountOf(kxNetDistance);
        for (qsizetype k = start; k < end; ++k) {
            const KxNetObs& o = m_table.GetObs(k);
            const Geometry g = GeometryOf(o);
            // The distance is a divisor below, so a point lying on its target contributes no
            // distance equation.
            if (!PtStackObs::IsActive(o) || !g.known || g.d < 1e-9)
                continue;
            // The coefficients are the unit vector towards the point. By the rule, 500 m have a
            // sigma of 0.006 m and so the weight 0.25.
            m_normals.AddObservation(g.dx / g.d, g.dy / g.d, o.value - g.d, SigmaOf(o, 0.004 + 4e-6 * g.d));
        }
    }

    void AddDirections(int kind)
    {
        StackDirectionSet set;
        const qsizetype start = m_table.GetStartOf(kind);
        const qsizetype end = start + m_table.GetCountOf(kind);
        for (qsizetype k = start; k < end; ++k) {
            const KxNetObs& o = m_table.GetObs(k);
            const Geometry g = GeometryOf(o);
            if (!PtStackObs::IsActive(o) || !g.known)
                continue;
            const double t = PtStackObs::Bearing(g.dx, g.dy);
            // Below one metre the distance is held at 1, which keeps the coefficients finite and
            // the sigma bounded.
            const double dd = std::max(1.0, g.d);
            // Derivatives of the bearing by east and north, in gon per metre. With the point 100 m
            // due north of the target, a is kRhoGon / 100 and b is 0.
            const double a = kRhoGon * g.dy / (dd * dd);
            const double b = -kRhoGon * g.dx / (dd * dd);
            // At 500 m this is 0.0003 + 0.0003 = 0.0006 gon; short sights get a larger sigma and
            // so a smaller weight.
            const double sigma = SigmaOf(o, 0.15 / dd + 0.0003);
            // Measured at another station and compared with the bearing directly, so no
            // orientation unknown arises.
            if (o.from > 0) {
                m_normals.AddObservation(a, b, PtStackObs::Centered(o.value - t), sigma);
                continue;
            }
            const int s = m_table.GetStationIndex(k);
            // A change of the station index closes the running set, so the directions of one set
            // must stand next to each other in the table.
            if (s != set.set)
                set.Close(m_normals, s);
            // The first direction supplies an approximate orientation and gets misclosure 0.
            // Values 10 and 110 against bearings 60 and 160.01 give the orientation -50 and the
            // misclosures 0 and -0.01.
            if (!set.oriented) {
                set.orientation = o.value - t;
                set.oriented = true;
            }
            const double l = PtStackObs::Centered(o.value - (t + set.orientation));
            // Must be the same weight as in AddObservation, or the reduction equation would not
            // eliminate the orientation exactly.
            const double ss = std::max(3e-5, sigma);
            const double p = 9e-6 / (ss * ss);
            set.sp += p;
            set.spa += p * a;
            set.spb += p * b;
            set.spl += p * l;
            m_normals.AddObservation(a, b, l, sigma);
        }
        // No change of set follows the last one, so it is closed here.
        set.Close(m_normals, -1);
    }

    void AddBaselines()
    {
        int first = 0;
        int last = 0;
        PtStack::GetComponentRange(first, last, m_mask);
        int component = first;
        const qsizetype start = m_table.GetStartOf(kxNetBaseline);
        const qsizetype end = start + m_table.GetCountOf(kxNetBaseline);
        for (qsizetype k = start; k < end; ++k) {
            const KxNetObs& o = m_table.GetObs(k);
            const int c = component;
            // Records do not name their component; it follows from their place in the table. It
            // must advance before any record is skipped, or all later ones would be taken for the
            // wrong component.
            component = component == last ? first : component + 1;
            const Geometry g = GeometryOf(o);
            if (!PtStackObs::IsActive(o) || !g.known || c == 3)
                continue;
            const double s = PtStackObs::Sign(o);
            // Uses the record's sigma whether or not givenSigma is set; a sigma of 0 leaves 0.003
            // m, which is weight 1.
            const double sigma = 4 * o.sigma + 0.003;
            if (c == 1)
                m_normals.AddObservation(s, 0, o.value - s * g.dx, sigma);
            else
                m_normals.AddObservation(0, s, o.value - s * g.dy, sigma);
        }
    }

    KxPointArray& m_points;
    const KxObsTable& m_table;
    double m_x;
    double m_y;
    unsigned m_mask;
    bool m_givenSigma;
    StackNormals m_normals;
};

/// The plan accuracy from the normal equations and the solved correction.
void StackStatistics(const StackNormals& nm, double de, double dn, double qee, double qen, double qnn,
                      PTSTACKSTAT& stat)
{
    // Rounding can push a nearly perfect fit slightly below zero, which would make the root NaN.
    const double vpv = std::max(0.0, nm.pll - (nm.re * de + nm.rn * dn));
    // Without redundancy, as with two distances only, s0 and with it every accuracy value is 0,
    // which then means undetermined.
    const double s0 = nm.n > nm.u ? std::sqrt(vpv / static_cast<double>(nm.n - nm.u)) : 0.0;
    // Needed for the eigenvalues (qee + qnn ± w) / 2. With qee 4, qnn 1 and qen 0, w is 3 and the
    // semi-axes are 2 and 1 times s0.
    const double w = std::sqrt((qee - qnn) * (qee - qnn) + 4 * qen * qen);
    stat.s0 = s0;
    stat.sigmaX = s0 * std::sqrt(std::max(0.0, qee));
    stat.sigmaY = s0 * std::sqrt(std::max(0.0, qnn));
    stat.major = s0 * std::sqrt(std::max(0.0, (qee + qnn + w) / 2));
    stat.minor = s0 * std::sqrt(std::max(0.0, (qee + qnn - w) / 2));
    stat.angle = ArcTan(2 * qen, qnn - qee, KxAngleGon, 1) / 2;
}
} // namespace

int PtStack::AdjustPosition(const QString& /*name*/, PTSTACKPOS& result, KxPointArray& points,
                            const KxObsTable& table, PTSTACKSTAT& stat, unsigned mask, bool givenSigma)
{
    // The iteration moves a copy, so a singular system in any step leaves the caller's position
    // untouched.
    PTSTACKPOS moved = result;
    for (int step = 0; step < kStackMaxSteps; ++step) {
        const StackNormals nm = StackAdjustStep(points, table, moved, mask, givenSigma).Build();
        const double det = nm.nee * nm.nnn - nm.nen * nm.nen;
        // A single distance gives proportional rows and thus a determinant of 0: it fixes the
        // point in one direction only.
        if (std::fabs(det) < 1e-20)
            return 0;
        const double qee = nm.nnn / det;
        const double qnn = nm.nee / det;
        const double qen = -nm.nen / det;
        const double de = qee * nm.re + qen * nm.rn;
        const double dn = qen * nm.re + qnn * nm.rn;
        moved.x1 += de;
        moved.y1 += dn;
        // Overwritten in each step, so the values of the last step remain.
        StackStatistics(nm, de, dn, qee, qen, qnn, stat);
        if (std::hypot(de, dn) < kStackConverged)
            break;
    }
    result.x1 = moved.x1;
    result.y1 = moved.y1;
    return 1;
}
