// KxStatusBar: panes as labels in a QStatusBar; the lock of pane 0.

#include "framework/ui/KxStatusBar.h"

#include "platform/KxMessages.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

using namespace kxw;

KxStatusBar::KxStatusBar() = default;

KxStatusBar::~KxStatusBar() = default;

bool KxStatusBar::CreateBar(kxw::Wnd* frame, QMainWindow* window, int panes)
{
    auto* bar = new QStatusBar;
    for (int i = 0; i < std::max(1, panes); ++i) {
        auto* label = new QLabel(bar);
        if (i == 0)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        m_panes.append(label);
    }
    window->setStatusBar(bar);
    if (!Create(bar, frame, kStatusBarId)) {
        m_panes.clear();
        return false;
    }
    return true;
}

int KxStatusBar::SetText(int pane, const QString& text)
{
    if (pane < 0 || pane >= m_panes.size() || !m_panes.at(pane))
        return 0;
    m_panes.at(pane)->setText(text);
    m_panes.at(pane)->repaint();
    return 1;
}

int KxStatusBar::SetPaneText(int pane, QString text)
{
    if (pane == 0) {
        m_bLocked = text.isEmpty() ? 0 : 1;
        if (!m_bLocked)
            return 1;
    }
    return SetText(pane, text);
}

QString KxStatusBar::GetPaneText(int pane) const
{
    return pane >= 0 && pane < m_panes.size() && m_panes.at(pane) ? m_panes.at(pane)->text() : QString();
}

QRect KxStatusBar::GetItemRect(int pane) const
{
    return pane >= 0 && pane < m_panes.size() && m_panes.at(pane) ? m_panes.at(pane)->geometry() : QRect();
}

LRESULT KxStatusBar::OnSetText(const QString& text)
{
    if (m_bLocked)
        return 0;
    return SetText(0, text);
}

LRESULT KxStatusBar::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    if (message == kxm::WM_SETTEXT && lParam)
        return OnSetText(*reinterpret_cast<const QString*>(lParam));
    return Wnd::WindowProc(message, wParam, lParam);
}
