// KxStatusBar: panes as labels in a QStatusBar; the lock of pane 0.

#include "framework/ui/KxStatusBar.h"

#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

using namespace kxw;

namespace
{
/// A pane: as wide as its sizing text when there is room, narrower (its text cut) when the window is narrow, so
/// that the panes never widen the window.
class StatusPaneLabel : public QLabel
{
public:
    explicit StatusPaneLabel(QWidget* parent) : QLabel(parent) {}
    void SetPreferredWidth(int width)
    {
        m_width = width;
        // Tells the layout that the size hint has changed; otherwise the pane would keep its old
        // width.
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        const QSize text = QLabel::sizeHint();
        // The preferred width is a lower bound for the hint: with 60 set, a text of 45 asks for 60
        // and a text of 90 for 90.
        return QSize(std::max(m_width, text.width()), text.height());
    }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

private:
    int m_width = 0;
};
} // namespace

KxStatusBar::KxStatusBar() = default;

KxStatusBar::~KxStatusBar() = default;

bool KxStatusBar::CreateBar(kxw::Wnd* frame, QMainWindow* window, int panes)
{
    auto* bar = new QStatusBar;
    // Pane 0 exists even when no panes are asked for. It alone has a stretch factor and takes the
    // width the permanent panes leave over.
    for (int i = 0; i < std::max(1, panes); ++i) {
        auto* label = new StatusPaneLabel(bar);
        if (i == 0)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        m_panes.append(label);
    }
    // The main window takes ownership of the bar here. If Create fails afterwards, the pane list
    // is emptied, so that later calls find no pane and return 0 or empty values.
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
    // Paints at once instead of waiting for the event loop, so that a progress text shows even
    // while the UI thread is busy.
    m_panes.at(pane)->repaint();
    return 1;
}

// A text for pane 0 also locks it against WM_SETTEXT. An empty text only releases the lock: the
// old text stays visible until the next one arrives. The lock is tested in OnSetText, not in
// SetText, which is why the text can still be written here.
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

void KxStatusBar::SetIndicators(const QList<uint>& ids)
{
    m_ids = ids;
    for (int pane = 0; pane < m_panes.size() && pane < ids.size(); ++pane) {
        const QString sizing = ids.at(pane) ? kxw::StringTable::Load(ids.at(pane)) : QString();
        // The cast holds because CreateBar puts only StatusPaneLabel objects into the list. A
        // sizing text 50 pixels wide with margin 0 gives a pane of 56; id 0 or an empty string
        // leaves the width unchanged.
        if (auto* label = static_cast<StatusPaneLabel*>(m_panes.at(pane).data()); label && !sizing.isEmpty())
            label->SetPreferredWidth(label->fontMetrics().horizontalAdvance(sizing) + 2 * label->margin() + 6);
    }
}

void KxStatusBar::UpdatePanes(kxw::CmdTarget* target)
{
    if (!target || !GetWidget() || !GetWidget()->isVisible())
        return;
    for (int pane = 0; pane < m_panes.size() && pane < m_ids.size(); ++pane) {
        if (m_ids.at(pane) == 0)
            continue;
        kxw::TestCmdUI ui;  // records the handler's text; the pane's lock is left alone
        ui.m_nID = m_ids.at(pane);
        ui.m_pOther = this;
        ui.DoUpdate(target, false);
        // Since SetText repaints immediately, an unchanged text is skipped to avoid needless
        // painting at each idle update.
        if (ui.textSet && ui.text != GetPaneText(pane))
            SetText(pane, ui.text);
    }
}

void KxStatusBar::OnIdleUpdateCmdUI()
{
    // A parent that is no CmdTarget gives null, and UpdatePanes then does nothing.
    UpdatePanes(dynamic_cast<kxw::CmdTarget*>(GetParent()));
}

LRESULT KxStatusBar::OnSetText(const QString& text)
{
    if (m_bLocked)
        return 0;
    return SetText(0, text);
}

LRESULT KxStatusBar::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    // lParam must point to a QString, not to a character buffer, and is read during the call. A
    // zero lParam goes to the base class.
    if (message == kxm::WM_SETTEXT && lParam)
        return OnSetText(*reinterpret_cast<const QString*>(lParam));
    return Wnd::WindowProc(message, wParam, lParam);
}

KXW_MAP(KxStatusBar, kxw::Wnd)
    .on(kxm::WM_IDLEUPDATECMDUI, &KxStatusBar::OnIdleUpdateCmdUI);
