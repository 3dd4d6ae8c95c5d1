#pragma once
// KxEqualPoints: the working copy of the equal-point tasks. Points that stand for the same thing - points of one
// name, or points within a tolerance of each other - are copied into a private store and grouped; merges, renames
// and averages only add derived points to that store, so the user can try again and again, and nothing reaches
// the project before CommitToProject. The report of the groups goes to the list file through the "NameDlg.ListPoints"
// templates.
//
// User slots of a working point: 0 the project index (-1 for a derived point), 1 the first point of its group (of a
// derived point: the point it was made from), 2 its successor (-1 while current), 3 the group number from 1, 4 the
// check (1 takes part, 0 is deleted at the commit), 5 the report's mark. Coordinates in m, x east, y north.

#include "points/KxPointArray.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxReports;
struct KxEqualPositionSets;

class KxEqualPoints
{
public:
    /// The task: 1 equal names, 2 equal positions.
    enum Mode { kNames = 1, kPositions = 2 };
    /// The height of a merged point: mean, lowest or highest value.
    enum HeightMode { kMeanHeight = 0, kLowestHeight = 1, kHighestHeight = 2 };
    /// What AverageInGroup gives the points of a group.
    enum AverageKind { kAveragePosition = 0, kAverageHeight = 1 };

    /// One row of the group list: a current working point with its deviations from its group.
    struct Row
    {
        std::int64_t point = -1; ///< working index
        std::int64_t group = 0;
        QString name;            ///< trimmed
        QString east, north, height;
        QString hzDiff;          ///< distance from the group's mean position, empty when not formed
        QString vtDiff;          ///< group height minus point height, empty when not formed
        double hzDiffValue = 0.0;
        double vtDiffValue = 0.0;
        QString code;
        QStringList attributes;
        bool checked = true;
    };

    /// Works on the project's points (the project must outlive this object).
    KxEqualPoints(KxCoorBase& project, Mode mode);
    ~KxEqualPoints();
    KxEqualPoints(const KxEqualPoints&) = delete;
    KxEqualPoints& operator=(const KxEqualPoints&) = delete;

    Mode GetMode() const { return m_mode; }
    KxCoorBase& GetProject() { return m_project; }
    /// The working store, made on first use; null when it cannot be made.
    KxPointArray* EnsureWorkStore();
    KxPointArray* GetWorkStore() { return m_pWork.get(); }
    std::int64_t GetGroupCount() const { return m_groups; }

    /// Whether the report is written (setting LIST) and the height of merged points (setting VTMODE).
    int list = 1;
    int heightMode = kMeanHeight;
    /// The deviations merged without a question (m); raised when the user accepts a larger one.
    double hzTolerance = 0.05;
    double vtTolerance = 0.1;

    // ---- Forming the groups ---------------------------------------------------------------------------

    /// Equal names: copies every project point whose name occurs more than once; false when a copy fails.
    bool BuildFromMultipleNames();
    /// Equal names: groups the current points by name (name order) and heads each group by its first point in
    /// storage order; the group count, kept.
    std::int64_t GroupByName();
    /// Equal positions: the points with a neighbour within hz m (and, with vt > 0, vt m in height) from the
    /// project's store, only selected ones or of the same code when asked; every earlier merge is lost. The group
    /// count (0 none), kept; -1 when the working store cannot be filled.
    std::int64_t GroupByPosition(double hz, double vt, int selectedOnly, int sameTypeOnly);
    /// Equal positions with the tolerances asked through the feedback (repeated after message 11117 on
    /// "&Neuer Versuch"); the group count, or -1 when the user cancels.
    std::int64_t GroupByPosition(KxFeedback& feedback);

    // ---- The list -------------------------------------------------------------------------------------

    /// The rows of the current points, sorted by group and, within it, by name.
    std::vector<Row> GetRows() const;
    /// The check of a working point (slot 4).
    void SetChecked(std::int64_t point, bool checked);
    bool IsChecked(std::int64_t point) const;
    /// At OK: asks 11112 when no point is checked and 11103 with the unchecked count; false to stop.
    bool ConfirmChecks(KxFeedback& feedback);

    // ---- Working on the groups ------------------------------------------------------------------------

    /// Merges the checked points of group `group` into one point made from `leader` (a working point); with
    /// ask, deviations beyond the tolerances need "&Ja" to 11113. The new working index, -1 when nothing merged.
    std::int64_t MergeGroup(std::int64_t group, std::int64_t leader, int ask, KxFeedback& feedback);
    /// Merges every group into one point from its first row; with ask, deviations beyond the tolerances need
    /// "&Ja" to 11114. The number of merged groups.
    std::int64_t MergeAllGroups(int ask, KxFeedback& feedback);
    /// A derived point of the new name in place of `point`; -1 when the name is the old one or refused (the
    /// name check shows its message).
    std::int64_t RenamePoint(std::int64_t point, const QString& newName, KxFeedback& feedback);
    /// Gives the checked points of the group the mean position or the height of the height mode; false when
    /// the kind has no value (message 11101 for heights) or a copy fails.
    bool AverageInGroup(std::int64_t group, AverageKind kind, KxFeedback& feedback);
    /// The heads of the groups become checked, every other row unchecked.
    void SelectGroupFirsts();

    // ---- Following the chains -------------------------------------------------------------------------

    /// The project index behind a working point; -1 outside the store.
    std::int64_t GetProjectIndex(std::int64_t point) const;
    /// The current working point that the project point has become; -1 when it is not in the store.
    std::int64_t FindCurrentPoint(std::int64_t projectIndex) const;
    /// Per project point the current working point it has become, -1 for points not in the store.
    std::vector<std::int64_t> GetLastSuccessors() const;

    // ---- Report and commit ----------------------------------------------------------------------------

    /// The report of the groups into the list file, shown when `show`; 1 when complete or not wanted, 0 when
    /// there is no working store or report writer, or the user stopped it.
    int ListEqualPoints(int show, KxFeedback& feedback);
    /// Writes the result into the project in one undo step and selects the points that remain; 1 when written,
    /// 0 when stopped, the polyline repair failed or the user refused the deletion: the project is then as before.
    int CommitToProject(KxFeedback& feedback);
    /// The list-only command: groups (names, or positions with the tolerances asked) and the report, shown.
    /// 1 when a report was written, 0 when nothing was there or the user cancelled.
    int ListOnly(KxFeedback& feedback);

    /// The slot of a working point, read as a signed value.
    std::int64_t Slot(std::int64_t point, int slot) const;
    void SetSlot(std::int64_t point, int slot, std::int64_t value);
    /// A working point is current when it has no successor.
    bool IsCurrent(std::int64_t point) const { return Slot(point, 2) < 0; }

private:
    /// Position and height sums of one group as the list forms them.
    struct GroupMean
    {
        double east = 0.0, north = 0.0, weight = 0.0;
        double height = 0.0, heightCount = 0.0;
        bool HasPosition() const { return weight > 5e-7; }
        bool HasHeight() const { return heightCount > 0.5; }
        double MeanEast() const { return east / (weight < 0.5 ? weight * 1e6 : weight); }
        double MeanNorth() const { return north / (weight < 0.5 ? weight * 1e6 : weight); }
        double MeanHeight() const { return height / heightCount; }
    };
    /// Adds a point to the sums: full positions win over partial ones, heights by the height mode.
    void AddToMean(GroupMean& mean, std::uint32_t validity, double x, double y, double z) const;
    GroupMean StartMean() const;
    /// The sums of every group (index = group number) over the points the filter takes.
    std::vector<GroupMean> GroupMeans(const std::function<bool(std::int64_t)>& take) const;

    /// The checked current points of the group into the sets; their working indices in list order.
    std::vector<std::int64_t> CollectChecked(std::int64_t group, KxEqualPositionSets& sets) const;
    /// Sets the name and coordinate fields of a working point ("$NAME<suffix>", "EAST<suffix>", ...).
    void SetPointFields(KxReports& reports, std::int64_t point, const tagPTITEM& item, const QString& suffix) const;
    /// Appends a copy of `item` as a point derived from `from`; its index, -1 when refused.
    std::int64_t AppendDerived(tagPTITEM& item, std::int64_t from);
    /// Heads every group by its first point in name order (positions) or in storage order (names).
    void HeadGroups(bool byNameOrder);
    /// Per working point its position in the work store's name order.
    std::vector<std::int64_t> NameRanks() const;

    // Report (KxEqualPointsReport.cpp).
    void WriteListHead(KxReports& reports);
    /// The block of one result formed from several project copies; false when it was not one.
    bool ListMergedResult(KxReports& reports, std::int64_t result, const std::vector<std::int64_t>& last);
    /// The remaining project copies group by group; false when stopped.
    bool ListRemainingPoints(KxReports& reports, KxFeedback& feedback);
    void SetObjectFields(KxReports& reports, const tag_OBJINFO& info, const QString& textKey, const QString& layerKey,
                         const QString& infoKey) const;

    // Commit (KxEqualPointsCommit.cpp).
    bool ReconnectLines(const std::vector<std::int64_t>& last, KxFeedback& feedback);
    bool WriteSuccessors(const std::vector<std::int64_t>& last, KxFeedback& feedback);

    KxCoorBase& m_project;
    Mode m_mode;
    std::unique_ptr<KxPointArray> m_pWork;
    std::int64_t m_groups = 0;
    bool m_headWritten = false;
};
