/*
 * Turns the result of a control-point fit into template-based report lists. Each public writer
 * loads a head template and gives up with 0 if that fails, apart from the compensation writer,
 * which returns nothing; later sections are mostly optional and are skipped when their template
 * does not load. Within a section the order is fixed: load the template, set the named values row
 * by row, then output the list. The helpers read pairs, weights, transformation and fit record
 * from the input and change none of them. ByName supplies the row order for the lists that run
 * over source points instead of pairs.
 */
#include "ctrltrans/KxCtrlReports.h"

#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "ctrltrans/KxResidualCompensation.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <map>

namespace kxctrlreports
{
// 200 / pi: dividing by it turns gon into radians, multiplying turns radians into gon.
constexpr double kGonPerRadian = 63.66197723;

// The mode is the field number in the list: 0 gives "Unbekannt", 1 "Gegeben", 2 "Wie Lage". A mode
// above 2 gives an empty text, because section() finds no such field.
QString ScaleMethod(int mode)
{
    return QStringLiteral("Unbekannt|Gegeben|Wie Lage").section(u'|', mode, mode);
}

// X, Y and Z fix the trailing formatter arguments in one place, so that coordinates and the
// residuals formatted like them look alike across the lists. The validity must be that of the
// point whose value is shown.
QString X(double value, unsigned validity)
{
    return KxPointArray::FormatX(value, validity, 0, u'.', 0);
}

QString Y(double value, unsigned validity)
{
    return KxPointArray::FormatY(value, validity, 0, u'.', 0);
}

QString Z(double value, unsigned validity)
{
    return KxPointArray::FormatZ(value, validity, 0, u'.', 0);
}

// Without a weight array the result is 0, which KxCtrlActive rejects, so the pair then counts as
// not taking part. With an array, i must be a valid pair number; a pair of -1 from ByName has to
// be sorted out before the call.
double Weight(const KxCtrlReportInput& in, std::int64_t i)
{
    return in.weights ? (*in.weights)[i] : 0.0;
}

// Fits with a single weight a pair may leave heightWeights null; the 0 returned then lets the plan
// weight alone decide in Listed and NewPoints.
double HeightWeight(const KxCtrlReportInput& in, std::int64_t i)
{
    return in.heightWeights ? (*in.heightWeights)[i] : 0.0;
}

/// The source points in name order with the first pair of each (-1 for none).
std::vector<std::pair<std::int64_t, std::int64_t>> ByName(const KxCtrlReportInput& in)
{
    std::map<std::int64_t, std::int64_t> firstPair;
    // Runs backwards so that the lowest pair number is written last and stays: if pairs 0 and 2
    // both use source point 5, the entry is first 2 and then 0.
    for (std::int64_t i = in.pairs.Count() - 1; i >= 0; --i)
        firstPair[in.pairs.SourceIndex(i)] = i;
    std::vector<std::pair<std::int64_t, std::int64_t>> order;
    KxPointArray* source = in.pairs.source;
    // One entry a source point, paired or not, so the result has GetCount() entries. The order
    // depends on the source store alone, which is what lets PosAndHeight walk two such lists in
    // step.
    for (std::int64_t n = 0; n < source->GetCount(); ++n) {
        const std::int64_t j = source->GetRealIndex(static_cast<std::uint64_t>(n), 0);
        const auto it = firstPair.find(j);
        order.emplace_back(j, it == firstPair.end() ? -1 : it->second);
    }
    return order;
}

// The suffix selects the column set: "1" fills EAST1 and NORTH1, an empty one plain EAST and
// NORTH. The validity returned by GetPoint goes into the formatting, so the texts follow the state
// of this very point. Without height the HEIGHT field is not touched at all.
void Coordinates(KxReports& reports, KxPointArray* points, std::int64_t index, const QString& suffix, bool height)
{
    double x = 0, y = 0, z = 0;
    const std::uint32_t v = points->GetPoint(index, &x, &y, &z);
    reports.SetListValue(QStringLiteral("EAST") + suffix, X(x, v));
    reports.SetListValue(QStringLiteral("NORTH") + suffix, Y(y, v));
    if (height)
        reports.SetListValue(QStringLiteral("HEIGHT") + suffix, Z(z, v));
}

// Lists the three angles as given and the rotation matrix built from them. The factors are chained
// as (r1 r2) r3; matrix products do not commute, so swapping two of them would print a matrix that
// no longer belongs to the angles.
void Rotations(KxReports& reports, const double angles[3])
{
    double r1[9], r2[9], r3[9], r12[9], r[9];
    KxTransformation::BuildRotMatrix(angles[0], 3, r1);
    KxTransformation::BuildRotMatrix(angles[1], 2, r2);
    KxTransformation::BuildRotMatrix(angles[2], 1, r3);
    KxTransformation::MulMatrix(r1, r2, r12);
    KxTransformation::MulMatrix(r12, r3, r);
    for (int k = 0; k < 3; ++k)
        reports.SetListValue(QStringLiteral("ANGLE%1").arg(k + 1), angles[k]);
    // Row by row numbering: k = 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, so ROT23.
    for (int k = 0; k < 9; ++k)
        reports.SetListValue(QStringLiteral("ROT%1%2").arg(k / 3 + 1).arg(k % 3 + 1), r[k]);
}

void Matrix(KxReports& reports, const KxTransformation& t)
{
    // Lists the parameter ids row by row, so that position k matches the label MATrc built below
    // whatever the numeric values of the ids are: k = 3 reads kA21 and is labelled MAT21.
    static const int order[9] = {KxTransformation::kA11, KxTransformation::kA12, KxTransformation::kA13,
                                 KxTransformation::kA21, KxTransformation::kA22, KxTransformation::kA23,
                                 KxTransformation::kA31, KxTransformation::kA32, KxTransformation::kA33};
    reports.SetListValue(QStringLiteral("EAST0"), t.GetParam(KxTransformation::kTx));
    reports.SetListValue(QStringLiteral("NORTH0"), t.GetParam(KxTransformation::kTy));
    reports.SetListValue(QStringLiteral("HEIGHT0"), t.GetParam(KxTransformation::kTz));
    for (int k = 0; k < 9; ++k)
        reports.SetListValue(QStringLiteral("MAT%1%2").arg(k / 3 + 1).arg(k % 3 + 1), t.GetParam(order[k]));
}

/// "Trans.Helmert1": the documents and one row a pair.
void HelmertPairs(KxReports& reports, const KxCtrlReportInput& in, int newBlock)
{
    if (!reports.LoadTemplate(QStringLiteral("Trans.Helmert1"), newBlock))
        return;
    reports.SetListValue(QStringLiteral("$BASE1"), in.sourceName);
    reports.SetListValue(QStringLiteral("$BASE2"), in.targetName);
    // Runs in pair order and leaves out nothing: switched-off and unusable pairs are listed too,
    // and the WEIGHT column is what tells them apart.
    for (std::int64_t i = 0; i < in.pairs.Count(); ++i) {
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(in.pairs.SourceIndex(i)));
        // The source goes in without its height and the target with it, so a row sets HEIGHT2 but
        // no HEIGHT1.
        Coordinates(reports, in.pairs.source, in.pairs.SourceIndex(i), QStringLiteral("1"), false);
        Coordinates(reports, in.pairs.target, in.pairs.TargetIndex(i), QStringLiteral("2"), true);
        reports.SetListValue(QStringLiteral("WEIGHT"), KxCtrlWeight::Format(Weight(in, i)));
    }
    reports.OutputList(1);
}

/// The plan centroids and shifts of "Trans.Helmert2" and "Trans.Affine2".
void PlanCentroids(KxReports& reports, const KxCtrlFitRecord& rec, const KxTransformation& t)
{
    // The centroids come from the fit record, whereas EAST0 and NORTH0 are the translation
    // parameters of the transformation. These apply after rotation and scale about the origin and
    // so generally differ from the plain difference of the centroids.
    reports.SetListValue(QStringLiteral("EAST1"), rec.sourceCentroid[0]);
    reports.SetListValue(QStringLiteral("NORTH1"), rec.sourceCentroid[1]);
    reports.SetListValue(QStringLiteral("EAST2"), rec.targetCentroid[0]);
    reports.SetListValue(QStringLiteral("NORTH2"), rec.targetCentroid[1]);
    reports.SetListValue(QStringLiteral("EAST0"), t.GetParam(KxTransformation::kTx));
    reports.SetListValue(QStringLiteral("NORTH0"), t.GetParam(KxTransformation::kTy));
}

// Needs both in.transformation and in.record, which are dereferenced without a test. The caller
// loads the template before and outputs the list afterwards.
void HelmertParameters(KxReports& reports, const KxCtrlReportInput& in, int scaleMode, bool shifts)
{
    const KxTransformation& t = *in.transformation;
    const KxCtrlFitRecord& rec = *in.record;
    PlanCentroids(reports, rec, t);
    reports.SetListValue(QStringLiteral("FACTOR"), t.GetScale(3));
    // The deviation from 1 in parts per million: a factor of 1.000025 is shown as 25.
    reports.SetListValue(QStringLiteral("SCALE"), (t.GetScale(3) - 1.0) * 1e6);
    reports.SetListValue(QStringLiteral("$METHOD"), ScaleMethod(scaleMode));
    const double angle = t.GetAngle(2);
    reports.SetListValue(QStringLiteral("ANGLE"), angle);
    // The angle is in gon and the standard functions want radians. At 100 gon, c is 0 and s is 1,
    // so the matrix reads 0, 1 / -1, 0. It is the pure rotation; the scale is reported separately
    // as FACTOR.
    const double c = std::cos(angle / kGonPerRadian), s = std::sin(angle / kGonPerRadian);
    reports.SetListValue(QStringLiteral("ROT11"), c);
    reports.SetListValue(QStringLiteral("ROT12"), s);
    reports.SetListValue(QStringLiteral("ROT21"), -s);
    reports.SetListValue(QStringLiteral("ROT22"), c);
    if (shifts) {
        reports.SetListValue(QStringLiteral("ESHIFT"), rec.targetCentroid[0] - rec.sourceCentroid[0]);
        reports.SetListValue(QStringLiteral("NSHIFT"), rec.targetCentroid[1] - rec.sourceCentroid[1]);
    }
    // The labels follow the plane Helmert layout of precision[]: sigma0, both shifts, scale,
    // rotation. The rotation entry is already in gon and needs no conversion. The affine record
    // has another layout and therefore its own label table in WriteAffine.
    static const char* const sigmas[5] = {"SIGPOST", "SIGMAE", "SIGMAN", "SIGMAF", "SIGMAA"};
    for (int k = 0; k < 5; ++k)
        reports.SetListValue(QString::fromLatin1(sigmas[k]), rec.precision[k]);
}

/// "Trans.Helmert3" and "Trans.Affine3": the RMS, then the active pairs in the source's name order; the
/// affine list formats the residuals with the target's validity, the Helmert list sets them as numbers.
void PlanResiduals(KxReports& reports, const KxCtrlReportInput& in, bool formatted)
{
    const KxCtrlFitRecord& rec = *in.record;
    reports.SetListValue(QStringLiteral("SIGMAE"), rec.residuals[0]);
    reports.SetListValue(QStringLiteral("SIGMAN"), rec.residuals[1]);
    // Index 3 is the RMS of the position; index 2 belongs to the heights and is passed over in
    // this plan list.
    reports.SetListValue(QStringLiteral("SIGMA"), rec.residuals[3]);
    for (const auto& [j, pair] : ByName(in)) {
        // The test for a missing pair comes first, because Weight would otherwise index its array
        // with -1. ByName hands over one pair a source point, so a point used by several pairs
        // gets a single row.
        if (pair < 0 || !KxCtrlActive(Weight(in, pair)))
            continue;
        // The moved coordinates carry the source's validity, as they are derived from the source
        // point alone.
        const std::uint32_t v = in.pairs.source->GetValidity(j);
        const KxPoint moved = in.pairs.source->GetTransPoint(in.transformation, j);
        const KxCtrlPoint3 t = in.pairs.Target(pair);
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(j));
        reports.SetListValue(QStringLiteral("EAST1"), X(moved.x, v));
        reports.SetListValue(QStringLiteral("NORTH1"), Y(moved.y, v));
        Coordinates(reports, in.pairs.target, in.pairs.TargetIndex(pair), QStringLiteral("2"), false);
        const std::uint32_t tv = in.pairs.TargetValidity(pair);
        if (formatted) {
            reports.SetListValue(QStringLiteral("RESIDE"), X(t.x - moved.x, tv));
            reports.SetListValue(QStringLiteral("RESIDN"), Y(t.y - moved.y, tv));
        } else {
            // Residuals are target minus transformed source: a target east of 100.02 against a
            // moved east of 100.00 gives +0.02.
            reports.SetListValue(QStringLiteral("RESIDE"), t.x - moved.x);
            reports.SetListValue(QStringLiteral("RESIDN"), t.y - moved.y);
        }
        reports.SetListValue(QStringLiteral("WEIGHT"), KxCtrlWeight::Format(Weight(in, pair)));
    }
}

// Fills one complete row. The deviation arrives as text so that the caller can leave it empty, and
// the field is still set then. HEIGHT is the stored source height, not a transformed one, since
// this list serves plane fits.
void TransPositionRow(KxReports& reports, const KxCtrlReportInput& in, std::int64_t j, const QString& sigma)
{
    const KxPoint moved = in.pairs.source->GetTransPoint(in.transformation, j);
    const std::uint32_t v = in.pairs.source->GetValidity(j);
    reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(j));
    double x = 0, y = 0, z = 0;
    in.pairs.source->GetPoint(j, &x, &y, &z);
    reports.SetListValue(QStringLiteral("EAST1"), X(x, v));
    reports.SetListValue(QStringLiteral("NORTH1"), Y(y, v));
    reports.SetListValue(QStringLiteral("HEIGHT"), Z(z, v));
    reports.SetListValue(QStringLiteral("EAST2"), X(moved.x, v));
    reports.SetListValue(QStringLiteral("NORTH2"), Y(moved.y, v));
    reports.SetListValue(QStringLiteral("SIGMA"), sigma);
}

// Two passes over the same order: first the paired points whose weight is not active, with their
// plan deviation, then the others with an empty one. The two conditions are exact opposites, so
// each source point appears once. With A active, B switched off and C unpaired the rows are B, A,
// C.
void TransPosition(KxReports& reports, const KxCtrlReportInput& in)
{
    const auto order = ByName(in);
    for (const auto& [j, pair] : order)
        if (pair >= 0 && !KxCtrlActive(Weight(in, pair)))
            TransPositionRow(reports, in, j,
                             QString::asprintf("%.8f", in.pairs.PlanResidual(*in.transformation, pair)));
    for (const auto& [j, pair] : order)
        if (pair < 0 || KxCtrlActive(Weight(in, pair)))
            TransPositionRow(reports, in, j, QString());
}

/// "Trans.Spatial8": the source points outside the pairs that take part, with their transformed coordinates.
void NewPoints(KxReports& reports, const KxCtrlReportInput& in)
{
    if (!reports.LoadTemplate(QStringLiteral("Trans.Spatial8"), 0))
        return;
    for (const auto& [j, pair] : ByName(in)) {
        // The magnitude is tested here, not KxCtrlActive: a switched-off pair with weight -1 stays
        // out of this list as well, while a point whose pair has both weights at 0 is treated like
        // an unpaired one and is listed.
        if (pair >= 0 && (std::fabs(Weight(in, pair)) > 1e-6 || std::fabs(HeightWeight(in, pair)) > 1e-6))
            continue;
        double x = 0, y = 0, z = 0;
        const std::uint32_t v = in.pairs.source->GetPoint(j, &x, &y, &z);
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(j));
        Coordinates(reports, in.pairs.source, j, QStringLiteral("1"), true);
        // A 3D transformation mixes the height into the plan coordinates and the reverse, so one
        // missing coordinate would spoil all three results. Such points keep their row but get
        // empty target fields. Other transformation types are shown whatever the validity.
        const bool moved = (v & 7) == 7 || !in.transformation->IsType3D();
        double p[3] = {x, y, z};
        in.transformation->TransPoint(x, y, z, p, 7);
        reports.SetListValue(QStringLiteral("EAST2"), moved ? X(p[0], v) : QString());
        reports.SetListValue(QStringLiteral("NORTH2"), moved ? Y(p[1], v) : QString());
        reports.SetListValue(QStringLiteral("HEIGHT2"), moved ? Z(p[2], v) : QString());
    }
    // All source points may belong to weighted pairs, in which case no row was set above. The
    // answer of GotListValues is therefore passed on instead of a constant 1.
    reports.OutputList(reports.GotListValues(0));
}

// Keeps switched-off pairs visible, since their weights are only negated. Weights of -1 and 0 are
// listed; a pair drops out only when both magnitudes are at most 1e-6.
bool Listed(const KxCtrlReportInput& in, std::int64_t i)
{
    return std::fabs(Weight(in, i)) > 1e-6 || std::fabs(HeightWeight(in, i)) > 1e-6;
}

/// The pairs' source (or target) points with their weights, "Trans.Spatial1" to "...4".
void SpatialPairs(KxReports& reports, const KxCtrlReportInput& in, bool target, bool twoWeights, bool numbers)
{
    for (std::int64_t i = 0; i < in.pairs.Count(); ++i) {
        if (!Listed(in, i))
            continue;
        KxPointArray* points = target ? in.pairs.target : in.pairs.source;
        const std::int64_t index = target ? in.pairs.TargetIndex(i) : in.pairs.SourceIndex(i);
        reports.SetListValue(QStringLiteral("$NAME"), points->GetName(index));
        // The numbers variant sets plain doubles, without regard to validity; the other goes
        // through Coordinates and its validity-based formatting. Both fill the same three fields.
        if (numbers) {
            const KxCtrlPoint3 p = target ? in.pairs.Target(i) : in.pairs.Source(i);
            reports.SetListValue(QStringLiteral("EAST"), p.x);
            reports.SetListValue(QStringLiteral("NORTH"), p.y);
            reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
        } else {
            Coordinates(reports, points, index, QString(), true);
        }
        // The field names change with the number of weights: two weights go to WEIGHT1 and
        // WEIGHT2, a single one to WEIGHT. The flag has to fit the template the caller loaded.
        if (twoWeights) {
            reports.SetListValue(QStringLiteral("WEIGHT1"), KxCtrlWeight::Format(Weight(in, i)));
            reports.SetListValue(QStringLiteral("WEIGHT2"), KxCtrlWeight::Format(HeightWeight(in, i)));
        } else {
            reports.SetListValue(QStringLiteral("WEIGHT"), KxCtrlWeight::Format(Weight(in, i)));
        }
    }
}

/// "Trans.Spatial7": transformed sources and residuals, then the RMS over the active pairs (target system).
void SpatialResiduals(KxReports& reports, const KxCtrlReportInput& in, bool eightParameters)
{
    // Sums of squares for east, north and height. Plan and height have separate counters, because
    // with eight parameters a pair can take part in one and not in the other.
    double se = 0, sn = 0, sh = 0;
    std::int64_t np = 0, nh = 0;
    for (std::int64_t i = 0; i < in.pairs.Count(); ++i) {
        if (!Listed(in, i))
            continue;
        const KxCtrlPoint3 s = in.pairs.Source(i), t = in.pairs.Target(i);
        double p[3] = {s.x, s.y, s.z};
        in.transformation->TransPoint(s.x, s.y, s.z, p, 7);
        const double re = t.x - p[0], rn = t.y - p[1], rh = t.z - p[2];
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(in.pairs.SourceIndex(i)));
        reports.SetListValue(QStringLiteral("EAST"), p[0]);
        reports.SetListValue(QStringLiteral("NORTH"), p[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), p[2]);
        const std::uint32_t tv = in.pairs.TargetValidity(i);
        // A position counts only when all bits of kPosition are set, whereas any bit of kHeight is
        // enough for the height.
        const bool plan = (tv & KxPointArray::kPosition) == KxPointArray::kPosition;
        const bool height = (tv & KxPointArray::kHeight) != 0;
        if (eightParameters) {
            // A component the target does not have becomes an empty text instead of a residual
            // against a meaningless coordinate. A target with height only shows RESIDH and leaves
            // RESIDE, RESIDN and RESID blank.
            const auto text = [](bool has, double v) { return has ? FormatDouble(v, 8) : QString(); };
            reports.SetListValue(QStringLiteral("RESIDE"), text(plan, re));
            reports.SetListValue(QStringLiteral("RESIDN"), text(plan, rn));
            reports.SetListValue(QStringLiteral("RESIDH"), text(height, rh));
            reports.SetListValue(QStringLiteral("RESID"), text(plan, std::hypot(re, rn)));
            reports.SetListValue(QStringLiteral("WEIGHT1"), KxCtrlWeight::Format(Weight(in, i)));
            reports.SetListValue(QStringLiteral("WEIGHT2"), KxCtrlWeight::Format(HeightWeight(in, i)));
        } else {
            reports.SetListValue(QStringLiteral("RESIDE"), re);
            reports.SetListValue(QStringLiteral("RESIDN"), rn);
            reports.SetListValue(QStringLiteral("RESIDH"), rh);
            // RESID is the length in plan, without the height part: 0.03 east and 0.04 north give
            // 0.05.
            reports.SetListValue(QStringLiteral("RESID"), std::hypot(re, rn));
            reports.SetListValue(QStringLiteral("WEIGHT1"), KxCtrlWeight::Format(Weight(in, i)));
            // A seven-parameter fit has one weight a pair. The second field is still set, empty,
            // because both variants share the same template.
            reports.SetListValue(QStringLiteral("WEIGHT2"), QString());
        }
        // Listed pairs that are switched off show their residuals but do not enter the RMS. The
        // comma operators keep all three updates under the one condition.
        if (KxCtrlActive(Weight(in, i)))
            se += re * re, sn += rn * rn, ++np;
        // With eight parameters the height weight decides, otherwise the common one. For weights 1
        // and -1 in an eight-parameter fit, np grows and nh does not.
        if (KxCtrlActive(eightParameters ? HeightWeight(in, i) : Weight(in, i)))
            sh += rh * rh, ++nh;
    }
    // Without an active pair the RMS is reported as 0 instead of dividing by zero.
    const double rmsE = np ? std::sqrt(se / np) : 0.0, rmsN = np ? std::sqrt(sn / np) : 0.0;
    reports.SetListValue(QStringLiteral("SIGMAE"), rmsE);
    reports.SetListValue(QStringLiteral("SIGMAN"), rmsN);
    reports.SetListValue(QStringLiteral("SIGMAH"), nh ? std::sqrt(sh / nh) : 0.0);
    // Both parts share the divisor np, so this equals sqrt((se + sn) / np), the RMS of the
    // position: 0.03 and 0.04 give 0.05.
    reports.SetListValue(QStringLiteral("SIGMA"), std::hypot(rmsE, rmsN));
}
// Shows each scale twice, as a factor and in parts per million from 1: 1.00002 gives 20 and
// 0.99999 gives -10. The caller decides which value is the larger; nothing is sorted here.
void AffineScales(KxReports& reports, double maximum, double minimum)
{
    reports.SetListValue(QStringLiteral("MAXFACT"), maximum);
    reports.SetListValue(QStringLiteral("MAXSCALE"), (maximum - 1.0) * 1e6);
    reports.SetListValue(QStringLiteral("MINFACT"), minimum);
    reports.SetListValue(QStringLiteral("MINSCALE"), (minimum - 1.0) * 1e6);
}

// Takes the input of the height fit, not of the plan fit. Only pairs with a valid height on both
// sides get a row, switched-off ones included, since the weight is merely printed.
void AppendHeight(KxReports& reports, const KxCtrlReportInput& heights)
{
    const KxTransformation& t = *heights.transformation;
    reports.SetListValue(QStringLiteral("OFFSET"), t.GetParam(KxTransformation::kTz));
    reports.SetListValue(QStringLiteral("FACTOR"), t.GetScale(4));
    reports.SetListValue(QStringLiteral("SCALE"), (t.GetScale(4) - 1.0) * 1e6);
    reports.SetListValue(QStringLiteral("SIGMA"), heights.record->residuals[2]);
    for (const auto& [j, pair] : ByName(heights)) {
        double x = 0, y = 0, z = 0;
        // GetPoint fills z and returns the validity in the same expression. The pair test stands
        // in front so that TargetValidity is never asked for pair -1.
        if (pair < 0 || !(heights.pairs.source->GetPoint(j, &x, &y, &z) & KxPointArray::kHeight) ||
            !(heights.pairs.TargetValidity(pair) & KxPointArray::kHeight))
            continue;
        const double target = heights.pairs.Target(pair).z, moved = t.TransHeight(z);
        reports.SetListValue(QStringLiteral("$NAME"), heights.pairs.source->GetName(j));
        reports.SetListValue(QStringLiteral("HSOURCE"), z);
        reports.SetListValue(QStringLiteral("HDEST"), target);
        reports.SetListValue(QStringLiteral("HTRANS"), moved);
        reports.SetListValue(QStringLiteral("RESIDUAL"), target - moved);
        reports.SetListValue(QStringLiteral("WEIGHT"), KxCtrlWeight::Format(Weight(heights, pair)));
    }
}

/// "Trans.PosAndHeight": the switched-off control points with their deviations, then every other point.
void PosAndHeight(KxReports& reports, const KxCtrlReportInput& plan, const KxCtrlReportInput& heights)
{
    // Both lists are read with the same n below, so both inputs must refer to the same source
    // store; only then does entry n mean the same point in each. The pairs may differ: a point can
    // have a plan pair, a height pair, both or none.
    const auto planOrder = ByName(plan), heightOrder = ByName(heights);
    // switched off in plan or in height
    const auto off = [&](std::size_t n) {
        const std::int64_t planPair = planOrder[n].second, heightPair = heightOrder[n].second;
        return (planPair >= 0 && !KxCtrlActive(Weight(plan, planPair))) ||
               (heightPair >= 0 && !KxCtrlActive(Weight(heights, heightPair)));
    };
    KxPointArray* source = plan.pairs.source;
    // The first pass takes the points that are off, the second the rest. Since off(n) is compared
    // with the pass flag, each point is written in exactly one of them.
    for (const bool firstPass : {true, false}) {
        for (std::size_t n = 0; n < planOrder.size(); ++n) {
            if (off(n) != firstPass)
                continue;
            const std::int64_t j = planOrder[n].first;
            double x = 0, y = 0, z = 0;
            const std::uint32_t v = source->GetPoint(j, &x, &y, &z);
            double p[3] = {x, y, z};
            // The plan input's transformation supplies the height too: p[2] is printed and is the
            // basis of VTSIGMA, so that transformation must already contain the result of the
            // height fit.
            plan.transformation->TransPoint(x, y, z, p, 7);
            reports.SetListValue(QStringLiteral("$NAME"), source->GetName(j));
            Coordinates(reports, source, j, QStringLiteral("1"), true);
            reports.SetListValue(QStringLiteral("EAST2"), X(p[0], v));
            reports.SetListValue(QStringLiteral("NORTH2"), Y(p[1], v));
            reports.SetListValue(QStringLiteral("HEIGHT2"), Z(p[2], v));
            // Every row sets every field of the table line: the deviations stay empty for the other points.
            if (!firstPass) {
                reports.SetListValue(QStringLiteral("HZSIGMA"), QString());
                reports.SetListValue(QStringLiteral("VTSIGMA"), QString());
                continue;
            }
            const std::int64_t planPair = planOrder[n].second, heightPair = heightOrder[n].second;
            const bool position = (v & KxPointArray::kPosition) == KxPointArray::kPosition;
            // One switched-off side brings the point into this pass, but both deviations are then
            // shown where a pair and the source's validity allow. A point off only in height still
            // gets its plan deviation.
            reports.SetListValue(QStringLiteral("HZSIGMA"),
                                 planPair >= 0 && position
                                     ? QString::asprintf("%.8f", plan.pairs.PlanResidual(*plan.transformation, planPair))
                                     : QString());
            // Signed, target minus transformed height, unlike HZSIGMA, which is a distance and
            // never negative. A target of 50.00 against 50.02 gives -0.02000000.
            reports.SetListValue(QStringLiteral("VTSIGMA"),
                                 heightPair >= 0 && (v & KxPointArray::kHeight)
                                     ? QString::asprintf("%.8f", heights.pairs.Target(heightPair).z - p[2])
                                     : QString());
        }
    }
}
} // namespace kxctrlreports

// Returns 0 only when the head template cannot be loaded. After that each section stands on its
// own, so one that fails to load does not hold back the next, and the result stays 1.
int KxCtrlReports::WriteHelmert(KxReports& reports, const KxCtrlReportInput& in, int scaleMode)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.Helmert2D"), 1))
        return 0;
    reports.OutputList(1);
    HelmertPairs(reports, in, 1);
    if (reports.LoadTemplate(QStringLiteral("Trans.Helmert2"), 0)) {
        HelmertParameters(reports, in, scaleMode, true);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Helmert3"), 0)) {
        PlanResiduals(reports, in, false);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.TransPosition"), 0)) {
        TransPosition(reports, in);
        reports.OutputList(reports.GotListValues(1));
    }
    return 1;
}

// The first sections read the plan input alone, AppendHeight the height input alone, and
// PosAndHeight joins the two. Both inputs need their transformation and the plan and height inputs
// their records, as the sections dereference them.
int KxCtrlReports::WritePlanAndHeight(KxReports& reports, const KxCtrlReportInput& plan,
                                      const KxCtrlReportInput& heights, int planScaleMode)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.Helmert2DH"), 1))
        return 0;
    reports.OutputList(1);
    HelmertPairs(reports, plan, 0);
    // The plane task's template serves here too: the shift between the centroids has its place in it.
    if (reports.LoadTemplate(QStringLiteral("Trans.Helmert2"), 0)) {
        HelmertParameters(reports, plan, planScaleMode, true);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Helmert3"), 0)) {
        PlanResiduals(reports, plan, false);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.AppendHeight"), 0)) {
        AppendHeight(reports, heights);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.PosAndHeight"), 0)) {
        PosAndHeight(reports, plan, heights);
        reports.OutputList(reports.GotListValues(1));
    }
    return 1;
}

int KxCtrlReports::WriteHeight(KxReports& reports, const KxCtrlReportInput& in)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.TransHeight"), 1))
        return 0;
    const KxTransformation& t = *in.transformation;
    const double scale = t.GetScale(4);
    reports.SetListValue(QStringLiteral("$BASE1"), in.sourceName);
    reports.SetListValue(QStringLiteral("$BASE2"), in.targetName);
    reports.SetListValue(QStringLiteral("OFFSET"), t.GetParam(KxTransformation::kTz));
    reports.SetListValue(QStringLiteral("FACTOR"), scale);
    reports.SetListValue(QStringLiteral("SCALE"), (scale - 1.0) * 1e6);
    reports.SetListValue(QStringLiteral("SIGMA"), in.record->residuals[2]);
    // Unlike AppendHeight, this list also contains source points without a pair, because their
    // transformed heights are wanted as well. Only points without a valid source height are left
    // out.
    for (const auto& [j, pair] : ByName(in)) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t v = in.pairs.source->GetPoint(j, &x, &y, &z);
        if (!(v & KxPointArray::kHeight))
            continue;
        const double moved = t.TransHeight(z);
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(j));
        reports.SetListValue(QStringLiteral("HSOURCE"), Z(z, v));
        reports.SetListValue(QStringLiteral("HTRANS"), Z(moved, v));
        // The 0 for an unpaired point is a mere filler: the three fields below test the pair again
        // and stay empty, so it never reaches the report.
        const double target = pair >= 0 ? in.pairs.Target(pair).z : 0.0;
        reports.SetListValue(QStringLiteral("HDEST"), pair >= 0 ? Z(target, v) : QString());
        // Target minus transformed height, formatted like a height with the source's validity:
        // 100.50 against 100.48 gives 0.02.
        reports.SetListValue(QStringLiteral("RESIDUAL"), pair >= 0 ? Z(target - moved, v) : QString());
        reports.SetListValue(QStringLiteral("WEIGHT"), pair >= 0 ? KxCtrlWeight::Format(Weight(in, pair)) : QString());
    }
    reports.OutputList(1);
    return 1;
}

// Angles and scale come from the caller and are not derived from the transformation. They must
// belong to it, because the parameter section prints MAT from the transformation next to ROT,
// rebuilt from the angles, and FACTOR.
int KxCtrlReports::WriteSpatial7(KxReports& reports, const KxCtrlReportInput& in, const double angles[3],
                                 double scale, int scaleMode)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.Spatial1"), 1))
        return 0;
    reports.SetListValue(QStringLiteral("$BASE1"), in.sourceName);
    reports.SetListValue(QStringLiteral("$BASE2"), in.targetName);
    SpatialPairs(reports, in, false, false, false);
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial3"), 0)) {
        SpatialPairs(reports, in, true, false, false);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial5"), 0)) {
        const KxCtrlFitRecord& rec = *in.record;
        static const char* const axes[3] = {"EAST", "NORTH", "HEIGHT"};
        // Builds the field names from axis and side: k = 1 sets NORTH1 from the source centroid
        // and NORTH2 from the target centroid.
        for (int k = 0; k < 3; ++k) {
            reports.SetListValue(QString::fromLatin1(axes[k]) + u'1', rec.sourceCentroid[k]);
            reports.SetListValue(QString::fromLatin1(axes[k]) + u'2', rec.targetCentroid[k]);
        }
        Matrix(reports, *in.transformation);
        reports.SetListValue(QStringLiteral("FACTOR"), scale);
        reports.SetListValue(QStringLiteral("SCALE"), (scale - 1.0) * 1e6);
        reports.SetListValue(QStringLiteral("$METHOD"), ScaleMethod(scaleMode));
        Rotations(reports, angles);
        static const char* const shifts[3] = {"ESHIFT", "NSHIFT", "HSHIFT"};
        for (int k = 0; k < 3; ++k)
            reports.SetListValue(QString::fromLatin1(shifts[k]), rec.targetCentroid[k] - rec.sourceCentroid[k]);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial7"), 0)) {
        SpatialResiduals(reports, in, false);
        reports.OutputList(1);
    }
    // NewPoints loads its own template and returns quietly without it, so it needs no condition
    // here.
    NewPoints(reports, in);
    return 1;
}

// Works like WriteSpatial7 but with separate weights, scales and scale modes for plan and height:
// scales[0] goes with planMode, scales[1] with heightMode. A heightMode of 2 prints "Wie Lage".
int KxCtrlReports::WriteSpatial8(KxReports& reports, const KxCtrlReportInput& in, const double angles[3],
                                 const double scales[2], int planMode, int heightMode)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.Spatial2"), 1))
        return 0;
    reports.SetListValue(QStringLiteral("$BASE1"), in.sourceName);
    reports.SetListValue(QStringLiteral("$BASE2"), in.targetName);
    // The source list is set as plain numbers, the target list further down as texts formatted by
    // validity; both carry two weights.
    SpatialPairs(reports, in, false, true, true);
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial4"), 0)) {
        SpatialPairs(reports, in, true, true, false);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial6"), 0)) {
        Matrix(reports, *in.transformation);
        reports.SetListValue(QStringLiteral("FACTOR1"), scales[0]);
        reports.SetListValue(QStringLiteral("SCALE1"), (scales[0] - 1.0) * 1e6);
        reports.SetListValue(QStringLiteral("$METHOD1"), ScaleMethod(planMode));
        reports.SetListValue(QStringLiteral("FACTOR2"), scales[1]);
        reports.SetListValue(QStringLiteral("SCALE2"), (scales[1] - 1.0) * 1e6);
        reports.SetListValue(QStringLiteral("$METHOD2"), ScaleMethod(heightMode));
        Rotations(reports, angles);
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(QStringLiteral("Trans.Spatial7"), 0)) {
        SpatialResiduals(reports, in, true);
        reports.OutputList(1);
    }
    NewPoints(reports, in);
    return 1;
}

// Mode 0 is the five-parameter and mode 1 the six-parameter affine fit. The sections are chained
// here: if Affine2, Affine3 or, in mode 0, Affine4 does not load, the report ends at that point,
// still with 1 because the pair list is already out.
int KxCtrlReports::WriteAffine(KxReports& reports, const KxCtrlReportInput& in, int mode)
{
    using namespace kxctrlreports;
    if (!reports.LoadTemplate(QStringLiteral("Trans.Affine1"), 1))
        return 0;
    reports.SetListValue(QStringLiteral("$BASE1"), in.sourceName);
    reports.SetListValue(QStringLiteral("$BASE2"), in.targetName);
    for (std::int64_t i = 0; i < in.pairs.Count(); ++i) {
        // The name is taken from the target point here, whereas the Helmert pair list uses the
        // source's name; the two can differ within a pair.
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.target->GetName(in.pairs.TargetIndex(i)));
        Coordinates(reports, in.pairs.source, in.pairs.SourceIndex(i), QStringLiteral("1"), false);
        Coordinates(reports, in.pairs.target, in.pairs.TargetIndex(i), QStringLiteral("2"), true);
        reports.SetListValue(QStringLiteral("WEIGHT"), KxCtrlWeight::Format(Weight(in, i)));
    }
    reports.OutputList(1);
    if (!reports.LoadTemplate(QStringLiteral("Trans.Affine2"), 0))
        return 1;
    // Works on a separate object, because the type has to be set to suit the mode before GetScales
    // is called and the caller's transformation must keep its own type.
    KxTransformation typed(*in.transformation);
    typed.SetType(mode == 0 ? 5 : 7);
    double scales[2] = {0, 0};
    typed.GetScales(scales);
    const KxCtrlFitRecord& rec = *in.record;
    const double a11 = typed.GetParam(KxTransformation::kA11), a12 = typed.GetParam(KxTransformation::kA12);
    const double a21 = typed.GetParam(KxTransformation::kA21), a22 = typed.GetParam(KxTransformation::kA22);
    PlanCentroids(reports, rec, typed);
    reports.SetListValue(QStringLiteral("$METHOD"), QStringLiteral("5-Parameter|6-Parameter").section(u'|', mode, mode));
    // Entry 0 is printed as the maximum and entry 1 as the minimum, so this relies on the order in
    // which GetScales returns them.
    AffineScales(reports, scales[0], scales[1]);
    reports.SetListValue(QStringLiteral("MAT11"), a11);
    reports.SetListValue(QStringLiteral("MAT12"), a12);
    reports.SetListValue(QStringLiteral("MAT21"), a21);
    reports.SetListValue(QStringLiteral("MAT22"), a22);
    reports.SetListValue(QStringLiteral("ESHIFT"), rec.targetCentroid[0] - rec.sourceCentroid[0]);
    reports.SetListValue(QStringLiteral("NSHIFT"), rec.targetCentroid[1] - rec.sourceCentroid[1]);
    // Each bearing is taken from one matrix column, BEAR1 from a11 and a21, BEAR2 from a12 and
    // a22. If the columns are perpendicular the two differ by a right angle, 100 gon; any other
    // difference shows a shear.
    reports.SetListValue(QStringLiteral("BEAR1"), ArcTan(a11, a21, KxAngleGon, 1));
    reports.SetListValue(QStringLiteral("BEAR2"), ArcTan(a12, a22, KxAngleGon, 1));
    reports.OutputList(1);
    if (mode == 0) {
        if (!reports.LoadTemplate(QStringLiteral("Trans.Affine4"), 0))
            return 1;
        AffineScales(reports, scales[0], scales[1]);
        reports.SetListValue(QStringLiteral("ANGLE"), ArcTan(a12, a22, KxAngleGon, 1));
        // Entries 3 and 4 are the sigmas of the two scales in the five-parameter layout, where the
        // plane Helmert record holds scale and rotation. The rotation follows separately from
        // entry 5.
        static const char* const sigmas[5] = {"SIGPOST", "SIGMAE", "SIGMAN", "SIGMA1", "SIGMA2"};
        for (int k = 0; k < 5; ++k)
            reports.SetListValue(QString::fromLatin1(sigmas[k]), rec.precision[k]);
        // This sigma is kept in radians, unlike the Helmert one, and is converted to match ANGLE:
        // 0.00001 rad becomes about 0.00064 gon.
        reports.SetListValue(QStringLiteral("SIGMAA"), rec.precision[5] * kGonPerRadian);
        reports.OutputList(1);
    }
    if (!reports.LoadTemplate(QStringLiteral("Trans.Affine3"), 0))
        return 1;
    PlanResiduals(reports, in, true);
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("Trans.TransPosition"), 0)) {
        TransPosition(reports, in);
        reports.OutputList(reports.GotListValues(1));
    }
    return 1;
}

// Writes two independent lists: the residuals of the active pairs with their factors, then the
// corrected source points. There is no return value, so a template that does not load simply
// leaves its list out.
void KxCtrlReports::WriteCompensation(KxReports& reports, const KxCtrlReportInput& in,
                                      const std::vector<double>& factors, int method,
                                      const KxCtrlCorrections& corrections)
{
    using namespace kxctrlreports;
    if (reports.LoadTemplate(QStringLiteral("Trans.CompensateResiduals1"), 0)) {
        reports.SetListValue(QStringLiteral("$METHOD"), kxctrltexts::CompensationMethods().section(u'|', method, method));
        for (std::int64_t i = 0; i < in.pairs.Count(); ++i) {
            if (!KxCtrlActive(Weight(in, i)))
                continue;
            const KxPoint moved = in.pairs.source->GetTransPoint(in.transformation, in.pairs.SourceIndex(i));
            const KxCtrlPoint3 t = in.pairs.Target(i);
            reports.SetListValue(QStringLiteral("$NAME"), in.pairs.target->GetName(in.pairs.TargetIndex(i)));
            reports.SetListValue(QStringLiteral("RESIDE"), t.x - moved.x);
            reports.SetListValue(QStringLiteral("RESIDN"), t.y - moved.y);
            // The factors are indexed by pair number, not by row, so skipped pairs do not shift
            // them. Pairs beyond the end of the array get 1.0, which also covers an empty array.
            reports.SetListValue(QStringLiteral("FACTOR"), i < static_cast<std::int64_t>(factors.size()) ? factors[i] : 1.0);
        }
        reports.OutputList(1);
    }
    // Empty corrections are tested first, so the second template is not even loaded when there is
    // nothing to list.
    if (corrections.Empty() || !reports.LoadTemplate(QStringLiteral("Trans.CompensateResiduals2"), 0))
        return;
    // Runs in index order, not name order, as the corrections are addressed by the same index j as
    // the source points. The loop ends with the shorter of point count and east; north must be at
    // least as long as east.
    for (std::int64_t j = 0; j < in.pairs.source->GetCount() && j < static_cast<std::int64_t>(corrections.east.size());
         ++j) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t v = in.pairs.source->GetPoint(j, &x, &y, &z);
        const KxPoint moved = in.pairs.source->GetTransPoint(in.transformation, j);
        reports.SetListValue(QStringLiteral("$NAME"), in.pairs.source->GetName(j));
        reports.SetListValue(QStringLiteral("EAST1"), X(moved.x, v));
        reports.SetListValue(QStringLiteral("NORTH1"), Y(moved.y, v));
        reports.SetListValue(QStringLiteral("CORRE"), corrections.east[j]);
        reports.SetListValue(QStringLiteral("CORRN"), corrections.north[j]);
        // The correction is added to the transformed position, not to the stored one: a moved east
        // of 500.10 with a correction of 0.02 gives EAST2 = 500.12. The height is passed on
        // unchanged from the source.
        reports.SetListValue(QStringLiteral("EAST2"), X(moved.x + corrections.east[j], v));
        reports.SetListValue(QStringLiteral("NORTH2"), Y(moved.y + corrections.north[j], v));
        reports.SetListValue(QStringLiteral("HEIGHT"), Z(z, v));
    }
    reports.OutputList(1);
}
