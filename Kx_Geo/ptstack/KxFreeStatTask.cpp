/*
 * Computes the position and orientation of a free station from distances and directions to known
 * points. BuildTable turns the usable rows into observations, and FirstPass derives an approximate
 * position from them and notes which rows were switched off. That position is needed to reduce the
 * observations, after which CalcAdjustment adjusts them a second time, while CalcHelmert fits a
 * local system around the station to the project points. The table order set by BuildTable, with
 * all distances before all directions, is relied on by the later steps. CheckStation tests the
 * input beforehand, and UserStation packs the unreduced rows into a station record.
 */
#include "ptstack/KxFreeStatTask.h"

#include "api/KxDatum.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "ptstack/PtStack.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kFreeStatSameName = 22915;
constexpr unsigned kFreeStatTooFew = 22853;

// Brings an angle into one circle of 400 gon. fmod keeps the sign, so -50 needs the added circle
// to become 350, while 450 gives 50 directly.
double FreeStatGon(double angle)
{
    angle = std::fmod(angle, 400.0);
    return angle < 0 ? angle + 400 : angle;
}
} // namespace

KXW_REGISTER_RESOURCES(KxFreeStatTask)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(kFreeStatSameName),
                QString::fromUtf8("Der freie Standpunkt hat den gleichen Namen wie einer seiner Zielpunkte."));
}

KxFreeStatTask::KxFreeStatTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                               const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

// Gives the point index, or -1 for a blank name, an unknown point or one lacking either of the two
// lowest validity bits: validity 3 or 7 passes, 1 or 2 does not.
std::int64_t KxFreeStatTask::UsableTarget(const Row& row) const
{
    if (row.target.trimmed().isEmpty()) return -1;
    const std::int64_t index = m_project.GetPointIndex(row.target.trimmed(), nullptr);
    return index >= 0 && (m_project.GetPointValidity(index) & 3u) == 3u ? index : -1;
}

// Returns 1 if the calculation can start. failedRow is set only when a target bears the station's
// own name; it stays -1 for a bad name or too few targets, so the caller must look at the return
// value first.
int KxFreeStatTask::CheckStation(const QString& name, const QList<Row>& rows, int& failedRow) const
{
    failedRow = -1;
    if (!KxPointArray::CheckName(name, 1, m_feedback)) return 0;
    int usable = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // Rows that cannot be used are passed over silently here; BuildTable reports them.
        if (!rows[i].used || UsableTarget(rows[i]) < 0) continue;
        if (KxPointArray::CompareName(name.trimmed(), rows[i].target.trimmed()) == 0) {
            failedRow = i;
            m_feedback.Ask(kxptcalc::PointModule(), m_helpId, 1085, 0, kFreeStatSameName);
            return 0;
        }
        ++usable;
    }
    if (usable < 2) {
        m_feedback.Ask(kxptcalc::PointModule(), m_helpId, 1050, 0, kFreeStatTooFew, 2);
        return 0;
    }
    return 1;
}

// For n usable rows the table gets n distances and then n directions in the same row order, and
// used[k] is the row of the k-th target. With rows 0, 2 and 3 in use, entry 4 is a direction and
// belongs to used[4 % 3], row 2.
void KxFreeStatTask::BuildTable(const QList<Row>& rows, KxObsTable& table, QList<int>& used) const
{
    used.clear();
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].used) continue;
        const std::int64_t target = UsableTarget(rows[i]);
        if (target < 0) {
            m_feedback.Ask(kxptcalc::PointModule(), m_helpId, 1085, 0, 22913u, rows[i].target.trimmed());
            continue;
        }
        used.append(i);
        // Observations number their target from 1, so readers of the table subtract 1 to get the
        // point index.
        table.Add(KxNetObs{kxNetDistance, 0, 0, target + 1, rows[i].distance, rows[i].distanceSigma}, 0);
    }
    // A second loop is needed so that no direction comes before the last distance. The first
    // direction is added with 1 and the others with -1; CalcAdjustment repeats this for its second
    // table.
    for (qsizetype k = 0; k < used.size(); ++k) {
        const Row& row = rows[used[k]];
        table.Add(KxNetObs{kxNetDirection, 0, 0, UsableTarget(row) + 1, FreeStatGon(row.direction), row.directionSigma},
                  k == 0 ? 1 : -1);
    }
}

// A negative group marks a switched-off observation. A row is listed once, even if both its
// distance and its direction are off. With no rows the loop ends before the modulo by n is
// reached.
QList<int> KxFreeStatTask::SwitchedOffRows(const KxObsTable& table, const QList<int>& used)
{
    QList<int> off;
    const qsizetype n = used.size();
    for (qsizetype k = 0; k < table.GetCount() && k < 2 * n; ++k) {
        const int row = used[k % n];
        if (table.GetObs(k).group < 0 && !off.contains(row)) off.append(row);
    }
    // Distances are visited before directions, so the list can come out as 3, 0 and has to be put
    // in row order.
    std::sort(off.begin(), off.end());
    return off;
}

// Starts from the reference point if it is valid, else from 0, 0. Fewer than two rows fail without
// a calculation. The groups are read only after CalcPosition has worked on the table, and the same
// table then serves the callers for the orientation.
bool KxFreeStatTask::FirstPass(const QString& name, KxObsTable& table, const QList<int>& used, int check,
                               const KxPoint& reference, KxPoint& position, Result& result) const
{
    PTSTACKPOS pos;
    pos.x1 = reference.Valid() ? reference.x : 0;
    pos.y1 = reference.Valid() ? reference.y : 0;
    PTSTACKSTAT stat;
    if (used.size() < 2 ||
        !PtStack::CalcPosition(name, *m_project.GetPointArray(), table, 3, pos, stat, check, nullptr, false,
                               m_tolerances))
        return false;
    position = KxPoint(pos.x1, pos.y1);
    result.switchedOff = SwitchedOffRows(table, used);
    return true;
}

// Gives null for a row that was not used. The pointer leads into the list of this result and holds
// only while that list is unchanged.
const KxFreeStatTask::Result::Reduced* KxFreeStatTask::Result::ReducedOf(int row) const
{
    const auto found = std::find_if(reduced.begin(), reduced.end(), [row](const Reduced& r) { return r.row == row; });
    return found == reduced.end() ? nullptr : &*found;
}

// A failure in the second calculation returns 0 but leaves the switched-off rows and reduced
// values in the result.
int KxFreeStatTask::CalcAdjustment(const QString& name, const QList<Row>& rows, bool reduce, int check,
                                   const KxPoint& reference, Result& result) const
{
    result = Result();
    KxObsTable first;
    QList<int> used;
    BuildTable(rows, first, used);
    KxPoint position;
    if (!FirstPass(name, first, used, check, reference, position, result)) return 0;
    KxPointArray& points = *m_project.GetPointArray();
    // The directions are readings from an arbitrary zero; this angle turns them into bearings,
    // which the reduction needs.
    const double orientation = CalcOrientation(points, first, position, 10);
    KxDatum* datum = ReducingDatum(reduce);
    KxObsTable second;
    const qsizetype n = used.size();
    result.reduced.resize(n);
    // Distances come first and set the whole reduced record with direction 0; the direction of the
    // same row, n entries later, then fills in its part. In the other order the distance would
    // wipe it out.
    for (qsizetype k = 0; k < 2 * n; ++k) {
        KxNetObs record = first.GetObs(k);
        const KxPoint3D target = GetPoint(record.to - 1);
        const double at[3] = {position.x, position.y, GetRefHeight(record.to - 1)};
        const double d = std::hypot(target.x - position.x, target.y - position.y);
        Result::Reduced& reduced = result.reduced[k % n];
        if (record.type == kxNetDirection) {
            const double oriented = FreeStatGon(record.value + orientation);
            record.value = datum ? datum->ReduceBearing(at, oriented, d, 1) : oriented;
            // remainder keeps the correction small across the zero direction: from 399.9995 to
            // 0.0005 it gives 0.001, not -399.999. Without a datum it is 0.
            reduced.direction = std::remainder(record.value - oriented, 400.0);
        } else {
            if (datum)
                record.value =
                    datum->ReduceDist(at, record.value, position.BearingTo(target.x, target.y, KxAngleGon, 1), 1);
            reduced = {used[k], record.value, 0.0};
        }
        second.Add(record, record.type == kxNetDirection ? (k == n ? 1 : -1) : 0);
    }
    PTSTACKPOS pos;
    pos.x1 = position.x;
    pos.y1 = position.y;
    PTSTACKSTAT stat;
    if (!PtStack::CalcPosition(name, points, second, 3, pos, stat, 0, nullptr, true, m_tolerances)) return 0;
    result.station = KxPoint(pos.x1, pos.y1);
    // The second table holds directions already turned to bearings, so the orientation of the
    // readings must come from the first table, now with the final position.
    result.orientation = CalcOrientation(points, first, result.station, 10);
    result.sigmaEast = stat.sigmaX;
    result.sigmaNorth = stat.sigmaY;
    result.major = stat.major;
    result.minor = stat.minor;
    result.angle = stat.angle;
    return 1;
}

// The targets get coordinates in a local system with the station at its origin and the direction
// zero as its axis. The transformation to project coordinates then yields the station as its
// translation and the orientation as its rotation. The list of reduced values stays empty here.
int KxFreeStatTask::CalcHelmert(const QString& name, const QList<Row>& rows, bool reduce, int check,
                                const KxPoint& reference, Result& result) const
{
    result = Result();
    KxObsTable first;
    QList<int> used;
    BuildTable(rows, first, used);
    KxPoint position;
    if (!FirstPass(name, first, used, check, reference, position, result)) return 0;
    KxPointArray& points = *m_project.GetPointArray();
    const double orientation = CalcOrientation(points, first, position, 10);
    KxDatum* datum = ReducingDatum(reduce);
    KxPointArray local(1000, 0);
    int mode = 0;
    for (const int i : used) {
        // Rows with a switched-off distance or direction are left out entirely, since a local
        // point needs both.
        if (result.switchedOff.contains(i)) continue;
        const Row& row = rows[i];
        const std::int64_t index = UsableTarget(row);
        const KxPoint3D target = GetPoint(index);
        double e = row.distance;
        double r = FreeStatGon(row.direction);
        if (datum) {
            const double at[3] = {position.x, position.y, GetRefHeight(index)};
            const double d = std::hypot(target.x - position.x, target.y - position.y);
            e = datum->ReduceDist(at, e, position.BearingTo(target.x, target.y, KxAngleGon, 1), 1);
            // The orientation is added for the reduction and taken off again. If it stayed in, the
            // rotation found below would no longer be the orientation of the readings.
            r = FreeStatGon(datum->ReduceBearing(at, r + orientation, d, 1) - orientation);
        }
        // The text is held in a variable so that the pointer passed to AddPoint stays valid during
        // the call.
        const QString targetName = m_project.GetPointName(index, 0);
        // A distance of 50 in direction 100 gon gives the local point 50, 0.
        local.AddPoint(reinterpret_cast<const char16_t*>(targetName.utf16()), 3, e * std::sin(r / kRhoGon),
                       e * std::cos(r / kRhoGon), 0, nullptr, nullptr, -1, &mode, 1);
    }
    KxCtrlTransformRequest request;
    request.kind = 3;
    request.limit = 0.1;
    request.review = 0;
    request.tolerances = {m_tolerances.position, m_tolerances.height, m_tolerances.distance};
    double residuals[5] = {};
    const std::unique_ptr<KxTransformation> t = KxCtrlTransform::Transform(&local, &points, request, residuals, nullptr);
    if (!t) return 0;
    result.rmsEast = residuals[0];
    result.rmsNorth = residuals[1];
    result.rmsPosition = residuals[3];
    // The local origin is the station, so the translation is its position.
    result.station = KxPoint(t->GetParam(KxTransformation::kTx), t->GetParam(KxTransformation::kTy));
    result.orientation = t->GetAngle(KxAngleGon);
    result.scale = t->GetScale(3);
    return 1;
}

// Each direction yields one value, the bearing to its target minus the reading: bearing 120.5 and
// reading 20.5 give 100. The result is the mean of these values after mistakes have been
// neutralized, which a factor of 1 or less skips.
double KxFreeStatTask::CalcOrientation(KxPointArray& points, const KxObsTable& table, const KxPoint& position,
                                       double factor)
{
    KxObsSet set(400);
    const qsizetype start = table.GetStartOf(kxNetDirection);
    const qsizetype end = start + table.GetCountOf(kxNetDirection);
    for (qsizetype k = start; k < end; ++k) {
        const KxNetObs& o = table.GetObs(k);
        // Directions switched off in the first pass must not influence the orientation.
        if (o.group < 0) continue;
        double x = 0, y = 0, z = 0;
        points.GetPoint(o.to - 1, &x, &y, &z);
        // The lower limit of 1e-5 keeps a sigma of 0 out of the set.
        set.Add(FreeStatGon(position.BearingTo(x, y, KxAngleGon, 1) - o.value), std::max(1e-5, o.sigma));
    }
    if (factor > 1) set.NeutralizeMistakes(factor);
    return FreeStatGon(set.GetMean());
}

// Takes the values as entered, with only the direction brought into 0 to 400, and knows nothing of
// rows the calculation switched off. Rows that are not in use or have no usable target are left
// out without a message.
KxObsStationRecord KxFreeStatTask::UserStation(const QString& name, const QList<Row>& rows,
                                               const QString& objInfo) const
{
    KxObsStationRecord station{name.trimmed(), objInfo, {}};
    for (const Row& row : rows) {
        const std::int64_t index = row.used ? UsableTarget(row) : -1;
        if (index < 0) continue;
        // The name is fetched by point index, so the record carries the project's form of it and
        // not the typed text.
        KxObsTarget target = UserTarget(m_project.GetPointName(index, 0), kxObsDistance | kxObsDirection | kxObsSigmas,
                                        row.distance, FreeStatGon(row.direction), 0);
        target.pointIndex = index;
        target.sigmaE = row.distanceSigma;
        target.sigmaHz = row.directionSigma;
        station.targets.append(target);
    }
    return station;
}
