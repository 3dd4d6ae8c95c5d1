#pragma once
// KxNaumannDialog: "Naumann-Format" (dialog 6200), the entries of a Naumann point file (KxNaumannSettings): each
// fixed survey field a value or "#1" to "#9" for an info of the points, and the two offsets, shown with a sample
// name and the sample centre. When writing, the offsets offered are the whole millions of the centre of the
// project's points. The entries are kept in section "NaumannDialog". It answers the file's decision
// (KxNaumannDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "naumann/KxNaumannDecision.h"

class KxNaumannDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxNaumannDecision::kDialogId;
    enum : int
    {
        kSample = 6208,
        kHint = 6216,
        kXLabel = 6217,
        kYLabel = 6218,
        kXAdd = 6219,
        kYAdd = 6220,
    };
    /// The edit of an entry (6201 to 6207, 6209 to 6215).
    static int ControlOf(int entry);

    /// The dialog shows and edits `decision`, which must outlive it.
    KxNaumannDialog(KxNaumannDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSample();

    KxNaumannDecision& m_decision;
};
