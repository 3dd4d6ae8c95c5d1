#pragma once
// KxAlignDialog: the column alignment (dialog 2470, "Spalte ausrichten"): left, centred or right in the selected
// column, lengthening lines that end inside the column (centred and right only), only marked lines. Working and event
// mode as KxColumnToolDialog tells; settings "AlignDialog" ("ALIGN", "ONLY"); lengthening starts on every time.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxAlignEvent;

class KxAlignDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2470;
    static constexpr int kMarkedOnlyId = 2471;
    static constexpr int kLeftId = 2472;
    static constexpr int kCentreId = 2473;
    static constexpr int kRightId = 2474;
    static constexpr int kExtendId = 2475;
    static constexpr int kProgressId = 2476;

    /// Working mode on the editor (event null) or event mode on the event (editor null).
    KxAlignDialog(KxEditCore* editor, KxAlignEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    int m_nAlign = 0;      ///< "ALIGN": 0 left, 1 centred, 2 right
    int m_nExtend = 1;     ///< not stored
    int m_nMarkedOnly = 0; ///< "ONLY"

    KXW_DECLARE_MAP();

private:
    void OnAlignment(unsigned id);
    void TakeControls();
};
