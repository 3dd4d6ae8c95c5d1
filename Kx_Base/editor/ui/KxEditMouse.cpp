/*
 * Turns the mouse events of an editor window into caret moves, selections, line marks, colour
 * stripes, context menus and scrolling. The Qt handlers of KxEditCore reduce an event to flags and
 * a point for KxEditMouse, which maps the point to a line and column and decides by area: margin,
 * strip above the text, or text. Selection, caret and drag state live in KxEditCore, so the steps
 * of a gesture share them: moves are ignored while m_bDragTimer is off, and a release handles its
 * own point as a last move before the drag ends. Both buttons use the same move handler, where
 * m_MarkDragLine tells a sweep over line marks from a selection of whole lines.
 */
#include "editor/ui/KxEditMouse.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditCommands.h"
#include "editor/ui/KxEditClipboard.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxBkStripeDialog.h"
#include "editor/ui/KxEditKeys.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace KxEditMouseNames
{
// Width of the strip at the margin's right edge. A right click inside it concerns the line
// stripes, one further left toggles a line mark.
constexpr int kBandStripPoints = 4;
/// The dialog of a line stripe opens this far right of the mouse.
constexpr int kStripeDialogOffsetPoints = 30;
/// The menu of the temporary stripes and its commands.
constexpr unsigned kStripeMenu = 3111;
// The command ids double as text numbers for kxframework::Text, so changing a value also changes
// which text is asked for.
constexpr int kNewStripe = 3112;
constexpr int kEditStripe = 3113;
constexpr int kRemoveStripe = 3114;
constexpr int kRemoveStripes = 3115;
// Number of the editor parameter that gives the columns of a page step in OnHScroll.
constexpr int kHScrollParam = 6;
// Qt reports wheel turns in eighths of a degree; a usual notch of 15 degrees arrives as 120.
constexpr int kWheelStep = 120;
// Used when the system setting for lines per notch is 0.
constexpr int kDefaultWheelLines = 3;
} // namespace KxEditMouseNames

KxEditMouse::KxEditMouse(KxEditCore& core) : m_core(core) {}

KxEditMouse::~KxEditMouse() = default;

// The handler is created at the first mouse event and then kept, owned by the editor window it
// refers back to.
KxEditMouse& KxEditCore::Mouse()
{
    if (!m_pMouse) m_pMouse = std::make_unique<KxEditMouse>(*this);
    return *m_pMouse;
}

// ---- the window's events -------------------------------------------------------------------------

void KxEditCore::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        Mouse().OnLButtonDown(KxEditMouse::FlagsOf(*event), point);
    else if (event->button() == Qt::RightButton)
        Mouse().OnRButtonDown(KxEditMouse::FlagsOf(*event), point, event->globalPosition().toPoint());
    else
        QWidget::mousePressEvent(event);
}

void KxEditCore::mouseMoveEvent(QMouseEvent* event)
{
    Mouse().OnMouseMove(KxEditMouse::FlagsOf(*event), event->position().toPoint());
}

void KxEditCore::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        Mouse().OnLButtonUp(KxEditMouse::FlagsOf(*event), point);
    else if (event->button() == Qt::RightButton)
        Mouse().OnRButtonUp(KxEditMouse::FlagsOf(*event), point);
    else
        QWidget::mouseReleaseEvent(event);
}

// Qt sends this event in place of the second press. For buttons other than the left one it is
// handled as a plain press, so that two quick right clicks count as two.
void KxEditCore::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Mouse().OnLButtonDblClk(KxEditMouse::FlagsOf(*event), event->position().toPoint());
    else
        mousePressEvent(event);
}

// A turn that OnMouseWheel does not use goes to QWidget, which leaves the event to the parent
// widget.
void KxEditCore::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (Mouse().OnMouseWheel(KxEditMouse::FlagsOf(*event), delta))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

// Accepting the event keeps Qt from offering it to the parent widget. A request from the keyboard
// takes the default path.
void KxEditCore::contextMenuEvent(QContextMenuEvent* event)
{
    // The right-button press has shown the menu already.
    if (event->reason() == QContextMenuEvent::Mouse)
        event->accept();
    else
        QWidget::contextMenuEvent(event);
}

// In a release event Qt's buttons() no longer contains the button just released, so the button
// flags tell what is still held, not what caused the event.
unsigned KxEditMouse::FlagsOf(const QMouseEvent& event)
{
    unsigned flags = 0;
    if (event.buttons() & Qt::LeftButton) flags |= kLeftButton;
    if (event.buttons() & Qt::RightButton) flags |= kRightButton;
    if (event.modifiers() & Qt::ShiftModifier) flags |= kShift;
    if (event.modifiers() & Qt::ControlModifier) flags |= kControl;
    // Alt counts when either the event or the tracked key state reports it.
    if ((event.modifiers() & Qt::AltModifier) || kxw::KeyState::Instance().IsDown(kxm::VK_MENU)) flags |= kAlt;
    return flags;
}

unsigned KxEditMouse::FlagsOf(const QWheelEvent& event)
{
    unsigned flags = 0;
    if (event.modifiers() & Qt::ShiftModifier) flags |= kShift;
    if (event.modifiers() & Qt::ControlModifier) flags |= kControl;
    return flags;
}

// ---- geometry ------------------------------------------------------------------------------------

KxEditMouse::Cell KxEditMouse::HitCell(QPoint point) const
{
    // The cell is not limited to the text: it can lie below the last line or right of a line's
    // end, so callers check the line before they use it.
    const KxEditCore& core = m_core;
    // At least 1, so that the divisions below hold even while the font metrics are still 0.
    const int64 height = std::max(core.m_LineHeight, 1);
    const int64 width = std::max(core.m_CharWidth, 1);
    Cell cell;
    cell.line = core.m_TopLine + (point.y() - core.m_TopMargin) / height;
    // Adding half a character rounds to the nearest gap between characters, where a caret can
    // stand. With a width of 8, a click 3 pixels into the first character gives (4 + 3) / 8 = 0,
    // one 4 pixels into it gives 8 / 8 = 1.
    cell.column = core.m_LeftCol + (core.m_CharWidth / 2 + point.x() - core.m_LeftMargin) / width;
    return cell;
}

bool KxEditMouse::IsColumnGesture(unsigned flags) const
{
    // In column mode Shift alone is enough; otherwise Alt is needed.
    return (flags & kAlt) || ((flags & kShift) && m_core.m_bColumnMode);
}

bool KxEditMouse::InMargin(QPoint point) const
{
    return point.x() < m_core.m_LeftMargin;
}

bool KxEditMouse::InMarkArea(QPoint point) const
{
    return point.x() < m_core.m_LeftMargin - m_core.PointsToPixels(KxEditMouseNames::kBandStripPoints, 1);
}

bool KxEditMouse::IsLineOfText(int64 line) const
{
    // LinesInDoc is the number of the last line counted from 0, not a count of lines, hence the
    // <=. Without a text no line is valid.
    return m_core.m_pBase && line >= 0 && line <= m_core.m_pBase->LinesInDoc();
}

// ---- left button ---------------------------------------------------------------------------------

void KxEditMouse::OnLButtonDown(unsigned flags, QPoint point)
{
    KxEditCore& core = m_core;
    // While a macro is recorded the left button does nothing but beep; without a text it is
    // ignored silently.
    if (core.m_bRecording || !core.m_pBase) {
        if (core.m_bRecording) core.WarningBeep();
        return;
    }
    const Cell cell = HitCell(point);
    if (InMargin(point)) {
        if (point.y() <= core.m_TopMargin) return;
        MarginClick(flags, cell.line);
    } else if (point.y() < core.m_TopMargin) {
        // A click that ToggleTabLine takes ends here, so no drag starts from it.
        if (core.ToggleTabLine(point)) return;
        TextClick(flags, cell);
    } else {
        TextClick(flags, cell);
    }
    core.PrepareDrag();
}

void KxEditMouse::MarginClick(unsigned flags, int64 line)
{
    // Selects the whole clicked line. With Shift or a column gesture an existing selection keeps
    // its anchor and is extended to that line.
    KxEditCore& core = m_core;
    if (!(flags & kShift) && !IsColumnGesture(flags)) core.Clear();
    // This check comes after the clearing, so a click below the text still removes the old
    // selection.
    if (!IsLineOfText(line)) return;
    const int64 last = core.m_pBase->LinesInDoc();
    if (!core.m_bSelection) {
        core.GotoLineCol(line, 0, 1, 1);
        core.StartSelection(1);
    }
    const Cell target = line < last ? Cell{line + 1, 0} : Cell{line, core.m_pBase->LineLength(line, 0)};
    core.UpdateSelection(target.line, target.column);
    core.GotoLineCol(target.line, target.column, 1, 1);
}

void KxEditMouse::TextClick(unsigned flags, const Cell& cell)
{
    KxEditCore& core = m_core;
    const bool shift = (flags & kShift) != 0;
    const bool column = IsColumnGesture(flags);
    if (!shift && !column) core.Clear();
    // The pressed cell is remembered so that OnMouseMove can ignore moves that stay within it.
    core.m_MouseLine = cell.line;
    core.m_MouseCol = cell.column;
    core.m_VirtualCol = 0;
    // With Alt the old selection was not cleared above, so an existing one is extended here
    // instead of a new one being started.
    if (core.m_bSelection || shift) {
        DragText(cell);
        return;
    }
    core.GotoLineCol(cell.line, cell.column, 1, 1);
    // The condition reads (column || m_bColumnMode) ? 2 : 1. A plain click in column mode thus
    // starts a column selection too, although IsColumnGesture is false for it.
    core.StartSelection(column || core.m_bColumnMode ? 2 : 1);
}

void KxEditMouse::DragText(const Cell& cell)
{
    KxEditCore& core = m_core;
    // A column selection takes the mouse cell itself as its corner, whatever position the caret is
    // given afterwards.
    if (core.m_SelType == 2) {
        core.UpdateSelection(cell.line, cell.column);
        core.GotoLineCol(cell.line, cell.column, 1, 1);
        return;
    }
    // The caret moves first because the end of the selection is then read back from m_Line and
    // m_Col: it follows where the caret landed, not where the mouse points.
    core.GotoLineCol(cell.line, cell.column, 1, 1);
    core.UpdateSelection(core.m_Line, core.m_Col);
    core.GotoLineCol(core.m_Line, core.m_Col, 1, 1);
}

void KxEditMouse::OnMouseMove(unsigned flags, QPoint point)
{
    KxEditCore& core = m_core;
    if (!core.m_bDragTimer || !core.m_pBase) return;
    const Cell cell = HitCell(point);
    if (!InMargin(point)) {
        if (point.y() < core.m_TopMargin) return;
        // With Shift or a column gesture even a move within the same cell is passed on.
        const bool free = !(flags & kShift) && !IsColumnGesture(flags);
        if (free && cell == Cell{core.m_MouseLine, core.m_MouseCol}) return;
        DragText(cell);
        core.m_MouseLine = cell.line;
        core.m_MouseCol = cell.column;
        return;
    }
    if (!IsLineOfText(cell.line)) return;
    // A right press in the margin sets m_MarkDragLine to its line; below 0 no mark sweep is
    // running and the drag selects whole lines.
    if (core.m_MarkDragLine < 0)
        DragLines(cell.line);
    else
        SweepMarks(cell.line);
}

void KxEditMouse::DragLines(int64 line)
{
    // Extends a selection by whole lines while the mouse is in the margin. The line the drag began
    // on has to stay selected in both directions, so the anchor moves to its other side when the
    // mouse crosses it.
    KxEditCore& core = m_core;
    // Copied first, because restart clears the selection before it uses the anchor column.
    const int64 anchorLine = core.m_SelLine1, anchorCol = core.m_SelCol1;
    // A negative result is taken as a selection whose end lies above its anchor.
    bool backwards = KxEditCore::ComparePos(anchorLine, anchorCol, core.m_SelLine2, core.m_SelCol2) < 0;
    const auto restart = [&](int64 startLine) {
        core.Clear();
        core.GotoLineCol(startLine, anchorCol, 1, 1);
        core.StartSelection(1);
    };
    if (backwards && line > anchorLine) {
        restart(anchorCol == 0 ? anchorLine - 1 : anchorLine);
        backwards = false;
    } else if (!backwards && line < anchorLine) {
        restart(anchorCol == 0 ? anchorLine + 1 : anchorLine);
        backwards = true;
    }
    const int64 last = core.m_pBase->LinesInDoc();
    Cell target{line, 0};
    // Upwards the target is the start of the line under the mouse, downwards the start of the line
    // after it, or the end of the last line.
    if (!backwards) target = line < last ? Cell{line + 1, 0} : Cell{line, core.m_pBase->LineLength(line, 0)};
    core.UpdateSelection(target.line, target.column);
    core.GotoLineCol(target.line, target.column, 1, 1);
}

void KxEditMouse::SweepMarks(int64 to)
{
    KxEditCore& core = m_core;
    const int64 from = core.m_MarkDragLine;
    if (to == from) return;
    // A line is swept while it lies between the origin and the mouse; a step inverts the lines whose state
    // changes, so that a sweep back restores them and a sweep past the origin extends it upwards as well.
    const int64 origin = m_MarkOrigin >= 0 ? m_MarkOrigin : from;
    const auto swept = [origin](int64 line, int64 end) {
        return line >= std::min(origin, end) && line <= std::max(origin, end);
    };
    const int64 first = std::min({origin, from, to});
    const int64 last = std::max({origin, from, to});
    for (int64 line = first; line <= last; ++line)
        if (swept(line, from) != swept(line, to)) ToggleLineMark(line);
    core.m_MarkDragLine = to;
    core.update();
    core.NotifyToolDialog();
}

void KxEditMouse::ToggleLineMark(int64 line)
{
    KxEditCore& core = m_core;
    KxEditMarks& marks = core.m_pBase->Marks();
    // Line marks are set up at the first use, with one entry per line; LinesInDoc is the last line
    // number, hence + 1.
    if (!marks.HasLineMarks()) marks.InitLineMarks(core.m_pBase->LinesInDoc() + 1);
    // A refused change beeps and skips the repainting, since nothing has changed.
    if (!marks.SetLineMark(line, marks.GetLineMark(line) ? 0 : 1)) {
        core.WarningBeep();
        return;
    }
    RepaintRow(line);
    core.UpdateViews(~line);
}

void KxEditMouse::RepaintRow(int64 line)
{
    KxEditCore& core = m_core;
    // One row more than VisibleLines is let through, which covers a partly shown row at the
    // bottom. The check also keeps y small enough for the cast to int.
    if (line < core.m_TopLine || line > core.m_TopLine + core.VisibleLines()) return;
    const int64 y = core.m_TopMargin + (line - core.m_TopLine) * core.m_LineHeight;
    core.update(QRect(0, static_cast<int>(y), core.ClientRight(), core.m_LineHeight));
}

void KxEditMouse::OnLButtonUp(unsigned flags, QPoint point)
{
    KxEditCore& core = m_core;
    // The release point counts as a last move. This has to come before ReleaseDrag, as OnMouseMove
    // does nothing without a running drag.
    OnMouseMove(flags, point);
    if (core.m_bDragTimer) core.ReleaseDrag();
    if (!core.m_pToolDialog) return;
    if (!core.NormalizeSel(core.m_SelLine1, core.m_SelCol1, core.m_SelLine2, core.m_SelCol2)) return;
    core.NotifyToolDialog();
}

void KxEditMouse::OnLButtonDblClk(unsigned flags, QPoint point)
{
    KxEditCore& core = m_core;
    if (InMargin(point) || point.y() < core.m_TopMargin) return;
    if ((flags & kShift) || IsColumnGesture(flags)) return;
    if (core.m_bRecording) {
        core.WarningBeep();
        return;
    }
    const Cell cell = HitCell(point);
    int64 limits[2] = {0, 0};
    // The word limits are fetched before anything is cleared, so a double click that finds no word
    // leaves caret and selection alone.
    if (!core.GetWordLimits(cell.line, cell.column, limits)) return;
    core.Clear();
    core.m_VirtualCol = 0;
    core.m_AvoidRect = QRect();
    core.GotoLineCol(cell.line, limits[0], 1, 1);
    core.StartSelection(1);
    // No PrepareDrag follows, so this handler starts no drag of its own from the selected word.
    core.UpdateSelection(cell.line, limits[1]);
}

// ---- right button --------------------------------------------------------------------------------

void KxEditMouse::OnRButtonDown(unsigned /*flags*/, QPoint point, QPoint screen)
{
    KxEditCore& core = m_core;
    if (!core.m_pBase) return;
    const Cell cell = HitCell(point);
    if (InMargin(point)) {
        // Marks and stripes are refused with a beep while a macro is recorded, in change mode and
        // beside the text.
        if (core.m_bRecording || core.m_ChangeMode || !IsLineOfText(cell.line)) {
            core.WarningBeep();
            return;
        }
        if (!InMarkArea(point)) {
            const int right = core.PointsToPixels(KxEditMouseNames::kStripeDialogOffsetPoints, 1);
            // Stripes count lines and columns from 1, cells from 0, hence the + 1 here and for the
            // columns below.
            EditStripes(KxBkStripeDialog::kLines, cell.line + 1, screen + QPoint(right, 0));
            return;
        }
        // The pressed line is toggled at once and becomes the origin of the sweep; SweepMarks
        // relies on this, because the origin counts as swept for every mouse position and is not
        // toggled again.
        ToggleLineMark(cell.line);
        core.update();
        core.m_MarkDragLine = cell.line;
        m_MarkOrigin = cell.line;
        core.PrepareDrag();
        core.NotifyToolDialog();
        return;
    }
    if (point.y() < core.m_TopMargin) {
        if (core.m_bReplaying)
            core.WarningBeep();
        else
            EditStripes(KxBkStripeDialog::kColumns, cell.column + 1, screen);
        return;
    }
    // Below the text the caret stays where it is, but the menu still opens.
    if (cell.line <= core.m_pBase->LinesInDoc()) core.GotoLineCol(cell.line, cell.column, 1, 1);
    ShowContextMenu(cell, screen);
}

void KxEditMouse::EditStripes(int kind, int64 at, QPoint screen)
{
    using namespace KxEditMouseNames;
    KxEditCore& core = m_core;
    KxEditBase& base = *core.m_pBase;
    const auto stripeKind = KxBkStripeDialog::Kind(kind);
    const auto has = [&](int64 cell) {
        return stripeKind == KxBkStripeDialog::kColumns ? base.HasTempBkColor(cell) : base.HasTempBkLayer(cell);
    };
    // Callers pass positions from 1, so 0 is no real position. When the answer for it is no, the
    // menu is skipped and the dialog for a new stripe opens directly.
    if (!has(0)) {
        KxBkStripeDialog::AddStripe(core, stripeKind, screen, at);
        core.update();
        return;
    }
    kxw::MenuTemplate tpl(kStripeMenu);
    tpl.item(kNewStripe, kxframework::Text(kNewStripe, QStringLiteral("&Neuer Farbstreifen...")));
    // Editing and removing a single stripe are offered just where one covers the clicked position,
    // because both commands act on that position.
    if (has(at)) tpl.item(kEditStripe, kxframework::Text(kEditStripe, QStringLiteral("&Farbstreifen bearbeiten...")));
    tpl.separator();
    if (has(at)) tpl.item(kRemoveStripe, kxframework::Text(kRemoveStripe, QStringLiteral("Farbstreifen &entfernen")));
    tpl.item(kRemoveStripes, kxframework::Text(kRemoveStripes, QStringLiteral("&Alle entfernen")));
    kxw::Menu menu;
    menu.LoadTemplate(tpl);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it; a dismissed
    // menu gives 0 and falls to the default branch.
    const int command = menu.TrackPopupMenu(kxw::TPM_LEFTALIGN | kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(),
                                            screen.y(), nullptr);
    const bool columns = stripeKind == KxBkStripeDialog::kColumns;
    switch (command) {
    case kNewStripe:
        KxBkStripeDialog::AddStripe(core, stripeKind, screen, at);
        break;
    case kEditStripe:
        KxBkStripeDialog::EditStripe(core, stripeKind, screen, at);
        break;
    case kRemoveStripe:
        columns ? base.RemoveTempBkColor(at) : base.RemoveTempBkLayer(at);
        break;
    case kRemoveStripes:
        columns ? base.RemoveTempBkColors() : base.RemoveTempBkLayers();
        break;
    default:
        break;
    }
    core.update();
}

void KxEditMouse::OnRButtonUp(unsigned flags, QPoint point)
{
    KxEditCore& core = m_core;
    // The last move comes first because it still needs m_MarkDragLine and the origin to finish the
    // sweep. Resetting both to -1 afterwards lets a later drag in the margin select lines again.
    OnMouseMove(flags, point);
    if (core.m_bDragTimer) core.ReleaseDrag();
    core.m_MarkDragLine = -1;
    m_MarkOrigin = -1;
}

void KxEditMouse::ShowContextMenu(const Cell& cell, QPoint screen)
{
    kxw::Menu menu;
    BuildContextMenu(cell, menu);
    const int command = menu.TrackPopupMenu(kxw::TPM_LEFTALIGN | kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(),
                                            screen.y(), nullptr);
    // A menu closed without a choice returns 0 and runs nothing.
    if (command > 0) m_core.RunContextCommand(command);
}

void KxEditMouse::BuildContextMenu(const Cell& cell, kxw::Menu& menu)
{
    // The first matching case decides: inside a stream selection, inside a block selection, on a
    // marked line, elsewhere. A marked line inside a selection therefore gets the selection's
    // menu.
    KxEditCore& core = m_core;
    KxEditBase& base = *core.m_pBase;
    const bool inText = cell.line <= base.LinesInDoc();
    const bool readOnly = base.GetReadOnly() != 0;
    const bool clipboard = core.m_bClipboard != 0;
    const auto grey = [](bool enabled) { return enabled ? 0u : kxw::MF_GRAYED; };
    const unsigned paste = grey(core.CanPaste());
    std::vector<MenuItem> items;
    // A removed command is left out altogether, while one that is just unavailable at the moment
    // stays visible in grey. Id 0 stands for a separator.
    const auto add = [&](int id, bool removed, unsigned state = 0) {
        if (!removed) items.push_back({id, state});
    };
    if (inText && core.IsInStreamSel(cell.line, cell.column)) {
        add(1817, readOnly);
        add(1814, !clipboard);
        add(1818, readOnly, grey(core.Clipboard().CanCopyPlus(0)));
        add(1816, !clipboard, grey(core.Clipboard().CanCopyPlus(1)));
        add(1845, readOnly, paste);
        add(0, false);
        add(1852, false);
        FillMenu(menu, kMenuStream, items);
        return;
    }
    if (inText && core.IsInBlockSel(cell.line, cell.column)) {
        add(1817, readOnly);
        add(1814, !clipboard);
        add(1815, !clipboard);
        add(1818, readOnly, grey(core.Clipboard().CanCopyPlus(0)));
        add(1816, !clipboard, grey(core.Clipboard().CanCopyPlus(1)));
        add(1845, readOnly, paste);
        add(0, readOnly);
        for (int id : {1813, 1800, 1825, 1811})
            add(id, readOnly);
        add(0, readOnly);
        add(1862, readOnly);
        add(0, false);
        add(1852, false);
        FillMenu(menu, kMenuBlock, items);
        return;
    }
    if (inText && base.Marks().GetLineMark(cell.line)) {
        add(1836, readOnly);
        add(1835, !clipboard);
        add(1833, readOnly, grey(core.Clipboard().CanLineCopyPlus(0)));
        add(1832, !clipboard, grey(core.Clipboard().CanLineCopyPlus(1)));
        add(0, false);
        add(1878, false);
        add(1820, readOnly);
        FillMenu(menu, kMenuLines, items);
        return;
    }
    // For a read-only text only 1852 is left of this menu.
    add(1845, readOnly, paste);
    add(0, readOnly);
    add(1852, false);
    add(0, readOnly);
    add(1867, readOnly, grey(base.CanUndo()));
    add(1857, readOnly, grey(base.CanRedo()));
    FillMenu(menu, kMenuText, items);
}

int KxEditCore::RunContextCommand(int id)
{
    // Menu choices run through the command handler of the key object, so menu and keys share one
    // implementation.
    return Keys().OnCommand(id);
}

void KxEditMouse::FillMenu(kxw::Menu& menu, int id, const std::vector<MenuItem>& items)
{
    // Removed items may leave separators at an end or side by side; a separator only stands between items.
    kxw::MenuTemplate tpl(static_cast<unsigned>(id));
    bool pendingSeparator = false;
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            // The separator is held back until another item follows, and ignored while the menu is
            // empty. For a read-only text without clipboard the stream menu shrinks to separator
            // and 1852, and just 1852 is shown.
            pendingSeparator = !tpl.items.empty();
            continue;
        }
        if (pendingSeparator) tpl.separator();
        pendingSeparator = false;
        tpl.item(static_cast<unsigned>(item.id), KxEditCommands::MenuText(item.id), item.flags);
    }
    menu.LoadTemplate(tpl);
}

// ---- wheel and horizontal scrolling --------------------------------------------------------------

int KxEditMouse::OnMouseWheel(unsigned flags, int delta)
{
    using namespace KxEditMouseNames;
    KxEditCore& core = m_core;
    if (flags & kControl) {
        if (delta <= 0)
            core.SetFontSmaller();
        else
            core.SetFontBigger();
        return 1;
    }
    // The division drops parts of a notch: a delta of 60 gives 0 and is reported as unused, -240
    // gives -2.
    const int notches = delta / kWheelStep;
    if (notches == 0) return 0;
    const unsigned up = notches > 0 ? 1 : 0;
    const int lines = QApplication::wheelScrollLines();
    // Shift, or a negative line setting, scrolls by pages, one per notch.
    const bool pages = (flags & kShift) || lines < 0;
    const int steps = std::abs(notches) * (pages ? 1 : (lines > 0 ? lines : kDefaultWheelLines));
    // Codes 0 and 1 step a line up and down, 2 and 3 a page. A delta of 240 with 3 lines per notch
    // calls code 0 six times; with Shift it calls code 2 twice.
    for (int i = 0; i < steps; ++i)
        core.OnVScroll(pages ? (up ? 2 : 3) : (up ? 0 : 1), 0);
    return 1;
}

void KxEditMouse::OnHScroll(unsigned code, int64 position)
{
    KxEditCore& core = m_core;
    // Codes above 5 are ignored; 4 and 5 reach the default branch and carry an absolute position.
    if (code > 5) return;
    const int64 page = core.EditParam(KxEditMouseNames::kHScrollParam);
    int64 columns = 0;
    switch (code) {
    case 0:
        columns = -1;
        break;
    case 1:
        columns = 1;
        break;
    case 2:
        columns = -page;
        break;
    case 3:
        columns = page;
        break;
    default:
        // LineScroll is given a distance, so the position is turned into one: position 40 with
        // m_LeftCol 25 scrolls by 15 columns, position 10 by -15.
        columns = position - core.m_LeftCol;
        break;
    }
    core.LineScroll(0, columns, 0, 1);
}
