#pragma once
// KxSonarFilter: the filter of a project's echo soundings before a terrain model is built of them, in three passes.
// Marking puts a mark per point into a user slot of the point store: -1 height below the minimum, -2 above the
// maximum, -3 isolated (its nearest point farther than the maximum distance), -4 a slope outlier (of two neighbours
// whose heights jump by more than the height difference or the slope, the rougher one against its four nearest
// points), n > 0 a member of averaging group n (a point and every later point of the easting order closer than the
// averaging distance). Listing writes "Sonar.FilterPoints1" to "9"; changing replaces each group by its mean point
// (its first member in name order) and deletes the marked points, all in one undo group.
//
//     KxSonarFilter filter(project, 2, feedback);
//     filter.SetOptions(options);
//     if (filter.MarkPoints() && filter.ListResults(reports) && filter.ChangePoints()) ...
//
// The neighbour searches follow the point store's easting order with its tie rule (KxSonarNeighbours). Every run
// of MarkPoints starts from a cleared slot. A stop at a progress call ends the pass with 0; a stop during the
// change pass undoes what that pass changed, so the project is as before. Questions and progress go through the
// feedback (module "Sonar"). UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;
class KxReports;

class KxSonarFilter
{
public:
    static constexpr unsigned kHelpId = 17450;
    /// "Die minimale Höhe %.3f ist größer als die maximale Höhe %.3f."
    static constexpr unsigned kMinimumNotBelowMaximum = 17451;
    /// The phase texts "Punkte filtern...|Protokoll erstellen...|Punkte ändern...".
    static constexpr unsigned kPhases = 17452;
    /// "Höhe kleiner Minimum|Höhe größer Maximum|Fehlposition|Umgebung".
    static constexpr unsigned kRemarks = 17516;
    /// "Mittel aus %Id Punkten".
    static constexpr unsigned kGroupRemark = 17517;

    enum Mark : std::int64_t
    {
        kBelowMinimum = -1,
        kAboveMaximum = -2,
        kIsolated = -3,
        kOutlier = -4
    };

    /// The filters ticked and their limits (m, the slope in %).
    struct Options
    {
        bool minimum = true;
        bool maximum = true;
        bool distance = true;
        bool slope = true;
        bool averaging = true;
        bool list = true;
        double minHeight = -100.0;
        double maxHeight = 100.0;
        double maxDistance = 5000.0;
        double maxSlope = 500.0;
        double maxHeightDifference = 10.0;
        double averagingDistance = 1.0;
    };

    KxSonarFilter(KxProject& project, int slot, KxFeedback& feedback);

    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }
    /// Whether at least one of the five filters is ticked.
    bool AnyFilter() const;

    /// The marks, from a cleared slot; 1 when points were marked, 0 when there was nothing to do, the limits
    /// contradict each other (17451), nothing was found (NothingDone) or the user stopped.
    int MarkPoints();
    /// The lists of the marks of MarkPoints when the list is ticked; 1, also when nothing is listed; 0 without a
    /// reports object or when the user stopped.
    int ListResults(KxReports* reports);
    /// Groups replaced by their mean points and marked points deleted in one undo group; 1 when done, 0 when the
    /// undo memory refused or the user stopped (then the pass's changes are undone).
    int ChangePoints();

    std::int64_t Removed() const { return m_removed; }
    std::int64_t Grouped() const { return m_grouped; }
    std::int64_t Groups() const { return m_groups; }
    /// The mark of the point (real index) in the slot.
    std::int64_t GetMark(std::int64_t index) const;
    /// The part of a "|"-separated text of the string table.
    static QString TextPart(unsigned id, int part);

private:
    struct Group;
    class Marking;

    bool Progress(double percent);
    std::vector<std::int64_t> NameOrder() const;
    std::vector<Group> CollectGroups() const;
    int ListOptions(KxReports& reports);
    int ListRemoved(KxReports& reports, const std::vector<std::int64_t>& names);
    int ListGroups(KxReports& reports, const std::vector<Group>& groups);
    int ReplaceGroups(const std::vector<Group>& groups);
    int DeleteMarked();
    int AbandonChange();

    KxProject& m_project;
    int m_slot;
    KxFeedback& m_feedback;
    Options m_options;
    std::int64_t m_removed = 0;
    std::int64_t m_grouped = 0;
    std::int64_t m_groups = 0;
    int m_lastPercent = -1;
};
