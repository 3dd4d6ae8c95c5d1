#pragma once
// KxPersistWatchFeedback: hands everything on to another feedback and notes whether anything reached it, so that
// a reading of the settings files that asked or wrote nothing can serve again in place of reading them once more.

#include "utilities/KxFeedback.h"

class KxPersistWatchFeedback : public KxFeedback
{
public:
    explicit KxPersistWatchFeedback(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return Heard().Progress(percent); }
    bool Progress(const QString& text) override { return Heard().Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return Heard().Ask(question); }
    void Note(const QString& module, const QString& text) override { Heard().Note(module, text); }
    void EndProgress() override { Heard().EndProgress(); }
    bool Decide(KxDecision& decision) override { return Heard().Decide(decision); }
    using KxFeedback::Ask;
    /// True once anything was handed on.
    bool Spoke() const { return m_spoke; }

private:
    KxFeedback& Heard()
    {
        m_spoke = true;
        return m_inner;
    }

    KxFeedback& m_inner;
    bool m_spoke = false;
};
