/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction, if a QGuiApplication
 * existed at construction.
 */
#include "platform/KxWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kxw
{
WaitCursor::WaitCursor() : m_active(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_active)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}
} // namespace kxw
