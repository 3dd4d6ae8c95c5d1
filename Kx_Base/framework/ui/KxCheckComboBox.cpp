// KxCheckComboBox: state words beside the entries, ticking in the open list and on the closed box,
// the tick commands and their context menu, loading and saving ticks as list data.

#include "framework/ui/KxCheckComboBox.h"

#include "files/KxFolders.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxModalLoop.h"
#include "utilities/KxFrameworkText.h"
#include "files/KxMapData.h"
#include "utilities/KxStrings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

using namespace kxw;
using namespace kxm;

namespace
{
// Gives each combo box entry a state word with a tick bit and an enabled bit, held in an array
// parallel to the list and shown as the entry's icon. WindowProc keeps array and list in step when
// entries come and go, so entries must be changed through its messages. Input in the open list
// arrives through an event filter, input on the closed box through PreTranslateMessage and
// WindowProc; both end in SetCheck. Opening the list saves the states for Reset. Parent messages
// about ticks go out only while the list is closed.
constexpr std::uint64_t kTicked = 1;
// Added to the tick bit: 2 is enabled and unticked, 3 enabled and ticked, 1 ticked but locked.
constexpr std::uint64_t kEnabled = 2;
const QString kIdentification = QStringLiteral("Config");

// Shared by all check combo boxes: one list is open at a time.
Handle s_openBox;
// Entry where the next Shift range starts, -1 before the first click in a check column.
int s_anchor = -1;
// Tick value that a Shift range hands to its entries.
int s_rangeValue = 0;
// Set by a press beside the check column, so that the matching release reaches the list and picks
// the entry.
bool s_passButtonUp = false;

/// A check box drawn by the style, ticked or not, enabled or not.
QPixmap CheckPixmap(int size, bool ticked, bool enabled)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before the style draws on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(1, 1, size - 2, size - 2);
    option.state = (ticked ? QStyle::State_On : QStyle::State_Off) | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return pixmap;
}
} // namespace

/// The list procedure: input of the open drop-down list, handed to the box whose list it is.
class KxCheckListWatch : public QObject
{
public:
    // The view owns the watch and deletes it. The box is held by handle, not by pointer, because
    // it can go away before the view does.
    KxCheckListWatch(Handle box, QAbstractItemView* view) : QObject(view), m_box(box), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Looked up anew for every event; once the box is gone the event passes through untouched.
        auto* box = dynamic_cast<KxCheckComboBox*>(Wnd::FromHandle(m_box));
        if (!box)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return key->key() == Qt::Key_Space && box->ListChar(u' ', key->isAutoRepeat());
        }
        case QEvent::MouseMove:
            // Moves outside the viewport are swallowed, so dragging out of the list does not reach
            // the view's own handling.
            return watched == m_view->viewport()
                && !m_view->viewport()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return watched == m_view->viewport() && ButtonDown(*box, *static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return watched == m_view->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && box->ListButtonUp();
        default:
            return false;
        }
    }

private:
    bool ButtonDown(KxCheckComboBox& box, const QMouseEvent& mouse)
    {
        const QPoint pos = mouse.position().toPoint();
        if (mouse.button() == Qt::RightButton) {
            if (box.HasEnabledContextMenu())
                box.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(pos.x(), pos.y()));
            // The view still gets the right press; the box has already had its message by then.
            return false;
        }
        const QModelIndex index = m_view->indexAt(pos);
        if (mouse.button() != Qt::LeftButton || !index.isValid())
            return false;
        const QFontMetrics metrics(m_view->font());
        QRect column = m_view->visualRect(index);
        // The check column starts at the entry's left edge and is as wide as CheckColumnWidth on
        // the closed box: a font of height 15 without leading gives 21 pixels. Change both
        // together.
        column.setWidth(metrics.leading() + metrics.height() + 6);
        return box.ListButtonDown(index.row(), column.contains(pos), mouse.modifiers() & Qt::ShiftModifier);
    }

    Handle m_box;
    QAbstractItemView* m_view;
};

KxCheckComboBox::KxCheckComboBox()
{
    SetWide(0);
    // The range data is shared, so a new box clears it rather than continue a range begun in
    // another box.
    s_anchor = -1;
    s_rangeValue = 0;
}

KxCheckComboBox::~KxCheckComboBox()
{
    if (s_openBox == GetSafeHwnd())
        s_openBox = Handle();
}

bool KxCheckComboBox::Create(std::uint32_t style, const QRect& rect, Wnd* parent, unsigned id)
{
    // Both arrays exist before the base creates the window, because WindowProc gives a new entry a
    // state word only when the array is there.
    m_pStates = std::make_unique<KxUIntArray>();
    m_pSaved = std::make_unique<KxUIntArray>();
    return KxWideComboBox::Create(style | ws::CbsDropDownList | ws::CbsOwnerDrawVariable, rect, parent, id);
}

void KxCheckComboBox::ConnectWidget()
{
    KxWideComboBox::ConnectWidget();
    if (auto* combo = qobject_cast<QComboBox*>(GetWidget())) {
        const int size = CalcCheckWidth();
        // Equal to the size of the pixmaps made in SetState, so the check boxes are shown
        // unscaled.
        combo->setIconSize(QSize(size, size));
    }
}

// ---- entries and states --------------------------------------------------------------------------

int KxCheckComboBox::AddString(const QString& text)
{
    // Goes through the window message so that WindowProc adds the state word. The pointer to the
    // text has to hold only for the duration of the call.
    return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text)));
}

int KxCheckComboBox::InsertString(int index, const QString& text)
{
    return int(SendMessage(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(&text)));
}

int KxCheckComboBox::DeleteString(int index)
{
    return int(SendMessage(CB_DELETESTRING, index));
}

void KxCheckComboBox::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

std::uint64_t KxCheckComboBox::State(std::int64_t index) const
{
    // An index out of range, such as -1 for no selection, reads as 0: unticked and not enabled.
    // The two-argument SetCheck therefore ignores it.
    if (!m_pStates || index < 0 || index >= m_pStates->GetSize())
        return 0;
    return (*m_pStates)[index];
}

void KxCheckComboBox::SetState(std::int64_t index, std::uint64_t state)
{
    if (!m_pStates || index < 0 || index >= m_pStates->GetSize())
        return;
    (*m_pStates)[index] = state;
    // The icon is only the picture of the state word; code that writes the array directly leaves
    // the old picture standing.
    if (auto* combo = qobject_cast<QComboBox*>(GetWidget()); combo && index < combo->count())
        combo->setItemIcon(int(index), QIcon(CheckPixmap(CalcCheckWidth(), state & kTicked, state & kEnabled)));
}

void KxCheckComboBox::SetCheck(std::int64_t index, int check, int enable)
{
    // The open list belongs to the user, so ticks set by the program are ignored until it closes.
    if (IsListOpen())
        return;
    // The check value is added as it stands: check 1 with enable gives 1 + 2 = 3.
    const std::uint64_t state = std::uint64_t(check) + (enable ? kEnabled : 0);
    if (State(index) != state)
        SetState(index, state);
}

void KxCheckComboBox::SetCheck(std::int64_t index, int check)
{
    const std::uint64_t state = State(index);
    // A locked entry keeps its tick. For an enabled one only the tick bit changes: 3 with check 0
    // becomes 2.
    if (state & kEnabled)
        SetState(index, (state & ~kTicked) | (check ? kTicked : 0));
}

int KxCheckComboBox::GetCheck(std::int64_t index) const
{
    return int(State(index) & kTicked);
}

int KxCheckComboBox::GetEnable(std::int64_t index) const
{
    return State(index) & kEnabled ? 1 : 0;
}

void KxCheckComboBox::Reset()
{
    if (!m_pSaved)
        return;
    // Goes back to the states saved when the list was last opened, past the enabled test of
    // SetCheck. Before the first opening the saved array is empty and nothing changes.
    for (std::int64_t i = 0; i < m_pSaved->GetSize(); ++i)
        SetState(i, (*m_pSaved)[i]);
    Repaint();
}

void KxCheckComboBox::Repaint()
{
    Invalidate();
    if (m_pListBox)
        m_pListBox->update();
}

// ---- messages to the parent ------------------------------------------------------------------------

void KxCheckComboBox::SendClickMessage()
{
    if (!IsListOpen())
        NotifyParent(0);
}

void KxCheckComboBox::SendChangedMessage()
{
    // Uses the code of a closing list, so the parent can treat a tick command like a list that was
    // just closed.
    if (!IsListOpen())
        NotifyParent(CBN_CLOSEUP);
}

// ---- widths ------------------------------------------------------------------------------------------

int KxCheckComboBox::CalcCheckWidth() const
{
    const QFontMetrics metrics(GetFont());
    // Side of the square icon, one pixel more than the column that reacts to the mouse.
    return metrics.leading() + metrics.height() + 7;
}

int KxCheckComboBox::CheckColumnWidth() const
{
    const QFontMetrics metrics(GetFont());
    return metrics.leading() + metrics.height() + 6;
}

int KxCheckComboBox::GetToolTip(QString& text, int extra)
{
    return KxWideComboBox::GetToolTip(text, extra + CalcCheckWidth());
}

// ---- the list -------------------------------------------------------------------------------------

int KxCheckComboBox::OnDropdown()
{
    // Copied on every opening, so Reset undoes the changes since then and no earlier ones.
    if (m_pStates && m_pSaved)
        m_pSaved->Copy(*m_pStates);
    s_openBox = GetSafeHwnd();
    if (IsWide())
        RecalcDropWidth(CalcCheckWidth());
    return 0;
}

void KxCheckComboBox::OnCtlColorListBox(QWidget* listWindow)
{
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    // The first call with a list window installs the watch; m_pListBox then keeps later calls from
    // adding a second one, which would toggle each tick twice.
    if (!m_pListBox && listWindow && listWindow != GetWidget() && combo) {
        m_pListBox = listWindow;
        auto* watch = new KxCheckListWatch(GetSafeHwnd(), combo->view());
        // The view receives the keys and its viewport the mouse events, so the watch has to sit on
        // both.
        combo->view()->installEventFilter(watch);
        combo->view()->viewport()->installEventFilter(watch);
    }
    KxWideComboBox::OnCtlColorListBox(listWindow);
}

bool KxCheckComboBox::ListChar(char16_t ch, bool autoRepeat)
{
    // Auto-repeat is refused, so a held key toggles once.
    if (ch != u' ' || autoRepeat)
        return false;
    auto* combo = qobject_cast<QComboBox*>(GetWidget());
    // The highlighted entry counts, which in an open list may differ from the selected one;
    // without a highlight the selection is used.
    const int index = combo && combo->view()->currentIndex().isValid() ? combo->view()->currentIndex().row() : GetCurSel();
    Repaint();
    SetCheck(index, !GetCheck(index));
    SendClickMessage();
    return true;
}

bool KxCheckComboBox::ListButtonDown(int entry, bool inCheckColumn, bool shift)
{
    // Kept in a local because the parent's handler may destroy the box. The lookup after
    // NotifyParent proves that it still exists before a member is touched.
    const Handle self = GetSafeHwnd();
    Repaint();
    if (!NotifyParent(CBN_SELCHANGE) || Handle::Lookup(self) != this)
        return true;
    if (!inCheckColumn) {
        s_passButtonUp = true;
        return false;
    }
    if (shift) {
        // Without an earlier click there is no start for a range, so the press is swallowed.
        if (s_anchor == -1)
            return true;
        // Works in both directions. After a click that ticked entry 2, Shift with entry 5 ticks 2
        // to 5; locked entries in between stay as they are.
        for (int i = std::min(s_anchor, entry); i <= std::max(s_anchor, entry); ++i)
            SetCheck(i, s_rangeValue);
        // The end of this range is the start of the next, with the value this entry really has,
        // which differs from the range value if it is locked.
        s_anchor = entry;
        s_rangeValue = GetCheck(entry);
        Repaint();
        return false;
    }
    s_anchor = entry;
    // The opposite of the present tick is remembered for a following Shift range: clicking a
    // ticked entry makes the range value 0.
    s_rangeValue = !GetCheck(entry);
    SetCheck(entry, s_rangeValue);
    SendClickMessage();
    return false;
}

bool KxCheckComboBox::ListButtonUp()
{
    // A release after a press in the check column is swallowed; otherwise the combo box would take
    // it as the choice and close the list.
    if (!s_passButtonUp)
        return true;
    // Holds for one release only.
    s_passButtonUp = false;
    return false;
}

// ---- the closed box ---------------------------------------------------------------------------------

void KxCheckComboBox::InvertSelectedOnClosedBox()
{
    const int index = GetCurSel();
    SetCheck(index, !GetCheck(index));
    Repaint();
    // Sent after the state has changed, so the parent reads the new tick.
    SendClickMessage();
}

bool KxCheckComboBox::OnChar(char16_t ch)
{
    if (ch == u' ' && !IsListOpen() && GetCurSel() >= 0) {
        InvertSelectedOnClosedBox();
        return true;
    }
    return KxWideComboBox::OnChar(ch);
}

bool KxCheckComboBox::OnLButtonDownClosed(QPoint client)
{
    // Without a selection there is nothing to toggle, and false leaves the click to the normal
    // handling.
    if (IsListOpen() || GetCurSel() < 0)
        return false;
    QRect area = GetClientRect();
    area.setWidth(CheckColumnWidth());
    if (!area.contains(client))
        return false;
    // The focus is taken first, so the box already has it when the parent hears of the click.
    if (Wnd::GetFocus() != this)
        SetFocus();
    InvertSelectedOnClosedBox();
    return true;
}

unsigned KxCheckComboBox::ShortcutCommand(int vk, bool control, bool shift)
{
    // Tested before the modifier check below, because it is the one shortcut that needs Ctrl; 0
    // means no command.
    if (vk == 'A' && control)
        return shift ? kCmdUncheckAll : kCmdCheckAll;
    if (control || shift)
        return 0;
    switch (vk) {
    case VK_ADD: return kCmdCheckFilter;
    case VK_SUBTRACT: return kCmdUncheckFilter;
    case VK_MULTIPLY: return kCmdInvert;
    default: return 0;
    }
}

bool KxCheckComboBox::PreTranslateMessage(Msg& msg)
{
    if (msg.hwnd != GetSafeHwnd())
        return KxWideComboBox::PreTranslateMessage(msg);
    const KeyState& keys = KeyState::Instance();
    switch (msg.message) {
    case WM_KEYDOWN:
        if (const unsigned command = ShortcutCommand(int(msg.wParam), keys.IsDown(VK_CONTROL), keys.IsDown(VK_SHIFT))) {
            // Built like an accelerator, with 1 in the high word and lParam 0, which is how
            // WindowProc tells it from a control's notification.
            SendMessage(WM_COMMAND, MakeWParam(command, 1), 0);
            return true;
        }
        // Bit 30 of lParam is set when the key was already down, so repeats are consumed without
        // toggling again.
        if (msg.wParam == VK_SPACE && !IsListOpen()) {
            // No default handling (the list does not open); the character is handled here.
            if (!((msg.lParam >> 30) & 1))
                OnChar(u' ');
            return true;
        }
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnLButtonDownClosed(QPoint(XFromLParam(msg.lParam), YFromLParam(msg.lParam)));
    case WM_RBUTTONDOWN:
        // While the list is open, the right button is handled by the watch on the list.
        if (IsListOpen())
            return false;
        OnContextMenu();
        return m_bContextMenu != 0;
    default:
        return KxWideComboBox::PreTranslateMessage(msg);
    }
}

LRESULT KxCheckComboBox::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // The base goes first because it alone knows the final position, for instance in a sorted
        // list. The state word is inserted at that index, which shifts the later ones along with
        // their entries.
        const LRESULT index = KxWideComboBox::WindowProc(message, wParam, lParam);
        if (index >= 0 && m_pStates && index <= m_pStates->GetSize()) {
            m_pStates->InsertAt(index, kEnabled);
            // The word is already in the array; this call adds the icon.
            SetState(index, kEnabled);
        }
        return index;
    }
    case CB_DELETESTRING: {
        const int before = GetCount();
        const LRESULT result = KxWideComboBox::WindowProc(message, wParam, lParam);
        // The state word goes only if the list really lost an entry; otherwise all later ticks
        // would move to the wrong texts.
        if (result >= 0 && GetCount() < before && m_pStates && std::int64_t(wParam) < m_pStates->GetSize())
            m_pStates->RemoveAt(wParam);
        return result;
    }
    case CB_RESETCONTENT:
        if (m_pStates)
            m_pStates->RemoveAll();
        return KxWideComboBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (OnLButtonDownClosed(QPoint(XFromLParam(lParam), YFromLParam(lParam))))
            return 0;
        break;
    case WM_RBUTTONDOWN:
        OnContextMenu();
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && LoWord(wParam) >= kCmdCheckAll && LoWord(wParam) <= kCmdUncheckFilter) {
            // Switching the context menu off also switches off the keyboard shortcuts, which
            // arrive here as commands.
            if (!m_bContextMenu)
                return 0;
            RunCommand(LoWord(wParam));
            ReopenList();
            SetFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return KxWideComboBox::WindowProc(message, wParam, lParam);
}

void KxCheckComboBox::ReopenList()
{
    if (!IsListOpen())
        return;
    ShowDropDown(false);
    ShowDropDown(true);
}

// ---- commands ------------------------------------------------------------------------------------

void KxCheckComboBox::RunCommand(unsigned command)
{
    switch (command) {
    case kCmdCheckAll: CheckAll(1); break;
    case kCmdUncheckAll: CheckAll(0); break;
    case kCmdInvert: CheckInvert(); break;
    case kCmdCheckFilter: CheckFilter(1); break;
    case kCmdUncheckFilter: CheckFilter(0); break;
    case kCmdLoad: LoadFile(); break;
    case kCmdSave: SaveFile(); break;
    // Also takes 0, the result of a menu closed without a choice.
    default: break;
    }
}

void KxCheckComboBox::CheckAll(int check)
{
    // Goes through the two-argument SetCheck, so locked entries are left out. The parent hears
    // once, after the loop, not for each entry.
    for (int i = 0; i < GetCount(); ++i)
        SetCheck(i, check);
    Repaint();
    SendChangedMessage();
}

void KxCheckComboBox::CheckInvert()
{
    for (int i = 0; i < GetCount(); ++i)
        SetCheck(i, !GetCheck(i));
    Repaint();
    SendChangedMessage();
}

void KxCheckComboBox::CheckFilter(int check)
{
    KxMiniDialog box(Cursor::GetCursorPos(), kxframework::Text(2206, QStringLiteral("Filter (mit ?,*)")), QString(),
                     this, 0, nullptr);
    box.SetHelpID(1230);
    if (box.DoModal() == IDOK)
        CheckMatching(box.GetText(), check);
}

void KxCheckComboBox::CheckMatching(const QString& pattern, int check)
{
    // An empty pattern changes nothing and sends no message. Otherwise entries that do not match
    // keep their ticks: "A*" with check 1 adds ticks and removes none.
    if (pattern.isEmpty())
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (StrMatch(pattern, GetLBText(i), 0))
            SetCheck(i, check);
    Repaint();
    SendChangedMessage();
}

void KxCheckComboBox::OnContextMenu()
{
    if (!m_bContextMenu)
        return;
    // The open list is closed before the menu appears; SendChangedMessage would stay silent with
    // the list still open.
    if (IsListOpen())
        ShowDropDown(false);
    Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCmdCheckAll, kxframework::Text(2201, QStringLiteral("Alle auswählen\tStrg+A")));
    menu.AppendMenu(MF_STRING, kCmdUncheckAll, kxframework::Text(2202, QStringLiteral("Alle abwählen\tStrg+Groß+A")));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCmdCheckFilter, kxframework::Text(2204, QStringLiteral("Auswahl mit Filter...\t+")));
    menu.AppendMenu(MF_STRING, kCmdUncheckFilter, kxframework::Text(2205, QStringLiteral("Abwahl mit Filter...\t-")));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCmdInvert, kxframework::Text(2203, QStringLiteral("&Umkehren\t*")));
    if (m_bImEx) {
        const QString texts = kxframework::Text(2207, QStringLiteral("Konfiguration &laden...|Konfiguration &speichern..."));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kCmdLoad, StrPart(texts, 0, u'|'));
        menu.AppendMenu(MF_STRING, kCmdSave, StrPart(texts, 1, u'|'));
    }
    const QPoint at = Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
    // command runs directly from here.
    RunCommand(unsigned(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this)));
}

// ---- list data files -----------------------------------------------------------------------------

QString KxCheckComboBox::ProposedFile() const
{
    KxFolders* folders = m_pApp ? m_pApp->GetFolders() : nullptr;
    const QString folder = folders ? folders->GetCurFolder(0, 1) : QDir::currentPath() + QLatin1Char('/');
    // The name is appended without a separator, so the folder must end in one; the fallback adds
    // it.
    return folder + QStringLiteral("Config.LDX");
}

void KxCheckComboBox::Message(unsigned textId, const QString& fallback, const QString& file, const QString& extra)
{
    const QString text = kxframework::Text(textId, fallback);
    // Passes as many values as the text has %s places; only the text about the identification
    // takes two.
    if (extra.isEmpty())
        QueryBox(QStringLiteral("EditBox"), 0, 1090, 0, text, file);
    else
        QueryBox(QStringLiteral("EditBox"), 0, 1090, 0, text, file, extra);
}

namespace
{
bool AskListDataFile(FileDialogRecord::Kind kind, unsigned titleId, const QString& title, const QString& proposal,
                     QString& file)
{
    FileDialogRecord record;
    record.kind = kind;
    record.caption = kxframework::Text(titleId, title);
    record.directory = QFileInfo(proposal).absolutePath();
    record.fileName = proposal;
    record.filter = QStringLiteral("Listdaten (*.LDX)");
    const bool save = kind == FileDialogRecord::Kind::Save;
    const bool chosen = ModalLoop::FileDialog(record, [&record, save] {
        // The same field carries the proposal in and the chosen path out. The Qt calls return an
        // empty string on cancel, which then counts as not chosen.
        record.fileName = save ? QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter)
                               : QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty())
        return false;
    file = record.fileName;
    return true;
}
} // namespace

int KxCheckComboBox::SaveFile()
{
    QString file;
    if (!AskListDataFile(FileDialogRecord::Kind::Save, 2852, QStringLiteral("Listdaten speichern"), ProposedFile(), file))
        return 0;
    // One key field, the entry's text, and one value, its tick as 0 or 1. The object stays for
    // later loads and saves.
    if (!m_pListData)
        m_pListData = std::make_unique<KxMapData>(1, 1);
    for (int i = 0; i < GetCount() - 1; ++i) {
        KxStringArray key, value;
        key.Add(GetLBText(i));
        value.Add(QString::number(GetCheck(i)));
        m_pListData->SetValuesOfKey(key, value);
    }
    const int result = m_pListData->SaveToFile(file, kIdentification);
    if (result == -1)
        Message(2854, QStringLiteral("Der Zugriff auf die Datei %s wurde verweigert."), file);
    else if (result == -2)
        Message(2857, QStringLiteral("Fehler beim Schreiben auf Datei %s.\nDas Speichern wird abgebrochen."), file);
    return result < 0 ? 0 : 1;
}

int KxCheckComboBox::LoadFile()
{
    QString file;
    if (!AskListDataFile(FileDialogRecord::Kind::Open, 2851, QStringLiteral("Listdaten laden"), ProposedFile(), file))
        return 0;
    if (!m_pListData)
        m_pListData = std::make_unique<KxMapData>(1, 1);
    // Each failure returns before a tick is touched, so the list stays as it was.
    switch (m_pListData->LoadFromFile(file, kIdentification)) {
    case -1: Message(2854, QStringLiteral("Der Zugriff auf die Datei %s wurde verweigert."), file); return 0;
    case -2:
        Message(2855, QStringLiteral("Die Datei %s enthält zu wenige Schlüsselfelder.\nDas Laden wird abgebrochen."), file);
        return 0;
    case -3:
        Message(2856,
                QStringLiteral("Die Datei %s enthält nicht die benötigte Identifikation %s.\nDas Laden wird abgebrochen."),
                file, kIdentification);
        return 0;
    default: break;
    }
    const int selection = GetCurSel();
    for (int i = 0; i < GetCount() - 1; ++i) {
        KxStringArray key, value;
        key.Add(GetLBText(i));
        // Ticks are found by text, not by position, so a reordered list still loads correctly and
        // entries with equal texts get the same tick. An entry missing from the file keeps its
        // state; one that is found also becomes enabled, and a value that is no number counts as
        // 0.
        if (m_pListData->GetValuesOfKey(key, &value))
            SetCheck(i, value.IsEmpty() ? 0 : value[0].trimmed().toInt(), 1);
    }
    SetCurSel(selection);
    Repaint();
    SendChangedMessage();
    return 1;
}
