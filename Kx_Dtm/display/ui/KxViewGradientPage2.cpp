/*
 * Forwards the six buttons of the individual page to the dialog, which carries out the work on the
 * class list. The page holds no class data and refreshes nothing itself, so changes to an
 * operation belong in the dialog. SetDialog has to come first; until then the buttons have no
 * effect.
 */
#include "display/ui/KxViewGradientPage2.h"

#include "display/ui/KxViewGradientDialog.h"

namespace kxviewgradientpage2
{
const char16_t* const kHintText =
    u"Zur Änderung der Farben und der Höhen klicken Sie bitte mit der rechten Maustaste auf die Vorschau.";
} // namespace kxviewgradientpage2

KXW_MAP(KxViewGradientPage2, KxPropertyPage)
    .onCommand(KxViewGradientPage2::kLoad, &KxViewGradientPage2::OnLoad)
    .onCommand(KxViewGradientPage2::kSave, &KxViewGradientPage2::OnSave)
    .onCommand(KxViewGradientPage2::kRamp, &KxViewGradientPage2::OnRamp)
    .onCommand(KxViewGradientPage2::kReset, &KxViewGradientPage2::OnReset)
    .onCommand(KxViewGradientPage2::kClip, &KxViewGradientPage2::OnClip)
    .onCommand(KxViewGradientPage2::kClear, &KxViewGradientPage2::OnClear);

KxViewGradientPage2::KxViewGradientPage2() : KxPropertyPage(KxViewGradientDialog::kIndividualTemplateId) {}

bool KxViewGradientPage2::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    SetDlgItemText(kHint, QString::fromUtf16(kxviewgradientpage2::kHintText));
    return focus;
}

bool KxViewGradientPage2::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    // The 1 is this page's index in the sheet and the value IsIndividual compares with; adding the
    // pages in another order would need both pages' numbers changed.
    if (m_pDialog) m_pDialog->PageActivated(1);
    return active;
}

void KxViewGradientPage2::OnLoad()
{
    if (m_pDialog) m_pDialog->LoadScheme();
}

void KxViewGradientPage2::OnSave()
{
    if (m_pDialog) m_pDialog->SaveScheme();
}

void KxViewGradientPage2::OnRamp()
{
    if (m_pDialog) m_pDialog->EditRamp();
}

void KxViewGradientPage2::OnReset()
{
    if (m_pDialog) m_pDialog->ResetClasses();
}

void KxViewGradientPage2::OnClip()
{
    if (m_pDialog) m_pDialog->ClipToModel();
}

void KxViewGradientPage2::OnClear()
{
    if (m_pDialog) m_pDialog->ClearClasses();
}
