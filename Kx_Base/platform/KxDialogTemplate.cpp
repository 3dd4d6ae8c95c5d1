/*
 * Describes dialogs as plain data: chained builder calls append ControlSpec entries to one
 * DialogTemplate, and the lookup functions read that list. Every appended control passes through
 * add(), which merges the default style with the caller's options and records the group box that
 * is open at that moment. at(), tabOrder() and exStyle() change the control appended last, so they
 * belong before the next control is added. Group boxes are referred to by their index in the list,
 * so inserting, removing or reordering entries later breaks those references.
 */
#include "platform/KxDialogTemplate.h"

#include <algorithm>

namespace kxw
{
namespace
{
ControlSpec Spec(int id, Kind kind, const QString& text = QString(), const QString& className = QString())
{
    ControlSpec c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.className = className;
    return c;
}
} // namespace

// Several kinds share one window class and differ only in style bits: a check box, a radio button
// and a group box are all "Button". Custom gives an empty string, because its class name is
// carried in ControlSpec::className.
QString ClassNameOf(Kind kind)
{
    switch (kind) {
    case Kind::Static:
    case Kind::Picture: return QStringLiteral("Static");
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
    case Kind::Group: return QStringLiteral("Button");
    case Kind::Edit: return QStringLiteral("Edit");
    case Kind::Combo: return QStringLiteral("ComboBox");
    case Kind::ListBox: return QStringLiteral("ListBox");
    case Kind::Spin: return QStringLiteral("msctls_updown32");
    case Kind::Progress: return QStringLiteral("msctls_progress32");
    case Kind::Slider: return QStringLiteral("msctls_trackbar32");
    case Kind::Tab: return QStringLiteral("SysTabControl32");
    case Kind::ListView: return QStringLiteral("SysListView32");
    case Kind::Tree: return QStringLiteral("SysTreeView32");
    case Kind::DateTime: return QStringLiteral("SysDateTimePick32");
    case Kind::Link: return QStringLiteral("SysLink");
    case Kind::Custom: return {};
    }
    return {};
}

// The pointer refers into the controls vector, so appending or removing controls can invalidate
// it. An id that repeats, such as -1, finds only the first control that has it.
const ControlSpec* DialogTemplate::find(int id) const
{
    for (const ControlSpec& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

ControlSpec* DialogTemplate::find(int id)
{
    for (ControlSpec& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

int DialogTemplate::indexOf(int id) const
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].id == id)
            return int(i);
    return -1;
}

std::vector<int> DialogTemplate::tabOrder() const
{
    // Controls without a position keep the list order; each control with a position is then moved to that
    // place (ascending positions first), so ".tabOrder(0)" puts a control first.
    std::vector<int> order;
    std::vector<int> placed;
    // Any negative tabOrder counts as no position. With controls 0, 1, 2 where only control 2 has
    // position 0, order starts as 0, 1 and placed as 2; the result is 2, 0, 1.
    for (int i = 0; i < int(controls.size()); ++i)
        (controls[size_t(i)].tabOrder < 0 ? order : placed).push_back(i);
    // Ascending positions matter for the insertions below: a control inserted at a higher index
    // does not shift the ones already put in front of it.
    std::stable_sort(placed.begin(), placed.end(),
                     [this](int a, int b) { return controls[size_t(a)].tabOrder < controls[size_t(b)].tabOrder; });
    for (int i : placed) {
        // A position past the end is clamped to an append: position 10 with three entries so far
        // gives index 3.
        const size_t at = std::min(size_t(controls[size_t(i)].tabOrder), order.size());
        order.insert(order.begin() + std::ptrdiff_t(at), i);
    }
    return order;
}

bool DialogTemplate::isFullyPlaced() const
{
    if (size.isEmpty())
        return false;
    // With no controls this is true, so an empty template that has a size counts as fully placed.
    return std::all_of(controls.begin(), controls.end(), [](const ControlSpec& c) { return c.rect.has_value(); });
}

Dlg::Dlg(unsigned id, const QString& caption)
{
    m_t.id = id;
    m_t.caption = caption;
}

Dlg& Dlg::font(const QString& family, int points)
{
    m_t.fontFamily = family;
    m_t.fontPoints = points;
    return *this;
}

Dlg& Dlg::size(int widthDlu, int heightDlu)
{
    m_t.size = QSize(widthDlu, heightDlu);
    return *this;
}

// Replaces the whole style, including the default DsModalFrame and DsSetFont bits; pass them again
// to keep them.
Dlg& Dlg::style(std::uint32_t dialogStyle)
{
    m_t.style = dialogStyle;
    return *this;
}

Dlg& Dlg::add(ControlSpec spec, std::uint32_t defaults, Opt o)
{
    // Removal comes last, so a bit in both add and remove ends up cleared. A radio with the Group
    // option gets 0x50020009. Button types are numbers, not flags: adding BsRadioButton (0x4) to a
    // check box's 0x3 gives 0x7, a group box, unless the 0x3 is removed in the same Opt.
    spec.style = ((ws::Child | ws::Visible | defaults | (m_groupNext ? ws::Group : 0)) | o.add) & ~o.remove;
    // The mark left by end() is used up by one control; otherwise every later control would start
    // a group of its own.
    m_groupNext = false;
    spec.groupBox = m_openGroups.empty() ? -1 : m_openGroups.back();
    m_t.controls.push_back(std::move(spec));
    return *this;
}

Dlg& Dlg::label(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Static, text), ws::SsLeft, o);
}

Dlg& Dlg::picture(int id, std::uint32_t ssType, Opt o)
{
    return add(Spec(id, Kind::Picture), ssType, o);
}

Dlg& Dlg::button(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Button, text), ws::BsPushButton | ws::TabStop, o);
}

Dlg& Dlg::defButton(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Button, text), ws::BsDefPushButton | ws::TabStop, o);
}

Dlg& Dlg::check(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Check, text), ws::BsAutoCheckBox | ws::TabStop, o);
}

Dlg& Dlg::check3(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Check, text), ws::BsAuto3State | ws::TabStop, o);
}

Dlg& Dlg::radio(int id, const QString& text, Opt o)
{
    // The resource compiler gives only the first radio of a group WS_TABSTOP; Tab enters the group there.
    return add(Spec(id, Kind::Radio, text), ws::BsAutoRadioButton, o);
}

// The index is pushed after add(), so the box itself records the enclosing group box (or -1) and
// not itself. Controls added from here on get this box as groupBox until end().
Dlg& Dlg::group(int id, const QString& text, Opt o)
{
    add(Spec(id, Kind::Group, text), ws::BsGroupBox, o);
    m_openGroups.push_back(int(m_t.controls.size()) - 1);
    return *this;
}

// Without an open group nothing is popped, but the next control still gets WS_GROUP. In Win32 a
// radio group runs up to the next control with that bit, so this keeps later radios out of the
// closed group.
Dlg& Dlg::end()
{
    if (!m_openGroups.empty())
        m_openGroups.pop_back();
    m_groupNext = true;
    return *this;
}

Dlg& Dlg::edit(int id, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Edit, text), ws::EsAutoHScroll | ws::Border | ws::TabStop, o);
}

Dlg& Dlg::combo(int id, Opt o)
{
    return add(Spec(id, Kind::Combo), ws::CbsDropDown | ws::CbsAutoHScroll | ws::VScroll | ws::TabStop,
               o);
}

Dlg& Dlg::dropList(int id, Opt o)
{
    return add(Spec(id, Kind::Combo), ws::CbsDropDownList | ws::VScroll | ws::TabStop, o);
}

Dlg& Dlg::listBox(int id, Opt o)
{
    return add(Spec(id, Kind::ListBox), ws::Border | ws::VScroll | ws::TabStop, o);
}

// The automatic buddy is the control before it in Z order, so append the spin right after its edit
// field. It gets no tab stop of its own.
Dlg& Dlg::spin(int id, Opt o)
{
    return add(Spec(id, Kind::Spin),
               ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsAutoBuddy | ws::UdsArrowKeys, o);
}

Dlg& Dlg::progress(int id, Opt o)
{
    return add(Spec(id, Kind::Progress), ws::Border, o);
}

Dlg& Dlg::slider(int id, Opt o)
{
    return add(Spec(id, Kind::Slider), ws::TabStop, o);
}

Dlg& Dlg::tab(int id, Opt o)
{
    return add(Spec(id, Kind::Tab), ws::TabStop, o);
}

Dlg& Dlg::control(int id, Kind kind, const QString& text, Opt o)
{
    switch (kind) {
    case Kind::Static: return label(id, text, o);
    case Kind::Picture: return picture(id, ws::SsBlackFrame, o);
    case Kind::Button: return button(id, text, o);
    case Kind::Check: return check(id, text, o);
    case Kind::Radio: return radio(id, text, o);
    // Unlike group(), this does not open the box: the controls that follow are not recorded as
    // members, and no end() is needed.
    case Kind::Group: return add(Spec(id, Kind::Group, text), ws::BsGroupBox, o);
    case Kind::Edit: return edit(id, text, o);
    case Kind::Combo: return combo(id, o);
    case Kind::ListBox: return listBox(id, o);
    case Kind::Spin: return spin(id, o);
    case Kind::Progress: return progress(id, o);
    case Kind::Slider: return slider(id, o);
    case Kind::Tab: return tab(id, o);
    case Kind::ListView:
    case Kind::Tree: return add(Spec(id, kind, text), ws::Border | ws::TabStop, o);
    case Kind::DateTime:
    case Kind::Link: return add(Spec(id, kind, text), ws::TabStop, o);
    case Kind::Custom: return custom(id, QString(), text, o);
    }
    return *this;
}

Dlg& Dlg::custom(int id, const QString& className, const QString& text, Opt o)
{
    return add(Spec(id, Kind::Custom, text, className), ws::TabStop, o);
}

// Passes no default styles, so unlike the real input controls a placeholder has no tab stop unless
// the options add it.
Dlg& Dlg::placeholder(int id, Kind kind, Opt o)
{
    ControlSpec spec = Spec(id, kind, QString(), ClassNameOf(kind));
    spec.placeholder = true;
    return add(std::move(spec), 0, o);
}

// Does nothing before the first control. After end() the last control is still the last member, so
// the rectangle of a group box has to be given directly after group().
Dlg& Dlg::at(int x, int y, int widthDlu, int heightDlu)
{
    if (!m_t.controls.empty())
        m_t.controls.back().rect = QRect(x, y, widthDlu, heightDlu);
    return *this;
}

Dlg& Dlg::tabOrder(int position)
{
    if (!m_t.controls.empty())
        m_t.controls.back().tabOrder = position;
    return *this;
}

// Bits accumulate over repeated calls, whereas at() and tabOrder() replace the earlier value.
Dlg& Dlg::exStyle(std::uint32_t bits)
{
    if (!m_t.controls.empty())
        m_t.controls.back().exStyle |= bits;
    return *this;
}
} // namespace kxw
