// kxw::ToolTip: tools, texts and the tip shown through QToolTip.

#include "platform/KxToolTip.h"

#include "platform/KxMessages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace kxw
{
/// Watches the tool windows of TTF_SUBCLASS tools for Qt's tooltip event.
class ToolTip::Filter : public QObject
{
public:
    // The owner holds this filter in a unique_ptr, so the reference lives as long as the filter
    // does.
    explicit Filter(ToolTip& owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event's pos is in the widget's own coordinates, the same as a tool's rect. True ends
        // the event here, so the widget's own tooltip handling does not run; false lets it go on.
        return m_owner.ShowTipAt(widget, help->pos(), help->globalPos());
    }

private:
    ToolTip& m_owner;
};

ToolTip::ToolTip() : m_filter(std::make_unique<Filter>(*this))
{
}

ToolTip::~ToolTip()
{
    // QToolTip is one tip shared by the whole application and does not vanish with this object, so
    // it is taken down here.
    Pop();
}

bool ToolTip::Create(Wnd* parent, std::uint32_t)
{
    // The widget is never meant to be seen. It gives the control a handle, which AddTool requires
    // and which callback tools get as hwndFrom.
    auto* widget = new QWidget;
    widget->setGeometry(0, 0, 0, 0);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!Wnd::Create(widget, parent))
        return false;
    widget->hide();
    return true;
}

// A tool is found by the pair hwnd and uId. With toolId 0 the pair is the parent's handle and the
// window's own handle value; with toolId 7 it is the window's handle and 7. A window without a
// parent looks for a null hwnd.
const ToolTip::Tool* ToolTip::FindTool(Wnd* window, std::uintptr_t toolId) const
{
    if (!window)
        return nullptr;
    const Wnd* holder = toolId == 0 ? window->GetParent() : window;
    const Handle hwnd = holder ? holder->GetSafeHwnd() : Handle();
    const std::uintptr_t id = toolId == 0 ? window->GetSafeHwnd().value() : toolId;
    for (const std::unique_ptr<Tool>& tool : m_tools) {
        if (tool->info.hwnd == hwnd && tool->info.uId == id)
            return tool.get();
    }
    return nullptr;
}

ToolTip::Tool* ToolTip::FindTool(Wnd* window, std::uintptr_t toolId)
{
    return const_cast<Tool*>(std::as_const(*this).FindTool(window, toolId));
}

namespace
{
void SetText(const char16_t* source, QString& text, bool& callback)
{
    // The marker is an address with all bits set, not a string, so it must be recognised before
    // anything reads through the pointer.
    callback = source == LPSTR_TEXTCALLBACKW;
    text = callback || !source ? QString() : QString::fromUtf16(source);
}
} // namespace

int ToolTip::AddTool(const ToolInfo& info)
{
    if (!IsWindow())
        return 0;
    auto tool = std::make_unique<Tool>();
    tool->info = info;
    SetText(info.lpszText, tool->text, tool->callback);
    tool->info.lpszText = nullptr; // the caller's buffer is not kept
    Watch(*tool);
    // A tool with the same pair is overwritten in place, so its address stays the same and
    // m_shownTool may go on pointing to it. The unique_ptr elements give the same guarantee when
    // the vector grows.
    for (std::unique_ptr<Tool>& existing : m_tools) {
        if (existing->info.hwnd == info.hwnd && existing->info.uId == info.uId) {
            *existing = *tool;
            return 1;
        }
    }
    m_tools.push_back(std::move(tool));
    return 1;
}

void ToolTip::Watch(const Tool& tool)
{
    if (!(tool.info.uFlags & TTF_SUBCLASS))
        return;
    // A window tool is watched on its own window, a rectangle tool on the window that holds it.
    // Several tools of one window install the same filter again, which Qt still calls once per
    // event.
    const Handle window = tool.info.uFlags & TTF_IDISHWND ? Handle(tool.info.uId) : tool.info.hwnd;
    if (Wnd* wnd = window.get(); wnd && wnd->GetWidget())
        wnd->GetWidget()->installEventFilter(m_filter.get());
}

void ToolTip::UpdateTipText(const char16_t* text, Wnd* window, std::uintptr_t toolId)
{
    Tool* tool = FindTool(window, toolId);
    if (!tool)
        return;
    SetText(text, tool->text, tool->callback);
    // The widget pointer is null once the widget is deleted, and Qt may have hidden the tip by
    // itself, so both are tested before the tip is drawn again at its old place. An empty new text
    // hides it.
    if (tool == m_shownTool && m_shownWidget && QToolTip::isVisible())
        Show(*tool, m_shownWidget, m_shownRect, m_shownPos);
}

int ToolTip::SetMaxTipWidth(int width)
{
    // The new width counts from the next Show on; a tip already on screen is not laid out again.
    return std::exchange(m_maxWidth, width);
}

void ToolTip::Pop()
{
    if (m_shownTool)
        QToolTip::hideText();
    m_shownTool = nullptr;
    m_shownText.clear();
}

bool ToolTip::GetToolInfo(ToolInfo& info, QString& text, Wnd* window, std::uintptr_t toolId) const
{
    const Tool* tool = FindTool(window, toolId);
    if (!tool)
        return false;
    info = tool->info;
    // The caller's buffer was not kept, so a text tool answers null here and its text through the
    // other parameter.
    info.lpszText = tool->callback ? LPSTR_TEXTCALLBACKW : nullptr;
    text = tool->text;
    return true;
}

QString ToolTip::GetShownText() const
{
    return m_shownTool ? m_shownText : QString();
}

bool ToolTip::ShowTipAt(QWidget* widget, QPoint pos, QPoint globalPos)
{
    const Handle window = Handle::FromWidget(widget);
    // The tool added first wins where rectangles overlap. A 10 by 10 rectangle at (0, 0) contains
    // (9, 9) but not (10, 10).
    for (const std::unique_ptr<Tool>& tool : m_tools) {
        const bool windowTool = tool->info.uFlags & TTF_IDISHWND;
        if (windowTool && Handle(tool->info.uId) == window) {
            Show(*tool, widget, widget->rect(), globalPos);
            return true;
        }
        if (!windowTool && tool->info.hwnd == window && tool->info.rect.contains(pos)) {
            Show(*tool, widget, tool->info.rect, globalPos);
            return true;
        }
    }
    return false;
}

void ToolTip::Show(const Tool& tool, QWidget* widget, const QRect& rect, QPoint globalPos)
{
    const QString text = LayoutText(TextOf(tool), m_maxWidth, QFontMetrics(QToolTip::font()));
    // An empty text also takes down the tip of the tool shown before.
    if (text.isEmpty()) {
        Pop();
        return;
    }
    m_shownTool = &tool;
    m_shownWidget = widget;
    m_shownRect = rect;
    m_shownPos = globalPos;
    m_shownText = text;
    // The conversion escapes characters such as < that Qt could read as markup, and the no-wrap
    // mode keeps Qt from breaking the lines a second time. Qt hides the tip when the mouse leaves
    // rect.
    QToolTip::showText(globalPos, Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), widget, rect);
}

QString ToolTip::TextOf(const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    Wnd* window = tool.info.hwnd.get();
    if (!window)
        return QString();
    NMTTDISPINFO info;
    info.hdr.hwndFrom = GetSafeHwnd();
    info.hdr.idFrom = tool.info.uId;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uId = tool.info.uId;
    // SendMessage returns after the window has handled the notification, so the record can live on
    // the stack. A window that fills in nothing leaves the text empty, and no tip shows.
    window->SendMessage(kxm::WM_NOTIFY, static_cast<WPARAM>(tool.info.uId), reinterpret_cast<LPARAM>(&info));
    return info.text;
}

// Words are added to a line while it fits. With 7 pixels per character and a maximum of 60, "open
// the file" gives "open the" (56 pixels) and then "file", as all three words need 91.
QString ToolTip::LayoutText(const QString& text, int maxWidth, const QFontMetrics& metrics)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n"));
    const QStringList paragraphs = text.split(lineBreak);
    if (maxWidth < 0)
        return paragraphs.join(QLatin1Char(' '));
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // An empty line takes any word, even one wider than the maximum; otherwise such a word
            // would never be placed.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= maxWidth) {
                line = longer;
                continue;
            }
            lines.append(line);
            line = word;
        }
        // This also runs for an empty paragraph, so a blank line in the text stays a blank line in
        // the tip.
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace kxw
