#include "geoid/ui/KxGeoidEditDialog.h"

#include "app/KxCoreServices.h"
#include "geoid/KxGeoid.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "refsys/KxRefSystems.h"

namespace kxgeoideditdialog
{
/// The standard reference system of geoid points without one of their own (ETRS89).
constexpr int kDefaultSystem = 2;
constexpr unsigned kNotePicture = 1050;
} // namespace kxgeoideditdialog

KXW_REGISTER_RESOURCES(KxGeoidEditDialog)
{
    using D = KxGeoidEditDialog;
    kxw::Dlg d(int(D::kTemplate), u"Geoid bearbeiten");
    KxGeoidDialog::AddCommonControls(d);
    d.check(D::kReport, u"Protokoll erstellen und zeigen").at(7, 200, 150, 10);
    d.button(D::kApply, u"&Übernehmen...").at(133, 215, 60, 14);
    d.defButton(IDOK, u"OK").at(198, 215, 45, 14);
    d.button(IDCANCEL, u"Abbrechen").at(248, 215, 45, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxGeoidEditDialog, KxGeoidDialog)
    .onControl(kxm::BN_CLICKED, KxGeoidEditDialog::kApply, &KxGeoidEditDialog::OnApply);

KxGeoidEditDialog::KxGeoidEditDialog(kxw::Wnd* parent, KxCoorBase* base, KxFeedback* feedback)
    : KxGeoidDialog(kTemplate, QStringLiteral("KxGeoidEditDialog"), parent, base, feedback)
{
    SetHelpID(kTemplate);
    if (HasSession()) Create(kTemplate, parent);
}

KxGeoidEditDialog::~KxGeoidEditDialog() = default;

bool KxGeoidEditDialog::OnInitDialog()
{
    const bool result = KxGeoidDialog::OnInitDialog();
    if (!HasSession() || !GetList()) return result;
    KxGeoid& edited = Session().Edited();
    KxRefSystem* system = edited.GetRefSystem();
    if (!system) {
        edited.GetRefSystems().Load();
        system = edited.GetRefSystems().FindByNumber(kxgeoideditdialog::kDefaultSystem);
    }
    SetRefSystem(system);
    ShowEntries(KxGeoidEditSession::SupportEntries(edited));
    // The edited geoid becomes one of typed points; its points are put in again from the rows.
    Session().ApplyEntries(system, {});
    OnNextEntry();
    if (kxw::Wnd* name = GetDlgItem(kName)) name->SetFocus();
    return false;
}

void KxGeoidEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGeoidDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kReport, m_report);
}

void KxGeoidEditDialog::OnApply()
{
    if (!UpdateData(true)) return;
    if (Session().IsChanged(CompleteEntries())) {
        if (Session().PreviousKind() != KxGeoid::kPointFile &&
            Ask(kxgeoideditdialog::kNotePicture, 0, kxw::StringTable::Load(kRedirectNote)) != 1)
            return;
        if (SavePointFile() != 1) return;
        if (!Session().Redirect(GetRefSystem(), GetFileName())) return;
    }
    // The system's geoid: the redirected one, or the previous one when nothing changed.
    if (m_report)
        if (KxGeoid* listed = Session().Previous()) listed->List(KxCoreServices::Get().GetReports(1));
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxGeoidEditDialog::OnCancel()
{
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
