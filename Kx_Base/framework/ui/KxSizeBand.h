#pragma once
// KxSizeBand: one horizontal resizing band of a dialog or property page.
//
// The controls below a fixed head area of a window are divided into bands stacked from top to bottom.
// The band's kind says how its height follows the window's height (0 fixed, 1 proportional, 2
// stretching); each control's mode says how its width follows the window's width (0 fixed, 1
// proportional, 2 stretching). The band remembers the rectangles its controls had at initialisation
// (pixels, the owner's client coordinates) and lays them out again from those for every new size, so
// rounding never accumulates.
//
// The arithmetic (ComputeLayout) needs no window and is tested on its own; Init and Layout read and
// move the owner's controls. Controls are looked up anew at every layout: an entry whose control does
// not exist (wrong id, destroyed window) is skipped, but still counts in the span of the row.

#include "platform/KxHandle.h"

#include <QRect>
#include <vector>

namespace kxw
{
class Wnd;
}

class KxSizeBand
{
public:
    /// Band kinds (height) and control modes (width).
    enum { Fixed = 0, Proportional = 1, Stretching = 2 };

    /// One control of the band.
    struct Entry
    {
        int id = 0;            ///< control id; 0 when the entry refers to `window`
        kxw::Handle window;    ///< the control's window when id is 0
        int mode = Fixed;      ///< Fixed, Proportional or Stretching width
        int left = 0, top = 0, right = 0, bottom = 0; ///< rectangle at initialisation (pixels, owner's client)
        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
    };

    /// Where one entry goes: its index in the band and the new rectangle (owner's client coordinates).
    struct Placement
    {
        int index = 0;
        QRect rect;
    };

    KxSizeBand(kxw::Wnd* owner, int kind);

    int GetKind() const { return m_kind; }
    int GetTop() const { return m_top; }
    int GetBottom() const { return m_bottom; }
    /// The band's height at initialisation (bottom − top).
    int GetHeight() const { return m_bottom - m_top; }
    /// The owner's client width at initialisation.
    int GetWidth() const { return m_width; }
    int GetShiftX() const { return m_shiftX; }
    int GetShiftY() const { return m_shiftY; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    /// Appends an entry for control `id`; returns its index in the band.
    int AddCtrl(unsigned id, int mode);
    /// The first entry with `id` refers to `window` from now on (its id becomes 0); nothing when no entry
    /// has the id. For controls created at run time.
    void SetCtrlWindow(unsigned id, kxw::Wnd* window);
    /// An offset (pixels) added to every control position of the band.
    void SetShift(int dx, int dy);
    /// Moves the stored rectangle of the entries that refer to `ctrl` (by id or by window) by (dx, dy).
    void OffsetCtrl(const kxw::Wnd* ctrl, int dx, int dy);

    /// Reads the rectangles of the existing controls; the band reaches from the smallest top of its
    /// controls (32000 when none exists) down to `bottom`; `width` is the owner's client width. Returns
    /// the band's top.
    int Init(int bottom, int width);
    /// Lays the band out at top `top` with width `width` and height `height` (pixels): moves the existing
    /// controls; hidden ones without repainting.
    void Layout(int top, int width, int height);

    /// The arithmetic of Layout: the new rectangle of every entry in order, whether its control exists or
    /// not.
    std::vector<Placement> ComputeLayout(int top, int width, int height) const;

    /// The window an entry refers to now, or null when it does not exist.
    kxw::Wnd* FindWindow(const Entry& entry) const;

    /// Test hook: sets the band's initial geometry and the entries' rectangles without windows.
    void SetGeometry(int top, int bottom, int width) { m_top = top, m_bottom = bottom, m_width = width; }
    void SetEntryRect(int index, const QRect& rect);

private:
    kxw::Wnd* m_owner = nullptr;
    int m_kind = Fixed;
    int m_bottom = 0;
    int m_top = 0;
    int m_width = 0;
    int m_shiftX = 0;
    int m_shiftY = 0;
    std::vector<Entry> m_entries;
};
