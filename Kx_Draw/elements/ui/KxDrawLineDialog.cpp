// KxDrawLineDialog: the vertex list control, its commands, the clicks and the preview of the line dialogs.

#include "elements/ui/KxDrawLineDialog.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineHeights.h"
#include "elements/KxLineCheck.h"
#include "elements/KxLineReduction.h"
#include "elements/ui/KxEnterCoordsDialog.h"
#include "elements/ui/KxImportLineDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxClock.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "polytasks/KxRelativePoint.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kxdrawlinedialog
{
using V = KxDrawLineVertices;
/// Column titles in plan and in world coordinates.
const QString kPlanTitles = QStringLiteral("Punkt   |X (cm)        |Y (cm)        |Höhe (m)    |Radius (cm) |Typ  ");
// Both title strings must keep the same six columns in the same order, because the edit limits
// below and the cell indices used with the list count by position. Only the units differ: plan
// radii are shown in centimetres, world radii in metres.
const QString kWorldTitles = QStringLiteral("Punkt   |Rechtswert (m)|Hochwert (m)  |Höhe (m)    |Radius (m)  |Typ  ");
/// In-place edit limits per column (the name is not edited in place).
constexpr int kEditLimits[V::kColumns] = {0, 15, 15, 10, 15, 1};
const QString kRadiusTooSmall = QStringLiteral("Der Radius ist zu klein. Geben Sie bitte einen größeren Wert ein.");
constexpr unsigned kWarningPicture = 1085;
/// Element kinds the view offers under the cursor: symbols.
constexpr unsigned kWantedSymbols = 2;
constexpr double kNoHeight = 1e-6;
/// Lines with this many entries are built again on every click (the arcs then may have to share the entries).
constexpr int kAppendLimit = 250000;
/// Line factors this close count as the same.
constexpr double kSameFactor = 1e-9;
/// The tool bar: its commands in order with their tips; at least 24 pixels high, flat, with tips.
const QString kToolTips = QStringLiteral(
    "Linie einfügen (Strg+I)|Lösche selektierte Punkte (Entf)|Alles löschen (Strg+Entf)|Polylinie schließen "
    "(Strg+S)|Vorschau erneuern (Strg+R)|Abschließen (Strg+L)|Relative Koordinaten (F10)|Bogen tangential zum "
    "vorherigen Segment (F11)");
// The order must match the tips above, since CreateToolBar pairs a command with its tip by index.
const QList<uint> kToolCommands{KxDrawLineDialog::kInsertLineCommand,     KxDrawLineDialog::kDeletePointsCommand,
                                KxDrawLineDialog::kDeleteAllCommand,      KxDrawLineDialog::kCloseLineCommand,
                                KxDrawLineDialog::kRefreshCommand,        KxDrawLineDialog::kFinishCommand,
                                KxDrawLineDialog::kRelativeCoordsCommand, KxDrawLineDialog::kTangentialCommand};
/// The height menu: its texts (a separator after the fourth) and the caption of the height input.
const QString kHeightMenu = QStringLiteral(
    "Höhe setzen / ändern...|Fülle mit konstanter Höhe...|Alle Höhen auf konstanten Wert...|Höhe=0 entfernen|"
    "Interpoliere Höhe|Fülle mit interpolierten Höhen|Interpoliere alle Lücken");
const QString kHeightCaption = QStringLiteral("Höhe (m)");
constexpr int kMinBarHeight = 24;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;

/// The marks of a declined check's vertices: filled circles of 5 pixels with a 2-pixel pen.
constexpr int kMarkRadius = 5;
constexpr int kMarkPen = 2;

/// The vertex list with the selection part of its menu open to the dialog's height menu.
class VertexList : public KxListCtrl
{
public:
    using KxListCore::AppendSelMenu;
    using KxListCore::PerformSelection;
};

QString HeightText(double z)
{
    return std::abs(z) > kNoHeight ? QString::number(z, 'f', 5) : QString();
}

/// The pick tolerance of a point taken from the relative coordinates.
constexpr double kChildPointTolerance = 0.001;

/// The message box picture and the base library's text that nothing was done.
constexpr unsigned kNothingPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// Two vertices closer than this (plan, and in height) are one.
constexpr double kSameVertex = 1e-5;

/// Receives the end message of one child of the dialog, so that it is not taken for another child's end.
class ChildRelay : public kxw::Wnd
{
public:
    explicit ChildRelay(std::function<void()> ended) : m_ended(std::move(ended)) {}
    kxw::LRESULT OnEnded()
    {
        m_ended();
        return 0;
    }
    KXW_DECLARE_MAP();

private:
    std::function<void()> m_ended;
};
} // namespace kxdrawlinedialog

KXW_MAP(kxdrawlinedialog::ChildRelay, kxw::Wnd).on(kxm::TaskEnded, &kxdrawlinedialog::ChildRelay::OnEnded);

KXW_MAP(KxDrawLineDialog, KxDrawDialog)
    .onCommand(KxDrawLineDialog::kDeletePointsCommand, &KxDrawLineDialog::OnDeletePoints)
    .onCommand(KxDrawLineDialog::kDeleteAllCommand, &KxDrawLineDialog::OnDeleteAll)
    .onCommand(KxDrawLineDialog::kRefreshCommand, &KxDrawLineDialog::OnRefreshPreview)
    .onCommand(KxDrawLineDialog::kFinishCommand, &KxDrawLineDialog::OnFinish)
    .onCommand(KxDrawLineDialog::kTangentialCommand, &KxDrawLineDialog::OnTangentialMode)
    .onCommand(KxDrawLineDialog::kRelativeCoordsCommand, &KxDrawLineDialog::OnRelativeCoords)
    .onCommand(KxDrawLineDialog::kInsertLineCommand, &KxDrawLineDialog::OnInsertLine)
    .on(kxm::TakeCoords, &KxDrawLineDialog::OnCoordsEntered)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxDrawLineDialog::OnReduce)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxDrawLineDialog::OnReductionDef)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxDrawLineDialog::OnPlanCoordinates)
    .onControl(kxm::EN_CHANGE, KxDrawLineDialog::kFactorEdit, &KxDrawLineDialog::OnLineFactorChanged)
    .onNotify(KxDrawLineDialog::kListId, kxm::LVN_COLUMNCLICK, &KxDrawLineDialog::OnHeaderClick)
    .on(kxm::ListChanged, &KxDrawLineDialog::OnListNotify)
    .on(kxm::ListClick, &KxDrawLineDialog::OnListClick);

KxDrawLineDialog::KxDrawLineDialog(unsigned templateId, kxw::Wnd* parent)
    : KxDrawDialog(templateId, parent), m_vertices(nullptr, true)
{
    // The vertex list starts without a sheet here and is bound to one in OnInitDialog, so the
    // sheet has to be set before the window is initialised.
    m_nWanted = kxdrawlinedialog::kWantedSymbols;
}

KxDrawLineDialog::~KxDrawLineDialog()
{
    // The entry gives the sheet's lock back before this dialog does.
    m_pCoords.reset();
    // The children were constructed with a pointer to this dialog, so both the running and the
    // ended ones go while its members still exist.
    m_pEndedCoords.reset();
    m_pImportLine.reset();
    m_pEndedImportLine.reset();
    // The working element belongs to this dialog and is freed here. The edited element is only
    // referred to and is left alone.
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = nullptr;
}

KxFeedback& KxDrawLineDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

std::int64_t KxDrawLineDialog::Warn(const QString& text) const
{
    // The text is passed as the argument of a plain %s format, so a percent sign inside it is not
    // read as a format of its own.
    return Feedback().Ask(Module(), 0, kxdrawlinedialog::kWarningPicture, 0, QStringLiteral("%s"), text);
}

void KxDrawLineDialog::MarkOpened()
{
    // CatchCoords compares this time with the clock and ignores input until kOpeningGuard
    // milliseconds have passed, so the click that opened the dialog does not also set a vertex.
    m_nOpenTime = kxw::Clock::Current().Milliseconds();
}

void KxDrawLineDialog::StartOnSheet(KxDrawSheet* sheet, unsigned elementType, double x, double y)
{
    SetSheet(sheet);
    m_nElementType = elementType;
    // The start point is used again in FillVertexList, which looks up the segment of an edited
    // line near it and makes that row current.
    m_dStartX = m_dCurX = x;
    m_dStartY = m_dCurY = y;
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dListFactor);
    KxDialog::LoadINI(QStringLiteral("INTERH"), &m_bInterpolateHeights);
}

void KxDrawLineDialog::TakeEditedElement(tagDRAWDESC* element)
{
    GetAttributesOf(element);
    m_pEdited = element;
    // Editing works on a copy, so changes in the list do not touch the sheet's element. The
    // original pointer is kept as the source of attributes for each element built later.
    m_pWorking = KxDrawBase::CopyElement(element, 0);
    const char16_t* text = KxDrawBase::GetPointersOfElement(element, nullptr);
    KxDrawLineVertices::SplitText(text ? QString::fromUtf16(text) : QString(), &m_strName, &m_strObjectCode,
                                  &m_strAttributes);
}

void KxDrawLineDialog::MakeEmptyElement()
{
    m_pWorking = KxDrawBase::AllocElement(m_nElementType, 2);
    if (m_pWorking) KxDrawBase::SetVertexCount(m_pWorking, 2);
}

QString KxDrawLineDialog::ElementText() const
{
    return KxDrawLineVertices::ComposeText(m_strName, m_strObjectCode, m_strAttributes);
}

bool KxDrawLineDialog::HasTextAndFactor(const tagDRAWDESC* element) const
{
    const char16_t* text = KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(element), nullptr);
    const QString stored = text ? QString::fromUtf16(text) : QString();
    // AppendClickedRow may extend the working element only while its stored text and line factor
    // still equal the dialog's values. Otherwise the element has to be built anew to take them
    // over.
    return stored == ElementText() &&
           std::abs(KxDrawBase::GetLineFactor(element) - m_strLineFactor.toDouble()) <= kxdrawlinedialog::kSameFactor;
}

void KxDrawLineDialog::SetMoveVertex(int on)
{
    // Moving needs more than two rows, an unfinished line and a current row that holds a vertex.
    // With 2 vertices and the blank row there are 3 rows, so rows 0 and 1 can be moved but the
    // blank row 2 cannot. If the condition fails, a request to switch on ends as off.
    const bool allowed = m_vertices.RowCount() > 2 && !m_bFinished && m_nCurrentRow < m_vertices.VertexRowCount();
    m_bMoveVertex = on && allowed ? 1 : 0;
    NotifyChanged(0, nullptr);
}

bool KxDrawLineDialog::PreTranslateMessage(kxw::Msg& msg)
{
    const bool handled = KxDrawDialog::PreTranslateMessage(msg);
    if (int(msg.wParam) != kxm::VK_SHIFT) return handled;
    // A held key sends further key-down messages, and the test of m_bMoveVertex keeps them from
    // switching the mode on again. The base class sees the message first, and its result is
    // returned unchanged whatever happens here.
    if (msg.message == kxm::WM_KEYDOWN && !m_bMoveVertex)
        SetMoveVertex(1);
    else if (msg.message == kxm::WM_KEYUP && m_bMoveVertex)
        SetMoveVertex(0);
    return handled;
}

// ---- List ---------------------------------------------------------------------------------------------------------

bool KxDrawLineDialog::OnInitDialog()
{
    using namespace kxdrawlinedialog;
    KxDrawDialog::OnInitDialog();
    // The binding comes before FillVertexList, which turns the element into rows and needs the
    // sheet and the coordinate type for that.
    m_vertices.Bind(m_pSheet, m_bPlanCor != 0);
    auto list = std::make_unique<VertexList>();
    if (!list->Create(kListId, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(ListTitles(), m_dListFactor);
    m_pList->SetDisplayStyle(1);
    EnableListEditing();
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetListMode(2, 1);
    // row images: 0 a normal row, 1 a row marked by a declined line check
    if (const QImage* images =
            kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(kRowImagesBitmap)))
        m_rowImages = *images;
    m_pList->SetImageList(&m_rowImages, 0, 0xFFFFFF);
    FillVertexList(true);
    // Set last, so that the changes made while the list is being filled are not taken for edits by
    // the user.
    m_bActive = 1;
    return true;
}

void KxDrawLineDialog::ShowList()
{
    // Showing the rows anew ends the quick appending of clicked points. It becomes possible again
    // once ListToElement has built an element from the rows.
    m_nCachedRows = 0;
    if (!m_pList) return;
    const int active = m_bActive;
    // Changes to the list can send ListChanged, and OnListItemChanged would then read a
    // half-filled list back into the rows. The former value is put back afterwards instead of 1,
    // because the caller may have switched reactions off itself.
    m_bActive = 0;
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    for (int i = 0; i < m_vertices.RowCount(); ++i)
        m_pList->InsertItem(i, m_vertices.Row(i).join(separator), std::uint64_t(i));
    // The clamp needs at least one row, which the blank row after the last vertex provides. With 4
    // rows, a current row of 6 left over from a deletion becomes 3.
    m_nCurrentRow = std::clamp(m_nCurrentRow, 0, m_vertices.RowCount() - 1);
    m_pList->SetCurSel(m_nCurrentRow);
    m_bActive = active;
    EnableToolBar();
}

void KxDrawLineDialog::ReadList()
{
    if (!m_pList) return;
    // The control and the vertex rows may differ in length for a moment, so only the rows present
    // in both are copied.
    const int rows = std::min(m_pList->GetItemCount(), m_vertices.RowCount());
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < KxDrawLineVertices::kColumns; ++c)
            m_vertices.SetCell(i, c, m_pList->GetItemText(i, c));
    // If the user typed a vertex into the blank row, each row now holds a vertex, and a new blank
    // one is added for the next input. With 3 vertices in 3 rows the list grows to 4.
    if (m_vertices.VertexRowCount() == m_vertices.RowCount())
        m_vertices.InsertRow(m_vertices.RowCount(), QStringList());
    const int selected = m_pList->GetCurSel();
    if (selected >= 0) m_nCurrentRow = selected;
}

void KxDrawLineDialog::FillVertexList(bool opening)
{
    // A new line starts with no rows and only receives its attributes. An edited line, or a later
    // refill, takes its rows from the working element.
    if (opening && !m_pEdited) {
        m_vertices.Clear();
        SetAttributesTo(m_pWorking, nullptr);
        m_nCurrentRow = 0;
    } else {
        m_vertices.Fill(m_pWorking, [this](const tagPOLYVERTEX& v) { return SymbolNameAt(v); });
        m_nCurrentRow = m_vertices.RowCount() - 1;
        std::int64_t index = -1;
        double offset = 0.0;
        // Without a segment near the start point the current row stays at the last one, where
        // further points are added. Otherwise the segment's index selects the row, limited to the
        // rows that exist.
        if (m_pWorking && KxDrawBase::GetLineOffset(m_dStartX, m_dStartY, m_pWorking, &offset, &index, 0) && index >= 0)
            m_nCurrentRow = std::clamp(int(index), 0, m_vertices.RowCount() - 1);
        m_vertices.KeepSegments();
    }
    ShowList();
}

QString KxDrawLineDialog::SymbolNameAt(const tagPOLYVERTEX& vertex) const
{
    if (!m_pSheet) return QString();
    tagDRAWDESC* symbol = m_pSheet->GetNearestPoint(vertex.x, vertex.y, m_pSheet->GetXScale() * 0.01, &vertex.z);
    const char16_t* text = symbol ? KxDrawBase::GetPointersOfElement(symbol, nullptr) : nullptr;
    // The name is the part of the symbol's text before the first bar, without surrounding blanks.
    // No symbol or no text gives an empty name.
    return text ? QString::fromUtf16(text).section(u'|', 0, 0).trimmed() : QString();
}

bool KxDrawLineDialog::ListToElement(bool messages)
{
    int failed = -1;
    // The old working element is replaced only if the build succeeds, so after a failure the
    // preview still has the last valid line. On a null result m_pWorking, its box and the cache
    // values stay as they were.
    tagDRAWDESC* built = m_vertices.ToElement(m_nElementType, ElementText(), m_strLineFactor.toDouble(), &failed);
    if (built) {
        SetAttributesTo(built, m_pEdited);
        KxDrawBase::FreeElement(m_pWorking);
        m_pWorking = built;
        KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
        // Element and row count are remembered together. AppendClickedRow uses them to tell
        // whether the working element still matches the rows, so both are set only here and after
        // a successful append.
        m_pCachedElement = m_pWorking;
        m_nCachedRows = m_vertices.VertexRowCount();
    }
    // Without messages a rejected radius is passed over silently, which suits rebuilds in the
    // middle of typing. With messages the row at fault becomes current and is shown before the
    // warning, and the result is false even if an element was built.
    if (failed < 0 || !messages) return built != nullptr;
    m_nCurrentRow = failed;
    ShowList();
    Warn(kxdrawlinedialog::kRadiusTooSmall);
    return false;
}

void KxDrawLineDialog::RowsChanged()
{
    m_bRowsChanged = 1;
    // ShowList comes first because it resets m_nCachedRows, which ListToElement then sets again
    // for the new element. The other way round, the next click could not use the quick append.
    ShowList();
    ListToElement(false);
    OnRefreshPreview();
}

bool KxDrawLineDialog::AppendClickedRow(int row)
{
    // Extending is allowed only for a polyline whose element matches the rows so far, when the new
    // row is the last vertex. With 5 cached rows, the new vertex must be row 5 and the list must
    // hold 7 rows, the last of them blank. Any other case returns false, and the caller rebuilds
    // the line.
    const bool extendable = m_nCachedRows >= 2 && m_pWorking && m_pWorking == m_pCachedElement &&
                            m_nElementType == kDrawPolyline && row == m_nCachedRows &&
                            row + 2 == m_vertices.RowCount() &&
                            KxDrawBase::GetVertexCount(m_pWorking) < kxdrawlinedialog::kAppendLimit &&
                            HasTextAndFactor(m_pWorking);
    if (!extendable) return false;
    // The cache is cleared before the append, so a failed one leaves no stale match behind. The
    // count is set again only after the new row is in the list.
    m_nCachedRows = 0;
    tagDRAWDESC* grown = m_vertices.AppendToElement(m_pWorking);
    if (!grown) return false;
    m_pWorking = grown;
    SetAttributesTo(m_pWorking, m_pEdited);
    // Each vertex takes four slots, beginning with x and y. For 6 vertices the last one starts at
    // slot 20, and only this point has to be added to the box instead of measuring the whole line
    // again.
    const double* added = KxDrawDesc::Slots(m_pWorking) + 4 * (KxDrawBase::GetVertexCount(m_pWorking) - 1);
    m_rcMinMax.AddPoint(added[0], added[1], 1);
    m_bRowsChanged = 1;
    ShowAppendedRow(row);
    m_pCachedElement = m_pWorking;
    m_nCachedRows = row + 1;
    OnRefreshPreview();
    return true;
}

void KxDrawLineDialog::ShowAppendedRow(int row)
{
    if (!m_pList) return;
    const int active = m_bActive;
    m_bActive = 0;
    // A new point can also change cells of the vertex before it, so that row is compared cell by
    // cell and only differences are written. Row 0 has no row before it.
    for (int c = 0; row > 0 && c < KxDrawLineVertices::kColumns; ++c) {
        const QString cell = m_vertices.Cell(row - 1, c);
        if (m_pList->GetItemText(row - 1, c) != cell) m_pList->SetItemText(row - 1, c, cell);
    }
    m_pList->InsertItem(row, m_vertices.Row(row).join(QChar(m_pList->GetSeparator())), std::uint64_t(row));
    // Inserting at row 5 pushes the blank row from 5 to 6, and its key has to follow, since keys
    // equal row numbers throughout the list. The blank row then becomes current for the next
    // click.
    m_pList->SetKey(row + 1, std::uint64_t(row + 1));
    m_nCurrentRow = row + 1;
    MoveListSelection(m_nCurrentRow);
    m_bActive = active;
    EnableToolBar();
}

void KxDrawLineDialog::MoveListSelection(int to)
{
    constexpr unsigned kCurrent = kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED;
    const int from = m_pList->GetCurSel();
    // If exactly one row is selected and it is the current one, changing the state of two rows is
    // enough. In any other case SetCurSel sets the selection afresh.
    if (m_pList->GetSelectedCount() != 1 || from < 0 || !m_pList->GetItemState(from, kxw::LVIS_SELECTED)) {
        m_pList->SetCurSel(to);
        return;
    }
    if (from != to) m_pList->SetItemState(from, 0, kCurrent);
    m_pList->SetItemState(to, kCurrent, kCurrent);
    m_pList->EnsureVisible(to, false);
}

void KxDrawLineDialog::CreateToolBar(unsigned placeholder)
{
    using namespace kxdrawlinedialog;
    kxw::Wnd* control = GetDlgItem(int(placeholder));
    if (!control) return;
    // The place of the placeholder is read before the control is destroyed, because the tool bar
    // takes over both its position and its id.
    QRect place = ScreenToClient(control->GetWindowRect());
    place.setHeight(std::max(place.height(), kMinBarHeight));
    control->DestroyWindow();
    if (!m_ToolBar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(placeholder))) return;
    m_ToolBar.MoveWindow(place);
    const QStringList tips = kToolTips.split(u'|');
    QList<uint> commands = kToolCommands;
    if (!m_bTangentialButton) commands.removeAll(kTangentialCommand);
    m_ToolBar.SetButtons(commands);
    // The loop runs over the full command list even if the tangential button was left out, so
    // index i still picks the right tip. Commands without a button are skipped. The button text is
    // the tip without its shortcut: from the delete tip the part in brackets is cut off.
    for (int i = 0; i < kToolCommands.size(); ++i) {
        QAction* button = m_ToolBar.FindButton(kToolCommands[i]);
        if (!button) continue;
        button->setToolTip(tips.value(i));
        button->setText(tips.value(i).section(QStringLiteral(" ("), 0, 0));
    }
    if (QAction* finish = m_ToolBar.FindButton(kFinishCommand)) finish->setCheckable(true);
    if (QAction* coords = m_ToolBar.FindButton(kRelativeCoordsCommand)) {
        coords->setCheckable(true);
        coords->setShortcut(QKeySequence(Qt::Key_F10));
    }
    if (QAction* tangential = m_ToolBar.FindButton(kTangentialCommand)) {
        tangential->setCheckable(true);
        tangential->setShortcut(QKeySequence(Qt::Key_F11));
    }
    EnableToolBar();
}

void KxDrawLineDialog::EnableToolBar()
{
    const auto enable = [this](unsigned command, bool on) {
        if (QAction* button = m_ToolBar.FindButton(command)) button->setEnabled(on);
    };
    // The states are derived anew from the rows, the children and the mode flags. Code that
    // changes one of these must call this method afterwards, or the buttons show an old state.
    const bool vertices = m_vertices.VertexRowCount() > 0;
    enable(kInsertLineCommand, true);
    enable(kRelativeCoordsCommand, vertices);
    if (QAction* coords = m_ToolBar.FindButton(kRelativeCoordsCommand)) coords->setChecked(m_pCoords != nullptr);
    enable(kDeletePointsCommand, vertices);
    enable(kDeleteAllCommand, vertices);
    enable(kCloseLineCommand, m_vertices.CanClose());
    if (QAction* finish = m_ToolBar.FindButton(kFinishCommand)) finish->setChecked(m_bFinished != 0);
    // A tangential arc needs a segment before the one to be drawn, hence two vertices before the
    // current row: row 2 is the first that qualifies. While the relative coordinates run the mode
    // is not offered.
    const bool tangential = m_nCurrentRow > 1 && !m_pCoords;
    enable(kTangentialCommand, tangential);
    // The mode is switched off as well as the button disabled, since CatchCoords looks only at the
    // flag.
    if (!tangential && m_bTangential) m_bTangential = 0;
    if (QAction* button = m_ToolBar.FindButton(kTangentialCommand)) button->setChecked(m_bTangential != 0);
}

// ---- Commands ---------------------------------------------------------------------------------------------------

void KxDrawLineDialog::OnDeletePoints()
{
    if (m_vertices.VertexRowCount() == 0) return;
    std::vector<int> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i)
        if (m_pList->IsSelected(i)) rows.push_back(i);
    // Without a selection the current row is deleted. DeleteRows gives the lowest row affected,
    // and a negative result leaves the current row as it was.
    if (rows.empty()) rows.push_back(m_nCurrentRow);
    const int lowest = m_vertices.DeleteRows(rows);
    if (lowest >= 0) m_nCurrentRow = lowest;
    RowsChanged();
    // Told only after RowsChanged, which limits the current row to the remaining rows, so the
    // entry gets its base from a valid vertex.
    TellCoordsSegment();
}

void KxDrawLineDialog::OnDeleteAll()
{
    if (m_vertices.VertexRowCount() == 0) return;
    m_vertices.Clear();
    m_nCurrentRow = 0;
    RowsChanged();
    // With no vertex left there is no base point for relative coordinates, so the entry is closed.
    CloseCoords();
}

void KxDrawLineDialog::OnListItemChanged()
{
    // Only changes by the user count. While the dialog fills the list or a segment is being
    // dragged, m_bActive is 0 and the message is ignored.
    if (!m_bActive || !m_pList) return;
    ReadList();
    m_bRowsChanged = 1;
    ListToElement(false);
    EnableToolBar();
    OnRefreshPreview();
}

void KxDrawLineDialog::OnListNotify(kxw::WPARAM, kxw::LPARAM)
{
    OnListItemChanged();
}

void KxDrawLineDialog::OnRefreshPreview() {}

void KxDrawLineDialog::OnPlanCoordinates()
{
    using namespace kxdrawlinedialog;
    // Pending cell edits are read while the columns still have their old units. After the switch
    // the same text would be taken for a value in the other system.
    ReadList();
    OnCorTypeChanged();
    if (m_bPlanCor && m_bReduce) {
        // the radii return to the grid while the list still shows world units
        m_vertices.ReduceRadii(false);
        m_bReduce = 0;
    }
    // The rows are converted only after the radii have returned to the grid, and ShowList follows
    // once titles and edit columns match. The running children are told last, with the final
    // coordinate mode and reduction state.
    m_vertices.SetPlanCoordinates(m_bPlanCor != 0);
    UpdateReductionForMode();
    if (m_pList) {
        m_pList->SetTitle(ListTitles(), m_pList->GetFactor());
        EnableListEditing();
    }
    ShowList();
    if (m_pCoords) {
        m_pCoords->SetPlanMode(m_bPlanCor);
        m_pCoords->SetReduction(CoordsDatum(), m_bReduce);
    }
    if (m_pImportLine) {
        m_pImportLine->SetPlanCoordinates(m_bPlanCor);
        m_pImportLine->SetReduceMode(CoordsDatum(), m_bReduce);
    }
}

void KxDrawLineDialog::OnFinish()
{
    m_bFinished = m_bFinished ? 0 : 1;
    // Finishing removes the rubber band still drawn from the last mouse move, since no further
    // point will follow it. A second call opens the line again.
    if (m_bFinished) DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    EnableToolBar();
}

void KxDrawLineDialog::OnTangentialMode()
{
    m_bTangential = m_bTangential ? 0 : 1;
    EnableToolBar();
}

void KxDrawLineDialog::OnReverseDirection()
{
    if (!m_bActive || !m_pWorking || KxDrawBase::GetVertexCount(m_pWorking) < 2) return;
    // Reverse also receives the current row, so that the row can follow its vertex to the new
    // position. m_bReversed flips each time, so two reversals cancel each other.
    if (!m_vertices.Reverse(&m_nCurrentRow)) return;
    m_bReversed = m_bReversed ? 0 : 1;
    m_bRowsChanged = 1;
    ListToElement(false);
    ShowList();
    NotifyChanged(0, nullptr);
}

void KxDrawLineDialog::OnHeaderClick(kxw::NMHDR* header)
{
    const auto* click = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    if (click && click->iSubItem == 0) OnReverseDirection();
}

void KxDrawLineDialog::OnLineFactorChanged()
{
    if (!m_bActive) return;
    m_strLineFactor = GetDlgItemText(kFactorEdit);
    // The factor goes straight into the working element without a rebuild. This also keeps
    // HasTextAndFactor true, so the next click can still append to the line.
    if (m_pWorking) KxDrawBase::SetLineFactor(m_pWorking, m_strLineFactor.toDouble());
    OnRefreshPreview();
}

// ---- Reduction ----------------------------------------------------------------------------------------------------

void KxDrawLineDialog::BindReduction()
{
    KxDrawSheet* sheet = m_pSheet;
    // The function looks up the datum at each call, so a reference system changed later takes
    // effect by itself. The reduction flag, however, is handed over by value, so BindReduction
    // must run again after each change of m_bReduce. It must also run again if the sheet is
    // replaced, because the sheet pointer is captured.
    m_vertices.SetReduction(
        [sheet](const KxPoint& a, double zA, const KxPoint& b, double zB, double length, int direction) {
            KxDatum* datum = sheet && sheet->CanReduce() == 2 ? sheet->GetDatum(0, 0) : nullptr;
            return KxLineReduction::ReduceLength(datum, a, zA, b, zB, length, direction);
        },
        m_bReduce != 0);
}

void KxDrawLineDialog::InitReductionControls()
{
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    // The reduction starts switched off so that OnReduce, called below for the preset, sees a
    // change from 0 to 1. If the flag were already 1, OnReduce would return at once and the radii
    // would not be converted.
    m_bReduce = 0;
    SetCheckOf(int(kReduceEditCheck), 0);
    // The button for the reference system needs only some ability to reduce, the check box the
    // full value 2. Plan coordinates disable both.
    if (kxw::Wnd* button = GetDlgItem(int(kDatumEditButton))) button->EnableWindow(can != 0 && !m_bPlanCor);
    const bool reducible = can == 2 && !m_bPlanCor;
    if (kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck))) check->EnableWindow(reducible);
    BindReduction();
    if (reducible && KxDatum::PresetReduction()) {
        SetCheckOf(int(kReduceEditCheck), 1);
        OnReduce();
    }
}

void KxDrawLineDialog::UpdateReductionForMode()
{
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    if (m_bPlanCor) SetCheckOf(int(kReduceEditCheck), 0);
    if (kxw::Wnd* button = GetDlgItem(int(kDatumEditButton))) button->EnableWindow(can != 0 && !m_bPlanCor);
    if (kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck))) check->EnableWindow(can == 2 && !m_bPlanCor);
    BindReduction();
}

void KxDrawLineDialog::OnReduce()
{
    ReadList();
    // In plan coordinates the check box counts as off, whatever it shows. If nothing changes the
    // method ends here, since converting the radii a second time would apply the correction twice.
    const int on = GetCheckOf(int(kReduceEditCheck)) && !m_bPlanCor ? 1 : 0;
    if (on == m_bReduce) return;
    m_bReduce = on;
    // The binding comes before the conversion, so that the rows work with the new flag, and the
    // list is shown before the element is built from the rows.
    BindReduction();
    m_vertices.ReduceRadii(on != 0);
    ShowList();
    ListToElement(false);
    OnRefreshPreview();
    if (m_pCoords) m_pCoords->SetReduction(CoordsDatum(), m_bReduce);
    if (m_pImportLine) m_pImportLine->SetReduceMode(CoordsDatum(), m_bReduce);
}

void KxDrawLineDialog::OnReductionDef()
{
    if (GetImportDialog() || m_pCoords || m_pImportLine) return;
    ReadList();
    const int was = m_bReduce;
    OnDatumEdit(Feedback());
    if (was && !m_bReduce) {
        // the reference system no longer reduces: the radii return to the grid as they were shown
        m_bReduce = 1;
        BindReduction();
        m_vertices.ReduceRadii(false);
        m_bReduce = 0;
        ShowList();
    }
    // Needed in each case: the branch above binds with the flag at 1 for the conversion and clears
    // it afterwards, so the vertex rows must be given the final state again.
    BindReduction();
    ListToElement(false);
    OnRefreshPreview();
    if (m_pCoords) m_pCoords->SetReduction(CoordsDatum(), m_bReduce);
}

// ---- Height menu ----------------------------------------------------------------------------------------------

void KxDrawLineDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // While the relative coordinates run, a click on a row chooses the vertex they start from.
    // This applies to each kind of click, before the right click is singled out below.
    if (m_pCoords && click.row >= 0 && click.row < m_vertices.RowCount()) {
        m_nCurrentRow = click.row;
        TellCoordsSegment();
    }
    if (!m_bActive || click.kind != kxw::ListClick::Right) return;
    if (click.row < 0 || click.row >= m_vertices.RowCount()) return;
    if (click.column == KxDrawLineVertices::kHeight)
        ShowHeightMenu(click.row);
    else
        ShowCellMenu(click.row, click.column);
}

void KxDrawLineDialog::ShowCellMenu(int row, int column)
{
    if (!m_pList) return;
    // the list's edit menu offers to set the column of the selected rows, but no rows to add or delete
    m_pList->EnableEdit(ListTitles(), nullptr, 0, 0, 0);
    m_pList->EditList(row, column);
    // EditList worked with the reduced settings from above, so the normal ones, with rows to add
    // and delete, are put back.
    EnableListEditing();
}

const QString& KxDrawLineDialog::ListTitles() const
{
    return m_bPlanCor ? kxdrawlinedialog::kPlanTitles : kxdrawlinedialog::kWorldTitles;
}

void KxDrawLineDialog::EnableListEditing()
{
    m_pList->EnableEdit(ListTitles(), kxdrawlinedialog::kEditLimits, 2, 1, 0);
}

void KxDrawLineDialog::ShowHeightMenu(int row)
{
    using namespace kxdrawlinedialog;
    if (!m_pList) return;
    ReadList();
    // Only the availability of the entries is needed here, so zeros stand in for the stations.
    // ApplyHeightCommand determines the real ones before heights are changed.
    const std::array<bool, 7> states =
        KxDrawLineHeights(m_vertices, std::vector<double>(std::size_t(m_vertices.RowCount()), 0.0)).MenuStates(row);
    const QStringList texts = kHeightMenu.split(u'|');
    kxw::Menu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < 7; ++i) {
        menu.AppendMenu(states[std::size_t(i)] ? kxw::MF_STRING : kxw::MF_GRAYED, kFirstHeightMenuCommand + unsigned(i),
                        texts.value(i));
        if (i == 3) menu.AppendMenu(kxw::MF_SEPARATOR);
    }
    auto* list = static_cast<VertexList*>(m_pList.get());
    list->AppendSelMenu(&menu);
    const QPoint at = kxw::Cursor::GetCursorPos();
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    // Commands are counted from 1 and the menu ids from kFirstHeightMenuCommand, so the second
    // entry gives 2 and its state is at index 1. A menu closed without a choice returns 0 and
    // falls out of the range.
    const int command = chosen - int(kFirstHeightMenuCommand) + 1;
    if (command < kSetHeight || command > kInterpolateAllGaps) {
        // Ids outside the height commands come from the selection entries that the list appended,
        // and the list carries them out itself.
        if (chosen > 0) list->PerformSelection(unsigned(chosen));
        return;
    }
    if (!states[std::size_t(command - 1)]) return;
    // The commands after kAllConstant work on heights already present and run at once. The first
    // three ask for a value first, and any result but 1 from the input ends the command without a
    // change.
    if (command > kAllConstant) {
        ApplyHeightCommand(row, command);
        return;
    }
    QString height = m_vertices.Cell(row, KxDrawLineVertices::kHeight);
    if (m_pList->EditItem(row, KxDrawLineVertices::kHeight, kHeightCaption, &height) != 1) return;
    height = height.trimmed();
    if (command != kSetHeight) {
        ApplyHeightCommand(row, command, height);
        return;
    }
    // Setting a height applies to the clicked row and to all selected rows that hold a vertex.
    // With rows 1 and 3 selected and a click on row 2, rows 1, 2 and 3 get the value; the blank
    // row is left out.
    std::vector<int> rows;
    for (int i = 0; i < m_vertices.VertexRowCount(); ++i)
        if (i == row || m_pList->IsSelected(i)) rows.push_back(i);
    for (int r : rows)
        m_vertices.SetCell(r, KxDrawLineVertices::kHeight, height);
    RowsChanged();
}

// ---- Clicks and preview ---------------------------------------------------------------------------------------

void KxDrawLineDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    // The input goes to one receiver: the line import first, then the import dialog, then the
    // relative coordinates. m_bPointFromChild lets a point confirmed in the relative coordinates
    // pass, as it would otherwise be sent back to the entry it came from.
    if (m_pImportLine) {
        m_pImportLine->CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (m_pCoords && !m_bPointFromChild) {
        m_pCoords->CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (kxw::Clock::Current().Milliseconds() - m_nOpenTime < kOpeningGuard || flags == 3) return;
    const bool onSymbol = element && element->nType == kDrawSymbol;
    if (onSymbol) {
        // A symbol under the cursor supplies its own position and height, so the vertex sits
        // exactly on it instead of at the slightly different click position.
        const double* values = KxDrawDesc::Slots(element);
        x = values[0];
        y = values[1];
        z = values[2];
    }
    if (m_bFinished) {
        // On a finished line mouse moves do nothing, and a click only makes the nearest vertex
        // current. No vertex is added until the line is opened again.
        if (flags == 0) return;
        const int row = m_vertices.FindNearestVertex(x, y, &z);
        if (row >= 0) m_nCurrentRow = row;
        ShowList();
        return;
    }
    if (flags == 1) {
        // No segment is bent while the relative coordinates run.
        const int hit = m_bMoveVertex || m_pCoords ? -1 : m_vertices.HitSegment(x, y, tolerance);
        // A press away from all segments only sets the start point; the vertex itself is added on
        // release.
        if (hit < 0) {
            SetStartPoint(x, y);
            return;
        }
        m_nDragRow = hit;
        m_nCurrentRow = hit;
        // Reactions to the list stay off until the release, since the rows change with each move
        // and the list is not updated until the end.
        m_bActive = 0;
        return;
    }
    if (m_nDragRow >= 0) {
        if (flags == 2) {
            m_nDragRow = -1;
            m_bActive = 1;
            m_bRowsChanged = 1;
            ShowList();
            OnRefreshPreview();
            return;
        }
        // During the drag only the element and the preview follow the mouse. A move that leaves
        // the segment as it was causes no rebuild.
        if (m_vertices.BendSegment(m_nDragRow, x, y, tolerance)) {
            ListToElement(false);
            NotifyChanged(0, nullptr);
        }
        return;
    }
    if (flags == 2) {
        KxDrawLineVertices::ArcCells arc;
        if (m_bTangential) arc = m_vertices.TangentialArc(m_nCurrentRow, x, y);
        // The height of a symbol is written even if it is zero, while for a free point a zero
        // height leaves the cell empty.
        const int next = m_vertices.AddClick(x, y, name ? *name : QString(),
                                             onSymbol ? QString::number(z, 'f', 5) : kxdrawlinedialog::HeightText(z),
                                             m_nCurrentRow, m_bMoveVertex != 0, m_bTangential ? &arc : nullptr);
        if (next < 0) return;
        m_nCurrentRow = next;
        // The vertex just placed is in the row before the new current one. A point with a
        // tangential arc, or one that cannot be appended, goes the full way through RowsChanged.
        if (arc.found || !AppendClickedRow(next - 1)) RowsChanged();
        return;
    }
    const int vertices = m_vertices.VertexRowCount();
    if (vertices == 0) return;
    // The rubber band runs from the vertex before the current row to the current one. With 3
    // vertices and current row 1 it hangs between vertices 0 and 1; on the blank row 3 both ends
    // are vertex 2, and on row 0 both are vertex 0.
    const int c = std::clamp(m_nCurrentRow, 0, vertices);
    const KxPoint from = m_vertices.GetListVertex(c == 0 ? 0 : c - 1);
    const KxPoint to = c > 0 && c < vertices ? m_vertices.GetListVertex(c) : from;
    KxPoint centre;
    double radius = 0.0;
    // The arc preview is left out when the cursor is on a segment, because a press there would
    // bend that segment instead of adding a point.
    const bool arc = m_bTangential && c > 0 && m_vertices.HitSegment(x, y, tolerance) < 0 &&
                     m_vertices.TangentialArc(c, x, y, &centre, &radius).found;
    DrawRubberBand(from, to, 0, arc ? &centre : nullptr, arc ? &radius : nullptr);
}

void KxDrawLineDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    if (m_pWorking) {
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        // The box is determined again on each drawing, because the working element may have been
        // changed without ListToElement, for example by a new line factor.
        KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    }
    if (m_pImportLine) {
        // the imported vertices go between the vertex before the current row and the current vertex
        const int rows = m_vertices.RowCount();
        const int c = m_nCurrentRow;
        // Default points stand for a missing neighbour: there is no previous vertex at row 0 and
        // no next one on the blank row.
        const KxPoint previous = c >= 1 && c < rows ? m_vertices.GetListVertex(c - 1) : KxPoint();
        const KxPoint next = c < m_vertices.VertexRowCount() ? m_vertices.GetListVertex(c) : KxPoint();
        if (dc) m_pImportLine->DrawPreview(dc, view, origin, colour, clip, previous, next);
        return;
    }
    if (dc && !GetImportDialog()) {
        if (m_pCoords)
            m_pCoords->Draw(dc, view, origin, colour, clip);
        else
            DrawMarkedVertices(dc, view, origin);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxDrawLineDialog::DrawMarkedVertices(kxw::DC* dc, const double view[5], const QPoint& origin)
{
    using namespace kxdrawlinedialog;
    if (m_markedRows.empty()) return;
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    const std::uint32_t rgb = layers ? layers->GetActiveColor() : 0x0000FFu;
    // The colour value holds red in its lowest byte, then green, then blue. The fallback 0x0000FF
    // therefore splits into 255, 0, 0 and gives pure red.
    const QColor colour(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    const QPen pen = dc->SelectPen(QPen(colour, kMarkPen));
    const QBrush brush = dc->SelectBrush(QBrush(colour));
    const std::vector<tagPOLYVERTEX> line = ListVertices();
    const int vertices = int(line.size());
    std::vector<bool> drawn(std::size_t(vertices), false);
    // Each marked row stands for its own vertex and the one before it. Marked rows 2 and 3 give
    // vertices 1, 2, 2 and 3, and the drawn flags keep vertex 2 from being painted twice.
    for (int row : m_markedRows)
        for (int i : {row - 1, row})
            if (i >= 0 && i < vertices && !drawn[std::size_t(i)]) {
                // a vertex is marked when its row or the row after it is
                drawn[std::size_t(i)] = true;
                const QPoint at = GetDrawPoint(line[std::size_t(i)].x, line[std::size_t(i)].y, view) - origin;
                dc->Ellipse(QRect(at - QPoint(kMarkRadius, kMarkRadius), at + QPoint(kMarkRadius, kMarkRadius)));
            }
    dc->SelectBrush(brush);
    dc->SelectPen(pen);
}

int KxDrawLineDialog::GetMinMaxBox(KxRect* box)
{
    // Returns 0 and leaves the box untouched if there is no working element or no place for the
    // result.
    if (!m_pWorking || !box) return 0;
    *box = m_rcMinMax;
    return 1;
}

// ---- Heights and checks -----------------------------------------------------------------------------------------

std::vector<tagPOLYVERTEX> KxDrawLineDialog::ListVertices() const
{
    std::vector<tagPOLYVERTEX> vertices;
    // Builds a temporary element from the current rows, so the result does not depend on the state
    // of m_pWorking. The text and line factor have no bearing on the vertices, so neutral values
    // do. Rows that give no element lead to an empty result.
    tagDRAWDESC* element = m_vertices.ToElement(m_nElementType, QString(), 1.0, nullptr);
    if (!element) return vertices;
    KxDrawBase::GetVerticesOfPolyline(element, vertices, 1);
    KxDrawBase::FreeElement(element);
    return vertices;
}

bool KxDrawLineDialog::ApplyHeightCommand(int row, int command, const QString& height)
{
    // The stations come from the geometry of the rows as they are now, so interpolation follows
    // the length along the line. The object is made anew for each command, since rows and stations
    // have to match.
    KxDrawLineHeights heights(m_vertices, KxLineCheck(ListVertices()).Stations());
    bool applied = true;
    switch (command) {
    case kSetHeight:
        applied = row >= 0 && row < m_vertices.VertexRowCount();
        if (applied) m_vertices.SetCell(row, KxDrawLineVertices::kHeight, height);
        break;
    case kFillConstant:
        applied = heights.FillConstant(row, height);
        break;
    case kAllConstant:
        heights.SetAll(height);
        break;
    case kRemoveZeroHeights:
        applied = heights.RemoveZeroHeights() > 0;
        break;
    case kInterpolateRow:
        applied = heights.InterpolateRow(row);
        break;
    case kFillInterpolated:
        applied = heights.FillInterpolated(row);
        break;
    case kInterpolateAllGaps:
        heights.InterpolateAllGaps();
        break;
    default:
        applied = false;
    }
    // The list and element are rebuilt only if the command was applied. RemoveZeroHeights, for
    // example, counts as not applied when it found nothing to remove.
    if (applied) RowsChanged();
    return applied;
}

bool KxDrawLineDialog::CheckLineGeometry()
{
    const KxLineCheck::Outcome outcome = KxLineCheck(ListVertices()).Check(Feedback(), 0);
    m_markedRows = outcome.marked;
    m_nCheckFaults = outcome.faults;
    // The binary search requires the marked rows in ascending order. Each row gets an image
    // number, so marks from an earlier check disappear as well.
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i)
        m_pList->SetImageNo(i, std::binary_search(m_markedRows.begin(), m_markedRows.end(), i) ? 1 : 0);
    // True means that the check was declined and the caller should not go on with the line. The
    // redraw then shows the marked vertices.
    if (!outcome.declined) return false;
    NotifyChanged(0, nullptr);
    return true;
}

// ---- Relative coordinates -------------------------------------------------------------------------------------

KxDatum* KxDrawLineDialog::CoordsDatum() const
{
    return m_pSheet ? m_pSheet->GetDatum(0, 0) : nullptr;
}

double KxDrawLineDialog::SegmentPlanRadius(int row) const
{
    double planRadius = 0.0;
    m_vertices.GetListVertex(row, nullptr, &planRadius);
    // A correction is needed only for reduced world coordinates and a row with a following vertex,
    // because the reduction needs both ends of the segment. A straight segment with radius 0
    // returns before the division below.
    if (!m_bReduce || m_bPlanCor || !m_pSheet || row + 1 >= m_vertices.VertexRowCount()) return planRadius;
    const double listRadius = m_vertices.Cell(row, KxDrawLineVertices::kRadius).toDouble();
    if (listRadius == 0.0) return planRadius;
    double zA = 0.0;
    double zB = 0.0;
    const KxPoint a = m_vertices.GetListVertex(row, &zA);
    const KxPoint b = m_vertices.GetListVertex(row + 1, &zB);
    KxDatum* datum = m_pSheet->CanReduce() == 2 ? m_pSheet->GetDatum(0, 0) : nullptr;
    const double grid = KxLineReduction::ReduceLength(datum, m_pSheet->PlanToUtm(a.x, a.y), zA,
                                                      m_pSheet->PlanToUtm(b.x, b.y), zB, listRadius, 1);
    // The plan radius is scaled by the ratio of grid to shown radius. With a plan radius of 200, a
    // shown radius of 100 and a grid length of 99.96, the result is 199.92.
    return planRadius * grid / listRadius;
}

void KxDrawLineDialog::OnRelativeCoords()
{
    if (m_pCoords) {
        CloseCoords();
        return;
    }
    const int vertices = m_vertices.VertexRowCount();
    if (vertices == 0 || !m_pSheet) return;
    // On the blank row the last vertex serves as the base: with 3 vertices, current row 3 becomes
    // 2.
    const int c = std::clamp(m_nCurrentRow, 0, vertices - 1);
    double z = 0.0;
    const KxPoint base = m_vertices.GetListVertex(c, &z);
    double direction = KxEnterCoords::kNoDirection;
    if (c >= 1) {
        const KxPoint previous = m_vertices.GetListVertex(c - 1);
        const double bearing = KxRelativePoint::TangentBearing(previous, SegmentPlanRadius(c - 1),
                                                               m_vertices.Cell(c - 1, KxDrawLineVertices::kType), base);
        // the entry takes the mathematical direction in degrees, the tangent comes as a bearing in gon
        if (bearing != KxRelativePoint::kNotSet) direction = 90.0 - bearing * 0.9;
    }
    auto relay = std::make_unique<kxdrawlinedialog::ChildRelay>([this] { OnCoordsWindowEnded(); });
    if (!relay->Create(new QWidget)) return;
    // the entry's window belongs to the drawing view that shows this dialog
    kxw::Wnd* view = GetParent() ? GetParent() : GetOwnerWnd();
    auto entry = std::make_unique<KxEnterCoordsDialog>(m_pSheet, base, direction, this, view, IsReduced(),
                                                       CoordsDatum(), z, m_bPlanCor);
    // An entry whose window could not be made never runs.
    if (!entry->GetSafeHwnd()) return;
    // The end message goes to the relay and not to this dialog, so it cannot be confused with the
    // end of the line import. The members are set only after the window exists, so a failed start
    // leaves no half-open entry.
    entry->SetOwnerWnd(relay.get());
    m_pCoordsRelay = std::move(relay);
    m_pCoords = std::move(entry);
    EnableToolBar();
}

void KxDrawLineDialog::CloseCoords()
{
    if (!m_pCoords) return;
    m_pCoords.reset();
    EnableToolBar();
    NotifyChanged(0, nullptr);
}

void KxDrawLineDialog::OnCoordsWindowEnded()
{
    if (!m_pCoords) return;
    // The message comes from the entry's own window, so the entry is not destroyed here but set
    // aside and dropped later. m_pCoords is empty from this point on, so clicks reach this dialog
    // again and the button shows the entry as closed.
    m_pEndedCoords = std::move(m_pCoords);
    DropLater(m_pEndedCoords);
    EnableToolBar();
    NotifyChanged(0, nullptr);
}

void KxDrawLineDialog::TellCoordsSegment()
{
    const int vertices = m_vertices.VertexRowCount();
    if (!m_pCoords || vertices == 0) return;
    const int c = std::clamp(m_nCurrentRow, 0, vertices - 1);
    double z = 0.0;
    const KxPoint base = m_vertices.GetListVertex(c, &z);
    KxPoint previous;
    double radius = 0.0;
    QString type;
    // The first vertex has no segment before it, so the entry then gets a default previous point,
    // radius 0 and no type.
    if (c >= 1) {
        previous = m_vertices.GetListVertex(c - 1);
        radius = SegmentPlanRadius(c - 1);
        type = m_vertices.Cell(c - 1, KxDrawLineVertices::kType);
    }
    m_pCoords->SetBase(base, previous, radius, type, z);
}

kxw::LRESULT KxDrawLineDialog::OnCoordsEntered()
{
    if (!m_pCoords) return 0;
    const KxPoint target = m_pCoords->GetTarget();
    if (target.Valid()) {
        m_bPointFromChild = 1;
        const int previous = m_nCurrentRow;
        // the point goes after the current vertex
        if (m_nCurrentRow < m_vertices.VertexRowCount()) m_nCurrentRow = previous + 1;
        // The point takes the same way as a mouse click, a press followed by a release, so it
        // passes through the same checks and list updates.
        for (int flags : {1, 2})
            CatchCoords(target.x, target.y, kxdrawlinedialog::kChildPointTolerance, flags, nullptr, 0.0, nullptr);
        // The new vertex becomes current if it was inserted between others: from row 1 the current
        // row goes to 2. At the end, with the blank row 3 before, it goes to the new blank row 4,
        // and TellCoordsSegment takes vertex 3 as the base.
        m_nCurrentRow = std::min(previous + 1, m_vertices.RowCount() - 1);
        if (m_pList) {
            const int active = m_bActive;
            m_bActive = 0;
            m_pList->SetCurSel(m_nCurrentRow);
            m_bActive = active;
        }
        m_bPointFromChild = 0;
        EnableToolBar();
        TellCoordsSegment();
    }
    NotifyChanged(0, nullptr);
    return 0;
}

bool KxDrawLineDialog::ConfirmRunningCoords()
{
    // True tells the caller that the confirmation was used up by the running entry, so it does not
    // also close this dialog.
    if (!m_pCoords) return false;
    m_pCoords->OnOK();
    return true;
}

void KxDrawLineDialog::OnCancel()
{
    // The entry is closed first, because it works with the vertices of this dialog and must not
    // outlast it.
    CloseCoords();
    KxDrawDialog::OnCancel();
}

// ---- Line import ------------------------------------------------------------------------------------------------

unsigned KxDrawLineDialog::WantElement()
{
    // While a line is being imported, the import decides which kinds of elements are offered under
    // the cursor, since it also receives the clicks.
    return m_pImportLine ? m_pImportLine->WantElement() : KxDrawDialog::WantElement();
}

void KxDrawLineDialog::OnInsertLine()
{
    using namespace kxdrawlinedialog;
    if (m_pImportLine || !m_pSheet) return;
    // the counts per kind of the elements on visible layers, the first one of polylines
    std::int64_t counts[7] = {};
    m_pSheet->GetElementCount(counts, 0);
    // Only polylines and areas have vertices to take over. If neither is visible, the user is told
    // and no window is opened.
    if (counts[kDrawPolyline - 1] + counts[kDrawArea - 1] == 0) {
        Feedback().Ask(Module(), 0, kNothingPicture, 0, kNothingDoneText);
        return;
    }
    auto relay = std::make_unique<ChildRelay>([this] { OnImportLineWindowEnded(); });
    if (!relay->Create(new QWidget)) return;
    kxw::Wnd* view = GetParent() ? GetParent() : GetOwnerWnd();
    auto child =
        std::make_unique<KxImportLineDialog>(m_pSheet, this, view, m_pEdited, m_bPlanCor, m_bReduce, CoordsDatum());
    child->SetFeedback(&Feedback());
    // A child whose window could not be made never runs.
    if (!child->GetSafeHwnd()) return;
    child->SetOwnerWnd(relay.get());
    m_pImportLineRelay = std::move(relay);
    m_pImportLine = std::move(child);
    NotifyChanged(0, nullptr);
}

void KxDrawLineDialog::OnImportLineWindowEnded()
{
    if (!m_pImportLine) return;
    // The vertices are taken while the child is still held in m_pImportLine; after the move the
    // pointer is empty. As with the relative coordinates, the child is only dropped later.
    InsertImportedVertices(*m_pImportLine);
    m_pEndedImportLine = std::move(m_pImportLine);
    DropLater(m_pEndedImportLine);
    EnableToolBar();
    NotifyChanged(1, nullptr);
}

void KxDrawLineDialog::InsertImportedVertices(const KxImportLineDialog& child)
{
    using namespace kxdrawlinedialog;
    const std::vector<KxImportLineDialog::Taken> taken = child.TakenVertices();
    if (taken.empty()) return;
    // Edits still pending in the list are taken over before the rows shift. Otherwise RowsChanged
    // would overwrite them with the older cells.
    ReadList();
    const bool onVertex = m_nCurrentRow < m_vertices.VertexRowCount();
    int at = std::clamp(m_nCurrentRow, 0, m_vertices.VertexRowCount());
    const auto same = [this](int row, const KxImportLineDialog::Taken& v) {
        double z = 0.0;
        const KxPoint p = m_vertices.GetListVertex(row, &z);
        return p.DistTo(v.point) < kSameVertex && std::abs(z - v.z) < kSameVertex;
    };
    // a first vertex on the vertex before takes that one's place
    if (at > 0 && same(at - 1, taken.front())) {
        m_vertices.RemoveRow(at - 1);
        --at;
    }
    int row = at;
    // Rows are inserted upwards from the insertion point, so the old current vertex moves down by
    // one each time. With at = 2 and three imported vertices, they take rows 2, 3 and 4, and the
    // old vertex ends at row 5.
    for (const KxImportLineDialog::Taken& v : taken) {
        QStringList cells = m_vertices.MakeRow(QString(), v.point, QString::number(v.z, 'f', 5));
        if (std::abs(v.radius) > kSameVertex) {
            cells[KxDrawLineVertices::kRadius] = m_vertices.FormatRadius(v.radius);
            cells[KxDrawLineVertices::kType] = v.largeArc ? QStringLiteral("x") : QString();
        }
        m_vertices.InsertRow(row++, cells);
    }
    // The radius and type of a row describe the segment to the next vertex. The last imported
    // vertex now leads to a vertex of the existing line, so its arc values no longer apply and are
    // cleared.
    m_vertices.SetCell(row - 1, KxDrawLineVertices::kRadius, QString());
    m_vertices.SetCell(row - 1, KxDrawLineVertices::kType, QString());
    // a last vertex on the old current vertex is left out
    if (onVertex && row < m_vertices.VertexRowCount() && same(row, taken.back())) m_vertices.RemoveRow(--row);
    // The current row is the old current vertex again, or the blank row at the end. In the example
    // above that is row 5, or row 4 if the last imported vertex fell on the old one and was
    // removed.
    m_nCurrentRow = row;
    RowsChanged();
}

void KxDrawLineDialog::SaveDialogSettings()
{
    // The user may have changed the column widths factor in the list, so it is read back before
    // saving. Without a list the value loaded at the start is kept.
    if (m_pList) m_dListFactor = m_pList->GetFactor();
    SaveINI(1);
}
