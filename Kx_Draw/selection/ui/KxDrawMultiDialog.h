#pragma once
// KxDrawMultiDialog: the base of the modeless drawing tasks that apply one action to several plans of the drawing
// document at once. It puts a check-box list of the plans the derived task can work on (CanProcessSheet) in place of
// the template's placeholder 12700, keeps the plan the task was started on ticked, shows the number of ticked plans
// in control 12701, makes a clicked plan the current one, walks the ticked plans for the derived OK (GetNextSheet)
// and gives the undo records of one action over several plans one shared id (KxMultiPlanRules).
//
// With the mark column a second column "+" marks the plans that hold selected elements of the task's kind, and the
// check box 12721 ("only selected elements") can be ticked only while every ticked plan is marked.
//
// Without a placeholder 12700 there is no list: the task acts on its start sheet alone (both counts 1, group id 0).
// The task does not lock its sheet for editing (it works on several).
//
// A derived task: its constructor calls this one, sets its own members (m_bMarkColumn for the "+" column) and
// creates the window from its template; its OnInitDialog loads its settings and calls this OnInitDialog before it
// touches the list; its OK does the work per ticked plan under GetUndoGroupID() and ends with FinishDone, or asks
// NothingDone and stays open. Module tag of the messages: "DrawMult".
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxFeedback;
class KxListCtrl;
class KxSheetView;
struct tagPOLYVERTEX;

class KxDrawMultiDialog : public KxDrawDialog
{
public:
    /// Template contract: the list's placeholder, the count text and the only-selected check box.
    static constexpr unsigned kPlanList = 12700;
    static constexpr unsigned kPlanCount = 12701;
    static constexpr unsigned kOnlySelected = 12721;
    /// Strings: the list title "Pläne    " and the count "%d Pläne ausgewählt".
    static constexpr unsigned kPlanTitleText = 12700;
    static constexpr unsigned kPlanCountText = 12701;
    /// The module tag of the messages of the multi-plan tasks.
    static QString Module() { return QStringLiteral("DrawMult"); }

    /// The task on `sheet` of the drawing view `view` (its document lists the plans); the window is made by the
    /// derived constructor.
    KxDrawMultiDialog(kxw::Wnd* view, KxDrawSheet* sheet, unsigned templateId);
    ~KxDrawMultiDialog() override;

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    bool OnInitDialog() override;
    /// Shows the start sheet again and reports the end (a derived task replaces OK by its own work).
    void OnOK() override;
    void OnCancel() override;
    /// The view shows another sheet: a listed one becomes the current sheet and row (nothing for the current or
    /// an unlisted sheet).
    void ChangeSheet(KxDrawSheet* sheet) override;

    /// Creates and fills the plan list; 0 when the list cannot be made (the task then works on its start sheet).
    virtual int InitPlanList();
    /// 1 when the sheet is listed; `*mark` (preset 0) nonzero gives its row the "+". The base lists none.
    virtual int CanProcessSheet(KxDrawSheet* sheet, int* mark);

    /// The number of rows (1 without a list).
    int GetPlanCount() const;
    /// The number of ticked rows (1 without a list).
    int GetCheckedCount() const;
    /// The sheet of the row (null without a list or outside it).
    KxDrawSheet* GetPlanAt(int row) const;
    /// The row of the sheet; -1 without a list or when it is not listed.
    int GetPlanIndex(const KxDrawSheet* sheet) const;
    /// The ticked plans one by one (first: from the top), each made the current sheet; null after the last (the
    /// current sheet stays the last one). Without a list the start sheet once. With redraw the list shows the
    /// progress.
    KxDrawSheet* GetNextSheet(bool first, bool redraw);
    /// The ticked plans from the top (the start sheet alone without a list); the current sheet stays.
    std::vector<KxDrawSheet*> CheckedSheets();
    /// The sheet becomes the document's current sheet and the task's (ChangeSheet).
    void SelectPlan(KxDrawSheet* sheet);
    /// The drawing frame's sheet list shows the start sheet again.
    void RestoreSheet();
    /// The count text and the availability of the only-selected check box.
    void UpdatePlanCount();
    /// The undo group id of an action over the ticked plans (0 for one).
    std::uint64_t GetUndoGroupID() const;
    /// The undo group id rule (KxMultiPlanRules::GetUndoGroupID).
    static std::uint64_t GetUndoGroupID(std::int64_t count);
    /// The bisector direction at an inner vertex (KxMultiPlanRules::GetVertexBisectorAngle), degrees.
    static double GetVertexBisectorAngle(std::int64_t index, const std::vector<tagPOLYVERTEX>& vertices);

    KxListCtrl* GetPlanList() const { return m_pPlanList.get(); }
    KxDrawSheet* GetStartSheet() const { return m_pStartSheet; }
    KxDrawDoc* GetDocument() const { return m_pDoc; }
    int GetOnlySelected() const { return m_bOnlySelected; }

    /// Message 1030 of the list: the clicked row's plan is shown.
    void OnPlanSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Message 1031 of the list: the start plan stays ticked; the count once per user action.
    void OnPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The end of a derived OK that did something: settings saved, start sheet shown, task ended and reported.
    void FinishDone();
    /// The message that nothing was done ("DrawMult"); the dialog stays.
    void ReportNothingDone();
    /// Runs `apply` on each ticked plan (made the current sheet) with the undo group id the plans share; stops at
    /// the first plan it refuses (false). True when every ticked plan was done.
    bool ForEachCheckedSheet(const std::function<bool(KxDrawSheet* sheet, std::uint64_t group)>& apply);

    // ---- Correction by the plans' reference systems (check box kReduceCheck, button kDatumButton) -------------

    /// At the start: the correction preset where the start sheet can correct; the definition button where it has
    /// or can have a reference system.
    void PresetCorrection();
    /// The correction check box is available while the task's options allow it and a ticked plan can correct;
    /// else the correction is off.
    void UpdateCorrection();
    /// Whether the task's current options can be corrected at all (the base: always).
    virtual bool CorrectionApplies() const { return true; }
    /// The definition button is available on the start sheet of a plan kind that has a reference system.
    void EnableDefinition();
    /// Command kDatumButton: the reference system is defined; the correction and the preview follow.
    void OnDefinition();

    std::unique_ptr<KxListCtrl> m_pPlanList;
    KxDrawDoc* m_pDoc = nullptr;
    KxDrawSheet* m_pStartSheet = nullptr;
    int m_bMarkColumn = 0;
    int m_bOnlySelected = 0;

private:
    KxSheetView* SheetList() const;
    /// The list title with the "+" column when asked.
    QString PlanTitle() const;
    void FillPlanRows();
    /// The row text: the name, with the mark column followed by "|" or "|+".
    QString RowText(const KxDrawSheet* sheet, int mark) const;
    /// The first ticked row without a mark; -1 when every ticked row is marked.
    int FirstUnmarkedCheckedRow() const;

    KxFeedback* m_pFeedback = nullptr;
};
