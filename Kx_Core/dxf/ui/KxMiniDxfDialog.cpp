// KxMiniDxfDialog: the name box that keeps its text a valid DXF name.

#include "dxf/ui/KxMiniDxfDialog.h"

#include "dxf/KxDXFfile.h"
#include "platform/KxIds.h"

#include <algorithm>

KXW_MAP(KxMiniDxfDialog, KxMiniDialog).onUpdateUI(IDOK, &KxMiniDxfDialog::OnUpdateNameUI);

KxMiniDxfDialog::KxMiniDxfDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent,
                                 int maxLength)
    : KxMiniDialog(position, promptId, value, parent, maxLength, nullptr)
{}

KxMiniDxfDialog::KxMiniDxfDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                                 int maxLength)
    : KxMiniDialog(position, prompt, value, parent, maxLength, nullptr)
{}

bool KxMiniDxfDialog::OnInitDialog()
{
    // Converted ahead of the base class, so that m_strValue, which OnUpdateNameUI compares
    // against, already holds a converted name when the first update arrives.
    m_strValue = KxDXFfile::ConvertName(m_strValue, nullptr, nullptr);
    const bool focus = KxMiniDialog::OnInitDialog();
    m_bReady = true;
    return focus;
}

void KxMiniDxfDialog::OnUpdateNameUI(kxw::CmdUI*)
{
    // Updates return here until OnInitDialog has finished, and again while SetText below replaces
    // the text, so a nested update does not start a second conversion.
    if (!m_bReady) return;
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    // The character before the caret is at position `start` (from 1), as the conversion counts.
    int caret = start;
    const QString converted = KxDXFfile::ConvertName(m_edit.GetText(), nullptr, &caret);
    if (converted == m_strValue) return;
    m_strValue = converted;
    m_bReady = false;
    m_edit.SetText(converted);
    // ConvertName gets the caret by pointer and may move it; the clamp keeps it inside the new
    // text: with 5 characters, 7 becomes 5 and -1 becomes 0.
    caret = std::clamp(caret, 0, static_cast<int>(converted.size()));
    m_edit.SetSel(caret, caret);
    m_bReady = true;
}
