#pragma once
// KxReportHeader: the free header of the field reports - three pages ("Projekt", "Trupp", "Messung") of six rows,
// each a label, the history of its entries (each followed by the character 0x7F, the current one first) and the
// current entry. The rows start from nine strings of the string table (label before "|", history after it):
// page 1 rows 1 to 4, page 2 rows 1 and 2, page 3 rows 1 to 3. The report sets "$LABELpr" and "$ENTRYpr"
// (p page 1-3, r row 1-6) from them.

#include <QString>
#include <array>

class KxReports;

class KxReportHeader
{
public:
    static constexpr int kPages = 3;
    static constexpr int kRows = 6;
    struct Row
    {
        QString label;
        QString history;
        QString entry;
    };

    /// Rows from the nine strings that begin at `firstString` (the entry is the first of the history).
    explicit KxReportHeader(unsigned firstString);

    /// Page and row from 1.
    Row& At(int page, int row) { return m_rows.at((page - 1) * kRows + row - 1); }
    const Row& At(int page, int row) const { return m_rows.at((page - 1) * kRows + row - 1); }
    /// Sets the 36 keys "$LABEL11" ... "$ENTRY36" of the loaded template.
    void SetReportKeys(KxReports& reports) const;

private:
    std::array<Row, kPages * kRows> m_rows;
};
