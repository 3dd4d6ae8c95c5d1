// KxEditCore: the fixed-pitch font and the cell metrics, the font steps, the window colours, the user tab
// stops and the display switches (line-mark colour mode, modified and read-only flags).

#include "editor/ui/KxEditCore.h"

#include "editor/KxEditBase.h"
#include "framework/ui/KxWinApp.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>

namespace KxEditCoreFontNames
{
// Sizes are in points and both limits are included. ChangeFontSize checks them; InitFont applies a
// size from the settings as it is.
constexpr int kSmallestFont = 5;
constexpr int kLargestFont = 36;
constexpr int kBold = 700;
constexpr int kNormal = 400;
} // namespace KxEditCoreFontNames

// A COLORREF keeps red in the lowest byte, then green, then blue, so 0x00FF8000 becomes red 0,
// green 128, blue 255.
QColor KxEditCore::ToQColor(COLORREF color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Kinds 0 and 1 read the settings afresh on each call. For other kinds the current members come
// back unchanged, so InitFont keeps the font it already has.
KxEditCore::FontChoice KxEditCore::ChooseFont()
{
    switch (m_FontKind) {
    case 0:
        return {EditText(0), static_cast<int>(EditParam(30)), static_cast<int>(EditParam(31))};
    case 1:
        return {EditText(1), static_cast<int>(EditParam(32)), static_cast<int>(EditParam(33))};
    default:
        return {m_FontName, m_FontSize, m_FontBold};
    }
}

QFont KxEditCore::MakeFont(const QString& name, int size, int bold, QPaintDevice* device) const
{
    using namespace KxEditCoreFontNames;
    // Without a device the window's own resolution counts. The division drops the fraction: 10
    // points at 96 dpi give 960 / 72 = 13 pixels. The lower bound of 1 is there because Qt accepts
    // only pixel sizes above zero.
    const int dpi = device ? device->logicalDpiY() : logicalDpiY();
    QFont font(name);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, dpi * size / 72));
    font.setWeight(QFont::Weight(bold ? kBold : kNormal));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setKerning(false);
    return font;
}

void KxEditCore::TakeMetrics(const QFont& font, QPaintDevice* device)
{
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font, this);
    int width = metrics.averageCharWidth();
    const bool dynamic = m_pBase && m_pBase->GetDynamicWidth();
    if (!dynamic && EditParam(41)) width = metrics.maxWidth();
    // With dynamic width the cell is as wide as the widest character that occurs in the text, and
    // at least the average width. This reads the whole document on each call, so the cost grows
    // with its length. The buffer holds at least one element, even for an empty text.
    if (dynamic) {
        const int64 n = m_pBase->CharsInDoc();
        std::vector<char16_t> text(static_cast<size_t>(std::max<int64>(n, 1)));
        const int64 got = m_pBase->GetText(0, text.data(), n);
        for (int64 i = 0; i < got; ++i)
            width = std::max(width, metrics.horizontalAdvance(QChar(text[static_cast<size_t>(i)])));
    }
    // Other code divides by the cell width, as ToggleTabLine does, so it must not become zero.
    m_CharWidth = std::max(width, 1);
    m_CharHeight = metrics.height();
    m_LineHeight = metrics.height() + metrics.leading() + GetLineGap();
    m_TopMargin = m_CharHeight * m_RulerLines;
}

void KxEditCore::InitFont(QPaintDevice* device, int repaintNow, int /*markPrint*/)
{
    // The order matters: the choice goes into the members first, the font is built from them, and
    // the caret is created only once the new cell metrics are known. With repaintNow the window is
    // painted before the call returns instead of at the next paint event.
    const FontChoice choice = ChooseFont();
    m_FontName = choice.name;
    m_FontSize = choice.size;
    m_FontBold = choice.bold;
    m_Font = MakeFont(m_FontName, m_FontSize, m_FontBold, device);
    setFont(m_Font);
    TakeMetrics(m_Font, device);
    CreateCaret();
    update();
    if (repaintNow) repaint();
}

// Steps the size until the character cell really changes, because neighbouring sizes can round to
// the same cell and the user would see no effect. Leaving the range 5 to 36 beeps and answers 0
// with all members untouched: growing from 36 tries 37 and stops.
int KxEditCore::ChangeFontSize(int bigger)
{
    using namespace KxEditCoreFontNames;
    int size = m_FontSize;
    if (size < kSmallestFont || size > kLargestFont) {
        WarningBeep();
        return 0;
    }
    const int oldWidth = m_CharWidth;
    const int oldHeight = m_LineHeight;
    for (;;) {
        size += bigger ? 1 : -1;
        if (size < kSmallestFont || size > kLargestFont) {
            WarningBeep();
            return 0;
        }
        const QFont font = MakeFont(m_FontName, size, m_FontBold, nullptr);
        const QFontMetrics metrics(font, this);
        const int width = std::max(metrics.averageCharWidth(), 1);
        const int height = metrics.height() + metrics.leading() + GetLineGap();
        if (width == oldWidth && height == oldHeight) continue;
        m_FontSize = size;
        // InitFont, which the callers run next, takes the size for kinds 0 and 1 from the settings
        // again. Without storing it here the old size would come back.
        if (m_FontKind == 0) StoreEditParam(30, static_cast<unsigned>(size));
        if (m_FontKind == 1) StoreEditParam(32, static_cast<unsigned>(size));
        m_Font = font;
        m_CharWidth = width;
        m_CharHeight = metrics.height();
        m_LineHeight = height;
        return 1;
    }
}

int KxEditCore::SetFontBigger()
{
    if (!ChangeFontSize(1)) return 0;
    InitFont(nullptr, 0, 1);
    UpdateViews(0);
    return 1;
}

int KxEditCore::SetFontSmaller()
{
    if (!ChangeFontSize(0)) return 0;
    InitFont(nullptr, 0, 1);
    UpdateViews(0);
    return 1;
}

// Only stores the colour; the caller has to ask for the repaint. Unlisted kinds are ignored.
void KxEditCore::SetColor(COLORREF color, unsigned kind)
{
    switch (kind) {
    case 17:
        m_ColorBkText = color;
        break;
    case 18:
        m_ColorText = color;
        break;
    case 19:
        m_ColorBkRuler = color;
        break;
    case 20:
        m_ColorRuler = color;
        break;
    case 21:
        m_ColorSpace = color;
        break;
    case 23:
        m_ColorInvert = color;
        break;
    default:
        break;
    }
}

void KxEditCore::OnTabStop()
{
    const auto used = m_TabStops.begin() + m_TabStopCount;
    // Only the first m_TabStopCount entries are valid. The entries freed by RemoveTabStop are
    // zero, so a search of the whole array could find a stop at column 0 that was never set.
    if (std::find(m_TabStops.begin(), used, m_Col) != used)
        RemoveTabStop(m_Col);
    else
        AddTabStop(m_Col);
}

void KxEditCore::OnTabStopsRemove()
{
    ClearTabStops();
}

void KxEditCore::RemoveTabStop(int64 column)
{
    const auto used = m_TabStops.begin() + m_TabStopCount;
    // Closes the gap and clears the freed tail: 4, 8, 12 without 8 becomes 4, 12, 0 with a count
    // of 2. A column that is not in the list leaves the array and the count as they were.
    const auto kept = std::remove(m_TabStops.begin(), used, column);
    std::fill(kept, used, 0);
    m_TabStopCount = kept - m_TabStops.begin();
    InvalidateTabStrip(column, 2);
}

int KxEditCore::ToggleTabLine(QPoint point)
{
    if (point.y() < 0 || point.y() >= m_TopMargin || point.x() < 0 || point.x() >= ClientRight()) return 0;
    // Half a cell is added so that the click goes to the nearest column edge. With cells of 8
    // pixels, a left margin of 20 and m_LeftCol 0, x = 31 gives 15 / 8 = column 1 and x = 32 gives
    // 16 / 8 = column 2.
    const int64 offset = m_CharWidth / 2 + point.x() - m_LeftMargin;
    // Integer division rounds towards zero, so without this test a click in the margin could count
    // as the first visible column.
    if (offset < 0) return 0;
    const int64 column = m_LeftCol + offset / m_CharWidth;
    const auto used = m_TabStops.begin() + m_TabStopCount;
    if (std::find(m_TabStops.begin(), used, column) != used)
        RemoveTabStop(column);
    else
        AddTabStop(column);
    return 1;
}

// Stores the values without a repaint, unlike ResetLineMarkColor. While the mode is not zero,
// GotoLineCol also reports the caret line to the main frame.
void KxEditCore::SetLineMarkColor(COLORREF color, int mode)
{
    m_ChangeColor = color;
    m_ChangeMode = mode;
}

void KxEditCore::ResetLineMarkColor()
{
    m_ChangeMode = 0;
    update();
}

void KxEditCore::SetModify(int flag)
{
    if (m_pBase) m_pBase->SetModified(flag);
}

int KxEditCore::SetReadOnly(int flag)
{
    if (m_pBase) m_pBase->SetReadOnly(static_cast<unsigned>(flag));
    return 1;
}

int KxEditCore::GetLineGap()
{
    return m_LineDisplay ? static_cast<int>(EditParam(7)) : 0;
}

int KxEditCore::GetCurLineMode()
{
    return m_LineDisplay ? static_cast<int>(EditParam(35)) : 0;
}

int KxEditCore::GetLineNumberWidth()
{
    if (!m_LineDisplay || !EditParam(34) || !m_pBase) return 0;
    const int64 rows = m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 0;
    // The highest line number that can show in the window, counted from 1. With m_TopLine 95 and
    // 30 rows in a long text it is 126, so three digits are needed. The width therefore changes
    // while scrolling, which LineScroll checks before it shifts pixels. At least two digits are
    // reserved.
    const int64 highest = std::min(m_pBase->LinesInDoc() + 1, m_TopLine + rows + 1);
    int digits = 1;
    for (int64 n = highest; n >= 10; n /= 10)
        ++digits;
    return PointsToPixels(2, 1) + std::max(digits, 2) * m_CharWidth;
}
