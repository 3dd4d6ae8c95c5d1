#pragma once
// KxStoredSize: the size of a resizable dialog kept in its settings ("WIDTH" and "HEIGHT", client area in pixels):
// bound to the keys before the dialog's section is loaded, restored after the dialog's OnInitDialog (never below
// the least size its bands allow, the template's) and taken from the window before the settings are saved.
//
//     m_Size.Bind(*this);                            // constructor, before LoadINI(1, section)
//     if (const QSize size = m_Size.Restored(*this); size.isValid())
//         SetSize(size.width(), size.height());      // OnInitDialog, after KxDialog::OnInitDialog
//     m_Size.Remember(*this); SaveINI(1);            // OK
//
// UI thread only.

#include <QSize>

class KxDialog;

class KxStoredSize
{
public:
    /// Registers "WIDTH" and "HEIGHT" for the next section the dialog loads.
    void Bind(KxDialog& dialog);
    /// The size to give the dialog (at least its least size); invalid while none is stored.
    QSize Restored(const KxDialog& dialog) const;
    /// Takes the dialog's present size.
    void Remember(const KxDialog& dialog);

    int width = 0;
    int height = 0;
};
