// KxNameLinePointsDialog: the line list with the new first names, the mask, picks, preview and the renaming.

#include "ptnames/ui/KxNameLinePointsDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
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
#include "project/ui/KxProjectDialogFamily.h"
#include "ptnames/KxNamingReport.h"

#include <QPen>

namespace kxnamelinepointsdialog
{
// Both minimums are in dialog units, which OnInitDialog converts to pixels. The template is 320 by
// 150, so the window may start lower than the template but not narrower.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 120;
const QString kModule = QStringLiteral("NameDlg");
} // namespace kxnamelinepointsdialog

KXW_REGISTER_RESOURCES(KxNameLinePointsDialog)
{
    using D = KxNameLinePointsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Punkte nach Linien nummerieren");
    // ThickFrame gives the window a sizing border; the resizing bands set up in OnInitDialog move
    // the controls along.
    d.font(u"Microsoft Sans Serif", 8).size(320, 150).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kListId, kxw::Kind::ListView).at(7, 7, 306, 110);
    d.check(D::kReportId, u"&Protokoll").at(7, 130, 60, 10);
    d.label(D::kMaskLabel, u"&Namensmaske").at(75, 130, 50, 10);
    d.edit(D::kMaskId).at(127, 128, 100, 14);
    d.defButton(IDOK, u"OK").at(259, 128, 54, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kNoLineText, QString::fromUtf8("Es muss mindestens eine Linie ausgewählt sein."));
    // The titles are separated by '|' and fix the column order. The cells in FillRows and the sort
    // modes in CreateList follow the same order, and the fifth title is column 4, which is
    // kNewStartColumn.
    r.AddString(module, D::kListTitles,
                QStringLiteral("Name der Linie|Code  |Anzahl|Alter Startpunkt  |Neuer Startpunkt  "));
    // The main view's task function starts the dialog under its class name.
    KxProjectDialogFamily::Register(QStringLiteral("KxNameLinePointsDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxNameLinePointsDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

KXW_MAP(KxNameLinePointsDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxNameLinePointsDialog::OnListClick)
    .on(kxm::ListCheck, &KxNameLinePointsDialog::OnListCheck)
    .onControl(kxm::EN_CHANGE, KxNameLinePointsDialog::kMaskId, &KxNameLinePointsDialog::OnMaskChanged);

KxNameLinePointsDialog::KxNameLinePointsDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxTaskDialog(kTemplateId, view), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    m_pBase = project;
    m_nWanted = kWantLine;
    // Set before Create, because OnInitDialog selects the row of this line and looks for a
    // substitute when it is null.
    m_pCurrent = project ? project->GetActiveLine() : nullptr;
    Create(kTemplateId, view);
}

KxNameLinePointsDialog::~KxNameLinePointsDialog() = default;

void KxNameLinePointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMaskId, m_strMask);
    kxw::DDX_Check(dx, kReportId, m_nList);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxNameLinePointsDialog::OnInitDialog()
{
    // Keeps the handlers, picks, Draw and Recompute idle until the list is filled.
    m_bReady = false;
    // The size at this point is the default for WIDTH and HEIGHT, so it has to be taken before the
    // settings are loaded.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_strMask = QStringLiteral("P#");
    m_nList = 1;
    LoadINI(QStringLiteral("POINTNAME"), &m_strMask);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    // Names the section for the four keys listed before it, so it has to come after them.
    LoadINI(1, QStringLiteral("NameLinePointsDialog"));
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(kReportId), int(kMaskLabel), int(kMaskId), int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    const QSize least =
        MapDialogRect(QRect(0, 0, kxnamelinepointsdialog::kMinWidth, kxnamelinepointsdialog::kMinHeight)).size();
    // A stored size below the minimum is raised in each direction separately: with a minimum of
    // 480 by 195 pixels, a stored 600 by 100 becomes 600 by 195.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    // Without a project or a list m_bReady stays false, and the handlers and picks do nothing.
    if (!m_pBase || !CreateList()) return true;
    if (m_pBase->GetLineCount() > 0) {
        // When the project has no active line its first one becomes both the current line here and
        // the active line there, so that the two agree from the start.
        if (!m_pCurrent) {
            m_pCurrent = m_pBase->GetLine(0);
            m_pBase->ActivateLine(m_pCurrent);
        }
        FillRows();
        const int row = RowOfLine(m_pCurrent);
        if (row >= 0) m_pList->SetCurSel(row);
        m_pList->SetFocus(row);
        InitDraw(0);
    }
    // Must be set before Recompute, which returns at once otherwise; the last column would then
    // keep the present names that FillRows put there.
    m_bReady = true;
    Recompute();
    return true;
}

bool KxNameLinePointsDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kListId, this, nullptr)) return false;
    // The member is set only after Create succeeded, so a non-null m_pList has its window, and
    // testing the pointer is enough elsewhere.
    m_pList = std::move(list);
    m_pList->SetTitle(kxw::LoadString(kListTitles), 1.0);
    m_pList->SetListMode(1, 0);
    m_pList->SetDisplayStyle(1);
    // One sort mode per column in title order; the vertex count in column 2 has a different one
    // from the text columns. The loop also stops at the real column count.
    const unsigned sorts[] = {2, 2, 3, 2, 2};
    for (int column = 0; column < int(std::size(sorts)) && column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
    return true;
}

void KxNameLinePointsDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    KxPointArray* points = m_pBase->GetPointArray();
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line) continue;
        // A line without vertices has no first point; -1 leaves both of its start name cells
        // empty, while the line still gets its row.
        const std::int64_t first = line->GetVertexCount() > 0 ? line->GetIndexOfVertex(0) : -1;
        const QString start = first >= 0 && points ? points->GetName(first).trimmed() : QString();
        // The present start name is entered twice: the second copy holds the place of the new name
        // until Recompute overwrites it.
        const QStringList cells{line->GetName(0).trimmed(), m_pBase->GetObjTypeCode(line->GetObjType()).trimmed(),
                                kxw::Format(QStringLiteral("%Id"), line->GetVertexCount()), start, start};
        // The row's key is the address of the line, which RowOfLine and LineOfRow convert back and
        // forth. Since the list can be sorted, a row number says nothing about the line's index in
        // the project. The list does not own the lines. A line starts ticked when its object type
        // is visible.
        m_pList->InsertItem(m_pList->GetItemCount(), cells.join(separator),
                            std::uint64_t(reinterpret_cast<std::uintptr_t>(line)), 0,
                            m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

// Gives -1 for a null line or before the list exists; callers take a negative row as not listed.
int KxNameLinePointsDialog::RowOfLine(const KxCoorLine* line) const
{
    return line && m_pList ? m_pList->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line))) : -1;
}

KxCoorLine* KxNameLinePointsDialog::LineOfRow(int row) const
{
    // Needs an existing list and a valid row, which the callers ensure by their loop bounds or
    // checks.
    return reinterpret_cast<KxCoorLine*>(std::uintptr_t(m_pList->GetKey(row)));
}

// ---- The names ------------------------------------------------------------------------------------------------

void KxNameLinePointsDialog::Recompute()
{
    if (!m_bReady || !m_pList) return;
    // The controls are read directly, so no data exchange is needed before a recalculation and the
    // members follow each keystroke.
    m_strMask = GetTextOf(kMaskId);
    m_nList = GetCheckOf(kReportId) == 1 ? 1 : 0;
    std::vector<KxLinePointNames::Row> rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = LineOfRow(row);
        const bool chosen = m_pList->GetCheck(row) == 1;
        // Passes the tick on to the line itself, so the selection in the project matches the list.
        if (line) line->Select(chosen ? 1 : 0);
        // Unticked rows are passed on as well, which keeps position k of this vector equal to row
        // k of the list; the start names are written back by that position. The rows go in the
        // order shown, so sorting the list changes the order that Compute receives.
        rows.push_back({line, chosen});
    }
    m_names.Compute(rows, m_strMask);
    const QStringList& starts = m_names.GetStartNames();
    for (int row = 0; row < m_pList->GetItemCount() && row < starts.size(); ++row)
        m_pList->SetItemText(row, kNewStartColumn, starts[row]);
}

void KxNameLinePointsDialog::OnMaskChanged()
{
    Recompute();
}

// ---- List and picks -------------------------------------------------------------------------------------------

void KxNameLinePointsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_bReady || !m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    KxCoorLine* line = LineOfRow(click.row);
    // A click on the row that is already current causes no activation and no redraw.
    if (line == m_pCurrent) return;
    m_pCurrent = line;
    m_pBase->ActivateLine(line);
    NotifyChanged(0, nullptr);
}

void KxNameLinePointsDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bReady) return;
    NotifyChanged(0, nullptr);
    Recompute();
}

int KxNameLinePointsDialog::PickLine(KxCoorLine* line)
{
    const int row = RowOfLine(line);
    // Tested before anything is changed, so a line without a row leaves the current line and the
    // ticks as they were.
    if (row < 0) return 0;
    m_pCurrent = line;
    // A negative key state means that the key is held down. The tick is changed from code here, so
    // the names are recalculated explicitly.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) == 1 ? 0 : 1);
        Recompute();
    }
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxNameLinePointsDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_bReady || flags != 1) return 0;
    const std::int64_t nearest = m_pBase->GetNearestLine(x, y, tolerance, -1);
    KxCoorLine* line = nearest >= 0 ? m_pBase->GetLine(nearest) : nullptr;
    if (!line) return 0;
    m_pBase->ActivateLine(line);
    return PickLine(line);
}

int KxNameLinePointsDialog::CatchLine(std::int64_t index)
{
    if (!m_bReady || index < 0) return 0;
    KxCoorLine* line = m_pBase->GetLine(index);
    return line ? PickLine(line) : 0;
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxNameLinePointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  std::uint32_t colour, double)
{
    if (!dc || !m_bReady || !m_pList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor current = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    const QColor others = kxw::ColorFromRef(layers ? layers->GetSelColor() : colour);
    const QPen viewPen = dc->GetPen();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = LineOfRow(row);
        const bool ticked = m_pList->GetCheck(row) == 1;
        // Ticked lines and the current one are drawn. A ticked current line is solid in the active
        // colour, an unticked current one is dotted in that colour, and other ticked lines are
        // solid in the selection colour.
        if (!line || (!ticked && line != m_pCurrent)) continue;
        QPen pen(line == m_pCurrent ? current : others, 1);
        if (!ticked) pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        line->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    }
    // Hands the view back the pen it had before the loop.
    dc->SelectPen(viewPen);
}

// ---- Confirming -----------------------------------------------------------------------------------------------

void KxNameLinePointsDialog::OnOK()
{
    // Takes over the mask, the ticks and the report box as they are now; this method has no data
    // exchange of its own, and the order of the rows may have changed since the last calculation.
    Recompute();
    // The number of renamings decides, not the number of ticks. With none, the message appears and
    // the dialog stays open.
    if (m_names.GetRenaming().GetCount() == 0) {
        m_pFeedback->Ask(kxnamelinepointsdialog::kModule, kTemplateId, 1085, 0, unsigned(kNoLineText));
        return;
    }
    // Has to precede Apply, which replaces the names that the report lists as the old ones.
    const QStringList oldNames = KxNamingReport::PresentNames(*m_pBase, m_names.GetRenaming());
    // When Apply fails the dialog stays open, with no report written and no settings saved.
    if (!m_names.GetRenaming().Apply(*m_pBase, kTemplateId, *m_pFeedback)) return;
    KxReports* reports = m_nList ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports)
        KxNamingReport::ListLineNames(*reports, *m_pBase, m_names.GetRenaming(), oldNames, m_names.GetLineNames());
    // The window size is read in here, so this must happen while the window still exists.
    SaveSettings();
    m_pBase->RefreshView(6);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxNameLinePointsDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxNameLinePointsDialog::PostNcDestroy()
{
    // The list is taken down before the base call, as the dialog object may no longer exist after
    // it.
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    KxTaskDialog::PostNcDestroy();
}
