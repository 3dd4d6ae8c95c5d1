#pragma once
// KxTabToBlankDialog: "Tab / Blank Replacement" (30480): tabs to blanks on every tab width columns or on the
// view's own tab positions, or runs of blanks to tabs, in the entire file, the selected area or the marked lines.
// Always on an event (the view command makes one with the view's tab positions and the editor's tab width); live
// it runs the tool in one undo step (section "TabToBlankDlg"), otherwise OK writes the step (help 999).
//
// UI thread only.

#include "TaveroToolDialog.h"

#include <vector>

class KxTaBlaEvent;

class KxTabToBlankDialog : public TaveroToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30480;
    static constexpr int kEntireId = 30481;
    static constexpr int kSelectedId = 30482;
    static constexpr int kMarkedId = 30483;
    static constexpr int kToBlanksId = 30484;
    static constexpr int kToTabsId = 30485;
    static constexpr int kWidthId = 30486;
    static constexpr int kSpinId = 30487;
    static constexpr int kHintId = 30488;
    static constexpr int kProgressId = 30489;
    static constexpr int kUseTabsId = 30490;

    /// live: the dialog runs the tool on the view; else it edits the event.
    KxTabToBlankDialog(KxTaBlaEvent& event, KxEditView* view, bool live, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void Renew();
    void TakeControls();
    /// The three columns (counted from 1) the hint names.
    std::vector<std::int64_t> HintColumns() const;

    int m_nRange = 0;
    int m_nTask = 0;
    int m_nWidth = 0;
    int m_nUse = 0;
    std::vector<std::int64_t> m_Positions;
};
