// KxTaskBar: running task, history and the two lists of the main frame's task bar.

#include "project/ui/KxTaskBar.h"

#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QCursor>
#include <QWidget>

KxTaskBar::KxTaskBar() = default;

KxTaskBar::~KxTaskBar() = default;

bool KxTaskBar::CreateTaskBar(kxw::Wnd* frame)
{
    if (!Create(frame, 0, kBarId)) return false;
    GetWidget()->setObjectName(QStringLiteral("TaskBar"));
    AdaptSize();
    AddBitmaps(Normal, kImages, kImageMask, QColor());
    AddBitmaps(Disabled, kDisabledImages, kImageMask, QColor());
    SetButtons({kAddFavourite, kRemoveFavourite, 0, kBack, kForward, kExecute});
    return true;
}

void KxTaskBar::SelectTask(unsigned id)
{
    if (id) m_lists[m_nMode].current = id;
}

void KxTaskBar::StartTask(unsigned id)
{
    if (m_bLocked) return;
    SelectTask(id);
    m_nRunningTask = id;
    if (QWidget* bar = GetWidget()) bar->setEnabled(false);
}

void KxTaskBar::CloseTask(unsigned id)
{
    if (!id || !m_nRunningTask || m_bLocked) return;
    TaskList& list = m_lists[m_nMode];
    list.pos = std::int64_t(list.history.size()) - 1;
    if (list.history.empty() || list.history.back() != id) {
        list.history.push_back(id);
        list.pos = std::int64_t(list.history.size()) - 1;
    }
    if (QWidget* bar = GetWidget()) bar->setEnabled(true);
    m_nRunningTask = 0;
}

void KxTaskBar::SwitchTaskBar(int mode)
{
    if (mode == m_nMode || mode < 0 || mode > 1) return;
    if (m_nRunningTask) CloseTask(m_nRunningTask);
    m_nMode = mode;
    TaskList& list = m_lists[m_nMode];
    const std::int64_t last = std::int64_t(list.history.size()) - 1;
    if (list.pos > last) list.pos = last;
    if (list.pos >= 0) SelectTask(list.history[size_t(list.pos)]);
}

void KxTaskBar::ExecuteTask()
{
    kxw::Wnd* frame = GetParent();
    const unsigned id = m_lists[m_nMode].current;
    if (!frame || m_nRunningTask || !id) return;
    frame->PostMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

void KxTaskBar::OnTaskBack()
{
    TaskList& list = m_lists[m_nMode];
    if (list.pos <= 0) return;
    --list.pos;
    SelectTask(list.history[size_t(list.pos)]);
}

void KxTaskBar::OnTaskFore()
{
    TaskList& list = m_lists[m_nMode];
    if (list.pos >= std::int64_t(list.history.size()) - 1) return;
    ++list.pos;
    SelectTask(list.history[size_t(list.pos)]);
}

QString KxTaskBar::GetIdleMessage() const
{
    const QWidget* bar = GetWidget();
    const unsigned id = m_lists[m_nMode].current;
    if (m_nRunningTask || !bar || id == kHelpCommand || !bar->rect().contains(bar->mapFromGlobal(QCursor::pos())))
        return QString();
    const QString text = kxframework::Text(id, QString());
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\t' && text[end] != u'\n')
        ++end;
    return text.left(end);
}
