#include "ptcompare/ui/KxChangedPtDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFileAPI.h"
#include "coorfiles/ui/KxLoadKfileDialog.h"
#include "coorfiles/ui/KxLoadLfileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"


namespace kxchangedptdialog
{
/// String 12910: the kinds of the old point set; string 12911: equal names in the old set.
constexpr unsigned kKindsText = 12910;
constexpr unsigned kEqualNamesText = 12911;
constexpr unsigned kEqualNamesPicture = 1095;
const QString kModule = QStringLiteral("CompDlg");
/// The message of an action that changed nothing (as NothingDone shows it).
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// File-type categories of the registry: point files and line files.
constexpr unsigned kPointCategory = 0;
constexpr unsigned kLineCategory = 6;
/// The user slot of the selection mark.
constexpr int kSelectionSlot = 1;

bool CountsAsOldPoint(std::uint32_t validity)
{
    return !(validity & KxStdFile::kHeaderRecord) && (validity & 0x7) != 0;
}
} // namespace kxchangedptdialog

KXW_REGISTER_RESOURCES(KxChangedPtDialog)
{
    using D = KxChangedPtDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxchangedptdialog::kKindsText, QStringLiteral("Punktdatei|Liniendatei"));
    r.AddString(module, kxchangedptdialog::kEqualNamesText,
                QString::fromUtf8("Es gibt gleichnamige Punkte in der von Ihnen angegebenen Datei. Die Aufgabe kann "
                                  "erst durchgeführt werden, wenn alle Punkte eindeutige Namen haben."));
    kxw::Dlg d(D::kTemplateId, u"Liste Punktveränderungen");
    d.font(u"Microsoft Sans Serif", 8).size(240, 104);
    d.label(-1, u"&Punktbestand 'Alt' laden von").at(7, 9, 110, 8);
    d.dropList(D::kFrom).at(120, 7, 70, 40);
    d.button(D::kChoose, u"&Datei...").at(196, 6, 37, 14);
    d.edit(D::kPath).at(7, 25, 226, 12);
    d.check(D::kSelect, u"&Selektiere neue Punkte im Projekt").at(7, 45, 200, 10);
    d.check(D::kList, u"Protokoll erstellen und zeigen").at(7, 59, 200, 10);
    d.defButton(IDOK, u"OK").at(123, 82, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(183, 82, 50, 14);
    r.AddDialog(module, d);
}

KxChangedPtDialog::KxChangedPtDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project)
{
}

bool KxChangedPtDialog::OnInitDialog()
{
    m_nFrom = 0;
    m_nSelect = 0;
    m_nList = 1;
    LoadINI(QStringLiteral("FROM"), &m_nFrom);
    LoadINI(QStringLiteral("SELECT"), &m_nSelect);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(1, QStringLiteral("ChangedPtDialog"));
    if (m_nFrom != 1) m_nFrom = 0;
    if (auto* from = GetDlgItemAs<kxw::ComboBox>(kFrom)) {
        for (const QString& kind : QStringLiteral("Punktdatei|Liniendatei").split(u'|'))
            from->AddString(kind);
        from->SetCurSel(m_nFrom);
    }
    if (auto* path = GetDlgItemAs<kxw::Edit>(kPath)) path->SetReadOnly(true);
    KxDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(kChoose));
    UpdateEnabling();
    return false;
}

void KxChangedPtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPath, m_path);
    kxw::DDX_Check(dx, kSelect, m_nSelect);
    kxw::DDX_Check(dx, kList, m_nList);
}

bool KxChangedPtDialog::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const int id = int(kxw::LoWord(wParam));
    const int code = int(kxw::HiWord(wParam));
    if (id == kChoose && code == kxm::BN_CLICKED) {
        ChooseFile();
        return true;
    }
    const bool handled = KxDialog::OnCommand(wParam, lParam);
    if (id == kFrom && code == kxm::CBN_SELENDOK) {
        // Another kind of file starts again from its default type.
        m_nType = -1;
        if (auto* from = GetDlgItemAs<kxw::ComboBox>(kFrom)) m_nFrom = from->GetCurSel() == 1 ? 1 : 0;
    }
    if ((id == kSelect || id == kList) && code == kxm::BN_CLICKED) UpdateEnabling();
    return handled;
}

unsigned KxChangedPtDialog::CurrentType()
{
    using namespace kxchangedptdialog;
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    if (m_nType < 0 && registry)
        m_nType = int(registry->GetDefaultType(m_nFrom == 1 ? kLineCategory : kPointCategory, 1));
    return m_nType < 0 ? 0u : unsigned(m_nType);
}

void KxChangedPtDialog::ChooseFile()
{
    UpdateData(true);
    const QString proposed = m_project.ProposeFileName(m_path);
    const unsigned type = CurrentType();
    KxDialogFeedback feedback(this);
    if (m_nFrom == 1) {
        KxLoadLfileDialog dialog(proposed, type, this);
        if (dialog.DoModal() != IDOK) return;
        m_path = dialog.GetPathName();
        m_nType = int(dialog.GetChosenType());
    } else {
        KxLoadKfileDialog dialog(proposed, type, 0, nullptr, this);
        if (dialog.DoModal() != IDOK) return;
        m_path = dialog.GetPathName();
        m_nType = int(dialog.GetChosenType(feedback));
    }
    UpdateData(false);
    UpdateEnabling();
}

void KxChangedPtDialog::UpdateEnabling()
{
    const QString path = GetDlgItemText(kPath);
    const bool wanted = IsDlgButtonChecked(kSelect) == 1 || IsDlgButtonChecked(kList) == 1;
    const bool ready = wanted && !path.isEmpty() && KxFileAPI::SizeOf(path) > 0.5;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(ready);
    GotoDlgCtrl(GetDlgItem(ready ? IDOK : kChoose));
}

bool KxChangedPtDialog::ReadOldPoints(const QString& path, unsigned type, int lineFile, KxPointArray& store,
                                      KxFeedback& feedback)
{
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    if (!registry) return false;
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, &store, lineFile, feedback);
    if (!file) return false;
    file->SetFeedback(&feedback);
    if (!file->Open(file->GetFileName(), 1)) return false;
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::int64_t line = 1;; ++line) {
        tag_OBJINFO info;
        if (file->Read(name, &validity, line, &x, &y, &z, &info, nullptr) < 0) break;
        if (!kxchangedptdialog::CountsAsOldPoint(validity)) continue;
        store.AddPoint(name, validity, x, y, z, &info, nullptr, -1, nullptr, 1);
    }
    file->Close();
    return true;
}

void KxChangedPtDialog::CountMarkedPoints(KxPointArray& points)
{
    // The comparison marks the points in the store; the project selects them again so that it counts them.
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        if (!points.GetUserData(i, kxchangedptdialog::kSelectionSlot)) continue;
        points.SetUserData(i, 0, kxchangedptdialog::kSelectionSlot);
        m_project.SetPointSel(i, 1);
    }
}

void KxChangedPtDialog::OnOK()
{
    using namespace kxchangedptdialog;
    if (!UpdateData(true)) return;
    if (auto* from = GetDlgItemAs<kxw::ComboBox>(kFrom)) m_nFrom = from->GetCurSel() == 1 ? 1 : 0;
    KxDialogFeedback feedback(this);
    KxPointArray old(1000, 0);
    if (!ReadOldPoints(m_path, CurrentType(), m_nFrom, old, feedback)) return;
    if (old.GetMultipleNames(nullptr) > 0) {
        feedback.Ask(kModule, kTemplateId, kEqualNamesPicture, 0, kEqualNamesText);
        return;
    }
    if (m_nSelect) m_project.ClearPointSel();
    KxPointArray* points = m_project.GetPointArray();
    const int changed = points ? KxPointReports(*points).ReportChange(&old, m_path, m_nSelect, m_nList) : 0;
    if (m_nSelect && points) CountMarkedPoints(*points);
    if (!changed) {
        feedback.Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    if (m_nList)
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    SaveINI(1);
    EndDialog(IDOK);
}
