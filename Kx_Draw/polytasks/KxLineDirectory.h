#pragma once
// KxLineDirectory: the working state of the line directory ("Linien-Verzeichnis"). Every project line has a
// working copy, keyed by its line index; the directory's edits (names, codes, attributes), actions (delete,
// rename, reverse, close, clipboard choice, arc removal) and lists work on the copies, and only Commit writes
// them into the project, in one undo group that a failure part-way takes back whole. The rows the dialog shows are handed in as (line index, check) pairs
// in row order, so that this class needs no list control.
//
// Columns of a row: 0 name, 1 code, 2 meaning, 3 vertex count, 4 arc count, 5 start point, 6 closed "x",
// 7 clockwise "x", 8 2D length, 9 3D length, 10 area, then one per attribute. Empty cells hold one blank.
//
// UI thread only.

#include "polytasks/KxPointUsers.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxDatum;
class KxFeedback;
class KxReports;

class KxLineDirectory
{
public:
    /// A row of the dialog: the project line index it shows and its check mark.
    struct Row
    {
        std::int64_t index = -1;
        bool checked = false;
    };
    static constexpr int kFixedColumns = 11;
    static constexpr int kNameColumn = 0;
    static constexpr int kCodeColumn = 1;
    static constexpr int kMeaningColumn = 2;
    static constexpr int kCountColumn = 3;
    static constexpr int kArcColumn = 4;
    static constexpr int kStartColumn = 5;
    static constexpr int kClosedColumn = 6;
    static constexpr int kClockwiseColumn = 7;
    static constexpr int kLength2DColumn = 8;
    static constexpr int kLength3DColumn = 9;
    static constexpr int kAreaColumn = 10;
    /// Up to this many lines the redundant lines are counted without being asked for.
    static constexpr std::int64_t kRedundancyLimit = 1000;

    /// Working copies of every project line; the copy of the active line is the current one.
    explicit KxLineDirectory(KxCoorBase& project);
    ~KxLineDirectory();
    KxLineDirectory(const KxLineDirectory&) = delete;
    KxLineDirectory& operator=(const KxLineDirectory&) = delete;

    KxCoorBase& Project() const { return m_project; }
    /// The line indices that still have a copy, ascending.
    std::vector<std::int64_t> Indices() const;
    /// The copy of the line index, null when it was deleted in the directory.
    KxCoorLine* Copy(std::int64_t index) const;
    std::int64_t GetCurrent() const { return m_current; }
    void SetCurrent(std::int64_t index) { m_current = index; }
    /// The attribute columns: the most attributes any line uses or the object types define.
    int AttributeColumns() const { return m_attributeColumns; }
    /// The column titles: the fixed ones of `fixed` followed by "|   n   " per attribute column.
    QString Titles(const QString& fixed) const;
    /// The edit prompts: the fixed ones followed by "|Attribut n" per attribute column.
    QString EditTitles(const QString& fixed) const;

    // ---- Reduction -------------------------------------------------------------------------------------------

    /// 1 when the project's reference system can reduce lengths into the observation horizon.
    int CanReduce() const;
    bool Reduction() const { return m_reduce; }
    /// Lengths and areas reduced through the project's reference system (only when it can reduce).
    void SetReduction(bool on);

    // ---- Rows ------------------------------------------------------------------------------------------------

    /// The cells of the row of the line index (empty without copy).
    QStringList Cells(std::int64_t index) const;
    /// The 2D length of the copy, reduced with the reduction on; 0 without copy or when it cannot be computed.
    double Length2D(std::int64_t index) const;
    /// The total line: "2D Gesamtlänge (n): s m." over the checked rows, or "Es sind keine Linien ausgewählt.".
    QString TotalText(const std::vector<Row>& rows, int* count) const;

    // ---- Edits and actions ---------------------------------------------------------------------------------

    /// Takes an edited row into its copy: the name, a known code (an unknown one is not applied: false) and the
    /// attribute cells. Any change marks the copy selected. *changed tells whether something changed.
    bool ApplyEdit(std::int64_t index, const QStringList& cells, bool* changed);
    /// The checked rows' copies removed; their number. The redundant count is taken anew.
    std::int64_t Delete(const std::vector<Row>& rows);
    /// The rows with only those checks left whose lines no user still holds (a pipe line stays); the users of
    /// the checked lines into uses when given.
    std::vector<Row> FreeToDelete(const std::vector<Row>& rows, std::vector<KxPointUsers::Use>* uses) const;
    /// Names the checked rows' copies in row order from `start` on, each the previous one counted up over 16
    /// characters; their number.
    std::int64_t Rename(const QString& start, const std::vector<Row>& rows);
    /// Reverses the checked rows' copies; their number.
    std::int64_t Reverse(const std::vector<Row>& rows);
    /// Closes the checked open copies of more than two vertices; their number.
    std::int64_t Close(const std::vector<Row>& rows);
    /// The checked rows become the lines for the clipboard at commit; their number.
    std::int64_t ChooseForClipboard(const std::vector<Row>& rows);
    const std::vector<std::int64_t>& ClipboardIndices() const { return m_clipboard; }
    /// Removes the arcs of the checked rows' copies; the number of copies that had arcs.
    std::int64_t RemoveArcs(const std::vector<Row>& rows);

    // ---- Selections --------------------------------------------------------------------------------------------

    /// The number of redundant line pairs, or 1 when not counted (more than kRedundancyLimit copies).
    std::int64_t GetRedundantCount() const { return m_redundant; }
    /// Selects exactly the copies covered by another copy (same object information only with sameCode); their
    /// number, -1 when stopped through the feedback. The copies' selection flags carry the result.
    std::int64_t SelectRedundant(int sameCode, KxFeedback* progress);
    /// The copies with at least one (all: every) selected vertex point become selected; the rows' checks of the
    /// others carry over. The selection flags of the copies in row order.
    std::vector<bool> SelectByPoints(int all, const std::vector<Row>& rows);

    // ---- Lists and commit ---------------------------------------------------------------------------------------

    /// The short (detailed false) or detailed list of the checked rows' copies: the header "CoorLine.List1" once
    /// per directory, rows through "CoorLine.List5" or each line's own list, totals through "CoorLine.List5" or
    /// "CoorLine.List4b". 1 when a list was written; 0 when no row is checked or a template is missing.
    int List(bool detailed, const std::vector<Row>& rows, KxReports& reports);
    /// Writes the copies into the project in one undo group: changed lines replaced (renames listed in
    /// "CoorLine.List6"), deleted lines removed from the highest index down, the clipboard lines copied to the
    /// clipboard. The copies are used up. 1 when done; 0 when the undo group could not be opened (nothing
    /// written, the copies kept); -1 when the writing failed part-way (the group taken back, the project as
    /// before, the copies gone).
    int Commit(const std::vector<Row>& rows, KxReports* reports);
    /// The number of pending changes: copies that differ from their lines, deleted lines and clipboard lines.
    std::int64_t PendingChanges() const;

private:
    /// The copies into the project (changed ones replaced, missing ones deleted), the renames into the list when
    /// reports is given; whether a rename was listed. May throw part-way; Commit takes the group back then.
    bool WriteCopies(KxReports* reports);
    /// Changes the copy of every checked row; the number of copies the change reports as changed.
    std::int64_t ChangeChecked(const std::vector<Row>& rows, const std::function<bool(KxCoorLine&)>& change);
    /// Every row's check into the selection flag of its copy and its project line; the project's other lines
    /// lose their selection.
    void MarksIntoLine(const std::vector<Row>& rows);
    void CountRedundant();
    /// The lengths (plane, space) and whether the copy is in space; reduced with the reduction on.
    bool Lengths(KxCoorLine& line, double lengths[2], bool* is3D, bool reduced) const;
    /// The absolute area of a closed copy (reduced with the reduction on), -1 for an open one.
    double Area(KxCoorLine& line, bool reduced) const;
    /// The lengths from coordinates and reduced, and the area of a closed copy (-1 open).
    struct Measures
    {
        bool valid = false;
        double coor[2] = {};
        double reduced[2] = {};
        bool is3D = false;
        double area = -1.0;
        double areaReduced = 0.0;
    };
    /// The sums of a list: 2D, 2D reduced, 3D, 3D reduced, area, area reduced.
    struct Totals
    {
        double sums[6] = {};
        bool any3D = false;
        bool anyClosed = false;
        void Add(const Measures& m);
    };
    Measures Measure(KxCoorLine& line) const;
    /// The fields of one row of the short list.
    void ListRow(KxCoorLine& line, const Measures& m, KxReports& reports) const;

    KxCoorBase& m_project;
    KxDatum* m_pDatum = nullptr;
    std::map<std::int64_t, std::unique_ptr<KxCoorLine>> m_copies;
    std::int64_t m_current = -1;
    int m_attributeColumns = 0;
    bool m_reduce = false;
    bool m_headerWritten = false;
    std::int64_t m_redundant = 1;
    std::vector<std::int64_t> m_clipboard;
};
