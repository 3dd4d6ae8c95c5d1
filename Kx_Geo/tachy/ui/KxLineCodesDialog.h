#pragma once
// KxLineCodesDialog: dialog 7055 "Liniencodes", the seven line codes used in the field (start, continuation,
// end, arc point, start and end of all, close) that the line joining by line codes reads
// (KxObjectTypes::GetLinecodes). They are kept in section "TachyLineLink" (the settings chain); OK saves them.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectTypes.h"

#include <QString>
#include <array>
#include <vector>

class KxLineCodesDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7055;
    /// The edits of the seven codes, in the order of KxObjectTypes::GetLinecodes.
    static constexpr int kFirstCodeId = 7055;
    static constexpr int kCodeCount = 7;
    static_assert(kCodeCount == KxObjectTypes::kLineCodeCount);

    explicit KxLineCodesDialog(kxw::Wnd* parent = nullptr);

    /// Shows the dialog; on OK `codes` becomes the seven codes entered and the result is 1, else 0 and `codes`
    /// stays as it was.
    static int Edit(std::vector<QString>& codes, kxw::Wnd* parent = nullptr);
    std::vector<QString> GetCodes() const { return {m_codes.begin(), m_codes.end()}; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    std::array<QString, kCodeCount> m_codes;
};
