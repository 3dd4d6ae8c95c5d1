#pragma once
// KxDesyLoadDialog: "DESY-Daten -> B-Format" (dialog 6120), the conversion of a DESY file into the B file beside it:
// the height taken (maximum, spot or minimum; HEIGHT in section "SonarDialog"), the date of the start record and the
// first DESY line. OK converts; a failed conversion keeps the dialog open. It answers the file's decision
// (KxDesyDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "sonar/KxDesyDecision.h"

#include <memory>

class KxDateTimeCtrl;

class KxDesyLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxDesyDecision::kDialogId;
    enum : int
    {
        kMaximum = 6121,
        kSpot = 6122,
        kMinimum = 6123,
        kDate = 6124,
        kFirstLine = 6104,
        kSpin = 6105,
        kPath = 6125,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxDesyLoadDialog(KxDesyDecision& decision, kxw::Wnd* parent);
    ~KxDesyLoadDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxDateTimeCtrl* GetDateField() const { return m_pDate.get(); }

private:
    KxDesyDecision& m_decision;
    std::unique_ptr<KxDateTimeCtrl> m_pDate;
};
