#pragma once
// KxPrintDlg2: the page "Extras" (dialog 1470) of the print sheet: the number printed on the first page,
// line numbers in the left margin, and a blank line after every block of lines.
//
// The sheet moves the members to and from the print parameters; a change that changes the pages (the
// lines per block, the first page number) asks the sheet to lay the text out again. UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <cstdint>

class KxPrintDlg2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1470;

    KxPrintDlg2();

    int m_LineIndex = 0;           ///< check 1472: the line numbers (`INDEX`)
    int m_Block = 0;               ///< check 1473: blank lines after blocks (`BLOCK` > 0)
    int m_LinesPerBlock = 0;       ///< edit 1474, 0 to 100
    std::int64_t m_FirstPage = 1;  ///< edit 1478, 1 to 32000: the number printed on the first page

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void OnBlock();
    void OnFirstPageChanged();
    void EnableBlock();

    int m_nLinesPerBlockActive = 0;
};
