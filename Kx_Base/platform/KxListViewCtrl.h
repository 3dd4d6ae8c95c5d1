#pragma once
// kxw::ListViewCtrl: a report-mode list view ("SysListView32", the CListCtrl role) drawn by the control
// itself over QAbstractScrollArea with a QHeaderView for the columns.
//
// Items live in one contiguous vector of {param, state, texts}; only the visible rows are painted, one
// DrawItem call per row (owner draw: the DRAWITEMSTRUCT carries a kxw::DC). With SetRedraw(false) bulk
// inserts neither repaint nor recompute the scroll range per row. SortItems permutes the items with a
// comparison callback on their params, as LVM_SORTITEMS.
//
// Notifications go to the parent as WM_NOTIFY in Win32's order (after Wine's comctl32 where the
// documentation leaves it open):
//   SetItem / SetItemState / SetItemText (item text) / SetItemData, when something changes:
//       LVN_ITEMCHANGING (nonzero result vetoes), the change, LVN_ITEMCHANGED; old and new state and the
//       changed mask (LVIF_STATE, LVIF_TEXT, LVIF_PARAM) in NMLISTVIEW. Sub-item texts notify nothing.
//   Selecting an item in a LVS_SINGLESEL list, or focusing an item, first takes the selection or the
//       focus from the other item with its own LVN_ITEMCHANGING/LVN_ITEMCHANGED pair, inside the pair of
//       the item that gains it.
//   SetItemState(-1, ...): every item whose state changes gets its pair, in item order; focusing all
//       items, and selecting all in a LVS_SINGLESEL list, is refused.
//   Texts of an item inserted with textCallback: LVN_GETDISPINFO (LVIF_TEXT, the sub-item, cchTextMax)
//       whenever a text is read, and for sub-item 0 before the row is drawn.
//   InsertItem: LVN_INSERTITEM (no item-changed notification, also not for an inserted state).
//   DeleteItem: LVN_DELETEITEM before the item goes. DeleteAllItems: LVN_DELETEALLITEMS (iItem -1); when
//       its result is 0, LVN_DELETEITEM for each item.
//   Header click: LVN_COLUMNCLICK. Header divider double click and the end of a divider drag reach the
//       control's own WM_NOTIFY as HDN_DIVIDERDBLCLICK / HDN_ENDTRACK (NMHEADER), as from its header.
// The user's mouse and keys arrive as WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK and WM_KEYDOWN
// through the control's WindowProc (a map may take them); DefWindowProc does what the list view does:
// click selects and focuses (Ctrl toggles, Shift extends from the selection mark), then NM_CLICK /
// NM_RCLICK / NM_DBLCLK; a key sends LVN_KEYDOWN, then arrows, Home, End, Page Up/Down move the focus,
// Space selects the focused item (Ctrl+Space toggles its selection). A key with a character then
// arrives as WM_CHAR: typed characters search the items' texts (column 0, ignoring case, from the
// focused item on, wrapping around); characters typed within kTypeAheadMs of each other extend the
// search text. The mouse moving over the list arrives as WM_MOUSEMOVE. Gaining and losing the
// keyboard focus (WM_SETFOCUS / WM_KILLFOCUS) send NM_SETFOCUS / NM_KILLFOCUS to the parent.
//
// Group view (EnableGroupView, InsertGroup, LVIF_GROUPID): the items are shown by group, in the order the
// groups were inserted, each group under a header row of its own; within a group the items keep their
// order, so SortItems sorts within the groups. Item indices do not change: geometry, hit test, keys and
// scrolling go through the shown order. A header row is one item row high, cannot be selected or focused
// and draws itself (owner drawing gets the items only); a click on it changes nothing (NM_CLICK with
// item -1), the hit test reports it as LVHT_EX_GROUP_HEADER with the group's id. A group without items
// shows no header. Unlike Win32, which hides them, items without a group (or of a group never inserted)
// are shown after the groups, without a header, so that no item is ever out of the user's reach.

#include "platform/KxCtrl.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QHeaderView;
class QStandardItemModel;

namespace kxw
{
class DC;

// list view styles (the LVS_TYPEMASK part is always report here)
inline constexpr std::uint32_t LVS_REPORT = 0x0001, LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008,
                               LVS_NOSCROLL = 0x2000, LVS_OWNERDRAWFIXED = 0x0400;
// item states
inline constexpr unsigned LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002, LVIS_STATEIMAGEMASK = 0xF000;
constexpr unsigned INDEXTOSTATEIMAGEMASK(unsigned i) { return i << 12; }
// LVITEM / NMLISTVIEW masks
inline constexpr unsigned LVIF_TEXT = 0x0001, LVIF_PARAM = 0x0004, LVIF_STATE = 0x0008, LVIF_GROUPID = 0x0100;
// group view: the group id of an item in no group, LVGROUP masks, header alignments
inline constexpr int I_GROUPIDNONE = -2;
inline constexpr unsigned LVGF_HEADER = 0x0001, LVGF_ALIGN = 0x0008, LVGF_GROUPID = 0x0010;
inline constexpr unsigned LVGA_HEADER_LEFT = 0x0001, LVGA_HEADER_CENTER = 0x0002, LVGA_HEADER_RIGHT = 0x0004;
// GetNextItem flags
inline constexpr unsigned LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002, LVNI_BELOW = 0x0200;
// GetItemRect codes
inline constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
// hit test flags
inline constexpr unsigned LVHT_NOWHERE = 0x0001, LVHT_ONITEMLABEL = 0x0004, LVHT_ABOVE = 0x0008,
                          LVHT_BELOW = 0x0010, LVHT_TORIGHT = 0x0020, LVHT_ONITEM = 0x000E,
                          LVHT_EX_GROUP_HEADER = 0x10000000;
// column formats
inline constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2;
// owner draw
inline constexpr unsigned ODT_LISTVIEW = 102, ODA_DRAWENTIRE = 0x0001, ODS_SELECTED = 0x0001, ODS_FOCUS = 0x0010;

/// LVM_SORTITEMS callback: negative when the item of param1 goes first.
using PFNLVCOMPARE = int (*)(LPARAM param1, LPARAM param2, LPARAM sortData);

struct LVITEM
{
    unsigned mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    QString text;
    LPARAM lParam = 0;
    /// LPSTR_TEXTCALLBACK: the item keeps no texts; the control asks for them with LVN_GETDISPINFO.
    bool textCallback = false;
    /// Room for text in LVN_GETDISPINFO answers (longer texts are cut).
    int cchTextMax = 0;
    /// The item's group (LVIF_GROUPID).
    int iGroupId = I_GROUPIDNONE;
};

struct LVGROUP
{
    unsigned mask = 0; ///< LVGF_HEADER, LVGF_ALIGN, LVGF_GROUPID
    QString header;
    int iGroupId = 0;
    unsigned uAlign = LVGA_HEADER_LEFT;
};

struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};

struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    unsigned uNewState = 0;
    unsigned uOldState = 0;
    unsigned uChanged = 0;
    QPoint ptAction;
    LPARAM lParam = 0;
};

struct NMLVKEYDOWN
{
    NMHDR hdr;
    int wVKey = 0;
    unsigned flags = 0;
};

struct NMHEADER
{
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
};

struct LVHITTESTINFO
{
    QPoint pt;
    unsigned flags = 0;
    int iItem = -1;
    int iSubItem = 0;
    /// The group id of a header row hit (LVHT_EX_GROUP_HEADER), else -1.
    int iGroup = -1;
};

struct DRAWITEMSTRUCT
{
    unsigned CtlType = ODT_LISTVIEW;
    unsigned CtlID = 0;
    unsigned itemID = 0;
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;
    Handle hwndItem;
    DC* hDC = nullptr;
    QRect rcItem;
    LPARAM itemData = 0;
};

// list view messages (LVM_*) answered through SendMessage as well
inline constexpr uint LVM_GETITEMCOUNT = 0x1004, LVM_DELETEITEM = 0x1008, LVM_DELETEALLITEMS = 0x1009,
                      LVM_GETNEXTITEM = 0x100C, LVM_ENSUREVISIBLE = 0x1013, LVM_SCROLL = 0x1014,
                      LVM_GETTOPINDEX = 0x1027, LVM_GETCOUNTPERPAGE = 0x1028, LVM_SETITEMSTATE = 0x102B,
                      LVM_GETITEMSTATE = 0x102C, LVM_SETITEMCOUNT = 0x102F, LVM_SORTITEMS = 0x1030,
                      LVM_GETSELECTEDCOUNT = 0x1032, LVM_GETSELECTIONMARK = 0x1042;

class ListViewCtrl : public Ctrl
{
public:
    /// Characters typed within this time (milliseconds of kxw::Clock) extend the search text.
    static constexpr qint64 kTypeAheadMs = 1000;

    ListViewCtrl();
    ~ListViewCtrl() override;

    // ---- columns --------------------------------------------------------------------------------------
    /// Inserts a column (col past the end appends); width -1 takes the heading's width. Index or -1.
    int InsertColumn(int col, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int col);
    int GetColumnCount() const;
    int GetColumnWidth(int col) const;
    bool SetColumnWidth(int col, int width);
    int GetColumnFormat(int col) const;
    QString GetColumnHeading(int col) const;
    QHeaderView* GetHeaderCtrl() const;

    // ---- items ----------------------------------------------------------------------------------------
    /// Inserts at index (past the end appends) with text, param and state (LVIF_* in mask). Index or -1.
    int InsertItem(const LVITEM& item);
    int InsertItem(int index, const QString& text);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const { return int(m_items.size()); }
    /// Reserves room for count items (LVM_SETITEMCOUNT).
    void SetItemCount(int count);
    bool SetItem(const LVITEM& item);
    QString GetItemText(int index, int subItem) const;
    bool SetItemText(int index, int subItem, const QString& text);
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    unsigned GetItemState(int index, unsigned mask) const;
    /// index -1: every item.
    bool SetItemState(int index, unsigned state, unsigned mask);
    int GetSelectedCount() const { return m_selectedCount; }
    /// The next item after start (-1: from the first) with the LVNI_FOCUSED / LVNI_SELECTED state.
    int GetNextItem(int start, unsigned flags) const;
    int GetSelectionMark() const { return m_selectionMark; }
    int SetSelectionMark(int index);
    /// Sorts the items by compare on their params; no notification.
    bool SortItems(PFNLVCOMPARE compare, LPARAM sortData);
    /// Rearranges the items so that item i is the former item order[i]; no notification. False, and
    /// nothing moves, when order is not a permutation of all items.
    bool PermuteItems(const std::vector<int>& order);

    // ---- group view -----------------------------------------------------------------------------------
    /// LVM_ENABLEGROUPVIEW: 1 when the view changed, 0 when it already was so.
    int EnableGroupView(bool enable);
    bool IsGroupViewEnabled() const { return m_groupView; }
    /// Inserts a group (LVGF_GROUPID needed, id 0 or more and new) at index (past the end appends); its
    /// index, or -1.
    int InsertGroup(int index, const LVGROUP& group);
    int GetGroupCount() const { return int(m_groups.size()); }
    bool HasGroup(int groupId) const { return GroupIndex(groupId) >= 0; }
    /// The group of an item (I_GROUPIDNONE when it has none or the index is out of range).
    int GetItemGroupId(int index) const;
    /// Puts the item into a group (I_GROUPIDNONE: none); no notification.
    bool SetItemGroupId(int index, int groupId);

    // ---- geometry and scrolling (client coordinates include the header) --------------------------------
    int GetItemHeight() const;
    bool GetItemRect(int index, QRect* rect, int code) const;
    bool GetSubItemRect(int index, int subItem, int code, QRect* rect) const;
    /// Group view: a header row gives -1 with LVHT_EX_GROUP_HEADER and its group in iGroup.
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(QPoint pt, unsigned* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    /// The top item (group view: the first item at or below the top row).
    int GetTopIndex() const;
    /// Fully visible rows (header rows included).
    int GetCountPerPage() const;
    bool EnsureVisible(int index, bool partialOK);
    /// Scrolls by dx pixels and dy pixels (rounded to whole rows), as LVM_SCROLL in report mode.
    bool Scroll(QSize size);
    /// WM_SETREDRAW: off, nothing repaints or recomputes the scroll range; on, both catch up.
    void SetRedraw(bool redraw);
    bool RedrawItems(int first, int last);

    /// Draws one row. Default: LVS_OWNERDRAWFIXED sends WM_DRAWITEM to the parent; otherwise the texts.
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    int GetDlgCode() const override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

    /// Paints the visible rows into dc (the widget's paint event, and tests).
    void PaintRows(DC& dc);

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;
    /// The item that the key (VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT, VK_PRIOR) moves the focus to, in
    /// the shown order; -1 for another key or an empty list.
    int KeyTarget(int vk) const;
    /// Selects the items shown from `from` to `to` (either order) and deselects every other item.
    void SelectRange(int from, int to);

private:
    struct Item
    {
        LPARAM param = 0;
        unsigned state = 0;
        bool textCallback = false;
        int group = I_GROUPIDNONE;
        QStringList texts;
    };
    struct Group
    {
        int id = 0;
        QString header;
        unsigned align = LVGA_HEADER_LEFT;
    };
    friend class ListViewWidget;

    bool IsValid(int index) const { return index >= 0 && index < GetItemCount(); }
    bool ApplyToItem(const LVITEM& item, bool isNew);
    void ApplyState(int index, unsigned state, unsigned mask);
    bool SetItemStateAll(unsigned state, unsigned mask);
    bool NotifyItem(int code, NMLISTVIEW& nm);
    QString AskText(int index, int subItem) const;
    void NotifyHeader(int code, int column);
    void RemoveItem(int index);
    void DrawDefault(const DRAWITEMSTRUCT& dis);
    int HeaderHeight() const;
    int ContentWidth() const;
    void UpdateScrollRange();
    void Repaint();
    void SetTopIndex(int top);
    void Click(QPoint pt, unsigned keys, bool right);
    void MoveFocusTo(int index, unsigned keys);
    void SpaceKey();
    void TypeAhead(QChar ch);
    /// The first item from shown row `startRow` on (wrapping around) whose text begins with prefix.
    int FindByPrefix(const QString& prefix, int startRow) const;

    // The shown rows: without group view row r is item r; with it m_rows holds the item of each row, or
    // -1 - g for the header of group g, and m_rowOfItem the row of each item (both made when asked).
    int GroupIndex(int groupId) const;
    /// Adds step to the item count of the group (nothing for an item of no known group).
    void CountInGroup(int groupId, int step);
    void GroupsChanged();
    void EnsureRows() const;
    int RowCount() const;
    int RowOfItem(int index) const;
    /// The item of a row, -1 for a header row or a row out of range.
    int ItemAtRow(int row) const;
    /// The first item shown at or after row (step 1) or at or before it (step -1); -1 when none.
    int ItemFrom(int row, int step) const;
    int TopRow() const;
    void DrawGroupHeader(DC& dc, const QRect& rect, const Group& group) const;

    std::vector<Item> m_items;
    QStandardItemModel* m_columns = nullptr;
    std::vector<int> m_formats;
    int m_focused = -1;
    int m_selectionMark = -1;
    int m_selectedCount = 0;
    bool m_redraw = true;
    int m_trackedColumn = -1; ///< the column whose divider the user drags
    QString m_search;          ///< the characters typed so far
    qint64 m_lastCharMs = 0;   ///< when the last one was typed
    bool m_groupView = false;
    std::vector<Group> m_groups;
    std::vector<int> m_groupSizes; ///< items per group, in group order
    mutable std::vector<int> m_rows;
    mutable std::vector<int> m_rowOfItem;
    mutable bool m_rowsValid = false;
};
} // namespace kxw
