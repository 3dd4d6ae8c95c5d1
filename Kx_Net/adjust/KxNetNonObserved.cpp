// KxNetNonObserved: non-observed distances, their standard errors and relative ellipses (see the header).

#include "adjust/KxNetNonObserved.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetObsRow.h"
#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <vector>

namespace kxnetnonobserved
{
/// Cofactor columns by unknown number, computed once each.
class ColumnCache
{
public:
    // Keeps references to both arguments, so a cache must not outlive them. The methods below
    // create one per call, which also keeps columns of an earlier solution from being reused.
    ColumnCache(const KxNetAdjustment& adjustment, KxFeedback& feedback)
        : m_adjustment(adjustment), m_feedback(feedback)
    {}
    /// Column k (indexed by unknown number), null when it cannot be computed.
    const std::vector<double>* Column(std::int64_t k)
    {
        // A failed computation is stored as an empty vector, so it is remembered and not tried
        // again for the same k. Pointers handed out stay valid while further columns are added,
        // because std::map does not move its elements.
        auto found = m_columns.find(k);
        if (found == m_columns.end()) {
            std::vector<double> column;
            const bool ok = m_adjustment.Solution().ComputeCofactorColumn(k, column, m_feedback) != 0;
            found = m_columns.emplace(k, ok ? std::move(column) : std::vector<double>()).first;
        }
        return found->second.empty() ? nullptr : &found->second;
    }

private:
    const KxNetAdjustment& m_adjustment;
    KxFeedback& m_feedback;
    std::map<std::int64_t, std::vector<double>> m_columns;
};

// Same order as the array of ComponentUnknowns and the indices of the cofactors: 0 to 2 for the
// first point, 3 to 5 for the second.
const char* const kComponentKeys[] = {"X1", "Y1", "Z1", "X2", "Y2", "Z2"};
} // namespace kxnetnonobserved

int KxNetNonObserved::RowCode(unsigned kind)
{
    // Indexed directly by kind from 1 to 5; the leading 0 fills the unused place. The order must
    // agree with KindText and with the switch in CalcNonObsDistance, or the distance and its
    // standard error would describe different quantities.
    static const int kCodes[] = {0,
                                 KxNetObsRow::kHeight,
                                 KxNetObsRow::kDistance,
                                 KxNetObsRow::kSlopeDistance,
                                 KxNetObsRow::kEastDifference,
                                 KxNetObsRow::kNorthDifference};
    return kind >= 1 && kind <= 5 ? kCodes[kind] : 0;
}

QString KxNetNonObserved::KindText(unsigned kind)
{
    // The split list counts from 0, so kind 2 picks "Lage". Kinds outside 1 to 5 give an empty
    // text.
    return kind >= 1 && kind <= 5
               ? QStringLiteral("Höhe|Lage|Raum|D-Ost|D-Nord").split(u'|')[static_cast<int>(kind) - 1]
               : QString();
}

KxNetNonObserved::KxNetNonObserved(const KxNetAdjustment& adjustment)
    : m_adjustment(adjustment), m_reliability(adjustment)
{}

void KxNetNonObserved::SetConfidence(double level, bool posterior)
{
    // The level affects the ellipse axes in Calc alone; a value up to 0.1 leaves them at the plain
    // standard error.
    m_confidence = level;
    m_posterior = posterior;
}

double KxNetNonObserved::CalcNonObsDistance(std::int64_t first, std::int64_t second, unsigned kind, double& distance,
                                            double& sigma, KxFeedback& feedback) const
{
    // Set first so that an invalid point number or missing coordinates return zeros in both
    // results.
    distance = 0;
    sigma = 0;
    const KxNetCoordinates& at = m_adjustment.Provisional();
    const std::int64_t n = m_adjustment.Input().PointCount();
    if (first < 1 || second < 1 || first > n || second > n || at.east.empty()) return 0;
    // The row holds the derivatives of the distance by the unknowns, as for a real observation
    // between the two points. The cofactor of the distance is then Qff = a' Q a, summed term by
    // term below. With coefficients 1 and -1, Q11 = 4, Q22 = 5 and Q12 = 1 it is 4 - 1 - 1 + 5 =
    // 7.
    const KxNetObsRow row = KxNetObsRow::Build(m_adjustment.Unknowns(), at, first, second, RowCode(kind), 0);
    kxnetnonobserved::ColumnCache columns(m_adjustment, feedback);
    // Read once, since the test sits in the inner loop.
    const bool trace = kxw::IsTraceOn();
    double qff = 0;
    bool complete = true;
    for (int i = 0; i < row.used && complete; ++i) {
        const std::int64_t ui = row.unknowns[static_cast<std::size_t>(i)];
        // An entry without an unknown number belongs to a quantity that is not estimated, so it
        // adds nothing to the sum.
        if (ui <= 0) continue;
        const std::vector<double>* column = columns.Column(ui);
        if (!column) {
            complete = false;
            break;
        }
        for (int j = 0; j < row.used; ++j) {
            const std::int64_t uj = row.unknowns[static_cast<std::size_t>(j)];
            if (uj <= 0) continue;
            const double ai = row.coefficients[static_cast<std::size_t>(i)];
            const double aj = row.coefficients[static_cast<std::size_t>(j)];
            // Columns are indexed by the unknown number itself, without subtracting 1.
            const double q = (*column)[static_cast<std::size_t>(uj)];
            qff += ai * q * aj;
            if (trace)
                kxw::Trace(QStringLiteral("Network.CalcNonObsDistance: ai=%.5f * Qij=%.5f * aj=%.5f -> Qff=%.5f"), ai,
                           q, aj, qff);
        }
    }
    // A partial sum would look like a valid but wrong cofactor, so it is discarded. The distance
    // is still computed, and the standard error becomes 0.
    if (!complete) qff = 0;
    // Point numbers start at 1, the coordinate arrays at 0.
    const auto p = static_cast<std::size_t>(first - 1);
    const auto q = static_cast<std::size_t>(second - 1);
    const double de = at.east[q] - at.east[p];
    const double dn = at.north[q] - at.north[p];
    const double dh = at.height[q] - at.height[p];
    // Height and coordinate differences are given as magnitudes, so swapping the two points does
    // not change the distance.
    switch (kind) {
    case 1:
        distance = std::fabs(dh);
        break;
    case 2:
        distance = std::hypot(de, dn);
        break;
    case 3:
        distance = std::sqrt(de * de + dn * dn + dh * dh);
        break;
    case 4:
        distance = std::fabs(de);
        break;
    case 5:
        distance = std::fabs(dn);
        break;
    default:
        break;
    }
    // The guard keeps a zero or slightly negative sum from rounding out of the square root.
    sigma = qff > 0 ? m_reliability.GetSigma0(true) * std::sqrt(qff) : 0.0;
    return qff;
}

std::array<std::int64_t, 6> KxNetNonObserved::ComponentUnknowns(std::int64_t first, std::int64_t second) const
{
    const KxNetUnknowns& unknowns = m_adjustment.Unknowns();
    const std::int64_t d = m_adjustment.Input().dimension;
    // Zero means no unknown, and components that the network's dimension lacks keep it.
    std::array<std::int64_t, 6> out{};
    const std::int64_t points[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        const std::int64_t point = points[k];
        if (d == 1) {
            // A height network has one slot per point, so the slot equals the point number. The
            // unknown is put in the Z place (2 or 5) to keep the meaning of the six places the
            // same in all dimensions.
            out[static_cast<std::size_t>(3 * k + 2)] = unknowns.UnknownOfSlot(point);
            continue;
        }
        // With d = 3 and point 4 as the second point the slots are 10, 11 and 12, stored in places
        // 3, 4 and 5. With d = 2 the slots are 7 and 8, and place 5 stays 0.
        for (std::int64_t c = 0; c < d; ++c)
            out[static_cast<std::size_t>(3 * k + c)] = unknowns.UnknownOfSlot(d * (point - 1) + c + 1);
    }
    return out;
}

KxNetNonObservedDistance KxNetNonObserved::Calc(const KxNetDistancePair& pair, KxFeedback& feedback) const
{
    KxNetNonObservedDistance out;
    out.qff = CalcNonObsDistance(pair.first, pair.second, pair.kind, out.distance, out.sigma, feedback);
    const std::int64_t n = m_adjustment.Input().PointCount();
    // CalcNonObsDistance has already returned zeros for such a pair; the check is needed again
    // because the slots below are derived from the point numbers.
    if (pair.first < 1 || pair.second < 1 || pair.first > n || pair.second > n) return out;
    const std::array<std::int64_t, 6> u = ComponentUnknowns(pair.first, pair.second);
    kxnetnonobserved::ColumnCache columns(m_adjustment, feedback);
    for (std::size_t a = 0; a < 6; ++a) {
        if (u[a] <= 0) continue;
        const std::vector<double>* column = columns.Column(u[a]);
        if (!column) continue;
        // Entries are filled where both components have an unknown. Column a serves as row a
        // because Q is symmetric.
        for (std::size_t b = 0; b < 6; ++b)
            if (u[b] > 0) out.cofactors[a][b] = (*column)[static_cast<std::size_t>(u[b])];
    }
    // The ellipse describes the position in the plane, so just the horizontal distance (kind 2)
    // gets one.
    if (pair.kind != 2) return out;
    // The relative ellipse of the coordinate difference Q - P.
    const auto& c = out.cofactors;
    // Variance of a difference: both points' own cofactors less twice the one between them. With
    // 5, 4 and 3 this gives 5 + 4 - 6 = 3, so strongly correlated neighbours get a small relative
    // ellipse.
    const double qxx = c[3][3] + c[0][0] - 2 * c[0][3];
    const double qyy = c[4][4] + c[1][1] - 2 * c[1][4];
    const double qxy = c[3][4] + c[0][1] - c[0][4] - c[1][3];
    // w is the difference of the two eigenvalues, (qxx + qyy + w) / 2 and (qxx + qyy - w) / 2. For
    // qxx = 5, qyy = 2, qxy = 2 it is sqrt(16 + 9) = 5, and the eigenvalues are 6 and 1.
    const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
    const double s = m_reliability.GetSigma0(true);
    double k = 1;
    if (m_confidence > 0.1) {
        const std::int64_t f = m_adjustment.GetRedundancy();
        // Two dimensions, hence two degrees of freedom. The Fisher quantile needs a positive
        // redundancy for its second degree of freedom; otherwise chi-square is used. At a level of
        // 0.95 chi-square is 5.99 and k about 2.45, while Fisher with f = 10 gives about 2.86.
        k = m_posterior && f > 0 ? std::sqrt(2 * kxnet::FisherQuantile(2, f, m_confidence))
                                 : std::sqrt(kxnet::ChiSquareQuantile(2, m_confidence));
    }
    out.hasEllipse = true;
    // The ellipse counts points from 0, the pair from 1.
    out.ellipse.point = pair.first - 1;
    out.ellipse.secondPoint = pair.second - 1;
    // Rounding can push an eigenvalue just below zero when the ellipse is nearly a line; clamping
    // gives an axis of 0 instead of NaN.
    out.ellipse.major = std::sqrt(std::max(0.0, (qxx + qyy + w) / 2)) * s * k;
    out.ellipse.minor = std::sqrt(std::max(0.0, (qxx + qyy - w) / 2)) * s * k;
    // The arc tangent yields twice the direction of the major axis, hence the halving. The
    // argument order measures it from the Y axis: with qxy = 0 and qyy larger than qxx the axis
    // lies along Y.
    out.ellipse.bearing = ArcTan(2 * qxy, qyy - qxx, KxAngleGon, 1) / 2;
    out.ellipse.heightError = 0;
    out.ellipse.flags = 3;
    return out;
}

int KxNetNonObserved::ListNonObsDistances(std::span<const KxNetDistancePair> pairs, KxReports& reports,
                                          const EllipseSink& addEllipse, KxFeedback& feedback) const
{
    using namespace kxnetnonobserved;
    // Returns 0 before anything is set when there are no pairs or the template cannot be loaded.
    if (pairs.empty() || !reports.LoadTemplate(QStringLiteral("Network.ListNonObsDistances"), 1)) return 0;
    const KxNetInput& input = m_adjustment.Input();
    const double sigma0 = m_reliability.GetSigma0(true);
    auto name = [&input](std::int64_t index) {
        return index >= 1 && index <= input.PointCount() ? input.names[static_cast<std::size_t>(index - 1)] : QString();
    };
    // Axes and bearing are passed as text so that a pair without an ellipse shows blank fields
    // instead of zeros.
    auto text = [](double v) { return QString::number(v, 'f', 7); };
    // Once, for the list's heading: the report writer refuses a heading value set again in every row.
    reports.SetListValue(QStringLiteral("SIGMA0"), sigma0);
    bool rows = false;
    for (const KxNetDistancePair& pair : pairs) {
        const KxNetNonObservedDistance figures = Calc(pair, feedback);
        // A sink that returns false ends the list before any value of this pair is set; the pairs
        // listed earlier are still output.
        if (figures.hasEllipse && addEllipse && !addEllipse(figures.ellipse)) break;
        rows = true;
        reports.SetListValue(QStringLiteral("$NAME1"), name(pair.first));
        reports.SetListValue(QStringLiteral("$NAME2"), name(pair.second));
        reports.SetListValue(QStringLiteral("$TYPE"), KindText(pair.kind));
        reports.SetListValue(QStringLiteral("DIST"), figures.distance);
        reports.SetListValue(QStringLiteral("SIGMA"), figures.sigma);
        reports.SetListValue(QStringLiteral("AXIS1"), figures.hasEllipse ? text(figures.ellipse.major) : QString());
        reports.SetListValue(QStringLiteral("AXIS2"), figures.hasEllipse ? text(figures.ellipse.minor) : QString());
        reports.SetListValue(QStringLiteral("ANGLE"), figures.hasEllipse ? text(figures.ellipse.bearing) : QString());
        // The three blocks Q(1,1), Q(2,2) and Q(1,2) of the components X, Y, Z.
        for (const auto& [ra, rb] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{0, 3}}) {
            // Example for the mixed block (0, 3): a = 1 and b = 2 give the key "QY1Z2" with
            // cofactors[1][5]. The block Q(2,1) is left out, being the transpose of Q(1,2).
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    reports.SetListValue(
                        QStringLiteral("Q%1%2").arg(QLatin1String(kComponentKeys[ra + a]),
                                                    QLatin1String(kComponentKeys[rb + b])),
                        figures.cofactors[static_cast<std::size_t>(ra + a)][static_cast<std::size_t>(rb + b)]);
        }
    }
    // Reached after an early break too, and passes 0 when the first pair was already refused.
    reports.OutputList(rows ? 1 : 0);
    return 1;
}
