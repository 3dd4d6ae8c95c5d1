#pragma once
// KxEditMouse: what the mouse does in the editor window: clicks and drags in the text, the margin and the ruler, the
// double click, the wheel, the horizontal scroll codes and the context menus. Owned by the window
// (KxEditCore::Mouse); UI thread only.
//
// A point of the client area is turned into a cell with the geometry of the last paint: the line truncates toward
// zero, the column rounds to the nearest cell boundary, so that a point in the right half of a character cell gives
// the position behind that character. The margin left of m_LeftMargin is the mark area, except its right strip of
// 4 points (the band strip); the ruler lies above m_TopMargin.
//
// Column gesture: Alt is down, or Shift is held while the column mode is on; it makes a new selection a column
// selection. While a macro is recorded, clicks give the warning sound: mouse actions are not recorded.
//
// Context menus (built from the command table, KxEditCommands): 1891 inside a stream selection, 1892 inside a column
// selection, 1893 on a marked line outside any selection, 1890 everywhere else in the text area. The chosen command
// runs through the window's command dispatch (KxEditKeys::OnCommand).

#include <QPoint>
#include <cstdint>
#include <vector>

class KxEditCore;
class QMouseEvent;
class QWheelEvent;
namespace kxw
{
class Menu;
}

class KxEditMouse
{
public:
    using int64 = std::int64_t;

    /// The context menus of the text area.
    enum MenuId
    {
        kMenuText = 1890,
        kMenuStream = 1891,
        kMenuBlock = 1892,
        kMenuLines = 1893,
    };
    /// Key flags of the handlers (the message's MK_ values; kAlt stands for the menu key being down).
    enum KeyFlag : unsigned
    {
        kLeftButton = 0x0001,
        kRightButton = 0x0002,
        kShift = 0x0004,
        kControl = 0x0008,
        kAlt = 0x1000,
    };
    struct Cell
    {
        int64 line = 0;
        int64 column = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit KxEditMouse(KxEditCore& core);
    ~KxEditMouse();
    KxEditMouse(const KxEditMouse&) = delete;
    KxEditMouse& operator=(const KxEditMouse&) = delete;

    /// The cell under a client point.
    Cell HitCell(QPoint point) const;

    void OnLButtonDown(unsigned flags, QPoint point);
    /// While a drag runs: extends the selection or sweeps line marks.
    void OnMouseMove(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnLButtonDblClk(unsigned flags, QPoint point);
    /// Line-mark toggle and sweep in the margin, context menus in the text area (shown at screen).
    void OnRButtonDown(unsigned flags, QPoint point, QPoint screen);
    /// The last sweep step, the end of the drag.
    void OnRButtonUp(unsigned flags, QPoint point);
    /// Ctrl: the font one step smaller (delta 0 or less) or bigger; else scrolling by the wheel setting. 1 when
    /// handled.
    int OnMouseWheel(unsigned flags, int delta);
    /// Horizontal scroll codes 0 to 5 (line, page, thumb position and track); the position for the thumb codes.
    void OnHScroll(unsigned code, int64 position);

    /// The context menu for the cell (after the caret went there): its items, greyed and removed as the text and
    /// the clipboard permission ask.
    void BuildContextMenu(const Cell& cell, kxw::Menu& menu);

    /// The key flags of a mouse event (buttons, Shift, Ctrl, and Alt by the event or the key state).
    static unsigned FlagsOf(const QMouseEvent& event);
    static unsigned FlagsOf(const QWheelEvent& event);

private:
    struct MenuItem
    {
        int id = 0; ///< 0: separator
        unsigned flags = 0;
    };
    bool IsColumnGesture(unsigned flags) const;
    bool InMargin(QPoint point) const;
    bool InMarkArea(QPoint point) const;
    bool IsLineOfText(int64 line) const;
    /// The margin click: whole lines, or the moving end of a shown selection to the line's end.
    void MarginClick(unsigned flags, int64 line);
    void TextClick(unsigned flags, const Cell& cell);
    void DragText(const Cell& cell);
    void DragLines(int64 line);
    /// Inverts the marks of the lines whose state the sweep from the origin to from and to differ in.
    void SweepMarks(int64 to);
    void ToggleLineMark(int64 line);
    void RepaintRow(int64 line);
    void ShowContextMenu(const Cell& cell, QPoint screen);
    /// The temporary stripes of the kind (0 columns, 1 lines) at the 1-based column or line: menu 3111 when the
    /// kind has any, else the stripe dialog for a new one at once; the dialogs open at the screen point.
    void EditStripes(int kind, int64 at, QPoint screen);
    void FillMenu(kxw::Menu& menu, int id, const std::vector<MenuItem>& items);

    KxEditCore& m_core;
    int64 m_MarkOrigin = -1; ///< the line of the right click that began a line-mark sweep
};
