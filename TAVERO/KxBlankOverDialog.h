#pragma once
// KxBlankOverDialog: the blank-overwrite tool (dialog 30460 "Overwrite Blanks"): application range, mode
// (repeating character or the character above) and the character, typed or as "<#code>", with an up-down control
// over the codes 0 to 255. Live on a view it uses section "BlankOverDlg" ("SELTYPE", "OVERTYPE", "CHAR") and
// offers the ranges as the case dialog does; on a recorded event OK only writes the event. A text that is not
// exactly one character, and the blank, are refused with their messages.
//
// UI thread only.

#include "TaveroRangeDialog.h"

#include <cstdint>

class KxBOverEvent;


class KxBlankOverDialog : public TaveroRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 30460;
    static constexpr int kEntireId = 30461;
    static constexpr int kSelectedId = 30462;
    static constexpr int kMarkedId = 30463;
    static constexpr int kRepeatId = 30464;
    static constexpr int kFillId = 30465;
    static constexpr int kCharId = 30466;
    static constexpr int kSpinId = 30467;
    static constexpr int kProgressId = 30468;

    /// event null: live on the view (range 0, mode 0 and "0" before the settings); else the event's values.
    KxBlankOverDialog(KxBOverEvent* event, KxEditView* view, int live);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxBOverEvent& event) const;

    /// The character a typed text stands for (trailing blanks dropped, "<#code>" resolved); -1 unless exactly one.
    static int CharacterOf(const QString& text);

    int m_nRange = 0; ///< "SELTYPE"
    int m_nMode = 0;  ///< "OVERTYPE": 0 repeating character, 1 the character above
    QString m_Text = QStringLiteral("0"); ///< "CHAR"
    int m_nChar = '0';

    KXW_DECLARE_MAP();

private:
    void OnMode(unsigned id);
    void OnCharChanged();
    void OnSpin(kxw::NMHDR* header, kxw::LRESULT* result);

    KxBOverEvent* m_pEvent = nullptr;
    bool m_bInitialised = false;
};
