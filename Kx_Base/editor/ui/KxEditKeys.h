#pragma once
// KxEditKeys: the keyboard and editing commands of the editor window: typed characters, codes typed as digits with Alt,
// insert and overwrite, caret moves, line commands, deletion, undo and redo, marks and the go-to and tool dialogs, by
// their command ids. Owned by the window (KxEditCore::Keys); UI thread only.

class KxEditCore;

class KxEditKeys
{
public:
    explicit KxEditKeys(KxEditCore& core);
    ~KxEditKeys();
    KxEditKeys(const KxEditKeys&) = delete;
    KxEditKeys& operator=(const KxEditKeys&) = delete;

private:
    KxEditCore& m_core;
};
