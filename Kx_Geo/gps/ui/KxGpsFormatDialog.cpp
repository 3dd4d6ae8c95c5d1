#include "gps/ui/KxGpsFormatDialog.h"

#include "app/KxCoreServices.h"
#include "fieldrep/KxGpsType.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

namespace KxGpsFormatDialogSteps
{
/// Caption string and help id of the formats that use the common dialog.
struct KindText
{
    unsigned kind;
    unsigned caption;
    unsigned help;
};
constexpr KindText kKinds[] = {{10, 21335, 21330}, {13, 21336, 21331}, {17, 21361, 21360},
                               {18, 21371, 21370}, {23, 21410, 21390}, {24, 21381, 21380},
                               {26, 21421, 21420}, {27, 21425, 21425}, {28, 21426, 21426}};

const char* const kStrings[][2] = {
    {"21330", "Speichern auf Standard 8-Datei"},
    {"21331", "Die anzulegende 8-Datei %s hat denselben Namen wie eine der gegebenen GNSS-Dateien."},
    {"21335", "Basislinien von PPF-Datei"},
    {"21336", "Basislinien von GeoGenius"},
    {"21361", "Basislinien von Sercel"},
    {"21371", "Basislinien von Topcon"},
    {"21410", "Basislinien von Trimble Business Center"},
    {"21381", "Basislinien von Ashtech"},
    {"21421", "Basislinien von Trimble JobXML"},
    {"21425", "Basislinien von Wa1 (WaSoft)"},
    {"21426", "Basislinien von LandXML"},
};

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

/// A file that exists and holds at least one byte.
bool HasContent(const QString& path)
{
    return !path.isEmpty() && KxFileAPI::SizeOf(path) >= 0.5;
}

KxObjectTypes* ObjectTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}
} // namespace KxGpsFormatDialogSteps

void KxGpsFormatDialog::AddCommonControls(kxw::Dlg& d, int top)
{
    using namespace kxw::tpl;
    using D = KxGpsFormatDialog;
    d.font(u"Microsoft Sans Serif", 8).size(280, top + 136);
    d.group(-1, u"Dateien").at(6, top + 4, 268, 72);
    d.edit(D::kSources, {}, Style(kxw::ws::EsReadOnly)).at(12, top + 16, 256, 12);
    d.button(D::kTargetButton, u"&8-Datei...").at(12, top + 34, 50, 14);
    d.edit(D::kTarget).at(66, top + 35, 202, 12);
    d.radio(D::kOverwrite, u"&Überschreiben", Group | TabStop).at(66, top + 56, 80, 10);
    d.radio(D::kAppend, u"&Anhängen").at(150, top + 56, 80, 10);
    d.end();
    d.group(-1, u"Optionen").at(6, top + 80, 268, 34);
    d.check(D::kPku, u"Punktnamen umsetzen", Group | TabStop).at(12, top + 92, 90, 10);
    d.button(D::kPkuButton, u"&PKU...").at(104, top + 90, 40, 14);
    d.edit(D::kPkuFile, {}, Style(kxw::ws::EsReadOnly)).at(148, top + 91, 120, 12);
    d.check(D::kReport, u"P&rotokoll erstellen", Group | TabStop).at(12, top + 104, 120, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(160, top + 118, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(220, top + 118, 54, 14);
}

KXW_REGISTER_RESOURCES(KxGpsFormatDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d{KxGpsFormatDialog::kTemplateId, QString()};
    KxGpsFormatDialog::AddCommonControls(d, 0);
    r.AddDialog(module, d);
    for (const auto& s : KxGpsFormatDialogSteps::kStrings)
        r.AddString(module, QString::fromLatin1(s[0]).toInt(), QString::fromUtf8(s[1]));
}

KXW_MAP(KxGpsFormatDialog, KxDialog)
    .onCommand(KxGpsFormatDialog::kTargetButton, &KxGpsFormatDialog::OnTargetFile)
    .onCommand(KxGpsFormatDialog::kPkuButton, &KxGpsFormatDialog::OnPku)
    .onControl(kxm::EN_CHANGE, KxGpsFormatDialog::kTarget, &KxGpsFormatDialog::OnTargetChanged);

KxGpsFormatDialog::KxGpsFormatDialog(const QStringList& sources, unsigned kind, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_sources(sources), m_kind(kind)
{}

KxGpsFormatDialog::KxGpsFormatDialog(const QStringList& sources, unsigned templateId, int, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_sources(sources)
{}

QString KxGpsFormatDialog::SourceText(const QStringList& sources)
{
    QString text = sources.value(0);
    for (qsizetype i = 1; i < sources.size(); ++i)
        text += QStringLiteral(", ") + QFileInfo(sources[i]).fileName();
    return text;
}

QString KxGpsFormatDialog::ProposedTarget(const QString& source)
{
    const QFileInfo info(source);
    return QFileInfo(info.dir(), info.completeBaseName() + QStringLiteral(".8")).absoluteFilePath();
}

int KxGpsFormatDialog::GetTarget(QString& path) const
{
    path = m_target;
    return m_mode;
}

int KxGpsFormatDialog::GetPku(QString& file) const
{
    file = m_pkuFile;
    return m_pku && KxGpsFormatDialogSteps::HasContent(m_pkuFile) ? 1 : 0;
}

KxGpsFormatOptions KxGpsFormatDialog::Options() const
{
    KxGpsFormatOptions options;
    options.append = GetTarget(options.target) == kModeAppend;
    options.report = m_report != 0;
    options.pku = GetPku(options.pkuFile) != 0;
    return options;
}

void KxGpsFormatDialog::InitCommon()
{
    m_report = 0;
    m_pku = 0;
    LoadINI(QStringLiteral("LIST"), &m_report);
    LoadINI(QStringLiteral("PKU"), &m_pku);
    LoadINI(2, QStringLiteral("GpsFormatDialogs"));
    KxObjectTypes* types = KxGpsFormatDialogSteps::ObjectTypes();
    m_pkuAvailable = types && types->InitPkuConvert() != 0;
    if (m_pkuAvailable)
        m_pkuFile = types->GetPkuFileName();
    else
        m_pku = 0;
    m_sourceText = SourceText(m_sources);
    m_target = ProposedTarget(m_sources.value(0));
}

void KxGpsFormatDialog::ApplyKind()
{
    for (const auto& k : KxGpsFormatDialogSteps::kKinds)
        if (k.kind == m_kind) {
            SetWindowText(KxGpsFormatDialogSteps::Text(k.caption));
            SetHelpID(k.help);
        }
}

bool KxGpsFormatDialog::OnInitDialog()
{
    InitCommon();
    KxDialog::OnInitDialog();
    ApplyKind();
    m_mode = kModeOverwrite;
    UpdateMode();
    if (kxw::Wnd* pku = GetDlgItem(kPku)) pku->EnableWindow(m_pkuAvailable);
    return true;
}

void KxGpsFormatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSources, m_sourceText);
    kxw::DDX_Text(dx, kTarget, m_target);
    kxw::DDX_Radio(dx, kOverwrite, m_appendChoice);
    kxw::DDX_Check(dx, kPku, m_pku);
    kxw::DDX_Text(dx, kPkuFile, m_pkuFile);
    kxw::DDX_Check(dx, kReport, m_report);
}

void KxGpsFormatDialog::UpdateMode()
{
    const bool exists = KxGpsFormatDialogSteps::HasContent(m_target);
    for (const int id : {kOverwrite, kAppend})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(exists);
    m_appendChoice = exists && m_mode == kModeAppend ? 1 : 0;
    UpdateData(false);
}

void KxGpsFormatDialog::OnTargetFile()
{
    if (!UpdateData(true)) return;
    const KxGpsType types;
    const QString filter = types.GetFilterDesc(0) + QLatin1Char('|') + types.GetFilter(0) + QLatin1Char('|');
    KxFileDialog files(0, QString(), QFileInfo(m_target).absoluteFilePath(), KxFileDialog::kOverwritePrompt, filter,
                       this);
    files.m_pTitle = KxGpsFormatDialogSteps::Text(21330);
    files.m_ExistMode = 2;
    files.m_nFilterIndex = 1;
    if (files.DoModal() != IDOK) return;
    m_target = files.GetPathName();
    m_mode = files.m_SaveMode == KxFileDialog::kSaveAppend ? kModeAppend : kModeOverwrite;
    UpdateMode();
}

void KxGpsFormatDialog::OnTargetChanged()
{
    // Only the target is taken (the other controls may not be filled yet) and the edit is not written back
    // while the user types: the radios follow the target.
    kxw::Wnd* edit = GetDlgItem(kTarget);
    if (!edit) return;
    m_target = edit->GetWindowText();
    auto* appendRadio = dynamic_cast<kxw::Button*>(GetDlgItem(kAppend));
    if (appendRadio && appendRadio->GetCheck()) m_mode = kModeAppend;
    const bool exists = KxGpsFormatDialogSteps::HasContent(m_target);
    for (const int id : {kOverwrite, kAppend})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(exists);
    m_appendChoice = exists && m_mode == kModeAppend ? 1 : 0;
    if (auto* overwrite = dynamic_cast<kxw::Button*>(GetDlgItem(kOverwrite))) overwrite->SetCheck(m_appendChoice == 0);
    if (auto* append = dynamic_cast<kxw::Button*>(GetDlgItem(kAppend))) append->SetCheck(m_appendChoice == 1);
}

void KxGpsFormatDialog::OnPku()
{
    if (!UpdateData(true)) return;
    KxObjectTypes* types = KxGpsFormatDialogSteps::ObjectTypes();
    if (types) {
        types->InitPkuConvert();
        m_pkuFile = types->GetPkuFileName();
    }
    m_pku = KxGpsFormatDialogSteps::HasContent(m_pkuFile) ? 1 : 0;
    m_pkuAvailable = m_pku == 1;
    UpdateData(false);
    if (kxw::Wnd* pku = GetDlgItem(kPku)) pku->EnableWindow(m_pkuAvailable);
}

void KxGpsFormatDialog::TakeMode()
{
    m_mode = m_appendChoice == 1 && KxGpsFormatDialogSteps::HasContent(m_target) ? kModeAppend : kModeOverwrite;
}

bool KxGpsFormatDialog::CheckTarget()
{
    const QString target = QFileInfo(m_target).absoluteFilePath();
    for (const QString& source : m_sources)
        if (QFileInfo(source).absoluteFilePath() == target) {
            QueryBox(KxGPSfile::Module(), GetHelpID(), 1090, 0, 21331u, m_target);
            if (kxw::Wnd* edit = GetDlgItem(kTarget)) edit->SetFocus();
            return false;
        }
    return true;
}

void KxGpsFormatDialog::OnOK()
{
    if (!UpdateData(true)) return;
    TakeMode();
    SaveINI(1);
    EndDialog(IDOK);
}
