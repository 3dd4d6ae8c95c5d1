/*
 * Supplies what the computation of a single point needs from the project: reference points,
 * heights, a reducing datum and averaged stored measurements. GetRefPoint turns a name into an
 * index and the other methods take that index, so a negative one must end the computation. Lookups
 * of measurements pass through HasObservations, which guards the optional geodetic part. The
 * report helpers write finished values into list fields.
 */
#include "ptcalc/KxPointTask.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsSet.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxFeedback.h"

KxPointTask::KxPointTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback, unsigned helpId,
                         const KxPtCalcTolerances& tolerances)
    : m_project(project), m_geo(geo), m_feedback(feedback), m_helpId(helpId), m_tolerances(tolerances)
{}

std::int64_t KxPointTask::GetRefPoint(const QString& name, bool withHeight) const
{
    const std::uint32_t needed = withHeight ? 7u : 3u;
    // A blank name skips the lookup and ends in the same message as an unknown one.
    const std::int64_t index = name.trimmed().isEmpty() ? -1 : m_project.GetPointIndex(name.trimmed(), nullptr);
    // All needed bits must be set, not just one: a point with validity 3 passes when a position is
    // enough, but with `needed` 7 the masked value is 3 and the point is refused.
    if (index >= 0 && (m_project.GetPointValidity(index) & needed) == needed) return index;
    m_feedback.Ask(kxptcalc::PointModule(), m_helpId, 1090, 0, 22913u, name.trimmed());
    return -1;
}

int KxPointTask::CheckNewName(const QString& newName, const QStringList& referenceNames) const
{
    if (!KxPointArray::CheckName(newName, 1, m_feedback)) return 0;
    const QString trimmed = newName.trimmed();
    for (const QString& reference : referenceNames) {
        // Blank references are passed over, so callers can hand in a field that is not in use.
        if (reference.trimmed().isEmpty() || KxPointArray::CompareName(trimmed, reference.trimmed()) != 0) continue;
        m_feedback.Ask(kxptcalc::PointModule(), m_helpId, 1090, 0, 22949u);
        return 0;
    }
    return 1;
}

double KxPointTask::GetRefHeight(std::int64_t index) const
{
    // `index` must come from a successful lookup, since it is not checked here.
    if (m_project.GetPointValidity(index) & 4u) return m_project.GetPoint3D(index).z;
    const KxDatum* datum = m_project.GetDatum();
    return datum ? datum->GetSiteLevel() : 0.0;
}

KxPoint3D KxPointTask::GetPoint(std::int64_t index) const
{
    return m_project.GetPoint3D(index);
}

KxDatum* KxPointTask::ReducingDatum(bool reduce) const
{
    KxDatum* datum = m_project.GetDatum();
    // Null tells the caller to go on with unreduced values, so a datum that cannot reduce is no
    // error.
    return reduce && datum && datum->CanReduce() ? datum : nullptr;
}

namespace
{
std::optional<double> WeightedMeanPointTask(const QList<KxObsPairQuery::Found>& found)
{
    // With weights 1/σ², 100.00 at σ 0.01 and 100.03 at σ 0.02 weigh 4 to 1 and give 100.006.
    if (found.isEmpty()) return std::nullopt;
    KxObsSet values;
    for (const KxObsPairQuery::Found& f : found)
        values.Add(f.value, f.sigma);
    return values.GetMean();
}
} // namespace

std::optional<double> KxPointTask::StoredHzDist(const QString& from, const QString& to) const
{
    // `m_geo` may be null and is dereferenced here only after HasObservations has tested it.
    return HasObservations() ? WeightedMeanPointTask(m_geo->GetHzDist(from, to, 3)) : std::nullopt;
}

std::optional<double> KxPointTask::StoredHeight(const QString& from, const QString& to) const
{
    return HasObservations() ? WeightedMeanPointTask(m_geo->GetHeight(from, to, 3)) : std::nullopt;
}

void KxPointTask::GetEarthParams(double& refraction, double& radius) const
{
    // Without a geodetic part these fixed values stand in, so a trigonometric height can still be
    // corrected.
    refraction = m_geo ? m_geo->GetRefraction() : 0.13;
    radius = m_geo ? m_geo->GetEarthRadius() : 6371000.0;
}

KxObsTarget KxPointTask::UserTarget(const QString& name, std::uint32_t flags, double distance, double direction,
                                    double heightDiff)
{
    KxObsTarget target;
    target.name = name.trimmed();
    target.flags = flags;
    target.e = distance;
    target.hz = direction;
    target.dH = heightDiff;
    return target;
}

int KxPointTask::HasObservations() const
{
    return m_geo && m_geo->GetObsData() ? 1 : 0;
}

QString KxPointTask::HeightText(double height, bool has)
{
    return has ? KxPointArray::FormatZ(height, 4, 1, u'.', 0) : QString();
}

void KxPointTask::ReportReference(KxReports& reports, const QString& n, std::int64_t index, const QString& name,
                                  bool withHeight) const
{
    const KxPoint3D p = GetPoint(index);
    // The name is written as the caller gave it, apart from outer blanks, and is not read back
    // from the project.
    reports.SetListValue(QStringLiteral("$NAME") + n, name.trimmed());
    reports.SetListValue(QStringLiteral("EAST") + n, p.x);
    reports.SetListValue(QStringLiteral("NORTH") + n, p.y);
    if (withHeight)
        reports.SetListValue(QStringLiteral("HEIGHT") + n,
                             HeightText(p.z, (m_project.GetPointValidity(index) & 4u) != 0));
}

void KxPointTask::ReportNewPoint(KxReports& reports, const QString& newName, const KxPoint& point)
{
    reports.SetListValue(QStringLiteral("$NAME"), newName.trimmed());
    reports.SetListValue(QStringLiteral("EAST"), point.x);
    reports.SetListValue(QStringLiteral("NORTH"), point.y);
}

void KxPointTask::ReportObjectTexts(KxReports& reports, const ObjectTexts& texts)
{
    reports.SetListValue(QStringLiteral("$INFO"), texts.code);
    reports.SetListValue(QStringLiteral("$TEXT"), texts.description);
    reports.SetListValue(QStringLiteral("$LAYER"), texts.layer);
}
