#pragma once
// KxZeroRemoveDialog: "Leading Zeros" (30640) on the selected column: the zeros in front of each value become
// blanks, or the blanks in front of it zeros, optionally on the marked lines only. Live on a view (settings of
// section "ZeroRemoveDialog", one undo step, the step recorded while a macro is recorded) or on a recorded step
// (help 999; OK writes the step).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxEditView;
class KxZeroEvent;

class KxZeroRemoveDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30640;
    static constexpr int kMarkedOnlyId = 30641;
    static constexpr int kRemoveId = 30642;
    static constexpr int kInsertId = 30643;
    static constexpr int kProgressId = 30644;

    /// Live exactly when no event is given.
    KxZeroRemoveDialog(KxZeroEvent* event, KxEditView* view, kxw::Wnd* parent);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void TakeControls();

    KxEditView* m_pView = nullptr;
    int m_nMarkedOnly = 0;
    int m_nTask = 0;
};
