#pragma once
// KxEditClipboard: the clipboard transfer of the editor window: copy and cut of the selection, the copy for a
// spreadsheet, the appending variants, the copy of the marked lines and the clipboard text itself. Owned by the window
// (KxEditCore::Clipboard); UI thread only.

class KxEditCore;

class KxEditClipboard
{
public:
    explicit KxEditClipboard(KxEditCore& core);
    ~KxEditClipboard();
    KxEditClipboard(const KxEditClipboard&) = delete;
    KxEditClipboard& operator=(const KxEditClipboard&) = delete;

private:
    KxEditCore& m_core;
};
