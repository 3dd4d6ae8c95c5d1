// KxProfLineDialog: the rows of the profile line, its list, clicks, preview, panel and the end of the task.

#include "profile/ui/KxProfLineDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxAccelTable.h"
#include "platform/KxBeep.h"
#include "platform/KxClock.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kxproflinedialog
{
// Column titles for OnInitDialog when the string table returns an empty text, with "|" between the
// columns.
const QString kTitles = QStringLiteral("Name    |Abstand |Höhe     ");
// The half before "|" is shown while the entry panel is hidden, the half after it while the panel
// is open; UpdatePanel picks it by index.
const QString kToggleTexts = QStringLiteral("\\/ \\/ \\/|/\\ /\\ /\\");
/// In-place edit limits: a profile point's full name, distance and elevation.
constexpr int kEditLimits[3] = {16, 15, 15};
/// A snapped point's symbol lies this close to a vertex (plan units).
constexpr double kSymbolAtVertex = 0.00002;
/// Two ends this close cannot close the line (plan units).
constexpr double kCloseEnds = 0.001;
/// The least size of the dialog (dialog units).
constexpr int kLeastWidth = 205;
constexpr int kLeastHeight = 165;
constexpr int kMarkRadius = 5;
constexpr int kMarkPen = 2;
/// The snap colour of the marker (a red of 200).
constexpr int kMarkRed = 200;
// UpdatePanel shows and hides these controls together. The group has to stay in the list, because
// its window height decides how far the bands below move.
const unsigned kPanelControls[] = {KxProfLineDialog::kPanelGroup,     KxProfLineDialog::kNameLabel,
                                   KxProfLineDialog::kDistanceLabel,  KxProfLineDialog::kElevationLabel,
                                   KxProfLineDialog::kNameField,      KxProfLineDialog::kDistanceField,
                                   KxProfLineDialog::kElevationField, KxProfLineDialog::kNextButton};

double Gap(const KxPoint& a, double x, double y)
{
    return std::hypot(a.x - x, a.y - y);
}
} // namespace kxproflinedialog

// The three panel fields share one handler, which runs for entries by the user as well as for
// texts set by the dialog; m_nFieldSync tells the two apart.
KXW_MAP(KxProfLineDialog, KxDrawLineDialog)
    .onControl(kxm::EN_CHANGE, KxProfLineDialog::kNameField, &KxProfLineDialog::OnPanelFieldChanged)
    .onControl(kxm::EN_CHANGE, KxProfLineDialog::kDistanceField, &KxProfLineDialog::OnPanelFieldChanged)
    .onControl(kxm::EN_CHANGE, KxProfLineDialog::kElevationField, &KxProfLineDialog::OnPanelFieldChanged)
    .onCommand(KxProfLineDialog::kPanelToggle, &KxProfLineDialog::OnTogglePanel)
    .onCommand(KxProfLineDialog::kNextButton, &KxProfLineDialog::OnNextEntry)
    .onCommand(KxDrawLineDialog::kCloseLineCommand, &KxProfLineDialog::OnCloseLine)
    .onNotify(KxDrawLineDialog::kListId, kxm::LVN_COLUMNCLICK, &KxProfLineDialog::OnColumnClick)
    .on(kxm::ListClick, &KxProfLineDialog::OnProfListClick)
    .on(kxm::ListChanged, &KxProfLineDialog::OnListEdited);

KxProfLineDialog::KxProfLineDialog(unsigned templateId, kxw::Wnd* parent, KxDrawSheet* sheet, double x, double y,
                                   KxProfile* profile, int lineNo, int lineSub)
    : KxDrawLineDialog(templateId, parent), m_pProfile(profile), m_iLineNo(lineNo), m_iLineSub(lineSub)
{
    StartOnSheet(sheet, kDrawPolyline, x, y);
    m_pProfileSet = sheet ? sheet->GetProfileSet() : nullptr;
    m_bTangentialButton = 0;
    m_bPlanCor = 0;
    m_pKeys = kxw::AccelTable::Load(kAccelerators);
}

KxProfLineDialog::~KxProfLineDialog() = default;

// ---- Rows and list ----------------------------------------------------------------------------------------------

KxPoint KxProfLineDialog::RowPlan(int row) const
{
    // A row holds distance and elevation, while drawing and hit tests need plan coordinates.
    // Without a sheet the row's numbers serve as they are.
    return m_pSheet ? m_pSheet->UtmToPlan(m_rows.Distance(row), m_rows.Elevation(row))
                    : KxPoint(m_rows.Distance(row), m_rows.Elevation(row));
}

QString KxProfLineDialog::FormatCoord(double x, double y, int which, int convert) const
{
    // The reverse of RowPlan: plan coordinates become distance and elevation before they are
    // formatted. x and y are by-value parameters, so overwriting them leaves the caller's values
    // alone.
    if (convert && m_pSheet) m_pSheet->PlanToUtm(x, y, &x, &y);
    return which == 0 ? KxProfLineRows::FormatDistance(x) : KxProfLineRows::FormatElevation(y);
}

void KxProfLineDialog::SetCurrentRow(int row)
{
    // RowCount can exceed VertexRowCount by the insertion row, so the current row may lie behind
    // the last vertex. At least one row must exist, since std::clamp requires an upper bound that
    // is not below the lower one.
    m_nCurrentRow = std::clamp(row, 0, m_rows.RowCount() - 1);
    if (m_pList) m_pList->SetCurSel(m_nCurrentRow);
}

void KxProfLineDialog::ShowRows()
{
    if (!m_pList) return;
    // OnListItemChanged does nothing while m_bActive is 0. Without this a change message during
    // the refill could read a half-filled list back into m_rows. The old value is restored at the
    // end rather than set to 1, so a list that was inactive stays so.
    const int active = m_bActive;
    m_bActive = 0;
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    for (int i = 0; i < m_rows.RowCount(); ++i) {
        const KxProfLineRows::Row& row = m_rows.At(i);
        // The item key is the row number at the time of writing; ReadRows relies on it to find the
        // row again after the list has removed items.
        m_pList->InsertItem(i, QStringList{row.name, row.distance, row.elevation}.join(separator), std::uint64_t(i));
    }
    // The rows may have become fewer since the current row was set, for example after a deletion.
    m_nCurrentRow = std::clamp(m_nCurrentRow, 0, m_rows.RowCount() - 1);
    m_pList->SetCurSel(m_nCurrentRow);
    m_bActive = active;
    EnableToolBar();
}

void KxProfLineDialog::ReadRows()
{
    if (!m_pList) return;
    // The list may have deleted rows itself (its Delete key): each item names the row it was written from, whose
    // key it keeps. A row without numbers is no vertex; an insertion row edited in place is one now.
    const KxProfLineRows written = m_rows;
    // The copy above has to be taken before this, because the keys of the old rows are looked up
    // in it.
    m_rows.Clear();
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        const std::uint64_t source = m_pList->GetKey(i);
        // An item whose key matches no written row counts as new and gets -1, which stands for no
        // point of the profile.
        const int key = source < std::uint64_t(written.RowCount()) ? written.At(int(source)).key : -1;
        const KxProfLineRows::Row row = KxProfLineRows::Formatted(
            {m_pList->GetItemText(i, 0), m_pList->GetItemText(i, 1), m_pList->GetItemText(i, 2), key});
        // A row is dropped only when both numbers are missing; one with just a distance or just an
        // elevation stays a vertex.
        if (row.distance.isEmpty() && row.elevation.isEmpty()) continue;
        m_rows.Insert(m_rows.VertexRowCount(), row);
    }
    const int selected = m_pList->GetCurSel();
    // When the list reports no selection the previous current row is kept, limited to the rows
    // that are left.
    m_nCurrentRow = std::clamp(selected >= 0 ? selected : m_nCurrentRow, 0, m_rows.RowCount() - 1);
}

void KxProfLineDialog::FillVertexList(bool opening)
{
    m_rows.Clear();
    // Numbers 0 to 99 count as a line with any sub number, -1 to -99 only with a sub number above
    // 0. So -5 with sub number 2 is read from the profile, while -5 with 0 falls through to the
    // vertices of the working element.
    const bool line = (m_iLineNo >= 0 && m_iLineNo < 100) || (m_iLineNo <= -1 && m_iLineNo >= -99 && m_iLineSub > 0);
    // A new line has no element to read, so it starts without vertices at row 0.
    if (opening && !m_pEdited) {
        SetAttributesTo(m_pWorking, nullptr);
        m_nCurrentRow = 0;
        ShowRows();
        return;
    }
    if (opening && m_pProfile && line) {
        // k runs over the points of the profile, and IsProfileLinePoint stores the matching point
        // number in index. That number, not k, becomes the row's key, so the row stays tied to its
        // profile point through later edits.
        for (std::int64_t k = 0; k < m_pProfile->GetPointCount(0, -100, -100); ++k) {
            std::int64_t index = -1;
            if (!m_pProfile->IsProfileLinePoint(k, m_iLineNo, m_iLineSub, nullptr, &index)) continue;
            const PTPROF& point = m_pProfile->GetPoint(index);
            m_rows.Insert(m_rows.VertexRowCount(),
                          {point.name.left(16).trimmed(), KxProfLineRows::FormatDistance(point.offset),
                           KxProfLineRows::FormatElevation(point.elevation), static_cast<int>(index)});
        }
    } else if (m_pWorking) {
        const std::int64_t count = KxDrawBase::GetVertexCount(m_pWorking);
        // Each vertex takes four slots, of which the first two are x and y; ListToElement writes
        // the same layout.
        const double* values = KxDrawDesc::Slots(m_pWorking);
        for (std::int64_t k = 0; k < count; ++k) {
            const double x = values[4 * k];
            const double y = values[4 * k + 1];
            tagDRAWDESC* symbol = m_pSheet ? m_pSheet->GetNearestPoint(x, y, kxproflinedialog::kSymbolAtVertex, nullptr)
                                           : nullptr;
            // The vertex takes its name from a symbol lying on it: the text up to the first "|",
            // so "P12|x" gives "P12". Without a symbol or text the name stays empty.
            const char16_t* text = symbol ? KxDrawBase::GetPointersOfElement(symbol, nullptr) : nullptr;
            const QString name = text ? QString::fromUtf16(text).section(u'|', 0, 0).trimmed() : QString();
            m_rows.Insert(m_rows.VertexRowCount(), {name, FormatCoord(x, y, 0, 1), FormatCoord(x, y, 1, 1), -1});
        }
    }
    // the row after the vertex nearest to the click that started the task becomes current
    int nearest = -1;
    // The strict comparison below lets the first of several equally near vertices win. If vertex 2
    // is nearest, row 3 becomes current, and CurrentSegment then yields the piece between vertices
    // 2 and 3. Without vertices nearest stays -1 and row 0 results.
    double best = std::numeric_limits<double>::max();
    for (int row = 0; row < m_rows.VertexRowCount(); ++row) {
        const double gap = kxproflinedialog::Gap(RowPlan(row), m_dStartX, m_dStartY);
        if (gap < best) {
            best = gap;
            nearest = row;
        }
    }
    m_nCurrentRow = std::clamp(nearest + 1, 0, m_rows.RowCount() - 1);
    ShowRows();
}

// Rebuilds the working element from the rows; the argument is not used. If the allocation fails
// the previous element stays in place and false is returned.
bool KxProfLineDialog::ListToElement(bool)
{
    const int vertices = m_rows.VertexRowCount();
    // The polyline gets at least two vertices. A single row is written twice, and with no rows
    // both vertices lie at 0, 0.
    const int count = std::max(vertices, 2);
    tagDRAWDESC* built = KxDrawBase::AllocElement(kDrawPolyline, count);
    if (!built) return false;
    KxDrawBase::SetVertexCount(built, count);
    double* values = KxDrawDesc::Slots(built);
    for (int k = 0; k < count; ++k) {
        const KxPoint p = vertices > 0 ? RowPlan(std::min(k, vertices - 1)) : KxPoint(0.0, 0.0);
        values[4 * k] = p.x;
        values[4 * k + 1] = p.y;
        values[4 * k + 2] = 0.0;
        values[4 * k + 3] = 0.0;
    }
    // The element is new on each call, so the attributes have to be set again from the edited one.
    SetAttributesTo(built, m_pEdited);
    // The old element is released only now that its replacement is complete, so m_pWorking does
    // not point to freed memory in between.
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = built;
    KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    return true;
}

// Gives only the real vertices in plan coordinates, without the padding to two that ListToElement
// applies; the result can be empty.
std::vector<tagPOLYVERTEX> KxProfLineDialog::ListVertices() const
{
    std::vector<tagPOLYVERTEX> vertices;
    for (int row = 0; row < m_rows.VertexRowCount(); ++row) {
        const KxPoint p = RowPlan(row);
        tagPOLYVERTEX vertex;
        vertex.x = p.x;
        vertex.y = p.y;
        vertices.push_back(vertex);
    }
    return vertices;
}

// The common end of commands that change m_rows directly. Callers set m_nCurrentRow first, since
// ShowRows limits and selects it, and the element is rebuilt before the change is announced.
void KxProfLineDialog::RowsEdited()
{
    m_bRowsChanged = 1;
    ShowRows();
    ListToElement(false);
    NotifyChanged(0, nullptr);
}

void KxProfLineDialog::EnableToolBar()
{
    const auto enable = [this](unsigned command, bool on) {
        if (QAction* button = m_ToolBar.FindButton(command)) button->setEnabled(on);
    };
    const int vertices = m_rows.VertexRowCount();
    // Closing needs three vertices and ends that are apart: a line whose last vertex repeats the
    // first has a gap of 0 and cannot be closed again. The count is tested first, so RowPlan is
    // not asked for row -1 of an empty line.
    const bool closable =
        vertices >= 3 && kxproflinedialog::Gap(RowPlan(0), RowPlan(vertices - 1).x, RowPlan(vertices - 1).y) >
                             kxproflinedialog::kCloseEnds;
    // the line import and the relative coordinates work on plain polylines only
    enable(kInsertLineCommand, false);
    enable(kRelativeCoordsCommand, false);
    enable(kDeletePointsCommand, vertices > 0);
    enable(kDeleteAllCommand, vertices > 0);
    enable(kCloseLineCommand, closable);
    if (QAction* finish = m_ToolBar.FindButton(kFinishCommand)) finish->setChecked(m_bFinished != 0);
}

// ---- Start-up and end -------------------------------------------------------------------------------------------

bool KxProfLineDialog::OnInitDialog()
{
    // The list and the other controls used below are ready only after the base class has run.
    if (!KxDrawLineDialog::OnInitDialog()) return false;
    m_bPlanCor = 0;
    const QString loaded = kxw::LoadString(kTitlesText);
    const QString titles = loaded.isEmpty() ? kxproflinedialog::kTitles : loaded;
    m_pList->SetTitle(titles, m_dListFactor);
    m_pList->SetDisplayStyle(1);
    m_pList->EnableEdit(titles, kxproflinedialog::kEditLimits, 2, 1, 0);
    SetLeastSize(kxproflinedialog::kLeastWidth, kxproflinedialog::kLeastHeight);
    // The tool bar must exist before ShowRows, which ends in EnableToolBar; a button that is not
    // found there is skipped without notice and would keep its initial state.
    CreateToolBar(kToolBarPlace);
    ShowRows();
    ListToElement(false);
    MarkOpened();
    InitDraw(0);
    return true;
}

void KxProfLineDialog::OnOK()
{
    EndTask();
    SaveDialogSettings();
    // Calls KxDrawDialog directly, so an OnOK of KxDrawLineDialog does not run here.
    KxDrawDialog::OnOK();
}

bool KxProfLineDialog::TranslateKey(const kxw::Msg& msg)
{
    // The range also covers key-up and character messages, not only the two key-down ones; the
    // accelerator table decides which of them match.
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= kxm::WM_SYSKEYDOWN;
    if (!key || !m_pKeys) return false;
    // a text being typed keeps its Delete key, and the list deletes its selected rows itself
    const unsigned command = m_pKeys->Match(msg);
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* list = m_pList ? m_pList->GetWidget() : nullptr;
    // True for a line edit, for the list itself and for a widget inside the list, such as its
    // in-place editor. Returning false then leaves the key to that widget.
    const bool own = qobject_cast<const QLineEdit*>(focus) || (focus && list && (focus == list || list->isAncestorOf(focus)));
    if (command == kDeletePointsCommand && own) return false;
    // the key of a tool button that is not offered does nothing (closing a horizon, deleting without vertices)
    const QAction* button = command ? m_ToolBar.FindButton(command) : nullptr;
    // A command without a tool button passes this test and is still carried out.
    if (button && (!button->isEnabled() || !button->isVisible())) return false;
    return m_pKeys->TranslateAccelerator(this, msg);
}

bool KxProfLineDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // The accelerators get the message only if the base class has not handled it. The Shift
    // handling below runs in either case and does not change the result.
    const bool handled = KxDrawDialog::PreTranslateMessage(msg) || TranslateKey(msg);
    if (int(msg.wParam) != kxm::VK_SHIFT) return handled;
    // Shift moves the current vertex while it is held, so there must be one: neither a finished
    // line nor the insertion row allows it.
    const bool allowed = !m_bFinished && m_nCurrentRow < m_rows.VertexRowCount();
    // A held key repeats its key-down message; testing m_bMoveVertex limits the notification to
    // the first. The release below does not ask for "allowed", so the mode ends even if the
    // current row has changed meanwhile.
    if (msg.message == kxm::WM_KEYDOWN && !m_bMoveVertex && allowed) {
        m_bMoveVertex = 1;
        NotifyChanged(0, nullptr);
    } else if (msg.message == kxm::WM_KEYUP && m_bMoveVertex) {
        m_bMoveVertex = 0;
        NotifyChanged(0, nullptr);
    }
    return handled;
}

// ---- Clicks and preview -------------------------------------------------------------------------------------

void KxProfLineDialog::CurrentSegment(KxPoint* start, KxPoint* end) const
{
    // With four vertices, row 2 gives vertices 1 and 2, row 0 gives vertex 0 twice, and the
    // insertion row 4 gives vertex 3 twice. Without vertices the result means nothing, so callers
    // check the count.
    const int vertices = m_rows.VertexRowCount();
    const int c = std::clamp(m_nCurrentRow, 0, vertices);
    *start = RowPlan(c == 0 ? 0 : c - 1);
    *end = c > 0 && c < vertices ? RowPlan(c) : *start;
}

void KxProfLineDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    using namespace kxproflinedialog;
    // While a line import or the coordinate entry is open, points belong to the base class. A
    // point that the coordinate entry itself delivers carries m_bPointFromChild and continues
    // below.
    if (m_pImportLine || GetImportDialog() || (m_pCoords && !m_bPointFromChild)) {
        KxDrawLineDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    // Points arriving too soon after the opening are dropped, so that the click which started the
    // task does not also enter a vertex.
    if (kxw::Clock::Current().Milliseconds() - m_nOpenTime < kOpeningGuard || flags == 3) return;
    // A caught symbol replaces the given position by its own, so the vertex lies exactly on it.
    if (element && element->nType == kDrawSymbol) {
        const double* values = KxDrawDesc::Slots(element);
        x = values[0];
        y = values[1];
    }
    const int vertices = m_rows.VertexRowCount();
    // On a finished line a click only selects a vertex and adds nothing.
    if (m_bFinished) {
        if (flags == 0) return;
        int nearest = -1;
        // Starting from the tolerance leaves out vertices farther away. The comparison includes
        // equality, so of two vertices at the same place, as in a closed line, the later row is
        // selected.
        double best = tolerance;
        for (int row = 0; row < vertices; ++row)
            if (Gap(RowPlan(row), x, y) <= best) {
                best = Gap(RowPlan(row), x, y);
                nearest = row;
            }
        if (nearest >= 0) SetCurrentRow(nearest);
        if (nearest >= 0 && m_nPanelMode) {
            m_nFieldSync = 0;
            ShowSelectedPoint();
            m_nFieldSync = 1;
        }
        return;
    }
    if (flags == 1) {
        SetStartPoint(x, y);
        return;
    }
    if (flags == 2) {
        KxPoint start;
        KxPoint end;
        CurrentSegment(&start, &end);
        // A click on an end of the current segment would create a piece of no length, so it is
        // refused with a beep.
        if (vertices > 0 && (Gap(start, x, y) <= kSameClick || Gap(end, x, y) < kSameClick)) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return;
        }
        const KxProfLineRows::Row point{name ? name->trimmed() : QString(), FormatCoord(x, y, 0, 1),
                                        FormatCoord(x, y, 1, 1), -1};
        // With the panel open the click only fills the fields. m_nFieldSync is left alone here, so
        // OnPanelFieldChanged can carry the values into the current vertex; on the insertion row
        // they wait for the next-entry button.
        if (m_nPanelMode) {
            SetDlgItemText(int(kNameField), point.name);
            SetDlgItemText(int(kDistanceField), point.distance);
            SetDlgItemText(int(kElevationField), point.elevation);
            return;
        }
        // AddClick either inserts the point or moves the current vertex, depending on the last
        // argument, and returns the row that is current afterwards.
        m_nCurrentRow = m_rows.AddClick(point, m_nCurrentRow, m_bMoveVertex != 0);
        RowsEdited();
        return;
    }
    if (vertices == 0) return;
    const int c = std::clamp(m_nCurrentRow, 0, vertices);
    // The rubber band joins the pointer to the neighbours of the affected vertex. With four
    // vertices and row 2, inserting uses vertices 1 and 2, moving uses 1 and 3. At an end both
    // ends of the band are the one neighbour: moving row 3 uses vertex 2, inserting at row 4 uses
    // vertex 3.
    const bool moving = m_bMoveVertex || m_nPanelMode;
    KxPoint from = RowPlan(vertices - 1);
    KxPoint to = from;
    if (!moving && c == 0) {
        from = to = RowPlan(0);
    } else if (!moving && c < vertices) {
        from = RowPlan(c - 1);
        to = RowPlan(c);
    } else if (moving && c == vertices - 1 && c > 0) {
        from = to = RowPlan(c - 1);
    } else if (moving && c == 0 && vertices > 1) {
        from = to = RowPlan(1);
    } else if (moving && c > 0 && c < vertices - 1) {
        from = RowPlan(c - 1);
        to = RowPlan(c + 1);
    }
    DrawRubberBand(from, to, 0, nullptr, nullptr);
}

void KxProfLineDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    using namespace kxproflinedialog;
    // The base class draws first, so the marker lies on top.
    KxDrawLineDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || m_pImportLine || m_pCoords) return;
    KxPoint marker;
    if (m_bMoveVertex && m_nCurrentRow < m_rows.VertexRowCount())
        marker = RowPlan(m_nCurrentRow);
    else if (m_nPanelMode)
        marker = PointOfCtrl(kDistanceField, kElevationField);
    else
        return;
    if (!marker.Valid()) return;
    // The previous pen and brush are kept and selected again below, so later drawing on the same
    // device is not affected.
    const QPen pen = dc->SelectPen(QPen(QColor(kMarkRed, 0, 0), kMarkPen));
    const QBrush brush = dc->SelectBrush(Qt::NoBrush);
    const QPoint at = GetDrawPoint(marker.x, marker.y, view) - origin;
    dc->Ellipse(QRect(at - QPoint(kMarkRadius, kMarkRadius), at + QPoint(kMarkRadius, kMarkRadius)));
    dc->SelectBrush(brush);
    dc->SelectPen(pen);
}

// ---- Commands -------------------------------------------------------------------------------------------------

void KxProfLineDialog::OnDeletePoints()
{
    if (m_rows.VertexRowCount() == 0) return;
    // All selected list rows are deleted, or the current row if none is selected. Delete returns
    // the lowest row removed, which becomes current, or a negative number if nothing was removed.
    std::vector<int> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i)
        if (m_pList->IsSelected(i)) rows.push_back(i);
    if (rows.empty()) rows.push_back(m_nCurrentRow);
    const int lowest = m_rows.Delete(rows);
    if (lowest < 0) return;
    m_nCurrentRow = lowest;
    RowsEdited();
    m_nFieldSync = 0;
    ShowSelectedPoint();
    m_nFieldSync = 1;
}

void KxProfLineDialog::OnDeleteAll()
{
    if (m_rows.VertexRowCount() == 0) return;
    m_rows.Clear();
    m_nCurrentRow = 0;
    RowsEdited();
}

void KxProfLineDialog::OnListItemChanged()
{
    if (!m_bActive || !m_pList) return;
    // The user has edited the list itself, so here the rows follow the list. Writing them back
    // with ShowRows shows the formatted texts and renumbers the item keys, which have gaps after a
    // deletion and would no longer fit the new rows.
    ReadRows();
    m_bRowsChanged = 1;
    ShowRows();
    ListToElement(false);
    NotifyChanged(0, nullptr);
}

void KxProfLineDialog::OnListEdited(kxw::WPARAM, kxw::LPARAM)
{
    OnListItemChanged();
}

void KxProfLineDialog::OnRefreshPreview()
{
    NotifyChanged(0, nullptr);
}

void KxProfLineDialog::OnProfListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click may fall outside the rows; the current row then stays.
    if (click.row >= 0 && click.row < m_rows.RowCount()) m_nCurrentRow = click.row;
    if (!m_nPanelMode) return;
    m_nFieldSync = 0;
    ShowSelectedPoint();
    m_nFieldSync = 1;
}

void KxProfLineDialog::OnColumnClick(kxw::NMHDR* header)
{
    const auto* click = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    // Only the header of the name column reverses the line.
    if (!click || click->iSubItem != 0) return;
    if (!m_rows.Reverse(&m_nCurrentRow)) return;
    // Toggled rather than set, so reversing twice counts as not reversed. Reverse has already
    // carried the current row along to its new place.
    m_bReversed = m_bReversed ? 0 : 1;
    RowsEdited();
}

void KxProfLineDialog::OnCloseLine()
{
    // An entry still waiting in the panel has to become a vertex first, therefore the vertices are
    // counted only afterwards.
    if (m_nPanelMode && ApplyPanelToRow()) OnNextEntry();
    const int vertices = m_rows.VertexRowCount();
    if (vertices < 3 ||
        kxproflinedialog::Gap(RowPlan(0), RowPlan(vertices - 1).x, RowPlan(vertices - 1).y) <=
            kxproflinedialog::kCloseEnds)
        return;
    // The first vertex is repeated at the end, and OnOK then finishes the task with the closed
    // line.
    m_rows.AppendFirst();
    m_nCurrentRow = m_rows.RowCount() - 1;
    RowsEdited();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
    OnOK();
}

// ---- Entry panel ------------------------------------------------------------------------------------------------

void KxProfLineDialog::ShowSelectedPoint()
{
    // Callers set m_nFieldSync to 0 around this call and back to 1 after it. The 0 lets the fields
    // be written and at the same time stops OnPanelFieldChanged from taking them for user input.
    if (m_nFieldSync) return;
    const bool vertex = m_nCurrentRow >= 0 && m_nCurrentRow < m_rows.RowCount();
    const KxProfLineRows::Row row = vertex ? m_rows.At(m_nCurrentRow) : KxProfLineRows::Row();
    SetDlgItemText(int(kNameField), row.name);
    SetDlgItemText(int(kDistanceField), row.distance);
    SetDlgItemText(int(kElevationField), row.elevation);
}

KxProfLineRows::Row KxProfLineDialog::PanelRow(int key) const
{
    // The caller passes the key: an existing row hands in its own and keeps its profile point, a
    // new one gets -1.
    return KxProfLineRows::Formatted({GetDlgItemText(int(kNameField)).trimmed(), GetDlgItemText(int(kDistanceField)),
                                      GetDlgItemText(int(kElevationField)), key});
}

bool KxProfLineDialog::ApplyPanelToRow()
{
    // While the dialog writes the fields there is nothing to take over. False is returned only
    // when distance and elevation are both empty; one of them is enough for an entry.
    if (!m_nFieldSync) return true;
    const QString distance = GetDlgItemText(int(kDistanceField)).trimmed();
    const QString elevation = GetDlgItemText(int(kElevationField)).trimmed();
    if (distance.isEmpty() && elevation.isEmpty()) return false;
    // on the insertion row the entry waits in the fields until ">>" makes it a vertex
    if (m_nCurrentRow >= m_rows.VertexRowCount()) return true;
    KxProfLineRows::Row& row = m_rows.At(m_nCurrentRow);
    row = PanelRow(row.key);
    return true;
}

void KxProfLineDialog::OnPanelFieldChanged()
{
    if (!m_nPanelMode || !m_nFieldSync) return;
    // Only the cells of the current row are rewritten, not the whole list, and m_bActive is 0
    // meanwhile so that they are not read back.
    if (ApplyPanelToRow() && m_nCurrentRow < m_rows.VertexRowCount()) {
        if (m_pList) {
            const int active = m_bActive;
            m_bActive = 0;
            const KxProfLineRows::Row& row = m_rows.At(m_nCurrentRow);
            m_pList->SetItemText(m_nCurrentRow, 0, row.name);
            m_pList->SetItemText(m_nCurrentRow, 1, row.distance);
            m_pList->SetItemText(m_nCurrentRow, 2, row.elevation);
            m_bActive = active;
        }
        ListToElement(false);
    }
    // Also sent for the insertion row, where no vertex changes, because the marker in Draw follows
    // the fields.
    NotifyChanged(0, nullptr);
}

void KxProfLineDialog::OnNextEntry()
{
    if (!ApplyPanelToRow()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // With three vertices and insertion row 3 current, the entry becomes vertex 3 and the step
    // below leads to the insertion row, now 4. On an existing vertex nothing is inserted and only
    // the next row becomes current.
    if (m_nCurrentRow >= m_rows.VertexRowCount()) {
        m_rows.Insert(m_rows.VertexRowCount(), PanelRow(-1));
    }
    m_nCurrentRow = std::min(m_nCurrentRow + 1, m_rows.RowCount() - 1);
    m_bRowsChanged = 1;
    ShowRows();
    m_nFieldSync = 0;
    ShowSelectedPoint();
    m_nFieldSync = 1;
    ListToElement(false);
    if (kxw::Wnd* field = GetDlgItem(int(kNameField))) field->SetFocus();
    NotifyChanged(0, nullptr);
}

void KxProfLineDialog::OnTogglePanel()
{
    m_nPanelMode = m_nPanelMode ? 0 : 1;
    // The coordinate entry would otherwise keep taking the clicks in CatchCoords and suppress the
    // marker in Draw.
    if (m_nPanelMode && m_pCoords) CloseCoords();
    UpdatePanel();
}

void KxProfLineDialog::UpdatePanel()
{
    using namespace kxproflinedialog;
    const bool panel = m_nPanelMode != 0;
    int panelHeight = 0;
    for (unsigned id : kPanelControls)
        if (kxw::Wnd* control = GetDlgItem(int(id))) {
            control->ShowWindow(panel ? kxm::SW_SHOW : kxm::SW_HIDE);
            if (id == kPanelGroup) panelHeight = control->GetWindowRect().height();
        }
    // Enter accepts the entry while the panel is open and ends the task when it is closed.
    SetDefID(panel ? kNextButton : IDOK);
    m_nFieldSync = 0;
    ShowSelectedPoint();
    m_nFieldSync = 1;
    if (kxw::Wnd* focus = GetDlgItem(int(panel ? kNameField : IDOK))) focus->SetFocus();
    // m_nPanelMode is already 0 here, so clearing the fields does not reach the current row
    // through OnPanelFieldChanged.
    if (!panel && m_rows.VertexRowCount() < m_rows.RowCount()) {
        SetDlgItemText(int(kNameField), QString());
        SetDlgItemText(int(kDistanceField), QString());
        SetDlgItemText(int(kElevationField), QString());
    }
    const QString loaded = kxw::LoadString(kToggleTexts);
    const QStringList toggle = (loaded.isEmpty() ? kxproflinedialog::kToggleTexts : loaded).split(u'|');
    SetDlgItemText(int(kPanelToggle), toggle.value(panel ? 1 : 0));
    // The layout with the panel open is the zero position. A panel 60 high gives a shift of -60
    // when hidden and 0 when shown.
    MoveBelowPanel(panel ? 0 : -panelHeight);
    SetCurrentRow(m_nCurrentRow);
    if (QAction* coords = m_ToolBar.FindButton(kRelativeCoordsCommand)) coords->setEnabled(false);
}

void KxProfLineDialog::SetLeastSize(int width, int height)
{
    // The size comes in dialog units and is kept in pixels without the shift, so MoveBelowPanel
    // can add the current shift each time.
    m_leastClient = MapDialogRect(QRect(0, 0, width, height)).size();
    if (QWidget* window = GetWidget())
        window->setMinimumSize(m_leastClient.width(), m_leastClient.height() + m_nPanelShift);
}

void KxProfLineDialog::MoveBelowPanel(int shift)
{
    // The shift is absolute, the frame changes by the difference. Going from 0 to -60 makes the
    // window 60 lower; a second call with -60 changes nothing.
    const int delta = shift - m_nPanelShift;
    if (delta == 0) return;
    m_nPanelShift = shift;
    // the bands below keep their layout, shifted by the panel's height, and the dialog's bottom edge follows
    for (int band : m_panelBands)
        SetBandShift(band, 0, shift);
    m_sizeBands.m_nBandHeightReserve = shift;
    // The frame is read before the minimum size changes, because Qt enlarges a window that is
    // below its new minimum and the growth would then be counted twice.
    QRect frame = GetWindowRect();
    frame.setHeight(frame.height() + delta);
    // The minimum has to be lowered before MoveWindow, or the old one would stop the window from
    // shrinking.
    if (QWidget* window = GetWidget(); window && m_leastClient.isValid())
        window->setMinimumSize(m_leastClient.width(), m_leastClient.height() + shift);
    MoveWindow(frame);
    ResizeBands();
}
