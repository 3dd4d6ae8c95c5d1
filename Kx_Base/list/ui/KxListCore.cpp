// KxListCore: construction, Init, the column model (titles, widths, width factor, width string) and
// the row operations of the list. Drawing, selection and owner notifications live in
// KxListCoreDraw.cpp and KxListCoreInput.cpp, sorting in KxListCoreSort.cpp.

#include "list/ui/KxListCore.h"

#include "framework/KxUndoMemory.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxAccelTable.h"
#include "platform/KxClock.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "files/KxMapData.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using kxw::MulDiv;

// The list being sorted on this thread. SetItemInfo also stores the delivered text there, so the
// pointer must be null outside a sort.
thread_local KxListCore* KxListCore::s_pSorting = nullptr;

namespace
{
constexpr int kStripCell = 16;
constexpr int kStripHeight = 15;

/// The check-box strip: unchecked, checked, checked grey, disabled; magenta is transparent.
QImage DrawCheckStrip()
{
    // RGB32 has no alpha channel, so the transparent area needs a key colour. Each state has its
    // own cell of 16 pixels: the box of state 1 starts at x = 17 and its tick runs from (20, 7)
    // over (22, 10) to (27, 4).
    QImage strip(4 * kStripCell, kStripHeight, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i) {
        const QRect box(i * kStripCell + 1, 1, 12, 12);
        p.fillRect(box, i == 3 ? QColor(212, 208, 200) : Qt::white);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(box);
        if (i == 0 || i == 3)
            continue;
        p.setPen(QPen(i == 1 ? Qt::black : QColor(128, 128, 128), 2));
        p.drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
        p.drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
    }
    return strip;
}

int ScreenResolutionListCore(KxWinApp* app, unsigned which)
{
    // The application's own resolution has precedence; the screen answers only when there is no
    // application object. A value of 2 for which means vertical, anything else horizontal.
    if (app)
        return app->GetScreenResolution(which);
    const kxw::ScreenInfo& screen = kxw::ScreenInfo::Current();
    return which == 2 ? screen.LogicalDpiY() : screen.LogicalDpiX();
}
} // namespace

KXW_REGISTER_RESOURCES(KxListCore)
{
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Bitmap, KxListCore::kCheckStripId, DrawCheckStrip());
}

KxListCore::KxListCore()
    : KxListCoreExchange(*this), KxListCoreImEx(*this), KxListCoreLinks(*this), KxListCoreDrop(*this),
      KxListCoreClipboard(*this)
{
    m_nEditContext.fill(1);
    m_nSortDir.fill(1);
    m_pList = this;
    m_pApp = KxWinApp::GetApp();
    m_hAccel = kxw::AccelTable::Load(kAccelId);
    // These sizes stay in force without an application object; otherwise GetImageSize may replace
    // them.
    long cx = 16;
    long cy = 15;
    if (m_pApp)
        m_pApp->GetImageSize(&cx, &cy);
    m_szImage = QSize(int(cx), int(cy));
    m_szCheck = m_szImage;
    // Four points as pixels: at 96 dpi MulDiv(4, 96, 72) gives 5.
    m_nMargin = MulDiv(4, ScreenResolutionListCore(m_pApp, 2), 72);
    m_tLastKey = kxw::Clock::Current().Now().toSecsSinceEpoch();
}

KxListCore::~KxListCore()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("ListCore.Destructor: bDestroyed=%d"), m_bDestroyed);
    // Rows of a window that is already gone still hold descriptors: free them all the same.
    if (!m_bDestroyed)
        FreeDescriptors();
}

bool KxListCore::Tracing() const
{
    // Callers use m_pApp without a test of their own after this returned true, so the null test
    // must stay part of it.
    return m_pApp && IsKxWinApp() && m_pApp->GetTraceMode();
}

// ---- Init -------------------------------------------------------------------------------------------

void KxListCore::Init(QRect& rect, kxw::Wnd* dcWindow, kxw::Wnd* dataWindow)
{
    Q_UNUSED(dcWindow);
    m_Font = m_pOwner ? m_pOwner->GetFont()
                      : kxw::DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8,
                                                     ScreenResolutionListCore(m_pApp, 2));
    // The font is set before GetCountPerPage is asked, since the row height, and with it the
    // number of rows on a page, depends on the font.
    SetFont(m_Font, true);
    m_LinkFont = m_Font;
    m_LinkFont.setUnderline(true);
    m_nTextHeight = QFontMetrics(m_Font).height();
    m_nCountPerPage = GetCountPerPage();
    const QImage* strip = kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, kCheckStripId);
    if (!strip) {
        LowResources(QStringLiteral("ListCore"));
        return;
    }
    m_Checks = *strip;
    m_ToolTip.Create(this);
    rect = GetClientRect();
    m_ToolTip.AddRectTool(this, u"", rect, kTipToolId);
    m_pDataWnd = dataWindow;
}

// ---- columns ----------------------------------------------------------------------------------------

int KxListCore::ScrollBarWidth() const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    // The size hint also answers while the bar is hidden, so the width can be planned before the
    // bar appears.
    if (area)
        return area->verticalScrollBar()->sizeHint().width();
    return kxw::ScreenInfo::Current().GetSystemMetrics(kxw::SM_CXVSCROLL);
}

bool KxListCore::HasVerticalScrollBar() const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    // isVisibleTo tells whether the bar would show inside the list, even while the list's own
    // window is not on screen yet.
    return area && area->verticalScrollBar()->isVisibleTo(area);
}

int KxListCore::UsableWidth() const
{
    // Leaves 6 points for the frame: at 96 dpi that is 8 pixels, so a window of 408 has 400 to
    // share out.
    return GetWindowRect().width() - MulDiv(6, ScreenResolutionListCore(m_pApp, 1), 72);
}

// The control takes whole pixels, while m_dWidth keeps the fraction: 133.7 shows as 133 and is
// stored as 133.7. Later scaling starts from the stored value, so rounding does not add up. The
// column must lie within m_dWidth.
void KxListCore::SetColumnWidthStored(int column, double width)
{
    width = std::max(0.0, width);
    SetColumnWidth(column, int(width));
    m_dWidth[size_t(column)] = width;
}

double KxListCore::SumOfWidths() const
{
    double sum = 0;
    for (int i = 0; i < GetColumnCount(); ++i)
        sum += GetColumnWidth(i);
    return sum;
}

void KxListCore::SetTitle(unsigned stringId, double factor)
{
    SetTitle(stringId ? kxw::LoadString(stringId) : QString(), factor);
}

// Rebuilds the columns from titles separated by "|". An empty text becomes one blank title, and
// titles beyond kMaxColumns are dropped. The factor is the wanted ratio of all widths to the
// usable width; outside 0.2 to 5 it counts as 1.
void KxListCore::SetTitle(const QString& titles, double factor)
{
    const int usable = UsableWidth();
    m_bScrollAdjusted = 0;
    m_strTitles = titles.isEmpty() ? QStringLiteral(" ") : titles;
    if (!m_strTitles.endsWith(u'|'))
        m_strTitles += u'|';
    const int length = int(m_strTitles.size());
    if (factor > 5 || factor < 0.2)
        factor = 1;
    // Deleting from the last column down keeps the remaining indexes valid.
    for (int i = GetColumnCount() - 1; i >= 0; --i)
        DeleteColumn(i);
    m_nColumns = 0;
    int start = 0;
    for (int i = 0; i < length && m_nColumns < kMaxColumns; ++i) {
        if (m_strTitles[i] != u'|')
            continue;
        const int titleLength = i - start;
        // Each title gets a share by its length including its "|", so the shares add up to the
        // whole text. With 400 usable and factor 1, "Name|Nr|" gives 400 * 5 / 8 = 250 and 400 * 3
        // / 8 = 150. Blanks around a title are trimmed from the caption but count here, so padding
        // widens a column.
        const int width = MulDiv(usable * (titleLength + 1) / length, int(factor * 100), 100);
        InsertColumn(m_nColumns, m_strTitles.mid(start, titleLength).trimmed(), kxw::LVCFMT_LEFT, std::max(0, width));
        SetColumnWidthStored(m_nColumns, width);
        ++m_nColumns;
        start = i + 1;
    }
    CorrectTitleWidths(factor, usable);
    // Read last, because GetFactor measures the widths as they stand after the correction.
    m_dFactor = GetFactor();
}

// Brings the sum of the widths close to factor * usable in at most four passes, since whole pixels
// and the control can make it differ from what was asked. It stops early when the ratio is within
// 0.001.
void KxListCore::CorrectTitleWidths(double factor, int usable)
{
    if (usable <= 0)
        return;
    // The raw ratio, not GetFactor's (at least 1): a factor below 1 must not drive the widths to 0.
    double f = SumOfWidths() / usable;
    double e = factor;
    for (int pass = 0; pass < 4 && std::fabs(factor - f) > 0.001; ++pass) {
        // The error is added up in e. A sum of 360 for 400 usable and factor 1 gives f = 0.9 and e
        // = 1.1, so the widths grow by 110 / 90 to 440; the next pass has e = 1.0 and scales by
        // 100 / 110 to 400.
        e += factor - f;
        const int divisor = int(f * 100);
        // Guards the division below and keeps a negative e from turning widths negative.
        if (divisor <= 0 || e <= 0)
            return;
        for (int i = 0; i < m_nColumns; ++i)
            SetColumnWidthStored(i, MulDiv(GetColumnWidth(i), int(e * 100), divisor));
        f = SumOfWidths() / usable;
    }
}

double KxListCore::GetFactor() const
{
    const int usable = UsableWidth();
    if (usable <= 0)
        return 1;
    double sum = SumOfWidths();
    const int scroll = ScrollBarWidth();
    // Widths already reduced for the scroll bar are scaled back first: with 400 usable and a bar
    // of 20, a sum of 380 counts as 400 and the factor is 1, not 0.95.
    if (m_bScrollAdjusted && usable > scroll)
        sum = MulDiv(int(sum), usable, usable - scroll);
    return std::max(1.0, sum / usable);
}

// Changes the factor in proportion to the sum of the stored widths. With factor 1 and widths 100,
// 100 and 200, setting the last to 300 gives 500 / 400 = 1.25. The old width must still be in
// m_dWidth when this is called.
void KxListCore::UpdateFactor(int column, double width)
{
    if (column < 0 || column >= m_nColumns)
        return;
    double before = 0;
    for (int i = 0; i < m_nColumns; ++i)
        before += m_dWidth[size_t(i)];
    const double after = before - m_dWidth[size_t(column)] + width;
    m_dWidth[size_t(column)] = width;
    if (before > 0)
        m_dFactor = m_dFactor * after / before;
}

// Writes the window width and then the column widths, each ended by "|". Widths reduced for a
// visible scroll bar are scaled back, so the text does not depend on the bar: width 400, bar 20
// and two columns of 190 give "400|200|200|".
QString KxListCore::GetColumnWidths() const
{
    const int full = GetWindowRect().width();
    const int scroll = ScrollBarWidth();
    const bool scaleBack = HasVerticalScrollBar() && SumOfWidths() >= full - scroll && full > scroll;
    QString text = QString::number(full) + u'|';
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int width = GetColumnWidth(i);
        text += QString::number(scaleBack ? MulDiv(width, full, full - scroll) : width) + u'|';
    }
    return text;
}

// Reads the text of GetColumnWidths. With a visible bar of 20, "400|200|200|" sets both columns to
// 200 * 380 / 400 = 190. An empty text changes nothing, and columns without a field keep their
// stored width as the starting value.
void KxListCore::SetColumnWidths(const QString& widths)
{
    if (widths.isEmpty())
        return;
    m_nTotalWidth = int(GetInt(StrPart(widths, 0, u'|')));
    double sum = 0;
    for (int k = 0; k < GetColumnCount() && k < kMaxColumns; ++k) {
        const QString field = StrPart(widths, k + 1, u'|');
        if (field.isEmpty())
            break;
        m_dWidth[size_t(k)] = std::max<double>(0, double(GetInt(field)));
        sum += m_dWidth[size_t(k)];
    }
    // Without a usable total it is derived from the factor: widths of 600 in sum at factor 1.5
    // give 400.
    if (m_nTotalWidth < 1)
        m_nTotalWidth = int(sum / m_dFactor);
    const int scroll = ScrollBarWidth();
    const bool shrink = HasVerticalScrollBar() && m_nTotalWidth > scroll && m_nTotalWidth - scroll < sum;
    for (int k = 0; k < GetColumnCount() && k < kMaxColumns; ++k) {
        const int width = int(m_dWidth[size_t(k)]);
        SetColumnWidthStored(k, shrink ? MulDiv(width, m_nTotalWidth - scroll, m_nTotalWidth) : width);
    }
}

// Makes room for the vertical scroll bar once the rows no longer fit on a page. The flag lets this
// happen once, even though InsertItem calls it for every row; without it the columns would shrink
// with each insertion. SetTitle and OnSize clear the flag.
void KxListCore::CompensateScrollBar()
{
    if (m_bScrollAdjusted || GetItemCount() <= m_nCountPerPage)
        return;
    const double sum = SumOfWidths();
    if (m_nTotalWidth <= 0)
        m_nTotalWidth = int(sum / m_dFactor);
    const int scroll = ScrollBarWidth();
    if (m_nTotalWidth > scroll && sum > m_nTotalWidth - scroll) {
        for (int i = 0; i < GetColumnCount() && i < kMaxColumns; ++i)
            SetColumnWidthStored(i, MulDiv(GetColumnWidth(i), m_nTotalWidth - scroll, m_nTotalWidth));
    }
    m_bScrollAdjusted = 1;
}

void KxListCore::OnSize(unsigned type, int cx, int cy)
{
    Q_UNUSED(type);
    Q_UNUSED(cy);
    if (cx == 0 || m_strTitles.isEmpty())
        return;
    // The page size changes with the height, so it is updated even when the column widths are left
    // alone.
    m_nCountPerPage = GetCountPerPage();
    if (GetItemCount() <= m_nCountPerPage)
        m_bScrollAdjusted = 0;
    // Zero switches the scaling off, 1 asks for it once and is reset below, and other values keep
    // it on. m_bInResize stops a nested call, as new column widths can themselves cause a size
    // message.
    if (m_nResizingOfHeader == 0 || m_bInResize)
        return;
    m_bInResize = 1;
    double total = 0;
    for (int i = 0; i < m_nColumns; ++i)
        total += m_dWidth[size_t(i)];
    if (total > 0) {
        // The total was taken before the loop, and each stored width is read before it is
        // replaced, so the proportions hold: cx = 500, factor 1 and widths 100 and 300 give 125
        // and 375.
        for (int i = 0; i < m_nColumns; ++i)
            SetColumnWidthStored(i, cx * m_dFactor / total * m_dWidth[size_t(i)]);
    }
    if (m_nResizingOfHeader == 1)
        m_nResizingOfHeader = 0;
    if (m_ToolTip.IsWindow())
        m_ToolTip.AddRectTool(this, u"", GetClientRect(), kTipToolId); // replaces the tool of the old size
    m_bInResize = 0;
}

void KxListCore::OnSizeMessage(kxw::WPARAM type, kxw::LPARAM size)
{
    OnSize(unsigned(type), int(kxw::LoWord(size)), int(kxw::HiWord(size)));
}

int KxListCore::OnHeaderNotify(const kxw::NMHEADER* nm)
{
    const bool doubleClick = nm->hdr.code == kxm::HDN_DIVIDERDBLCLICK;
    if (Tracing())
        m_pApp->Trace(doubleClick ? QStringLiteral("KxListCore.OnHdrDblClick() item=%d button=%d")
                                  : QStringLiteral("KxListCore.OnHdrEndTrack() item=%d button=%d"),
                      nm->iItem, nm->iButton);
    // GetMaxColWidth answers -1 for an ordinary column, which makes AutoSizeColumn measure all
    // rows itself.
    if (doubleClick)
        AutoSizeColumn(nm->iItem, GetMaxColWidth(nm->iItem));
    // Comes after the automatic sizing, so the control reports the new width while m_dWidth still
    // holds the old one.
    UpdateFactor(nm->iItem, GetColumnWidth(nm->iItem));
    return 1;
}

void KxListCore::AutoSizeColumn(int column, int width)
{
    if (width >= 0) {
        SetColumnWidth(column, width);
        return;
    }
    // The control sizes the column to its widest row text (LVSCW_AUTOSIZE).
    const QFontMetrics metrics(m_Font);
    int widest = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(GetItemText(row, column)));
    // One margin on each side of the text.
    SetColumnWidth(column, widest + 2 * m_nMargin);
}

int KxListCore::GetMaxColWidth(int column)
{
    if (column < 0 || column >= m_nColumns)
        return -1;
    // A column with a colour mode keeps its present width, because its text says nothing about the
    // room it needs.
    if (m_bColorMode[size_t(column)] != 0)
        return GetColumnWidth(column);
    // Data-window lists and a first column with boxes or images are measured here over the rows in
    // view only; in data-window mode each row costs a request to the data window.
    if (!IsDataWindowMode() && (column != 0 || (!m_bCheckBoxes && !m_pImages)))
        return -1;
    const QFontMetrics metrics(m_Font);
    const int top = GetTopIndex();
    // Includes the row after the last full one, which may be partly visible.
    const int last = std::min(top + m_nCountPerPage, GetItemCount() - 1);
    int widest = 0;
    for (int row = top; row <= last; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(GetItemText(row, column)));
    if (column == 0 && m_bCheckBoxes)
        widest += m_nMargin + m_szCheck.width();
    if (column == 0 && m_pImages)
        widest += m_nMargin + m_szCheck.width();
    return widest;
}

int KxListCore::GetColumn(const QPoint& point) const
{
    QRect first;
    // Row 0 gives the left edge after horizontal scrolling; an empty list starts at 0. With widths
    // 100 and 50 from 0, x = 100 is still column 0, 101 is column 1, and 151 gives -1.
    int x = GetItemRect(0, &first, kxw::LVIR_BOUNDS) ? first.left() : 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        x += GetColumnWidth(i);
        if (x >= point.x())
            return i;
    }
    return -1;
}

// ---- rows -------------------------------------------------------------------------------------------

void KxListCore::ApplyFirstFieldLimit(QString& text) const
{
    qsizetype end = text.indexOf(m_cSeparator);
    if (end < 0)
        end = text.size();
    // Only the surplus of the first field is cut; its separator and the later fields stay, so the
    // column numbers do not shift.
    if (end > kFirstFieldLimit)
        text.remove(kFirstFieldLimit, end - kFirstFieldLimit);
}

// Adds a row and returns its index, or -1. In data-window mode the row holds just the key, and
// text, image and enabled are not stored. Otherwise its item data points to a descriptor that
// belongs to the row until DeleteItem or FreeDescriptors frees it.
int KxListCore::InsertItem(int index, const QString& text, std::uint64_t key, int check, int image, int enabled)
{
    if (index < 0)
        return -1;
    // Without check boxes there is no disabled state, so the row counts as enabled.
    const bool effectiveEnabled = enabled != 0 || !m_bCheckBoxes;
    std::unique_ptr<tagITEMDESC> desc;
    kxw::LVITEM item;
    item.mask = kxw::LVIF_TEXT | kxw::LVIF_PARAM;
    item.iItem = index;
    item.textCallback = true;
    if (IsDataWindowMode()) {
        item.lParam = kxw::LPARAM(key);
    } else {
        // The enabled flag is added, not or-ed, so check must not contain that bit already.
        desc = std::make_unique<tagITEMDESC>(tagITEMDESC{key, check + (effectiveEnabled ? kEnabledFlag : 0), image, text});
        ApplyFirstFieldLimit(desc->text);
        item.lParam = reinterpret_cast<kxw::LPARAM>(desc.get());
    }
    if (!m_bCheckBoxes && check != 0) {
        item.mask |= kxw::LVIF_STATE;
        item.state = item.stateMask = kxw::LVIS_SELECTED;
    }
    const int row = kxw::ListViewCtrl::InsertItem(item);
    if (row < 0)
        return -1;
    // The row owns the descriptor from here on. On the failed path above the unique_ptr still held
    // it and freed it.
    desc.release();
    CompensateScrollBar();
    // The list has rows again, so the destructor must free descriptors once more.
    m_bDestroyed = 0;
    return row;
}

int KxListCore::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    // Read before the row goes, as its item data cannot be fetched afterwards; freed only after
    // the control has really deleted the row.
    tagITEMDESC* desc = IsDataWindowMode() ? nullptr : Desc(GetItemData(row));
    if (!kxw::ListViewCtrl::DeleteItem(row))
        return 0;
    delete desc;
    NotifyChanged(kxw::ListChange::Deleted);
    return 1;
}

void KxListCore::FreeDescriptors()
{
    // The pointers are collected first, because the item data disappears with the rows. In
    // data-window mode the item data are keys, so there is nothing to free.
    std::vector<tagITEMDESC*> descs;
    if (!IsDataWindowMode()) {
        descs.reserve(size_t(GetItemCount()));
        for (int row = 0; row < GetItemCount(); ++row)
            descs.push_back(Desc(GetItemData(row)));
    }
    // The rows go first, so that nothing reads a freed descriptor while they are deleted.
    if (IsWindow())
        kxw::ListViewCtrl::DeleteAllItems();
    for (tagITEMDESC* desc : descs)
        delete desc;
}

void KxListCore::DeleteAllItems()
{
    // The source's owner may be going: nothing asks it from here on.
    SetColumnSource(-1, nullptr);
    if (!IsWindow())
        return;
    FreeDescriptors();
    EmptyClipboard();
    if (m_pUndo)
        m_pUndo->Free();
    // Tells the destructor that the descriptors are already freed.
    m_bDestroyed = 1;
    NotifyChanged(kxw::ListChange::Deleted);
}

void KxListCore::OnListDestroy()
{
    if (Tracing())
        m_pApp->Trace(QStringLiteral("ListCore.OnDestroy: this=%p"), static_cast<const void*>(this));
    DeleteAllItems();
}

void KxListCore::AddEmptyInitLine()
{
    if (GetItemCount() > 0)
        return;
    // One separator ends each field: three columns give a text of three separators, which leaves
    // every column a field that SetItemText can fill.
    InsertItem(0, QString(m_nColumns, m_cSeparator), 0, 0, -1, 1);
    SetCurSel(0);
}

// Asks the data window for a row; it answers through SetItemInfo while SendMessage runs. The
// target is reset first, so an unanswered request leaves an empty, enabled row without image, or
// an empty sort text, and not the data of the row before.
void KxListCore::AskDataWindow(std::uint64_t key, bool forSort)
{
    if (forSort) {
        m_strSortText.clear();
    } else {
        m_Item = tagITEMDESC{key, kEnabledFlag, -1, QString()};
    }
    m_pDataWnd->SendMessage(kxm::ListRowRequest, kxw::WPARAM(key), forSort ? 0 : GetSafeHwnd().toLParam());
}

// In data-window mode the result is the shared m_Item: the next request overwrites it, so two rows
// cannot be held at once. Otherwise the pointer is the row's own descriptor and lasts until the
// row is deleted.
tagITEMDESC* KxListCore::GetRowDesc(int row)
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    if (!IsDataWindowMode())
        return Desc(GetItemData(row));
    AskDataWindow(std::uint64_t(GetItemData(row)), false);
    return &m_Item;
}

// For callers that read desc->text directly. A column source supplies its column outside that
// text, so it is written into the rows first.
tagITEMDESC* KxListCore::GetTextDesc(int row)
{
    WriteColumnSource();
    return GetRowDesc(row);
}

// The source supplies one column's text from the row's key on demand. It is refused in data-window
// mode and for a negative column, and m_nSourceColumn is then -1, so the two members always agree.
void KxListCore::SetColumnSource(int column, ColumnSource source)
{
    m_ColumnSource = IsDataWindowMode() || column < 0 ? nullptr : std::move(source);
    m_nSourceColumn = m_ColumnSource ? column : -1;
}

void KxListCore::WriteColumnSource()
{
    if (!m_ColumnSource)
        return;
    // Dropped first: the rows' own fields answer from here on.
    const ColumnSource source = std::move(m_ColumnSource);
    // Copied before SetColumnSource resets it to -1.
    const int column = m_nSourceColumn;
    SetColumnSource(-1, nullptr);
    for (int row = 0; row < GetItemCount(); ++row) {
        tagITEMDESC* desc = Desc(GetItemData(row));
        SetItemText(desc, column, source(desc->key));
    }
}

void KxListCore::SetItemInfo(std::uint64_t key, const QString& text, int image, int check, int enabled)
{
    m_Item = tagITEMDESC{key, check + (enabled ? kEnabledFlag : 0), image, text};
    if (s_pSorting)
        s_pSorting->m_strSortText = text;
}

// On success range holds the start of the field and the position just after its end; a field that
// does not exist gives false.
bool KxListCore::FindField(const QString& text, int column, int64_t range[2]) const
{
    const char16_t delimiters[2] = {m_cSeparator, 0};
    return column >= 0 && LimitText(KxBuffer(text), delimiters, column, range, 1) != 0;
}

QString KxListCore::GetItemText(const tagITEMDESC* desc, int column) const
{
    int64_t range[2];
    if (!desc || !FindField(desc->text, column, range))
        return QString();
    return FieldText(*desc, column, range);
}

QString KxListCore::FieldText(const tagITEMDESC& desc, int column, const int64_t range[2]) const
{
    // The column source takes precedence over the row's stored field. The maximum length shortens
    // only the returned text, and 0 means no limit.
    QString field = m_ColumnSource && column == m_nSourceColumn ? m_ColumnSource(desc.key)
                                                                 : desc.text.mid(range[0], range[1] - range[0]);
    const int maxLen = column < kMaxColumns ? m_nMaxLen[size_t(column)] : 0;
    if (maxLen > 0 && maxLen < field.size())
        field.truncate(maxLen);
    return field;
}

QString KxListCore::GetItemText(int row, int column)
{
    return GetItemText(GetRowDesc(row), column);
}

// Reads the first count fields in a single pass, with one GetRowDesc and so one request in
// data-window mode. The result has exactly count entries, or none when count is not positive;
// missing fields are empty.
QStringList KxListCore::GetItemTexts(int row, int count)
{
    QStringList texts;
    if (count <= 0)
        return texts;
    texts.reserve(count);
    const tagITEMDESC* desc = GetRowDesc(row);
    // Every separator ends a field, and the text ends at its first zero character, as FindField reads it.
    const char16_t* text = desc ? KxBuffer(desc->text) : nullptr;
    int64_t range[2] = {0, 0};
    bool more = text != nullptr;
    for (int column = 0; column < count; ++column) {
        if (!more) {
            texts << QString();
            continue;
        }
        range[1] = range[0];
        while (text[range[1]] != 0 && text[range[1]] != m_cSeparator)
            ++range[1];
        texts << FieldText(*desc, column, range);
        // A zero character means that this was the last field. With "|" as separator and count 3,
        // "A|B" gives "A", "B" and an empty text.
        more = text[range[1]] != 0;
        range[0] = range[1] + 1;
    }
    return texts;
}

// Replaces one field in place: with "|" as separator, "XY" for column 1 turns "A|B|C" into
// "A|XY|C". The text must not contain the separator, or the later fields would move by one column.
// A field that does not exist is not created.
bool KxListCore::SetItemText(tagITEMDESC* desc, int column, const QString& text)
{
    int64_t range[2];
    if (!desc || !FindField(desc->text, column, range))
        return false;
    QString changed = desc->text.left(range[0]) + text + desc->text.mid(range[1]);
    ApplyFirstFieldLimit(changed);
    desc->text = changed;
    return true;
}

void KxListCore::SetItemText(int row, int column, const QString& text)
{
    // In data-window mode the data window owns the texts; the list changes none.
    if (IsDataWindowMode() || row < 0 || row >= GetItemCount() || !GetEnabled(row))
        return;
    // The source would hide a text set for its own column, so its values go into the rows first.
    // Other columns can be changed while it stays in place.
    if (column == m_nSourceColumn)
        WriteColumnSource();
    if (SetItemText(Desc(GetItemData(row)), column, text))
        Invalidate();
}

// ---- keys -------------------------------------------------------------------------------------------

std::uint64_t KxListCore::GetKey(int row) const
{
    // An absent row gives 0, but so does the row of AddEmptyInitLine; the result alone does not
    // tell them apart.
    if (row < 0 || row >= GetItemCount())
        return 0;
    const kxw::LPARAM data = GetItemData(row);
    return IsDataWindowMode() ? std::uint64_t(data) : Desc(data)->key;
}

void KxListCore::SetKey(int row, std::uint64_t key)
{
    if (row < 0 || row >= GetItemCount())
        return;
    if (IsDataWindowMode())
        SetItemData(row, kxw::LPARAM(key));
    else
        Desc(GetItemData(row))->key = key;
}

// Reads keys only, so no data-window request is needed. With duplicate keys the first row wins.
int KxListCore::SeekIndexOfKey(std::uint64_t key) const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetKey(row) == key)
            return row;
    }
    return -1;
}

// Finds the first row whose m_nKeybColumn field, after leading blanks, begins with text in any
// case: "haus" finds "  Hausnummer". Lists above kSeekTextMaxRows are not searched. An empty text
// finds row 0 when there are rows.
int KxListCore::SeekIndexOfText(const QString& text)
{
    if (GetItemCount() > kSeekTextMaxRows)
        return -1;
    QString candidate;
    for (int row = 0; row < GetItemCount(); ++row) {
        const QString rowText = GetTextDesc(row)->text;
        int field = 0;
        for (qsizetype i = 0; i < rowText.size(); ++i) {
            if (rowText[i] == m_cSeparator) {
                if (++field > m_nKeybColumn)
                    break;
                continue;
            }
            if (field == m_nKeybColumn && rowText[i] != u' ') {
                // A row without text in this column leaves the candidate of an earlier row, which
                // has already failed the comparison and cannot match now.
                candidate = rowText.mid(i, text.size());
                break;
            }
        }
        if (candidate.compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// ---- checks, enabled state, images ------------------------------------------------------------------

int KxListCore::GetCheck(int row)
{
    // Without check boxes the selection stands for the check, as it does in SetCheck and
    // InsertItem.
    if (!m_bCheckBoxes)
        return IsSelected(row);
    const tagITEMDESC* desc = GetRowDesc(row);
    return desc ? desc->flags & ~kEnabledFlag : 0;
}

void KxListCore::SetCheck(int row, int state)
{
    if (row < 0 || row >= GetItemCount())
        return;
    if (m_bCheckBoxes) {
        tagITEMDESC* desc = GetRowDesc(row);
        // A disabled row keeps its check and no message is sent.
        if (!(desc->flags & kEnabledFlag))
            return;
        desc->flags = state | kEnabledFlag;
        SendCheckMessage(row, state);
        return;
    }
    const unsigned both = kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED;
    if (m_bMultiSel) {
        // Only a real change is passed on. Selecting moves the focus to the row as well, while
        // deselecting leaves the focus where it is.
        const bool selected = GetItemState(row, kxw::LVIS_SELECTED) != 0;
        if (state && !selected)
            SetItemState(row, both, both);
        else if (!state && selected)
            SetItemState(row, 0, kxw::LVIS_SELECTED);
        return;
    }
    // In a single-selection list state 0 does nothing: a row loses its selection when another one
    // is selected.
    if (state && !GetItemState(row, kxw::LVIS_FOCUSED))
        SetItemState(row, both, both);
}

int KxListCore::GetEnabled(int row)
{
    // Rows that do not exist also count as enabled, so callers must test the index themselves.
    if (!m_bCheckBoxes || row < 0 || row >= GetItemCount())
        return 1;
    return (GetRowDesc(row)->flags & kEnabledFlag) ? 1 : 0;
}

void KxListCore::SetEnabled(int row, int enabled)
{
    if (!m_bCheckBoxes || row < 0 || row >= GetItemCount())
        return;
    tagITEMDESC* desc = GetRowDesc(row);
    desc->flags = enabled ? (desc->flags | kEnabledFlag) : (desc->flags & ~kEnabledFlag);
}

int KxListCore::GetImageNo(int row)
{
    // Without an image list no row is asked, which also saves the request in data-window mode.
    const tagITEMDESC* desc = m_pImages ? GetRowDesc(row) : nullptr;
    return desc ? desc->image : -1;
}

void KxListCore::SetImageNo(int row, int image)
{
    tagITEMDESC* desc = m_pImages ? GetRowDesc(row) : nullptr;
    if (desc)
        desc->image = image;
}

void KxListCore::SetImageList(const QImage* strip, unsigned style, std::uint32_t transparent)
{
    // Only the pointer is kept, so the strip must live as long as the list uses it.
    m_pImages = strip;
    m_nImageStyle = int(style);
    m_crImageMask = transparent;
}

// ---- switches ---------------------------------------------------------------------------------------

void KxListCore::SetListMode(int mode, int value)
{
    if (mode < 0 || mode > 3)
        return;
    // Bit 0 turns check boxes on and bit 1 multiple selection, so mode 3 has both. In mode 0 one
    // row must stay selected and value is ignored; a mode outside 0 to 3 changes nothing.
    m_bCheckBoxes = (mode & 1) ? 1 : 0;
    m_bMultiSel = (mode & 2) ? 1 : 0;
    m_bMinOneSel = mode == 0 ? 1 : value;
}

void KxListCore::SetModified(int modified)
{
    if (m_pUndo)
        m_pUndo->SetModified(modified, nullptr, 0);
}

int KxListCore::GetModified() const
{
    // Without an undo memory the list counts as unmodified, and SetModified has no effect.
    return m_pUndo ? m_pUndo->GetModified(nullptr, 0) : 0;
}

// ---- notifications of the control -------------------------------------------------------------------

bool KxListCore::OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result)
{
    const auto* hdr = reinterpret_cast<const kxw::NMHDR*>(lParam);
    // The code is checked before the cast below, because lParam is an NMLISTVIEW only for the
    // list's own notifications.
    if (message == kxm::WM_NOTIFY && hdr && hdr->code == kxm::LVN_COLUMNCLICK) {
        if (result)
            *result = 0;
        return OnColumnClick(reinterpret_cast<const kxw::NMLISTVIEW*>(lParam)) != 0;
    }
    return kxw::ListViewCtrl::OnChildNotify(message, wParam, lParam, result);
}

bool KxListCore::OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result)
{
    const auto* hdr = reinterpret_cast<const kxw::NMHDR*>(lParam);
    // Notifications of the header arrive here, as it is a child of the list. OnHeaderNotify
    // returns 1, so both codes end here and the base class does not see them.
    if (hdr && (hdr->code == kxm::HDN_DIVIDERDBLCLICK || hdr->code == kxm::HDN_ENDTRACK)) {
        if (result)
            *result = 0;
        return OnHeaderNotify(reinterpret_cast<const kxw::NMHEADER*>(lParam)) != 0;
    }
    return kxw::ListViewCtrl::OnNotify(wParam, lParam, result);
}
