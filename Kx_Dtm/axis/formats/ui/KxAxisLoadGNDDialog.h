#pragma once
// KxAxisLoadGNDDialog (dialog 18070, "Achsen von GND-Edit (DB AG) laden"): the coordinate systems whose elements
// are loaded from a GND-Edit database (KxAxisGndDecision). "Dateiname" (18031, read only) shows the database,
// "Lagesystem" (18071) and "Höhensystem" (18072) list the systems of the database with their texts and select the
// remembered codes (section "AxisLoadGNDDialog", keys "LSYS", default "ER0", and "HSYS", default "R00"); a code
// that the database does not have gives way to its first system. OK takes the selected codes and remembers them.
// The resource registration makes it the dialog of the decision.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxAxisGndDecision;

class KxAxisLoadGNDDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18070;
    static constexpr int kFileName = 18031;
    static constexpr int kHorizontal = 18071;
    static constexpr int kHeight = 18072;

    explicit KxAxisLoadGNDDialog(KxAxisGndDecision& decision, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    /// Shows the dialog for the decision; true when confirmed (the codes then in the decision).
    static bool Decide(KxAxisGndDecision& decision);

private:
    KxAxisGndDecision& m_decision;
    QString m_horizontal = QStringLiteral("ER0");
    QString m_height = QStringLiteral("R00");
};
