#pragma once
// KxMiniDxfDialog: the one-line input box (KxMiniDialog) whose text stays a valid DXF table name while the user
// types: each update of OK converts the text (KxDXFfile::ConvertName) and, where that changes it, shows the
// converted text with the caret after the characters kept. The value starts converted too.
//
// UI thread only.

#include "framework/ui/KxMiniDialog.h"

class KxMiniDxfDialog : public KxMiniDialog
{
public:
    KxMiniDxfDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent, int maxLength = 0);
    KxMiniDxfDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                    int maxLength = 0);

    bool OnInitDialog() override;

private:
    void OnUpdateNameUI(kxw::CmdUI* ui);

    bool m_bReady = false;

    KXW_DECLARE_MAP();
};
