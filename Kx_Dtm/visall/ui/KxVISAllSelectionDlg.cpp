#include "visall/ui/KxVISAllSelectionDlg.h"

#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStringList.h"

#include <QWidget>

#include <algorithm>

KXW_REGISTER_RESOURCES(KxVISAllSelectionDlg)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxVISAllSelectionDlg::kListTitles),
                QStringLiteral("Objektart   |Layer-Bezeichnung   |Anzahl"));
}

KXW_MAP(KxVISAllSelectionDlg, KxDialog)
    .onControl(kxm::BN_CLICKED, KxVISAllSelectionDlg::kInvisible, &KxVISAllSelectionDlg::OnInvisible);

KxVISAllSelectionDlg::KxVISAllSelectionDlg(unsigned templateId, kxw::Wnd* parent, KxProject& project, Kind kind)
    : KxDialog(templateId, parent), m_project(project), m_kind(kind)
{
}

KxVISAllSelectionDlg::~KxVISAllSelectionDlg() = default;

void KxVISAllSelectionDlg::InitCounts()
{
    if (!m_counted)
    {
        // The lines dialog lets the points count into a scratch array and takes the polylines' counts.
        KxUIntArray counts;
        KxUIntArray scratch;
        const std::int64_t n = m_kind.lines ? m_project.GetObjTypeCount(&scratch, 1, &counts)
                                            : m_project.GetObjTypeCount(&counts, 0, nullptr);
        m_counts.assign(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0);
        for (std::int64_t i = 0; i < n && i < counts.GetCount(); ++i)
            m_counts[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(counts.GetAt(i));
        m_counted = true;
    }
    if (m_handedIn)
        return;
    m_selection.clear();
    for (std::size_t i = 0; i < m_counts.size(); ++i)
        if (m_counts[i] > 0)
            m_selection << m_project.GetObjTypeCode(static_cast<std::int64_t>(i));
}

void KxVISAllSelectionDlg::SetSelection(const QStringList& selection)
{
    m_selection = selection;
    m_handedIn = true;
}

std::int64_t KxVISAllSelectionDlg::GetTypeCount(std::int64_t index) const
{
    return index >= 0 && index < static_cast<std::int64_t>(m_counts.size()) ? m_counts[static_cast<std::size_t>(index)]
                                                                            : 0;
}

int KxVISAllSelectionDlg::IsCounted(std::int64_t index) const
{
    return m_invisible || m_project.GetObjTypeVisibility(index) ? 1 : 0;
}

std::int64_t KxVISAllSelectionDlg::CountSelected() const
{
    std::int64_t count = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i)
    {
        const auto index = static_cast<std::int64_t>(i);
        if (IsCounted(index) && IsSelectedCode(m_project.GetObjTypeCode(index)))
            count += m_counts[i];
    }
    return count;
}

void KxVISAllSelectionDlg::LoadSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QString::fromLatin1(m_kind.sizeSection));
}

bool KxVISAllSelectionDlg::OnInitDialog()
{
    m_invisible = 0;
    LoadSize();
    LoadMoreSettings();
    m_listBand = AddResizingBand(2);
    AddResizingCtrl(m_listBand, kList, 2);
    AddLowerBands();
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(xPixel(m_kind.leastWidth), yPixel(m_kind.leastHeight));
    if (m_width > 0 && m_height > 0)
        SetSize(m_width, m_height);
    const int hidden = m_kind.lines ? m_project.HasInvisibleLines() : m_project.HasInvisiblePoints();
    if (kxw::Wnd* invisible = GetDlgItem(kInvisible))
        invisible->EnableWindow(hidden != 0);
    UpdateData(false);
    InitCounts();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr))
    {
        m_list.reset();
        return true;
    }
    // The list takes its placeholder's place in the band that stretches.
    SetResizingCtrl(m_listBand, kList, m_list.get());
    m_list->SetTitle(kListTitles, 1.0);
    m_list->ShowTooltips(nullptr, 1);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, 2, 1);
    m_list->SetSortModus(2, 3, 1);
    m_list->SetDisplayStyle(1);
    m_list->SetListMode(1, 0);
    m_list->AllowSelMenu(1, nullptr);
    FillList();
    return true;
}

void KxVISAllSelectionDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kInvisible, m_invisible);
}

QString KxVISAllSelectionDlg::RowText(std::int64_t index) const
{
    return kxw::Format(QStringLiteral("%s|%s|%Id|"), m_project.GetObjTypeCode(index),
                       m_project.GetObjTypeLayerName(index), GetTypeCount(index));
}

void KxVISAllSelectionDlg::InsertRow(std::int64_t index)
{
    const int ticked = m_selection.isEmpty() || IsSelectedCode(m_project.GetObjTypeCode(index)) ? 1 : 0;
    m_list->InsertItem(m_list->GetItemCount(), RowText(index), static_cast<std::uint64_t>(index), ticked);
}

void KxVISAllSelectionDlg::FillList()
{
    m_list->DeleteAllItems();
    for (std::size_t i = 0; i < m_counts.size(); ++i)
    {
        const auto index = static_cast<std::int64_t>(i);
        if (m_counts[i] > 0 && m_project.GetObjTypeVisibility(index))
            InsertRow(index);
    }
    m_list->Sort(0, 1);
}

void KxVISAllSelectionDlg::AddInvisibleTypes()
{
    // Only the codes the project uses: its points', and the polylines' too in the lines dialog.
    KxStringList used;
    m_project.GetUsedObjCodes(&used, 0, m_kind.lines);
    for (std::size_t i = 0; i < m_counts.size(); ++i)
    {
        const auto index = static_cast<std::int64_t>(i);
        if (m_counts[i] > 0 && !m_project.GetObjTypeVisibility(index) &&
            used.IndexOfString(m_project.GetObjTypeCode(index), 0) >= 0)
            InsertRow(index);
    }
}

void KxVISAllSelectionDlg::RemoveInvisibleTypes()
{
    for (int row = m_list->GetItemCount() - 1; row >= 0; --row)
        if (!m_project.GetObjTypeVisibility(static_cast<std::int64_t>(m_list->GetKey(row))))
            m_list->DeleteItem(row);
}

void KxVISAllSelectionDlg::OnInvisible()
{
    m_invisible = IsDlgButtonChecked(kInvisible) ? 1 : 0;
    if (!m_list)
        return;
    if (m_invisible)
        AddInvisibleTypes();
    else
        RemoveInvisibleTypes();
    m_list->Sort(0, 1);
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
