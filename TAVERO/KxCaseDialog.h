#pragma once
// KxCaseDialog: the upper/lower case tool (dialog 30420 "Upper and Lower Case"): application range and case. Live
// on a view it loads its values from section "CaseDlg" ("SELTYPE", "CASE"), offers only the ranges the view has
// (a stored entire file or an unavailable range gives way to marked lines, else the selected area), runs the tool
// on OK with its progress bar and abort question and saves its values. On a recorded event it shows the event's
// values with help id 999 and OK only writes them back.
//
// UI thread only.

#include "TaveroRangeDialog.h"

class KxCaseEvent;
class KxEditView;

class KxCaseDialog : public TaveroRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 30420;
    static constexpr int kEntireId = 30421;
    static constexpr int kSelectedId = 30422;
    static constexpr int kMarkedId = 30423;
    static constexpr int kUpperId = 30424;
    static constexpr int kLowerId = 30425;
    static constexpr int kProgressId = 30426;

    /// event null: live on the view; else the event's values (view may be null).
    KxCaseDialog(KxCaseEvent* event, KxEditView* view, int live);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxCaseEvent& event) const;

    int m_nRange = 0; ///< "SELTYPE": 0 entire file, 1 selected area, 2 marked lines
    int m_nCase = 0;  ///< "CASE": 0 upper, 1 lower

private:
    KxCaseEvent* m_pEvent = nullptr;
};
