#pragma once
// KxPeepholeDialog: "Neuer Durchblick", the modal dialog of the plan view's command 33084 that turns the one
// selected polyline of the frame sheet into the border of a new viewport: the sheet it shows (any sheet of the
// document except the frame and sheets holding viewports), the display of each layer in it and whether its border
// is shown and printed. OK adds the viewport with undo (KxDrawSheet::AddPeephole) and ends with IDOK; without a
// chosen sheet OK does nothing. No settings.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxListCtrl;

class KxPeepholeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12600;
    static constexpr unsigned kCommand = 33084;

    KxPeepholeDialog(KxDrawDoc* document, KxDrawSheet* frame, kxw::Wnd* parent);
    ~KxPeepholeDialog() override;

    /// The command 33084 on the frame sheet: the dialog run modally; 1 when a viewport was added.
    static int Run(KxDrawDoc* document, KxDrawSheet* frame, kxw::Wnd* parent);

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The sheet chosen on OK (null before).
    KxDrawSheet* GetTargetSheet() const { return m_pTarget; }

    bool OnInitDialog() override;
    void OnOK() override;
    KXW_DECLARE_MAP();

    void OnSheetChosen();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxDrawDoc* m_pDocument = nullptr;
    KxDrawSheet* m_pFrame = nullptr;
    KxDrawSheet* m_pTarget = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bBorder = 1;
};
