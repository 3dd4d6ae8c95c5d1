#pragma once
// KxObsStation: one terrestrial set-up of the observations - a station (KxStation: the record of name, object
// info and targets, the link to the station's point, the position) with what is derived from the project's
// points: the links of station and targets to points, the plan position, the orientation of the circle (bearing =
// direction + orientation, gon) and the station's height. Position,
// orientation and level are caches that InvalidatePos resets. Placement and orientation live in
// KxObsStationOrientation.cpp.

#include "geometry/KxPoint.h"
#include "obs/KxObsOrientation.h"
#include "obs/KxObsOrtho.h"
#include "obs/KxObsStationRecord.h"
#include "obs/KxStation.h"
#include "obsmodel/KxObsSheetPainter.h"

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxCoreServices;
class KxDatum;
class KxDrawBase;
class QPainter;
class KxFeedback;
class KxPoint3D;
class KxObsPoints;
class KxObsData;
class KxPointArray;
class KxReports;
class KxTransformation;

class KxObsStation : public KxStation
{
public:
    static constexpr double kNoOrientation = -999.999;
    /// Position bits of Reposition: 1 and 2 the plan position, 4 the level.
    static constexpr unsigned kPlan = 3;
    static constexpr unsigned kLevel = 4;

    /// A station of the record, its links not yet looked up; `points` (not owned) may be null.
    KxObsStation(const KxObsPoints* points, KxObsStationRecord record);
    /// A station of a set-up handed over from raw total-station or levelling data: its name and object info,
    /// the position not valid, no targets yet (LoadRawStation, LoadNivPart take them over).
    KxObsStation(const KxObsPoints* points, const KxStation& setUp);

    const KxObsStationRecord& Record() const { return m_record; }
    /// The record's name and object info.
    KxObsStationRecord GetData() const { return {m_record.name, m_record.objInfo, {}, m_record.selected}; }
    /// Takes the name and object info of the record, then InvalidatePos(`invalidate`).
    void SetData(const KxObsStationRecord& record, bool invalidate);
    /// Takes the name (without its blanks) and object info of a set-up, then invalidates the position.
    void SetData(const KxStation& setUp);
    /// Appends a copy of every target of a raw total-station set-up with a distance, direction, height difference
    /// or zenith angle; false when the set-up has no targets.
    bool LoadRawStation(const KxStation& setUp);
    /// Appends a copy of every target of a levelling set-up with a height difference; false when it has no targets.
    bool LoadNivPart(const KxStation& setUp);
    /// The target at `index`; throws std::out_of_range outside the list.
    const KxObsTarget& GetTarget(qsizetype index) const;
    void SetTarget(qsizetype index, const KxObsTarget& target);
    /// Mode -1 removes the target at `index`, 0 exchanges it with `target` (which receives the old one), 1
    /// inserts `target` at `index`.
    void ReplaceTarget(qsizetype index, int mode, KxObsTarget& target);
    /// Removes the target at `index`; throws std::out_of_range outside the list.
    void RemoveTarget(qsizetype index);
    /// Appends a target to the project point `point`: its name and object info, not yet linked, no instrument or
    /// target height; the values (E m, Hz gon, dH m) and sigmas that `flags` (distance, direction, height
    /// difference) ask for, the others 0. Without `sigmas` the default sigmas of `defaults` are applied (none without it). False when
    /// the point does not exist.
    bool AddUserTarget(std::int64_t point, const double values[3], std::uint32_t flags, const double* sigmas,
                       const KxObsData* defaults);
    /// A new station of this one's record and station link (targets copied); `withPosition` also takes the
    /// position, its validity and the orientation.
    std::unique_ptr<KxObsStation> Copy(bool withPosition) const;
    /// The object info of the station (for its name, unless `targetsOnly`) or of the first target of the name;
    /// true when its object code is not empty (false when nothing bears the name).
    bool GetPointInfo(const QString& name, QString& info, bool targetsOnly) const;
    /// The largest number of used attributes over the targets' object infos.
    int GetMaxUsedAttribs() const;

    /// Targets with a distance, with a height difference, and with a direction (a single direction counts 0).
    qsizetype GetDistCount() const;
    qsizetype GetHeightCount() const;
    qsizetype GetAzimuthCount() const;
    /// Whether some target has an observation of a network kind: 3 distance, 4 direction, 6 levelled and 7
    /// other height difference; any other kind a zenith angle.
    bool HasObsType(unsigned kind) const;
    /// Adds one to `levelled` for each levelled target, to `others` for every other target.
    void CountHeights(qsizetype& others, qsizetype& levelled) const;

    /// Links the station and every target to the project point of its name.
    void AssignIndices();
    /// A point was inserted at `index` (mode >= 0) or deleted there (mode < 0): the links follow.
    void UpdateIndices(std::int64_t index, int mode);
    /// Whether the station (unless `targetsOnly`) or a target bears the name, compared exactly.
    bool HasPoint(const QString& name, bool targetsOnly) const;
    /// Whether the station's point or a target's point is one of the indices.
    bool HasPoint(const QList<std::int64_t>& indices) const;

    /// Targets usable for a kind: 3 those with distance and direction, 4 those with a height difference, other
    /// kinds either.
    qsizetype GetValidTargets(unsigned kind) const;
    /// Station and target names taken from their linked points; false when a target then bears the station's name.
    bool UpdateNames();
    /// The links of the station (entry 0) and of the targets (entries 1 on) before the points of `deleted` are
    /// unlinked; ReplaceIndices with that array restores them.
    QList<std::int64_t> DeletePoints(const QList<std::int64_t>& deleted);
    void ReplaceIndices(QList<std::int64_t>& links);
    /// The index of the target at `position` of the order by names (mode 0) or by directions in 0 to 400 (mode 1,
    /// targets without direction last); the position itself for at most one target.
    qsizetype GetRealIndex(qsizetype position, int mode);
    /// Tolerances of the comparison of targets: distances (m), angles (gon), heights (m).
    struct Tolerances
    {
        double distance, angle, height;
    };
    /// The comparison tolerances of distances, directions and height differences of the core's precision level.
    static Tolerances CoreTolerances(KxCoreServices& core);
    /// Equal names, object infos and flags, values within the tolerances, sigmas within a tenth of them,
    /// instrument and target heights within 0.001 m.
    static bool IsEqualTarget(const KxObsTarget& a, const KxObsTarget& b, const Tolerances& tolerances);
    /// Equal names, object infos, target counts and targets pairwise in name order.
    bool IsEqual(KxObsStation& other, const Tolerances& tolerances);
    /// True when a target at the same position of both stations, of the same name and with heights in both,
    /// differs in instrument or target height by more than 0.001 m (false for other target counts).
    bool ChangedIhTh(const KxObsStation& other) const;

    /// With exactly one direction: asks (when `ask`) whether to remove it; on the first answer, or without
    /// asking, clears the direction and removes the target when nothing else is left on it. True when changed.
    bool CheckSingleAzimuth(bool ask, KxFeedback& feedback);
    /// The station's height from its point and from the height differences to targets with heights.
    bool GetLevel(double& level);

    /// Empties the level and, with `position`, the plan position and the orientation.
    void InvalidatePos(bool position);
    bool HasOrient() const { return m_orientation > -999; }
    double Orientation() const { return m_orientation; }

    /// The bearing from one plan point to another in gon, [0, 400), as KxPoint::BearingTo forms it (63.66197723).
    static double BearingGon(const KxPoint& from, const KxPoint& to);
    /// The point at `distance` along the bearing (gon, exact 200 / pi) from `from`.
    static KxPoint PolarGon(const KxPoint& from, double distance, double bearing);
    /// The orientation from directions to targets at known points: bearing minus direction per target (sigma
    /// 1 without sigmas), with gross errors 10 sigma off the median taken out when `factor` > 1 and the worst
    /// one still beyond `factor` sigma reported.
    static KxOrientationFit CalcOrientation(const KxObsPoints& points, const KxPoint& station,
                                            const QList<std::int64_t>& targets, const QList<double>& directions,
                                            const QList<double>* sigmas, double factor);
    /// The orientation of this station on the points, without changing the station's own; false for fewer than
    /// two directions, an unplaced station point or no direction to a placed point.
    bool CalcOrientation(KxOrientationFit& fit, double factor) const;
    /// The same, listing the orientation: with `header` first "Geo.Orientation1" as a new list (when it does not
    /// load, true and nothing more), then "Geo.Orientation2" with the station and per direction to a placed point
    /// its bearing from the coordinates, the oriented direction, their difference (gon) and the transverse offset
    /// at the point (m).
    bool CalcOrientation(KxOrientationFit& fit, double factor, KxReports& reports, bool header) const;
    /// The known orientation, else the one formed against the project's points (stored); -999.999 without.
    double GetOrientation(double factor = 10);
    /// The oriented bearing (gon, 0 to 400) of the first direction to the name and its sigma; false without
    /// orientation or such a direction.
    bool GetBearing(const QString& name, double& bearing, double& sigma);
    /// Per name the direction (and its sigma) of a target of that name, -999.999 when none; each direction fills
    /// the first unfilled name it matches. True when every name was filled.
    bool GetAzimuths(const QStringList& names, QList<double>& directions, QList<double>& sigmas) const;
    /// The station and the targets whose points have a validity (1, 2 plan, 4 height) sharing a bit with `mask`;
    /// targets count for mask 3 with distance and direction (or a direction alone from a placed station), for any
    /// other mask with a height difference.
    qsizetype GetLinkedCount(unsigned mask) const;
    /// The plan rectangle of the valid station position and the computable target points; false without targets.
    bool GetMinMaxBox(QRectF& box) const;
    /// A direction set joined from several stations: per name of a sorted list, a count, a direction and a sigma.
    struct JointSet
    {
        QStringList names; ///< sorted
        QList<std::int64_t> counts;
        QList<double> directions;
        QList<double> sigmas;
    };
    /// With `start` the set takes this station's directions; else the station is oriented onto the set (`result`:
    /// the rotation and its sigma) and its directions merged in. False when it shares no direction with the set.
    bool Orient(JointSet& set, bool start, double result[2]) const;
    /// Places the station from its point or, not linked, as a free station by a Helmert fit of its polar
    /// targets on known points; mode bit 4 also recomputes the level. False when the position is not valid.
    bool Reposition(unsigned mode);
    /// Mode bits 1 or 2 place the station at values[0] (east) and values[1] (north, m), bit 4 sets its level to
    /// values[2] (m); the orientation (gon, -999.999 for none) is set in any case.
    void SetPosition(const double values[3], unsigned mode, double orientation);
    /// The same from a transformation of the station's frame: its shift gives the position (bits 1 or 2, with its
    /// rotation in gon as the orientation) and the level (bit 4).
    void SetPosition(const KxTransformation& transformation, unsigned mode);
    /// The station and its targets in the instrument's frame: the station at (0, 0, 0) with `validity`; with plan bits
    /// a target with distance and direction at (E sin Hz, E cos Hz), one with a direction only at the distance of the
    /// two points in `reference` divided by `scale` (when both are placed there); with the height bit the height
    /// difference as its height. With `reduce` the distances are reduced to the projection at the middle of the
    /// project's points. Targets without any of these are added only when not `validOnly`; `stationIndex` gets the
    /// station's index in the array.
    std::unique_ptr<KxPointArray> GetArray(unsigned validity, const KxObsPoints* reference, double scale,
                                           std::int64_t& stationIndex, bool reduce, bool validOnly) const;
    /// The transformation (plan and/or height by `validity`) of that frame onto the project's points of the same
    /// names, the station held with a weight of 1000, pairs off by more than 0.1 m eliminated; `scale` 0 fits the
    /// scale, `review` 0 never shows the result, 1 when pairs were eliminated, 2 always. Null when it cannot be
    /// fitted.
    std::unique_ptr<KxTransformation> Transform(unsigned validity, double scale, int review) const;
    /// The same onto the points of `onto` instead of the project's (a local system of other stations).
    std::unique_ptr<KxTransformation> Transform(KxPointArray& onto, unsigned validity, double scale,
                                                int review) const;
    /// Plan position of a target from the station's position and orientation; unset when not computable.
    KxPoint GetTargPoint(qsizetype index) const;
    /// The direction target whose sight passes nearest the plan point, -1 when none; `distance` gets the
    /// perpendicular offset (1e20 when none).
    qsizetype GetNearestTarget(double east, double north, double& distance) const;

    /// Reduces every distance and direction to the projection of the project's reference system and marks the
    /// station reduced (once: a reduced station is left alone); false (nothing changes) without a reference
    /// system that can reduce.
    bool Reduce();
    bool IsReduced() const { return m_reduced; }
    /// A copy of the target reduced to the projection; the plain copy without a reference system that can reduce.
    KxObsTarget GetReduced(qsizetype index);
    /// Forward: E' = E * scale + addition, else E' = (E - addition) / scale, for every measured distance (levelled
    /// lengths excepted). False when the station has none.
    bool ScaleDistances(double scale, double addition, bool forward);
    /// The height difference reduced to normal heights: dH + f + e with the normal term f = (N2 - N1) k1 Hm / 10^6
    /// and the gravity term e from Bouguer anomalies (type 0: (k3 Hm + (g1 + g2) / 2 - k4) dH k2 / 1000) or from
    /// gravity values less normal gravity (type 1: ((g1 - y1) + (g2 - y2)) dH k2 / 2, y = 981 Gal without a
    /// reference system); other types add nothing. `terms` (may be null) receives f and e.
    static double CalcOrthoReduction(int gravityType, double dH, const KxPoint3D& station, const KxPoint3D& target,
                                     double stationGravity, double targetGravity, const double coefficients[4],
                                     const KxDatum* datum, double terms[2]);

    /// Reduces every height difference (not zenith angles) to normal heights between the points of the station's
    /// and the target's names.
    void ReduceOrtho(const KxObsOrtho::Params& params);
    /// The reduction of one target's height difference, the target left as it is.
    KxObsOrtho::Result ReduceOrtho(qsizetype index, const KxObsOrtho::Params& params) const;

    /// Tolerances of Merge: distances (m), directions (gon), height differences (m), zenith angles (gon).
    struct MergeTolerances
    {
        double distance, direction, height, zenith;
    };
    /// A station in which the targets of each name that agree within the tolerances are replaced by their means
    /// (levelled and other height differences apart); null when no name had anything to merge.
    std::unique_ptr<KxObsStation> Merge(const MergeTolerances& tolerances) const;
    /// A row of the merge report: a merged target with the sigmas of its means (-1 where a mean had fewer than two
    /// values), or a member of a group that merged nothing (no sigmas); the remark is empty for the first group
    /// of a name ("Mittel" when it merged) and "???" for every later one.
    struct MergeRow
    {
        KxObsTarget target;
        QString remark;
        double sigmas[4] = {-1, -1, -1, -1}; ///< distance, direction, height difference, zenith angle
    };
    /// Merge that also gives the report rows in name order (`rows` may be null).
    std::unique_ptr<KxObsStation> Merge(const MergeTolerances& tolerances, QList<MergeRow>* rows) const;

    /// The project point meant by an observation of distance `distance` and bearing `bearing` (gon) with the
    /// given value flags: with both the nearest point to the polar position within `tolerance`; with one the point
    /// whose distance (or transverse offset along the bearing) is off least, below the tolerance. -1 when the
    /// station is not placed on its point or the flags hold neither.
    std::int64_t GetNearestPoint(double distance, double bearing, unsigned flags, double tolerance) const;
    /// One target compared with the coordinates.
    struct Comparison
    {
        QString target;
        bool hasDistance = false;
        double computedDistance = 0; ///< DCALC
        double distance = 0;         ///< DIST
        bool hasDirection = false;
        double bearing = 0;   ///< BEAR, from the coordinates
        double direction = 0; ///< AZIM
        double oriented = 0;  ///< AZOR, direction + orientation in 0 to 400
        double angleDiff = 0; ///< ADIFF, bearing - oriented in -200 to 200
        double offset = 0;    ///< |ADIFF| / rho * DCALC (m)
        QString meant;        ///< the point probably meant when the target misses its own by more than 0.2 m
    };
    /// Compares every linked target with distance or direction with the coordinates (reduced copies with
    /// `reduce`); empty when the station is not on a placed point.
    QList<Comparison> CompareWithPoints(bool reduce);

    /// How the view maps plan coordinates to device pixels: x = (east - left) * scaleX, y = (top - north) * scaleY.
    struct ViewMapping
    {
        double scaleX, left, scaleY, top;
    };
    /// What Draw shows: the text size, the kinds (KxObsPainter modes), the observed (polar) positions or the
    /// project points, the targets on polar points (`polarPoints`, project point indices) too, names.
    struct DrawOptions
    {
        double textSize = 1.8;
        int mode = 3;
        bool polar = true;
        bool allPoints = true;
        bool names = true;
        qsizetype excluded = -1; ///< a target not to draw (the one being edited)
        const QSet<std::int64_t>* polarPoints = nullptr;
    };
    /// The device pixel of a plan point.
    static QPoint GetDrawPoint(const KxPoint& point, const ViewMapping& view);
    using KxStation::GetDrawPoint;
    /// Paints the station's observations: lines from the station to its targets with the marks of their kinds.
    /// `clip` (may be null) is the plan rectangle being painted.
    void Draw(QPainter& painter, const ViewMapping& view, const QRectF* clip, const DrawOptions& options) const;
    /// The plan rectangle of the station (200 m around it) and its targets; empty without a valid position.
    /// Reposition keeps it as the station's rectangle (KxStation::GetRect), InvalidatePos empties that.
    QRectF GetRect() const;
    using KxStation::GetRect;
    /// Adds the station's observations to a drawing sheet: with `polar` and directions, the sights from the
    /// station's position as observed (through KxObsSheetPainter, the marks of `bits`, arrows of `arrowLength`), a
    /// levelling station's sights as plain solid lines, the names of points the project does not hold in
    /// `textSize` where `places` has room; otherwise the sights between the project points. True also with
    /// nothing to draw; false when the sheet refused a line.
    bool DrawObs(KxDrawBase& sheet, double textSize, double arrowLength, unsigned bits, bool polar,
                 const KxObsSheetPainter::NamePlaces& places) const;

private:
    /// The smallest rectangle holding the points (null without any).
    static QRectF Enclose(const QList<KxPoint>& points);
    bool IsShown(const KxObsTarget& t, const DrawOptions& options) const;
    struct Reduction;
    struct MergeGroup;
    /// Appends the merged groups of the targets (positions) of one name; true when any group merged.
    bool MergeName(const QList<qsizetype>& targets, const MergeTolerances& tolerances, KxObsStation& merged,
                   QList<MergeRow>* rows) const;
    static void ReportGroup(const MergeGroup& group, bool levelledPass, bool merged, const QString& remark,
                            const QList<KxObsTarget>& members, const QList<KxObsTarget>& appended,
                            QList<MergeRow>& rows);
    static bool MergeTarget(const KxObsTarget& t, const MergeTolerances& tolerances, MergeGroup& group);
    void ReduceTarget(KxObsTarget& t, const Reduction& r);
    KxPoint PointsCentre() const;
    /// East, north and mean height of the project's points, where GetArray reduces its distances.
    bool ReductionCentre(double centre[3]) const;
    /// The distance of a direction target in GetArray: E, else from the reference points; -1 without.
    double ArrayDistance(const KxObsTarget& t, const KxObsPoints* reference, double scale,
                         const double* reduceAt) const;
    bool HasPlacedPoint(std::int64_t index) const;
    bool PlaceFree();
    void PlaceOnPoint();
    bool AddLevelEstimates(QList<double>& estimates, bool heightTargetsOnly) const;
    /// Appends the set-up's targets whose flags share a bit with `flags`; false when it has none.
    bool LoadTargets(const KxStation& setUp, std::uint32_t flags);

    const KxObsPoints* m_points;
    double m_orientation = kNoOrientation;
    double m_level = 0;
    bool m_levelValid = false;
    bool m_reduced = false;
};
