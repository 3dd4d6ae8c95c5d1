#pragma once
// KxCoorList: the point list of a project window (top left pane): one row per point in the project's name order,
// the point's selection as the row's check box and its visibility as the row's image. The list is virtual: a row
// holds only its point index; name and states are asked for when the row is drawn (message 1032), so a refill of
// a large project builds no texts.
//
// UI thread only.

#include "framework/KxDocView.h"
#include "list/ui/KxListView.h"

#include <QImage>
#include <cstdint>

class KxCoorBase;
class KxMainView;

class KxCoorList : public KxListView, public KxDocView
{
public:
    KxCoorList();
    ~KxCoorList() override;

    /// Creates the pane as a child of `parent` for the project and fills it.
    bool CreateView(kxw::Wnd* parent, int id, KxCoorBase* base);
    KxCoorBase* GetBase() const { return m_pBase; }
    /// The project window that holds the pane.
    kxw::Wnd* GetParentFrame() const override { return GetParent(); }

    /// Hint 6 refills the rows, hints 4 and 5 repaint them.
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    /// Chooses the row of the point (store index).
    void GotoPoint(std::int64_t index);

    /// Message 1032: the row of the point index handed to the list (name, visibility, selection).
    kxw::LRESULT OnGetListItem(kxw::WPARAM key, kxw::LPARAM);
    /// Message 1030: a click or a focus move on a row shows its point in the main view.
    kxw::LRESULT OnListClick(kxw::WPARAM code, kxw::LPARAM);
    /// Message 1031: a changed check box selects or deselects the row's point.
    kxw::LRESULT OnNewCheck(kxw::WPARAM code, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    KxMainView* GetMainView() const;
    /// Fills one row per point in name order and chooses the remembered row.
    void FillRows();
    /// The main view shows the point and (activate) becomes the frame's active view.
    void ShowPoint(std::int64_t index, int activate);

    KxCoorBase* m_pBase = nullptr;
    QImage m_bmpStates;
};
