// KxWideComboBox: drop-down width, right-aligned widening, typed prefix search, item-data search.

#include "framework/ui/KxWideComboBox.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxClock.h"
#include "platform/KxScreenInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>

using namespace kxw;
using namespace kxm;

namespace
{
constexpr int kMaxSearchEntries = 5000;
constexpr std::int64_t kPrefixSeconds = 2;

/// Tells the box when its drop-down list window shows (the moment Windows asks for its colours).
class ListColorWatch : public QObject
{
public:
    // The watch keeps the handle instead of a pointer and looks the box up at each Show event; a
    // result that is not a KxWideComboBox is ignored.
    ListColorWatch(Handle box, QObject* parent) : QObject(parent), m_box(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = dynamic_cast<KxWideComboBox*>(Wnd::FromHandle(m_box)))
                box->OnCtlColorListBox(qobject_cast<QWidget*>(watched));
        return false;
    }

private:
    Handle m_box;
};
} // namespace

KxWideComboBox::KxWideComboBox(int)
    : m_pApp(KxWinApp::Current()), m_lastKeyTime(Clock::Current().SecondsSinceEpoch())
{
}

KxWideComboBox::~KxWideComboBox() = default;

bool KxWideComboBox::Create(std::uint32_t style, const QRect& rect, Wnd* parent, unsigned id)
{
    return CreateCtrl(style, rect, parent, int(id));
}

void KxWideComboBox::ConnectWidget()
{
    ComboBox::ConnectWidget();
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    if (!combo)
        return;
    QWidget* list = combo->view()->window();
    // While the list has no top-level window of its own, the filter would watch the window that
    // holds the box, so none is installed.
    if (list == combo->window())
        return;
    list->installEventFilter(new ListColorWatch(GetSafeHwnd(), Context()));
}

int KxWideComboBox::FindItemData(std::uint64_t data) const
{
    // The search runs from the top, so of several entries with equal data the lowest index is
    // returned.
    for (int i = 0; i < GetCount(); ++i)
        if (std::uint64_t(GetItemData(i)) == data)
            return i;
    return -1;
}

int KxWideComboBox::FindItemDataPtr(const void* pointer) const
{
    return FindItemData(std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer)));
}

int KxWideComboBox::ScrollBarWidth()
{
    return ScreenInfo::Current().GetSystemMetrics(SM_CXVSCROLL);
}

int KxWideComboBox::CalcDropWidth(int extra) const
{
    const QFontMetrics metrics(GetFont());
    const int scroll = ScrollBarWidth();
    int widest = 0;
    // With texts of 80 and 120 pixels, a scroll bar of 17, extra 0 and a "0" of 7 pixels, the
    // result is 120 + 17 + 7 = 144.
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(GetLBText(i)) + scroll + extra);
    return widest + metrics.horizontalAdvance(QLatin1Char('0'));
}

void KxWideComboBox::RecalcDropWidth(int extra)
{
    // The selection is read before the width message and set again after it; -1, no selection, is
    // not set.
    const int selection = GetCurSel();
    SendMessage(CB_SETDROPPEDWIDTH, CalcDropWidth(extra));
    if (selection >= 0)
        SetCurSel(selection);
}

int KxWideComboBox::OnDropdown()
{
    // Right-aligned lists are left alone here, because OnCtlColorListBox widens them once their
    // window shows.
    if (m_bWide && !m_bRightAlign)
        RecalcDropWidth(0);
    return 0;
}

void KxWideComboBox::OnCtlColorListBox(QWidget* listWindow)
{
    if (!listWindow || !m_bWide || !m_bRightAlign)
        return;
    const int needed = CalcDropWidth(0);
    const QRect frame = listWindow->geometry();
    if (frame.width() >= needed)
        return;
    // QRect::right() is the last pixel inside, hence the + 1. A list at 100 with width 80 has
    // right() = 179; if 120 pixels are needed it moves to 60 and still ends before 180.
    listWindow->setGeometry(frame.right() + 1 - needed, frame.top(), needed, frame.height());
    listWindow->update();
}

bool KxWideComboBox::OnChar(char16_t ch)
{
    if (GetCount() > kMaxSearchEntries)
        return true;
    const std::int64_t now = Clock::Current().SecondsSinceEpoch();
    // Each key restarts the 2 seconds, so keys at seconds 10, 12 and 14 build one prefix and a key
    // at 17 begins a new one. A clock that was set back also begins a new one.
    if (now >= m_lastKeyTime && now - m_lastKeyTime <= kPrefixSeconds)
        m_typed.append(QChar(ch));
    else
        m_typed = QString(QChar(ch));
    // Time and prefix are kept even when nothing matches, so a wrong letter stays in the prefix
    // until the pause is long enough.
    m_lastKeyTime = now;

    for (int i = 0; i < GetCount(); ++i) {
        if (!GetLBText(i).startsWith(m_typed, Qt::CaseInsensitive))
            continue;
        SetCurSel(i);
        Wnd* owner = GetParent();
        // The climb ends at the first owner that is a window of its own, has no widget or has no
        // parent, so containers between the box and its dialog are passed over.
        while (owner && owner->GetWidget() && !owner->GetWidget()->isWindow() && owner->GetParent())
            owner = owner->GetParent();
        // Selecting by SetCurSel sends no CBN_SELCHANGE, so the notification is made by hand. It
        // is posted, so the owner handles it after this function has returned.
        if (owner)
            owner->PostMessage(WM_COMMAND, MakeWParam(uint(GetDlgCtrlID()), uint(CBN_SELCHANGE)),
                               GetSafeHwnd().toLParam());
        return true;
    }
    return false;
}

int KxWideComboBox::GetToolTip(QString& text, int extra)
{
    const QFontMetrics metrics(GetFont());
    const QString window = GetWindowText();
    // This is the sum CalcDropWidth forms for one entry, applied to the box's own text.
    const int needed = ScrollBarWidth() + metrics.horizontalAdvance(QLatin1Char('0')) + metrics.horizontalAdvance(window) + extra;
    if (GetWindowRect().width() >= needed)
        return 0;
    text = window;
    return 1;
}

bool KxWideComboBox::OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The notification code is in the high word of wParam. Only the opening of the list is handled
    // here; other notifications go to the base class.
    if (message == WM_COMMAND && int(HiWord(wParam)) == CBN_DROPDOWN) {
        const int answer = OnDropdown();
        if (result)
            *result = answer;
        return answer != 0;
    }
    return ComboBox::OnChildNotify(message, wParam, lParam, result);
}

bool KxWideComboBox::PreTranslateMessage(Msg& msg)
{
    // Only characters addressed to the box's own handle are searched; those for other windows take
    // the base class's path.
    if (msg.message == WM_CHAR && msg.hwnd == GetSafeHwnd())
        return OnChar(char16_t(msg.wParam));
    return ComboBox::PreTranslateMessage(msg);
}

LRESULT KxWideComboBox::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && OnChar(char16_t(wParam)))
        return 0;
    return ComboBox::WindowProc(message, wParam, lParam);
}
