// KxDesyLoadDialog: the conversion of a DESY file, its template and the dialog that answers the file's decision.

#include "sonar/ui/KxDesyLoadDialog.h"

#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sonar/KxDesyFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

namespace kxdesyloaddialog
{
kxw::Dlg Template()
{
    using D = KxDesyLoadDialog;
    using kxw::tpl::Group;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"DESY-Daten -> B-Format")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(220, 118)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.label(D::kPath, u"").at(7, 7, 206, 8);
    dialog.group(-1, u"Höhe").at(7, 19, 90, 52);
    // The ids run 6121 to 6123 in the order of heights 0 to 2; OnInitDialog adds the height to
    // kMaximum, so neither order may change alone.
    dialog.radio(D::kMaximum, u"&Maximum", Group).at(14, 31, 70, 10).radio(D::kSpot, u"&Spot").at(14, 44, 70, 10)
        .radio(D::kMinimum, u"M&inimum").at(14, 57, 70, 10);
    dialog.end();
    // The placeholder only reserves the place; OnInitDialog creates the KxDateTimeCtrl on this id.
    dialog.label(-1, u"&Datum").at(105, 27, 50, 8).placeholder(D::kDate, kxw::Kind::DateTime).at(105, 37, 90, 12);
    dialog.label(-1, u"&Ab Datensatz").at(105, 55, 50, 8).edit(D::kFirstLine).at(160, 53, 40, 12)
        .spin(D::kSpin).at(200, 53, 10, 12);
    dialog.defButton(IDOK, u"OK").at(7, 97, 50, 14).button(IDCANCEL, u"Abbrechen").at(163, 97, 50, 14);
    return dialog;
}
} // namespace kxdesyloaddialog

KXW_REGISTER_RESOURCES(KxDesyLoadDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxdesyloaddialog::Template());
}

KxDesyLoadDialog::KxDesyLoadDialog(KxDesyDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

KxDesyLoadDialog::~KxDesyLoadDialog() = default;

bool KxDesyLoadDialog::OnInitDialog()
{
    // The settings have to be loaded before the radio button is chosen from m_decision.height
    // below.
    LoadINI(QStringLiteral("HEIGHT"), &m_decision.height);
    LoadINI(KxSonarSettings::kSettingsScope, KxSonarSettings::Section());
    KxDialog::OnInitDialog();
    SetDlgItemText(kPath, m_decision.path);
    // A stored height outside 0 to 2 is clamped: 5 becomes 2 and selects kMinimum (6123).
    CheckRadioButton(kMaximum, kMinimum, kMaximum + std::clamp(m_decision.height, 0, 2));
    m_pDate = std::make_unique<KxDateTimeCtrl>();
    // A null m_pDate tells OnOK that there is no date field; the decision then keeps the date it
    // came with.
    if (!m_pDate->Create(this, kDate, 1))
        m_pDate.reset();
    SetDlgItemText(kFirstLine, QStringLiteral("1"));
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) {
        spin->SetRange(1, 0x7fffffff);
        spin->SetPos(1);
    }
    return true;
}

void KxDesyLoadDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // With neither minimum nor maximum checked the height is 1, the spot value.
    m_decision.height = IsDlgButtonChecked(kMinimum) == 1 ? 2 : IsDlgButtonChecked(kMaximum) == 1 ? 0 : 1;
    // DESY lines count from 1, so an entry of 0 or -3 is taken as 1.
    m_decision.firstLine = std::max<std::int64_t>(GetInt(GetDlgItemText(kFirstLine)), 1);
    if (m_pDate) {
        // A refused date, or one KxTime does not take, ends here with the dialog still open and
        // nothing converted.
        const double days = m_pDate->GetTime(1, 0);
        KxTime time;
        if (days == KxDateTimeCtrl::kRefused || !time.SetTime(days, 0))
            return;
        m_decision.date = QDate(time.GetYear(), time.GetMonth(), time.GetDay());
    }
    m_decision.converted = KxDesyFile::ConvertToBFile(m_decision.path, m_decision.height, m_decision.date,
                                                      m_decision.firstLine, KxFeedback::Default());
    // An empty path is the sign of a failed conversion. The height is stored and the dialog closed
    // only after a successful one, so the caller finds the path of the B file in the decision
    // whenever DoModal gives IDOK.
    if (m_decision.converted.isEmpty())
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallDesyLoadDialog()
{
    // The dialog lives only for this call, inside the lifetime of the decision it refers to. Any
    // ending other than OK answers false.
    KxDecisionDialogs::Install<KxDesyDecision>([](KxDesyDecision& decision) {
        KxDesyLoadDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
