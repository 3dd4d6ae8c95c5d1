#pragma once
// KxSetMouseDialog: the mouse pointer options (dialog 1799, "Mauszeiger"): whether dialogs put the mouse
// pointer onto their default button. One value, "AUTO" of section "MouseOptions" in the user's settings
// (default 1). Built without being shown it only reads the value (KxWinApp::GetMouseOption); shown modally
// it stores the check on OK (KxWinApp::SetMouseOptions). UI thread only.

#include "framework/ui/KxDialog.h"

class KxSetMouseDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1799;
    static constexpr int kAutoId = 1734;

    /// Loads "AUTO" from "MouseOptions" (user scope); a missing key keeps 1.
    explicit KxSetMouseDialog(kxw::Wnd* parent = nullptr);

    /// 1: dialogs jump to their default button.
    int m_nAuto = 1;

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Reads the check, stores it and ends with IDOK.
    void OnOK() override;
};
