#pragma once
// KxVermesnDialog: "Verm.esn-Format" (dialog 7200), the element assignment of a Verm.esn file: one list row per
// system item (point name, object code, attributes) with the Verm.esn element that feeds it, the element chosen in
// the drop-down below the list, the key file switched on or off (reading only), and a preview of one record of the
// file (reading) or one point of the store (writing). The assignment is kept in section "VermesnDialog". It answers
// the file's decision (KxVermesnDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectType.h"
#include "vermesn/KxVermesnDecision.h"

#include <memory>

class KxListCtrl;

class KxVermesnDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxVermesnDecision::kDialogId;
    enum : int
    {
        kFile = 7202,
        kApplyKey = 7203,
        kRecord = 7204,
        kSpin = 7205,
        kEast = 7207,
        kNorth = 7209,
        kHeight = 7211,
        kList = 7212,
        kElement = 7213,
        kItem = 7215,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxVermesnDialog(KxVermesnDecision& decision, kxw::Wnd* parent);
    ~KxVermesnDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    void InsertRows();
    void OnListNotify(kxw::WPARAM click, kxw::LPARAM);
    void OnElementChanged();
    void ShowRecord();
    void ShowValues(const QString& name, double x, double y, double z, std::uint32_t validity,
                    const tag_OBJINFO& info);
    QString ItemName(int row) const;

    KxVermesnDecision& m_decision;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bFilled = false;
};
