#pragma once
// KxGpsReportPageX: a header page of the GNSS baseline report sheet (template 21460), shown three times, captioned
// "Projekt", "Trupp" and "Messung" - six rows, each a ">" button (21461..21466), the row's label (static
// 21467..21472) and an entry box with the remembered entries (21473..21478, at most 20). The rows are numbered by
// the page (11 to 16, 21 to 26, 31 to 36); the sheet binds them to its settings. A row without a label has its
// entry disabled; ">" edits the label in a small box at the label. Leaving the page takes every box's history and
// text back into the rows.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <array>
#include <memory>

class KxEditBox;

class KxGpsReportPageX : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21460;
    static constexpr int kRows = 6;
    static constexpr int kButtonId = 21460; ///< + row: the ">" button
    static constexpr int kLabelId = 21466;  ///< + row: the label
    static constexpr int kEntryId = 21472;  ///< + row: the entry box
    static constexpr unsigned kPromptId = 21473;
    static constexpr unsigned kPromptHelpId = 21060;
    static constexpr int kMaxHistory = 20;
    /// Posted to itself on activation: the focus into the first entry box.
    static constexpr unsigned kFocusFirstMessage = 0x8002;

    struct Row
    {
        QString label;
        QString history; ///< the remembered entries, the current one first, each followed by 0x7F
        QString entry;   ///< the current entry
    };

    /// The page of rows `firstRow` to `firstRow` + 5 (11, 21 or 31), its tab captioned `caption`.
    KxGpsReportPageX(int firstRow, const QString& caption);
    ~KxGpsReportPageX() override;

    /// Row 1..6 of the page.
    Row& At(int row) { return m_rows[std::size_t(row - 1)]; }
    const Row& At(int row) const { return m_rows[std::size_t(row - 1)]; }
    /// The number of row 1..6 (the settings keys and the report fields carry it).
    int RowNumber(int row) const { return m_firstRow + row - 1; }
    /// The entry box of row 1..6, null before the page window exists.
    KxEditBox* GetEntryBox(int row) const { return m_boxes[std::size_t(row - 1)].get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    /// The ">" button of a row (command 21461..21466).
    void OnLabel(unsigned id);
    void OnFocusFirst();

    KXW_DECLARE_MAP();

private:
    void EnableEntry(int row);

    int m_firstRow;
    std::array<Row, kRows> m_rows;
    std::array<std::unique_ptr<KxEditBox>, kRows> m_boxes;
};
