// KxNameEntryDialog.

#include "ptselect/ui/KxNameEntryDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "ptselect/KxPointNameList.h"

// Keeps m_strNames in step with the entry field and turns it into point indices. Typed text
// arrives through OnEntryChanged, clicked points through CatchPoint. GetIndices reads the member,
// not the field, and gives an empty list without a project.
KxNameEntryDialog::KxNameEntryDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* owner)
    : KxTaskDialog(templateId, owner)
{
    m_pBase = project;
    m_nWanted = kWantPoint;
}

bool KxNameEntryDialog::OnInitDialog()
{
    // Not the task's opening: the project stays free for editing while the names are typed.
    KxStepDialog::OnInitDialog();
    return true;
}

void KxNameEntryDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, m_nEntryId, m_strNames);
}

std::vector<std::int64_t> KxNameEntryDialog::GetIndices() const
{
    return m_pBase ? KxPointNameList(*m_pBase).GetIndices(m_strNames) : std::vector<std::int64_t>{};
}

int KxNameEntryDialog::CatchPoint(std::int64_t index)
{
    auto* edit = GetDlgItemAs<kxw::Edit>(m_nEntryId);
    if (!edit || !m_pBase) return 0;
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    // The field's selection limits the replacement, so marked text gives way to the clicked name.
    const QString text =
        KxPointNameList::InsertName(GetTextOf(m_nEntryId), start, end, m_pBase->GetPointName(index, 0).trimmed());
    SetTextOf(m_nEntryId, text);
    m_strNames = text;
    GotoDlgCtrl(m_nEntryId, 0);
    // The caret ends behind the text with nothing marked, so the next click adds a name instead of
    // replacing one.
    edit->SetSel(static_cast<int>(text.size()), static_cast<int>(text.size()));
    return 1;
}

void KxNameEntryDialog::OnEntryChanged()
{
    auto* edit = GetDlgItemAs<kxw::Edit>(m_nEntryId);
    if (!edit) return;
    m_strNames = GetTextOf(m_nEntryId);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    // With "101; 2" (6 characters) a selection end of 6 is handled here, while a caret at 3 stays
    // put.
    if (end >= m_strNames.size())
        edit->SetSel(static_cast<int>(m_strNames.size()), static_cast<int>(m_strNames.size()));
}
