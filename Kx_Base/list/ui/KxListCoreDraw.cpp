// KxListCore: the rows drawn by the list itself (background by state, check box, item image, one cell
// per column with text or colour, grid lines, focus frame), the display information the control asks
// for, and text cut to a cell with "...".
//
// Everything goes through kxw::DC, so the tests record the drawing with kxw::RecordingDC. The control
// paints only its visible rows into Qt's back buffer, which takes the place of a memory DC.

#include "list/ui/KxListCore.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

using namespace kxw;

namespace
{
constexpr unsigned kLayerTextId = 2818;
const QColor kCheckMask(255, 0, 255);
const QColor kHatchColor(100, 100, 200);
const QColor kInactiveSelection(192, 192, 192);
constexpr int kHatchStep = 8;
// This bit lies above the 24 colour bits, so DrawColorCell can test it without changing the colour
// taken from the same number.
constexpr std::uint32_t kIndividualColorBit = 0x40000000;

/// The colours of one row in its state.
struct RowColors
{
    QColor back;      ///< background of the row right of the check area
    QColor text;
    QColor checkBack; ///< background of the check area: the normal (or disabled) one in every state
};

// The highlight is applied after the disabled colours and replaces them. A highlighted row in a
// list without focus keeps its plain colours unless showSelAlways is set.
RowColors ColorsOf(bool disabled, bool highlighted, bool listFocused, bool showSelAlways)
{
    RowColors c{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), QColor()};
    if (disabled)
        c = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT), QColor()};
    // Must come before the highlight branches, otherwise the check area would take on the
    // selection colour.
    c.checkBack = c.back;
    if (highlighted && listFocused) {
        c.back = GetSysColor(COLOR_HIGHLIGHT);
        c.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (highlighted && showSelAlways) {
        c.back = kInactiveSelection;
        c.text = Qt::black;
    }
    return c;
}

void Line(DC& dc, QPoint from, QPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

/// GDI's diagonal cross hatch: lines of both diagonals every 8 pixels of the device, inside cell.
void FillHatched(DC& dc, const QRect& cell, const QColor& background)
{
    dc.FillSolidRect(cell, background);
    if (cell.isEmpty())
        return;
    const QPen old = dc.SelectPen(QPen(kHatchColor, 1));
    const int l = cell.left(), t = cell.top(), r = cell.right(), b = cell.bottom();
    // Gives the next multiple of 8 strictly above v, also for negative v, where % alone would give
    // a negative remainder: 5 gives 8, 8 gives 16 and -3 gives 0. Callers pass their lowest value
    // minus 1, so that a lowest value which is itself a multiple is included. Counting from the
    // device origin lets the hatching of neighbouring cells join.
    const auto firstStep = [](int v) { return v - (((v % kHatchStep) + kHatchStep) % kHatchStep) + kHatchStep; };
    // x - y = d: down to the right
    for (int d = firstStep(l - b - 1); d <= r - t; d += kHatchStep) {
        // Clips the diagonal x = y + d to the cell by limiting y, so that x stays within l and r.
        // For a cell from 0 to 9 in both directions, d = -8 gives y from 8 to 9, drawn from (0,8)
        // towards (2,10). The end lies one step past the last pixel because GDI's LineTo leaves
        // out its end point.
        const int y0 = std::max(t, l - d), y1 = std::min(b, r - d);
        if (y0 <= y1)
            Line(dc, QPoint(y0 + d, y0), QPoint(y1 + d + 1, y1 + 1));
    }
    // x + y = s: up to the right
    for (int s = firstStep(l + t - 1); s <= r + b; s += kHatchStep) {
        // The same clipping for x = s - y: x at most r means y at least s - r, and x at least l
        // means y at most s - l.
        const int y0 = std::max(t, s - r), y1 = std::min(b, s - l);
        if (y0 <= y1)
            Line(dc, QPoint(s - y0, y0), QPoint(s - y1 - 1, y1 + 1));
    }
    dc.SelectPen(old);
}

/// The platform style's check box, drawn into a picture on the check area's background.
QImage ThemedCheck(QSize size, bool checked, const QColor& background)
{
    QImage image(size, QImage::Format_RGB32);
    // The picture has no alpha channel, so whatever the style leaves unpainted must already show
    // the check area's background.
    image.fill(background);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return image;
}
} // namespace

KXW_REGISTER_RESOURCES(KxListCoreDraw)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kLayerTextId), QStringLiteral("von Layer"));
}

void KxListCore::DrawItem(DRAWITEMSTRUCT* dis)
{
    if (!dis || !dis->hDC || dis->CtlType != ODT_LISTVIEW)
        return;
    const int row = int(dis->itemID);
    if (row < 0 || row >= GetItemCount())
        return;
    // In data window mode the row's data is held in m_Item; otherwise the item data leads to its
    // descriptor. The row range is checked first, because GetItemData is asked for that row.
    const tagITEMDESC* desc = IsDataWindowMode() ? &m_Item : Desc(GetItemData(row));
    if (!desc)
        return;
    DC& dc = *dis->hDC;
    const QRect& rc = dis->rcItem;
    // A row's own enabled flag counts only in lists with check boxes; without them only the state
    // of the window matters.
    const bool disabled = !IsWindowEnabled() || (m_bCheckBoxes && !(desc->flags & kEnabledFlag));
    // The current row stands for the selection of lists without multiple selection.
    const bool highlighted = m_bMultiSel ? (dis->itemState & ODS_SELECTED) != 0 : GetItemState(row, LVIS_FOCUSED) != 0;
    const RowColors colors = ColorsOf(disabled, highlighted, m_bHasFocus, GetStyle() & LVS_SHOWSELALWAYS);

    // Zero without check boxes, and then the second fill covers the full row.
    const int checkArea = m_bCheckBoxes ? m_nMargin + m_szCheck.width() : 0;
    if (checkArea > 0)
        dc.FillSolidRect(QRect(rc.left(), rc.top(), checkArea, rc.height()), colors.checkBack);
    dc.FillSolidRect(QRect(rc.left() + checkArea, rc.top(), rc.width() - checkArea, rc.height()), colors.back);
    dc.SetBkColor(colors.back);
    dc.SetTextColor(colors.text);

    // Distance from the row's left edge to the content of the first column. With margin 4, check
    // width 13 and image width 16, the image is drawn at 17 and the first cell starts at 17 + 4 +
    // 16 = 37. Without check boxes these become 1 and 21.
    int offset = 1;
    if (m_bCheckBoxes) {
        DrawCheck(dc, rc, *desc, disabled, colors.checkBack);
        offset = checkArea;
    }
    // A negative image index means no image, and no space is kept for one, so the first cell of
    // such a row starts further left.
    if (m_pImages && desc->image >= 0) {
        ImageStrip(*m_pImages)
            .Draw(dc, rc.left() + offset, rc.top() + (rc.height() - m_szImage.height()) / 2, m_szImage.width(),
                  m_szImage.height(), desc->image, ImageStyleOf(highlighted), ColorFromRef(m_crImageMask));
        dc.SetBkColor(colors.back);
        offset += m_nMargin + m_szImage.width();
    }
    const QFont oldFont = dc.SelectFont(m_Font);
    // DrawCells draws the grid lines with the pen selected here; the old font and pen go back into
    // the DC afterwards.
    const QPen oldPen = dc.SelectPen(QPen(GetSysColor(COLOR_BTNFACE), 1));
    DrawCells(dc, rc, *desc, offset, colors.back);
    dc.SelectPen(oldPen);
    dc.SelectFont(oldFont);
    if ((dis->itemState & ODS_FOCUS) && m_bHasFocus)
        DrawFocusFrame(dc, rc.adjusted(checkArea, 0, 0, 0), colors.text);
}

void KxListCore::DrawCheck(DC& dc, const QRect& rc, const tagITEMDESC& desc, bool disabled, const QColor& background)
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("ListCore.DrawItem: m_hTheme=%p"), static_cast<const void*>(m_hTheme ? this : nullptr));
    // Without the enabled bit the flags are the check state. The themed box treats every value but
    // 0 as checked, while the picture strip uses the value as picture index, with 3 reserved here
    // for disabled rows.
    const int state = desc.flags & ~kEnabledFlag;
    if (m_hTheme) {
        // The themed box is made as high as the row and centring is left to the style; the strip
        // picture below is centred by hand.
        const QImage box = ThemedCheck(QSize(m_szCheck.width(), rc.height()), state != 0, background);
        ImageStrip(box).Draw(dc, rc.left() + 1, rc.top(), -1, -1, 0, 0, QColor());
        return;
    }
    ImageStrip(m_Checks).Draw(dc, rc.left() + 1, rc.top() + (rc.height() - m_szCheck.height()) / 2, m_szCheck.width(),
                              m_szCheck.height(), disabled ? 3 : state, 2, kCheckMask);
    dc.SetBkColor(background);
}

// Style 1 is used unchanged and every other setting but 3 gives 2. Only setting 3 depends on the
// row: a highlighted one gets 3 with the focus, and without it 1 if the selection is always shown,
// else 2.
int KxListCore::ImageStyleOf(bool highlighted) const
{
    if (m_nImageStyle == 1)
        return 1;
    if (m_nImageStyle != 3 || !highlighted)
        return 2;
    if (m_bHasFocus)
        return 3;
    return (GetStyle() & LVS_SHOWSELALWAYS) ? 1 : 2;
}

void KxListCore::DrawCells(DC& dc, const QRect& rc, const tagITEMDESC& desc, int offset, const QColor& background)
{
    const int textTop = rc.top() + (rc.height() - m_nTextHeight) / 2;
    const int columns = ListViewCtrl::GetColumnCount();
    int cellLeft = 0; // left of the column relative to the row
    for (int i = 0; i < columns; ++i) {
        const int w = ListViewCtrl::GetColumnWidth(i);
        const int right = rc.left() + cellLeft + w;
        // Only the first column makes room for check box and image. This has to be read before
        // cellLeft moves on to the next column.
        const int h = i == 0 ? offset : cellLeft;
        int x = rc.left() + h;
        cellLeft += w;
        const bool colorCell = m_bColorMode[size_t(i)] != 0;
        // The first cell loses the width taken by the offset: a column of 100 with offset 37
        // leaves 63. If the offset exceeds the column, the width is held at 0.
        if (colorCell)
            DrawColorCell(dc, QRect(x, rc.top(), std::max(0, std::min(w, right - x)), rc.height()), desc, i, right - x,
                          textTop, background);
        // The line stands at the left of the cell's content. The first column gets one only when
        // check boxes or images precede it.
        if (m_nDisplayStyle && (i > 0 || m_bCheckBoxes || m_pImages))
            Line(dc, QPoint(x, rc.top()), QPoint(x, rc.bottom() + 1));
        if (colorCell)
            continue;
        x += m_nMargin;
        const QString text = TruncateText(&dc, GetItemText(&desc, i), right - (rc.left() + h));
        const unsigned align = m_bTextAlign[size_t(i)];
        dc.SetTextAlign(align);
        // For centred and right alignment x is the reference point of the text, not its left edge.
        // In a column starting at 100 with width 80 and margin 4, x is 104 here and right
        // alignment moves it to 176, one margin inside the edge at 180.
        if (align == TA_CENTER)
            x += w / 2 - 2 * m_nMargin;
        else if (align == TA_RIGHT)
            x += w - 2 * m_nMargin;
        dc.ExtTextOut(x, textTop, 0, QRect(), text);
    }
    // The alignment is a lasting state of the DC and would otherwise carry over from the last
    // column to whatever is drawn next.
    dc.SetTextAlign(TA_LEFT);
    if (!m_nDisplayStyle)
        return;
    if (m_bCheckBoxes || m_pImages || columns > 0)
        Line(dc, QPoint(rc.left() + cellLeft, rc.top()), QPoint(rc.left() + cellLeft, rc.bottom() + 1));
    Line(dc, QPoint(rc.left(), rc.bottom()), QPoint(rc.right() + 1, rc.bottom()));
}

void KxListCore::DrawColorCell(DC& dc, const QRect& cell, const tagITEMDESC& desc, int column, int textWidth, int textTop,
                               const QColor& background)
{
    bool ok = false;
    // The cell's text is its colour as a decimal number. Empty or non-numeric text reads as 0 and
    // is filled with colour 0.
    const qint64 value = GetItemText(&desc, column).trimmed().toLongLong(&ok);
    // Only mode 1 hatches for -1. In the higher modes -1 has all bits set, which gives colour
    // 0xFFFFFF and no text.
    if (m_bColorMode[size_t(column)] == 1 && value == -1) {
        FillHatched(dc, cell, background);
        dc.SetBkColor(background);
        return;
    }
    const auto bits = std::uint32_t(value);
    const QColor color = ColorFromRef(bits & 0xFFFFFF);
    dc.FillSolidRect(cell, color);
    // In modes from 2 up a number without the bit gets the layer text over its colour: 0xFF shows
    // the text, 0x400000FF has the same fill but none.
    if (m_bColorMode[size_t(column)] >= 2 && !(bits & kIndividualColorBit)) {
        const QColor oldText = dc.SetTextColor(ImageStrip::GetContrast(ImageStrip::GetComplementaryColor(color), color));
        const QFont oldFont = dc.SelectFont(m_Font);
        dc.SetTextAlign(TA_LEFT);
        dc.ExtTextOut(cell.left(), textTop, 0, QRect(), TruncateText(&dc, LoadString(kLayerTextId), textWidth));
        dc.SelectFont(oldFont);
        dc.SetTextColor(oldText);
    }
    dc.SetBkColor(background);
}

void KxListCore::DrawFocusFrame(DC& dc, const QRect& frame, const QColor& color)
{
    const QPen old = dc.SelectPen(QPen(color, 1, Qt::DotLine));
    const QPoint tl = frame.topLeft(), br(frame.right(), frame.bottom());
    dc.MoveTo(tl);
    dc.LineTo(br.x(), tl.y());
    dc.LineTo(br);
    dc.LineTo(tl.x(), br.y());
    dc.LineTo(tl);
    dc.SelectPen(old);
}

// Blank text is returned as it is, without measuring. Otherwise the prefix grows by one character
// until it no longer fits with its dots. At 6 pixels a character, "ABCDEFGH" in width 40 gives
// "AB...", since 30 + 5 fits and 36 + 5 does not. If not even one character fits with the dots,
// the result is empty.
QString KxListCore::TruncateText(DC* dc, const QString& text, int width) const
{
    if (text.trimmed().isEmpty() || dc->GetTextExtent(text).width() + 3 < width)
        return text;
    QString fitting;
    for (int n = 1; n <= text.size(); ++n) {
        const QString candidate = text.left(n) + QStringLiteral("...");
        if (dc->GetTextExtent(candidate).width() + 5 >= width)
            break;
        fitting = candidate;
    }
    return fitting;
}

int KxListCore::OnGetDispInfo(NMLVDISPINFO* info)
{
    const int row = info->item.iItem;
    if (row < 0 || row >= GetItemCount())
        return 0;
    // Here the data window is only asked for the row; this call fills in no text itself.
    if (IsDataWindowMode()) {
        AskDataWindow(std::uint64_t(GetItemData(row)), false);
        return 0;
    }
    if (!(info->item.mask & LVIF_TEXT))
        return 0;
    const QString text = GetItemText(Desc(GetItemData(row)), info->item.iSubItem);
    // cchTextMax counts the terminating null, so a limit of 260 leaves 259 characters. A limit of
    // 0 or less passes the whole text.
    info->item.text = info->item.cchTextMax > 0 ? text.left(info->item.cchTextMax - 1) : text;
    return 0;
}

void KxListCore::OpenTheme()
{
    // Only a flag: it decides whether DrawCheck uses the style's box or the list's own check
    // pictures.
    m_hTheme = QApplication::style() != nullptr;
}

void KxListCore::CloseTheme()
{
    m_hTheme = false;
}
