#pragma once
// KxPointReports: the reports and searches over a point store: the change report between two stores, the
// points at equal positions, the critical points with their notes and list, and the point list. Lists go
// through the report writer's templates; a store made outside a suite application searches but reports
// nothing.

#include "points/KxPointArray.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxPointReports
{
public:
    /// Reports on `points`, which must outlive this object.
    explicit KxPointReports(KxPointArray& points) : m_points(points) {}

    /// Compares the store with the other one (loaded from `path`) name by name; with `report` every new,
    /// vanished or changed point goes into the list "PtArray.ListNewComers", with `mark` new and changed
    /// points of the store are selected (user slot 1). 1 when at least one point changed.
    int ReportChange(KxPointArray* other, const QString& path, int mark, int report);
    /// Fills `result` with copies of the groups of points at equal positions (plan distance up to
    /// hzTolerance m; with vtTolerance > 0 and heights in both, height difference up to vtTolerance m):
    /// slot 0 the real index in the store, slot 3 the group number from 1. The group count; 0 for a
    /// tolerance not above 0 or an empty store, -1 when adding to the result fails.
    std::int64_t GetNearPosPoints(double hzTolerance, double vtTolerance, KxPointArray* result, int selectedOnly,
                                  int sameTypeOnly);
    /// The critical points: same-named points farther apart than the tolerances (group 0 in slot 1) and
    /// differently named points closer than them (groups 1, 2, ...); slot 0 the real index in the store.
    /// Null for fewer than 2 points, when nothing was found or when the feedback's progress stopped the
    /// search.
    std::unique_ptr<KxPointArray> ExtractCriticalPoints(double hzTolerance, double vtTolerance, KxFeedback& feedback,
                                                        double progressStart, double progressRange);
    /// Writes notes 5402 and 5403 for a store made by ExtractCriticalPoints.
    void ReportCriticalPoints(KxPointArray* critical);
    /// On a store made by ExtractCriticalPoints: the list of critical points (mode 1 as a new list entry,
    /// else as a continuation); with `show` the list window is shown. 1 when written.
    int ListCriticalPoints(double hzTolerance, double vtTolerance, int show, int mode);
    /// The point list through template `number` (0 "CoorBase.ListPoints", 1 to 20
    /// "CoorBase.ListPoints<n>"), of the selected points only with markedOnly. 1 when written.
    int ListPoints(int markedOnly, int number, const QString& base, const QString& referenceSystem);
    static QString GetListTemplateName(int number);

    // ---- Asking the user (ui/KxPointReportsAsk.cpp) -------------------------------------------------------

    /// GetNearPosPoints with the parameters asked in the equal-position dialog; -1 when it is cancelled.
    std::int64_t GetNearPosPoints(KxPointArray* result);
    /// The point list: with ask through the list dialog (listed on its OK), else at once with template 0.
    void Report(int markedOnly, const QString& base, const QString& referenceSystem, int ask);

private:
    using Point = KxPointArray::Point;

    /// The name for lists: without leading blanks, its last 8 characters with MAX8.
    static QString ListName(const KxPointArray& store, const Point& point);
    /// A point of the store to be copied into a result, with its group.
    struct GroupCopy
    {
        std::int64_t index;
        std::int64_t group;
    };
    /// Appends a copy of the point (real index `index`) with slot 0 = index and slot `slot` = group.
    bool AddGroupCopy(KxPointArray* result, std::int64_t index, int slot, std::int64_t group) const;
    /// The copy appended as AddGroupCopy does; without inNameOrder the result's name order does not take its entry.
    /// Its real index in the result, -1 when adding fails.
    std::int64_t CopyIntoResult(KxPointArray* result, const GroupCopy& copy, int slot, bool inNameOrder) const;
    /// AddGroupCopy of each copy in turn, with the same result store (its name order included); the name order's
    /// entries of a result that held nothing come from one sort. False when adding fails.
    bool AddGroupCopies(KxPointArray* result, const std::vector<GroupCopy>& copies, int slot) const;
    /// The copies from `from` on appended without their entries in the result's name order.
    void StoreGroupCopies(KxPointArray* result, const std::vector<GroupCopy>& copies, std::size_t from,
                          int slot) const;
    /// The name order of every point of the result by a stable sort; whether the names' comparison is consistent
    /// over them, so that single insertions would leave that order.
    static bool SortNameOrder(KxPointArray& result);
    /// The entries of the points from real index `from` on inserted one by one into a name order lacking them.
    static void InsertNameEntries(KxPointArray& result, std::int64_t from);
    /// One name of ReportChange: 0 when unchanged, else 1 after setting its list fields.
    int ReportChange(KxPointArray* other, std::int64_t otherIndex, std::int64_t thisIndex, int mark, int report);

    KxPointArray& m_points;
};
