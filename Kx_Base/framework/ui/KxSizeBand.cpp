/*
 * Computes and applies the positions of one row of controls from the rectangles recorded at the
 * start. Entries are added first, then Init reads their rectangles and the reference width; Layout
 * passes the new size to ComputeLayout and moves whatever controls FindWindow still finds. Later
 * code measures against the values of Init, so a layout before it has no meaningful reference.
 */
#include "framework/ui/KxSizeBand.h"

#include "platform/KxWnd.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr int kNoTop = 32000;

/// (extra + span) / span, 1 for a row without width.
double WidthFactor(int extraWidth, int span)
{
    return span > 0 ? double(extraWidth + span) / span : 1.0;
}

int Round(double value)
{
    return int(IntOfDouble(value));
}
} // namespace

KxSizeBand::KxSizeBand(kxw::Wnd* owner, int kind) : m_owner(owner), m_kind(kind)
{
}

int KxSizeBand::AddCtrl(unsigned id, int mode)
{
    Entry entry;
    entry.id = int(id);
    entry.mode = mode;
    m_entries.push_back(entry);
    return int(m_entries.size()) - 1;
}

void KxSizeBand::SetCtrlWindow(unsigned id, kxw::Wnd* window)
{
    for (Entry& entry : m_entries)
    {
        if (entry.id != int(id))
            continue;
        // Id 0 makes FindWindow use the stored handle instead of asking the owner. The entry no
        // longer answers to its old id, so a second call with the same id reaches the next entry
        // that has it.
        entry.id = 0;
        entry.window = window ? window->GetSafeHwnd() : kxw::Handle();
        return;
    }
}

void KxSizeBand::SetShift(int dx, int dy)
{
    m_shiftX = dx;
    m_shiftY = dy;
}

void KxSizeBand::OffsetCtrl(const kxw::Wnd* ctrl, int dx, int dy)
{
    for (Entry& entry : m_entries)
    {
        if (FindWindow(entry) != ctrl)
            continue;
        entry.left += dx, entry.right += dx;
        entry.top += dy, entry.bottom += dy;
    }
}

void KxSizeBand::SetEntryRect(int index, const QRect& rect)
{
    Entry& entry = m_entries.at(size_t(index));
    entry.left = rect.left();
    entry.top = rect.top();
    // Right and bottom are stored exclusive (QRect::right() would be one less), so that Width()
    // and Height() give the true size.
    entry.right = rect.left() + rect.width();
    entry.bottom = rect.top() + rect.height();
}

kxw::Wnd* KxSizeBand::FindWindow(const Entry& entry) const
{
    if (entry.id == 0)
        return entry.window.get();
    return m_owner ? m_owner->GetDlgItem(entry.id) : nullptr;
}

int KxSizeBand::Init(int bottom, int width)
{
    m_width = width;
    m_top = kNoTop;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const kxw::Wnd* window = FindWindow(m_entries[i]);
        if (!window)
            continue;
        const QRect rect = m_owner->ScreenToClient(window->GetWindowRect());
        SetEntryRect(int(i), rect);
        m_top = std::min(m_top, rect.top());
    }
    m_bottom = bottom;
    return m_top;
}

std::vector<KxSizeBand::Placement> KxSizeBand::ComputeLayout(int top, int width, int height) const
{
    const int extraWidth = width - m_width;
    int minLeft = kNoTop;
    int maxRight = -kNoTop;
    bool allFixed = true;
    int stretching = 0;
    for (const Entry& entry : m_entries)
    {
        minLeft = std::min(minLeft, entry.left + m_shiftX);
        maxRight = std::max(maxRight, entry.right + m_shiftX);
        allFixed = allFixed && entry.mode == Fixed;
        stretching += entry.mode == Stretching ? 1 : 0;
    }
    // The shift cancels out in the span. Controls reaching from 10 to 210 with 100 pixels extra
    // give 300 / 200 = 1.5. A band without entries has a negative span and gets 1.
    const double factorX = WidthFactor(extraWidth, maxRight - minLeft);
    const double factorV = GetHeight() > 0 ? double(height) / GetHeight() : 1.0;

    // Proportional entries take their growth first and the stretching ones split the rest evenly.
    // With 100 extra and factor 1.5, a proportional width of 80 takes 40, and two stretching
    // entries get 30 each. In a narrower window the shares are negative.
    int remaining = extraWidth;
    for (const Entry& entry : m_entries)
        if (entry.mode == Proportional)
            remaining -= int(entry.Width() * (factorX - 1));
    const int share = stretching > 0 ? remaining / stretching : remaining;

    std::vector<Placement> placements;
    int offset = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& entry = m_entries[i];
        const int y = top + (entry.top - m_top) + m_shiftY;
        // In a stretching band a control takes the whole height difference; otherwise it is
        // scaled. When the band grows from 50 to 80, a control of height 20 becomes 50 or 32. Its
        // distance from the band's top stays the same in both cases.
        const int h = m_kind >= Stretching ? entry.Height() + (height - GetHeight()) : Round(entry.Height() * factorV);
        if (allFixed)
        {
            // A row of fixed controls moves as a block by half the extra width, so 100 pixels more
            // shift it by 50 and its spacing is kept.
            placements.push_back({int(i), QRect(entry.left + m_shiftX + extraWidth / 2, y, entry.Width(), h)});
            continue;
        }
        const int w = entry.mode == Fixed          ? entry.Width()
                      : entry.mode == Proportional ? Round(entry.Width() * factorX)
                                                   : entry.Width() + share;
        placements.push_back({int(i), QRect(entry.left + m_shiftX + offset, y, w, h)});
        // Growth pushes the entries that follow in the list, so entries must be added from left to
        // right for the gaps between them to hold.
        offset += w - entry.Width();
    }
    return placements;
}

void KxSizeBand::Layout(int top, int width, int height)
{
    for (const Placement& placement : ComputeLayout(top, width, height))
    {
        kxw::Wnd* window = FindWindow(m_entries[size_t(placement.index)]);
        if (!window)
            continue;
        window->MoveWindow(placement.rect, window->IsWindowVisible());
    }
}
