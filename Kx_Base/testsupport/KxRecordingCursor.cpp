/*
 * Swaps itself in as the current cursor and keeps the previous one; the start position is not
 * recorded as a move.
 */
#include "testsupport/KxRecordingCursor.h"

namespace kxw
{
RecordingCursor::RecordingCursor(QPoint start, bool install) : m_pos(start)
{
    if (install)
    {
        m_previous = Cursor::SetCurrent(this);
        m_installed = true;
    }
}

RecordingCursor::~RecordingCursor()
{
    // If another cursor has been made current since, it stays.
    if (m_installed && &Cursor::Current() == this)
        Cursor::SetCurrent(m_previous);
}

bool RecordingCursor::SetPos(QPoint screenPos)
{
    m_pos = screenPos;
    m_moves.append(screenPos);
    return true;
}
} // namespace kxw
