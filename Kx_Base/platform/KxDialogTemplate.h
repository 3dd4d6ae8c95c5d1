#pragma once
// kxw::DialogTemplate and kxw::ControlSpec: a dialog resource as data (the DIALOGEX role).
//
// A template has an id, a caption, a size and a font, and lists its controls in tab (Z) order. Every size
// and rectangle is in dialog units (DLU: 1/4 of the average character width, 1/8 of the character height of
// the dialog font; see DialogUnits). A control either has an exact DLU rectangle, because the design computes
// from it (QueryBox 1070, wait pane 1360, ...), or none, and AutoLayout gives it one.
//
// Templates are written with the fluent builder and registered per module (ResourceRegistry):
//
//     using namespace kxw::tpl;
//     KXW_REGISTER_RESOURCES(KxAlignDialog)
//     {
//         r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
//                     Dlg(2470, u"Ausrichten").font(u"Microsoft Sans Serif", 8)
//                         .group(-1, u"Ausrichtung").radio(2472, u"&Links", Group).radio(2473, u"&Mittig").end()
//                         .check(2475, u"Zu &kurze Zeilen automatisch verlängern")
//                         .placeholder(2476, Kind::Progress)
//                         .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
//     }
//
// Styles are the Win32 bits (kxw::ws), because the design tests them (GetRadioOf looks at WS_GROUP and the
// button type); the builder fills in what the resource compiler would (WS_CHILD | WS_VISIBLE, WS_TABSTOP
// for input controls, the button type).

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kxw
{
/// Win32 window and control style bits as stored in templates and returned by Ctrl::GetStyle().
namespace ws
{
constexpr std::uint32_t Child = 0x40000000, Visible = 0x10000000, Disabled = 0x08000000, Border = 0x00800000,
                        VScroll = 0x00200000, HScroll = 0x00100000, ThickFrame = 0x00040000, Group = 0x00020000,
                        TabStop = 0x00010000;
// buttons (BS_*): the low four bits are the button type
constexpr std::uint32_t BsPushButton = 0x0, BsDefPushButton = 0x1, BsCheckBox = 0x2, BsAutoCheckBox = 0x3,
                        BsRadioButton = 0x4, Bs3State = 0x5, BsAuto3State = 0x6, BsGroupBox = 0x7,
                        BsAutoRadioButton = 0x9, BsOwnerDraw = 0xB, BsTypeMask = 0xF, BsLeftText = 0x20,
                        BsMultiLine = 0x2000;
// edit (ES_*)
constexpr std::uint32_t EsLeft = 0x0, EsCenter = 0x1, EsRight = 0x2, EsMultiLine = 0x4, EsUpperCase = 0x8,
                        EsLowerCase = 0x10, EsPassword = 0x20, EsAutoVScroll = 0x40, EsAutoHScroll = 0x80,
                        EsNoHideSel = 0x100, EsReadOnly = 0x800, EsWantReturn = 0x1000, EsNumber = 0x2000;
// static (SS_*)
constexpr std::uint32_t SsLeft = 0x0, SsCenter = 0x1, SsRight = 0x2, SsIcon = 0x3, SsBlackFrame = 0x7,
                        SsBitmap = 0xE, SsEtchedHorz = 0x10, SsTypeMask = 0x1F, SsNoPrefix = 0x80, SsNotify = 0x100,
                        SsSunken = 0x1000;
// combo box (CBS_*)
constexpr std::uint32_t CbsSimple = 0x1, CbsDropDown = 0x2, CbsDropDownList = 0x3, CbsOwnerDrawFixed = 0x10,
                        CbsOwnerDrawVariable = 0x20, CbsAutoHScroll = 0x40, CbsSort = 0x100, CbsHasStrings = 0x200;
// up-down (UDS_*)
constexpr std::uint32_t UdsWrap = 0x1, UdsSetBuddyInt = 0x2, UdsAlignRight = 0x4, UdsAlignLeft = 0x8,
                        UdsAutoBuddy = 0x10, UdsArrowKeys = 0x20, UdsHorz = 0x40, UdsNoThousands = 0x80;
// progress (PBS_*)
constexpr std::uint32_t PbsSmooth = 0x1, PbsVertical = 0x4;
// dialog (DS_*)
constexpr std::uint32_t DsModalFrame = 0x80, DsSetFont = 0x40, DsCenter = 0x800, DsControl = 0x400;
} // namespace ws

/// What a control is. Placeholders keep the kind of the control that will replace them (ReplaceControl),
/// so that AutoLayout gives them a fitting size.
enum class Kind
{
    Static,      ///< text label ("STATIC")
    Picture,     ///< static picture or frame (SS_ICON, SS_BITMAP, SS_BLACKFRAME ...)
    Button,      ///< push button; the default push button has BS_DEFPUSHBUTTON
    Check,       ///< check box (BS_AUTOCHECKBOX or BS_AUTO3STATE)
    Radio,       ///< radio button (BS_AUTORADIOBUTTON)
    Group,       ///< group box (BS_GROUPBOX)
    Edit,        ///< edit field, one line or multi-line (ES_MULTILINE)
    Combo,       ///< combo box (CBS_DROPDOWN or CBS_DROPDOWNLIST)
    ListBox,     ///< list box
    Spin,        ///< up-down control ("msctls_updown32")
    Progress,    ///< progress bar ("msctls_progress32")
    Slider,      ///< track bar ("msctls_trackbar32")
    Tab,         ///< tab control ("SysTabControl32")
    ListView,    ///< report list ("SysListView32")
    Tree,        ///< tree ("SysTreeView32")
    DateTime,    ///< date/time picker ("SysDateTimePick32")
    Link,        ///< hyperlink ("SysLink")
    Custom,      ///< a window class of the suite, created by code (ControlSpec::className)
};

/// The Win32 class name that a resource script would give for the kind ("Button", "Edit", ...).
QString ClassNameOf(Kind kind);

/// One control of a template.
struct ControlSpec
{
    int id = -1;                      ///< control id; -1 (IDC_STATIC) may repeat
    Kind kind = Kind::Static;
    QString text;                     ///< window text (labels keep "&" for the mnemonic)
    std::optional<QRect> rect;        ///< DLU rectangle (x, y, width, height); none = AutoLayout
    std::uint32_t style = 0;          ///< Win32 style bits (kxw::ws)
    std::uint32_t exStyle = 0;        ///< Win32 extended style bits
    bool placeholder = false;         ///< created as a plain frame, to be replaced by code (ReplaceControl)
    QString className;                ///< for Kind::Custom (and informative for placeholders)
    int tabOrder = -1;                ///< explicit position in the tab order; -1 = follow the list
    int groupBox = -1;                ///< index (in the control list) of the group box it sits in, -1 none

    bool hasStyle(std::uint32_t bits) const { return (style & bits) == bits; }
    bool isVisible() const { return style & ws::Visible; }
    bool isDefaultButton() const
    {
        return kind == Kind::Button && (style & ws::BsTypeMask) == ws::BsDefPushButton;
    }
};

/// The dialog resource: caption, DLU size, font and controls in tab order.
struct DialogTemplate
{
    unsigned id = 0;                  ///< template number (the IDD)
    QString caption;
    QSize size;                       ///< DLU client size; empty = computed by AutoLayout
    QString fontFamily = QStringLiteral("Microsoft Sans Serif");
    int fontPoints = 8;               ///< font size in points (converted at the screen dpi)
    std::uint32_t style = ws::DsModalFrame | ws::DsSetFont;
    std::vector<ControlSpec> controls;

    /// First control with this id, or null.
    const ControlSpec* find(int id) const;
    ControlSpec* find(int id);
    /// Index of the first control with this id, -1 when there is none.
    int indexOf(int id) const;
    /// Control indices in tab order: list order, with controls that have a tabOrder moved to that position.
    std::vector<int> tabOrder() const;
    /// True when every control has a rectangle and the size is given (AutoLayout has nothing to do).
    bool isFullyPlaced() const;
};

/// Options for one control in the builder: styles to add and to remove.
struct Opt
{
    std::uint32_t add = 0;
    std::uint32_t remove = 0;
    constexpr Opt operator|(Opt other) const { return {add | other.add, remove | other.remove}; }
};

/// Builder flags, used as `.radio(2472, u"&Links", Group)`.
namespace tpl
{
constexpr Opt Group{ws::Group, 0};          ///< starts a group (radio groups, Tab group)
constexpr Opt TabStop{ws::TabStop, 0};      ///< reachable with Tab (default for input controls)
constexpr Opt NoTab{0, ws::TabStop};        ///< not reachable with Tab
constexpr Opt Disabled{ws::Disabled, 0};
constexpr Opt Hidden{0, ws::Visible};
constexpr Opt Border{ws::Border, 0};
constexpr Opt Style(std::uint32_t bits) { return {bits, 0}; }
constexpr Opt NoStyle(std::uint32_t bits) { return {0, bits}; }
using kxw::Kind;
} // namespace tpl

/// Fluent builder of a DialogTemplate. Each control function appends one control; `at(x, y, w, h)` gives
/// the last control its exact DLU rectangle.
class Dlg
{
public:
    Dlg(unsigned id, const QString& caption);
    Dlg(unsigned id, const char16_t* caption) : Dlg(id, QString::fromUtf16(caption)) {}

    Dlg& font(const QString& family, int points);
    Dlg& font(const char16_t* family, int points) { return font(QString::fromUtf16(family), points); }
    Dlg& size(int widthDlu, int heightDlu);
    Dlg& style(std::uint32_t dialogStyle);

    Dlg& label(int id, const QString& text, Opt o = {});        ///< static text (SS_LEFT)
    Dlg& picture(int id, std::uint32_t ssType = ws::SsBlackFrame, Opt o = {});
    Dlg& button(int id, const QString& text, Opt o = {});       ///< push button
    Dlg& defButton(int id, const QString& text, Opt o = {});    ///< default push button
    Dlg& check(int id, const QString& text, Opt o = {});        ///< BS_AUTOCHECKBOX
    Dlg& check3(int id, const QString& text, Opt o = {});       ///< BS_AUTO3STATE
    Dlg& radio(int id, const QString& text, Opt o = {});        ///< BS_AUTORADIOBUTTON
    Dlg& group(int id, const QString& text, Opt o = {});        ///< group box; members follow until end()
    Dlg& end();  ///< closes the innermost group(); the next control gets WS_GROUP (ends a radio group)
    Dlg& edit(int id, const QString& text = {}, Opt o = {});    ///< ES_AUTOHSCROLL, border
    Dlg& combo(int id, Opt o = {});                             ///< CBS_DROPDOWN
    Dlg& dropList(int id, Opt o = {});                          ///< CBS_DROPDOWNLIST
    Dlg& listBox(int id, Opt o = {});
    Dlg& spin(int id, Opt o = {});                              ///< up-down, buddy = the control before
    Dlg& progress(int id, Opt o = {});
    Dlg& slider(int id, Opt o = {});
    Dlg& tab(int id, Opt o = {});
    Dlg& control(int id, Kind kind, const QString& text = {}, Opt o = {});
    Dlg& custom(int id, const QString& className, const QString& text = {}, Opt o = {});
    /// A frame that code replaces with a control of `kind` (Dialog::ReplaceControl).
    Dlg& placeholder(int id, Kind kind, Opt o = {});

    // char16_t overloads, so that u"..." literals work as in the design's pattern
    Dlg& label(int id, const char16_t* t, Opt o = {}) { return label(id, QString::fromUtf16(t), o); }
    Dlg& button(int id, const char16_t* t, Opt o = {}) { return button(id, QString::fromUtf16(t), o); }
    Dlg& defButton(int id, const char16_t* t, Opt o = {}) { return defButton(id, QString::fromUtf16(t), o); }
    Dlg& check(int id, const char16_t* t, Opt o = {}) { return check(id, QString::fromUtf16(t), o); }
    Dlg& check3(int id, const char16_t* t, Opt o = {}) { return check3(id, QString::fromUtf16(t), o); }
    Dlg& radio(int id, const char16_t* t, Opt o = {}) { return radio(id, QString::fromUtf16(t), o); }
    Dlg& group(int id, const char16_t* t, Opt o = {}) { return group(id, QString::fromUtf16(t), o); }
    Dlg& edit(int id, const char16_t* t, Opt o = {}) { return edit(id, QString::fromUtf16(t), o); }

    Dlg& at(int x, int y, int widthDlu, int heightDlu);  ///< exact DLU rectangle of the last control
    Dlg& tabOrder(int position);                          ///< explicit tab position of the last control
    Dlg& exStyle(std::uint32_t bits);                     ///< extended style of the last control

    const DialogTemplate& get() const { return m_t; }
    operator DialogTemplate() const { return m_t; }
    DialogTemplate take() { return std::move(m_t); }

private:
    Dlg& add(ControlSpec spec, std::uint32_t defaults, Opt o);
    DialogTemplate m_t;
    std::vector<int> m_openGroups;
    bool m_groupNext = false;
};
} // namespace kxw
