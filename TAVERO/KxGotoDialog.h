#pragma once
// KxGotoDialog: "Goto Line / Column" (30750): a line and a column shown counted from 1, each absolute or relative
// to the caret. Live it moves the caret (section "GotoDialog"), otherwise OK writes the step (help 999).
//
// UI thread only.

#include "TaveroToolDialog.h"

class KxGotoEvent;

class KxGotoDialog : public TaveroToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30750;
    static constexpr int kLineId = 30751;
    static constexpr int kColumnId = 30752;
    static constexpr int kLineRelativeId = 30753;
    static constexpr int kColumnRelativeId = 30754;

    KxGotoDialog(KxGotoEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    qint64 m_Line = 1;
    qint64 m_Column = 1;
    int m_nLineRelative = 0;
    int m_nColumnRelative = 0;
};
