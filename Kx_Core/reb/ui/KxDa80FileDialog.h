#pragma once
// KxDa80FileDialog: "DA 080 (WSV Punktdatei)" (dialog 6072), the office code and the seven info slots of a WSV
// point file (KxDa80Settings): each slot a fixed value or "#n" for attribute n of the points. When loading, the
// office code is the file's and cannot be changed. The texts are kept in section "Da80FileDialog". It answers the
// file's decision (KxDa80Decision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "reb/KxDa80Settings.h"

class KxDa80FileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6072;
    /// Control ids: the office code, then the slots in the order of KxDa80Settings.
    enum : int
    {
        kOffice = 6073,
        kDate1 = 6076,
        kPrec1 = 6077,
        kDate2 = 6078,
        kPrec2 = 6079,
        kMark = 6080,
        kUpdate = 6082,
        kRemark = 6081,
    };
    /// The control of a slot.
    static int ControlOf(int slot);

    KxDa80FileDialog(bool loading, const KxDa80Settings& settings, kxw::Wnd* parent);

    const KxDa80Settings& GetSettings() const { return m_settings; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool m_bLoading;
    KxDa80Settings m_settings;
};
