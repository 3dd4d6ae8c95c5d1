/*
 * Turns figures already held or computed by a finished adjustment into printed lists. The
 * functions are static and share no state, so a caller can run them singly and in whatever order
 * it likes. They follow one path: fetch the figures, leave early when there is nothing to tell,
 * load a report template, fill its named values and output it. Values are set only after a
 * successful load, because they belong to the template loaded last.
 */
#include "adjust/KxNetResultLists.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "app/KxReports.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kxnetresultlists
{
// The texts of the significance classes.
QString SignificanceText(int significance)
{
    // The class number is the index into this list, so the order of the texts is fixed: 0 is
    // highly significant, 3 undetermined. A number outside 0 to 3 yields an empty string instead
    // of an error.
    return QStringLiteral("hoch signifikant|signifikant|nicht signifikant|(unbestimmt)")
        .split(u'|')
        .value(significance);
}
} // namespace kxnetresultlists

int KxNetResultLists::ListFactor(const KxNetAdjustment& adjustment, KxReports& reports)
{
    const KxNetAdjustment::GlobalTest test = adjustment.GetGlobalTest();
    if (adjustment.GetRedundancy() <= 0) return 1;
    if (reports.LoadTemplate(QStringLiteral("Network.ListFactor"), 1)) {
        reports.SetListValue(QStringLiteral("SIGPRI"), adjustment.Input().sigma0);
        reports.SetListValue(QStringLiteral("SIGPOST"), test.s0);
        reports.SetListValue(QStringLiteral("POSTPRI"), test.ratio);
        reports.OutputList(1);
    }
    // The verdict does not depend on the first template: if that one fails to load, the test
    // result is still listed.
    const QString verdict = test.passed ? QStringLiteral("Network.TestFactor1") : QStringLiteral("Network.TestFactor2");
    if (reports.LoadTemplate(verdict, 1)) {
        reports.SetListValue(QStringLiteral("POSTPRI"), test.ratio);
        reports.SetListValue(QStringLiteral("LEVEL"), adjustment.GetGlobalTestLevel() * 100);
        reports.SetListValue(QStringLiteral("LOWER"), test.lower);
        reports.SetListValue(QStringLiteral("UPPER"), test.upper);
        reports.OutputList(1);
    }
    return 1;
}

int KxNetResultLists::ListRedundance(const KxNetAdjustment& adjustment, KxReports& reports, double confidence)
{
    const std::int64_t r = adjustment.GetRedundancy();
    if (adjustment.Input().measured) {
        // From 20 redundant observations on, no warning is given; 19 still brings one.
        if (r >= 20 || confidence < 0.1) return 1;
        const QString name = r == 0 ? QStringLiteral("Network.Redundance3")
                                    : (adjustment.UsesPosteriorSigma() ? QStringLiteral("Network.Redundance1")
                                                                       : QStringLiteral("Network.Redundance2"));
        if (reports.LoadTemplate(name, 1)) reports.OutputList(1);
        return 1;
    }
    // The Fisher quantile below takes r as its second degree of freedom, so r must be positive
    // before it is called.
    if (confidence <= 0.1 || r <= 0) return 1;
    if (reports.LoadTemplate(QStringLiteral("Network.PredictEllipses"), 1)) {
        // Both factors scale a standard ellipse to the confidence level, with s0 estimated from r
        // redundant observations or known beforehand. For confidence 0.95 and r = 10 they are
        // sqrt(2 * 4.10) = 2.86 and sqrt(5.99) = 2.45, a ratio of 1.17; the ratio approaches 1 as
        // r grows.
        const double posterior = std::sqrt(2 * kxnet::FisherQuantile(2, r, confidence));
        const double prior = std::sqrt(kxnet::ChiSquareQuantile(2, confidence));
        reports.SetListValue(QStringLiteral("APOST"), posterior);
        reports.SetListValue(QStringLiteral("APRIO"), prior);
        reports.SetListValue(QStringLiteral("FACTOR"), posterior / prior);
        reports.OutputList(1);
    }
    return 1;
}

int KxNetResultLists::ListDatumPoints(const KxNetAdjustment& adjustment, KxReports& reports)
{
    const std::vector<std::int64_t>* points = adjustment.GetDatumPointList();
    // A null pointer means no list and counts as success; an empty list is still printed, with a
    // count of 0.
    if (!points) return 1;
    if (!reports.LoadTemplate(QStringLiteral("Network.ListDatumPts"), 1)) return 0;
    // The same name is set once per point ahead of a single output, so the values form a column.
    // The entries of the list are indices into the input names.
    for (const std::int64_t p : *points)
        reports.SetListValue(QStringLiteral("$NAME"), adjustment.Input().names[static_cast<std::size_t>(p)].trimmed());
    reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(points->size()));
    reports.OutputList(1);
    return 1;
}

int KxNetResultLists::ListDistanceUnknowns(const KxNetAdjustment& adjustment, KxReports& reports, KxFeedback& feedback)
{
    const KxNetAdjustment::DistanceUnknowns unknowns = adjustment.GetDistanceUnknowns(feedback);
    bool any = false;
    for (int g = 0; g < 10; ++g)
        any = any || unknowns.constants[static_cast<std::size_t>(g)].determined ||
              unknowns.scales[static_cast<std::size_t>(g)].determined;
    // The check for a determined unknown comes first, so that no table without rows is printed.
    if (!any || !reports.LoadTemplate(QStringLiteral("Network.Unknowns1"), 1)) return 1;
    for (int g = 0; g < 10; ++g) {
        const KxNetAdjustment::DistanceUnknown& c = unknowns.constants[static_cast<std::size_t>(g)];
        const KxNetAdjustment::DistanceUnknown& s = unknowns.scales[static_cast<std::size_t>(g)];
        // A group with only one of the two still writes all seven values, which keeps the columns
        // the same length and each row in step with its group number.
        if (!c.determined && !s.determined) continue;
        reports.SetListValue(QStringLiteral("GROUP"), static_cast<std::int64_t>(g));
        reports.SetListValue(QStringLiteral("CONST"), c.value);
        reports.SetListValue(QStringLiteral("SIGMAC"), c.sigma);
        reports.SetListValue(QStringLiteral("$TEXTC"), kxnetresultlists::SignificanceText(c.significance));
        reports.SetListValue(QStringLiteral("SCALE"), s.value);
        reports.SetListValue(QStringLiteral("SIGMAS"), s.sigma);
        reports.SetListValue(QStringLiteral("$TEXTS"), kxnetresultlists::SignificanceText(s.significance));
    }
    reports.OutputList(1);
    return 1;
}

int KxNetResultLists::ListGnssUnknowns(const KxNetAdjustment& adjustment, KxReports& reports, KxFeedback& feedback)
{
    const KxNetAdjustment::GnssUnknowns unknowns = adjustment.GetGnssUnknowns(feedback);
    const bool any = std::any_of(unknowns.kinds.begin(), unknowns.kinds.end(), [](const auto& groups) {
        return std::any_of(groups.begin(), groups.end(), [](const auto& u) { return u.determined; });
    });
    if (!any || !reports.LoadTemplate(QStringLiteral("Network.Unknowns2"), 1)) return 1;
    reports.OutputList(1);
    // The order must match the index of the kinds: 0 GNSS scale, 1 to 3 the rotations, 4 the
    // slope-distance scale. The rotation test in the loop relies on the same numbering.
    const QStringList texts = QStringLiteral("Maßstab der GNSS-Basislinien|Drehung um die WGS-X-Achse|Drehung um die "
                                             "WGS-Y-Achse|Drehung um die WGS-Z-Achse|Maßstab der Schrägstrecken")
                                  .split(u'|');
    for (std::size_t kind = 0; kind < unknowns.kinds.size(); ++kind) {
        const bool rotation = kind >= 1 && kind <= 3;
        // Rotations are shown in mgon, scales in ppm.
        const double unit = rotation ? KxNetObsRow::kRho : 1000.0;
        for (std::size_t g = 0; g < 10; ++g) {
            const KxNetAdjustment::DistanceUnknown& u = unknowns.kinds[kind][g];
            if (!u.determined) continue;
            // Loaded anew for each row, since the kinds use different templates and each row is
            // output by itself.
            if (!reports.LoadTemplate(
                    rotation ? QStringLiteral("Network.Unknowns3") : QStringLiteral("Network.Unknowns4"), 1))
                return 1;
            reports.SetListValue(QStringLiteral("GROUP"), static_cast<std::int64_t>(g));
            reports.SetListValue(QStringLiteral("$TEXT"), texts.value(static_cast<qsizetype>(kind)));
            reports.SetListValue(QStringLiteral("VALUE"), u.value * unit);
            reports.SetListValue(QStringLiteral("SIGMA"), u.sigma * unit);
            reports.SetListValue(QStringLiteral("$JUDGE"), kxnetresultlists::SignificanceText(u.significance));
            reports.OutputList(1);
        }
    }
    if (reports.LoadTemplate(QStringLiteral("Network.Unknowns5"), 1)) reports.OutputList(1);
    return 1;
}
