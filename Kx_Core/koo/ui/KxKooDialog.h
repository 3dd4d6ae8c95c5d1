#pragma once
// KxKooDialog: the four small dialogs of the KOO and KSD files that answer the file's decision (KxKooDecision):
// "KOO-Linien laden" (6500: KNÜPFER and the offsets to add), "KOO-Punkte speichern" / "KOO-Linien speichern"
// (6501: the offsets to subtract), "KOO-Punkte laden" (6502: the offsets to add) and "KSD-Linien laden" (6520:
// KNÜPFER shown as stored, not to be changed). The load dialogs keep JOINLINES in their sections; the offsets are
// not kept. There is no cancel button: closing the dialog otherwise refuses the file.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

class KxKooDecision;

class KxKooDialog : public KxDialog
{
public:
    enum : int
    {
        kJoinLines = 6501,
        kXOffset = 6502,
        kYOffset = 6503,
    };

    /// The dialog of the decision's kind; it shows and edits `decision`, which must outlive it.
    KxKooDialog(KxKooDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxKooDecision& m_decision;
};
