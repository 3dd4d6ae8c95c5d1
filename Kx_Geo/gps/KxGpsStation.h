#pragma once
// KxGpsStation: one GNSS reference station of a project - the reference point's name, object info and WGS 84
// position, and the baselines measured from it to rover points (KxGpsTarget), in insertion order until
// SortTargets or Merge orders them. Vectors and positions are WGS 84 geocentric cartesian (m); the plan position
// (x east, y north) and the plan rectangle come from the project's reference system and are valid only while the
// positioned flag is set. The project is reached through KxObsPoints (names, indices, positions, datum); without
// it no name binds to a point and no position converts.
// Merging of repeated baselines lives in KxGpsStationMerge.cpp.

#include "fieldrep/KxGpsRecords.h"
#include "obs/KxStation.h"
#include "obsmodel/KxObsSheetPainter.h"

#include <QList>
#include <QString>
#include <cstdint>

class KxDatum;
class KxDrawBase;
class KxObsPoints;
class KxPointArray;

namespace kxw
{
class DC;
}

/// When the sigmas are missing, sets sX = sY = sZ = 0.002 m + 1e-6 × length and the sigma bit.
void SetDefaultSigmas(KxGpsTarget& target);

/// The WGS vector whose local components (east, north, height at wgsStart) differ from those of `vector` by
/// (dEast, dNorth, dHeight) (m), through the numerical Jacobian of 1 m steps; false when a conversion fails.
bool ShiftWgsBaselineLocal(const KxDatum& datum, const double wgsStart[3], const double vector[3], double dEast,
                           double dNorth, double dHeight, double out[3]);

/// One line of the uniting lists ("Gps.Unite2"): a baseline with its remark.
struct KxGpsUniteRow
{
    QString station; ///< the reference point
    KxGpsTarget target;
    QString remark; ///< "" single, "Mittel" others merged into it, "???" repeated but not merged
};

class KxGpsStation : public KxStation
{
public:
    /// The application's tolerance for GNSS vectors (m) and their decimals.
    static constexpr double kTolerance = 5e-5;
    static constexpr int kDecimals = 4;

    explicit KxGpsStation(const KxObsPoints* points = nullptr, const KxGpsStationRecord& record = {});

    const KxObsPoints* GetPoints() const { return m_points; }
    void SetPoints(const KxObsPoints* points) { m_points = points; }

    // ---- Record access --------------------------------------------------------------------------------

    /// Name, object info, flags (7 when known, else 0) and position.
    KxGpsStationRecord GetData() const;
    /// Takes name, object info and position; known exactly when (flags & 7) == 7; clears the plan position.
    void SetData(const KxGpsStationRecord& record);
    bool IsKnown() const { return m_known; }
    /// The stored WGS position (m); meaningful only when known.
    void GetWgs(double out[3]) const;

    qsizetype GetTargetCount() const { return m_targets.size(); }
    const QList<KxGpsTarget>& GetTargets() const { return m_targets; }
    /// Copies of the baseline; throw std::invalid_argument outside 0..count-1.
    KxGpsTarget GetTarget(qsizetype index) const;
    void SetTarget(qsizetype index, const KxGpsTarget& target);
    /// The held record itself; throws std::invalid_argument outside 0..count-1.
    KxGpsTarget& GetTargetPtr(qsizetype index);
    const KxGpsTarget& GetTargetPtr(qsizetype index) const;
    /// Inserts a copy before index (appends at or beyond the count); true.
    bool InsertTarget(qsizetype index, const KxGpsTarget& target);
    /// Appends the baseline (moved in).
    void AppendTarget(KxGpsTarget target) { m_targets.push_back(std::move(target)); }
    void RemoveTarget(qsizetype index);
    void RemoveAllTargets() { m_targets.clear(); }
    /// mode -1 removes the baseline; 0 swaps the held record with `target` (the caller gets the old one back);
    /// 1 inserts `target` at the index.
    void ReplaceTarget(qsizetype index, int mode, KxGpsTarget& target);
    /// A copy with the same record, station index and baselines.
    KxGpsStation Copy() const { return *this; }

    // ---- Comparison ---------------------------------------------------------------------------------------

    /// Equal names (16 characters under the project's name rule), object infos, with comparePosition the exact
    /// positions, the counts and every baseline by IsEqualTarget at the same index.
    bool IsEqual(const KxGpsStation* other, bool comparePosition) const;
    /// Names, infos, flags equal; vectors within 5e-5 m, sigmas within 5e-6 m; ratio within 0.01, start and
    /// duration within 7e-4 days, antenna heights within 0.001 m.
    static bool IsEqualTarget(const KxGpsTarget& a, const KxGpsTarget& b);
    /// True when at one index both baselines have the same rover, antenna heights and one differs by > 1 mm.
    bool HasChangedHeights(const KxGpsStation* other) const;

    // ---- Point indices and names --------------------------------------------------------------------------

    void AssignIndices();
    /// direction < 0: the point at `at` was deleted; otherwise a point was inserted at `at`.
    void UpdateIndices(std::int64_t at, int direction);
    /// Refreshes names from the held indices; false when a rover then carries the station's own name.
    bool UpdateNames();
    bool ContainsPoint(const std::int64_t* indices, std::int64_t n) const;
    /// The old indices (station first, then baselines) and sets to -1 every held index among `indices`.
    QList<std::int64_t> DeletePoints(const std::int64_t* indices, std::int64_t n);
    /// Exchanges the held indices (station first, then baselines) with indices[0..n-1].
    void SwapIndices(std::int64_t* indices, std::int64_t n);
    /// The object info of the station (its own name) or of the first baseline of the rover name with a code;
    /// true when the info copied has a non-empty code.
    bool GetObjInfo(const QString& name, QString& info) const;
    /// The largest number of attributes used by a baseline's object info.
    int GetMaxUsedAttribs() const;
    /// kind 3: 2 for the station and each rover that `points` holds with plan coordinates; kind 4: 1 for each
    /// with a height.
    std::int64_t CountKnownComponents(KxPointArray& points, int kind) const;
    /// Sorts the baselines by rover name (stable, the project's name order).
    void SortTargets();

    // ---- Positions ----------------------------------------------------------------------------------------

    /// Stores the WGS position (known); with a valid datum also the plan position and a plan rectangle of the
    /// longest baseline's length around it.
    void SetPosition(const double wgs[3]);
    /// True when positioned; else from the station's project point (needs a station index and a WGS position).
    bool UpdatePos();
    void InvalidatePos();
    bool IsPositioned() const { return m_positionValid; }
    /// The reference point's WGS position as seen from baseline `index`: its project point (validity 7), the
    /// stored position, or the rover's project point minus the vector; false when none applies.
    bool GetStationWgsPos(qsizetype index, double out[3]) const;
    /// The plan line of a baseline with (flags & 3) == 3 from the plan position; false when it cannot be made.
    bool GetTargetLine(qsizetype index, KxPoint& from, KxPoint& to) const;
    /// The plan box of the position and the ends of every baseline line; false and empty without baselines.
    bool GetMinMaxBox(QRectF& box) const;
    /// The stored WGS position into wgs and estimates of the local position (east, north, height) from the
    /// project points of the station and rovers: 3 when east and north, +4 with a height, 0 when nothing.
    int EstimateLocalPos(double wgs[3], double local[3]) const;

    // ---- Drawing (KxGpsDrawing) ----------------------------------------------------------------------------

    /// The baselines into a view (pixel = trunc((east - left) * scaleX + 0.5), trunc((top - north) * scaleY +
    /// 0.5)): between the project points, or fromWgs from the plan position to the rovers the WGS vectors give;
    /// baseline `skip` left out (-1 none); option 0x10 names the points the project does not hold.
    void Draw(kxw::DC& dc, double scaleX, double left, double scaleY, double top, const QRectF* clip, double textSize,
              int options, bool fromWgs, std::int64_t skip) const;
    /// The same picture into a drawing sheet; false when the sheet refused an element.
    bool DrawObs(KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                 const KxObsSheetPainter::NamePlaces& places) const;
    /// A positioned station adds itself and the rovers it places whose names `out` does not hold (validity 3);
    /// the number added.
    std::int64_t AddApproxPoints(KxPointArray& out) const;

    // ---- Merging repeated baselines (KxGpsStationMerge.cpp) -----------------------------------------------

    /// Removes exact repeats, sorts by rover and merges baselines of one rover within `tolerance` (m) of their
    /// running weighted mean; a negative tolerance changes nothing. With rows the uniting list lines. True
    /// when some baselines were merged.
    bool Merge(double tolerance, QList<KxGpsUniteRow>* rows = nullptr);
    bool MergeTarget(const QString& rover, double tolerance, QList<KxGpsUniteRow>* rows = nullptr);
    /// One list line per baseline, empty remarks.
    void ListTargets(QList<KxGpsUniteRow>& rows) const;

    /// Names compared over 16 characters under the project's name rule.
    static int CompareName(const QString& a, const QString& b);

private:
    const KxDatum* Datum() const;
    double LongestBaseline() const;

    const KxObsPoints* m_points = nullptr;
    bool m_known = false;
    double m_wgs[3] = {0, 0, 0};
    QList<KxGpsTarget> m_targets;
};
