#include "visall/ui/KxVISAllSelectionDlg.h"

#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <map>

KXW_REGISTER_RESOURCES(KxVISAllSelectionDlg)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxVISAllSelectionDlg::kListTitles),
                QStringLiteral("Objektart   |Layer-Bezeichnung   |Anzahl"));
}

KxVISAllSelectionDlg::KxVISAllSelectionDlg(unsigned templateId, kxw::Wnd* parent, KxProject& project, int lines)
    : KxDialog(templateId, parent), m_project(project), m_lines(lines)
{
}

KxVISAllSelectionDlg::~KxVISAllSelectionDlg() = default;

void KxVISAllSelectionDlg::InitCounts()
{
    if (!m_counted)
    {
        // The object types in code order, each with the layer of its first element.
        std::map<QString, TypeRow> byCode;
        const std::int64_t n = m_lines ? m_project.GetLineCount(0) : m_project.GetPointCount();
        for (std::int64_t i = 0; i < n; ++i)
        {
            const tag_OBJINFO info = m_lines ? m_project.GetLineObjInfo(i) : m_project.GetPointObjInfo(i);
            const QString code = m_lines ? m_project.GetLineCode(i) : m_project.GetPointCode(i);
            TypeRow& row = byCode[code];
            if (row.count++ == 0)
            {
                row.code = code;
                row.layer = info.pObjType ? info.pObjType->GetLayerName() : QString();
            }
        }
        for (auto& entry : byCode)
            m_types.push_back(entry.second);
        m_counted = true;
    }
    if (m_handedIn)
        return;
    m_selection.clear();
    for (const TypeRow& row : m_types)
        m_selection << row.code;
}

void KxVISAllSelectionDlg::SetSelection(const QStringList& selection)
{
    m_selection = selection;
    m_handedIn = true;
}

std::int64_t KxVISAllSelectionDlg::CountSelected() const
{
    std::int64_t count = 0;
    for (const TypeRow& row : m_types)
        if (IsSelectedCode(row.code))
            count += row.count;
    return count;
}

bool KxVISAllSelectionDlg::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The project face tells no visibility of object types: every type is listed, the check stays off.
    if (kxw::Wnd* invisible = GetDlgItem(kInvisible))
        invisible->EnableWindow(false);
    InitCounts();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr))
    {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(kListTitles, 1.0);
    m_list->SetDisplayStyle(1);
    m_list->SetListMode(1, 0);
    FillList();
    return true;
}

void KxVISAllSelectionDlg::FillList()
{
    m_list->DeleteAllItems();
    const bool all = m_selection.isEmpty();
    for (std::size_t i = 0; i < m_types.size(); ++i)
    {
        const TypeRow& row = m_types[i];
        const int ticked = all || IsSelectedCode(row.code) ? 1 : 0;
        m_list->InsertItem(static_cast<int>(i), kxw::Format(QStringLiteral("%s|%s|%Id|"), row.code, row.layer, row.count),
                           i, ticked);
    }
}

void KxVISAllSelectionDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_list)
    {
        m_selection.clear();
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (m_list->GetCheck(row))
                m_selection << m_list->GetItemText(row, 0);
    }
    TakeOK();
    EndDialog(IDOK);
}
