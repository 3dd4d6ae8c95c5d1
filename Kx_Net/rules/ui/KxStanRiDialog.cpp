/*
 * Edits the direction rule, whose second parameter can be shown as an angle or as a centring
 * value. While the window is open m_rule.texts[1] holds the form shown, but calculating,
 * validating and storing need the angle. TakeFields and ReturnFields therefore convert it there
 * and back, and m_rule.mode must always agree with the text.
 */
#include "rules/ui/KxStanRiDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "rules/KxNetRuleSigma.h"
#include "rules/KxNetRuleTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

KXW_MAP(KxStanRiDialog, KxNetRuleDialog)
    .onControl(kxm::CBN_SELCHANGE, KxStanRiDialog::kModeCombo, &KxStanRiDialog::OnSelectMode);

KxStanRiDialog::KxStanRiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kDirections, position, parent, observed)
{}

// A non-zero toForm turns an angle into a centring value, 0 does the reverse. The result is
// formatted text, so each conversion may round the number.
QString KxStanRiDialog::Converted(const QString& text, int toForm)
{
    const int unit = KxNetWeightRule::AngleUnit();
    const double value = GetDouble(text.trimmed());
    if (toForm != 0) return FormatDouble(KxNetWeightRule::AngleToCentring(value, unit), KxNetWeightRule::Decimals(2, 3));
    return FormatDouble(KxNetWeightRule::CentringToAngle(value, unit), KxNetWeightRule::Decimals(3, 2));
}

bool KxStanRiDialog::OnInitDialog()
{
    // Loading has to come first, so that the text is converted before the base class fills the
    // fields. The base then finds the rule loaded and leaves it alone.
    LoadRule();
    if (m_rule.mode != 0) m_rule.texts[1] = Converted(m_rule.texts[1], 1);
    KxNetRuleDialog::OnInitDialog();
    const bool gon = KxNetWeightRule::AngleUnit() == 2;
    SetDlgItemText(28181, kxnetrules::Text(gon ? 28183 : 28184));
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) {
        // The same texts serve as the field's label, where the ampersand marks the access key; a
        // list entry would not need it.
        combo->AddString(RemoveAmpersAnd(kxnetrules::Text(gon ? 28185 : 28186)));
        combo->AddString(RemoveAmpersAnd(kxnetrules::Text(28187)));
        combo->SetCurSel(m_rule.mode != 0 ? 1 : 0);
    }
    ShowModeLabel();
    return true;
}

void KxStanRiDialog::ShowModeLabel()
{
    const bool gon = KxNetWeightRule::AngleUnit() == 2;
    SetDlgItemText(28182, kxnetrules::Text(m_rule.mode != 0 ? 28187 : (gon ? 28185 : 28186)));
}

void KxStanRiDialog::OnSelectMode()
{
    const int form = TakeSelection(kModeCombo);
    if (form < 0) return;
    const int shown = m_rule.mode != 0 ? 1 : 0;
    // Letters cannot be turned into the other form: the field and the form stay as they are.
    if (form != shown && !TakeNumber(kDistancePart, m_rule.texts[1])) {
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) combo->SetCurSel(shown);
        return;
    }
    // Choosing the form already shown skips the conversion and so avoids needless rounding.
    if (form != shown) m_rule.texts[1] = Converted(m_rule.texts[1], form);
    m_rule.mode = form;
    // Fills the fields without notifications; the mode and the text already agree here, and the
    // result is computed once at the end.
    ShowFields();
    GotoDlgCtrl(kDistancePart, 0);
    ShowModeLabel();
    OnChangeValue();
}

void KxStanRiDialog::TakeFields()
{
    if (m_rule.mode != 0) m_rule.texts[1] = Converted(m_rule.texts[1], 0);
}

void KxStanRiDialog::ReturnFields()
{
    if (m_rule.mode != 0) m_rule.texts[1] = Converted(m_rule.texts[1], 1);
}

double KxStanRiDialog::TestSigma(double length, long long mode)
{
    const QString shown = m_rule.texts[1];
    TakeFields();
    const double sigma = m_rule.Sigma(length, mode);
    // Puts back the saved text instead of converting again, so that repeated tests cannot shift
    // the displayed value by rounding.
    m_rule.texts[1] = shown;
    return sigma;
}

QString KxStanRiDialog::ResultText()
{
    // Cleared first, so that the early return for a missing length leaves no old value.
    SetDlgItemText(kLateral, QString());
    const double length = TestLength();
    if (length <= 0) return QString();
    const double sigma = TestSigma(length, m_rule.sqrt + 1);
    // Dividing by rho turns gon into radians, and the length then gives the lateral deviation.
    // With 0.001 gon at 1000 m this is 0.001 / 63.66 * 1000 * 1000, about 15.7 mm.
    SetDlgItemText(kLateral, kxw::Format(kxnetrules::Text(28192),
                                         FormatDouble(sigma / KxNetRuleSigma::kRhoGon * length * 1000,
                                                      KxNetWeightRule::Decimals(2, 2))));
    return AngleResult(sigma);
}
