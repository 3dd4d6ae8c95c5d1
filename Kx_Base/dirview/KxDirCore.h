#pragma once
// KxDirCore: the list logic of a directory pane, shared by both list forms (the list control of the file
// dialogs and the list view of the file manager). It holds the rows of the pane's listing, sorts them, keeps
// the focus and the selection, finds rows by name, extension or typed prefix and decides about refreshes. The
// widgets only show its rows.
//
// Sorting: the design sorts a file-system folder twice (by name, then by the chosen column) with a stable sort.
// The same order is reached in one sort over keys computed once per row: the group, the chosen column, the
// name, and last the listing's own order (Id), which decides between names that differ in case only.

#include "dirview/KxDirItem.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDirSpace;

class KxDirCore
{
public:
    /// Row state bits (tagITEMINFO::State).
    enum : int
    {
        StateSelected = 0x1,
        StateFocused = 0x2,
    };

    KxDirCore() = default;
    ~KxDirCore();
    KxDirCore(const KxDirCore&) = delete;
    KxDirCore& operator=(const KxDirCore&) = delete;

    void SetDirSpace(KxDirSpace* space) { m_pDirSpace = space; }
    KxDirSpace* GetDirSpace() const { return m_pDirSpace; }

    /// Takes the item as the last row (the list owns it from now on). 1.
    int InsertListItem(tagITEMINFO* item);
    /// Frees every item and empties the list.
    void FreeListItems();
    /// Takes the item out of the list without freeing it; 1 when it was a row.
    int RemoveListItem(const tagITEMINFO* item);
    int GetItemCount() const { return int(m_Rows.size()); }
    tagITEMINFO* GetItem(int row) const;
    /// The rows in their shown order.
    const std::vector<tagITEMINFO*>& GetRows() const { return m_Rows; }

    /// Signed column: 1 name, 2 extension, 3 size, 4 date; negative is descending.
    int GetSortModus() const { return m_SortModus; }
    /// Stores a different mode and sorts the rows with it.
    void SetSortModus(int mode, int isFileSystem);
    /// The mode a click on header column (0 to 3) chooses: the same column once more turns the direction.
    int GetModusOfColumnClick(int column) const;
    /// Sorts the rows: outside the file system by extension only; else by name and then by the stored mode.
    void SortItems(int isFileSystem);
    /// The order of two rows under a mode: negative when a comes first.
    static int CompareItems(const tagITEMINFO& a, const tagITEMINFO& b, int mode);

    /// The image index of the up-folder icon that every new item starts with.
    int GetUpDirIndex() const { return m_UpDirIndex; }
    void SetUpDirIndex(int index) { m_UpDirIndex = index; }
    /// The style in effect (0 only where icons are allowed).
    int GetListStyle() const { return m_ListStyle == 0 && !m_IconsAllowed ? 1 : m_ListStyle; }
    /// 0 small icons (only where icons are allowed, else it becomes 1), 1 report, 2 report with grid lines and the
    /// extension in a column of its own; the style stored is the resulting one.
    void SetListStyle(int style) { m_ListStyle = style == 0 && !m_IconsAllowed ? 1 : style; }
    /// The name a row shows (the name formatter): outside file-system folders a row that is no file shows its
    /// name unchanged; find results show their full name; else a name longer than limit (0: none) is cut to
    /// limit - 3 characters and the ellipsis.
    QString GetItemText(const tagITEMINFO& item, int limit, int withExtension) const;
    /// The name of a row in the list's first column: in the icon style formatted to 16 characters with its
    /// extension; in the report styles a file formatted (without its extension where the extension has a column
    /// of its own), other rows unchanged.
    QString GetNameColumnText(const tagITEMINFO& item) const;
    int GetIconsAllowed() const { return m_IconsAllowed; }
    void SetIconsAllowed(int allowed) { m_IconsAllowed = allowed; }
    int GetShowKB() const { return m_ShowKB; }
    void SetShowKB(int showKB) { m_ShowKB = showKB; }

    // ---- focus and selection ------------------------------------------------------------------------
    /// Index of the focused row, -1 when there is none.
    int GetItemFocus() const;
    /// Item of the row, or of the focused row when index < 0; null when there is none.
    tagITEMINFO* GetFocusData(int index) const;
    /// The display name of the row (focused row when index < 0); empty when there is no row, or when filesOnly is
    /// set and the row is no file.
    QString GetItemName(int index, int filesOnly) const;
    /// Focuses the row (byId: the row whose item id is value) and leaves the selection alone.
    void SetItemFocus(int value, int byId);
    /// Selects and focuses the row alone; 1 when a row was chosen.
    int SelectItemById(int value, int byId);
    int IsSelected(int row) const;
    void SetSelected(int row, int selected);
    /// Finds a row by name, by extension (text ".ext") or by the best match of a prefix; 1 when one was found.
    int SelectItem(const QString& text, int select, int bestMatch, int typed);
    /// One typed character of the type-ahead search at the time nowMs (milliseconds of a steady clock).
    int TypeAhead(QChar character, int64_t nowMs);
    QString GetTypeAheadBuffer() const { return m_TypeAhead; }

    /// Selection commands: select files and folders, unselect all, invert, toggle the focused row (Insert).
    int OnSelectAll();
    int OnDeselectAll();
    int OnSelInvert();
    int OnSelectToggle();
    /// Drops the up-folder row from a selection of more than one row; 1 when it was dropped.
    int UnselectUpDir();
    /// Numeric + and - after their mask dialog: select 1 selects every file row whose name the mask accepts,
    /// select 0 unselects the selected ones among them; the up-folder row is unselected. The rows matched.
    int SelectByMask(const QString& mask, int select);
    /// kind 1: selected files (Type 0 or more), kind 2: selected folders, else both; size gets the size sum of
    /// the files counted.
    int CountSelFileItems(unsigned kind, double* size) const;

    // ---- refresh ------------------------------------------------------------------------------------
    /// Rows above which an automatic refresh waits for the user's own (forced) refresh.
    static constexpr int MaxAutoRefreshRows = 500;
    int IsRefreshAllowed() const { return m_RefreshAllowed; }
    void SetRefreshAllowed(int allowed) { m_RefreshAllowed = allowed; }
    /// Rebuilds the list when forced, or when the pane's change observer saw a change; 1 when rebuilt.
    int RefreshList(int force);

private:
    void FixFocus();
    void UnselectAll();
    int FindByExtension(const QString& extension) const;
    int FindByName(const QString& text) const;
    int FindBestMatch(const QString& text, int typed) const;

    std::vector<tagITEMINFO*> m_Rows;
    KxDirSpace* m_pDirSpace = nullptr;
    int m_SortModus = 1;
    int m_UpDirIndex = 0;
    int m_ListStyle = 0;
    int m_IconsAllowed = 0;
    int m_ShowKB = 0;
    int m_RefreshAllowed = 1;
    QString m_TypeAhead;
    int64_t m_TypeAheadTime = 0;
};
