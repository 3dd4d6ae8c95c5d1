/*
 * Lays out two equally stretched text panes and serves callers by pane index; an index other than
 * 0 or 1 is ignored on writing and reads as an empty string.
 */
#include "NkStatusBar.h"

#include <QLabel>

NkStatusBar::NkStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (QLabel*& pane : m_pPanes) {
        pane = new QLabel(QStringLiteral(" "), this);
        pane->setTextInteractionFlags(Qt::NoTextInteraction);
        addWidget(pane, 1);
    }
}

void NkStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane == 0 || pane == 1)
        m_pPanes[pane]->setText(text);
}

QString NkStatusBar::GetPaneText(int pane) const
{
    return pane == 0 || pane == 1 ? m_pPanes[pane]->text() : QString();
}

void NkStatusBar::SetPaneWidths(int left, int right)
{
    // Negative widths are clamped to 0, so left = 3 gives 0.
    m_pPanes[0]->setFixedWidth(std::max(0, left - 4));
    m_pPanes[1]->setMinimumWidth(0);
    m_pPanes[1]->setMaximumWidth(std::max(0, right));
}
