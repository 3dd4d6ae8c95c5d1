#pragma once
// KxRecordShowDialog: the modeless window "Macro Recording" (30540) beside the recording view: one row per step
// (number, event, remark), buttons that take the last step back, bring it back and switch the sound of each
// recorded step, and "Stop". Closing the window only hides it; recording goes on. Position, size and column
// factor live in section "KxRecordShowDialog".
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxListCtrl;
class KxRecordData;
class TaveroView;

class KxRecordShowDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30540;
    static constexpr int kListId = 30502;
    static constexpr int kUndoId = 30542;
    static constexpr int kRedoId = 30543;
    static constexpr int kSoundId = 30544;

    KxRecordShowDialog(KxRecordData& macro, TaveroView& view);
    ~KxRecordShowDialog() override;

    /// Shows the window with all rows rebuilt, the last one selected, and the buttons enabled as the recorder
    /// allows; the focus goes back to the view.
    void Refresh();
    int GetRowCount() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnUndo();
    void OnRedo();
    void OnSound();
    void ShowSoundText();

    KxRecordData& m_Macro;
    TaveroView& m_View;
    std::unique_ptr<KxListCtrl> m_pList;
};
