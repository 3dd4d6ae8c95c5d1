#pragma once
// KxVermproFileDialog: "Verm/Pro speichern" (dialog 7460), the file and the position status (Lagestatus) written into
// the second head line of a Verm/Pro save, kept as STATUS in section "VermproFileDialog". It answers the file's
// decision (KxVermproDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "vermpro/KxVermproDecision.h"

class KxVermproFileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxVermproDecision::kDialogId;
    enum : int
    {
        kStatus = 7461,
        kFile = 7462,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxVermproFileDialog(KxVermproDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxVermproDecision& m_decision;
};
