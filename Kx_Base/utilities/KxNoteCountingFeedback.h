#pragma once
// KxNoteCountingFeedback: hands everything on to another feedback and counts the notes written on the way, so that
// a run can close with a warning when it wrote any.

#include "utilities/KxFeedback.h"

class KxNoteCountingFeedback : public KxFeedback
{
public:
    explicit KxNoteCountingFeedback(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override
    {
        ++m_notes;
        m_inner.Note(module, text);
    }
    void EndProgress() override { m_inner.EndProgress(); }
    bool Decide(KxDecision& decision) override { return m_inner.Decide(decision); }
    using KxFeedback::Ask;
    int Notes() const { return m_notes; }

private:
    KxFeedback& m_inner;
    int m_notes = 0;
};
