/*
 * Asks how points go into a point file that already exists and turns the answer into one mode
 * number. The controls and the members m_nChoice and m_nKind meet only in DoDataExchange, so
 * GetAppendMode gives the user's answer only after OnOK has made its transfer. Until then the live
 * radio state, not m_nChoice, decides whether the list of special kinds is enabled.
 */
#include "coorfiles/ui/KxAppendDialog.h"

#include "files/KxFileAPI.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
/// The three special kinds, parts separated by "|".
constexpr unsigned kAppendKinds = 10570;
constexpr int kAppendChoiceSpecial = 2;
} // namespace

KXW_REGISTER_RESOURCES(KxAppendDialog)
{
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(KxAppendDialog::kTemplateId, u"Speichern auf K-Datei")
                            .font(u"Microsoft Sans Serif", 8)
                            .radio(KxAppendDialog::kReplace, u"&Neues Projekt ersetzt alte K-Datei")
                            .radio(KxAppendDialog::kAppend, u"&Punkte des Projektes werden angehängt")
                            .radio(KxAppendDialog::kSpecial, u"&Spezial...")
                            .end()
                            .dropList(KxAppendDialog::kSpecialKind)
                            .defButton(IDOK, u"OK")
                            .button(IDCANCEL, u"Abbrechen"));
    r.AddString(
        module, kAppendKinds,
        QString::fromUtf8("Alte Punkte höchstens ergänzen|Neue Punkte überschreiben alte|Beide Punkte speichern"));
}

KXW_MAP(KxAppendDialog, KxDialog).onUpdateUI(KxAppendDialog::kSpecialKind, &KxAppendDialog::OnUpdateSpecialKind);

KxAppendDialog::KxAppendDialog(const QString& path, kxw::Wnd* parent) : KxDialog(kTemplateId, parent), m_strPath(path)
{}

// The file check comes first, so a path without a file gives -1 whatever was chosen. With a file,
// choice 0 gives -1 and choice 1 gives 0; choice 2 with the third list entry, m_nKind 2, gives 3.
int KxAppendDialog::GetAppendMode() const
{
    if (!KxFileAPI::IsExisting(m_strPath)) return -1;
    if (m_nChoice == kAppendChoiceSpecial) return m_nKind + 1;
    return m_nChoice == 0 ? -1 : 0;
}

bool KxAppendDialog::OnInitDialog()
{
    // The entries go in before the base initialisation, so that a transfer of m_nKind made there
    // has entries to select from.
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kSpecialKind))
        for (const QString& kind : kxw::StringTable::Load(kAppendKinds).split(u'|'))
            kinds->AddString(kind);
    KxDialog::OnInitDialog();
    if (kxw::Wnd* kinds = GetDlgItem(kSpecialKind)) kinds->EnableWindow(m_nChoice == kAppendChoiceSpecial);
    return true;
}

void KxAppendDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kReplace, m_nChoice);
    kxw::DDX_CBIndex(dx, kSpecialKind, m_nKind);
}

void KxAppendDialog::OnOK()
{
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void KxAppendDialog::OnUpdateSpecialKind(kxw::CmdUI* ui)
{
    ui->Enable(GetRadioOf(kReplace) == kAppendChoiceSpecial);
}
