/*
 * Computes the height traverse on entry once step 1 is valid, shows the misclosure beside the
 * permitted value, and stores the result on confirmation. The page itself keeps only m_computed,
 * the outcome of the last calculation, which switches the confirm and list buttons; points,
 * lengths and heights stay in the wizard's model. A calculation has to succeed before OnOK stores
 * anything, and only a successful store ends the wizard.
 */
#include "traverse/ui/KxTravPage7.h"

#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxFormat.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "ptcalc/KxTolTravHRule.h"
#include "ptcalc/ui/KxTolTravHDialog.h"
#include "traverse/ui/KxTraverseDialog.h"

KXW_REGISTER_RESOURCES(KxTravPage7)
{
    using Page = KxTravPage7;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 24003, QStringLiteral("Polygonzug in Höhe"));
    r.AddString(module, 24004, QStringLiteral("Höhenabschlussfehler fh = %s m"));
    kxw::Dlg d(Page::kTemplate, u"&Berechnung");
    d.font(u"Microsoft Sans Serif", 8).size(230, 140);
    d.label(Page::kResult, u"").at(7, 7, 216, 60);
    d.button(Page::kToleranceRule, u"&Zulässig...").at(7, 72, 60, 14);
    d.label(Page::kTolerance, u"").at(72, 75, 80, 8);
    d.button(Page::kPointType, u"&Punktart...").at(7, 96, 60, 14);
    d.label(Page::kPointTypeText, u"").at(72, 99, 151, 8);
    d.button(Page::kCalculate, u"&Berechnen").at(7, 119, 60, 14);
    d.button(Page::kShowList, u"&Ergebnis...").at(72, 119, 60, 14);
    d.defButton(IDOK, u"&Übernehmen").at(164, 119, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage7, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage7::kCalculate, &KxTravPage7::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxTravPage7::kToleranceRule, &KxTravPage7::OnToleranceRule)
    .onControl(kxm::BN_CLICKED, KxTravPage7::kPointType, &KxTravPage7::OnPointType)
    .onControl(kxm::BN_CLICKED, KxTravPage7::kShowList, &KxTravPage7::OnShowList);

KxTravPage7::KxTravPage7(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxTravPage7::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Without valid height differences nothing is calculated and m_computed keeps its last value;
    // the two buttons below are set from it in either case.
    if (m_wizard->GetValid(1)) {
        OnCalculate();
        ShowTolerance();
    }
    GetDlgItem(IDOK)->EnableWindow(m_computed != 0);
    GetDlgItem(kShowList)->EnableWindow(m_computed != 0);
    GotoDlgCtrl(GetDlgItem(kShowList));
    return active;
}

// Builds the rule afresh from the model on each call, so a changed rule or traverse shows up
// without anything to reset. A tolerance of 0.01234 appears as 0.0123 m.
void KxTravPage7::ShowTolerance()
{
    const KxTraverseModel& model = m_wizard->Model();
    const KxTolTravHRule rule(model.GetPointCount(), model.GetTotalLength(), model.GetHeightMethod(),
                              model.GetSettings());
    SetDlgItemText(kTolerance, QString::number(rule.GetTolerance(), 'f', 4) + QStringLiteral(" m"));
}

void KxTravPage7::OnToleranceRule()
{
    const KxTraverseModel& model = m_wizard->Model();
    KxTolTravHDialog dialog(model.GetPointCount(), model.GetTotalLength(), model.GetHeightMethod(), this);
    // Cancelling leaves the shown limit and the calculate button as they are.
    if (dialog.DoModal() != IDOK)
        return;
    ShowTolerance();
    GetDlgItem(kCalculate)->EnableWindow(true);
}

void KxTravPage7::OnPointType()
{
    m_wizard->QueryPointType(this, kPointTypeText);
}

void KxTravPage7::OnShowList()
{
    if (m_computed)
        KxTraverseDialog::ShowResult();
}

void KxTravPage7::OnCalculate()
{
    KxTraverseModel& model = m_wizard->Model();
    // The old text goes first, so that a failed calculation leaves the field empty instead of
    // showing an outdated misclosure.
    SetDlgItemText(kResult, QString());
    m_computed = model.CalculateHeights(true);
    GetDlgItem(IDOK)->EnableWindow(m_computed != 0);
    GetDlgItem(kShowList)->EnableWindow(m_computed != 0);
    if (!m_computed)
        return;
    // The height misclosure is the value at index 0; the others are not used here.
    double misclosures[7] = {};
    model.GetMisclosures(misclosures);
    SetDlgItemText(kResult, kxptcalc::Text(24003) + QStringLiteral("\n\n") +
                                kxw::Format(kxptcalc::Text(24004), QString::number(misclosures[0], 'f', 4)));
    // The button rests after a success until OnToleranceRule switches it on again.
    GetDlgItem(kCalculate)->EnableWindow(false);
}

void KxTravPage7::OnOK()
{
    if (!m_computed) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // If the store returns zero, the wizard stays open on this page.
    if (m_wizard->Model().StoreHeightTraverse(m_wizard->Feedback()))
        m_wizard->Finish();
}
