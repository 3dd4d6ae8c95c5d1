// KxTextView: the commands of the top row and of the accelerators, the refusal of commands that cannot
// apply, the buttons' icons and tool tips, and the user-interface updates of timer 1000.

#include "framework/ui/KxTextView.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxColorDialog.h"
#include "editor/ui/KxEditCtrl.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditSetDialog.h"
#include "editor/ui/KxEditStatus.h"
#include "editor/ui/KxBkColorDialog.h"
#include "editor/ui/KxSyntaxColorDialog.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "utilities/KxFrameworkText.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

using namespace kxw;

namespace
{
// These numbers also carry positions: TopBit and IconId calculate with them, so renumbering a
// control changes its mask bit and its picture as well as its message id.
constexpr int kExportId = 1624;
constexpr int kSaveId = 1625;
constexpr int kPrintId = 1626;
constexpr int kCutId = 1627;
constexpr int kCopyId = 1628;
constexpr int kPasteId = 1629;
constexpr int kUndoId = 1630;
constexpr int kRedoId = 1631;
constexpr int kBiggerId = 1638;
constexpr int kSmallerId = 1639;
constexpr int kSetId = 1636;
constexpr int kFindId = 1633;
constexpr int kReplaceId = 1634;
constexpr int kImportId = 1623;
constexpr int kTaskMenuId = 1635;

/// The commands of the task menu (menu 1657 "Spezialaufgaben"); 0 a separator. Those that change the text are
/// greyed in a view-only view.
struct TaskEntry
{
    // Used three times over: as the menu command, as the string id of the entry's text and as the
    // case label in RunTask.
    unsigned id;
    const char16_t* text;
    // Read in two places: OnTaskButton greys the entry, and RunTask tests it again because a key
    // can start a task without the menu.
    bool changes;
};
// RunTask accepts only ids found here, so a new task needs both an entry in this table and a case
// there. 1662 has no case of its own: choosing it just closes the menu.
constexpr TaskEntry kTaskMenu[] = {
    {1648, u"&Ersetze nach Tabelle...", true}, {0, nullptr, false},
    {1653, u"Zeilen s&ortieren...", true},     {1652, u"Zeilen &filtern...", false},
    {0, nullptr, false},                       {1647, u"&Spalte schreiben...", true},
    {1649, u"&Zahlen formatieren...", true},   {1650, u"Zahlenspalte &berechnen...", true},
    {1651, u"S&tatistik...", false},           {0, nullptr, false},
    {1654, u"Binäres Zeichen...", true},       {1655, u"Er&weitertes ASCII...", true},
    {0, nullptr, false},                       {1662, u"Ende (ESC)", false},
};
// The two tasks that PreTranslateMessage starts directly, with Ctrl+W and Ctrl+Q. Both must stay
// in kTaskMenu, or RunTask ignores them.
constexpr unsigned kColumnWriteTask = 1647;
constexpr unsigned kBinaryCharTask = 1654;

/// The commands of the configuration menu (menu 1658 "Konfiguration").
constexpr unsigned kConfigSet = 1656;
// As in the task menu, each command number of this menu doubles as the string id of its text.
constexpr unsigned kConfigColor = 1659;
constexpr unsigned kConfigCharWidth = 1674;
constexpr unsigned kConfigSyntaxDefine = 1660;
constexpr unsigned kConfigSyntaxShow = 1661;
constexpr unsigned kConfigBkDefine = 1663;
constexpr unsigned kConfigBkShow = 1664;
// Editor parameter that holds the check mark of kConfigBkShow; RunConfigCommand flips it between 0
// and 1.
constexpr unsigned kBkColorShowParam = 27;
/// Editor parameter 41: every character drawn in the widest character's cell.
constexpr unsigned kMaxWidthParam = 41;

/// The editor's own commands behind the buttons.
constexpr int kEditCut = 1817;
constexpr int kEditCopy = 1814;
constexpr int kEditPaste = 1845;
constexpr int kEditUndo = 1867;
constexpr int kEditRedo = 1857;
constexpr int kEditColumnMarking = 1872;

/// The buttons of the top row with their tool tips (string id and text), left to right.
struct ButtonTip
{
    int id;
    // In every entry this is the button's id + 16, for example 1623 and 1639. String ids therefore
    // overlap the control ids in value, and the two must not be mixed up.
    unsigned stringId;
    const char16_t* text;
};
constexpr ButtonTip kButtonTips[] = {{1623, 1639, u"Datei-Import (Strg+I)"},
                                     {1624, 1640, u"Datei-Export (Strg+E)"},
                                     {1625, 1641, u"Speichern"},
                                     {1626, 1642, u"Drucken (Strg+P)"},
                                     {1627, 1643, u"Ausschneiden (Strg+X)"},
                                     {1628, 1644, u"Kopieren (Strg+C)"},
                                     {1629, 1645, u"Einfügen (Strg+V)"},
                                     {1630, 1646, u"Rückgängig (Strg+Z)"},
                                     {1631, 1647, u"Wiederherstellen (Strg+Y)"},
                                     {1632, 1648, u"Spalten-Markierung (Strg+U)"},
                                     {1633, 1649, u"Suche (Strg+F)"},
                                     {1634, 1650, u"Ersetze (Strg+H)"},
                                     {1635, 1651, u"Aufgaben (F4)"},
                                     {1636, 1652, u"Einstellungen"},
                                     {1637, 1653, u"Schriftauswahl"},
                                     {1638, 1654, u"Schrift größer"},
                                     {1639, 1655, u"Schrift kleiner"}};

/// The bit of a top-row control in the controls mask: the first control 0x1, each following one the next.
unsigned TopBit(int id)
{
    // Kopieren, id 1628, gives 1 << 5 = 0x20; Ausschneiden, id 1627, gives 0x10, one of the bits
    // in kEditOnlyControls. The id must not be below 1623: the unsigned difference would wrap and
    // the shift would be undefined.
    return 1u << unsigned(id - 1623);
}

/// The picture of a top-row button: the button's id - 2, for Big and Smal - 3; none for the font box.
unsigned IconId(int id)
{
    // The font box (1637) has no picture, so the numbers close up behind it: 1636 gives 1634, 1638
    // gives 1635 and 1639 gives 1636. For 1637 itself the result would be the picture of 1638,
    // which is why SetUpButtons leaves the font box out.
    return id >= kBiggerId ? unsigned(id - 3) : unsigned(id - 2);
}

bool ClipboardHasText()
{
    // Qt may return no data object at all, hence the null test before hasText.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}
} // namespace

// The single source of the rules: OnTimer uses it to set the button states and OnButton to refuse
// a command, so the two cannot disagree. It uses the editor and its base without testing them;
// both callers first make sure that the editor and its window exist.
bool KxTextView::CanApply(int id)
{
    KxEditCtrl* editor = GetEditCtrl();
    KxEditBase* base = editor->GetBase();
    switch (id) {
    case kExportId:
    case kPrintId:
        return base->CharsInDoc() > 0;
    case kCutId:
        return editor->CanCut() != 0;
    case kCopyId:
        return editor->CanCopy() != 0;
    case kPasteId:
        return ClipboardHasText();
    case kUndoId:
        return base->CanUndo() != 0;
    case kRedoId:
        return base->CanRedo() != 0;
    default:
        // Ids without a rule, such as save or the font size buttons, count as applicable and so
        // are never refused. Restrictions of view mode are not decided here but in OnButton and
        // RunTask.
        return true;
    }
}

void KxTextView::SetUpButtons()
{
    // The tool tip window is made once and reused by a later call. If it cannot be made, the
    // buttons get no icons either and keep their captions.
    if (!m_ToolTip.IsWindow() && !m_ToolTip.Create(this)) return;
    for (const ButtonTip& tip : kButtonTips) {
        Ctrl* control = GetDlgItem(tip.id);
        if (!control || !(m_Controls & TopBit(tip.id))) continue;
        // The font box gets a tool tip but no icon.
        if (tip.id != kFontBoxId)
            if (auto* button = qobject_cast<QAbstractButton*>(control->GetWidget()))
                if (const QIcon icon = KxCommandIcons::Icon(IconId(tip.id)); !icon.isNull()) {
                    // The caption is cleared only when there is a picture to replace it, so a
                    // button without an icon stays readable.
                    button->setIcon(icon);
                    button->setText(QString());
                }
        const QString text = kxframework::Text(tip.stringId, QString::fromUtf16(tip.text));
        m_ToolTip.AddWindowTool(control, reinterpret_cast<const char16_t*>(text.utf16()));
    }
}

int KxTextView::GetButtonState(int id) const
{
    // Answers from the recorded states, not from the control. An unknown id gives 0, which cannot
    // be told from a disabled button; for kSelId, 0 means that column marking is on.
    const int index = TopIndex(id);
    return index >= 0 ? m_ButtonState[size_t(index)] : 0;
}

void KxTextView::SetButtonState(int id, int state, int force)
{
    const int index = TopIndex(id);
    // The recorded state spares the control a call on each timer tick when nothing has changed.
    // Force 1 skips that comparison, for callers that must not rely on the record.
    if (index < 0 || (m_ButtonState[size_t(index)] == state && force != 1)) return;
    if (Ctrl* control = GetDlgItem(id)) {
        // The column marking button is never disabled here. Its state is shown as pressed or
        // released, with the sense reversed: 0 is pressed, 1 released.
        if (id != kSelId)
            control->EnableWindow(state != 0);
        else if (auto* button = qobject_cast<QAbstractButton*>(control->GetWidget())) {
            // Must come before setChecked, which Qt ignores on a button that is not checkable.
            button->setCheckable(true);
            button->setChecked(state == 0); // pressed while the column marking is on
        }
    }
    // Recorded even when the control does not exist, so GetButtonState also answers for buttons
    // that are missing from the dialog.
    m_ButtonState[size_t(index)] = state;
}

void KxTextView::Refuse(int id)
{
    // Recording 0 here lets the timer undo the refusal: once CanApply is true again, the states
    // differ and the button is enabled. This works because the seven ids that CanApply can reject
    // are the same seven that OnTimer refreshes.
    SetButtonState(id, 0, 1);
    Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxTextView::OnButton(uint id)
{
    KxEditCtrl* editor = GetEditCtrl();
    // Has to precede CanApply, which uses the editor unchecked.
    if (!editor || !editor->GetWnd()) return;
    // Tested again although the timer disables such buttons: the accelerators arrive here whatever
    // the button's state, and that state may be one timer interval old.
    if (!CanApply(int(id))) {
        Refuse(int(id));
        return;
    }
    // Cases that end with break give the focus back to the editor after the switch; those that end
    // with return leave it where the command put it.
    switch (id) {
    case kExportId:
        OnExport();
        break;
    case kSaveId:
        SaveText();
        break;
    case kPrintId:
        editor->OnFilePrint();
        break;
    case kCutId:
        RunEditorCommand(kEditCut);
        break;
    case kCopyId:
        RunEditorCommand(kEditCopy);
        break;
    case kPasteId:
        RunEditorCommand(kEditPaste);
        break;
    case kUndoId:
        RunEditorCommand(kEditUndo);
        break;
    case kRedoId:
        RunEditorCommand(kEditRedo);
        break;
    case kSelId:
        RunEditorCommand(kEditColumnMarking);
        break;
    case kBiggerId:
        editor->SetFontBigger();
        break;
    case kSmallerId:
        editor->SetFontSmaller();
        break;
    case kSetId:
        OnSetButton();
        break;
    case kImportId:
        if (!m_bViewOnly) editor->OnFileImport();
        return;
    case kTaskMenuId:
        OnTaskButton();
        return;
    case kFindId:
        KxEditFindDialogs::Toggle(*editor, KxEditFindDialogs::kFind);
        return;
    case kReplaceId:
        if (!m_bViewOnly) KxEditFindDialogs::Toggle(*editor, KxEditFindDialogs::kReplace);
        return;
    default:
        return;
    }
    // A click may have moved the focus to the button; without this the next keystrokes would not
    // reach the text.
    editor->setFocus();
}

void KxTextView::OnPrintSetup(uint id)
{
    KxEditCtrl* editor = GetEditCtrl();
    // The last valid id is 1673, which becomes configuration 8. Ids outside the range are dropped,
    // so the subtraction below cannot wrap.
    if (!editor || !editor->GetWnd() || id < kPrintSetupFirst || id > kPrintSetupFirst + 8) return;
    editor->PrintWithSetup(int(id - kPrintSetupFirst));
}

void KxTextView::RunEditorCommand(int command)
{
    // Relies on OnButton having checked the editor, and leaves setting the focus to the end of
    // OnButton.
    GetEditCtrl()->Keys().OnCommand(command);
}

void KxTextView::CreateFontBox()
{
    KxEditCtrl* editor = GetEditCtrl();
    // If the placeholder cannot be replaced, m_FontBox gets neither list nor text; OnFontBox tests
    // its window for that reason.
    if (!editor || !ReplaceControl(kFontBoxId, &m_FontBox,
                                   ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown | ws::CbsSort |
                                       ws::CbsAutoHScroll | ws::CbsHasStrings))
        return;
    m_FontBox.EnumFontFamilies();
    KxWinApp* app = KxWinApp::Current();
    if (!app) return;
    QString family;
    app->GetEditParam(1u, &family);
    m_FontBox.SetTheText(family, 0);
}

void KxTextView::CommentFontType(unsigned type)
{
    // Only the two low bits count: type 3 passes silently, 1 brings text 1901, and both 0 and 2
    // bring text 1907.
    if ((type & 3u) == 3u) return;
    const QString text =
        (type & 1u)
            ? kxframework::Text(1901, QStringLiteral("Die von Ihnen gewählte Schrift ist keine True-Type-Schrift. "
                                                     "Sie kann auf dem Drucker (sehr viel) anders erscheinen"))
            : kxframework::Text(1907, QStringLiteral("Die von Ihnen gewählte OEM-Schrift entspricht dem "
                                                     "Zeichensatz eines DOS-PCs. Bitte editieren Sie keine "
                                                     "Umlaute.\n\nTip: Verwenden Sie eine ANSI-Schrift und "
                                                     "setzen Sie die Option DOS-Text"));
    QueryBox(QStringLiteral("EditCore"), 2600, 1070, 0, text);
}

void KxTextView::OnFontBox()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !m_FontBox.IsWindow()) return;
    const QString family = m_FontBox.GetTheText();
    // The comment only informs; the chosen family is stored and applied whatever its type.
    CommentFontType(m_FontBox.GetType());
    // Stored before InitFont, which is given no font of its own in the call below.
    if (KxWinApp* app = KxWinApp::Current()) app->SetEditParam(1u, family);
    editor->InitFont(nullptr, 1, 0);
    editor->setFocus();
}

int KxTextView::OnExport()
{
    KxEditCtrl* editor = GetEditCtrl();
    // Does not ask CanApply itself; the refusal of an empty text happens in OnButton, before this
    // call.
    return editor ? editor->OnFileExport() : 0;
}

void KxTextView::OnSetButton()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return;
    // Built anew on each call, so the check marks show the settings as they are at that moment.
    Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kConfigSet, kxframework::Text(1656, QStringLiteral("&Einstellungen...")));
    menu.AppendMenu(MF_STRING, kConfigColor, kxframework::Text(1659, QStringLiteral("&Farben...")));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kConfigSyntaxDefine, kxframework::Text(1660, QStringLiteral("&Syntaxfarben definieren...")));
    menu.AppendMenu(MF_STRING, kConfigSyntaxShow, kxframework::Text(1661, QStringLiteral("&Zeige Syntaxfarben")));
    if (editor->GetBase() && editor->GetBase()->IsSyntaxColorActivated())
        menu.CheckMenuItem(kConfigSyntaxShow, MF_BYCOMMAND | MF_CHECKED);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kConfigBkDefine,
                    kxframework::Text(1663, QStringLiteral("&Hintergrundfärbung definieren...")));
    menu.AppendMenu(MF_STRING, kConfigBkShow, kxframework::Text(1664, QStringLiteral("Zeige Hinter&grundfärbung")));
    KxWinApp* app = KxWinApp::Current();
    if (app && app->GetEditParam(kBkColorShowParam)) menu.CheckMenuItem(kConfigBkShow, MF_BYCOMMAND | MF_CHECKED);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kConfigCharWidth, kxframework::Text(1674, QStringLiteral("&Maximale Zeichenbreite")));
    if (app && app->GetEditParam(kMaxWidthParam)) menu.CheckMenuItem(kConfigCharWidth, MF_BYCOMMAND | MF_CHECKED);
    // Without the button the empty rectangle has left 0 and bottom -1, so the menu opens at (-18,
    // 29). A button with left 400 and bottom 60 puts it at (382, 90).
    const QRect button = GetDlgItem(kSetId) ? GetDlgItem(kSetId)->GetWindowRect() : QRect();
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to the window.
    // A dismissed menu returns 0, which RunConfigCommand ignores in its default case.
    const int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, button.left() - 18,
                                            button.bottom() + 30, this);
    RunConfigCommand(unsigned(command));
}

void KxTextView::RunConfigCommand(unsigned command)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return;
    switch (command) {
    case kConfigSet:
        KxEditSetDialog::Run(*editor, this);
        break;
    case kConfigColor:
        KxColorDialog::Run(*editor, this);
        break;
    case kConfigSyntaxDefine:
        if (editor->GetBase()) KxSyntaxColorDialog::EditSyntaxColors(*editor->GetBase(), this);
        editor->update();
        return;
    case kConfigSyntaxShow:
        // Locks the colouring off while it shows, unlocks and shows it again otherwise.
        if (KxEditBase* base = editor->GetBase(); base && base->GetSyntaxColorMethod())
            base->LockSyntaxColor(base->IsSyntaxColorActivated());
        editor->update();
        return;
    case kConfigBkDefine:
        KxBkColorDialog::EditBkColors(editor->GetBase(), this);
        editor->update();
        return;
    case kConfigBkShow:
        // Any nonzero value counts as on and becomes 0; 0 becomes 1.
        if (KxWinApp* app = KxWinApp::Current())
            app->SetEditParam(kBkColorShowParam, app->GetEditParam(kBkColorShowParam) ? 0u : 1u);
        editor->update();
        return;
    case kConfigCharWidth:
        if (KxWinApp* app = KxWinApp::Current()) {
            app->SetEditParam(kMaxWidthParam, app->GetEditParam(kMaxWidthParam) ? 0u : 1u);
            // The colour switches need only a repaint, but this one alters the width of the
            // character cells, so the font is set up again, after the new value is stored.
            editor->InitFont(nullptr, 1, 0);
        }
        return;
    default:
        return;
    }
}

void KxTextView::OnTaskButton()
{
    Menu menu;
    menu.CreatePopupMenu();
    for (const TaskEntry& entry : kTaskMenu) {
        if (!entry.id) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        const unsigned grey = entry.changes && m_bViewOnly ? MF_GRAYED : 0u;
        menu.AppendMenu(MF_STRING | grey, entry.id, kxframework::Text(entry.id, QString::fromUtf16(entry.text)));
    }
    const QRect button = GetRectOf(kTaskMenuId);
    // The button's rectangle is relative to the view, while the menu wants screen coordinates.
    // Without a widget the menu opens at (0, 0).
    const QPoint at = GetWidget() ? GetWidget()->mapToGlobal(button.bottomLeft()) : QPoint();
    const int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
    // 0 means that the menu was dismissed.
    if (command > 0) RunTask(unsigned(command));
}

void KxTextView::RunTask(unsigned id)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !editor->GetWnd()) return;
    const auto entry = std::find_if(std::begin(kTaskMenu), std::end(kTaskMenu),
                                    [id](const TaskEntry& task) { return task.id == id; });
    // The view-only rule is repeated here because Ctrl+W and Ctrl+Q bypass the greyed menu. An id
    // of 0 would match a separator, pass this test and end in the default case without effect.
    if (entry == std::end(kTaskMenu) || (entry->changes && m_bViewOnly)) return;
    KxEditKeys& keys = editor->Keys();
    switch (id) {
    case 1648: KxEditFindDialogs::Toggle(*editor, KxEditFindDialogs::kTable); break;
    case 1653: keys.OnEditSort(); break;
    case 1652: keys.OnMarkLines(); break;
    case 1647: keys.OnColWrite(); break;
    case 1649: keys.OnEditFormNum(); break;
    case 1650: keys.OnEditCalcCol(); break;
    case 1651: keys.OnEditColSum(); break;
    case 1654: keys.OnBinChar(); break;
    case 1655: keys.OnExtChar(); break;
    default: break;
    }
}

bool KxTextView::PreTranslateMessage(Msg& msg)
{
    // Taken whatever modifier keys are down, since none is tested.
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_F4)) {
        OnButton(kTaskMenuId);
        return true;
    }
    // The key is consumed even in view mode, where RunTask does nothing because both tasks change
    // the text.
    if (msg.message == kxm::WM_KEYDOWN && KeyState::Instance().IsDown(kxm::VK_CONTROL) &&
        !KeyState::Instance().IsDown(kxm::VK_SHIFT) && (msg.wParam == 'W' || msg.wParam == 'Q')) {
        RunTask(msg.wParam == 'W' ? kColumnWriteTask : kBinaryCharTask);
        return true;
    }
    if (msg.message == kxm::WM_KEYDOWN && KeyState::Instance().IsDown(kxm::VK_CONTROL) &&
        !KeyState::Instance().IsDown(kxm::VK_SHIFT)) {
        // For letters and digits the virtual key code equals the upper-case ASCII character, so
        // plain comparison works. The commands go through OnButton and so get the same refusal and
        // beep as a click.
        const std::pair<WPARAM, uint> accelerators[] = {
            {'E', kExportId}, {'S', kSaveId}, {'P', kPrintId}, {'F', kFindId}, {'H', kReplaceId}, {'I', kImportId}};
        for (const auto& [key, command] : accelerators) {
            if (msg.wParam == key) {
                OnButton(command);
                return true;
            }
        }
        // Ctrl+3 gives 1665 + 3 = 1668, which OnPrintSetup turns back into configuration 3. Ctrl+9
        // is not taken and goes on to the dialog.
        if (msg.wParam >= '0' && msg.wParam <= '8') {
            OnPrintSetup(kPrintSetupFirst + uint(msg.wParam - '0'));
            return true;
        }
    }
    // The block above excludes Shift, so Ctrl+Shift+H arrives here instead of opening the replace
    // dialog. In view mode it is not consumed but passed to the dialog.
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == 'H' && KeyState::Instance().IsDown(kxm::VK_CONTROL) &&
        KeyState::Instance().IsDown(kxm::VK_SHIFT) && GetEditCtrl() && !m_bViewOnly) {
        KxEditFindDialogs::Toggle(*GetEditCtrl(), KxEditFindDialogs::kTable);
        return true;
    }
    return KxDialog::PreTranslateMessage(msg);
}

void KxTextView::OnTimer(uint id)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (id != kUpdateTimer || !editor || !editor->GetWnd() || m_bModal) return;
    KxEditStatus& status = editor->Status();
    for (const int kind : {KxEditStatus::kLine, KxEditStatus::kColumn, KxEditStatus::kCode, KxEditStatus::kInsert}) {
        QString text;
        status.GetIndicatorText(kind, text);
        // The indicator kinds are offsets from 1640, so their values must match the label ids. The
        // text is compared first so that an unchanged label is not set again on every tick.
        if (Ctrl* label = GetDlgItem(1640 + kind); label && label->GetWindowText() != text) label->SetWindowText(text);
    }
    for (const int button : {kExportId, kPrintId, kCutId, kCopyId, kPasteId, kUndoId, kRedoId})
        SetButtonState(button, CanApply(button) ? 1 : 0, 0);
    // Reversed on purpose to match SetButtonState: column mode on gives 0, which shows the button
    // pressed.
    SetButtonState(kSelId, status.GetColumnMode() ? 0 : 1, 0);
}
