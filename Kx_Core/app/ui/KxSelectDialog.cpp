/*
 * Configuration is only stored until the dialog opens; OnInitDialog then measures the contents,
 * sizes the window, places the controls and creates the list, in that order. The list rows are
 * inserted without text and carry as key their index in m_rows. OnRowRequest supplies the text for
 * a key, and OnListCheck writes reported check states back to the same row. OnOK copies the list's
 * state into m_results by key, and GetSelIndex and GetCheck read it from there, so they stay valid
 * without the list.
 */
#include "app/ui/KxSelectDialog.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace kxw;
using namespace kxw::tpl;

// The info label starts hidden and PlaceControls shows it only when there is an info text. The ids
// 5221 and 5222 must match kListId and kInfoId.
KXW_REGISTER_RESOURCES(KxSelectDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5220, u"Auswahl").font(u"Microsoft Sans Serif", 8)
                    .placeholder(5221, Kind::ListView)
                    .label(5222, u"", Hidden)
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
}

namespace
{
// ComputeLayout has its own literals of 10 and 20 pixels for these distances, so a change here has
// to be carried over there.
constexpr int kMargin = 10;

QString FromWide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// The running application's resolution takes precedence; the screen's own value serves when there
// is no application object.
int ScreenDpiY()
{
    if (KxWinApp* app = KxWinApp::Current())
        return app->GetScreenResolution(2);
    return ScreenInfo::Current().LogicalDpiY();
}

/// Lines of the info text wrapped at the list width: per line feed the line's width in list widths.
int InfoLines(const QString& text, int charWidth, int listWidth)
{
    // Keeps the divisions below from dividing by zero when no list width is known.
    const int width = std::max(1, listWidth);
    int lines = 0;
    int start = 0;
    for (int i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', start)) {
        // Integer division plus one, so an empty line still counts as one and an exactly filled
        // line as two. With 6-pixel characters and a width of 120, a line of 20 characters gives
        // 120 / 120 + 1 = 2.
        lines += charWidth * (i - start) / width + 1;
        start = i + 1;
    }
    return lines + charWidth * (int(text.size()) - start) / width + 1;
}
} // namespace

KxSelectDialog::KxSelectDialog(const QString& caption, Wnd* parent, Wnd* notify)
    : KxDialog(kTemplateId, parent), m_strCaption(caption)
{
    Construct(notify);
}

KxSelectDialog::KxSelectDialog(unsigned captionId, Wnd* parent, Wnd* notify)
    : KxDialog(kTemplateId, parent), m_strCaption(LoadString(captionId))
{
    Construct(notify);
}

KxSelectDialog::~KxSelectDialog() = default;

void KxSelectDialog::Construct(Wnd* notify)
{
    // The list reports to this window and asks it for row texts, so a window passed as notify
    // takes over that role from the dialog.
    m_pNotify = notify ? notify : this;
    m_strListTitle = m_strCaption;
}

// ---- configuration --------------------------------------------------------------------------------------

void KxSelectDialog::SetListMode(int mode, int value)
{
    m_nListMode = mode;
    m_nListValue = value;
}

void KxSelectDialog::SetInfoText(const QString& text, int height)
{
    m_strInfo = text;
    // A height of 0 or less leaves an earlier given height in force.
    if (height > 0)
        m_nInfoHeight = height;
}

void KxSelectDialog::SetInfoText(unsigned stringId, int height)
{
    SetInfoText(LoadString(stringId), height);
}

void KxSelectDialog::SetListTitle(unsigned stringId)
{
    SetListTitle(LoadString(stringId));
}

void KxSelectDialog::SetImageList(const QImage* strip, unsigned style, unsigned long transparent)
{
    // Only the pointer is kept and CreateList reads it, so the image must live at least until the
    // dialog has opened.
    m_pImages = strip;
    m_nImageStyle = style;
    m_nImageTransparent = transparent;
}

void KxSelectDialog::SetSortModus(int column, unsigned type, int value, const wchar_t* text)
{
    // Columns outside the rule array are ignored without an error. For a valid one only the text
    // pointer is stored; it must stay valid until CreateList converts it.
    if (column < 0 || column >= int(m_sortRules.size()))
        return;
    m_sortRules[size_t(column)] = SortRule{type, value, text};
}

void KxSelectDialog::AddItem(const wchar_t* text, int check, int image)
{
    AddItem(FromWide(text), check, image);
}

void KxSelectDialog::AddItem(const QString& text, int check, int image)
{
    // The key is the size before the insertion, so the first row gets 0 and key and index stay
    // equal as long as rows are only appended.
    m_rows.push_back(tagITEMDESC{std::uint64_t(m_rows.size()), check | KxListCore::kEnabledFlag, image, text});
}

// ---- results --------------------------------------------------------------------------------------------

int KxSelectDialog::GetSelIndex() const
{
    // Looks for exactly 1; any other value in the results does not count as chosen. Results of 0,
    // 1, 1 give index 1.
    const auto it = std::find(m_results.begin(), m_results.end(), 1);
    return it == m_results.end() ? -1 : int(it - m_results.begin());
}

int KxSelectDialog::GetCheck(int row) const
{
    return row >= 0 && row < int(m_results.size()) ? m_results[size_t(row)] : 0;
}

// The pointer leads into m_rows, so a later AddItem may invalidate it when the vector grows.
tagITEMDESC* KxSelectDialog::GetListLine(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        throw std::invalid_argument("KxSelectDialog::GetListLine: row out of range");
    return &m_rows[size_t(row)];
}

// ---- size -----------------------------------------------------------------------------------------------

QSize KxSelectDialog::ListFontMetrics()
{
    QFont font = DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8, ScreenDpiY());
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    return QSize(metrics.averageCharWidth(), metrics.height() + metrics.leading());
}

KxSelectDialog::Layout KxSelectDialog::ComputeLayout(const LayoutInput& in)
{
    const int cw = in.charWidth;
    const int lh = in.lineHeight;
    Layout out;
    const int rows = std::min(in.rows, kMaxVisibleRows);
    // For example, ten rows count as six: with 13-pixel lines, a caption of 20 and a scroll bar of
    // 16 the height is 20 + 16 + int(93.6) = 129.
    out.listHeight = in.captionHeight + in.hScrollHeight + int(1.2 * rows * lh);

    int textWidth = cw * (in.firstRowLength + 2);
    if (in.listMode == 1 || in.listMode == 3)
        textWidth += 5 * cw;
    if (in.hasImages)
        textWidth += 5 * cw;
    // The wider of title and first row decides. A first row of 30 characters at 6 pixels gives 6 *
    // 32 + 50 = 242.
    const int contentWidth = std::max(cw * in.titleLength, textWidth) + 50;

    const int frameWidth = 2 * in.frameWidth + 20;
    const int candidateWidth = frameWidth + contentWidth;
    int height = out.listHeight + 2 * in.frameHeight + 20 + in.captionHeight;

    int captionWidth = std::max(160, cw * in.captionLength + 20);
    if (in.buttonBar)
        captionWidth = std::max(captionWidth, in.windowWidth);
    int width = std::max(candidateWidth, captionWidth);
    // When the caption or window sets the width, the list gets what is left after the frame, so
    // list and frame together still make up the full width.
    out.listWidth = candidateWidth >= captionWidth ? contentWidth : captionWidth - frameWidth;

    if (in.buttonBar) {
        height += in.okHeight + 20;
        width = in.listMode > 0 ? std::max(width, 280) : std::max(width, 190);
        out.listWidth = width - 20;
    }

    // Wrapping depends on the list width, so this step must follow every change to it, including
    // the one for the button bar.
    out.infoHeight = in.infoHeight;
    if (!in.infoText.isEmpty() && in.infoHeight <= 0)
        out.infoHeight = InfoLines(in.infoText, cw, out.listWidth) * lh;

    const int total = out.infoHeight + height + 10;
    if (in.size.width() < 0 && in.size.height() < 0) {
        out.dialog = QSize(width, total);
        return out;
    }
    // A given size: the list takes the rest, in whole lines, at least one line.
    out.dialog = in.size;
    // The total already contains the automatic list height, so that is added back to find the room
    // for lines. Given a height of 400, a total of 187, a list of 129 and a scroll bar of 16, the
    // rest is 326.
    const int rest = std::max(0, in.size.height() - total - in.hScrollHeight + out.listHeight);
    // Rounds down to whole lines and adds one, which is the minimum when the rest is 0. A rest of
    // 326 with 13-pixel lines gives 325 + 13 + 16 = 354.
    out.listHeight = rest / std::max(1, lh) * lh + lh + in.hScrollHeight;
    return out;
}

// Reads the OK button and the window rectangle, so the dialog window must exist; ComputeLayout
// itself does not need it.
KxSelectDialog::LayoutInput KxSelectDialog::MakeLayoutInput() const
{
    const ScreenInfo& screen = ScreenInfo::Current();
    const QSize font = ListFontMetrics();
    LayoutInput in;
    in.charWidth = font.width();
    in.lineHeight = font.height();
    in.captionHeight = screen.GetSystemMetrics(SM_CYCAPTION);
    in.hScrollHeight = screen.GetSystemMetrics(SM_CYHSCROLL);
    in.frameWidth = screen.GetSystemMetrics(SM_CXFRAME);
    in.frameHeight = screen.GetSystemMetrics(SM_CYFRAME);
    in.okHeight = GetRectOf(IDOK).height();
    in.windowWidth = GetWindowRect().width();
    in.rows = int(m_rows.size());
    in.firstRowLength = m_rows.empty() ? 0 : int(m_rows.front().text.size());
    in.titleLength = int(m_strListTitle.size());
    in.captionLength = int(m_strCaption.size());
    in.listMode = m_nListMode;
    in.hasImages = m_pImages != nullptr;
    in.buttonBar = m_bButtonBar != 0;
    in.infoText = m_strInfo;
    in.infoHeight = m_nInfoHeight;
    in.size = m_size;
    return in;
}

// ---- opening --------------------------------------------------------------------------------------------

bool KxSelectDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const Layout layout = ComputeLayout(MakeLayoutInput());
    m_nListHeight = layout.listHeight;
    m_nInfoHeight = layout.infoHeight;
    // The window gets its size before PlaceControls, which works from the client rectangle, and
    // before centering, which depends on the size.
    kxw::PlaceWindow(*this, QRect(QPoint(0, 0), layout.dialog));
    CenterWindow(*this, GetParent());
    SetWindowText(m_strCaption);
    PlaceControls(layout);
    CreateList();
    // By the Win32 convention for dialog initialisation, false means the focus is already set;
    // CreateList gives it to the list.
    return false;
}

// Buttons and info text are placed upwards from the bottom edge, the list downwards from the top.
void KxSelectDialog::PlaceControls(const Layout& layout)
{
    const QRect client = GetClientRect();
    const QSize button = GetRectOf(IDOK).size();
    const int buttonTop = client.height() - kMargin - button.height();
    Wnd* info = GetDlgItem(kInfoId);
    Wnd* ok = GetDlgItem(IDOK);
    Wnd* cancel = GetDlgItem(IDCANCEL);
    int infoTop = client.height() - kMargin - layout.infoHeight;
    if (m_bButtonBar) {
        infoTop = buttonTop - kMargin - layout.infoHeight;
        // The pair is centred with a gap of 4 pixels: at a client width of 300 and buttons of 75,
        // OK spans 73 to 148 and Cancel starts at 152.
        ok->MoveWindow(client.width() / 2 - button.width() - 2, buttonTop, button.width(), button.height());
        cancel->MoveWindow(client.width() / 2 + 2, buttonTop, button.width(), button.height());
    } else {
        ok->ShowWindow(kxm::SW_HIDE);
        cancel->ShowWindow(kxm::SW_HIDE);
    }
    if (!m_strInfo.isEmpty()) {
        info->SetWindowText(m_strInfo);
        info->MoveWindow(kMargin, infoTop, client.width() - 2 * kMargin, layout.infoHeight);
        info->ShowWindow(kxm::SW_SHOW);
    }
    GetDlgItem(kListId)->MoveWindow(kMargin, kMargin, client.width() - 2 * kMargin, layout.listHeight);
}

void KxSelectDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    // After a failure m_pList is set but has no window, which is why OnOK also tests IsWindow.
    if (!m_pList->Create(unsigned(kListId), this, m_pNotify))
        return;
    m_pList->SetTitle(m_strListTitle, 1);
    m_pList->SetDisplayStyle(m_nDisplayStyle);
    m_pList->SetListMode(m_nListMode, m_nListValue);
    m_pList->SetKeybColumn(m_nKeybColumn);
    if (m_pImages) {
        m_pList->SetImageList(m_pImages, m_nImageStyle, std::uint32_t(m_nImageTransparent));
        m_pList->SetImageSize(m_szImage.width(), m_szImage.height());
    }
    if (m_nListMode == 1 || m_nListMode == 3)
        m_pList->AllowSelMenu(1, nullptr);
    // Drawing pauses while the list fills and takes its order.
    m_pList->SetRedraw(false);
    // Rows go in with an empty text and their key; OnRowRequest delivers the text. The enabled bit
    // is kept only in m_rows and is stripped here.
    for (const tagITEMDESC& row : m_rows)
        m_pList->InsertItem(m_pList->GetItemCount(), QString(), row.key, row.flags & ~KxListCore::kEnabledFlag);
    for (size_t column = 0; column < m_sortRules.size(); ++column) {
        const SortRule& rule = m_sortRules[column];
        const QString pattern = FromWide(rule.text);
        // A null text is passed on as null, because FromWide turns it into an empty string and the
        // difference would be lost.
        m_pList->SetSortModus(int(column), rule.type, rule.value, rule.text ? reinterpret_cast<const char16_t*>(pattern.utf16()) : nullptr);
    }
    if (m_nSortColumn >= 0)
        m_pList->Sort(m_nSortColumn, 1);
    m_pList->SetRedraw(true);
    if (m_nSelIndex >= 0)
        m_pList->SetCurSel(m_pList->SeekIndexOfKey(std::uint64_t(m_nSelIndex)));
    m_pList->SetFocus(-1);
}

// ---- confirming -----------------------------------------------------------------------------------------

void KxSelectDialog::OnOK()
{
    // Leaves the dialog open when there is no list window, or when a choice is required and the
    // list finds none.
    if (!m_pList || !m_pList->IsWindow() || (m_nListValue && !m_pList->CheckMinOneSel()))
        return;
    const int count = m_pList->GetItemCount();
    // Starts from 0 for each added row and then fills by key. If rows 0, 1, 2 are shown as 2, 0, 1
    // and the top one is checked, the results are 0, 0, 1.
    m_results.assign(m_rows.size(), 0);
    for (int row = 0; row < count; ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        if (key < m_results.size())
            m_results[size_t(key)] = m_pList->GetCheck(row);
    }
    EndDialog(IDOK);
}

// ---- notifications --------------------------------------------------------------------------------------

LRESULT KxSelectDialog::OnListClick(WPARAM wParam, LPARAM)
{
    // Goes through OnOK, so a double click is subject to the same check for a required choice as
    // the button.
    if (ListClick::decode(wParam).kind == ListClick::DoubleClick)
        OnOK();
    return 0;
}

LRESULT KxSelectDialog::OnListCheck(WPARAM wParam, LPARAM)
{
    // Judges by the last decimal digit, with the sign removed first; such a message only repaints
    // the list and leaves m_rows unchanged.
    if (std::llabs(static_cast<long long>(wParam)) % 10 == 2) {
        if (m_pList)
            m_pList->Invalidate();
        return 0;
    }
    const ListCheck check = ListCheck::decode(wParam);
    if (!m_pList || check.row < 0 || check.row >= m_pList->GetItemCount())
        return 0;
    // The list reports its row; the row it shows is found by its key (sorting moves rows).
    const std::uint64_t key = m_pList->GetKey(check.row);
    // Replaces the stored flags, so the next OnRowRequest for this key answers with the new state.
    if (key < m_rows.size())
        m_rows[size_t(key)].flags = check.state | KxListCore::kEnabledFlag;
    return 0;
}

LRESULT KxSelectDialog::OnRowRequest(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam is accepted without a sender; otherwise the request must come from this
    // dialog's own list.
    if (!m_pList || (lParam != 0 && Wnd::FromLParam(lParam) != m_pList.get()))
        return 0;
    // The request names the key, not the displayed position, so it indexes m_rows directly even
    // after sorting.
    const auto key = std::uint64_t(wParam);
    if (key >= m_rows.size())
        return 0;
    const tagITEMDESC& row = m_rows[size_t(key)];
    m_pList->SetItemInfo(key, row.text, row.image, row.flags & ~KxListCore::kEnabledFlag, 1);
    return 0;
}

// These messages reach the dialog when it is its own notification window, which Construct arranges
// if no other is given.
KXW_MAP(KxSelectDialog, KxDialog)
    .on(kxm::ListClick, &KxSelectDialog::OnListClick)
    .on(kxm::ListCheck, &KxSelectDialog::OnListCheck)
    .on(kxm::ListRowRequest, &KxSelectDialog::OnRowRequest);
