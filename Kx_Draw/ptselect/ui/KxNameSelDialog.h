#pragma once
// KxNameSelDialog ("Punktauswahl nach Namen", dialog 11161): selects the points named in one line of text
// (KxNameEntryDialog). Started by the task function "SelectPoints" (command 34090 "&Nach Name...") with the
// task id 34090; it ends after a selection that marked at least one point. Settings: section
// "SelectByNameDialog" (the position only).
//
// UI thread only.

#include "ptselect/ui/KxNameEntryDialog.h"

class KxFeedback;

class KxNameSelDialog : public KxNameEntryDialog
{
public:
    static constexpr unsigned kTemplateId = 11161;

    KxNameSelDialog(KxCoorBase* project, kxw::Wnd* owner);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The feedback of the "nothing done" message (null: the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    /// Marks (select 1) or unmarks (0) the named points; the number of marks changed, 0 after the message that
    /// nothing was done (module "NameDlg").
    static std::int64_t MarkNamed(KxCoorBase& project, const std::vector<std::int64_t>& indices, int select,
                                  KxFeedback& feedback);

    KXW_DECLARE_MAP();

protected:
    /// For the derived dialog: the base without its window.
    KxNameSelDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* owner);
    KxFeedback& Feedback();

private:
    KxFeedback* m_pFeedback = nullptr;
};
