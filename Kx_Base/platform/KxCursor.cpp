/*
 * Positions come from one replaceable service: Current() falls back to a default object, and a
 * position SetPos only recorded is answered by GetPos until the platform pointer moves.
 */
#include "platform/KxCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kxw
{
namespace
{
Cursor* g_currentCursor = nullptr;

Cursor& DefaultCursor()
{
    // Made on first use and never deleted, so it stays usable while static objects are destroyed
    // at exit.
    static Cursor* cursor = new Cursor;
    return *cursor;
}

bool PlatformMovesPointer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

Cursor::Cursor() = default;

Cursor::~Cursor()
{
    if (g_currentCursor == this)
        g_currentCursor = nullptr;
}

QPoint Cursor::GetPos() const
{
    const QPoint platform = QCursor::pos();
    if (m_hasRecord && platform == m_platformAtRecord)
        return m_recorded; // the real pointer has not moved since the position was set
    m_hasRecord = false;
    return platform;
}

bool Cursor::SetPos(QPoint screenPos)
{
    if (PlatformMovesPointer())
    {
        QCursor::setPos(screenPos);
        m_hasRecord = false;
        return true;
    }
    m_recorded = screenPos;
    m_platformAtRecord = QCursor::pos();
    m_hasRecord = true;
    return true;
}

Cursor& Cursor::Current()
{
    return g_currentCursor ? *g_currentCursor : DefaultCursor();
}

Cursor* Cursor::SetCurrent(Cursor* cursor)
{
    // Read before the switch; with nothing installed it is the default object, never null.
    Cursor* previous = &Current();
    g_currentCursor = cursor;
    return previous;
}
} // namespace kxw
