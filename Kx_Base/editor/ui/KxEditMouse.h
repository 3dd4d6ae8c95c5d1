#pragma once
// KxEditMouse: what the mouse does in the editor window: clicks and drags in the text, the margin and the ruler, the
// double click, the wheel and the context menus. Owned by the window (KxEditCore::Mouse); UI thread only.

class KxEditCore;

class KxEditMouse
{
public:
    explicit KxEditMouse(KxEditCore& core);
    ~KxEditMouse();
    KxEditMouse(const KxEditMouse&) = delete;
    KxEditMouse& operator=(const KxEditMouse&) = delete;

private:
    KxEditCore& m_core;
};
