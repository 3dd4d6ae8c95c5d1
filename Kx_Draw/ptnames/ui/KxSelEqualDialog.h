#pragma once
// KxSelEqualDialog ("Selektiere gleichnamige Punkte", dialog 11150): adds the project's equally named points to its
// selection, or the points whose names occur in another open project that holds points (KxSelEqualNames). The
// options that cannot apply are disabled. Run modally by the project frame (command 34087); on OK the frame refreshes
// the views with mode 5. When nothing is selected anew, the nothing-done message shows and the dialog stays open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <vector>

class KxCoorBase;
class KxFeedback;

class KxSelEqualDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11150;
    enum : int
    {
        kThisProject = 11151,  ///< radio: compare the points of this project (choice 0)
        kOtherProject = 11152, ///< radio: compare with another project (choice 1)
        kProjects = 11153,     ///< combo box of the other projects
    };

    KxSelEqualDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxSelEqualDialog() override;

    /// The questions' feedback (the dialog's own QueryBoxes unless given).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// The open projects other than this one that hold points, in document order.
    std::vector<KxCoorBase*> OtherProjects() const;

    KxCoorBase* m_pBase;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    int m_choice = 0;
};
