// KxLineTicksDialog: the list of ticked polylines shared by the line-point tasks, their picks and preview.

#include "ptselect/ui/KxLineTicksDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QPen>

namespace kxlineticksdialog
{
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 110;
} // namespace kxlineticksdialog

KXW_REGISTER_RESOURCES(KxLineTicksDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxLineTicksDialog::kListTitles,
                QString::fromUtf8("Name der Linie    |Code |Beschreibung |Anzahl|Bögen |Startpunkt   "));
    r.AddString(module, KxLineTicksDialog::kVertexChoices, QStringLiteral("Ohne Anfangs- und Endpunkte|Alle Punkte"));
}

KXW_MAP(KxLineTicksDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxLineTicksDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineTicksDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, KxLineTicksDialog::kDeselectId, &KxLineTicksDialog::OnDeselectClicked);

KxLineTicksDialog::KxLineTicksDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* view, const Kind& kind)
    : KxTaskDialog(templateId, view), m_kind(kind), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    m_pBase = project;
    m_nWanted = kWantLine;
    m_pCurrent = project ? project->GetActiveLine() : nullptr;
    Create(templateId, view);
}

KxLineTicksDialog::~KxLineTicksDialog() = default;

kxw::Dlg KxLineTicksDialog::Template(unsigned id, const char16_t* caption, bool vertexChoice, const char16_t* okText,
                                     bool deselect)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8).size(240, 150).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(kListId, kxw::Kind::ListView).at(7, 7, 226, 114);
    if (vertexChoice) d.dropList(kVertexChoice).at(7, 129, 110, 60);
    d.defButton(IDOK, okText).at(deselect ? 123 : 179, 128, 54, 14);
    if (deselect) d.button(kDeselectId, u"A&bwahl").at(179, 128, 54, 14);
    return d;
}

void KxLineTicksDialog::DoDataExchange(kxw::DataExchange&) {}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxLineTicksDialog::OnInitDialog()
{
    m_bReady = false;
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_nWithAll = 0;
    m_dFactor = 1.2;
    if (m_kind.vertexChoice) LoadINI(QStringLiteral("WITHALL"), &m_nWithAll);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    if (m_kind.columnWidths)
        LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    else
        LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QString::fromLatin1(m_kind.section));
    if (m_nWithAll != 0 && m_nWithAll != 1) m_nWithAll = 0;
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(kVertexChoice), int(IDOK), int(kDeselectId)})
        if (GetDlgItem(id)) AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kxlineticksdialog::kMinWidth, kxlineticksdialog::kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    if (!CreateList()) return true;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kVertexChoice)) {
        for (const QString& choice : kxw::LoadString(kVertexChoices).split(u'|'))
            combo->AddString(choice);
        combo->SetCurSel(m_nWithAll);
    }
    if (m_pBase->GetLineCount() > 0) {
        FillRows();
        if (m_kind.selection) {
            const std::int64_t selected = m_pBase->GetSelPointCount();
            if (kxw::Wnd* deselect = GetDlgItem(kDeselectId)) deselect->EnableWindow(selected > 0);
            if (kxw::Wnd* select = GetDlgItem(IDOK))
                select->EnableWindow(selected < m_pBase->GetPointArray()->GetCount());
        }
        const int row = RowOfLine(m_pCurrent);
        if (row >= 0) m_pList->SetCurSel(row);
        m_pList->SetFocus(row);
        InitDraw(0);
    }
    m_bReady = true;
    return true;
}

bool KxLineTicksDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kListId, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kxw::LoadString(kListTitles), m_kind.columnWidths ? 1.0 : std::max(m_dFactor, 1.0));
    if (m_kind.columnWidths) m_pList->SetColumnWidths(m_strColWidths);
    m_pList->SetListMode(1, 0);
    m_pList->SetDisplayStyle(1);
    const unsigned sorts[] = {2, 2, 2, 3, 3, 2};
    for (int column = 0; column < int(std::size(sorts)) && column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
    return true;
}

void KxLineTicksDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    KxPointArray* points = m_pBase->GetPointArray();
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line) continue;
        const std::int64_t first = line->GetVertexCount() > 0 ? line->GetIndexOfVertex(0) : -1;
        const QStringList cells{line->GetName(0).trimmed(),
                                m_pBase->GetObjTypeCode(line->GetObjType()).trimmed(),
                                m_pBase->GetObjTypeDesc(line->GetObjType()),
                                kxw::Format(QStringLiteral("%Id"), line->GetVertexCount()),
                                kxw::Format(QStringLiteral("%Id"), line->GetArcCount()),
                                first >= 0 && points ? points->GetName(first).trimmed() : QString()};
        m_pList->InsertItem(m_pList->GetItemCount(), cells.join(separator),
                            std::uint64_t(reinterpret_cast<std::uintptr_t>(line)), line == m_pCurrent ? 1 : 0,
                            m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

int KxLineTicksDialog::RowOfLine(const KxCoorLine* line) const
{
    return line && m_pList ? m_pList->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line))) : -1;
}

std::vector<KxCoorLine*> KxLineTicksDialog::TickedLines() const
{
    std::vector<KxCoorLine*> lines;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row) == 1)
            lines.push_back(reinterpret_cast<KxCoorLine*>(std::uintptr_t(m_pList->GetKey(row))));
    return lines;
}

void KxLineTicksDialog::TakeWithAll()
{
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kVertexChoice)) m_nWithAll = combo->GetCurSel() == 1 ? 1 : 0;
}

// ---- List and picks -------------------------------------------------------------------------------------------

void KxLineTicksDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_bReady || !m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    auto* line = reinterpret_cast<KxCoorLine*>(std::uintptr_t(m_pList->GetKey(click.row)));
    if (line == m_pCurrent) return;
    m_pCurrent = line;
    m_pBase->ActivateLine(line);
    NotifyChanged(0, nullptr);
}

void KxLineTicksDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    if (m_bReady) NotifyChanged(0, nullptr);
}

void KxLineTicksDialog::OnDeselectClicked()
{
    OnDeselect();
}

int KxLineTicksDialog::PickLine(KxCoorLine* line)
{
    const int row = RowOfLine(line);
    if (row < 0) return 0;
    m_pCurrent = line;
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) == 1 ? 0 : 1);
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxLineTicksDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_bReady || flags != 1) return 0;
    const std::int64_t nearest = m_pBase->GetNearestLine(x, y, tolerance, -1);
    KxCoorLine* line = nearest >= 0 ? m_pBase->GetLine(nearest) : nullptr;
    if (!line) return 0;
    m_pBase->ActivateLine(line);
    m_pCurrent = line;
    return PickLine(line);
}

int KxLineTicksDialog::CatchLine(std::int64_t index)
{
    if (!m_bReady || index < 0) return 0;
    KxCoorLine* line = m_pBase->GetLine(index);
    return line ? PickLine(line) : 0;
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxLineTicksDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    if (!dc || !m_bReady) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor current = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    const QColor others = kxw::ColorFromRef(layers ? layers->GetSelColor() : colour);
    const QPen viewPen = dc->GetPen();
    for (KxCoorLine* line : TickedLines()) {
        dc->SelectPen(QPen(line == m_pCurrent ? current : others, 1));
        line->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    }
    dc->SelectPen(viewPen);
}

// ---- End ------------------------------------------------------------------------------------------------------

void KxLineTicksDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList && m_kind.columnWidths) m_strColWidths = m_pList->GetColumnWidths();
    if (m_pList && !m_kind.columnWidths) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxLineTicksDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    KxTaskDialog::PostNcDestroy();
}
