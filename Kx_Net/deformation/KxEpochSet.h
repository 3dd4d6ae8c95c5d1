#pragma once
// KxEpochSet: the epochs of a comparison of survey points across several open projects, each project one epoch (one
// survey at one date and time), as the epoch comparison and the deformation analysis wizards hold it: the projects
// that take part in time order, the table that matches point names across the epochs (one column per epoch, the
// point index or -1), the reference epoch, the polylines of the current project that touch matched points, and the
// check that the epochs' coordinate ranges overlap.
//
// Variant: with a deformation analysis (SetDeformation) the set is the deformation wizard's: its range check widens
// more, its messages are the wizard's, a table without rows says so itself, and the rows of significantly displaced
// points can be labelled.
//
// Masks are point validity bits: 3 plan position, 4 height, 7 both; 0 nothing to compare. Times are day counts since
// 1 January 1950 with the time of day as the fraction (below 0.5: no date).
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxisReference;
class KxDeformation;
class KxFeedback;
class KxNetwork;
class KxPointArray;
class KxProject;

/// One row of the Projects page: whether it is ticked and its date and time texts.
struct KxEpochRow
{
    bool ticked = false;
    QString date;
    QString time;
};

class KxEpochSet
{
public:
    /// Over the open projects (the current one first; not owned), asking through feedback; every project but the
    /// current one is locked against edits while the set lives and then gets back the lock it had.
    KxEpochSet(std::vector<KxProject*> projects, KxFeedback& feedback);
    /// Frees the table and unlocks every project.
    ~KxEpochSet();
    KxEpochSet(const KxEpochSet&) = delete;
    KxEpochSet& operator=(const KxEpochSet&) = delete;

    /// The deformation wizard's variant: its analysis (not owned; null: a comparison of coordinates only), how the
    /// network of an epoch's project is found, and its flag that labels significantly displaced points.
    void SetDeformation(KxDeformation* deformation, std::function<KxNetwork*(KxProject*)> networkOf);
    void SetLabelSignificant(bool on) { m_labelSignificant = on; }
    /// Points (project, point index) and polylines (project, line index) that never take part; null: none. The pipe
    /// comparison leaves out the points and lines that make up its pipes.
    using ItemFilter = std::function<bool(KxProject&, std::int64_t)>;
    void SetExcluded(ItemFilter point, ItemFilter line);
    /// Stable sort by project time, earliest first: equal times keep their order.
    static void SortByTime(std::vector<KxProject*>& projects);
    KxDeformation* GetDeformation() const { return m_deformation; }

    /// flag 0 the open projects, 1 the epochs.
    int GetCount(int flag) const;
    /// std::invalid_argument outside the array.
    KxProject* GetProject(int index, int flag) const;
    int GetRefEpoch() const { return m_refEpoch; }
    std::int64_t GetRowCount() const;
    /// The point index of the row in the epoch (-1 the reference epoch); -1 when absent.
    std::int64_t GetPointIndex(std::int64_t row, int epoch) const;
    /// The name (16 characters) of the row's point in the reference epoch, else in the first epoch that holds it;
    /// that project, or null (name untouched).
    KxProject* GetRowName(std::int64_t row, QString& name) const;
    QString GetRowName(std::int64_t row) const;
    /// The first row whose name compares equal, or -1.
    std::int64_t FindRow(const QString& name) const;
    /// The component (1 x, 2 y, other z) of the named point in the epoch: 1 when the epoch holds it; else 0, for
    /// epoch 0 (or below) with the value of the first later epoch that holds it.
    int GetEpochValue(const QString& name, int component, int epoch, double& value) const;
    /// 1 and the component from the nearest epoch before the given one that holds the point; 0 when none.
    int GetPreviousValue(const QString& name, int component, int epoch, double& value) const;
    /// Coordinates of the row in the lowest epoch holding it and that project; its validity, 0 and null when none.
    std::uint32_t GetFirstPoint(std::int64_t row, double* x, double* y, double* z, KxProject** project) const;
    /// The project of the nearest epoch before the given one that holds the row, with the coordinates; null.
    KxProject* GetPreviousPoint(std::int64_t row, int epoch, std::uint32_t* validity, double* x, double* y,
                                double* z) const;
    /// x east, y north, z (may be null) 0 unless the validity has the height bit; the validity.
    static std::uint32_t GetPoint(KxProject* project, std::int64_t index, double* x, double* y, double* z);
    static QString GetPointName(KxProject* project, std::int64_t index);

    /// The validity mask the current project's points allow (the deformation variant: its network kind).
    int GetDimension() const;
    /// What every epoch's points allow to compare, each epoch giving 7 for points with position and height (or both
    /// kinds apart), 3 for position only, 4 for height only, 0 for none: the bits all epochs share.
    int GetCommonDimension() const;
    /// Whether any epoch has a time of day (computed at each BuildEpochs).
    bool HasTimes();
    /// The epochs: the ticked rows (row i is project i), each with its date and time parsed into the project,
    /// sorted by time with equal times in list order. 0 when a project refuses to purge duplicate names.
    int BuildEpochs(const std::vector<KxEpochRow>& rows);
    /// The matched table for the mask: rows of the points that every epoch holds with the mask's bits, in the
    /// reference epoch's name order, and with all points also those of at least two epochs. 1 when a row was made.
    int MatchPoints(int mask);
    /// The deformation variant's second matching, after the analysis paired the points: one row per pair in the
    /// analysis' order, each epoch's column the pair's point in that epoch's network (-1 for a project that is no
    /// epoch of the analysis). 0 with message 28752 when there is no pair.
    int MatchDeformationPairs();
    void FreeMatches();
    /// The polylines of the current project with at least two vertices among the reference epoch's matched points.
    int CollectLines();
    const std::vector<std::int64_t>& GetLines() const { return m_lines; }
    /// The number of collected polylines and the polyline index of one (-1 outside).
    std::int64_t GetLineCount() const { return static_cast<std::int64_t>(m_lines.size()); }
    std::int64_t GetLineAt(std::int64_t i) const
    {
        return i >= 0 && i < GetLineCount() ? m_lines[static_cast<std::size_t>(i)] : -1;
    }
    /// Whether the plan boxes and height ranges of the epochs overlap (the mask says which); else a message lists
    /// the projects that do not, and 0.
    int CheckRanges(int mask);
    /// Frees the current project and gives every other one back the lock it had (once).
    void UnlockProjects();
    void SetAllPoints(bool all) { m_allPoints = all; }
    /// 0 grid coordinates, 1 along an alignment (corridor), 2 along an alignment (cross section).
    void SetAxisMode(int mode) { m_axisMode = mode; }
    int GetAxisMode() const { return m_axisMode; }
    /// The alignment reference of the alignment modes (owned; replaces the previous one), or null.
    void SetAxisReference(std::unique_ptr<KxAxisReference> reference);
    KxAxisReference* GetAxisReference() const { return m_axisReference.get(); }
    /// Adds the row to the rows the alignment reference serves.
    void SelectAxisRow(std::int64_t row);
    /// The text, or "SIGNIFICANT" for a row whose point the deformation analysis found displaced when labelled.
    QString GetRowLabel(const QString& text, std::int64_t row) const;

private:
    struct Range
    {
        double low[2];
        double high[2];
    };
    bool Passes(KxProject* project, std::int64_t index, int mask) const;
    bool IsExcludedPoint(KxProject* project, std::int64_t index) const
    {
        return m_excludedPoint && m_excludedPoint(*project, index);
    }
    struct PartialRow;
    void AddPartialRows(int mask);
    /// The rows of the points of epoch k (not yet met) that at least two epochs but not all hold, marking what the
    /// look-ups meet as visited.
    void CollectPartialRows(int k, int mask, std::vector<std::vector<bool>>& visited,
                            std::vector<PartialRow>& partial) const;
    /// Merges the partial rows (by name, stable) into the table's rows in name order.
    void MergePartialRows(std::vector<PartialRow>& partial);
    static double SpanOf(const Range& r, int axis) { return r.high[axis] - r.low[axis]; }
    void Widen(Range& r, int axes, double below, double factor) const;
    void ListOutside(const std::vector<Range>& ranges, std::size_t reference, int axes, QString& list) const;
    int CheckHeightAndPlan(int mask, QString& list, KxProject*& reference) const;

    std::vector<KxProject*> m_projects;
    std::vector<int> m_locks; ///< the lock each project but the current one had before the set
    std::vector<KxProject*> m_epochs;
    std::vector<std::vector<std::int64_t>> m_matches;
    std::vector<std::int64_t> m_lines;
    KxFeedback& m_feedback;
    KxDeformation* m_deformation = nullptr;
    std::function<KxNetwork*(KxProject*)> m_networkOf;
    std::unique_ptr<KxAxisReference> m_axisReference;
    ItemFilter m_excludedPoint;
    ItemFilter m_excludedLine;
    int m_refEpoch = 0;
    int m_timesKnown = -1;
    int m_axisMode = 0;
    bool m_allPoints = false;
    bool m_labelSignificant = false;
};
