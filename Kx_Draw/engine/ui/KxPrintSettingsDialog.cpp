// KxPrintSettingsDialog: the print options of drawings and the dependencies between them.

#include "engine/ui/KxPrintSettingsDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxPrintSettingsDialog)
{
    using namespace kxw::tpl;
    using D = KxPrintSettingsDialog;
    // Group starts each radio group, and DDX_Radio exchanges the index within the group. The order
    // here is therefore the stored value: one pixel 0, pen weight 1; round end 0, straight end 1.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Druckoptionen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(170, 112)
                    .check(D::kBlackCheck, u"&Farbe immer Schwarz")
                    .at(7, 7, 150, 10)
                    .check(D::kExactCheck, u"&Exakte Darstellung")
                    .at(7, 21, 150, 10)
                    .radio(D::kOnePixel, u"Linienbreite immer 1 &Pixel", Group)
                    .at(7, 37, 150, 10)
                    .radio(D::kPenWeight, u"Linienbreite ist &Stiftstärke")
                    .at(7, 50, 150, 10)
                    .radio(D::kRoundEnd, u"&Rundes Linienende", Group)
                    .at(17, 63, 140, 10)
                    .radio(D::kStraightEnd, u"&Gerades Linienende")
                    .at(17, 76, 140, 10)
                    .defButton(IDOK, u"OK", Group)
                    .at(33, 93, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(88, 93, 50, 14));
}

KXW_MAP(KxPrintSettingsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxPrintSettingsDialog::kExactCheck, &KxPrintSettingsDialog::OnExactClicked)
    .onControl(kxm::BN_CLICKED, KxPrintSettingsDialog::kOnePixel, &KxPrintSettingsDialog::OnLineWeightClicked)
    .onControl(kxm::BN_CLICKED, KxPrintSettingsDialog::kPenWeight, &KxPrintSettingsDialog::OnLineWeightClicked);

KxPrintSettingsDialog::KxPrintSettingsDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxPrintSettingsDialog::~KxPrintSettingsDialog() = default;

void KxPrintSettingsDialog::LoadSettings()
{
    // A second read would overwrite options that the user has changed in the meantime.
    if (m_bLoaded) return;
    // These four calls only tie the keys to the members; the call with the section name then reads
    // them, so it has to come last.
    LoadINI(QStringLiteral("BLACKONLY"), &m_bBlackOnly);
    LoadINI(QStringLiteral("DRAWEXACT"), &m_bDrawExact);
    LoadINI(QStringLiteral("LINEWEIGHT"), &m_nLineWeight);
    LoadINI(QStringLiteral("LINEEND"), &m_nLineEnd);
    LoadINI(1, QStringLiteral("PrintViewSettings"));
    m_bLoaded = 1;
}

// Works without the dialog being shown, and a null pointer leaves out that option. The line weight
// is reduced to 0 or 1, so a stored 2 comes back as 1.
void KxPrintSettingsDialog::GetSettings(int* blackOnly, int* exact, int* lineWeight, int* lineEnd)
{
    LoadSettings();
    if (blackOnly) *blackOnly = m_bBlackOnly;
    if (exact) *exact = m_bDrawExact;
    if (lineWeight) *lineWeight = m_nLineWeight ? 1 : 0;
    if (lineEnd) *lineEnd = m_nLineEnd;
}

bool KxPrintSettingsDialog::OnInitDialog()
{
    LoadSettings();
    KxDialog::OnInitDialog();
    UpdateData(false);
    // Runs after UpdateData(false) because it reads the check box back from the control; it also
    // sets the state of the line-end buttons through OnLineWeightClicked.
    OnExactClicked();
    return true;
}

void KxPrintSettingsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kBlackCheck, m_bBlackOnly);
    kxw::DDX_Check(dx, kExactCheck, m_bDrawExact);
    kxw::DDX_Radio(dx, kOnePixel, m_nLineWeight);
    kxw::DDX_Radio(dx, kRoundEnd, m_nLineEnd);
}

void KxPrintSettingsDialog::OnExactClicked()
{
    m_bDrawExact = IsDlgButtonChecked(kExactCheck);
    // Setting the member alone would not do: OnLineWeightClicked reads the radio buttons back with
    // UpdateData(true), so both buttons must already show one pixel. Ticking the box again enables
    // the pen weight but does not select it.
    if (!m_bDrawExact) {
        m_nLineWeight = 0;
        CheckDlgButton(kOnePixel, 1);
        CheckDlgButton(kPenWeight, 0);
    }
    if (kxw::Wnd* weight = GetDlgItem(kPenWeight)) weight->EnableWindow(m_bDrawExact != 0);
    OnLineWeightClicked();
}

void KxPrintSettingsDialog::OnLineWeightClicked()
{
    UpdateData(true);
    // The line-end buttons are only disabled at one pixel; their choice stays in m_nLineEnd and is
    // saved as well.
    for (int id : {kRoundEnd, kStraightEnd})
        if (kxw::Wnd* end = GetDlgItem(id)) end->EnableWindow(m_nLineWeight == 1);
}

void KxPrintSettingsDialog::OnOK()
{
    // When the exchange fails, the dialog stays open and nothing is saved.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
