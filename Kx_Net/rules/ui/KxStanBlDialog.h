#pragma once
// KxStanBlDialog (dialog 28220), "Weighting of GNSS Baselines": the weighting rule of GNSS baselines: the processing accuracies times a factor, or parameters, with the centring errors (KxNetRuleDialog).

#include "rules/ui/KxNetRuleDialog.h"

class KxStanBlDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28220;
    KxStanBlDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed);

protected:
    /// The factor with the processing accuracies, the four parameters with the parameters; the centring always.
    void EnableControls() override;
    /// The baselines have no test.
    QString ResultText() override { return QString(); }
};
