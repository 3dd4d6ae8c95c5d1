// KxEditFrame: the frame of an editor window.

#include "editor/ui/KxEditFrame.h"

#include "editor/ui/KxEditCore.h"

#include <QGridLayout>
#include <QScrollBar>

// The scroll bars are created even when the editor's flags hide them, so the editor can be given
// both in every case.
KxEditFrame::KxEditFrame(KxEditCore& editor) : m_editor(&editor)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* vertical = new QScrollBar(Qt::Vertical, this);
    auto* horizontal = new QScrollBar(Qt::Horizontal, this);
    editor.setParent(this);
    grid->addWidget(&editor, 0, 0);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 1, 0);
    vertical->setVisible(editor.m_bVScrollBar != 0);
    horizontal->setVisible(editor.m_bHScrollBar != 0);
    editor.SetScrollBars(horizontal, vertical);
    editor.show();
    setFocusProxy(&editor);
}

KxEditFrame::~KxEditFrame()
{
    Release();
}

void KxEditFrame::Release()
{
    // The pointer is null once the editor is destroyed, and the parent differs after an earlier
    // Release, so a second call does nothing.
    if (!m_editor || m_editor->parentWidget() != this) return;
    m_editor->SetScrollBars(nullptr, nullptr);
    m_editor->hide();
    // Without this the frame's destructor would delete the editor as its child.
    m_editor->setParent(nullptr);
}
