// KxFileSelDialog: name mask with a history per mode.

#include "files/ui/KxFileSelDialog.h"

#include "framework/ui/KxEditBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxFileSelDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxFileSelDialog::kTemplateId, u"").font(u"Microsoft Sans Serif", 8).size(154, 54)
                    .label(-1, u"&Dateifilter (z.B. *.TXT;*.DOC)").at(5, 5, 143, 8)
                    .combo(KxFileSelDialog::kMaskBox, TabStop).at(5, 16, 143, 14)
                    .defButton(IDOK, u"Filter anwenden").at(37, 35, 81, 14));
}

KxFileSelDialog::KxFileSelDialog(int mode, Wnd* parent) : KxDialog(kTemplateId, parent), m_nMode(mode) {}

KxFileSelDialog::KxFileSelDialog(const QString&, Wnd* parent) : KxFileSelDialog(1, parent) {}

KxFileSelDialog::~KxFileSelDialog() = default;

// Returns a reference, so that OnOK overwrites the same member whose address OnInitDialog gave to
// LoadINI. Any mode other than 1 and 2 uses the unselect history.
QString& KxFileSelDialog::History()
{
    return m_nMode == 1 ? m_strFilter : m_nMode == 2 ? m_strSelect : m_strUnselect;
}

bool KxFileSelDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("ALLFILTER"), &m_strFilter);
    LoadINI(QStringLiteral("ALLSELEC"), &m_strSelect);
    LoadINI(QStringLiteral("ALLUNSEL"), &m_strUnselect);
    LoadINI(1, QStringLiteral("FileSelDlg"));
    KxDialog::OnInitDialog();
    if (m_nMode == 1)
        SetWindowText(kxframework::Text(1231, QStringLiteral("Filter für Dateianzeige")));
    else if (m_nMode == 2)
        SetWindowText(kxframework::Text(1232, QStringLiteral("Mehrfache Auswahl von Dateien")));
    else
        SetWindowText(kxframework::Text(1233, QStringLiteral("Dateien abwählen")));
    m_pBox = std::make_unique<KxEditBox>();
    if (m_pBox->Create(kMaskBox, this)) {
        m_pBox->SetLexicalSort();
        // Needs the settings loaded above, as the history would otherwise still be the initial
        // "*.*".
        m_pBox->SetAllLabels(History(), KxEditBox::kMaxLabels, 0);
    }
    // CBN_EDITCHANGE reports only what the user types, so the state of OK for the first text is
    // set by a direct call.
    OnFilterChanged();
    GotoDlgCtrl(GetDlgItem(kMaskBox));
    // False tells the dialog code that the focus has been placed already and must not go to the
    // default control.
    return false;
}

void KxFileSelDialog::OnFilterChanged()
{
    m_strText = GetTextOf(kMaskBox);
    if (Wnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_strText.isEmpty());
}

void KxFileSelDialog::OnOK()
{
    // Read again because choosing an entry from the drop-down list raises no CBN_EDITCHANGE, so
    // the stored text may be older.
    m_strText = GetTextOf(kMaskBox);
    if (m_strText.isEmpty())
        return;
    // The box's labels go into the history before SaveINI, which would otherwise store the list as
    // it was at the start.
    if (m_pBox)
        History() = m_pBox->GetAllLabels();
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxFileSelDialog, KxDialog)
    .onControl(kxm::CBN_EDITCHANGE, KxFileSelDialog::kMaskBox, &KxFileSelDialog::OnFilterChanged);
