#pragma once
// KxListView: the list as a document view. The view is its own owner: the list's messages (1030 click,
// 1031 check, 1041 content changed, 1059 focus) go to the view, whose derived classes handle them in their
// message maps. A derived view creates its window with the style of PreCreateWindow, calls InitView once
// the window exists, then configures the list like a KxListCtrl. The parent window, a frame or a view like
// any window, offers the control's notifications back to it (reflection), so that header clicks sort.

#include "list/ui/KxListCore.h"

class KxListView : public KxListCore
{
public:
    KxListView();
    ~KxListView() override;

    /// Adjusts the creation style: no small icons; report, owner-drawn, selection always shown, vertical
    /// scroll bar. True: create the window.
    virtual bool PreCreateWindow(std::uint32_t& style);
    /// Makes the view its own owner and initialises the list with the data window (or null); 1.
    int InitView(kxw::Wnd* dataWnd);
    /// Activation and deactivation of the view act as the list's focus gain and loss.
    void OnActivateView(bool activate);

    /// Column titles with the width factor 1.
    void SetTitle(const QString& titles) { KxListCore::SetTitle(titles, 1); }
    void SetTitle(unsigned stringId) { KxListCore::SetTitle(stringId, 1); }

    /// Tooltip text of the cell under the cursor, without titles.
    virtual QString GetTipText() { return KxListCore::GetTipText(nullptr); }

    KXW_DECLARE_MAP();

protected:
    using KxListCore::GetTipText;
    int OnCreate() override;
};
