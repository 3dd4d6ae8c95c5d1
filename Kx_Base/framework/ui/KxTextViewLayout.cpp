// KxTextView: size modes, the layout of the top row, the bottom panel and the editor, the status panel.

#include "framework/ui/KxTextView.h"

#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

using namespace kxw;

namespace
{
constexpr int kGap = 8;          ///< pixels of an empty table entry
constexpr int kBottomMargin = 4; ///< pixels below the bottom panel

// A gap's bit is never tested; for a real control ShownControl looks the bit up in m_Controls.
struct TableEntry
{
    int id; ///< 0: a gap
    unsigned bit;
};

/// The top row from left to right.
constexpr TableEntry kTopTable[] = {
    {1623, 0x1},   {1624, 0x2},    {1625, 0x4},     {1626, 0x8},   {0, 0},         {1627, 0x10},  {1628, 0x20},
    {1629, 0x40},  {0, 0},         {1630, 0x80},    {1631, 0x100}, {0, 0},         {1632, 0x200}, {1633, 0x400},
    {1634, 0x800}, {0, 0},         {1635, 0x1000},  {0, 0},        {1636, 0x2000}, {0, 0},        {1637, 0x4000},
    {0, 0},        {1638, 0x8000}, {1639, 0x10000}, {0, 0},        {0, 0}};

/// The bottom panel from right to left.
constexpr TableEntry kBottomTable[] = {{KxTextView::kCloseId, 0x200000},
                                       {0, 0},
                                       {1644, 0x100000},
                                       {0, 0},
                                       {1643, 0x80000},
                                       {1642, 0x40000},
                                       {1641, 0x20000},
                                       {0, 0}};
// Union of the bits in kBottomTable, 0x20000 to 0x200000. A control added to that table needs its
// bit here as well, or SetStatusBar(0) would leave the bit set.
constexpr unsigned kBottomBits = 0x3E0000;

/// New edges along one axis: aligned to the parent's start (both bits), centred on the parent or on
/// the main window.
void Place(int& low, int& high, unsigned mode, unsigned mainBit, unsigned parentBit, int parentLow, int parentHigh,
           int mainLow, int mainHigh)
{
    // Taken before an edge moves, since each branch rebuilds both edges from it. With neither bit
    // set the edges stay as they came in.
    const int extent = high - low;
    // Must be tested first: with both bits set, the parent branch below would match too.
    if ((mode & (mainBit | parentBit)) == (mainBit | parentBit)) {
        low = parentLow;
        high = low + extent;
    } else if (mode & parentBit) {
        // The sum of the parent's edges is twice its centre: a parent from 100 to 500 and an
        // extent of 200 give 200 and 400.
        low = (parentLow + parentHigh - extent) / 2;
        high = (parentLow + parentHigh + extent) / 2;
    } else if (mode & mainBit) {
        low = (mainLow + mainHigh - extent) / 2;
        high = (mainLow + mainHigh + extent) / 2;
    }
}

// Cuts r to the area without shifting it as a whole. When the two do not overlap, opposite edges
// can cross; the last lines of SizeRect repair that.
void Clamp(KxTextView::Edges& r, const KxTextView::Edges& area)
{
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
}
} // namespace

KxTextView::Edges KxTextView::SizeRect(Edges r, int sizeMode, const Edges& parent, const Edges& main)
{
    const auto mode = unsigned(sizeMode);
    // The minimum comes before the placing because Place centres by the extent it finds.
    if (r.right <= r.left + kMinSize) r.right = r.left + kMinSize;
    if (r.bottom <= r.top + kMinSize) r.bottom = r.top + kMinSize;
    Place(r.left, r.right, mode, CenterXMain, CenterXParent, parent.left, parent.right, main.left, main.right);
    Place(r.top, r.bottom, mode, CenterYMain, CenterYParent, parent.top, parent.bottom, main.top, main.bottom);
    if (mode & InsideMain) Clamp(r, main);
    if (mode & InsideParent) Clamp(r, parent);
    // Replaces whatever the placing and clamping produced, so the other mode bits have no effect
    // with this one.
    if (mode & CoverParent) r = parent;
    // Clamping or a tiny parent can leave less than kMinSize, or crossed edges. Left and top are
    // kept and the far edges pushed out, so the result may reach beyond the area.
    r.bottom = std::max(r.bottom, r.top + kMinSize);
    r.right = std::max(r.right, r.left + kMinSize);
    return r;
}

KxTextView::Edges KxTextView::AreaOf(const Wnd* wnd)
{
    if (!wnd || !wnd->IsWindow()) return {};
    const QRect area = wnd->ClientToScreen(wnd->GetClientRect());
    // Right and bottom are one past the last pixel, so that right - left is the width: left 10 and
    // width 100 give 110, where QRect::right() would give 109.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

KxTextView::Edges KxTextView::ParentArea() const
{
    const Wnd* parent = GetParent();
    if (parent && parent->IsWindow()) return AreaOf(parent);
    return AreaOf(App::Current() ? App::Current()->GetMainWnd() : nullptr);
}

// The index counts the gaps too: 1627 is entry 5, behind four controls and a gap. An id that is
// not in the table gives -1.
int KxTextView::TopIndex(int id)
{
    for (size_t i = 0; i < std::size(kTopTable); ++i)
        if (kTopTable[i].id == id) return int(i);
    return -1;
}

// The members take the new edges even without a window; only the move of the widget depends on
// one.
void KxTextView::RecalcPosition()
{
    const Edges main = AreaOf(App::Current() ? App::Current()->GetMainWnd() : nullptr);
    const Edges r = SizeRect({m_Left, m_Top, m_Right, m_Bottom}, m_SizeMode, ParentArea(), main);
    m_Left = r.left;
    m_Top = r.top;
    m_Right = r.right;
    m_Bottom = r.bottom;
    // The view's own rectangle is its client area on the screen: the frame is not known before the
    // window shows, and a rectangle that counted it would grow by the frame at every start.
    if (IsWindow()) GetWidget()->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void KxTextView::OnViewSize(int type, LPARAM size)
{
    KxDialog::OnSize(type, size);
    Layout();
}

// The order matters: the editor gets the space left between the top row and the bottom panel, so
// both are placed first. Until editor and window exist the call does nothing.
void KxTextView::Layout()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !editor->GetWnd() || !IsWindow()) return;
    const QRect client = GetClientRect();
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("TextView::OnSize: cx=%d cy=%d"), client.width(), client.height());
    const int rowHeight = LayoutTop();
    const int panelTop = LayoutBottom(client.width(), client.height());
    // Leaves 4 pixels to the row above and the panel below. With a client height of 600, a row
    // height of 28 and no status bar, panelTop is 602 and the editor runs from 32 to 598.
    editor->GetWnd()->MoveWindow(2, rowHeight + 4, client.width() - 4, panelTop - rowHeight - 8);
}

// Null means "take no space", for a missing control as well as for one whose bit is off; the
// latter is hidden here, so a cleared bit takes effect at the next layout.
Ctrl* KxTextView::ShownControl(int id, unsigned bit)
{
    Ctrl* control = GetDlgItem(id);
    if (control && !(m_Controls & bit)) {
        control->ShowWindow(kxm::SW_HIDE);
        return nullptr;
    }
    return control;
}

int KxTextView::LayoutTop()
{
    int x = 2;
    int rowHeight = 0;
    for (const TableEntry& entry : kTopTable) {
        if (!entry.id) {
            // Gaps count even when the controls beside them are hidden. Four shown controls of
            // width 23 end at 94, and the next group starts at 102.
            x += kGap;
            continue;
        }
        Ctrl* control = ShownControl(entry.id, entry.bit);
        if (!control) continue;
        const QSize size = control->GetWidget()->size();
        control->MoveWindow(x, 4, size.width(), size.height());
        control->ShowWindow(kxm::SW_SHOW);
        x += size.width();
        // Lower edge of the control, as it sits at y = 4. With no control shown the result stays 0
        // and the editor starts at 4.
        rowHeight = size.height() + 4;
    }
    return rowHeight;
}

int KxTextView::LayoutBottom(int clientWidth, int clientHeight)
{
    // Layout subtracts 4 from this value, so the editor ends 2 pixels above the lower client edge.
    if (!m_bStatusBar) return clientHeight + 2;
    if (Ctrl* status = GetDlgItem(kStatusId)) {
        const QSize size = status->GetWidget()->size();
        status->MoveWindow(2, clientHeight - kBottomMargin - size.height(), size.width(), size.height());
    }
    int x = clientWidth - 2;
    // Stands when the close button is not shown; otherwise the top of that button becomes the
    // panel's upper edge.
    int panelTop = clientHeight - 18;
    for (const TableEntry& entry : kBottomTable) {
        if (!entry.id) {
            x -= kGap;
            continue;
        }
        Ctrl* control = ShownControl(entry.id, entry.bit);
        if (!control) continue;
        const QSize size = control->GetWidget()->size();
        // x is the right edge of the free space, so the width comes off before the move: in a
        // client 400 wide, a close button of 80 lands at 318 and the following gap leaves 310.
        x -= size.width();
        const int top = clientHeight - kBottomMargin - size.height();
        control->MoveWindow(x, top, size.width(), size.height());
        control->ShowWindow(kxm::SW_SHOW);
        // The status panel keeps its own width and may reach under the buttons; raising keeps them
        // on top.
        control->GetWidget()->raise();
        if (entry.id == kCloseId) {
            // Written at each layout, so a text set before the button existed still reaches it.
            control->SetWindowText(m_CloseText);
            panelTop = top;
        }
    }
    return panelTop;
}

// A nonzero value only sets the flag; nothing is shown or moved before the next Layout. Zero hides
// the panel at once and gives its space to the editor.
void KxTextView::SetStatusBar(int show)
{
    m_bStatusBar = show;
    if (show) return;
    for (const TableEntry& entry : kBottomTable)
        if (Ctrl* control = entry.id ? GetDlgItem(entry.id) : nullptr) control->ShowWindow(kxm::SW_HIDE);
    // Hidden controls must lose their bits too, as these are what ShownControl goes by.
    m_Controls &= ~kBottomBits;
    if (Ctrl* status = GetDlgItem(kStatusId)) status->ShowWindow(kxm::SW_HIDE);
    Layout();
}

// Changes the visible text but not m_StatusText, in contrast to SetStatusText, which stores it as
// well.
void KxTextView::ShowStatusLine(const QString& text)
{
    if (!m_bStatusBar) return;
    if (Ctrl* status = GetDlgItem(kStatusId)) status->SetWindowText(text);
}

void KxTextView::SetStatusText(const QString& text)
{
    if (!m_bStatusBar) return;
    m_StatusText = text;
    ShowStatusLine(text);
}

void KxTextView::SetStatusText(unsigned stringId)
{
    SetStatusText(kxframework::Text(stringId, QString()));
}

void KxTextView::SetCloseButtonText(const QString& text)
{
    // Kept even when the button is missing; LayoutBottom writes it later.
    m_CloseText = text;
    if (Ctrl* close = GetDlgItem(kCloseId)) close->SetWindowText(text);
}

void KxTextView::SetCloseButtonText(unsigned stringId)
{
    SetCloseButtonText(kxframework::Text(stringId, QString()));
}
