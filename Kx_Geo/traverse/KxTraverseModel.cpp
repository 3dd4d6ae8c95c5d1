/*
 * Keeps one traverse as lists of points and observations, takes its known ends from the project,
 * hands the lists to the height, plane, spatial, GNSS or right-angle computation and stores the
 * result in the project. ConfirmSequence fills the point list and SetObservation the observations;
 * a calculation then sets m_computed, which the final store calls require. m_kind decides what
 * counts as known: 1 height, 2 position, otherwise both matter. Computations write into the point
 * lists, so each run reloads the ends beforehand, and a report is made by repeating the run with
 * the list switched on.
 */
#include "traverse/KxTraverseModel.h"

#include "api/KxDatum.h"
#include "api/KxNet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsStationRecord.h"
#include "obs/KxObsTarget.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPointTask.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxGpsTraverse.h"
#include "traverse/KxRightAngleTraverse.h"
#include "traverse/KxTraverse1d.h"
#include "traverse/KxTraverse2d.h"
#include "traverse/KxTraverseTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxtravmodel
{
constexpr qsizetype kNameLength = 16;

// Kinds other than 1 and 2 are content with position or height alone. A point with validity 3 is
// known for kinds 2 and 3 but not for 1; one with a single plane coordinate (1 or 2) is known for
// none.
bool Known(int kind, std::uint32_t validity)
{
    const bool plane = (validity & kTravGivenPlane) == kTravGivenPlane;
    const bool height = (validity & kTravGivenHeight) != 0;
    if (kind == 1)
        return height;
    if (kind == 2)
        return plane;
    return plane || height;
}

/// The feedback of a repeated run, whose notes went out with the first run.
class RepeatedRunFeedback : public KxSilentFeedback
{
public:
    void Note(const QString&, const QString&) override {}
};

/// Resizes a list to n entries, new ones `value`, existing ones kept.
template <class T>
void Fit(QList<T>& list, qsizetype n, T value)
{
    if (list.size() > n)
        list.resize(n);
    while (list.size() < n)
        list.append(value);
}
} // namespace kxtravmodel

KxTraverseModel::KxTraverseModel(KxProject& project, KxGeoFacade* geo, KxCoreServices& services)
    : m_project(project), m_geo(geo), m_services(services)
{
    KxObjectTypes::ResetObjInfo(&m_pointType);
}

bool KxTraverseModel::GetBaseline(const QString& from, const QString& to, double components[3]) const
{
    // A baseline source set on the model takes precedence over the project's net. If the project
    // has no net of the expected class, the cast gives null and the answer is false; from the net,
    // only a result of 1 counts as found.
    if (m_baselines)
        return m_baselines(from, to, components);
    const auto* net = dynamic_cast<const KxNet*>(m_project.GetFacade(KxCoorFacadeKind::Net));
    return net && net->GetBaseline(from.trimmed(), to.trimmed(), components, 0, 0) == 1;
}

tag_OBJINFO KxTraverseModel::InfoOf(const QString& name) const
{
    // The type of the project point of the name comes first, then the one the observations hold for it.
    tag_OBJINFO info = m_pointType;
    const std::int64_t index = m_project.GetPointIndex(name.trimmed(), nullptr);
    KxPointArray* points = index < 0 ? nullptr : m_project.GetPointArray();
    if (points && points->GetInfo(index, &info))
        return info;
    KxObjectTypes* types = m_services.GetObjectTypes();
    const std::optional<QString> known = m_geo && types ? m_geo->GetPointInfo(name) : std::nullopt;
    if (known)
        types->ObjInfoFromString(*known, &info, 0, 0);
    return info;
}

// Gives every list n entries but treats them differently: names and observations already entered
// stay, while given bits and coordinates are cleared and have to be loaded again. Going from four
// points to five keeps four distances and adds one of 0, with a height difference of -9999.9.
// Clearing m_computed keeps an outdated result from being stored. A negative n counts as 0.
void KxTraverseModel::SetPointCount(qsizetype n)
{
    using kxtravmodel::Fit;
    n = std::max<qsizetype>(n, 0);
    while (m_points.names.size() < n)
        m_points.names.append(QString());
    m_points.names.resize(n);
    m_points.given = QList<int>(n, 0);
    m_points.east = QList<double>(n, 0.0);
    m_points.north = m_points.east;
    m_points.height = m_points.east;
    const KxTraverseObs empty = KxTraverseObs::Empty(1);
    Fit(m_obs.flags, n, empty.flags[0]);
    Fit(m_obs.angles, n, empty.angles[0]);
    Fit(m_obs.distances, n, empty.distances[0]);
    Fit(m_obs.heightDiffs, n, empty.heightDiffs[0]);
    m_computed = 0;
}

// Returns 1 only when the stored name really changes; ConfirmSequence builds listChanged from
// that. The cut to 16 characters comes before the comparison, so names that differ later than that
// count as unchanged.
int KxTraverseModel::SetPointName(qsizetype index, const QString& name)
{
    if (index < 0 || index >= GetPointCount())
        return 0;
    const QString entry = name.trimmed().left(kxtravmodel::kNameLength);
    if (m_points.names[index] == entry)
        return 0;
    m_points.names[index] = entry;
    return 1;
}

qsizetype KxTraverseModel::FindPoint(const QString& name) const
{
    for (qsizetype i = 0; i < GetPointCount(); ++i)
        if (kxtraverse::SameName(m_points.names[i], name.trimmed()))
            return i;
    return -1;
}

std::int64_t KxTraverseModel::GetProjectIndex(qsizetype index) const
{
    if (index < 0 || index >= GetPointCount() || m_points.names[index].isEmpty())
        return -1;
    return m_project.GetPointIndex(m_points.names[index], nullptr);
}

// Gives two answers: the return value says whether the point is known for the kind, the given bits
// whether it is held. With fix 0, a point of validity 7 has its coordinates loaded and returns 1,
// yet its given bits stay 0 and a computation treats it as unknown. A name missing from the
// project leaves the coordinates as they were.
int KxTraverseModel::LoadPoint(qsizetype index, int fix)
{
    if (index < 0 || index >= GetPointCount())
        return 0;
    m_points.given[index] = 0;
    const std::int64_t at = GetProjectIndex(index);
    if (at < 0)
        return 0;
    const std::uint32_t validity = m_project.GetPointValidity(at);
    const KxPoint3D p = m_project.GetPoint3D(at);
    m_points.east[index] = validity & kTravGivenEast ? p.x : 0;
    m_points.north[index] = validity & kTravGivenNorth ? p.y : 0;
    m_points.height[index] = validity & kTravGivenHeight ? p.z : 0;
    if (fix)
        m_points.given[index] = int(validity & 7u);
    return kxtravmodel::Known(m_kind, validity) ? 1 : 0;
}

// Has to precede a run, since the computations set given bits on the points they compute; without
// the reset the end of an open traverse would pass for a fixed point next time. The result
// concerns the last point only.
int KxTraverseModel::ResetPoints(int fixFirst, int fixLast)
{
    const qsizetype n = GetPointCount();
    if (n == 0)
        return 0;
    m_points.given.fill(0);
    m_points.east.fill(0);
    m_points.north.fill(0);
    m_points.height.fill(0);
    LoadPoint(0, fixFirst);
    return LoadPoint(n - 1, fixLast);
}

int KxTraverseModel::IsKnownPoint(const QString& name) const
{
    const std::int64_t at = m_project.GetPointIndex(name.trimmed(), nullptr);
    if (at < 0)
        return 0;
    const std::uint32_t validity = m_project.GetPointValidity(at);
    if (m_kind == 2)
        return validity & kTravGivenPlane ? 1 : 0;
    return kxtravmodel::Known(m_kind, validity) ? 1 : 0;
}

// An end whose fix option is off contributes no validity, as if it were unknown. For kind 3,
// position and height may come from different ends: a first point with validity 3 and a last one
// with 4 make a connection.
int KxTraverseModel::HasConnection(const QString& first, const QString& last, int fixFirst, int fixLast) const
{
    auto validity = [&](const QString& name, int fix) -> std::uint32_t {
        const std::int64_t at = fix ? m_project.GetPointIndex(name.trimmed(), nullptr) : -1;
        return at < 0 ? 0u : m_project.GetPointValidity(at);
    };
    const std::uint32_t a = validity(first, fixFirst), b = validity(last, fixLast);
    const bool position = (a & kTravGivenPlane) == kTravGivenPlane || (b & kTravGivenPlane) == kTravGivenPlane;
    const bool height = ((a | b) & kTravGivenHeight) != 0;
    if (m_kind == 1)
        return height ? 1 : 0;
    if (m_kind == 2)
        return position ? 1 : 0;
    return position && height ? 1 : 0;
}

int KxTraverseModel::IsUsableTarget(const QString& name) const
{
    // A name outside the traverse passes. One inside passes only with both plane bits, so a point
    // still to be computed cannot serve to orient the traverse it belongs to.
    const qsizetype i = FindPoint(name);
    return i < 0 || (m_points.given[i] & kTravGivenPlane) == kTravGivenPlane ? 1 : 0;
}

int KxTraverseModel::IsRing() const
{
    return GetPointCount() >= 3 && kxtraverse::SameName(m_points.names.first(), m_points.names.last()) ? 1 : 0;
}

int KxTraverseModel::IsOpenTraverse() const
{
    if (GetPointCount() <= 2 || kxtraverse::SameName(m_points.names.first(), m_points.names.last()))
        return 0;
    return IsKnownPoint(m_points.names.first()) && !IsKnownPoint(m_points.names.last()) ? 1 : 0;
}

int KxTraverseModel::GetTraverseType(QString* text) const
{
    int type = kRing;
    // Adding the two 0 or 1 answers picks one of three successive types, so the enumerators from
    // kNoDirection on must keep the order none, one, two orientations. The text parts are counted
    // from 0, hence type - 1.
    if (!IsRing())
        type = IsOpenTraverse() ? kOpen : kNoDirection + HasOrientation(1) + HasOrientation(2);
    if (text)
        *text = kxtraverse::TextPart(23908, type - 1);
    return type;
}

// Up to SetPointCount a refusal leaves the model as it was; the caller gets back a message, the
// row concerned where there is one, and perhaps changed rows or fix options. fixFirst and fixLast
// are both input and output: after success they tell whether each end is known for the kind.
KxTraverseModel::Sequence KxTraverseModel::ConfirmSequence(const QStringList& rows, int& fixFirst, int& fixLast,
                                                           KxFeedback& feedback)
{
    Sequence result;
    for (const QString& row : rows)
        if (!row.trimmed().isEmpty())
            result.rows.append(row.trimmed());
    const qsizetype n = result.rows.size();
    // result is copied on return, so row and a new order of rows must be set before refuse is
    // called.
    auto refuse = [&](unsigned message, unsigned picture, const QString& name = QString()) {
        result.message = int(message);
        if (name.isEmpty())
            feedback.Ask(kxtraverse::TraverseModule(), 23920, picture, 0, message);
        else
            feedback.Ask(kxtraverse::TraverseModule(), 23920, picture, 0, message, name);
        return result;
    };
    constexpr unsigned warning = 1090, information = 1050;
    if (n < 3)
        return refuse(23923, warning);
    // Each row is compared with all rows before it, and the pair of first and last alone may
    // agree. A, B, C, A passes as a ring; A, B, A, C is refused with row 2.
    for (qsizetype i = 1; i < n; ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            const bool ring = j == 0 && i == n - 1;
            if (!ring && kxtraverse::SameName(result.rows[i], result.rows[j])) {
                result.row = i;
                return refuse(23926, warning, result.rows[i]);
            }
        }
    }
    const bool firstKnown = IsKnownPoint(result.rows.first()), lastKnown = IsKnownPoint(result.rows.last());
    if (!firstKnown && !lastKnown)
        return refuse(23924, warning);
    if (!HasConnection(result.rows.first(), result.rows.last(), fixFirst, fixLast))
        return refuse(23924, warning);
    // With the last end alone known, the reversed rows go back as a proposal with message 23927.
    // Nothing is taken over yet; the caller has to submit the sequence again.
    if (!firstKnown && !m_gnss && (m_kind == 2 || m_kind == 3)) {
        std::reverse(result.rows.begin(), result.rows.end());
        result.row = 0;
        return refuse(23927, information);
    }
    if (!firstKnown)
        fixFirst = 0;
    if (!lastKnown)
        fixLast = 0;
    if (!fixFirst && !fixLast) {
        fixFirst = firstKnown;
        fixLast = lastKnown;
        return refuse(23924, warning);
    }
    // With GNSS each leg needs a baseline between its two names; the row reported is the later one
    // of the first pair that has none.
    for (qsizetype i = 1; m_gnss && i < n; ++i) {
        double components[3] = {};
        if (GetBaseline(result.rows[i - 1], result.rows[i], components))
            continue;
        result.row = i;
        result.message = 23925;
        feedback.Ask(kxtraverse::TraverseModule(), 23920, warning, 0, 23925u, result.rows[i - 1], result.rows[i]);
        return result;
    }

    // The former ends are read before SetPointCount and SetPointName overwrite them, because
    // firstChanged and lastChanged compare against them further down. A list of two points or
    // fewer counts as having had no ends.
    const QString oldFirst = GetPointCount() > 2 ? m_points.names.first() : QString();
    const QString oldLast = GetPointCount() > 2 ? m_points.names.last() : QString();
    const int oldFixFirst = m_fixFirst, oldFixLast = m_fixLast;
    result.listChanged = n != GetPointCount();
    SetPointCount(n);
    // SetPointName stands left of the || because it has to run for every row; with the operands
    // exchanged, the first change found would keep the later names from being written.
    for (qsizetype i = 0; i < n; ++i)
        result.listChanged = SetPointName(i, result.rows[i]) == 1 || result.listChanged;
    // An end known for the kind is held; its given bits are taken only where the option was set.
    fixFirst = LoadPoint(0, fixFirst);
    fixLast = LoadPoint(n - 1, fixLast);
    // The new names are already in the model here, but m_fixFirst and m_fixLast still hold the
    // former options. If the last end is known, the start option is handed back as 1 and the
    // message is a different one.
    if (!fixFirst) {
        fixFirst = fixLast ? 1 : 0;
        return refuse(fixLast ? 23932 : 23924, warning);
    }
    m_fixFirst = fixFirst;
    m_fixLast = fixLast;
    result.firstChanged = !kxtraverse::SameName(oldFirst, result.rows.first()) || oldFixFirst != fixFirst;
    result.lastChanged = !kxtraverse::SameName(oldLast, result.rows.last()) || oldFixLast != fixLast;
    return result;
}

bool KxTraverseModel::ValuesUnchanged(qsizetype i, double angle, double distance, double heightDiff) const
{
    KxCoreServices& core = m_services;
    const double distanceTol = core.GetTolerance(2, 0);
    // Folding the difference into the half circle lets readings on both sides of zero compare as
    // close: 399.9999 against 0.0001 is 0.0002 apart, not 399.9998.
    const bool sameAngle = std::fabs(kxtraverse::IntoHalfCircle(m_obs.angles[i] - angle)) < core.GetTolerance(3, 1);
    const bool sameDistance = std::fabs(m_obs.distances[i] - distance) < distanceTol;
    const bool sameRise = std::fabs(m_obs.heightDiffs[i] - heightDiff) < core.GetTolerance(4, 1);
    const qsizetype last = GetPointCount() - 1;
    if (m_kind == 1)
        return sameRise && sameDistance;
    if (m_kind == 3)
        return sameAngle && sameDistance && sameRise;
    // A position traverse keeps only an unchanged connecting angle at an oriented end.
    const bool orientedEnd = (i == 0 && HasOrientation(1) && (m_obs.flags[0] & kTravHasAngle)) ||
                             (i == last && HasOrientation(2) && (m_obs.flags[last] & kTravHasAngle));
    return sameAngle && sameDistance && orientedEnd;
}

// The last point starts no leg and so carries at most an angle; end angles count only with an
// orientation there, inner ones for every kind but 1. Kind 2 oriented at the start alone gives 3
// for each point and 0 for the last; kind 3 without orientations gives 5, then 7, finally 0. The
// flags reflect the orientations known at the time of the call.
unsigned KxTraverseModel::ObservationFlags(qsizetype i) const
{
    const qsizetype last = GetPointCount() - 1;
    const unsigned legs = m_kind == 2 ? unsigned(kTravHasDistance) : kTravHasDistance | kTravHasHeightDiff;
    if (i == last)
        return m_kind != 1 && HasOrientation(2) ? unsigned(kTravHasAngle) : 0u;
    if (i == 0)
        return legs | (m_kind != 1 && HasOrientation(1) ? unsigned(kTravHasAngle) : 0u);
    return legs | (m_kind != 1 ? unsigned(kTravHasAngle) : 0u);
}

int KxTraverseModel::SetObservation(qsizetype i, double angle, double distance, double heightDiff)
{
    if (i < 0 || i >= GetPointCount())
        return 0;
    // For GNSS the three lists hold the components of a baseline instead of angle, distance and
    // height difference, as CalculateGps passes them on. The first two are therefore compared with
    // the plan tolerance and the third with the height tolerance, and all three must lie within to
    // count as unchanged.
    if (m_gnss) {
        KxCoreServices& core = m_services;
        const double plan = core.GetTolerance(0, 0), height = core.GetTolerance(1, 0);
        if (std::fabs(m_obs.angles[i] - angle) < plan && std::fabs(m_obs.distances[i] - distance) < plan &&
            std::fabs(m_obs.heightDiffs[i] - heightDiff) < height)
            return 0;
        m_obs.angles[i] = angle;
        m_obs.distances[i] = distance;
        m_obs.heightDiffs[i] = heightDiff;
        if (i + 1 < GetPointCount())
            m_obs.flags[i] = kTravHasDistance | kTravHasAngle | kTravHasHeightDiff;
        return 1;
    }
    if (ValuesUnchanged(i, angle, distance, heightDiff))
        return 0;
    if (m_kind != 1)
        m_obs.angles[i] = angle;
    m_obs.distances[i] = distance;
    if (m_kind != 2)
        m_obs.heightDiffs[i] = heightDiff;
    m_obs.flags[i] = ObservationFlags(i);
    return 1;
}

double KxTraverseModel::GetTotalLength() const
{
    double length = 0;
    for (qsizetype i = 0; i + 1 < GetPointCount(); ++i)
        length += m_obs.distances[i];
    return length;
}

int KxTraverseModel::HasOrientation(int end) const
{
    if (m_gnss || end < 1 || end > 2)
        return 0;
    // The value for none, -999.999, lies just below the limit of -999. Orientation and connection
    // reading must both be there. Ends count from 1, the arrays from 0.
    return m_orientation[end - 1] >= -999 && m_reading[end - 1] >= -999 ? 1 : 0;
}

int KxTraverseModel::GetMisclosures(double* misclosures) const
{
    // The slots are copied whether or not a result exists, so the return value decides if they
    // mean anything. The caller's array needs room for seven values.
    if (misclosures)
        std::copy(m_misclosures, m_misclosures + 7, misclosures);
    return m_computed;
}

// Needs the coordinates of a finished run in m_points, because positions and bearings are taken
// from them. An angle is replaced by the difference of its two reduced bearings; the back bearing
// is forward minus angle, so without a reduction the measured angle comes out again. Forward 150
// and angle 100 give back 50; reduced to 150.0002 and 50.0001, the angle becomes 100.0001.
void KxTraverseModel::ReduceCopy(KxTraverseObs& copy) const
{
    KxDatum* datum = m_project.GetDatum();
    if (!datum || !datum->CanReduce())
        return;
    const qsizetype n = GetPointCount();
    const qsizetype last = n - 1;
    const auto& e = m_points.east;
    const auto& no = m_points.north;
    // The height carries forward: the site level serves until a point with a project height comes,
    // and that height then holds up to the next such point.
    double height = datum->GetSiteLevel();
    double previous = 1000;
    for (qsizetype i = 0; i < n; ++i) {
        const std::int64_t at = GetProjectIndex(i);
        if (at >= 0 && (m_project.GetPointValidity(at) & kTravGivenHeight))
            height = m_project.GetPoint3D(at).z;
        const double position[3] = {e[i], no[i], height};
        double forward = 0, back = 0, distance = 1000;
        if (i < last) {
            forward = kxtraverse::Bearing(e[i], no[i], e[i + 1], no[i + 1]);
            distance = copy.distances[i];
            back = forward - copy.angles[i];
        } else {
            back = kxtraverse::Bearing(e[i], no[i], e[i - 1], no[i - 1]);
            forward = back + copy.angles[i];
        }
        if (copy.flags[i] & kTravHasAngle)
            copy.angles[i] = kxtraverse::IntoCircle(datum->ReduceBearing(position, forward, distance, 1) -
                                                    datum->ReduceBearing(position, back, previous, 1));
        if (i < last)
            copy.distances[i] = datum->ReduceDist(position, distance, forward, 1);
        previous = distance;
    }
}

int KxTraverseModel::Calculate2d(bool reduce, bool report)
{
    return Calculate(false, reduce, report);
}

int KxTraverseModel::Calculate3d(bool reduce, bool report)
{
    return Calculate(true, reduce, report);
}

void KxTraverseModel::ReportTraverse(KxTraverseObs& copy, bool spatial, bool reduce)
{
    KxReports* reports = m_services.GetReports(1);
    KxDatum* datum = reduce ? m_project.GetDatum() : nullptr;
    // The spatial list opens with the reference system, the plane one has it after its head.
    const QString head = spatial ? QStringLiteral("Geo.Traverse6") : QStringLiteral("Geo.Traverse1");
    if (!reports || !reports->LoadTemplate(head, 1))
        return;
    // Each run starts temporary list 1 afresh: only the last run's list is kept on accept.
    m_reported = reports->OpenTmpList(1, 0) == 1;
    if (spatial && datum) {
        datum->Report(*reports, QString(), 1);
        if (!reports->LoadTemplate(head, 0))
            return;
    }
    QString type;
    GetTraverseType(&type);
    reports->SetListValue(QStringLiteral("$TYPE"), type);
    reports->SetListValue(QStringLiteral("$REDUCE"), datum ? datum->GetInfo(7) : kxptcalc::Text(23909));
    reports->SetListValue(QStringLiteral("$METHOD"), kxtraverse::TextPart(23910, m_planeMethod));
    if (spatial)
        reports->SetListValue(QStringLiteral("$HEIGHT"), kxtraverse::TextPart(23987, m_heightMethod));
    reports->OutputList(1);
    if (!spatial && datum)
        datum->Report(*reports, QString(), 1);
    ResetPoints(m_fixFirst, m_fixLast);
    ReportConnections(*reports, spatial);
    double orientations[2] = {m_orientation[0], m_orientation[1]};
    double misclosures[7] = {};
    if (spatial)
        CalcTraverse3d(m_points, copy, orientations, m_planeMethod, m_heightMethod, misclosures, reports, m_settings);
    else
        CalcTraverse2d(m_points, copy, orientations, m_planeMethod, misclosures, reports, m_settings);
}

void KxTraverseModel::ReportConnections(KxReports& reports, bool spatial)
{
    if (!HasOrientation(1) && !HasOrientation(2))
        return;
    if (reports.LoadTemplate(QStringLiteral("Geo.Traverse2"), 0))
        reports.OutputList(1);
    if (HasOrientation(1))
        ReportConnection(reports, 1);
    // A plane ring ends on its start, whose connection is listed already.
    if (HasOrientation(2) && (spatial || !IsRing()))
        ReportConnection(reports, 2);
}

void KxTraverseModel::ReportConnection(KxReports& reports, int end)
{
    const std::int64_t station = GetProjectIndex(end == 1 ? 0 : GetPointCount() - 1);
    if (station < 0 || !reports.LoadTemplate(QStringLiteral("Geo.Traverse3"), 0))
        return;
    const KxPoint3D s = m_project.GetPoint3D(station);
    const double orientation = m_orientation[end - 1];
    reports.SetListValue(QStringLiteral("$NAME1"), m_project.GetPointName(station, 0).trimmed());
    reports.SetListValue(QStringLiteral("EAST1"), s.x);
    reports.SetListValue(QStringLiteral("NORTH1"), s.y);
    reports.SetListValue(QStringLiteral("ORIENT"), orientation);
    reports.SetListValue(QStringLiteral("SIGMA"), m_sigma[end - 1]);
    for (const ConnectionTarget& target : m_targets[end - 1]) {
        const std::int64_t at = m_project.GetPointIndex(target.name.trimmed(), nullptr);
        if (!target.used || at < 0)
            continue;
        const KxPoint3D p = m_project.GetPoint3D(at);
        const double bearing = kxtraverse::Bearing(s.x, s.y, p.x, p.y);
        // The orientation turns the circle reading into a bearing, and the residual is what the
        // bearing from coordinates differs by. OFFSET expresses it as a sideways shift at the
        // target: 0.01 gon over 100 m is about 0.0157 m.
        const double oriented = kxtraverse::IntoCircle(target.reading + orientation);
        const double residual = kxtraverse::IntoHalfCircle(bearing - oriented);
        const double distance = std::hypot(p.x - s.x, p.y - s.y);
        reports.SetListValue(QStringLiteral("$NAME"), target.name.trimmed());
        reports.SetListValue(QStringLiteral("EAST"), p.x);
        reports.SetListValue(QStringLiteral("NORTH"), p.y);
        reports.SetListValue(QStringLiteral("AZIM"), target.reading);
        reports.SetListValue(QStringLiteral("AZOR"), oriented);
        reports.SetListValue(QStringLiteral("BEAR"), bearing);
        reports.SetListValue(QStringLiteral("DIFF"), residual);
        reports.SetListValue(QStringLiteral("DIST"), distance);
        reports.SetListValue(QStringLiteral("OFFSET"), std::fabs(residual) / kxtraverse::kRho * distance);
    }
    reports.OutputList(1);
}

int KxTraverseModel::Calculate(bool spatial, bool reduce, bool report)
{
    if (GetPointCount() < 2)
        return m_computed = 0;
    KxTraverseObs copy = m_obs;
    // Each run starts from fresh orientations and ends, as a computation may replace the first
    // orientation and writes into m_points.
    auto run = [&](double misclosures[7]) {
        double orientations[2] = {m_orientation[0], m_orientation[1]};
        ResetPoints(m_fixFirst, m_fixLast);
        return spatial ? CalcTraverse3d(m_points, copy, orientations, m_planeMethod, m_heightMethod, misclosures,
                                        nullptr, m_settings)
                       : CalcTraverse2d(m_points, copy, orientations, m_planeMethod, misclosures, nullptr, m_settings);
    };
    m_result = run(m_misclosures);
    // The reduction needs approximate coordinates, which the first run supplies; the second
    // repeats the traverse with the reduced copy, and its result replaces the first. m_obs keeps
    // the measured values. Results 1 and 2, beyond a tolerance, still count as computed.
    if (m_result >= 0 && reduce) {
        ReduceCopy(copy);
        m_result = run(m_misclosures);
    }
    m_computed = m_result >= 0 ? 1 : 0;
    if (m_computed && report)
        ReportTraverse(copy, spatial, reduce);
    return m_computed;
}

int KxTraverseModel::CalculateHeights(bool report)
{
    if (GetPointCount() < 2)
        return m_computed = 0;
    ResetPoints(m_fixFirst, m_fixLast);
    KxHeightClosure closure;
    m_result = CalcTraverse1d(m_points, m_obs, m_heightMethod, &closure, nullptr, m_settings);
    // A pure height traverse puts its misclosure into slot 0, whereas a spatial one has it in slot
    // 6.
    m_misclosures[0] = closure.misclosure;
    m_computed = m_result >= 0 ? 1 : 0;
    KxReports* reports = report && m_computed ? m_services.GetReports(1) : nullptr;
    if (reports && reports->LoadTemplate(QStringLiteral("Geo.Traverse7"), 1)) {
        // Each run starts temporary list 1 afresh: only the last run's list is kept on accept.
        m_reported = reports->OpenTmpList(1, 0) == 1;
        reports->SetListValue(QStringLiteral("$HEIGHT"), kxtraverse::TextPart(23987, m_heightMethod));
        reports->OutputList(1);
        ResetPoints(m_fixFirst, m_fixLast);
        CalcTraverse1d(m_points, m_obs, m_heightMethod, nullptr, reports, m_settings);
    }
    return m_computed;
}

int KxTraverseModel::CalculateGps(KxFeedback& feedback, bool report)
{
    if (GetPointCount() < 2)
        return m_computed = 0;
    ResetPoints(m_fixFirst, m_fixLast);
    const unsigned mask = GpsTraverseMask(m_kind);
    m_result = CalcGpsTraverse(m_points, m_obs.angles, m_obs.distances, m_obs.heightDiffs, mask, feedback,
                               m_misclosures);
    m_computed = m_result >= 0 ? 1 : 0;
    KxReports* reports = report && m_computed ? m_services.GetReports(1) : nullptr;
    if (reports && reports->LoadTemplate(QStringLiteral("Gps.Traverse1"), 1)) {
        // Each run starts temporary list 1 afresh: only the last run's list is kept on accept.
        m_reported = reports->OpenTmpList(1, 0) == 1;
        reports->OutputList(1);
        ResetPoints(m_fixFirst, m_fixLast);
        double misclosures[7] = {};
        kxtravmodel::RepeatedRunFeedback silent;
        CalcGpsTraverse(m_points, m_obs.angles, m_obs.distances, m_obs.heightDiffs, mask, silent, misclosures,
                        nullptr, reports);
    }
    return m_computed;
}

// Goes through the points with any given bit, held ends as well as computed points, and hands the
// bits over as validity, so a point with bit 4 alone brings a height and no position. A negative
// answer ends the loop, but the points before it remain stored and counted.
int KxTraverseModel::StoreNewPoints(KxFeedback& feedback)
{
    int mode = 10; // the answer on an existing name, asked afresh once and kept for the others
    int stored = 0;
    for (qsizetype i = 0; i < GetPointCount(); ++i) {
        if (m_points.given[i] == 0)
            continue;
        const KxPoint3D p(m_points.east[i], m_points.north[i], m_points.height[i]);
        const tag_OBJINFO info = InfoOf(m_points.names[i]);
        if (m_project.AddTaskPoint(m_points.names[i], p, std::uint32_t(m_points.given[i]), info, &mode, feedback) < 0)
            break;
        ++stored;
    }
    // The list of the computation accepted goes into the list file (opening it only when there is one).
    KxReports* reports = m_reported ? m_services.GetReports(0) : nullptr;
    if (reports)
        reports->CloseAllTmpLists(1);
    m_reported = false;
    return stored;
}

QList<QPair<QString, double>> KxTraverseModel::StoredDirections(const QString& station) const
{
    QList<QPair<QString, double>> directions;
    const KxObsData* obs = m_geo ? m_geo->GetObsData() : nullptr;
    for (std::int64_t s = 0; obs && s < obs->GetStationCount(); ++s) {
        const KxObsStationRecord* record = obs->GetStation(s);
        if (!record || !kxtraverse::SameName(record->name, station.trimmed()))
            continue;
        for (const KxObsTarget& t : record->targets)
            if (t.flags & kxObsDirection)
                directions.append({t.name, t.hz});
    }
    return directions;
}

int KxTraverseModel::StoreStations(bool withHeights)
{
    if (!m_geo)
        return 0;
    const qsizetype n = GetPointCount();
    const qsizetype last = n - 1;
    const std::uint32_t flags = kxObsDistance | kxObsDirection | (withHeights ? kxObsHeight : 0u);
    const auto& d = m_obs.distances;
    const auto& a = m_obs.angles;
    const auto& h = m_obs.heightDiffs;
    // A leg is stored from both its ends; seen from the far end, its height difference changes
    // sign.
    auto rise = [&](qsizetype leg, double sign) { return withHeights ? sign * h[leg] : 0.0; };
    int added = 0;
    for (qsizetype i = 0; i < n; ++i) {
        KxObsStationRecord station = StationAt(i);
        // The orientation targets of an end share the zero of its circle with the traverse directions.
        const int end = i == 0 ? 1 : (i == last ? 2 : 0);
        if (end && HasOrientation(end))
            for (const ConnectionTarget& target : m_targets[end - 1])
                station.targets.append(KxPointTask::UserTarget(target.name, kxObsDirection, 0, target.reading, 0));
        if (i > 0) {
            // The angle at the last point runs from the previous point to the zero of the circle,
            // so the previous point reads the remainder: 150 gives 250. At inner points the
            // previous point is itself the zero, and the next point reads the angle.
            const double back = i == last ? 400 - a[last] : 0.0;
            station.targets.append(KxPointTask::UserTarget(m_points.names[i - 1], flags, d[i - 1], back, rise(i - 1, -1)));
        }
        if (i < last)
            station.targets.append(KxPointTask::UserTarget(m_points.names[i + 1], flags, d[i], a[i], rise(i, 1)));
        if (!station.name.isEmpty() && m_geo->AddUserStation(station, true))
            ++added;
    }
    return added;
}

KxObsStationRecord KxTraverseModel::StationAt(qsizetype i) const
{
    return {m_points.names[i], m_geo->GetPointInfo(m_points.names[i]).value_or(QString()), {}};
}

int KxTraverseModel::StoreWithStations(bool withHeights, KxFeedback& feedback)
{
    if (!m_computed || !m_project.StartUndoGroup(0, 0))
        return 0;
    // Both undo groups must be closed again, the inner one first, so no return may slip in
    // between. Points go in before stations, which are added only if at least one point was
    // stored.
    if (m_geo)
        m_geo->GetUndo().StartGroup();
    const int stored = StoreNewPoints(feedback);
    if (stored > 0)
        StoreStations(withHeights);
    if (m_geo)
        m_geo->GetUndo().CloseGroup();
    m_project.CloseUndoGroup();
    return stored > 0 ? 1 : 0;
}

int KxTraverseModel::StorePlanTraverse(KxFeedback& feedback)
{
    return StoreWithStations(false, feedback);
}

int KxTraverseModel::StoreSpatialTraverse(KxFeedback& feedback)
{
    return StoreWithStations(true, feedback);
}

int KxTraverseModel::StoreHeightTraverse(KxFeedback& feedback)
{
    if (!m_computed || GetPointCount() < 2)
        return 0;
    const qsizetype n = GetPointCount();
    if (!m_project.StartUndoGroup(0, 0))
        return 0;
    if (m_geo)
        m_geo->GetUndo().StartGroup();
    // A levelled point gets its height only: a position laid out along the line would be drawn in the plan as if
    // it had been measured.
    const int stored = StoreNewPoints(feedback);
    // Height differences are stored at inner points only, each with a back and a fore sight. With
    // 1.2 and 0.8 on two legs, the middle point gets -1.2 to the previous and 0.8 to the next.
    for (qsizetype i = 1; stored > 0 && m_geo && i + 1 < n; ++i) {
        KxObsStationRecord station = StationAt(i);
        station.targets.append(KxPointTask::UserTarget(m_points.names[i - 1], kxObsHeight, 0, 0, -m_obs.heightDiffs[i - 1]));
        station.targets.append(KxPointTask::UserTarget(m_points.names[i + 1], kxObsHeight, 0, 0, m_obs.heightDiffs[i]));
        m_geo->AddUserStation(station, true);
    }
    if (m_geo)
        m_geo->GetUndo().CloseGroup();
    m_project.CloseUndoGroup();
    return stored > 0 ? 1 : 0;
}

int KxTraverseModel::StoreGpsTraverse(KxFeedback& feedback)
{
    if (!m_computed || !m_project.StartUndoGroup(0, 0))
        return 0;
    const int stored = StoreNewPoints(feedback);
    m_project.CloseUndoGroup();
    return stored > 0 ? 1 : 0;
}

// Replaces the model's kind, observations and orientations with those of the legs, so earlier
// entries are lost. m_computed is cleared first, which leaves nothing to store after an early
// return.
int KxTraverseModel::CalculateRightAngle(const QString& start, const QString& back, const QList<RightAngleLeg>& legs,
                                         bool reduce, KxFeedback& feedback, bool report)
{
    m_computed = 0;
    m_kind = 2;
    const qsizetype m = legs.size();
    if (m == 0)
        return 0;
    SetPointCount(m + 1);
    m_obs = KxTraverseObs::Empty(m + 1);
    SetPointName(0, start);
    const std::int64_t from = m_project.GetPointIndex(start.trimmed(), nullptr);
    const std::int64_t to = back.trimmed().isEmpty() ? -1 : m_project.GetPointIndex(back.trimmed(), nullptr);
    m_orientation[0] = m_orientation[1] = kTravNoOrientation;
    // The zero of the circle points from the start to the back point. A back point that is empty,
    // unknown or the start itself leaves the orientation at none.
    if (from >= 0 && to >= 0 && to != from) {
        const KxPoint3D a = m_project.GetPoint3D(from), b = m_project.GetPoint3D(to);
        m_orientation[0] = kxtraverse::Bearing(a.x, a.y, b.x, b.y);
    }
    for (qsizetype k = 0; k < m; ++k) {
        SetPointName(k + 1, legs[k].name);
        // turn counts from straight on: 0 gives 200, and 100 gives 300, a right angle to the
        // right. On the first leg the angle is taken from the back point, so straight on means
        // directly away from it.
        m_obs.angles[k] = 200 + legs[k].turn;
        m_obs.distances[k] = legs[k].distance;
        m_obs.flags[k] = kTravHasDistance | kTravHasAngle;
    }
    LoadPoint(0, 1);
    // A leg that reaches a point of the project ends the traverse there.
    qsizetype n = m + 1;
    // Looks at the points between the start and the end of the last leg. With five legs and point
    // 3 in the project, n becomes 4 and the last two legs are dropped. A known point right after
    // the start (l is 1) refuses the whole traverse.
    for (qsizetype l = 1; l < m; ++l) {
        if (GetProjectIndex(l) < 0)
            continue;
        feedback.Ask(kxtraverse::TraverseModule(), 24030, 1050, 0, 24035u, GetPointName(l));
        if (l == 1)
            return 0;
        n = l + 1;
        break;
    }
    m_points.names.resize(n);
    m_points.given.resize(n);
    m_points.east.resize(n);
    m_points.north.resize(n);
    m_points.height.resize(n);
    m_obs.flags.resize(n);
    m_obs.angles.resize(n);
    m_obs.distances.resize(n);
    m_obs.heightDiffs.resize(n);
    m_obs.flags[n - 1] = 0;
    LoadPoint(n - 1, 1);
    // Coming back to the start fixes no direction, so without a back point the end must be a
    // project point with another name.
    const bool endsElsewhere = !kxtraverse::SameName(GetPointName(n - 1), start) && GetProjectIndex(n - 1) >= 0;
    if (m_orientation[0] < -999 && !endsElsewhere) {
        feedback.Ask(kxtraverse::TraverseModule(), 24030, 1050, 0, 24036u);
        return 0;
    }
    KxTraverseObs copy = m_obs;
    KxDatum* datum = m_project.GetDatum();
    if (reduce && datum && datum->CanReduce()) {
        // One position, the start, serves all legs. A start height of 0 is taken as none and
        // replaced by the site level.
        const double position[3] = {m_points.east[0], m_points.north[0],
                                    m_points.height[0] != 0 ? m_points.height[0] : datum->GetSiteLevel()};
        for (qsizetype k = 0; k + 1 < n; ++k)
            copy.distances[k] = datum->ReduceDist(position, copy.distances[k], 0, 1);
    }
    double orientations[2] = {m_orientation[0], m_orientation[1]};
    m_result = CalcRightAngleTraverse(m_points, copy, orientations, m_misclosures);
    // Read after the call, because the computation receives the orientations for writing. The zero
    // direction points backwards, so the main direction lies 200 further on and may exceed 400.
    m_mainDirection = orientations[0] + 200;
    m_computed = m_result >= 0 ? 1 : 0;
    if (m_computed && report)
        ReportRightAngle(copy, to, reduce && datum && datum->CanReduce());
    return m_computed;
}

void KxTraverseModel::ReportRightAngle(KxTraverseObs& copy, std::int64_t back, bool reduced)
{
    KxReports* reports = m_services.GetReports(1);
    if (!reports || !reports->LoadTemplate(QStringLiteral("Geo.RightAngleTrav1"), 1))
        return;
    // Each run starts temporary list 1 afresh: only the last run's list is kept on accept.
    m_reported = reports->OpenTmpList(1, 0) == 1;
    QString type;
    GetTraverseType(&type);
    reports->SetListValue(QStringLiteral("$TYPE"), type);
    reports->SetListValue(QStringLiteral("$REDUCE"), kxptcalc::Text(reduced ? 24038 : 24039));
    reports->OutputList(1);
    const qsizetype last = GetPointCount() - 1;
    LoadPoint(0, 1);
    LoadPoint(last, 1);
    if (back >= 0 && reports->LoadTemplate(QStringLiteral("Geo.RightAngleTrav2"), 0)) {
        const KxPoint3D s(m_points.east[0], m_points.north[0], 0), b = m_project.GetPoint3D(back);
        const double bearing = kxtraverse::Bearing(s.x, s.y, b.x, b.y);
        reports->SetListValue(QStringLiteral("$NAME1"), m_points.names[0]);
        reports->SetListValue(QStringLiteral("EAST1"), s.x);
        reports->SetListValue(QStringLiteral("NORTH1"), s.y);
        reports->SetListValue(QStringLiteral("ORIENT"), bearing);
        reports->SetListValue(QStringLiteral("$NAME"), m_project.GetPointName(back, 0).trimmed());
        reports->SetListValue(QStringLiteral("EAST"), b.x);
        reports->SetListValue(QStringLiteral("NORTH"), b.y);
        // The back point is the zero of the circle, so its reading is 0 and the oriented direction
        // equals the bearing.
        reports->SetListValue(QStringLiteral("AZIM"), 0.0);
        reports->SetListValue(QStringLiteral("AZOR"), bearing);
        reports->SetListValue(QStringLiteral("BEAR"), bearing);
        reports->SetListValue(QStringLiteral("DIST"), std::hypot(b.x - s.x, b.y - s.y));
        reports->OutputList(1);
    }
    double orientations[2] = {m_orientation[0], m_orientation[1]};
    double misclosures[7] = {};
    CalcRightAngleTraverse(m_points, copy, orientations, misclosures, reports, m_services.GetDecimals(2));
}

int KxTraverseModel::StoreRightAngleTraverse(KxFeedback& feedback)
{
    if (!m_computed || !m_project.StartUndoGroup(0, 0))
        return 0;
    const int stored = StoreNewPoints(feedback);
    // Looked up after storing, because a new point has a project index only from then on. One
    // missing point (-1) cancels the polyline; points already stored remain, but the method
    // returns 0.
    QList<std::int64_t> vertices;
    for (qsizetype i = 0; stored > 0 && i < GetPointCount(); ++i)
        vertices.append(GetProjectIndex(i));
    // The polyline takes the traverse's object type; its points end up selected.
    const bool complete = stored > 0 && !vertices.contains(-1) &&
                          m_project.AddTaskPolyline(vertices.constData(), vertices.size(), m_pointType) >= 0;
    for (qsizetype i = 0; complete && i < vertices.size(); ++i)
        m_project.SetPointSel(vertices[i], 1);
    m_project.CloseUndoGroup();
    return complete ? 1 : 0;
}

