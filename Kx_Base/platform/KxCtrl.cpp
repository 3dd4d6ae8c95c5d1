/*
 * Makes Win32-style dialog controls out of Qt widgets: they answer the Windows messages of their
 * class and report user actions to the parent as WM_COMMAND or WM_NOTIFY. CreateCtrl fixes the
 * order in which widget, text, style and signals are set up. Changes made by code run under a
 * Programmatic guard, so the Qt signals they raise are not taken for user input. A parent's
 * handler may destroy the control that notified it, so code that goes on after a notification
 * first checks that the control still exists. ControlFactory picks the class for a ControlSpec.
 */
#include "platform/KxCtrl.h"

#include "platform/KxDialog.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace kxw
{
using namespace kxm;

// --- Ctrl ---------------------------------------------------------------------------------------------

Ctrl::Ctrl(Kind kind) : m_kind(kind) {}

Ctrl::~Ctrl()
{
    // Wnd's destructor destroys the window; nothing of ours needs the widget afterwards.
}

// Builds the window in a fixed order: the style is stored first because CreateWidget reads it, the
// text is set before ConnectWidget so that it raises no user notification, and showing comes last
// so that the finished control appears at once. Returns false when the control already has a
// window or no widget was made.
bool Ctrl::CreateCtrl(std::uint32_t style, const QRect& rect, Wnd* parent, int id, const QString& text)
{
    if (IsWindow()) return false;
    m_style = style;
    QWidget* widget = CreateWidget();
    if (!widget) return false;
    if (parent && parent->GetWidget())
        widget->setParent(parent->GetWidget()); // a child widget (setParent(QWidget*) drops Qt::Window)
    if (!Create(widget, parent, id)) return false;
    widget->setGeometry(DroppedListCut(rect, widget));
    {
        Programmatic quiet(*this);
        // Tells Edit::SetText to leave out the EN_UPDATE and EN_CHANGE it otherwise sends to the
        // parent.
        m_creating = true;
        SetText(text);
        m_creating = false;
    }
    ApplyStyle();
    ConnectWidget();
    widget->setEnabled(!(style & ws::Disabled));
    widget->setVisible(style & ws::Visible);
    return true;
}

// A rect 120 high with a size hint of 24 gives a box 24 high, while a rect 20 high stays 20. The
// simple style is left out because its list is always open and needs the full height.
QRect Ctrl::DroppedListCut(const QRect& rect, const QWidget* widget) const
{
    // As on the original platform, the height given to a drop-down combo box includes its open list: the box
    // itself keeps the height of its closed field.
    const bool dropDown = m_kind == Kind::Combo && (m_style & 0x3u) != ws::CbsSimple;
    if (!dropDown || rect.height() <= 0) return rect;
    QRect cut = rect;
    cut.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    return cut;
}

// Stores the new bits and brings the widget in line, returning false when nothing changed. Bits in
// add win over the same bits in remove, so removing 0xFFFF and adding a new low word replaces that
// word.
bool Ctrl::ModifyStyle(std::uint32_t remove, std::uint32_t add)
{
    const std::uint32_t old = m_style;
    m_style = (m_style & ~remove) | add;
    if (m_style == old) return false;
    if (QWidget* w = GetWidget()) {
        // The exclusive or leaves just the bits that changed, so a change elsewhere in the style
        // does not show a widget that was hidden by other means.
        if ((old ^ m_style) & ws::Visible) w->setVisible(m_style & ws::Visible);
        if ((old ^ m_style) & ws::Disabled) w->setEnabled(!(m_style & ws::Disabled));
        ApplyStyle();
    }
    return true;
}

int Ctrl::GetDlgCode() const
{
    return 0;
}

// Sends WM_COMMAND with the control id in the low word and the code in the high word. The parent's
// handler may destroy this control, so the result says whether it still exists; on false the
// caller must return without touching a member.
bool Ctrl::NotifyParent(int code)
{
    const Handle self = GetSafeHwnd();
    Wnd* parent = GetParent();
    // Without a parent nothing is sent, and the control counts as alive if it has a window.
    if (!parent || self.isNull()) return !self.isNull();
    parent->SendMessage(WM_COMMAND, MakeWParam(uint(GetDlgCtrlID()), uint(code)), self.toLParam());
    return Handle::Lookup(self) == this;
}

// The WM_NOTIFY form: returns the parent's answer, which some codes use as a veto, and reports
// through alive whether the control survived. The header goes by address, so the parent can write
// into the structure around it, as UserStep relies on for iDelta.
LRESULT Ctrl::NotifyParent(NMHDR& hdr, int code, bool* alive)
{
    const Handle self = GetSafeHwnd();
    hdr.hwndFrom = self;
    // Goes through 32 unsigned bits so that a negative id is not sign-extended on a 64-bit
    // platform: -1 becomes 0xFFFFFFFF.
    hdr.idFrom = quintptr(std::uint32_t(GetDlgCtrlID()));
    hdr.code = code;
    Wnd* parent = GetParent();
    LRESULT result = 0;
    if (parent && !self.isNull())
        result = parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hdr));
    if (alive) *alive = !self.isNull() && Handle::Lookup(self) == this;
    return result;
}

// Takes over text, enabled state and visibility without notifying the parent. Classes with more
// state override it and call this first, except ComboBox, which needs its items in place before
// the text.
void Ctrl::CopyStateFrom(Ctrl& other)
{
    {
        Programmatic quiet(*this);
        m_creating = true;
        SetText(other.GetText());
        m_creating = false;
    }
    if (QWidget* w = GetWidget()) {
        if (QWidget* o = other.GetWidget()) {
            w->setEnabled(o->isEnabled());
            // isHidden reads the widget's own flag; isVisible would also be false while just the
            // parent is hidden.
            w->setVisible(!o->isHidden());
        }
    }
}

QString Ctrl::GetText() const
{
    return m_text;
}

void Ctrl::SetText(const QString& text)
{
    m_text = text;
}

QWidget* Ctrl::FocusWidget() const
{
    return GetWidget();
}

void Ctrl::ApplyStyle() {}

void Ctrl::ConnectWidget() {}

// Texts travel as QString pointers in lParam, not as character buffers. A message-map handler gets
// WM_SETTEXT and WM_GETTEXT first and its result replaces the built-in answer, while
// WM_GETTEXTLENGTH and WM_GETDLGCODE are answered directly by the virtual methods.
LRESULT Ctrl::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result)) return result;
        if (lParam) SetText(*reinterpret_cast<const QString*>(lParam));
        return 1;
    }
    case WM_GETTEXT: {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result)) return result;
        const QString text = GetText();
        if (lParam) *reinterpret_cast<QString*>(lParam) = text;
        return text.size();
    }
    case WM_GETTEXTLENGTH:
        return GetText().size();
    case WM_GETDLGCODE:
        return GetDlgCode();
    default:
        return Wnd::WindowProc(message, wParam, lParam);
    }
}

// --- GenericCtrl ----------------------------------------------------------------------------------------

QWidget* GenericCtrl::CreateWidget()
{
    auto* frame = new QFrame;
    if (GetStyle() & ws::Border) frame->setFrameShape(QFrame::Box);
    return frame;
}

// --- Static ---------------------------------------------------------------------------------------------

namespace
{
/// "&Datei" → "Datei", "&&" → "&": what Windows shows of a label without the underline.
QString StripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single "&" is dropped, also at the end of the text, and of a pair one stays: "Save &&
        // E&xit" becomes "Save & Exit".
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}
} // namespace

QLabel* Static::label() const
{
    return qobject_cast<QLabel*>(GetWidget());
}

QWidget* Static::CreateWidget()
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The text is kept even where the label does not show it (pictures, icons, frames), so GetText
// still returns it. What is shown depends on style and buddy: without a buddy QLabel would print
// the "&" as it stands, so the marks are taken out first.
void Static::SetText(const QString& text)
{
    Ctrl::SetText(text);
    QLabel* l = label();
    if (!l) return;
    const std::uint32_t type = GetStyle() & ws::SsTypeMask;
    if (GetKind() == Kind::Picture || type == ws::SsBlackFrame || type == ws::SsEtchedHorz || type == ws::SsIcon ||
        type == ws::SsBitmap)
        return;
    if (GetStyle() & ws::SsNoPrefix)
        l->setText(text);
    else if (l->buddy())
        l->setText(text); // QLabel shows "&x" as the mnemonic of its buddy, "&&" as "&"
    else
        l->setText(StripMnemonic(text));
}

// Points the label's mnemonic at the widget that takes the focus for the buddy, then sets the text
// again because SetText treats "&" differently once a buddy is there. A null buddy removes the
// link; a label with SsNoPrefix has no mnemonic and is left alone.
void Static::SetBuddy(Wnd* buddy)
{
    QLabel* l = label();
    if (!l || (GetStyle() & ws::SsNoPrefix)) return;
    Ctrl* c = dynamic_cast<Ctrl*>(buddy);
    l->setBuddy(c ? c->FocusWidget() : buddy ? buddy->GetWidget() : nullptr);
    SetText(GetText());
}

void Static::ApplyStyle()
{
    QLabel* l = label();
    if (!l) return;
    const std::uint32_t type = GetStyle() & ws::SsTypeMask;
    Qt::Alignment h = Qt::AlignLeft;
    if (type == ws::SsCenter)
        h = Qt::AlignHCenter;
    else if (type == ws::SsRight)
        h = Qt::AlignRight;
    l->setAlignment(h | Qt::AlignTop);
    // Relies on the numeric order of the Win32 types: SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and
    // 2 and wrap their text, while the types above them do not.
    l->setWordWrap(type <= ws::SsRight);
    if (type == ws::SsBlackFrame)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    else if (type == ws::SsEtchedHorz)
        l->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    else if (GetStyle() & ws::SsSunken)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (GetStyle() & ws::Border)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
}

int Static::GetDlgCode() const
{
    return DLGC_STATIC;
}

// --- Button ---------------------------------------------------------------------------------------------

QAbstractButton* Button::button() const
{
    return qobject_cast<QAbstractButton*>(GetWidget());
}

bool Button::IsRadio() const
{
    const std::uint32_t t = GetStyle() & ws::BsTypeMask;
    return t == ws::BsRadioButton || t == ws::BsAutoRadioButton;
}

bool Button::IsCheckBox() const
{
    const std::uint32_t t = GetStyle() & ws::BsTypeMask;
    return t == ws::BsCheckBox || t == ws::BsAutoCheckBox || t == ws::Bs3State || t == ws::BsAuto3State;
}

bool Button::IsPushButton() const
{
    const std::uint32_t t = GetStyle() & ws::BsTypeMask;
    return t == ws::BsPushButton || t == ws::BsDefPushButton || t == ws::BsOwnerDraw;
}

bool Button::IsGroupBox() const
{
    return (GetStyle() & ws::BsTypeMask) == ws::BsGroupBox;
}

// The widget class follows the type bits of the style, not the Kind given to the constructor. A
// type that is neither group box, radio button nor check box becomes a push button, owner-drawn
// ones included.
QWidget* Button::CreateWidget()
{
    if (IsGroupBox()) return new QGroupBox;
    if (IsRadio()) {
        auto* r = new QRadioButton;
        r->setAutoExclusive(false); // groups are Win32's: WS_GROUP to WS_GROUP, handled here
        return r;
    }
    if (IsCheckBox()) {
        auto* c = new QCheckBox;
        const std::uint32_t t = GetStyle() & ws::BsTypeMask;
        c->setTristate(t == ws::Bs3State || t == ws::BsAuto3State);
        return c;
    }
    auto* p = new QPushButton;
    // Qt would otherwise let a focused button of a dialog become the default by itself; here
    // BsDefPushButton alone decides, through ApplyStyle.
    p->setAutoDefault(false);
    return p;
}

void Button::ApplyStyle()
{
    if (auto* p = qobject_cast<QPushButton*>(GetWidget()))
        p->setDefault((GetStyle() & ws::BsTypeMask) == ws::BsDefPushButton);
}

// clicked comes from the mouse, the keyboard and click(), but not from setChecked, so SetCheck
// does not end up in UserClicked. A group box is no QAbstractButton and gets no connection.
void Button::ConnectWidget()
{
    if (QAbstractButton* b = button())
        QObject::connect(b, &QAbstractButton::clicked, Context(), [this]() { UserClicked(); });
}

void Button::SetText(const QString& text)
{
    Ctrl::SetText(text);
    if (QAbstractButton* b = button())
        b->setText(text); // Qt and Windows agree: "&x" mnemonic, "&&" a literal "&"
    else if (auto* g = qobject_cast<QGroupBox*>(GetWidget()))
        g->setTitle(text);
}

int Button::GetCheck() const
{
    return IsCheckBox() || IsRadio() ? m_check : BST_UNCHECKED;
}

// m_check is the state that counts, and the widget is made to follow it. Indeterminate on a type
// without a third state becomes checked, any other nonzero value counts as checked, and push
// buttons and group boxes ignore the call. The parent is not notified.
void Button::SetCheck(int state)
{
    if (!IsCheckBox() && !IsRadio()) return;
    const std::uint32_t t = GetStyle() & ws::BsTypeMask;
    if (state == BST_INDETERMINATE && t != ws::Bs3State && t != ws::BsAuto3State) state = BST_CHECKED;
    m_check = state == BST_INDETERMINATE ? BST_INDETERMINATE : (state ? BST_CHECKED : BST_UNCHECKED);
    if (IsRadio()) {
        // As Windows: a radio button's WS_TABSTOP follows its check, so Tab enters a group at the checked one.
        if (m_check)
            ModifyStyle(0, ws::TabStop);
        else
            ModifyStyle(ws::TabStop, 0);
    }
    Programmatic quiet(*this);
    if (auto* c = qobject_cast<QCheckBox*>(GetWidget()))
        c->setCheckState(m_check == BST_INDETERMINATE ? Qt::PartiallyChecked : (m_check ? Qt::Checked : Qt::Unchecked));
    else if (QAbstractButton* b = button())
        b->setChecked(m_check == BST_CHECKED);
}

// Replaces the low word of the style, where Win32 keeps the button's own bits, and leaves the
// window bits above it alone.
void Button::SetButtonStyle(std::uint32_t style, bool)
{
    ModifyStyle(0xFFFF, style & 0xFFFF);
}

void Button::Click()
{
    if (QAbstractButton* b = button()) b->click(); // disabled buttons ignore it, as BM_CLICK on a disabled button
}

// Qt has already toggled the widget when this runs, yet m_check still holds the old state. So the
// next state is worked out from m_check and written back with SetCheck, which also undoes Qt's
// toggle where the owner has to set the state itself. BN_CLICKED goes out last, so the parent's
// handler reads the new states.
void Button::UserClicked()
{
    if (m_programmatic) return;
    const std::uint32_t t = GetStyle() & ws::BsTypeMask;
    if (IsCheckBox()) {
        int next = m_check;
        if (t == ws::BsAutoCheckBox)
            next = m_check ? BST_UNCHECKED : BST_CHECKED;
        else if (t == ws::BsAuto3State)
            next = (m_check + 1) % 3; // unchecked → checked → indeterminate → unchecked
        SetCheck(next);               // a non-automatic check box keeps its state (the owner sets it)
    } else if (IsRadio()) {
        if (t == ws::BsAutoRadioButton) {
            // Check this one, uncheck the other automatic radio buttons of the group, then notify.
            if (auto* dlg = dynamic_cast<Dialog*>(GetParent())) {
                // The tests keep this to other automatic radio buttons that are checked; a button
                // of the plain radio type is left to its owner.
                for (Ctrl* c : dlg->GetGroupOf(this))
                    if (auto* b = dynamic_cast<Button*>(c); b && b != this && b->IsRadio() &&
                                                            (b->GetStyle() & ws::BsTypeMask) == ws::BsAutoRadioButton &&
                                                            b->GetCheck())
                        b->SetCheck(BST_UNCHECKED);
            }
            SetCheck(BST_CHECKED);
        } else
            SetCheck(m_check);
    }
    NotifyParent(BN_CLICKED);
}

int Button::GetDlgCode() const
{
    if (IsGroupBox()) return DLGC_STATIC;
    if (IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (IsPushButton())
        return DLGC_BUTTON |
               ((GetStyle() & ws::BsTypeMask) == ws::BsDefPushButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    return DLGC_BUTTON;
}

void Button::CopyStateFrom(Ctrl& other)
{
    // The base call covers text, enabling and visibility; the check state is added only when the
    // other control is a button too.
    Ctrl::CopyStateFrom(other);
    if (auto* b = dynamic_cast<Button*>(&other)) SetCheck(b->GetCheck());
}

LRESULT Button::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return GetCheck();
    case BM_SETCHECK:
        SetCheck(int(wParam));
        return 0;
    case BM_SETSTYLE:
        SetButtonStyle(std::uint32_t(wParam), lParam != 0);
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- Edit -----------------------------------------------------------------------------------------------

QLineEdit* Edit::line() const
{
    return qobject_cast<QLineEdit*>(GetWidget());
}

QPlainTextEdit* Edit::multi() const
{
    return qobject_cast<QPlainTextEdit*>(GetWidget());
}

QWidget* Edit::CreateWidget()
{
    if (GetStyle() & ws::EsMultiLine) {
        auto* e = new QPlainTextEdit;
        // Tab moves on to the next control instead of entering a tab character.
        e->setTabChangesFocus(true);
        return e;
    }
    return new QLineEdit;
}

// Runs at creation and after each style change, so everything here must bear being repeated. With
// both alignment bits set, right wins over centre because it is tested last.
void Edit::ApplyStyle()
{
    const std::uint32_t s = GetStyle();
    Qt::Alignment a = Qt::AlignLeft;
    if (s & ws::EsCenter) a = Qt::AlignHCenter;
    if (s & ws::EsRight) a = Qt::AlignRight;
    if (QLineEdit* l = line()) {
        l->setAlignment(a | Qt::AlignVCenter);
        l->setReadOnly(s & ws::EsReadOnly);
        l->setEchoMode(s & ws::EsPassword ? QLineEdit::Password : QLineEdit::Normal);
        l->setFrame(s & ws::Border);
        // The style may have gained or lost EsNumber, which is part of the validator's pattern.
        UpdateValidator();
    } else if (QPlainTextEdit* m = multi()) {
        m->setReadOnly(s & ws::EsReadOnly);
        m->setFrameShape(s & ws::Border ? QFrame::StyledPanel : QFrame::NoFrame);
        m->setLineWrapMode(s & ws::EsAutoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

// QLineEdit's textEdited leaves out setText, but QPlainTextEdit offers textChanged, which fires
// for changes made by code as well; the m_programmatic test sorts those out.
void Edit::ConnectWidget()
{
    if (QLineEdit* l = line())
        QObject::connect(l, &QLineEdit::textEdited, Context(), [this]() { UserChanged(); });
    else if (QPlainTextEdit* m = multi())
        QObject::connect(m, &QPlainTextEdit::textChanged, Context(), [this]() {
            if (!m_programmatic) UserChanged();
        });
}

// Common end of typed input: converts the case where the style asks for it, marks the text as
// modified and notifies the parent. The conversion applies to the single-line widget.
void Edit::UserChanged()
{
    if (m_programmatic) return;
    const std::uint32_t s = GetStyle();
    if (s & (ws::EsUpperCase | ws::EsLowerCase)) {
        const QString t = GetText();
        const QString c = s & ws::EsUpperCase ? t.toUpper() : t.toLower();
        if (c != t) {
            Programmatic quiet(*this);
            if (QLineEdit* l = line()) {
                // setText moves the cursor to the end, so its place is saved and restored;
                // otherwise the next character typed in the middle of a word would land behind it.
                const int pos = l->cursorPosition();
                l->setText(c);
                l->setCursorPosition(pos);
            }
        }
    }
    // Set before the messages, so that a handler asking EM_GETMODIFY already gets 1.
    m_modified = true;
    // EN_CHANGE goes out only if the control survived the handling of EN_UPDATE.
    if (NotifyParent(EN_UPDATE)) NotifyParent(EN_CHANGE);
}

void Edit::SetText(const QString& text)
{
    Ctrl::SetText(text);
    {
        Programmatic quiet(*this);
        if (QLineEdit* l = line())
            l->setText(text);
        else if (QPlainTextEdit* m = multi())
            m->setPlainText(text);
    }
    // Text set by code counts as unmodified, so the flag stands for the user's input since the
    // last SetText.
    m_modified = false;
    if (m_creating) return;
    // Windows sends EN_UPDATE and EN_CHANGE for WM_SETTEXT as well, even with the same text.
    if (NotifyParent(EN_UPDATE)) NotifyParent(EN_CHANGE);
}

// Reads the widget, where the user's typing goes. The copy kept by Ctrl is as old as the last
// SetText and serves only while there is no widget.
QString Edit::GetText() const
{
    if (QLineEdit* l = line()) return l->text();
    if (QPlainTextEdit* m = multi()) return m->toPlainText();
    return Ctrl::GetText();
}

void Edit::SetLimitText(int maxChars)
{
    m_limit = maxChars;
    UpdateValidator();
}

// Builds one pattern from the allowed characters and their number: digits with a limit of 5 give
// "[0-9]{0,5}", digits without a limit "[0-9]*". With neither rule the validator is removed. A
// multi-line edit has no QLineEdit and returns early.
void Edit::UpdateValidator()
{
    // ES_NUMBER and EM_LIMITTEXT bind what the user types only; WM_SETTEXT passes both, as in Windows.
    // QLineEdit's maxLength would cut set texts as well, so the limit is a validator, which setText skips.
    QLineEdit* l = line();
    if (!l) return;
    const bool digits = GetStyle() & ws::EsNumber;
    // The class [\s\S] takes line breaks as well, which "." would not by default.
    QString pattern = digits ? QStringLiteral("[0-9]") : QStringLiteral("[\\s\\S]");
    pattern += m_limit > 0 ? QStringLiteral("{0,%1}").arg(m_limit) : QStringLiteral("*");
    if (!digits && m_limit <= 0) {
        delete l->validator();
        l->setValidator(nullptr);
        return;
    }
    auto* v = qobject_cast<const QRegularExpressionValidator*>(l->validator());
    // ApplyStyle comes here on each style change, so an unchanged pattern keeps its validator
    // object.
    if (v && v->regularExpression().pattern() == pattern) return;
    // QLineEdit does not delete a validator that gets replaced, so the old one is deleted here.
    delete l->validator();
    l->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), l));
}

// A negative start clears the selection and a negative end stands for the end of the text: in
// "abcdef", (2, -1) selects "cdef" and (0, -1) everything. Values beyond the text are cut to its
// length.
void Edit::SetSel(int start, int end)
{
    if (QLineEdit* l = line()) {
        const int n = int(l->text().size());
        if (start < 0) {
            l->deselect();
            return;
        }
        if (end < 0 || end > n) end = n;
        start = std::min(start, n);
        l->setSelection(start, end - start);
    } else if (QPlainTextEdit* m = multi()) {
        QTextCursor c = m->textCursor();
        const int n = int(m->toPlainText().size());
        if (start < 0) {
            c.clearSelection();
        } else {
            if (end < 0 || end > n) end = n;
            c.setPosition(std::min(start, n));
            // The first setPosition put anchor and cursor at start; this one moves just the
            // cursor, which makes the selection.
            c.setPosition(end, QTextCursor::KeepAnchor);
        }
        m->setTextCursor(c);
    }
}

// With nothing selected both values are the cursor position, and without a widget both are 0. The
// end is exclusive: "cd" selected in "abcdef" gives 2 and 4.
void Edit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (QLineEdit* l = line()) {
        if (l->hasSelectedText()) {
            start = l->selectionStart();
            end = start + int(l->selectedText().size());
        } else
            start = end = l->cursorPosition();
    } else if (QPlainTextEdit* m = multi()) {
        const QTextCursor c = m->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

// Takes the path of typed text, so the limit cuts it, a read-only edit refuses it, and the parent
// is notified.
void Edit::ReplaceSel(const QString& text)
{
    UserType(text);
}

// Puts text in at the cursor as if the user had entered it. The insert itself is quiet and
// UserChanged is called once by hand, so the parent gets one EN_UPDATE and one EN_CHANGE whatever
// signals the widget raises.
void Edit::UserType(const QString& typed)
{
    QString text = typed;
    if (m_limit > 0) {
        // Windows takes what fits the limit (a paste is cut).
        int start = 0, end = 0;
        GetSel(start, end);
        // The selection will be replaced, so its length counts as free: with a limit of 5, the
        // text "abcd" and "bc" selected, room is 5 - (4 - 2) = 3 and "wxyz" is cut to "wxy". A
        // text already over the limit gives 0, not a negative number.
        const int room = std::max(0, m_limit - (int(GetText().size()) - (end - start)));
        text = text.left(room);
    }
    if (QLineEdit* l = line()) {
        if (l->isReadOnly()) return;
        {
            Programmatic quiet(*this);
            l->insert(text); // replaces the selection
        }
        UserChanged();
    } else if (QPlainTextEdit* m = multi()) {
        if (m->isReadOnly()) return;
        {
            Programmatic quiet(*this);
            m->insertPlainText(text);
        }
        UserChanged();
    }
}

// Changes the style bit alone; ModifyStyle runs ApplyStyle, which sets the widget, so style and
// widget stay in step.
void Edit::SetReadOnly(bool readOnly)
{
    if (readOnly)
        ModifyStyle(0, ws::EsReadOnly);
    else
        ModifyStyle(ws::EsReadOnly, 0);
}

int Edit::GetLineCount() const
{
    if (QPlainTextEdit* m = multi()) return m->document()->blockCount();
    return 1;
}

int Edit::GetDlgCode() const
{
    int code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (GetStyle() & ws::EsMultiLine) code |= DLGC_WANTALLKEYS;
    return code;
}

void Edit::CopyStateFrom(Ctrl& other)
{
    Ctrl::CopyStateFrom(other);
    if (auto* e = dynamic_cast<Edit*>(&other)) {
        SetLimitText(e->GetLimitText());
        // Copied after the base call, because that runs SetText, which clears the flag.
        m_modified = e->GetModify();
    }
}

QWidget* Edit::FocusWidget() const
{
    return GetWidget();
}

LRESULT Edit::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_LIMITTEXT:
        SetLimitText(int(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit > 0 ? m_limit : 30000;
    case EM_SETSEL:
        SetSel(int(wParam), int(lParam));
        return 0;
    case EM_GETSEL: {
        int s = 0, e = 0;
        GetSel(s, e);
        return MakeLParam(s, e);
    }
    case EM_REPLACESEL:
        if (lParam) ReplaceSel(*reinterpret_cast<const QString*>(lParam));
        return 0;
    case EM_SETREADONLY:
        SetReadOnly(wParam != 0);
        return 1;
    case EM_GETMODIFY:
        return m_modified ? 1 : 0;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return GetLineCount();
    case WM_SETFOCUS: {
        // The base handling may run code that destroys this edit, so the handle is taken
        // beforehand and looked up again before the parent is notified.
        const Handle self = GetSafeHwnd();
        const LRESULT r = Ctrl::WindowProc(message, wParam, lParam);
        if (Handle::Lookup(self) == this) NotifyParent(EN_SETFOCUS);
        return r;
    }
    case WM_KILLFOCUS: {
        const Handle self = GetSafeHwnd();
        const LRESULT r = Ctrl::WindowProc(message, wParam, lParam);
        if (Handle::Lookup(self) == this) NotifyParent(EN_KILLFOCUS);
        return r;
    }
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- ComboBox -------------------------------------------------------------------------------------------

/// QComboBox that tells its control object when the list opens and closes.
class ComboWidget : public QComboBox
{
public:
    explicit ComboWidget(Handle owner) : m_owner(owner) {}
    void setOwner(Handle owner) { m_owner = owner; }
    void showPopup() override
    {
        // The parent hears of the opening before the list is shown, so items it fills in on
        // CBN_DROPDOWN are already in the list that appears.
        if (auto* c = owner()) c->PopupShown();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The list is closed first, and PopupHidden then works out how the close is to be
        // reported.
        QComboBox::hidePopup();
        if (auto* c = owner()) c->PopupHidden();
    }

private:
    // Looked up by handle at each call instead of being held as a pointer, so the widget does not
    // depend on how long the control object lives.
    ComboBox* owner() const { return dynamic_cast<ComboBox*>(Wnd::FromHandle(m_owner)); }
    Handle m_owner;
};

QComboBox* ComboBox::combo() const
{
    return qobject_cast<QComboBox*>(GetWidget());
}

QWidget* ComboBox::CreateWidget()
{
    // The control has no window yet, so the widget starts with an empty handle; ApplyStyle passes
    // the real one after Create.
    auto* c = new ComboWidget(Handle());
    const std::uint32_t type = GetStyle() & 0x3;
    c->setEditable(type == ws::CbsDropDown || type == ws::CbsSimple);
    // Qt would otherwise add typed text to the list when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(30);
    return c;
}

void ComboBox::ApplyStyle()
{
    // The cast holds because CreateWidget makes nothing but a ComboWidget.
    if (auto* c = static_cast<ComboWidget*>(combo())) c->setOwner(GetSafeHwnd());
}

void ComboBox::ConnectWidget()
{
    QComboBox* c = combo();
    if (!c) return;
    // activated is emitted for the user's picks, not for setCurrentIndex, and also when the same
    // item is picked again.
    QObject::connect(c, &QComboBox::activated, Context(), [this](int index) { PopupPicked(index); });
    if (QLineEdit* e = c->lineEdit())
        QObject::connect(e, &QLineEdit::textEdited, Context(), [this]() {
            if (m_programmatic) return;
            if (NotifyParent(CBN_EDITUPDATE)) NotifyParent(CBN_EDITCHANGE);
        });
}

// Remembers the selection at opening, so that the close can tell a real change from picking the
// same item again. A second call while the list counts as open does nothing, which keeps
// CBN_DROPDOWN to one per opening.
void ComboBox::PopupShown()
{
    if (m_dropped) return;
    m_indexAtDrop = GetCurSel();
    m_dropped = true;
    m_closing = false;
    if (!m_programmatic) NotifyParent(CBN_DROPDOWN);
}

void ComboBox::PopupHidden()
{
    if (!m_dropped) return;
    m_dropped = false;
    m_closing = true;
    // Qt hides the list before it reports a pick (activated), so the decision waits for the event loop:
    // a pick arriving in the same call stack finishes the close at once (PopupPicked).
    const Handle self = GetSafeHwnd();
    QMetaObject::invokeMethod(
        Context(),
        [self]() {
            if (auto* c = dynamic_cast<ComboBox*>(Wnd::FromHandle(self)); c && c->m_closing)
                c->FinishClose(false, false);
        },
        Qt::QueuedConnection);
}

// While m_closing is set, the pick belongs to a list that has just closed and completes that close
// now. FinishClose clears m_closing, so the call queued by PopupHidden then finds nothing left to
// do and no cancel is reported.
void ComboBox::PopupPicked(int index)
{
    if (m_programmatic) return;
    if (m_closing) {
        FinishClose(true, index != m_indexAtDrop);
        return;
    }
    // A keyboard change of a closed list: CBN_SELCHANGE only.
    NotifyParent(CBN_SELCHANGE);
}

// Sends the closing messages in order. With item 0 selected, picking item 2 gives CBN_SELENDOK,
// CBN_CLOSEUP, CBN_SELCHANGE; picking item 0 again leaves out CBN_SELCHANGE; cancelling gives
// CBN_SELENDCANCEL, CBN_CLOSEUP. The sequence stops as soon as a handler has destroyed the
// control.
void ComboBox::FinishClose(bool picked, bool changed)
{
    m_closing = false;
    if (m_programmatic) return;
    if (!NotifyParent(picked ? CBN_SELENDOK : CBN_SELENDCANCEL)) return;
    if (!NotifyParent(CBN_CLOSEUP)) return;
    if (picked && changed) NotifyParent(CBN_SELCHANGE);
}

// With the sort style the text goes before the first item that is greater, ignoring case, so equal
// texts keep the order of adding: "beta" added to "alpha", "Beta" gets index 2. The walk expects a
// sorted list, and InsertString with a chosen index does not keep one.
int ComboBox::AddString(const QString& text)
{
    QComboBox* c = combo();
    if (!c) return CB_ERR;
    int index = c->count();
    if (GetStyle() & ws::CbsSort) {
        index = 0;
        while (index < c->count() && c->itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

// A negative index appends, as does one equal to the count; with 3 items, 3 is accepted and 4
// gives CB_ERR. The new item's data starts at 0.
int ComboBox::InsertString(int index, const QString& text)
{
    QComboBox* c = combo();
    if (!c || index > c->count()) return CB_ERR;
    if (index < 0) index = c->count();
    Programmatic quiet(*this);
    // Changing the items can overwrite the text of an editable box, so it is saved here and put
    // back at the end.
    const QString edit = c->isEditable() ? c->currentText() : QString();
    const int current = c->currentIndex();
    c->insertItem(index, text, QVariant::fromValue<qint64>(0));
    // Windows keeps the selection on its item (and no item gets selected by an insert).
    if (current < 0) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(edit);
    return index;
}

int ComboBox::DeleteString(int index)
{
    QComboBox* c = combo();
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    Programmatic quiet(*this);
    const QString edit = c->isEditable() ? c->currentText() : QString();
    const bool wasCurrent = c->currentIndex() == index;
    c->removeItem(index);
    // Qt would select a neighbour when the current item goes; here no item stays selected.
    if (wasCurrent) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(edit);
    return c->count();
}

void ComboBox::ResetContent()
{
    if (QComboBox* c = combo()) {
        Programmatic quiet(*this);
        c->clear();
        if (c->isEditable()) c->setEditText(QString());
    }
}

int ComboBox::GetCount() const
{
    QComboBox* c = combo();
    return c ? c->count() : 0;
}

int ComboBox::GetCurSel() const
{
    QComboBox* c = combo();
    return c ? c->currentIndex() : CB_ERR;
}

// Selects without notifying the parent. An index out of range, -1 included, clears the selection
// and the edit text and returns CB_ERR, so that result also comes from a deliberate clearing.
int ComboBox::SetCurSel(int index)
{
    QComboBox* c = combo();
    if (!c) return CB_ERR;
    Programmatic quiet(*this);
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

QString ComboBox::GetLBText(int index) const
{
    QComboBox* c = combo();
    return c && index >= 0 && index < c->count() ? c->itemText(index) : QString();
}

int ComboBox::GetLBTextLen(int index) const
{
    QComboBox* c = combo();
    return c && index >= 0 && index < c->count() ? int(c->itemText(index).size()) : CB_ERR;
}

std::int64_t ComboBox::GetItemData(int index) const
{
    QComboBox* c = combo();
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    return c->itemData(index).value<qint64>();
}

int ComboBox::SetItemData(int index, std::int64_t data)
{
    QComboBox* c = combo();
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    c->setItemData(index, QVariant::fromValue<qint64>(data));
    return 0;
}

// Goes once round the list, beginning after startAfter and ending with it: with 3 items, -1 visits
// 0, 1, 2 and 1 visits 2, 0, 1. An empty list skips the loop, so there is no division by zero.
int ComboBox::FindString(int startAfter, const QString& prefix) const
{
    const int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        const int i = (startAfter + k + n) % n;
        if (GetLBText(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return CB_ERR;
}

// Goes round like FindString, but the whole text must match; case is ignored.
int ComboBox::FindStringExact(int startAfter, const QString& text) const
{
    const int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        const int i = (startAfter + k + n) % n;
        if (GetLBText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

int ComboBox::SelectString(int startAfter, const QString& prefix)
{
    const int i = FindString(startAfter, prefix);
    // A miss leaves the selection as it was, where SetCurSel with CB_ERR would clear it.
    if (i == CB_ERR) return CB_ERR;
    return SetCurSel(i);
}

// Opens or closes the list without notifying the parent, while m_dropped still follows through
// PopupShown and PopupHidden.
void ComboBox::ShowDropDown(bool show)
{
    QComboBox* c = combo();
    if (!c) return;
    Programmatic quiet(*this);
    if (show)
        c->showPopup();
    else
        c->hidePopup();
    // PopupHidden may have queued a call that would report a cancelled close after the quiet guard
    // is gone; with m_closing cleared it does nothing.
    m_closing = false;
}

void ComboBox::SetDroppedWidth(int pixels)
{
    if (QComboBox* c = combo()) c->view()->setMinimumWidth(pixels);
}

int ComboBox::GetDroppedWidth() const
{
    QComboBox* c = combo();
    return c ? std::max(c->width(), c->view()->minimumWidth()) : 0;
}

void ComboBox::LimitText(int maxChars)
{
    if (QComboBox* c = combo())
        if (QLineEdit* e = c->lineEdit()) e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

// An editable box takes any text. A drop list selects the matching item, loses its selection when
// none matches, and keeps it for an empty text.
void ComboBox::SetText(const QString& text)
{
    Ctrl::SetText(text);
    QComboBox* c = combo();
    if (!c) return;
    Programmatic quiet(*this);
    if (c->isEditable())
        c->setEditText(text);
    else if (!text.isEmpty())
        SetCurSel(FindStringExact(-1, text)); // a drop list shows the matching item, if any
}

QString ComboBox::GetText() const
{
    QComboBox* c = combo();
    if (!c) return Ctrl::GetText();
    if (c->isEditable()) return c->currentText();
    return c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
}

// Plays a whole user pick: open, select, close, with the messages of a real one. The index is
// tested after CBN_DROPDOWN, so items the owner adds there count, and an index out of range ends
// as a cancel.
void ComboBox::UserSelect(int index)
{
    QComboBox* c = combo();
    if (!c || !c->isEnabled()) return;
    const Handle self = GetSafeHwnd();
    m_indexAtDrop = GetCurSel();
    // Set while CBN_DROPDOWN is handled, so that CB_GETDROPPEDSTATE answers 1 then although no
    // list is shown.
    m_dropped = true;
    if (!NotifyParent(CBN_DROPDOWN)) return;
    m_dropped = false;
    {
        Programmatic quiet(*this);
        if (index >= 0 && index < c->count()) c->setCurrentIndex(index);
    }
    if (Handle::Lookup(self) != this) return;
    FinishClose(index >= 0 && index < c->count(), index != m_indexAtDrop);
}

void ComboBox::UserCancelDropDown()
{
    if (!combo() || !combo()->isEnabled()) return;
    m_indexAtDrop = GetCurSel();
    m_dropped = true;
    if (!NotifyParent(CBN_DROPDOWN)) return;
    m_dropped = false;
    FinishClose(false, false);
}

void ComboBox::UserType(const QString& text)
{
    QComboBox* c = combo();
    if (!c || !c->isEditable() || !c->isEnabled()) return;
    {
        Programmatic quiet(*this);
        c->lineEdit()->insert(text);
    }
    if (NotifyParent(CBN_EDITUPDATE)) NotifyParent(CBN_EDITCHANGE);
}

int ComboBox::GetDlgCode() const
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (combo() && combo()->isEditable() ? DLGC_HASSETSEL : 0);
}

void ComboBox::CopyStateFrom(Ctrl& other)
{
    if (auto* o = dynamic_cast<ComboBox*>(&other)) {
        // The items come first because the base call runs SetText, which in a drop list looks for
        // the text among them.
        ResetContent();
        for (int i = 0; i < o->GetCount(); ++i) {
            InsertString(i, o->GetLBText(i));
            SetItemData(i, o->GetItemData(i));
        }
        SetCurSel(o->GetCurSel());
    }
    Ctrl::CopyStateFrom(other);
}

QWidget* ComboBox::FocusWidget() const
{
    return GetWidget();
}

// Text arguments are QString pointers and a null one gives CB_ERR, except with CB_GETLBTEXT, where
// it asks for the length alone.
LRESULT ComboBox::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
        return lParam ? AddString(*reinterpret_cast<const QString*>(lParam)) : CB_ERR;
    case CB_INSERTSTRING:
        return lParam ? InsertString(int(wParam), *reinterpret_cast<const QString*>(lParam)) : CB_ERR;
    case CB_DELETESTRING:
        return DeleteString(int(wParam));
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_SETCURSEL:
        return SetCurSel(int(wParam));
    case CB_GETLBTEXT: {
        if (int(wParam) < 0 || int(wParam) >= GetCount()) return CB_ERR;
        const QString t = GetLBText(int(wParam));
        if (lParam) *reinterpret_cast<QString*>(lParam) = t;
        return t.size();
    }
    case CB_GETLBTEXTLEN:
        return GetLBTextLen(int(wParam));
    case CB_GETITEMDATA:
        return GetItemData(int(wParam));
    case CB_SETITEMDATA:
        return SetItemData(int(wParam), std::int64_t(lParam));
    case CB_FINDSTRING:
        return lParam ? FindString(int(wParam), *reinterpret_cast<const QString*>(lParam)) : CB_ERR;
    case CB_FINDSTRINGEXACT:
        return lParam ? FindStringExact(int(wParam), *reinterpret_cast<const QString*>(lParam)) : CB_ERR;
    case CB_SELECTSTRING:
        return lParam ? SelectString(int(wParam), *reinterpret_cast<const QString*>(lParam)) : CB_ERR;
    case CB_SHOWDROPDOWN:
        ShowDropDown(wParam != 0);
        return 1;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? 1 : 0;
    case CB_SETDROPPEDWIDTH:
        SetDroppedWidth(int(wParam));
        return GetDroppedWidth();
    case CB_GETDROPPEDWIDTH:
        return GetDroppedWidth();
    case CB_LIMITTEXT:
        LimitText(int(wParam));
        return 1;
    case WM_SETFOCUS: {
        const Handle self = GetSafeHwnd();
        const LRESULT r = Ctrl::WindowProc(message, wParam, lParam);
        if (Handle::Lookup(self) == this) NotifyParent(CBN_SETFOCUS);
        return r;
    }
    case WM_KILLFOCUS: {
        const Handle self = GetSafeHwnd();
        const LRESULT r = Ctrl::WindowProc(message, wParam, lParam);
        if (Handle::Lookup(self) == this) NotifyParent(CBN_KILLFOCUS);
        return r;
    }
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- SpinCtrl -------------------------------------------------------------------------------------------

QWidget* SpinCtrl::CreateWidget()
{
    auto* w = new QWidget;
    const bool horizontal = GetStyle() & ws::UdsHorz;
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(w);
    auto* down = new QToolButton(w);
    // ConnectWidget finds the two buttons by these names, so they must agree there.
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        // A held arrow keeps emitting clicked and so runs UserStep again and again. Without a
        // focus policy the buttons leave the focus where it is, for example in the buddy's edit.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    if (horizontal) {
        layout->addWidget(down);
        layout->addWidget(up);
    } else {
        layout->addWidget(up);
        layout->addWidget(down);
    }
    return w;
}

void SpinCtrl::ConnectWidget()
{
    QWidget* w = GetWidget();
    auto* up = w->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = w->findChild<QToolButton*>(QStringLiteral("down"));
    QObject::connect(up, &QToolButton::clicked, Context(), [this]() { UserStep(+1); });
    QObject::connect(down, &QToolButton::clicked, Context(), [this]() { UserStep(-1); });
}

// Lower may be greater than upper: SetPos then sorts the bounds and UserStep turns the direction
// round. The position is not clamped here, only at the next SetPos or step.
void SpinCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void SpinCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

// Returns the position before the call, which may be a number read from the buddy. The new one is
// clamped to the range in either order of its bounds and then shown in the buddy.
int SpinCtrl::SetPos(int pos)
{
    const int old = GetPos();
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    UpdateBuddy();
    return old;
}

// With UdsSetBuddyInt the buddy's text comes first, so a typed number counts without any message:
// with m_pos 5, " 12 " gives 12 and "abc" falls back to 5. A typed number is not clamped here.
int SpinCtrl::GetPos() const
{
    if ((GetStyle() & ws::UdsSetBuddyInt) && GetBuddy()) {
        bool ok = false;
        const int v = GetBuddy()->GetWindowText().trimmed().toInt(&ok);
        if (ok) return v;
    }
    return m_pos;
}

// Links the buddy and returns the former one. Aligned right, a buddy at x 10 and 100 wide with an
// up-down 16 wide ends up 84 wide, and the up-down sits at x 94. Without an alignment style
// neither of them moves.
Wnd* SpinCtrl::SetBuddy(Wnd* buddy)
{
    Wnd* old = GetBuddy();
    // Kept as a handle and looked up at each use, so no pointer to the buddy is held between
    // calls.
    m_buddy = buddy ? buddy->GetSafeHwnd() : Handle();
    if (buddy && buddy->GetWidget() && GetWidget() && (GetStyle() & (ws::UdsAlignRight | ws::UdsAlignLeft))) {
        // As Windows: the up-down moves onto the buddy's edge, takes its height, and the buddy narrows.
        const QRect b = buddy->GetWidget()->geometry();
        const int w = GetWidget()->width();
        if (GetStyle() & ws::UdsAlignRight) {
            buddy->GetWidget()->setGeometry(b.x(), b.y(), std::max(0, b.width() - w), b.height());
            GetWidget()->setGeometry(b.x() + b.width() - w, b.y(), w, b.height());
        } else {
            buddy->GetWidget()->setGeometry(b.x() + w, b.y(), std::max(0, b.width() - w), b.height());
            GetWidget()->setGeometry(b.x(), b.y(), w, b.height());
        }
    }
    return old;
}

Wnd* SpinCtrl::GetBuddy() const
{
    return Wnd::FromHandle(m_buddy);
}

void SpinCtrl::UpdateBuddy()
{
    if (!(GetStyle() & ws::UdsSetBuddyInt)) return;
    if (Wnd* b = GetBuddy()) b->SetWindowText(QString::number(m_pos)); // no thousands separators (as UDS_NOTHOUSANDS)
}

// One click of an arrow: asks the parent with UDN_DELTAPOS, moves unless the answer is nonzero,
// then sends the scroll message pair. Three of its calls can run foreign code that destroys this
// control, so its existence is checked after each before a member is used again.
void SpinCtrl::UserStep(int direction)
{
    if (!GetWidget() || !GetWidget()->isEnabled()) return;
    const Handle self = GetSafeHwnd();
    // Wine's updown.c: the delta runs toward "upper" for the up arrow, whatever the order of the range.
    const int delta = direction * (m_upper < m_lower ? -1 : 1);
    // Starts from the number the buddy shows, which the user may have typed since the last step.
    m_pos = GetPos();
    NMUPDOWN nm;
    nm.iPos = m_pos;
    nm.iDelta = delta;
    bool alive = true;
    const LRESULT veto = NotifyParent(nm.hdr, UDN_DELTAPOS, &alive);
    if (!alive) return;
    if (!veto) {
        const int lo = std::min(m_lower, m_upper);
        const int hi = std::max(m_lower, m_upper);
        // Read after the notification because the parent may have changed iDelta, for instance to
        // step by 10.
        int next = m_pos + nm.iDelta;
        // In a range of 0 to 10, a step up from 10 gives 11, which becomes 0 with UdsWrap and 10
        // without it.
        if (next < lo || next > hi)
            next = (GetStyle() & ws::UdsWrap) ? (next < lo ? hi : lo) : std::clamp(next, lo, hi);
        if (next != m_pos) {
            m_pos = next;
            UpdateBuddy();
            // Writing its text makes a buddy edit send EN_CHANGE, and the handler may destroy this
            // control.
            if (Handle::Lookup(self) != this) return;
        }
    }
    // The scroll messages follow also after a veto or at the end of the range, then with the
    // unchanged position.
    Wnd* parent = GetParent();
    if (!parent) return;
    const uint scroll = (GetStyle() & ws::UdsHorz) ? WM_HSCROLL : WM_VSCROLL;
    parent->SendMessage(scroll, MakeWParam(uint(SB_THUMBPOSITION), uint(m_pos)), self.toLParam());
    if (Handle::Lookup(self) != this || !(parent = GetParent())) return;
    parent->SendMessage(scroll, MakeWParam(uint(SB_ENDSCROLL), uint(m_pos)), self.toLParam());
}

void SpinCtrl::CopyStateFrom(Ctrl& other)
{
    Ctrl::CopyStateFrom(other);
    if (auto* s = dynamic_cast<SpinCtrl*>(&other)) {
        s->GetRange(m_lower, m_upper);
        m_pos = s->m_pos;
        SetBuddy(s->GetBuddy());
    }
}

LRESULT SpinCtrl::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UDM_SETRANGE:
        // The high word is the lower bound and the low word the upper; qint16 restores the sign,
        // so 0xFFFF means -1.
        SetRange(qint16(HiWord(lParam)), qint16(LoWord(lParam)));
        return 0;
    case UDM_SETRANGE32:
        SetRange(int(wParam), int(lParam));
        return 0;
    case UDM_GETRANGE:
        return MakeLParam(m_upper, m_lower);
    case UDM_SETPOS:
        return SetPos(qint16(LoWord(lParam)));
    case UDM_SETPOS32:
        return SetPos(int(lParam));
    case UDM_GETPOS:
        return LoWord(GetPos());
    case UDM_GETPOS32:
        return GetPos();
    case UDM_SETBUDDY: {
        Wnd* old = SetBuddy(Wnd::FromLParam(LPARAM(wParam)));
        return old ? old->GetSafeHwnd().toLParam() : 0;
    }
    case UDM_GETBUDDY:
        return m_buddy.toLParam();
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- ProgressCtrl ---------------------------------------------------------------------------------------

QProgressBar* ProgressCtrl::bar() const
{
    return qobject_cast<QProgressBar*>(GetWidget());
}

QWidget* ProgressCtrl::CreateWidget()
{
    auto* b = new QProgressBar;
    b->setTextVisible(false);
    // Range and position set before the window exists are held in the fields and reach the bar
    // here.
    b->setRange(m_lower, m_upper);
    b->setValue(m_pos);
    if (GetStyle() & ws::PbsVertical) b->setOrientation(Qt::Vertical);
    return b;
}

// Pulls the position into the new range. The bar gets its bounds sorted, as QProgressBar expects a
// minimum and a maximum, while the fields keep the order given.
void ProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
    if (QProgressBar* b = bar()) {
        b->setRange(std::min(lower, upper), std::max(lower, upper));
        b->setValue(m_pos);
    }
}

void ProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int ProgressCtrl::SetPos(int pos)
{
    const int old = m_pos;
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (QProgressBar* b = bar()) b->setValue(m_pos);
    return old;
}

int ProgressCtrl::GetPos() const
{
    return m_pos;
}

int ProgressCtrl::OffsetPos(int delta)
{
    return SetPos(m_pos + delta);
}

int ProgressCtrl::SetStep(int step)
{
    const int old = m_step;
    m_step = step;
    return old;
}

// Returns the position before the step and carries the excess over when the end is passed: in 0 to
// 100 with a step of 10, 95 goes to 0 + 5 = 5, and with a step of -10, 5 goes to 100 - 5 = 95.
// Reaching 100 exactly stays at 100.
int ProgressCtrl::StepIt()
{
    const int old = m_pos;
    int next = m_pos + m_step;
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    if (next > hi) next = lo + (next - hi); // starts over from the beginning
    if (next < lo) next = hi - (lo - next);
    SetPos(next);
    return old;
}

void ProgressCtrl::CopyStateFrom(Ctrl& other)
{
    Ctrl::CopyStateFrom(other);
    if (auto* p = dynamic_cast<ProgressCtrl*>(&other)) {
        // The range has to come before the position, because SetPos clamps to it.
        SetRange(p->m_lower, p->m_upper);
        SetStep(p->m_step);
        SetPos(p->m_pos);
    }
}

LRESULT ProgressCtrl::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PBM_SETRANGE: {
        const LRESULT old = MakeLParam(m_lower, m_upper);
        // Here the low word is the lower bound, the reverse of UDM_SETRANGE.
        SetRange(LoWord(lParam), HiWord(lParam));
        return old;
    }
    case PBM_SETRANGE32: {
        const LRESULT old = MakeLParam(m_lower, m_upper);
        SetRange(int(wParam), int(lParam));
        return old;
    }
    case PBM_SETPOS:
        return SetPos(int(wParam));
    case PBM_GETPOS:
        return GetPos();
    case PBM_DELTAPOS:
        return OffsetPos(int(wParam));
    case PBM_SETSTEP:
        return SetStep(int(wParam));
    case PBM_STEPIT:
        return StepIt();
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- TabCtrl --------------------------------------------------------------------------------------------

namespace
{
/// The tab control's widget: a tab bar along the top of a panel.
class TabWidget : public QWidget
{
public:
    TabWidget()
    {
        bar = new QTabBar(this);
        bar->setDrawBase(true);
        bar->setExpanding(false);
        // The bar refuses the focus and the panel takes it, so that the control's own widget is
        // the focused one.
        bar->setFocusPolicy(Qt::NoFocus);
        setFocusPolicy(Qt::StrongFocus);
    }
    QTabBar* bar;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // The bar is in no layout, so it is stretched over the full width at each resize and keeps
        // its preferred height.
        bar->setGeometry(0, 0, e->size().width(), bar->sizeHint().height());
        QWidget::resizeEvent(e);
    }
};
} // namespace

QTabBar* TabCtrl::bar() const
{
    auto* w = static_cast<TabWidget*>(GetWidget());
    return w ? w->bar : nullptr;
}

QWidget* TabCtrl::CreateWidget()
{
    return new TabWidget;
}

void TabCtrl::ConnectWidget()
{
    QTabBar* b = bar();
    // m_current is the selection the control reports, and the bar only displays it. A click is
    // therefore treated as a request that TabClicked carries out or drops.
    QObject::connect(b, &QTabBar::currentChanged, Context(), [this](int index) {
        if (m_programmatic) return;
        // The bar has moved already; put it back so the owner sees the old tab during TCN_SELCHANGING.
        {
            Programmatic quiet(*this);
            bar()->setCurrentIndex(m_current);
        }
        TabClicked(index);
    });
}

// Keeps the selection on the same tab: with tab 1 selected, an insert at 0 or 1 makes m_current 2,
// while one at 2 changes nothing. An index beyond the end appends, a negative one is refused with
// -1, and the parent is not notified.
int TabCtrl::InsertItem(int index, const QString& text, std::int64_t param)
{
    QTabBar* b = bar();
    if (!b || index < 0) return -1;
    index = std::min(index, b->count());
    Programmatic quiet(*this);
    b->insertTab(index, text);
    b->setTabData(index, QVariant::fromValue<qint64>(param));
    if (m_current < 0)
        m_current = 0; // Windows selects the first tab inserted
    else if (index <= m_current)
        ++m_current;
    b->setCurrentIndex(m_current);
    return index;
}

bool TabCtrl::DeleteItem(int index)
{
    QTabBar* b = bar();
    if (!b || index < 0 || index >= b->count()) return false;
    Programmatic quiet(*this);
    b->removeTab(index);
    // The tabs behind the removed one move down by one: with tab 2 selected, deleting tab 0 makes
    // m_current 1.
    if (index < m_current)
        --m_current;
    else if (index == m_current)
        m_current = -1; // Windows leaves no selection when the selected tab goes
    if (m_current >= b->count()) m_current = b->count() - 1;
    b->setCurrentIndex(m_current);
    return true;
}

bool TabCtrl::DeleteAllItems()
{
    QTabBar* b = bar();
    if (!b) return false;
    Programmatic quiet(*this);
    while (b->count())
        b->removeTab(0);
    m_current = -1;
    return true;
}

int TabCtrl::GetItemCount() const
{
    QTabBar* b = bar();
    return b ? b->count() : 0;
}

int TabCtrl::GetCurSel() const
{
    return m_current;
}

// Switches without TCN_SELCHANGING or TCN_SELCHANGE, so a caller that shows a page for each tab
// has to change it itself. Returns the former index, or -1 for a bad one.
int TabCtrl::SetCurSel(int index)
{
    QTabBar* b = bar();
    if (!b || index < 0 || index >= b->count()) return -1;
    const int old = m_current;
    m_current = index;
    Programmatic quiet(*this);
    b->setCurrentIndex(index);
    return old;
}

QString TabCtrl::GetItemText(int index) const
{
    QTabBar* b = bar();
    return b ? b->tabText(index) : QString();
}

bool TabCtrl::SetItemText(int index, const QString& text)
{
    QTabBar* b = bar();
    if (!b || index < 0 || index >= b->count()) return false;
    b->setTabText(index, text);
    return true;
}

std::int64_t TabCtrl::GetItemData(int index) const
{
    QTabBar* b = bar();
    return b && index >= 0 && index < b->count() ? b->tabData(index).value<qint64>() : 0;
}

// The area for the page, in the tab widget's own coordinates: for a widget of 200 by 100 with a
// bar 24 high it starts at (4, 26) and is 192 by 70. A widget too small for the margins gives a
// size of 0, not a negative one.
QRect TabCtrl::GetDisplayRect() const
{
    QWidget* w = GetWidget();
    QTabBar* b = bar();
    if (!w || !b) return QRect();
    const int top = b->sizeHint().height() + 2;
    return QRect(4, top, std::max(0, w->width() - 8), std::max(0, w->height() - top - 4));
}

void TabCtrl::UserSelect(int index)
{
    if (GetWidget() && GetWidget()->isEnabled()) TabClicked(index);
}

// The parent can refuse the change by a nonzero answer to TCN_SELCHANGING, during which GetCurSel
// still gives the old tab. m_current moves before TCN_SELCHANGE, so there it gives the new one. A
// click on the selected tab sends nothing.
void TabCtrl::TabClicked(int index)
{
    QTabBar* b = bar();
    if (!b || index < 0 || index >= b->count() || index == m_current) return;
    NMHDR hdr;
    bool alive = true;
    if (NotifyParent(hdr, TCN_SELCHANGING, &alive) != 0 || !alive) return; // vetoed
    m_current = index;
    {
        Programmatic quiet(*this);
        b->setCurrentIndex(index);
    }
    NMHDR done;
    NotifyParent(done, TCN_SELCHANGE);
}

int TabCtrl::GetDlgCode() const
{
    return DLGC_WANTARROWS;
}

LRESULT TabCtrl::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TCM_GETITEMCOUNT:
        return GetItemCount();
    case TCM_GETCURSEL:
        return GetCurSel();
    case TCM_SETCURSEL:
        return SetCurSel(int(wParam));
    case TCM_DELETEITEM:
        return DeleteItem(int(wParam)) ? 1 : 0;
    case TCM_DELETEALLITEMS:
        return DeleteAllItems() ? 1 : 0;
    case TCM_INSERTITEMW:
        return lParam ? InsertItem(int(wParam), *reinterpret_cast<const QString*>(lParam)) : -1;
    case TCM_SETITEMW:
        return lParam && SetItemText(int(wParam), *reinterpret_cast<const QString*>(lParam)) ? 1 : 0;
    case TCM_GETITEMW:
        if (lParam) *reinterpret_cast<QString*>(lParam) = GetItemText(int(wParam));
        return int(wParam) >= 0 && int(wParam) < GetItemCount() ? 1 : 0;
    default:
        return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// --- ControlFactory -------------------------------------------------------------------------------------

namespace
{
// The map lives inside a function so that it is built at first use; code that registers a maker
// during static initialisation finds it ready.
std::map<Kind, ControlFactory::Maker>& KindMakers()
{
    static std::map<Kind, ControlFactory::Maker> makers;
    return makers;
}

QHash<QString, ControlFactory::Maker>& ClassMakers()
{
    static QHash<QString, ControlFactory::Maker> makers;
    return makers;
}
} // namespace

// The order decides: a placeholder is a GenericCtrl whatever has been registered, a custom control
// goes by its class name, then a maker registered for the kind comes before the built-in class. An
// unknown class name or a kind without a class of its own gives a GenericCtrl, so the built-in
// paths do not return null.
std::unique_ptr<Ctrl> ControlFactory::Make(const ControlSpec& spec)
{
    if (spec.placeholder) return std::make_unique<GenericCtrl>(spec.kind);
    if (spec.kind == Kind::Custom) {
        auto it = ClassMakers().constFind(spec.className);
        if (it != ClassMakers().constEnd()) return it.value()(spec);
        return std::make_unique<GenericCtrl>(Kind::Custom);
    }
    auto it = KindMakers().find(spec.kind);
    if (it != KindMakers().end()) return it->second(spec);
    switch (spec.kind) {
    case Kind::Static:
    case Kind::Picture:
        return std::make_unique<Static>(spec.kind);
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
    case Kind::Group:
        return std::make_unique<Button>(spec.kind);
    case Kind::Edit:
        return std::make_unique<Edit>();
    case Kind::Combo:
        return std::make_unique<ComboBox>();
    case Kind::Spin:
        return std::make_unique<SpinCtrl>();
    case Kind::Progress:
        return std::make_unique<ProgressCtrl>();
    case Kind::Tab:
        return std::make_unique<TabCtrl>();
    case Kind::ListView:
        return std::make_unique<ListViewCtrl>();
    default:
        return std::make_unique<GenericCtrl>(spec.kind);
    }
}

// A maker registered here takes the place of the built-in class and of an earlier maker for that
// kind. Kind::Custom is looked up by class name alone, so for it RegisterClass is the way in.
void ControlFactory::Register(Kind kind, Maker maker)
{
    KindMakers()[kind] = std::move(maker);
}

// The name must match spec.className exactly, case included; registering it again replaces the
// earlier maker.
void ControlFactory::RegisterClass(const QString& className, Maker maker)
{
    ClassMakers().insert(className, std::move(maker));
}
} // namespace kxw
