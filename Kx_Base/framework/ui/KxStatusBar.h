#pragma once
// KxStatusBar: the status bar of the suite's main frames, with a lock on pane 0.
//
// Pane 0 is the message pane (it stretches); the other panes follow it at the right. The framework
// writes its menu prompts and the idle prompt into pane 0 as the bar's window text (WM_SETTEXT).
// While a long computation shows its text in pane 0 (SetPaneText with a non-empty text), the pane
// is locked and those window texts are ignored; SetPaneText with an empty text only unlocks it.
//
// Panes may carry indicator ids (SetIndicators): the string of a pane's id sizes the pane, and at idle time
// (WM_IDLEUPDATECMDUI) the bar asks its frame for each indicator's text through the update handler of that
// id, as the frames' tool bars do for their buttons.
//
// UI thread only.

#include "platform/KxWnd.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QMainWindow;

class KxStatusBar : public kxw::Wnd
{
public:
    static constexpr int kStatusBarId = 59393;  ///< the platform's status-bar id

    KxStatusBar();
    ~KxStatusBar() override;

    /// Creates the bar with `panes` panes (at least one) as the status bar of `window`, which is the
    /// widget of `frame`.
    bool CreateBar(kxw::Wnd* frame, QMainWindow* window, int panes);

    /// Pane 0: an empty text unlocks the pane and answers 1 without changing it; another text locks
    /// it and is set. Other panes: set without touching the lock. 1, or 0 for a pane that does not
    /// exist.
    int SetPaneText(int pane, QString text);
    QString GetPaneText(int pane) const;
    /// The pane's rectangle in the bar's client coordinates (empty for a pane that does not exist).
    QRect GetItemRect(int pane) const;
    int IsLocked() const { return m_bLocked; }

    /// The indicator id of each pane (0: none, pane 0 is usually none); a pane whose id has a string is
    /// as wide as that string at least.
    void SetIndicators(const QList<uint>& ids);
    uint GetItemID(int pane) const { return pane >= 0 && pane < m_ids.size() ? m_ids.at(pane) : 0; }
    /// Runs the update handlers of the indicators on `target`; a handler's text goes into the pane.
    void UpdatePanes(kxw::CmdTarget* target);

    KXW_DECLARE_MAP();

    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    /// The framework's window text for pane 0: ignored (0) while locked.
    kxw::LRESULT OnSetText(const QString& text);
    int SetText(int pane, const QString& text);
    void OnIdleUpdateCmdUI();

    int m_bLocked = 0;
    QList<QPointer<QLabel>> m_panes;
    QList<uint> m_ids;
};
