/*
 * Turns a polyline entered as a list of points into an axis, computes it on request and stores it
 * on OK. The Kind given to the constructor supplies template, columns, texts and settings section,
 * so the same code serves different dialogs. Compute transfers the list to the line, checks
 * positions and name, and keeps the axis from Build in m_pResult together with its vertices. While
 * m_pResult is set, Draw shows the axis instead of the polyline; list changes and imports drop it.
 * OnOK computes again before it stores.
 */
#include "axistasks/ui/KxAxisPointSeqDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxImageStrip.h"
#include "points/KxPointArray.h"

#include <QPen>

#include <algorithm>

// Typing in the name or start field does not drop a computed result; OnOK computes again and so
// picks up the new text.
KXW_MAP(KxAxisPointSeqDialog, KxPolyDialog)
    .onControl(kxm::BN_CLICKED, KxAxisPointSeqDialog::kCompute, &KxAxisPointSeqDialog::OnCompute)
    .onControl(kxm::EN_SETFOCUS, KxAxisPointSeqDialog::kName, &KxAxisPointSeqDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxAxisPointSeqDialog::kStart, &KxAxisPointSeqDialog::OnFieldFocus);

KxAxisPointSeqDialog::KxAxisPointSeqDialog(const Kind& kind, KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent)
    : KxPolyDialog(kind.templateId, parent), m_kind(kind), m_axes(axes)
{
    m_pBase = project;
    m_nWanted = kind.wanted;
    m_nColumnCount = kind.columns;
    m_bRubberBandEnabled = 1;
    // Stays 1 as long as there is no computed axis: Compute clears it and DropResult sets it
    // again.
    m_bReport = 1;
    // Comes after m_pBase is set, because ProposeName looks up the project.
    m_name = ProposeName();
}

KxAxisPointSeqDialog::~KxAxisPointSeqDialog() = default;

// Prefers the name of the active line, trimmed. Without a project or an active line, or with a
// blank name, it falls back to the next free axis name.
QString KxAxisPointSeqDialog::ProposeName() const
{
    const KxProject* project = GetProject();
    const std::int64_t line = project ? project->GetActiveLineIndex() : -1;
    const QString name = line >= 0 ? project->GetLineName(line).trimmed() : QString();
    return name.isEmpty() ? m_axes.GetNextAxisName().trimmed() : name;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisPointSeqDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("STAT"), &m_startText);
    // Has to run before the section is loaded in the next line, or the added settings would miss
    // the load.
    RegisterOwnSettings();
    LoadINI(1, m_kind.section);
    KxPolyDialog::OnInitDialog();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(kNameLength);
    CreateList();
    InitOwnControls();
    InitToolBarCtrl(kToolBar);
    // Needs the list control created above.
    LineToList(-1);
    // The value is put to 0 for this one transfer and then restored. Keep the steps together:
    // leaving in between would keep it at 0.
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    UpdateData(false);
    KxDialog::m_nInitialised = initialised;
    return true;
}

void KxAxisPointSeqDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(kList), this, nullptr)) return;
    // Taken over only after Create has succeeded, so a non-null m_pPointList means a working
    // control; LoadLinePart tests for that.
    m_pPointList = std::move(list);
    m_pPointList->SetDisplayStyle(1);
    m_pPointList->SetTitle(m_kind.titles, 1.0);
    // One entry per column, of which only column 0, the point name, gets a length. The index
    // requires a kind with at least one column.
    std::vector<int> lengths(std::size_t(m_kind.columns), 0);
    lengths[0] = KxPointArray::GetNameMaxLen();
    m_pPointList->EnableEdit(m_kind.prompts, lengths.data(), 2, 1, 0);
    m_pPointList->ShowTooltips(nullptr, 1);
    m_pPointList->SetListMode(2, 1);
    m_pPointList->SetImageList(&m_ListImages, 0, 0xFFFFFF);
}

void KxAxisPointSeqDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPolyDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kStart, m_startText);
}

void KxAxisPointSeqDialog::OnFieldFocus()
{
    OnFocus();
}

// ---- The point list -------------------------------------------------------------------------------------------

QString KxAxisPointSeqDialog::ImportedRow(std::int64_t point) const
{
    const KxProject* project = GetProject();
    return project ? project->GetPointName(point, 0).trimmed() : QString();
}

int KxAxisPointSeqDialog::LoadLinePart(KxCoorLine* line, int reverse)
{
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    // Returns 1 even when there is nothing to load.
    if (!line || !points || !m_pPointList) return 1;
    std::vector<std::int64_t> vertices = VerticesOf(line);
    if (reverse) std::reverse(vertices.begin(), vertices.end());
    // Rows go in from the selected row onwards and keep their order: with row 2 selected, three
    // points land in rows 2, 3 and 4.
    int row = SelectedRow();
    for (const std::int64_t point : vertices) {
        // Only points marked with 1 in slot 2 are taken. The loop further down sets that slot to 0
        // for every point, so that no mark carries over to the next import.
        if (points->GetUserData(point, 2) != 1) continue;
        InsertRow(row++, ImportedRow(point), point);
    }
    EnableToolBar(kEndLineButton, CanEndLine());
    for (std::int64_t point = 0; point < project->GetPointCount(); ++point)
        points->SetUserData(point, 0, 2);
    // The selection moves behind the last inserted row, but not beyond the entry row.
    SelectRow(std::min(row, EntryRow()));
    RefreshButtons();
    // So far the rows exist only in the list; this brings them into the line.
    ListToLine(0);
    m_pPointList->SetFocus(-1);
    return 1;
}

void KxAxisPointSeqDialog::OnImport()
{
    // Dropped first, or Draw would go on showing the axis of the old points.
    DropResult();
    KxPolyDialog::OnImport();
}

void KxAxisPointSeqDialog::DropResult()
{
    m_pResult.reset();
    m_bReport = 1;
}

void KxAxisPointSeqDialog::ListChanged()
{
    // Must precede UpdatePreview, since Draw prefers an existing result to the polyline.
    DropResult();
    UpdatePreview();
}

std::vector<KxPoint> KxAxisPointSeqDialog::PlanVertices() const
{
    std::vector<KxPoint> plan;
    const KxProject* project = GetProject();
    if (!project) return plan;
    // Keeps the order of the line and leaves out the heights. Without a project the plan is empty.
    for (const std::int64_t point : LineVertices()) {
        const KxPoint3D p = project->GetPoint3D(point);
        plan.emplace_back(p.x, p.y);
    }
    return plan;
}

// ---- Computing and storing ------------------------------------------------------------------------------------

int KxAxisPointSeqDialog::Compute()
{
    UpdateData(true);
    OnFocus();
    // Trimmed before CheckName, so blanks around the name do not count.
    m_name = m_name.trimmed();
    KxProject* project = GetProject();
    if (!project || !ListToLine(1) || !GetLine()) return 0;
    const KxAxisFromPoints construction(Feedback(), m_kind.templateId);
    const std::vector<std::int64_t> points = LineVertices();
    if (!construction.CheckPositions(*project, points)) return 0;
    if (!construction.CheckName(m_name)) return 0;
    std::vector<KxAxisFromPoints::Vertex> vertices = KxAxisFromPoints::Vertices(*project, points);
    std::unique_ptr<KxAxis> built = Build(construction, vertices, KxAxisTexts::ReadStation(m_startText));
    // Each failure returns before the members change, so an earlier m_pResult stays together with
    // the m_vertices it was built from.
    if (!built) return 0;
    m_pResult = std::move(built);
    m_vertices = std::move(vertices);
    m_bReport = 0;
    NotifyChanged(0, nullptr);
    return 1;
}

void KxAxisPointSeqDialog::OnCompute()
{
    Compute();
}

void KxAxisPointSeqDialog::OnOK()
{
    // While a sub-dialog is open the polyline entry's OK beeps and gives it the focus, and changes nothing.
    if (GetLineSelDialog() || GetCoordsDialog() || GetAutoLineDialog() || GetPointEntryDialog()) {
        KxPolyDialog::OnOK();
        return;
    }
    // Repeated even when a result is on display, because name or start may have been edited since.
    // Success guarantees that m_pResult is set for the steps below.
    if (!Compute()) return;
    KxProject* project = GetProject();
    if (!project) return;
    // Needs the axis while it is still held here; Store takes it away and leaves m_pResult null.
    BeforeStore(*m_pResult, m_vertices);
    const KxAxisFromPoints construction(Feedback(), m_kind.templateId);
    construction.Store(*project, m_axes, std::move(m_pResult));
    // The line was only the input of the axis, so it goes once the axis has been handed to Store.
    DeleteLine();
    EndTask();
    // Reached only after Store was called, so a failed computation leaves the saved settings
    // alone.
    SaveINI(1);
    KxPolyDialog::OnOK();
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxAxisPointSeqDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    if (!dc) return;
    // Without a computed axis the polyline entry draws its own line.
    if (!m_pResult) {
        KxPolyDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    KxAxisDraw::Options whole;
    whole.markSize = 0.0;
    whole.tolerance = 0.5;
    KxAxisDraw::Draw(*dc, *m_pResult, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY}, whole);
    dc->SelectPen(previous);
}
