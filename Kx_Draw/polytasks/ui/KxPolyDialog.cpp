// KxPolyDialog: the point list, the line built from it, and the run's undo group.
//
// The build walks the rows from the first changed one only: the rows above it are taken as the last build left
// them (their points, arcs and the line entries they made), so that a click that appends a vertex costs the same
// on a line of ten thousand vertices as on one of ten. A check (OK) always walks all rows.

#include "api/ui/KxPolyDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "drawing/KxDrawArcs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxAccelTable.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "polytasks/KxPolyRowText.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "polytasks/ui/KxPolyEntryDialog.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kxpolydialog
{
const QString kModule = QStringLiteral("PolyDlg");
constexpr unsigned kWarning = 1085;
constexpr unsigned kRedWarning = 1090;
constexpr unsigned kPointNotFound = 11515;
constexpr unsigned kLineUndefined = 11516;
constexpr unsigned kRadiusTooSmall = 11517;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

/// The two row images: a green and a red dot.
QImage RowImages()
{
    // Both images lie side by side in one strip, image 0 (green) at x 0 to 15 and image 1 (red) at
    // x 16 to 31. RunLineChecks picks them by these numbers, so the order of the colours matters.
    QImage strip(2 * kImageWidth, kImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor colours[2] = {QColor(0, 160, 0), QColor(220, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        painter.setBrush(colours[i]);
        // An 8 x 8 dot centred in its 16 x 15 cell: margins of 4 left and right, 3.5 above and
        // below. The red one starts at x = 16 + 4 = 20.
        painter.drawEllipse(QRectF(i * kImageWidth + 4.0, 3.5, 8.0, 8.0));
    }
    return strip;
}
} // namespace kxpolydialog

// The placeholders have to match the arguments of the QueryBox calls below: %s takes the point
// name in GetPtIndex, %.3f half the distance between the arc's ends in BuildLine.
KXW_REGISTER_RESOURCES(KxPolyDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxpolydialog::kPointNotFound),
                QString::fromUtf8("Punkt %s nicht gefunden.\n\nKorrigieren Sie bitte den Namen."));
    r.AddString(module, int(kxpolydialog::kLineUndefined),
                QString::fromUtf8("Die Linie wurde falsch definiert (zuwenig Punkte usw.)."));
    r.AddString(module, int(kxpolydialog::kRadiusTooSmall),
                QString::fromUtf8("Radius ist zu klein! Der Radius muss größer als %.3f m sein. Dieser Wert entspicht "
                                  "dem halben Abstand zwischen Bogenanfangspunkt und Bogenendpunkt."));
    r.Add(module, kxw::ResourceType::Bitmap, int(KxPolyDialog::kRowImagesBitmap), kxpolydialog::RowImages());
}

KxPolyDialog::KxPolyDialog(unsigned templateId, kxw::Wnd* parent) : KxTaskDialog(templateId, parent)
{
    m_nWanted = kWantPoint;
    // -1 means that no existing project line is being edited; LineToList and OnCancel test the
    // index for this.
    m_nEditIndex = -1;
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) m_LineInfo.pObjType = types->GetDefObjectType(1);
    m_pAccelerators = kxw::AccelTable::Load(kAccelerators);
}

// The child dialogs are destroyed explicitly, ahead of the point list and the toolbar, instead of
// leaving the order to the declaration of the members. The rows are removed while the list control
// still exists.
KxPolyDialog::~KxPolyDialog()
{
    kxw::Trace(QStringLiteral("PolyDlg.Destructor"));
    m_pReaper.reset();
    m_EndedChildren.clear();
    m_pLineSelDialog.reset();
    m_pCoordsDialog.reset();
    m_pAutoLineDialog.reset();
    m_pPointEntryDialog.reset();
    if (m_pPointList) m_pPointList->DeleteAllItems();
    m_pPointList.reset();
    if (m_ToolBar.IsWindow()) m_ToolBar.DestroyWindow();
}

void KxPolyDialog::DoDataExchange(kxw::DataExchange&)
{}

bool KxPolyDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    if (const QImage* images =
            kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(kRowImagesBitmap)))
        m_ListImages = *images;
    // The group collects what the run changes in the project, so that OnCancel and RollBackRun can
    // take it back in one step. The same three conditions guard each place that closes it, which
    // keeps start and close paired.
    if (m_bProjectMode && m_pBase && m_pBase->GetUndo()) {
        m_pBase->GetUndo()->StartGroup(0, 0);
        kxw::Trace(QStringLiteral("KxPolyDialog.OnInitDialog(): Undo group started"));
    }
    return true;
}

void KxPolyDialog::OnOK()
{
    // The children are asked before the undo group is closed. A child that is not clear keeps the
    // dialog open, and the run then goes on recording into the group that is still open.
    for (KxDialog* child :
         {static_cast<KxDialog*>(m_pLineSelDialog.get()), static_cast<KxDialog*>(m_pCoordsDialog.get()),
          static_cast<KxDialog*>(m_pAutoLineDialog.get()), static_cast<KxDialog*>(m_pPointEntryDialog.get())})
        if (!IsClearSubDialog(child)) return;
    if (m_bProjectMode && m_pBase && m_pBase->GetUndo()) {
        m_pBase->GetUndo()->CloseGroup();
        kxw::Trace(QStringLiteral("KxPolyDialog.OnOK(): Undo group closed"));
    }
    KxTaskDialog::OnOK();
}

void KxPolyDialog::OnCancel()
{
    // When an existing line was being edited, it becomes the project's active line again.
    if (m_pBase && m_nEditIndex >= 0)
        if (KxCoorLine* edited = m_pBase->GetLine(m_nEditIndex)) m_pBase->ActivateLine(edited);
    m_pLine.reset();
    // Posted, not sent: the child handles its cancel later from the message queue, not in the
    // middle of this method.
    if (m_pCoordsDialog) m_pCoordsDialog->PostMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    if (m_bProjectMode && m_pBase && m_pBase->GetUndo()) {
        const int recorded = m_pBase->GetUndo()->CloseGroup();
        kxw::Trace(QStringLiteral("KxPolyDialog.OnCancel(): Undo group closed"));
        // Undo runs only when the group recorded something. After an empty group it could take
        // back a step made before the dialog was opened.
        if (recorded) {
            // The edit lock is lifted for the undo, and the state LockEdit returned is put back
            // afterwards.
            const int locked = m_pBase->LockEdit(0);
            m_pBase->Undo();
            m_pBase->LockEdit(locked);
        }
    }
    KxTaskDialog::OnCancel();
}

// Takes back what the run has changed so far, as OnCancel does, but opens a new group at once so
// that the dialog can go on. The rows stay in the list; all of them are marked as changed because
// the project under them is no longer the one the last build saw.
void KxPolyDialog::RollBackRun()
{
    if (!m_bProjectMode || !m_pBase || !m_pBase->GetUndo()) return;
    if (m_pBase->GetUndo()->CloseGroup()) {
        const int locked = m_pBase->LockEdit(0);
        m_pBase->Undo();
        m_pBase->LockEdit(locked);
    }
    m_pBase->GetUndo()->StartGroup(0, 0);
    kxw::Trace(QStringLiteral("KxPolyDialog.RollBackRun(): Undo group rolled back and started again"));
    MarkListChanged(0);
}

// ---- Rows -------------------------------------------------------------------------------------------------------

int KxPolyDialog::EntryRow() const
{
    // The last row of the list is the empty row for the next point. Without a list, or with no
    // rows in it, the result is -1.
    return m_pPointList ? m_pPointList->GetItemCount() - 1 : -1;
}

int KxPolyDialog::PointRowCount() const
{
    // With four rows EntryRow is 3, which is also the number of point rows above it; the -1 of an
    // empty list becomes 0.
    return std::max(EntryRow(), 0);
}

int KxPolyDialog::SelectedRow() const
{
    if (!m_pPointList) return -1;
    const int row = m_pPointList->GetCurSel();
    // Without a current row the entry row stands in, so that input then goes to the end of the
    // line.
    return row < 0 ? EntryRow() : row;
}

QChar KxPolyDialog::Separator() const
{
    return m_pPointList ? QChar(m_pPointList->GetSeparator()) : QChar(u'|');
}

QString KxPolyDialog::Cell(int row, int column) const
{
    // A row or column outside the list reads as empty text, which lets callers ask for the row
    // after the last one, as RowArc does.
    if (!m_pPointList || row < 0 || row >= m_pPointList->GetItemCount() || column < 0) return {};
    return m_pPointList->GetItemText(row, column);
}

// Changes a cell and marks its row for the next build. Text written straight to the list control
// is not noticed by BuildLine, which would keep the entries it made from the old text.
void KxPolyDialog::SetCell(int row, int column, const QString& text)
{
    if (!m_pPointList || row < 0 || row >= m_pPointList->GetItemCount() || column < 0) return;
    m_pPointList->SetItemText(row, column, text);
    MarkChanged(row);
}

void KxPolyDialog::DeleteLine()
{
    // With no line left, the next BuildLine starts from row 0 whatever the change mark says.
    m_pLine.reset();
}

std::vector<std::int64_t> KxPolyDialog::LineVertices() const
{
    return VerticesOf(m_pLine.get());
}

// The line's array mixes vertices and arcs: values from 0 up are point indices, values below -1
// are arc entries read with GetRadius. The vertices are returned in line order, and a point that
// occurs twice is returned twice.
std::vector<std::int64_t> KxPolyDialog::VerticesOf(const KxCoorLine* line)
{
    std::vector<std::int64_t> vertices;
    if (!line) return vertices;
    for (std::int64_t entry = 0; entry < line->GetCountInArray(); ++entry)
        if (const std::int64_t value = line->GetValueInArray(entry); value >= 0) vertices.push_back(value);
    return vertices;
}

QString KxPolyDialog::NameOf(const KxCoorLine* line)
{
    return line ? line->GetName(0).trimmed() : QString();
}

void KxPolyDialog::MarkChanged(int row)
{
    // The mark only moves up the list here; BuildLine moves it back down once it has built the
    // rows. The upper limit is the number of rows known from the last build, so before the first
    // build the mark is 0.
    m_nFirstChangedRow = std::clamp(std::min(m_nFirstChangedRow, row), 0, int(m_BuiltRows.size()));
}

void KxPolyDialog::MarkListChanged(int fromRow)
{
    MarkChanged(std::max(fromRow, 0));
}

// Inserts a row and keeps m_BuiltRows in step with the list. The row's key is the point index + 1,
// so that key 0 stands for "no point" (-1), as in the entry row.
void KxPolyDialog::InsertRow(int row, const QString& text, std::int64_t point)
{
    if (!m_pPointList) return;
    const int inserted = m_pPointList->InsertItem(row, text, std::uint64_t(point + 1), 0, 0);
    if (inserted < 0) return;
    // The records are extended only if they matched the list before the insertion. Otherwise the
    // counts stay different, and BuildLine sees that and starts from row 0.
    if (m_BuiltRows.size() + 1 == size_t(m_pPointList->GetItemCount())) {
        // The new row starts where the row it pushed down started.
        const size_t at = std::min(size_t(inserted), m_BuiltRows.size());
        BuiltRow row;
        // A row added at the end starts at the line's present end. Filling it later therefore cuts
        // nothing from the line.
        row.entryStart = at < m_BuiltRows.size() ? m_BuiltRows[at].entryStart : (m_pLine ? m_pLine->GetCountInArray() : 0);
        m_BuiltRows.insert(m_BuiltRows.begin() + std::ptrdiff_t(at), row);
    }
    MarkChanged(inserted);
}

void KxPolyDialog::DeleteRow(int row)
{
    if (!m_pPointList) return;
    // The counter is above 0 just while the list deletes the row, which marks the deletion as the
    // dialog's own.
    ++m_nOwnEdits;
    const int deleted = m_pPointList->DeleteItem(row);
    --m_nOwnEdits;
    if (!deleted) return;
    if (size_t(row) < m_BuiltRows.size() && m_BuiltRows.size() == size_t(m_pPointList->GetItemCount()) + 1)
        m_BuiltRows.erase(m_BuiltRows.begin() + row);
    // The mark goes one row higher than the deletion. Example with one entry per row: after row 2
    // is deleted, the former row 3 stands at 2 but still has entryStart 3, and cutting there would
    // keep the deleted vertex. Row 1 has entryStart 1, so cutting there removes it.
    MarkChanged(std::max(row - 1, 0));
}

void KxPolyDialog::AppendEntryRow()
{
    if (!m_pPointList) return;
    const int columns = std::max(m_nColumnCount, 1);
    // A row of n columns needs n - 1 separators, so four columns give three. Point -1 gives the
    // row key 0.
    InsertRow(m_pPointList->GetItemCount(), QString(columns - 1, Separator()), -1);
}

void KxPolyDialog::SelectRow(int row)
{
    if (!m_pPointList) return;
    // The usual case, at most the focused row selected, goes without a walk over all rows.
    const int current = m_pPointList->GetCurSel();
    const int selected = m_pPointList->GetSelectedCount();
    // True when a row is current and no other row is selected. Clearing that one row then clears
    // the whole selection; in the other cases SetCurSel does the work.
    const bool onlyCurrent =
        current >= 0 && (selected == 0 || (selected == 1 && m_pPointList->GetItemState(current, kxw::LVIS_SELECTED)));
    if (!onlyCurrent) {
        m_pPointList->SetCurSel(row);
        return;
    }
    // The old row is cleared before the range check, so a row outside the list just leaves nothing
    // selected.
    m_pPointList->SetItemState(current, 0, kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED);
    if (row < 0 || row >= m_pPointList->GetItemCount()) return;
    m_pPointList->SetItemState(row, kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED, kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED);
    m_pPointList->EnsureVisible(row, false);
}

int KxPolyDialog::RowHasRadius(int row) const
{
    const int column = KxPolyRowText::RadiusColumn(m_nColumnCount);
    // Any text that is not blank counts, whether or not it can be read as a radius. A list without
    // a radius column gives 0.
    return column >= 0 && !Cell(row, column).trimmed().isEmpty() ? 1 : 0;
}

void KxPolyDialog::ClearArc(int row)
{
    // Rows without a radius are left alone, so they are not marked as changed and cause no
    // rebuilding.
    if (!RowHasRadius(row)) return;
    SetArc(row, QString(), QString());
}

// The radius and type cells belong to the row where the arc starts; the arc runs to the next row
// that has a point. Lists without arc columns ignore the call.
void KxPolyDialog::SetArc(int row, const QString& radius, const QString& type)
{
    const int column = KxPolyRowText::RadiusColumn(m_nColumnCount);
    if (column < 0) return;
    SetCell(row, column, radius);
    SetCell(row, KxPolyRowText::TypeColumn(m_nColumnCount), type);
}

// Reads the arc from the cells, not from the last build, so it also holds for rows that have
// changed since.
KxPolyArcs::Arc KxPolyDialog::RowArc(int row)
{
    KxPolyArcs::Arc arc;
    const int column = KxPolyRowText::RadiusColumn(m_nColumnCount);
    if (column < 0 || row < 0) return arc;
    arc.radius = KxPolyRowText::ReadRadius(Cell(row, column));
    arc.longArc = KxPolyRowText::IsLongArc(Cell(row, KxPolyRowText::TypeColumn(m_nColumnCount))) != 0;
    // The reduction needs the points at both ends. If the next row is the entry row, GetPtIndex
    // gives -1 and ReduceDist returns the radius unchanged.
    if (m_bReduction && KxPolyRowText::IsArc(arc.radius))
        arc.radius = ReduceDist(GetPtIndex(row, 0), GetPtIndex(row + 1, 0), arc.radius, 1);
    return arc;
}

QString KxPolyDialog::PointName(std::int64_t point) const
{
    return m_pBase ? m_pBase->GetPointName(point, 0).trimmed() : QString();
}

QString KxPolyDialog::PointCode(std::int64_t point) const
{
    return m_pBase ? m_pBase->GetPointCode(point).trimmed() : QString();
}

QString KxPolyDialog::PointHeight(std::int64_t point) const
{
    if (!m_pBase) return {};
    const KxPoint3D position = m_pBase->GetPoint3D(point);
    const std::uint32_t validity = m_pBase->GetPointValidity(point);
    return KxPointArray::FormatZ(position.z, validity, 2, u'.', 0);
}

KxPoint KxPolyDialog::PlanOf(std::int64_t point) const
{
    return m_pBase && point >= 0 ? m_pBase->GetPoint(point) : KxPoint();
}

int KxPolyDialog::RowOfPoint(std::int64_t point) const
{
    // Searches by key, which is the point index + 1 as set in InsertRow. A negative index gives -1
    // without a search, as key 0 would find the entry row.
    return m_pPointList && point >= 0 ? m_pPointList->SeekIndexOfKey(std::uint64_t(point + 1)) : -1;
}

// ---- List and line ------------------------------------------------------------------------------------------

void KxPolyDialog::LineToList(std::int64_t lineIndex)
{
    // The line's rows are added behind those already in the list, which is not cleared here. A
    // negative index stands for the line being edited; if there is none either, just the entry row
    // is added.
    if (!m_pPointList || !m_pBase) return;
    if (lineIndex < 0) lineIndex = m_nEditIndex;
    const QChar separator = Separator();
    if (KxCoorLine* source = lineIndex >= 0 ? m_pBase->GetLine(lineIndex) : nullptr) {
        int lastRow = -1;
        for (std::int64_t entry = 0; entry < source->GetCountInArray(); ++entry) {
            const std::int64_t value = source->GetValueInArray(entry);
            if (value >= 0) {
                // The text must fill the columns in order. With four columns and no heights it is
                // "name|code||", the radius and type being empty until an arc entry follows.
                QString text = PointName(value) + separator;
                if (m_nColumnCount == 3) text += separator;
                if (m_nColumnCount >= 4) {
                    if (m_bShowHeights) text += PointHeight(value) + separator;
                    text += PointCode(value) + separator + separator;
                }
                // Remembered because an arc entry follows the vertex it starts from: SetArc then
                // writes to this row. An arc entry ahead of the first vertex has no row and is
                // skipped.
                lastRow = m_pPointList->GetItemCount();
                InsertRow(lastRow, text, value);
            } else if (value < -1 && m_bArcsEnabled && lastRow >= 0) {
                unsigned kind = 0;
                const double radius = source->GetRadius(entry, &kind);
                SetArc(lastRow, KxPolyRowText::FormatRadius(radius), KxPolyRowText::TypeText(kind != 0));
            }
        }
    }
    AppendEntryRow();
    // The active point's row is selected unless the point is missing or stands in the last point
    // row. In both of these cases the entry row is selected, so that input carries on at the end.
    int selected = RowOfPoint(m_pBase->GetActivePoint());
    if (selected < 0 || selected == EntryRow() - 1) selected = EntryRow();
    SelectRow(selected);
    RefreshButtons();
    RefreshTangentButton();
}

// Builds the row text for a point. In replace mode the arc cells of the given row are carried
// over, so that changing the point keeps the arc; otherwise they are left empty.
QString KxPolyDialog::GetListLineFromPoint(std::int64_t point, int row)
{
    const QChar separator = Separator();
    QString text = PointName(point) + separator;
    if (m_nColumnCount == 2 || m_nColumnCount == 3) {
        if (m_bReplaceMode && row >= 0) {
            text += Cell(row, 1);
            if (m_nColumnCount == 3) text += separator + Cell(row, 2);
        } else if (m_nColumnCount == 3) {
            text += separator;
        }
        return text;
    }
    if (m_nColumnCount >= 4) {
        if (m_bShowHeights) text += PointHeight(point) + separator;
        text += PointCode(point);
        if (m_bReplaceMode && row >= 0)
            text += separator + Cell(row, KxPolyRowText::RadiusColumn(m_nColumnCount)) + separator +
                    Cell(row, KxPolyRowText::TypeColumn(m_nColumnCount));
        else
            text += QString(2, separator);
    }
    return text;
}

// Finds the point a row names. Returns -1 for a blank name, and for an unknown one, which with
// report set also shows a message and drops the line.
std::int64_t KxPolyDialog::GetPtIndex(int row, int report)
{
    const QString name = Cell(row, 0).trimmed();
    if (name.isEmpty() || !m_pBase) return -1;
    // The key is a short cut past the search by name. It counts only while the index exists and
    // that point still has the name in the cell; after the user has typed another name the search
    // decides.
    std::int64_t index = std::int64_t(m_pPointList->GetKey(row)) - 1;
    if (index < 0 || index >= m_pBase->GetPointCount() || KxPointArray::CompareName(name, PointName(index)) != 0)
        index = m_pBase->GetPointIndex(name);
    if (index >= 0 || !report) return index;
    SelectRow(row);
    QueryBox(kxpolydialog::kModule, GetHelpID(), kxpolydialog::kRedWarning, 0, kxpolydialog::kPointNotFound, name);
    // Dropping the line is also the signal to BuildLine: it tells an unknown name that was
    // reported from a row that is merely blank.
    m_pLine.reset();
    m_pPointList->SetFocus(row);
    return -1;
}

int KxPolyDialog::NewLine()
{
    const std::int64_t type = m_pBase->GetObjTypeIndex(&m_LineInfo);
    // An unknown object type (-1) is built as type 0. The line works on the project's own point
    // array, so its vertices are the project's point indices.
    m_pLine = std::make_unique<KxCoorLine>(int(std::max<std::int64_t>(type, 0)), m_strLineName,
                                           m_pBase->GetPointArray(), &m_LineInfo, 0, m_pBase->Services());
    // The index is kept as found, -1 included, because BuildLine compares it with a fresh lookup.
    // If the raised value 0 were kept, an unknown type would differ at each call and all rows
    // would be built again.
    m_nBuiltObjType = int(type);
    m_strBuiltName = m_strLineName;
    m_strBuiltInfo = m_LineInfo.attributes;
    m_nFirstChangedRow = 0;
    m_BuiltRows.assign(size_t(m_pPointList->GetItemCount()), BuiltRow{});
    return 1;
}

// Brings m_pLine up to date with the rows. Returns 0 only in a check, for an unknown point or a
// radius that is too small, and then leaves no line. Needs the list and the project, which
// ListToLine tests beforehand.
int KxPolyDialog::BuildLine(int check, std::vector<int>* vertexRows)
{
    const int rows = m_pPointList->GetItemCount();
    // The old line can be continued only if the records match the rows one to one and type, name
    // and attributes are those it was built with. Any difference means a new line.
    const bool sameLine = m_pLine && m_BuiltRows.size() == size_t(rows) && !check &&
                          m_nBuiltObjType == int(m_pBase->GetObjTypeIndex(&m_LineInfo)) &&
                          m_strBuiltName == m_strLineName && m_strBuiltInfo == m_LineInfo.attributes;
    int first = sameLine ? std::min(m_nFirstChangedRow, rows) : 0;
    if (sameLine && first == rows) return 1;
    // If the first changed row starts at the line's end, nothing has to be cut. This is the case
    // when a point is put into the entry row, and it saves copying the line.
    if (first > 0 && m_BuiltRows[size_t(first)].entryStart != m_pLine->GetCountInArray()) {
        // The rows above stay; the entries the changed rows made go.
        KxCoorLine* kept = m_BuiltRows[size_t(first)].entryStart > 0
                               ? m_pLine->CopyLine(0, m_BuiltRows[size_t(first)].entryStart, 0)
                               : nullptr;
        if (kept) m_pLine.reset(kept);
        else first = 0;
    }
    if (first == 0) NewLine();
    std::int64_t previous = -1;
    KxPolyArcs::Arc pending;
    // The first changed row may end an arc that starts above it. The nearest row above with a
    // point gives that arc and its start; rows without a point are passed over, as in the build
    // itself.
    for (int row = first - 1; row >= 0; --row) {
        if (m_BuiltRows[size_t(row)].point < 0) continue;
        previous = m_BuiltRows[size_t(row)].point;
        pending = {m_BuiltRows[size_t(row)].radius, m_BuiltRows[size_t(row)].longArc};
        break;
    }
    const int typeColumn = KxPolyRowText::TypeColumn(m_nColumnCount);
    for (int row = first; row < rows; ++row) {
        BuiltRow& built = m_BuiltRows[size_t(row)];
        // entryStart is taken before the arc and the vertex are added, so cutting the line here
        // removes both. Example: a line of 3 entries gets an arc and a point from this row;
        // entryStart stays 3 while the line grows to 5.
        built = BuiltRow{-1, 0.0, false, m_pLine->GetCountInArray()};
        const std::int64_t point = GetPtIndex(row, check);
        if (point < 0) {
            // GetPtIndex drops the line only for a reported unknown name. If the line is still
            // there, the row is blank or its name is unknown in a preview, and the row is skipped.
            if (!m_pLine) {
                m_pPointList->SetFocus(row);
                return 0;
            }
            continue;
        }
        // The arc of the previous point is added now, since its entry comes before its end point
        // and can be tested only when both ends are known.
        if (m_bArcsEnabled && previous >= 0 && KxPolyRowText::IsArc(pending.radius)) {
            double radius = pending.radius;
            if (m_bReduction) radius = ReduceDist(previous, point, radius, 1);
            const KxPoint from = PlanOf(previous), to = PlanOf(point);
            double bulge = 0.0;
            // A radius that cannot span the two points gives a straight leg in a preview and ends
            // a check. For points 10 m apart the message names 5.000 m, half their distance.
            if (KxDrawArcs::RadiusToBulge(from.x, from.y, to.x, to.y, radius, pending.longArc ? 1u : 0u, &bulge, 1e-4)) {
                m_pLine->AddRadius(radius, pending.longArc ? 1u : 0u);
            } else if (check) {
                SelectRow(std::max(row - 1, 0));
                m_pLine.reset();
                QueryBox(kxpolydialog::kModule, GetHelpID(), kxpolydialog::kWarning, 0, kxpolydialog::kRadiusTooSmall,
                         0.5 * from.DistTo(to));
                m_pPointList->SetFocus(-1);
                return 0;
            }
        }
        const std::int64_t before = m_pLine->GetCountInArray();
        m_pLine->AddPoint(point);
        // AddPoint need not add an entry for each call. Comparing the counts keeps vertexRows[i]
        // the row of vertex i, which RunLineChecks relies on.
        if (vertexRows && m_pLine->GetCountInArray() > before) vertexRows->push_back(row);
        built.point = point;
        if (m_bArcsEnabled && typeColumn >= 0) {
            built.radius = KxPolyRowText::ReadRadius(Cell(row, KxPolyRowText::RadiusColumn(m_nColumnCount)));
            const QString type = Cell(row, typeColumn);
            built.longArc = KxPolyRowText::IsLongArc(type) != 0;
            const QString normal = KxPolyRowText::NormalType(type);
            if (normal != type && !normal.isEmpty()) m_pPointList->SetItemText(row, typeColumn, normal);
        }
        pending = {built.radius, built.longArc};
        previous = point;
    }
    // All rows are built now; the mark stays behind the last row until a change lowers it.
    m_nFirstChangedRow = rows;
    return 1;
}

// Builds the line from the list and ends it. Returns 1 when the line is usable; with check set it
// must also pass RunLineChecks.
int KxPolyDialog::ListToLine(int check)
{
    if (!m_pPointList || !m_pBase) return 0;
    std::vector<int> vertexRows;
    if (!BuildLine(check, check ? &vertexRows : nullptr)) return 0;
    if (!m_pLine->EndLine(nullptr, 1, nullptr)) {
        if (check)
            QueryBox(kxpolydialog::kModule, GetHelpID(), kxpolydialog::kWarning, 0, kxpolydialog::kLineUndefined);
        // A line that cannot be ended is dropped, so the next call builds it from row 0.
        m_pLine.reset();
        return 0;
    }
    const int last = m_pPointList->GetItemCount() - 1;
    // Once the last row has a name it is a point row, and a new empty row has to follow: EntryRow
    // and PointRowCount count on the last row being the entry row.
    if (last >= 0 && !Cell(last, 0).trimmed().isEmpty()) AppendEntryRow();
    if (!check) return 1;
    return RunLineChecks(vertexRows);
}

// Looks for geometric faults and marks their rows. Unlike a failed build, a fault found here
// leaves m_pLine in place. Doubled points, reverse legs and overlapping legs are looked for each
// time, doubled legs and crossings only if nothing was found before.
int KxPolyDialog::RunLineChecks(const std::vector<int>& vertexRows)
{
    KxDialogFeedback feedback(this);
    std::vector<int> entries, reverse, doubled, overlapping, crossing;
    std::vector<int> faultyVertices;
    const int doubledPoints = m_pLine->HasDoubledPoints(1, &entries, feedback);
    const int reverseLegs = m_pLine->HasReverseLegs(1, &reverse, feedback);
    bool found = doubledPoints || reverseLegs;
    // The doubled points come as entry indices: their vertex numbers count the vertices before them.
    for (const int entry : entries) {
        std::int64_t vertex = 0;
        // Example: for the entries point, arc, point, entry 2 is vertex 1, as the arc in between
        // is not counted.
        for (std::int64_t i = 0; i < entry && i < m_pLine->GetCountInArray(); ++i)
            if (m_pLine->GetValueInArray(i) >= 0) ++vertex;
        faultyVertices.push_back(int(vertex));
    }
    if (reverseLegs) faultyVertices.insert(faultyVertices.end(), reverse.begin(), reverse.end());
    if (!found && m_pLine->HasDoubledLegs(1, &doubled, feedback)) {
        found = true;
        faultyVertices.insert(faultyVertices.end(), doubled.begin(), doubled.end());
    }
    if (m_pLine->HasOverlappingLegs(1, &overlapping, feedback)) {
        found = true;
        faultyVertices.insert(faultyVertices.end(), overlapping.begin(), overlapping.end());
    }
    // The result is the other way round from the calls above: 0 means that the line crosses
    // itself.
    if (!found && !m_pLine->CheckIntersect(0, 1, &crossing, feedback)) {
        found = true;
        faultyVertices.insert(faultyVertices.end(), crossing.begin(), crossing.end());
    }
    m_FaultyRows.clear();
    if (!found) return 1;
    // All point rows get the green image first, so that red marks of an earlier check do not
    // remain.
    for (int row = 0; row < EntryRow(); ++row) m_pPointList->SetImageNo(row, 0);
    // The same vertex may come from several checks, so m_FaultyRows can hold a row more than once.
    for (const int vertex : faultyVertices)
        if (vertex >= 0 && size_t(vertex) < vertexRows.size()) {
            m_pPointList->SetImageNo(vertexRows[size_t(vertex)], 1);
            m_FaultyRows.push_back(vertexRows[size_t(vertex)]);
        }
    NotifyChanged(0, nullptr);
    return 0;
}

// Inserts the marked part of a line ahead of the selected row. A point is marked by the value 1 in
// its user data slot 2, which has to be set before the call.
int KxPolyDialog::LoadLinePart(KxCoorLine* line, int reverse)
{
    if (!line || !m_pBase || !m_pPointList) return 1;
    KxPointArray* points = m_pBase->GetPointArray();
    // The line is turned round in place and turned back below, so the caller gets it in its old
    // direction.
    if (reverse) line->Reverse();
    const QChar separator = Separator();
    int row = SelectedRow();
    std::int64_t previousTaken = -1;
    int previousRow = -1;
    for (std::int64_t entry = 0; entry < line->GetCountInArray(); ++entry) {
        const std::int64_t value = line->GetValueInArray(entry);
        if (value >= 0) {
            if (points->GetUserData(value, 2) != 1) {
                // An unmarked vertex breaks the run, so an arc that starts there is not given to
                // the row inserted before the gap.
                previousTaken = -1;
                continue;
            }
            QString text = PointName(value) + separator;
            if (m_bShowHeights) text += PointHeight(value) + separator;
            text += PointCode(value);
            if (m_nColumnCount == 3) text += separator;
            if (m_nColumnCount >= 4) text += QString(2, separator);
            InsertRow(row, text, value);
            previousTaken = value;
            // The row number moves on with each insertion; otherwise the points would come out in
            // reverse order.
            previousRow = row++;
        } else if (value < -1 && previousTaken >= 0 && m_bArcsEnabled) {
            // An arc is taken over only if the vertex it ends at is marked too, so the next vertex
            // is looked up first.
            std::int64_t next = -1;
            for (std::int64_t k = entry + 1; k < line->GetCountInArray() && next < 0; ++k)
                if (line->GetValueInArray(k) >= 0) next = line->GetValueInArray(k);
            if (next < 0 || points->GetUserData(next, 2) != 1) continue;
            unsigned kind = 0;
            double radius = line->GetRadius(entry, &kind);
            // Converts with direction 0, while BuildLine uses 1 on the way from the row to the
            // line.
            if (m_bReduction) radius = ReduceDist(previousTaken, next, radius, 0);
            SetArc(previousRow, KxPolyRowText::FormatRadius(radius), KxPolyRowText::TypeText(kind != 0));
        }
    }
    if (reverse) line->Reverse();
    // The marks are cleared for all points of the project, so that they do not select points at
    // the next call.
    for (std::int64_t point = 0; point < m_pBase->GetPointCount(); ++point) points->SetUserData(point, 0, 2);
    SelectRow(std::min(row, EntryRow()));
    RefreshButtons();
    ListToLine(0);
    m_pPointList->SetFocus(-1);
    RefreshTangentButton();
    return 1;
}

void KxPolyDialog::ListChanged()
{}

void KxPolyDialog::UpdateObjectType()
{}

// Looks from the end for a row with the key of row 0, so rows behind the closing point do not
// matter. Example: keys 5, 6, 7, 5, 0 give row 3. If there is none, lastRow is left untouched.
int KxPolyDialog::IsClosedLine(int* lastRow)
{
    if (!m_pPointList || m_pPointList->GetItemCount() < 2) return 0;
    const std::uint64_t first = m_pPointList->GetKey(0);
    for (int row = m_pPointList->GetItemCount() - 1; row >= 1; --row) {
        if (m_pPointList->GetKey(row) != first) continue;
        if (lastRow) *lastRow = row;
        return 1;
    }
    return 0;
}

int KxPolyDialog::CanEndLine()
{
    // Closing needs at least three point rows, and the last of them must not already be the first
    // point.
    if (!m_bCloseAllowed || !m_pPointList || PointRowCount() < 3) return 0;
    return m_pPointList->GetKey(0) != m_pPointList->GetKey(EntryRow() - 1) ? 1 : 0;
}

// Converts a distance between two points with the datum, at their midpoint and mean height.
// Without a datum, a project or one of the points the distance comes back unchanged.
double KxPolyDialog::ReduceDist(std::int64_t from, std::int64_t to, double distance, int direction)
{
    if (!m_pDatum || !m_pBase || from < 0 || to < 0) return distance;
    const KxPoint3D a = m_pBase->GetPoint3D(from), b = m_pBase->GetPoint3D(to);
    // Bit 4 of the validity tells that the point has a height. With both heights the mean counts,
    // with one that one, with none the site level: 100 and 110 give 105.
    const bool heightA = (m_pBase->GetPointValidity(from) & 4u) != 0, heightB = (m_pBase->GetPointValidity(to) & 4u) != 0;
    double height = m_pDatum->GetSiteLevel();
    if (heightA && heightB) height = 0.5 * (a.z + b.z);
    else if (heightA) height = a.z;
    else if (heightB) height = b.z;
    const double position[3] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y), height};
    const double bearing = KxPoint(a.x, a.y).BearingTo(KxPoint(b.x, b.y), 2, 1);
    // BearingTo gives 1e100 when there is no bearing, and 0 is used instead. The datum gets the
    // absolute value; the sign of a radius is put back afterwards.
    const double reduced = m_pDatum->ReduceDist(position, std::fabs(distance), bearing == 1e100 ? 0.0 : bearing, direction);
    return std::copysign(reduced, distance);
}

void KxPolyDialog::RefreshButtons()
{
    const int points = PointRowCount() > 0 ? 1 : 0;
    for (const int button : {kDeleteButton, kDeleteAllButton, kEnterCoordsButton, kAutoLineButton})
        EnableToolBar(button, points);
    EnableToolBar(kEndLineButton, CanEndLine());
}

void KxPolyDialog::RefreshTangentButton()
{
    // The selected row needs two rows above it, and the coordinates dialog must not be open.
    EnableToolBar(kTanArcButton, SelectedRow() >= 2 && !m_pCoordsDialog ? 1 : 0);
}
