#pragma once
// KxEditDialog: the base of the tool dialogs that work on the text of an editor window (inserting
// characters, column tools, reformatting). Modal, or modeless beside the editor: then the editor calls
// SelectionChanged and LineChanged while it is open, OK and Cancel destroy the window, and after the
// window is gone the dialog sends the editor message 1028 (wParam 0, lParam the dialog object) so that
// the editor deletes it when it is the tool dialog it keeps. OK and Cancel end the dialog directly: they
// neither exchange data nor ask about a running process. UI thread only.

#include "framework/ui/KxDialog.h"

class KxEditDialog : public KxDialog
{
public:
    /// A dialog on template `id` (also its help number) beside the editor window `parent`.
    KxEditDialog(unsigned id, kxw::Wnd* parent);
    ~KxEditDialog() override;

    /// The help number: the template number unless SetHelpID changed it.
    unsigned GetDialogID() const { return GetHelpID(); }
    int IsModeless() const { return m_bModeless; }

    /// The editor's selection has changed; nothing in the base class.
    virtual void SelectionChanged() {}
    /// The editor's current line (from 0) has changed; nothing in the base class.
    virtual void LineChanged(std::int64_t line) { (void)line; }

    void OnOK() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;

    /// Set by a derived dialog that is created modeless.
    int m_bModeless = 0;

private:
    kxw::Handle m_editor;
};
