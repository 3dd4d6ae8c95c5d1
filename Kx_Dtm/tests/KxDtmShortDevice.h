#pragma once
// KxDtmShortDevice: a device open for writing that takes at most `room` bytes, as a full disk does; what it took
// is counted.

#include <QIODevice>

#include <algorithm>

class KxDtmShortDevice : public QIODevice
{
public:
    explicit KxDtmShortDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 Written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        const qint64 taken = std::min(size, m_room - m_written);
        m_written += taken;
        return taken;
    }

private:
    qint64 m_room;
    qint64 m_written = 0;
};
