#pragma once
// KxCtrlImport: what the control-point coordinate import decides: the points of the project that have a
// same-named point in a second project, one plan row for each second point with a position and one height
// row for each second point with a height, with the deviation (plan distance, height difference second -
// project) where the project point has the component; which rows are ticked, by the index block a finished
// control-point task posted (its plan and height parts name second-project indices) or by a deviation
// limit; the records that replace the project points (second coordinates taken where ticked, unchanged
// points left out); and the report "Trans.ReplacePoints2/3/4".

#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxReports;

struct KxCtrlImportRow
{
    std::int64_t pair = 0;
    bool hasDeviation = false; ///< the project point has the component
    double deviation = 0;      ///< plan distance or height difference second - project (m)
    bool ticked = false;
};

struct KxCtrlReplacement
{
    std::int64_t index = 0; ///< the project point
    tagPTITEM record;       ///< its new record
};

class KxCtrlImport
{
public:
    /// The pairs of equal names (both with a position or both with a height).
    KxCtrlImport(KxPointArray* document, KxPointArray* second);

    std::vector<KxCtrlImportRow>& Rows(bool height) { return height ? m_heightRows : m_planRows; }
    /// The largest deviation of the page (plan: distance; height: magnitude) as the limit's first text.
    QString LimitText(bool height) const;
    /// Ticks the rows of the index block's part (plan or height) exactly, whatever their deviation.
    void Preselect(const std::vector<std::int64_t>& block);
    /// Ticks the rows whose deviation, rounded as the list shows it, is at most the limit (m); rows without
    /// a deviation stay unticked.
    void ApplyLimit(bool height, double limit);
    /// The project point and the second point of the pair.
    std::int64_t DocumentIndex(std::int64_t pair) const { return m_documentIndices.GetAt(pair); }
    std::int64_t SecondIndex(std::int64_t pair) const { return m_secondIndices.GetAt(pair); }
    /// The row of the project point on the page (-1: none).
    std::int64_t RowOf(bool height, std::int64_t documentIndex) const;

    /// The new records of the pairs ticked on either page, without those that would not change.
    std::vector<KxCtrlReplacement> Replacements() const;
    /// The report: "Trans.ReplacePoints2" after a transformation (`preselected`), else "...3" with the two
    /// names; then "...4" with a row for each ticked pair.
    void WriteReport(KxReports& reports, bool preselected, const QString& documentName,
                     const QString& secondName) const;

private:
    bool Ticked(bool height, std::int64_t pair) const;

    KxPointArray* m_document;
    KxPointArray* m_second;
    KxIntArray m_documentIndices;
    KxIntArray m_secondIndices;
    std::vector<KxCtrlImportRow> m_planRows;
    std::vector<KxCtrlImportRow> m_heightRows;
};
