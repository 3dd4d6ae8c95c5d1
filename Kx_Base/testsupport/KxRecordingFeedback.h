#pragma once
// KxRecordingFeedback: the feedback a test hands a computation. It records every progress value, progress
// text, question, decision and note, answers questions from a script (in order; then a fixed answer) and stops the
// work at a chosen progress call.
//
//     KxRecordingFeedback feedback;
//     feedback.AnswerNext(1);                 // the first question: first button
//     feedback.StopAtProgress(3);             // the third progress call answers false
//     core.TriangulateAll(0, feedback, 0.0, 1);
//     EXPECT_EQ(feedback.Questions().size(), 1);

#include "utilities/KxFeedback.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class KxRecordingFeedback : public KxFeedback
{
public:
    /// One recorded question: the question and the answer given.
    struct Asked
    {
        KxQuestion question;
        std::int64_t answer;
    };

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    void EndProgress() override { ++m_ends; }
    /// Records the decision's dialog id and text; answers through the function set by DecideWith (without
    /// one the decision keeps its answer, false).
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

    /// The function that takes the decisions (it fills in the answer and says whether it confirmed).
    void DecideWith(std::function<bool(KxDecision&)> decide) { m_decide = std::move(decide); }
    /// The decisions as "dialog id: text", in order.
    const QStringList& Decisions() const { return m_decisions; }

    /// Queues the answer of the next unanswered question.
    void AnswerNext(std::int64_t answer) { m_answers.push_back(answer); }
    /// The answer once the queue is empty (default 2, a box closed).
    void SetDefaultAnswer(std::int64_t answer) { m_defaultAnswer = answer; }
    /// The n-th progress call (1-based, values and texts counted together) and every later one answer false.
    void StopAtProgress(int call) { m_stopAt = call; }

    const QList<double>& Percents() const { return m_percents; }
    const QStringList& Texts() const { return m_texts; }
    const QList<Asked>& Questions() const { return m_questions; }
    /// The notes as "module: text".
    const QStringList& Notes() const { return m_notes; }
    /// The messages of the questions asked (KxQuestion::Message), in order.
    QStringList Messages() const;
    /// How often the work said its progress is over.
    int EndProgressCalls() const { return m_ends; }

private:
    bool NextProgress();

    QList<double> m_percents;
    QStringList m_texts;
    QList<Asked> m_questions;
    QStringList m_notes;
    QStringList m_decisions;
    std::function<bool(KxDecision&)> m_decide;
    std::deque<std::int64_t> m_answers;
    std::int64_t m_defaultAnswer = 2;
    int m_progressCalls = 0;
    int m_stopAt = 0;
    int m_ends = 0;
};
