#pragma once
// KxStanRiDialog (dialog 28180), "Weighting of Directions": the weighting rule of horizontal directions, a constant
// part and a distance-dependent part (KxNetRuleDialog). The small combo 28183 shows the distance part as an angle
// at 1 km or as the centring error in mm (MODE); the stored value is always the angle. The test shows the standard
// error and the lateral deviation (28186) at the test distance.

#include "rules/ui/KxNetRuleDialog.h"

class KxStanRiDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28180;
    static constexpr int kDistancePart = 28172;
    static constexpr int kModeCombo = 28183;
    static constexpr int kLateral = 28186;
    KxStanRiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed);

    bool OnInitDialog() override;
    /// The distance part turned into the chosen form; a part that is no number is refused and keeps its form.
    void OnSelectMode();

    KXW_DECLARE_MAP();

protected:
    double TestSigma(double length, long long mode) override;
    QString ResultText() override;
    void TakeFields() override;
    void ReturnFields() override;

private:
    /// The distance part's text in the form (0 angle at 1 km, else the centring error) from the other form.
    static QString Converted(const QString& text, int toForm);
    void ShowModeLabel();
};
