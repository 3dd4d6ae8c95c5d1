#pragma once
// KxToolTipCtrl: the tooltip of the suite's dialogs, views and lists. The platform's tooltip control
// with four additions:
//   - a tool is added in one call, for a whole child window (AddWindowTool) or for a rectangle of a
//     window (AddRectTool);
//   - the texts are copied into a text store of 2000 characters that the control owns (texts the
//     platform control has been given are copied by it, so overwriting the store later changes no
//     tool); a text that does not fit any more is traced and the tool gets the store's first text;
//   - a text with a CR LF line break shows as a multi-line tip at most 300 pixels wide, any other
//     text as one line;
//   - UpdateTextOnDelay, called on every mouse move with the text under the cursor, replaces the text
//     of a mouse-following tip only when the mouse has left a quiet square of ±3 pixels around the
//     place of the last replacement (p - 3 inside, p + 3 outside), so the tip does not flicker
//     while the mouse rests.
//
// The usual set-up of a mouse-following tip: one rectangle tool over the owner's client area with an
// empty text and tool id 1000, then UpdateTextOnDelay with that id from the owner's mouse-move handler.
//
// Text arguments are zero-terminated wide strings, or LPSTR_TEXTCALLBACKW (string id -1 in the string-id
// forms): the tool then asks its window for the text each time (kxw::ToolTip). UI thread only.

#include "platform/KxToolTip.h"

#include <QRect>
#include <cstdint>
#include <memory>

class KxWinApp;

class KxToolTipCtrl : public kxw::ToolTip
{
public:
    /// Characters of the text store, terminators included.
    static constexpr int kStoreSize = 2000;
    /// Maximum width of a multi-line tip (pixels).
    static constexpr int kMultiLineWidth = 300;
    /// Half the side of the quiet square of UpdateTextOnDelay (pixels).
    static constexpr int kQuietRadius = 3;
    /// The tool id of the usual mouse-following tip over an owner's client area.
    static constexpr unsigned kMouseToolId = 1000;

    KxToolTipCtrl();
    ~KxToolTipCtrl() override;

    /// A tool covering the whole window (its parent holds it; none when it has no parent). The
    /// platform's add-tool result: nonzero on success.
    int AddWindowTool(kxw::Wnd* window, const char16_t* text);
    int AddWindowTool(kxw::Wnd* window, std::uint64_t stringId);
    /// A tool covering rect (client coordinates of window) with the caller's tool id.
    int AddRectTool(kxw::Wnd* window, const char16_t* text, const QRect& rect, unsigned toolId);
    int AddRectTool(kxw::Wnd* window, std::uint64_t stringId, const QRect& rect, unsigned toolId);

    /// Changes the text of an existing tool; a text with CR LF makes the tip multi-line (300 px).
    void UpdateTipText(const char16_t* text, kxw::Wnd* window, unsigned toolId);
    /// Replaces the text of the tool toolId of window once the mouse has left the quiet square: hides
    /// the tip, then (when text is not null) empties the store and sets the text.
    void UpdateTextOnDelay(const char16_t* text, kxw::Wnd* window, unsigned toolId);
    void UpdateTextOnDelay(unsigned stringId, kxw::Wnd* window, unsigned toolId);

    /// Characters of the store in use, terminators included.
    int GetTextUsed() const { return m_TextUsed; }

private:
    /// Copies text into the store: the copy, the store's first text when it does not fit, or null
    /// when the store cannot be had. The callback marker passes unchanged.
    const char16_t* AddText(const char16_t* text);
    const char16_t* AddText(std::uint64_t stringId);
    int AddTool(kxw::Wnd* window, const char16_t* text, const QRect& rect, unsigned toolId, bool windowTool);
    bool Tracing() const;

    std::unique_ptr<char16_t[]> m_pTextStore;
    int m_TextUsed = 0;
    QRect m_rcQuiet;
    kxw::Wnd* m_pDelayedWnd = nullptr;
    unsigned m_DelayedToolID = 0;
    KxWinApp* m_pApp = nullptr;
};
