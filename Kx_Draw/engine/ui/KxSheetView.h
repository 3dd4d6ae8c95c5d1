#pragma once
// KxSheetView: the sheet list of a plan window (top left pane): one row per sheet of the drawing document with
// the sheet's name, an image of its kind and a check box. A row's key is the index of its sheet in the document;
// the rows may stand in another order (dragged or sorted), the key always names the sheet. The selected row is the
// document's current sheet; the check marks choose the sheets of the commands that work on several sheets
// (printing, deleting, multi-plan tasks).
//
// UI thread only.

#include "sheet/KxSheetViewLink.h"
#include "framework/KxDocView.h"
#include "list/ui/KxListView.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxIntArray;

class KxSheetView : public KxListView, public KxDocView, public KxSheetViewLink
{
public:
    /// Accelerator table of the list: Delete gives 33109, Ctrl+Delete 33107.
    static constexpr unsigned kAccelTableId = 10060;
    /// Bitmap of the sheet-type pictures (16 x 15 each, in type order, white transparent), also for other lists.
    static constexpr unsigned kSheetTypeStrip = 10042;
    /// Commands the list answers: delete the checked sheets without a question, previous and next sheet.
    static constexpr unsigned kDeleteCheckedCommand = 33016;
    static constexpr unsigned kSelectPrevCommand = 33004;
    static constexpr unsigned kSelectNextCommand = 33005;
    /// Commands of the frame and the document that the context menu and the keys post.
    static constexpr unsigned kNewSheetCommand = 57600;
    static constexpr unsigned kLoadDrawingsCommand = 57601;
    static constexpr unsigned kPropertiesCommand = 33031;
    static constexpr unsigned kDeletePlanCommand = 33109;
    static constexpr unsigned kDeleteSelectedCommand = 33107;
    static constexpr unsigned kRemoveAllCommand = 33106;
    /// Ids of the context menu's items.
    enum MenuId : unsigned
    {
        kMenuNewSheet = 10061,
        kMenuLoad = 10062,
        kMenuProperties = 10063,
        kMenuDeletePlan = 10064,
        kMenuDeleteSelected = 10065,
        kMenuRemoveAll = 10066,
        kMenuCheckAll = 10067,
        kMenuUncheckAll = 10068,
        kMenuInvertChecks = 10069,
        kMenuConnectedProfiles = 10070,
        kMenuSeparateProfiles = 10071,
        kMenuRemoveSorting = 10072,
    };

    KxSheetView();
    ~KxSheetView() override;

    /// Creates the pane as a child of `parent` (the list configures itself in OnCreate).
    bool CreateView(kxw::Wnd* parent, int id);
    KxDrawDoc* GetDrawDoc() const;
    kxw::Wnd* GetParentFrame() const override;

    /// Rebuilds the rows in document order and makes the first sheet current (checks are kept by key).
    virtual void OnInitialUpdate();
    /// Hint 1: a sheet was added at the end; hint 2: nothing; others: follow the document's current sheet.
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    /// The list's own keys (table 10060) before the list's handling.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// The list's own commands, then the document's (the command route of a view).
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;

    // ---- Operations of the frame, the document and the views ------------------------------------------------

    /// Makes the row's sheet current (nothing for the current row, a bad row or while the sheet may not change).
    void SetSheetIndex(int item);
    void SelectSheet(KxDrawSheet* sheet);
    void Refresh() { OnInitialUpdate(); }
    int GetCheckedCount();
    int IsSheetChecked(KxDrawSheet* sheet);
    void SetSheetCheck(KxDrawSheet* sheet, int check);
    /// Checks the rows of the sheets given and unchecks the others, in one pass over the rows.
    void SetSheetChecks(const std::vector<KxDrawSheet*>& checked);
    /// Checks the row whose key is the sheet index and unchecks all others.
    void CheckOnly(int index) override;
    void CheckOnlySheet(KxDrawSheet* sheet);
    /// Checks the rows of profile plans whose profile set is connected (1) or separate (0), unchecks the others.
    void CheckProfiles(int connected);
    /// The sheet indices of the checked rows in list order (see the source for the current row); their count.
    int GetCheckedSheets(KxIntArray* indices, int includeCurrent, int onlyWithElements);
    /// The sheet indices of all rows in list order; their count.
    int GetAllSheets(KxIntArray* indices, int onlyWithElements);
    /// Removes the sheets from the document and their rows, renumbers the keys and selects a neighbour.
    void DeleteSheets(const KxIntArray& indices);
    /// The sheet properties dialog of the row (the only row, else the selected one); 1 after OK.
    int EditSheetProperties();
    /// Renames the sheet of the row in a one-line box; 1 when a sheet was found.
    int RenameSheet();
    /// 1 when no task runs in the plan view or it is a profile or multi-plan task.
    int CanSwitchSheet() const;
    /// The row made current last; -1 after a rebuild or a deletion.
    int GetCurIndex() const { return m_nCurIndex; }
    /// The text of a sheet's row.
    static QString SheetItemText(KxDrawSheet* sheet);

    // ---- Message handlers -----------------------------------------------------------------------------------

    int OnCreate() override;
    void OnDestroy() override;
    void OnLButtonDown(kxw::WPARAM flags, kxw::LPARAM point);
    void OnRButtonDown(kxw::WPARAM flags, kxw::LPARAM point);
    /// Message 1030: the selection moved; the selected row's sheet becomes current. 0.
    kxw::LRESULT OnSelChanged(kxw::WPARAM, kxw::LPARAM);
    void OnDeleteChecked();
    void SelectPrev();
    void SelectNext();

    KXW_DECLARE_MAP();

protected:
    /// Shows the context menu at the screen point and returns the chosen id (0: none).
    virtual unsigned TrackSheetMenu(kxw::Menu& menu, const QPoint& screen);
    /// Carries out a chosen context-menu item.
    void OnSheetMenu(unsigned id);

private:
    /// Inserts the row of sheet `index` at row `index`; nothing for a missing sheet.
    void InsertSheetItem(int index);
    /// The row of F4 and F2: the only row, else the selected one; -1 when there is none.
    int PropertiesItem() const;
    /// Scrolls the row into view; the screen point where a box about it opens.
    QPoint ItemBoxPosition(int item);
    /// 1 when some row's key is below the key of the row before it.
    int IsOutOfOrder();
    /// The sheet of the row, or null.
    KxDrawSheet* SheetOfItem(int item) const;
    /// The context menu's items for the present state of the document and the list.
    void BuildSheetMenu(kxw::Menu& menu);

    QImage m_bmpSheetTypes;
    int m_nCurIndex = -1;
    const kxw::AccelTable* m_hSheetAccel = nullptr;
};
