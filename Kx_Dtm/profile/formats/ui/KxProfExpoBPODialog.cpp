// KxProfExpoBPODialog: the BPO ASPHALT width export dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfExpoBPODialog.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfBpoFile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfRiverFile.h"
#include "utilities/KxFeedback.h"

namespace kxprofexpobpodialog
{
const QString kSection = QStringLiteral("ProfExpoBPODialog");
const QString kKeyWithCode = QStringLiteral("WITHCODE");
const QString kKeyCode = QStringLiteral("CODE");
/// "%Id Querprofil(e)"
constexpr int kCrossCountText = 17022;
constexpr int kPreviewMode = 2;

// The save function registered for the format. The modal dialog lives only for this call and
// reports through the caller's feedback. Since OnOK ends with IDOK only after a successful write,
// 1 means that the file was written; cancelling gives 0.
int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpoBPODialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// The fallback keeps the dialog usable when no string is registered under the id.
QString Text(int id, const QString& fallback)
{
    return kxw::ResourceRegistry::Instance().FindString(id).value_or(fallback);
}
} // namespace kxprofexpobpodialog

KXW_REGISTER_RESOURCES(KxProfExpoBPODialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpoBPODialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Export für BPO Asphalt");
    d.font(u"Microsoft Sans Serif", 8).size(250, 96);
    d.label(-1, u"Datei").at(7, 9, 40, 8);
    d.edit(D::kPathText, u"", Style(kxw::ws::EsReadOnly)).at(50, 7, 193, 12);
    d.label(-1, u"&Achse").at(7, 28, 40, 8);
    // Sorted by name, so the position of an item says nothing about the index of the alignment;
    // FillAxes stores that index as item data. The height of 100 includes the opened list.
    d.dropList(D::kAxisList, TabStop | Style(kxw::ws::CbsSort)).at(50, 26, 110, 100);
    d.label(D::kCountText, u"").at(166, 28, 77, 8);
    d.check(D::kWithCode, u"&Randpunkte erfasst mit", TabStop).at(7, 48, 100, 10);
    d.button(D::kCodeButton, u"&Objektart...", TabStop).at(110, 46, 60, 14);
    d.label(D::kPreview, u"").at(175, 49, 68, 10);
    d.defButton(IDOK, u"OK").at(142, 76, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(193, 76, 50, 14);
    r.AddDialog(module, d);
    // Registered together with the dialog template, which ties the format code to Save. Only the
    // save function is given, as the format has no import.
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeBpo, {}, &kxprofexpobpodialog::Save);
}

KXW_MAP(KxProfExpoBPODialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfExpoBPODialog::kAxisList, &KxProfExpoBPODialog::OnAxisChanged)
    .onControl(kxm::BN_CLICKED, KxProfExpoBPODialog::kWithCode, &KxProfExpoBPODialog::OnWithCode)
    .onControl(kxm::BN_CLICKED, KxProfExpoBPODialog::kCodeButton, &KxProfExpoBPODialog::OnObjectType);

KxProfExpoBPODialog::KxProfExpoBPODialog(KxProfilesFacade& profiles, const QString& path, int openMode,
                                         kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_profiles(profiles), m_path(path), m_openMode(openMode),
      m_code(QStringLiteral("47"))
{}

// Stands here because deleting the preview needs the complete KxObjectTypePreview, which the
// header only declares.
KxProfExpoBPODialog::~KxProfExpoBPODialog() = default;

bool KxProfExpoBPODialog::OnInitDialog()
{
    using namespace kxprofexpobpodialog;
    LoadINI(kKeyWithCode, &m_withCode);
    LoadINI(kKeyCode, &m_code);
    LoadINI(1, kSection);
    const bool result = KxDialog::OnInitDialog();
    // The order matters from here on: FillAxes makes the selection that OnAxisChanged reads, and
    // OnWithCode reads the check box, which the data exchange of the base call has set from the
    // loaded WITHCODE.
    FillAxes();
    SetTextOf(kPathText, m_path);
    OnAxisChanged();
    ShowCode();
    OnWithCode();
    return result;
}

void KxProfExpoBPODialog::FillAxes()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    const KxAxes* axes = m_profiles.GetAxes();
    if (!list || !axes) return;
    list->ResetContent();
    KxProject* project = m_profiles.GetCoorBase();
    // Without a project -1 is used, which matches no index in the loop, so no active name is found
    // and the first item is chosen.
    const std::int64_t active = project ? project->GetActiveAxis() : -1;
    QString activeName;
    for (std::int64_t k = 0; k < axes->GetCount(); ++k) {
        const QString name = axes->GetName(k);
        if (!m_profiles.IsProfAxis(axes->GetAxis(name), 1)) continue;
        // In a sorted list a later item can push this one down, so the returned position holds
        // only for the next statement. The item data moves with the item and keeps the index k.
        const int item = list->AddString(name.trimmed());
        list->SetItemData(item, k);
        if (k == active) activeName = name.trimmed();
    }
    // The active alignment is looked up by name only after all items are in. If "B" is active and
    // added first, it gets position 0; adding "A" then moves it to 1, and a position noted earlier
    // would select "A".
    int selected = 0;
    for (int item = 0; item < list->GetCount(); ++item) {
        if (!activeName.isEmpty() && list->GetLBText(item) == activeName) selected = item;
    }
    // An empty list gets no selection, which OnAxisChanged turns into an empty name and the count
    // 0.
    list->SetCurSel(list->GetCount() > 0 ? selected : -1);
}

void KxProfExpoBPODialog::OnAxisChanged()
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    const KxAxes* axes = m_profiles.GetAxes();
    m_axisName.clear();
    // The name is fetched again through the stored index and not taken from the list, whose text
    // is trimmed: GetCount and the export thus get the name exactly as the alignments hold it.
    if (list && axes && list->GetCurSel() >= 0) m_axisName = axes->GetName(list->GetItemData(list->GetCurSel()));
    const std::int64_t count = m_axisName.isEmpty() ? 0 : m_profiles.GetCount(m_axisName, KxProfile::kCrossSection);
    const QString format =
        kxprofexpobpodialog::Text(kxprofexpobpodialog::kCrossCountText, QStringLiteral("%Id Querprofil(e)"));
    SetTextOf(kCountText, kxw::Format(format, count));
}

void KxProfExpoBPODialog::OnWithCode()
{
    // The click arrives before any data exchange, so m_withCode may still hold the old state and
    // the control is asked instead. Button and preview are switched together.
    const auto* check = GetDlgItemAs<kxw::Button>(kWithCode);
    const bool on = check && check->GetCheck() == 1;
    for (const int id : {kCodeButton, kPreview}) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    }
}

void KxProfExpoBPODialog::ShowCode()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    tag_OBJINFO info;
    types->ObjInfoFromString(m_code, &info, 0, 1);
    // Made once and reused when ShowCode runs again after a new choice.
    if (!m_pPreview) m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    m_pPreview->SetPreview(kPreview, info, kxprofexpobpodialog::kPreviewMode);
}

void KxProfExpoBPODialog::OnObjectType()
{
    // ChooseCode works on m_code directly; the preview is redrawn only when it reports a choice.
    if (KxProfRiverFile::ChooseCode(m_code, KxCoreServices::Get().GetObjectTypes(), *m_pFeedback)) ShowCode();
}

void KxProfExpoBPODialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Only the check box is exchanged here. m_code is changed by the object type button and
    // m_axisName by OnAxisChanged.
    kxw::DDX_Check(dx, kWithCode, m_withCode);
}

void KxProfExpoBPODialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Reads the selection once more, so the export uses the alignment the list shows now, even if
    // it changed without the notification that normally calls this method.
    OnAxisChanged();
    KxProfBpoFile file(*m_pFeedback);
    file.SetEdgeCode(m_withCode != 0, m_code);
    file.SetReports(KxCoreServices::Get().GetReports(1));
    std::int64_t written = -1;
    {
        kxw::WaitCursor wait;
        written = file.Write(m_profiles, m_axisName, m_path, m_openMode);
    }
    // Only a negative result is a failure and keeps the dialog open with nothing stored. A result
    // of 0 counts as done: the settings are saved and the dialog ends with IDOK.
    if (written < 0) return;
    SaveINI(1);
    EndDialog(IDOK);
}
