#pragma once
// kxw::ToolTip: the platform's tooltip control (the CToolTipCtrl role) on QToolTip.
//
// Tools are what Win32 keeps: a window tool (TTF_IDISHWND: the id is the tool window's handle, the
// tool covers that whole window) or a rectangle tool (the id is the caller's, the tool covers a
// rectangle in the client coordinates of the window `hwnd`). AddTool copies the text, so the caller's
// buffer may be overwritten afterwards without changing the tool. With TTF_SUBCLASS the control
// watches the tool window's mouse itself (an event filter): when the mouse rests over a tool (Qt's
// tooltip event), the tip shows, and it hides when the mouse leaves the tool's area. A tool whose
// text is LPSTR_TEXTCALLBACKW asks its window for the text each time it shows (WM_NOTIFY with
// TTN_GETDISPINFOW); an empty text shows no tip.
//
// Width: without a maximum tip width (-1, the default) a tip is one line, line breaks included; with
// one (SetMaxTipWidth), the tip breaks at its CR LF and LF line breaks and wraps words so that no line
// is wider than that many pixels (LayoutText).
//
// UI thread only.

#include "platform/KxMsg.h"
#include "platform/KxWnd.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFontMetrics;

namespace kxw
{
// TOOLINFO flags.
inline constexpr unsigned TTF_IDISHWND = 0x01, TTF_SUBCLASS = 0x10;
/// The text-callback marker: the tool asks its window for the text each time it shows.
inline const char16_t* const LPSTR_TEXTCALLBACKW = reinterpret_cast<const char16_t*>(~std::uintptr_t(0));
/// WM_NOTIFY code by which a callback tool asks its window for the text (TTN_GETDISPINFOW).
inline constexpr int TTN_GETDISPINFOW = -530;

/// The TOOLINFO record of one tool.
struct ToolInfo
{
    unsigned uFlags = 0;
    Handle hwnd;                         ///< the window holding the tool (null: none)
    std::uintptr_t uId = 0;              ///< the tool id; with TTF_IDISHWND the tool window's handle value
    QRect rect;                          ///< rectangle tools: client coordinates of hwnd
    const char16_t* lpszText = nullptr;  ///< zero-terminated text, LPSTR_TEXTCALLBACKW, or null (no text)
};

/// The TTN_GETDISPINFOW record: the window fills in text.
struct NMTTDISPINFO
{
    NMHDR hdr;
    std::uintptr_t uId = 0;
    QString text;
};

class ToolTip : public Wnd
{
public:
    ToolTip();
    ~ToolTip() override;

    /// Makes the control's window, owned by parent. The suite passes style 0; no TTS_ style is read.
    bool Create(Wnd* parent, std::uint32_t style = 0);

    /// TTM_ADDTOOLW: 1 when added (the control has a window), else 0. A tool of the same window and
    /// id is replaced.
    int AddTool(const ToolInfo& info);
    /// TTM_UPDATETIPTEXTW: the text of a tool; a tip that shows it changes at once. As MFC names a tool:
    /// toolId 0 is the window tool of `window` (held by its parent), otherwise the tool toolId of `window`.
    void UpdateTipText(const char16_t* text, Wnd* window, std::uintptr_t toolId);
    /// TTM_SETMAXTIPWIDTH: the previous width; -1 is no limit.
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return m_maxWidth; }
    /// TTM_POP: hides the tip at once.
    void Pop();

    /// The tool (window, id as for UpdateTipText) with its text copy in `text` (empty for a callback
    /// tool); false when there is none.
    bool GetToolInfo(ToolInfo& info, QString& text, Wnd* window, std::uintptr_t toolId) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    /// The text of the tip now shown, empty when none shows.
    QString GetShownText() const;

    /// The text as the tip shows it: one line without a maximum width (maxWidth < 0), else broken at
    /// its line breaks and wrapped at blanks to at most maxWidth pixels (a longer word stands alone).
    static QString LayoutText(const QString& text, int maxWidth, const QFontMetrics& metrics);

private:
    struct Tool
    {
        ToolInfo info;
        QString text;
        bool callback = false;
    };
    class Filter;
    friend class Filter;
    /// The tool that MFC's naming (window, toolId) refers to, or null.
    const Tool* FindTool(Wnd* window, std::uintptr_t toolId) const;
    Tool* FindTool(Wnd* window, std::uintptr_t toolId);
    void Watch(const Tool& tool);
    /// Qt's tooltip event on a watched widget: shows the tip of the tool under pos; true when a tool was there.
    bool ShowTipAt(QWidget* widget, QPoint pos, QPoint globalPos);
    void Show(const Tool& tool, QWidget* widget, const QRect& rect, QPoint globalPos);
    QString TextOf(const Tool& tool);

    std::vector<std::unique_ptr<Tool>> m_tools;
    std::unique_ptr<Filter> m_filter;
    int m_maxWidth = -1;
    // The tip now shown: its tool, where it shows and its text as laid out.
    const Tool* m_shownTool = nullptr;
    QPointer<QWidget> m_shownWidget;
    QRect m_shownRect;
    QPoint m_shownPos;
    QString m_shownText;
};
} // namespace kxw
