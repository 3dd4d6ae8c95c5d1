// KxConfigDialog: scope buttons and closing of the settings viewers.

#include "files/ui/KxConfigDialog.h"

#include "files/KxConfigData.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"

using namespace kxw;

// Switches the current section between the versions held by the settings files, and on closing
// offers to keep that choice and to save. The four radio buttons share one handler, which works
// out the new scope from the button now checked. The current data set, its visibility flag and the
// list row's key must change together.
KXW_MAP(KxConfigDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, 1324, &KxConfigDialog::OnScopeClicked)
    .onControl(kxm::BN_CLICKED, 1325, &KxConfigDialog::OnScopeClicked)
    .onControl(kxm::BN_CLICKED, 1326, &KxConfigDialog::OnScopeClicked)
    .onControl(kxm::BN_CLICKED, 1327, &KxConfigDialog::OnScopeClicked);

KxConfigDialog::KxConfigDialog(unsigned templateId, KxConfigData* store, Wnd* parent)
    : KxDialog(templateId, parent), m_pData(store)
{
}

KxConfigDialog::~KxConfigDialog() = default;

int KxConfigDialog::IsShownScope(int scope) const
{
    return m_pData->IsDesiredScope(scope) && m_pData->CanReadFromScope(scope) ? 1 : 0;
}

bool KxConfigDialog::OnInitDialog()
{
    m_nRadio = 2;
    KxDialog::OnInitDialog();
    m_tips.Create(this);
    for (int scope = 0; scope < KxData::kFileScopeCount; ++scope) {
        Ctrl* button = GetDlgItem(kFirstScopeButton + scope);
        if (!button || !m_pData->IsDesiredScope(scope))
            continue;
        if (!m_pData->CanReadFromScope(scope)) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // The arrow appended to the caption tells a writable scope (" <->") from a read-only one
        // (" <--").
        button->SetWindowText(button->GetWindowText() + (m_pData->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        const QString tip = m_pData->GetOriginText(scope, -1);
        m_tips.AddWindowTool(button, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    return true;
}

void KxConfigDialog::CheckScope(int scope)
{
    for (int s = 0; s < KxData::kFileScopeCount; ++s) {
        if (auto* button = GetDlgItemAs<Button>(kFirstScopeButton + s))
            button->SetCheck(s == scope ? 1 : 0);
    }
}

int KxConfigDialog::CheckedScope() const
{
    for (int scope = 0; scope < KxData::kFileScopeCount; ++scope) {
        if (GetCheckOf(kFirstScopeButton + scope))
            return scope;
    }
    return -1;
}

void KxConfigDialog::OnScopeClicked()
{
    const int scope = CheckedScope();
    if (!m_pCurrent || scope < 0 || scope == m_pCurrent->GetScope())
        return;
    KxDataSet* chosen = m_pData->GetDataSet(m_pCurrent->GetName(), scope);
    // The section has no version in this scope, so the check goes back to the current one and
    // button and text still agree.
    if (!chosen) {
        CheckScope(m_pCurrent->GetScope());
        return;
    }
    // Radio index and scope run in opposite directions: scope 0 gives 3, scope 3 gives 0.
    m_nRadio = 3 - scope;
    m_pCurrent->SetVisible(0);
    chosen->SetVisible(1);
    m_pCurrent = chosen;
    // The row's key is the data set's address; without this update the selected row would still
    // lead to the version just hidden.
    if (m_pList && m_pList->GetCurSel() >= 0)
        m_pList->SetKey(m_pList->GetCurSel(), reinterpret_cast<std::uint64_t>(chosen));
    ShowSectionText();
}

void KxConfigDialog::OnCancel()
{
    // -3 returns before the base class closes the dialog. This question comes first, so a cancel
    // here also leaves the files unsaved.
    if (m_pData->MakeVisibilityPersistent() == -3)
        return;
    const int saved = m_pData->SaveModified();
    if (saved == -3)
        return;
    if (saved == 1)
        m_pData->Save();
    KxDialog::OnCancel();
}
