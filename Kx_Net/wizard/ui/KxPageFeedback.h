#pragma once
// KxPageFeedback: the feedback a computing page of a wizard hands its computation. Progress goes to the page (its
// progress bar and status text; false once the user broke the computation off); questions, notes and decisions go
// to the feedback the wizard was given.
//
// UI thread only.

#include "utilities/KxFeedback.h"

class KxStepPage;

class KxPageFeedback : public KxFeedback
{
public:
    KxPageFeedback(KxFeedback& wizard, KxStepPage& page) : m_wizard(wizard), m_page(page) {}

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

private:
    KxFeedback& m_wizard;
    KxStepPage& m_page;
};
