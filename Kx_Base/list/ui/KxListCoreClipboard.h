#pragma once
// KxListCoreClipboard: the list's own clipboard of whole rows (cut, copy and paste through the undo memory)
// and the list as tab-separated text on the system clipboard. It holds copies of the rows copied last. A family
// base of KxListCore: the list owns it and is reached through m_list.

#include <vector>

class KxListCore;
struct tagITEMDESC;

class KxListCoreClipboard
{
public:
    explicit KxListCoreClipboard(KxListCore& list);
    ~KxListCoreClipboard();
    KxListCoreClipboard(const KxListCoreClipboard&) = delete;
    KxListCoreClipboard& operator=(const KxListCoreClipboard&) = delete;

protected:
    friend class KxListCoreDrop;

    void EditCopy();
    void EditCut();
    /// Inserts copies of the clipboard's rows at row (negative: the current row, else appended).
    void EditPaste(int row);
    int CanPaste() const;
    void EmptyClipboard();
    /// The rows (all, or the selected ones when two or more are) as tab-separated lines on the system
    /// clipboard, decimal points of number cells in the user's locale.
    void ListToClipboard();

private:
    KxListCore& m_list;
    std::vector<tagITEMDESC> m_Clipboard;
};
