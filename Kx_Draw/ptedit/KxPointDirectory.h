#pragma once
// KxPointDirectory: the contents of the point directory ("Punkt-Verzeichnis") as a view over the project's point
// store. A row is keyed by its point index; its text is made from the store when it is asked for, so that the
// directory holds nothing per point beyond one tick bit and one edit bit: only the rows the user edited keep their
// cells (sparsely, by key). The directory lists itself or its pending changes and applies the changes to the
// project in one undo group.
//
// Columns: 0 name, 1 easting, 2 northing, 3 height (m), 4 code, 5 description, 6 onwards attributes 1, 2, ...
// A position that is not valid shows in parentheses with one decimal and reads back as no position; a height that
// is missing shows as a single blank. A cell reads back as a change only when its number moved by more than the
// project's tolerance (position tolerance for easting and northing, height tolerance for the height); a cell left as
// it was shown keeps the stored value and its validity bits (also a stored provisional position).
//
// Applying: every edited row is checked and written in table order; a row left without a valid position and height
// is offered for deletion (message 11615) when nothing else of the project uses its point (lines, alignments,
// terrain model, pipes); the ticked rows become the project's point selection, and the selection the user had
// survives the deletion. A refused row or a stop by the user takes the whole group back, so that the project is as
// before and the edits stay in the directory.
//
// UI thread only.

#include "points/KxPointArray.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

class KxCoorBase;
class KxCoreServices;
class KxFeedback;
class KxReports;

class KxPointDirectory
{
public:
    enum Column
    {
        kNameColumn = 0,
        kEastColumn = 1,
        kNorthColumn = 2,
        kHeightColumn = 3,
        kCodeColumn = 4,
        kDescriptionColumn = 5,
        kFirstAttributeColumn = 6,
    };
    /// Why ApplyList stopped.
    enum ApplyResult
    {
        kApplied = 0,
        kRefused = 1,   ///< a row was refused by the project; RefusedKey names it
        kStopped = 2,   ///< the user stopped the progress
        kNoProject = 3, ///< no point store or no object types
    };

    explicit KxPointDirectory(KxCoorBase& project);

    /// The number of attribute columns: the larger of the object types' and the points' attribute counts.
    int AttributeColumns() const { return m_nAttributes; }
    /// The column titles ("|"-separated, the fixed titles followed by one per attribute) and the in-place edit
    /// titles; the width factor grown from `factor` by the attribute titles.
    QString Titles() const;
    QString EditTitles() const;
    double GrownFactor(double factor) const;
    /// The maximum length of every column in place (0: none).
    std::vector<int> MaxLengths() const;

    /// The point count of the project when the directory was made (the rows to show).
    std::int64_t RowCount() const { return std::int64_t(m_ticks.size()); }
    /// The key of the k-th row in the order of the store (the name order).
    std::int64_t KeyInStoreOrder(std::int64_t k) const;

    /// The row text of a key ("|"-separated cells): the edited cells when the row was edited, else the store's.
    QString RowText(std::int64_t key) const;
    QStringList Cells(std::int64_t key) const;
    QString Cell(std::int64_t key, int column) const;
    /// Replaces one cell. A code the project knows writes its type's description into column 5.
    void SetCell(std::int64_t key, int column, const QString& text);
    bool IsEdited(std::int64_t key) const { return Valid(key) && m_edited[size_t(key)]; }
    std::int64_t EditedCount() const { return std::int64_t(m_edits.size()); }

    bool IsTicked(std::int64_t key) const { return Valid(key) && m_ticks[size_t(key)]; }
    void SetTick(std::int64_t key, bool ticked);

    /// Reads the row against its stored point: the record to write (the stored one where nothing changed) and
    /// whether anything changed; false for an unknown key.
    bool ReadRow(std::int64_t key, tagPTITEM& record, bool* changed) const;

    /// "CoorBase.ListPointDirectory": every row of `order` (or only the ticked ones); true when a row was listed.
    bool ReportDirectory(const std::vector<std::int64_t>& order, bool tickedOnly, KxReports& reports) const;
    /// "CoorBase.ListChangedPoints": every changed row of `order`; true when a row was listed.
    bool ReportChanges(const std::vector<std::int64_t>& order, KxReports& reports) const;

    /// Writes every changed row of `order` (the keys in table order) into the project in one undo group, selects
    /// the ticked points and offers the emptied points for deletion. kApplied on success; otherwise the project
    /// is left as it was.
    ApplyResult ApplyList(const std::vector<std::int64_t>& order, KxFeedback& feedback);
    /// The key of the row that the project refused in the last ApplyList (-1 none).
    std::int64_t RefusedKey() const { return m_nRefusedKey; }
    /// The emptied points kept in the last ApplyList because something else of the project uses them.
    std::int64_t KeptInUse() const { return m_nKeptInUse; }

private:
    bool Valid(std::int64_t key) const { return key >= 0 && key < std::int64_t(m_ticks.size()); }
    /// ReadRow for the row `key` whose point stands at `index` now (after merges of earlier rows).
    bool ReadRowAt(std::int64_t key, std::int64_t index, tagPTITEM& record, bool* changed) const;
    /// The cells of the stored point.
    QStringList StoredCells(std::int64_t key) const;
    /// The position texts of easting and northing of a validity, and the height text.
    QString EastText(double x, std::uint32_t validity) const;
    QString HeightText(double z, std::uint32_t validity) const;
    /// The record's object information from code and attribute cells; true when it differs from the stored one.
    bool ReadObjectInfo(const QStringList& cells, tagPTITEM& record) const;
    void ReadCoordinates(const QStringList& cells, const QStringList& shown, tagPTITEM& record, bool* changed) const;
    /// The row fields of the directory list.
    void SetDirectoryFields(const QStringList& cells, bool ticked, KxReports& reports) const;

    /// The steps of ApplyList.
    ApplyResult WriteRows(const std::vector<std::int64_t>& order, std::vector<std::int64_t>& emptied,
                          std::vector<std::int64_t>& merged, KxFeedback& feedback);
    /// The current index of a key after the merges so far (merged keys ascending).
    static std::int64_t Follow(std::int64_t key, const std::vector<std::int64_t>& merged);
    void SelectTicked(const std::vector<std::int64_t>& merged);
    /// Deletes the emptied points that nothing else of the project uses, after one question.
    void DeleteEmptied(const std::vector<std::int64_t>& points, KxFeedback& feedback);
    /// Message 11615 with the sentence about the kept points before its buttons.
    static QString DeleteQuestion(const QString& kept);
    void RollBack();

    KxCoorBase& m_project;
    /// The project's services: its object types, decimals and tolerances.
    KxCoreServices& m_services;
    int m_nAttributes = 0;
    int m_nDecimals[2] = {3, 3};
    std::vector<bool> m_ticks;
    std::vector<bool> m_edited;
    std::unordered_map<std::int64_t, QStringList> m_edits;
    std::int64_t m_nRefusedKey = -1;
    std::int64_t m_nKeptInUse = 0;
};
