/*
 * Keeps one sink pointer for the whole program and hands it trace lines; both writers ask
 * IsTraceOn first, so without a sink nothing is called or formatted.
 */
#include "platform/KxTrace.h"

namespace kxw
{
namespace
{
TraceSink* g_traceSink = nullptr;
}

TraceSink* SetTraceSink(TraceSink* sink)
{
    TraceSink* previous = g_traceSink;
    g_traceSink = sink;
    return previous;
}

TraceSink* GetTraceSink()
{
    return g_traceSink;
}

bool IsTraceOn()
{
    return g_traceSink && g_traceSink->IsTraceOn();
}

void TraceLine(const QString& text)
{
    if (IsTraceOn()) g_traceSink->WriteTrace(text);
}

void TraceV(const QString& format, const QList<FormatArg>& args)
{
    if (IsTraceOn()) g_traceSink->WriteTrace(FormatV(format, args));
}
} // namespace kxw
