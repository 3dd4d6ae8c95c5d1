/*
 * Moves a pane's own folder box into a tool bar; both pointers are guarded, so SelectFolder does
 * nothing before AttachFolderBox has run.
 */
#include "KxDirBar.h"

#include "KxFileView.h"
#include "dirview/ui/KxDirPaneWidget.h"

#include <QComboBox>
#include <QScreen>

KxDirBar::KxDirBar(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    setIconSize(QSize(16, 16));
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

void KxDirBar::AttachFolderBox(KxFileView& view)
{
    m_pView = &view;
    m_pBox = view.GetPaneWidget()->GetFolderBox();
    // Points become pixels at 72 per inch: at 96 dpi, 260 points give 346.
    const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    m_pBox->setMinimumWidth(int(260 * dpi / 72));
    m_pBox->setMaximumWidth(int(260 * dpi / 72));
    addWidget(m_pBox);
}

void KxDirBar::SelectFolder()
{
    if (m_pView)
        m_pView->GetPaneWidget()->OpenDirBox();
}
