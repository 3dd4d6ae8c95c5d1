#pragma once
// KxAccessValidDialog: "Wertigkeit der Koordinaten" (dialog 6810), asked before a write into an Access table when the
// validity settings would leave points out: one check box for the points left out by position ("Hz"), one for those
// left out by height ("Vt"), each with its count and hidden when the count is below 1, both unchecked at first. OK
// takes them as the answers; any other end abandons the write. It answers the file's decision
// (KxAccessValidDecision).
//
// UI thread only.

#include "access/KxAccessValidDecision.h"
#include "framework/ui/KxDialog.h"

class KxAccessValidDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxAccessValidDecision::kDialogId;
    enum : int
    {
        kPosition = 6811,
        kHeight = 6812,
    };

    /// The dialog shows and answers `decision`, which must outlive it.
    KxAccessValidDialog(KxAccessValidDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// The check box's text with the count, or the box hidden for a count below 1.
    void ShowCount(int id, long long count, unsigned text);

    KxAccessValidDecision& m_decision;
};
