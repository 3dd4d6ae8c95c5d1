#pragma once
// KxUnixDialog: "Unix Format" (30600): converts the line ends of the whole text between DOS/Windows (CR LF) and
// Unix (LF) and switches the view's line-end mode with them. Live on a view (one undo step, the count of lines
// reported, the step recorded while a macro is recorded) or on a recorded step (help 999; OK writes the step).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxEditView;
class KxUnixEvent;

class KxUnixDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30600;
    static constexpr int kToUnixId = 30601;
    static constexpr int kToDosId = 30602;
    static constexpr int kExplanationId = 30603;
    static constexpr int kProgressId = 30605;

    /// Without an event the direction follows the text's line-end mode.
    KxUnixDialog(KxUnixEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnDirection();

    KxEditView* m_pView = nullptr;
    KxFeedback& m_Feedback;
    int m_nDirection = 0;
};
