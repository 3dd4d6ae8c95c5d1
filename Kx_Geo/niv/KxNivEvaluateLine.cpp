// The evaluation of one levelling line: its header, its sections with the change points counted on through the
// line, and its summary with the misclosure tolerance.

#include "niv/KxNivLine.h"

#include "app/KxReports.h"
#include "niv/KxNivEvaluateReport.h"
#include "niv/KxNivEvaluateTexts.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxnivevaluateline
{
// A limit of the distance sums has to exceed this, in metres, before the line is checked against
// it.
constexpr double kNoLimit = 1e-6;
constexpr double kNoCorrection = 1e-12;

/// The line's limit of the distance sums for the report type: types 1 to 4 their own; type 0 the value stored in
/// front of them (the last reserved one), which is 0 and switches the check off.
double SumLimit(const NIVPARAMS& params, int reportType)
{
    // The types count from 1 and the array from 0: type 2 reads maxSumDiff[1]. Without the range
    // test, type 0 would index far outside the array.
    if (reportType >= 1 && reportType <= 4) return params.maxSumDiff[std::size_t(reportType - 1)];
    return params.reserved.back();
}

struct LineSums
{
    double backReadings = 0;
    double foreReadings = 0;
};

// Adds up the back and the fore readings of the sections separately; the difference of the two
// sums is the height difference of the line before any loop correction.
LineSums ReadingSums(const KxNivLine& line)
{
    LineSums sums;
    for (std::int64_t p = 0; p < line.GetPartCount(); ++p) {
        double back = 0, fore = 0;
        line.GetPart(p)->GetHeightDifference(&back, &fore);
        sums.backReadings += back;
        sums.foreReadings += fore;
    }
    return sums;
}
} // namespace kxnivevaluateline

// The correction is per metre of sight distance. It exists only for a line of a single section, so
// a line of several sections gets 0 even if it returns to its start; the count is tested first,
// which also keeps front() off an empty list.
double KxNivLine::GetLoopCorrection() const
{
    return GetPartCount() == 1 ? m_parts.front()->GetLoopCorrection() : 0;
}

// Returns 1 for an empty line and 0 without reports, without the template of the line's header or
// when a section stops. A missing summary template still gives 1, because the sections have been
// evaluated by then.
int KxNivLine::Evaluate(int importDiffs, int heightsMode, const QString& fileName, int reportType,
                        const QMap<int, QString>* labels, KxFeedback* dialog, double progStart, double progRange)
{
    using namespace kxnivevaluateline;
    if (m_parts.empty()) return 1;
    KxNivPart& first = *m_parts.front();
    KxNivPart& last = *m_parts.back();
    // Has to come before ListStartEvaluation, which prints the path and the name of the file.
    first.SetFileName(fileName);
    KxReports* reports = first.GetReports();
    if (!reports) return 0;
    first.ListStartEvaluation(labels);
    const QString name1 = first.GetDisplayName(0).trimmed();
    const QString name2 = last.GetSightCount() ? last.GetDisplayName(last.GetSightCount() - 1).trimmed() : QString();
    if (!reports->LoadTemplate(
            reportType == 1 ? QStringLiteral("Niv.EvaluateLine1") : QStringLiteral("Niv.EvaluateLine2"), 0))
        return 0;
    KxNivEvaluateReport::SetReportLabels(*reports, labels);
    reports->SetListValue(QStringLiteral("$LINENAME"), GetName().trimmed());
    reports->SetListValue(QStringLiteral("$NAME1"), name1);
    reports->SetListValue(QStringLiteral("$NAME2"), name2);
    reports->OutputList(1);

    const double correction = GetLoopCorrection();
    // A correction of 0 on a section that returns to its start can mean that the misclosure was
    // too large to distribute. The tolerance is therefore tested again here, and only a real
    // excess is warned of; a misclosure of exactly 0 passes silently.
    if (GetPartCount() == 1 && correction == 0 && KxPointArray::CompareName(name1, name2) == 0) {
        const double distance = first.GetDistanceSum();
        const double tolerance = KxNivEvaluateTolerance(m_services.settings).Get(distance);
        if (std::fabs(first.GetHeightDifference()) > tolerance)
            kxnivevaluate::Warn(reports, 22414, name1, name2, tolerance);
    }
    const double share = progRange / double(m_parts.size());
    std::int64_t changePoints = 0;
    for (std::size_t p = 0; p < m_parts.size(); ++p) {
        KxNivPart& part = *m_parts[p];
        // Set before the section is evaluated, so that its rows continue the count. Sections with
        // 2, 3 and 1 change points get the bases 0, 2 and 5.
        part.SetChangePointBase(changePoints);
        changePoints += part.GetChangePointCount();
        if (!part.Evaluate(correction, importDiffs, reportType, dialog, progStart + share * double(p), share)) return 0;
    }

    if (!reports->LoadTemplate(
            reportType == 1 ? QStringLiteral("Niv.EvaluateLine5") : QStringLiteral("Niv.EvaluateLine6"), 0))
        return 1;
    const double dsum = GetDistanceSum();
    const double dback = GetBackDistanceSum();
    const double dfore = GetForeDistanceSum();
    const LineSums sums = ReadingSums(*this);
    const double limit = SumLimit(m_params, reportType);
    reports->SetListValue(QStringLiteral("DSUM"), dsum);
    reports->SetListValue(QStringLiteral("DSUMBACK"), dback);
    reports->SetListValue(QStringLiteral("DSUMFORE"), dfore);
    reports->SetListValue(QStringLiteral("BSUM"), sums.backReadings);
    reports->SetListValue(QStringLiteral("FSUM"), sums.foreReadings);
    // With a limit of 5 m, sums of 412 m back and 405 m fore differ by 7 m, so the row gets the
    // mark and warning 22412 follows.
    const bool beyond = limit > kNoLimit && std::fabs(dback - dfore) > limit;
    reports->SetListValue(QStringLiteral("$DSUMREM"), beyond ? QStringLiteral("!!!!") : QString());
    if (beyond) kxnivevaluate::Warn(reports, 22412, name1, name2, std::fabs(dback - dfore), limit);
    const double hdiff = sums.backReadings - sums.foreReadings;
    const double tolerance = KxNivEvaluateTolerance(m_services.settings).Get(dsum);
    reports->SetListValue(QStringLiteral("$NAME"), name2);
    reports->SetListValue(QStringLiteral("DSUMMAX"), limit);
    reports->SetListValue(QStringLiteral("HDIFF"), hdiff);
    reports->SetListValue(QStringLiteral("CORR"), dsum * correction);
    // For a loop of 800 m that closes with +0.004 m, the correction is -0.000005 per metre: CORR
    // becomes -0.004 and RISE 0, while HDIFF keeps the levelled 0.004.
    reports->SetListValue(QStringLiteral("RISE"), hdiff + dsum * correction);
    reports->SetListValue(QStringLiteral("SHIFT"), QString());
    reports->SetListValue(QStringLiteral("HTOL"), tolerance);
    reports->OutputList(1);
    if (std::fabs(correction) > kNoCorrection && reports->LoadTemplate(QStringLiteral("Niv.EvaluateLine7"), 0)) {
        reports->SetListValue(QStringLiteral("CORR"), dsum * correction);
        reports->SetListValue(QStringLiteral("HTOL"), tolerance);
        reports->OutputList(1);
    }
    double start = 0, end = 0;
    // The order of the conditions matters: both calls fill their height by reference, and the
    // template is loaded only once both ends are known.
    if (reportType == 1 && heightsMode && first.GetKnownHeight(start, 1) > 0 && last.GetKnownHeight(end, 0) > 0 &&
        reports->LoadTemplate(QStringLiteral("Niv.EvaluateLine8"), 0)) {
        reports->SetListValue(QStringLiteral("HEIGHT"), end - start);
        // The residual refers to the uncorrected levelled difference: known heights of 100.000 and
        // 102.500 against a levelled 2.497 leave 0.003.
        reports->SetListValue(QStringLiteral("RESID"), end - start - hdiff);
        reports->OutputList(1);
    }
    return 1;
}
