#pragma once
// kxw::Trace: the suite's trace log, reached without the application object.
//
// The program installs one sink (KxWinApp installs itself, tests a recording or silent one); trace calls
// anywhere below the application go here. Nothing is formatted while no sink is installed or the sink
// is off, so a trace call costs one test when tracing is off:
//
//     kxw::Trace(QStringLiteral("File.Open: %s"), path);
//
// Threads: the sink is set and written from the UI thread.

#include "platform/KxFormat.h"

#include <QList>
#include <QString>

namespace kxw
{
/// Receives the formatted trace lines.
class TraceSink
{
public:
    virtual ~TraceSink() = default;
    /// True while lines are written; false lets callers skip the formatting.
    virtual bool IsTraceOn() const = 0;
    /// Writes one formatted line.
    virtual void WriteTrace(const QString& text) = 0;
};

/// Installs the sink (null: none); answers the previous one. The caller keeps ownership.
TraceSink* SetTraceSink(TraceSink* sink);
/// The installed sink, or null.
TraceSink* GetTraceSink();
/// True while a sink is installed and on.
bool IsTraceOn();
/// Writes an already formatted line, when tracing is on.
void TraceLine(const QString& text);
/// Formats with an argument list (kxw::FormatV) and writes, when tracing is on.
void TraceV(const QString& format, const QList<FormatArg>& args);

/// Formats like CString::Format (kxw::Format) and writes one line, when tracing is on.
template <class... A> void Trace(const QString& format, const A&... args)
{
    if (IsTraceOn()) TraceLine(Format(format, args...));
}

/// Installs a sink for the life of the object and restores the previous one (tests).
class ScopedTraceSink
{
public:
    explicit ScopedTraceSink(TraceSink* sink) : m_previous(SetTraceSink(sink)) {}
    ~ScopedTraceSink() { SetTraceSink(m_previous); }
    ScopedTraceSink(const ScopedTraceSink&) = delete;
    ScopedTraceSink& operator=(const ScopedTraceSink&) = delete;

private:
    TraceSink* m_previous;
};
} // namespace kxw
