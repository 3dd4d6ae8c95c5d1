#pragma once
// KxOkstraPlanListCtrl: the list of the OKSTRA plan pages. Exporting (plan mode 0) its rows are layer, element name,
// count, feature meaning and description; importing (plan mode 1) feature meaning, description, count, layer and
// drawing properties. A right click on a row in column 3 offers to copy column 0 into column 3 of every row, or of the
// rows still without a value (exporting: an empty feature meaning; importing: the default layer "LAYER0"); the owner
// hears of each changed cell as of an edit and is shown the current row anew.
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

class KxOkstraPlanListCtrl : public KxListCtrl
{
public:
    /// The menu commands.
    static constexpr unsigned kAllRows = 1;
    static constexpr unsigned kOpenRows = 2;

    KxOkstraPlanListCtrl();
    ~KxOkstraPlanListCtrl() override;

    /// 0 export pages, 1 import pages; columns 0, 1 and 3 sort as text, column 2 as a number.
    void SetPlanMode(int mode);
    int GetPlanMode() const { return m_nPlanMode; }
    /// Copies the trimmed text of column 0, when not empty, into column 3 of every row (kAllRows) or of the rows still
    /// without a value (kOpenRows), telling the owner of each changed cell; another command changes nothing.
    void CopyKeysToColumn3(unsigned command);
    /// Tells the owner of a changed cell with a list-view notification of the code.
    void NotifyItemChanged(int code, int row, int column);

    KXW_DECLARE_MAP();

private:
    void OnPlanMenu(kxw::WPARAM flags, kxw::LPARAM point);
    /// The row still lacks a value in column 3.
    bool IsOpenRow(int row);
    /// The owner shows the current row anew, and the list is repainted.
    void ShowCurrentRowAgain();

    int m_nPlanMode = 0;
};
