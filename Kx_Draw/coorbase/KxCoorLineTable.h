#pragma once
// KxCoorLineTable: the line table operations of the project database: building polylines (StartLine,
// ContinueLine, EndLine), replacing, deleting, joining, reversing and sorting them, their arcs and names, and the
// redundant polylines. Radii in metres. It works on the store's polylines, the polyline under construction and the
// largest line name, reads the store's presentation table, points, reports and active item; it uses the presentation
// table, undo and selection parts, and what it needs of the rest of the database (the point store, a polyline's
// index, the selected polyline count, activating and clearing the active item, the redundancy test of two polylines
// of the project) it is handed.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLine;
class KxCoorObjTypes;
class KxCoorProjectUndo;
class KxCoorSelection;
class KxCoreServices;
class KxFeedback;
class KxObjectTypePro;
class KxPointArray;
class KxReports;
class KxTransformation;

class KxCoorLineTable
{
public:
    /// The members of the project's store the line table changes.
    struct State
    {
        /// The table's entries (owned).
        std::vector<KxCoorLine*>& lines;
        /// The polyline under construction (owned), or null.
        KxCoorLine*& line;
        /// The largest line name handed out.
        QString& maxLineName;
    };
    /// The members of the project's store the line table reads.
    struct Reads
    {
        const std::vector<KxObjectTypePro*>& objTypes;
        const std::unique_ptr<KxPointArray>& points;
        KxReports* const& reports;
        /// The active item.
        const std::int64_t& active;
        /// The project's services, which its new polylines are made with.
        KxCoreServices* const& app;
    };
    /// The parts of the database the line table uses.
    struct Parts
    {
        KxCoorObjTypes& objTypes;
        KxCoorProjectUndo& undo;
        KxCoorSelection& selection;
    };
    /// What the line table asks of the rest of the database.
    struct Calls
    {
        /// The point store, made when there is none.
        std::function<KxPointArray*()> pointArray;
        /// The index of the polyline in the table; -1 when it is not there.
        std::function<std::int64_t(const KxCoorLine*)> lineIndex;
        std::function<std::int64_t()> selLineCount;
        /// Sets the active item (kind, index) without any test.
        std::function<void(unsigned, std::int64_t)> activateItem;
        std::function<void()> clearActivated;
        /// KxCoorLine::IsRedundantLine of the two polylines of the project.
        std::function<unsigned(KxCoorLine*, KxCoorLine*)> redundantLine;
    };

    KxCoorLineTable(State state, Reads reads, Parts parts, Calls calls);
    KxCoorLineTable(const KxCoorLineTable&) = delete;
    KxCoorLineTable& operator=(const KxCoorLineTable&) = delete;

    /// A new polyline of the presentation entry's object type (kx::InvalidArgument outside the table) with the
    /// attribute text; a null name takes GetLineNextName. It replaces any polyline under construction.
    KxCoorLine* StartLine(int entry, const QString* name, const QString& attributes);
    /// Appends a vertex / an arc to the polyline under construction; 0 without one.
    int ContinueLine(std::int64_t pointIndex);
    int ContinueLine(const char16_t* name, double x, double y, double z, unsigned validity);
    int AddLineRadius(double radius, unsigned kind);
    /// Ends the polyline under construction and appends it to the table (its entry shown with makeVisible);
    /// 1 when appended, 0 when rejected or without a polyline.
    int EndLine(int makeVisible);
    /// The same for the presentation entry and attribute text given; a null name takes GetLineNextName.
    std::int64_t AddPolylineOfEntry(int entry, const QString* name, const QString& attributes,
                                    const std::int64_t* points, std::int64_t count);
    /// Appends to the polyline the entries and radii as KxProject::GetLineEntries gives them; 1, or 0 for a vertex
    /// that is no point of the project or a marker without its radius.
    int AppendLineEntries(KxCoorLine& line, const std::vector<std::int64_t>& entries,
                          const std::vector<double>& radii) const;
    /// The one primitive that changes the table: index < 0 inserts `line` (at insertAt, or at the end when that
    /// is negative); else the polyline at the index (kx::InvalidArgument beyond the table) is taken out and
    /// `line` put in its place, or the slot removed when `line` is null. With undo the polyline taken out goes
    /// to the undo record and null is returned; without, the caller owns what is returned.
    KxCoorLine* ReplaceLine(std::int64_t index, KxCoorLine* line, std::int64_t insertAt, int undo);
    /// Clears the activation and removes the polyline; 1 when removed.
    int DeleteLine(std::int64_t index, int undo);
    int DeleteLine(KxCoorLine* line, int undo);
    /// Removes every selected polyline in one undo group; 1 when any was removed.
    int DeleteSelLines();
    /// Replaces the active polyline by its reverse and activates it; 0 without an active polyline.
    int ReverseLine(int undo);
    /// Puts an arc at (or removes it from) the vertex at the entry index; 0 when no new polyline results.
    int SetLineArc(KxCoorLine* line, std::int64_t entry, int ask, int undo, KxFeedback& feedback);
    /// Joins two polylines within the tolerances (m) in one undo group; 1 when joined.
    int JoinLines(KxCoorLine* first, KxCoorLine* second, double hzTolerance, double vtTolerance, int undo);
    /// Joins the selected polylines with each other; 1 when any join took place.
    int JoinLines(double hzTolerance, double vtTolerance, int sameCode, int list, KxFeedback* progress);
    /// The name for a new polyline: right-aligned in 16 characters (aligned 1) or trimmed.
    QString GetLineNextName(int aligned);
    /// The largest line name, right-aligned, at least "        L-000000".
    QString GetLineMaxName();
    /// All line indices in ascending order of the aligned names (stable); null without polylines.
    std::unique_ptr<std::int64_t[]> SortLines(std::int64_t* count) const;
    /// With point indices: tells every polyline that each point was removed, in turn; without: refreshes all.
    /// Progress base + i * span / n; 0 when cancelled.
    int UpdateAllLines(const std::vector<std::int64_t>* removed, KxFeedback* progress, double base, double span);
    /// Redirects the vertices on merged points (group: kept point first, then the merged ones) to the kept point,
    /// replacing changed polylines under undo; 0 when cancelled.
    int UpdateLines(const std::vector<std::vector<std::int64_t>>& groups, KxFeedback* progress, double base,
                    double span);
    /// Adapts the arcs of every polyline to a transformation of the points (all with count 0); the number of arcs
    /// that had to be removed.
    std::int64_t ScaleLineArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count);
    /// Counts, changing nothing, the arcs the transformation would remove; 1 when there are none or the user goes
    /// on (string 11419), else 0.
    int RemoveLineArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count,
                       unsigned helpId, KxFeedback& feedback);
    /// Pairs of redundant polylines of the table (or of `lines`); with sameCode only pairs of equal codes.
    std::int64_t CountRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode);
    int HasRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode);
    /// select 1 marks the redundant polyline of every pair; select 0 deselects it among selected pairs. The
    /// number of redundant pairs.
    std::int64_t SelectRedundantLines(int select, int sameCode, KxFeedback* progress,
                                      const std::vector<KxCoorLine*>* lines);

    // For the database itself (not forwarded to its callers):
    /// Deletes every polyline and empties the table.
    void FreeLineTable();

private:
    State m_state;
    Reads m_reads;
    Parts m_parts;
    Calls m_calls;

    /// Tests one pair for redundancy under the same-code condition: 0, 1 the first, 2 the second.
    unsigned RedundantPair(KxCoorLine* first, KxCoorLine* second, int sameCode);
    /// The polylines examined for redundancy: the given ones or the table.
    std::vector<KxCoorLine*> RedundancyCandidates(const std::vector<KxCoorLine*>* lines) const;
    /// Puts `line` at the index (its predecessor deleted when no undo took it) and activates it.
    void ReplaceAndActivate(std::int64_t index, KxCoorLine* line, int undo);
};
