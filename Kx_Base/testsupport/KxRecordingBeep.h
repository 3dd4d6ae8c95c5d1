#pragma once
// kxw::RecordingBeep: a sound service for tests: records every MessageBeep type (and tones as
// frequency), makes no sound. Installs itself while it lives.

#include "platform/KxBeep.h"

#include <QList>

namespace kxw
{
class RecordingBeep : public Beep
{
public:
    explicit RecordingBeep(bool install = true);
    ~RecordingBeep() override;

    void MessageBeep(unsigned type) override { m_types.append(type); }
    void Tone(unsigned frequencyHz, unsigned durationMs) override
    {
        m_tones.append(frequencyHz);
        (void)durationMs;
    }

    const QList<unsigned>& Types() const { return m_types; }
    const QList<unsigned>& Tones() const { return m_tones; }
    int Count() const { return int(m_types.size() + m_tones.size()); }
    void Clear()
    {
        m_types.clear();
        m_tones.clear();
    }

private:
    QList<unsigned> m_types;
    QList<unsigned> m_tones;
    Beep* m_previous = nullptr;
    bool m_installed = false;
};
} // namespace kxw
