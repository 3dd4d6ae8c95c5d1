/*
 * Passes progress to a tool dialog at a limited rate, with one clock for both kinds of report, so
 * a text just shown can hold back a percentage; questions and notes go on unthrottled.
 */
#include "editor/ui/KxEditReplaceProgress.h"

#include "framework/ui/KxDialog.h"

namespace KxEditReplaceProgressParts
{
constexpr qint64 kIntervalMs = 40;
} // namespace KxEditReplaceProgressParts

KxEditReplaceProgress::KxEditReplaceProgress(KxDialog& dialog, KxFeedback& messages)
    : m_dialog(dialog), m_messages(messages)
{}

bool KxEditReplaceProgress::Due()
{
    // A clock never started is invalid, which lets the first call through. After that 39 ms is too
    // early and 40 ms passes and restarts the clock.
    if (m_clock.isValid() && m_clock.elapsed() < KxEditReplaceProgressParts::kIntervalMs) return false;
    m_clock.start();
    return true;
}

bool KxEditReplaceProgress::Progress(double percent)
{
    if (!Due()) return m_dialog.GetContinueFlag() != 0;
    return m_dialog.ShowProcess(percent) != 0;
}

bool KxEditReplaceProgress::Progress(const QString& text)
{
    if (!Due()) return m_dialog.GetContinueFlag() != 0;
    return m_dialog.ShowProcess(text) != 0;
}

std::int64_t KxEditReplaceProgress::Ask(const KxQuestion& question)
{
    return m_messages.Ask(question);
}

void KxEditReplaceProgress::Note(const QString& module, const QString& text)
{
    m_messages.Note(module, text);
}
