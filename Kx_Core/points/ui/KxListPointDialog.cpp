/*
 * Lets the user pick a report template and a scope, then writes the point list and opens the list
 * window. The constructor fetches the application's reports object and the number of selected
 * points, and the dialog works with these until it closes. The reports object may be null: the
 * entries then show the program's own texts and no window opens.
 */
#include "points/ui/KxListPointDialog.h"

#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "points/KxPointTexts.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxListPointDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5450, u"Liste Punkte").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&TPL-Abschnitt").dropList(5451, TabStop)
                    .check(5452, u"&Nur selektierte Punkte listen")
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
}

namespace
{
constexpr int kTemplates = 5451;
constexpr int kMarkedOnly = 5452;

KxReports* AppReports()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetReports(1) : nullptr;
}
} // namespace

KxListPointDialog::KxListPointDialog(KxPointArray* store, const QString& base, const QString& referenceSystem,
                                     Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pStore(store), m_strBase(base), m_strReferenceSystem(referenceSystem),
      m_pReports(AppReports()), m_nMarked(store->GetSelCount())
{
}

QString KxListPointDialog::GetTemplateName(int number)
{
    return KxPointReports::GetListTemplateName(number);
}

int KxListPointDialog::ListPoints(int markedOnly, int number)
{
    return KxPointReports(*m_pStore).ListPoints(markedOnly, number, m_strBase, m_strReferenceSystem);
}

bool KxListPointDialog::OnInitDialog()
{
    m_bMarkedOnly = 0;
    m_nTemplate = 0;
    // The aliases come from the template store, which is read on its first use.
    if (m_pReports)
        m_pReports->GetTplData();
    // Entries are added in the order of the template numbers because DoDataExchange takes the
    // index in the list as the number: the fourth entry is template 3. They go in before the base
    // class call, so the list is filled when the index is set.
    if (auto* templates = GetDlgItemAs<ComboBox>(kTemplates)) {
        for (int i = 0; i < kTemplateCount; ++i) {
            const QString alias = m_pReports ? m_pReports->GetTplAlias(GetTemplateName(i)) : QString();
            templates->AddString(alias.isEmpty() ? kxpoints::TextPart(5451, i) : alias);
        }
    }
    KxDialog::OnInitDialog();
    SetTextOf(kMarkedOnly, kxw::Format(kxpoints::Text(5452), m_nMarked));
    // With nothing selected the box is disabled and stays at 0, so the list then covers all
    // points.
    if (Ctrl* markedOnly = GetDlgItem(kMarkedOnly))
        markedOnly->EnableWindow(m_nMarked > 0);
    return true;
}

void KxListPointDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, kTemplates, m_nTemplate);
    DDX_Check(dx, kMarkedOnly, m_bMarkedOnly);
}

void KxListPointDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The list window opens only for a list that was written; the dialog closes either way.
    if (ListPoints(m_bMarkedOnly, m_nTemplate) && m_pReports)
        m_pReports->ShowListReport();
    EndDialog(IDOK);
}
