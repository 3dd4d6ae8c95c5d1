/*
 * Shows the result of a GNSS traverse that the model already holds and stores it on confirmation.
 * Nothing is calculated or kept here: OnSetActive, OnShowList and OnOK each ask the model for its
 * misclosures, and a zero return means that there is no computation to show, list or store.
 */
#include "traverse/ui/KxTravPage9.h"

#include "app/KxCoreServices.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxGpsTraverse.h"
#include "traverse/ui/KxTraverseDialog.h"

KXW_REGISTER_RESOURCES(KxTravPage9)
{
    using Page = KxTravPage9;
    kxw::Dlg d(Page::kTemplate, u"&Berechnung");
    d.font(u"Microsoft Sans Serif", 8).size(230, 154);
    d.label(Page::kResult, u"").at(7, 7, 216, 90);
    d.button(Page::kPointType, u"&Punktart...").at(7, 110, 60, 14);
    d.label(Page::kPointTypeText, u"").at(72, 113, 151, 8);
    d.button(Page::kShowList, u"&Ergebnis...").at(7, 133, 60, 14);
    d.defButton(IDOK, u"&Übernehmen").at(164, 133, 60, 14);
    d.end();
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTravPage9, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage9::kShowList, &KxTravPage9::OnShowList)
    .onControl(kxm::BN_CLICKED, KxTravPage9::kPointType, &KxTravPage9::OnPointType);

KxTravPage9::KxTravPage9(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxTravPage9::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Cleared before the test, so that no old misclosures stay on display once the computation has
    // been discarded.
    SetDlgItemText(kResult, QString());
    double m[7] = {};
    const int computed = m_wizard->Model().GetMisclosures(m);
    GetDlgItem(IDOK)->EnableWindow(computed != 0);
    GetDlgItem(kShowList)->EnableWindow(computed != 0);
    if (!computed)
        return active;
    QString type;
    m_wizard->Model().GetTraverseType(&type);
    // A negative number of decimals is raised to 0. With three decimals a misclosure of 0.01234 is
    // shown as 0.012.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(5), 0);
    auto text = [&](double value) { return QString::number(value, 'f', decimals); };
    SetDlgItemText(kResult, kxw::Format(kxptcalc::Text(24021), type, text(m[kGpsEast]), text(m[kGpsNorth]),
                                        text(m[kGpsLinear]), text(m[kGpsHeightAgain])));
    GotoDlgCtrl(GetDlgItem(kShowList));
    return active;
}

void KxTravPage9::OnShowList()
{
    if (m_wizard->Model().GetMisclosures(nullptr))
        KxTraverseDialog::ShowResult();
}

void KxTravPage9::OnPointType()
{
    m_wizard->QueryPointType(this, kPointTypeText);
}

void KxTravPage9::OnOK()
{
    // Null asks only whether a computation exists; the values are not needed here.
    if (!m_wizard->Model().GetMisclosures(nullptr)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // Finish runs only after a successful store; otherwise the page stays open.
    if (m_wizard->Model().StoreGpsTraverse(m_wizard->Feedback()))
        m_wizard->Finish();
}
