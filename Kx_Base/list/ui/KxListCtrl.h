#pragma once
// KxListCtrl: the list of a dialog. Create replaces a placeholder control of the dialog template: the
// list takes its rectangle, id and place in the tab order, and the dialog receives the list's messages
// (1030 click, 1031 check, 1041 content changed, 1059 focus). Dialogs derive their own lists from it.

#include "list/ui/KxListCore.h"

class KxListCtrl : public KxListCore
{
public:
    KxListCtrl();
    ~KxListCtrl() override;

    /// Puts the list on the parent's placeholder control `id` and initialises it; dataWnd (or null)
    /// answers message 1032 for the rows; scroll 0 creates it without scroll bars. 1 on success, 0 when
    /// there is no such placeholder or the window cannot be made (the placeholder then stays).
    int Create(unsigned id, kxw::Wnd* parent, kxw::Wnd* dataWnd, int scroll = 1);

    using KxListCore::GetColumn;
    using KxListCore::SetAutoCB;
    using KxListCore::SetColToSort;

    /// Tooltip text of the cell under the cursor, without titles.
    virtual QString GetTipText() { return KxListCore::GetTipText(nullptr); }

    KXW_DECLARE_MAP();

protected:
    using KxListCore::GetTipText;
    int OnCreate() override;
    void OnDestroy() override;
};
