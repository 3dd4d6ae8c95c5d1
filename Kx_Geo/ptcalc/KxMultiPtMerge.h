#pragma once
// KxMultiPtMerge: what the task dialogs that compute many points at once do with their result, apart from any
// window - the array of new points with the origin of each (user word 0) and two merge tolerances; the list of the
// new and changed points, where same-named points within the tolerances are merged into their mean; and the
// take-over into the project, where existing points keep their coordinates within the tolerances and only gain
// what they lack. The take-over is one undo group: when the project refuses a point, the whole group is taken
// back, so that no half of the result stays in the project.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxFeedback;
class KxObsData;
class KxPointArray;
class KxProject;
class KxReports;
struct tagPTITEM;

class KxMultiPtMerge
{
public:
    /// User word 0 of a result that belongs to no single station (listed as "Ausgeglichen").
    static constexpr std::uint64_t kAdjusted = ~std::uint64_t(0);
    static constexpr unsigned kPosition = 3;
    static constexpr unsigned kHeight = 4;

    KxMultiPtMerge(KxProject& project, KxFeedback& feedback);
    ~KxMultiPtMerge();
    KxMultiPtMerge(const KxMultiPtMerge&) = delete;
    KxMultiPtMerge& operator=(const KxMultiPtMerge&) = delete;

    /// The new points (made on first use).
    KxPointArray& NewPoints();
    /// Empties the new points.
    void ClearNewPoints();

    /// Merge mode := 3 with the position, | 4 with the height; 0 with neither.
    void SetMergeMode(bool position, bool height);
    /// The position and height tolerance from their texts (m); a text that is no number leaves its tolerance.
    void ReadTolerances(const QString& position, const QString& height);

    /// Compares the points of `array` with those of the project; when any is new or differs beyond the tolerances,
    /// lists them (existing names first, then new names; same-named points within the tolerances as one merged
    /// group) and adds every listed result to the new points. 1 after a complete report or when nothing was to be
    /// reported; 0 without a report writer or when a template does not load - the results are merged into the new
    /// points all the same, only the list stops.
    int ReportNewPoints(KxPointArray& array, bool toleranceLine, KxReports* reports);
    /// Stores the new points into the project in one undo group (`tolerances`: position and height of the
    /// combination with existing points, null: the merge tolerances), followed in the same group by the project's
    /// check after a load (KxProject::CheckTaskPointsAfterLoad). 1, or 0 when the project refused a point or the
    /// user cancelled; the group is then taken back whole.
    int ApplyNewArray(const double* tolerances = nullptr);

    /// Lists the project's reference system once in the merge's life, when it is valid; with `header` then, in the
    /// same call, the head block of the observations ("Geo.CalcPointStack6" reduced, "Geo.CalcPointStack7" not)
    /// once. Nothing happens when the reference system is missing, not valid or listed already.
    void ReportDatumOnce(bool header, bool reduced, KxReports& reports);
    /// Checks the measured distances (with a position in the merge mode) and height differences (with a height) of
    /// `observations` against the coordinates with three times the tolerance, each check at most once in the
    /// merge's life; nothing without observations.
    void CheckObsOnce(const KxObsData* observations);

    /// The origin name of a user word 0 that names a station (set by the dialog; without it such points have none).
    std::function<QString(std::uint64_t origin)> stationName;

    int supplement = 1;        ///< 1: existing points gain what they lack; 0: they stay untouched
    int reportPending = 0;     ///< set by ReportNewPoints: something is new or differs beyond the tolerances
    unsigned mergeMode = 7;    ///< components that take part: 3 position, 4 height
    double hzTolerance = 0.05; ///< m
    double vtTolerance = 0.05; ///< m; negative: heights never keep a point out of a merged group
    bool uniqueNames = false;  ///< the project requires unique point names: same-named new points merge first

private:
    struct Group;
    bool IsNewOrChanged(const tagPTITEM& entry) const;
    int ReportHead(bool toleranceLine, KxReports& reports) const;
    int ReportPass(KxPointArray& array, bool existing, const std::vector<std::int64_t>& order, KxReports& reports);
    int ReportPoint(KxPointArray& array, const std::vector<std::int64_t>& entries, int& separator, KxReports& reports);
    void ReportMergeRow(const tagPTITEM& p, const QString& name, KxReports& reports) const;
    void ReportResult(const tagPTITEM& pm, KxReports& reports) const;
    QString OriginName(std::uint64_t origin) const;
    bool CombineWithExisting(tagPTITEM& entry, std::int64_t index, const double tolerances[2]) const;
    /// The existing point's object information for the entry when the point has a type other than the default.
    void KeepExistingInfo(tagPTITEM& entry, std::int64_t index) const;
    /// Per entry of `entries` (storage order) the index of the project's point of its name, -1 when none.
    std::vector<std::int64_t> ProjectIndices(KxPointArray& entries) const;
    /// Per entry (storage order): true for the first entry of its name in storage order.
    static std::vector<bool> FirstOfName(KxPointArray& entries);
    int StoreEntries(KxPointArray& entries, const double tolerances[2]);

    KxProject& m_project;
    KxFeedback& m_feedback;
    std::unique_ptr<KxPointArray> m_newPoints;
    bool m_datumReported = false;
    bool m_headerReported = false;
    bool m_positionChecked = false;
    bool m_heightChecked = false;
};
