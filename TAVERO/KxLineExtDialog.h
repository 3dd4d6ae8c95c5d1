#pragma once
// KxLineExtDialog: "Extend Lines" (30350): pads every shorter line of the entire file, the selected area or the
// marked lines with blanks up to a last column. Live on a view (the last column per range, at first the longest
// line of that range; section "LineExtDialog"; one undo step; the step recorded while a macro is recorded) or on
// a recorded step (help 999; OK writes the step).
//
// UI thread only.

#include "TaveroToolDialog.h"

#include <array>

class KxLiExtEvent;

class KxLineExtDialog : public TaveroToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30350;
    static constexpr int kEntireId = 30351;
    static constexpr int kSelectedId = 30352;
    static constexpr int kMarkedId = 30353;
    static constexpr int kColumnId = 30354;
    static constexpr int kSpinId = 30355;
    static constexpr int kProgressId = 30356;

    KxLineExtDialog(KxLiExtEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnRange(unsigned id);
    void OnColumnChange();
    void ShowColumn();

    int m_nRange = 0;
    std::int64_t m_Column = 80;
    /// The last column per range while the dialog is open (0: not known yet).
    std::array<std::int64_t, 3> m_Columns{};
};
