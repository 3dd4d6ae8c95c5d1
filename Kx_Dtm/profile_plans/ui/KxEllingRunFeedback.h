#pragma once
// KxEllingRunFeedback: the feedback that the Elling wizard hands to its computation. Questions, notes and decisions
// go to the wizard's feedback (asked each time, so that a feedback set later is used); while a run is shown on the
// run page, progress goes there, the percentages of the computation taken into the page's range of the bar, and
// the page's answer (stop on Pause, Esc or "&Abbrechen") comes back. Outside a run progress is not shown.

#include "utilities/KxFeedback.h"

#include <functional>

class KxStepPage;

class KxEllingRunFeedback : public KxFeedback
{
public:
    /// The feedback that answers questions.
    using Target = std::function<KxFeedback&()>;

    explicit KxEllingRunFeedback(Target target) : m_target(std::move(target)) {}

    /// Progress goes to the page, 0..100 % into first .. first + range.
    void Begin(KxStepPage* page, double first, double range);
    void End() { m_page = nullptr; }

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

private:
    Target m_target;
    KxStepPage* m_page = nullptr;
    double m_first = 0.0;
    double m_range = 100.0;
};
