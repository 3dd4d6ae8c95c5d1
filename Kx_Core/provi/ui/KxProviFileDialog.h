#pragma once
// KxProviFileDialog: "ProVI Punktformat" (dialog 6300), the layout of a ProVI file: the format line (fixed when
// reading or appending to a file that has one), a sample record under it, the info number (1 to 9) of each of the
// 13 info letters and the symbol prefix. The layout is kept in section "ProviFileDialog". It answers the file's
// decision (KxProviDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "provi/KxProviDecision.h"

#include <memory>

class KxListCtrl;

class KxProviFileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxProviDecision::kDialogId;
    enum : int
    {
        kFile = 6301,
        kRecord = 6302,
        kSpin = 6303,
        kFormat = 6304,
        kList = 6305,
        kPrefix = 6306,
        kSample = 6310,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxProviFileDialog(KxProviDecision& decision, kxw::Wnd* parent);
    ~KxProviFileDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void InsertRows();
    /// The info letters of the rows (with `feedback` checked), the format line and the prefix into the decision.
    bool TakeControls(KxFeedback* feedback);
    void ShowSample();

    KxProviDecision& m_decision;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bFilled = false;
};
