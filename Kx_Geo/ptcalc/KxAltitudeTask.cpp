/*
 * Gathers height differences at one project point, averages the ticked ones and passes the outcome
 * on to a report or a user station. LoadRows or the caller supplies the rows; Compute resolves
 * their reference points and leaves the averaging to KxAltitude::Compute, which gives one result
 * per ticked row. Report matches results to rows by order alone, so it needs the same, unchanged
 * rows that a successful Compute received.
 */
#include "ptcalc/KxAltitudeTask.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "api/KxNetObs.h"
#include "obs/KxObsTable.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <cmath>

KxAltitudeTask::KxAltitudeTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback, std::int64_t point,
                               const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances), m_point(point)
{}

QList<KxAltitudeTask::Row> KxAltitudeTask::LoadRows() const
{
    QList<Row> rows;
    if (!HasObservations()) return rows;
    KxObsTable table;
    m_geo->GetObsData()->LoadPointObs(m_project.GetPointName(m_point, 0), kxNetHeight, table, false, nullptr);
    const qsizetype start = table.GetStartOf(kxNetHeight);
    for (qsizetype i = start; i < start + table.GetCountOf(kxNetHeight); ++i) {
        const KxNetObs& obs = table.GetObs(i);
        // A positive `from` is the reference point, so the row runs forward; otherwise the
        // reference point is taken from `to`. Both count from 1 and project indices from 0: `from`
        // = 8 is point index 7.
        const bool forward = obs.from > 0;
        rows.append(
            {m_project.GetPointName((forward ? obs.from : obs.to) - 1, 0), obs.value, forward, obs.sigma, true});
    }
    return rows;
}

std::optional<KxAltitudeTask::StoredRise> KxAltitudeTask::LookUpRise(const QString& reference, bool tell) const
{
    const QString point = m_project.GetPointName(m_point, 0);
    const QList<KxObsPairQuery::Found> found =
        HasObservations() ? m_geo->GetHeight(reference.trimmed(), point, 3) : QList<KxObsPairQuery::Found>();
    double sumWeights = 0, sum = 0;
    for (const KxObsPairQuery::Found& f : found) {
        // A sigma of zero or NaN gives no usable weight; such an observation is passed over.
        if (!(f.sigma > 0)) continue;
        // Example: 1.000 with sigma 0.01 and 1.010 with sigma 0.02 weigh 10000 and 2500; the mean
        // is 12525 / 12500 = 1.002 and its sigma 1 / sqrt(12500) = 0.0089.
        const double weight = 1.0 / (f.sigma * f.sigma);
        sumWeights += weight;
        sum += weight * f.value;
    }
    // A zero sum means that nothing was found or that no observation had a usable sigma; both are
    // treated as not stored.
    if (sumWeights > 0) return StoredRise{sum / sumWeights, 1.0 / std::sqrt(sumWeights)};
    if (tell) KxGeoFacade::NotifyNotFound(6, reference.trimmed(), point, m_feedback);
    return std::nullopt;
}

std::int64_t KxAltitudeTask::UsableReference(const Row& row) const
{
    const std::int64_t index = m_project.GetPointIndex(row.reference.trimmed(), nullptr);
    // Validity bit 4 stands for a known height; a point with a position alone is refused.
    return index >= 0 && (m_project.GetPointValidity(index) & 4u) ? index : -1;
}

int KxAltitudeTask::Compute(const QList<Row>& rows, double& height, double& meanSigma,
                            QList<KxAltitude::RowResult>& results, int& failedRow) const
{
    // Set first, so that a 0 for want of ticked rows can be told from a 0 for an unusable
    // reference point.
    failedRow = -1;
    QList<KxAltitude::Row> used;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].used) continue;
        const std::int64_t reference = UsableReference(rows[i]);
        if (reference < 0) {
            m_feedback.Ask(kxptcalc::PointModule(), kHelpId, 1085, 0, 22937u, rows[i].reference.trimmed());
            failedRow = i;
            return 0;
        }
        // Unticked rows get no entry, so positions in `used` and `results` can lag behind those in
        // `rows`: with the second of three rows unticked, results[1] belongs to rows[2].
        used.append({GetPoint(reference).z, rows[i].heightDiff, rows[i].forward, rows[i].sigma});
    }
    return KxAltitude::Compute(used, height, meanSigma, results);
}

KxObsStationRecord KxAltitudeTask::UserStation(const QList<Row>& rows, const QString& objInfo) const
{
    KxObsStationRecord station{m_project.GetPointName(m_point, 0), objInfo, {}};
    for (const Row& row : rows) {
        // Unlike Compute, an unusable ticked row is left out here without a message.
        if (!row.used || UsableReference(row) < 0) continue;
        // The target holds the rise from the point to the reference point, so a forward row
        // changes its sign: 1.5 is stored as -1.5, while a backward 1.5 stays 1.5.
        KxObsTarget target =
            UserTarget(row.reference, kxObsHeight | kxObsSigmas, 0, 0, row.forward ? -row.heightDiff : row.heightDiff);
        target.sigmaDH = row.sigma;
        station.targets.append(target);
    }
    return station;
}

void KxAltitudeTask::Report(KxReports& reports, const QList<Row>& rows, double height, double meanSigma,
                            const QList<KxAltitude::RowResult>& results) const
{
    reports.SetListValue(QStringLiteral("$NAME"), m_project.GetPointName(m_point, 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), height);
    reports.SetListValue(QStringLiteral("SIGMA"), meanSigma);
    const QString directions = kxptcalc::Text(22934);
    qsizetype r = 0;
    for (const Row& row : rows) {
        // `r` advances on ticked rows only, which keeps it in step with the order in which Compute
        // filled `results`.
        if (!row.used || r >= results.size()) continue;
        const KxAltitude::RowResult& result = results[r++];
        reports.SetListValue(QStringLiteral("$NAME1"), row.reference.trimmed());
        reports.SetListValue(QStringLiteral("HEIGHT1"), GetPoint(UsableReference(row)).z);
        reports.SetListValue(QStringLiteral("HEIGHT2"), result.height);
        reports.SetListValue(QStringLiteral("RISE"), row.heightDiff);
        reports.SetListValue(QStringLiteral("HSIGMA"), row.sigma);
        reports.SetListValue(QStringLiteral("SIGN"), row.forward ? 1 : -1);
        reports.SetListValue(QStringLiteral("$SIGN"), StrPart(directions, row.forward ? 0 : 1, u'|'));
        reports.SetListValue(QStringLiteral("HDIFF"), result.deviation);
        reports.SetListValue(QStringLiteral("$REMARK"), result.remark);
    }
}
