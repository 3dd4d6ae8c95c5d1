// KxSelectSessionDialog: the list of running sessions and the switch that stops the question.

#include "KxSelectSessionDialog.h"

#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxSelectSessionDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxSelectSessionDialog::kTemplateId, u"Projekt öffnen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 135)
                    .placeholder(KxSelectSessionDialog::kListId, kxw::Kind::ListView)
                    .at(7, 7, 206, 75)
                    .label(-1, u"Bitte wählen Sie die ORTELA-Sitzung, in der das Projekt geöffnet werden soll.")
                    .at(7, 92, 206, 18)
                    .check(KxSelectSessionDialog::kDoNotShowId, u"&Nicht mehr anzeigen")
                    .at(7, 117, 100, 10)
                    .defButton(IDOK, u"OK")
                    .at(110, 115, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(164, 115, 50, 14));
}

KxSelectSessionDialog::KxSelectSessionDialog(const QStringList& titles, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_titles(titles)
{}

KxSelectSessionDialog::~KxSelectSessionDialog() = default;

bool KxSelectSessionDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const QString texts = kxw::LoadString(kxortela::kSessionTexts);
    // The text holds the column title and the first line, parted by a bar. Without a bar the index
    // is -1, and both left(-1) and mid(0) give the whole text.
    const qsizetype bar = texts.indexOf(QLatin1Char('|'));
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list nothing can be chosen, so the dialog ends as if cancelled, and the caller
    // then ends this start.
    if (!m_pList->Create(kListId, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(texts.left(bar), 1.0);
    m_pList->SetListMode(0, 1);
    m_pList->InsertItem(0, texts.mid(bar + 1), 0, 0);
    for (int i = 0; i < m_titles.size(); ++i)
        m_pList->InsertItem(i + 1, m_titles.at(i), quintptr(i + 1), 0);
    m_pList->SetCurSel(0);
    m_nSelection = -1;
    // The box is the inverse of the setting: 0 means no hand-over and shows as checked.
    CheckDlgButton(kDoNotShowId, KxCoreServices::Get().GetSetting(kSessionsSetting) == 0 ? 1 : 0);
    m_pList->kxw::Wnd::SetFocus();
    return false;
}

void KxSelectSessionDialog::OnOK()
{
    m_nSelection = m_pList->GetCurSel();
    // An unchecked box writes nothing. The choice made now still counts, as the caller read the
    // setting before showing the dialog.
    if (IsDlgButtonChecked(kDoNotShowId)) {
        KxCoreServices& services = KxCoreServices::Get();
        services.SetSetting(0, kSessionsSetting);
        services.SaveSettings();
    }
    EndDialog(IDOK);
}
