#pragma once
// KxDrawUndoDialog: undoes or redoes the last action in several plans at once ("Undo/Redo", template 12750). An
// action done over several plans gave its undo records one shared id; the task offers every plan whose next undo
// (redo) is that action and replays it in the ticked ones. A plan that holds the action under later ones is listed
// greyed with the number of those later actions and cannot be ticked; the explanation then adds a hint.
//
// When the start plan is the only one that can replay the action, no window is made: the undo (redo) runs at once
// and message 1045 is posted to the view, which ends the task after the constructor returned.
//
// Each ticked plan replays its own next action; the id only decides which plans are offered. UI thread only.

#include "selection/ui/KxDrawMultiDialog.h"

#include <cstdint>

class KxDrawUndoDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 12750;
    static constexpr unsigned kExplanation = 12711;
    /// Strings: the captions, the request, the verbs and the hint on greyed plans.
    static constexpr unsigned kCaptionText = 12750;
    static constexpr unsigned kRequestText = 12751;
    static constexpr unsigned kVerbText = 12752;
    static constexpr unsigned kGreyedHintText = 12753;
    /// The task ids the view gives it.
    static constexpr unsigned kUndoTaskId = 33142;
    static constexpr unsigned kRedoTaskId = 33100;

    /// The undo (undo 1) or redo (undo 0) of the next action of `sheet` shown in `view`.
    KxDrawUndoDialog(kxw::Wnd* view, KxDrawSheet* sheet, int undo);

    /// The number of the document's sheets that can replay the action now or after later actions.
    int CountPlans();
    /// 1 when the sheet is listed (its next undo or redo reaches the action); no mark.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    int InitPlanList() override;
    bool OnInitDialog() override;
    void OnOK() override;

    /// 1 when the action was replayed at once in the start plan alone (no window).
    int WasDoneAtOnce() const { return m_bDoneAtOnce; }
    std::uint64_t GetActionID() const { return m_nActionID; }
    int GetGreyedPlans() const { return m_nGreyedPlans; }

private:
    /// The undo or redo step of the sheet.
    void Replay(KxDrawSheet* sheet) const;
    /// Part `undo ? 0 : 1` of the "|"-separated string.
    QString PartOf(unsigned stringId) const;

    int m_bUndo = 1;
    std::uint64_t m_nActionID = 0;
    int m_nGreyedPlans = 0;
    int m_bDoneAtOnce = 0;
};
