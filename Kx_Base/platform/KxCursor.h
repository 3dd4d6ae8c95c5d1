#pragma once
// kxw::Cursor: the mouse pointer position (GetCursorPos/SetCursorPos). The default moves the real
// pointer where the platform allows it (X11) and otherwise only records the position, which
// GetPos then returns until the real pointer moves. Tests install a kxw::RecordingCursor.

#include <QPoint>

namespace kxw
{
class Cursor
{
public:
    Cursor();
    virtual ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    virtual QPoint GetPos() const;
    /// Returns whether the pointer was moved or recorded.
    virtual bool SetPos(QPoint screenPos);

    /// The cursor service in use.
    static Cursor& Current();
    /// Installs a service (null: the default); returns the previous one.
    static Cursor* SetCurrent(Cursor* cursor);

    /// Shortcuts for Current().
    static QPoint GetCursorPos() { return Current().GetPos(); }
    static bool SetCursorPos(int x, int y) { return Current().SetPos(QPoint(x, y)); }

private:
    mutable QPoint m_recorded;
    mutable QPoint m_platformAtRecord;
    mutable bool m_hasRecord = false;
};
} // namespace kxw
