#pragma once
// KxLineInfoDialog (dialog 16270), "DGM Linie": the kind of one model line - "&Linie ist Grenze:" with the border
// kind "&Außengrenze" or "Aus&sparung" (enabled only while the line is a border), "&Bruchkante", and "Sichtbar"
// shown disabled. The caption names the line's points. A change of the border asks first ("LineDlg"), since a
// border changed this way can break the model; only "&Ja" confirms.

#include "framework/ui/KxDialog.h"

#include <cstdint>

class KxDtmLineInfoDecision;

class KxLineInfoDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16270;
    static constexpr int kBorder = 16271;
    static constexpr int kOuterBorder = 16272;
    static constexpr int kHole = 16273;
    static constexpr int kBreakline = 16274;
    static constexpr int kVisible = 16275;

    KxLineInfoDialog(const KxDtmLineInfoDecision& decision, kxw::Wnd* parent);

    /// The new info word after OK.
    std::int64_t NewInfo() const { return m_newInfo; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the border kinds while the line is a border.
    void OnBorder();

private:
    const KxDtmLineInfoDecision& m_decision;
    std::int64_t m_newInfo;
    int m_border = 0;
    int m_kind = 0;
    int m_breakline = 0;
    int m_visible = 0;

    KXW_DECLARE_MAP();
};
