#pragma once
// kxw::RecordingCursor: a cursor service for tests: SetPos only records (every call in Moves()),
// GetPos returns the last position set. Installs itself while it lives.

#include "platform/KxCursor.h"

#include <QList>

namespace kxw
{
class RecordingCursor : public Cursor
{
public:
    explicit RecordingCursor(QPoint start = QPoint(0, 0), bool install = true);
    ~RecordingCursor() override;

    QPoint GetPos() const override { return m_pos; }
    bool SetPos(QPoint screenPos) override;

    const QList<QPoint>& Moves() const { return m_moves; }
    void Clear() { m_moves.clear(); }

private:
    QPoint m_pos;
    QList<QPoint> m_moves;
    Cursor* m_previous = nullptr;
    bool m_installed = false;
};
} // namespace kxw
