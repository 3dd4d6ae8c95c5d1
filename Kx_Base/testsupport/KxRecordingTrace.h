#pragma once
// KxRecordingTrace: a trace sink for tests; it installs itself for its lifetime (kxw::SetTraceSink) and
// keeps the lines written (also those of worker threads).
//
//     KxRecordingTrace trace;
//     reader.Load(path);
//     EXPECT_TRUE(trace.Lines().contains(u"File.Open: a.KOR"));

#include "platform/KxTrace.h"

#include <QStringList>
#include <atomic>
#include <mutex>

class KxRecordingTrace : public kxw::TraceSink
{
public:
    KxRecordingTrace() : m_previous(kxw::SetTraceSink(this)) {}
    ~KxRecordingTrace() override { kxw::SetTraceSink(m_previous); }
    KxRecordingTrace(const KxRecordingTrace&) = delete;
    KxRecordingTrace& operator=(const KxRecordingTrace&) = delete;

    bool IsTraceOn() const override { return m_on; }
    void WriteTrace(const QString& text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.append(text);
    }

    /// Tracing off: callers skip their trace calls.
    void SetOn(bool on) { m_on = on; }
    QStringList Lines() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lines;
    }

private:
    kxw::TraceSink* m_previous;
    mutable std::mutex m_lock;
    QStringList m_lines;
    std::atomic<bool> m_on{true};
};
