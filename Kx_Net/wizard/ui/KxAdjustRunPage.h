#pragma once
// KxAdjustRunPage: the base of the computing pages of the adjustment wizard (adjustment, observations). The page
// has one action button whose label follows its state - "Start", "&Break" while computing, "&Next" after success -
// a progress bar and a progress text, and it is valid only after its computation succeeded: entering it through
// the wizard returns it to its start state.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxAdjustDialog;
class KxFeedback;

class KxAdjustRunPage : public KxStepPage
{
public:
    enum : unsigned
    {
        kStage = 27992,
        kProgress = 27995,
        kProgressText = 27997,
        kAction = 27998,
    };

    KxAdjustRunPage(KxAdjustDialog& wizard, unsigned templateId);

    /// The progress bar at the percentage (rounded), then the framework's message pump; 0 to break.
    int ShowProcess(double percent) override;
    /// The progress text, then the framework's message pump; 0 to break.
    int ShowProcess(const QString& text) override;
    /// Enter neither starts nor skips the computation.
    void OnOK() override;
    /// The action button: the abort question while computing, Next after success, else the computation.
    void OnStart();
    /// The page's validity flag in the wizard.
    bool IsPageValid() const;

protected:
    /// Runs the page's computation with the feedback that reports to this page; true on success.
    virtual bool Compute(KxFeedback& feedback) = 0;
    /// Checks the page's values before a start; false (message shown) when the page stays.
    virtual bool CheckStart() { return true; }
    /// The display while computing (the start-state controls hidden).
    virtual void ShowComputing();
    /// The display after success.
    virtual void ShowCompleted() = 0;
    /// The start state: validity flag cleared, button "Start".
    virtual void ResetPage();
    void SetPageValid(bool valid);
    void SetProgressShown(bool shown);

    KxAdjustDialog& m_wizard;
};
