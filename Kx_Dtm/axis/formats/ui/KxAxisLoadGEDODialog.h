#pragma once
// KxAxisLoadGEDODialog (dialog 18035, "Achse im GEDO-Format laden"): the name of an alignment read from a Trimble
// GEDO pair (KxAxisGedoDecision). One edit "&Name der Achse" (18031, at most 16 characters) pre-filled with the
// proposed name; OK takes it only when it is a valid alignment name (KxAxis::CheckName, which tells 16046), else
// the dialog stays open. The resource registration makes it the dialog of the decision.

#include "framework/ui/KxDialog.h"

class KxAxisGedoDecision;

class KxAxisLoadGEDODialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18035;
    static constexpr int kName = 18031;

    explicit KxAxisLoadGEDODialog(KxAxisGedoDecision& decision, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    /// Shows the dialog for the decision; true when confirmed (the name then in the decision).
    static bool Decide(KxAxisGedoDecision& decision);

private:
    KxAxisGedoDecision& m_decision;
};
