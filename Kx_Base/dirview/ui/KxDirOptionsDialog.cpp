// KxDirOptionsDialog: display options of the directory lists.

#include "dirview/ui/KxDirOptionsDialog.h"

#include "dirview/KxDirSpace.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxDirOptionsDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 2041, QStringLiteral("Bildsymbole|Ohne Gitter|Mit Gitter"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxDirOptionsDialog::kTemplateId, u"Optionen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(170, 115)
                    .label(-1, u"&Dateiliste")
                    .at(7, 9, 40, 8)
                    .dropList(KxDirOptionsDialog::kStyleList)
                    .at(50, 7, 113, 60)
                    .check(KxDirOptionsDialog::kFillVirtCheck, u"&Virtuelle Ordner füllen")
                    .at(7, 28, 156, 10)
                    .check(KxDirOptionsDialog::kFriendlyCheck, u"&Zeige freundliche Dateinamen")
                    .at(7, 42, 156, 10)
                    .check(KxDirOptionsDialog::kShowAllCheck, u"Zeige versteckte Dateien und Verzeichnisse")
                    .at(7, 56, 156, 10)
                    .check(KxDirOptionsDialog::kShowKBCheck, u"&Dateigrößen in KB anzeigen")
                    .at(7, 70, 156, 10)
                    .defButton(IDOK, u"OK")
                    .at(60, 92, 50, 14));
}

KxDirOptionsDialog::KxDirOptionsDialog(int allowIcons, int listStyle, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_AllowIcons(allowIcons), m_ListStyle(listStyle)
{}

void KxDirOptionsDialog::LoadOptions()
{
    if (m_Loaded) return;
    m_Loaded = true;
    for (int& option : m_Options)
        option = 1;
    LoadINI(QStringLiteral("FILLVIRT"), &m_Options[0]);
    LoadINI(QStringLiteral("FRIENDLY"), &m_Options[1]);
    LoadINI(QStringLiteral("SHOWALL"), &m_Options[2]);
    LoadINI(QStringLiteral("SHOWKB"), &m_Options[3]);
    LoadINI(1, QStringLiteral("KxDirCore"));
}

int KxDirOptionsDialog::GetOption(int n) const
{
    return n >= 0 && n < 4 ? m_Options[n] : 0;
}

bool KxDirOptionsDialog::OnInitDialog()
{
    LoadOptions();
    KxDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<ComboBox>(kStyleList)) {
        const QStringList styles = LoadString(2041).split(QLatin1Char('|'));
        for (qsizetype i = m_AllowIcons ? 0 : 1; i < styles.size(); ++i)
            list->AddString(styles[i]);
        list->SetCurSel(m_AllowIcons ? m_ListStyle : m_ListStyle - 1);
    }
    return true;
}

void KxDirOptionsDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kFillVirtCheck, m_Options[0]);
    DDX_Check(dx, kFriendlyCheck, m_Options[1]);
    DDX_Check(dx, kShowAllCheck, m_Options[2]);
    DDX_Check(dx, kShowKBCheck, m_Options[3]);
}

void KxDirOptionsDialog::OnOK()
{
    UpdateData(true);
    if (auto* list = GetDlgItemAs<ComboBox>(kStyleList); list && list->GetCurSel() >= 0)
        m_ListStyle = list->GetCurSel() + (m_AllowIcons ? 0 : 1);
    SaveINI(1);
    EndDialog(IDOK);
}

int KxDirOptionsDialog::SetOptions(KxDirSpace& pane, int ask, int allowIcons, Wnd* parent)
{
    KxDirOptionsDialog dialog(allowIcons, pane.GetListStyle(), parent);
    if (ask) {
        if (dialog.DoModal() != IDOK) return 0;
        pane.SetListStyle(dialog.GetListStyle(), 0, 1);
    } else {
        dialog.LoadOptions();
    }
    for (int what = 1; what <= 4; ++what)
        pane.SetListStyle(dialog.GetOption(what - 1), what, 1);
    if (ask) {
        pane.Refresh(QString(), 1, 1);
        if (KxDirSpace* other = pane.GetOtherDirSpace()) other->Refresh(QString(), 1, 1);
    }
    return 1;
}
