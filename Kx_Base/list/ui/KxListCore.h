#pragma once
// KxListCore: the configurable owner-drawn report list behind every table of the suite, the common base
// of the dialog control KxListCtrl and the document view KxListView.
//
// Rows: each row of the platform list view carries either a pointer to a tagITEMDESC that the list owns
// (descriptor mode) or, when a data window is given to Init, the caller's 64-bit key only (data-window
// mode). In data-window mode the list asks the data window for a row with message 1032 (wParam the key,
// lParam the list, or 0 during a sort); the data window answers by calling SetItemInfo on the list.
//
// Row text: the texts of all columns joined by the separator ("|" unless changed); a row written by the
// list for n columns ends with a separator; the stretch after the last separator counts as one more field.
//
// Columns: titles and widths come from SetTitle (titles "|"-separated, a width factor 0.2 .. 5); the width
// string "W|w0|w1|...|" (GetColumnWidths / SetColumnWidths) is what owning dialogs persist.
//
// Sorting: per column a mode (0 none, 1 text with case, 2 text without case, 3 number, 4 date/time), a base
// direction, a date pattern and a comparison callback. Unlike the design's process-wide sort tables, all of
// them, and the data window used during a sort, belong to the list, so one list's sort never reads another
// list's settings.
//
// Where the families of the list live:
//   columns, rows, switches, sorting          KxListCore (KxListCore.cpp, KxListCoreSort.cpp)
//   notifications, selection and input        KxListCore (KxListCoreInput.cpp)
//   drawing                                   KxListCore (KxListCoreDraw.cpp)
//   editing, undo, context menu, commands     KxListCore (KxListCoreEdit.cpp, KxListCoreUndo.cpp, KxListCoreMenu.cpp)
//   selection by filter                       KxListCore (KxListCoreFilter.cpp)
//   list data files (".LDX")                  KxListCoreExchange (KxListCoreExchange.h/.cpp), a base
//   text file import and export               KxListCoreImEx (KxListCoreImEx.h/.cpp), a base
//   hyperlinks in cells                       KxListCoreLinks (KxListCoreLinks.h/.cpp), a base
//   drag and drop                             KxListCoreDrop (KxListCoreDrop.h/.cpp), a base
//   the list's clipboard of rows              KxListCoreClipboard (KxListCoreClipboard.h/.cpp), a base
// The family bases hold their own state and reach the rest of the list through the KxListCore they are given.

#include "framework/ui/KxToolTipCtrl.h"
#include "list/ui/KxListCoreClipboard.h"
#include "list/ui/KxListCoreDrop.h"
#include "list/ui/KxListCoreExchange.h"
#include "list/ui/KxListCoreImEx.h"
#include "list/ui/KxListCoreLinks.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxListUndo;
class KxUndoMemory;
class KxWinApp;

namespace kxw
{
class AccelTable;
class Menu;
} // namespace kxw

/// One row of a list in descriptor mode.
struct tagITEMDESC
{
    std::uint64_t key = 0; ///< caller's key of the row
    int flags = 8;         ///< bit value 8: row enabled; the rest: check state (0, 1, or a check-strip image)
    int image = -1;        ///< index into the item image strip, -1: none
    QString text;          ///< column texts joined by the separator
};

class KxListCore : public kxw::ListViewCtrl,
                   public KxListCoreExchange,
                   public KxListCoreImEx,
                   public KxListCoreLinks,
                   public KxListCoreDrop,
                   public KxListCoreClipboard
{
public:
    static constexpr int kMaxColumns = 100;
    static_assert(kMaxColumns == kLinkColumns);
    /// The part of a row text before the first separator is cut to this many characters.
    static constexpr int kFirstFieldLimit = 260;
    /// SeekIndexOfText refuses lists with more rows.
    static constexpr int kSeekTextMaxRows = 5000;
    /// Bit of tagITEMDESC::flags: row enabled.
    static constexpr int kEnabledFlag = 8;
    /// Id of the mouse-following tooltip tool over the list.
    static constexpr unsigned kTipToolId = 1000;
    /// Bitmap resource of the check-box strip, accelerator table of the list keys.
    static constexpr int kCheckStripId = 2814;
    static constexpr unsigned kAccelId = 2815;
    /// Numbers that compare within this distance are equal in the number and date sort modes.
    static constexpr double kSortTolerance = 1e-20;

    /// Sort comparison of two cell texts: negative, 0 or positive.
    using CompareFn = int (*)(const QString&, const QString&);
    /// Text filter of a column in the entry dialog.
    using EditCheckFn = QString (*)(const QString&);

    KxListCore();
    ~KxListCore() override;
    KxListCore(const KxListCore&) = delete;
    KxListCore& operator=(const KxListCore&) = delete;

    // ---- columns --------------------------------------------------------------------------------------
    /// Rebuilds all columns from "|"-separated titles; factor = total column width / usable width
    /// (outside 0.2 .. 5: 1). At most 100 columns.
    void SetTitle(const QString& titles, double factor);
    /// The same with the titles from string resource id (0: empty titles).
    void SetTitle(unsigned stringId, double factor);
    int GetColumnCount() const { return m_nColumns; }
    /// Current width factor: sum of the column widths / usable width, at least 1.
    double GetFactor() const;
    /// "W|w0|w1|...|": the window width and each column width (pixels).
    QString GetColumnWidths() const;
    /// Restores a width string of GetColumnWidths (after SetTitle); empty text: nothing.
    void SetColumnWidths(const QString& widths);
    void SetResizingOfHeader(unsigned mode) { m_nResizingOfHeader = mode; }

    // ---- rows -----------------------------------------------------------------------------------------
    /// Inserts a row; index or -1 (negative index, refused by the control).
    int InsertItem(int index, const QString& text, std::uint64_t key = 0, int check = 0, int image = -1,
                   int enabled = 1);
    /// 1 deleted, 0 not (out of range or refused).
    int DeleteItem(int row);
    void DeleteAllItems();
    /// One row of empty columns at 0 in an empty list, made current.
    void AddEmptyInitLine();
    QString GetItemText(int row, int column);
    /// The texts of columns 0 .. count - 1 of a row, each as GetItemText gives it, the row read in one walk.
    QStringList GetItemTexts(int row, int count);
    /// Replaces one column text of an enabled row.
    void SetItemText(int row, int column, const QString& text);
    std::uint64_t GetKey(int row) const;
    void SetKey(int row, std::uint64_t key);
    int SeekIndexOfKey(std::uint64_t key) const;
    /// First row whose keyboard-column text begins with text (ignoring case); -1 if none or > 5000 rows.
    int SeekIndexOfText(const QString& text);
    /// The texts of one column answered from each row's key instead of the rows' stored fields (null source:
    /// none): a column computed for many rows at once shows without a text written per row. The stored fields
    /// are written from the source, and the source dropped, as soon as anything reads or changes whole rows
    /// (editing, undo, copying, export, sorting, type-ahead) or writes into that column.
    using ColumnSource = std::function<QString(std::uint64_t key)>;
    void SetColumnSource(int column, ColumnSource source);
    /// The data window's answer to message 1032.
    void SetItemInfo(std::uint64_t key, const QString& text, int image, int check, int enabled);
    int GetCheck(int row);
    void SetCheck(int row, int state);
    int GetEnabled(int row);
    void SetEnabled(int row, int enabled);
    int GetImageNo(int row);
    void SetImageNo(int row, int image);
    /// Item images: the strip (not owned), its drawing style and transparent colour (COLORREF).
    void SetImageList(const QImage* strip, unsigned style, std::uint32_t transparent);
    void SetImageSize(int width, int height) { m_szImage = QSize(width, height); }

    // ---- switches -------------------------------------------------------------------------------------
    /// 0 single selection, 1 check boxes, 2 multiple selection, 3 both; value: at least one selected.
    void SetListMode(int mode, int value);
    void SetDisplayStyle(int style) { m_nDisplayStyle = style; }
    void SetColorMode(int column, unsigned char mode) { m_bColorMode[size_t(column)] = mode; }
    unsigned char GetColorMode(int column) const { return m_bColorMode[size_t(column)]; }
    void SetTextAlign(int column, unsigned align) { m_bTextAlign[size_t(column)] = static_cast<unsigned char>(align); }
    unsigned GetTextAlign(int column) const { return m_bTextAlign[size_t(column)]; }
    void SetSeparator(char16_t separator) { m_cSeparator = separator; }
    char16_t GetSeparator() const { return m_cSeparator; }
    void SetHoverMode(int mode) { m_nHoverMode = mode; }
    void SetKeybColumn(int column) { m_nKeybColumn = column; }
    void SetLButtonLock(int lock) { m_bLButtonLock = lock; }
    void SendAllClicks(int all) { m_bSendAllClicks = all; }
    /// Forwarded to the undo memory; without one nothing, and GetModified gives 0.
    void SetModified(int modified);
    int GetModified() const;

    // ---- sorting --------------------------------------------------------------------------------------
    /// Mode (0 none, 1 text, 2 text without case, 3 number, 4 date/time) and base direction (1 ascending
    /// first) of a column; a non-null pattern becomes the column's date pattern; the callback (null
    /// allowed) replaces the column's callback.
    void SetSortModus(int column, unsigned mode, int direction, const char16_t* pattern = nullptr,
                      CompareFn compare = nullptr);
    /// Sorts by column (0-based); again on the same column reverses unless forceAscending; a negative
    /// column sorts again by the current signed column.
    void Sort(int column, int forceAscending = 0);
    int GetColToSort() const { return m_nColToSort; }
    /// 1-based column of the last sort, 0 if none.
    int GetSortedColumn() const { return m_nSortedColumn < 0 ? -m_nSortedColumn : m_nSortedColumn; }

    // ---- owner notifications and selection (defined with the input handling) --------------------------
    int GetCurSel() const;
    void SetCurSel(int row);
    int IsSelected(int row) const;
    /// Gives row the focus state (negative: the first selected row, else the current row, else row 0),
    /// scrolls it into view and moves the keyboard focus to the list.
    void SetFocus(int row);
    using kxw::Wnd::SetFocus;
    int HasFocus() const { return m_bHasFocus; }
    /// Scrolls so that row is the top row.
    void SetTopIndex(int row);
    /// Tooltips on or off, with "|"-separated titles (null: the column titles).
    void ShowTooltips(const QString* titles, int on);
    void ShowTooltips(unsigned stringId, int on);
    /// The list's keys (accelerator table 2815): true when the key message is consumed.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    // ---- list data files, text file import and export, selection by filter ------------------------------
    // (the families KxListCoreExchange and KxListCoreImEx; their commands and the filter in KxListCoreMenu.cpp and
    // KxListCoreFilter.cpp)
protected:
    /// Command 2826 (Ctrl+I): ImportFile when the import is allowed.
    void OnEditImport();
    /// Command 2827 (Ctrl+E): ExportFile when the export is allowed.
    void OnEditExport();
    /// Commands 2816 "Auswahl" and 2817 "Abwahl": select or deselect the rows that match a filter.
    virtual void OnSelect();
    virtual void OnUnSelect();

private:
    /// Sets or clears the check of every row whose text in column matches the filter set of the dialog.
    void SelectByFilter(int mode);

    // ---- editing, undo, the list's clipboard, context menu and selection commands ---------------------
    // (KxListCoreEdit.cpp, KxListCoreUndo.cpp, KxListCoreMenu.cpp; the clipboard is the family KxListCoreClipboard)
public:
    /// Switches editing on: column prompts ("|"-separated), maximum text length per prompt (or null),
    /// edit mode (0 no editing commands, 1 editing with deleting forced on, else editing), double click
    /// opens the entry dialog, deleting allowed. 0 in data-window mode (nothing changes), else 1.
    int EnableEdit(const QString& prompts, const int* maxLengths, int editMode, int dblClkEdit, int deleteAllowed);
    int EnableEdit(unsigned promptsId, const int* maxLengths, int editMode, int dblClkEdit, int deleteAllowed);
    /// The entry dialog for a row, focus on field focusColumn (-1: the first); 1 when confirmed and stored.
    int EditItem(int row, int focusColumn);
    /// The cell editor for one cell; text in: the start value, out: the new value (separators as "!",
    /// empty as " "). Nothing is stored; 1 when confirmed.
    int EditItem(int row, int column, const QString& prompt, QString* text);
    /// The edit menu of a right click into the cell (row -1: below the rows).
    void EditList(int row, int column);
    /// Inserts a row with the text at row (negative: 0) as one undo step, selects it and notifies.
    void EditInsert(const QString& text, int row);
    /// Replaces the row's text as a recorded change (no repaint, no notification); 0 for a disabled row
    /// or without undo memory.
    int EditReplace(int row, const QString& text, int unused = 0);
    /// Deletes the selected rows as one undo step; the row after the last deleted one becomes current.
    void EditDelete();
    /// Deletes every row as one undo step, without asking.
    void EditDeleteAll();
    /// The text filter of a column's cell editor (the columns must exist).
    void SetEditCheck(int column, EditCheckFn filter);
    /// 1: a right click into the column opens the list's menu; 0: it goes to the owner.
    void SetEditContext(int column, int context);
    /// The selection menu on a right click (when no edit menu applies), with replacement texts for the
    /// parts of string 2817 (null: keep them).
    void AllowSelMenu(int on, const QString* texts);
    /// 1 when the selection is acceptable; in a multiple-selection list that needs one selected row and has
    /// none (neither highlighted nor checked), asks whether the first enabled row from the focused one on
    /// shall be selected.
    int CheckMinOneSel();

protected:
    /// "Neue Zeile" and "Zeile anhängen": the entry dialog filled from the neighbour row, then insertion.
    void EditInsert(int row);
    /// "Eintrag ändern": one column of all selected enabled rows in one undo step.
    void EditSetColumn(int row, int column);
    /// The text to store: the part before the first "|" cut to 260 characters.
    QString CheckItemText(const QString& text) const;
    void OnEditLine();
    void OnEditDelete();

    int CanUndo() const;
    int CanRedo() const;
    void EditUndo();
    void EditRedo();
    void OnEditUndo() { EditUndo(); }
    void OnEditRedo() { EditRedo(); }
    /// The list's undo memory (null before EnableEdit).
    KxListUndo* Undo() const;
    /// The undo memory, made when missing (row moves need one without editing).
    KxListUndo& UndoMemory();

    void OnEditCut() { EditCut(); }
    void OnEditCopy() { EditCopy(); }
    void OnEditPaste() { EditPaste(-1); }

    /// Appends the selection part to menu; 0 for a null menu.
    virtual int AppendSelMenu(kxw::Menu* menu);
    /// Carries out a command of the selection part; unknown commands (0 included) do nothing.
    virtual void PerformSelection(unsigned command);
    /// The selection menu alone at the mouse position.
    void ExecuteMinMenu();
    void OnSelectAll();
    void OnUnselectAll();
    void OnSelectInvert();
    void OnSelectToggle();
    /// The checked rows become the selection.
    void CheckToSel();

private:
    /// After an undo or redo step: the focus on row (-1: on the first selected row), the owner told.
    void ShowUndoStep(std::int64_t row);
    /// Double click into a cell: the editor it opens; true when one took the click.
    bool EditOnDoubleClick(int row, int column);
    /// The colour choice of a colour cell: the suite's colour choice in colour mode 1, else the list's
    /// colour dialog; colour in (COLORREF with bit 30 for an individual colour) and out; true confirmed.
    bool ChooseCellColour(int column, const QString& prompt, bool various, std::uint32_t& colour);
    /// Field column of GetQuestText(row), without blanks around.
    QString ColumnPrompt(int row, int column);
    /// Shows menu at the mouse position; the chosen command (its text becomes the last command text).
    unsigned TrackListMenu(kxw::Menu& menu);
    /// SetCheck on every row with state (0, 1, or -1 for the inverse) as one range change.
    void SetAllChecks(int state);
    /// A list with check boxes that has a checked row.
    bool HasCheckedRow();
    /// A new enabled, unchecked descriptor with key 0 and image 0 holding CheckItemText(text).
    tagITEMDESC* NewRowDesc(const QString& text) const;
    /// Runs the entry dialog over desc (null: empty fields); the result text or a null string on cancel.
    QString RunEntryDialog(int row, int mode, const tagITEMDESC* desc, int focusColumn);
    /// Inserts a new row with text at row as a recorded change and makes it current.
    void InsertRecorded(const QString& text, int row);

    friend class KxListCoreClipboard;
    friend class KxListCoreDrop;
    friend class KxListCoreExchange;
    friend class KxListCoreImEx;
    friend class KxListCoreLinks;

public:
    KXW_DECLARE_MAP();

protected:
    /// Font, text height, rows per page, check strip, tooltip and data window; once after the window
    /// exists. rect receives the client rectangle.
    void Init(QRect& rect, kxw::Wnd* dcWindow, kxw::Wnd* dataWindow);
    void SetColToSort(int column) { m_nColToSort = column; }
    void SetAutoCB(int on) { m_bAutoCB = on; }

    /// Column text of a descriptor (cut to the column's maximum length), empty when missing.
    QString GetItemText(const tagITEMDESC* desc, int column) const;
    /// The column text of a descriptor whose field lies at range[0] .. range[1] of its text.
    QString FieldText(const tagITEMDESC& desc, int column, const int64_t range[2]) const;
    /// Replaces the column field of a descriptor's text; false when the field does not exist.
    bool SetItemText(tagITEMDESC* desc, int column, const QString& text);
    /// The row's descriptor; in data-window mode m_Item after asking the data window. Null out of range.
    tagITEMDESC* GetRowDesc(int row);
    /// GetRowDesc for a reader or writer of the whole row text: the column source written into the rows first.
    tagITEMDESC* GetTextDesc(int row);
    /// The column source's texts into the rows' stored fields; the source dropped.
    void WriteColumnSource();
    bool IsDataWindowMode() const { return m_pDataWnd != nullptr; }

    void UpdateFactor(int column, double width);
    int GetMaxColWidth(int column);
    /// Column under the x position of point; -1 right of the last column.
    int GetColumn(const QPoint& point) const;

    /// Header click: sorts by the column unless its mode is 0; 1 handled.
    int OnColumnClick(const kxw::NMLISTVIEW* nm);
    void OnSize(unsigned type, int cx, int cy);
    /// WM_SIZE of the window: OnSize with the packed size.
    void OnSizeMessage(kxw::WPARAM type, kxw::LPARAM size);
    /// Header divider double click and end of a divider drag.
    int OnHeaderNotify(const kxw::NMHEADER* nm);
    /// Frees every row (WM_DESTROY of the control).
    void OnListDestroy();

    // ---- messages to the owner, selection and input (KxListCoreInput.cpp) -----------------------------
    void SendCheckMessage(int row, int state);
    void NotifyChanged(unsigned code);
    /// Message 1030 for the cell under point with kind (kxw::ListClick::Kind), unless a menu takes it.
    void SendClickMessage(int kind, QPoint point);
    /// Message 1030 with kind 3 for row (out of range: the current row).
    void SendFocusMessage(int row);
    /// Commands 2833 and 2834: the next or previous checked row becomes current.
    void GotoNextSel();
    void GotoPrevSel();
    /// Tooltip text for the cell under the cursor.
    virtual QString GetTipText(const QString* titles);
    /// The column labels of the entry dialog (the same for every row).
    virtual QString GetQuestText(int row);
    /// LVN_KEYDOWN: Up, Down, Home and End post message 1030 with the target row and kind 3.
    int OnKeyDown(const kxw::NMLVKEYDOWN* key);
    void OnLButtonDown(kxw::WPARAM flags, kxw::LPARAM point);
    void OnLButtonDblClk(kxw::WPARAM flags, kxw::LPARAM point);
    void OnRButtonDown(kxw::WPARAM flags, kxw::LPARAM point);
    void OnMouseMove(kxw::WPARAM flags, kxw::LPARAM point);
    /// Type-ahead search in the keyboard column.
    void OnChar(kxw::WPARAM ch, kxw::LPARAM lParam);
    void OnSetFocus();
    void OnKillFocus();

    // ---- drawing (KxListCoreDraw.cpp) -----------------------------------------------------------------
    void DrawItem(kxw::DRAWITEMSTRUCT* dis) override;
    /// text as it fits into width pixels, cut with "..." (empty when not even one character fits).
    QString TruncateText(kxw::DC* dc, const QString& text, int width) const;
    /// LVN_GETDISPINFO: asks the data window for the row, or gives the descriptor's column text.
    int OnGetDispInfo(kxw::NMLVDISPINFO* info);
    void OpenTheme();
    void CloseTheme();

    bool OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    bool OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;

    // ---- members (one layout for every list topic) ----------------------------------------------------
    QString m_strTitles;
    double m_dFactor = 1.0;
    int m_nTotalWidth = -1;
    QString m_strQuestText;
    int m_nEditMode = 0;
    std::array<int, kMaxColumns> m_nMaxLen{};
    int m_bDblClkEdit = 0;
    int m_bDeleteAllowed = 0;
    std::unique_ptr<EditCheckFn[]> m_pEditCheck;
    std::array<int, kMaxColumns> m_nEditContext{};
    std::unique_ptr<KxUndoMemory> m_pUndo;
    KxToolTipCtrl m_ToolTip;
    int m_bTooltips = 0;
    QString m_strTipTitles;
    bool m_hTheme = true; ///< the platform style draws the check boxes
    kxw::Wnd* m_pOwner = nullptr;
    kxw::Wnd* m_pDataWnd = nullptr;
    kxw::ListViewCtrl* m_pList = nullptr;
    QImage m_Checks;
    const QImage* m_pImages = nullptr;
    int m_nImageStyle = 0;
    std::uint32_t m_crImageMask = 0;
    int m_nDisplayStyle = 1;
    int m_bCheckBoxes = 0;
    int m_bMinOneSel = 1;
    int m_bMultiSel = 0;
    int m_nHoverMode = 0;
    int m_bHasFocus = 0;
    QSize m_szImage;
    QSize m_szCheck;
    int m_nMargin = 4;
    QFont m_Font;
    int m_nColumns = 0;
    int m_nTextHeight = 12;
    int m_nSortedColumn = 0;
    const kxw::AccelTable* m_hAccel = nullptr;
    QString m_strTypeAhead;
    std::int64_t m_tLastKey = 0;
    int m_nKeybColumn = 0;
    int m_nCountPerPage = 0;
    int m_bScrollAdjusted = 0;
    tagITEMDESC m_Item;
    int m_bSingleCheck = 1;
    std::array<int, kMaxColumns> m_nSortMode{};
    std::array<int, kMaxColumns> m_nSortDir{};
    std::array<unsigned char, kMaxColumns> m_bColorMode{};
    std::array<unsigned char, kMaxColumns> m_bTextAlign{};
    char16_t m_cSeparator = u'|';
    int m_nColToSort = 0;
    int m_bSendAllClicks = 0;
    QString m_strSelMenu;
    unsigned m_nResizingOfHeader = 0;
    int m_bInResize = 0;
    std::array<double, kMaxColumns> m_dWidth{};
    int m_nSelMenu = 0;
    int m_bAutoCB = 1;
    int m_nAnchorItem = -1;
    int m_nAnchorCheck = 0;
    int m_nClickItem = -1;
    int m_bLButtonLock = 0;
    QString m_strExchangeTitle;
    KxWinApp* m_pApp = nullptr;
    int m_bDestroyed = 1;

    // ---- sort tables of this list ---------------------------------------------------------------------
    std::array<CompareFn, kMaxColumns> m_SortCompare{};
    std::array<QString, kMaxColumns> m_strSortPattern;

    /// Tracing is on in the running KxWinApp.
    bool Tracing() const;

private:
    void DrawCheck(kxw::DC& dc, const QRect& rc, const tagITEMDESC& desc, bool disabled, const QColor& background);
    int ImageStyleOf(bool highlighted) const;
    void DrawCells(kxw::DC& dc, const QRect& rc, const tagITEMDESC& desc, int offset, const QColor& background);
    void DrawColorCell(kxw::DC& dc, const QRect& cell, const tagITEMDESC& desc, int column, int textWidth, int textTop,
                       const QColor& background);
    static void DrawFocusFrame(kxw::DC& dc, const QRect& frame, const QColor& color);
    void GotoChecked(int step);
    bool RightClickTakenByMenu(int row, int column);
    bool InCheckArea(int row, QPoint point) const;
    void ClickCheckArea(int row, bool shift);
    void ClickMultiSel(int row, kxw::WPARAM flags);
    void TakeFocus();
    bool KeyConsumed(unsigned command, int key) const;
    int FindTypedRow();
    /// The control's notifications reflected to the list: LVN_KEYDOWN and LVN_GETDISPINFO.
    kxw::LRESULT OnReflectedNotify(kxw::WPARAM wParam, kxw::LPARAM lParam);

    static tagITEMDESC* Desc(kxw::LPARAM data) { return reinterpret_cast<tagITEMDESC*>(data); }
    void FreeDescriptors();
    void ApplyFirstFieldLimit(QString& text) const;
    int UsableWidth() const;
    int ScrollBarWidth() const;
    bool HasVerticalScrollBar() const;
    void SetColumnWidthStored(int column, double width);
    void CorrectTitleWidths(double factor, int usable);
    /// Sets a column to width; -1 sizes it to its widest row text.
    void AutoSizeColumn(int column, int width);
    double SumOfWidths() const;
    void CompensateScrollBar();
    /// Sorts the rows by m_nColToSort: each row's cell is read (and parsed) once, then the row order
    /// is sorted stably and applied to the control.
    void RunSort();
    void ScrollCurrentIntoView();
    /// Range [first, end) of field `column` of a row text; false when the text has no such field.
    bool FindField(const QString& text, int column, int64_t range[2]) const;
    /// The cell of a row (item data) for the sort, without trailing blanks, tabs and NULs; empty when missing.
    /// The view ends when the next row is asked.
    QStringView SortCellView(kxw::LPARAM data, int column);
    /// Asks the data window for the row with key (lParam: the list, or 0 during a sort).
    void AskDataWindow(std::uint64_t key, bool forSort);

    /// The list whose sort is running: SetItemInfo also hands the text to it.
    static thread_local KxListCore* s_pSorting;
    QString m_strSortText; ///< text handed over by SetItemInfo during a sort
    ColumnSource m_ColumnSource; ///< see SetColumnSource
    int m_nSourceColumn = -1;
};
