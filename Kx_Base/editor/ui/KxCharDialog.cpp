/*
 * Runs the code field, the list and the buttons of a character window; derived classes supply the
 * rows, the reaction to a new code and the check of a character. Text from the field passes
 * through TakeCode into m_strCode and m_nCode, and CodeChanged then lets the derived class follow.
 * m_bSetting and the focus test keep field and list from triggering each other in a circle. A
 * working-mode window deletes itself in PostNcDestroy, while in event mode the object stays with
 * its caller.
 */
#include "editor/ui/KxCharDialog.h"

#include "editor/KxFieldEvent.h"
#include "editor/ui/KxEditKeys.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <utility>

using namespace kxw;

KXW_MAP(KxCharDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxCharDialog::kInsertId, &KxCharDialog::OnInsert)
    .onControl(kxm::BN_CLICKED, KxCharDialog::kCloseId, &KxCharDialog::OnClose)
    .onControl(kxm::EN_CHANGE, KxCharDialog::kCodeId, &KxCharDialog::OnCodeChange)
    .onControl(kxm::EN_SETFOCUS, KxCharDialog::kCodeId, &KxCharDialog::OnCodeFocus)
    .onControl(kxm::EN_KILLFOCUS, KxCharDialog::kCodeId, &KxCharDialog::OnCodeFocusLost)
    .on(kxm::ListClick, &KxCharDialog::OnListClick);

KxCharDialog::KxCharDialog(unsigned templateId, KxEditCore* editor, KxFieldEvent* event, int insertMode,
                           const QString& section, const QString& defaultCode)
    : KxDialog(templateId, editor ? editor->m_pParentWnd : nullptr), m_pEditor(editor), m_pEvent(event),
      m_strCode(defaultCode), m_nInsertMode(insertMode)
{
    // Event mode takes code and insert mode from slots 0 and 1, the same slots OnClose writes, and
    // returns before the stored code text is loaded.
    if (event) {
        m_nCode = int(event->GetInt(0));
        m_nInsertMode = int(event->GetInt(1));
        m_strCode = QString::number(m_nCode);
        return;
    }
    LoadINI(QStringLiteral("EDIT"), &m_strCode);
    LoadINI(1, section);
    m_nCode = int(GetInt(m_strCode));
}

KxCharDialog::~KxCharDialog()
{
    // Tells PostNcDestroy, which DestroyWindow leads to, that deletion is already under way;
    // without it the object would be deleted twice.
    m_bDeleting = true;
    if (GetWidget() && IsWorkingMode()) DestroyWindow();
}

void KxCharDialog::CreateModeless()
{
    Create(m_pEditor ? m_pEditor->m_pParentWnd : nullptr);
}

bool KxCharDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    CreateList();
    FillList();
    if (m_nInsertMode == 0) SetTextOf(kInsertId, kxframework::Text(1395, QStringLiteral("&Überschreib")));
    m_bSetting = true;
    SetTextOf(kCodeId, m_strCode);
    m_bSetting = false;
    // Stands in for the real focus, so a row that CodeChanged selects in the list is not reported
    // back through RowChosen and written into the field.
    m_bEditFocus = true;
    CodeChanged();
    m_bEditFocus = false;
    return true;
}

void KxCharDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) m_pList.reset();
}

// Writes the field without a call of CodeChanged, which suits a caller that reacts to a chosen
// row; TakeCode still brings m_strCode and m_nCode up to date.
void KxCharDialog::SetCode(const QString& text)
{
    m_bSetting = true;
    SetTextOf(kCodeId, text);
    m_bSetting = false;
    TakeCode();
}

void KxCharDialog::TakeCode()
{
    m_strCode = GetTextOf(kCodeId);
    m_nCode = int(GetInt(m_strCode));
}

void KxCharDialog::OnCodeChange()
{
    if (m_bSetting) return;
    TakeCode();
    CodeChanged();
}

bool KxCharDialog::EditHasFocus() const
{
    const Wnd* focus = Wnd::GetFocus();
    return m_bEditFocus || (focus && focus == GetDlgItem(kCodeId));
}

void KxCharDialog::OnCodeFocus()
{
    m_bEditFocus = true;
}

void KxCharDialog::OnCodeFocusLost()
{
    m_bEditFocus = false;
}

LRESULT KxCharDialog::OnListClick(WPARAM wParam, LPARAM lParam)
{
    const ListClick click = ListClick::decode(wParam);
    // Clicks count only from this window's own list, on a real row, and while the user is not
    // typing a code.
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam() && click.row >= 0 && !EditHasFocus())
        RowChosen(click.row);
    return 0;
}

void KxCharDialog::OnInsert()
{
    TakeCode();
    // In event mode the button ends here: the code is taken over, and OnClose writes it to the
    // event.
    if (!IsWorkingMode()) return;
    const int character = CharacterOf(m_nCode);
    if (character < 0) {
        GotoDlgCtrl(kCodeId, 0);
        return;
    }
    GotoDlgCtrl(kCloseId, 0);
    m_bInserted = true;
    // The editor knows its tool window by the tool-window part of this object.
    const KxEditCore::ToolDialog* self = this;
    if (m_pEditor) m_pEditor->Keys().OnCharInsert(char32_t(character), self);
}

// Replaces the closing that OK normally does, so Enter leaves the window open.
void KxCharDialog::OnOK()
{
    GotoDlgCtrl(kInsertId, 0);
}

void KxCharDialog::OnClose()
{
    if (!IsWorkingMode()) {
        TakeCode();
        m_pEvent->SetInt(0, m_nCode);
        m_pEvent->SetInt(1, m_nInsertMode);
        EndDialog(IDOK);
        return;
    }
    Leave(m_bInserted);
}

void KxCharDialog::OnCancel()
{
    if (!IsWorkingMode()) {
        EndDialog(IDCANCEL);
        return;
    }
    Leave(false);
}

// In working mode DestroyWindow ends in `delete this`, so saving has to come first and no member
// may be touched afterwards.
void KxCharDialog::Leave(bool save)
{
    if (save) SaveINI(1);
    DestroyWindow();
}

void KxCharDialog::PostNcDestroy()
{
    if (!IsWorkingMode()) return;
    // The editor forgets the window; it goes with it unless the editor is deleting it.
    if (m_pEditor && m_pEditor->m_pToolDialog == this) m_pEditor->m_pToolDialog = nullptr;
    if (!m_bDeleting) delete this;
}
