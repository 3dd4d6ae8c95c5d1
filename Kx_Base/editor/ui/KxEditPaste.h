#pragma once
// KxEditPaste: paste, undo and the replacement placeholders of the editor window.
// Owned by the window (KxEditCore::Pasting); UI thread only.

class KxEditCore;

class KxEditPaste
{
public:
    explicit KxEditPaste(KxEditCore& core);
    ~KxEditPaste();
    KxEditPaste(const KxEditPaste&) = delete;
    KxEditPaste& operator=(const KxEditPaste&) = delete;

private:
    KxEditCore& m_core;
};
