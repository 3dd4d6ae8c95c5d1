#pragma once
// KxProfLineRows: the vertex rows of the profile line dialogs - one row per vertex of the line being entered (name,
// distance across the alignment, elevation, all as the list shows them, and the key: the index of the profile point
// the row came from, -1 for a point entered in the dialog), always followed by the empty insertion row.
//
// New points go before the current row; on the insertion row they are appended. A moved point keeps its name and
// key, and so does every point when the line is reversed. The overhang check finds where the distances stop
// growing along the line (a horizon must not turn back or stand vertical) and its correction pushes such a point
// 1 mm beyond the one before.
//
// Qt Core only.

#include <QString>

#include <functional>
#include <vector>

class KxProfLineRows
{
public:
    struct Row
    {
        QString name;
        QString distance;
        QString elevation;
        int key = -1;
    };
    /// The distance below which two following points make an overhang, and the one below which the correction
    /// moves a point (m).
    static constexpr double kOverhang = 0.00005;
    static constexpr double kCorrectBelow = 0.0005;
    static constexpr double kCorrection = 0.001;

    KxProfLineRows() { Clear(); }

    /// All rows, the insertion row last.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int VertexRowCount() const { return RowCount() - 1; }
    const Row& At(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    Row& At(int row) { return m_rows.at(static_cast<std::size_t>(row)); }
    /// The values of a row's texts (a comma is taken as the decimal point).
    double Distance(int row) const { return Number(At(row).distance); }
    double Elevation(int row) const { return Number(At(row).elevation); }
    /// Only the insertion row remains.
    void Clear();
    /// Inserts the row before `row` (clamped to the insertion row).
    void Insert(int row, const Row& values);
    /// A clicked point with the current row `current`: on the insertion row alone it becomes row 0, with `move` it
    /// replaces the current vertex row's distance and elevation (name and key stay), otherwise it goes before the
    /// current row. The new current row: the row after the inserted one, the same row after a move.
    int AddClick(const Row& point, int current, bool move);
    /// Deletes the given vertex rows (never the insertion row); the lowest deleted index, -1 when none was deleted.
    int Delete(std::vector<int> rows);
    /// The vertex rows in the other order, each with its name and key; `current` is mirrored (the insertion row
    /// stays current). False with fewer than two vertex rows.
    bool Reverse(int* current);
    /// The first row whose distance does not grow by at least kOverhang beyond the one before it (with `reversed`:
    /// does not fall by it), -1 when the line has none.
    int FindOverhang(bool reversed) const;
    /// Every row from the second on whose distance grows by less than kCorrectBelow beyond the one before is put
    /// kCorrection beyond it (with `reversed` the one before is put kCorrection beyond this one), reading the
    /// corrected values as it goes down the list; the number of rows changed (1 with fewer than two vertex rows).
    int FixOverhangs(bool reversed);
    /// The row of the first vertex appended as a new point before the insertion row (closing the line).
    void AppendFirst();

    /// The texts of a distance (4 decimals) and of an elevation (5 decimals).
    static QString FormatDistance(double value);
    static QString FormatElevation(double value);
    /// The value of a typed number text (a comma is taken as the decimal point; 0 for an empty text).
    static double Number(const QString& text);
    /// A typed row, trimmed, with its numbers in the list's form (4 and 5 decimals); a blank number is empty.
    static Row Formatted(const Row& typed);

private:
    std::vector<Row> m_rows;
};
