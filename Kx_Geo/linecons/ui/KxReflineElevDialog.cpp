// KxReflineElevDialog: the choice of the height mode of measurement-line points.

#include "linecons/ui/KxReflineElevDialog.h"

#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

// Shows one mode number as four radio buttons plus two slope check boxes and turns the choice back
// into a mode. OnInitDialog spreads a copy of the caller's settings over the controls, clicks run
// UpdateEnabling to free the fields that fit the choice, and OnOK puts the mode together again. A
// cross slope is a mode of its own, not a flag, so radio index and mode differ once a slope box
// counts.
KXW_REGISTER_RESOURCES(KxReflineElevDialog)
{
    using D = KxReflineElevDialog;
    kxw::Dlg d(D::kTemplate, u"Punkthöhe");
    d.font(u"Microsoft Sans Serif", 8).size(190, 110).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.radio(D::kSingle, u"&Höhe einzeln", kxw::tpl::Group).at(7, 7, 110, 10);
    d.radio(D::kReference, u"Referenzhöhe").at(7, 22, 80, 10);
    d.radio(D::kLine, u"&Höhe der Messungslinie").at(7, 40, 110, 10);
    d.radio(D::kAboveLine, u"&Über Messungslinie").at(7, 70, 110, 10);
    d.edit(D::kReferenceHeight).at(120, 20, 60, 12);
    d.check(D::kLineSlope, u"Mit &Querneigung").at(20, 54, 90, 10);
    d.edit(D::kLineCross).at(120, 52, 60, 12);
    d.check(D::kAboveSlope, u"Mit Quer&neigung").at(20, 84, 90, 10);
    d.edit(D::kAboveCross).at(120, 82, 60, 12);
    d.defButton(IDOK, u"OK").at(120, 96, 60, 12);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxReflineElevDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kSingle, &KxReflineElevDialog::UpdateEnabling)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kReference, &KxReflineElevDialog::UpdateEnabling)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kLine, &KxReflineElevDialog::UpdateEnabling)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kAboveLine, &KxReflineElevDialog::UpdateEnabling)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kLineSlope, &KxReflineElevDialog::UpdateEnabling)
    .onControl(kxm::BN_CLICKED, KxReflineElevDialog::kAboveSlope, &KxReflineElevDialog::UpdateEnabling);

KxReflineElevDialog::KxReflineElevDialog(bool lineHeights, const KxRefLineElev::Settings& settings, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_bLineHeights(lineHeights), m_settings(settings)
{}

void KxReflineElevDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

// Gives the place of the checked radio, 0 to 3, which is also the mode number when no cross slope
// is involved. With no radio checked it gives 0, the single height.
int KxReflineElevDialog::RadioIndex() const
{
    const unsigned radios[] = {kSingle, kReference, kLine, kAboveLine};
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(int(radios[i]))) return i;
    return 0;
}

bool KxReflineElevDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    int mode = m_settings.mode;
    // Without line heights a stored line mode falls back to the single height, because its radio
    // is disabled below.
    if (!m_bLineHeights && mode >= KxRefLineElev::kLine) mode = KxRefLineElev::kSingle;
    // A slope mode shares the radio of its plain mode: kAboveLineSlope gives radio 3 and the
    // kAboveSlope tick, while kReference passes through as 1.
    const int radio = mode == KxRefLineElev::kLineSlope ? 2 : mode == KxRefLineElev::kAboveLineSlope ? 3 : mode;
    const unsigned radios[] = {kSingle, kReference, kLine, kAboveLine};
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(int(radios[i]), i == radio ? 1 : 0);
    CheckDlgButton(kLineSlope, mode == KxRefLineElev::kLineSlope ? 1 : 0);
    CheckDlgButton(kAboveSlope, mode == KxRefLineElev::kAboveLineSlope ? 1 : 0);
    SetDlgItemText(kReferenceHeight, FormatDouble(m_settings.reference, 3));
    SetDlgItemText(kLineCross, m_settings.cross1);
    SetDlgItemText(kAboveCross, m_settings.cross2);
    Enable(kLine, m_bLineHeights);
    Enable(kAboveLine, m_bLineHeights);
    UpdateEnabling();
    return true;
}

// Reads the radios, so they must be set before the call. The two line radios are not touched here;
// OnInitDialog settles them once from m_bLineHeights.
void KxReflineElevDialog::UpdateEnabling()
{
    const int radio = RadioIndex();
    Enable(kReferenceHeight, radio == 1);
    Enable(kLineSlope, radio == 2);
    // A slope box keeps its tick while disabled, so the radio is tested too.
    Enable(kLineCross, radio == 2 && IsDlgButtonChecked(kLineSlope));
    Enable(kAboveSlope, radio == 3);
    Enable(kAboveCross, radio == 3 && IsDlgButtonChecked(kAboveSlope));
}

void KxReflineElevDialog::OnOK()
{
    const int radio = RadioIndex();
    int mode = radio;
    if (radio == 2 && IsDlgButtonChecked(kLineSlope)) mode = KxRefLineElev::kLineSlope;
    if (radio == 3 && IsDlgButtonChecked(kAboveSlope)) mode = KxRefLineElev::kAboveLineSlope;
    m_settings.mode = mode;
    // Outside the reference mode 0 is stored, whatever text the disabled field still holds.
    m_settings.reference = 0.0;
    if (mode == KxRefLineElev::kReference) {
        int error = 0;
        m_settings.reference = GetDouble(GetDlgItemText(kReferenceHeight), 0, 0, 1, &error);
        // Returning before KxDialog::OnOK keeps the dialog open for a correction.
        if (error > 0) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return;
        }
    }
    // Both cross slopes are taken over as text, whatever the mode, and are not checked here.
    m_settings.cross1 = GetDlgItemText(kLineCross).trimmed();
    m_settings.cross2 = GetDlgItemText(kAboveCross).trimmed();
    KxDialog::OnOK();
}
