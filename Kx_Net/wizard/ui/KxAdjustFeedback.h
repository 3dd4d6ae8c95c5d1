#pragma once
// KxAdjustFeedback: the feedback a computing page of the adjustment wizard hands the engine. Progress goes to the
// page (its progress bar and text; false when the user broke the computation off); questions, notes and decisions
// go to the wizard's feedback, and before the data snooping asks whether to deweight an observation the wizard
// marks that observation in the view.

#include "utilities/KxFeedback.h"

class KxAdjustDialog;
class KxStepPage;

class KxAdjustFeedback : public KxFeedback
{
public:
    KxAdjustFeedback(KxAdjustDialog& wizard, KxStepPage& page) : m_wizard(wizard), m_page(page) {}

    bool Progress(double percent) override;
    bool Progress(const QString& text) override;
    std::int64_t Ask(const KxQuestion& question) override;
    void Note(const QString& module, const QString& text) override;
    bool Decide(KxDecision& decision) override;
    using KxFeedback::Ask;

private:
    KxAdjustDialog& m_wizard;
    KxStepPage& m_page;
};
