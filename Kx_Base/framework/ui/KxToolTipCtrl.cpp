// KxToolTipCtrl: the text store, the one-call tools, multi-line tips and the delayed text update.

#include "framework/ui/KxToolTipCtrl.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxCursor.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <new>

namespace
{
const std::uint64_t kCallbackId = ~std::uint64_t(0);

std::int64_t Length(const char16_t* text)
{
    return static_cast<std::int64_t>(std::char_traits<char16_t>::length(text));
}
} // namespace

KxToolTipCtrl::KxToolTipCtrl() : m_pApp(KxWinApp::Current())
{
}

KxToolTipCtrl::~KxToolTipCtrl() = default;

bool KxToolTipCtrl::Tracing() const
{
    // The app pointer was saved at construction and may be stale by now, so it is compared with
    // the current application before GetTraceMode is called through it.
    return m_pApp && m_pApp == KxWinApp::Current() && IsKxWinApp() && m_pApp->GetTraceMode();
}

// ---- Text store -------------------------------------------------------------------------------------

const char16_t* KxToolTipCtrl::AddText(const char16_t* text)
{
    // The callback marker is not the address of a string, so it must leave here before Length
    // would read through it.
    if (text == kxw::LPSTR_TEXTCALLBACKW || !text)
        return text;
    if (!m_pTextStore) {
        // Zero-filled, so that the store's start is an empty text while nothing is stored.
        m_pTextStore.reset(new (std::nothrow) char16_t[kStoreSize]());
        if (!m_pTextStore)
            return nullptr;
    }
    // The terminator counts too. With 1990 characters in use, a text of 9 letters needs 10 and
    // fills the store exactly, while one of 10 letters no longer fits.
    const std::int64_t n = Length(text) + 1;
    if (m_TextUsed + n > kStoreSize) {
        if (Tracing())
            m_pApp->Trace(QStringLiteral("ToolTip::AddText: WARNING: Memory for ToolTipText exhausted"));
        // m_TextUsed stays unchanged here, so a shorter text can still be stored later.
        return m_pTextStore.get();
    }
    char16_t* copy = m_pTextStore.get() + m_TextUsed;
    std::copy(text, text + n, copy);
    m_TextUsed += static_cast<int>(n);
    return copy;
}

const char16_t* KxToolTipCtrl::AddText(std::uint64_t stringId)
{
    if (stringId == kCallbackId)
        return kxw::LPSTR_TEXTCALLBACKW;
    // An id beyond 32 bits cannot name a string and gives an empty text, which still takes one
    // character of the store for its terminator.
    const QString text = stringId <= 0xFFFFFFFFu ? kxw::LoadString(static_cast<unsigned>(stringId)) : QString();
    return AddText(reinterpret_cast<const char16_t*>(text.utf16()));
}

// ---- Tools ------------------------------------------------------------------------------------------

int KxToolTipCtrl::AddTool(kxw::Wnd* window, const char16_t* text, const QRect& rect, unsigned toolId,
                           bool windowTool)
{
    kxw::ToolInfo info;
    // A whole-window tool is identified by the window's own handle and held by its parent, so rect
    // and toolId are ignored. A rectangle tool is held by the window itself and identified by
    // toolId.
    if (windowTool) {
        kxw::Wnd* parent = window ? window->GetParent() : nullptr;
        info.uFlags = kxw::TTF_IDISHWND | kxw::TTF_SUBCLASS;
        info.hwnd = parent ? parent->GetSafeHwnd() : kxw::Handle();
        info.uId = window ? window->GetSafeHwnd().value() : 0;
    } else {
        info.uFlags = kxw::TTF_SUBCLASS;
        info.hwnd = window ? window->GetSafeHwnd() : kxw::Handle();
        info.uId = toolId;
        info.rect = rect;
    }
    info.lpszText = text;
    return kxw::ToolTip::AddTool(info);
}

int KxToolTipCtrl::AddWindowTool(kxw::Wnd* window, const char16_t* text)
{
    return AddTool(window, AddText(text), QRect(), 0, true);
}

int KxToolTipCtrl::AddWindowTool(kxw::Wnd* window, std::uint64_t stringId)
{
    return AddTool(window, AddText(stringId), QRect(), 0, true);
}

int KxToolTipCtrl::AddRectTool(kxw::Wnd* window, const char16_t* text, const QRect& rect, unsigned toolId)
{
    return AddTool(window, AddText(text), rect, toolId, false);
}

int KxToolTipCtrl::AddRectTool(kxw::Wnd* window, std::uint64_t stringId, const QRect& rect, unsigned toolId)
{
    return AddTool(window, AddText(stringId), rect, toolId, false);
}

// ---- Texts ------------------------------------------------------------------------------------------

void KxToolTipCtrl::UpdateTipText(const char16_t* text, kxw::Wnd* window, unsigned toolId)
{
    // The null and marker tests must come first, since Length reads the text.
    const bool multiLine = text && text != kxw::LPSTR_TEXTCALLBACKW &&
                           StrFind(text, 0, Length(text), u"\r\n", 2, 1, 0) >= 0;
    // The width limit belongs to the whole control, not to one tool. It is therefore set on every
    // call, and -1 takes back the limit that an earlier multi-line text left.
    SetMaxTipWidth(multiLine ? kMultiLineWidth : -1);
    kxw::ToolTip::UpdateTipText(text, window, toolId);
}

void KxToolTipCtrl::UpdateTextOnDelay(const char16_t* text, kxw::Wnd* window, unsigned toolId)
{
    const QPoint p = kxw::Cursor::GetCursorPos();
    // The quiet square starts as a null rectangle that contains no point, so the first call gets
    // through. After a replacement at x = 100 it spans 97 to 102: 102 is still quiet, 103 is not.
    if (m_rcQuiet.contains(p))
        return;
    // Hiding the tip and moving the square come before the null test, so a null text also hides
    // the tip and starts a new quiet square.
    Pop();
    m_pDelayedWnd = window;
    m_DelayedToolID = toolId;
    // GDI's rectangle (p - 3, p + 3): the left and top edges inside, the right and bottom outside.
    m_rcQuiet = QRect(p.x() - kQuietRadius, p.y() - kQuietRadius, 2 * kQuietRadius, 2 * kQuietRadius);
    if (!text)
        return;
    // Starting again at the front of the store keeps a long series of mouse moves from using it
    // up.
    m_TextUsed = 0;
    UpdateTipText(AddText(text), m_pDelayedWnd, m_DelayedToolID);
}

void KxToolTipCtrl::UpdateTextOnDelay(unsigned stringId, kxw::Wnd* window, unsigned toolId)
{
    // The local string keeps the characters alive until the call below has copied them.
    const QString text = kxw::LoadString(stringId);
    UpdateTextOnDelay(reinterpret_cast<const char16_t*>(text.utf16()), window, toolId);
}
