#pragma once
// KxRecordingTrace: a trace sink for tests; it installs itself for its lifetime (kxw::SetTraceSink) and
// keeps the lines written.
//
//     KxRecordingTrace trace;
//     reader.Load(path);
//     EXPECT_TRUE(trace.Lines().contains(u"File.Open: a.KOR"));

#include "platform/KxTrace.h"

#include <QStringList>

class KxRecordingTrace : public kxw::TraceSink
{
public:
    KxRecordingTrace() : m_previous(kxw::SetTraceSink(this)) {}
    ~KxRecordingTrace() override { kxw::SetTraceSink(m_previous); }
    KxRecordingTrace(const KxRecordingTrace&) = delete;
    KxRecordingTrace& operator=(const KxRecordingTrace&) = delete;

    bool IsTraceOn() const override { return m_on; }
    void WriteTrace(const QString& text) override { m_lines.append(text); }

    /// Tracing off: callers skip their trace calls.
    void SetOn(bool on) { m_on = on; }
    const QStringList& Lines() const { return m_lines; }

private:
    kxw::TraceSink* m_previous;
    QStringList m_lines;
    bool m_on = true;
};
