#pragma once
// KxSelCriterionDialog: the pattern of the modal selections by one criterion (object type, validity, time, role,
// station). "&Auswahl" (OK) marks every qualifying point, "A&bwahl" (10991) clears the marks of the qualifying
// points and is disabled while no point is selected. When a mark changed the dialog saves its settings (SaveChoice)
// and ends with OK; otherwise "nothing done" (module "CoorEdit") is shown and the dialog stays open.
//
// A derived dialog runs its selection in Apply (1 select, 0 deselect; the answer 1 when a mark changed, 0 when
// nothing changed, -1 when it stopped after its own message) and keeps its settings in SaveChoice.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxCoorBase;
class KxFeedback;

namespace kxw
{
class Dlg;
}

class KxSelCriterionDialog : public KxDialog
{
public:
    static constexpr int kDeselect = 10991;

    KxSelCriterionDialog(unsigned templateId, KxCoorBase& project, kxw::Wnd* parent);

    bool OnInitDialog() override;
    /// "&Auswahl".
    void OnOK() override;
    /// "A&bwahl".
    void OnDeselect();
    /// The feedback of the selection's questions: the dialog's own message boxes unless SetFeedback gives another.
    KxFeedback& Feedback();
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    KXW_DECLARE_MAP();

protected:
    virtual int Apply(int select) = 0;
    virtual void SaveChoice() { SaveINI(1); }
    /// The "A&bwahl" button follows the project's selection.
    void UpdateDeselect();
    /// Apply and its end: OK after a change, the message when nothing changed.
    void Run(int select);

    KxCoorBase& m_project;

private:
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
};

/// The template pieces every member shares: "&Auswahl" (default), "A&bwahl" and "Abbrechen" at the bottom.
namespace kxselcriterion
{
void AddButtons(kxw::Dlg& dialog);
}
