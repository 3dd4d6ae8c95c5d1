// KxTextView: the commands of the top row and of the accelerators, the refusal of commands that cannot
// apply, and the user-interface updates of timer 1000.

#include "framework/ui/KxTextView.h"

#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "utilities/KxFrameworkText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

using namespace kxw;

namespace
{
constexpr int kExportId = 1624;
constexpr int kSaveId = 1625;
constexpr int kCutId = 1627;
constexpr int kCopyId = 1628;
constexpr int kPasteId = 1629;
constexpr int kUndoId = 1630;
constexpr int kRedoId = 1631;
constexpr int kBiggerId = 1638;
constexpr int kSmallerId = 1639;

bool ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

/// Whether each command can apply now (the rules of the buttons' states and of the refusals).
bool CanApply(int id, const QPlainTextEdit& editor)
{
    const bool writable = !editor.isReadOnly();
    const bool selected = editor.textCursor().hasSelection();
    switch (id) {
    case kExportId:
        return !editor.document()->isEmpty();
    case kSaveId:
        return writable && editor.document()->isModified();
    case kCutId:
        return writable && selected;
    case kCopyId:
        return selected;
    case kPasteId:
        return writable && ClipboardHasText();
    case kUndoId:
        return writable && editor.document()->isUndoAvailable();
    case kRedoId:
        return writable && editor.document()->isRedoAvailable();
    default:
        return true;
    }
}
} // namespace

int KxTextView::GetButtonState(int id) const
{
    const int index = TopIndex(id);
    return index >= 0 ? m_ButtonState[size_t(index)] : 0;
}

void KxTextView::SetButtonState(int id, int state, int force)
{
    const int index = TopIndex(id);
    if (index < 0 || (m_ButtonState[size_t(index)] == state && force != 1))
        return;
    if (Ctrl* control = GetDlgItem(id))
        control->EnableWindow(state != 0);
    m_ButtonState[size_t(index)] = state;
}

void KxTextView::Refuse(int id)
{
    SetButtonState(id, 0, 1);
    Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxTextView::OnButton(uint id)
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return;
    if (id != kSaveId && !CanApply(int(id), *editor)) {
        Refuse(int(id));
        return;
    }
    switch (id) {
    case kExportId:
        OnExport();
        break;
    case kSaveId:
        SaveText();
        break;
    case kCutId:
        editor->cut();
        break;
    case kCopyId:
        editor->copy();
        break;
    case kPasteId:
        editor->paste();
        break;
    case kUndoId:
        editor->undo();
        break;
    case kRedoId:
        editor->redo();
        break;
    case kBiggerId:
    case kSmallerId: {
        QFont font = editor->font();
        font.setPointSize(std::max(5, font.pointSize() + (id == kBiggerId ? 1 : -1)));
        editor->setFont(font);
        break;
    }
    default:
        return;
    }
    editor->setFocus();
}

void KxTextView::CreateFontBox()
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor || !ReplaceControl(kFontBoxId, &m_FontBox,
                                   ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown | ws::CbsSort
                                       | ws::CbsAutoHScroll | ws::CbsHasStrings))
        return;
    m_FontBox.EnumFontFamilies();
    KxWinApp* app = KxWinApp::Current();
    if (!app)
        return;
    QString family;
    app->GetEditParam(1u, &family);
    m_FontBox.SetTheText(family, 0);
    QFont font = editor->font();
    font.setFamily(family);
    font.setPointSize(int(app->GetEditParam(32)));
    font.setBold(app->GetEditParam(33) != 0);
    editor->setFont(font);
}

void KxTextView::CommentFontType(unsigned type)
{
    if ((type & 3u) == 3u)
        return;
    const QString text =
        (type & 1u) ? kxframework::Text(1901, QStringLiteral("Die von Ihnen gewählte Schrift ist keine True-Type-Schrift. "
                                                             "Sie kann auf dem Drucker (sehr viel) anders erscheinen"))
                    : kxframework::Text(1907, QStringLiteral("Die von Ihnen gewählte OEM-Schrift entspricht dem "
                                                             "Zeichensatz eines DOS-PCs. Bitte editieren Sie keine "
                                                             "Umlaute.\n\nTip: Verwenden Sie eine ANSI-Schrift und "
                                                             "setzen Sie die Option DOS-Text"));
    QueryBox(QStringLiteral("EditCore"), 2600, 1070, 0, text);
}

void KxTextView::OnFontBox()
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor || !m_FontBox.IsWindow())
        return;
    const QString family = m_FontBox.GetTheText();
    CommentFontType(m_FontBox.GetType());
    if (KxWinApp* app = KxWinApp::Current())
        app->SetEditParam(1u, family);
    QFont font = editor->font();
    font.setFamily(family);
    editor->setFont(font);
    editor->setFocus();
}

int KxTextView::OnExport()
{
    const QString path = ChooseExportFile();
    return path.isEmpty() ? 0 : WriteText(path);
}

bool KxTextView::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && KeyState::Instance().IsDown(kxm::VK_CONTROL)
        && !KeyState::Instance().IsDown(kxm::VK_SHIFT)) {
        const std::pair<WPARAM, uint> accelerators[] = {{'E', kExportId}, {'S', kSaveId}};
        for (const auto& [key, command] : accelerators) {
            if (msg.wParam == key) {
                OnButton(command);
                return true;
            }
        }
    }
    return KxDialog::PreTranslateMessage(msg);
}

void KxTextView::OnTimer(uint id)
{
    QPlainTextEdit* editor = GetEditor();
    if (id != kUpdateTimer || !editor)
        return;
    const QTextCursor cursor = editor->textCursor();
    const QChar at = editor->document()->characterAt(cursor.position());
    const struct
    {
        int id;
        QString text;
    } indicators[] = {{1641, QString::number(cursor.blockNumber() + 1)},
                      {1642, QString::number(cursor.positionInBlock() + 1)},
                      {1643, QString::number(at.unicode())},
                      {1644, editor->overwriteMode() ? QStringLiteral("Ovr") : QStringLiteral("Ins")}};
    for (const auto& indicator : indicators)
        if (Ctrl* label = GetDlgItem(indicator.id); label && label->GetWindowText() != indicator.text)
            label->SetWindowText(indicator.text);
    for (const int button : {kExportId, kSaveId, kCutId, kCopyId, kPasteId, kUndoId, kRedoId})
        SetButtonState(button, CanApply(button, *editor) ? 1 : 0, 0);
}
