/*
 * Runs the adjustment with the wizard's datum flags and shows its verdict in place of the options.
 * The page has three states, options, progress and result, set by ResetPage, ShowComputing and
 * ShowCompleted. Their controls overlap in the template, so each state has to hide what the one
 * before it left visible.
 */
#include "wizard/ui/KxAdjustPage2.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"

KXW_REGISTER_RESOURCES(KxAdjustPage2)
{
    using Page = KxAdjustPage2;
    kxw::Dlg d(Page::kTemplate, u"&Ausgleichung");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(Page::kResult, u"").at(7, 7, 203, 84);
    d.group(Page::kStage, u"Inversion der N-Matrix").at(7, 96, 203, 62);
    d.radio(Page::kMemorySaving, u"&Speichersparend", kxw::tpl::Group).at(15, 110, 120, 10);
    d.radio(Page::kPivoting, u"&Mit Pivotsuche").at(15, 124, 120, 10);
    d.end();
    // Starts at the same position as the first radio button, and the factor label below overlaps
    // both; visibility alone keeps them apart.
    d.progress(Page::kProgress).at(15, 110, 187, 10);
    d.label(Page::kFactorLabel, u"Globaler Fehlerfaktor (Sigma Null a posteriori / a priori)").at(15, 108, 187, 10);
    d.label(Page::kProgressText, u"").at(15, 122, 187, 30);
    d.button(Page::kAction, u"Start").at(150, 165, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustPage2, KxStepPage).onControl(kxm::BN_CLICKED, KxAdjustRunPage::kAction, &KxAdjustPage2::OnStart);

KxAdjustPage2::KxAdjustPage2(KxAdjustDialog& wizard) : KxAdjustRunPage(wizard, kTemplate) {}

bool KxAdjustPage2::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // A page that is still valid is left alone, so returning to it keeps the displayed result.
    if (!IsPageValid()) ResetPage();
    return active;
}

void KxAdjustPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kMemorySaving, m_variant);
}

void KxAdjustPage2::ResetPage()
{
    KxAdjustRunPage::ResetPage();
    SetDlgItemText(kResult, QString());
    SetDlgItemText(kStage, QStringLiteral("Inversion der N-Matrix"));
    KxAdjustControls::Show(*this, {kMemorySaving, kPivoting}, true);
    KxAdjustControls::Show(*this, {kFactorLabel, kProgressText}, false);
}

void KxAdjustPage2::ShowComputing()
{
    KxAdjustControls::Show(*this, {kMemorySaving, kPivoting}, false);
    KxAdjustRunPage::ShowComputing();
}

bool KxAdjustPage2::Compute(KxFeedback& feedback)
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->OpenTmpList(1, 0);
    // Fetched at each run, so that changed datum conditions take effect. A variant of 1 is the
    // second radio button, pivoting; a result other than 1 counts as failure.
    const KxNetDatumDefects defects = m_wizard.GetDatumFlags();
    return m_wizard.Session().RunAdjustment(defects, m_variant == 1, m_wizard.MatrixOutput(), m_wizard.MatrixFile(),
                                            feedback) == 1;
}

void KxAdjustPage2::ShowCompleted()
{
    // The bar alone is hidden: the progress text stays and takes the verdict of the global test.
    KxAdjustControls::Show(*this, {kProgress}, false);
    KxAdjustControls::Show(*this, {kFactorLabel}, true);
    KxAdjustSession& session = m_wizard.Session();
    SetDlgItemText(kProgressText, session.GlobalTestText());
    SetDlgItemText(kResult, session.ResultText(m_wizard.Feedback()));
}
