/*
 * Retiring moves the dialog out of the running slot into a list that a zero-delay timer empties,
 * so Get returns null before the object is gone.
 */
#include "axis/ui/KxStationsSubTask.h"

#include "axis/ui/KxStationsDialog.h"

#include <QObject>
#include <QTimer>

KxStationsSubTask::KxStationsSubTask() = default;

KxStationsSubTask::~KxStationsSubTask() = default;

void KxStationsSubTask::Start(std::unique_ptr<KxStationsDialog> dialog)
{
    m_pDialog = std::move(dialog);
}

void KxStationsSubTask::Retire()
{
    if (!m_pDialog) return;
    m_ended.push_back(std::move(m_pDialog));
    if (!m_pReaper) m_pReaper = std::make_unique<QObject>();
    // The reaper is the call's context object, so a pending call lapses when this object is
    // destroyed.
    QTimer::singleShot(0, m_pReaper.get(), [this] { m_ended.clear(); });
}
